/*
 * Drives the transaction editor's view model through account picks, category picks, the
 * installments/recurring switch and date changes on a repeating series, checking the form and, for
 * deletions, what is left in the store. Each test builds a view model on the fixture's context,
 * hands it the engine, calls onAppear and lets pending events run before it acts. The pickers and
 * chips belong to that view model: they hold which sheet or alert is showing, while the view model
 * holds the chosen records and values, so the tests check both sides after one call. The last two
 * tests also make a save fail, to see that no half-done change stays in the context.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Language/Currency.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/EditorFixture.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Editors/AddTransactionView/TransactionEditorChips.h"
#include "Views/Editors/AddTransactionView/TransactionEditorPickers.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Gives the same text form that the option rows carry and the pick methods take, so a record can
// be matched to a row without pointers.
QString idOf(const FinanceAccount* a) { return Text::uuidString(a->id); }
QString idOf(const TransactionCategory* c) { return Text::uuidString(c->id); }

// Keeps the rows' order, so comparing the result with a list checks the sorting as well as the
// content.
QStringList optionIds(const QVariantList& options)
{
    QStringList ids;
    for (const QVariant& o : options)
        ids.append(o.toMap().value(QStringLiteral("id")).toString());
    return ids;
}

// Three accounts and two expense categories shared by the tests; what differs between the accounts
// is mainly the currency: MXN, USD and none.
class TransactionEditorSheetsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        mxn = add(new FinanceAccount({ .name = QStringLiteral("Débito"), .type = AccountType::debit, .currencyCode = QStringLiteral("MXN") }));
        usd = add(new FinanceAccount({ .name = QStringLiteral("Dólares"), .type = AccountType::debit, .currencyCode = QStringLiteral("USD") }));
        // The empty code is deliberate: picking this account is how the fall-back to the base
        // currency is reached.
        bare = add(new FinanceAccount({ .name = QStringLiteral("Sobre"), .type = AccountType::cash, .currencyCode = QString() }));
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        fun = add(new TransactionCategory(QStringLiteral("Cine"), TransactionType::expense));
        // Saved here so that a later hasChanges() answers for the editor's work and not for the
        // set-up.
        saveSetup();
    }
    // Runs the events that are pending now, so any work onAppear left to the event loop is done
    // before the test changes or reads the form.
    static void settle() { QCoreApplication::processEvents(); }
    // The hour defaults to noon; a test that cares about the time of day passes its own, as with
    // the 7 o'clock payment below.
    Date at(int y, int m, int d, int h = 12) { return Calendar::current().date(y, m, d, h).value(); }
    // Stores a 100 movement on the MXN account for an editor to open. Only a transfer gets a
    // destination, and an empty originalCurrency leaves the record without one.
    FinanceTransaction* movement(TransactionType type, std::optional<QString> originalCurrency)
    {
        auto* t = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Pago"), .totalAmount = 100,
            .account = mxn }));
        t->setType(type);
        if (type == TransactionType::transfer)
            t->destinationAccount = usd;
        t->originalCurrency = originalCurrency;
        saveSetup();
        return t;
    }

    // These point into the context that was open during SetUp. A test that reopens the store has
    // to fetch its records again and compare by id.
    FinanceAccount* mxn = nullptr;
    FinanceAccount* usd = nullptr;
    FinanceAccount* bare = nullptr;
    TransactionCategory* food = nullptr;
    TransactionCategory* fun = nullptr;
};

} // namespace

TEST_F(TransactionEditorSheetsTest, AccountSheetsListInStoreOrderAndFilterTheOrigin)
{
    AddTransactionViewModel vm(context(), settings, { .type = TransactionType::transfer });
    // The engine is handed over before onAppear, the order every test here keeps.
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    settle();
    TransactionEditorPickers& pickers = *vm.pickers();
    EXPECT_EQ(optionIds(pickers.accountOptions()), (QStringList { idOf(mxn), idOf(usd), idOf(bare) }));
    // Clears whatever origin the appearance chose, so the next line sees the unfiltered list.
    vm.selectedAccount = nullptr;
    EXPECT_EQ(optionIds(pickers.destinationOptions()).size(), 3) << "no origin: every account";
    pickers.openAccountSheet();
    vm.pickOriginAccount(idOf(usd));
    EXPECT_FALSE(pickers.showingAccountSheet());
    // The origin drops out of the destinations: three accounts less the USD one leave two, still
    // in store order.
    EXPECT_EQ(optionIds(pickers.destinationOptions()), (QStringList { idOf(mxn), idOf(bare) }));
    // The destination pick writes the account and closes; the currency waits for the handler.
    pickers.openDestinationSheet();
    // Read after the USD origin was picked. The destination is the MXN account, so a currency
    // taken over from it would show as a difference.
    const QString before = vm.transactionCurrency;
    vm.pickDestinationAccount(idOf(mxn));
    EXPECT_EQ(vm.destinationAccount, mxn);
    EXPECT_EQ(vm.transactionCurrency, before);
    EXPECT_FALSE(pickers.showingDestAccountSheet());
    // An unknown id picks nothing but still closes.
    pickers.openAccountSheet();
    vm.pickOriginAccount(QStringLiteral("not-an-id"));
    EXPECT_EQ(vm.selectedAccount, usd);
    EXPECT_FALSE(pickers.showingAccountSheet());
}

// Picking an origin replaces the form's currency with the account's, except in an edited transfer
// that has an original currency.
TEST_F(TransactionEditorSheetsTest, OriginPickCurrencyRule)
{
    // keeps tells whether the EUR set in the form survives the pick; when false the form must end
    // with the picked account's USD.
    struct Case {
        const char* name;
        std::optional<TransactionType> edited; // nothing: a new movement
        std::optional<QString> originalCurrency;
        bool keeps;
    };
    // The exception needs both conditions: the last two rows each take one away from the second
    // row, and both lose the EUR.
    const Case cases[] = {
        { "new movement", std::nullopt, std::nullopt, false },
        { "edited transfer with original currency", TransactionType::transfer, QStringLiteral("EUR"), true },
        { "edited expense with original currency", TransactionType::expense, QStringLiteral("EUR"), false },
        { "edited transfer without original currency", TransactionType::transfer, std::nullopt, false },
    };
    for (const Case& c : cases) {
        // A null record makes the view model start a new movement, so one loop covers new and
        // edited forms.
        FinanceTransaction* t = c.edited ? movement(*c.edited, c.originalCurrency) : nullptr;
        AddTransactionViewModel vm(context(), settings, { .transactionToEdit = t });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        settle();
        // EUR is neither the USD of the account about to be picked nor the MXN of the stored one,
        // so the final value shows which rule ran.
        vm.transactionCurrency = QStringLiteral("EUR");
        vm.pickOriginAccount(idOf(usd));
        EXPECT_EQ(vm.selectedAccount, usd) << c.name;
        EXPECT_EQ(vm.transactionCurrency, c.keeps ? QStringLiteral("EUR") : QStringLiteral("USD")) << c.name;
    }
    // An account without a currency gives the base currency.
    AddTransactionViewModel vm(context(), settings);
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    settle();
    vm.pickOriginAccount(idOf(bare));
    EXPECT_EQ(vm.transactionCurrency, settings.baseCurrencyCode());
}

// Follows the two stacked sheets, the category list and the category editor above it, through
// picking, creating, editing and cancelling.
TEST_F(TransactionEditorSheetsTest, CategoryPicksAndTheCategoryEditor)
{
    AddTransactionViewModel vm(context(), settings);
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    settle();
    TransactionEditorPickers& pickers = *vm.pickers();
    pickers.openCategorySheet();
    vm.pickCategory(idOf(fun));
    EXPECT_EQ(vm.selectedCategory, fun);
    EXPECT_FALSE(pickers.showingCategorySheet());

    // A new category from the list: preset with the form's type; saved, it is selected and
    // both sheets close.
    pickers.openCategorySheet();
    pickers.openNewCategory();
    // The preset is the type's text, Gasto for an expense, because the form was left on its
    // starting type.
    EXPECT_EQ(pickers.newCategoryType(), QStringLiteral("Gasto"));
    // The test plays the category editor's part: the record is stored first, since
    // categoryEditorSaved receives just an id and must find the category by it.
    auto* created = add(new TransactionCategory(QStringLiteral("Mascotas"), TransactionType::expense));
    saveSetup();
    vm.categoryEditorSaved(idOf(created));
    EXPECT_EQ(vm.selectedCategory, created);
    EXPECT_FALSE(pickers.showingAddCategorySheet());
    EXPECT_FALSE(pickers.showingCategorySheet());

    // Editing another category leaves the selection; editing the selected one keeps the list open.
    pickers.openCategorySheet();
    pickers.editCategory(idOf(food));
    EXPECT_EQ(pickers.categoryToEdit(), idOf(food));
    // The edited id differs from the selected one, so the report ends the edit and leaves the
    // selection on the category made above.
    vm.categoryEditorSaved(idOf(food));
    EXPECT_EQ(vm.selectedCategory, created);
    EXPECT_TRUE(pickers.categoryToEdit().isEmpty());
    pickers.editCategory(idOf(created));
    // The selection is the same record, so the new name shows through it without another pick.
    created->name = QStringLiteral("Mascotas y más");
    saveSetup();
    vm.categoryEditorSaved(idOf(created));
    EXPECT_EQ(vm.selectedCategory->name, QStringLiteral("Mascotas y más"));
    EXPECT_TRUE(pickers.showingCategorySheet());
    // Closed without saving: nothing changes.
    pickers.openNewCategory();
    pickers.closeCategoryEditor();
    EXPECT_FALSE(pickers.showingAddCategorySheet());
    EXPECT_EQ(vm.selectedCategory, created);
}

// Installments and recurrence exclude each other. Tapping one while the other is on raises an
// alert, and the switch methods carry out the user's choice.
TEST_F(TransactionEditorSheetsTest, ConflictSwitches)
{
    for (const RecurringKind kind : { RecurringKind::variable, RecurringKind::fixed }) {
        // Starts with four installments and confirmation off, so that the reset to one and the
        // change of confirmation can both be seen.
        AddTransactionViewModel vm(context(), settings, { .requiresManualConfirmation = false, .installments = 4 });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        settle();
        vm.recurringKind = kind;
        // With installments on, the tap opens the alert and does not switch yet; switchToRecurring
        // does the work.
        vm.chips()->tapRecurring();
        ASSERT_TRUE(vm.chips()->showingRecurringConflictAlert());
        vm.switchToRecurring();
        EXPECT_FALSE(vm.chips()->showingRecurringConflictAlert());
        EXPECT_FALSE(vm.enableInstallments);
        EXPECT_EQ(vm.installmentsCount, 1);
        EXPECT_EQ(vm.isVariableRecurring, kind == RecurringKind::variable);
        EXPECT_EQ(vm.isFixed, kind == RecurringKind::fixed);
        // A variable recurrence turns confirmation on. A fixed one does not touch it, so it stays
        // at the false given above.
        EXPECT_EQ(vm.requiresManualConfirmation, kind == RecurringKind::variable) << "fixed keeps its earlier value";
        EXPECT_EQ(vm.activeSubmenu, TransactionSubmenu::recurring);
        EXPECT_EQ(vm.chips()->temporaryExpandedButton(), RightToolbarButton::recurring);
    }
    // Counts of 0 and 1 are no real plan and are raised to 3; a count already above that, 6, is
    // kept.
    for (const int count : { 1, 0, 6 }) {
        AddTransactionViewModel vm(context(), settings, { .isFixed = true });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        settle();
        vm.installmentsCount = count;
        // Expands another button first, so the check below can tell that switching to installments
        // clears the expansion. Switching to recurring leaves its own button expanded instead.
        vm.chips()->triggerButtonFeedback(RightToolbarButton::reminder);
        vm.switchToInstallments();
        EXPECT_EQ(vm.installmentsCount, count == 6 ? 6 : 3);
        EXPECT_TRUE(vm.enableInstallments);
        EXPECT_FALSE(vm.isFixed || vm.isVariableRecurring);
        EXPECT_EQ(vm.activeSubmenu, TransactionSubmenu::installments);
        EXPECT_FALSE(vm.chips()->temporaryExpandedButton().has_value());
    }
    // "Cancelar" changes nothing.
    AddTransactionViewModel vm(context(), settings, { .isFixed = true });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    settle();
    vm.chips()->tapInstallments();
    ASSERT_TRUE(vm.chips()->showingInstallmentsConflictAlert());
    vm.chips()->dismissConflictAlerts();
    EXPECT_TRUE(vm.isFixed);
    EXPECT_FALSE(vm.enableInstallments);
    EXPECT_EQ(vm.installmentsCount, 1);
}

// Moving a fixed series from 15 January to 10 March raises the forward alert. Accepting it removes
// the payments of that series dated on days before the new date, and nothing else.
TEST_F(TransactionEditorSheetsTest, ForwardAlertDeletesOnlyEarlierPaymentsOfTheSeries)
{
    auto* series = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 800,
        .date = at(2026, 1, 15), .account = mxn, .isFixed = true }));
    auto* other = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Luz"), .totalAmount = 300,
        .date = at(2026, 1, 15), .account = mxn, .isFixed = true }));
    // Adds a confirmed payment linked to its series by parentTransactionID. It returns the id by
    // value, which stays usable after the context is reopened.
    const auto occurrence = [&](FinanceTransaction* parent, Date date) {
        return add(new FinanceTransaction(FinanceTransaction::Params { .title = parent->title, .totalAmount = parent->totalAmount,
            .date = date, .account = mxn, .parentTransactionID = std::optional<QUuid>(parent->id), .isConfirmedOccurrence = true }))->id.get();
    };
    const QUuid january = occurrence(series, at(2026, 1, 15));
    // Seven in the morning on the target day, while the editor's new date is noon: a comparison by
    // instant would delete it, one by calendar day keeps it.
    const QUuid sameDayEarlier = occurrence(series, at(2026, 3, 10, 7));
    // Has the same date as the January payment, so only the parent link can save it from deletion.
    const QUuid otherSeries = occurrence(other, at(2026, 1, 15));
    saveSetup();
    // Records of a closed context are gone: compare by id from here on.
    const QUuid seriesId = series->id;
    // Reads through a fresh context, so it reports what was really stored and not what the editing
    // context holds unsaved.
    const auto storedIds = [&] {
        QList<QUuid> ids;
        const auto reader = freshContext();
        for (const FinanceTransaction* t : reader->fetch<FinanceTransaction>())
            ids.append(t->id);
        return ids;
    };

    // A failed save keeps every payment and the editor open with its error.
    reopenReadOnly();
    // The earlier pointer belongs to the context closed by the reopening, so the series is looked
    // up again by its id.
    FinanceTransaction* readOnlySeries = nullptr;
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->id == seriesId)
            readOnlySeries = t;
    ASSERT_TRUE(readOnlySeries);
    {
        // This editor lives in an inner scope so that it is gone before open(true) replaces the
        // context it works on.
        AddTransactionViewModel vm(context(), settings, { .transactionToEdit = readOnlySeries });
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        settle();
        vm.date = at(2026, 3, 10, 12);
        // Saves nothing yet: the change of month makes it stop and raise the alert.
        vm.evaluateDateChangeAndSave();
        ASSERT_TRUE(vm.showingForwardAlert);
        EXPECT_FALSE(vm.deletePreviousPaymentsAndSave());
        EXPECT_FALSE(vm.isDismissed());
        EXPECT_FALSE(vm.errorMessage().isEmpty());
        // The deletions were undone in memory too, so a later save cannot carry them out.
        EXPECT_FALSE(context().hasChanges());
        EXPECT_EQ(dataChanges, 0);
    }
    EXPECT_TRUE(storedIds().contains(january));

    // Opens the store for writing again, which once more calls for a new lookup of the series.
    open(true);
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->id == seriesId)
            series = t;
    AddTransactionViewModel vm(context(), settings, { .transactionToEdit = series });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    settle();
    vm.date = at(2026, 3, 10, 12);
    vm.evaluateDateChangeAndSave();
    ASSERT_TRUE(vm.deletePreviousPaymentsAndSave());
    const QList<QUuid> left = storedIds();
    EXPECT_FALSE(left.contains(january));
    EXPECT_TRUE(left.contains(sameDayEarlier)) << "same calendar day, earlier time: kept";
    EXPECT_TRUE(left.contains(otherSeries));
    EXPECT_TRUE(left.contains(series->id));
}

// A move within one month shifts the recorded payment along with the series. Both belong to one
// save, so if the series fails the payment must go back.
TEST_F(TransactionEditorSheetsTest, StagedShiftIsDroppedWhenTheSeriesCannotSave)
{
    auto* series = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 800,
        .date = at(2026, 1, 15), .account = mxn, .isFixed = true }));
    auto* paid = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 800,
        .date = at(2026, 1, 15), .account = mxn, .parentTransactionID = series->id, .isConfirmedOccurrence = true }));
    saveSetup();
    AddTransactionViewModel vm(context(), settings, { .transactionToEdit = series });
    ServicesLookup::hand(vm, engine);
    vm.onAppear();
    settle();
    // From the 15th to the 20th of the same month, which raises the same-month alert and not the
    // forward one.
    vm.date = at(2026, 1, 20);
    vm.evaluateDateChangeAndSave();
    ASSERT_TRUE(vm.showingSameMonthAlert);
    // A currency without a rate: the series' save stops before writing.
    vm.transactionCurrency = QStringLiteral("XAU");
    EXPECT_FALSE(vm.acceptDateChangeAlert());
    EXPECT_FALSE(vm.isDismissed());
    EXPECT_FALSE(context().hasChanges()) << "the moved payment is not left staged for a later save";
    // Checks the record in memory: its date is the 15th again and not the 20th that the accepted
    // shift would give it.
    EXPECT_EQ(paid->date, at(2026, 1, 15));
}

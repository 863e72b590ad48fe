/*
 * Tests the transaction editor in two layers: the view model with its chips, menus, pickers and
 * texts, and then the loaded QML screen on top of it. The first fixture stores three accounts and
 * three categories, and its editor helper hands over the services, calls onAppear and drains the
 * event queue, because the form's change handlers are queued and act after a write, not during it.
 * Chip timers are replaced by delays that the test fires by hand, so no test waits for real time.
 * The screen fixture inherits all of this, loads the view around a view model and finds items by
 * object name. Many tests run a table of cases with a new editor for each row, so one row's form
 * state does not reach the next.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestEnvironment.h"
#include "Support/EditorFixture.h"
#include "Support/LocalHttpServer.h"
#include "Support/QmlTesting.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Editors/AddTransactionView/TransactionEditorChips.h"
#include "Views/Editors/AddTransactionView/TransactionEditorMenus.h"
#include "Views/Editors/AddTransactionView/TransactionEditorPickers.h"
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Delays that only run when the test fires them.
struct ManualDelays {
    struct Delay final : EditorDelay {
        // Each delay adds itself to the owner's list as it is created, and the list's order is
        // what label() and toast() rely on to tell the two apart.
        explicit Delay(ManualDelays& owner) : owner(owner) { owner.all.append(this); }
        // A second start replaces the waiting callback, as restarting a single-shot timer would.
        // The counter goes up for restarts too, which lets a test tell a restarted wait from one
        // left running.
        void start(int ms, std::function<void()> callback) override
        {
            milliseconds = ms;
            done = std::move(callback);
            ++starts;
        }
        // Emptying the callback is the whole cancellation, since isActive() reads nothing else.
        // The interval and the start count stay readable afterwards.
        void cancel() override { done = {}; }
        bool isActive() const override { return bool(done); }
        void fire()
        {
            // The callback is moved out before it runs, so the delay already counts as inactive
            // inside it and the callback may start the same delay again without that new callback
            // being lost. Firing an idle delay does nothing.
            if (auto callback = std::exchange(done, {}))
                callback();
        }
        ManualDelays& owner;
        std::function<void()> done;
        int milliseconds = 0;
        int starts = 0;
    };
    // The returned factory keeps a pointer to this object, so the object has to outlive each
    // editor that may still ask for a delay.
    EditorDelayFactory factory()
    {
        return [this] { return std::make_unique<Delay>(*this); };
    }
    // The chips ask for the label's delay first, then the cashback line's.
    Delay& label() { return *all.at(all.size() - 2); }
    // Counting from the end makes both accessors mean the editor whose chips asked last. In a test
    // that opens several editors, they stop referring to an earlier one as soon as a later one has
    // its delays.
    Delay& toast() { return *all.at(all.size() - 1); }
    // Plain pointers to delays that are owned by whoever called the factory. Entries are not
    // removed when a delay is destroyed, so use them only while the editor they belong to is
    // alive.
    QList<Delay*> all;
};

class TransactionEditorLayoutTest : public EditorFixture {
protected:
    // The order of these additions matters. Tests pick accounts by index, with 0 for the debit
    // account and 2 for the dollar one, and expect the first expense category, Comida, when no
    // description guides the choice.
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The hook counts impacts in place of playing them, so a test can check which taps ask for
        // one. Tests that count set the counter back to 0 first.
        EditorHooks::setLightImpactHook([this] { ++haptics; });
        debit = add(new FinanceAccount({ .name = QStringLiteral("Débito"), .type = AccountType::debit, .currencyCode = QStringLiteral("MXN") }));
        card = add(new FinanceAccount({ .name = QStringLiteral("Oro"), .type = AccountType::credit, .currencyCode = QStringLiteral("MXN") }));
        // This flag makes the cashback chip appear for the card, as the chip table below expects,
        // while the debit account is left without it.
        card->hasCashbackEnabled = true;
        dollars = add(new FinanceAccount({ .name = QStringLiteral("Dólares"), .type = AccountType::debit, .currencyCode = QStringLiteral("USD") }));
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        fun = add(new TransactionCategory(QStringLiteral("Entretenimiento"), TransactionType::expense));
        salary = add(new TransactionCategory(QStringLiteral("Nómina"), TransactionType::income));
        saveSetup();
    }
    // Noon by default, so that a date built here lies well away from both midnights and day
    // comparisons do not hang on an hour.
    Date at(int y, int m, int d, int h = 12) { return Calendar::current().date(y, m, d, h).value(); }
    std::unique_ptr<AddTransactionViewModel> editor(TransactionConfig inputs = {})
    {
        auto vm = std::make_unique<AddTransactionViewModel>(context(), settings, std::move(inputs));
        // Services and the delay factory go in before onAppear, because the appearance sets off
        // handlers that convert amounts and pick a category. Draining the queue afterwards means
        // the caller gets a form on which those first handlers have already run.
        ServicesLookup::hand(*vm, engine);
        vm->setDelayFactory(delays.factory());
        vm->onAppear();
        settle();
        return vm;
    }
    // Lets the queued change handlers run.
    static void settle() { QCoreApplication::processEvents(); }
    // Tests often assign form fields directly and then announce the change here. Several fields
    // can be written before one call, and the handlers then see them all in their final state.
    static void changed(AddTransactionViewModel& vm)
    {
        emit vm.formChanged();
        settle();
    }

    // Set in SetUp and valid for the length of one test. Nothing in this class deletes them,
    // unlike the categories that the suggestion test creates without adding.
    FinanceAccount* debit = nullptr;
    FinanceAccount* card = nullptr;
    FinanceAccount* dollars = nullptr;
    TransactionCategory* food = nullptr;
    TransactionCategory* fun = nullptr;
    TransactionCategory* salary = nullptr;
    // Shared by all the editors of a test. It is a member of the fixture, so it is still there
    // when the editors held by the test body are destroyed.
    ManualDelays delays;
    int haptics = 0;
};

TEST_F(TransactionEditorLayoutTest, ChipStates)
{
    // The first group of fields is written into the form and the second is what the chips must
    // then answer. "Active" follows the form's flags, while "expanded" follows the open submenu:
    // income on a card with a fixed recurrence and no submenu is active but not expanded.
    struct Case {
        const char* what;
        TransactionType type;
        FinanceAccount* account;
        bool fixed, variable, installments;
        std::optional<TransactionSubmenu> submenu;
        bool chips, installmentChip, cashbackChip, recurringActive, recurringExpanded, installmentsActive, installmentsExpanded;
        const char* label;
        const char* icon;
    };
    // The rows pin what each chip depends on. Instalments need an expense on a credit account,
    // cashback needs the card whatever the direction, and a transfer hides the whole group even
    // when the card is its origin. The label takes its noun from the movement's type and its
    // second word from the kind of recurrence.
    const Case cases[] = {
        { "expense on a card", TransactionType::expense, card, false, false, false, {}, true, true, true, false, false, false, false,
            "Gasto fijo", "arrow.2.squarepath" },
        { "income on a card", TransactionType::income, card, true, false, false, {}, true, false, true, true, false, false, false,
            "Ingreso fijo", "arrow.2.squarepath" },
        { "debit account", TransactionType::expense, debit, false, true, false, TransactionSubmenu::recurring, true, false, false,
            true, true, false, false, "Gasto variable", "chart.line.uptrend.xyaxis" },
        { "instalments open", TransactionType::expense, card, false, false, true, TransactionSubmenu::installments, true, true, true,
            false, false, true, true, "Gasto fijo", "arrow.2.squarepath" },
        { "transfer", TransactionType::transfer, card, false, false, false, {}, false, false, false, false, false, false, false,
            "Gasto fijo", "arrow.2.squarepath" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto vm = editor();
        vm->type = c.type;
        vm->selectedAccount = c.account;
        vm->isFixed = c.fixed;
        vm->isVariableRecurring = c.variable;
        vm->enableInstallments = c.installments;
        vm->activeSubmenu = c.submenu;
        // The fields above were written without any signal, so these getters must work from the
        // current form and not from a state cached at the last change.
        const TransactionEditorChips& chips = *vm->chips();
        EXPECT_EQ(chips.showsChips(), c.chips);
        EXPECT_EQ(chips.showsInstallmentChip(), c.installmentChip);
        EXPECT_EQ(chips.showsCashbackChip(), c.cashbackChip);
        EXPECT_EQ(chips.recurringActive(), c.recurringActive);
        EXPECT_EQ(chips.recurringExpanded(), c.recurringExpanded);
        EXPECT_EQ(chips.installmentsActive(), c.installmentsActive);
        EXPECT_EQ(chips.installmentsExpanded(), c.installmentsExpanded);
        EXPECT_EQ(chips.recurringLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(chips.recurringIcon(), QString::fromUtf8(c.icon));
    }
    auto vm = editor();
    vm->selectedAccount = nullptr;
    // One negated "or" checks both chips: either of them showing without an account fails the
    // line. It also shows that the getters cope with a null account.
    EXPECT_FALSE(vm->chips()->showsInstallmentChip() || vm->chips()->showsCashbackChip());
    // The text's width is rounded up to a whole pixel before the fixed parts are added: 50.2
    // becomes 51, and 23 + 51 + 24 gives 98. Rounding down would leave the label a fraction too
    // narrow.
    EXPECT_EQ(TransactionEditorChips::expandedChipWidth(50.2), 23 + 51 + 24);
}

TEST_F(TransactionEditorLayoutTest, ChipTapsAndConflictAlerts)
{
    // Recurrence chip: switches the chosen kind on and opens its submenu; a second tap only closes.
    auto vm = editor({ .originAccount = card });
    vm->recurringKind = RecurringKind::variable;
    // Starts as false, and the title starts focused, so that the checks after the tap prove the
    // tap changed both and did not merely find them that way.
    vm->requiresManualConfirmation = false;
    vm->isTitleFocused = true;
    vm->chips()->tapRecurring();
    EXPECT_TRUE(vm->isVariableRecurring && vm->requiresManualConfirmation);
    EXPECT_FALSE(vm->isFixed || vm->isTitleFocused);
    EXPECT_EQ(vm->activeSubmenu, TransactionSubmenu::recurring);
    EXPECT_EQ(vm->chips()->temporaryExpandedButton(), RightToolbarButton::recurring);
    vm->chips()->tapRecurring();
    EXPECT_FALSE(vm->activeSubmenu.has_value());
    // Closing the submenu does not undo the recurrence. It is this flag, still on, that makes the
    // next tap on the instalment chip a conflict.
    EXPECT_TRUE(vm->isVariableRecurring);

    // Instalment chip with a recurrence on: the alert, nothing else; "Cambiar" swaps the plans.
    vm->chips()->tapInstallments();
    EXPECT_TRUE(vm->chips()->showingInstallmentsConflictAlert());
    EXPECT_FALSE(vm->enableInstallments);
    vm->chips()->confirmInstallmentsConflict();
    EXPECT_FALSE(vm->chips()->showingInstallmentsConflictAlert());
    EXPECT_FALSE(vm->isFixed || vm->isVariableRecurring);
    EXPECT_TRUE(vm->enableInstallments);
    // Switching the plan on from the chip proposes 3 payments here. The second editor of this test
    // already holds 5 and keeps them, so the proposal does not overwrite a count of 2 or more.
    EXPECT_EQ(vm->installmentsCount, 3);
    EXPECT_EQ(vm->activeSubmenu, TransactionSubmenu::installments);
    EXPECT_TRUE(vm->chips()->installmentsExpanded());

    // Recurrence chip with a count above 1 (even with the plan off): the other alert.
    vm->enableInstallments = false;
    vm->activeSubmenu.reset();
    vm->chips()->tapRecurring();
    EXPECT_TRUE(vm->chips()->showingRecurringConflictAlert());
    EXPECT_FALSE(vm->isVariableRecurring || vm->isFixed);
    vm->chips()->dismissConflictAlerts();
    EXPECT_EQ(vm->installmentsCount, 3) << "answering Cancelar changes nothing";
    // Dismissing left the count at 3, so the conflict still stands and the same tap raises the
    // alert again, this time to be confirmed.
    vm->chips()->tapRecurring();
    vm->chips()->confirmRecurringConflict();
    // A count of 1 means no plan, so confirming has to bring it down as well. With the 3 left in
    // place the next tap on the recurrence chip would conflict again.
    EXPECT_EQ(vm->installmentsCount, 1);
    // The recurrence comes on as variable because the kind chosen at the start of the test is
    // still held. The alert's confirmation uses that choice and does not fall back to a fixed one.
    EXPECT_TRUE(vm->isVariableRecurring);
    EXPECT_EQ(vm->activeSubmenu, TransactionSubmenu::recurring);

    // A count of 2 or more stays when the instalment chip switches the plan on.
    auto plain = editor({ .originAccount = card });
    plain->installmentsCount = 5;
    plain->chips()->tapInstallments();
    EXPECT_EQ(plain->installmentsCount, 5);
    EXPECT_TRUE(plain->enableInstallments);

    // Only the cashback and reminder chips tap the haptic engine.
    haptics = 0;
    // Read before the tap, so the checks hold whichever way a new movement's reminder starts.
    const bool reminders = plain->hasReminders;
    plain->chips()->tapReminder();
    EXPECT_EQ(plain->hasReminders, !reminders);
    EXPECT_EQ(plain->chips()->reminderIcon(), plain->hasReminders ? QStringLiteral("bell.fill") : QStringLiteral("bell.slash"));
    plain->chips()->tapCashback();
    plain->chips()->tapInstallments();
    plain->chips()->tapRecurring();
    // One impact for the reminder and one for cashback. The instalment and recurrence taps just
    // above come after the reset too, so they would show up here as a 3 or a 4.
    EXPECT_EQ(haptics, 2);
}

TEST_F(TransactionEditorLayoutTest, LabelAndCashbackLineTimers)
{
    // Dated tomorrow, so that it can remind.
    auto vm = editor({ .originAccount = card, .date = Calendar::current().addingDays(1, Clock::now()),
        .generatesCashback = false });
    TransactionEditorChips& chips = *vm->chips();
    // The reminder chip's label says its state at rest: it never flashes and goes.
    for (const bool on : { vm->remindersOn(), !vm->remindersOn() }) {
        // Both values of the loop's list are taken before its first pass. The first pass therefore
        // checks the starting state and the second checks that the tap flipped it, and after two
        // taps the reminder is back where it began.
        EXPECT_EQ(vm->remindersOn(), on);
        EXPECT_TRUE(chips.reminderExpanded());
        EXPECT_EQ(chips.reminderLabel(), on ? QStringLiteral("Recordatorio") : QStringLiteral("Sin recordatorio"));
        chips.tapReminder();
    }
    // The reminder's label shows at rest, so its two taps must not have started the shared label
    // delay. The count of 2 further down also relies on this zero.
    EXPECT_EQ(delays.label().starts, 0);

    // Cashback starts switched off in this form, so this first tap turns it on. That is why the
    // line shows as well as the label.
    chips.tapCashback();
    EXPECT_EQ(delays.label().milliseconds, TransactionEditorChips::labelMilliseconds);
    EXPECT_TRUE(chips.cashbackExpanded());
    EXPECT_TRUE(chips.showCashbackToast());
    EXPECT_EQ(delays.toast().milliseconds, TransactionEditorChips::cashbackLineMilliseconds);
    // Another chip within the 2.5 s moves the label and restarts the wait; the recurrence
    // chip's label comes back once the moment passes while its submenu is open.
    chips.tapRecurring();
    EXPECT_FALSE(chips.cashbackExpanded());
    EXPECT_TRUE(chips.recurringExpanded());
    // One start came from the cashback tap and one from the recurrence tap. Both chips share a
    // single delay, which is how the second tap takes the label away from the first.
    EXPECT_EQ(delays.label().starts, 2);
    delays.label().fire();
    // The temporary label is over, yet the chip stays expanded on the next line, because an open
    // submenu is a second and independent reason to show it.
    EXPECT_FALSE(chips.temporaryExpandedButton().has_value());
    EXPECT_TRUE(chips.recurringExpanded());
    chips.tapRecurring();
    EXPECT_FALSE(chips.recurringExpanded());

    // Switching cashback off hides the line at once and drops its timer.
    chips.tapCashback();
    EXPECT_FALSE(chips.showCashbackToast());
    EXPECT_FALSE(delays.toast().isActive());
    // On again: a fresh 2.6 s, after which the line goes.
    chips.tapCashback();
    EXPECT_TRUE(chips.showCashbackToast());
    // Firing stands for the 2.6 s running out. Cashback itself stays on and only its line goes.
    delays.toast().fire();
    EXPECT_FALSE(chips.showCashbackToast());

    // The recurrence chip's label, taken by another chip while its submenu is open, comes back
    // once that chip's moment passes.
    chips.tapRecurring();
    ASSERT_TRUE(chips.recurringExpanded());
    // This tap switches cashback off, as the one before it had switched it on. The chip's label
    // expands all the same, so the label answers the tap and not the resulting state.
    chips.tapCashback();
    EXPECT_TRUE(chips.cashbackExpanded());
    EXPECT_FALSE(chips.recurringExpanded());
    delays.label().fire();
    EXPECT_FALSE(chips.cashbackExpanded());
    EXPECT_TRUE(chips.recurringExpanded());
    chips.tapRecurring();
    EXPECT_FALSE(chips.recurringExpanded());

    // Leaving the screen cancels the pending hide.
    chips.tapCashback();
    // The cashback taps so far went on, off, on, off, so the latest one turned it on again and a
    // hide is waiting. Without this assertion the check after onDisappear could pass with nothing
    // to cancel.
    ASSERT_TRUE(chips.isCashbackLinePending());
    vm->onDisappear();
    EXPECT_FALSE(chips.isCashbackLinePending());

    // The line names the account that receives the points, else the origin account.
    card->cashbackDestinationAccountId = dollars->id;
    EXPECT_EQ(chips.cashbackLineText(), QStringLiteral("Generará puntos cashback en Dólares"));
    // A random id matches no stored account, so the text falls back to the origin account's name
    // and neither fails nor leaves the name blank.
    card->cashbackDestinationAccountId = QUuid::createUuid();
    EXPECT_EQ(chips.cashbackLineText(), QStringLiteral("Generará puntos cashback en Oro"));
    // With no origin account there is no name left to use, and the sentence ends after its last
    // space.
    vm->selectedAccount = nullptr;
    EXPECT_EQ(chips.cashbackLineText(), QStringLiteral("Generará puntos cashback en "));
}

TEST_F(TransactionEditorLayoutTest, ChangeHandlersRunAfterTheirWriteAndOnlyAfterAppearance)
{
    // Before the appearance nothing runs.
    AddTransactionViewModel early(context(), settings);
    ServicesLookup::hand(early, engine);
    early.selectedAccount = dollars;
    // The signal is sent and the queue drained exactly as for a live form. The one difference is
    // that onAppear was not called, so the currency must not follow the account.
    changed(early);
    EXPECT_NE(early.transactionCurrency, QStringLiteral("USD"));

    // New movement: the typing currency follows the origin account, the base one without a code.
    settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("EUR"));
    auto vm = editor();
    // Goes through the setter, as a menu choice would, so no signal has to be sent by hand. Index
    // 2 is the dollar account, the third one added in SetUp.
    vm->setSelectedAccountIndex(2);
    EXPECT_EQ(vm->transactionCurrency, QStringLiteral("MXN")) << "queued: not yet";
    settle();
    EXPECT_EQ(vm->transactionCurrency, QStringLiteral("USD"));
    // An empty code stands for an account without a currency. The base currency set above, EUR,
    // has to step in, and it differs from both MXN and USD so the result cannot be mistaken for a
    // leftover.
    debit->currencyCode = QString();
    vm->setSelectedAccountIndex(0);
    settle();
    EXPECT_EQ(vm->transactionCurrency, QStringLiteral("EUR"));
    // Put back because the movements edited below use this account and expect pesos.
    debit->currencyCode = QStringLiteral("MXN");

    // Edited movement typed in its own currency: the editing branch, then the origin handler,
    // which keeps EUR for an expense.
    auto* typed = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Hotel"), .totalAmount = 2000,
        .account = debit }));
    typed->originalCurrency = QStringLiteral("EUR");
    // The movement holds two amounts, 2000 in the account's currency and 100 in the one it was
    // typed in. The editor must show the 100 together with EUR; mixing the pairs would change the
    // movement's value on the next save.
    typed->originalAmount = 100;
    auto edit = editor({ .transactionToEdit = typed });
    EXPECT_EQ(edit->selectedAccount, debit);
    EXPECT_EQ(edit->transactionCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(edit->amountString, Currency::formatForEditing(100));
    edit->selectedAccount = dollars;
    changed(*edit);
    EXPECT_EQ(edit->transactionCurrency, QStringLiteral("EUR"));
    // As a transfer between accounts of one currency it takes the account's.
    edit->type = TransactionType::transfer;
    // Type, destination and origin are all written before one signal. Both accounts are in pesos,
    // so there is nothing to convert and the typed EUR gives way to MXN.
    edit->destinationAccount = card;
    edit->selectedAccount = debit;
    changed(*edit);
    EXPECT_EQ(edit->transactionCurrency, QStringLiteral("MXN"));

    // Without an original currency the account's currency always wins.
    auto* plain = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Pan"), .totalAmount = 20,
        .account = debit }));
    auto editPlain = editor({ .transactionToEdit = plain });
    EXPECT_FALSE(editPlain->hasUnsavedChanges()) << "the appearance's own handlers leave the form unchanged";
    editPlain->selectedAccount = dollars;
    changed(*editPlain);
    EXPECT_EQ(editPlain->transactionCurrency, QStringLiteral("USD"));
    // An origin that becomes absent keeps the currency.
    editPlain->selectedAccount = nullptr;
    changed(*editPlain);
    EXPECT_EQ(editPlain->transactionCurrency, QStringLiteral("USD"));

    // Focusing the description closes the open submenu; losing focus does not reopen it.
    editPlain->toggleSubmenu(TransactionSubmenu::date);
    // The setter's handler is queued like the others, so the submenu closes once the queue is
    // drained. The same holds when focus is lost again.
    editPlain->setTitleFocused(true);
    settle();
    EXPECT_FALSE(editPlain->activeSubmenu.has_value());
    editPlain->setTitleFocused(false);
    settle();
    EXPECT_FALSE(editPlain->activeSubmenu.has_value());
}

TEST_F(TransactionEditorLayoutTest, ConversionLineAndDestinationAmount)
{
    auto vm = editor({ .type = TransactionType::transfer, .originAccount = debit });
    TransactionEditorPickers& pickers = *vm->pickers();
    // No destination means no second currency to compare with, so the line stays hidden and the
    // currency chip disabled until the dollar account is chosen below.
    EXPECT_FALSE(pickers.showsConversionLine());
    EXPECT_FALSE(pickers.currencyChipEnabled()) << "a transfer without a destination";
    EXPECT_EQ(pickers.amountSign(), QString());
    EXPECT_EQ(pickers.amountText(), QStringLiteral("0"));

    vm->destinationAccount = dollars;
    vm->amountString = QStringLiteral("1000");
    changed(*vm);
    // The expected figures come from the fixture's own rates and not from constants, so the test
    // does not depend on the exact number in the built-in table.
    const auto rate = rates.tryConvert(1, QStringLiteral("MXN"), QStringLiteral("USD"));
    ASSERT_TRUE(rate);
    EXPECT_TRUE(pickers.showsConversionLine());
    EXPECT_TRUE(pickers.currencyChipEnabled());
    EXPECT_TRUE(pickers.conversionText().startsWith(QStringLiteral("1 MXN ≈ 0.")));
    // The built-in table: no rate of the day.
    EXPECT_TRUE(pickers.conversionText().endsWith(QStringLiteral(" USD · tasa aproximada"))) << pickers.conversionText().toStdString();
    // The expected value also goes through formatting and parsing, so both sides are rounded
    // alike. At about 20 pesos per dollar, 1000 pesos become roughly 50 dollars.
    EXPECT_EQ(Currency::parseAmount(vm->destinationAmountString), Currency::parseAmount(Currency::formatForEditing(1000 * *rate)));

    // An amount of 0 empties it; a key that leaves the text as it was recomputes nothing.
    vm->amountString = QStringLiteral("0");
    changed(*vm);
    EXPECT_TRUE(vm->destinationAmountString.isEmpty());

    // Without a rate the line says so instead of "1.00".
    EXPECT_EQ(TransactionEditorTexts::conversionLine(QStringLiteral("MXN"), QStringLiteral("XXX"), std::nullopt),
        QStringLiteral("Sin tipo de cambio de MXN a XXX"));
    // The rate is shown with two decimals, so 0.055 reads as 0.06. This rounding concerns the
    // text; amounts are converted with the full rate.
    EXPECT_EQ(TransactionEditorTexts::conversionLine(QStringLiteral("MXN"), QStringLiteral("USD"), 0.055),
        QStringLiteral("1 MXN ≈ 0.06 USD"));

    // A stored destination amount is kept until either account's currency changes.
    auto* stored = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Envío"), .totalAmount = 1000,
        .type = TransactionType::transfer, .account = debit, .destinationAccount = dollars }));
    // Deliberately not what the table gives: 1000 pesos would come to about 50 dollars. Keeping 57
    // after the amount is doubled shows that the stored figure was not recomputed.
    stored->destinationAmount = 57;
    auto edit = editor({ .transactionToEdit = stored });
    EXPECT_TRUE(edit->isCustomDestinationAmount);
    edit->amountString = QStringLiteral("2000");
    changed(*edit);
    EXPECT_EQ(edit->destinationAmountString, QStringLiteral("57"));
    auto* euros = add(new FinanceAccount({ .name = QStringLiteral("Euros"), .currencyCode = QStringLiteral("EUR") }));
    // The destination goes from dollars to euros, so 57 no longer means anything. The custom mark
    // is dropped and the amount is computed again from the 2000 pesos now in the form.
    edit->destinationAccount = euros;
    changed(*edit);
    EXPECT_FALSE(edit->isCustomDestinationAmount);
    EXPECT_EQ(Currency::parseAmount(edit->destinationAmountString),
        Currency::parseAmount(Currency::formatForEditing(rates.convert(2000, QStringLiteral("MXN"), QStringLiteral("EUR")))));
}

// An amount typed in another currency than its account's shows the rate it is converted at,
// with "tasa aproximada" beside it unless the table was fetched on the movement's day; a
// transfer between currencies says the same of its rate.
TEST_F(TransactionEditorLayoutTest, AConvertedAmountsRateSaysWhetherItIsTheMovementsDays)
{
    auto vm = editor({ .originAccount = debit });
    TransactionEditorPickers& pickers = *vm->pickers();
    vm->amountString = QStringLiteral("20");
    changed(*vm);
    EXPECT_FALSE(pickers.showsConversionLine()) << "pesos into a peso account";
    // The amount's currency now differs from the account's, which is enough for an expense to show
    // the line. No destination account is involved.
    vm->transactionCurrency = QStringLiteral("USD");
    changed(*vm);
    // A precondition: nothing has been fetched yet, so the rate comes from the built-in table and
    // must carry the "tasa aproximada" note.
    ASSERT_TRUE(rates.fetchTimes().empty());
    EXPECT_TRUE(pickers.showsConversionLine());
    EXPECT_EQ(pickers.conversionText(), QStringLiteral("1 USD ≈ 20.00 MXN · tasa aproximada"));

    // A table fetched today is today's rate, and another day's approximate.
    testing_support::cacheExchangeRates(QVariantMap { { "USD", 1.0 }, { "MXN", 18.0 } }, Clock::now());
    // Created after the cache is written and handed to the open editor in place of the earlier
    // rates. The change sent below is what makes the form work with the new table.
    ExchangeRateService fetched { settings };
    ServicesLookup::hand(*vm, fetched);
    vm->date = Clock::now();
    changed(*vm);
    EXPECT_EQ(pickers.conversionText(), QStringLiteral("1 USD ≈ 18.00 MXN"));
    // The rate stays at 18 and only the note changes, because the table was fetched today and the
    // movement now lies in 2023. The note compares days; it does not look for another rate.
    vm->date = at(2023, 6, 15);
    changed(*vm);
    EXPECT_EQ(pickers.conversionText(), QStringLiteral("1 USD ≈ 18.00 MXN · tasa aproximada"));
    // What is saved is converted at that rate.
    vm->title = QStringLiteral("Hotel");
    ASSERT_TRUE(vm->executeSaveTransaction());
    const FinanceTransaction* hotel = nullptr;
    for (const FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->title == QStringLiteral("Hotel"))
            hotel = t;
    ASSERT_NE(hotel, nullptr);
    // 20 dollars at 18 pesos each give 360, the total in the account's currency. The rate is
    // stored beside it, so the saved figures agree with the line the person saw.
    EXPECT_DOUBLE_EQ(hotel->totalAmount, 360);
    EXPECT_EQ(hotel->exchangeRateUsed, 18.0);

    auto transfer = editor({ .type = TransactionType::transfer, .originAccount = debit });
    // The editor helper hands over the fixture's usual services, so the fetched table has to be
    // given again to each new editor.
    ServicesLookup::hand(*transfer, fetched);
    transfer->destinationAccount = dollars;
    transfer->amountString = QStringLiteral("1800");
    transfer->date = Clock::now();
    changed(*transfer);
    // One peso is 1/18 of a dollar, about 0.0556, which the two decimals show as 0.06. The date is
    // today, so no note follows.
    EXPECT_EQ(transfer->pickers()->conversionText(), QStringLiteral("1 MXN ≈ 0.06 USD"));
    transfer->date = at(2023, 6, 15);
    changed(*transfer);
    EXPECT_EQ(transfer->pickers()->conversionText(), QStringLiteral("1 MXN ≈ 0.06 USD · tasa aproximada"));
}

TEST_F(TransactionEditorLayoutTest, EstimateAndLastPayment)
{
    struct Case {
        const char* what;
        Date first;
        int count;
        RecurrenceFrequency frequency;
        Date last;
    };
    // The first payment falls on the date itself, so a count of n takes n - 1 steps: 4 weekly
    // payments from 2 March end 21 days later, on the 23rd. Months are counted from the first date
    // and clamped at the end, so twelve payments from 31 January end on 31 December; stepping from
    // February's clamped 28th would lose the 31.
    const Case cases[] = {
        { "monthly from the 31st clamps", at(2026, 1, 31), 2, RecurrenceFrequency::monthly, at(2026, 2, 28) },
        { "twelve months", at(2026, 1, 31), 12, RecurrenceFrequency::monthly, at(2026, 12, 31) },
        { "weekly", at(2026, 3, 2), 4, RecurrenceFrequency::weekly, at(2026, 3, 23) },
        { "every fortnight steps 15 days", at(2026, 3, 1), 3, RecurrenceFrequency::semiMonthly, at(2026, 3, 31) },
        { "custom every 2 weeks", at(2026, 3, 1), 3, RecurrenceFrequency::customEvery(2, RecurrenceUnit::week), at(2026, 3, 29) },
        { "one payment shows the date itself", at(2026, 5, 9), 1, RecurrenceFrequency::monthly, at(2026, 5, 9) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TransactionEditorTexts::lastPaymentText(c.first, c.count, c.frequency, 900), formatDate(c.last, QStringLiteral("d MMM yyyy")));
    }
    // Just the first six characters are compared, so this case fixes the day and month and leaves
    // open what the text holds after them.
    EXPECT_EQ(TransactionEditorTexts::lastPaymentText(at(2026, 1, 31), 2, RecurrenceFrequency::monthly, 0).left(6),
        QStringLiteral("28 feb"));

    auto vm = editor({ .originAccount = dollars });
    vm->amountString = QStringLiteral("1000");
    // Setting the count is enough to switch the plan on. The menu keeps flag and count in step, so
    // going back to 1 switches it off again.
    vm->menus()->setInstallmentsCount(3);
    EXPECT_TRUE(vm->enableInstallments);
    // The estimate is the plain share, 1000 / 3 or about 333.33, in the currency of the dollar
    // account and not in the base one.
    EXPECT_EQ(vm->menus()->estimatedPaymentText(), Currency::format(1000.0 / 3, QStringLiteral("USD")));
    EXPECT_EQ(vm->menus()->installmentCountText(), QStringLiteral("3 pagos"));
    vm->menus()->setInstallmentsCount(1);
    EXPECT_FALSE(vm->enableInstallments) << "stepping down to 1 switches the plan off";
    EXPECT_EQ(vm->menus()->installmentCountText(), QStringLiteral("1 pago"));
    // The setter clamps what it is given instead of refusing it, so 500 is stored as 120.
    vm->menus()->setInstallmentsCount(500);
    EXPECT_EQ(vm->installmentsCount, 120);

    // Frequency menus: five presets and "Personalizado...", checked where the frequency is.
    vm->installmentFrequency = RecurrenceFrequency::biweekly;
    const QVariantList items = vm->menus()->installmentFrequencyItems();
    ASSERT_EQ(items.size(), 6);
    // The biweekly frequency is none of the five presets, so the mark falls on the last entry, the
    // custom one.
    EXPECT_TRUE(items.at(5).toMap().value(QStringLiteral("checked")).toBool());
    haptics = 0;
    vm->menus()->chooseInstallmentFrequency(3);
    EXPECT_EQ(vm->installmentFrequency, RecurrenceFrequency::monthly);
    EXPECT_EQ(haptics, 1);
    vm->menus()->chooseRecurrenceFrequency(1);
    EXPECT_EQ(vm->recurrenceFrequency, RecurrenceFrequency::weekly);
    EXPECT_EQ(haptics, 1) << "the recurrence menu fires none";
    // The last entry does not pick a frequency; it opens the sheet, and the frequency changes once
    // the sheet is saved.
    vm->menus()->chooseRecurrenceFrequency(5);
    EXPECT_TRUE(vm->menus()->showingCustomFrequencySheet());
    // The second argument is a unit's index, 2 for months and 1 for weeks. "Every 1 month" is
    // stored as the monthly preset and not as a custom frequency, so it compares equal to a choice
    // from the menu; "every 3 weeks" has no preset and stays custom.
    vm->menus()->saveCustomFrequency(1, 2);
    EXPECT_EQ(vm->recurrenceFrequency, RecurrenceFrequency::monthly);
    vm->menus()->chooseRecurrenceFrequency(5);
    vm->menus()->saveCustomFrequency(3, 1);
    EXPECT_EQ(vm->recurrenceFrequency, RecurrenceFrequency::customEvery(3, RecurrenceUnit::week));
    // Opening the sheet again starts from the frequency in use, so the person sees the 3 that was
    // saved.
    EXPECT_EQ(vm->menus()->customSheetSeed().value(QStringLiteral("count")).toInt(), 3);
}

// A new movement's category comes from the sentence reader's one topic matcher over its
// description (whole words, case and accents folded), and only a category of its kind; the first
// of its kind when none fits is for the editor's own openers ("+" with no description gets it),
// never for what a sentence or a model opens.
TEST_F(TransactionEditorLayoutTest, TheCategorySuggestionUsesTheReadersTopicMatcher)
{
    // These categories are not added to the store, so they take part in the table alone and are
    // deleted by hand after it. The editors opened at the end of the test choose among the
    // fixture's own three categories.
    auto* vivienda = new TransactionCategory(QStringLiteral("Vivienda"), TransactionType::expense);
    auto* servicios = new TransactionCategory(QStringLiteral("Servicios"), TransactionType::expense);
    auto* despensa = new TransactionCategory(QStringLiteral("Súper y despensa"), TransactionType::expense);
    auto* ventas = new TransactionCategory(QStringLiteral("Ventas"), TransactionType::income);
    auto* regalos = new TransactionCategory(QStringLiteral("Regalos"), TransactionType::income);
    // Comida comes first, which makes it the answer whenever the fallback to the first of the kind
    // is asked for.
    const QList<TransactionCategory*> expenses { food, fun, vivienda, servicios, despensa };
    struct Case {
        const char* title;
        TransactionType type;
        QList<TransactionCategory*> categories;
        bool firstWhenNone;
        TransactionCategory* expected;
    };
    // Rows come in pairs that differ in one input: "Gasolina" gives nothing without the fallback
    // and Comida with it. The fallback respects the kind, so with an expense the income category
    // in first place is skipped, and a transfer or an empty list gives null even when the fallback
    // is on.
    const Case cases[] = {
        { "", TransactionType::expense, expenses, true, food },
        { "", TransactionType::expense, expenses, false, nullptr },
        { "Pago Netflix", TransactionType::expense, expenses, false, fun },
        { "NETFLIX", TransactionType::expense, expenses, false, fun },
        { "Netflix y comida", TransactionType::expense, expenses, false, food },
        // "gas" inside a word is no topic: fuel finds no transport category here.
        { "Gasolina", TransactionType::expense, expenses, false, nullptr },
        { "Gasolina", TransactionType::expense, expenses, true, food },
        { "Teléfono", TransactionType::expense, { food, servicios }, false, servicios },
        { "telefono", TransactionType::expense, { food, servicios }, false, servicios },
        { "Súper", TransactionType::expense, { despensa, food }, false, despensa },
        { "Nómina", TransactionType::income, { ventas, salary }, false, salary },
        { "Nómina", TransactionType::income, { ventas, regalos }, false, nullptr },
        { "", TransactionType::income, { ventas, salary }, true, ventas },
        // Never a category of another kind.
        { "Nómina", TransactionType::expense, { salary, food }, false, nullptr },
        { "Nómina", TransactionType::expense, { salary, food }, true, food },
        { "Netflix", TransactionType::transfer, expenses, true, nullptr },
        { "Netflix", TransactionType::expense, {}, true, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.firstWhenNone ? " (first when none)" : ""));
        EXPECT_EQ(TransactionEditorTexts::suggestCategory(c.type, QString::fromUtf8(c.title), c.categories, c.firstWhenNone), c.expected);
    }
    // Canonically equivalent accents match: "teléfono" typed with a combining accent.
    EXPECT_EQ(TransactionEditorTexts::suggestCategory(TransactionType::expense, QStringLiteral("tele\u0301fono"), { food, servicios }, false),
        servicios);
    for (auto* c : { vivienda, servicios, despensa, ventas, regalos })
        delete c;

    // On appearance: a new expense gets its suggestion once; a prefilled category is kept.
    auto vm = editor({ .title = QStringLiteral("Netflix") });
    EXPECT_EQ(vm->selectedCategory, fun);
    auto kept = editor({ .title = QStringLiteral("Netflix"), .category = food });
    EXPECT_EQ(kept->selectedCategory, food);
    auto blank = editor();
    EXPECT_EQ(blank->selectedCategory, food);
    // The suggestion belongs to the appearance. A description typed later, even one that would fit
    // Entretenimiento, does not replace the category already in the form.
    blank->title = QStringLiteral("Netflix");
    changed(*blank);
    EXPECT_EQ(blank->selectedCategory, food);
    auto income = editor({ .type = TransactionType::income });
    EXPECT_EQ(income->selectedCategory, salary);
    // The temporary editor lives until the end of the full expression, so reading its field here
    // is valid.
    EXPECT_EQ(editor({ .type = TransactionType::transfer })->selectedCategory, nullptr);
    // What a sentence opened without a category stays without one.
    EXPECT_EQ(editor({ .title = QStringLiteral("Gasolina"), .asRead = true })->selectedCategory, nullptr);
    // The same title gives Entretenimiento in an ordinary editor above. With asRead set, the
    // appearance skips the whole suggestion, a real match included, and not just the fallback.
    EXPECT_EQ(editor({ .title = QStringLiteral("Netflix"), .asRead = true })->selectedCategory, nullptr);
}

TEST_F(TransactionEditorLayoutTest, DateChipTexts)
{
    const Calendar calendar = Calendar::current();
    const Date now = Date::now();
    struct Case {
        int days;
        const char* text;
    };
    // The expected texts fix the test clock at 15 June 2026. Yesterday, today and tomorrow get
    // words and the other days a day and month; the year is not shown, so the date 365 days back
    // reads "15 Jun" as well.
    const Case cases[] = { { 0, "Hoy" }, { -1, "Ayer" }, { 1, "Mañana" }, { 2, "17 Jun" }, { -2, "13 Jun" }, { -365, "15 Jun" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(TransactionEditorTexts::formatDateButton(calendar.addingDays(c.days, now)), QString::fromUtf8(c.text));
    }
    auto vm = editor();
    vm->menus()->pickDay(2026, 6, 16);
    EXPECT_EQ(vm->menus()->dateChipText(), QStringLiteral("Mañana"));
    // Picking a day replaces year, month and day and keeps the hour. A picker that reset it to
    // midnight would shift the movement within its day.
    EXPECT_EQ(calendar.components(vm->date).hour, calendar.components(now).hour) << "the time of day stays";
}

TEST_F(TransactionEditorLayoutTest, SaveGateAndEndDate)
{
    struct Case {
        const char* what;
        const char* amount;
        const char* title;
        bool fixed;
        int endDays; // end date relative to the date; 0 means no end date
        bool canSave;
    };
    // Amount and description are each broken on their own, in more than one way: "abc" has
    // characters but no digits, and the blank title consists of spaces and a line break. The last
    // row shows that an end before the start blocks the save when a recurrence uses it and is
    // ignored otherwise.
    const Case cases[] = {
        { "complete", "100", "Luz", false, 0, true },
        { "no amount", "", "Luz", false, 0, false },
        { "no digits", "abc", "Luz", false, 0, false },
        { "blank description", "100", " \n ", false, 0, false },
        { "series ending later", "100", "Luz", true, 30, true },
        { "series ending the same day", "100", "Luz", true, 0, true },
        { "series ending before it starts", "100", "Luz", true, -1, false },
        { "end date unused without a series", "100", "Luz", false, -1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto vm = editor({ .originAccount = debit });
        vm->amountString = QString::fromUtf8(c.amount);
        vm->title = QString::fromUtf8(c.title);
        vm->isFixed = c.fixed;
        // A recurring row holds an end date even at 0 days, which is how the same-day end is
        // reached. A row without recurrence holds one when its offset is not 0, as in the last row
        // with its -1.
        vm->hasEndDate = c.endDays != 0 || c.fixed;
        vm->endDate = Calendar::current().addingDays(c.endDays, vm->date);
        EXPECT_EQ(vm->canSave(), c.canSave);
        // The problem text and the gate are separate: a missing amount blocks the save but leaves
        // this text empty. It is filled for a recurrence that ends before it starts.
        EXPECT_EQ(vm->endDateProblem().isEmpty(), !(c.fixed && c.endDays < 0));
    }
    auto transfer = editor({ .type = TransactionType::transfer, .amount = 50, .title = QStringLiteral("Ahorro"),
        .originAccount = debit });
    EXPECT_FALSE(transfer->canSave());
    // An account cannot be its own destination, so filling the field is not enough; it has to
    // differ from the origin.
    transfer->destinationAccount = debit;
    EXPECT_FALSE(transfer->canSave());
    transfer->destinationAccount = card;
    EXPECT_TRUE(transfer->canSave());
}

// Turning "Tiene fecha de finalización" on proposes an end the form can save: the day after the
// start when the end held is not after it (today's, while the start lies ahead), else the end
// the person picked; the start keeps its time of day.
TEST_F(TransactionEditorLayoutTest, TurningTheEndDateOnProposesADayAfterTheStart)
{
    const Calendar calendar = Calendar::current();
    struct Case {
        const char* what;
        int startDays; // from today
        std::optional<int> pickedEndDays; // an end picked before the switch went off, from the start
        int expectedEndDays; // from the start
    };
    // The last number is counted from the start, not from today. An end picked 3 days before the
    // start is replaced by the day after it, while one picked 10 days after stays. With a start 40
    // days ago today's date is already a valid end, hence 40.
    const Case cases[] = {
        { "a start ahead, the end left on today", 2, std::nullopt, 1 },
        { "a start next month", 20, std::nullopt, 1 },
        { "a start today", 0, std::nullopt, 1 },
        { "a start a year ahead", 365, std::nullopt, 1 },
        { "an end picked on the start", 2, 0, 1 },
        { "an end picked before the start", 5, -3, 1 },
        { "an end picked after the start stays", 2, 10, 10 },
        { "a past start keeps today's end", -40, std::nullopt, 40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto vm = editor({ .amount = 300, .title = QStringLiteral("Internet"), .originAccount = debit });
        const DateComponents start = calendar.components(calendar.addingDays(c.startDays, Date::now()));
        vm->menus()->pickDay(*start.year, *start.month, *start.day);
        // The recurrence is needed because a form without one ignores its end date, and the checks
        // below would then pass whatever the switch proposed. The tap gives a fixed recurrence
        // here, as no other kind was chosen.
        vm->chips()->tapRecurring();
        ASSERT_TRUE(vm->isFixed);
        // Switch on, pick, switch off: this leaves an end in the form that was chosen by hand, and
        // the next switch-on has to decide whether to keep it.
        if (c.pickedEndDays) {
            vm->menus()->setHasEndDate(true);
            const DateComponents end = calendar.components(calendar.addingDays(*c.pickedEndDays, vm->date));
            vm->menus()->pickEndDay(*end.year, *end.month, *end.day);
            vm->menus()->setHasEndDate(false);
        }
        vm->menus()->setHasEndDate(true);
        // Compared by day, since a proposed end and a picked one need not share a time of day.
        EXPECT_EQ(calendar.startOfDay(vm->endDate), calendar.startOfDay(calendar.addingDays(c.expectedEndDays, vm->date)));
        EXPECT_EQ(vm->endDateProblem(), QString());
        EXPECT_TRUE(vm->canSave());
        // On again while on, it keeps the end shown.
        const Date shown = vm->endDate;
        // The setter must not propose again when the switch is already on, or a second call would
        // overwrite the end on display.
        vm->menus()->setHasEndDate(true);
        EXPECT_EQ(vm->endDate, shown);
    }
}

// The end the switch proposed follows the movement's day until the person picks one: moving
// the start past it keeps "Guardar" on. An end the person picked stays where it was put.
TEST_F(TransactionEditorLayoutTest, AnEndNotChosenFollowsTheStart)
{
    const Calendar calendar = Calendar::current();
    // Days are counted from today and not from the movement's date, so moving the start does not
    // shift the days picked after it.
    const auto pick = [&](AddTransactionViewModel& vm, int daysFromToday, bool end) {
        const DateComponents d = calendar.components(calendar.addingDays(daysFromToday, Date::now()));
        if (end)
            vm.menus()->pickEndDay(*d.year, *d.month, *d.day);
        else
            vm.menus()->pickDay(*d.year, *d.month, *d.day);
    };
    const auto day = [&](Date d) { return calendar.startOfDay(d); };
    auto vm = editor({ .amount = 300, .title = QStringLiteral("Internet"), .originAccount = debit });
    vm->chips()->tapRecurring();
    ASSERT_TRUE(vm->isFixed);
    vm->menus()->setHasEndDate(true);
    EXPECT_EQ(day(vm->endDate), day(calendar.addingDays(1, vm->date)));
    // The starts go forwards and back on purpose. After 40 the proposed end is day 41, which would
    // still be valid for a start on day 3, yet it must come back to day 4: the end follows the
    // start and is not merely pushed ahead of it. The same holds at -5, where the end lands 4 days
    // ago.
    for (const int start : { 12, 40, 3, -5 }) {
        pick(*vm, start, false);
        EXPECT_EQ(day(vm->endDate), day(calendar.addingDays(1, vm->date))) << start;
        EXPECT_EQ(vm->endDateProblem(), QString()) << start;
        EXPECT_TRUE(vm->canSave()) << start;
    }

    // Picked by the person: it stays, also through the switch going off and on again.
    pick(*vm, 20, true);
    // Kept as a full value, so the comparisons below also catch a changed time of day and not just
    // a changed day.
    const Date chosen = vm->endDate;
    pick(*vm, 10, false);
    EXPECT_EQ(vm->endDate, chosen);
    // The chosen end, day 20, lies after the start on day 10, so switching off and on finds a
    // usable end and keeps it. It also still counts as chosen, which the next move of the start
    // relies on.
    vm->menus()->setHasEndDate(false);
    vm->menus()->setHasEndDate(true);
    EXPECT_EQ(vm->endDate, chosen);
    // The start passes the chosen end. The form does not move it as it would a proposed one; it
    // reports the problem and holds back the save, leaving the decision to the person.
    pick(*vm, 30, false);
    EXPECT_EQ(vm->endDate, chosen);
    EXPECT_EQ(vm->endDateProblem(), QStringLiteral("La fecha de finalización es anterior a la fecha del movimiento."));
    EXPECT_FALSE(vm->canSave());
}

TEST_F(TransactionEditorLayoutTest, DeletingAOneOffAndASeries)
{
    auto* coffee = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Café"), .totalAmount = 45,
        .date = at(2026, 7, 1), .account = debit, .hasReminders = true }));
    auto* series = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Gimnasio"), .totalAmount = 600,
        .date = at(2026, 3, 1), .account = card, .isFixed = true }));
    auto* cashback = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Cashback"), .totalAmount = 6,
        .type = TransactionType::income, .account = dollars }));
    // This link is what ties the income to the series; it has no parent id of its own. Deleting
    // the series has to follow it, or the cashback would remain without its source.
    series->linkedCashbackTransactionId = cashback->id;
    // Two confirmed payments, tied to the series by their parent id. With the coffee, the series
    // and the cashback they make the five movements counted below.
    for (int month : { 3, 4 })
        add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Gimnasio"), .totalAmount = 600,
            .date = at(2026, month, 1), .account = card, .parentTransactionID = series->id, .isConfirmedOccurrence = true }));
    saveSetup();
    notifications.scheduleFinanceNotification(*coffee);
    // The coffee is dated after the test's today and has reminders on, so a notification is
    // waiting. The later check for none would mean nothing without this one.
    ASSERT_FALSE(notifications.pendingIdentifiers().isEmpty());

    int saved = 0;
    auto one = editor({ .transactionToEdit = coffee, .onSaved = [&] { ++saved; } });
    EXPECT_EQ(one->deleteConfirmationMessage(), QStringLiteral("Esta acción no se puede deshacer."));
    one->requestDelete();
    EXPECT_TRUE(one->showingDeleteConfirmation());
    // Going back from the question must leave the editor usable, as the second request right after
    // it shows.
    one->cancelDelete();
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 5) << "asking first deletes nothing";
    one->requestDelete();
    ASSERT_TRUE(one->confirmDelete());
    EXPECT_TRUE(one->isDismissed());
    EXPECT_EQ(saved, 0) << "a delete is not a save";
    // One deletion gives one announcement. The count goes on to 2 with the series, so removing its
    // four movements is announced once and not four times.
    EXPECT_EQ(dataChanges, 1);
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());

    auto whole = editor({ .transactionToEdit = series });
    EXPECT_TRUE(whole->deleteConfirmationMessage().contains(QStringLiteral("toda la serie")));
    whole->requestDelete();
    ASSERT_TRUE(whole->confirmDelete());
    // A new context reads what was stored and not the objects held in memory, so the deletion has
    // to have been written.
    auto reader = freshContext();
    EXPECT_TRUE(reader->fetch<FinanceTransaction>().isEmpty()) << "the series, its paid occurrences and its cashback";
    EXPECT_EQ(dataChanges, 2);
}

TEST_F(TransactionEditorLayoutTest, FailedDeleteKeepsEverything)
{
    add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Café"), .totalAmount = 45, .account = debit }));
    reopenReadOnly();
    // The movement is fetched anew after the store is reopened instead of keeping the pointer that
    // add returned before it.
    FinanceTransaction* coffee = context().fetch<FinanceTransaction>().first();
    auto vm = editor({ .transactionToEdit = coffee });
    vm->requestDelete();
    EXPECT_FALSE(vm->confirmDelete());
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    EXPECT_EQ(dataChanges, 0);
    // The failed deletion must be rolled back in memory as well. If it stayed pending, a later
    // save on the same context would try it again.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 1);
}

// --- The screen ---

class TransactionEditorViewTest : public TransactionEditorLayoutTest {
protected:
    // The item belongs to the loaded object in result and is not owned here. Members are destroyed
    // in reverse order, so the window goes first and the loaded object after it.
    struct Shown {
        testing_support::QmlLoadResult result;
        std::unique_ptr<QQuickWindow> window;
        QQuickItem* item = nullptr;
    };
    Shown show(AddTransactionViewModel& vm, const QString& screenshot)
    {
        Shown s;
        // The view model is passed as a plain QObject pointer and stays the test's own. It has to
        // outlive the returned value, which is why each test declares it first.
        s.result = testing_support::loadQml(QStringLiteral("Editors/AddTransactionView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
        EXPECT_QML_LOADS_CLEANLY(s.result);
        s.item = qobject_cast<QQuickItem*>(s.result.object.get());
        // A failed load returns without a window, so callers assert the item before they look
        // anything up in it.
        if (!s.item)
            return s;
        s.window = std::make_unique<QQuickWindow>();
        EXPECT_TRUE(testing_support::showAndCapture(*s.window, s.item, screenshot));
        return s;
    }
    // Gives null when nothing in the tree has that name. Tests use this to check absence too, as
    // with the number pad while a submenu is open.
    static QObject* find(const Shown& s, const char* name) { return testing_support::findItem(s.item, QString::fromLatin1(name)); }
};

TEST_F(TransactionEditorViewTest, NewExpenseLoadsAndSavesThroughTheForm)
{
    AddTransactionViewModel vm(context(), settings);
    ServicesLookup::hand(vm, engine);
    vm.setDelayFactory(delays.factory());
    Shown s = show(vm, QStringLiteral("editor-new-expense"));
    ASSERT_TRUE(s.item);
    // The test does not call onAppear itself, so the account checked next comes from what loading
    // the screen set off, once its queued handlers have run.
    settle();
    EXPECT_EQ(vm.selectedAccount, debit);
    auto* save = find(s, "saveButton");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->property("enabled").toBool());
    ASSERT_TRUE(find(s, "numberPad")) << "the number pad's place while no submenu is open";
    // Written through the property system, as the form's own bindings would do it. The button must
    // become enabled from the resulting notifications, with no signal sent by hand.
    vm.setProperty("title", QStringLiteral("Tacos"));
    vm.setProperty("amountString", QStringLiteral("120"));
    EXPECT_TRUE(save->property("enabled").toBool());
    // Emits the button's own signal, so the save runs through the handler in the view and not by a
    // direct call on the view model.
    QMetaObject::invokeMethod(save, "clicked");
    EXPECT_TRUE(vm.isDismissed());
    auto reader = freshContext();
    const auto all = reader->fetch<FinanceTransaction>();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]->title, QStringLiteral("Tacos"));
    EXPECT_EQ(all[0]->totalAmount, 120);
    // No category was given, and the description came after the appearance. Comida is therefore
    // the suggestion for an empty description, the first expense category, and it must reach the
    // store.
    EXPECT_EQ(all[0]->category ? all[0]->category->name : QString(), QStringLiteral("Comida"));
}

TEST_F(TransactionEditorViewTest, CardExpenseWithInstalmentsOpen)
{
    AddTransactionViewModel vm(context(), settings, { .amount = 3000, .title = QStringLiteral("Pantalla"),
        .originAccount = card, .installments = 6, .activeSubmenu = TransactionSubmenu::installments });
    ServicesLookup::hand(vm, engine);
    vm.setDelayFactory(delays.factory());
    Shown s = show(vm, QStringLiteral("editor-card-instalments"));
    ASSERT_TRUE(s.item);
    ASSERT_TRUE(find(s, "installmentSubmenu"));
    EXPECT_TRUE(find(s, "installmentChip")->property("visible").toBool());
    // 3000 over 6 payments is 500, in the card's pesos. Six and not the usual 3, because the count
    // came with the inputs.
    EXPECT_EQ(find(s, "estimatedPayment")->property("text").toString(), Currency::format(500, QStringLiteral("MXN")));
    // The submenu takes the number pad's place, so the pad is absent from the tree here.
    EXPECT_FALSE(find(s, "numberPad"));
}

TEST_F(TransactionEditorViewTest, CrossCurrencyTransfer)
{
    AddTransactionViewModel vm(context(), settings, { .type = TransactionType::transfer, .amount = 1000,
        .destinationAccount = dollars, .title = QStringLiteral("Ahorro"), .originAccount = debit });
    ServicesLookup::hand(vm, engine);
    vm.setDelayFactory(delays.factory());
    Shown s = show(vm, QStringLiteral("editor-transfer"));
    ASSERT_TRUE(s.item);
    settle();
    EXPECT_TRUE(find(s, "conversionLine")->property("visible").toBool());
    // A transfer has neither recurrence, instalments nor category, so both the chips and the
    // category choice give way while the conversion line shows.
    EXPECT_FALSE(find(s, "chipGroup")->property("visible").toBool());
    EXPECT_FALSE(find(s, "categoryChip")->property("visible").toBool());
    EXPECT_TRUE(find(s, "conversionText")->property("text").toString().startsWith(QStringLiteral("1 MXN ≈ ")));
    EXPECT_FALSE(vm.destinationAmountString.isEmpty());
}

// An amount typed in dollars into a peso account shows the rate it is converted at on the
// conversion line, "tasa aproximada" beside it, drawn whole inside the sheet.
TEST_F(TransactionEditorViewTest, AForeignAmountShowsItsApproximateRate)
{
    AddTransactionViewModel vm(context(), settings, { .amount = 20, .title = QStringLiteral("Hotel"), .originAccount = debit });
    ServicesLookup::hand(vm, engine);
    vm.setDelayFactory(delays.factory());
    Shown s = show(vm, QStringLiteral("editor-foreign-amount"));
    ASSERT_TRUE(s.item);
    // The currency is changed after the screen is up, so the line has to appear in response to the
    // signal and not merely be right at load time.
    vm.transactionCurrency = QStringLiteral("USD");
    emit vm.formChanged();
    settle();
    auto* line = qobject_cast<QQuickItem*>(find(s, "conversionLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    auto* text = qobject_cast<QQuickItem*>(find(s, "conversionText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("1 USD ≈ 20.00 MXN · tasa aproximada"));
    // Measured in scene coordinates, because the line's own position is relative to its parent.
    // The note makes the text longer, so its right edge is the one likely to leave the sheet.
    const QRectF drawn = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
    EXPECT_GE(drawn.left(), 0);
    EXPECT_LE(drawn.right(), s.item->width());
    EXPECT_FALSE(text->property("truncated").toBool());

    // Today's rates arriving while the editor is open: the line shows them, as the day's.
    testing_support::LocalHttpServer server;
    ASSERT_TRUE(testing_support::fetchRates(rates, server, R"({"rates":{"USD":1,"MXN":18}})"));
    // No form change is announced this time. The text has to follow the arrival of the rates by
    // itself, and the note goes because the table was fetched on the movement's day.
    settle();
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("1 USD ≈ 18.00 MXN"));
}

TEST_F(TransactionEditorViewTest, DateAlertsCancelWritesNothing)
{
    auto* series = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 800,
        .date = at(2026, 1, 15), .account = debit, .isFixed = true }));
    add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Renta"), .totalAmount = 800,
        .date = at(2026, 1, 15), .account = debit, .parentTransactionID = series->id, .isConfirmedOccurrence = true }));
    saveSetup();
    // From 15 January these go to a later day of the same month, to an earlier month and to a
    // later month, one for each of the three alerts checked below. The recurrence has a paid
    // occurrence, so moving its date concerns more than the movement itself.
    for (const Date moved : { at(2026, 1, 20), at(2025, 12, 15), at(2026, 3, 15) }) {
        AddTransactionViewModel vm(context(), settings, { .transactionToEdit = series });
        ServicesLookup::hand(vm, engine);
        vm.setDelayFactory(delays.factory());
        Shown s = show(vm, QStringLiteral("editor-date-alert"));
        ASSERT_TRUE(s.item);
        vm.date = moved;
        vm.evaluateDateChangeAndSave();
        settle();
        // The dialog may be an item in the visual tree or a popup, which is a QObject but not an
        // item. The second lookup, among the object's children, covers the popup.
        auto* dialog = testing_support::findItem(s.item, QStringLiteral("dateChangeDialog"));
        QObject* alert = dialog ? static_cast<QObject*>(dialog) : s.item->findChild<QObject*>(QStringLiteral("dateChangeDialog"));
        ASSERT_TRUE(alert);
        EXPECT_TRUE(alert->property("opened").toBool() || alert->property("visible").toBool());
        // Closing it (Esc) is "Cancelar": nothing moves, nothing is written.
        QMetaObject::invokeMethod(alert, "close");
        settle();
        // Closing without choosing an answer has to reset the alert flags and the pending change
        // alike. A flag left on would keep the alert's state alive after it was closed.
        EXPECT_FALSE(vm.showingBackwardAlert || vm.showingSameMonthAlert || vm.showingForwardAlert);
        EXPECT_FALSE(vm.hasPendingDateChange());
        EXPECT_FALSE(vm.isDismissed());
        // The new date was written to the form and not to the stored movement, so cancelling
        // leaves the context with nothing to save and the editor open.
        EXPECT_FALSE(context().hasChanges());
        EXPECT_EQ(dataChanges, 0);
    }
}

} // namespace

/*
 * Drives the account editor's view model from opening to save, hide and delete, and checks both
 * the objects in memory and what a second context reads back. The usual path is to build the view
 * model on the fixture's context, call fillFormOnAppear, write through its sub-controllers and
 * then call saveAccount. The sub-controllers share one form, so the type set through identity()
 * decides which text amounts() treats as the main amount. The fixture's dataChanges counter,
 * notifications and search index show whether the follow-up work ran. Where a test edits rows it
 * has just added and expects a normal save, saveSetup stores them first and leaves that counter at
 * zero.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Editors/AddAccountView/AccountAmountsController.h"
#include "Views/Editors/AddAccountView/AccountCardCycleController.h"
#include "Views/Editors/AddAccountView/AccountIdentityController.h"
#include "Views/Editors/AddAccountView/AccountPresentationController.h"
#include "Views/Editors/AddAccountView/AccountRemovalController.h"
#include "Views/Editors/AddAccountView/AccountRewardsController.h"
#include "Views/Editors/AddAccountView/AccountTermsController.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Adds two helpers to EditorFixture, which supplies the shared context(), the settings and the
// service objects that the assertions look into.
class AddAccountTest : public EditorFixture {
protected:
    // Scans the accounts of the given context and returns the first one with that name, or null.
    // The pointer belongs to ctx, so use it only while that context is alive.
    FinanceAccount* fetchAccount(ModelContext& ctx, const QString& name)
    {
        for (FinanceAccount* a : ctx.fetch<FinanceAccount>())
            if (a->name == name)
                return a;
        return nullptr;
    }
    // A new account of `type` filled as the form would be, then saved.
    FinanceAccount* create(AccountType type, const QString& name, const std::function<void(AddAccountViewModel&)>& fill = {})
    {
        // The view model is local to the helper, so what a test receives is the stored account and
        // not the form that made it.
        AddAccountViewModel vm(context());
        ServicesLookup::hand(vm, settings);
        vm.fillFormOnAppear();
        // The type is set before fill runs, so a setMainAmountText inside fill lands in the field
        // that belongs to this type.
        vm.identity()->setAccountType(type);
        vm.identity()->setName(name);
        // An empty std::function tests false, so a caller that needs no extra fields can leave the
        // argument out.
        if (fill)
            fill(vm);
        // A non-fatal check is used because the ASSERT macros can only return from a void
        // function. On failure the helper goes on and callers assert on the pointer they get.
        EXPECT_TRUE(vm.saveAccount()) << vm.errorMessage().toStdString();
        EXPECT_TRUE(vm.isDismissed());
        // The fresh context is a temporary that dies at the end of this statement, so its result
        // serves only as proof that the account reached the store. The pointer handed back comes
        // from the shared context, which outlives the call.
        return fetchAccount(*freshContext(), name) ? fetchAccount(context(), name) : nullptr;
    }
};

TEST_F(AddAccountTest, OpensWithDefaultsSeedsAndStoredValues)
{
    // fillFormOnAppear is not called on this form, so the values below are the ones in place right
    // after construction.
    AddAccountViewModel blank(context());
    ServicesLookup::hand(blank, settings);
    EXPECT_EQ(blank.identity()->name(), QString());
    EXPECT_EQ(blank.identity()->accountType(), AccountType::debit);
    EXPECT_EQ(blank.amounts()->initialBalanceString(), QStringLiteral("0"));
    EXPECT_EQ(blank.amounts()->creditLimitString(), QStringLiteral("0"));
    EXPECT_EQ(blank.amounts()->loanTotalAmountString(), QStringLiteral("0"));
    // The yield cap starts as an empty text, unlike the three amounts above, which start at "0".
    EXPECT_EQ(blank.amounts()->yieldMaxAmountString(), QString());
    EXPECT_EQ(blank.cardCycle()->statementDay(), 1);
    EXPECT_EQ(blank.cardCycle()->paymentDay(), 15);
    EXPECT_EQ(blank.terms()->loanMonths(), 12);
    EXPECT_EQ(blank.terms()->loanStartDate(), Date::now());
    EXPECT_EQ(blank.identity()->colorHex(), QStringLiteral("#34C759"));
    EXPECT_EQ(blank.identity()->icon(), QStringLiteral("creditcard.fill"));
    EXPECT_EQ(blank.rewards()->cashbackPercentage(), 1.0);
    // Both values are optional, so this checks that neither is set.
    EXPECT_FALSE(blank.terms()->annualInterestRate() || blank.rewards()->cashbackDestinationAccountId());
    // The name is still empty, which is enough to keep the save disabled.
    EXPECT_TRUE(blank.isSaveDisabled());

    // A proposal: the negative balance is ignored at creation, the texts follow the rule.
    AddAccountViewModel proposed(context(), { .initialName = QStringLiteral("Viaje"), .initialType = AccountType::credit,
        .initialCreditLimit = 1500.5, .initialBalance = -300, .initialIcon = QStringLiteral("✈️") });
    ServicesLookup::hand(proposed, settings);
    EXPECT_EQ(proposed.amounts()->initialBalanceString(), QStringLiteral("0"));
    // A fractional amount is written with two decimals, so 1500.5 reads 1500.50. The whole 2000
    // further down reads 2000 without them.
    EXPECT_EQ(proposed.amounts()->creditLimitString(), QStringLiteral("1500.50"));
    // The proposed type is credit, so the main amount is the credit limit and not the initial
    // balance.
    EXPECT_EQ(proposed.amounts()->mainAmountText(), QStringLiteral("1500.50"));
    EXPECT_EQ(proposed.identity()->icon(), QStringLiteral("✈️"));

    // The setting changes after the form was constructed, so EUR can appear below only if the
    // currency is taken later than the constructor.
    settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("EUR"));
    proposed.fillFormOnAppear();
    EXPECT_EQ(proposed.identity()->currencyCode(), QStringLiteral("EUR"));
    // The number and its text part here: the proposed -300 is kept as the balance while the field
    // still shows "0".
    EXPECT_EQ(proposed.amounts()->initialBalance(), -300);
    EXPECT_EQ(proposed.amounts()->initialBalanceString(), QStringLiteral("0"));
    // The spy is attached after fillFormOnAppear and must still catch the signal, so the focus
    // request has to come later through the event loop. wait() runs that loop and returns false
    // after two seconds without a signal.
    QSignalSpy focus(&proposed, &AddAccountViewModel::focusMainAmountRequested);
    EXPECT_TRUE(focus.wait(2000));
    EXPECT_TRUE(proposed.amounts()->isMainAmountFocused());

    auto* stored = add(new FinanceAccount({ .name = QStringLiteral("Ahorro"), .type = AccountType::cash, .initialBalance = -1500.25,
        .currencyCode = QStringLiteral("USD"), .yieldMaxAmount = 2000 }));
    AddAccountViewModel edit(context(), { .accountToEdit = stored });
    EXPECT_EQ(edit.amounts()->initialBalanceString(), QStringLiteral("0")); // at creation
    // For a stored account the appearance step does show a negative balance with its sign, in
    // contrast to the proposal above.
    edit.fillFormOnAppear();
    EXPECT_EQ(edit.amounts()->initialBalanceString(), QStringLiteral("-1500.25"));
    EXPECT_EQ(edit.identity()->currencyCode(), QStringLiteral("USD"));
    // The stored account has no credit limit, and a missing limit reads "0".
    EXPECT_EQ(edit.amounts()->creditLimitString(), QStringLiteral("0"));
    EXPECT_EQ(edit.amounts()->yieldMaxAmountString(), QStringLiteral("2000"));
    EXPECT_EQ(edit.removal()->deleteConfirmationTitle(), QStringLiteral("¿Eliminar cuenta 'Ahorro'?"));
}

TEST_F(AddAccountTest, MainAmountFollowsTypeAndKeepsItsZero)
{
    AddAccountViewModel vm(context());
    ServicesLookup::hand(vm, settings);
    vm.identity()->setAccountType(AccountType::loan);
    // Focusing the field removes the untouched "0", so typing 5 gives 5 and not 05.
    vm.amounts()->setMainAmountFocused(true);
    EXPECT_EQ(vm.amounts()->loanTotalAmountString(), QString());
    vm.amounts()->setMainAmountText(QStringLiteral("5000"));
    // Changing the type does not move the typed text. The 5000 stays in the loan's field, and the
    // main amount now shows the initial balance, which is still "0".
    vm.identity()->setAccountType(AccountType::debit);
    EXPECT_EQ(vm.amounts()->mainAmountText(), QStringLiteral("0"));
    EXPECT_EQ(vm.amounts()->loanTotalAmountString(), QStringLiteral("5000"));

    // The credit text is emptied while another type is active. Switching to credit then has to put
    // the "0" back, or the field would open blank.
    vm.amounts()->setCreditLimitString(QString());
    vm.identity()->setAccountType(AccountType::credit);
    EXPECT_EQ(vm.amounts()->creditLimitString(), QStringLiteral("0"));

    // A lone newline does not count as empty, so the text survives the restore. Spaces and tabs do
    // count, so the next text becomes "0".
    vm.amounts()->setMainAmountText(QStringLiteral("\n"));
    vm.amounts()->restoreInitialZeroIfEmpty();
    EXPECT_EQ(vm.amounts()->creditLimitString(), QStringLiteral("\n"));
    vm.amounts()->setMainAmountText(QStringLiteral(" \t "));
    vm.amounts()->restoreInitialZeroIfEmpty();
    EXPECT_EQ(vm.amounts()->creditLimitString(), QStringLiteral("0"));
}

TEST_F(AddAccountTest, DerivedValues)
{
    AddAccountViewModel vm(context());
    ServicesLookup::hand(vm, settings);
    // A name made of spaces counts as empty. One visible character is enough, even after a leading
    // space.
    vm.identity()->setName(QStringLiteral("   "));
    EXPECT_TRUE(vm.isSaveDisabled());
    vm.identity()->setName(QStringLiteral(" a"));
    EXPECT_FALSE(vm.isSaveDisabled());
    vm.identity()->setAccountType(AccountType::digital);
    // Yield is switched on and no rate is given, which blocks the save although the name is valid.
    // Switching it off lifts the block again.
    vm.terms()->setYieldEnabled(true);
    EXPECT_TRUE(vm.isSaveDisabled());
    vm.terms()->setYieldEnabled(false);
    EXPECT_FALSE(vm.isSaveDisabled());

    // One row holds a background colour, the dark mode flag and whether the background must then
    // count as dark.
    struct Case {
        const char* hex;
        bool dark;
        bool expectDark;
    };
    // White counts as light and black as dark in light mode. Dark mode makes even white count as
    // dark, and a text that is no colour also counts as dark. The foreground is white on dark and
    // black otherwise.
    for (const Case& c : { Case { "#FFFFFF", false, false }, Case { "#000000", false, true }, Case { "#FFFFFF", true, true },
             Case { "nonsense", false, true } }) {
        vm.identity()->setColorHex(QString::fromLatin1(c.hex));
        vm.identity()->setDarkMode(c.dark);
        EXPECT_EQ(vm.identity()->isDarkBackground(), c.expectDark) << c.hex;
        EXPECT_EQ(vm.identity()->dynamicForegroundColor(), c.expectDark ? QColor(Qt::white) : QColor(Qt::black)) << c.hex;
    }
    EXPECT_EQ(AccountIdentityController::accountTypeDisplayName(AccountType::debit), QStringLiteral("Débito"));
    EXPECT_EQ(AccountTermsController::formatShortDate(Calendar::current().date(2026, 3, 5, 12).value()), QStringLiteral("5 mar"));

    // Movements: a new account never has any; an account that only receives a transfer has.
    auto* a = add(new FinanceAccount(QStringLiteral("A"), AccountType::debit));
    auto* b = add(new FinanceAccount(QStringLiteral("B"), AccountType::debit));
    // The last three arguments are the category, the source account and the destination, so B
    // appears in this movement only as the receiver.
    add(new FinanceTransaction(QStringLiteral("Envío"), 10, Date::now(), TransactionType::transfer, nullptr, a, b));
    EXPECT_FALSE(vm.hasTransactions());
    EXPECT_TRUE(AddAccountViewModel(context(), { .accountToEdit = b }).hasTransactions());
}

TEST_F(AddAccountTest, ChipFeedbackShowsTheLastTappedChip)
{
    AddAccountViewModel vm(context());
    ServicesLookup::hand(vm, settings);
    // Two chips are tapped in a row, one given by its enum value and one by its name. The second
    // must replace the first at once.
    vm.presentation()->triggerButtonFeedback(AccountPresentationController::ToolbarButton::yield);
    vm.presentation()->triggerButtonFeedback(QStringLiteral("cashback"));
    EXPECT_EQ(vm.presentation()->temporaryExpandedButtonName(), QStringLiteral("cashback"));
    QSignalSpy changes(vm.presentation(), &AccountPresentationController::temporaryExpandedButtonChanged);
    // Allows at most 40 waits of 200 ms, about eight seconds, and stops as soon as the chip has
    // closed. A signal that arrives while a chip is still open only starts another round.
    for (int i = 0; i < 40 && vm.presentation()->temporaryExpandedButton(); ++i)
        changes.wait(200);
    EXPECT_FALSE(vm.presentation()->temporaryExpandedButton().has_value());
}

TEST_F(AddAccountTest, CreatesEachTypeWithItsOwnFields)
{
    // The comma is read as a thousands separator, so "1,000.50" becomes 1000.5.
    auto* cash = create(AccountType::cash, QStringLiteral("Cartera"), [](auto& vm) { vm.amounts()->setMainAmountText(QStringLiteral("1,000.50")); });
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->initialBalance, 1000.5);
    // Fields that belong to cards, loans and cashback must stay unset on a cash account.
    EXPECT_FALSE(cash->creditLimit || cash->statementDay || cash->loanTotalAmount || cash->hasCashbackEnabled);

    // Spaces around the number are dropped before it is read.
    auto* debit = create(AccountType::debit, QStringLiteral("Nómina"), [](auto& vm) { vm.amounts()->setMainAmountText(QStringLiteral(" 2500 ")); });
    ASSERT_TRUE(debit);
    EXPECT_EQ(debit->initialBalance, 2500);
    EXPECT_EQ(debit->type(), AccountType::debit);

    auto* rewards = create(AccountType::cashback, QStringLiteral("Puntos"), [](auto& vm) {
        vm.rewards()->setRewardUnitType(RewardUnitType::points);
        vm.rewards()->setRewardUnitName(QStringLiteral("pts"));
        vm.rewards()->setEstimatedPointValue(0.1);
    });
    ASSERT_TRUE(rewards);
    // This is the stored text of RewardUnitType::points. It equals the account's name here only by
    // coincidence.
    EXPECT_EQ(rewards->rewardUnitTypeRaw, QStringLiteral("Puntos"));
    EXPECT_EQ(rewards->estimatedPointValueInCurrency, 0.1);

    // The rewards account has to be created before the card, because the card stores its id as the
    // cashback destination.
    auto* card = create(AccountType::credit, QStringLiteral("Oro"), [&](auto& vm) {
        // This balance is written to show that it is ignored: the card is stored with a balance of
        // 0 and not 999, and the main amount of 30000 becomes its limit.
        vm.amounts()->setInitialBalanceString(QStringLiteral("999"));
        vm.amounts()->setMainAmountText(QStringLiteral("30000"));
        vm.cardCycle()->setStatementDay(3);
        vm.cardCycle()->setPaymentDay(23);
        vm.rewards()->setCashbackEnabled(true);
        vm.rewards()->setCashbackPercentage(1.5);
        vm.rewards()->setCashbackDestinationAccountId(rewards->id);
        vm.cardCycle()->setNotifyStatementAndPayment(true);
        vm.terms()->setAnnualInterestRate(45);
    });
    ASSERT_TRUE(card);
    EXPECT_EQ(card->initialBalance, 0);
    EXPECT_EQ(card->creditLimit, 30000);
    EXPECT_EQ(card->statementDay, 3);
    EXPECT_EQ(card->paymentDay, 23);
    EXPECT_EQ(card->cashbackDestinationAccountId, rewards->id);
    EXPECT_EQ(card->annualInterestRate, 45);
    // The statement and payment switch makes the save schedule a notification, which is looked up
    // by an identifier derived from the account's id.
    EXPECT_TRUE(notifications.isPending(NotificationManager::cutoffIdentifier(card->id)));

    auto* digital = create(AccountType::digital, QStringLiteral("Digital"), [](auto& vm) {
        vm.terms()->setYieldEnabled(true);
        vm.terms()->setYieldRate(10);
        vm.amounts()->setYieldMaxAmountString(QStringLiteral("25,000"));
    });
    ASSERT_TRUE(digital);
    EXPECT_EQ(digital->yieldRate, 10);
    EXPECT_EQ(digital->yieldMaxAmount, 25000);
    // A new account with yield starts counting from the beginning of today, not from the moment of
    // the save.
    EXPECT_EQ(digital->lastYieldCalculationDate, Calendar::current().startOfDay(Date::now()));

    auto* loan = create(AccountType::loan, QStringLiteral("Coche"), [](auto& vm) {
        vm.amounts()->setMainAmountText(QStringLiteral("5000"));
        vm.terms()->setLoanMonths(12);
    });
    ASSERT_TRUE(loan);
    // A loan is typed as a positive amount and stored as a debt, so 5000 becomes a balance of
    // -5000.
    EXPECT_EQ(loan->initialBalance, -5000);
    // The reader is kept in a variable because the pointers gathered in planned belong to it.
    auto reader = freshContext();
    QList<FinanceTransaction*> planned;
    for (FinanceTransaction* t : reader->fetch<FinanceTransaction>())
        if (t->loanAccountId == loan->id)
            planned.append(t);
    // Fatal on purpose, since the lines below index the first element.
    ASSERT_EQ(planned.size(), 1);
    EXPECT_EQ(planned[0]->title, QStringLiteral("Pago Planeado (Coche)"));
    // The planned payment carries the whole 5000 over 12 instalments, not the share of one month.
    // It is tied to the loan by loanAccountId and has no account or category of its own.
    EXPECT_EQ(planned[0]->totalAmount, 5000);
    EXPECT_EQ(planned[0]->installments, 12);
    EXPECT_EQ(planned[0]->type(), TransactionType::expense);
    EXPECT_FALSE(planned[0]->account || planned[0]->category);

    // Six saves, six data-changed calls; every visible account is in the search index.
    EXPECT_EQ(dataChanges, 6);
    EXPECT_TRUE(search.isAccountIndexed(loan->id));
}

TEST_F(AddAccountTest, BadAmountTextBlocksTheSave)
{
    auto* stored = add(new FinanceAccount(QStringLiteral("Caja"), AccountType::cash, 100));
    saveSetup();
    AddAccountViewModel vm(context(), { .accountToEdit = stored });
    vm.fillFormOnAppear();
    // The text starts with a valid number. The save must refuse it as a whole and not store 12.
    vm.amounts()->setMainAmountText(QStringLiteral("12abc"));
    bool called = false;
    EXPECT_FALSE(vm.saveAccount());
    EXPECT_FALSE(called);
    EXPECT_FALSE(vm.isDismissed());
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    // Read through a new context, so the check sees the stored 100 and not an object the form may
    // have touched.
    EXPECT_EQ(fetchAccount(*freshContext(), QStringLiteral("Caja"))->initialBalance, 100);
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(AddAccountTest, DefaultAccountStaysUnique)
{
    // Two defaults are seeded at once, so the save of C has to clear the mark on more than one
    // account.
    auto* a = add(new FinanceAccount({ .name = QStringLiteral("A"), .isDefault = true }));
    auto* b = add(new FinanceAccount({ .name = QStringLiteral("B"), .isDefault = true }));
    saveSetup();
    auto* c = create(AccountType::debit, QStringLiteral("C"), [](auto& vm) { vm.identity()->setDefault(true); });
    ASSERT_TRUE(c);
    auto reader = freshContext();
    // Comparing the flag with the name checks both sides in one pass: C must be the default and
    // the others must not.
    for (FinanceAccount* acc : reader->fetch<FinanceAccount>())
        EXPECT_EQ(acc->isDefault, acc->name == QStringLiteral("C")) << acc->name.toStdString();

    // Saving with the mark off leaves the others as they are.
    AddAccountViewModel edit(context(), { .accountToEdit = a });
    edit.fillFormOnAppear();
    edit.identity()->setName(QStringLiteral("A2"));
    edit.identity()->setDefault(false);
    ASSERT_TRUE(edit.saveAccount());
    // The objects c and b live in the context the editor saved through, so they show the outcome
    // without another read.
    EXPECT_TRUE(c->isDefault);
    EXPECT_FALSE(b->isDefault);
}

TEST_F(AddAccountTest, EditingALoanFollowsItsPlannedPaymentById)
{
    auto* loan = create(AccountType::loan, QStringLiteral("Casa"), [](auto& vm) { vm.amounts()->setMainAmountText(QStringLiteral("9000")); });
    // A second loan is needed so that the lookalike payment below has a real owner other than the
    // edited loan.
    auto* other = create(AccountType::loan, QStringLiteral("Otra"), [](auto& vm) { vm.amounts()->setMainAmountText(QStringLiteral("100")); });
    ASSERT_TRUE(loan && other);
    // A planned payment titled like the renamed loan but written for someone else.
    auto* lookalike = add(new FinanceTransaction(FinanceTransaction::Params { .title = QStringLiteral("Pago Planeado (Hogar)"),
        .totalAmount = 1,.installments = 3 }));
    // The title already matches what the rename will produce, but the id points at the other loan.
    // An update that searched by title would overwrite this row.
    lookalike->loanAccountId = other->id;
    saveSetup();

    AddAccountViewModel vm(context(), { .accountToEdit = loan });
    vm.fillFormOnAppear();
    // Name, amount and months change together, and each has a counterpart in the planned payment:
    // its title, its total and its instalments.
    vm.identity()->setName(QStringLiteral("Hogar"));
    vm.amounts()->setMainAmountText(QStringLiteral("12000"));
    vm.terms()->setLoanMonths(24);
    ASSERT_TRUE(vm.saveAccount());
    auto reader = freshContext();
    int matches = 0;
    // Rows are matched by id because the reader holds different objects from the editor's context.
    // The other loan's own planned payment falls in neither branch.
    for (FinanceTransaction* t : reader->fetch<FinanceTransaction>()) {
        if (t->loanAccountId == loan->id) {
            ++matches;
            EXPECT_EQ(t->title, QStringLiteral("Pago Planeado (Hogar)"));
            EXPECT_EQ(t->totalAmount, 12000);
            EXPECT_EQ(t->installments, 24);
        } else if (t->id == lookalike->id) {
            EXPECT_EQ(t->totalAmount, 1);
        }
    }
    // Exactly one match shows that the payment was updated in place: a second row would give 2 and
    // a lost link 0.
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(fetchAccount(*reader, QStringLiteral("Hogar"))->initialBalance, -12000);
}

TEST_F(AddAccountTest, ChangingTypeClearsTheFormerTypesFields)
{
    auto* card = add(new FinanceAccount({ .name = QStringLiteral("Tarjeta"), .type = AccountType::credit, .creditLimit = 5000,
        .statementDay = 3, .paymentDay = 20, .annualInterestRate = 40, .currencyCode = QStringLiteral("MXN"),
        .hasCashbackEnabled = true, .cashbackPercentage = 2, .notifyStatementAndPayment = true }));
    // This single movement is what locks the currency. The USD chosen below is dropped and the
    // card stays in MXN.
    add(new FinanceTransaction(QStringLiteral("Compra"), 50, Date::now(), TransactionType::expense, nullptr, card));
    saveSetup();
    // Notifications are scheduled by hand so that the change of type has something to cancel.
    notifications.scheduleAccountNotifications(*card, {});
    AddAccountViewModel vm(context(), { .accountToEdit = card });
    vm.fillFormOnAppear();
    vm.identity()->setAccountType(AccountType::debit);
    vm.identity()->setCurrencyCode(QStringLiteral("USD"));
    ASSERT_TRUE(vm.saveAccount());
    // Optional fields must be unset and the flag false. The card object itself is checked, since
    // the editor changes it in place.
    EXPECT_FALSE(card->creditLimit || card->statementDay || card->paymentDay || card->annualInterestRate
        || card->hasCashbackEnabled || card->cashbackPercentage);
    EXPECT_FALSE(card->notifyStatementAndPayment);
    EXPECT_EQ(card->currencyCode, QStringLiteral("MXN")); // it has movements
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());
}

TEST_F(AddAccountTest, HideAndDelete)
{
    // This account is tied to the other one in two ways, as its cashback destination and as the
    // receiver of a transfer, and the delete must undo both links.
    auto* doomed = add(new FinanceAccount({ .name = QStringLiteral("Vieja"), .type = AccountType::cashback }));
    auto* other = add(new FinanceAccount({ .name = QStringLiteral("Otra"), .type = AccountType::credit, .hasCashbackEnabled = true,
        .cashbackDestinationAccountId = doomed->id }));
    auto* keep = add(new FinanceTransaction(QStringLiteral("Súper"), 80, Date::now(), TransactionType::expense, nullptr, other));
    for (int i = 0; i < 3; ++i)
        add(new FinanceTransaction(QStringLiteral("Gasto"), 10, Date::now(), TransactionType::expense, nullptr, doomed));
    auto* incoming = add(new FinanceTransaction(QStringLiteral("Entrada"), 20, Date::now(), TransactionType::transfer, nullptr, other, doomed));
    saveSetup();
    // Seeding goes round the editor, so the account is indexed by hand to give the delete an entry
    // to remove.
    search.indexAccount(*doomed);

    {
        AddAccountViewModel vm(context(), { .accountToEdit = other });
        vm.fillFormOnAppear();
        // The form holds a new name when the account is hidden. Hiding must store the flag alone,
        // so the lookup below still uses the old name.
        vm.identity()->setName(QStringLiteral("Cambiado"));
        ASSERT_TRUE(vm.removal()->hideEditedAccount());
        EXPECT_TRUE(vm.isDismissed());
        auto reader = freshContext();
        FinanceAccount* hidden = fetchAccount(*reader, QStringLiteral("Otra"));
        ASSERT_TRUE(hidden);
        EXPECT_TRUE(hidden->isHidden);
        EXPECT_EQ(dataChanges, 1);
    }

    // The id is copied before the delete so that the index check after it need not touch the
    // removed object.
    const QUuid doomedId = doomed->id;
    AddAccountViewModel vm(context(), { .accountToEdit = doomed });
    vm.fillFormOnAppear();
    ASSERT_TRUE(vm.removal()->deleteEditedAccount());
    EXPECT_FALSE(other->cashbackDestinationAccountId.has_value());
    EXPECT_EQ(dataChanges, 2);
    EXPECT_FALSE(search.isAccountIndexed(doomedId));
    auto reader = freshContext();
    // The hidden account still comes back from a fetch, so one remains after the delete.
    EXPECT_EQ(reader->fetch<FinanceAccount>().size(), 1);
    // Five movements were stored. The three expenses of the deleted account go with it, which
    // leaves the other account's expense and the transfer.
    const auto left = reader->fetch<FinanceTransaction>();
    // The transfer the other account made into it stays there, with no destination.
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0]->id, keep->id);
    EXPECT_EQ(left[1]->id, incoming->id);
    EXPECT_EQ(left[1]->account.get(), reader->fetch<FinanceAccount>()[0]);
    EXPECT_FALSE(left[1]->destinationAccount.get());
    EXPECT_FALSE(reader->fetch<FinanceAccount>()[0]->cashbackDestinationAccountId.has_value());
}

TEST_F(AddAccountTest, FailedSavesKeepTheEditorOpenAndRunNoFollowUp)
{
    add(new FinanceAccount({ .name = QStringLiteral("Fija"), .type = AccountType::debit, .initialBalance = 10 }));
    reopenReadOnly();
    // Fetched again because reopening replaces the context, and the test must work on the object
    // that belongs to the new one.
    FinanceAccount* stored = fetchAccount(context(), QStringLiteral("Fija"));
    ASSERT_TRUE(stored);

    int saved = 0;
    // This local variable hides the fixture's create helper for the rest of the test.
    AddAccountViewModel create(context(), { .onAccountSaved = [&](FinanceAccount&) { ++saved; } });
    ServicesLookup::hand(create, settings);
    create.fillFormOnAppear();
    create.identity()->setName(QStringLiteral("Nueva"));
    create.identity()->setDefault(true);
    EXPECT_FALSE(create.saveAccount());
    EXPECT_FALSE(create.isDismissed());
    EXPECT_FALSE(create.errorMessage().isEmpty());
    // The failed save must also take the new account back out of the context, or a later save
    // could write it after all.
    EXPECT_EQ(context().fetch<FinanceAccount>().size(), 1);
    EXPECT_FALSE(context().hasChanges());

    AddAccountViewModel edit(context(), { .accountToEdit = stored, .onAccountSaved = [&](FinanceAccount&) { ++saved; } });
    edit.fillFormOnAppear();
    edit.amounts()->setMainAmountText(QStringLiteral("99"));
    EXPECT_FALSE(edit.saveAccount());
    // The same object is back at 10, so the 99 that was tried did not stay in memory.
    EXPECT_EQ(stored->initialBalance, 10);
    // Hide and delete run on the editor whose save has just failed. Each must fail too and leave
    // its own mark on the account undone.
    EXPECT_FALSE(edit.removal()->hideEditedAccount());
    EXPECT_FALSE(stored->isHidden);
    EXPECT_FALSE(edit.removal()->deleteEditedAccount());
    EXPECT_FALSE(stored->isMarkedDeleted());
    EXPECT_FALSE(edit.isDismissed());

    EXPECT_EQ(saved, 0);
    EXPECT_EQ(dataChanges, 0);
    EXPECT_FALSE(search.isAccountIndexed(stored->id));
}

TEST_F(AddAccountTest, FormLoadsAndSavesThroughItsViewModel)
{
    // Declared before the loaded form, so it is destroyed after the form that refers to it.
    AddAccountViewModel vm(context());
    ServicesLookup::hand(vm, settings);
    auto result = testing_support::loadQml(QStringLiteral("Editors/AddAccountView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    auto* nameField = result.object->findChild<QObject*>(QStringLiteral("nameField"));
    auto* amountField = result.object->findChild<QObject*>(QStringLiteral("amountField"));
    auto* saveButton = result.object->findChild<QObject*>(QStringLiteral("saveButton"));
    ASSERT_TRUE(nameField && amountField && saveButton);
    EXPECT_FALSE(saveButton->property("enabled").toBool());
    // Values are set by property name through Qt's meta-object system, so the form has to react to
    // the view model's change signals.
    vm.identity()->setProperty("name", QStringLiteral("Desde QML"));
    vm.amounts()->setProperty("mainAmountText", QStringLiteral("750"));
    EXPECT_EQ(amountField->property("text").toString(), QStringLiteral("750"));
    EXPECT_TRUE(saveButton->property("enabled").toBool());
    // Emits the button's clicked signal directly. The form lives in this thread, so its handler
    // has finished before the next line runs.
    QMetaObject::invokeMethod(saveButton, "clicked");
    EXPECT_TRUE(vm.isDismissed());
    auto reader = freshContext();
    FinanceAccount* a = fetchAccount(*reader, QStringLiteral("Desde QML"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->initialBalance, 750);
}

} // namespace

TEST_F(AddAccountTest, TellsWhetherTheFormChangedSinceItOpened)
{
    AddAccountViewModel vm(context(), { .initialName = QStringLiteral("Viaje"), .initialType = AccountType::credit });
    ServicesLookup::hand(vm, settings);
    vm.fillFormOnAppear();
    // The proposed name and type count as the starting point, not as changes.
    EXPECT_FALSE(vm.hasUnsavedChanges());
    vm.amounts()->setProperty("creditLimitString", QStringLiteral("5000"));
    EXPECT_TRUE(vm.hasUnsavedChanges());
    ASSERT_TRUE(vm.saveAccount()) << vm.errorMessage().toStdString();
    // After a successful save the stored values are the new starting point.
    EXPECT_FALSE(vm.hasUnsavedChanges());
}

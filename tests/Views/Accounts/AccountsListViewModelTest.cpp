/*
 * Tests how the accounts list groups accounts into sections, words each row, and hides, shows and
 * deletes accounts. Most tests put accounts and movements in the store, build the view model with
 * list(), act on it, and compare its state with literal texts or with the balance engine's
 * results. Where the store changes while the list is open, settle() runs before sections or rows
 * are read again, and the tests that write read the result back through freshContext(). Hiding and
 * deleting take two steps: deleteAccounts() picks an account, and a second call confirms or
 * cancels.
 */
#include <QSignalSpy>

#include "App/SpotlightManager.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Views/Accounts/AccountsListFixture.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

namespace {

using Figures = FinanceBalances::AccountMonthFigure;

// Adds nothing to the shared fixture. GoogleTest names a suite after its fixture class, so this
// name groups the tests below and selects them in a filter.
class AccountsList : public AccountsListFixture {};

// Section keys in the form deleteAccounts() takes them. The debit section's key is its Spanish
// type name, while the hidden section has a key of its own that differs from its title, "Cuentas
// Ocultas".
const QString debitKey = QStringLiteral("Tarjeta de Débito");
const QString hiddenKey = QStringLiteral("hidden");

// The order is credit, debit, cash, then hidden, whatever order the accounts were added in. The
// only loan is hidden, so no loan section appears: a hidden account is listed under the hidden key
// and not under its type as well.
TEST_F(AccountsList, SectionsFollowTheTypeOrderThenTheHiddenAccounts)
{
    account(QStringLiteral("Hipoteca"), AccountType::loan)->isHidden = true;
    account(QStringLiteral("Cuenta 10"), AccountType::debit);
    account(QStringLiteral("cuenta 2"), AccountType::debit);
    account(QStringLiteral("Oro"), AccountType::credit);
    account(QStringLiteral("Vieja"), AccountType::credit)->isHidden = true;
    account(QStringLiteral("Cuenta 1"), AccountType::debit);
    // account() takes the type as an AccountType, so a text outside the known types is put into
    // typeRaw directly.
    account(QStringLiteral("Rara"), AccountType::cash)->typeRaw = QStringLiteral("Criptomonedas");
    account(QStringLiteral("Cartera"), AccountType::cash);
    auto vm = list();

    const QList<AccountSection> sections = vm->accountSections();
    QStringList keys;
    for (const AccountSection& s : sections)
        keys << s.key;
    EXPECT_EQ(keys, (QStringList { QStringLiteral("Tarjeta de Crédito"), debitKey, QStringLiteral("Efectivo"), hiddenKey }));
    // Names sort without regard to case and with digits read as numbers, so "cuenta 2" falls
    // between "Cuenta 1" and "Cuenta 10". A plain character comparison would put "Cuenta 10"
    // before "cuenta 2".
    EXPECT_EQ(names(sections[1]), (QStringList { QStringLiteral("Cuenta 1"), QStringLiteral("cuenta 2"), QStringLiteral("Cuenta 10") }));
    // An unknown stored type counts as cash; the hidden section keeps the store order.
    EXPECT_EQ(names(sections[2]), (QStringList { QStringLiteral("Cartera"), QStringLiteral("Rara") }));
    EXPECT_EQ(names(sections[3]), (QStringList { QStringLiteral("Hipoteca"), QStringLiteral("Vieja") }));
    EXPECT_EQ(sections[3].title, QStringLiteral("Cuentas Ocultas"));
    EXPECT_TRUE(sections[3].isHidden);
    EXPECT_EQ(sections[0].title, QStringLiteral("Tarjeta de Crédito"));

    // The same sections as nested maps and lists, read by string key. The keys are checked too,
    // because a renamed one would yield an invalid QVariant and not a compile error.
    const QVariantList shown = vm->sections();
    // Ends the test on a wrong count, since the lines after it index the list.
    ASSERT_EQ(shown.size(), 4);
    const QVariantMap hidden = shown[3].toMap();
    EXPECT_TRUE(hidden.value(QStringLiteral("isHidden")).toBool());
    const QVariantList hiddenRows = hidden.value(QStringLiteral("rows")).toList();
    ASSERT_EQ(hiddenRows.size(), 2);
    EXPECT_EQ(hiddenRows[0].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Hipoteca"));
    EXPECT_TRUE(hiddenRows[0].toMap().value(QStringLiteral("isHidden")).toBool());
    EXPECT_FALSE(vm->isEmpty());
}

// The Wallet review placeholder is a holding place, not one of the person's accounts: no
// section lists it, shown or hidden, in either language; an account that only shares its name
// is listed.
TEST_F(AccountsList, TheReviewPlaceholderIsListedNowhere)
{
    // The placeholder is set up twice, shown under its Spanish name and hidden under its English
    // one, so neither a type section nor the hidden section may let it through.
    FinanceAccount* review = account(QStringLiteral("Por Revisar"), AccountType::cash);
    review->icon = QString::fromLatin1(FinanceAccount::reviewPlaceholderIcon);
    FinanceAccount* hiddenReview = account(QStringLiteral("To Review"), AccountType::cash);
    hiddenReview->icon = QString::fromLatin1(FinanceAccount::reviewPlaceholderIcon);
    hiddenReview->isHidden = true;
    account(QStringLiteral("Cartera"), AccountType::cash);
    // Has the placeholder's name but not its icon, so it stays listed. Being a debit account, it
    // comes before the cash one in the expected names.
    account(QStringLiteral("To Review"), AccountType::debit);
    for (AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        appLanguage.setLanguage(language);
        auto vm = list();
        QStringList listed;
        for (const AccountSection& section : vm->accountSections())
            listed << names(section);
        EXPECT_EQ(listed, (QStringList { QStringLiteral("To Review"), QStringLiteral("Cartera") }));
    }
    // The loop ends in English, while the literal texts in the other tests are Spanish.
    appLanguage.setLanguage(AppLanguage::Spanish);
}

// The type line under each name is in the app's language, as the section headers are, and
// follows a switch while the list is open.
TEST_F(AccountsList, TheTypeLineIsInTheAppLanguage)
{
    FinanceAccount* debit = account(QStringLiteral("Nómina"), AccountType::debit);
    FinanceAccount* digital = account(QStringLiteral("App"), AccountType::digital);
    FinanceAccount* cash = account(QStringLiteral("Cartera"), AccountType::cash);
    auto vm = list();
    // The texts are char pointers holding UTF-8, hence fromUtf8 below: read as Latin-1, the é of
    // "Débito" would turn into two characters.
    const struct {
        AppLanguage language;
        const char* debit;
        const char* digital;
        const char* cash;
    } cases[] = {
        { AppLanguage::English, "Debit Card", "Digital Account", "Cash" },
        { AppLanguage::Spanish, "Tarjeta de Débito", "Cuenta Digital", "Efectivo" },
    };
    // One view model goes through both cases, so the Spanish round fails if a row keeps the text
    // it had in the English one.
    for (const auto& c : cases) {
        appLanguage.setLanguage(c.language);
        EXPECT_EQ(vm->rowFor(*debit).typeLines, QStringList { QString::fromUtf8(c.debit) });
        EXPECT_EQ(vm->rowFor(*digital).typeLines, QStringList { QString::fromUtf8(c.digital) });
        EXPECT_EQ(vm->rowFor(*cash).typeLines, QStringList { QString::fromUtf8(c.cash) });
    }
}

// Empty means no account at all. A store with nothing but a hidden account still has a section to
// show, so it does not count as empty.
TEST_F(AccountsList, EmptyStateOnlyWithoutAnyAccount)
{
    auto vm = list();
    EXPECT_TRUE(vm->isEmpty());
    EXPECT_TRUE(vm->sections().isEmpty());
    // Connected before the account is added, so it counts the one change from empty to not empty.
    QSignalSpy emptyChanged(vm.get(), &AccountsListViewModel::isEmptyChanged);

    account(QStringLiteral("Guardada"), AccountType::debit)->isHidden = true;
    saveSetup();
    settle();
    EXPECT_EQ(emptyChanged.count(), 1);
    EXPECT_FALSE(vm->isEmpty());
    const QVariantList sections = vm->sections();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].toMap().value(QStringLiteral("key")).toString(), hiddenKey);
}

// Calls AccountRowDescriptor::make() directly with chosen figures. The accounts are locals that
// are not added to a context, so no store or balance calculation takes part and each case shows
// one wording rule.
TEST_F(AccountsList, RowDescriptorsByTypeWithAndWithoutMasking)
{
    // With a limit and both days set, a card gets two type lines and two extra lines. `openCard`
    // below has no limit and no payment day, so it falls back to its type name and shows the
    // statement day alone.
    FinanceAccount card({ .name = QStringLiteral("Oro"), .type = AccountType::credit, .creditLimit = 5000, .statementDay = 3,
        .paymentDay = 20 });
    FinanceAccount openCard({ .name = QStringLiteral("Sin límite"), .type = AccountType::credit, .statementDay = 5 });
    FinanceAccount loan(QStringLiteral("Auto"), AccountType::loan);
    // Points become money through their estimated value: 1234 points at 0.5 each give 617. The
    // count itself goes on the extra line, after the unit's name.
    FinanceAccount miles({ .name = QStringLiteral("Viajero"), .type = AccountType::cashback, .rewardUnitType = RewardUnitType::points,
        .rewardUnitName = QStringLiteral("Millas"), .estimatedPointValueInCurrency = 0.5 });
    FinanceAccount points({ .name = QStringLiteral("Puntos"), .type = AccountType::cashback, .rewardUnitType = RewardUnitType::points });
    FinanceAccount cashback({ .name = QStringLiteral("Devoluciones"), .type = AccountType::cashback,
        .rewardUnitType = RewardUnitType::currency });
    FinanceAccount debit(QStringLiteral("Nómina"), AccountType::debit);
    FinanceAccount digital(QStringLiteral("App"), AccountType::digital);
    FinanceAccount odd(QStringLiteral("Rara"), AccountType::cash);
    odd.typeRaw = QStringLiteral("Criptomonedas");

    // `account` points at the locals above, which outlive the table. `figures` is filled as
    // balance, then card debt: a credit card's amount comes from the second, so the -50 balance of
    // `openCard` does not show, and the other types use the first.
    struct Case {
        const FinanceAccount* account;
        Figures figures;
        QStringList typeLines;
        QString amount;
        bool alert;
        QStringList extra;
    };
    const std::vector<Case> cases {
        // Debt above the limit: "Disponible" goes negative, the debt is red.
        { &card, { 0, 6000 }, { QStringLiteral("Límite: ") + money(5000), QStringLiteral("Disponible: ") + money(-1000) }, money(6000),
            true, { QStringLiteral("Corte: día 3"), QStringLiteral("Pago: día 20") } },
        { &openCard, { -50, 0 }, { QStringLiteral("Tarjeta de Crédito") }, money(0), false, { QStringLiteral("Corte: día 5") } },
        { &loan, { -12000, 0 }, { QStringLiteral("Deuda Restante") }, money(12000), true, {} },
        { &loan, { 50, 0 }, { QStringLiteral("Deuda Restante") }, money(50), true, {} },
        { &miles, { 1234, 0 }, { QStringLiteral("Cashback / Recompensas") }, money(617), false, { QStringLiteral("Millas: 1,234") } },
        // No point value: worth 0; no unit name: "Puntos".
        { &points, { 80, 0 }, { QStringLiteral("Cashback / Recompensas") }, money(0), false, { QStringLiteral("Puntos: 80") } },
        { &cashback, { 80, 0 }, { QStringLiteral("Cashback / Recompensas") }, money(80), false, {} },
        // A tiny negative balance reads as zero but is drawn red.
        { &debit, { -0.0004, 0 }, { QStringLiteral("Tarjeta de Débito") }, money(0), true, {} },
        { &digital, { 0, 0 }, { QStringLiteral("Cuenta Digital") }, money(0), false, {} },
        { &odd, { 10, 0 }, { QStringLiteral("Efectivo") }, money(10), false, {} },
    };
    // The two loan cases share one trace name but differ in sign: -12000 reads as 12000 and 50 as
    // 50, both red, so a loan shows the size of its balance and is an alert either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account->name.toStdString());
        const AccountRowDescriptor row = AccountRowDescriptor::make(*c.account, c.figures);
        EXPECT_EQ(row.typeLines, c.typeLines);
        EXPECT_EQ(row.amountText, c.amount);
        EXPECT_EQ(row.amountIsAlert, c.alert);
        EXPECT_EQ(row.extraLines, c.extra);
        EXPECT_EQ(row.name, c.account->name);
    }

    // Money texts are masked from here on, until the hook is replaced.
    Currency::setPrivacyMaskingHook([] { return true; });
    const QString mask = QStringLiteral("••••••");
    AccountRowDescriptor row = AccountRowDescriptor::make(card, { 0, 6000 });
    EXPECT_EQ(row.amountText, mask);
    // Masking hides figures, not state: the debt is still red, the statement and payment days stay
    // readable, and a reward unit keeps its name in front of the masked count.
    EXPECT_TRUE(row.amountIsAlert);
    EXPECT_EQ(row.typeLines, (QStringList { QStringLiteral("Límite: ") + mask, QStringLiteral("Disponible: ") + mask }));
    EXPECT_EQ(row.extraLines, (QStringList { QStringLiteral("Corte: día 3"), QStringLiteral("Pago: día 20") }));
    row = AccountRowDescriptor::make(miles, { 1234, 0 });
    EXPECT_EQ(row.amountText, mask);
    EXPECT_EQ(row.extraLines, QStringList { QStringLiteral("Millas: ") + mask });
    // `miles` was built without naming a currency, so MXN is what it gets by default, and masking
    // does not touch the code.
    EXPECT_EQ(row.currencyCode, QStringLiteral("MXN"));
    // An empty hook turns masking off. It is set on Currency and not on an object of this test, so
    // it would otherwise stay in force for whatever is formatted next.
    Currency::setPrivacyMaskingHook({});

    // No currency of its own: the base currency formats it; the badge stays empty.
    FinanceAccount bare(QStringLiteral("Sin moneda"), AccountType::cash);
    bare.currencyCode = QString();
    row = AccountRowDescriptor::make(bare, { 10, 0 });
    EXPECT_EQ(row.amountText, money(10));
    EXPECT_TRUE(row.currencyCode.isEmpty());
}

// Compares the rows with the engine and counts how often the figures are rebuilt: once at first,
// again when the store changes and again when the month does. Reading the sections again or
// masking them must not add to the count.
TEST_F(AccountsList, FiguresMatchTheEngineAndAreKeptUntilTheStoreChanges)
{
    const Calendar calendar = Calendar::current();
    FinanceAccount* payroll = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
    FinanceAccount* card = add(new FinanceAccount({ .name = QStringLiteral("Oro"), .type = AccountType::credit, .creditLimit = 8000,
        .statementDay = 10, .paymentDay = 28 }));
    movement(QStringLiteral("Súper"), 200, TransactionType::expense, payroll);
    // Touches both accounts: it leaves payroll and pays the card. The purchase of 300 is larger
    // than this payment of 100, so some debt is left for the check below.
    movement(QStringLiteral("Pago tarjeta"), 100, TransactionType::transfer, payroll, card);
    movement(QStringLiteral("Cena"), 300, TransactionType::expense, card);
    // A fixed income that began three months ago and is still running. Two more payments of 500
    // fall before the later month looked at below, which makes that projection 1000 higher.
    FinanceTransaction::Params salary;
    salary.title = QStringLiteral("Sueldo");
    salary.totalAmount = 500;
    salary.date = calendar.addingMonths(-3, Clock::now());
    salary.type = TransactionType::income;
    salary.account = payroll;
    salary.isFixed = true;
    add(new FinanceTransaction(salary));
    auto vm = list();

    const TransactionList all = context().fetch<FinanceTransaction>();
    // The current month shows the balance and the debt as they stand now.
    const double balance = FinanceBalances::balance(payroll, all, Clock::now(), nullptr, nullptr);
    const double debt = CardDebt::creditCardDebt(card, all, Clock::now());
    EXPECT_GT(debt, 0);
    EXPECT_EQ(vm->rowFor(*payroll).amountText, money(balance));
    EXPECT_EQ(vm->rowFor(*card).amountText, money(debt));
    // The batch call returns one figure per account, in the order they were passed, and must agree
    // with the single calculations. A card's balance is its debt with the sign turned.
    const QList<Figures> batch = FinanceBalances::accountMonthFigures({ payroll, card }, all, thisMonth());
    EXPECT_DOUBLE_EQ(batch[0].balance, balance);
    EXPECT_DOUBLE_EQ(batch[1].cardDebt, debt);
    EXPECT_DOUBLE_EQ(batch[1].balance, -debt);

    // The rowFor() calls above already had the figures built, so neither of these calls may build
    // them again.
    vm->sections();
    vm->sections();
    EXPECT_EQ(vm->figureRebuilds(), 1);
    // Masking redraws the rows from the same figures.
    QSignalSpy sectionsChanged(vm.get(), &AccountsListViewModel::sectionsChanged);
    // The hook goes in before the signal is sent, so rows redrawn in answer to it already see the
    // mask.
    Currency::setPrivacyMaskingHook([] { return true; });
    emit privacy.hideMonetaryValuesChanged();
    EXPECT_GE(sectionsChanged.count(), 1);
    // Credit comes first in the section order, so this is the card's row.
    const QVariantMap firstRow = vm->sections()[0].toMap().value(QStringLiteral("rows")).toList()[0].toMap();
    EXPECT_EQ(firstRow.value(QStringLiteral("amountText")).toString(), QStringLiteral("••••••"));
    EXPECT_EQ(vm->figureRebuilds(), 1);
    Currency::setPrivacyMaskingHook({});
    emit privacy.hideMonetaryValuesChanged();

    // Dated before now: the balance now counts what happened before this instant.
    movement(QStringLiteral("Farmacia"), 50, TransactionType::expense, payroll, nullptr, Clock::now().addingTimeInterval(-60));
    saveSetup();
    settle();
    EXPECT_EQ(vm->rowFor(*payroll).amountText, money(balance - 50));
    EXPECT_EQ(vm->figureRebuilds(), 2);

    // A later month shows the projection: two more salaries by then.
    const Date later = calendar.addingMonths(2, thisMonth());
    vm->setSelectedMonthSeconds(later.timeIntervalSince1970());
    // Fetched again because `all` was taken before the expense of 50 and would give a projection
    // that is 50 too high.
    const TransactionList saved = context().fetch<FinanceTransaction>();
    // Checks one amount in two ways: as this month's projection plus 2 × 500, and as the engine's
    // own projection for the later month.
    EXPECT_EQ(vm->rowFor(*payroll).amountText, money(FinanceBalances::projectedBalance(payroll, saved, thisMonth()) + 1000));
    EXPECT_EQ(vm->rowFor(*payroll).amountText, money(FinanceBalances::projectedBalance(payroll, saved, later)));
    EXPECT_EQ(vm->figureRebuilds(), 3);
}

// Opens and closes each sheet and asks for the detail page. None of this may write, which the last
// check on dataChanges covers.
TEST_F(AccountsList, SheetsAndTheAccountDetail)
{
    FinanceAccount* payroll = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
    auto vm = list();

    vm->addAccount();
    ASSERT_NE(vm->editor(), nullptr);
    EXPECT_FALSE(vm->editor()->isEditing());
    EXPECT_TRUE(vm->showingAddAccount());
    // The radius goes with the mode: 55 for adding, 32 for editing an existing account.
    EXPECT_EQ(vm->editorCornerRadius(), 55);
    // The editor can end itself, as here, or the list can end it with closeEditor(), as below. The
    // list must let go of it in both cases.
    vm->editor()->dismiss();
    EXPECT_EQ(vm->editor(), nullptr);
    EXPECT_FALSE(vm->showingAddAccount());

    vm->editAccount(id(payroll));
    ASSERT_NE(vm->editor(), nullptr);
    EXPECT_EQ(vm->editor()->accountToEdit(), payroll);
    EXPECT_EQ(vm->selectedAccountId(), payroll->id);
    EXPECT_FALSE(vm->showingAddAccount());
    EXPECT_EQ(vm->editorCornerRadius(), 32);
    vm->closeEditor();
    EXPECT_TRUE(vm->selectedAccountId().isNull());
    // Text that is no account id must open nothing, rather than an editor for a new account.
    vm->editAccount(QStringLiteral("not-an-id"));
    EXPECT_EQ(vm->editor(), nullptr);

    vm->checkDiscrepancy(id(payroll));
    ASSERT_NE(vm->discrepancy(), nullptr);
    EXPECT_EQ(vm->discrepancy()->accountName(), QStringLiteral("Nómina"));
    EXPECT_EQ(vm->accountForDiscrepancyId(), payroll->id);
    vm->closeDiscrepancy();
    EXPECT_EQ(vm->discrepancy(), nullptr);
    EXPECT_TRUE(vm->accountForDiscrepancyId().isNull());

    QSignalSpy detail(vm.get(), &AccountsListViewModel::accountDetailRequested);
    vm->openAccountDetail(id(payroll));
    ASSERT_EQ(detail.count(), 1);
    EXPECT_EQ(detail[0][0].toString(), id(payroll));
    // The month travels as seconds since 1970 in a double, so QML can pass it on as a plain
    // number.
    EXPECT_DOUBLE_EQ(detail[0][1].toDouble(), thisMonth().timeIntervalSince1970());
    EXPECT_EQ(dataChanges, 0);
}

// Positions count within the section named by the key, in its sorted order, and not over the whole
// list.
TEST_F(AccountsList, SwipeAsksAboutTheLowestPositionAndCancelWritesNothing)
{
    account(QStringLiteral("C"), AccountType::debit);
    // The quotes and the trailing space must reach the alert title unchanged.
    FinanceAccount* b = account(QStringLiteral("B 'x' "), AccountType::debit);
    account(QStringLiteral("A"), AccountType::debit);
    FinanceAccount* hidden = account(QStringLiteral("Oculta"), AccountType::cash);
    hidden->isHidden = true;
    auto vm = list();

    // No position at all, or one past the section's three rows, picks no account and opens no
    // alert.
    vm->deleteAccounts({}, debitKey);
    vm->deleteAccounts({ 7 }, debitKey);
    EXPECT_FALSE(vm->showingDeleteAlert());
    // Sorted: A, "B 'x' ", C.
    vm->deleteAccounts({ 2, 1 }, debitKey);
    EXPECT_TRUE(vm->showingDeleteAlert());
    // Of 2 and 1 the lowest wins, although it was passed last.
    EXPECT_EQ(vm->accountToDeleteId(), b->id);
    EXPECT_EQ(vm->deleteAlertTitle(), QStringLiteral("¿Eliminar cuenta 'B 'x' '?"));

    vm->cancelDelete();
    EXPECT_FALSE(vm->showingDeleteAlert());
    EXPECT_TRUE(vm->accountToDeleteId().isNull());
    // With no account picked the title is still a whole sentence, with an empty name between the
    // quotes.
    EXPECT_EQ(vm->deleteAlertTitle(), QStringLiteral("¿Eliminar cuenta ''?"));
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(dataChanges, 0);

    // Position 0 under the hidden key is the hidden account; under the debit key it would be "A".
    vm->deleteAccounts({ 0 }, hiddenKey);
    EXPECT_EQ(vm->accountToDeleteId(), hidden->id);
}

// Follows one account from shown to hidden and back. Each turn checks the saved flag, the search
// index, the number of data changes and the section the account is listed in.
TEST_F(AccountsList, HideKeepsTheMovementsAndShowBringsTheAccountBack)
{
    FinanceAccount* payroll = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
    account(QStringLiteral("Ahorro"), AccountType::debit);
    movement(QStringLiteral("Súper"), 200, TransactionType::expense, payroll);
    auto vm = list();
    search.indexAccount(*payroll);

    // "Ahorro" sorts before "Nómina", so payroll is at position 1 although it was added first.
    vm->deleteAccounts({ 1 }, debitKey);
    ASSERT_EQ(vm->accountToDeleteId(), payroll->id);
    ASSERT_TRUE(vm->hideAccountToDelete());
    EXPECT_FALSE(vm->showingDeleteAlert());
    EXPECT_TRUE(vm->accountToDeleteId().isNull());
    EXPECT_EQ(dataChanges, 1);
    EXPECT_FALSE(search.isAccountIndexed(payroll->id));
    {
        // Reads through another context, so the checks see what was saved and not the objects the
        // view model works with. Payroll is at index 0 here because the store returns accounts in
        // the order they were added.
        auto reader = freshContext();
        ASSERT_EQ(reader->fetch<FinanceAccount>().size(), 2);
        EXPECT_TRUE(reader->fetch<FinanceAccount>()[0]->isHidden);
        EXPECT_EQ(reader->fetch<FinanceTransaction>().size(), 1);
    }
    settle();
    EXPECT_EQ(names(vm->accountSections().last()), QStringList { QStringLiteral("Nómina") });

    // Only a hidden account can be shown, so this call is refused. Neither it nor the setup save
    // after it may count as a data change: the total goes from 1 to just 2.
    EXPECT_FALSE(vm->showAccount(id(account(QStringLiteral("Visible"), AccountType::cash))));
    saveSetup();
    ASSERT_TRUE(vm->showAccount(id(payroll)));
    EXPECT_EQ(dataChanges, 2);
    EXPECT_TRUE(search.isAccountIndexed(payroll->id));
    EXPECT_FALSE(freshContext()->fetch<FinanceAccount>()[0]->isHidden);
    settle();
    const QList<AccountSection> sections = vm->accountSections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].key, debitKey);
    EXPECT_EQ(names(sections[0]), (QStringList { QStringLiteral("Ahorro"), QStringLiteral("Nómina") }));
    // The last section is now the cash one with "Visible"; the hidden section went away with its
    // only account.
    EXPECT_FALSE(sections[1].isHidden);
}

// Nine movements go in and three stay. The six that go are tied to the account in different ways:
// the purchase, the transfer out and the rent series by their account, the cashback by the
// purchase's link, and the two rent payments by their series.
TEST_F(AccountsList, DeleteTakesTheMovementsThatLeaveTheAccountAndKeepsTransfersIntoIt)
{
    FinanceAccount* doomed = account(QStringLiteral("Vieja"), AccountType::debit, 500);
    // Sends its cashback to the account about to go, so the delete must also clear this id, or it
    // would name an account that no longer exists.
    FinanceAccount* other = add(new FinanceAccount({ .name = QStringLiteral("Oro"), .type = AccountType::credit,
        .hasCashbackEnabled = true, .cashbackDestinationAccountId = doomed->id }));
    FinanceAccount* savings = account(QStringLiteral("Zafiro"), AccountType::debit, 1000);
    FinanceTransaction* kept = movement(QStringLiteral("Cena"), 300, TransactionType::expense, other);
    FinanceTransaction* cashback = movement(QStringLiteral("Cashback"), 5, TransactionType::income, other);
    FinanceTransaction* purchase = movement(QStringLiteral("Compra"), 250, TransactionType::expense, doomed);
    // The cashback sits on the card, so this link is what ties it to the doomed account's
    // purchase.
    purchase->linkedCashbackTransactionId = cashback->id;
    FinanceTransaction* payment = movement(QStringLiteral("Pago"), 100, TransactionType::transfer, other, doomed);
    FinanceTransaction* saved = movement(QStringLiteral("Apartado"), 40, TransactionType::transfer, savings, doomed);
    movement(QStringLiteral("Regreso"), 70, TransactionType::transfer, doomed, savings);
    FinanceTransaction::Params rent;
    rent.title = QStringLiteral("Renta");
    rent.totalAmount = 400;
    rent.account = doomed;
    rent.isFixed = true;
    rent.date = Calendar::current().addingMonths(-2, Clock::now());
    FinanceTransaction* series = add(new FinanceTransaction(rent));
    // Two paid occurrences, dated two months and one month ago. No account is set on them, so it
    // is parentTransactionID that ties them to the account being deleted.
    for (int i = 0; i < 2; ++i) {
        FinanceTransaction::Params paid;
        paid.title = rent.title;
        paid.totalAmount = 400;
        paid.date = Calendar::current().addingMonths(-2 + i, Clock::now());
        paid.parentTransactionID = series->id;
        paid.isConfirmedOccurrence = true;
        add(new FinanceTransaction(paid));
    }
    auto vm = list();
    search.indexAccount(*doomed);
    // Counts up to a day from now (86400 seconds), so movements dated at the moment the test runs
    // are included.
    const auto balanceOf = [](FinanceAccount* a, const QList<FinanceTransaction*>& movements) {
        return FinanceBalances::balance(a, movements, Clock::now().addingTimeInterval(86400), nullptr, nullptr, false);
    };
    // Measured before the delete, because some of the movements behind these balances are gone
    // afterwards.
    const double otherBefore = balanceOf(other, context().fetch<FinanceTransaction>());
    const double savingsBefore = balanceOf(savings, context().fetch<FinanceTransaction>());

    // The debit section holds "Vieja" and "Zafiro" in that order, so 0 is the doomed account.
    vm->deleteAccounts({ 0 }, debitKey);
    ASSERT_TRUE(vm->deleteAccountToDelete());
    EXPECT_TRUE(vm->accountToDeleteId().isNull());
    EXPECT_EQ(dataChanges, 1);
    EXPECT_FALSE(search.isAccountIndexed(doomed->id));
    EXPECT_FALSE(other->cashbackDestinationAccountId.has_value());
    auto reader = freshContext();
    ASSERT_EQ(reader->fetch<FinanceAccount>().size(), 2);
    EXPECT_FALSE(reader->fetch<FinanceAccount>()[0]->cashbackDestinationAccountId.has_value());
    // The transfers the other accounts made into it stay theirs, with no destination; the
    // movements that left it and the cashback its purchase earned go.
    const QList<FinanceTransaction*> left = reader->fetch<FinanceTransaction>();
    ASSERT_EQ(left.size(), 3);
    // Compared by id, since these objects come from `reader` and not from the context the test
    // filled.
    EXPECT_EQ(left[0]->id, kept->id);
    EXPECT_EQ(left[1]->id, payment->id);
    EXPECT_EQ(left[2]->id, saved->id);
    for (const FinanceTransaction* t : { left[1], left[2] }) {
        EXPECT_FALSE(t->destinationAccount.get());
        // Ends the test if the source account is missing, because left[1]->account is dereferenced
        // below.
        ASSERT_TRUE(t->account.get());
    }
    FinanceAccount* storedOther = reader->fetchById<FinanceAccount>(other->id);
    FinanceAccount* storedSavings = reader->fetchById<FinanceAccount>(savings->id);
    EXPECT_EQ(left[1]->account->id, other->id);
    EXPECT_DOUBLE_EQ(balanceOf(storedOther, left), otherBefore - 5);
    // Savings stood at 1000 - 40 + 70 = 1030 and ends at 960: the 70 that came from the deleted
    // account goes with its movement, while the 40 sent into it still counts. The card likewise
    // loses only the 5 of cashback.
    EXPECT_DOUBLE_EQ(balanceOf(storedSavings, left), savingsBefore - 70);
    EXPECT_DOUBLE_EQ(balanceOf(storedSavings, left), 1000 - 40);
    settle();
    EXPECT_EQ(vm->accountSections().size(), 2);
}

// Hide, delete and show each fail to save in turn. The objects in memory must go back to what they
// were and nothing may stay pending, or a later save would write a change that was reported as
// failed.
TEST_F(AccountsList, FailedSavesRollBackAndShowAnError)
{
    FinanceAccount* a = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
    movement(QStringLiteral("Súper"), 200, TransactionType::expense, a);
    account(QStringLiteral("Guardada"), AccountType::cash)->isHidden = true;
    // Saves fail from here on. The accounts are fetched again below instead of using `a`, so that
    // they belong to the reopened context.
    reopenReadOnly();
    AccountsListViewModel vm(context(), thisMonth());
    FinanceAccount* payroll = context().fetch<FinanceAccount>()[0];
    FinanceAccount* stored = context().fetch<FinanceAccount>()[1];

    vm.deleteAccounts({ 0 }, debitKey);
    EXPECT_FALSE(vm.hideAccountToDelete());
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    EXPECT_FALSE(payroll->isHidden);
    EXPECT_FALSE(vm.showingDeleteAlert());
    // Cleared between attempts, so each later message can only come from its own failure.
    vm.clearError();
    EXPECT_TRUE(vm.errorMessage().isEmpty());

    // The failed hide closed the alert, so the account has to be picked again before the delete.
    vm.deleteAccounts({ 0 }, debitKey);
    EXPECT_FALSE(vm.deleteAccountToDelete());
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    EXPECT_FALSE(payroll->isMarkedDeleted());
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 1);
    vm.clearError();

    EXPECT_FALSE(vm.showAccount(id(stored)));
    EXPECT_TRUE(stored->isHidden);
    EXPECT_FALSE(vm.errorMessage().isEmpty());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(dataChanges, 0);
}

} // namespace

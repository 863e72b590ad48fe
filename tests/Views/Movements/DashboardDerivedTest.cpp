/*
 * Checks the figures, period texts and status flags that the dashboard derives from its input.
 * Some tests let the engine fill the input first and compare the derived figures with its results;
 * others set the cached figures by hand, so that a rule can be tried exactly at its threshold. The
 * clock is pinned, which makes past, current and future months fixed. Most cases are tables whose
 * rows build a fresh input, so one row's figures don't leak into the next.
 */
#include "Views/Movements/DashboardDerivedFixture.h"

#include "Language/Currency.h"
#include "Platform/Clock.h"

using namespace DashboardDerived;

namespace {

// Gives the trace of a failing row a readable word. The return after the switch covers a value
// outside the three names and gives every path a result.
const char* compareName(ComparisonResult r)
{
    switch (r) {
    case ComparisonResult::orderedAscending: return "past";
    case ComparisonResult::orderedSame: return "current";
    case ComparisonResult::orderedDescending: return "future";
    }
    return "?";
}

} // namespace

// --- Header figures ---

TEST_F(DashboardJune, CurrentMonthFiguresUnderBothBases)
{
    auto in = input();
    recompute(in);
    EXPECT_EQ(targetMonthCompare(in), ComparisonResult::orderedSame);
    EXPECT_EQ(mainHeaderTitle(in), QStringLiteral("Disponible en cuentas"));
    // 5,000 less the rent of 1,000. The bonus is due on 20 June, after the pinned day, so it is
    // not yet money in the account.
    EXPECT_EQ(mainHeaderAmount(in), 4000);
    // 4,000 in the account, plus the 500 bonus still to come, less the 2,000 owed on the card.
    EXPECT_EQ(balance(in), 2500);
    EXPECT_EQ(projectedPatrimonio(in), 500);
    // 4,000 less the card's 2,000, without the bonus. Counting it would give 2,500.
    EXPECT_EQ(libreDeDeudaAmount(in), 2000);
    EXPECT_EQ(deudaAcumuladaTDCs(in), 2000);

    // The engine reads the basis from the input, so the figures have to be computed again after
    // the change; otherwise those of the cash basis would stay cached.
    in.basis = AccountingBasis::accrual;
    recompute(in);
    EXPECT_EQ(mainHeaderTitle(in), QStringLiteral("Proyección de cierre"));
    EXPECT_EQ(mainHeaderAmount(in), balance(in));
    // The current month's debt-free amount leaves the pending figures out.
    EXPECT_EQ(libreDeDeudaAmount(in), in.currentLiquidity - in.debts);
}

// The closing projection is the sum of the figures shown above it, to the cent, when a
// pending amount converted before amounts were rounded when made holds fractions of a cent:
// 7 euros coming in (152.1739... shown 152.17) and 15 going out (326.0869... shown 326.09).
TEST_F(DashboardJune, TheClosingProjectionIsTheSumOfTheFiguresShown)
{
    auto in = input();
    recompute(in);
    // Set after recompute(), with no further pass, so that the figures typed in below are not
    // overwritten by the engine.
    in.basis = AccountingBasis::accrual;
    in.currentLiquidity = 2007.18;
    in.pendingIncome = 152.173913043478;
    in.pendingExpense = 326.086956521739;
    // Leaves three terms in the projection, so that a difference of a cent can come from their
    // rounding alone.
    in.cardStatementsOwed = 0;
    // Compares amounts as the user reads them, which hides differences smaller than a cent.
    const auto shown = [&in](double amount) { return Currency::format(amount, in.baseCurrencyCode); };
    EXPECT_EQ(shown(in.pendingIncome), shown(152.17));
    EXPECT_EQ(shown(in.pendingExpense), shown(326.09));
    // Rounding each term first gives 2,007.18 + 152.17 - 326.09 = 1,833.26. Adding the raw
    // fractions gives 1,833.2669..., which would be shown as 1,833.27, a cent away from the sum of
    // the figures on the screen.
    EXPECT_EQ(mainHeaderAmountText(in), shown(2007.18 + 152.17 - 326.09));
    // The net position is the one the engine left in the input, and the pending amounts are
    // rounded here in the same way.
    EXPECT_EQ(shown(projectedPatrimonio(in)), shown(in.currentPatrimonio + 152.17 - 326.09));
}

// Past, current and future months under both bases, in month and range mode, with and
// without the card: the figures derived from the cached state match what the engine worked
// out for the same period in the same pass.
TEST_F(DashboardJune, DerivedFiguresAgreeWithTheEngineForEveryPeriodAndBasis)
{
    // The start and end are read in range mode alone; month rows leave them empty. The month is
    // set in both modes, so a range row also shows that the month is then ignored.
    struct Period {
        bool range;
        Date month;
        Date start;
        Date end;
        ComparisonResult expected;
    };
    // Comparison is by calendar month, not by day: 30 June at 23:59 and 1 June are both the
    // current month on 15 June. In the last row the range ended two weeks before the pinned day
    // and is still current, because its end lies in June.
    const Period periods[] = {
        { false, at(2026, 5, 31, 23, 59), {}, {}, ComparisonResult::orderedAscending },
        { false, at(2026, 6, 30, 23, 59), {}, {}, ComparisonResult::orderedSame },
        { false, at(2026, 6, 1), {}, {}, ComparisonResult::orderedSame },
        { false, at(2026, 7, 1), {}, {}, ComparisonResult::orderedDescending },
        { false, at(2026, 9, 10), {}, {}, ComparisonResult::orderedDescending },
        // The range's end decides, whatever its start.
        { true, at(2026, 6, 1), at(2026, 4, 1), at(2026, 5, 31), ComparisonResult::orderedAscending },
        { true, at(2026, 6, 1), at(2026, 5, 20), at(2026, 7, 2), ComparisonResult::orderedDescending },
        { true, at(2026, 6, 1), at(2026, 1, 1), at(2026, 6, 1), ComparisonResult::orderedSame },
    };
    // The pass with the card has to come first, since removing it is not undone. Eight periods,
    // two bases and two states of the card make 32 combinations.
    for (bool withCard : { true, false }) {
        if (!withCard) {
            // The pointer is not used again after this. Each later input() fetches the accounts
            // anew and so no longer holds the card.
            ctx().remove(oro);
            save();
        }
        for (const Period& p : periods)
            for (AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
                // Names the combination in a failure message, as all of them fail on the same
                // lines.
                SCOPED_TRACE(testing::Message() << compareName(p.expected) << (p.range ? " range" : " month") << " basis "
                                                << basis.rawValue().toStdString() << (withCard ? " card" : " no card"));
                auto in = input();
                in.isDateRangeMode = p.range;
                in.selectedMonth = p.month;
                if (p.range) {
                    in.startDate = p.start;
                    in.endDate = p.end;
                }
                in.basis = basis;
                // This local hides the fixture's engine for the rest of the block: below, "engine"
                // is the result of this pass, to which the derived figures are compared.
                const auto engine = recompute(in);
                EXPECT_EQ(targetMonthCompare(in), p.expected);
                // The table guards against both sides being wrong in the same way; this line
                // guards against the two drifting apart.
                EXPECT_EQ(targetMonthCompare(in), engine.targetMonthCompare);
                EXPECT_EQ(mainHeaderTitle(in), engine.header.mainTitle);
                // Allows for the last bits of a double, as the two sides may add the same amounts
                // in a different order.
                EXPECT_DOUBLE_EQ(mainHeaderAmount(in), engine.header.mainAmount);
                EXPECT_DOUBLE_EQ(balance(in), engine.balance);
                EXPECT_DOUBLE_EQ(projectedPatrimonio(in), engine.projectedPatrimonio);
                EXPECT_DOUBLE_EQ(libreDeDeudaAmount(in), engine.libreDeDeudaAmount);
                EXPECT_DOUBLE_EQ(deudaAcumuladaTDCs(in), engine.deudaAcumuladaTDCs);
            }
    }
}

TEST_F(DashboardDerivedFixture, HeadlineTableOnSetFigures)
{
    struct Case {
        Date month;
        AccountingBasis basis;
        const char* title;
        double amount;
        double libre;
    };
    // Liquidity 1,000, debts 300, a rewards account's 200 in the net position (900), pending
    // income 300 and expense 100: balance 1,200; debt-free 700 now and 900 by a later month's
    // end, the rewards in neither, as they are no money of "Disponible en cuentas".
    const Case cases[] = {
        { at(2026, 5, 20), AccountingBasis::cash, "Dinero Disponible al cierre", 1000, 700 },
        { at(2026, 5, 20), AccountingBasis::accrual, "Balance Real al cierre", 900, 700 },
        { at(2026, 6, 20), AccountingBasis::cash, "Disponible en cuentas", 1000, 700 },
        { at(2026, 6, 20), AccountingBasis::accrual, "Proyección de cierre", 1200, 700 },
        { at(2026, 7, 20), AccountingBasis::cash, "Disponible en cuentas", 1200, 900 },
        { at(2026, 7, 20), AccountingBasis::accrual, "Proyección de cierre", 1200, 900 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto in = input();
        in.selectedMonth = c.month;
        in.basis = c.basis;
        // The figures are set by hand and recompute() is not called, so the answers depend on the
        // input alone. They are the same in all rows; just the month and the basis change.
        in.currentLiquidity = 1000;
        in.currentPatrimonio = 900;
        in.debts = 300;
        in.pendingIncome = 300;
        in.pendingExpense = 100;
        // The titles are narrow literals with accented letters, so they have to be read as UTF-8.
        EXPECT_EQ(mainHeaderTitle(in), QString::fromUtf8(c.title));
        // A past month shows a standing figure: liquidity on the cash basis, net position on
        // accrual. A later month adds the pending amounts even on the cash basis, 1,000 + 300 -
        // 100 = 1,200, and its debt-free amount starts from there: 1,200 - 300 = 900.
        EXPECT_EQ(mainHeaderAmount(in), c.amount);
        EXPECT_EQ(libreDeDeudaAmount(in), c.libre);
        EXPECT_EQ(deudaAcumuladaTDCs(in), 300);
    }
}

TEST_F(DashboardDerivedFixture, MonthComparisonFollowsTheClockAcrossTheTurnOfAMonth)
{
    auto in = input();
    in.selectedMonth = at(2026, 6, 30, 23, 59);
    EXPECT_EQ(targetMonthCompare(in), ComparisonResult::orderedSame);
    // One minute after the selected moment, and in another month. The input is left as it was, so
    // the new answer shows that the clock is read at each call and that no comparison is stored in
    // the input.
    Clock::pin(at(2026, 7, 1, 0, 0));
    EXPECT_EQ(targetMonthCompare(in), ComparisonResult::orderedAscending);
    EXPECT_EQ(mainHeaderTitle(in), QStringLiteral("Dinero Disponible al cierre"));
}

// --- Period texts ---

TEST_F(DashboardDerivedFixture, PeriodTextsInMonthAndRangeModeInBothLanguages)
{
    // Each row gives just the dates its mode reads and leaves the others empty.
    struct Case {
        bool range;
        Date month;
        Date start;
        Date end;
        const char* language;
        const char* full;
        const char* abbreviated;
        const char* compact;
    };
    // The compact text changes meaning with the mode: "06/26" is month and year, while
    // "28/12-03/01" is two pairs of day and month.
    const Case cases[] = {
        { false, at(2026, 6, 15), {}, {}, "es", "Junio 2026", "JUN 2026", "06/26" },
        { false, at(2026, 9, 1), {}, {}, "es", "Septiembre 2026", "SEPT 2026", "09/26" },
        { false, at(2026, 6, 15), {}, {}, "en", "June 2026", "JUN 2026", "06/26" },
        // Range texts never carry a year, even across the turn of a year.
        { true, {}, at(2025, 12, 28), at(2026, 1, 3), "es", "28 dic - 3 ene", "28 DIC - 3 ENE", "28/12-03/01" },
        { true, {}, at(2025, 12, 28), at(2026, 1, 3), "en", "28 Dec - 3 Jan", "28 DEC - 3 JAN", "28/12-03/01" },
        { true, {}, at(2026, 9, 5), at(2026, 9, 25), "es", "5 sept - 25 sept", "5 SEPT - 25 SEPT", "05/09-25/09" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        // Set before the texts are asked for, since the input carries no language of its own.
        appLanguage.setLanguage(QString::fromLatin1(c.language));
        auto in = input();
        in.isDateRangeMode = c.range;
        // Copies only the fields of the row's mode, so the empty dates of the other mode don't
        // replace the defaults from input().
        if (c.range) {
            in.startDate = c.start;
            in.endDate = c.end;
        } else {
            in.selectedMonth = c.month;
        }
        EXPECT_EQ(currentPeriodDateString(in), QString::fromUtf8(c.full));
        EXPECT_EQ(abbreviatedPeriodDateString(in), QString::fromUtf8(c.abbreviated));
        EXPECT_EQ(compactPeriodDateString(in), QString::fromUtf8(c.compact));
        // Short month names carry a full stop in some locales, as in "sept.", and none may reach
        // the label.
        EXPECT_FALSE(abbreviatedPeriodDateString(in).contains(QLatin1Char('.')));
    }
    // Set again so that the check below does not hang on which language the last row used. This
    // text keeps the month in lower case, unlike the "Junio 2026" of the period text.
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(monthFormatter(at(2026, 3, 9)), QStringLiteral("marzo 2026"));
}

// Needs no store, clock or language, since the results follow from the arguments alone; hence a
// plain TEST.
TEST(DashboardDerivedText, CapitalizedWordsAndSlideDirection)
{
    EXPECT_EQ(capitalizedWords(QStringLiteral("junio 2026")), QStringLiteral("Junio 2026"));
    // The rest of each word is lowered as well, accented letters included, and the double space
    // survives, so the words are not split and joined again with single spaces.
    EXPECT_EQ(capitalizedWords(QStringLiteral("ÉTÉ dE  mAyo")), QStringLiteral("Été De  Mayo"));
    EXPECT_EQ(capitalizedWords(QString()), QString());
    EXPECT_TRUE(periodSlidesForward(1));
    EXPECT_TRUE(periodSlidesForward(2));
    // Zero counts as not forward, so a change of no months slides like a step back.
    EXPECT_FALSE(periodSlidesForward(0));
    EXPECT_FALSE(periodSlidesForward(-1));
}

// --- Status flags ---

TEST_F(DashboardDerivedFixture, CardFlagsOnCachedDebtAgainstTheLimit)
{
    auto* limited = card(QStringLiteral("Oro"), 1000);
    save();
    struct Case {
        double debt;
        bool withDebt;
        bool overLimit;
        bool high;
    };
    // Debt has to exceed 0.01 to count. High use begins at 85 percent of the limit, inclusive: 850
    // of 1,000 counts and 849 does not. Being over the limit takes more than the limit itself, so
    // 1,000 is high but not over, and 1,000.01 is both.
    const Case cases[] = {
        { 0.01, false, false, false },
        { 0.011, true, false, false },
        { 849, true, false, false },
        { 850, true, false, true },
        { 1000, true, false, true },
        { 1000.01, true, true, true },
        // An overpaid card counts as no debt.
        { -500, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debt);
        auto in = input();
        // Indexing creates the card's entry, which is what makes the flags take the cached debt
        // instead of asking the engine.
        in.cachedCardData[limited->id].totalDebt = c.debt;
        EXPECT_TRUE(hasAnyCreditCard(in));
        EXPECT_EQ(hasActiveCreditCardWithDebt(in), c.withDebt);
        EXPECT_EQ(hasAnyCreditCardOverLimit(in), c.overLimit);
        EXPECT_EQ(hasAnyCreditCardHighUtilization(in), c.high);
    }

    // Without a limit (absent or 0) a card is never over it nor highly used, but its debt counts.
    for (std::optional<double> limit : { std::optional<double>(), std::optional<double>(0.0) }) {
        // Changed on the record without a save; the flags read it through the account in the
        // input. A limit of 0 has to behave like an absent one, or any debt would be over it.
        limited->creditLimit = limit;
        auto in = input();
        in.cachedCardData[limited->id].totalDebt = 5000;
        EXPECT_TRUE(hasActiveCreditCardWithDebt(in));
        EXPECT_FALSE(hasAnyCreditCardOverLimit(in));
        EXPECT_FALSE(hasAnyCreditCardHighUtilization(in));
    }

    // A hidden card is ignored by every card flag.
    limited->creditLimit = 1000;
    limited->isHidden = true;
    auto in = input();
    in.cachedCardData[limited->id].totalDebt = 5000;
    // A payment is set as well, against no liquidity at all, so the shortfall would be reported if
    // the hidden card were counted.
    in.cachedCardData[limited->id].pagoExigible = 5000;
    EXPECT_FALSE(hasAnyCreditCard(in));
    EXPECT_FALSE(hasActiveCreditCardWithDebt(in));
    EXPECT_FALSE(hasAnyCreditCardOverLimit(in));
    EXPECT_FALSE(hasAnyCreditCardHighUtilization(in));
    EXPECT_FALSE(hasPeriodCreditPaymentShortfall(in));
}

TEST_F(DashboardDerivedFixture, EmptyInputsGiveNoFlag)
{
    const auto in = input();
    EXPECT_FALSE(hasAnyCreditCard(in));
    EXPECT_FALSE(hasActiveCreditCardWithDebt(in));
    EXPECT_FALSE(hasAnyCreditCardOverLimit(in));
    EXPECT_FALSE(hasAnyCreditCardHighUtilization(in));
    EXPECT_FALSE(hasPeriodCreditPaymentShortfall(in));
    EXPECT_FALSE(hasEverRegisteredIncome(in));
    // The one flag here that is true on an empty store: without an account the user still has the
    // set-up ahead.
    EXPECT_TRUE(isUserInInitialSetupOrMissingIncome(in));
}

// A card created after the last recompute has no cached entry: its debt and payment come
// from the engine at the present moment under the cash basis.
TEST_F(DashboardDerivedFixture, CardWithoutCachedDataAsksTheEngine)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit, 1000);
    auto* oro = card(QStringLiteral("Oro"), 1000);
    // Cut-off 5 May: billed in the statement of May, due 25 May, still unpaid.
    movement(QStringLiteral("Viaje"), 900, at(2026, 4, 20), TransactionType::expense, oro);
    // After the June cut-off: in the card's debt, not in what falls due.
    movement(QStringLiteral("Cena"), 300, at(2026, 6, 10), TransactionType::expense, oro);
    save();
    // recompute() is left out on purpose, so the input has no entry for the card and no cached
    // balances.
    auto in = input();
    const double debt = CardDebt::creditCardDebt(oro, in.allTransactions, Clock::now(), AccountingBasis::cash);
    const double atCutoff = CardDebt::creditCardDebtAtCutoff(oro, in.allTransactions, Clock::now(), false, nullptr);
    // 900 + 300 = 1,200, more than the limit of 1,000. That single figure is enough to raise all
    // three card flags below.
    ASSERT_EQ(debt, 1200);
    // These two bounds make the amount at the cut-off the smaller figure and a real one. The
    // liquidity checks at the end rely on that, as they place the balance around it.
    ASSERT_GT(atCutoff, 0);
    ASSERT_LT(atCutoff, debt);
    EXPECT_TRUE(hasActiveCreditCardWithDebt(in));
    EXPECT_TRUE(hasAnyCreditCardOverLimit(in));
    EXPECT_TRUE(hasAnyCreditCardHighUtilization(in));

    // The payment due is the smaller of the two engine figures; the liquidity is today's
    // balance of the debit account, since no balances are cached.
    debit->initialBalance = atCutoff - 0.5;
    // Half a peso short. The account has no movements, so its initial balance is its balance
    // today, and the input sees the change through its pointer to the record.
    EXPECT_TRUE(hasPeriodCreditPaymentShortfall(in));
    debit->initialBalance = atCutoff;
    // Having exactly the amount due is enough to pay it.
    EXPECT_FALSE(hasPeriodCreditPaymentShortfall(in));
}

TEST_F(DashboardDerivedFixture, PaymentShortfallAgainstTheRightLiquidity)
{
    auto* oro = card(QStringLiteral("Oro"), 10000);
    account(QStringLiteral("Débito"), AccountType::debit, 300);
    account(QStringLiteral("Préstamo"), AccountType::loan, 100);
    account(QStringLiteral("Puntos"), AccountType::cashback, 10000);
    auto* hidden = account(QStringLiteral("Oculta"), AccountType::debit, 10000);
    hidden->isHidden = true;
    save();

    struct Case {
        const char* name;
        double due;
        bool cachedBalances;
        double liquidity;
        bool expected;
    };
    // A shortfall takes a payment above 0.01 and a liquidity strictly below it. In the first row
    // 300 + 100 = 400 is less than 450, although the liquidity set in the input is 1,000,000. In
    // the last one -100 is less than -50, but a negative payment is nothing to pay.
    const Case cases[] = {
        // No cached balances: the old liquidity figure is ignored; debit 300 + loan 100 count,
        // the rewards account, the card and the hidden account do not.
        { "today's balances below", 450, false, 1000000, true },
        { "today's balances equal", 400, false, 0, false },
        { "cached liquidity below", 450, true, 449.99, true },
        { "cached liquidity equal", 450, true, 450, false },
        { "due of exactly 0.01", 0.01, true, 0, false },
        { "due just above 0.01", 0.011, true, 0, true },
        { "negative due", -50, true, -100, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = input();
        in.cachedCardData[oro->id].pagoExigible = c.due;
        // A single entry, even the card's own with a balance of 0, marks the balances as cached.
        // From then on the input's liquidity is used and the accounts are not added up.
        if (c.cachedBalances)
            in.cachedAccountBalances[oro->id] = 0;
        in.currentLiquidity = c.liquidity;
        EXPECT_EQ(hasPeriodCreditPaymentShortfall(in), c.expected);
    }
}

TEST_F(DashboardDerivedFixture, RegisteredIncomeAndTheInitialSetupState)
{
    auto* a = account(QStringLiteral("Débito"), AccountType::debit);
    auto* b = account(QStringLiteral("Efectivo"), AccountType::cash);
    for (int i = 0; i < 4; ++i)
        movement(QStringLiteral("Gasto"), 10, at(2026, 6, 1 + i), TransactionType::expense, a);
    save();
    // In seconds since 1970, the unit in which the first activity is stored, hence the hours times
    // 3600 below.
    const double now = Clock::now().timeIntervalSince1970();

    auto in = input();
    // More than a day ago, with two visible accounts, so the number of expenses is the one
    // condition that still fails.
    in.firstFinancialActivityDate = now - 25 * 3600;
    EXPECT_FALSE(hasEverRegisteredIncome(in));
    EXPECT_TRUE(isUserInInitialSetupOrMissingIncome(in)) << "four expense movements";
    movement(QStringLiteral("Gasto"), 10, at(2026, 6, 5), TransactionType::expense, a);
    save();
    in = input();
    // A fresh input() does not carry the date set on the old one, so it is set again after each
    // fetch.
    in.firstFinancialActivityDate = now - 25 * 3600;
    EXPECT_FALSE(isUserInInitialSetupOrMissingIncome(in)) << "two accounts, five expenses, 25 hours";
    // Between 23 and 25 hours the answer changes, with everything else equal.
    in.firstFinancialActivityDate = now - 23 * 3600;
    EXPECT_TRUE(isUserInInitialSetupOrMissingIncome(in)) << "23 hours";
    // Zero stands for a date not recorded. Read as a moment it would be 1970, long past the
    // waiting time, so it has to be told apart.
    in.firstFinancialActivityDate = 0;
    EXPECT_TRUE(isUserInInitialSetupOrMissingIncome(in)) << "first activity never recorded";
    // Two of the three accounts are now hidden. The store holds enough accounts by number, so the
    // answer shows that hidden ones are left out of the count.
    b->isHidden = true;
    account(QStringLiteral("Otra oculta"), AccountType::debit)->isHidden = true;
    in = input();
    in.firstFinancialActivityDate = now - 25 * 3600;
    EXPECT_TRUE(isUserInInitialSetupOrMissingIncome(in)) << "one visible account";
    b->isHidden = false;

    // What counts as registered income.
    struct IncomeCase {
        const char* name;
        // Runs inside the loop below, after the earlier rows' records are gone. It captures by
        // reference, so the account it uses must still exist then.
        std::function<void()> add;
        bool expected;
    };
    // Income has to be above 0.01, whether it is a movement or a variable estimate, and its date
    // plays no part. A type text that is not recognised does not count, although the movement was
    // made as income.
    const IncomeCase incomes[] = {
        { "income of exactly 0.01", [&] { movement(QStringLiteral("Propina"), 0.01, at(2026, 6, 2), TransactionType::income, a); }, false },
        { "variable income of 0", [&] { variable(QStringLiteral("Freelance"), 0, TransactionType::income); }, false },
        { "unknown movement type", [&] {
             auto* t = movement(QStringLiteral("Raro"), 100, at(2026, 6, 2), TransactionType::income, a);
             t->typeRaw = QStringLiteral("Ingresos");
         }, false },
        { "variable income of 0.02", [&] { variable(QStringLiteral("Freelance"), 0.02, TransactionType::income); }, true },
        { "income dated next year", [&] { movement(QStringLiteral("Bono"), 0.011, at(2027, 3, 1), TransactionType::income, a); }, true },
    };
    for (const IncomeCase& c : incomes) {
        SCOPED_TRACE(c.name);
        // Clears what earlier rows added and keeps the five expenses. The raw text is compared
        // too, because a movement with an unknown text may still report a known type. "Gasto" here
        // is the stored type, not the title, though these movements use the same word for both.
        for (auto* t : ctx().fetch<FinanceTransaction>())
            if (t->type() != TransactionType::expense || t->typeRaw != QLatin1String("Gasto"))
                ctx().remove(t);
        for (auto* v : ctx().fetch<VariableRecurringExpense>())
            ctx().remove(v);
        save();
        c.add();
        save();
        in = input();
        // With no first activity recorded, the other way out of the set-up state is closed. The
        // state then depends on income alone, which is why the next two expectations are
        // opposites.
        in.firstFinancialActivityDate = 0;
        EXPECT_EQ(hasEverRegisteredIncome(in), c.expected);
        EXPECT_EQ(isUserInInitialSetupOrMissingIncome(in), !c.expected);
    }

    // No accounts at all: in the initial set-up even with income.
    for (auto* acc : ctx().fetch<FinanceAccount>())
        ctx().remove(acc);
    save();
    in = input();
    // Relies on the last row above having left its income in the store, so a row that doesn't
    // count must not be moved to the end. The assertion confirms it before the final check, where
    // the missing accounts outweigh the income.
    ASSERT_TRUE(hasEverRegisteredIncome(in));
    EXPECT_TRUE(isUserInInitialSetupOrMissingIncome(in));
}

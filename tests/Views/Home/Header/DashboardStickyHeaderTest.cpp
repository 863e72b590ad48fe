/*
 * Checks the sticky header from the pure decision up to the gestures around it. The first test
 * feeds plain inputs to DashboardStickyHeadline::decide and reads back titles, amounts, tones and
 * lines. The fixture tests attach a header controller to a real screen, change the screen (basis,
 * month, carousel, simulation) and compare the header's texts with the screen's own figures. The
 * last two drive the layout controller's drags and the variable income pill. Work is queued, so
 * most tests call settle() between a change and the checks that depend on it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Language/Currency.h"
#include "Platform/MonotonicClock.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Header/DashboardStickyHeaderController.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"
#include "Views/Home/Summary/VariableIncomePillController.h"

namespace {

using DashboardStickyHeadline::Tone;

// Expected texts are built with Currency::format, so a check fails on a wrong amount or currency
// and not on a detail of formatting. The default, MXN, is the base currency used in these tests.
QString money(double amount, const QString& code = QStringLiteral("MXN"))
{
    return Currency::format(amount, code);
}

// The header controller is a member, so one instance lives through the whole test while the screen
// changes under it. The counter starts at 0 for each test, as the framework builds a new fixture
// object every time.
class DashboardStickyHeaderTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        // Counts the light haptics instead of playing them, which lets a test assert how many taps
        // gave feedback.
        dashboardServices.lightImpact = [this] { ++light; };
    }
    void TearDown() override
    {
        // The pinned clock is static state shared by the whole process. Without this, the pill
        // test would leave time frozen for whatever runs after it; it also runs after tests that
        // never pin.
        MonotonicClock::unpin();
        FinanceDashboardFixture::TearDown();
    }
    // A card with a cut-off day, and the screen in the given basis with the header attached.
    FinanceDashboardViewModel& showHeader(AccountingBasis basis = AccountingBasis::cash)
    {
        // The preference is written before showWith, so the stored basis is already in place when
        // the screen is shown and no switch of basis has to run first.
        prefs().setValue(AppSettings::Key::dashboardAccountingBasis, basis.rawValue());
        FinanceDashboardViewModel& screen = showWith(header);
        return screen;
    }
    int indexOf(const FinanceDashboardViewModel& screen, const FinanceAccount* account) const
    {
        // The list holds non-const pointers, hence the cast; the account is only compared, not
        // changed. An account missing from the list gives -1, which as a carousel position means
        // no active account, so a test would then see the figures of all accounts.
        return int(screen.sortedDashboardAccounts().indexOf(const_cast<FinanceAccount*>(account)));
    }
    DashboardStickyHeaderController header;
    int light = 0;
};

} // namespace

// The headline and lines for one account, by type, basis and simulation; all accounts from the
// screen's figures. Amounts are written in the account's own currency.
TEST(DashboardStickyHeadlineTest, DecidesTitlesAmountsTonesAndLines)
{
    // Fields from basis to projected are inputs; title, amount, tone and payment are what must
    // come out. The amount due is an input of its own because a card's pending payment can come
    // from there or from the summary.
    struct Case {
        const char* name;
        AccountingBasis basis;
        std::optional<AccountType> type;
        ActiveAccountSummary summary;
        bool simulated;
        double amountDue;
        double projected;
        QString title;
        double amount;
        Tone tone;
        double payment;
    };
    // The non-zero figures of the first card all differ, so reading the wrong field shows up: 1200
    // has to be the headline under accrual and 500 under cash. The third summary carries only a
    // pending payment, 640.
    const ActiveAccountSummary card { 500, 900, 1200, 300, 1500, 0 };
    const ActiveAccountSummary idleCard { 0, 0, 0, 0, 0, 0 };
    const ActiveAccountSummary paying { 0, 0, 0, 0, 0, 640 };
    // A pending payment in the summary wins over the amount due: 640 is expected although 850 is
    // due. With none there, the 850 is used, except under simulation, where the result stays 0. A
    // loan of -15000 is written as 15000 in red, while a debit balance of -20 keeps its sign. Zero
    // takes the primary tone in each row that has it.
    const std::vector<Case> cases = {
        { "card accrual", AccountingBasis::accrual, AccountType::credit, card, false, 850, 0, "Gastos confirmados", 1200, Tone::red, 850 },
        { "card accrual none", AccountingBasis::accrual, AccountType::credit, idleCard, false, 0, 0, "Gastos confirmados", 0, Tone::primary, 0 },
        { "card accrual simulated", AccountingBasis::accrual, AccountType::credit, card, true, 850, 0, "Gastos confirmados", 1200, Tone::yellow, 0 },
        { "card cash", AccountingBasis::cash, AccountType::credit, card, false, 850, 0, "Pagos realizados", 500, Tone::green, 850 },
        { "card cash none", AccountingBasis::cash, AccountType::credit, idleCard, false, 0, 0, "Pagos realizados", 0, Tone::primary, 0 },
        { "card cash simulated", AccountingBasis::cash, AccountType::credit, card, true, 850, 0, "Pagos realizados", 500, Tone::yellow, 0 },
        { "card own pending payment", AccountingBasis::cash, AccountType::credit, paying, false, 850, 0, "Pagos realizados", 0, Tone::primary, 640 },
        { "loan", AccountingBasis::accrual, AccountType::loan, card, false, 0, -15000, "Deuda al cierre", 15000, Tone::red, 0 },
        { "loan paid", AccountingBasis::cash, AccountType::loan, card, false, 0, 0, "Deuda al cierre", 0, Tone::primary, 0 },
        { "debit below zero", AccountingBasis::cash, AccountType::debit, card, true, 0, -20, "Balance al cierre", -20, Tone::red, 0 },
        { "digital", AccountingBasis::accrual, AccountType::digital, card, false, 0, 20, "Balance al cierre", 20, Tone::primary, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DashboardStickyHeadline::Input in;
        in.basis = c.basis;
        in.baseCurrencyCode = QStringLiteral("MXN");
        in.activeType = c.type;
        // Differs from the base currency on purpose: any amount formatted in MXN would fail the
        // comparisons below.
        in.accountCurrencyCode = QStringLiteral("USD");
        in.summary = c.summary;
        in.cardSimulated = c.simulated;
        in.amountDue = c.amountDue;
        in.projectedBalance = c.projected;
        const auto out = DashboardStickyHeadline::decide(in);
        EXPECT_EQ(out.headlineTitle, c.title);
        EXPECT_EQ(out.headlineAmountText, money(c.amount, QStringLiteral("USD")));
        EXPECT_EQ(out.headlineTone, c.tone);
        EXPECT_EQ(out.pendingPaymentText, money(c.payment, QStringLiteral("USD")));
        EXPECT_EQ(out.incomeText, money(c.summary.income, QStringLiteral("USD")));
        // The expense line depends on the basis for every account type, so its expected value is
        // worked out here and not listed in the table: the first card gives its total projected
        // expense under accrual and its plain expense under cash.
        const bool accrual = c.basis == AccountingBasis::accrual;
        EXPECT_EQ(out.expenseText, money(accrual ? c.summary.totalProjectedExpense : c.summary.expense, QStringLiteral("USD")));
        const bool isCard = c.type == AccountType::credit;
        EXPECT_EQ(out.isActiveCreditCard, isCard);
        // The two flags are opposites: a card under cash gives up its income line for the pending
        // payments, and every other combination keeps the income line.
        EXPECT_EQ(out.showsPendingPayments, isCard && !accrual);
        EXPECT_EQ(out.showsIncomeLine, !(isCard && !accrual));
        EXPECT_EQ(out.isSimulatedCard, isCard && c.simulated) << "only a card turns yellow";
        // The captioned lines of a card; plain lines otherwise.
        if (isCard && accrual) {
            EXPECT_EQ(out.incomeCaption, QStringLiteral("Abonos: "));
            EXPECT_EQ(out.expenseCaption, QStringLiteral("Total proyectado: "));
            EXPECT_EQ(out.incomeTone, c.simulated ? Tone::yellow : Tone::green);
            EXPECT_EQ(out.expenseTone, c.simulated ? Tone::yellow : Tone::red);
        } else if (isCard) {
            EXPECT_EQ(out.expenseCaption, QStringLiteral("Pagos pendientes: "));
            EXPECT_EQ(out.expenseSymbol, QStringLiteral("clock.fill"));
            EXPECT_EQ(out.expenseSymbolTone, Tone::orange) << "symbols keep their colour";
            EXPECT_EQ(out.expenseTone, c.simulated ? Tone::yellow : Tone::orange);
        } else {
            EXPECT_TRUE(out.incomeCaption.isEmpty());
            EXPECT_TRUE(out.expenseCaption.isEmpty());
            EXPECT_EQ(out.incomeTone, Tone::green);
            EXPECT_EQ(out.expenseTone, Tone::red);
        }
    }

    // All accounts: the screen's headline and totals by basis, in the base currency.
    DashboardStickyHeadline::Input all;
    // No account type is set, which selects the figures of all accounts. The basis is left at its
    // default, and the expected 60 and 30 are the completed figures, those of cash. Total and
    // completed values differ so that a mix-up would show.
    all.baseCurrencyCode = QStringLiteral("MXN");
    all.mainHeaderTitle = QStringLiteral("Disponible en cuentas");
    all.mainHeaderAmount = -5;
    all.totalIncome = 100;
    all.completedIncome = 60;
    all.totalExpense = 80;
    all.completedExpense = 30;
    auto out = DashboardStickyHeadline::decide(all);
    EXPECT_EQ(out.headlineTitle, all.mainHeaderTitle);
    EXPECT_EQ(out.headlineAmountText, money(-5));
    EXPECT_EQ(out.headlineTone, Tone::red);
    EXPECT_EQ(out.incomeText, money(60));
    EXPECT_EQ(out.expenseText, money(30));
    EXPECT_EQ(out.pendingPaymentText, money(0));
    all.basis = AccountingBasis::accrual;
    // Zero is the edge of the tone rule: -5 was red above, 0 must already be primary. Only the
    // basis and this amount change, so the lines moving from 60 and 30 to 100 and 80 come from the
    // basis alone.
    all.mainHeaderAmount = 0;
    out = DashboardStickyHeadline::decide(all);
    EXPECT_EQ(out.headlineTone, Tone::primary);
    EXPECT_EQ(out.incomeText, money(100));
    EXPECT_EQ(out.expenseText, money(80));
}

// With no card active, the headline is the screen's for past, current and future months under
// both bases.
TEST_F(DashboardStickyHeaderTest, AllAccountsHeadlineFollowsThePeriodAndBasis)
{
    struct Case {
        AccountingBasis basis;
        int month;
        const char* title;
    };
    // March, June and September stand for a past, the current and a future month, June 2026 being
    // the month the fixture's clock is in. The cash title changes only for the past month, and so
    // does the accrual one.
    const Case cases[] = {
        { AccountingBasis::cash, 3, "Dinero Disponible al cierre" },
        { AccountingBasis::cash, 6, "Disponible en cuentas" },
        { AccountingBasis::cash, 9, "Disponible en cuentas" },
        { AccountingBasis::accrual, 3, "Balance Real al cierre" },
        { AccountingBasis::accrual, 6, "Proyección de cierre" },
        { AccountingBasis::accrual, 9, "Proyección de cierre" },
    };
    FinanceDashboardViewModel& screen = showHeader();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.basis.rawValue()).arg(c.month).toStdString());
        screen.setBasis(c.basis);
        settle();
        // The month is set after the basis has settled, because a switch to cash moves the screen
        // to the current month and would undo an earlier choice.
        screen.setSelectedMonth(at(2026, c.month, 1, 0));
        screen.calculateDerivedData();
        settle();
        EXPECT_FALSE(header.isAccountActive());
        EXPECT_EQ(header.headlineTitle(), QString::fromUtf8(c.title));
        const bool past = c.month < 6;
        const bool future = c.month > 6;
        // The source of the amount does not follow the title. Under cash, March and June use the
        // current liquidity and September the balance; under accrual, March uses
        // currentPatrimonio, and June and September the balance. So June and September share a
        // title under cash but not a source.
        const double expected = c.basis == AccountingBasis::cash ? (future ? screen.headerFigures()->balance() : screen.currentLiquidity())
                                                                 : (past ? screen.currentPatrimonio() : screen.headerFigures()->balance());
        EXPECT_EQ(header.headlineAmountText(), money(expected));
        EXPECT_EQ(header.headlineTone(), expected < 0 ? QStringLiteral("red") : QStringLiteral("primary"));
        const bool accrual = c.basis == AccountingBasis::accrual;
        EXPECT_EQ(header.incomeText(), money(accrual ? screen.totalIncome() : screen.completedIncome()));
        EXPECT_EQ(header.expenseText(), money(accrual ? screen.totalExpense() : screen.completedExpense()));
    }
}

// The carousel position picks the account; one account's balance is projected to the target
// date, kept until the period, the data or the account changes, and written in its currency.
TEST_F(DashboardStickyHeaderTest, OneAccountHeaderUsesItsProjectionAndCurrency)
{
    // Set before the save and before the screen exists, so the account is in a foreign currency
    // from the first figures on.
    debit->currencyCode = QStringLiteral("USD");
    auto* loan = add(new FinanceAccount(QStringLiteral("Crédito auto"), AccountType::loan, -15000));
    saveAndSettle();
    FinanceDashboardViewModel& screen = showHeader(AccountingBasis::accrual);
    const int count = screen.accountCount();
    // The fixture's own two accounts plus the loan. The positions below are computed from this
    // count, so a different number stops the test here.
    ASSERT_EQ(count, 3);

    // An account is active only when the position is nearer to its card than half a step. With
    // three accounts, -0.5 and 2.5 are exactly on the edge and still mean all accounts, while
    // -0.49 below already belongs to index 0.
    for (const double progress : { -1.0, -0.5, count - 0.5, double(count) }) {
        screen.setCarouselProgress(progress);
        EXPECT_FALSE(header.isAccountActive()) << progress;
    }
    screen.setCarouselProgress(-0.49);
    EXPECT_TRUE(header.isAccountActive());
    EXPECT_EQ(header.activeIndex(), 0);

    // The index is looked up because the dashboard sorts its accounts; the order in which they
    // were added says nothing about their position.
    const int d = indexOf(screen, debit);
    screen.setCarouselProgress(d);
    // The expectation calls the projection directly with the screen's transactions and month, so
    // the header is checked against the rule and not against a fixed number.
    const double projected = FinanceBalances::projectedBalance(debit, screen.allTransactions(), screen.selectedMonth());
    EXPECT_EQ(header.headlineTitle(), QStringLiteral("Balance al cierre"));
    EXPECT_EQ(header.headlineAmountText(), money(projected, QStringLiteral("USD")));
    const ActiveAccountSummary summary = screen.computeActiveSummary(d);
    EXPECT_EQ(header.incomeText(), money(summary.income, QStringLiteral("USD")));
    EXPECT_EQ(header.expenseText(), money(summary.totalProjectedExpense, QStringLiteral("USD")));

    // Moving back and forth rebuilds from the kept projection; a new period computes it again.
    const int computed = header.balanceComputations();
    // Leaving for the position of all accounts and returning must not drop the kept projection,
    // and neither must an explicit rebuild; the counter is the only way to see this, since the
    // text would be the same either way.
    screen.setCarouselProgress(-1);
    screen.setCarouselProgress(d);
    header.rebuild();
    EXPECT_EQ(header.balanceComputations(), computed);
    screen.stepMonth(1);
    settle();
    // The new month only has to raise the counter, by however many computations the step causes.
    // That value then becomes the baseline, and one more rebuild must leave it unchanged.
    const int afterStep = header.balanceComputations();
    EXPECT_GT(afterStep, computed);
    header.rebuild();
    EXPECT_EQ(header.balanceComputations(), afterStep);
    EXPECT_EQ(header.headlineAmountText(),
        money(FinanceBalances::projectedBalance(debit, screen.allTransactions(), screen.selectedMonth()), QStringLiteral("USD")));

    // A new movement is a new recompute: the kept value is not reused.
    add(new FinanceTransaction(QStringLiteral("Café"), 40, at(2026, 7, 2), TransactionType::expense, food, debit));
    // The movement is dated 2 July, in the month that the step above moved to. The period and the
    // account stay the same, so only the change of data can invalidate the kept projection.
    saveAndSettle();
    EXPECT_EQ(header.headlineAmountText(),
        money(FinanceBalances::projectedBalance(debit, screen.allTransactions(), screen.selectedMonth()), QStringLiteral("USD")));

    // A range projects to its end.
    screen.setDateRange(at(2026, 6, 1, 0), at(2026, 9, 10, 0));
    // The range starts in June and ends on 10 September; the expected projection takes that end
    // date instead of the selected month.
    settle();
    EXPECT_EQ(header.headlineAmountText(),
        money(FinanceBalances::projectedBalance(debit, screen.allTransactions(), at(2026, 9, 10, 0)), QStringLiteral("USD")));

    screen.setCarouselProgress(indexOf(screen, loan));
    EXPECT_EQ(header.headlineTitle(), QStringLiteral("Deuda al cierre"));
    EXPECT_EQ(header.headlineTone(), QStringLiteral("red"));
}

// A card under a simulated payment: the summary's override, the yellow tone and the payment.
TEST_F(DashboardStickyHeaderTest, SimulatedCardShowsTheOverriddenSummaryInYellow)
{
    // The cut-off is on the 5th and the payment on the 25th, so the purchase of 20 May falls after
    // May's cut-off and before June's. The simulated payment below is set for June.
    FinanceAccount::Params params;
    params.name = QStringLiteral("Oro");
    params.type = AccountType::credit;
    params.creditLimit = 20000;
    params.statementDay = 5;
    params.paymentDay = 25;
    auto* card = add(new FinanceAccount(params));
    add(new FinanceTransaction(QStringLiteral("Súper"), 1000, at(2026, 5, 20), TransactionType::expense, food, card));
    saveAndSettle();
    FinanceDashboardViewModel& screen = showHeader(AccountingBasis::accrual);
    const int c = indexOf(screen, card);
    screen.setCarouselProgress(c);
    EXPECT_TRUE(header.isActiveCreditCard());
    EXPECT_FALSE(header.isSimulatedCard());
    // The confirmed amount is not fixed by this test, so both outcomes are allowed for: a zero
    // headline is primary, any other is red. What matters is that it is not yellow before the
    // simulation.
    EXPECT_EQ(header.headlineTone(), header.headlineAmountText() == money(0) ? QStringLiteral("primary") : QStringLiteral("red"));

    // The payment is set on the simulation object, and the test then asks for the recompute
    // itself. The summary is read only after settling, so it already holds the override: the
    // simulated 300 replaces the income.
    screen.simulation().setPayment(card->id, 2026, 6, SimulatedAmount("300"));
    screen.calculateDerivedData();
    settle();
    const ActiveAccountSummary summary = screen.computeActiveSummary(c);
    EXPECT_EQ(summary.income, 300);
    EXPECT_TRUE(header.isSimulatedCard());
    EXPECT_EQ(header.headlineTone(), QStringLiteral("yellow"));
    EXPECT_EQ(header.headlineAmountText(), money(summary.confirmedExpense));
    EXPECT_EQ(header.incomeText(), money(300));
    EXPECT_EQ(header.incomeTone(), QStringLiteral("yellow"));
    EXPECT_EQ(header.pendingPaymentText(), money(summary.pendingPayment));

    // Under money at hand: one line, the pending payment.
    screen.setBasis(AccountingBasis::cash);
    // The carousel has not moved, so the same card is still active and only the basis changes its
    // title and lines.
    settle();
    EXPECT_EQ(header.headlineTitle(), QStringLiteral("Pagos realizados"));
    EXPECT_FALSE(header.showsIncomeLine());
    EXPECT_EQ(header.expenseCaption(), QStringLiteral("Pagos pendientes: "));
}

// The figure lines open their breakdowns after a haptic; the grab handle collapses the panel
// on a tap or a drag ending more than 15 points down; the switch runs the transition once.
TEST_F(DashboardStickyHeaderTest, LinesHandleAndSwitch)
{
    FinanceDashboardViewModel& screen = showHeader();
    header.openIncomeBreakdown();
    EXPECT_EQ(screen.details()->breakdownSheetTypeRaw(), QStringLiteral("income"));
    header.openExpenseBreakdown();
    EXPECT_EQ(screen.details()->breakdownSheetTypeRaw(), QStringLiteral("expense"));
    // One haptic for each of the two lines opened.
    EXPECT_EQ(light, 2);

    struct Drag {
        double dy;
        bool collapses;
    };
    // The limit is strict: 15 points leave the panel open, 16 close it. The drag of -40 shows that
    // direction counts and not distance alone. The panel is expanded again on each pass, so no
    // case depends on the one before.
    for (const Drag drag : { Drag { 15, false }, Drag { -40, false }, Drag { 16, true } }) {
        screen.frame()->setWhiteSectionExpanded(true);
        header.handleDragEnded(drag.dy);
        EXPECT_EQ(!screen.frame()->isWhiteSectionExpanded(), drag.collapses) << drag.dy;
    }
    screen.frame()->setWhiteSectionExpanded(true);
    EXPECT_TRUE(header.showsBasisSwitch()) << "expanding resets the scroll direction";
    screen.frame()->setScrollingDown(true);
    // The scroll flag was set on the frame state directly, so the test sends the screen's signal
    // itself before reading the header again.
    emit screen.stateChanged();
    EXPECT_FALSE(header.showsBasisSwitch());
    header.handleTapped();
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());

    // Two taps on the switch return to the first basis, each running the transition.
    screen.frame()->setWhiteSectionExpanded(true);
    const Date month = screen.selectedMonth();
    // A tap takes two calls: setBasis makes the choice and basisSwitched runs the transition. The
    // handled basis is checked without settling, so the transition has to be recorded within the
    // second call.
    header.setBasis(QStringLiteral("Devengado"));
    header.basisSwitched();
    EXPECT_EQ(screen.lastHandledBasis(), AccountingBasis::accrual);
    screen.stepMonth(1);
    header.setBasis(QStringLiteral("Caja"));
    header.basisSwitched();
    EXPECT_EQ(screen.lastHandledBasis(), AccountingBasis::cash);
    EXPECT_EQ(screen.selectedMonth(), month) << "money at hand shows the current month";
    // The step made under commitments is not lost: cash shows the original month again, while the
    // commitments period still holds the month after it.
    EXPECT_EQ(screen.compromisosSelectedMonth(), Calendar::current().addingMonths(1, month));
    settle();
    EXPECT_EQ(header.basis(), QStringLiteral("Caja"));
}

// A drag in progress marks the screen as dragging sideways only under commitments and within
// the sideways bounds; every end, and a cancellation, lowers the mark after the hold.
TEST_F(DashboardStickyHeaderTest, DragChangeAndEndDecisions)
{
    struct Move {
        double dx, dy;
        bool sideways;
    };
    // Sideways means more than 20 points across and more than twice as far across as down: 25
    // against 12 passes (24), 25 against 13 does not (26), and exactly 20 is too short. The case
    // of 70 against 30 fails although 70 exceeds 60, so the vertical distance has a bound of its
    // own.
    for (const Move m : { Move { 25, 12, true }, Move { 25, 13, false }, Move { 20, 0, false }, Move { -21, 10, true },
             Move { 70, 30, false } })
        EXPECT_EQ(DashboardLayoutController::stickyDragLooksHorizontal(m.dx, m.dy), m.sideways) << m.dx << "," << m.dy;

    DashboardLayoutController layout;
    // With a scale of 0 the hold before the mark is lowered takes no real time, so settle() is
    // enough to see it lowered.
    layout.setDelayScale(0);
    FinanceDashboardViewModel& screen = showHeader();
    layout.setScreen(&screen);
    layout.stickyHeaderDragMoved(25, 12);
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally()) << "money at hand";

    screen.setBasis(AccountingBasis::accrual);
    settle();
    const Date month = screen.selectedMonth();
    // Both pairs of distances are equal in every row below, so these cases do not tell apart which
    // pair decides the outcome.
    struct End {
        const char* name;
        double dx, dy, pdx, pdy;
        int monthStep;
        bool collapses;
    };
    // Left goes to the next month and right to the previous one. A drag of 30 is sideways enough
    // for the mark but too short to change the month, where 50 does. The downward drag collapses
    // the panel and leaves the month alone.
    const End ends[] = {
        { "swipe left", -50, 4, -50, 4, 1, false },
        { "swipe right", 50, 4, 50, 4, -1, false },
        { "sideways, neither swipe", 30, 2, 30, 2, 0, false },
        { "down", 5, 40, 5, 40, 0, true },
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.name);
        // Month and panel are restored first, since the case before may have stepped the one or
        // collapsed the other.
        screen.setSelectedMonth(month);
        screen.frame()->setWhiteSectionExpanded(true);
        // Each case begins with a move that sets the mark, even the downward one; otherwise the
        // check that the end lowers it would pass without proving anything.
        layout.stickyHeaderDragMoved(25, 12);
        EXPECT_TRUE(screen.frame()->isDraggingHorizontally());
        layout.handleStickyHeaderDrag(e.dx, e.dy, e.pdx, e.pdy);
        settle();
        EXPECT_FALSE(screen.frame()->isDraggingHorizontally()) << "lowered after the hold";
        EXPECT_EQ(screen.selectedMonth(), Calendar::current().addingMonths(e.monthStep, month));
        EXPECT_EQ(!screen.frame()->isWhiteSectionExpanded(), e.collapses);
    }
    layout.stickyHeaderDragMoved(25, 12);
    // A cancelled drag gets no end call, so the cancellation has to lower the mark itself or it
    // would stay up.
    layout.stickyHeaderDragCancelled();
    settle();
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());

    // The account picker open: no gesture at all.
    screen.frame()->setWhiteSectionExpanded(true);
    // The same swipe and downward drag that worked above are repeated with the picker open, and
    // neither the month nor the panel may change.
    screen.frame()->setShowingAccountPickerDropdown(true);
    layout.stickyHeaderDragMoved(25, 12);
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());
    layout.handleStickyHeaderDrag(-50, 4, -50, 4);
    layout.handleStickyHeaderDrag(5, 40, 5, 40);
    settle();
    EXPECT_EQ(screen.selectedMonth(), month);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
}

// The pill: each tap flips the choice and shows the label, which folds 2.4 s after the last
// tap on the monotonic clock; the look follows the state and the surface.
TEST_F(DashboardStickyHeaderTest, PillLabelFoldsAfterTheLastTap)
{
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    VariableIncomePillController& pill = *screen.variableIncomePill();
    screen.setDelayScale(1);
    // Time now moves only through advance(). It is pinned before the first tap, so the moment of
    // each tap is known exactly.
    MonotonicClock::pin(1000);
    EXPECT_FALSE(pill.showsLabel());
    EXPECT_EQ(pill.horizontalPadding(), 7);
    EXPECT_EQ(pill.contentColor(), QStringLiteral("#b3ffffff"));

    const int runs = screen.engineRuns();
    pill.toggle();
    settle();
    EXPECT_TRUE(pill.isOn());
    EXPECT_TRUE(screen.includeVariableIncomeInAccrual());
    EXPECT_TRUE(pill.showsLabel());
    EXPECT_EQ(pill.label(), QStringLiteral("Ingresos variables"));
    EXPECT_EQ(pill.symbol(), QStringLiteral("chart.line.uptrend.xyaxis"));
    EXPECT_EQ(pill.horizontalPadding(), 9);
    EXPECT_EQ(light, 1);
    EXPECT_EQ(screen.engineRuns(), runs + 1) << "the choice is part of the recompute's signature";

    // The first tap is at 1000 and the second at 1002. At 1004 the first is already 4 s old but
    // the second only 2 s, so the label must stay; at 1004.4 the 2.4 s since the second are
    // reached and it folds.
    MonotonicClock::advance(2.0);
    pill.toggle();
    EXPECT_FALSE(pill.isOn());
    EXPECT_EQ(pill.label(), QStringLiteral("Sin ingresos variables"));
    MonotonicClock::advance(2.0);
    // The check for folding is called directly instead of waiting for a timer, so the result
    // depends on the pinned clock alone.
    pill.collapseVariableIncomeTextIfDue();
    EXPECT_TRUE(pill.showsLabel()) << "2.4 s after the second tap, not the first";
    MonotonicClock::advance(0.4);
    pill.collapseVariableIncomeTextIfDue();
    EXPECT_FALSE(pill.showsLabel());

    // The pill is off again, as at the start, so the changed colour comes from the surface and not
    // from the state. Colours are written alpha first: b3 is white at about 70 percent, a6 black
    // at about 65 and 0d black at about 5.
    pill.setDarkTheme(false);
    EXPECT_EQ(pill.contentColor(), QStringLiteral("#a6000000"));
    EXPECT_EQ(pill.fillColor(), QStringLiteral("#0d000000"));
}

/*
 * Exercises the home screen's view model over the fixture's store: when it recomputes, what it
 * remembers and which signals it sends. The usual round is makeScreen(), appear() and settle(),
 * then an edit or a call, another settle() and the checks; the settling matters because recomputes
 * are queued, not run inside the call. Counters such as engineRuns() and dataVersion(), and signal
 * spies, show that work was skipped or merged, which equal figures alone could not. Dates such as
 * 1 May or 1 July 2026 rely on the test clock standing in June 2026.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "Engine/FinanceManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Preferences.h"
#include "Platform/Text.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using Step = DashboardTutorialStep;

class FinanceDashboardViewModelTest : public FinanceDashboardFixture {};

// Follows one result from the engine into the screen, the preferences and the grouped list, then
// shows that a repeated request with the same inputs ends at the signature comparison.
TEST_F(FinanceDashboardViewModelTest, FirstRecomputeAppliesTheEngineResultAndUnchangedInputsAreSkipped)
{
    auto& screen = makeScreen();
    settle();
    EXPECT_EQ(screen.engineRuns(), 0) << "nothing runs before the screen appears";
    EXPECT_EQ(screen.dataVersion(), 0);

    screen.appear();
    settle();
    ASSERT_EQ(screen.engineRuns(), 1);
    EXPECT_EQ(screen.dataVersion(), 1);
    EXPECT_EQ(screen.lastCalculatedSignature(), screen.inputSignature());

    // The expected figures come from a separate engine call with the same records and period. That
    // call does not count in engineRuns(), which tallies the screen's own runs and is still 1 at
    // the end of the test.
    const DashboardCalculationResult expected = engineResult(screen);
    EXPECT_DOUBLE_EQ(screen.currentLiquidity(), expected.currentLiquidity);
    EXPECT_DOUBLE_EQ(screen.totalExpense(), expected.total.expense);
    EXPECT_DOUBLE_EQ(prefs().storedDouble(AppSettings::Key::dashCurrentLiquidity).value_or(-1), expected.currentLiquidity);
    EXPECT_EQ(screen.sortedDashboardAccounts().size(), 2);
    EXPECT_EQ(screen.virtualTransactions().size(), expected.virtualTransactions.size());
    EXPECT_FALSE(screen.sortedGroups().isEmpty());
    for (const DailyTransactionGroup& group : screen.sortedGroups())
        EXPECT_TRUE(group.id().endsWith(QStringLiteral("-1"))) << group.id().toStdString();

    const QString signature = screen.lastCalculatedSignature();
    // Two more triggers, a direct request and a second appearance, with nothing edited before
    // them. The signature matches the last calculated one, so neither engineRuns() nor
    // dataVersion() moves.
    screen.calculateDerivedData();
    screen.appear();
    settle();
    EXPECT_EQ(screen.engineRuns(), 1);
    EXPECT_EQ(screen.dataVersion(), 1);
    EXPECT_EQ(screen.lastCalculatedSignature(), signature);
}

// Requests are merged while one is queued, and a direct request works before the screen has
// appeared. The third call comes after the result, so it is the unchanged signature and not the
// queue that stops it.
TEST_F(FinanceDashboardViewModelTest, RequestsQueuedBeforeTheFirstResultRunTheEngineOnce)
{
    auto& screen = makeScreen();
    screen.calculateDerivedData();
    screen.calculateDerivedData();
    EXPECT_TRUE(screen.hasPendingRecompute());
    settle();
    EXPECT_EQ(screen.engineRuns(), 1);
    EXPECT_EQ(screen.dataVersion(), 1);
    screen.calculateDerivedData();
    settle();
    EXPECT_EQ(screen.engineRuns(), 1);
}

// Each edit reaches the figures through the change observers, including the edits that the
// record hashes leave out.
TEST_F(FinanceDashboardViewModelTest, EditsOfTheStoreRecomputeTheFigures)
{
    // Saved before the screen exists, so setting its start date later is an edit of a known record
    // and not an insertion.
    auto* groceries = add(new VariableRecurringExpense(QStringLiteral("Súper"), 900));
    ASSERT_TRUE(context().save());
    auto& screen = makeScreen();
    screen.appear();
    settle();
    ASSERT_GE(screen.engineRuns(), 1);

    // changesTransactionsHash tells whether the edit shows in transactionsHash(). Of the five
    // edits just the amount does; the other four must still cause a run, which proves that the
    // observers do not depend on that hash.
    struct Edit {
        const char* name;
        std::function<void()> apply;
        bool changesTransactionsHash;
    };
    const std::vector<Edit> edits {
        { "amount of a movement", [&] { lunch->totalAmount = 95; }, true },
        { "movement moved to another account", [&] { lunch->account = cash; }, false },
        { "category of a movement", [&] { lunch->category = nullptr; }, false },
        { "start date of a variable item", [&] { groceries->startDate = at(2026, 5, 1); }, false },
        { "new budget", [&] { add(new Budget(food, 3000)); }, false },
    };
    int runs = screen.engineRuns();
    for (const Edit& edit : edits) {
        const qint64 before = screen.transactionsHash();
        edit.apply();
        saveAndSettle();
        // One run per save, no more and no less. runs is refreshed at the end of the loop, so an
        // edit that triggers twice, or not at all, is blamed on its own row.
        EXPECT_EQ(screen.engineRuns(), runs + 1) << edit.name;
        EXPECT_EQ(screen.transactionsHash() != before, edit.changesTransactionsHash) << edit.name;
        runs = screen.engineRuns();
    }

    // The base currency is read by the engine: a change recomputes too.
    prefs().setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("EUR"));
    settle();
    EXPECT_EQ(screen.engineRuns(), runs + 1);
    EXPECT_TRUE(screen.lastCalculatedSignature().endsWith(QStringLiteral("_EUR")));

    // A save that changes nothing the figures read leaves them alone.
    runs = screen.engineRuns();
    screen.calculateDerivedData();
    settle();
    EXPECT_EQ(screen.engineRuns(), runs);
}

TEST_F(FinanceDashboardViewModelTest, MovementAndAccountEditsAreStampedBudgetEditsAreNot)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    EXPECT_EQ(screen.lastUserFinancialEditDate(), 0);

    add(new Budget(food, 2000));
    saveAndSettle();
    EXPECT_EQ(screen.lastUserFinancialEditDate(), 0);

    lunch->title = QStringLiteral("Comida corrida");
    saveAndSettle();
    const double now = Date::now().timeIntervalSince1970();
    // Exact equality works because the test clock stands still between the save and this reading.
    // Both stamps hold the same instant since this is the first movement edit the screen has seen.
    EXPECT_EQ(screen.lastUserFinancialEditDate(), now);
    EXPECT_EQ(screen.firstFinancialActivityDate(), now);
}

// An edit's figures and stamps are read back at once, and the preference files hold them
// when the suites end, as on leaving the app.
TEST_F(FinanceDashboardViewModelTest, AnEditsFiguresAndStampsOutliveTheSuites)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    lunch->totalAmount = 450;
    saveAndSettle();
    const DashboardCalculationResult expected = engineResult(screen);
    const double now = Date::now().timeIntervalSince1970();
    // Run twice with the same expected values: once through the open preferences and once after
    // the shared suites are dropped. A missing key yields -1 or an empty optional, and neither can
    // match.
    const auto expectStored = [&](const char* when) {
        EXPECT_DOUBLE_EQ(prefs().storedDouble(AppSettings::Key::dashTotalExpense).value_or(-1), expected.total.expense) << when;
        EXPECT_DOUBLE_EQ(prefs().storedDouble(AppSettings::Key::dashCurrentLiquidity).value_or(-1), expected.currentLiquidity) << when;
        EXPECT_EQ(prefs().storedDouble(AppSettings::Key::lastUserFinancialEditDate), now) << when;
        EXPECT_EQ(prefs().storedDouble(AppSettings::Key::firstFinancialActivityDate), now) << when;
    };
    expectStored("read back");
    EXPECT_DOUBLE_EQ(screen.totalExpense(), expected.total.expense);

    PreferenceSuite::resetShared();
    expectStored("reopened");
}

// The list has triggers of its own: the carousel card, the search text and the filter. They send
// movementListChanged while engineRuns() stays put, since the figures do not depend on them.
TEST_F(FinanceDashboardViewModelTest, ListObserversRebuildTheListWithoutTheEngine)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    // Puts the carousel on card 0 before the spy is made, so that this move is not counted. From
    // there the card is the rounded progress: 0.49 stays at 0, 0.5 gives 1, and -0.5 gives -1,
    // which has no active account.
    screen.setCarouselProgress(0);
    settle();
    QSignalSpy lists(&screen, &FinanceDashboardViewModel::movementListChanged);
    const int runs = screen.engineRuns();

    screen.setCarouselProgress(0.49);
    settle();
    EXPECT_EQ(lists.count(), 0) << "still card 0";
    screen.setCarouselProgress(0.5);
    settle();
    EXPECT_EQ(lists.count(), 1);
    screen.setCarouselProgress(-0.5);
    settle();
    EXPECT_EQ(lists.count(), 2) << "halves go away from zero: the overview";
    EXPECT_EQ(screen.activeDashboardAccount(), nullptr);
    lists.clear();

    screen.search()->setSearchText(QStringLiteral("c"));
    settle();
    screen.search()->setSearchText(QString());
    settle();
    EXPECT_EQ(lists.count(), 2);

    screen.search()->setSelectedFilter(TransactionType::expense);
    settle();
    screen.search()->setSelectedFilter(TransactionType::expense);
    settle();
    EXPECT_EQ(lists.count(), 3);
    EXPECT_EQ(screen.engineRuns(), runs);
}

// A searched text finds a movement in any month, as each month lists it: an instalment purchase
// by its cuotas, the purchase day's first among them.
class MovementSearch : public FinanceDashboardFixture {
protected:
    // A listed movement reduced to what the tests compare. The day is a year-month-day text, so
    // plain string order is date order, and a cuota of 0 means the movement has no instalment
    // number.
    struct Row {
        QString title;
        QString day;
        int cuota = 0;
        bool operator==(const Row&) const = default;
    };
    // Flattens the day groups into rows, leaving tickets out. Sorting is by day alone and
    // std::sort does not keep ties in order, so an exact list comparison needs rows on different
    // days.
    static QList<Row> rows(const FinanceDashboardViewModel& screen)
    {
        QList<Row> out;
        for (const DailyTransactionGroup& group : screen.sortedGroups())
            for (const TransactionGroupItem& item : group.groupedItems)
                if (!item.isTicket())
                    out.append({ item.transaction().title, Calendar::current().dayKey(item.transaction().date),
                        item.transaction().currentInstallment.value_or(0) });
        std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.day < b.day; });
        return out;
    }
};

// Pins the clock to January 2027 so that the 2026 movements lie outside the current month. That
// has to happen before makeScreen(), because the screen takes its selected month from the clock.
TEST_F(MovementSearch, ATextFindsAMovementInAnyMonth)
{
    const Date was = Clock::now();
    // 3 Jan, in the morning where the test runs.
    Clock::pin(at(2027, 1, 3, 9));
    auto* washer = add(new FinanceTransaction(QStringLiteral("Lavadora"), 6000, at(2026, 12, 10), TransactionType::expense, nullptr, debit));
    // Three monthly cuotas starting on 10 December 2026 fall on that day, on 10 January and on 10
    // February 2027, so a single month's list could not show them together.
    washer->installments = 3;
    add(new FinanceTransaction(QStringLiteral("Café de la esquina"), 45, at(2026, 11, 20), TransactionType::expense, food, cash));
    saveSetup();
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    ASSERT_EQ(Calendar::current().dayKey(screen.selectedMonth()).left(7), QStringLiteral("2027-01"));
    const auto searched = [&](const char* text) {
        screen.search()->setSearchText(QString::fromUtf8(text));
        settle();
        return rows(screen);
    };

    const QList<Row> cuotas { { "Lavadora", "2026-12-10", 1 }, { "Lavadora", "2027-01-10", 2 }, { "Lavadora", "2027-02-10", 3 } };
    EXPECT_EQ(searched("lavadora"), cuotas);
    EXPECT_EQ(searched("  LAVADORA "), cuotas);
    // A month before, by its title, its category or its account, case and accents folded.
    const QList<Row> coffee { { "Café de la esquina", "2026-11-20", 0 } };
    EXPECT_EQ(searched("cafe"), coffee);
    // The coffee is the one movement paid from the cash account; lunch, rent and the washer are on
    // the debit account.
    EXPECT_EQ(searched("efectivo"), coffee);
    // The fixture's lunch of June, in another year.
    EXPECT_EQ(searched("comida"), (QList<Row> { { "Comida", "2026-06-10", 0 }, { "Café de la esquina", "2026-11-20", 0 } }));
    EXPECT_TRUE(searched("refrigerador").isEmpty());

    // Without a text, the period's own list: January's cuota alone.
    const QList<Row> january = searched("");
    EXPECT_EQ(std::count_if(january.begin(), january.end(), [](const Row& r) { return r.title == QLatin1String("Lavadora"); }), 1);
    EXPECT_TRUE(january.contains(Row { "Lavadora", "2027-01-10", 2 }));
    EXPECT_FALSE(january.contains(Row { "Café de la esquina", "2026-11-20", 0 }));

    // A store change is searched again.
    washer->title = QStringLiteral("Secadora");
    saveAndSettle();
    EXPECT_TRUE(searched("lavadora").isEmpty());
    EXPECT_EQ(searched("secadora").size(), 3);
    // The pinned time is shared by the whole test program, so the earlier moment is put back.
    Clock::pin(was);
}

// Nothing is saved or settled here: the hashes and the signature are worked out from the records
// as they stand, so an edit shows in the next call. Each field is changed alone, to tell those
// that take part from those that do not.
TEST_F(FinanceDashboardViewModelTest, SignaturesFollowTheFedFieldsOnly)
{
    EXPECT_EQ(makeScreen().variableExpensesHash(), 0);
    EXPECT_EQ(vm->budgetsHash(), 0);
    const qint64 transactions = vm->transactionsHash();
    const qint64 accounts = vm->accountsHash();
    const QString categories = vm->categoriesSignature();
    // Spells out the format for one category: id, icon, colour and name joined by hyphens. The
    // type is not in it, so changing the type further down leaves the signature equal.
    EXPECT_EQ(categories, Text::uuidString(food->id) + QStringLiteral("-") + food->icon + QStringLiteral("-") + food->colorHex
            + QStringLiteral("-Comida"));

    lunch->account = cash;
    lunch->category = nullptr;
    EXPECT_EQ(vm->transactionsHash(), transactions);
    // Unset and 0 must hash differently. Going back to unset restores the first hash, so it
    // depends on the values and not on the number of edits.
    lunch->advancedPaymentsTotal = 0;
    EXPECT_NE(vm->transactionsHash(), transactions);
    lunch->advancedPaymentsTotal = std::nullopt;
    EXPECT_EQ(vm->transactionsHash(), transactions);
    lunch->hiddenDates = QStringList { QStringLiteral("2026-06-10") };
    EXPECT_NE(vm->transactionsHash(), transactions);

    food->typeRaw = QStringLiteral("Ingreso");
    EXPECT_EQ(vm->categoriesSignature(), categories);
    food->icon = QStringLiteral("cart.fill");
    EXPECT_NE(vm->categoriesSignature(), categories);

    debit->isDefault = !debit->isDefault;
    EXPECT_EQ(vm->accountsHash(), accounts);
    debit->name = QStringLiteral("Nómina");
    EXPECT_NE(vm->accountsHash(), accounts);
}

// The check compares a stored text with the current hashes of movements, accounts and variable
// items, joined by underscores in that order. With nothing stored it reports a change.
TEST_F(FinanceDashboardViewModelTest, LiquidityChangeTest)
{
    auto& screen = makeScreen();
    EXPECT_TRUE(screen.hasLiquidityChanges()) << "never checked";
    const QString joined = QString::number(screen.transactionsHash()) + QStringLiteral("_") + QString::number(screen.accountsHash())
        + QStringLiteral("_") + QString::number(screen.variableExpensesHash());
    prefs().setValue(AppSettings::Key::lastLiquidityCheckDate, Date::now().timeIntervalSince1970());
    prefs().setValue(AppSettings::Key::lastLiquidityCheckHash, joined);
    EXPECT_FALSE(screen.hasLiquidityChanges());
    add(new Budget(food, 100));
    saveAndSettle();
    EXPECT_FALSE(screen.hasLiquidityChanges()) << "budgets play no part";
    lunch->totalAmount = 81;
    EXPECT_TRUE(screen.hasLiquidityChanges());
}

// Commitments remember their month or range while money at hand goes back to the current month.
// Two round trips check this, one with a picked month and one with a range.
TEST_F(FinanceDashboardViewModelTest, BasisHandOffKeepsTheCommitmentsPeriod)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    const Date constructionMonth = monthStart();

    // First switch to commitments restores the month current at construction.
    screen.setBasis(AccountingBasis::accrual);
    settle();
    EXPECT_EQ(screen.selectedMonth(), constructionMonth);
    EXPECT_EQ(screen.lastHandledBasis(), AccountingBasis::accrual);

    // Pick March, leave for money at hand, come back.
    screen.monthPickerAppeared();
    screen.setTempMonthComponent(3, 2026);
    screen.acceptMonthPicker();
    settle();
    EXPECT_EQ(screen.selectedMonth(), at(2026, 3, 1, 0));
    // Raised on purpose: money at hand has no month picker, so the switch has to lower the flag.
    screen.presentation()->setShowingMonthPicker(true);
    screen.setBasis(AccountingBasis::cash);
    settle();
    EXPECT_EQ(screen.selectedMonth(), monthStart());
    EXPECT_FALSE(screen.presentation()->showingMonthPicker());
    screen.setBasis(AccountingBasis::accrual);
    settle();
    EXPECT_EQ(screen.selectedMonth(), at(2026, 3, 1, 0));

    // A range survives the round trip too.
    screen.setDateRange(at(2026, 3, 1, 0), at(2026, 4, 15, 0));
    settle();
    screen.setBasis(AccountingBasis::cash);
    settle();
    // The range is put aside, not lost: money at hand runs from the start of the month to now, and
    // the switch back brings 1 March to 15 April again.
    EXPECT_FALSE(screen.isDateRangeMode());
    EXPECT_EQ(screen.startDate(), monthStart());
    EXPECT_EQ(screen.endDate(), Date::now());
    screen.setBasis(AccountingBasis::accrual);
    settle();
    EXPECT_TRUE(screen.isDateRangeMode());
    EXPECT_EQ(screen.startDate(), at(2026, 3, 1, 0));
    EXPECT_EQ(screen.endDate(), at(2026, 4, 15, 0));

    // A second call for the basis in force does nothing at all.
    const QString signature = screen.lastCalculatedSignature();
    const int runs = screen.engineRuns();
    // Called directly with the basis last handled. It must return before queuing anything, which
    // is why the pending flag is checked ahead of settle(); a queued request with unchanged inputs
    // would leave the run count alone as well.
    screen.handleBasisTransition(AccountingBasis::accrual);
    EXPECT_FALSE(screen.hasPendingRecompute());
    settle();
    EXPECT_EQ(screen.engineRuns(), runs);
    EXPECT_EQ(screen.lastCalculatedSignature(), signature);
}

TEST_F(FinanceDashboardViewModelTest, MonthStepsAndTodayFollowTheRules)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    screen.stepMonth(1);
    settle();
    EXPECT_EQ(screen.selectedMonth(), monthStart()) << "no steps in money at hand";

    screen.setBasis(AccountingBasis::accrual);
    settle();
    // From June this lands on 1 May. Had the step of 1 made in money at hand been kept for later,
    // the result would be 1 June.
    screen.stepMonth(-1);
    settle();
    EXPECT_EQ(screen.selectedMonth(), at(2026, 5, 1, 0));
    EXPECT_EQ(screen.monthTransitionDirection(), -1);
    EXPECT_EQ(screen.compromisosSelectedMonth(), at(2026, 5, 1, 0));

    screen.monthPickerToday();
    settle();
    // Today sets the present moment, not the start of the month as a step does. Coming from May it
    // counts as a move forward, hence direction 1.
    EXPECT_EQ(screen.selectedMonth(), Date::now());
    EXPECT_EQ(screen.compromisosSelectedMonth(), Date::now());
    EXPECT_EQ(screen.monthTransitionDirection(), 1);
    EXPECT_EQ(screen.dashboardTargetDate(), at(2026, 7, 1, 0));
}

// Checks what appear() has done by the time it returns. There is no settle(), and delay scale 1
// keeps delayed steps from passing as immediate ones.
TEST_F(FinanceDashboardViewModelTest, FirstAppearanceWork)
{
    auto& screen = makeScreen();
    screen.setDateRange(at(2026, 2, 1), at(2026, 2, 20));
    screen.setDelayScale(1);
    screen.appear();
    EXPECT_TRUE(screen.hasPerformedInitialSetup());
    EXPECT_FALSE(screen.isDateRangeMode()) << "money at hand goes back to the current month";
    EXPECT_EQ(screen.startDate(), monthStart());
    EXPECT_EQ(screen.lastHandledBasis(), AccountingBasis::cash);
}

// The tour changes the real basis, so the person's own basis has to be kept and put back when the
// tour ends. It is tried three ways: a first run, a replay halfway through, and a replay from
// money at hand.
TEST_F(FinanceDashboardViewModelTest, HomeTutorialFlow)
{
    // Both values are written before makeScreen(). The fixture marks the tutorial as seen, which
    // would keep the tour away, and Devengado is the stored form of the commitments basis the tour
    // must return to.
    prefs().setValue(AppSettings::Key::hasSeenHomeTutorial, false);
    prefs().setValue(AppSettings::Key::dashboardAccountingBasis, QStringLiteral("Devengado"));
    auto& screen = makeScreen();
    screen.appear();
    EXPECT_FALSE(screen.showingHomeTutorial());
    settle();
    EXPECT_TRUE(screen.hasSeenHomeTutorial());
    EXPECT_TRUE(screen.showingHomeTutorial());
    EXPECT_TRUE(screen.tabBarBehindTutorial());
    EXPECT_EQ(screen.homeTutorialStep(), Step::chooseBasis);
    EXPECT_EQ(screen.basis(), AccountingBasis::cash);

    screen.homeTutorialStepChanged(int(Step::crystalBallProjections));
    settle();
    EXPECT_EQ(screen.basis(), AccountingBasis::accrual);
    EXPECT_TRUE(screen.includeVariableIncomeInAccrual());
    EXPECT_TRUE(screen.variableIncomePill()->showVariableIncomeText());

    screen.homeTutorialStepChanged(int(Step::smartAccounts));
    settle();
    EXPECT_EQ(screen.basis(), AccountingBasis::cash);
    EXPECT_TRUE(screen.includeVariableIncomeInAccrual()) << "stays on";

    // Leaves the tour on a commitments step with the panels open, so the replay has a basis, a
    // step and two flags to reset.
    screen.homeTutorialStepChanged(int(Step::crystalBallProjections));
    screen.frame()->setWhiteSectionExpanded(true);
    screen.frame()->setShowExpandedCards(true);
    board.post(ShellNotifications::startHomeTutorial);
    settle();
    EXPECT_EQ(screen.basis(), AccountingBasis::cash);
    EXPECT_EQ(screen.homeTutorialStep(), Step::chooseBasis);
    EXPECT_TRUE(screen.showingHomeTutorial());
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    EXPECT_FALSE(screen.frame()->showExpandedCards());

    screen.homeTutorialDismissed();
    settle();
    EXPECT_FALSE(screen.showingHomeTutorial());
    EXPECT_FALSE(screen.tabBarBehindTutorial());
    EXPECT_EQ(screen.basis(), AccountingBasis::accrual) << "the tour ends on the basis shown before it began";

    // Replayed from money at hand, it ends there although its last step showed the commitments.
    screen.setBasis(AccountingBasis::cash);
    // The hand-off is run directly because no settle() comes between the basis write and the
    // notification; the replay has to find money at hand already in force.
    screen.handleBasisTransition(AccountingBasis::cash);
    board.post(ShellNotifications::startHomeTutorial);
    settle();
    ASSERT_TRUE(screen.showingHomeTutorial());
    screen.homeTutorialStepChanged(int(Step::crystalBallProjections));
    settle();
    EXPECT_EQ(screen.basis(), AccountingBasis::accrual);
    screen.homeTutorialDismissed();
    settle();
    EXPECT_EQ(screen.basis(), AccountingBasis::cash);

    // A new screen does not offer it again.
    auto again = std::make_unique<FinanceDashboardViewModel>(engine, context(), board);
    // Kept beside the first screen, since makeScreen() would destroy that one by replacing vm. The
    // seen mark in the shared preferences is what keeps the tour away.
    again->setServices(dashboardServices);
    again->setDelayScale(0);
    again->appear();
    settle();
    EXPECT_FALSE(again->showingHomeTutorial());
}

// Two toggles must leave one wait running. The second restarts the label's time, so the first wait
// must not hide the label early.
TEST_F(FinanceDashboardViewModelTest, VariableIncomePillHidesItsLabelAfterTheLastToggle)
{
    auto& screen = makeScreen();
    screen.setDelayScale(0.1); // the label stays 240 ms
    screen.variableIncomePill()->toggleVariableIncome();
    EXPECT_TRUE(screen.includeVariableIncomeInAccrual());
    EXPECT_TRUE(screen.variableIncomePill()->showVariableIncomeText());
    QTest::qWait(100);
    screen.variableIncomePill()->toggleVariableIncome();
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    EXPECT_FALSE(screen.includeVariableIncomeInAccrual());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.variableIncomePill()->showVariableIncomeText(); }, 3000));
    // The label goes 240 ms after the second toggle, or after 140 ms if the first wait were still
    // alive. The limit of 200 lies between the two and leaves 40 ms for timer error.
    EXPECT_GE(sinceSecond.elapsed(), 200) << "the first toggle's wait (140 ms from here) was cancelled";
}

// Raises flags across the sections, posts the notification once and then checks two groups: what
// must be cleared and what must stay. A new sheet flag belongs in one of the two.
TEST_F(FinanceDashboardViewModelTest, ReturnToRootResetsItsFlagsAndLeavesTheOthers)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    screen.setCarouselProgress(1);
    screen.search()->setSearchActive(true);
    screen.search()->setSearchText(QStringLiteral("renta"));
    screen.search()->setSearchFocused(true);
    screen.search()->setSelectedFilter(TransactionType::income);
    screen.frame()->setWhiteSectionExpanded(true);
    screen.frame()->setShowExpandedCards(true);
    screen.presentation()->setShowingCategoryExpenses(true);
    screen.presentation()->setShowingBudgets(true);
    screen.details()->setSelectedAccountForDetail(debit);
    screen.assistant()->setShowingAIKeyboardInput(true);
    screen.presentation()->setShowSimulationSheet(true);
    screen.presentation()->setTransactionConfig(TransactionConfig { .type = TransactionType::expense, .amount = 10, .title = QStringLiteral("x") });
    screen.presentation()->setShowingAddAccount(true);
    screen.presentation()->setAccountToEdit(debit);
    screen.presentation()->setShowingAlertsModal(true);
    for (const char* name : { "camera", "photoLibrary", "documentPicker", "statementDocumentPicker" })
        ASSERT_TRUE(screen.documents()->openPicker(QString::fromLatin1(name)));
    screen.documents()->setShowingTicketPreview(true);
    screen.documents()->setShowingStatementPreview(true);
    screen.presentation()->setShowingCalculationExplanation(true);
    screen.details()->setSelectedCategoryData(CategoryExpenseData { QUuid::createUuid(), food, 10 });
    screen.presentation()->setShowingMonthPicker(true);
    screen.details()->setSelectedTransaction(lunch);
    ASSERT_TRUE(screen.details()->selectOccurrenceForDetail(screen.virtualTransactions().first()));
    screen.details()->setSelectedTDCPaymentBreakdown(TDCPaymentBreakdown {});
    screen.documents()->setShowingTicketOptions(true);
    screen.presentation()->setShowingHiddenVariables(true);
    screen.documents()->setShowingParsingErrorAlert(true);
    screen.documents()->setShowingDocumentTypeMismatchAlert(true);
    screen.presentation()->setShowingAccountDeleteAlert(true);
    // Left as they are.
    screen.presentation()->setAccountConfig(AccountConfig(QStringLiteral("Nueva"), AccountType::debit));
    screen.presentation()->setObjectiveConfig(ObjectiveConfig(QStringLiteral("Viaje"), 1000));
    screen.presentation()->setShowingPendingWalletReviewsSheet(true);
    screen.assistant()->setShowingAIErrorAlert(true);
    screen.assistant()->setShowingDashboardAIChatContainer(true);
    screen.setShowingFirstAlertDismissalTutorial(true);
    screen.details()->setBreakdownSheetType(DashboardBreakdownType::income);
    screen.presentation()->setAccountForDiscrepancy(cash);
    screen.setTicketExpanded(QUuid::createUuid(), true);
    settle();

    board.post(ShellNotifications::resetDashboardToRoot);
    settle();

    EXPECT_EQ(screen.carouselProgress(), -1);
    EXPECT_FALSE(screen.pendingTargetAccountId());
    EXPECT_TRUE(screen.search()->searchText().isEmpty());
    EXPECT_FALSE(screen.search()->isSearchFocused());
    EXPECT_FALSE(screen.search()->isSearchActive()) << "the panel collapsed, which closes search";
    EXPECT_FALSE(screen.search()->selectedFilter());
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded() || screen.frame()->isHeaderSticky() || screen.frame()->isHeaderCollapsed());
    EXPECT_FALSE(screen.frame()->showExpandedCards() || screen.presentation()->showingCategoryExpenses() || screen.presentation()->showingBudgets());
    EXPECT_EQ(screen.details()->selectedAccountForDetail(), nullptr);
    EXPECT_FALSE(screen.assistant()->showingAIKeyboardInput());
    EXPECT_FALSE(screen.presentation()->showSimulationSheet() || screen.presentation()->transactionConfig() || screen.presentation()->showingAddAccount() || screen.presentation()->accountToEdit());
    const DashboardDocumentsController& documents = *screen.documents();
    EXPECT_FALSE(documents.showingCamera() || screen.presentation()->showingAlertsModal() || documents.showingPhotoLibrary() || documents.showingDocumentPicker());
    EXPECT_FALSE(documents.showingStatementDocumentPicker() || documents.showingTicketPreview() || documents.showingStatementPreview());
    EXPECT_FALSE(screen.presentation()->showingCalculationExplanation() || screen.details()->selectedCategoryData() || screen.presentation()->showingMonthPicker());
    EXPECT_FALSE(screen.details()->selectedTransaction() || screen.details()->selectedVirtualTransactionForDetail() || screen.details()->selectedTDCPaymentBreakdown());
    EXPECT_FALSE(documents.showingTicketOptions());
    EXPECT_FALSE(screen.presentation()->showingHiddenVariables() || documents.showingParsingErrorAlert() || documents.showingDocumentTypeMismatchAlert());
    EXPECT_FALSE(screen.presentation()->showingAccountDeleteAlert());

    EXPECT_TRUE(screen.presentation()->accountConfig() && screen.presentation()->objectiveConfig());
    EXPECT_TRUE(screen.presentation()->showingPendingWalletReviewsSheet() && screen.assistant()->showingAIErrorAlert());
    EXPECT_TRUE(screen.assistant()->showingDashboardAIChatContainer() && screen.showingFirstAlertDismissalTutorial());
    EXPECT_TRUE(screen.details()->breakdownSheetType().has_value());
    EXPECT_EQ(screen.presentation()->accountForDiscrepancy(), cash);
    EXPECT_EQ(screen.expandedTickets().size(), 1);
    EXPECT_EQ(screen.basis(), AccountingBasis::cash);
}

// Sections keep their own flags and pass changes up to the screen, which announces them through
// presentationChanged. The signal must follow a real change once and stay quiet for a repeated
// value.
TEST_F(FinanceDashboardViewModelTest, SectionWritesReachTheScreenAndTheReturnToRootSignalsOnce)
{
    auto& screen = makeScreen();
    settle();
    QSignalSpy presentation(&screen, &FinanceDashboardViewModel::presentationChanged);
    // A write from QML on an owned section reaches the screen's presentation; an unchanged one does not.
    const struct {
        QObject* section;
        const char* flag;
        QVariant value;
    } writes[] {
        { screen.documents(), "showingCamera", true },
        { screen.assistant(), "showingAIErrorAlert", true },
        { screen.presentation(), "showingCalculationExplanation", true },
        { screen.presentation(), "showingPendingWalletReviewsSheet", true },
        { screen.details(), "breakdownSheetType", QStringLiteral("expense") },
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.flag);
        presentation.clear();
        // setProperty() returns false when the name is not a declared property, so a misspelt flag
        // stops the test here instead of quietly becoming a dynamic property.
        ASSERT_TRUE(w.section->setProperty(w.flag, w.value));
        EXPECT_EQ(presentation.count(), 1);
        w.section->setProperty(w.flag, w.value);
        EXPECT_EQ(presentation.count(), 1);
    }
    screen.documents()->setShowingTicketPreview(true);
    screen.documents()->reportParsingError(QStringLiteral("x"));
    presentation.clear();
    // Flags in the documents and presentation sections drop in this call, yet the signal must come
    // once, so a listener does not react to a half-closed state. The count is read with no
    // settle() in between, so the signal has to be sent inside the call.
    screen.dismissAllSheets();
    EXPECT_EQ(presentation.count(), 1) << "the return to the root closes everything in one step";
    EXPECT_FALSE(screen.documents()->isCapturePresented() || screen.documents()->showingParsingErrorAlert());
    EXPECT_FALSE(screen.presentation()->showingCalculationExplanation());
    EXPECT_TRUE(screen.assistant()->showingAIErrorAlert()) << "the assistant's alert outlives the return";
}

// Follows a request to focus an account from the notification to the carousel. The id comes from
// the object when that is text, otherwise from accountId in the user info. An id with no listed
// account is remembered until a recompute lists it.
TEST_F(FinanceDashboardViewModelTest, AccountFocusFromNotifications)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    ASSERT_EQ(screen.sortedDashboardAccounts().size(), 2);
    FinanceAccount* second = screen.sortedDashboardAccounts().at(1);
    NotificationCenter& center = board;

    // Not text, or text that is not a UUID: nothing changes, not even the search.
    screen.search()->setSearchText(QStringLiteral("x"));
    center.post(ShellNotifications::openAccountFromWidget);
    // Text that is present but not a UUID blocks the fallback: the valid accountId beside it must
    // be ignored.
    center.post(ShellNotifications::openAccountFromWidget, QStringLiteral("no-es-uuid"),
        { { QStringLiteral("accountId"), Text::uuidString(second->id) } });
    settle();
    EXPECT_EQ(screen.search()->searchText(), QStringLiteral("x"));
    EXPECT_EQ(screen.carouselProgress(), -1);

    // A number object falls back to the user info; three requests end as one.
    for (const QString& name : { ShellNotifications::openAccountFromWidget, ShellNotifications::openAccountFromSpotlight,
             ShellNotifications::selectAccountInDashboard })
        center.post(name, 42, { { QStringLiteral("accountId"), Text::uuidString(second->id) } });
    settle();
    // Progress is the account's index in the sorted list, 1 for the second. Repeating the request
    // must not move it further.
    EXPECT_EQ(screen.carouselProgress(), 1);
    EXPECT_TRUE(screen.search()->searchText().isEmpty());
    EXPECT_EQ(screen.activeDashboardAccount(), second);

    // An account that is not listed yet becomes the pending target, applied by the first
    // recompute that lists it.
    auto* savings = new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit, 50);
    center.post(ShellNotifications::openAccountFromSpotlight, Text::uuidString(savings->id));
    settle();
    EXPECT_EQ(screen.pendingTargetAccountId(), savings->id);
    EXPECT_EQ(screen.carouselProgress(), 1);
    add(savings);
    saveAndSettle();
    EXPECT_FALSE(screen.pendingTargetAccountId());
    EXPECT_EQ(screen.activeDashboardAccount(), savings);

    // The return to the root clears a stored target.
    center.post(ShellNotifications::openAccountFromSpotlight, Text::uuidString(QUuid::createUuid()));
    settle();
    EXPECT_TRUE(screen.pendingTargetAccountId());
    screen.dismissToHomeDashboard();
    EXPECT_FALSE(screen.pendingTargetAccountId());
    EXPECT_EQ(screen.carouselProgress(), -1);
}

// The carousel stores a position, not an account, so a reorder has to correct the position. With
// 1e6 against the debit account's 1234.5 the new account takes the front, and a progress left at 0
// would show it instead of the one being viewed.
TEST_F(FinanceDashboardViewModelTest, RecomputeKeepsTheShownAccountWhenTheOrderChanges)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    FinanceAccount* first = screen.sortedDashboardAccounts().at(0);
    screen.setCarouselProgress(0);
    settle();
    // A richer account moves ahead of the shown one.
    add(new FinanceAccount(QStringLiteral("Inversión"), AccountType::debit, 1e6));
    saveAndSettle();
    ASSERT_EQ(screen.sortedDashboardAccounts().size(), 3);
    EXPECT_EQ(screen.activeDashboardAccount(), first);
}

TEST_F(FinanceDashboardViewModelTest, SelectionsAndSheetsFollowTheirRules)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();

    // Not added to the store. The projection is built on a pointer to it, so it must live at least
    // as long; being declared first on the stack ensures that.
    VariableRecurringExpense estimateSource(QStringLiteral("Súper"), 900);
    const VirtualTransaction projection(&estimateSource, 900, Date::now());
    EXPECT_FALSE(screen.details()->selectOccurrenceForDetail(projection)) << "nothing to show";
    EXPECT_FALSE(screen.details()->selectedVirtualTransactionForDetail());

    screen.presentation()->setShowingMonthPicker(true);
    // The flag can be up while the sheet is not presented, because presentation also needs the
    // commitments basis. The raw flag still counts for the motion of the cards, as the next checks
    // show.
    EXPECT_FALSE(screen.monthPickerPresented()) << "never shown in money at hand";

    // Cards may move only with nothing open and the tab in front.
    EXPECT_TRUE(screen.isCardsMotionActive() == false); // the month picker flag is still up
    screen.presentation()->setShowingMonthPicker(false);
    EXPECT_TRUE(screen.isCardsMotionActive());
    screen.setTabActive(false);
    EXPECT_FALSE(screen.isCardsMotionActive());
    screen.setTabActive(true);

    // Sticky header margin.
    EXPECT_EQ(screen.frame()->dynamicStickyHeaderMargin(), 0);
    screen.frame()->setWhiteSectionExpanded(true);
    EXPECT_EQ(screen.frame()->dynamicStickyHeaderMargin(), 144);
    screen.frame()->setStickyHeaderHeight(50);
    EXPECT_EQ(screen.frame()->dynamicStickyHeaderMargin(), 184);
}

// The type is decided by the leading bytes, since no file name is passed. A refused pick must
// raise the alert; an accepted one must leave it down and store the data with its type.
TEST_F(FinanceDashboardViewModelTest, PickedFilesAreCheckedByContent)
{
    auto& screen = makeScreen();
    struct Case {
        QByteArray data;
        QString mime;
    };
    // The explicit lengths belong to the binary samples: 4 JPEG bytes or 8 PNG bytes, plus the 4
    // of rest. An empty mime marks an input that must be refused, the empty file included.
    const std::vector<Case> cases {
        { QByteArray("%PDF-1.7\n..."), QStringLiteral("application/pdf") },
        { QByteArray("\xFF\xD8\xFF\xE0rest", 8), QStringLiteral("image/jpeg") },
        { QByteArray("\x89PNG\r\n\x1a\nrest", 12), QStringLiteral("image/png") },
        { QByteArray("#!/bin/sh\nrm -rf /"), QString() },
        { QByteArray(), QString() },
    };
    for (const Case& c : cases) {
        screen.documents()->setShowingParsingErrorAlert(false);
        const bool accepted = screen.documents()->pickReceiptFile(c.data);
        EXPECT_EQ(accepted, !c.mime.isEmpty()) << c.data.left(8).toStdString();
        EXPECT_EQ(screen.documents()->showingParsingErrorAlert(), c.mime.isEmpty());
        if (accepted) {
            EXPECT_EQ(screen.documents()->selectedMimeType(), c.mime);
            EXPECT_EQ(screen.documents()->selectedFileData(), c.data);
        }
    }
    // One byte over the limit is what TicketPickerReader hands over for any larger file, so this
    // size must be refused and nothing stored.
    EXPECT_FALSE(screen.documents()->pickStatementFile(QByteArray(DashboardDocumentsController::maxPickedFileBytes + 1, '%')));
    EXPECT_FALSE(screen.documents()->selectedStatementData());
}

TEST_F(FinanceDashboardViewModelTest, StatusFlagsFollowTheRecomputedCards)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    EXPECT_FALSE(screen.headerFigures()->hasAnyCreditCard());
    EXPECT_FALSE(screen.headerFigures()->hasActiveCreditCardWithDebt());
    EXPECT_FALSE(screen.headerFigures()->hasEverRegisteredIncome());
    EXPECT_DOUBLE_EQ(screen.headerFigures()->balance(), screen.currentLiquidity() + screen.pendingIncome() - screen.pendingExpense());

    // The card's fields are set before the save that lets the screen recompute. The purchase of
    // 1500 against a limit of 1000 leaves it 500 over, which turns on the debt and over-limit
    // flags together.
    auto* card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
    card->creditLimit = 1000;
    card->statementDay = 20;
    card->paymentDay = 5;
    add(new FinanceTransaction(QStringLiteral("Pantalla"), 1500, at(2026, 6, 2), TransactionType::expense, nullptr, card));
    add(new FinanceTransaction(QStringLiteral("Nómina"), 9000, at(2026, 6, 1), TransactionType::income, nullptr, debit));
    saveAndSettle();
    EXPECT_TRUE(screen.headerFigures()->hasAnyCreditCard());
    EXPECT_TRUE(screen.headerFigures()->hasActiveCreditCardWithDebt());
    EXPECT_TRUE(screen.headerFigures()->hasAnyCreditCardOverLimit());
    EXPECT_TRUE(screen.headerFigures()->hasEverRegisteredIncome());
    EXPECT_FALSE(screen.headerFigures()->mainHeaderTitle().isEmpty());
    EXPECT_FALSE(screen.headerFigures()->currentPeriodDateString().isEmpty());
}

// The tour waits for two things: a pending movement and a reported target frame large enough to
// point at. Once dismissed it is marked as seen, and further frames are ignored.
TEST_F(FinanceDashboardViewModelTest, PendingMovementsStartThePendingSectionTutorialOnce)
{
    rent->requiresManualConfirmation = true;
    rent->date = at(2026, 1, 20);
    ASSERT_TRUE(context().save());
    auto& screen = makeScreen();
    screen.appear();
    settle();
    ASSERT_TRUE(screen.headerFigures()->hasPendingTransactions()) << "this month's rent (the 20th) waits for confirmation";
    EXPECT_FALSE(screen.transactionsForCategory(food).isEmpty());
    EXPECT_TRUE(screen.transactionsForCategory(nullptr).size() >= 1) << "the rent has no category";

    // The target must be larger than 20 by 20 points.
    screen.reportTutorialFrame(int(DashboardTutorialStep::keepMonthUpdated), QRectF(10, 300, 20, 40));
    settle();
    EXPECT_FALSE(screen.showingPendingSectionTutorial());
    // The limit is strict on each side: 20 wide fails above even with a height of 40, while 20.5
    // by 21 passes.
    screen.reportTutorialFrame(int(DashboardTutorialStep::keepMonthUpdated), QRectF(10, 300, 20.5, 21));
    settle();
    EXPECT_TRUE(screen.showingPendingSectionTutorial());
    EXPECT_EQ(screen.basis(), AccountingBasis::cash) << "the tour leaves the person's basis alone";
    EXPECT_EQ(screen.isPendingSectionExpanded(), std::optional<bool>(true));
    EXPECT_EQ(screen.pendingSectionTutorialStep(), DashboardTutorialStep::keepMonthUpdated);

    screen.pendingSectionTutorialDismissed();
    EXPECT_TRUE(screen.hasSeenPendingSectionTutorial());
    EXPECT_FALSE(screen.showingPendingSectionTutorial());
    screen.reportTutorialFrame(int(DashboardTutorialStep::keepMonthUpdated), QRectF(10, 300, 200, 100));
    settle();
    EXPECT_FALSE(screen.showingPendingSectionTutorial()) << "never again";
}

} // namespace

// Signals are counted per property, so that a binding on one value is not re-evaluated when
// another changes. The test stands after the unnamed namespace but can still name its suite class,
// because those names stay visible for the rest of the file.
TEST_F(FinanceDashboardViewModelTest, EachPublishedValueSignalsOnlyItsOwnChange)
{
    auto& screen = makeScreen();
    settle();
    QSignalSpy basis(&screen, &FinanceDashboardViewModel::basisChanged);
    QSignalSpy theme(&screen, &FinanceDashboardViewModel::appThemeColorChanged);
    QSignalSpy variables(&screen, &FinanceDashboardViewModel::showVariableEstimatesChanged);
    QSignalSpy month(&screen, &FinanceDashboardViewModel::selectedMonthChanged);
    QSignalSpy direction(&screen, &FinanceDashboardViewModel::monthTransitionDirectionChanged);
    QSignalSpy range(&screen, &FinanceDashboardViewModel::dateRangeModeChanged);

    screen.setBasis(AccountingBasis::accrual);
    settle();
    EXPECT_EQ(basis.count(), 1);
    EXPECT_TRUE(screen.isAccrual());
    EXPECT_EQ(theme.count(), 0);
    EXPECT_EQ(variables.count(), 0);

    prefs().setAppThemeColor(QStringLiteral("#FF9500"));
    settle();
    EXPECT_EQ(theme.count(), 1);
    EXPECT_EQ(basis.count(), 1);

    // The basis switch may already have signalled a month, so the step is measured against the
    // count so far. The step takes effect because commitments are in force; money at hand would
    // ignore it.
    const int monthsBefore = month.count();
    screen.stepMonth(-1);
    settle();
    EXPECT_EQ(month.count(), monthsBefore + 1);
    EXPECT_EQ(screen.monthTransitionDirection(), -1);
    EXPECT_EQ(direction.count(), 1);
    EXPECT_EQ(range.count(), 0);

    // Ends three days after the selected month's date. The range spy read 0 until here, so neither
    // the basis switch nor the month step passes through range mode.
    screen.setDateRange(screen.selectedMonth(), screen.selectedMonth().addingTimeInterval(86400 * 3));
    settle();
    EXPECT_TRUE(screen.isDateRangeMode());
    EXPECT_EQ(range.count(), 1);
}

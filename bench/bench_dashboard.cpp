#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include "BenchBrief.h"
#include "BenchTexts.h"
#include "Engine/Cards/CardStatement.h"
#include "App/AppFollowUps.h"
#include "Assistant/RiskAnalysis.h"
#include "HeavyStoreFile.h"
#include "Models/AppLinkParser.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Preferences.h"
#include "Platform/Text.h"
#include "Platform/UserNotificationCenter.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/Alerts/DashboardAlertsController.h"
#include "Views/Home/Assistant/DashboardScreenContextController.h"
#include "Views/Home/Cards/DashboardCardsStackController.h"
#include "Views/Home/Controls/DashboardAccountBarController.h"
#include "Views/Home/Controls/DashboardAccountPickerController.h"
#include "Views/Home/Controls/DashboardActionsController.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Header/DashboardHeaderFiguresController.h"
#include "Views/Home/Header/DashboardHeroController.h"
#include "Views/Home/Header/DashboardPeriodController.h"
#include "Views/Home/Header/DashboardStickyHeaderController.h"
#include "Views/Home/Layout/DashboardLayoutController.h"
#include "Views/Home/Layout/DashboardPanelController.h"
#include "Views/Home/Movements/MovementListController.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Views/Home/Sheets/DashboardNavigationController.h"
#include "Views/Home/Summary/DashboardSummaryCardsController.h"
#include "Views/Home/Tutorial/DashboardTutorialsController.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// The heavy user's records in a real store, and the home screen over its main context. The
// store's app home comes first, so that the sections below open their preferences inside it.
struct DashboardBench : bench::HeavyStoreFile {
    explicit DashboardBench(int movementScale, int historyScale = 1)
        : HeavyStoreFile(movementScale)
        , scale(movementScale)
        , history(historyScale)
    {
        addEarlierYears(historyScale);
        engine.settings().setHasSeenHomeTutorial(true);
        // The risk rules find nothing here; the check's own cost is not measured.
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        viewModel = std::make_unique<FinanceDashboardViewModel>(engine, container->mainContext(), board);
        viewModel->setAssistantInput(*assistantInput);
        viewModel->setServices(dashboardServices);
        // The sections the screen composes, following every recompute as they do in the app.
        screenContext.setScreen(viewModel.get());
        movements.setScreen(viewModel.get());
        // Delayed openers run at once.
        navigation.setScheduler([](int, std::function<void()> step) { step(); });
        navigation.setScreen(viewModel.get());
    }
    // The one-off movements of `historyScale - 1` more spans of five years before the heavy
    // user's, as many to a month: a longer history with the same months.
    void addEarlierYears(int historyScale)
    {
        if (historyScale <= 1)
            return;
        const Calendar cal(QStringLiteral("America/Mexico_City"));
        const Date start = *cal.date(2021, 6, 1);
        const double span = store->now.timeIntervalSince(start);
        const Date earliest = start.addingTimeInterval(-span * (historyScale - 1));
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> when(0, span * (historyScale - 1));
        ModelContext& context = container->mainContext();
        const AccountList& accounts = store->accounts;
        for (int i = 0; i < 20000 * (historyScale - 1); ++i) {
            FinanceAccount* a = accounts[int(rng() % 30)];
            const TransactionType type = i % 10 == 0 ? TransactionType::income : i % 25 == 0 ? TransactionType::transfer : TransactionType::expense;
            context.insert(new FinanceTransaction(QStringLiteral("Anterior %1").arg(i), 10 + i % 500, earliest.addingTimeInterval(when(rng)),
                type, store->categories[size_t(i % 40)], a, type == TransactionType::transfer ? accounts[int(rng() % 5)] : nullptr));
        }
        context.save();
        QCoreApplication::processEvents();
    }
    int scale;
    int history;
    DashboardServices dashboardServices;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<FinanceDashboardViewModel> viewModel;
    DashboardScreenContextController screenContext;
    MovementListController movements;
    DashboardNavigationController navigation;
};

// The bench in use; main() drops it while the application and the services' statics live.
std::unique_ptr<DashboardBench>& benchInUse()
{
    static std::unique_ptr<DashboardBench> b;
    return b;
}

// The heavy user's store, or one with `scale` times the one-off movements in its five years,
// or with `history` times its years; one lives at a time.
DashboardBench& dashboardBench(int scale = 1, int history = 1)
{
    std::unique_ptr<DashboardBench>& b = benchInUse();
    if (!b || b->scale != scale || b->history != history) {
        b.reset();
        b = std::make_unique<DashboardBench>(scale, history);
    }
    return *b;
}

// The screen's recomputes applied and engine calls made per iteration, counted from here to the
// end of the row. Every row reports the same counters, as a csv report takes its columns from
// the first row it prints.
class CountedRecomputes {
public:
    CountedRecomputes(benchmark::State& state, const FinanceDashboardViewModel& vm)
        : m_state(state)
        , m_vm(vm)
        , m_runs(vm.engineRuns())
        , m_calls(vm.engineCalls())
    {
    }
    CountedRecomputes(const CountedRecomputes&) = delete;
    CountedRecomputes& operator=(const CountedRecomputes&) = delete;
    ~CountedRecomputes()
    {
        m_state.counters["recomputes"] = benchmark::Counter(double(m_vm.engineRuns() - m_runs), benchmark::Counter::kAvgIterations);
        m_state.counters["engine"] = benchmark::Counter(double(m_vm.engineCalls() - m_calls), benchmark::Counter::kAvgIterations);
    }
    int runs() const { return m_vm.engineRuns() - m_runs; }

private:
    benchmark::State& m_state;
    const FinanceDashboardViewModel& m_vm;
    const int m_runs;
    const int m_calls;
};

// One recompute as the screen runs it: signature, engine, apply, list rebuild and the figures
// the header reads. The period alternates so that the signature never repeats.
void recompute(benchmark::State& state, AccountingBasis basis)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    vm.setBasis(basis);
    const Calendar cal = Calendar::current();
    const Date month = cal.startOfMonth(dashboardBench().store->now);
    int i = 0;
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        vm.setSelectedMonth(cal.addingMonths(i++ % 2, month));
        vm.calculateDerivedData();
        vm.runPendingRecompute();
        const DashboardHeaderFiguresController& header = *vm.headerFigures();
        benchmark::DoNotOptimize(header.mainHeaderAmountText());
        benchmark::DoNotOptimize(header.currentPeriodDateString());
        benchmark::DoNotOptimize(header.hasPendingTransactions());
        benchmark::DoNotOptimize(header.hasPeriodCreditPaymentShortfall());
        benchmark::DoNotOptimize(vm.sortedGroups().size());
    }
}

void BM_DashboardRecomputeCash(benchmark::State& state)
{
    recompute(state, AccountingBasis::cash);
}
BENCHMARK(BM_DashboardRecomputeCash)->Unit(benchmark::kMillisecond);

void BM_DashboardRecomputeAccrual(benchmark::State& state)
{
    recompute(state, AccountingBasis::accrual);
}
BENCHMARK(BM_DashboardRecomputeAccrual)->Unit(benchmark::kMillisecond);

// One saved edit of one account's movement, then what the screen runs for it: the change
// observers and the recompute they ask for, with the header's reads. The save is timed only
// with `withSave` (the store's write and what its notification runs, the bell among it).
void recomputeAfterEdit(benchmark::State& state, AccountingBasis basis, bool withSave = false, int scale = 1, int history = 1)
{
    DashboardBench& b = dashboardBench(scale, history);
    FinanceDashboardViewModel& vm = *b.viewModel;
    vm.setBasis(basis);
    vm.setSelectedMonth(Calendar::current().startOfMonth(b.store->now));
    QCoreApplication::processEvents();
    vm.calculateDerivedData();
    vm.runPendingRecompute();
    FinanceTransaction* edited = b.store->transactions.last();
    const CountedRecomputes counted(state, vm);
    int i = 0;
    for (auto _ : state) {
        if (!withSave)
            state.PauseTiming();
        edited->totalAmount += (i++ % 2) ? 1 : -1;
        b.container->mainContext().save();
        if (!withSave)
            state.ResumeTiming();
        QCoreApplication::processEvents();
        vm.runPendingRecompute();
        const DashboardHeaderFiguresController& header = *vm.headerFigures();
        benchmark::DoNotOptimize(header.mainHeaderAmountText());
        benchmark::DoNotOptimize(header.hasPendingTransactions());
        benchmark::DoNotOptimize(vm.sortedGroups().size());
    }
    if (counted.runs() < int(state.iterations()))
        state.SkipWithError("an edit did not recompute");
}

void BM_DashboardRecomputeAfterEditCash(benchmark::State& state)
{
    recomputeAfterEdit(state, AccountingBasis::cash);
}
BENCHMARK(BM_DashboardRecomputeAfterEditCash)->Unit(benchmark::kMillisecond);

void BM_DashboardRecomputeAfterEditAccrual(benchmark::State& state)
{
    recomputeAfterEdit(state, AccountingBasis::accrual);
}
BENCHMARK(BM_DashboardRecomputeAfterEditAccrual)->Unit(benchmark::kMillisecond);

// The other sections the screen's layout composes, following the screen while they live.
struct OtherSections {
    explicit OtherSections(FinanceDashboardViewModel* screen)
    {
        layout.setContainerWidth(390);
        layout.setContainerHeight(844);
        hero.setContainerWidth(390);
        picker.setContainerWidth(390);
        pending.setPendingSource(&darkHeader);
        for (DashboardSection* section : std::initializer_list<DashboardSection*> { &alerts, &cards, &darkHeader, &hero, &sticky,
                 &summary, &period, &tutorials, &accountBar, &picker, &actions, &layout, &panel, &pending, &hiddenEstimates })
            section->setScreen(screen);
        // The pending section's cards are read as its view reads them: at once and on each change.
        QObject::connect(&pending, &DashboardPendingController::cardsChanged, &pending,
            [this] { benchmark::DoNotOptimize(pending.cards().size()); });
        benchmark::DoNotOptimize(pending.cards().size());
    }
    DashboardAlertsController alerts;
    DashboardCardsStackController cards;
    DashboardDarkHeaderController darkHeader;
    DashboardHeroController hero;
    DashboardStickyHeaderController sticky;
    DashboardSummaryCardsController summary;
    DashboardPeriodController period;
    DashboardTutorialsController tutorials;
    DashboardAccountBarController accountBar;
    DashboardAccountPickerController picker;
    DashboardActionsController actions;
    DashboardLayoutController layout;
    DashboardPanelController panel;
    DashboardPendingController pending;
    // The list's hidden estimates, from a pending controller of their own.
    DashboardPendingController hiddenEstimates;
};

// The same edit with every section of the screen following it, the summary or the first
// account in the carousel.
void recomputeAfterEditAllSections(
    benchmark::State& state, AccountingBasis basis, double carousel, bool withSave = false, int scale = 1, int history = 1)
{
    FinanceDashboardViewModel& vm = *dashboardBench(scale, history).viewModel;
    vm.setCarouselProgress(carousel);
    {
        const OtherSections sections(&vm);
        recomputeAfterEdit(state, basis, withSave, scale, history);
    }
    vm.setCarouselProgress(-1);
}

void BM_DashboardRecomputeAfterEditAllSectionsCash(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::cash, -1);
}
BENCHMARK(BM_DashboardRecomputeAfterEditAllSectionsCash)->Unit(benchmark::kMillisecond);

void BM_DashboardRecomputeAfterEditAllSectionsAccrual(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::accrual, -1);
}
BENCHMARK(BM_DashboardRecomputeAfterEditAllSectionsAccrual)->Unit(benchmark::kMillisecond);

void BM_DashboardRecomputeAfterEditAllSectionsAccountShown(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::cash, 0);
}
BENCHMARK(BM_DashboardRecomputeAfterEditAllSectionsAccountShown)->Unit(benchmark::kMillisecond);

// The whole edit as the main thread runs it: the save with its notification, then the screen.
void BM_DashboardSavedEditAllSectionsCash(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::cash, -1, true);
}
BENCHMARK(BM_DashboardSavedEditAllSectionsCash)->Unit(benchmark::kMillisecond);

void BM_DashboardSavedEditAllSectionsAccrual(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::accrual, -1, true);
}
BENCHMARK(BM_DashboardSavedEditAllSectionsAccrual)->Unit(benchmark::kMillisecond);

// One movement's saved edit with the alert state live, as the home runs it: the risk rules
// wired as the app wires them, every card asking for its date alerts, the alerts section and
// the other sections following, then the save with its notification, the recompute and the
// risk check every save starts, to its stored outcome. The processor time is this thread's;
// the process's row adds the check's worker, which reads the store and runs the rules.
void savedEditWithLiveAlerts(benchmark::State& state, int scale = 1)
{
    DashboardBench& b = dashboardBench(scale);
    FinanceDashboardViewModel& vm = *b.viewModel;
    b.dashboardServices.analyzeRisks = [&b](ModelContext& reader, const QString& baseCurrency) {
        return FinancialRiskAnalysisEngine::analyzeStore(b.engine, reader, baseCurrency);
    };
    for (FinanceAccount* account : b.store->accounts)
        if (account->type() == AccountType::credit)
            account->notifyStatementAndPayment = true;
    b.container->mainContext().save();
    vm.setBasis(AccountingBasis::cash);
    vm.setSelectedMonth(Calendar::current().startOfMonth(b.store->now));
    FinanceTransaction* edited = b.store->transactions.last();
    const auto settle = [&vm] {
        QCoreApplication::processEvents();
        vm.runPendingRecompute();
        // The check the recompute queued, then its worker's outcome.
        QCoreApplication::processEvents();
        while (vm.isCheckingLiquidity())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    };
    // The app writes its preference files on a worker.
    PreferenceSuite::setWritesInBackground(true);
    {
        const OtherSections sections(&vm);
        // Twice: a check that ran over a change made meanwhile queues another.
        settle();
        settle();
        const int checksBefore = vm.alerts().automaticChecksStarted();
        int i = 0;
        const CountedRecomputes counted(state, vm);
        for (auto _ : state) {
            edited->totalAmount += (i++ % 2) ? 1 : -1;
            b.container->mainContext().save();
            settle();
        }
        if (vm.alerts().automaticChecksStarted() - checksBefore < int(state.iterations()))
            state.SkipWithError("an edit started no risk check");
        state.SetLabel(std::to_string(vm.storedAlerts().size()) + " alerts");
    }
    PreferenceSuite::setWritesInBackground(false);
    b.dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
}

void BM_DashboardSavedEditWithLiveAlerts(benchmark::State& state)
{
    savedEditWithLiveAlerts(state);
}
BENCHMARK(BM_DashboardSavedEditWithLiveAlerts)->Unit(benchmark::kMillisecond);

void BM_DashboardSavedEditWithLiveAlertsProcess(benchmark::State& state)
{
    savedEditWithLiveAlerts(state);
}
BENCHMARK(BM_DashboardSavedEditWithLiveAlertsProcess)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The risk check an edit starts once its recompute has applied, on this thread: the cards'
// debts and the commitments it decides on. The save, the recompute and the analysis on the
// worker with its outcome are not timed.
void BM_DashboardRiskCheckAfterEdit(benchmark::State& state)
{
    DashboardBench& b = dashboardBench();
    FinanceDashboardViewModel& vm = *b.viewModel;
    vm.setBasis(AccountingBasis::cash);
    vm.setSelectedMonth(Calendar::current().startOfMonth(b.store->now));
    FinanceTransaction* edited = b.store->transactions.last();
    const auto settle = [&vm] {
        QCoreApplication::processEvents();
        vm.runPendingRecompute();
        while (vm.isCheckingLiquidity())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    int i = 0;
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        state.PauseTiming();
        edited->totalAmount += (i++ % 2) ? 1 : -1;
        b.container->mainContext().save();
        settle();
        state.ResumeTiming();
        vm.alerts().checkLiquidity();
        state.PauseTiming();
        if (!vm.isCheckingLiquidity())
            state.SkipWithError("the check ran no analysis");
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DashboardRiskCheckAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(40));

// The current month only, recomputed after a simulated payment changes: the engine call,
// the apply step and the list rebuild, without the header's derived reads.
void BM_DashboardRecomputeCurrentMonth(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    vm.setBasis(AccountingBasis::cash);
    vm.setSelectedMonth(Calendar::current().startOfMonth(dashboardBench().store->now));
    const QUuid card = dashboardBench().store->accounts.first()->id;
    int i = 0;
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        vm.simulation().setPayment(card, 2026, 6, SimulatedAmount(100 + (i++ % 2)));
        vm.calculateDerivedData();
        vm.runPendingRecompute();
        benchmark::DoNotOptimize(vm.sortedGroups().size());
    }
}
BENCHMARK(BM_DashboardRecomputeCurrentMonth)->Unit(benchmark::kMillisecond);

// The header's derived figures and flags, read once each.
void BM_DashboardDerivedReads(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    vm.calculateDerivedData();
    vm.runPendingRecompute();
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        const DashboardHeaderFiguresController& header = *vm.headerFigures();
        benchmark::DoNotOptimize(header.mainHeaderAmountText());
        benchmark::DoNotOptimize(header.currentPeriodDateString());
        benchmark::DoNotOptimize(header.hasPendingTransactions());
        benchmark::DoNotOptimize(header.hasPeriodCreditPaymentShortfall());
    }
}
BENCHMARK(BM_DashboardDerivedReads)->Unit(benchmark::kMillisecond);

// The skipped call with unchanged inputs: the signature only.
void BM_DashboardUnchangedSignature(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    vm.calculateDerivedData();
    vm.runPendingRecompute();
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        vm.calculateDerivedData();
        benchmark::DoNotOptimize(vm.hasPendingRecompute());
    }
}
BENCHMARK(BM_DashboardUnchangedSignature)->Unit(benchmark::kMillisecond);

// A card statement link at the far end of the links' date window: the return to the root,
// the statement for that month and the breakdown sheet's model filled.
void BM_BreakdownLinkAtTheEndOfTheWindow(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    vm.calculateDerivedData();
    vm.runPendingRecompute();
    FinanceAccount* card = nullptr;
    for (FinanceAccount* account : vm.allAccounts())
        if (account->type() == AccountType::credit && account->paymentDay)
            card = account;
    const QVariantMap info { { QStringLiteral("accountId"), Text::uuidString(card->id) },
        { QStringLiteral("dateTimestamp"), AppLinkParser::latestLinkDate } };
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        dashboardBench().board.post(ShellNotifications::openTDCPaymentBreakdown, {}, info);
        if (!vm.details()->selectedTDCPaymentBreakdown())
            state.SkipWithError("the statement did not open");
        benchmark::DoNotOptimize(dashboardBench().movements.showingBreakdown());
    }
}
BENCHMARK(BM_BreakdownLinkAtTheEndOfTheWindow)->Unit(benchmark::kMillisecond);

// The heavy user's series and instalment purchases asking for their reminders and the cards
// for theirs, the editors' follow-ups wired as the app wires them, and notices delivered as
// they fall due. The first monthly series with reminders, to edit.
FinanceTransaction* seriesWithReminders(DashboardBench& b)
{
    static FinanceTransaction* series = [&b] {
        FinanceTransaction* first = nullptr;
        for (FinanceAccount* account : b.store->accounts)
            if (account->type() == AccountType::credit)
                account->notifyStatementAndPayment = true;
        for (FinanceTransaction* t : b.store->transactions) {
            if (!(t->isFixed || t->installments > 1))
                continue;
            t->hasReminders = true;
            if (!first && t->isFixed && t->recurrenceFrequency() == RecurrenceFrequency::monthly)
                first = t;
        }
        b.container->mainContext().save();
        b.services->store().adopt(b.container.get());
        AppFollowUps::wire(b.notifications);
        b.notifications.refreshAllAccountReminders(b.container->mainContext(), true);
        // As the app runs them: the file written and full refreshes made on workers.
        b.services->notificationCenter().setWritesInBackground(true);
        b.notifications.setRefreshesInBackground(true);
        b.services->notificationCenter().startDelivery();
        return first;
    }();
    return series;
}

// An edit of a monthly series with reminders saved from its editor, as a person saves it:
// the editor's save with its follow-ups, what the save leaves for the event loop, and the
// home screen with every section following it.
void BM_SaveEditOfSeriesWithReminders(benchmark::State& state)
{
    DashboardBench& b = dashboardBench();
    FinanceDashboardViewModel& vm = *b.viewModel;
    FinanceTransaction* series = seriesWithReminders(b);
    vm.setBasis(AccountingBasis::cash);
    vm.setSelectedMonth(Calendar::current().startOfMonth(b.store->now));
    const OtherSections sections(&vm);
    QCoreApplication::processEvents();
    vm.runPendingRecompute();
    int n = 0;
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        AddTransactionViewModel editor(b.container->mainContext(), b.services->settings(), { .transactionToEdit = series });
        // As the home's sheets hand theirs: the save's follow-ups ask it for the engine.
        ServicesLookup::hand(editor, b.engine);
        editor.onAppear();
        editor.title = QStringLiteral("Serie editada %1").arg(++n % 2);
        editor.evaluateDateChangeAndSave();
        if (!editor.isDismissed() || series->title != editor.title)
            state.SkipWithError("the edit did not save");
        QCoreApplication::processEvents();
        vm.runPendingRecompute();
        benchmark::DoNotOptimize(vm.headerFigures()->mainHeaderAmountText());
    }
    state.SetLabel(std::to_string(b.notifications.pendingIdentifiers().size()) + " pending");
}
BENCHMARK(BM_SaveEditOfSeriesWithReminders)->Unit(benchmark::kMillisecond);

// The engine's statement alone for the same card and month.
void BM_CardStatementAtTheEndOfTheWindow(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    FinanceAccount* card = dashboardBench().navigation.simulationCards().last();
    const Date month = Date::fromTimeIntervalSince1970(AppLinkParser::latestLinkDate);
    const CountedRecomputes counted(state, vm);
    for (auto _ : state)
        benchmark::DoNotOptimize(CardStatement::getCreditCardCutoffBreakdown(card, vm.allTransactions(), month, false, &vm.simulation()));
}
BENCHMARK(BM_CardStatementAtTheEndOfTheWindow)->Unit(benchmark::kMillisecond);

// Reads every row's view and menu, as a view showing the whole list would.
void readEveryRow(const MovementListModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        benchmark::DoNotOptimize(model.data(model.index(row), MovementListModel::ViewRole));
        benchmark::DoNotOptimize(model.data(model.index(row), MovementListModel::MenuRole));
    }
}

// Every row of the month's movements list, all accounts, presented from scratch: day headers,
// movement rows with their menus and receipt cards (all expanded). Must fit in one frame.
void BM_MovementRowsPresentMonth(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    vm.setBasis(AccountingBasis::cash);
    vm.setSelectedMonth(Calendar::current().startOfMonth(dashboardBench().store->now));
    vm.setCarouselProgress(-1);
    vm.calculateDerivedData();
    vm.runPendingRecompute();
    const MovementListModel& shown = *dashboardBench().movements.model();
    MovementListContext context = shown.context();
    for (const DailyTransactionGroup& group : vm.sortedGroups())
        for (const TransactionGroupItem& item : group.groupedItems)
            if (item.isTicket())
                context.expandedTickets.insert(item.ticketValue().ticketID);
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        MovementListModel model;
        model.setList(vm.sortedGroups(), context);
        readEveryRow(model);
    }
    state.SetLabel(std::to_string(shown.rowCount()) + " rows");
}
BENCHMARK(BM_MovementRowsPresentMonth)->Unit(benchmark::kMillisecond);

// A recompute that changes nothing the rows show: the list keeps every row (all of them read).
void BM_MovementRowsUnchangedRebuild(benchmark::State& state)
{
    FinanceDashboardViewModel& vm = *dashboardBench().viewModel;
    vm.calculateDerivedData();
    vm.runPendingRecompute();
    MovementListModel model;
    model.setList(vm.sortedGroups(), dashboardBench().movements.model()->context());
    readEveryRow(model);
    const CountedRecomputes counted(state, vm);
    for (auto _ : state) {
        model.setList(vm.sortedGroups(), dashboardBench().movements.model()->context());
        if (model.lastChangedRows() != 0)
            state.SkipWithError("an unchanged list replaced rows");
    }
}
BENCHMARK(BM_MovementRowsUnchangedRebuild)->Unit(benchmark::kMillisecond);

// The screen's queued work run turn by turn, as the event loop runs it, to the end; the longest
// turn's wall time in milliseconds.
double runQueuedTurns(FinanceDashboardViewModel& vm)
{
    double longest = 0;
    for (int turn = 0; turn == 0 || (vm.hasQueuedWork() && turn < 100000); ++turn) {
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::processEvents();
        vm.runPendingRecompute();
        longest = std::max(longest, double(timer.nsecsElapsed()) / 1e6);
    }
    return longest;
}

// What a search lists on the commitments basis must be every stored one-off movement whose
// title holds the text, once, whatever its month (the cash basis lists a card's payment, not its
// purchases).
bool listsEveryMatch(const DashboardBench& b, const QString& text)
{
    QStringList expected;
    for (const FinanceTransaction* t : b.store->transactions)
        if (!t->isFixed && t->installments <= 1 && t->title.get().contains(text))
            expected.append(t->title);
    QStringList listed;
    for (const DailyTransactionGroup& group : b.viewModel->sortedGroups())
        for (const TransactionGroupItem& item : group.groupedItems)
            if (!item.isTicket())
                listed.append(item.transaction().title);
    expected.sort();
    listed.sort();
    if (listed != expected)
        qWarning("listed %s, expected %s", qPrintable(listed.join(u',')), qPrintable(expected.join(u',')));
    return !expected.isEmpty() && listed == expected;
}

// A search as a person types it on the heavy user's home: the text set, then the screen's turns
// until the list is final. The longest turn is the stall a person feels.
class SearchTyping {
public:
    explicit SearchTyping(benchmark::State& state)
        : m_state(state)
        , m_bench(dashboardBench())
        , m_vm(*m_bench.viewModel)
    {
        m_vm.setBasis(AccountingBasis::accrual);
        m_vm.setSelectedMonth(Calendar::current().startOfMonth(m_bench.store->now));
        m_vm.setCarouselProgress(-1);
        runQueuedTurns(m_vm);
    }
    SearchTyping(const SearchTyping&) = delete;
    SearchTyping& operator=(const SearchTyping&) = delete;
    ~SearchTyping()
    {
        m_state.counters["longestTurnMs"] = benchmark::Counter(m_longest, benchmark::Counter::kAvgThreads);
        m_vm.search()->setSearchText({});
        runQueuedTurns(m_vm);
    }
    // One saved edit of a movement, not timed.
    void saveEdit()
    {
        m_state.PauseTiming();
        FinanceTransaction* edited = m_bench.store->transactions.last();
        edited->totalAmount += (m_edits++ % 2) ? 1 : -1;
        m_bench.container->mainContext().save();
        m_state.ResumeTiming();
    }
    void settle() { m_longest = std::max(m_longest, runQueuedTurns(m_vm)); }
    void type(const QString& text)
    {
        m_vm.search()->setSearchText(text);
        settle();
    }
    void clear()
    {
        m_state.PauseTiming();
        m_vm.search()->setSearchText({});
        runQueuedTurns(m_vm);
        m_state.ResumeTiming();
    }
    void check(const QString& text)
    {
        m_state.PauseTiming();
        if (!listsEveryMatch(m_bench, text)) {
            m_state.SkipWithError("the search did not list every movement of every month holding its text");
            return;
        }
        m_state.ResumeTiming();
    }

private:
    benchmark::State& m_state;
    DashboardBench& m_bench;
    FinanceDashboardViewModel& m_vm;
    double m_longest = 0;
    int m_edits = 0;
};

// The first keystroke of a search after a save: the list of every month holding the text.
void BM_SearchFirstKeystroke(benchmark::State& state)
{
    SearchTyping typing(state);
    const QString text = QStringLiteral("Movimiento 1234");
    for (auto _ : state) {
        typing.clear();
        typing.saveEdit();
        state.PauseTiming();
        typing.settle();
        state.ResumeTiming();
        typing.type(text);
        typing.check(text);
    }
}
BENCHMARK(BM_SearchFirstKeystroke)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// A save while a search is shown, then the next keystroke: the recompute, and the list again.
void BM_SearchKeystrokeAfterSave(benchmark::State& state)
{
    SearchTyping typing(state);
    const QString texts[] = { QStringLiteral("Movimiento 1234"), QStringLiteral("Movimiento 123") };
    typing.type(texts[1]);
    int i = 0;
    for (auto _ : state) {
        typing.saveEdit();
        typing.settle();
        const QString& text = texts[i++ % 2];
        typing.type(text);
        typing.check(text);
    }
}
BENCHMARK(BM_SearchKeystrokeAfterSave)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// A keystroke with every month's list already made.
void BM_SearchKeystrokeSpanMade(benchmark::State& state)
{
    SearchTyping typing(state);
    const QString texts[] = { QStringLiteral("Movimiento 1234"), QStringLiteral("Movimiento 12345") };
    typing.type(texts[1]);
    int i = 0;
    for (auto _ : state) {
        const QString& text = texts[i++ % 2];
        typing.type(text);
        typing.check(text);
    }
}
BENCHMARK(BM_SearchKeystrokeSpanMade)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

// The edits above on a store with five times the one-off movements (about 100,300): what grows
// with the store. Last, as their store replaces the heavy user's.
void BM_DashboardRecomputeAfterEditCash5x(benchmark::State& state)
{
    recomputeAfterEdit(state, AccountingBasis::cash, false, 5);
}
BENCHMARK(BM_DashboardRecomputeAfterEditCash5x)->Unit(benchmark::kMillisecond);

void BM_DashboardRecomputeAfterEditAccrual5x(benchmark::State& state)
{
    recomputeAfterEdit(state, AccountingBasis::accrual, false, 5);
}
BENCHMARK(BM_DashboardRecomputeAfterEditAccrual5x)->Unit(benchmark::kMillisecond);

void BM_DashboardRecomputeAfterEditAllSectionsCash5x(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::cash, -1, false, 5);
}
BENCHMARK(BM_DashboardRecomputeAfterEditAllSectionsCash5x)->Unit(benchmark::kMillisecond);

void BM_DashboardSavedEditAllSectionsCash5x(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::cash, -1, true, 5);
}
BENCHMARK(BM_DashboardSavedEditAllSectionsCash5x)->Unit(benchmark::kMillisecond);

// The saved edit with the alert state live at five times the one-off movements: a save's work
// on the main thread and in the whole process, which should not grow with the store.
void BM_DashboardSavedEditWithLiveAlerts5x(benchmark::State& state)
{
    savedEditWithLiveAlerts(state, 5);
}
BENCHMARK(BM_DashboardSavedEditWithLiveAlerts5x)->Unit(benchmark::kMillisecond);

void BM_DashboardSavedEditWithLiveAlertsProcess5x(benchmark::State& state)
{
    savedEditWithLiveAlerts(state, 5);
}
BENCHMARK(BM_DashboardSavedEditWithLiveAlertsProcess5x)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same edits on a store with five times the heavy user's years (about 100,300 movements,
// as many to a month): what grows with the store and not with the month shown. Last, as above.
void BM_DashboardRecomputeAfterEditCash5xYears(benchmark::State& state)
{
    recomputeAfterEdit(state, AccountingBasis::cash, false, 1, 5);
}
BENCHMARK(BM_DashboardRecomputeAfterEditCash5xYears)->Unit(benchmark::kMillisecond);

void BM_DashboardRecomputeAfterEditAccrual5xYears(benchmark::State& state)
{
    recomputeAfterEdit(state, AccountingBasis::accrual, false, 1, 5);
}
BENCHMARK(BM_DashboardRecomputeAfterEditAccrual5xYears)->Unit(benchmark::kMillisecond);

void BM_DashboardSavedEditAllSectionsCash5xYears(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::cash, -1, true, 1, 5);
}
BENCHMARK(BM_DashboardSavedEditAllSectionsCash5xYears)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchInUse().reset();
    benchmark::Shutdown();
    return 0;
}

namespace {

// The whole saved edit on the accrual basis at five times the one-off movements.
void BM_DashboardSavedEditAllSectionsAccrual5x(benchmark::State& state)
{
    recomputeAfterEditAllSections(state, AccountingBasis::accrual, -1, true, 5);
}
BENCHMARK(BM_DashboardSavedEditAllSectionsAccrual5x)->Unit(benchmark::kMillisecond);

} // namespace

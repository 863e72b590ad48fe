#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "Assistant/RiskAnalysis.h"
#include "Engine/MovementIndexState.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/FinanceObjective.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Views/Home/Alerts/DashboardAlertRules.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/Alerts/DashboardAlertsController.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardSignatures.h"
#include "Models/VariableRecurringExpense.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"
#include "Models/FinanceContainerProvider.h"
#include "Support/TestEnvironment.h"

namespace {

// One of a series of edits, with how many whole readings of the movements it brings.
struct Edit {
    const char* what;
    std::function<void()> change;
    int wholeReadings;
};

// The home screen's alerts over a real store: a user past set-up (income registered, five
// expenses, two accounts) and the risk analysis replaced by a scripted double.
class DashboardAlertsTest : public FinanceDashboardFixture {
protected:
    // Lets a started risk check finish (its analysis runs on a worker thread).
    void waitForCheck(FinanceDashboardViewModel& screen)
    {
        QElapsedTimer timer;
        timer.start();
        while (screen.isCheckingLiquidity() && timer.elapsed() < 5000)
            testing_support::serveDueEvents();
        settle();
    }
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        DashboardServices& services = dashboardServices;
        services.analyzeRisks = [this](ModelContext& reader, const QString&) {
            ++analyses;
            readerAccounts = int(reader.fetch<FinanceAccount>().size());
            return scripted;
        };
        services.buildDashboardAIContext = [](DashboardState&) { return AIContextData {}; };
        services.startAssistantAnswer = [this](AIChatSession& session, const QString& prompt, const std::optional<AIContextData>& context,
                                            ModelContext&, std::function<void(const QString&)>) {
            started.append({ session.id, prompt });
            EXPECT_TRUE(context.has_value());
        };
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }
    // Income and enough expenses that the user is past set-up.
    void pastSetUp()
    {
        add(new FinanceTransaction(QStringLiteral("Sueldo"), 9000, at(2026, 6, 1), TransactionType::income, nullptr, debit));
        for (int i = 0; i < 4; ++i)
            add(new FinanceTransaction(QStringLiteral("Gasto"), 10, at(2026, 6, 2 + i), TransactionType::expense, nullptr, debit));
        saveAndSettle();
    }
    QList<AppAlert*> stored() { return vm->storedAlerts(); }
    // A card with a limit of 20,000 that asks for its date alerts.
    FinanceAccount* alertingCard(const QString& name, int statementDay, int paymentDay)
    {
        auto* card = add(new FinanceAccount(name, AccountType::credit, 0));
        card->statementDay = statementDay;
        card->paymentDay = paymentDay;
        card->creditLimit = 20000;
        card->notifyStatementAndPayment = true;
        return card;
    }

    // Each edit made and saved in turn, the screen settled, then `after` it.
    template<size_t N>
    void saveEach(const Edit (&edits)[N], const std::function<void(const Edit&)>& after)
    {
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.what);
            edit.change();
            ASSERT_TRUE(context().save());
            settle();
            after(edit);
        }
    }
    // The store as another process opens it.
    std::unique_ptr<ModelContainer> openedElsewhere() const
    {
        StoreError error;
        std::unique_ptr<ModelContainer> other
            = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("other"), storePath(), true }, &error);
        EXPECT_TRUE(other) << error.toString().toStdString();
        return other;
    }
    // Another process changes a movement's amount, and `reader` reads what it wrote.
    static void writeElsewhere(ModelContainer& other, ModelContext& reader)
    {
        ModelContext& c = other.mainContext();
        c.fetch<FinanceTransaction>().constFirst()->totalAmount += 1000;
        ASSERT_TRUE(c.save());
        reader.refreshIfStoreChanged();
    }

    QList<LiquidityAlert> scripted;
    int analyses = 0;
    int readerAccounts = 0;
    QList<std::pair<QUuid, QString>> started;
};

} // namespace

TEST_F(DashboardAlertsTest, RiskAlertsMirrorCountDismissAndRestore)
{
    pastSetUp();
    prefs().setLiquidityAlertsData(LiquidityAlerts::encode({ { QStringLiteral("high"), QStringLiteral("Gastas más de lo que ganas") } }));
    prefs().setLastLiquidityCheckDate(Date::now().timeIntervalSince1970() - 60);
    prefs().setLastLiquidityModelUsed(QStringLiteral("Motor de Riesgo Financiero"));
    FinanceDashboardViewModel& screen = makeScreen();
    DashboardAlerts& alerts = screen.alerts();
    ASSERT_FALSE(screen.headerFigures()->isUserInInitialSetupOrMissingIncome());
    ASSERT_TRUE(alerts.syncAlertsToDB());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored()[0]->isLiquidityAlert);
    EXPECT_EQ(stored()[0]->title, QStringLiteral("Alerta de Liquidez"));
    EXPECT_EQ(screen.totalAlertsCount(), 1);

    alerts.dismissAlert(QStringLiteral("Gastas más de lo que ganas"));
    EXPECT_TRUE(screen.showingFirstAlertDismissalTutorial());
    EXPECT_TRUE(prefs().hasSeenFirstAlertDismissalTutorial());
    EXPECT_EQ(screen.totalAlertsCount(), 0);
    EXPECT_TRUE(alerts.dismissedAlertIds().contains(QStringLiteral("Gastas más de lo que ganas")));
    // Stored through a fresh context.
    const auto reader = freshContext();
    EXPECT_TRUE(reader->fetch<AppAlert>().first()->dismissedDate.has_value());

    // Later dismissals never raise the explanation again; an id without a record still counts.
    screen.setShowingFirstAlertDismissalTutorial(false);
    alerts.dismissAlert(QStringLiteral("payment-x-2026-6"));
    EXPECT_FALSE(screen.showingFirstAlertDismissalTutorial());
    EXPECT_EQ(alerts.dismissedAlertIds().size(), 2);

    alerts.restoreAlert(QStringLiteral("Gastas más de lo que ganas"));
    EXPECT_EQ(screen.totalAlertsCount(), 1);
    EXPECT_FALSE(alerts.dismissedAlertIds().contains(QStringLiteral("Gastas más de lo que ganas")));
    EXPECT_FALSE(screen.showingFirstAlertDismissalTutorial());

    // A mirroring that changes nothing writes nothing.
    const int saves = int(freshContext()->fetch<AppAlert>().size());
    EXPECT_TRUE(alerts.syncAlertsToDB());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(int(freshContext()->fetch<AppAlert>().size()), saves);

    // Other stored risks, then none: the mirror, the count and the messages follow each.
    prefs().setLiquidityAlertsData(LiquidityAlerts::encode({ { QStringLiteral("high"), QStringLiteral("Otro riesgo") },
        { QStringLiteral("high"), QStringLiteral("Y otro más") } }));
    EXPECT_TRUE(alerts.syncAlertsToDB());
    EXPECT_EQ(screen.totalAlertsCount(), 2);
    ASSERT_EQ(alerts.liquidityAlerts().size(), 2);
    EXPECT_EQ(alerts.liquidityAlerts().at(0).message, QStringLiteral("Otro riesgo"));
    EXPECT_EQ(stored().size(), 2);
    prefs().setLiquidityAlertsData({});
    EXPECT_TRUE(alerts.syncAlertsToDB());
    EXPECT_EQ(screen.totalAlertsCount(), 0);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(DashboardAlertsTest, CheckOutcomesAndReEntry)
{
    pastSetUp();
    scripted = { { QStringLiteral("high"), QStringLiteral("Tu liquidez no alcanza") }, { QStringLiteral("high"), QStringLiteral("Gastas 35,000") } };
    FinanceDashboardViewModel& screen = makeScreen();
    DashboardAlerts& alerts = screen.alerts();
    // The first appearance starts one check; a second start while it runs does nothing.
    screen.appear();
    EXPECT_TRUE(screen.isCheckingLiquidity());
    alerts.checkLiquidity(true);
    waitForCheck(screen);
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(readerAccounts, 2);
    EXPECT_FALSE(screen.isCheckingLiquidity());
    // Only the valid alert is kept, with the engine's name, the stamp and the signature.
    const auto kept = LiquidityAlerts::decode(prefs().liquidityAlertsData());
    ASSERT_TRUE(kept && kept->size() == 1);
    EXPECT_EQ(kept->front().message, QStringLiteral("Tu liquidez no alcanza"));
    EXPECT_EQ(prefs().lastLiquidityModelUsed(), QStringLiteral("Motor de Riesgo Financiero"));
    EXPECT_EQ(prefs().lastLiquidityCheckDate(), Date::now().timeIntervalSince1970());
    EXPECT_EQ(prefs().lastLiquidityCheckHash(), screen.liquidityDataSignature());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0]->date, Date::now());
    // Our own stored alerts no longer start a check at every recompute.
    EXPECT_FALSE(alerts.shouldRunAutomaticLiquidityCheck());

    // The analysis finds nothing: the stored alerts and every risk record go.
    scripted.clear();
    alerts.checkLiquidity();
    waitForCheck(screen);
    EXPECT_EQ(analyses, 2);
    EXPECT_TRUE(prefs().liquidityAlertsData().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(prefs().lastLiquidityModelUsed(), QStringLiteral("Motor de Riesgo Financiero"));
}

// No context for the worker's read (memory ran out): the check ends without an analysis, says
// so and keeps the alerts shown; the next check runs.
TEST_F(DashboardAlertsTest, ACheckWithoutAContextSaysSoAndKeepsTheAlerts)
{
    pastSetUp();
    scripted = { { QStringLiteral("high"), QStringLiteral("Tu liquidez no alcanza") } };
    // The alerts an earlier screen's check stored.
    makeScreen().alerts().checkLiquidity(true);
    waitForCheck(*vm);
    const QByteArray shown = prefs().liquidityAlertsData();
    ASSERT_FALSE(shown.isEmpty());

    // A screen whose worker cannot have a context of the store.
    FinanceDashboardViewModel& screen = makeScreen();
    DashboardAlerts& alerts = screen.alerts();
    scripted.clear();
    ModelContainer::failContextsForTesting(true);
    testing::internal::CaptureStderr();
    alerts.checkLiquidity(true);
    waitForCheck(screen);
    const std::string log = testing::internal::GetCapturedStderr();
    ModelContainer::failContextsForTesting(false);
    EXPECT_FALSE(screen.isCheckingLiquidity());
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(prefs().liquidityAlertsData(), shown);
    EXPECT_NE(log.find("the liquidity alerts could not be checked: out of memory"), std::string::npos) << log;

    alerts.checkLiquidity(true);
    waitForCheck(screen);
    EXPECT_EQ(analyses, 2);
    EXPECT_TRUE(prefs().liquidityAlertsData().isEmpty());
}

// The worker keeps its context of the store from one check to the next: each check reads what
// was saved since the last one, by the screen's context, by another context of the store and by
// another writer of the file (another process), new movements and edits alike.
TEST_F(DashboardAlertsTest, EachCheckReadsWhatEveryWriterSavedSinceTheLast)
{
    pastSetUp();
    struct Read {
        int movements = 0;
        double total = 0;
    };
    const auto read = std::make_shared<Read>();
    dashboardServices.analyzeRisks = [this, read](ModelContext& reader, const QString&) {
        ++analyses;
        *read = {};
        for (const FinanceTransaction* t : reader.fetch<FinanceTransaction>()) {
            ++read->movements;
            read->total += t->totalAmount;
        }
        return QList<LiquidityAlert> {};
    };
    FinanceDashboardViewModel& screen = makeScreen();
    const auto check = [&] {
        screen.alerts().checkLiquidity(true);
        waitForCheck(screen);
    };
    const auto storedMovements = [&] {
        Read r;
        const std::unique_ptr<ModelContext> look = freshContext();
        for (const FinanceTransaction* t : look->fetch<FinanceTransaction>()) {
            ++r.movements;
            r.total += t->totalAmount;
        }
        return r;
    };
    check();
    ASSERT_EQ(read->movements, storedMovements().movements);

    std::unique_ptr<ModelContext> other = freshContext();
    StoreError error;
    std::unique_ptr<ModelContainer> otherProcess
        = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("other"), storePath(), true }, &error);
    ASSERT_TRUE(otherProcess) << error.toString().toStdString();
    struct Writer {
        const char* name;
        std::function<ModelContext&()> context;
    };
    const Writer writers[] = {
        { "the screen's context", [&]() -> ModelContext& { return context(); } },
        { "another context of the store", [&]() -> ModelContext& { return *other; } },
        { "another writer of the file", [&]() -> ModelContext& { return otherProcess->mainContext(); } },
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        ModelContext& c = writer.context();
        FinanceAccount* account = c.fetch<FinanceAccount>().constFirst();
        c.insert(new FinanceTransaction(QStringLiteral("Café"), 45, Date::now().addingTimeInterval(-60), TransactionType::expense, nullptr, account));
        c.fetch<FinanceTransaction>().constFirst()->totalAmount += 1000;
        ASSERT_TRUE(c.save());
        settle();
        check();
        const Read stored = storedMovements();
        EXPECT_EQ(read->movements, stored.movements);
        EXPECT_DOUBLE_EQ(read->total, stored.total);
    }

    // A check after the screen's save reads the rows the save changed, not the store again: with
    // reads failing after a few rows, it still reads the save.
    const int analysed = analyses;
    ModelContext::failNextMergeAfterRows(4);
    add(new FinanceTransaction(QStringLiteral("Taxi"), 120, Date::now().addingTimeInterval(-30), TransactionType::expense, nullptr, debit));
    lunch->totalAmount += 7;
    const bool saved = context().save();
    settle();
    check();
    ModelContext::failNextMergeAfterRows(-1);
    ASSERT_TRUE(saved);
    EXPECT_GT(analyses, analysed);
    const Read stored = storedMovements();
    EXPECT_EQ(read->movements, stored.movements);
    EXPECT_DOUBLE_EQ(read->total, stored.total);
}

// The risk check's stamp of what it read follows each save by the records it changed, and says
// what a reading of the whole store says after every kind of edit; another writer of the file,
// whose rows no notice names, has the movements read whole again.
TEST_F(DashboardAlertsTest, EachEditsStampIsWhatAWholeReadingStamps)
{
    pastSetUp();
    FinanceAccount* card = alertingCard(QStringLiteral("Tarjeta"), 10, 28);
    ASSERT_TRUE(context().save());
    FinanceDashboardViewModel& screen = makeScreen();
    const auto check = [&] {
        const int before = analyses;
        screen.alerts().checkLiquidity(true);
        waitForCheck(screen);
        EXPECT_GT(analyses, before);
    };
    const auto wholeStamp = [&] {
        const std::unique_ptr<ModelContext> look = freshContext();
        return DashboardSignatures::liquidityData(
            look->fetch<FinanceTransaction>(), look->fetch<FinanceAccount>(), look->fetch<VariableRecurringExpense>());
    };
    // A reader of the store's own beside the screen's, following its notices as the check's does.
    const std::unique_ptr<ModelContext> reader = freshContext();
    DashboardSignatures::KeptTransactions kept;
    QObject::connect(reader.get(), &ModelContext::recordsChanged, reader.get(), [&kept](const RecordChanges& changes) { kept.note(changes); });
    check();
    ASSERT_EQ(kept.of(reader->fetch<FinanceTransaction>()), DashboardSignatures::transactions(reader->fetch<FinanceTransaction>()));
    EXPECT_EQ(prefs().lastLiquidityCheckHash(), wholeStamp());

    const std::unique_ptr<ModelContainer> otherProcess = openedElsewhere();
    ASSERT_TRUE(otherProcess);
    FinanceTransaction* taxi = nullptr;
    const Edit edits[] = {
        { "a new movement", [&] {
             taxi = add(new FinanceTransaction(QStringLiteral("Taxi"), 120, Date::now().addingTimeInterval(-60), TransactionType::expense, nullptr, debit));
         }, 1 },
        { "an amount", [&] { lunch->totalAmount += 7; }, 1 },
        { "another account", [&] { taxi->account = cash; }, 1 },
        { "a card payment", [&] {
             add(new FinanceTransaction(QStringLiteral("Pago tarjeta"), 500, Date::now().addingTimeInterval(-30), TransactionType::transfer, nullptr, debit))
                 ->destinationAccount = card;
         }, 1 },
        { "a card expense", [&] {
             add(new FinanceTransaction(QStringLiteral("Súper"), 800, Date::now().addingTimeInterval(-20), TransactionType::expense, nullptr, card));
         }, 1 },
        { "a deletion", [&] { context().remove(taxi); }, 1 },
        { "another writer of the file", [&] { writeElsewhere(*otherProcess, *reader); }, 2 },
    };
    saveEach(edits, [&](const Edit& edit) {
        check();
        const QList<FinanceTransaction*> movements = reader->fetch<FinanceTransaction>();
        EXPECT_EQ(kept.of(movements), DashboardSignatures::transactions(movements));
        EXPECT_EQ(kept.wholeReadings(), edit.wholeReadings);
        EXPECT_EQ(prefs().lastLiquidityCheckHash(), wholeStamp());
    });
}

// The risk figures read off a state that follows a reader's notices (the risk check keeps one
// beside its reader) are, after every kind of edit, what a whole pass over a fresh reading of
// the store gives: each account's balance and card debts, the recurring summary and the alerts;
// the screen's own check stores the alerts a whole pass raises. Only another writer of the file,
// whose rows no notice names, has the movements read whole again.
TEST_F(DashboardAlertsTest, EachEditsRiskFiguresAreWhatAWholePassGives)
{
    dashboardServices.analyzeRisks = [this](ModelContext& readContext, const QString& baseCurrency) {
        return FinancialRiskAnalysisEngine::analyzeStore(engine, readContext, baseCurrency);
    };
    pastSetUp();
    FinanceAccount* card = alertingCard(QStringLiteral("Tarjeta"), 10, 28);
    FinanceAccount* savings = add(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::digital, 3000));
    auto* gym = add(new FinanceTransaction(QStringLiteral("Gimnasio"), 450, at(2026, 1, 12), TransactionType::expense, nullptr, card));
    gym->isFixed = true;
    auto* laptop = add(new FinanceTransaction(QStringLiteral("Laptop"), 12000, at(2026, 4, 20), TransactionType::expense, nullptr, card));
    laptop->installments = 6;
    add(new FinanceTransaction(QStringLiteral("Cena"), 845.5, at(2026, 5, 14), TransactionType::expense, food, card));
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    const QString base = screen.baseCurrencyCode();

    // A reader of the store's own beside the screen's, indexed as the check's is.
    const std::unique_ptr<ModelContext> reader = freshContext();
    MovementIndexState kept;
    kept.build(*reader, reader->fetch<FinanceTransaction>());
    const auto byId = [](const QList<FinanceAccount*>& accounts, const QUuid& id) -> FinanceAccount* {
        const auto found = std::find_if(accounts.begin(), accounts.end(), [&id](const FinanceAccount* a) { return a->id == id; });
        return found == accounts.end() ? nullptr : *found;
    };
    const auto ids = [](const QList<FinanceTransaction*>& list) {
        QList<QUuid> out;
        for (const FinanceTransaction* t : list)
            out.append(t->id);
        return out;
    };
    QSet<QByteArray> outcomes;
    const auto compare = [&] {
        const Date now = Clock::now();
        const QList<FinanceTransaction*> movements = reader->fetch<FinanceTransaction>();
        const QList<FinanceAccount*> accounts = reader->fetch<FinanceAccount>();
        const EngineRiskFigures incremental(engine, movements, reader->fetch<VariableRecurringExpense>(), base, now, &kept);
        const std::unique_ptr<ModelContext> look = freshContext();
        const QList<FinanceTransaction*> all = look->fetch<FinanceTransaction>();
        const EngineRiskFigures whole(engine, all, look->fetch<VariableRecurringExpense>(), base, now);
        for (FinanceAccount* a : look->fetch<FinanceAccount>()) {
            SCOPED_TRACE(a->name.get().toStdString());
            FinanceAccount* mine = byId(accounts, a->id);
            ASSERT_TRUE(mine);
            EXPECT_DOUBLE_EQ(incremental.balance(*mine), whole.balance(*a));
            if (a->type() != AccountType::credit)
                continue;
            EXPECT_DOUBLE_EQ(incremental.cardDebt(*mine), whole.cardDebt(*a));
            EXPECT_DOUBLE_EQ(incremental.cardDebtAtCutoff(*mine), whole.cardDebtAtCutoff(*a));
        }
        const RecurringCalculationSummary mine = incremental.recurringSummary(true);
        const RecurringCalculationSummary theirs = whole.recurringSummary(true);
        EXPECT_EQ(ids(mine.allActiveFixedTransactions), ids(theirs.allActiveFixedTransactions));
        EXPECT_EQ(ids(mine.installmentTransactions), ids(theirs.installmentTransactions));
        EXPECT_DOUBLE_EQ(mine.monthlyTotalExpense, theirs.monthlyTotalExpense);
        EXPECT_DOUBLE_EQ(mine.monthlyTotalIncome, theirs.monthlyTotalIncome);
        EXPECT_DOUBLE_EQ(mine.totalInstallmentExpense, theirs.totalInstallmentExpense);
        const QList<LiquidityAlert> fresh = FinancialRiskAnalysisEngine::analyzeStore(engine, *look, base);
        EXPECT_EQ(LiquidityAlerts::encode(FinancialRiskAnalysisEngine::analyzeAllRisks(engine, accounts, movements,
                      reader->fetch<VariableRecurringExpense>(), reader->fetch<FinanceObjective>(), base, &kept)),
            LiquidityAlerts::encode(fresh));
        // The screen's check, on its own thread and reader, stores what the whole pass raises.
        screen.alerts().checkLiquidity(true);
        waitForCheck(screen);
        QList<LiquidityAlert> valid;
        for (const LiquidityAlert& alert : fresh)
            if (screen.alerts().isAlertValidForCurrentState(alert))
                valid.append(alert);
        EXPECT_EQ(prefs().liquidityAlertsData(), valid.isEmpty() ? QByteArray() : LiquidityAlerts::encode(valid));
        outcomes.insert(LiquidityAlerts::encode(fresh));
    };
    compare();
    const int rebuilds = kept.rebuilds();

    const std::unique_ptr<ModelContainer> otherProcess = openedElsewhere();
    ASSERT_TRUE(otherProcess);
    FinanceTransaction* taxi = nullptr;
    const Edit edits[] = {
        { "a card purchase", [&] {
             add(new FinanceTransaction(QStringLiteral("Pantalla"), 9000, Date::now().addingTimeInterval(-40), TransactionType::expense, food, card));
         }, 0 },
        { "a new movement", [&] {
             taxi = add(new FinanceTransaction(QStringLiteral("Taxi"), 120, Date::now().addingTimeInterval(-60), TransactionType::expense, nullptr, debit));
         }, 0 },
        { "an amount", [&] { lunch->totalAmount += 7; }, 0 },
        // Enough to pay the laptop off: its plan stops running.
        { "a card payment", [&] {
             add(new FinanceTransaction(QStringLiteral("Pago tarjeta"), 13000, Date::now().addingTimeInterval(-30), TransactionType::transfer, nullptr, debit))
                 ->destinationAccount = card;
         }, 0 },
        { "a series confirmation", [&] {
             ASSERT_TRUE(engine.automation().confirmOccurrence(gym, at(2026, 6, 12), at(2026, 6, 12), std::nullopt, context()));
         }, 0 },
        { "an income into savings", [&] {
             add(new FinanceTransaction(QStringLiteral("Bono"), 20000, Date::now().addingTimeInterval(-10), TransactionType::income, nullptr, savings));
         }, 0 },
        { "another account", [&] { taxi->account = cash; }, 0 },
        { "an account's opening balance and a card's limit", [&] {
             debit->initialBalance = 50;
             card->creditLimit = 9000;
         }, 0 },
        { "a deletion", [&] { context().remove(taxi); }, 0 },
        { "another writer of the file", [&] { writeElsewhere(*otherProcess, *reader); }, 1 },
    };
    saveEach(edits, [&](const Edit& edit) {
        compare();
        EXPECT_EQ(kept.rebuilds(), rebuilds + edit.wholeReadings);
    });
    // The edits moved the alerts: the figures compared are live ones.
    EXPECT_GT(outcomes.size(), 2);
}

// The analysis reads the screen's store on its worker: a screen closed meanwhile goes only
// once the analysis is done, so the store it reads outlives it.
TEST_F(DashboardAlertsTest, AClosedScreenWaitsForItsRunningCheck)
{
    pastSetUp();
    struct Progress {
        std::atomic<bool> reading = false;
        std::atomic<bool> done = false;
        std::atomic<int> accounts = 0;
    };
    const auto progress = std::make_shared<Progress>();
    dashboardServices.analyzeRisks = [progress](ModelContext& reader, const QString&) {
        progress->reading = true;
        QThread::msleep(300);
        progress->accounts = int(reader.fetch<FinanceAccount>().size());
        progress->done = true;
        return QList<LiquidityAlert> {};
    };
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    ASSERT_TRUE(screen.isCheckingLiquidity());
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->reading.load(); }, 60000));
    vm.reset();
    EXPECT_TRUE(progress->done);
    EXPECT_EQ(progress->accounts, 2);
    // Keeps the store for a worker still running.
    while (!progress->done)
        QThread::yieldCurrentThread();
}

// A save made while a check reads the store is checked again once that check is over: the
// alerts follow the records the screen holds, not those the worker happened to read.
TEST_F(DashboardAlertsTest, ASaveWhileTheCheckRunsIsCheckedAgain)
{
    pastSetUp();
    struct Reads {
        std::atomic<bool> hold = true;
        std::atomic<bool> reading = false;
        std::atomic<int> analyses = 0;
        std::atomic<int> lastMovements = 0;
    };
    const auto reads = std::make_shared<Reads>();
    dashboardServices.analyzeRisks = [reads](ModelContext& reader, const QString&) {
        reads->lastMovements = int(reader.fetch<FinanceTransaction>().size());
        reads->reading = true;
        while (reads->hold)
            QThread::msleep(1);
        ++reads->analyses;
        return QList<LiquidityAlert> {};
    };
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    ASSERT_TRUE(screen.isCheckingLiquidity());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads->reading.load(); }, 60000));
    const int read = reads->lastMovements;

    add(new FinanceTransaction(QStringLiteral("Café"), 45, Date::now().addingTimeInterval(-60), TransactionType::expense, food, debit));
    saveAndSettle();
    EXPECT_TRUE(screen.isCheckingLiquidity()) << "the first check is still reading";
    reads->hold = false;
    waitForCheck(screen);
    waitForCheck(screen);
    EXPECT_EQ(reads->analyses, 2);
    EXPECT_EQ(reads->lastMovements, read + 1);
    EXPECT_EQ(prefs().lastLiquidityCheckHash(), screen.liquidityDataSignature());
    EXPECT_FALSE(screen.alerts().shouldRunAutomaticLiquidityCheck());
}

// A check's own stamps are not preferences the screen shows: a check that changes no alert
// refreshes no section.
TEST_F(DashboardAlertsTest, ACheckThatChangesNoAlertRefreshesNoSection)
{
    pastSetUp();
    scripted = { { QStringLiteral("high"), QStringLiteral("Tu liquidez no alcanza") } };
    FinanceDashboardViewModel& screen = makeScreen();
    screen.alerts().checkLiquidity(true);
    waitForCheck(screen);
    ASSERT_EQ(stored().size(), 1);
    const double firstCheck = prefs().lastLiquidityCheckDate();

    Clock::advance(90);
    QSignalSpy figures(&screen, &FinanceDashboardViewModel::figuresChanged);
    QSignalSpy preferences(&screen, &FinanceDashboardViewModel::preferencesChanged);
    screen.alerts().checkLiquidity(true);
    waitForCheck(screen);
    EXPECT_EQ(analyses, 2);
    EXPECT_EQ(prefs().lastLiquidityCheckDate(), firstCheck + 90);
    EXPECT_EQ(figures.count(), 0);
    EXPECT_EQ(preferences.count(), 0);

    // New alerts do reach the screen.
    scripted.append({ QStringLiteral("high"), QStringLiteral("Gastas más de lo que ganas") });
    screen.alerts().checkLiquidity(true);
    waitForCheck(screen);
    EXPECT_GT(preferences.count(), 0);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(screen.totalAlertsCount(), 2);
}

TEST_F(DashboardAlertsTest, NoCommitmentsOrSetUpRunNoAnalysis)
{
    // Only one-off income (no expense, not fixed, one instalment), no card, no variable item.
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        context().remove(t);
    add(new FinanceTransaction(QStringLiteral("Sueldo"), 9000, at(2026, 6, 1), TransactionType::income, nullptr, debit));
    saveAndSettle();
    prefs().setLiquidityAlertsData(LiquidityAlerts::encode({ { QStringLiteral("high"), QStringLiteral("Viejo") } }));
    FinanceDashboardViewModel& screen = makeScreen();
    auto* old = add(new AppAlert(AppAlert::Params { QStringLiteral("Viejo"), {}, QStringLiteral("Viejo"), QStringLiteral("high"), Date::now(),
        {}, {}, {}, false, {}, {}, true }));
    old->dismissedDate = Date::now();
    saveAndSettle();
    screen.alerts().checkLiquidity();
    settle();
    EXPECT_EQ(analyses, 0);
    EXPECT_FALSE(screen.isCheckingLiquidity());
    EXPECT_TRUE(prefs().liquidityAlertsData().isEmpty());
    EXPECT_TRUE(freshContext()->fetch<AppAlert>().isEmpty());
    EXPECT_GT(prefs().lastLiquidityCheckDate(), 0);
}

// A visible card's debt is a commitment on its own: the check after an edit reads it from the
// recompute's figures and follows the card being hidden and the debt being paid.
TEST_F(DashboardAlertsTest, ACardDebtAloneIsACommitment)
{
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        context().remove(t);
    add(new FinanceTransaction(QStringLiteral("Sueldo"), 9000, at(2026, 6, 1), TransactionType::income, nullptr, debit));
    auto* card = add(new FinanceAccount(QStringLiteral("Tarjeta"), AccountType::credit, -500));
    card->statementDay = 5;
    card->paymentDay = 25;
    card->creditLimit = 20000;
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    DashboardAlerts& alerts = screen.alerts();
    screen.appear();
    waitForCheck(screen);

    struct Case {
        const char* name;
        std::function<void()> apply;
        bool analysed;
    };
    const std::vector<Case> cases {
        { "a debt carried in", [] {}, true },
        { "the card hidden", [&] { card->isHidden = true; }, false },
        { "the card shown again", [&] { card->isHidden = false; }, true },
        { "the debt paid", [&] { add(new FinanceTransaction(QStringLiteral("Pago"), 500, at(2026, 6, 10), TransactionType::transfer, nullptr, debit, card)); },
            false },
    };
    for (const Case& c : cases) {
        c.apply();
        saveAndSettle();
        waitForCheck(screen);
        ASSERT_TRUE(alerts.cardFigures().debts.contains(card->id)) << c.name;
        const int before = analyses;
        alerts.checkLiquidity();
        waitForCheck(screen);
        EXPECT_EQ(analyses - before, c.analysed ? 1 : 0) << c.name;
    }
}

TEST_F(DashboardAlertsTest, SolutionRequestOpensAConversation)
{
    FinanceDashboardViewModel& screen = makeScreen();
    auto* alert = add(new AppAlert(AppAlert::Params { QStringLiteral("r1"), QStringLiteral("Cualquiera"), QStringLiteral("Sin \"margen\""),
        QStringLiteral("high"), Date::now(), {}, {}, {}, false, {}, {}, true }));
    saveAndSettle();
    screen.presentation()->setShowingAlertsModal(true);
    QList<Notification> posted;
    ObserverToken token = board.addObserver(QStringLiteral("OpenAIChatSession"), [&](const Notification& n) { posted.append(n); });

    ASSERT_TRUE(screen.alerts().handleAnalyzeAlertSolutions(*alert));
    {
        const auto reader = freshContext();
        const auto sessions = reader->fetch<AIChatSession>();
        ASSERT_EQ(sessions.size(), 1);
        EXPECT_EQ(sessions[0]->title, QStringLiteral("Solución: Alerta de Riesgo"));
        const auto messages = sessions[0]->safeMessages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0]->isUser);
        EXPECT_TRUE(messages[0]->isSystem);
        EXPECT_EQ(messages[0]->text, DashboardAlertRules::buildAlertSolutionPrompt(QStringLiteral("Sin \"margen\"")));
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(started[0].first, sessions[0]->id);
        EXPECT_FALSE(screen.presentation()->showingAlertsModal());
        settle();
        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(posted[0].userInfo.value(QStringLiteral("sessionId")).toUuid(), sessions[0]->id);
    }

    // Asked twice: two conversations. A failed save starts nothing and switches nothing.
    ASSERT_TRUE(screen.alerts().handleAnalyzeAlertSolutions(*alert));
    EXPECT_EQ(freshContext()->fetch<AIChatSession>().size(), 2);
    settle();
    reopenReadOnly();
    FinanceDashboardViewModel& again = makeScreen();
    AppAlert* readOnly = again.storedAlerts().first();
    again.presentation()->setShowingAlertsModal(true);
    EXPECT_FALSE(again.alerts().handleAnalyzeAlertSolutions(*readOnly));
    EXPECT_EQ(again.alerts().errorMessage(), QStringLiteral("No se pudieron guardar los cambios. Inténtalo de nuevo."));
    EXPECT_TRUE(again.presentation()->showingAlertsModal());
    EXPECT_EQ(started.size(), 2);
    settle();
    EXPECT_EQ(posted.size(), 2);
}

TEST_F(DashboardAlertsTest, CardCloseFadesThenDismisses)
{
    pastSetUp();
    scripted = { { QStringLiteral("high"), QStringLiteral("Riesgo alto") }, { QStringLiteral("high"), QStringLiteral("Otro riesgo") } };
    prefs().setLiquidityAlertsData(LiquidityAlerts::encode(scripted));
    prefs().setLastLiquidityCheckDate(Date::now().timeIntervalSince1970());
    prefs().setLastLiquidityModelUsed(QStringLiteral("Motor de Riesgo Financiero"));
    DashboardAlertsController section;
    FinanceDashboardViewModel& screen = showWith(section);
    waitForCheck(screen);
    section.appeared();
    waitForCheck(screen);
    ASSERT_TRUE(section.hasAlert());
    EXPECT_FALSE(section.isCardAlert());
    EXPECT_EQ(section.title(), QStringLiteral("Alerta de Riesgo"));
    EXPECT_EQ(section.extraUnreadCount(), 1);
    EXPECT_EQ(section.extraUnreadText(), QStringLiteral("+1 más en notificaciones"));
    const QString first = section.alertId();

    section.openAlerts();
    EXPECT_TRUE(screen.presentation()->showingAlertsModal());
    section.closeAlert();
    EXPECT_TRUE(section.dismissing());
    EXPECT_TRUE(screen.dismissingAlertIds().contains(first));
    settle();
    EXPECT_FALSE(screen.dismissingAlertIds().contains(first));
    ASSERT_TRUE(section.hasAlert());
    EXPECT_NE(section.alertId(), first);
    EXPECT_EQ(section.extraUnreadCount(), 0);
    EXPECT_TRUE(section.extraUnreadText().isEmpty());
    EXPECT_TRUE(screen.alerts().dismissedAlertIds().contains(first));

    // The shown alert's record deleted from the store: the strip lets it go.
    const QString second = section.alertId();
    for (AppAlert* alert : context().fetch<AppAlert>())
        if (alert->id == second)
            context().remove(alert);
    ASSERT_TRUE(context().save());
    settle();
    EXPECT_FALSE(section.hasAlert());
    EXPECT_TRUE(section.alertId().isEmpty());
}

TEST_F(DashboardAlertsTest, CardDateAlertsReadTheRecomputeFiguresOfTheCurrentMonth)
{
    // Three cards asking for reminders on 15 June: Oro (cut-off 5th, due 25 June), Plata (cut-off
    // 20th, due 16th of the next month: a cut-off and a "tomorrow" alert due in June) and Bronce
    // (cut-off 10th, due 5 July), with purchases, a monthly series with one occurrence confirmed,
    // an instalment purchase and a partial payment.
    pastSetUp();
    auto card = [&](const char* name, int statementDay, int paymentDay) {
        auto* c = add(new FinanceAccount(QString::fromUtf8(name), AccountType::credit, 0));
        c->statementDay = statementDay;
        c->paymentDay = paymentDay;
        c->creditLimit = 20000;
        c->notifyStatementAndPayment = true;
        return c;
    };
    FinanceAccount* oro = card("Oro", 5, 25);
    FinanceAccount* plata = card("Plata", 20, 16);
    FinanceAccount* bronce = card("Bronce", 10, 5);
    add(new FinanceTransaction(QStringLiteral("Pantalla"), 1500, at(2026, 5, 20), TransactionType::expense, food, oro));
    add(new FinanceTransaction(QStringLiteral("Súper"), 730.25, at(2026, 6, 3), TransactionType::expense, food, oro));
    auto* streaming = add(new FinanceTransaction(QStringLiteral("Streaming"), 199, at(2026, 2, 8), TransactionType::expense, nullptr, oro));
    streaming->isFixed = true;
    auto* laptop = add(new FinanceTransaction(QStringLiteral("Laptop"), 12000, at(2026, 3, 12), TransactionType::expense, nullptr, plata));
    laptop->installments = 6;
    add(new FinanceTransaction(QStringLiteral("Cena"), 845.5, at(2026, 5, 14), TransactionType::expense, food, plata));
    add(new FinanceTransaction(QStringLiteral("Abono"), 400, at(2026, 5, 28), TransactionType::transfer, nullptr, debit, oro));
    add(new FinanceTransaction(QStringLiteral("Libros"), 320, at(2026, 6, 12), TransactionType::expense, food, bronce));
    saveAndSettle();
    ASSERT_TRUE(engine.automation().confirmOccurrence(streaming, at(2026, 5, 8), at(2026, 5, 9), std::nullopt, context()));
    saveAndSettle();

    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    DashboardAlerts& alerts = screen.alerts();
    auto afresh = [&] { return NotificationManager::generateInAppAlerts(screen.allAccounts(), screen.allTransactions()); };

    // The recompute's figures are the ones the alerts computed on their own.
    const NotificationManager::CardFigures known = alerts.cardFigures();
    for (FinanceAccount* c : { oro, plata, bronce }) {
        SCOPED_TRACE(c->name.toStdString());
        ASSERT_TRUE(known.debts.contains(c->id));
        EXPECT_EQ(known.debts.value(c->id), CardDebt::creditCardDebt(c, screen.allTransactions(), Date::now()));
        EXPECT_EQ(known.statementDebts.value(c->id), CardDebt::creditCardDebtAtCutoff(c, screen.allTransactions(), Date::now(), false, nullptr));
    }
    const QList<AccountInAppAlert> current = alerts.accountInAppAlerts();
    EXPECT_GE(current.size(), 3);
    EXPECT_EQ(current, afresh());

    // On another month the alerts stay those of now.
    screen.goToPreviousMonth();
    settle();
    EXPECT_EQ(alerts.accountInAppAlerts(), current);

    // Back on the current month, a new purchase reaches the alerts through the next recompute.
    screen.goToNextMonth();
    settle();
    EXPECT_FALSE(alerts.cardFigures().debts.isEmpty());
    add(new FinanceTransaction(QStringLiteral("Viaje"), 2500, at(2026, 5, 30), TransactionType::expense, nullptr, oro));
    saveAndSettle();
    EXPECT_FALSE(alerts.cardFigures().debts.isEmpty());
    EXPECT_EQ(alerts.accountInAppAlerts(), afresh());
    EXPECT_NE(alerts.accountInAppAlerts(), current);
}

// The card date alerts are worked out again only when what they read moves: simulated payments
// recompute the screen and leave them, while a saved payment of the owed statement clears its
// alerts and an edit that leaves part of it owed raises them again, with the amount left.
TEST_F(DashboardAlertsTest, CardDateAlertsFollowEverySaveThatChangesThemAndNothingElse)
{
    pastSetUp();
    // Oro cut on 5 June and is due today, 15 June: its statement of 1,500 is owed.
    FinanceAccount* oro = alertingCard(QStringLiteral("Oro"), 5, 15);
    add(new FinanceTransaction(QStringLiteral("Pantalla"), 1500, at(2026, 5, 20), TransactionType::expense, food, oro));
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    DashboardAlerts& alerts = screen.alerts();
    // The alerts raised now, and the stored record of today's payment alert.
    const auto raised = [&] {
        QStringList texts;
        for (const AccountInAppAlert& alert : alerts.accountInAppAlerts())
            texts.append(alert.message);
        return texts;
    };
    const auto storedPaymentAlert = [&]() -> QString {
        for (const AppAlert* record : stored())
            if (record->id.get().startsWith(QStringLiteral("payment-")))
                return record->message;
        return {};
    };
    ASSERT_EQ(raised().size(), 2);
    EXPECT_TRUE(storedPaymentAlert().contains(QStringLiteral("$1,500.00"))) << storedPaymentAlert().toStdString();

    const int runs = alerts.cardAlertRuns();
    for (int i = 0; i < 3; ++i) {
        const int recomputes = screen.engineRuns();
        screen.simulation().setPayment(oro->id, 2026, 7, SimulatedAmount(100 + i));
        settle();
        EXPECT_GT(screen.engineRuns(), recomputes);
    }
    EXPECT_EQ(alerts.cardAlertRuns(), runs);
    EXPECT_EQ(alerts.accountInAppAlerts(), NotificationManager::generateInAppAlerts(screen.allAccounts(), screen.allTransactions()));

    struct Step {
        const char* name;
        double paid;
        // What the alerts and today's stored payment alert say is owed; none when paid.
        const char* owed;
    };
    auto* payment = add(new FinanceTransaction(QStringLiteral("Pago"), 0, Date::now().addingTimeInterval(-60), TransactionType::transfer, nullptr, debit, oro));
    const Step steps[] = {
        { "the statement paid whole", 1500, nullptr },
        { "500 of it left owed", 1000, "$500.00" },
        { "the payment gone", 0, "$1,500.00" },
        { "paid again", 1500, nullptr },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        payment->totalAmount = step.paid;
        saveAndSettle();
        const QStringList texts = raised();
        if (!step.owed) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join(u'|').toStdString();
            EXPECT_TRUE(storedPaymentAlert().isEmpty()) << storedPaymentAlert().toStdString();
            continue;
        }
        ASSERT_EQ(texts.size(), 2);
        for (const QString& text : texts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(step.owed))) << text.toStdString();
        EXPECT_TRUE(storedPaymentAlert().contains(QString::fromUtf8(step.owed))) << storedPaymentAlert().toStdString();
        EXPECT_EQ(alerts.accountInAppAlerts(), NotificationManager::generateInAppAlerts(screen.allAccounts(), screen.allTransactions()));
    }
}

// A card alert mirrored while the app was in English reads in Spanish once the language
// changes: its title and message are written again and its amount takes Spanish's money format.
TEST_F(DashboardAlertsTest, CardAlertsFollowTheLanguageShown)
{
    testing_support::FormatLocale posix("en_US_POSIX");
    appLanguage.setLanguage(AppLanguage::English);
    pastSetUp();
    FinanceAccount* oro = alertingCard(QStringLiteral("Oro"), 5, 25);
    add(new FinanceTransaction(QStringLiteral("Pantalla"), 5000, at(2026, 5, 20), TransactionType::expense, food, oro));
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    const auto cardAlert = [&]() -> AppAlert* {
        for (AppAlert* record : stored())
            if (!record->isLiquidityAlert && record->accountId == oro->id)
                return record;
        return nullptr;
    };
    AppAlert* alert = cardAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(screen.alerts().displayedAmount(*alert), QStringLiteral("MX$5,000.00"));
    const QString englishMessage = alert->message;

    appLanguage.setLanguage(AppLanguage::Spanish);
    settle();
    alert = cardAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(screen.alerts().displayedAmount(*alert), QStringLiteral("$5,000.00"));
    EXPECT_NE(alert->message.get(), englishMessage);
    EXPECT_TRUE(alert->message.get().contains(QStringLiteral("$5,000.00"))) << alert->message.get().toStdString();
    EXPECT_FALSE(alert->message.get().contains(QStringLiteral("MX$"))) << alert->message.get().toStdString();
    EXPECT_TRUE(alert->title.get().contains(QStringLiteral("Oro")));
    EXPECT_TRUE(alert->title.get().startsWith(QStringLiteral("Fecha de Corte"))) << alert->title.get().toStdString();
}

TEST_F(DashboardAlertsTest, TheWiredRiskEngineStoresAlertsThatTheScreenMasks)
{
    dashboardServices.analyzeRisks = [this](ModelContext& readContext, const QString& baseCurrency) {
        return FinancialRiskAnalysisEngine::analyzeStore(engine, readContext, baseCurrency);
    };
    pastSetUp();
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje"), 1000, 100));
    trip->deadline = Calendar::current().addingDays(20, Date::now());
    saveAndSettle();
    Currency::setPrivacyMaskingHook([] { return true; });
    FinanceDashboardViewModel& screen = makeScreen();
    screen.alerts().checkLiquidity(true);
    waitForCheck(screen);
    ASSERT_EQ(stored().size(), 1);
    const AppAlert& alert = *stored()[0];
    EXPECT_TRUE(alert.isLiquidityAlert);
    EXPECT_TRUE(alert.message.get().startsWith(QStringLiteral("Meta \"Viaje\" en riesgo: Vence en 20 días y aún te faltan ")));
    // Stored with the real amount, shown masked while amounts are hidden.
    EXPECT_FALSE(alert.message.get().contains(Currency::mask));
    EXPECT_FALSE(QString::fromUtf8(prefs().liquidityAlertsData()).contains(Currency::mask));
    EXPECT_TRUE(screen.alerts().displayedMessage(alert).contains(Currency::mask));
    Currency::setPrivacyMaskingHook({});
    EXPECT_EQ(screen.alerts().displayedMessage(alert), alert.message.get());
}

// A dismissal keeps only the dismissed ids whose alerts can still be raised, so that years of
// dismissals never grow the preference file: the cards' alerts of months long past and the risk
// texts no check reports any more go.
TEST_F(DashboardAlertsTest, DismissingKeepsOnlyTheIdsOfAlertsThatCanStillBeRaised)
{
    pastSetUp();
    const QString risk = QStringLiteral("Gastas más de lo que ganas");
    prefs().setLiquidityAlertsData(LiquidityAlerts::encode({ { QStringLiteral("high"), risk } }));
    const DateComponents today = Calendar::current().components(Date::now());
    const QString live = QStringLiteral("payment-%1-%2-%3").arg(Text::uuidString(QUuid::createUuid())).arg(*today.year).arg(*today.month);
    QSet<QString> dismissed { risk, live };
    for (int i = 0; i < 10'000; ++i)
        dismissed.insert(QStringLiteral("payment-%1-%2-%3").arg(Text::uuidString(QUuid::createUuid())).arg(*today.year - 1 - i % 5).arg(1 + i % 12));
    for (int i = 0; i < 1'000; ++i)
        dismissed.insert(QStringLiteral("Riesgo de otro día %1").arg(i));
    prefs().setDismissedAlertIds(DashboardAlertRules::encodeDismissedAlertIds(dismissed));
    DashboardAlerts& alerts = makeScreen().alerts();

    alerts.dismissAlert(QStringLiteral("Aviso nuevo"));
    EXPECT_EQ(alerts.dismissedAlertIds(), (QSet<QString> { risk, live, QStringLiteral("Aviso nuevo") }));
    alerts.restoreAlert(risk);
    EXPECT_EQ(alerts.dismissedAlertIds(), QSet<QString> { live }) << "a restored risk alert and one no longer stored are not kept";
    EXPECT_LT(prefs().dismissedAlertIds().size(), 200);
}

// The risk alert follows the records on every save: an income saved while the home is open
// counts as income at once, without a restart, and a span of one month reads in the singular.
TEST_F(DashboardAlertsTest, AnIncomeSavedTurnsTheRunwayAlertAtOnce)
{
    dashboardServices.analyzeRisks = [this](ModelContext& readContext, const QString& baseCurrency) {
        return FinancialRiskAnalysisEngine::analyzeStore(engine, readContext, baseCurrency);
    };
    // 2,500 at hand (2,410 + 200 - 80 - 30), 12,500 of rent a month, no income yet.
    context().remove(rent);
    debit->initialBalance = 2410;
    for (int i = 0; i < 3; ++i)
        add(new FinanceTransaction(QStringLiteral("Gasto"), 10, at(2026, 5, 10 + i), TransactionType::expense, nullptr, cash));
    auto* rent = add(new FinanceTransaction(QStringLiteral("Renta mensual"), 12500, at(2026, 6, 10), TransactionType::expense, nullptr, debit));
    rent->isFixed = true;
    rent->setRecurrenceFrequency(RecurrenceFrequency::monthly);
    saveAndSettle();
    prefs().setFirstFinancialActivityDate(Date::now().timeIntervalSince1970() - 2 * 86400);
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    waitForCheck(screen);
    const auto runwayText = [&] {
        for (AppAlert* record : stored())
            if (record->isLiquidityAlert && record->message.get().startsWith(QStringLiteral("Riesgo")))
                return screen.alerts().displayedMessage(*record);
        return QString();
    };
    EXPECT_EQ(runwayText(), QStringLiteral("Riesgo crítico de quiebra: Al no registrar ingresos y tener un gasto mensual de $12,500.00, tu liquidez "
                                           "se agotará en 6 días (quedarás en $0). Es prioritario recortar egresos o generar ingresos urgentes."));

    // "me depositaron 5000 de nómina": 7,500 at hand, 7,500 short each month.
    add(new FinanceTransaction(QStringLiteral("Nómina"), 5000, Date::now().addingTimeInterval(-60), TransactionType::income, nullptr, debit));
    ASSERT_TRUE(context().save());
    settle();
    waitForCheck(screen);
    EXPECT_EQ(runwayText(), QStringLiteral("Riesgo de insolvencia: Tus gastos superan tus ingresos por $7,500.00 al mes. A este ritmo, tus "
                                           "reservas de liquidez se agotarán por completo en 1 mes."));
}

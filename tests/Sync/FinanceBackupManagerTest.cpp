#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include <csignal>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include "App/SpotlightManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/WalletCardMapping.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreConnection.h"
#include "Intents/SaveFollowUps.h"
#include "Support/TestLanguage.h"
#include "Support/Faults.h"
#include "Support/StoreSchemaCounts.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/SyncPayloadStore.h"
#include "Views/Styling/ShellNotifications.h"
#include "Platform/WidgetCenter.h"
#include "Sync/FinanceSyncManager.h"

namespace {

class FinanceBackupManagerTest : public ::testing::Test {
protected:
    // The engine the code under test is handed.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };

protected:
    FinanceBackupManagerTest()
    {
        container = open(QStringLiteral("Cofrelo.sqlite"));
        // The program's follow-ups of the main context's saves (a restore's and a reset's).
        new SaveFollowUps(engine, notifications, search, donations, sync, ctx());
        QObject::connect(&sync, &FinanceSyncManager::syncRequested, [this] { ++dataChanges; });
        notifications.removeAllNotifications();
    }

    std::unique_ptr<ModelContainer> open(const QString& name)
    {
        StoreError error;
        auto c = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { name, home.path() + QLatin1Char('/') + name }, &error);
        EXPECT_TRUE(c) << error.toString().toStdString();
        return c;
    }
    ModelContext& ctx() { return container->mainContext(); }
    Date at(int y, int m, int d, int h = 0, int min = 0, int s = 0) const { return *cal.date(y, m, d, h, min, s); }
    QString storePath() const { return home.path() + QStringLiteral("/Cofrelo.sqlite"); }
    QByteArray storeBytes() const
    {
        // Once the saves so far are moved into the file, which changes its bytes, not its rows.
        EXPECT_TRUE(StoreConnection::waitForIdleCheckpoints(5000));
        QByteArray all;
        for (const QString& suffix : { QString(), QStringLiteral("-wal") }) {
            QFile f(storePath() + suffix);
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }
    void refuseInserts(const char* table)
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + table + " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }

    // Two accounts, three categories, a series, a purchase, one-off movements, an objective
    // with contributions, budgets, a variable expense, a conversation, an alert, a Wallet
    // mapping and a merchant rule.
    void seed()
    {
        auto& c = ctx();
        debit = c.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit, 1000));
        card = c.insert(new FinanceAccount(QStringLiteral("Tarjeta"), AccountType::credit, 0));
        food = c.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        auto* salary = c.insert(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
        c.insert(new TransactionCategory(QStringLiteral("Extra"), TransactionType::expense));
        auto* today = c.insert(new FinanceTransaction(QStringLiteral("Hoy"), 50, at(2026, 6, 15, 9), TransactionType::expense, food, debit));
        today->hasReminders = true;
        c.insert(new FinanceTransaction(QStringLiteral("Domingo"), 20, at(2026, 6, 14, 0), TransactionType::expense, food, debit));
        c.insert(new FinanceTransaction(QStringLiteral("Siguiente semana"), 30, at(2026, 6, 21, 0), TransactionType::expense, food, debit));
        c.insert(new FinanceTransaction(QStringLiteral("Mes pasado"), 40, at(2026, 5, 31, 23), TransactionType::expense, food, card));
        c.insert(new FinanceTransaction(QStringLiteral("Inicio del próximo mes"), 45, at(2026, 7, 1, 0), TransactionType::income, salary, debit));
        auto* series = c.insert(new FinanceTransaction(QStringLiteral("Renta"), 8000, at(2025, 1, 1), TransactionType::expense, food, debit));
        series->isFixed = true;
        auto* purchase = c.insert(new FinanceTransaction(QStringLiteral("Tele"), 12000, at(2026, 2, 1), TransactionType::expense, food, card));
        purchase->installments = 12;
        auto* goal = c.insert(new FinanceObjective(QStringLiteral("Viaje"), 10000, 300, QStringLiteral("airplane"), QStringLiteral("#007AFF"),
            at(2026, 1, 1), std::nullopt, QStringLiteral("MXN")));
        c.insert(new ObjectiveProgressEntry(100, at(2026, 2, 1), goal));
        c.insert(new ObjectiveProgressEntry(200, at(2026, 3, 1), goal));
        c.insert(new Budget(food, 3000, QStringLiteral("#FF9F0A"), QStringLiteral("cart")));
        VariableRecurringExpense::Params v;
        v.name = QStringLiteral("Súper");
        v.estimatedMonthlyAmount = 2500;
        v.category = food;
        v.account = debit;
        c.insert(new VariableRecurringExpense(v));
        auto* session = c.insert(new AIChatSession());
        auto* message = c.insert(new AIChatMessage(QStringLiteral("hola"), true));
        message->session = session;
        c.insert(new AppAlert(QStringLiteral("Aviso"), QStringLiteral("Saldo bajo")));
        c.insert(new WalletCardMapping(QStringLiteral("BBVA Oro"), card));
        c.insert(new MerchantCategoryRule(QStringLiteral("OXXO"), food));
        ASSERT_TRUE(c.save());
        // What a test counts is the data-changed follow-up of the writer it runs.
        dataChanges = 0;
    }

    // Restores the list and then each file into a fresh store, and checks that the store, read
    // back with every backup field, holds `expected` each time.
    void expectEveryRoadGives(const SyncPayload& list, const QStringList& files, const std::string& expected)
    {
        SyncPayloadStore::BuildOptions whole;
        whole.keepBackupFields = true;
        const auto check = [&](const QString& road, const std::function<bool(ModelContext&, QString*)>& restore) {
            auto other = open(QStringLiteral("Other.sqlite"));
            QString error;
            ASSERT_TRUE(restore(other->mainContext(), &error)) << road.toStdString() << ": " << error.toStdString();
            other.reset();
            auto reopened = open(QStringLiteral("Other.sqlite"));
            EXPECT_EQ(SyncPayloadStore::buildPayload(reopened->mainContext(), whole).toJson().dump(1), expected) << road.toStdString();
        };
        check(QStringLiteral("the list"), [&](ModelContext& c, QString* e) { return FinanceBackupManager::replaceAllRecords(list, c, e); });
        for (const QString& file : files)
            check(file, [&](ModelContext& c, QString* e) { return FinanceBackupManager::replaceAllFromFile(file, c, e); });
    }

    // The seeded store as a backup holds it, every backup field kept.
    SyncPayload seededPayload()
    {
        seed();
        SyncPayloadStore::BuildOptions whole;
        whole.keepBackupFields = true;
        return SyncPayloadStore::buildPayload(ctx(), whole);
    }

    QStringList titles(const SyncPayload& p) const
    {
        QStringList out;
        for (const TransactionDTO& t : p.transactions)
            out.append(t.title);
        out.sort();
        return out;
    }

    // The reset itself asks for no onboarding: that is the screen's to post.
    NotificationCenter board;
    testing_support::TempHome home;
    // The notices it is handed, over the centre of `home`.
    UserNotificationCenter notificationCenter;
    testing_support::TestLanguage appLanguage;
    NotificationManager notifications { notificationCenter, appLanguage };
    SpotlightManager search { settings };
    FinanceIntentDonationManager donations;
    WidgetCenter widgets;
    FinanceSyncManager sync { nullptr, widgets, settings };
    testing_support::PinnedClock clock;
    Calendar cal { QStringLiteral("America/Mexico_City") };
    std::unique_ptr<ModelContainer> container;
    FinanceAccount* debit = nullptr;
    FinanceAccount* card = nullptr;
    TransactionCategory* food = nullptr;
    int dataChanges = 0;
};

} // namespace

TEST(BackupPeriodOption, CasesTitlesAndRawValues)
{
    const QList<BackupPeriodOption> all = BackupPeriodOption::allCases();
    ASSERT_EQ(all.size(), 4);
    const char* raws[] = { "all", "day", "week", "month" };
    const char* titles[] = { "Todo (Historial completo)", "Día (Hoy)", "Semana (Esta semana)", "Mes (Este mes)" };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].rawValue(), QLatin1String(raws[i]));
        EXPECT_EQ(all[i].title(), QString::fromUtf8(titles[i]));
        EXPECT_EQ(BackupPeriodOption::fromRawValue(QLatin1String(raws[i])), all[i]);
    }
    EXPECT_FALSE(BackupPeriodOption::fromRawValue(QStringLiteral("All")));
    EXPECT_EQ(BackupPeriodOption::typeDisplayName(), QStringLiteral("Periodo"));
}

TEST_F(FinanceBackupManagerTest, FileNamesFromCustomTextOrThePeriod)
{
    // In UTC: the pinned instant is 18:00 on Monday 15 June.
    Clock::pinTimeZone(QStringLiteral("Etc/UTC"));
    const Date now = Date::now();
    struct Case {
        QString custom;
        QString expected;
    };
    const QString fallback = QStringLiteral("Cofrelo_Backup_Todo_2026-06-15_180000.json");
    const Case cases[] = {
        { QStringLiteral("  Mi respaldo \n"), QStringLiteral("Mi respaldo.json") },
        { QStringLiteral("Copia.JSON"), QStringLiteral("Copia.JSON") },
        { QStringLiteral("datos.json.txt"), QStringLiteral("datos.json.txt.json") },
        { QStringLiteral("   "), fallback },
        { QStringLiteral("../fuera"), fallback },
        { QStringLiteral("a\\b"), fallback },
        { QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), fallback },
        { QString(101, QLatin1Char('a')), fallback },
        { QString(100, QLatin1Char('a')), QString(100, QLatin1Char('a')) + QStringLiteral(".json") },
        // A leading dot makes a hidden file; a dot further in is only part of the name.
        { QStringLiteral(".hidden"), fallback },
        { QStringLiteral(" .json"), fallback },
        { QStringLiteral(".."), fallback },
        { QStringLiteral("v1.2 respaldo"), QStringLiteral("v1.2 respaldo.json") },
        // Control characters and marks that reorder what a file name shows.
        { QStringLiteral("dos\nlíneas"), fallback },
        { QStringLiteral("tab\tulado"), fallback },
        { QStringLiteral("borrar") + QChar(0x7F), fallback },
        { QStringLiteral("c1") + QChar(0x85) + QStringLiteral("x"), fallback },
        { QStringLiteral("factura") + QChar(0x202E) + QStringLiteral("nosj.exe"), fallback },
        { QStringLiteral("a") + QChar(0x2066) + QStringLiteral("b") + QChar(0x2069), fallback },
        { QStringLiteral("marca") + QChar(0x200F), fallback },
        { QStringLiteral("árabe") + QChar(0x061C), fallback },
        // Zero-width and other format characters: two names that look the same, or one that hides a part.
        { QStringLiteral("res") + QChar(0x200B) + QStringLiteral("paldo"), fallback },
        { QStringLiteral("a") + QChar(0x200C) + QStringLiteral("b"), fallback },
        { QStringLiteral("familia ") + QChar(0x200D), fallback },
        { QChar(0x2060) + QStringLiteral("copia"), fallback },
        { QChar(0xFEFF) + QStringLiteral("copia"), fallback },
        { QStringLiteral("suave") + QChar(0x00AD) + QStringLiteral("guion"), fallback },
        { QStringLiteral("etiqueta") + QString::fromUcs4(U"\U000E0041"), fallback },
        { QStringLiteral("Ahorro 2026 ✓ (año) 𝄞"), QStringLiteral("Ahorro 2026 ✓ (año) 𝄞.json") },
        { QStringLiteral("Ahorro 2026 ✓ (año)"), QStringLiteral("Ahorro 2026 ✓ (año).json") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinanceBackupManager::fileName(BackupPeriodOption::all, c.custom, now), c.expected) << c.custom.toStdString();
    EXPECT_EQ(FinanceBackupManager::fileName(BackupPeriodOption::all, std::nullopt, now), fallback);
    EXPECT_EQ(FinanceBackupManager::fileName(BackupPeriodOption::day, std::nullopt, now), QStringLiteral("Cofrelo_Backup_Dia_2026-06-15.json"));
    EXPECT_EQ(FinanceBackupManager::fileName(BackupPeriodOption::month, std::nullopt, now), QStringLiteral("Cofrelo_Backup_Mes_2026-06.json"));
    // The test region starts its weeks on Sunday: Sunday 14 June.
    EXPECT_EQ(FinanceBackupManager::fileName(BackupPeriodOption::week, std::nullopt, now), QStringLiteral("Cofrelo_Backup_Semana_2026-06-14.json"));
}

// No context of its own for the export (memory ran out): no file, and the log says why.
TEST_F(FinanceBackupManagerTest, AnExportWithoutAContextSaysWhy)
{
    seed();
    MemoryAdvice::WorkerThread worker;
    ModelContainer::failContextsForTesting(true);
    testing::internal::CaptureStderr();
    const std::optional<QString> path = FinanceBackupManager::exportInBackground(worker, *container).result();
    const std::string log = testing::internal::GetCapturedStderr();
    ModelContainer::failContextsForTesting(false);
    EXPECT_FALSE(path.has_value());
    EXPECT_NE(log.find("Error exporting data: the store could not be read: out of memory"), std::string::npos) << log;
    EXPECT_TRUE(QDir(FinanceBackupManager::backupFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(FinanceBackupManager::exportInBackground(worker, *container).result().has_value());
}

TEST_F(FinanceBackupManagerTest, ExportsAPrivateFileWithThePeriodsMovementsAndItsMark)
{
    seed();
    struct Case {
        BackupPeriodOption period;
        QStringList titles;
    };
    const Case cases[] = {
        { BackupPeriodOption::day, { QStringLiteral("Hoy") } },
        // Both ends of the week count, the first instant of the next week included.
        { BackupPeriodOption::week, { QStringLiteral("Domingo"), QStringLiteral("Hoy"), QStringLiteral("Siguiente semana") } },
        { BackupPeriodOption::month,
            { QStringLiteral("Domingo"), QStringLiteral("Hoy"), QStringLiteral("Inicio del próximo mes"), QStringLiteral("Siguiente semana") } },
    };
    for (const Case& c : cases) {
        const auto path = FinanceBackupManager::exportData(ctx(), c.period);
        ASSERT_TRUE(path);
        EXPECT_EQ(QFileInfo(*path).absolutePath(), QDir(FinanceBackupManager::backupFolder()).absolutePath());
        EXPECT_EQ(QFileInfo(*path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QString error;
        const auto preview = FinanceBackupManager::parseBackup(*path, &error);
        ASSERT_TRUE(preview) << error.toStdString();
        QStringList expected = c.titles;
        expected.sort();
        EXPECT_EQ(titles(preview->payload), expected) << c.period.rawValue().toStdString();
        // Everything else is whole; the file says which period it holds.
        EXPECT_EQ(preview->accountsCount, 2);
        EXPECT_EQ(preview->categoriesCount, 3);
        EXPECT_EQ(preview->objectivesCount, 1);
        EXPECT_EQ(preview->period(), c.period);
    }

    const auto whole = FinanceBackupManager::exportData(ctx());
    ASSERT_TRUE(whole);
    QFile file(*whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("backupPeriod"));
    EXPECT_FALSE(bytes.contains("chatSessions"));
    EXPECT_FALSE(bytes.contains("appThemeColor"));
    EXPECT_FALSE(bytes.contains("baseCurrencyCode"));
    const SyncPayload payload = SyncPayload::decodeBackup(bytes);
    EXPECT_EQ(payload.transactions.size(), 7);
    EXPECT_EQ(payload.objectives[0].entries->size(), 2);
    EXPECT_EQ(payload.timestamp, Date::now());
}

// Exports that share a name (one second of the whole store, one day, week or month of a
// period, one custom name) each keep their own file: a later one takes the next number.
// A context that has no memory to merge another context's save lists nothing until it has read
// the store again: an export from it then writes no backup (one without the data would pass
// for one), and once it has caught up the export holds the data again.
TEST_F(FinanceBackupManagerTest, AContextBehindTheStoreExportsNoBackup)
{
    seed();
    ASSERT_EQ(ctx().fetch<FinanceTransaction>().size(), 7);
    {
        auto other = container->makeContext();
        other->insert(new FinanceTransaction(QStringLiteral("De otro contexto"), 70, at(2026, 6, 16), TransactionType::expense, nullptr,
            other->fetch<FinanceAccount>().first()));
        ASSERT_TRUE(other->save());
    }
    ModelContext::failNextMergeAfterRows(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ctx().isBehindStore());
    const QStringList before = QDir(FinanceBackupManager::backupFolder()).entryList(QDir::Files);
    EXPECT_FALSE(FinanceBackupManager::exportData(ctx()));
    EXPECT_EQ(QDir(FinanceBackupManager::backupFolder()).entryList(QDir::Files), before);

    ModelContext::failNextMergeAfterRows(-1);
    ASSERT_TRUE(ctx().refreshIfStoreChanged());
    const auto path = FinanceBackupManager::exportData(ctx());
    ASSERT_TRUE(path);
    QString error;
    const auto preview = FinanceBackupManager::parseBackup(*path, &error);
    ASSERT_TRUE(preview) << error.toStdString();
    EXPECT_EQ(preview->payload.transactions.size(), 8);
}

// A backup folder that cannot be written is named as such, not as one without a free name.
TEST_F(FinanceBackupManagerTest, AReadOnlyBackupFolderIsNamedAsNotWritable)
{
    seed();
    testing_support::ReadOnlyFolder folder(FinanceBackupManager::backupFolder());
    if (!folder.mounted()) {
        EXPECT_EQ(testing_support::failureWhereItMayMount(), QString());
        return;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FinanceBackupManager::exportData(ctx()));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("the folder " + FinanceBackupManager::backupFolder().toStdString() + " cannot be written"), std::string::npos) << log;
    folder.unmount();
    EXPECT_TRUE(FinanceBackupManager::exportData(ctx()));
}

TEST_F(FinanceBackupManagerTest, ExportsOfOneNameNeverReplaceAnEarlierOne)
{
    seed();
    struct Case {
        BackupPeriodOption period;
        std::optional<QString> custom;
    };
    const Case cases[] = {
        { BackupPeriodOption::all, std::nullopt },
        { BackupPeriodOption::day, std::nullopt },
        { BackupPeriodOption::week, std::nullopt },
        { BackupPeriodOption::month, std::nullopt },
        { BackupPeriodOption::all, QStringLiteral("Mi copia") },
    };
    for (const Case& c : cases) {
        const QString name = FinanceBackupManager::fileName(c.period, c.custom, Date::now());
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            const auto path = FinanceBackupManager::exportData(ctx(), c.period, c.custom);
            ASSERT_TRUE(path);
            paths.append(*path);
        }
        const QString stem = QDir(FinanceBackupManager::backupFolder()).filePath(name.chopped(5));
        EXPECT_EQ(paths, (QStringList { stem + QStringLiteral(".json"), stem + QStringLiteral("_2.json"), stem + QStringLiteral("_3.json") }));
        for (const QString& path : paths) {
            QString error;
            EXPECT_TRUE(FinanceBackupManager::parseBackup(path, &error)) << path.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        }
    }
}

// An export killed at any moment of its write (a kill, a crash, a power cut) leaves no file
// under the backup's name, or one that restores; what it left aside goes with the next export,
// which takes the name asked for when nothing whole has it.
TEST_F(FinanceBackupManagerTest, AnExportKilledWhileItWritesLeavesNoBackupThatDoesNotRestore)
{
    auto* account = ctx().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    for (int i = 0; i < 40000; ++i)
        ctx().insert(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 1 + i % 300, Date(700000000.0 + i * 60.0),
            TransactionType::expense, nullptr, account));
    ASSERT_TRUE(ctx().save());
    const QDir folder(FinanceBackupManager::backupFolder());
    const QString named = folder.filePath(QStringLiteral("Cortada.json"));
    int cutShort = 0;
    for (const int pauseMs : { 0, 0, 1, 3, 8, 20 }) {
        QProcess child;
        QProcessEnvironment env = testing_support::childEnvironment();
        env.insert(QStringLiteral("COFRELO_EXPORT_CHILD_HOME"), home.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=BackupExportChild.DISABLED_Export"), QStringLiteral("--gtest_also_run_disabled_tests") });
        ASSERT_TRUE(child.waitForStarted(10000));
        // Killed once the export's first file shows in the folder, and a little after.
        const auto files = [&folder] { return folder.entryList(QDir::Files | QDir::Hidden); };
        const QStringList before = files();
        QElapsedTimer waited;
        waited.start();
        while (files() == before && child.state() == QProcess::Running && waited.elapsed() < 60000)
            QThread::usleep(200);
        QThread::msleep(ulong(pauseMs));
        const bool running = child.state() == QProcess::Running;
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));
        cutShort += running ? 1 : 0;
        for (const QString& name : folder.entryList({ QStringLiteral("*.json") }, QDir::Files | QDir::Hidden)) {
            QString error;
            EXPECT_TRUE(FinanceBackupManager::parseBackup(folder.filePath(name), &error))
                << name.toStdString() << " after a kill " << pauseMs << " ms in: " << error.toStdString();
        }
    }
    EXPECT_GE(cutShort, 3) << "the kills came after the exports ended";

    const bool taken = QFileInfo::exists(named);
    const auto path = FinanceBackupManager::exportData(ctx(), BackupPeriodOption::all, QStringLiteral("Cortada"));
    ASSERT_TRUE(path);
    if (!taken) {
        EXPECT_EQ(*path, named);
    }
    EXPECT_EQ(folder.entryList({ QStringLiteral(".*") }, QDir::Files | QDir::Hidden), QStringList()) << "nothing is left aside";
}

// The bytes of a backup never change for the same store: keys sorted at every level, two
// spaces a level, texts with their escapes (quotes, backslashes, control characters) and
// everything else as written, numbers in their shortest exact form. The store holds texts and
// numbers at the edges of that form; the committed files are the exports of it.
TEST_F(FinanceBackupManagerTest, ExportsTheFixtureStoreByteForByte)
{
    QString error;
    ASSERT_TRUE(SyncPayloadStore::restoreBackupFile(testing_support::fixturePath(QStringLiteral("backup-export/store.json")), ctx(), nullptr, &error))
        << error.toStdString();
    const struct {
        BackupPeriodOption period;
        const char* expected;
    } cases[] = {
        { BackupPeriodOption::all, "backup-export/export-all.json" },
        { BackupPeriodOption::month, "backup-export/export-month.json" },
    };
    for (const auto& c : cases) {
        const auto path = FinanceBackupManager::exportData(ctx(), c.period);
        ASSERT_TRUE(path) << c.expected;
        QFile written(*path);
        QFile expected(testing_support::fixturePath(QString::fromLatin1(c.expected)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly)) << c.expected;
        EXPECT_EQ(written.readAll(), expected.readAll()) << c.expected;
    }
}

TEST_F(FinanceBackupManagerTest, AnEmptyStoreExportsSixEmptyLists)
{
    const auto path = FinanceBackupManager::exportData(ctx(), BackupPeriodOption::all, QStringLiteral("vacio"));
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->endsWith(QStringLiteral("/vacio.json")));
    const auto preview = FinanceBackupManager::parseBackup(*path);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->accountsCount + preview->transactionsCount + preview->categoriesCount + preview->budgetsCount
            + preview->objectivesCount + preview->recurringCount,
        0);
    EXPECT_FALSE(preview->formattedDateRange());
    EXPECT_TRUE(preview->createdAt);
}

// Movement currency, loan link, import stamps and the Wallet review fields go through a
// backup and a restore unchanged.
TEST_F(FinanceBackupManagerTest, EveryKeptMovementFieldRoundTrips)
{
    seed();
    auto* t = ctx().insert(new FinanceTransaction(QStringLiteral("Compra USD"), 10, at(2026, 6, 1), TransactionType::expense, food, card));
    t->currencyCode = QStringLiteral("USD");
    t->loanAccountId = debit->id;
    t->importHash = QString(64, QLatin1Char('a'));
    t->importSource = QStringLiteral("csv");
    t->importBatchID = QUuid::createUuid();
    t->externalTransactionID = QStringLiteral("EXT-1");
    t->needsAccountReview = true;
    t->needsCategoryReview = true;
    t->rawCardName = QStringLiteral("BBVA Oro");
    t->rawMerchantName = QStringLiteral("OXXO 123");
    ASSERT_TRUE(ctx().save());
    SyncPayloadStore::BuildOptions whole;
    whole.keepBackupFields = true;
    const SyncPayload before = SyncPayloadStore::buildPayload(ctx(), whole);

    const auto path = FinanceBackupManager::exportData(ctx());
    ASSERT_TRUE(path);
    const auto preview = FinanceBackupManager::parseBackup(*path);
    ASSERT_TRUE(preview);
    auto other = open(QStringLiteral("Other.sqlite"));
    ASSERT_TRUE(FinanceBackupManager::importPayload(preview->payload, other->mainContext(), settings));
    auto reopened = open(QStringLiteral("Other.sqlite"));
    const SyncPayload after = SyncPayloadStore::buildPayload(reopened->mainContext(), whole);
    EXPECT_EQ(after.transactions.last().rawMerchantName, QStringLiteral("OXXO 123"));
    EXPECT_EQ(after.toJson().dump(1), before.toJson().dump(1));
}

TEST_F(FinanceBackupManagerTest, PreviewCountsDatesAndTexts)
{
    SyncPayload p;
    for (const QString& name : { QStringLiteral("Uno"), QString() }) {
        AccountDTO a;
        a.id = QUuid::createUuid();
        a.name = name;
        p.accounts.append(a);
    }
    auto movement = [](Date date, bool fixed, int installments, bool confirmed, bool child) {
        TransactionDTO t;
        t.id = QUuid::createUuid();
        t.date = date;
        t.isFixed = fixed;
        t.installments = installments;
        t.isConfirmedOccurrence = confirmed;
        if (child)
            t.parentTransactionID = QUuid::createUuid();
        return t;
    };
    p.transactions = {
        movement(at(2026, 3, 5), true, 1, false, false), // a series
        movement(at(2026, 1, 2), true, 1, true, true), // its confirmed occurrence
        movement(at(2026, 5, 9), false, 6, false, false), // a purchase
        movement(at(2026, 2, 1), false, 1, false, false), // one-off
    };
    p.variableExpenses = { VariableExpenseDTO() };
    p.variableExpenses[0].id = QUuid::createUuid();
    const BackupPreviewData preview = BackupPreviewData::summarize(p, 12345);
    EXPECT_EQ(preview.accountNames, (QStringList { QStringLiteral("Uno"), QString() }));
    EXPECT_EQ(preview.transactionsCount, 4);
    EXPECT_EQ(preview.recurringCount, 3);
    EXPECT_EQ(preview.earliestTransactionDate, at(2026, 1, 2));
    EXPECT_EQ(preview.latestTransactionDate, at(2026, 5, 9));
    EXPECT_EQ(preview.formattedDateRange(), QStringLiteral("2 ene 2026 – 9 may 2026"));
    EXPECT_EQ(preview.formattedCreatedAt(), QStringLiteral("Fecha desconocida"));
    EXPECT_EQ(preview.formattedFileSize(), QStringLiteral("12 KB"));

    // Fixed movements that all carry a series count through the fallback.
    SyncPayload children;
    children.transactions = { movement(at(2026, 1, 1), true, 1, true, true), movement(at(2026, 1, 1), true, 1, true, true) };
    EXPECT_EQ(BackupPreviewData::summarize(children, std::nullopt).recurringCount, 2);

    struct Size {
        qint64 bytes;
        std::optional<QString> text;
    };
    const Size sizes[] = { { 0, std::nullopt }, { -5, std::nullopt }, { 200, QStringLiteral("1 KB") }, { 999499, QStringLiteral("999 KB") },
        { 1500000, QStringLiteral("1,5 MB") }, { 2000000, QStringLiteral("2 MB") } };
    for (const Size& s : sizes)
        EXPECT_EQ(BackupPreviewData::summarize({}, s.bytes).formattedFileSize(), s.text) << s.bytes;
}

TEST_F(FinanceBackupManagerTest, ReadsIsoDatesAndRefusesWhatIsNotABackup)
{
    const QString iso = home.path() + QStringLiteral("/iso.json");
    QFile f(iso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"accounts":[],"categories":[],"budgets":[],"objectives":[],"variableExpenses":[],"timestamp":"2026-03-01T10:00:00Z",)"
            R"("transactions":[{"id":"11111111-2222-3333-4444-555555555555","title":"x","totalAmount":1,"date":"2026-02-01T10:00:00-06:00",)"
            R"("typeRaw":"Gasto","isFixed":false,"installments":1,"hasReminders":false,"isConfirmedOccurrence":false,"isAutomated":false}]})");
    f.close();
    const auto preview = FinanceBackupManager::parseBackup(iso);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->transactionsCount, 1);
    EXPECT_EQ(preview->formattedDateRange(), QStringLiteral("1 feb 2026 – 1 feb 2026"));

    using Failure = FinanceBackupManager::ReadFailure;
    QFile whole(iso);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray backup = whole.readAll();
    whole.close();
    struct Bad {
        QByteArray bytes;
        Failure failure;
    };
    const Bad cases[] = {
        { QByteArray(), Failure::notABackup },
        { QByteArray("fecha,monto\n2026-01-01,10\n"), Failure::notABackup },
        { QByteArray(R"([{"date":"2026-01-01","amount":10}])"), Failure::notABackup },
        { QByteArray(R"({"title":"otra app"})"), Failure::notABackup },
        { QByteArray("%PDF-1.7\n"), Failure::notABackup },
        { QByteArray("{\"categories\":[]}"), Failure::damaged },
        { backup.left(backup.size() / 2), Failure::damaged },
        { QByteArray(backup).replace("\"totalAmount\":1", R"("totalAmount":"uno")"), Failure::damaged },
    };
    for (const Bad& bad : cases) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad.bytes);
        f.close();
        QString error;
        Failure failure = Failure::unreadable;
        EXPECT_FALSE(FinanceBackupManager::parseBackup(iso, &error, &failure)) << bad.bytes.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(failure, bad.failure) << bad.bytes.toStdString();
    }
    QString error;
    Failure failure = Failure::notABackup;
    EXPECT_FALSE(FinanceBackupManager::parseBackup(home.path() + QStringLiteral("/missing.json"), &error, &failure));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(failure, Failure::unreadable);
    EXPECT_FALSE(FinanceBackupManager::parseBackup(home.path(), &error, &failure));
    EXPECT_EQ(failure, Failure::unreadable);
}

TEST_F(FinanceBackupManagerTest, RestoreReplacesTheUserDataAndRebuildsFollowUps)
{
    seed();
    settings.setLiquidityAlertsData("alerts");
    settings.setLastLiquidityCheckHash(QStringLiteral("abc"));
    settings.setAppThemeColor(QStringLiteral("#FF0000"));
    auto* old = ctx().insert(new FinanceTransaction(QStringLiteral("Vieja"), 1, at(2026, 6, 20), TransactionType::expense));
    old->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    notifications.scheduleFinanceNotification(*old);
    ASSERT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(old->id)));

    const QUuid categoryA = QUuid::createUuid();
    const QUuid categoryB = QUuid::createUuid();
    const QUuid account = QUuid::createUuid();
    SyncPayload p;
    p.categories = { CategoryDTO { categoryA, QStringLiteral("Casa"), QStringLiteral("Income"), QStringLiteral("#000"), QStringLiteral("house") },
        CategoryDTO { categoryB, QStringLiteral("  CASA "), QStringLiteral("Gasto"), QStringLiteral("#000"), QStringLiteral("house") } };
    AccountDTO a;
    a.id = account;
    a.name = QStringLiteral("Nueva");
    a.typeRaw = QStringLiteral("Tarjeta de Crédito");
    a.currencyCode.reset();
    a.yieldFrequencyRaw = QStringLiteral("Semanal");
    a.rewardUnitTypeRaw = QStringLiteral("Millas");
    p.accounts = { a };
    p.budgets = { BudgetDTO { QUuid::createUuid(), 100, categoryA, {}, {} }, BudgetDTO { QUuid::createUuid(), 200, categoryB, {}, {} },
        BudgetDTO { QUuid::createUuid(), 300, std::nullopt, {}, {} } };
    TransactionDTO t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Recordatorio");
    t.totalAmount = 5;
    t.date = at(2026, 6, 30);
    t.typeRaw = QStringLiteral("Gasto");
    t.accountId = account;
    t.hasReminders = true;
    p.transactions = { t };
    p.appThemeColor = QStringLiteral("#00FF00");

    dataChanges = 0;
    ASSERT_TRUE(FinanceBackupManager::importPayload(p, ctx(), settings));
    auto reopened = open(QStringLiteral("Cofrelo.sqlite"));
    ModelContext& r = reopened->mainContext();
    ASSERT_EQ(r.fetch<FinanceAccount>().size(), 1);
    const FinanceAccount* restored = r.fetch<FinanceAccount>().first();
    EXPECT_EQ(restored->id, account);
    EXPECT_EQ(restored->currencyCode, QStringLiteral("MXN"));
    EXPECT_EQ(restored->yieldFrequencyRaw, QStringLiteral("Diario"));
    EXPECT_FALSE(restored->rewardUnitTypeRaw);
    EXPECT_EQ(r.fetch<TransactionCategory>().first()->typeRaw, QStringLiteral("Gasto"));
    // One budget per category name, the first in the file's order.
    ASSERT_EQ(r.fetch<Budget>().size(), 1);
    EXPECT_EQ(r.fetch<Budget>().first()->monthlyLimit, 100);
    EXPECT_EQ(r.fetch<FinanceTransaction>().size(), 1);
    EXPECT_TRUE(r.fetch<FinanceObjective>().isEmpty());
    EXPECT_TRUE(r.fetch<ObjectiveProgressEntry>().isEmpty());
    EXPECT_TRUE(r.fetch<VariableRecurringExpense>().isEmpty());
    EXPECT_TRUE(r.fetch<AppAlert>().isEmpty());
    // Conversations, Wallet mappings and merchant rules stay; preferences other than the
    // liquidity check are not touched.
    EXPECT_EQ(r.fetch<AIChatSession>().size(), 1);
    EXPECT_EQ(r.fetch<AIChatMessage>().size(), 1);
    EXPECT_EQ(r.fetch<WalletCardMapping>().size(), 1);
    EXPECT_EQ(r.fetch<MerchantCategoryRule>().size(), 1);
    EXPECT_FALSE(settings.contains(AppSettings::Key::liquidityAlertsData));
    EXPECT_FALSE(settings.contains(AppSettings::Key::lastLiquidityCheckHash));
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#FF0000"));
    // Reminders and search entries are those of the restored data only.
    EXPECT_EQ(notifications.pendingIdentifiers(), QStringList { NotificationManager::financeIdentifier(t.id) });
    EXPECT_TRUE(search.isAccountIndexed(account));
    EXPECT_EQ(search.indexedAccountCount(), 1);
    EXPECT_EQ(dataChanges, 1);

    // The same backup again gives the same records.
    ASSERT_TRUE(FinanceBackupManager::importPayload(p, ctx(), settings));
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), 1);
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().first()->id, t.id);
}

// The check finds a repeat wherever it sits among many identifiers, tells the first repeated
// kind in its fixed order, and takes one identifier in two kinds as no repeat.
TEST(RestoreCheck, TellsTheFirstRepeatedKindWhereverTheRepeatSits)
{
    using Check = SyncPayloadStore::RestoreCheck;
    std::vector<QUuid> ids;
    ids.reserve(2000);
    for (int i = 0; i < 2000; ++i)
        ids.push_back(QUuid::createUuid());
    const auto noted = [&](const std::function<void(Check&)>& extra) {
        Check check;
        for (const QUuid& id : ids) {
            check.noteId(Check::movement, id);
            check.noteId(Check::account, id);
        }
        extra(check);
        return check.problem();
    };
    const struct {
        const char* name;
        std::function<void(Check&)> extra;
        std::optional<QString> problem;
    } cases[] = {
        { "no repeat", [](Check&) {}, std::nullopt },
        { "the last movement's identifier again", [&](Check& c) { c.noteId(Check::movement, ids.back()); },
            QStringLiteral("two movements share one identifier") },
        { "the first contribution's identifier twice",
            [&](Check& c) {
                c.noteId(Check::contribution, ids.front());
                c.noteId(Check::contribution, ids.front());
            },
            QStringLiteral("two objective contributions share one identifier") },
        { "repeats of movements and of accounts",
            [&](Check& c) {
                c.noteId(Check::movement, ids[700]);
                c.noteId(Check::account, ids[1300]);
            },
            QStringLiteral("two accounts share one identifier") },
        { "a repeat and a number that is not finite",
            [&](Check& c) {
                c.noteNotFinite(Check::movement, 4);
                c.noteId(Check::budget, ids[3]);
                c.noteId(Check::budget, ids[3]);
            },
            QStringLiteral("two budgets share one identifier") },
        { "numbers that are not finite, the first told", [](Check& c) {
             c.noteNotFinite(Check::account, 9);
             c.noteNotFinite(Check::account, 2);
         },
            QStringLiteral("account 3 has an amount that is not a number") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(noted(c.extra), c.problem) << c.name;

    // Identifiers alike but for a few bits, as a counter makes them: a repeat is still found,
    // and none is told where there is none.
    for (const bool repeated : { false, true }) {
        Check check;
        for (uint i = 0; i < 5000; ++i)
            check.noteId(Check::movement, QUuid(i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        if (repeated)
            check.noteId(Check::movement, QUuid(2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(check.problem(), repeated ? std::optional(QStringLiteral("two movements share one identifier")) : std::nullopt);
    }
}

// A restore that cannot complete leaves the store file byte for byte as it was, and runs
// no follow-up.
TEST_F(FinanceBackupManagerTest, AFailedRestoreLeavesTheStoreUntouched)
{
    seed();
    const SyncPayload good = SyncPayloadStore::buildPayload(ctx(), {});
    SyncPayload duplicate = good;
    duplicate.accounts.append(duplicate.accounts.first());
    SyncPayload repeatedItem = good;
    repeatedItem.variableExpenses.append(repeatedItem.variableExpenses.first());
    SyncPayload infinite = good;
    infinite.budgets[0].monthlyLimit = std::numeric_limits<double>::infinity();
    settings.setLiquidityAlertsData("keep");

    struct Case {
        const char* name;
        SyncPayload payload;
    };
    const Case cases[] = { { "duplicate ids", duplicate }, { "a variable expense twice", repeatedItem }, { "not a number", infinite } };
    const QByteArray before = storeBytes();
    const int accountsBefore = int(ctx().fetch<FinanceAccount>().size());
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(FinanceBackupManager::importPayload(c.payload, ctx(), settings, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_FALSE(ctx().hasChanges()) << c.name;
    }
    EXPECT_EQ(storeBytes(), before);

    // A corrupt file.
    const QString corrupt = home.path() + QStringLiteral("/corrupt.json");
    QFile f(corrupt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(good.encodedForBackup().left(300));
    f.close();
    EXPECT_FALSE(FinanceBackupManager::importData(corrupt, ctx(), settings));
    EXPECT_EQ(storeBytes(), before);

    // Failure at commit: the last insert of the transaction is refused.
    refuseInserts("ObjectiveProgressEntry");
    const QByteArray withTrigger = storeBytes();
    EXPECT_FALSE(FinanceBackupManager::importPayload(good, ctx(), settings));
    EXPECT_EQ(storeBytes(), withTrigger);
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(ctx().fetch<FinanceAccount>().size(), accountsBefore);
    EXPECT_EQ(ctx().fetch<AppAlert>().size(), 1);
    EXPECT_EQ(settings.liquidityAlertsData(), QByteArray("keep"));
    EXPECT_EQ(dataChanges, 0);
}

// A budget whose category the backup does not hold is left out, on both roads of the restore;
// everything else comes back, and the preview names the budget by its limit.
TEST_F(FinanceBackupManagerTest, ABudgetWhoseCategoryIsMissingIsLeftOutAndNamed)
{
    seed();
    SyncPayloadStore::BuildOptions whole;
    whole.keepBackupFields = true;
    const SyncPayload kept = SyncPayloadStore::buildPayload(ctx(), whole);
    SyncPayload withStray = kept;
    withStray.budgets.prepend(BudgetDTO { QUuid::createUuid(), 1234.5, QUuid::createUuid(), QStringLiteral("#FF9F0A"), QStringLiteral("cart") });
    withStray.budgets.append(BudgetDTO { QUuid::createUuid(), 80, std::nullopt, QStringLiteral("#FF9F0A"), QStringLiteral("cart") });
    const QString path = home.path() + QStringLiteral("/stray-budget.json");
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(withStray, path));
    const std::string expected = kept.toJson().dump(1);

    const auto preview = FinanceBackupManager::parseBackup(path);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->droppedBudgets, (QStringList { QStringLiteral("Presupuesto de $1,234.50"), QStringLiteral("Presupuesto de $80.00") }));
    EXPECT_EQ(preview->budgetsCount, 3);
    EXPECT_FALSE(FinanceBackupManager::restoreProblem(preview->payload));

    expectEveryRoadGives(preview->payload, { path }, expected);
    // Budgets that all have their category: none named.
    EXPECT_TRUE(BackupPreviewData::summarize(kept, std::nullopt).droppedBudgets.isEmpty());
}

// A movement or variable expense naming a category or an account the backup does not hold
// comes back without that link, on both roads of the restore and wherever the file lists the movements; every other
// record comes back as it was, and the preview counts each such movement once.
TEST_F(FinanceBackupManagerTest, AMovementWhoseAccountOrCategoryIsMissingComesBackWithoutThatLink)
{
    const SyncPayload kept = seededPayload();
    ASSERT_GE(kept.transactions.size(), 4);
    SyncPayload loose = kept;
    SyncPayload expected = kept;
    loose.transactions[0].categoryId = QUuid::createUuid();
    expected.transactions[0].categoryId.reset();
    loose.transactions[1].accountId = QUuid::createUuid();
    expected.transactions[1].accountId.reset();
    loose.transactions[2].destinationAccountId = QUuid::createUuid();
    loose.transactions[2].typeRaw = expected.transactions[2].typeRaw = QStringLiteral("Transferencia");
    loose.transactions[3].categoryId = loose.transactions[3].accountId = QUuid::createUuid();
    expected.transactions[3].categoryId.reset();
    expected.transactions[3].accountId.reset();
    // A variable expense likewise.
    ASSERT_FALSE(kept.variableExpenses.isEmpty());
    loose.variableExpenses[0].categoryId = loose.variableExpenses[0].accountId = QUuid::createUuid();
    expected.variableExpenses[0].categoryId.reset();
    expected.variableExpenses[0].accountId.reset();
    const std::string expectedJson = expected.toJson().dump(1);

    const QString path = home.path() + QStringLiteral("/loose.json");
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(loose, path));
    // The same file with the movements ahead of the accounts and categories they name.
    const SyncJson::Json doc = loose.toJson();
    SyncJson::Json movementsFirst = SyncJson::Json::object();
    for (const char* key : { "transactions", "variableExpenses", "budgets", "objectives", "categories", "accounts" })
        movementsFirst[key] = doc.at(key);
    const QString firstPath = home.path() + QStringLiteral("/loose-movements-first.json");
    {
        QFile f(firstPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(movementsFirst.dump()));
    }

    const auto preview = FinanceBackupManager::parseBackup(path);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->unlinkedTransactionsCount, 4);
    EXPECT_EQ(preview->transactionsCount, int(kept.transactions.size()));
    EXPECT_FALSE(FinanceBackupManager::restoreProblem(preview->payload));
    EXPECT_EQ(BackupPreviewData::summarize(kept, std::nullopt).unlinkedTransactionsCount, 0);

    expectEveryRoadGives(preview->payload, { path, firstPath }, expectedJson);
}

// What this version does not know or an older backup leaves out reads as the record's own
// default, on the list road and on the file road alike.
TEST_F(FinanceBackupManagerTest, UnknownKindsAndAbsentFieldsReadAsTheRecordsDefaults)
{
    const SyncPayload kept = seededPayload();
    ASSERT_GE(kept.transactions.size(), 3);
    ASSERT_FALSE(kept.objectives.isEmpty());
    SyncPayload odd = kept;
    SyncPayload expected = kept;
    odd.categories[0].typeRaw = QStringLiteral("Regalo");
    expected.categories[0].typeRaw = QStringLiteral("Gasto");
    struct Case {
        QString typeRaw;
        std::optional<QString> frequency;
        QString typeRead;
        QString frequencyRead;
    };
    const Case cases[] = {
        { QStringLiteral("gasto"), QStringLiteral("cada luna llena"), QStringLiteral("Gasto"), QStringLiteral("Mensual") },
        { QStringLiteral("Ingreso"), std::nullopt, QStringLiteral("Ingreso"), QStringLiteral("Mensual") },
        { QStringLiteral("Transferencia"), QStringLiteral("Semanal"), QStringLiteral("Transferencia"), QStringLiteral("Semanal") },
    };
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        odd.transactions[i].typeRaw = cases[i].typeRaw;
        odd.transactions[i].recurrenceFrequencyRaw = cases[i].frequency;
        expected.transactions[i].typeRaw = cases[i].typeRead;
        expected.transactions[i].recurrenceFrequencyRaw = cases[i].frequencyRead;
    }
    // Left out: the review marks (nothing to review), cashback (generated) and an objective's
    // currency (pesos).
    odd.transactions[0].needsAccountReview.reset();
    odd.transactions[0].needsCategoryReview.reset();
    expected.transactions[0].needsAccountReview = expected.transactions[0].needsCategoryReview = false;
    odd.transactions[1].generatesCashback.reset();
    expected.transactions[1].generatesCashback = true;
    odd.objectives[0].currencyCode.reset();
    expected.objectives[0].currencyCode = QStringLiteral("MXN");
    odd.variableExpenses[0].movementTypeRaw = QStringLiteral("Otro");
    expected.variableExpenses[0].movementTypeRaw = QStringLiteral("Gasto");

    const QString path = home.path() + QStringLiteral("/odd.json");
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(odd, path));
    expectEveryRoadGives(odd, { path }, expected.toJson().dump(1));
}

// Restoring from a file builds the records while it reads. A file that fails, wherever its
// fault sits, fails as its list would: the same reason, and the store is left as it was.
TEST_F(FinanceBackupManagerTest, AFileRestoreFailsAsItsListWouldAndChangesNothing)
{
    seed();
    SyncPayloadStore::BuildOptions whole;
    whole.keepBackupFields = true;
    SyncPayload good = SyncPayloadStore::buildPayload(ctx(), whole);
    // Enough movements that the faults below sit deep in the file.
    for (int i = 0; i < 300; ++i) {
        TransactionDTO t = good.transactions[i % 5];
        t.id = QUuid::createUuid();
        good.transactions.append(t);
    }
    const qsizetype last = good.transactions.size() - 1;
    const SyncJson::Json doc = good.toJson();
    auto changed = [&](const std::function<void(SyncJson::Json&)>& change) {
        SyncJson::Json copy = doc;
        change(copy);
        return QByteArray::fromStdString(copy.dump());
    };
    const std::string lastId = doc["transactions"][last]["id"].get<std::string>();
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        { "a bad value in the last movement", changed([&](auto& d) { d["transactions"][last]["installments"] = "1"; }),
            QStringLiteral("transactions[%1].installments").arg(last) },
        { "a movement's identifier twice", changed([&](auto& d) { d["transactions"][last - 1]["id"] = lastId; }),
            QStringLiteral("two movements share one identifier") },
        { "a variable expense's identifier twice", changed([&](auto& d) { d["variableExpenses"].push_back(d["variableExpenses"][0]); }),
            QStringLiteral("two variable expenses share one identifier") },
        { "an ISO 8601 date that cannot be read after many that can",
            changed([&](auto& d) {
                for (auto& t : d["transactions"])
                    t["date"] = "2026-02-01T10:00:00Z";
                d["transactions"][last]["date"] = "2026-02-30T10:00:00Z";
            }),
            QStringLiteral("transactions[%1].date").arg(last) },
        { "no lists at all", "{}", QStringLiteral("accounts") },
        { "a file cut short", good.encodedForBackup().chopped(40), QStringLiteral("not valid JSON") },
    };
    const QByteArray before = storeBytes();
    const qsizetype movementsBefore = ctx().fetch<FinanceTransaction>().size();
    const QString path = home.path() + QStringLiteral("/bad.json");
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        QString listReason;
        const auto list = SyncPayloadStore::readBackup(c.bytes, &listReason);
        if (list) {
            EXPECT_FALSE(FinanceBackupManager::replaceAllRecords(*list, ctx(), &listReason)) << c.name;
        }

        QString reason;
        EXPECT_FALSE(FinanceBackupManager::replaceAllFromFile(path, ctx(), &reason)) << c.name;
        EXPECT_EQ(reason, listReason) << c.name;
        EXPECT_TRUE(reason.contains(c.reason)) << c.name << ": " << reason.toStdString();
        EXPECT_FALSE(ctx().hasChanges()) << c.name;
        EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), movementsBefore) << c.name;
        EXPECT_EQ(ctx().fetch<AppAlert>().size(), 1) << c.name;
    }
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(dataChanges, 0);
}

// Records a file lists in any order are linked as the app's own backup order links them; an
// ISO-dated file is read a second time after the first reading is undone; a file of empty
// lists leaves no user data.
TEST_F(FinanceBackupManagerTest, AFileRestoreTakesAnyOrderIsoDatesAndEmptyLists)
{
    seed();
    SyncPayloadStore::BuildOptions whole;
    whole.keepBackupFields = true;
    const SyncPayload good = SyncPayloadStore::buildPayload(ctx(), whole);
    const std::string expected = good.toJson().dump(1);
    const SyncJson::Json doc = good.toJson();
    SyncJson::Json reordered = SyncJson::Json::object();
    for (const char* key : { "variableExpenses", "transactions", "budgets", "objectives", "categories", "accounts" })
        reordered[key] = doc.at(key);
    const QString path = home.path() + QStringLiteral("/backup.json");
    auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };

    write(QByteArray::fromStdString(reordered.dump()));
    dataChanges = 0;
    ASSERT_TRUE(FinanceBackupManager::importData(path, ctx(), settings));
    EXPECT_EQ(dataChanges, 1);
    {
        auto reopened = open(QStringLiteral("Cofrelo.sqlite"));
        EXPECT_EQ(SyncPayloadStore::buildPayload(reopened->mainContext(), whole).toJson().dump(1), expected);
        EXPECT_TRUE(reopened->mainContext().fetch<AppAlert>().isEmpty());
    }

    write(R"({"accounts":[],"categories":[],"budgets":[],"objectives":[],"variableExpenses":[],"timestamp":"2026-03-01T10:00:00Z",)"
          R"("transactions":[{"id":"11111111-2222-3333-4444-555555555555","title":"x","totalAmount":1,"date":"2026-02-01T10:00:00-06:00",)"
          R"("typeRaw":"Gasto","isFixed":false,"installments":1,"hasReminders":false,"isConfirmedOccurrence":false,"isAutomated":false}]})");
    QString error;
    ASSERT_TRUE(FinanceBackupManager::replaceAllFromFile(path, ctx(), &error)) << error.toStdString();
    {
        auto reopened = open(QStringLiteral("Cofrelo.sqlite"));
        const auto movements = reopened->mainContext().fetch<FinanceTransaction>();
        ASSERT_EQ(movements.size(), 1);
        EXPECT_EQ(movements[0]->date, at(2026, 2, 1, 10));
        EXPECT_TRUE(reopened->mainContext().fetch<TransactionCategory>().isEmpty());
    }

    write(R"({"accounts":[],"categories":[],"budgets":[],"objectives":[],"variableExpenses":[],"transactions":[]})");
    ASSERT_TRUE(FinanceBackupManager::replaceAllFromFile(path, ctx(), &error)) << error.toStdString();
    auto reopened = open(QStringLiteral("Cofrelo.sqlite"));
    EXPECT_TRUE(reopened->mainContext().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(reopened->mainContext().fetch<FinanceAccount>().isEmpty());
    EXPECT_EQ(reopened->mainContext().fetch<AIChatSession>().size(), 1);
}

namespace {

// A backup of `count` movements over two accounts and two categories, with transfers, read
// from a store of its own: what a restore of it must give back field for field.
SyncPayload manyMovementsBackup(const QString& path, int count)
{
    auto source = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("source"), path });
    EXPECT_TRUE(source);
    ModelContext& c = source->mainContext();
    auto* debit = c.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 500));
    auto* savings = c.insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::cash, 0));
    auto* food = c.insert(new TransactionCategory(QStringLiteral("Súper"), TransactionType::expense));
    auto* pay = c.insert(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
    for (int i = 0; i < count; ++i) {
        const Date when(700000000.0 + i * 3600.0);
        if (i % 7 == 0) {
            auto* t = c.insert(new FinanceTransaction(QStringLiteral("Apartado %1").arg(i), 25, when, TransactionType::transfer, nullptr, debit));
            t->destinationAccount = savings;
        } else {
            const bool income = i % 5 == 0;
            c.insert(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 10 + i % 89 + 0.25 * (i % 4), when,
                income ? TransactionType::income : TransactionType::expense, income ? pay : food, i % 3 ? debit : savings));
        }
    }
    EXPECT_TRUE(c.save());
    SyncPayloadStore::BuildOptions whole;
    whole.keepBackupFields = true;
    return SyncPayloadStore::buildPayload(c, whole);
}

// The rows `sql` reads, each as its columns' texts.
QStringList rowsOf(SQLite::Database& db, const std::string& sql)
{
    SQLite::Statement rows(db, sql);
    QStringList out;
    while (rows.executeStep()) {
        QStringList columns;
        for (int i = 0; i < rows.getColumnCount(); ++i)
            columns.append(QString::fromStdString(rows.getColumn(i).getString()));
        out.append(columns.join(QLatin1Char('|')));
    }
    return out;
}

// The store's sums of plain movements, row by row.
QStringList plainSumRows(const QString& storePath)
{
    SQLite::Database db(storePath.toStdString(), SQLite::OPEN_READONLY);
    return rowsOf(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2, 3, 4, 5, 6").arg(QLatin1String(FinanceTransaction::plainSumsTable)).toStdString());
}

// Movements at `storePath` whose stored row key of a linked record is not that record's key,
// by link (readers of the rows join and sum by those keys).
QStringList misKeyedLinks(const QString& storePath)
{
    SQLite::Database db(storePath.toStdString(), SQLite::OPEN_READONLY);
    QStringList out;
    for (const auto& [link, table] : { std::pair { "account", "FinanceAccount" }, { "destinationAccount", "FinanceAccount" },
             { "category", "TransactionCategory" } }) {
        const std::string sql = QStringLiteral("SELECT COUNT(*) FROM FinanceTransaction t WHERE t._%1_pk IS NOT "
                                               "(SELECT _pk FROM %2 WHERE id = t.%1)")
                                    .arg(QLatin1String(link), QLatin1String(table))
                                    .toStdString();
        if (const int wrong = db.execAndGet(sql).getInt(); wrong > 0)
            out.append(QStringLiteral("%1: %2").arg(QLatin1String(link)).arg(wrong));
    }
    return out;
}

// What the store at `storePath` holds, as a reader sees it: its schema and every table's rows
// (a transaction rolled back may leave pages in the log file, which no reader takes).
QStringList storeContent(const QString& storePath)
{
    SQLite::Database db(storePath.toStdString(), SQLite::OPEN_READONLY);
    QStringList out;
    for (const QString& table : rowsOf(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name")) {
        out.append(table);
        const QStringList parts = table.split(QLatin1Char('|'));
        if (parts.value(0) == QLatin1String("table"))
            out += rowsOf(db, "SELECT * FROM \"" + parts.value(1).toStdString() + "\"");
    }
    return out;
}

// Every record the context holds, as a backup has them; an objective's contributions by id, as
// a to-many list keeps no order.
std::string heldRecords(ModelContext& context)
{
    SyncPayloadStore::BuildOptions whole;
    whole.keepBackupFields = true;
    SyncPayload p = SyncPayloadStore::buildPayload(context, whole);
    for (ObjectiveDTO& o : p.objectives)
        if (o.entries)
            std::sort(o.entries->begin(), o.entries->end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return p.toJson().dump();
}

// Runs only in the child process started above: exports the store of the home it is handed
// under the name "Cortada".
TEST(BackupExportChild, DISABLED_Export)
{
    const QString home = qEnvironmentVariable("COFRELO_EXPORT_CHILD_HOME");
    ASSERT_FALSE(home.isEmpty());
    qputenv("COFRELO_HOME", home.toUtf8());
    StoreError error;
    auto container = ModelContainer::open(
        FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("Cofrelo.sqlite"), home + QStringLiteral("/Cofrelo.sqlite") }, &error);
    ASSERT_TRUE(container) << error.toString().toStdString();
    EXPECT_TRUE(FinanceBackupManager::exportData(container->mainContext(), BackupPeriodOption::all, QStringLiteral("Cortada")));
}

} // namespace

// Many movements go in by parts: the context holds the records of one part at a time, and the
// saved store, the restoring context, another context of the app and the store's sums all hold
// every movement with its links, as the backup has them.
TEST_F(FinanceBackupManagerTest, ARestoreHoldsOnePartOfItsMovementsAtATimeAndLandsWhole)
{
    seed();
    const int movements = 12500;
    const SyncPayload backup = manyMovementsBackup(home.path() + QStringLiteral("/source.sqlite"), movements);
    const QString path = home.path() + QStringLiteral("/many.json");
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(backup, path));
    StoreError error;
    std::unique_ptr<ModelContext> other = container->makeContext(&error);
    ASSERT_TRUE(other) << error.toString().toStdString();
    const qsizetype before = other->fetch<FinanceTransaction>().size();

    QString reason;
    ASSERT_TRUE(SyncPayloadStore::insertBackupFile(path, ctx(), {}, nullptr, &reason)) << reason.toStdString();
    // Until the save the context lists the records it holds: the old ones and the last part's.
    EXPECT_LT(ctx().fetch<FinanceTransaction>().size(), before + movements / 2) << "every movement's record was held until the save";
    ASSERT_TRUE(ctx().save(&error)) << error.toString().toStdString();
    for (int i = 0; i < 5 && other->fetch<FinanceTransaction>().size() == before; ++i)
        QCoreApplication::processEvents();

    auto reopened = open(QStringLiteral("Cofrelo.sqlite"));
    for (ModelContext* c : { &ctx(), other.get(), &reopened->mainContext() }) {
        const auto all = c->fetch<FinanceTransaction>();
        ASSERT_EQ(all.size(), before + movements);
        QHash<QUuid, const FinanceTransaction*> byId;
        for (const FinanceTransaction* t : all)
            byId.insert(t->id, t);
        for (const TransactionDTO& want : backup.transactions) {
            const FinanceTransaction* got = byId.value(want.id);
            ASSERT_TRUE(got) << want.title.toStdString();
            EXPECT_EQ(TransactionDTO::from(*got, true).toJson().dump(), want.toJson().dump());
            EXPECT_EQ(got->account ? got->account->name.get() : QString(),
                want.accountId ? (*want.accountId == backup.accounts[0].id ? backup.accounts[0].name : backup.accounts[1].name) : QString());
        }
    }

    // Rows written by parts, before the accounts and categories they link to, store their keys.
    EXPECT_EQ(misKeyedLinks(storePath()), QStringList());
    // Sums made as the parts were written equal those made from every row at once.
    const QStringList sums = plainSumRows(storePath());
    EXPECT_FALSE(sums.isEmpty());
    reopened.reset();
    other.reset();
    container.reset();
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1String(FinanceTransaction::plainSumsTable)).toStdString());
    }
    container = open(QStringLiteral("Cofrelo.sqlite"));
    EXPECT_EQ(plainSumRows(storePath()), sums);
}

// A restore into a new store file writes its rows before the indexes of their tables, and
// makes each index once: SQLite counts every change of a file's schema, and after the restore
// the count is that of the file's objects, every index the schema declares among them. A
// normal open of the file then finds nothing to make, and reads every movement.
TEST_F(FinanceBackupManagerTest, ARestoreIntoANewStoreMakesEachIndexOnceAndAnOpenFindsThemAll)
{
    const int movements = 2000;
    const SyncPayload backup = manyMovementsBackup(home.path() + QStringLiteral("/source.sqlite"), movements);
    const QString path = home.path() + QStringLiteral("/many.json");
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(backup, path));
    const QString name = QStringLiteral("Restored.sqlite");
    const QString file = home.path() + QLatin1Char('/') + name;
    const auto schemaOf = [&] { return schemaChangesObjectsAndIndexes(file); };
    const int declared = declaredIndexCount(FinanceContainerProvider::schema());
    {
        auto restored = open(name);
        ASSERT_TRUE(restored);
        QString reason;
        ASSERT_TRUE(FinanceBackupManager::replaceAllFromFile(path, restored->mainContext(), &reason)) << reason.toStdString();
    }
    const auto [changes, objects, indexes] = schemaOf();
    EXPECT_EQ(changes, objects) << "an object of the file was made more than once";
    EXPECT_EQ(indexes, declared);

    auto reopened = open(name);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->mainContext().fetch<FinanceTransaction>().size(), movements);
    EXPECT_EQ(schemaOf(), std::make_tuple(changes, objects, indexes)) << "the open changed the schema";
    StoreConnection connection(file, true);
    EXPECT_FALSE(connection.lacksIndexes(FinanceContainerProvider::schema()));
}

// A restore's sums group its movements by account and currency however many there are, texts
// alike or not (the same currency read afresh for each movement, ids that differ in a few
// characters): they equal the sums made again from every row, one row per set and stretch.
TEST_F(FinanceBackupManagerTest, ARestoresSumsOfManyAccountsAndCurrenciesEqualThoseMadeFromEveryRow)
{
    const int accountCount = 40;
    const QString currencies[] = { QStringLiteral("MXN"), QStringLiteral("USD"), QStringLiteral("NXM"), QStringLiteral("MXM"), QString() };
    SyncPayload backup;
    {
        auto source = ModelContainer::open(
            FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("source"), home.path() + QStringLiteral("/source.sqlite") });
        ASSERT_TRUE(source);
        ModelContext& c = source->mainContext();
        QList<FinanceAccount*> accounts;
        for (int a = 0; a < accountCount; ++a) {
            accounts.append(c.insert(new FinanceAccount(QStringLiteral("Cuenta %1").arg(a), AccountType::debit, 0)));
            // Ids that share their first and last characters and their length.
            accounts.back()->id = QUuid(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(a * 37 + 16, 12, 10, QLatin1Char('0')));
        }
        auto* groceries = c.insert(new TransactionCategory(QStringLiteral("Súper"), TransactionType::expense));
        for (int i = 0; i < 6000; ++i) {
            auto* t = c.insert(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 1 + i % 13 + 0.25 * (i % 4),
                Date(700000000.0 + i * 5400.0), TransactionType::expense, groceries, accounts[(i * 7) % accountCount]));
            if (const QString& code = currencies[(i / accountCount) % std::size(currencies)]; !code.isNull())
                t->currencyCode = code;
        }
        ASSERT_TRUE(c.save());
        SyncPayloadStore::BuildOptions whole;
        whole.keepBackupFields = true;
        backup = SyncPayloadStore::buildPayload(c, whole);
    }
    const QString path = home.path() + QStringLiteral("/many.json");
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(backup, path));
    QString reason;
    ASSERT_TRUE(SyncPayloadStore::restoreBackupFile(path, ctx(), nullptr, &reason)) << reason.toStdString();

    // Rows of one account and kind differ by currency, past the columns plainSumRows() orders by.
    QStringList sums = plainSumRows(storePath());
    sums.sort();
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READONLY);
        const std::string table = "\"" + std::string(FinanceTransaction::plainSumsTable) + "\"";
        // Every account with each of its currencies has a row of all stretches.
        EXPECT_EQ(db.execAndGet("SELECT COUNT(DISTINCT \"account\" || '|' || IFNULL(\"currencyCode\", '-')) FROM " + table + " WHERE stretch IS NULL").getInt(),
            accountCount * int(std::size(currencies)));
        EXPECT_EQ(db.execAndGet("SELECT SUM(rows) FROM " + table + " WHERE stretch IS NOT NULL").getInt(), 6000);
    }
    container.reset();
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1String(FinanceTransaction::plainSumsTable)).toStdString());
    }
    container = open(QStringLiteral("Cofrelo.sqlite"));
    QStringList again = plainSumRows(storePath());
    again.sort();
    EXPECT_EQ(again, sums);
}

// A restore that fails after parts went in, where the file breaks late or the store refuses a
// later part, changes nothing: the store's tables, indexes and rows and the context are as before. One that lands replaces
// the store with the backup, field for field.
TEST_F(FinanceBackupManagerTest, ARestoreThatFailsAfterItsFirstPartsChangesNothing)
{
    seed();
    const SyncPayload backup = manyMovementsBackup(home.path() + QStringLiteral("/source.sqlite"), 12500);
    const QByteArray encoded = backup.encodedForBackup();
    const QString path = home.path() + QStringLiteral("/many.json");
    const auto write = [&path](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const std::string held = heldRecords(ctx());

    // The movements come last but for the variable expenses: the cut falls past several parts.
    write(encoded.left(encoded.lastIndexOf("\"variableExpenses\"") - 40));
    const QStringList before = storeContent(storePath());
    QString reason;
    EXPECT_FALSE(FinanceBackupManager::replaceAllFromFile(path, ctx(), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(storeContent(storePath()) == before) << "the store changed";
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_TRUE(heldRecords(ctx()) == held) << "the context does not hold what it held before";

    write(encoded);
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN (SELECT count(*) FROM FinanceTransaction) > 6000 "
                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    const QStringList withTrigger = storeContent(storePath());
    EXPECT_FALSE(FinanceBackupManager::replaceAllFromFile(path, ctx(), &reason));
    EXPECT_TRUE(reason.contains(QLatin1String("refused by test"))) << reason.toStdString();
    EXPECT_TRUE(storeContent(storePath()) == withTrigger) << "the store changed";
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_TRUE(heldRecords(ctx()) == held) << "the context does not hold what it held before";

    // A save that fails after parts went in: a second one commits nothing either, until the
    // context is rolled back.
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TRIGGER refuse");
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON TransactionCategory BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    ASSERT_TRUE(SyncPayloadStore::insertBackupFile(path, ctx(), {}, nullptr, &reason)) << reason.toStdString();
    EXPECT_FALSE(ctx().save());
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TRIGGER refuse");
    }
    const QStringList withoutTrigger = storeContent(storePath());
    EXPECT_FALSE(ctx().save()) << "a save committed a restore whose first parts were rolled back";
    EXPECT_TRUE(storeContent(storePath()) == withoutTrigger) << "the store changed";
    ctx().rollback();
    EXPECT_TRUE(heldRecords(ctx()) == held) << "the context does not hold what it held before";
    ASSERT_TRUE(FinanceBackupManager::replaceAllFromFile(path, ctx(), &reason)) << reason.toStdString();
    EXPECT_TRUE(heldRecords(ctx()) == backup.toJson().dump()) << "the context does not hold the backup";
    auto reopened = open(QStringLiteral("Cofrelo.sqlite"));
    EXPECT_TRUE(heldRecords(reopened->mainContext()) == backup.toJson().dump()) << "the store does not hold the backup";
    EXPECT_EQ(misKeyedLinks(storePath()), QStringList());
}

TEST_F(FinanceBackupManagerTest, FactoryResetLeavesSeededCategoriesAndAsksForOnboarding)
{
    seed();
    settings.setAppThemeColor(QStringLiteral("#FF0000"));
    settings.setHasCompletedOnboarding(true);
    settings.setEnableCloudKitSync(true);
    settings.setShowVariableEstimates(false);
    settings.setEnableCardTiltEffect(false);
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    settings.setSelectedAIProvider(QStringLiteral("kept"));
    notifications.scheduleFinanceNotification(*ctx().fetch<FinanceTransaction>().first());
    search.indexAccount(*debit);
    int onboarding = 0;
    ObserverToken token = board.addObserver(ShellNotifications::showOnboarding, [&](const Notification&) { ++onboarding; });

    ASSERT_TRUE(FinanceBackupManager::resetAppToFactory(ctx(), settings));
    QCoreApplication::processEvents();
    EXPECT_EQ(onboarding, 0) << "the screen asks for the onboarding once its outcome is read";
    EXPECT_EQ(dataChanges, 1);

    auto reopened = open(QStringLiteral("Cofrelo.sqlite"));
    ModelContext& r = reopened->mainContext();
    EXPECT_TRUE(r.fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(r.fetch<FinanceAccount>().isEmpty());
    EXPECT_TRUE(r.fetch<FinanceObjective>().isEmpty());
    EXPECT_TRUE(r.fetch<ObjectiveProgressEntry>().isEmpty());
    EXPECT_TRUE(r.fetch<Budget>().isEmpty());
    EXPECT_TRUE(r.fetch<VariableRecurringExpense>().isEmpty());
    EXPECT_TRUE(r.fetch<AIChatSession>().isEmpty());
    EXPECT_TRUE(r.fetch<AIChatMessage>().isEmpty());
    EXPECT_EQ(r.fetch<AppAlert>().size(), 1);
    EXPECT_EQ(r.fetch<WalletCardMapping>().size(), 1);
    EXPECT_EQ(r.fetch<MerchantCategoryRule>().size(), 1);

    const QList<TransactionCategory*> categories = r.fetch<TransactionCategory>();
    ASSERT_EQ(categories.size(), 7);
    const char* names[] = { "Sueldo", "Alimentos", "Transporte", "Suscripciones", "Vivienda", "Servicios", "Salud y Bienestar" };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(categories[i]->name, QString::fromUtf8(names[i]));
    EXPECT_EQ(categories[0]->typeRaw, QStringLiteral("Ingreso"));
    EXPECT_EQ(categories[6]->typeRaw, QStringLiteral("Gasto"));
    EXPECT_EQ(categories[6]->colorHex, QStringLiteral("#FF2D55"));
    EXPECT_EQ(categories[6]->icon.toUcs4(), (QList<uint> { 0x1F3CB, 0x1F3FB, 0x200D, 0x2642, 0xFE0F }));
    EXPECT_EQ(categories[5]->icon.toUcs4(), (QList<uint> { 0x26A1, 0xFE0F }));

    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#34C759"));
    EXPECT_FALSE(settings.hasCompletedOnboarding());
    EXPECT_FALSE(settings.enableCloudKitSync());
    EXPECT_TRUE(settings.showVariableEstimates());
    EXPECT_TRUE(settings.enableCardTiltEffect());
    EXPECT_EQ(settings.baseCurrencyCode(), QStringLiteral("MXN"));
    EXPECT_EQ(settings.selectedAIProvider(), QStringLiteral("kept"));
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());
    EXPECT_FALSE(search.isAccountIndexed(debit->id));

    // Twice in a row: still seven.
    ASSERT_TRUE(FinanceBackupManager::resetAppToFactory(ctx(), settings));
    EXPECT_EQ(ctx().fetch<TransactionCategory>().size(), 7);
    QCoreApplication::processEvents();
}

TEST_F(FinanceBackupManagerTest, AFailedResetChangesNothing)
{
    seed();
    settings.setHasCompletedOnboarding(true);
    settings.setAppThemeColor(QStringLiteral("#FF0000"));
    // A one-off of next week, which waits: it has a reminder to keep.
    FinanceTransaction* reminder = nullptr;
    for (FinanceTransaction* t : ctx().fetch<FinanceTransaction>())
        if (t->title == QLatin1String("Siguiente semana"))
            reminder = t;
    ASSERT_NE(reminder, nullptr);
    reminder->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    dataChanges = 0;
    Clock::pin(at(2026, 6, 15, 8));
    notifications.scheduleFinanceNotification(*reminder);
    search.indexAccount(*debit);
    int onboarding = 0;
    ObserverToken token = board.addObserver(ShellNotifications::showOnboarding, [&](const Notification&) { ++onboarding; });
    refuseInserts("TransactionCategory");
    const QByteArray before = storeBytes();

    EXPECT_FALSE(FinanceBackupManager::resetAppToFactory(ctx(), settings));
    QCoreApplication::processEvents();
    EXPECT_EQ(storeBytes(), before);
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), 7);
    EXPECT_EQ(ctx().fetch<AIChatSession>().size(), 1);
    EXPECT_TRUE(settings.hasCompletedOnboarding());
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#FF0000"));
    EXPECT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(reminder->id)));
    EXPECT_TRUE(search.isAccountIndexed(debit->id));
    EXPECT_EQ(onboarding, 0);
    EXPECT_EQ(dataChanges, 0);
}

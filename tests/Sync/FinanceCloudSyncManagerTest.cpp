/*
 * Drives a FinanceCloudSyncManager against a scripted cloud container, a notification board and
 * stored settings, then checks the Spanish texts, dates and flags it exposes. State reaches the
 * manager by two routes: container answers, which arrive through the Qt event queue and need
 * settle(), and mirroring events on the board, which take effect within the post itself. The
 * fixture supplies the collaborators, while each test creates its own managers. Settings matter in
 * both directions, since values stored before construction shape the first texts and finished
 * mirroring events write back to them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceCloudSyncManager.h"

namespace {

// A container whose answers the test scripts; it answers later, as a real one does.
class ScriptedContainer final : public CloudContainer {
public:
    bool hasCloudDatabase() const override { return true; }
    void accountStatus(std::function<void(CloudAccountStatus)> completion) override
    {
        // Counted when the question is asked, not when it is answered, so a test can tell how many
        // queries were issued.
        ++statusQueries;
        // The answer is fixed at the time of the call; changing status before the queue runs
        // affects only later queries.
        const CloudAccountStatus answer = status;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [completion, answer] { completion(answer); }, Qt::QueuedConnection);
    }
    void fetchUserRecordID(std::function<void(std::optional<QString>)> completion) override
    {
        // An empty optional means the lookup succeeded; a string is the error text.
        const std::optional<QString> answer = recordError;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [completion, answer] { completion(answer); }, Qt::QueuedConnection);
    }

    CloudAccountStatus status = CloudAccountStatus::available;
    std::optional<QString> recordError;
    int statusQueries = 0;
};

void settle()
{
    // Handling one answer may queue another request, so several passes are made to let such
    // follow-ups finish before the test looks at the result.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void post(NotificationCenter& board, const CloudMirroringEvent& event)
{
    board.post(CloudMirroringEvent::notificationName, {}, event.toUserInfo());
}

class FinanceCloudSyncManagerTest : public ::testing::Test {
protected:
    // Returns a manager whose startup account query has already been answered, so a test needing
    // the state before that must construct one itself.
    std::unique_ptr<FinanceCloudSyncManager> make()
    {
        auto m = std::make_unique<FinanceCloudSyncManager>(container, settings, board);
        settle();
        return m;
    }

    NotificationCenter board;
    // Declared ahead of settings, so it is constructed before them and destroyed after them.
    testing_support::TempHome home;
    AppSettings settings;
    // Time stands still during a test, which is what allows exact comparisons with Date::now()
    // after a synchronisation.
    testing_support::PinnedClock clock;
    ScriptedContainer container;
};

} // namespace

TEST_F(FinanceCloudSyncManagerTest, FirstLaunchThenAnAccountReadyForUse)
{
    container.status = CloudAccountStatus::available;
    // Built without make(), because that would run the queue and hide the initial texts checked
    // next.
    auto m = std::make_unique<FinanceCloudSyncManager>(container, settings, board);
    EXPECT_EQ(m->containerStatusDetail(), QStringLiteral("Inicializando..."));
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Al día"));
    EXPECT_FALSE(m->lastSyncDate());
    EXPECT_EQ(m->formattedLastSync(), QStringLiteral("Pendiente"));
    settle();
    EXPECT_EQ(container.statusQueries, 1);
    EXPECT_EQ(m->accountStatus(), CloudAccountStatus::available);
    EXPECT_EQ(m->containerStatusDetail(), QStringLiteral("Activo"));
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Conectado a iCloud"));
}

// Restricted and missing accounts replace the stored detail with their own, while the undetermined
// and temporarily unavailable states keep it and change only the message.
TEST_F(FinanceCloudSyncManagerTest, AccountStatusTable)
{
    struct Case {
        CloudAccountStatus status;
        const char* detail;
        const char* message;
    };
    const Case cases[] = {
        { CloudAccountStatus::couldNotDetermine, "Guardado", "Estado de iCloud desconocido" },
        { CloudAccountStatus::restricted, "Acceso restringido", "iCloud restringido" },
        { CloudAccountStatus::noAccount, "Inicia sesión en iCloud en Ajustes", "Sin cuenta de iCloud" },
        { CloudAccountStatus::temporarilyUnavailable, "Guardado", "iCloud temporalmente no disponible" },
        // Ready after an earlier synchronisation: the stored detail and the message stay.
        { CloudAccountStatus::available, "Guardado", "Al día" },
    };
    for (const Case& c : cases) {
        settings.setCloudKitStatusDetail(QStringLiteral("Guardado"));
        // A sync ten seconds ago marks this as a later launch. Without a stored time, the
        // available case would give "Activo" and "Conectado a iCloud", as on first launch.
        settings.setLastCloudKitSyncTimestamp(Date::now().timeIntervalSince1970() - 10);
        container.status = c.status;
        auto m = make();
        EXPECT_EQ(m->accountStatus(), c.status);
        EXPECT_EQ(m->containerStatusDetail(), QString::fromUtf8(c.detail)) << int(c.status);
        EXPECT_EQ(m->syncStatusMessage(), QString::fromUtf8(c.message)) << int(c.status);
        // Nothing of this is stored.
        EXPECT_EQ(settings.cloudKitStatusDetail(), QStringLiteral("Guardado"));
    }
}

TEST_F(FinanceCloudSyncManagerTest, LastSyncTextThresholds)
{
    // From one hour on the text is a calendar date and time, so the expected string depends on the
    // zone.
    Clock::pinTimeZone(QStringLiteral("Etc/UTC"));
    const double now = Date::now().timeIntervalSince1970();
    struct Case {
        double elapsed;
        QString text;
    };
    // Minutes are rounded down: 3599 / 60 gives 59. An elapsed value of -30 stores a time 30
    // seconds ahead, which still reads as a moment ago. At 3600 the text shows 17:00, one hour
    // before the pinned 18:00.
    const Case cases[] = {
        { -30, QStringLiteral("Hace un momento") },
        { 59, QStringLiteral("Hace un momento") },
        { 60, QStringLiteral("Hace 1 min") },
        { 3599, QStringLiteral("Hace 59 min") },
        { 3600, QStringLiteral("15/6/26, 17:00") },
    };
    for (const Case& c : cases) {
        settings.setLastCloudKitSyncTimestamp(now - c.elapsed);
        auto m = make();
        EXPECT_EQ(m->formattedLastSync(), c.text) << c.elapsed;
    }
    // Zero and negative timestamps both count as never synchronised, not as dates around 1970.
    settings.setLastCloudKitSyncTimestamp(0);
    EXPECT_FALSE(make()->lastSyncDate());
    settings.setLastCloudKitSyncTimestamp(-5);
    EXPECT_FALSE(make()->lastSyncDate());
}

TEST_F(FinanceCloudSyncManagerTest, MirroringEvents)
{
    auto m = make();
    // No end date means the operation is still running, so the false success flag is not taken as
    // a failure here.
    post(board, { CloudMirroringEvent::exportType, std::nullopt, false, std::nullopt });
    EXPECT_TRUE(m->isSyncing());
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Subiendo cambios a iCloud..."));
    EXPECT_EQ(m->formattedLastSync(), QStringLiteral("Sincronizando..."));
    // Failed without an error: the running message stays.
    post(board, { CloudMirroringEvent::exportType, Date::now(), false, std::nullopt });
    EXPECT_FALSE(m->isSyncing());
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Subiendo cambios a iCloud..."));

    post(board, { CloudMirroringEvent::importType, std::nullopt, false, std::nullopt });
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Descargando datos..."));
    // A failure with an error text replaces the detail and stores it, but records no sync date.
    post(board, { CloudMirroringEvent::importType, Date::now(), false, QStringLiteral("Red caída") });
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Pendiente / Reintentando"));
    EXPECT_EQ(m->containerStatusDetail(), QStringLiteral("Red caída"));
    EXPECT_EQ(settings.cloudKitStatusDetail(), QStringLiteral("Red caída"));
    EXPECT_FALSE(m->lastSyncDate());

    // A type without its own text falls back to the general running message.
    post(board, { 7, std::nullopt, false, std::nullopt });
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Sincronizando..."));
    // Success overwrites the earlier error detail, in memory and in settings, and records the time
    // in both.
    post(board, { CloudMirroringEvent::setupType, Date::now(), true, std::nullopt });
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Sincronizado"));
    EXPECT_EQ(m->containerStatusDetail(), QStringLiteral("Activo"));
    EXPECT_EQ(settings.cloudKitStatusDetail(), QStringLiteral("Activo"));
    EXPECT_EQ(m->lastSyncDate(), Date::now());
    EXPECT_EQ(settings.lastCloudKitSyncTimestamp(), Date::now().timeIntervalSince1970());

    // A notification without an event changes nothing.
    board.post(CloudMirroringEvent::notificationName);
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Sincronizado"));
}

TEST_F(FinanceCloudSyncManagerTest, ManualSynchronisation)
{
    // Declared before the store so the directory outlives the database file opened inside it.
    QTemporaryDir storeHome;
    auto store = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("t"), storeHome.path() + QStringLiteral("/Cofrelo.sqlite") });
    ASSERT_TRUE(store);
    auto m = make();

    // Restricted: not available, and the account status keeps its earlier value.
    container.status = CloudAccountStatus::restricted;
    store->mainContext().insert(new FinanceAccount(QStringLiteral("Pendiente"), AccountType::cash));
    // Saving happens inside the call, before any container answer, so the edits are kept even when
    // the synchronisation then fails.
    m->requestManualSync(&store->mainContext());
    EXPECT_TRUE(m->isSyncing());
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Sincronizando..."));
    EXPECT_FALSE(store->mainContext().hasChanges()) << "pending edits are saved first";
    settle();
    EXPECT_FALSE(m->isSyncing());
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("iCloud no disponible"));
    // Still the value from the startup query in make(); the restricted answer decided only the
    // outcome of this request.
    EXPECT_EQ(m->accountStatus(), CloudAccountStatus::available);

    container.status = CloudAccountStatus::available;
    // The account check now passes and the record lookup fails, which gives a different message
    // from an unavailable account and still sets no date.
    container.recordError = QStringLiteral("sin red");
    // A null context is accepted: there is nothing to save, and the cloud checks run as usual.
    m->requestManualSync(nullptr);
    settle();
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Pendiente de conexión"));
    EXPECT_FALSE(m->lastSyncDate());

    container.recordError.reset();
    m->requestManualSync(nullptr);
    settle();
    EXPECT_FALSE(m->isSyncing());
    EXPECT_EQ(m->syncStatusMessage(), QStringLiteral("Sincronizado"));
    EXPECT_EQ(m->lastSyncDate(), Date::now());
}

// This machine has no cloud database: the texts say so and a synchronisation never claims
// to have synchronised.
TEST_F(FinanceCloudSyncManagerTest, LocalOnlyContainer)
{
    QTemporaryDir storeHome;
    auto store = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("t"), storeHome.path() + QStringLiteral("/Cofrelo.sqlite") });
    ASSERT_TRUE(store);
    // The status is noAccount, yet the texts differ from the "Sin cuenta de iCloud" of the status
    // table, so the account status alone does not determine them.
    FinanceCloudSyncManager m(CloudContainer::local(), settings, board);
    settle();
    EXPECT_EQ(m.containerStatusDetail(), QStringLiteral("Solo en este dispositivo"));
    EXPECT_EQ(m.syncStatusMessage(), QStringLiteral("Solo en este dispositivo"));
    EXPECT_EQ(m.accountStatus(), CloudAccountStatus::noAccount);

    store->mainContext().insert(new FinanceAccount(QStringLiteral("Nueva"), AccountType::cash));
    m.requestManualSync(&store->mainContext());
    settle();
    // The local save does not depend on the cloud being reachable.
    EXPECT_FALSE(store->mainContext().hasChanges());
    EXPECT_FALSE(m.isSyncing());
    EXPECT_EQ(m.syncStatusMessage(), QStringLiteral("iCloud no disponible"));
    EXPECT_FALSE(m.lastSyncDate());
    EXPECT_EQ(m.formattedLastSync(), QStringLiteral("Pendiente"));
}

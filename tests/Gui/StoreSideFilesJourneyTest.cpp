#include <memory>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <SQLiteCpp/Database.h>

#include "App/AppStoreSetup.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"
#include "Views/Shell/CofreloApp.h"

using testing_support::GuiDriver;

namespace {

// A movement added by the intent host, in its own process, as a shortcut adds one.
void addFromTheIntentHost(const QString& title)
{
    QProcess host;
    QProcessEnvironment env = testing_support::childEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/no-bus"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(COFRELO_SHORTCUTS_BINARY),
        { QStringLiteral("run"), QStringLiteral("AddTransactionIntent"), QStringLiteral("amount=45"), QStringLiteral("titleText=") + title });
    host.closeWriteChannel();
    ASSERT_TRUE(GuiDriver::waitFor([&] { return host.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardOutput().toStdString() << host.readAllStandardError().toStdString();
}

} // namespace

// The store's -shm deleted under the running app while a worker of the app holds the store on
// its own thread, as the import's does: every connection of the app closes and opens again, so
// the host's add shows on the home within a few seconds, the app's own saves go on, and the
// host's next add shows too.
TEST(StoreSideFilesJourney, TheRunningAppReadsAndSavesOnAfterItsSharedMemoryWasDeleted)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_NE(gui.homeScreen(), nullptr);

    QThread worker;
    worker.start();
    QObject parked;
    parked.moveToThread(&worker);
    std::unique_ptr<ModelContext> held;
    ModelContainer* container = gui.app().modelContainer();
    ASSERT_NE(container, nullptr);
    QMetaObject::invokeMethod(
        &parked,
        [&] {
            held = container->makeContext();
            if (held)
                held->fetch<FinanceAccount>();
        },
        Qt::BlockingQueuedConnection);
    ASSERT_NE(held, nullptr);

    ASSERT_TRUE(QFile::remove(AppStoreSetup::storePath() + QStringLiteral("-shm")));
    addFromTheIntentHost(QStringLiteral("Café de la esquina"));
    // A shortcut's add waits for review: the home's banner counts it.
    EXPECT_NE(gui.waitForText(QStringLiteral("1 gasto del atajo por revisar"), 5000), nullptr) << "the home does not show the host's add";

    gui.store().insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit));
    StoreError error;
    EXPECT_TRUE(gui.store().save(&error)) << error.toString().toStdString();
    addFromTheIntentHost(QStringLiteral("Pan dulce"));
    EXPECT_NE(gui.waitForText(QStringLiteral("2 gastos del atajo por revisar"), 5000), nullptr) << "the home does not show the host's next add";

    QMetaObject::invokeMethod(&parked, [&] { held.reset(); }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
    SQLite::Database db(AppStoreSetup::storePath().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceAccount").getInt(), 2);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt(), 2);
}

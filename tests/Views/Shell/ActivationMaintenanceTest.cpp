/*
 * Drives ActivationMaintenance through scene-phase changes and checks what it calls, in what order
 * and how often. A fixture saves a small store, reopens it and hands the maintenance object a
 * container getter, recording services and settings. The tests read the recorded call list, which
 * grows until it is cleared. Two clocks are in play: the pinned MonotonicClock decides whether a
 * new run may start, while the short delay before a run passes in real time, so tests advance one
 * and wait for the other.
 */
#include <atomic>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "App/ActivationMaintenance.h"
#include "App/AppStoreSetup.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/MonotonicClock.h"
#include "Platform/Store/ModelContext.h"
#include "ShellTestSupport.h"
#include "Support/TestEnvironment.h"

using shell_testing::NotificationRecorder;
using shell_testing::RecordingServices;

namespace {

class ActivationMaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Elapsed time between activations is now exactly what a test passes to advance(), however
        // slowly the test runs.
        MonotonicClock::pin(10000);
        ModelConfiguration config;
        config.filePath = home.path() + QStringLiteral("/store/Cofrelo.sqlite");
        {
            // The data a launch finds on disk.
            auto earlier = ModelContainer::open(AppStoreSetup::schema(), config);
            ASSERT_NE(earlier, nullptr);
            auto& context = earlier->mainContext();
            for (int i = 0; i < 2; ++i)
                context.insert(new FinanceAccount());
            for (int i = 0; i < 3; ++i)
                context.insert(new FinanceTransaction());
            context.insert(new Budget());
            ASSERT_TRUE(context.save());
        }
        container = ModelContainer::open(AppStoreSetup::schema(), config);
        ASSERT_NE(container, nullptr);
        // Matches the currency that followDeviceCurrency() expects in the last test, so with this
        // value it rewrites nothing and adds no calls.
        settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
    }
    // GoogleTest calls this even after a fatal failure in SetUp(), so the pin does not leak into
    // the next test.
    void TearDown() override { MonotonicClock::unpin(); }

    testing_support::TempHome home;
    RecordingServices services;
    AppSettings settings;
    std::unique_ptr<ModelContainer> container;
    // Declared last, so it is destroyed first, while the container, settings and services it uses
    // still exist. The container is fetched through a lambda because it is still null when this
    // member is built; SetUp() fills it later.
    ActivationMaintenance maintenance { [this] { return container.get(); }, services.services, [this]() -> AppSettings& { return settings; } };

    static QStringList runSteps()
    {
        // The numbers follow the rows saved in SetUp(): 2 accounts, 3 transactions and 1 budget.
        // Changing those inserts means changing these strings too.
        return {
            QStringLiteral("cleanAndDeduplicateBudgetsAndCategories"),
            QStringLiteral("syncToWatch"),
            QStringLiteral("refreshAllAccountReminders"),
            QStringLiteral("processAutoConfirmations(3)"),
            QStringLiteral("checkAndApplyPendingYields(2,3)"),
            QStringLiteral("updateAppShortcutParameters"),
            QStringLiteral("indexAllData"),
            QStringLiteral("donateAllGeneral(2,1,0,3)"),
            QStringLiteral("checkCloudAccountStatus"),
        };
    }
};

} // namespace

TEST_F(ActivationMaintenanceTest, ActivationRunsTheStepsInOrderAfterTheDelay)
{
    EXPECT_TRUE(maintenance.handleScenePhase(ScenePhase::Active));
    const QStringList atOnce { QStringLiteral("refreshLanguageFromSystem") };
    EXPECT_EQ(services.calls, atOnce) << "the run waits 0.65 s";
    NotificationRecorder::wait(400);
    EXPECT_EQ(services.calls, atOnce);
    NotificationRecorder::wait(500);
    // 400 + 500 ms is past the 0.65 s delay, while the first check at 400 ms falls before it.
    EXPECT_EQ(services.calls, atOnce + runSteps());
}

TEST_F(ActivationMaintenanceTest, TheShortcutValuesAreReadOnAWorkerAndTheRunGoesOnAfterThem)
{
    QThread* ranOn = nullptr;
    services.services.updateAppShortcutParameters = [&] {
        ranOn = QThread::currentThread();
        // The main thread waits for this step before the next one.
        QThread::msleep(150);
        services.calls.append(QStringLiteral("updateAppShortcutParameters"));
    };
    EXPECT_TRUE(maintenance.handleScenePhase(ScenePhase::Active));
    // Leaves room for the 650 ms delay plus the 150 ms step, 800 ms in all.
    NotificationRecorder::wait(1100);
    EXPECT_EQ(services.calls, QStringList { QStringLiteral("refreshLanguageFromSystem") } + runSteps());
    ASSERT_NE(ranOn, nullptr);
    EXPECT_NE(ranOn, QCoreApplication::instance()->thread());
}

TEST_F(ActivationMaintenanceTest, AWorkerStepStillRunningWhenTheMaintenanceGoesIsWaitedFor)
{
    // The step reads the services, which its owner's owner frees right after.
    std::atomic<bool> started = false;
    // Atomic because the worker writes the flags while the test's thread reads them.
    std::atomic<bool> finished = false;
    services.services.updateAppShortcutParameters = [&] {
        started = true;
        QThread::msleep(300);
        finished = true;
    };
    auto owned = std::make_unique<ActivationMaintenance>([this] { return container.get(); }, services.services,
        [this]() -> AppSettings& { return settings; });
    EXPECT_TRUE(owned->handleScenePhase(ScenePhase::Active));
    // Polls for up to about 4 s, so the object is destroyed in the middle of the step and not
    // before it begins.
    for (int i = 0; i < 400 && !started; ++i)
        NotificationRecorder::wait(10);
    ASSERT_TRUE(started);
    // The step ends about 300 ms after it starts, so a destructor that did not wait would leave
    // finished false here.
    owned.reset();
    EXPECT_TRUE(finished) << "the maintenance went while its worker step still ran";
    const QStringList before = services.calls;
    NotificationRecorder::wait(100);
    EXPECT_EQ(services.calls, before) << "a dropped run goes on after its step";
}

TEST_F(ActivationMaintenanceTest, AtMostOneRunEvery300SecondsOfActivity)
{
    EXPECT_TRUE(maintenance.handleScenePhase(ScenePhase::Active));
    MonotonicClock::advance(299);
    EXPECT_FALSE(maintenance.handleScenePhase(ScenePhase::Active));
    MonotonicClock::advance(1);
    EXPECT_TRUE(maintenance.handleScenePhase(ScenePhase::Active)) << "300 seconds let the run start";
    MonotonicClock::advance(100);
    EXPECT_FALSE(maintenance.handleScenePhase(ScenePhase::Active));
    // The clock is now 301 s past the run at 10300 but only 201 s past the refused activation at
    // 10400, so this passes only if refusals leave the interval alone.
    MonotonicClock::advance(201);
    EXPECT_TRUE(maintenance.handleScenePhase(ScenePhase::Active)) << "a skipped activation does not push the next run away";

    // Leaving the foreground calls nothing.
    NotificationRecorder::wait(800);
    // The wait above lets the delayed work of the earlier activations end first, or its calls
    // could land in the cleared list.
    services.calls.clear();
    // Moves well past the 300 s interval, so the refusals below come from the phase itself.
    MonotonicClock::advance(1000);
    EXPECT_FALSE(maintenance.handleScenePhase(ScenePhase::Background));
    EXPECT_FALSE(maintenance.handleScenePhase(ScenePhase::Inactive));
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(ActivationMaintenanceTest, NoStoreNoRun)
{
    // The getter now returns null. The activation is still accepted and the language refreshed,
    // but no later step is called.
    container.reset();
    EXPECT_TRUE(maintenance.handleScenePhase(ScenePhase::Active));
    NotificationRecorder::wait(800);
    EXPECT_EQ(services.calls, (QStringList { QStringLiteral("refreshLanguageFromSystem") }));
}

TEST_F(ActivationMaintenanceTest, BaseCurrencyFollowsTheDevice)
{
    struct Case {
        QVariant automatic;
        std::optional<QString> stored;
        bool rewritten;
    };
    // Only a real boolean false turns following off: an unset value and the text "no" both count
    // as automatic. A stored MXN already matches, so nothing is written.
    const Case cases[] = {
        { QVariant(), std::nullopt, true },
        { QVariant(), QStringLiteral("USD"), true },
        { QVariant(), QStringLiteral("MXN"), false },
        { QVariant(true), QStringLiteral("USD"), true },
        { QVariant(false), QStringLiteral("USD"), false },
        { QVariant(QStringLiteral("no")), QStringLiteral("USD"), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("none")).toStdString() + " " + c.automatic.toString().toStdString());
        settings.setValue(AppSettings::Key::isCurrencyAutomatic, c.automatic);
        settings.setValue(AppSettings::Key::baseCurrencyCode, c.stored ? QVariant(*c.stored) : QVariant());
        // Cleared for each row, so a shared code found afterwards was written by this call and not
        // by an earlier row.
        settings.reset(AppSettings::Key::sharedBaseCurrencyCode);
        services.calls.clear();
        EXPECT_EQ(maintenance.followDeviceCurrency(), c.rewritten);
        if (c.rewritten) {
            EXPECT_EQ(settings.stored(AppSettings::Key::baseCurrencyCode).value_or(QVariant()), QVariant(QStringLiteral("MXN")));
            EXPECT_EQ(settings.stored(AppSettings::Key::sharedBaseCurrencyCode).value_or(QVariant()), QVariant(QStringLiteral("MXN")));
            // The extra parentheses keep the preprocessor from splitting the macro's arguments at
            // the comma inside the braces.
            EXPECT_EQ(services.calls, (QStringList { QStringLiteral("syncToWatch"), QStringLiteral("reloadAllWidgetTimelines") }));
        } else {
            EXPECT_EQ(settings.stored(AppSettings::Key::baseCurrencyCode).value_or(QVariant()), c.stored ? QVariant(*c.stored) : QVariant());
            EXPECT_FALSE(settings.contains(AppSettings::Key::sharedBaseCurrencyCode));
            EXPECT_TRUE(services.calls.isEmpty());
        }
    }
}

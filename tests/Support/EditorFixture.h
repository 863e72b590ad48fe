#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "App/AppFollowUps.h"
#include "App/SpotlightManager.h"
#include "Engine/EditorHooks.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/SaveFollowUps.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Sync/FinanceSyncManager.h"
#include "Support/FixtureServices.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Platform/NotificationCenter.h"

// A real store in a fresh home with a pinned clock, the editors' follow-up services reset and
// wired, the program's save follow-ups over its main context, and a count of the watch syncs
// they ask for. A test's setup is saved with saveSetup(), which runs no follow-up: the store as
// it stood before the screen under test opened.
class EditorFixture : public ::testing::Test, public EngineServices, public FixtureHome, public SaveServices {
protected:
    EditorFixture() : SaveServices(engine, settings)
    {
        QObject::connect(&sync, &FinanceSyncManager::syncRequested, [this] { ++dataChanges; });
    }

    void SetUp() override
    {
        wireFollowUps(notifications);
        open(true);
    }
    void TearDown() override
    {
        unwireFollowUps();
        container.reset();
    }

public:
    // The editors' follow-up services reset and wired: the notices go through `notifications`
    // until unwireFollowUps().
    static void wireFollowUps(NotificationManager& notifications)
    {
        notifications.removeAllNotifications();
        AppFollowUps::wire(notifications);
    }
    static void unwireFollowUps()
    {
        EditorHooks::setNotificationPermissionHook({});
        EditorHooks::setChatAnsweredAwayHook({});
    }

protected:
    QString storePath() const { return home.path() + QStringLiteral("/Editors.sqlite"); }
    void open(bool writable)
    {
        container.reset();
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("editors"), storePath(), writable }, &error);
        ASSERT_TRUE(container) << error.toString().toStdString();
        followSaves(container->mainContext());
    }
    // Saves what the test set up, then reopens the same file read-only: every later save fails.
    void reopenReadOnly()
    {
        saveSetup();
        open(false);
    }
    // Saves what the test set up, without follow-ups, as a store that was already so.
    void saveSetup() { ASSERT_TRUE(saveWithoutFollowUps(context())); }
    // A second look at the file, through a new context.
    std::unique_ptr<ModelContext> freshContext() { return container->makeContext(); }
    ModelContext& context() { return container->mainContext(); }

    template<class T>
    T* add(T* record)
    {
        return context().insert(record);
    }

    std::unique_ptr<ModelContainer> container;
    // The store intents and screens created by QML are handed; a test hands it `container`.
    FinanceContainerProvider sharedStore;
    // The watch syncs asked for (one per save followed).
    int dataChanges = 0;
};

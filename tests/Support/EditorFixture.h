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
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Platform/NotificationCenter.h"

// A real store in a fresh home with a pinned clock, the editors' follow-up services reset and
// wired (the real cashback writer), the program's save follow-ups over its main context, and a
// data-changed hook that counts its calls. A test's setup is saved with saveSetup(), which runs
// no follow-up: the store as it stood before the screen under test opened.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        wireFollowUps(engine, notifications, sync, [this] { ++dataChanges; });
        open(true);
    }
    void TearDown() override
    {
        unwireFollowUps();
        container.reset();
    }

public:
    // The editors' follow-up services reset and wired, with this data-changed hook; the cashback
    // writer computes with `engine` and the notices go through `notifications` until
    // unwireFollowUps(); `sync` is the watch sync the program's hook would reach.
    static void wireFollowUps(const FinanceManager& engine, NotificationManager& notifications, FinanceSyncManager& sync,
        std::function<void()> dataChanged)
    {
        notifications.removeAllNotifications();
        AppFollowUps::wire(engine, notifications, sync);
        EditorHooks::setDataChangedHook(std::move(dataChanged));
    }
    static void unwireFollowUps()
    {
        EditorHooks::setDataChangedHook({});
        EditorHooks::setCashbackHandler({});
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
        new SaveFollowUps(engine, notifications, search, donations, container->mainContext());
    }
    // Saves what the test set up, then reopens the same file read-only: every later save fails.
    void reopenReadOnly()
    {
        saveSetup();
        open(false);
    }
    // Saves what the test set up, without follow-ups, as a store that was already so.
    void saveSetup()
    {
        delete SaveFollowUps::of(context());
        ASSERT_TRUE(context().save());
        new SaveFollowUps(engine, notifications, search, donations, context());
    }
    // A second look at the file, through a new context.
    std::unique_ptr<ModelContext> freshContext() { return container->makeContext(); }
    ModelContext& context() { return container->mainContext(); }

    template<class T>
    T* add(T* record)
    {
        return context().insert(record);
    }

    // The message board the screens under test observe and post on; it outlives them.
    NotificationCenter board;
    // The engine the screens under test are handed.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    // The notices they are handed, over the centre of `home`.
    UserNotificationCenter notificationCenter;
    // The language the test's texts are in, which the notices and the screens handed it follow.
    testing_support::TestLanguage appLanguage;
    NotificationManager notifications { notificationCenter, appLanguage };
    // The search entries, in the index of `home`.
    SpotlightManager search { settings };
    // The widgets' reloads and the watch sync they are handed, without a watch.
    WidgetCenter widgets;
    FinanceSyncManager sync { nullptr, widgets, settings };
    FinanceIntentDonationManager donations;
    std::unique_ptr<ModelContainer> container;
    // The store intents and screens created by QML are handed; a test hands it `container`.
    FinanceContainerProvider sharedStore;
    int dataChanges = 0;
};

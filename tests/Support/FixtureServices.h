#pragma once

#include "App/SpotlightManager.h"
#include "Engine/FinanceManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/SaveFollowUps.h"
#include "Language/ExchangeRateService.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Platform/WidgetCenter.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Sync/FinanceSyncManager.h"

// The services a fixture's store and screens are handed, built in the order the programs build
// them. A fixture derives from the pieces it needs, in this order: EngineServices, then
// FixtureHome when it has a home of its own, then SaveServices.

// The message board the screens under test observe and post on (it outlives them), the
// settings and the engine over them.
struct EngineServices {
    NotificationCenter board;
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };
};

// A fresh home (preferences, pending notices, search entries) and a pinned clock.
struct FixtureHome {
    FixtureHome() = default;
    explicit FixtureHome(Date now) : clock(now) {}

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
};

// What a save is followed by: the notices (over the notification centre of the home made
// before, in the language of the test's texts, which the screens handed it follow too), the
// search entries, the widgets' reloads and the watch sync (without a watch), the
// donations; and the program's save follow-ups over a context.
struct SaveServices {
    SaveServices(const FinanceManager& engine, AppSettings& settings)
        : search(settings)
        , sync(nullptr, widgets, settings)
        , m_engine(engine)
    {
    }

    // The program's subscriber to the saves of `context`, which owns it.
    void followSaves(ModelContext& context) { new SaveFollowUps(m_engine, notifications, search, donations, sync, context); }
    // Saves `context` without follow-ups, as a store that was already so.
    bool saveWithoutFollowUps(ModelContext& context)
    {
        delete SaveFollowUps::of(context);
        const bool saved = context.save();
        followSaves(context);
        return saved;
    }

    UserNotificationCenter notificationCenter;
    testing_support::TestLanguage appLanguage;
    NotificationManager notifications { notificationCenter, appLanguage };
    SpotlightManager search;
    WidgetCenter widgets;
    FinanceSyncManager sync;
    FinanceIntentDonationManager donations;

private:
    const FinanceManager& m_engine;
};

/*
 * Connects signals and hooks of the core to the services that act on them, and keeps no state of
 * its own beyond the objects it connects. The wiring functions run once at setup and leave
 * callbacks that hold references to the services handed in, so lifetimes matter more than call
 * order. Currency changes are the only ones with memory: a small record of the last values
 * followed stops repeated signals. The full rebuild stands apart, doing its work at once on the
 * caller's context.
 */
#include "App/AppFollowUps.h"

#include <memory>

#include <QObject>

#include "App/SpotlightManager.h"
#include "Engine/EditorHooks.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Sync/FinanceSyncManager.h"

namespace AppFollowUps {

void wire(NotificationManager& notifications)
{
    // No haptic engine on this machine: a tap does nothing (the app routes it to its shell).
    EditorHooks::setLightImpactHook([] {});
    wireNotices(notifications);
}

void wireNotices(NotificationManager& notifications)
{
    EditorHooks::setNotificationPermissionHook([&notifications] { notifications.requestAuthorization(); });
    EditorHooks::setChatAnsweredAwayHook([&notifications](const QUuid& sessionId, const QString& sessionTitle, const QString& answerText) {
        notifications.sendAIChatResponseNotification(sessionId, sessionTitle, answerText);
    });
}

void followSearchIndex(SpotlightManager& search, const FinanceContainerProvider& store)
{
    search.followIndex([&search, &store] {
        // The container is asked for at each call, not captured, so a store not open yet is
        // skipped now and used by a later call.
        if (ModelContainer* container = store.opened())
            search.indexAllData(container->mainContext(), true);
    });
}

void followCurrencySettings(QObject& owner, AppSettings& settings, FinanceSyncManager& sync, WidgetCenter& widgets)
{
    // The named child marks an `owner` already followed: a second call returns here, even with
    // other settings or services.
    const QString name = QStringLiteral("CurrencySettingsFollowUps");
    if (owner.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* follower = new QObject(&owner);
    // Deleting the follower cuts every connection made with it as context, so no lambda runs with
    // a dangling reference.
    follower->setObjectName(name);
    // It calls into `sync` and `widgets`, so it goes with them.
    QObject::connect(&sync, &QObject::destroyed, follower, [follower] { delete follower; });
    QObject::connect(&widgets, &QObject::destroyed, follower, [follower] { delete follower; });
    // The values last followed: a signal that changes neither runs nothing.
    struct Seen {
        QString baseCurrency;
        bool automatic = true;
    };
    // Shared by both handlers, and freed with the last connection holding it.
    auto seen = std::make_shared<Seen>(Seen { settings.baseCurrencyCode(), settings.isCurrencyAutomatic() });
    const auto reachOthers = [&sync, &widgets] {
        sync.syncToWatch();
        widgets.reloadAllTimelines();
    };
    QObject::connect(&settings, &AppSettings::baseCurrencyCodeChanged, follower, [&settings, seen, reachOthers] {
        const QString code = settings.baseCurrencyCode();
        if (code == seen->baseCurrency)
            return;
        // Recorded before the setters run, so a change signal they raise for the same code stops
        // at the comparison above.
        seen->baseCurrency = code;
        if (settings.hasAppGroup())
            settings.setSharedBaseCurrencyCode(code);
        settings.setBaseCurrencyCode(code);
        reachOthers();
    });
    QObject::connect(&settings, &AppSettings::isCurrencyAutomaticChanged, follower, [&settings, seen, reachOthers] {
        const bool automatic = settings.isCurrencyAutomatic();
        if (automatic == seen->automatic)
            return;
        seen->automatic = automatic;
        if (settings.hasAppGroup())
            settings.setSharedCurrencyAutomatic(automatic);
        settings.setIsCurrencyAutomatic(automatic);
        // Turning automatic on replaces the chosen code: with USD stored on a EUR device, EUR is
        // set. Turning it off leaves the code as it is.
        if (automatic)
            settings.setBaseCurrencyCode(AppSettings::deviceCurrencyCode());
        reachOthers();
    });
}

void followLanguage(LocalizationManager& language, WidgetCenter& widgets)
{
    // Qt can recognise a duplicate here because both ends are member functions; with a lambda it
    // could not.
    QObject::connect(&language, &LocalizationManager::sharedLanguageWritten, &widgets, &WidgetCenter::reloadAllTimelines,
        Qt::UniqueConnection);
}

void rebuildRemindersAndSearch(ModelContext& context, NotificationManager& notifications, SpotlightManager& search)
{
    // Both removals come before any planning, or they would take the new entries too.
    notifications.removeAllNotifications();
    search.deleteAllItems();
    search.indexAllAccounts(context.fetch<FinanceAccount>());
    for (const FinanceObjective* objective : context.fetch<FinanceObjective>())
        search.indexObjective(*objective);
    // Every movement's reminder in one write, over the one list of movements.
    const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
    notifications.scheduleFinanceNotifications(transactions, transactions);
    notifications.refreshAllAccountReminders(context, true);
}

} // namespace AppFollowUps

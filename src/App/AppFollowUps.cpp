#include "App/AppFollowUps.h"

#include "App/SpotlightManager.h"
#include "Engine/EditorHooks.h"
#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Store/ModelContext.h"
#include "Sync/FinanceSyncManager.h"

namespace AppFollowUps {

void wire(const FinanceManager& engine)
{
    // No haptic engine on this machine: a tap does nothing (the app routes it to its shell).
    EditorHooks::setLightImpactHook([] { });
    EditorHooks::setDataChangedHook([] { FinanceSyncManager::shared().syncToWatch(); });
    EditorHooks::setCashbackHandler([&engine](FinanceTransaction& transaction, ModelContext& context) {
        engine.automation().handleCashback(&transaction, context);
    });
    wireNotices();
}

void wireNotices()
{
    EditorHooks::setChatAnsweredAwayHook([](const QUuid& sessionId, const QString& sessionTitle, const QString& answerText) {
        NotificationManager::shared().sendAIChatResponseNotification(sessionId, sessionTitle, answerText);
    });
}

void rebuildRemindersAndSearch(ModelContext& context)
{
    auto& notifications = NotificationManager::shared();
    auto& spotlight = SpotlightManager::shared();
    notifications.removeAllNotifications();
    spotlight.deleteAllItems();
    spotlight.indexAllAccounts(context.fetch<FinanceAccount>());
    for (const FinanceObjective* objective : context.fetch<FinanceObjective>())
        spotlight.indexObjective(*objective);
    // Every movement's reminder in one write, over the one list of movements.
    const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
    notifications.scheduleFinanceNotifications(transactions, transactions);
    notifications.refreshAllAccountReminders(context, true);
}

} // namespace AppFollowUps

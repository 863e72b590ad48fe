/*
 * Fills the shell's callback entries with lambdas that forward to the program's services. The
 * services are fetched once, up front, and the lambdas capture those objects by reference, not
 * `services` itself. Adopting a container is the one entry with logic of its own: it also sets up
 * the follow-ups of that container's main context and retries the pending ones.
 */
#include "Intents/AppServiceBindings.h"

#include "App/AppServices.h"
#include "App/ShellServices.h"
#include "App/SpotlightManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/SaveFollowUps.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/WidgetCenter.h"

void bindFollowUpServices(ShellServices& s, const AppServices& services)
{
    FinanceContainerProvider& store = services.store();
    const FinanceManager& engine = services.engine();
    NotificationManager& notifications = services.notifications();
    SpotlightManager& search = services.search();
    FinanceIntentDonationManager& donations = services.donations();
    FinanceSyncManager& sync = services.watchSync();
    WidgetCenter& widgets = services.widgets();
    NotificationCenter& board = services.messageBoard();
    // Done at binding time, so the donations have their store before the shell can run an entry.
    donations.setStore(&store);
    // The container may be null: the store is still told, and no follow-ups are made. The
    // SaveFollowUps::of() test keeps a context that already has follow-ups from getting a second
    // set when its container is given again.
    s.setFinanceContainer = [&store, &engine, &notifications, &search, &donations, &sync](ModelContainer* container) {
        store.adopt(container);
        // Every save's follow-ups, and those an earlier run could not finish.
        if (container && !SaveFollowUps::of(container->mainContext()))
            (new SaveFollowUps(engine, notifications, search, donations, sync, container->mainContext()))->retryPending();
    };
    s.refreshAllAccountReminders = [&notifications](ModelContext& context, bool force) {
        notifications.refreshAllAccountReminders(context, force);
    };
    s.indexAllData = [&search](ModelContext& context, bool force) { search.indexAllData(context, force); };
    // The launch indexes the accounts without waiting for the index file.
    s.indexAllAccounts = [&search](const QList<FinanceAccount*>& accounts) { search.indexAllAccounts(accounts); };
    // The shell's entry takes four lists; the service's fifth argument is fixed to false here.
    s.donateAllGeneral = [&donations](const QList<FinanceAccount*>& accounts, const QList<Budget*>& budgets, const QList<FinanceObjective*>& objectives,
                             const QList<FinanceTransaction*>& transactions) {
        donations.donateAllGeneral(accounts, budgets, objectives, transactions, false);
    };
    s.reloadAllWidgetTimelines = [&widgets] { widgets.reloadAllTimelines(); };
    s.openNotification = [&notifications, &board](const QVariantMap& userInfo) {
        return notifications.userNotificationCenterDidReceive(userInfo, board);
    };
}

/*
 * Wires the reminders and the language first, then the donations' store, and follows saves last.
 */
#include "Intents/StoreWriterWiring.h"

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/SaveFollowUps.h"

bool wireStoreWriter(const AppServices& services)
{
    const FinanceManager& engine = services.engine();
    NotificationManager& notifications = services.notifications();
    AppFollowUps::wire(notifications);
    AppFollowUps::followLanguage(services.language(), services.widgets());
    FinanceContainerProvider& store = services.store();
    // Set before saves are followed, so a donation that a save sets off already has its store.
    services.donations().setStore(&store);
    return SaveFollowUps::followProcessStore(store, engine, notifications, services.search(), services.donations(), services.watchSync());
}

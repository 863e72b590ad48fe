#include "Intents/StoreWriterWiring.h"

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/SaveFollowUps.h"

bool wireStoreWriter(const AppServices& services)
{
    const FinanceManager& engine = services.engine();
    NotificationManager& notifications = services.notifications();
    AppFollowUps::wire(engine, notifications);
    FinanceContainerProvider& store = services.store();
    FinanceIntentDonationManager::shared().setStore(&store);
    return SaveFollowUps::followProcessStore(store, engine, notifications);
}

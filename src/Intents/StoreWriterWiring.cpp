#include "Intents/StoreWriterWiring.h"

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "Intents/SaveFollowUps.h"

bool wireStoreWriter(const AppServices& services)
{
    AppFollowUps::wire(services.engine());
    return SaveFollowUps::followProcessStore(services.engine());
}

// Builds the intent host's services into a static, as a benchmark keeps its fixtures, follows
// the store's saves, saves a movement and writes the notices' settings in the background, then
// returns from main: the services end among the statics at exit, after the application and
// after statics the layers made on first use.
//
// usage: static_services_program (COFRELO_HOME names the data folder). Exit 0.
#include <cstdio>
#include <memory>

#include <QCoreApplication>

#include "App/AppServices.h"
#include "Intents/StoreWriterWiring.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    static std::unique_ptr<AppServices> services;
    services = AppServices::forShortcuts();
    if (!wireStoreWriter(*services)) {
        std::fputs("no store\n", stderr);
        return 1;
    }
    ModelContainer* container = services->store().container();
    container->mainContext().insert(new FinanceAccount(QStringLiteral("Caja"), AccountType::cash));
    if (!container->mainContext().save()) {
        std::fputs("not saved\n", stderr);
        return 1;
    }
    UserNotificationCenter& center = services->notificationCenter();
    center.setWritesInBackground(true);
    center.setLateTitleFormat(QStringLiteral("%@ (tarde)"));
    return 0;
}

#pragma once

#include <memory>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "App/AppServices.h"
#include "Engine/FinanceManager.h"
#include "HeavyStore.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/NotificationCenter.h"

namespace bench {

// The heavy user's records saved in a real store file of a fresh app home; screens under
// measurement open over its main context.
struct HeavyStoreFile {
    explicit HeavyStoreFile(int scale = 1)
    {
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("bench"), home.path() + QStringLiteral("/Bench.sqlite"), true });
        store = std::make_unique<HeavyStore>(&container->mainContext(), scale);
        container->mainContext().save();
        QCoreApplication::processEvents();
    }
    // First, and made the app's home before the services: they open their preferences and
    // files inside it, not in the person's own folder or a home an earlier fixture removed.
    QTemporaryDir home;
    const bool homeInUse = use(home);
    // The benchmarks' services; screens under measurement compute with this engine.
    std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    NotificationManager& notifications = services->notifications();
    NotificationCenter& board = services->messageBoard();
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<HeavyStore> store;

private:
    static bool use(const QTemporaryDir& home)
    {
        qputenv("COFRELO_HOME", home.path().toUtf8());
        PreferenceSuite::resetShared();
        return true;
    }
};

} // namespace bench

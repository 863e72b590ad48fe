#include "Platform/Store/ModelContainer.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Exception.h>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreConnection.h"

ModelContainer::ModelContainer(const Schema& schema, const ModelConfiguration& configuration)
    : m_schema(schema)
    , m_configuration(configuration)
{
}

ModelContainer::~ModelContainer() = default;

std::unique_ptr<ModelContainer> ModelContainer::open(const Schema& schema, const ModelConfiguration& configuration, StoreError* error)
{
    ModelConfiguration config = configuration;
    config.filePath = QFileInfo(configuration.filePath).absoluteFilePath();
    std::unique_ptr<ModelContainer> container(new ModelContainer(schema, config));
    try {
        if (config.allowsSave) {
            QDir().mkpath(QFileInfo(config.filePath).absolutePath());
            // SQLite gives the -wal and -shm files the store file's mode.
            AppPaths::makeOwnerOnlyFile(config.filePath, { QStringLiteral("-wal"), QStringLiteral("-shm") });
            StoreConnection connection(config.filePath, false);
            connection.migrate(schema, storeFormatVersion);
        } else if (!QFileInfo::exists(config.filePath)) {
            if (error)
                *error = { QStringLiteral("ModelContainer"), 2, QStringLiteral("The store file does not exist: %1").arg(config.filePath) };
            return nullptr;
        }
        container->m_mainContext = std::make_unique<ModelContext>(*container);
    } catch (const SQLite::Exception& e) {
        if (error)
            *error = { QStringLiteral("SQLite"), e.getErrorCode(), QString::fromUtf8(e.what()) };
        return nullptr;
    } catch (const std::exception& e) {
        if (error)
            *error = { QStringLiteral("ModelContainer"), 1, QString::fromUtf8(e.what()) };
        return nullptr;
    }
    if (config.cloudMirroringRequested)
        logLine(QStringLiteral("⚠️ Store: no cloud database is available; %1 opens local-only").arg(QFileInfo(config.filePath).fileName()));
    return container;
}

ModelContext& ModelContainer::mainContext()
{
    return *m_mainContext;
}

std::unique_ptr<ModelContext> ModelContainer::makeContext()
{
    try {
        return std::make_unique<ModelContext>(*this);
    } catch (const std::exception& e) {
        logLine(QStringLiteral("❌ Store: could not open a context: %1").arg(QString::fromUtf8(e.what())));
        return nullptr;
    }
}

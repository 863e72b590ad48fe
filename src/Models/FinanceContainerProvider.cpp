#include "Models/FinanceContainerProvider.h"

#include <QDir>
#include <QFileInfo>

#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/WalletCardMapping.h"
#include "Platform/AppPaths.h"

namespace {
ModelContainer* g_shared = nullptr;
std::unique_ptr<ModelContainer> g_owned;
bool g_readOnly = false;
} // namespace

Schema FinanceContainerProvider::schema()
{
    return Schema::of<FinanceAccount, TransactionCategory, FinanceTransaction, Budget, VariableRecurringExpense, FinanceObjective,
        ObjectiveProgressEntry, AppAlert, AIChatSession, AIChatMessage, WalletCardMapping, MerchantCategoryRule>();
}

StoreError FinanceContainerProvider::noAppGroupContainerError()
{
    return { QStringLiteral("FinanceContainerError"), 1, QStringLiteral("No App Group container URL") };
}

ModelContainer* FinanceContainerProvider::getOrCreateContainer(StoreError* error)
{
    if (g_shared)
        return g_shared;
    const Schema storeSchema = schema();
    const QString folder = AppPaths::appGroupContainer();
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        if (error)
            *error = noAppGroupContainerError();
        return nullptr;
    }
    if (!g_readOnly && !info.isWritable()) {
        if (error)
            *error = { QStringLiteral("FinanceContainerError"), 2, QStringLiteral("The folder %1 cannot be written").arg(folder) };
        return nullptr;
    }
    ModelConfiguration configuration;
    configuration.filePath = QDir(folder).filePath(storeFileName());
    configuration.allowsSave = !g_readOnly;
    configuration.cloudMirroringRequested = false;
    auto container = ModelContainer::open(storeSchema, configuration, error);
    if (!container)
        return nullptr;
    g_owned = std::move(container);
    g_shared = g_owned.get();
    return g_shared;
}

ModelContainer* FinanceContainerProvider::sharedContainer()
{
    return g_shared;
}

void FinanceContainerProvider::setSharedContainer(ModelContainer* container)
{
    g_shared = container;
}

void FinanceContainerProvider::setReadOnlyProcess(bool readOnly)
{
    g_readOnly = readOnly;
}

bool FinanceContainerProvider::isReadOnlyProcess()
{
    return g_readOnly;
}

void FinanceContainerProvider::closeContainer()
{
    if (g_shared == g_owned.get())
        g_shared = nullptr;
    g_owned.reset();
}

void FinanceContainerProvider::resetForTesting()
{
    g_shared = nullptr;
    g_owned.reset();
}

/*
 * Opens the shared store on first demand and hands out the same container afterwards. Two pointers
 * carry the state: m_current is what callers receive, and m_owned keeps alive a container opened
 * here. They differ when the app has adopted its own container, which this class never deletes.
 * Opening checks the folder first, and m_current is set only after success, so a failed call
 * leaves nothing behind.
 */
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

FinanceContainerProvider::FinanceContainerProvider(bool readOnly)
    : m_readOnly(readOnly)
{
}

FinanceContainerProvider::~FinanceContainerProvider() = default;

Schema FinanceContainerProvider::schema()
{
    return Schema::of<FinanceAccount, TransactionCategory, FinanceTransaction, Budget, VariableRecurringExpense, FinanceObjective,
        ObjectiveProgressEntry, AppAlert, AIChatSession, AIChatMessage, WalletCardMapping, MerchantCategoryRule>();
}

qint64 FinanceContainerProvider::storeFileBytes()
{
    const QString folder = AppPaths::appGroupContainer();
    if (folder.isEmpty())
        return 0;
    const QString file = QDir(folder).filePath(storeFileName());
    // QFileInfo gives size 0 for a file that does not exist, so a missing store or log simply adds
    // nothing.
    return QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size();
}

StoreError FinanceContainerProvider::noAppGroupContainerError()
{
    return { QStringLiteral("FinanceContainerError"), 1, QStringLiteral("No App Group container URL") };
}

ModelContainer* FinanceContainerProvider::container(StoreError* error)
{
    if (m_current)
        return m_current;
    const Schema storeSchema = schema();
    const QString folder = AppPaths::appGroupContainer();
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        if (error)
            *error = noAppGroupContainerError();
        return nullptr;
    }
    // Only a writing program needs a writable folder; a read-only one passes this check
    // regardless.
    if (!m_readOnly && !info.isWritable()) {
        if (error)
            *error = { QStringLiteral("FinanceContainerError"), 2, QStringLiteral("The folder %1 cannot be written").arg(folder) };
        return nullptr;
    }
    ModelConfiguration configuration;
    configuration.filePath = QDir(folder).filePath(storeFileName());
    configuration.allowsSave = !m_readOnly;
    configuration.cloudMirroringRequested = false;
    // On failure the error is left as the opening filled it in.
    auto opening = ModelContainer::open(storeSchema, configuration, error);
    if (!opening)
        return nullptr;
    m_owned = std::move(opening);
    m_current = m_owned.get();
    return m_current;
}

void FinanceContainerProvider::adopt(ModelContainer* container)
{
    // Replaces only what callers receive. A container opened here earlier stays in m_owned until
    // close().
    m_current = container;
}

void FinanceContainerProvider::close()
{
    // Compared before the reset, while m_owned still has its pointer; otherwise m_current would be
    // left pointing at a deleted container. An adopted container differs from m_owned and stays
    // current.
    if (m_current == m_owned.get())
        m_current = nullptr;
    m_owned.reset();
}

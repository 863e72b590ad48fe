/*
 * Keeps the looked-up records in memory and reloads them lazily. A store notice only marks them
 * stale and passes the news on; the next lists() call does the fetching, so several notices in a
 * row cost one fetch.
 */
#include "Views/Assistant/AIProposalsBlockView/ProposalRecordSnapshot.h"

#include <algorithm>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Styling/ServicesLookup.h"

ProposalRecordSnapshot::ProposalRecordSnapshot(ModelContext* context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    if (!m_context)
        return;
    connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
        static const QStringList watched { QStringLiteral("FinanceAccount"), QStringLiteral("TransactionCategory"),
            QStringLiteral("Budget"), QStringLiteral("FinanceObjective") };
        if (std::none_of(names.begin(), names.end(), [](const QString& n) { return watched.contains(n); }))
            return;
        // Set before the signal, because a receiver may call lists() from inside changed() and has
        // to get fresh records.
        m_stale = true;
        emit changed();
    });
}

const ProposalRecordLists& ProposalRecordSnapshot::lists()
{
    if (m_stale && m_context) {
        m_lists = ProposalRecordLists::of(m_context->fetch<FinanceAccount>(), m_context->fetch<TransactionCategory>(),
            m_context->fetch<Budget>(), m_context->fetch<FinanceObjective>());
        m_stale = false;
    }
    // Has to follow the refetch, since ProposalRecordLists::of() leaves the rates null.
    m_lists.exchangeRates = &ServicesLookup::exchangeRates(this);
    return m_lists;
}

#include "moc_ProposalRecordSnapshot.cpp"

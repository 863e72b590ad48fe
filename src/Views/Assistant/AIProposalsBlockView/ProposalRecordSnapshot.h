#pragma once

#include <QObject>
#include <QPointer>

#include "Platform/Store/ModelContext.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalConfirmation.h"

// The accounts, categories, budgets and objectives every proposal block of one conversation
// looks names up in: fetched once, fetched again after the store changed any of them.
class ProposalRecordSnapshot : public QObject {
    Q_OBJECT
public:
    explicit ProposalRecordSnapshot(ModelContext* context, QObject* parent = nullptr);

    ModelContext* context() const { return m_context; }
    // The records in store order, current as of the last change notice.
    const ProposalRecordLists& lists();

signals:
    // The store changed records the lists hold.
    void changed();

private:
    QPointer<ModelContext> m_context;
    ProposalRecordLists m_lists;
    bool m_stale = true;
};

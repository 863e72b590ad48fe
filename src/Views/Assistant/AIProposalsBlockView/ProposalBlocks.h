#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRecordSnapshot.h"

class AIChatMessage;
class AIProposalsBlockViewModel;

// The proposal blocks of one conversation screen: one view-model per block of a shown reply,
// kept while the block stays at its place in its message (its edits, text and confirmation
// live there), and the record lists all of them look names up in.
class ProposalBlocks : public QObject {
    Q_OBJECT
public:
    explicit ProposalBlocks(ModelContext* context, QObject* parent = nullptr);
    ~ProposalBlocks() override;

    // The block at `index` among the message's proposal blocks. Seeded from the segment the
    // first time; a different block at that place (the text was rewritten elsewhere) starts
    // over from its segment.
    AIProposalsBlockViewModel* blockFor(const AIChatMessage& message, const FinanceAIParser::MessageSegment& segment, int index);
    // The reply row's segment for it: kind "proposal", blockId and the block's view-model.
    QVariantMap segmentFor(const AIChatMessage& message, const FinanceAIParser::MessageSegment& segment, int index);

    ProposalRecordSnapshot& records() { return m_records; }

private:
    ProposalRecordSnapshot m_records;
    QHash<QString, AIProposalsBlockViewModel*> m_blocks;
};

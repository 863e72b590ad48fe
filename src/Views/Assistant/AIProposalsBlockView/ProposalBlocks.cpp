/*
 * Keeps one view-model per proposal block of a message, so that redrawing a reply finds the same
 * object again. segmentFor wraps what blockFor returns into the map for the row. All blocks share
 * the record lists held here.
 */
#include "Views/Assistant/AIProposalsBlockView/ProposalBlocks.h"

#include "Models/AIChatMessage.h"
#include "Platform/Text.h"
#include "Views/Assistant/AIProposalsBlockView/AIProposalsBlockViewModel.h"

ProposalBlocks::ProposalBlocks(ModelContext* context, QObject* parent)
    : QObject(parent)
    , m_records(context, this)
{
}

ProposalBlocks::~ProposalBlocks()
{
    // The blocks go before the record lists they hold on to.
    qDeleteAll(findChildren<AIProposalsBlockViewModel*>(Qt::FindDirectChildrenOnly));
}

// The key joins message id and index, so the second block of a message ends in "#1".
AIProposalsBlockViewModel* ProposalBlocks::blockFor(const AIChatMessage& message, const FinanceAIParser::MessageSegment& s, int index)
{
    const QString place = Text::uuidString(message.id) + QLatin1Char('#') + QString::number(index);
    AIProposalsBlockViewModel*& block = m_blocks[place];
    // Either match is enough: an edit may change the text, yet the id can still identify the
    // block.
    if (block && (block->blockId() == s.blockId || block->currentRawBlock() == s.rawBlock))
        return block;
    if (block)
        block->deleteLater();
    block = new AIProposalsBlockViewModel(m_records, { message.id, s.blockId, s.rawBlock, index, s.proposals }, this);
    return block;
}

QVariantMap ProposalBlocks::segmentFor(const AIChatMessage& message, const FinanceAIParser::MessageSegment& segment, int index)
{
    AIProposalsBlockViewModel* block = blockFor(message, segment, index);
    return { { QStringLiteral("kind"), QStringLiteral("proposal") }, { QStringLiteral("blockId"), block->blockId() },
        { QStringLiteral("block"), QVariant::fromValue<QObject*>(block) } };
}

#include "moc_ProposalBlocks.cpp"

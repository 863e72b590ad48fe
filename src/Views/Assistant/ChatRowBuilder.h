#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include "Platform/Store/ModelContext.h"
#include "UI/AssistantTextFormatter.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalBlocks.h"
#include "Views/Assistant/ChatMessageListModel.h"
#include "Views/Assistant/ChatReferences/ChatReferenceResolver.h"
#include "Views/Assistant/ChatReferences/ReferencePreviewCards.h"
#include "Views/Assistant/ChatMessageSegments.h"

class AIChatMessage;

// One stored message as its row of the conversation list: the user's bubble, an error card,
// or a reply's segments (each proposal block with its view-model) with the movement and
// objective cards it refers to, and the strip of the other records it names. Formatted text and
// segments are cached per message.
class ChatRowBuilder {
public:
    // The proposal blocks convert with the exchange rates of `owner`'s services; the texts'
    // colours follow the appearance of its styling.
    explicit ChatRowBuilder(ModelContext* context, QObject* owner = nullptr)
        : m_context(context)
        , m_owner(owner)
        , m_references(context)
        , m_proposalBlocks(context, owner)
    {
    }

    ChatMessageListModel::Row rowFor(AIChatMessage& message, const ReferencePreviewCards::Preferences& preferences);
    // The rich text of a reply's prose, cached per id and text.
    QString replyRichText(const QUuid& messageId, const QString& text);
    // A quote segment's rich text in the scheme's text colour.
    QString quoteRichText(const QString& quote) const;
    // A failed reply's kind: the first keyword family its lower-cased text contains, else the
    // assistant's notice. The card's tint is orange for every kind.
    struct ErrorInfo {
        QString icon;
        QString title;
        bool operator==(const ErrorInfo&) const = default;
    };
    static ErrorInfo errorInfo(const QString& text);
    ChatReferenceResolver& references() { return m_references; }

    // A reply's display segments, cached per id and text.
    const QList<ChatMessageSegments::Segment>& segmentsFor(const QUuid& messageId, const QString& text);

private:
    struct CachedSegments {
        bool valid = false;
        QString text;
        QList<ChatMessageSegments::Segment> segments;
    };

    QPointer<ModelContext> m_context;
    QObject* m_owner;
    ChatReferenceResolver m_references;
    QHash<QUuid, CachedSegments> m_segments;
    AssistantTextFormatter m_formatter;
    ProposalBlocks m_proposalBlocks;
};

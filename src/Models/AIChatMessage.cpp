/*
 * Implements the chat message record, whose lists of identifiers are kept as joined text in single
 * stored fields. The getters split that text on each call and the setters replace it whole, so the
 * strings are the only state and no parsed copy can fall out of step. Referenced records use
 * commas and UUID parsing, while confirmed blocks use a longer separator and stay plain text.
 */
#include "Models/AIChatMessage.h"

#include "Models/AIChatSession.h"
#include "Platform/Text.h"

namespace {

// Keeps the stored order and any duplicates. Null and empty text both give an empty list.
QList<QUuid> splitUuids(const std::optional<QString>& joined)
{
    QList<QUuid> out;
    if (!joined || joined->isEmpty())
        return out;
    for (const QString& piece : joined->split(QLatin1Char(',')))
        if (const auto uuid = Text::parseUuid(Text::trimmed(piece)))
            out.append(*uuid);
    return out;
}

QString joinUuids(const QList<QUuid>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const QUuid& id : ids)
        texts.append(Text::uuidString(id));
    return texts.join(QLatin1Char(','));
}

const QString blockSeparator = QStringLiteral("|||");

} // namespace

AIChatMessage::AIChatMessage() = default;

AIChatMessage::AIChatMessage(const QString& text_, bool isUser_)
    : AIChatMessage(Params { .text = text_, .isUser = isUser_ })
{
}

// The identifier and the date are not parameters; they come from the field initialisers. Empty
// reference lists are stored as empty text, not as null.
AIChatMessage::AIChatMessage(const Params& p)
{
    text = p.text;
    isUser = p.isUser;
    isSystem = p.isSystem;
    isProposalConfirmed = false;
    confirmedBlockIdsString = QString();
    setReferencedTransactionIds(p.referencedTransactionIds);
    setReferencedObjectiveIds(p.referencedObjectiveIds);
    isError = p.isError;
    modelName = p.modelName;
    debugPrompt = p.debugPrompt;
    debugSystemPrompt = p.debugSystemPrompt;
    debugContext = p.debugContext;
}

const EntityDescriptor& AIChatMessage::entityDescriptor()
{
    using M = AIChatMessage;
    // Built on the first call and shared by all later ones. The name "session" has to match the
    // inverse named in AIChatSession's descriptor.
    static const auto entity = EntityBuilder<M>("AIChatMessage")
                                   COFRELO_AI_CHAT_MESSAGE_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .toOne("session", &M::session)
                                       .build();
    return *entity;
}

QSet<QString> AIChatMessage::confirmedBlockIds() const
{
    QSet<QString> out;
    // Splitting an empty string yields one empty piece, so without this check a message with
    // nothing confirmed would report one empty block id.
    if (!confirmedBlockIdsString || confirmedBlockIdsString->isEmpty())
        return out;
    for (const QString& piece : confirmedBlockIdsString->split(blockSeparator))
        out.insert(piece);
    return out;
}

void AIChatMessage::setConfirmedBlockIds(const QSet<QString>& ids)
{
    // A set has no fixed order, so equal sets may be stored as different texts; compare the sets,
    // not the strings. An id must not contain "|||", or it would come back as several pieces.
    QStringList list(ids.cbegin(), ids.cend());
    confirmedBlockIdsString = list.join(blockSeparator);
}

QList<QUuid> AIChatMessage::referencedTransactionIds() const { return splitUuids(referencedTransactionIdsString); }
void AIChatMessage::setReferencedTransactionIds(const QList<QUuid>& ids) { referencedTransactionIdsString = joinUuids(ids); }
QList<QUuid> AIChatMessage::referencedObjectiveIds() const { return splitUuids(referencedObjectiveIdsString); }
void AIChatMessage::setReferencedObjectiveIds(const QList<QUuid>& ids) { referencedObjectiveIdsString = joinUuids(ids); }

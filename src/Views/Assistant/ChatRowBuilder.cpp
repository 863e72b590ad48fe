/*
 * Builds the list row of one message, with rowFor as the entry point. A user message becomes a
 * bubble, a flagged reply an error notice, and another reply a sequence of segments followed by a
 * strip of references. Parsed segments are kept per message in m_segments, and rich text goes
 * through m_formatter, so rebuilding a row can reuse earlier work. Text colours depend on whether
 * m_owner is in dark mode at the time of the call.
 */
#include "Views/Assistant/ChatRowBuilder.h"

#include <algorithm>
#include <initializer_list>

#include <QSet>

#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "Views/Assistant/ChatReferences/ReferencePreviewCards.h"
#include "Views/Styling/Styling.h"

namespace {

using Seg = ChatMessageSegments::Segment;
using Kind = ChatMessageSegments::Kind;

// Only the stored flag marks a failed reply: a good reply may quote a connection error.
bool isFailedReply(const AIChatMessage& m)
{
    return !m.isUser && m.isError.value_or(false);
}

} // namespace

ChatRowBuilder::ErrorInfo ChatRowBuilder::errorInfo(const QString& text)
{
    struct Family {
        std::initializer_list<const char*> keywords;
        const char* icon;
        const char* title;
    };
    // The order matters, because the first family with a matching keyword wins: a text with both
    // "límite" and "conexión" gets the limit title. Keywords must be in lower case, as they are
    // searched in the lowered text.
    static const Family families[] = {
        { { "alta demanda", "high demand", "momentos" }, "clock.badge.exclamationmark.fill", "Servidor con Alta Demanda" },
        { { "límite", "ritmo máximo", "cuota" }, "gauge.with.needle.fill", "Límite Temporal de Consultas" },
        { { "conexión", "internet", "red" }, "wifi.slash", "Problema de Conexión" },
        { { "seguridad", "políticas" }, "hand.raised.fill", "Consulta No Procesada" },
        { { "mantenimiento" }, "wrench.and.screwdriver.fill", "Mantenimiento Temporal" },
    };
    const QString lower = Text::lowercased(text);
    for (const Family& f : families)
        if (std::any_of(f.keywords.begin(), f.keywords.end(), [&lower](const char* w) { return lower.contains(QString::fromUtf8(w)); }))
            return { QString::fromLatin1(f.icon), loc(QString::fromUtf8(f.title)) };
    // Reached when no keyword matches, so an error row always gets a title and a symbol.
    return { QStringLiteral("exclamationmark.triangle.fill"), loc("Aviso del Asistente") };
}

// The id is a cache key: rowFor passes one derived for each prose part, not the id of the message
// itself.
QString ChatRowBuilder::replyRichText(const QUuid& messageId, const QString& text)
{
    const QString color = Styling::isDark(m_owner) ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
    return m_formatter.cachedRichText(messageId, text, color);
}

// Takes no key, as quotes are formatted again on each build.
QString ChatRowBuilder::quoteRichText(const QString& quote) const
{
    const QString color = Styling::isDark(m_owner) ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
    return AssistantTextFormatter::quoteRichText(quote, color);
}

const QList<ChatMessageSegments::Segment>& ChatRowBuilder::segmentsFor(const QUuid& messageId, const QString& text)
{
    auto it = m_segments.find(messageId);
    if (it == m_segments.end())
        it = m_segments.insert(messageId, {});
    // The flag tells a parsed entry from one just inserted. For an empty message the text
    // comparison alone would see no difference and the parse would be skipped. A message whose
    // text changed is parsed again under the same id.
    if (!it->valid || it->text != text)
        *it = { true, text, ChatMessageSegments::displaySegments(text) };
    return it->segments;
}

ChatMessageListModel::Row ChatRowBuilder::rowFor(AIChatMessage& m, const ReferencePreviewCards::Preferences& preferences)
{
    ChatMessageListModel::Row row;
    row.messageId = Text::uuidString(m.id);
    row.text = m.text;
    if (m.isUser) {
        const ColorScheme scheme = Styling::isDark(m_owner) ? ColorScheme::dark : ColorScheme::light;
        // A bubble's text must contrast with the theme colour, so it can't use the fixed black or
        // white of the replies.
        const QString color = HexColor::toHex(HexColor::contrastText(preferences.themeHex, scheme));
        row.kind = QStringLiteral("user");
        row.richText = m_formatter.cachedRichText(m.id, m.text, color, AssistantTextFormatter::Flavor::bubble);
        row.copyText = m.text;
        return row;
    }
    // An error row carries its title, symbol and raw text; copyText, segments and references stay
    // empty.
    if (isFailedReply(m)) {
        row.kind = QStringLiteral("error");
        const ErrorInfo info = errorInfo(m.text);
        row.errorTitle = info.title;
        row.errorSymbol = info.icon;
        return row;
    }
    row.kind = QStringLiteral("reply");
    // Refers into the m_segments cache and isn't a copy, so that cache must not be changed while
    // the loop below runs.
    const QList<Seg>& segments = segmentsFor(m.id, m.text);
    row.copyText = ChatMessageSegments::copyText(segments);
    QSet<QUuid> inlineTransactions;
    QSet<QUuid> inlineObjectives;
    // Counts only the prose parts that are shown: prose, quote, prose take the numbers 0 and 1.
    // The same text thus yields the same keys on each rebuild.
    int textIndex = 0;
    int blockIndex = 0;
    for (const Seg& s : segments) {
        switch (s.kind) {
        case Kind::text:
            if (FinanceAIParser::isMeaningfulUserText(s.text)) {
                // Each prose part is cached under its own key derived from the message.
                const QUuid key = QUuid::createUuidV5(m.id, QString::number(textIndex++));
                row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("text") },
                    { QStringLiteral("richText"), replyRichText(key, s.text) } });
            }
            break;
        case Kind::quote:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("quote") },
                { QStringLiteral("richText"), quoteRichText(s.text) } });
            break;
        case Kind::proposalBlock:
            // Proposal blocks have their own count, which gives the position of a block among the
            // blocks of this message.
            row.segments.append(m_proposalBlocks.segmentFor(m, s, blockIndex++));
            break;
        case Kind::referencedTransaction:
            // A record shows once per reply: where the text first names it.
            if (!inlineTransactions.contains(s.recordId)) {
                // Noted even when the lookup finds nothing, so a repeated tag for a missing record
                // isn't looked up again.
                inlineTransactions.insert(s.recordId);
                if (const FinanceTransaction* t = m_references.transaction(s.recordId))
                    row.segments.append(ReferencePreviewCards::transactionCard(*t, preferences));
            }
            break;
        case Kind::referencedObjective:
            if (!inlineObjectives.contains(s.recordId)) {
                inlineObjectives.insert(s.recordId);
                // The wording of the whole message is consulted, not just the text near the tag,
                // and only for a tag without an action of its own.
                if (const FinanceObjective* o = m_references.objective(s.recordId))
                    row.segments.append(ReferencePreviewCards::objectiveCard(*o, ChatMessageSegments::objectiveContext(s.action, m.text)));
            }
            break;
        case Kind::divider:
            row.segments.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("divider") } });
            break;
        }
    }
    // Must follow the loop, which fills the two sets. If the message refers to A and B and the
    // text already showed A, the strip holds B alone.
    const ChatReferenceResolver::References strip = m_references.resolve(m, inlineTransactions, inlineObjectives);
    row.references = ReferencePreviewCards::stripSections(strip.transactions, strip.objectives, preferences);
    return row;
}

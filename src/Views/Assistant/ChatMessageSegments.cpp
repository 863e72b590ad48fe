#include "Views/Assistant/ChatMessageSegments.h"

#include <QRegularExpression>
#include <QStringList>

#include "Managers/FinanceAIParser.h"
#include "Managers/LocalizationManager.h"
#include "Platform/Text.h"

namespace ChatMessageSegments {

namespace {

const QString fence = QStringLiteral("```");

QString trimQuotesAndBrackets(const QString& text)
{
    static const QString marks = QStringLiteral("`\"'“”«»[]{}()<>");
    QString t = Text::trimmed(text);
    qsizetype start = 0;
    qsizetype end = t.size();
    while (start < end && marks.contains(t.at(start)))
        ++start;
    while (end > start && marks.contains(t.at(end - 1)))
        --end;
    return Text::trimmed(t.mid(start, end - start));
}

// Prose, quote runs, dividers and tags of a piece outside proposal blocks.
void parseProse(const QString& piece, QList<Segment>& out)
{
    static const QRegularExpression divider(QStringLiteral("^\\s*[-*_]{3,}\\s*$"));
    static const QRegularExpression tag(QStringLiteral(
        "\\[(TX|OBJ):([0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12})(?::(\\p{L}+))?\\]"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString prose;
    QStringList quote;
    const auto flushProse = [&] {
        // Tags split the prose.
        qsizetype from = 0;
        auto it = tag.globalMatch(prose);
        const auto emitText = [&](const QString& text) {
            const QString trimmed = Text::trimmed(text);
            if (isMeaningfulUserText(trimmed))
                out.append({ Kind::text, trimmed, {}, {}, ObjectiveAction::automatic });
        };
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const bool isTransaction = m.captured(1) == QLatin1String("TX");
            if (isTransaction && m.capturedLength(3) > 0)
                continue;
            emitText(prose.mid(from, m.capturedStart() - from));
            Segment s;
            s.kind = isTransaction ? Kind::referencedTransaction : Kind::referencedObjective;
            s.id = QUuid::fromString(m.captured(2));
            s.action = actionForWord(m.captured(3));
            out.append(s);
            from = m.capturedEnd();
        }
        emitText(prose.mid(from));
        prose.clear();
    };
    const auto flushQuote = [&] {
        if (!quote.isEmpty())
            out.append({ Kind::quote, quote.join(QLatin1Char('\n')), {}, {}, ObjectiveAction::automatic });
        quote.clear();
    };
    bool inQuote = false;
    for (const QString& line : piece.split(QLatin1Char('\n'))) {
        const QString trimmed = Text::trimmed(line);
        if (trimmed.startsWith(QLatin1Char('>'))) {
            if (!inQuote)
                flushProse();
            inQuote = true;
            const QString content = Text::trimmed(trimmed.mid(1));
            if (!content.isEmpty())
                quote.append(content);
            continue;
        }
        if (inQuote) {
            flushQuote();
            inQuote = false;
        }
        if (divider.match(line).hasMatch()) {
            flushProse();
            out.append({ Kind::divider, {}, {}, {}, ObjectiveAction::automatic });
            continue;
        }
        if (!prose.isEmpty())
            prose += QLatin1Char('\n');
        prose += line;
    }
    if (inQuote)
        flushQuote();
    flushProse();
}

} // namespace

bool isMeaningfulUserText(const QString& text)
{
    static const QStringList labels { "text", "txt", "plain", "plaintext", "markdown", "json", "proposals", "proposal",
        "proposal_proposals", "proposals_proposals", "goal_proposals", "transaction_proposals", "budget_proposals",
        "account_proposals", "category_proposals" };
    const QString rest = trimQuotesAndBrackets(text);
    if (rest.isEmpty() || labels.contains(Text::lowercased(rest)))
        return false;
    for (const QChar c : rest)
        if (c.isLetter())
            return true;
    return false;
}

QList<Segment> parseSegments(const QString& reply)
{
    QList<Segment> out;
    qsizetype from = 0;
    while (from <= reply.size()) {
        const qsizetype open = reply.indexOf(fence, from);
        if (open < 0) {
            parseProse(reply.mid(from), out);
            break;
        }
        qsizetype labelEnd = reply.indexOf(QLatin1Char('\n'), open + 3);
        if (labelEnd < 0)
            labelEnd = reply.size();
        const QString label = Text::trimmed(reply.mid(open + 3, labelEnd - open - 3));
        const qsizetype close = reply.indexOf(fence, labelEnd);
        const qsizetype end = close < 0 ? reply.size() : close + 3;
        if (!label.contains(QLatin1String("proposals"))) {
            // Other fenced text stays prose.
            parseProse(reply.mid(from, end - from), out);
            from = end;
            continue;
        }
        parseProse(reply.mid(from, open - from), out);
        Segment block;
        block.kind = Kind::proposalBlock;
        block.blockLabel = label;
        block.text = reply.mid(labelEnd, (close < 0 ? reply.size() : close) - labelEnd).trimmed();
        out.append(block);
        from = end;
        if (from >= reply.size())
            break;
    }
    return out;
}

QList<Segment> displaySegments(const QString& reply)
{
    QList<Segment> segments = parseSegments(reply);
    if (!segments.isEmpty())
        return segments;
    const QString stripped = FinanceAIParser::stripAllRawJSON(reply);
    if (isMeaningfulUserText(stripped))
        return { { Kind::text, stripped, {}, {}, ObjectiveAction::automatic } };
    const QString trimmed = Text::trimmed(reply);
    if (isMeaningfulUserText(trimmed))
        return { { Kind::text, trimmed, {}, {}, ObjectiveAction::automatic } };
    return { { Kind::text, loc("No se pudo obtener una respuesta clara en este momento. Por favor inténtalo de nuevo."), {}, {},
        ObjectiveAction::automatic } };
}

QString copyText(const QList<Segment>& segments)
{
    QStringList parts;
    for (const Segment& s : segments) {
        if (s.kind == Kind::text)
            parts.append(s.text);
        else if (s.kind == Kind::quote)
            parts.append(QStringLiteral("> ") + s.text);
    }
    return parts.join(QStringLiteral("\n\n"));
}

ObjectiveAction actionForWord(const QString& word)
{
    const QString w = Text::lowercased(Text::trimmed(word));
    if (w.isEmpty())
        return ObjectiveAction::automatic;
    for (const char* k : { "aport", "contribut", "ahorr", "abon" })
        if (w.contains(QLatin1String(k)))
            return ObjectiveAction::contribute;
    for (const char* k : { "edit", "modific", "ajust" })
        if (w.contains(QLatin1String(k)))
            return ObjectiveAction::edit;
    return ObjectiveAction::automatic;
}

ObjectiveAction objectiveContext(ObjectiveAction tagAction, const QString& reply)
{
    if (tagAction != ObjectiveAction::automatic)
        return tagAction;
    static const QStringList contribute { "aportar", "aporta", "aportación", "aportaciones", "ahorrar", "ahorra", "ahorro",
        "abonar", "abono", "ingresar", "meter", "destinar", "sumar a", "añadir a", "guardar", "contribuir", "meta de ahorro",
        "para comprarlo" };
    static const QStringList edit { "editar", "modifica", "modificar", "cambiar nombre", "cambiar meta", "cambiar fecha",
        "cambiar monto", "renombrar", "ajustar meta" };
    const QString lower = Text::lowercased(reply);
    const auto any = [&lower](const QStringList& words) {
        return std::any_of(words.begin(), words.end(), [&lower](const QString& w) { return lower.contains(w); });
    };
    const bool c = any(contribute);
    const bool e = any(edit);
    if (c && !e)
        return ObjectiveAction::contribute;
    if (e && !c)
        return ObjectiveAction::edit;
    return ObjectiveAction::automatic;
}

} // namespace ChatMessageSegments

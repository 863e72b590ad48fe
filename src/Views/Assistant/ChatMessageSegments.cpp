/*
 * Decides what a reply displays, what its copied text holds and which action its objective cards
 * offer. displaySegments tries the parser first and falls back step by step, so it returns at
 * least one segment. copyText works on that result, while objectiveContext reads the raw reply
 * text again for wording.
 */
#include "Views/Assistant/ChatMessageSegments.h"

#include <algorithm>

#include <QStringList>

#include "Language/LocalizationManager.h"
#include "Platform/Text.h"

namespace ChatMessageSegments {

namespace {

Segment proseSegment(const QString& text)
{
    // Fills in the text alone; the kind and the other fields keep the defaults of MessageSegment.
    Segment s;
    s.text = text;
    return s;
}

} // namespace

QList<Segment> displaySegments(const QString& reply)
{
    QList<Segment> segments = FinanceAIParser::parseSegments(reply);
    if (!segments.isEmpty())
        return segments;
    // Reached when the parser found no segments. The text without its JSON is preferred, and the
    // untouched reply is tried only when too little is left of it.
    const QString stripped = FinanceAIParser::stripAllRawJSON(reply);
    if (FinanceAIParser::isMeaningfulUserText(stripped))
        return { proseSegment(stripped) };
    const QString trimmed = Text::trimmed(reply);
    if (FinanceAIParser::isMeaningfulUserText(trimmed))
        return { proseSegment(trimmed) };
    return { proseSegment(loc("No se pudo obtener una respuesta clara en este momento. Por favor inténtalo de nuevo.")) };
}

QString copyText(const QList<Segment>& segments)
{
    QStringList parts;
    // Tags, proposal blocks and dividers add nothing. Prose "Hola", a divider and a quote "Nota"
    // give "Hola", an empty line, then "> Nota".
    for (const Segment& s : segments) {
        if (s.kind == Kind::text)
            parts.append(s.text);
        else if (s.kind == Kind::quote)
            parts.append(QStringLiteral("> ") + s.text);
    }
    return parts.join(QStringLiteral("\n\n"));
}

ObjectiveActionContext objectiveContext(ObjectiveActionContext tagAction, const QString& reply)
{
    if (tagAction != ObjectiveActionContext::automatic)
        return tagAction;
    static const QStringList contribute { "aportar", "aporta", "aportación", "aportaciones", "ahorrar", "ahorra", "ahorro",
        "abonar", "abono", "ingresar", "meter", "destinar", "sumar a", "añadir a", "guardar", "contribuir", "meta de ahorro",
        "para comprarlo" };
    static const QStringList edit { "editar", "modifica", "modificar", "cambiar nombre", "cambiar meta", "cambiar fecha",
        "cambiar monto", "renombrar", "ajustar meta" };
    // The word lists are in lower case, so the reply is lowered to match them. Words are found as
    // substrings: "ahorro" also matches "ahorros".
    const QString lower = Text::lowercased(reply);
    const auto any = [&lower](const QStringList& words) {
        return std::any_of(words.begin(), words.end(), [&lower](const QString& w) { return lower.contains(w); });
    };
    const bool c = any(contribute);
    const bool e = any(edit);
    // One list alone must match. "Puedes aportar 500" contributes, but "editar la meta de ahorro"
    // hits both lists and stays automatic.
    if (c && !e)
        return ObjectiveActionContext::contribute;
    if (e && !c)
        return ObjectiveActionContext::edit;
    return ObjectiveActionContext::automatic;
}

} // namespace ChatMessageSegments

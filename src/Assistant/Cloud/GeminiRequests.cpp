/*
 * Builds the JSON bodies sent to the cloud model for chat, titles, analysis, receipts, statements
 * and short commands. Prompt templates come from Qt resources and are filled with the caller's
 * values; the finished text then goes both into the proxy's flat keys and into the vendor's
 * "contents". The one-shot operations share one builder and add their own generation settings,
 * while chat builds its body from turns that condenseHistory() has shortened first. No data is
 * carried from one call to the next, and a resource that cannot be opened leaves its text empty
 * instead of stopping the request.
 */
#include "Assistant/Cloud/GeminiRequests.h"

#include <QFile>

#include "Assistant/FinanceAIService.h"
#include "Models/AIChatMessage.h"
#include "Platform/AppIdentity.h"
#include "Platform/Log.h"
#include "Platform/Text.h"

namespace GeminiRequests {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// Json::array() keeps the parts a list even with one element, while the braces inside it make an
// object, because their only element is a pair that starts with a string.
Json userTurn(const QString& text)
{
    return Json { { "role", "user" }, { "parts", Json::array({ Json { { "text", utf8(text) } } }) } };
}

// Shaped like a user turn but without a role, since it stands beside the conversation and not in
// it.
Json instruction(const QString& text)
{
    return Json { { "parts", Json::array({ Json { { "text", utf8(text) } } }) } };
}

// Goes into the generationConfig of each body built here, so a change reaches all operations.
Json thinkingOff() { return Json { { "thinkingBudget", 0 } }; }

// The keys every one-shot request carries.
Json oneShot(const QString& prompt, const QString& system, bool withMessage)
{
    // The callers add generationConfig themselves. The document bodies pass false for withMessage
    // and so carry no "message" key.
    Json payload;
    payload["userMessage"] = utf8(prompt);
    payload["systemPrompt"] = utf8(system);
    payload["prompt"] = utf8(prompt);
    if (withMessage)
        payload["message"] = utf8(prompt);
    payload["contents"] = Json::array({ userTurn(prompt) });
    return payload;
}

// An earlier user message may hold a whole prompt around the user's words. After a marker the rest
// is kept at any length; the 500-character cut is only for text without one. "Datos... Mensaje
// Actual del Usuario: ¿Cuánto gasté?" becomes "¿Cuánto gasté?".
QString userTurnText(const QString& trimmedText)
{
    static const QString marker = QStringLiteral("=== MENSAJE ACTUAL DEL USUARIO ===\n");
    static const QString label = QStringLiteral("Mensaje Actual del Usuario:");
    if (const qsizetype at = trimmedText.indexOf(marker); at >= 0)
        return Text::trimmed(trimmedText.mid(at + marker.size()));
    if (const qsizetype at = trimmedText.indexOf(label); at >= 0)
        return Text::trimmed(trimmedText.mid(at + label.size()));
    if (Text::characterCount(trimmedText) > 500)
        return Text::prefixCharacters(trimmedText, 500);
    return trimmedText;
}

// Takes out the fenced proposal blocks so that old proposals do not fill the history: "Listo."
// followed by a closed goal_proposals block becomes "Listo.".
QString modelTurnText(QString text)
{
    static const QString fence = QStringLiteral("```");
    for (const char* name : { "transaction_proposals", "goal_proposals", "budget_proposals", "account_proposals",
             "category_proposals" }) {
        const QString opening = fence + QLatin1String(name);
        const qsizetype start = text.indexOf(opening);
        if (start < 0)
            continue;
        // The search starts behind the opening, which itself begins with the fence and would
        // otherwise be found as its own end. A block that is never closed stays in the text.
        const qsizetype close = text.indexOf(fence, start + opening.size());
        if (close < 0)
            continue;
        // The length counts from the opening to the end of the closing fence: with start 10 and
        // close 60 it is 53.
        text.remove(start, close + fence.size() - start);
        text = Text::trimmed(text);
    }
    // Measured after the blocks are gone, so they do not use up the 800 characters.
    if (Text::characterCount(text) > 800)
        return Text::prefixCharacters(text, 800) + QStringLiteral("...");
    return text;
}

} // namespace

QString promptText(const QString& name)
{
    QFile file(QStringLiteral(":/qt/qml/Cofrelo/Assistant/Prompts/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("❌ [GeminiService] Missing prompt resource ") + name);
        return {};
    }
    // The application's name is put in before fillTemplate() runs, so the values inserted later do
    // not pass through this replacement.
    QString text = AppIdentity::withApplicationName(QString::fromUtf8(file.readAll()));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString fillTemplate(const QString& templ, const QList<QPair<QString, QString>>& values)
{
    // Output is built apart from the template, and the search moves only through the template.
    // With a = "{{b}}" as the only value, "{{a}} y {{b}}" gives "{{b}} y {{b}}".
    QString out;
    out.reserve(templ.size());
    qsizetype at = 0;
    while (at < templ.size()) {
        const qsizetype open = templ.indexOf(QStringLiteral("{{"), at);
        // Without a further complete placeholder the loop ends, and the rest is copied unchanged
        // after it.
        if (open < 0)
            break;
        const qsizetype close = templ.indexOf(QStringLiteral("}}"), open + 2);
        if (close < 0)
            break;
        const QString name = templ.mid(open + 2, close - open - 2);
        const auto it = std::find_if(values.begin(), values.end(), [&](const auto& pair) { return pair.first == name; });
        out += templ.mid(at, open - at);
        // A name without a value is copied back with its braces, so a misspelt placeholder stays
        // visible in the prompt.
        out += it != values.end() ? it->second : templ.mid(open, close + 2 - open);
        at = close + 2;
    }
    out += templ.mid(at);
    return out;
}

QList<HistoryTurn> condenseHistory(const QList<AIChatMessage*>& history)
{
    QList<HistoryTurn> turns;
    // The signed type lets the subtraction go below zero, and max() then starts at 0: two messages
    // start at index 0, six at index 2. A blank message still takes one of the four places.
    for (qsizetype i = std::max<qsizetype>(0, history.size() - 4); i < history.size(); ++i) {
        const AIChatMessage* message = history.at(i);
        const QString trimmed = Text::trimmed(message->text);
        if (trimmed.isEmpty())
            continue;
        turns.append({ message->isUser, message->isUser ? userTurnText(trimmed) : modelTurnText(trimmed) });
    }
    return turns;
}

Json chatPayload(const QList<HistoryTurn>& turns, const QString& newMessage, const QString& systemPrompt,
    const QString& model, const QString& defaultModel)
{
    // The history travels twice: as a transcript inside the flat text keys and as separate turns
    // in "contents". Without turns the flat text is just the new message.
    QString userMessage = newMessage;
    Json contents = Json::array();
    if (!turns.isEmpty()) {
        QStringList entries;
        for (const HistoryTurn& turn : turns) {
            // The vendor's role for the assistant is "model"; the transcript line below uses
            // Spanish labels instead.
            contents.push_back(Json { { "role", turn.isUser ? "user" : "model" },
                { "parts", Json::array({ Json { { "text", utf8(turn.text) } } }) } });
            entries.append((turn.isUser ? QStringLiteral("Usuario: ") : QStringLiteral("Asistente: ")) + turn.text);
        }
        userMessage = QStringLiteral("=== HISTORIAL DE CONVERSACIÓN RECIENTE ===\n") + entries.join(QStringLiteral("\n\n"))
            + QStringLiteral("\n\n") + newMessage;
    }
    // The new message comes last and without the transcript, because the earlier turns already
    // stand before it as entries of their own.
    contents.push_back(userTurn(newMessage));
    Json payload;
    payload["userMessage"] = utf8(userMessage);
    payload["systemPrompt"] = utf8(systemPrompt);
    payload["prompt"] = utf8(userMessage);
    payload["message"] = utf8(userMessage);
    payload["contents"] = std::move(contents);
    payload["generationConfig"] = Json { { "temperature", 0.2 }, { "topP", 0.95 }, { "maxOutputTokens", 2048 },
        { "thinkingConfig", thinkingOff() } };
    if (model != defaultModel)
        payload["model"] = utf8(model);
    // An empty system prompt leaves the key out, so no instruction with blank text is sent.
    if (!systemPrompt.isEmpty())
        payload["system_instruction"] = instruction(systemPrompt);
    return payload;
}

Json titlePayload(const QString& userPrompt, const QString& aiResponse)
{
    const QString prompt = fillTemplate(promptText(QStringLiteral("cloud-title-prompt.txt")),
        { { QStringLiteral("userPrompt"), userPrompt }, { QStringLiteral("aiResponse"), aiResponse } });
    Json payload = oneShot(prompt, promptText(QStringLiteral("cloud-title-system.txt")), true);
    // A title is one short line, so 60 tokens of output are enough.
    payload["generationConfig"] = Json { { "temperature", 0.2 }, { "maxOutputTokens", 60 }, { "thinkingConfig", thinkingOff() } };
    return payload;
}

Json analysisPayload(const QString& summaryText)
{
    // Loaded once because the same text goes into "systemPrompt" and "system_instruction".
    const QString system = promptText(QStringLiteral("cloud-analysis-system.txt"));
    const QString prompt = fillTemplate(promptText(QStringLiteral("cloud-analysis-prompt.txt")),
        { { QStringLiteral("summaryText"), summaryText } });
    Json payload = oneShot(prompt, system, true);
    payload["system_instruction"] = instruction(system);
    payload["generationConfig"] = Json { { "temperature", 0.2 }, { "maxOutputTokens", 1500 }, { "thinkingConfig", thinkingOff() } };
    return payload;
}

namespace {
// Shared by receipts and statements, which differ in prompts and output limit. The JSON type asks
// the model for a bare object, which the reply decoders need, and the low temperature keeps the
// extraction close to the document. An empty name list leaves its place in the prompt blank.
Json documentPayload(const QString& promptName, const QString& systemName, const QString& text,
    const QStringList& categories, const QStringList& accounts, int maxTokens)
{
    const QString prompt = fillTemplate(promptText(promptName),
        { { QStringLiteral("documentText"), text }, { QStringLiteral("categoryNames"), categories.join(QStringLiteral(", ")) },
            { QStringLiteral("accountNames"), accounts.join(QStringLiteral(", ")) } });
    Json payload = oneShot(prompt, promptText(systemName), false);
    payload["generationConfig"] = Json { { "temperature", 0.1 }, { "response_mime_type", "application/json" },
        { "maxOutputTokens", maxTokens }, { "thinkingConfig", thinkingOff() } };
    return payload;
}
} // namespace

Json ticketPayload(const QString& extractedText, const QStringList& categories, const QStringList& accounts)
{
    return documentPayload(QStringLiteral("cloud-ticket-prompt.txt"), QStringLiteral("cloud-ticket-system.txt"),
        extractedText, categories, accounts, 2048);
}

Json statementPayload(const QString& extractedText, const QStringList& categories, const QStringList& accounts)
{
    // The start is kept: of 50,000 characters the last 5,000 are not sent. A receipt has no such
    // cut.
    const QString text = Text::characterCount(extractedText) > 45000
        ? Text::prefixCharacters(extractedText, 45000)
        : extractedText;
    return documentPayload(QStringLiteral("cloud-statement-prompt.txt"), QStringLiteral("cloud-statement-system.txt"),
        text, categories, accounts, 3000);
}

Json smartEntityPayload(const QString& trimmedInput, const QList<QPair<QString, QString>>& accounts,
    const QList<QPair<QString, QString>>& categories, const QString& todayString, const QString& baseCurrencyCode,
    const QString& model, const QString& defaultModel)
{
    // Joins the pairs into one line for the prompt: ("Caja", "cash") and ("Banco", "bank") give
    // "Caja (cash), Banco (bank)".
    const auto list = [](const QList<QPair<QString, QString>>& entries) {
        QStringList out;
        for (const auto& [name, type] : entries)
            out.append(name + QStringLiteral(" (") + type + QLatin1Char(')'));
        return out.join(QStringLiteral(", "));
    };
    const QString system = fillTemplate(promptText(QStringLiteral("cloud-entity-system.txt")),
        { { QStringLiteral("todayString"), todayString }, { QStringLiteral("baseCurrencyCode"), baseCurrencyCode },
            { QStringLiteral("accountList"), list(accounts) }, { QStringLiteral("categoryList"), list(categories) } });
    const QString user = QStringLiteral("Texto: \"") + trimmedInput + QLatin1Char('"');
    Json payload = oneShot(user, system, true);
    payload["system_instruction"] = instruction(system);
    // Temperature 0.0 makes the answer to the same command vary as little as possible, and 350
    // tokens leave room for one record.
    payload["generationConfig"] = Json { { "temperature", 0.0 }, { "response_mime_type", "application/json" },
        { "maxOutputTokens", 350 }, { "thinkingConfig", thinkingOff() } };
    if (model != defaultModel)
        payload["model"] = utf8(model);
    return payload;
}

} // namespace GeminiRequests

#include "Managers/GeminiReplies.h"

#include <cmath>

#include <QRegularExpression>

#include "Managers/LocalizationManager.h"
#include "Models/DecodingError.h"
#include "Platform/Log.h"
#include "Platform/Text.h"

namespace GeminiReplies {

namespace {

const QString domain = QStringLiteral("GeminiService");

std::optional<QString> textAt(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

Failure textFailure(int code, const QString& message) { return { domain, code, message }; }

template <typename T> Result<T> failed(Failure failure) { return { std::nullopt, std::move(failure) }; }

// Parses the isolated JSON and hands it to `read`; any problem is the operation's error.
template <typename T, typename Read>
Result<T> decodeDocument(const QString& replyText, const Failure& failure, Read read)
{
    const std::string bytes = extractJSON(replyText).toStdString();
    try {
        const Json json = Json::parse(bytes);
        return { read(json), std::nullopt };
    } catch (const Json::exception& error) {
        logLine(QStringLiteral("⚠️ [GeminiService] %1: the reply is not JSON (%2)").arg(failure.domain, QString::fromUtf8(error.what())));
    } catch (const DecodingError& error) {
        logLine(QStringLiteral("⚠️ [GeminiService] %1: %2").arg(failure.domain, error.message()));
    }
    return failed<T>(failure);
}

void checkLine(const QString& title, double amount)
{
    if (Text::trimmed(title).isEmpty())
        throw DecodingError(QStringLiteral("\"title\": empty"));
    if (!std::isfinite(amount))
        throw DecodingError(QStringLiteral("\"amount\": not a finite number"));
}

void checkTotal(const std::optional<double>& total, const char* key)
{
    if (total && !std::isfinite(*total))
        throw DecodingError(QStringLiteral("\"%1\": not a finite number").arg(QLatin1String(key)));
}

} // namespace

Result<QString> extractText(const Json& reply)
{
    if (const auto candidates = reply.find("candidates");
        candidates != reply.end() && candidates->is_array() && !candidates->empty() && candidates->front().is_object()) {
        const Json& first = candidates->front();
        const auto reason = textAt(first, "finishReason");
        if (reason == QLatin1String("SAFETY"))
            return failed<QString>(textFailure(400,
                loc("La consulta no pudo ser procesada debido a las políticas de seguridad del modelo. Por favor, reformula tu pregunta de otra forma.")));
        if (reason == QLatin1String("RECITATION"))
            return failed<QString>(textFailure(400,
                loc("La respuesta contiene contenido restringido por derechos de autor. Intenta preguntar de otra manera.")));
        const auto content = first.find("content");
        if (content != first.end() && content->is_object()) {
            const auto parts = content->find("parts");
            if (parts != content->end() && parts->is_array()) {
                QString joined;
                for (const Json& part : *parts) {
                    if (part.is_object())
                        joined += textAt(part, "text").value_or(QString());
                }
                joined = Text::trimmed(joined);
                if (!joined.isEmpty())
                    return { joined, std::nullopt };
            }
        }
    }
    for (const char* key : { "text", "response", "reply", "message" }) {
        const QString text = Text::trimmed(textAt(reply, key).value_or(QString()));
        if (!text.isEmpty())
            return { text, std::nullopt };
    }
    return failed<QString>(textFailure(500, loc("No se recibió una respuesta clara del servidor de IA. Por favor, intenta de nuevo.")));
}

QString extractJSON(const QString& text)
{
    QString s = Text::trimmed(text);
    if (s.startsWith(QLatin1String("```json")))
        s.remove(0, 7);
    else if (s.startsWith(QLatin1String("```")))
        s.remove(0, 3);
    if (s.endsWith(QLatin1String("```")))
        s.chop(3);
    s = Text::trimmed(s);
    const qsizetype first = s.indexOf(QLatin1Char('{'));
    const qsizetype last = s.lastIndexOf(QLatin1Char('}'));
    if (first >= 0 && last > first)
        return s.mid(first, last - first + 1);
    return s;
}

std::optional<QString> cleanTitle(const QString& replyText)
{
    QString s = replyText;
    s.remove(QLatin1Char('"'));
    s.remove(QStringLiteral("Título:"), Qt::CaseInsensitive);
    s.remove(QStringLiteral("Titulo:"), Qt::CaseInsensitive);
    s = Text::trimmed(s);
    static const QRegularExpression lineBreak(QStringLiteral("[\\n\\r\\x{0B}\\x{0C}\\x{85}\\x{2028}\\x{2029}]"));
    const QString first = Text::trimmed(s.section(lineBreak, 0, 0));
    if (first.isEmpty())
        return std::nullopt;
    return first;
}

Result<ParsedTicketResult> decodeTicket(const QString& replyText)
{
    const Failure failure { QStringLiteral("GeminiTicket"), 1, loc("No se pudo interpretar la respuesta del ticket.") };
    return decodeDocument<ParsedTicketResult>(replyText, failure, [](const Json& json) {
        ParsedTicketResult result = ParsedTicketResult::fromJson(json);
        for (const ParsedTransaction& line : result.items)
            checkLine(line.title, line.amount);
        return result;
    });
}

Result<ParsedStatementResult> decodeStatement(const QString& replyText)
{
    const Failure failure { QStringLiteral("GeminiStatement"), 1, loc("No se pudo interpretar el estado de cuenta.") };
    return decodeDocument<ParsedStatementResult>(replyText, failure, [](const Json& json) {
        ParsedStatementResult result = ParsedStatementResult::fromJson(json);
        for (const ParsedStatementItem& line : result.items)
            checkLine(line.title, line.amount);
        checkTotal(result.statementTotalCargos, "statementTotalCargos");
        checkTotal(result.statementTotalAbonos, "statementTotalAbonos");
        return result;
    });
}

} // namespace GeminiReplies

/*
 * Turns replies of a generative model into typed results or a Failure holding a domain, a code and
 * a message for the user. extractText takes the plain text out of the service's JSON envelope. The
 * decoders work on reply text: they cut the JSON out with extractJSON, parse it, build the model
 * struct and check its values before returning it. Parse errors and DecodingError are caught and
 * logged inside the decoders, so a caller looks at the Result for them. No state is kept between
 * calls.
 */
#include "Managers/GeminiReplies.h"

#include <cmath>

#include <QRegularExpression>

#include "Managers/LocalizationManager.h"
#include "Models/DecodingError.h"
#include "Models/ProposalDecoding.h"
#include "Platform/Log.h"
#include "Platform/Text.h"

namespace GeminiReplies {

namespace {

const QString domain = QStringLiteral("GeminiService");

// A missing key and a value of another type both come back as nullopt. The type test has to
// precede the conversion, since get<std::string>() throws on anything but a string.
std::optional<QString> textAt(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

Failure textFailure(int code, const QString& message) { return { domain, code, message }; }

// The value stays empty and the failure is set; successful returns do the reverse, so one of the
// two halves is filled.
template <typename T> Result<T> failed(Failure failure) { return { std::nullopt, std::move(failure) }; }

// Parses the isolated JSON and hands it to `read`; any problem is the operation's error.
template <typename T, typename Read>
Result<T> decodeDocument(const QString& replyText, const Failure& failure, Read read)
{
    const std::string bytes = extractJSON(replyText).toStdString();
    try {
        const Json json = Json::parse(bytes);
        // The callback runs inside the try, so a DecodingError thrown by fromJson, checkLine or
        // checkTotal ends as the same failure as malformed JSON.
        return { read(json), std::nullopt };
    } catch (const Json::exception& error) {
        // The parser's detail goes to the log alone; the user sees the general message held in the
        // failure.
        logLine(QStringLiteral("⚠️ [GeminiService] %1: the reply is not JSON (%2)").arg(failure.domain, QString::fromUtf8(error.what())));
    } catch (const DecodingError& error) {
        logLine(QStringLiteral("⚠️ [GeminiService] %1: %2").arg(failure.domain, error.message()));
    }
    return failed<T>(failure);
}

// Throws instead of returning a flag, so one bad line rejects the whole document rather than being
// dropped silently. Zero and negative amounts pass; a title made only of spaces does not.
void checkLine(const QString& title, double amount)
{
    if (Text::trimmed(title).isEmpty())
        throw DecodingError(QStringLiteral("\"title\": empty"));
    if (!std::isfinite(amount))
        throw DecodingError(QStringLiteral("\"amount\": not a finite number"));
}

// An absent total is acceptable; only one that is present has to be finite.
void checkTotal(const std::optional<double>& total, const char* key)
{
    if (total && !std::isfinite(*total))
        throw DecodingError(QStringLiteral("\"%1\": not a finite number").arg(QLatin1String(key)));
}

} // namespace

Result<QString> extractText(const Json& reply)
{
    // Only the first candidate is read, and front() needs the emptiness test before it. A reply of
    // another shape is no error yet: it falls through to the flat keys further down.
    if (const auto candidates = reply.find("candidates");
        candidates != reply.end() && candidates->is_array() && !candidates->empty() && candidates->front().is_object()) {
        const Json& first = candidates->front();
        // The finish reason is examined before the content, so a blocked candidate reports why it
        // was blocked even if it carries some text. An absent reason equals neither constant.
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
                // Parts are joined without a separator and trimmed once at the end, so spaces at
                // the seams survive: "Hola " and "Ana" give "Hola Ana". Parts without text add
                // nothing.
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
    // Fallback for flat replies. The keys are tried in this order and blank values are skipped, so
    // {"text": " ", "reply": "Hola"} gives "Hola".
    for (const char* key : { "text", "response", "reply", "message" }) {
        const QString text = Text::trimmed(textAt(reply, key).value_or(QString()));
        if (!text.isEmpty())
            return { text, std::nullopt };
    }
    return failed<QString>(textFailure(500, loc("No se recibió una respuesta clara del servidor de IA. Por favor, intenta de nuevo.")));
}

// Cuts one JSON object out of a chatty reply: it strips the code fence, then keeps the span
// between the outermost braces. For example, 'Claro: {"a":{"b":1}} listo' becomes '{"a":{"b":1}}'.
// Nothing is validated here; text without such a span is returned trimmed, and the parser decides.
QString extractJSON(const QString& text)
{
    QString s = Text::trimmed(text);
    // The longer fence is tested first because it also begins with the shorter one; the other
    // order would leave the word "json" in front.
    if (s.startsWith(QLatin1String("```json")))
        s.remove(0, 7);
    else if (s.startsWith(QLatin1String("```")))
        s.remove(0, 3);
    if (s.endsWith(QLatin1String("```")))
        s.chop(3);
    s = Text::trimmed(s);
    const qsizetype first = s.indexOf(QLatin1Char('{'));
    const qsizetype last = s.lastIndexOf(QLatin1Char('}'));
    // Requiring last to lie after first covers both a missing brace and a closing brace that comes
    // before the opening one, as in "} {".
    if (first >= 0 && last > first)
        return s.mid(first, last - first + 1);
    return s;
}

// Reduces a reply to a one-line title: '"Título: Gastos de mayo"' followed by more lines gives
// 'Gastos de mayo'. Double quotes and the label are removed wherever they occur, not just at the
// ends. Nothing usable gives nullopt.
std::optional<QString> cleanTitle(const QString& replyText)
{
    QString s = replyText;
    s.remove(QLatin1Char('"'));
    s.remove(QStringLiteral("Título:"), Qt::CaseInsensitive);
    s.remove(QStringLiteral("Titulo:"), Qt::CaseInsensitive);
    // Trimming before the split matters: a leading line break would otherwise make the first
    // section empty and lose the title below it.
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
        // One unusable line fails the whole ticket; these checks let an empty item list pass.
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
        // The totals are checked only for being finite, and are not compared with the sum of the
        // items.
        checkTotal(result.statementTotalCargos, "statementTotalCargos");
        checkTotal(result.statementTotalAbonos, "statementTotalAbonos");
        return result;
    });
}

// Decodes in two stages with different codes. A reply that cannot be read, or lacks a text "kind",
// gives 422; the kind "none" gives 204; a named record that is absent or unusable gives 404.
// Success carries the proposal and a confirmation text.
Result<FastActionResult> decodeSmartEntity(const QString& replyText)
{
    const QString entityDomain = QStringLiteral("GeminiSmartEntity");
    const auto fail = [&](int code, const QString& message) {
        return failed<FastActionResult>({ entityDomain, code, message });
    };
    Json json;
    QString kind;
    std::optional<QString> confirmation;
    try {
        json = Json::parse(extractJSON(replyText).toStdString());
        ProposalJson::requireObject(json, "SmartEntityExtractionResponse");
        const auto kindValue = json.find("kind");
        if (kindValue == json.end() || !kindValue->is_string())
            throw DecodingError(QStringLiteral("\"kind\": expected a text"));
        // Trimmed and lowercased so that " Goal " still matches the comparisons below.
        kind = Text::lowercased(Text::trimmed(QString::fromStdString(kindValue->get<std::string>())));
        // A null or blank confirmation counts as absent and a default sentence is used later, but
        // a value of another type fails the whole reply.
        if (const auto c = json.find("confirmation"); c != json.end() && !c->is_null()) {
            if (!c->is_string())
                throw DecodingError(QStringLiteral("\"confirmation\": expected a text"));
            const QString trimmed = Text::trimmed(QString::fromStdString(c->get<std::string>()));
            if (!trimmed.isEmpty())
                confirmation = trimmed;
        }
    } catch (const Json::exception& error) {
        logLine(QStringLiteral("⚠️ [GeminiService] Smart entity: the reply is not JSON (%1)").arg(QString::fromUtf8(error.what())));
        return fail(422, loc("No se pudo interpretar la respuesta de la entidad."));
    } catch (const DecodingError& error) {
        logLine(QStringLiteral("⚠️ [GeminiService] Smart entity: ") + error.message());
        return fail(422, loc("No se pudo interpretar la respuesta de la entidad."));
    }
    // Returned before any record is looked up, so a record sent along with "none" is ignored.
    if (kind == QLatin1String("none"))
        return fail(204, QStringLiteral("Consulta conversacional o pregunta, no es registro de entidad."));

    // Only the record the kind names counts; a present object that does not decode fails.
    const auto named = [&](const char* key) -> const Json* {
        // The pointer refers into json, which outlives every use in this function. A null member
        // is treated like a missing one.
        const auto it = json.find(key);
        return it == json.end() || it->is_null() ? nullptr : &*it;
    };
    // The format is taken by value because replace() edits it in place. Without a confirmation,
    // "Meta para '%@' configurada." and the name Viaje give "Meta para 'Viaje' configurada."
    const auto result = [&](auto proposal, QString format, const QString& name) -> Result<FastActionResult> {
        QString text = confirmation ? *confirmation : format.replace(QStringLiteral("%@"), name);
        return { FastActionResult { std::move(proposal), std::move(text) }, std::nullopt };
    };
    const QString notFound = loc("Entidad no reconocida en la respuesta.");
    try {
        if (kind == QLatin1String("goal")) {
            const Json* value = named("goal");
            if (!value)
                return fail(404, notFound);
            AIProposedGoal goal = AIProposedGoal::fromJson(*value);
            // Written as a negated comparison so that NaN is refused along with zero and
            // negatives; infinity passes that test and needs the second one.
            if (!(goal.targetAmount > 0) || !std::isfinite(goal.targetAmount))
                return fail(404, notFound);
            goal.icon = AIProposedGoal::normalizeGoalEmojiIcon(goal.icon);
            return result(goal, loc("Meta para '%@' configurada."), goal.title);
        }
        if (kind == QLatin1String("account")) {
            const Json* value = named("account");
            if (!value)
                return fail(404, notFound);
            AIProposedAccount account = AIProposedAccount::fromJson(*value);
            // An account is judged by its name alone; no amount is checked here.
            if (Text::trimmed(account.name).isEmpty())
                return fail(404, notFound);
            return result(account, loc("Cuenta '%@' configurada."), account.name);
        }
        if (kind == QLatin1String("budget")) {
            const Json* value = named("budget");
            if (!value)
                return fail(404, notFound);
            AIProposedBudget budget = AIProposedBudget::fromJson(*value);
            if (!(budget.monthlyLimit > 0) || !std::isfinite(budget.monthlyLimit))
                return fail(404, notFound);
            return result(budget, loc("Presupuesto para '%@' configurado."), budget.categoryName);
        }
        // Reached by "transaction" and equally by any kind not handled above: an unknown kind
        // succeeds if the reply holds a usable "transaction" record, and otherwise gives 404.
        const Json* value = named("transaction");
        if (!value)
            return fail(404, notFound);
        AIProposedTransaction transaction = AIProposedTransaction::fromJson(*value);
        if (!(transaction.amount > 0) || !std::isfinite(transaction.amount))
            return fail(404, notFound);
        return result(transaction, loc("Movimiento de %@ registrado."), transaction.title);
    } catch (const DecodingError& error) {
        // The named record is there but unusable (a goal without amount, say).
        logLine(QStringLiteral("⚠️ [GeminiService] Smart entity: ") + error.message());
        return fail(404, notFound);
    }
}

} // namespace GeminiReplies

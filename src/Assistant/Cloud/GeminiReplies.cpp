/*
 * Turns the cloud model's answers into typed results. `extractText` takes the answer's text out of
 * the service's JSON reply; the decoders then take such text, isolate the JSON object in it with
 * `extractJSON` and read a ticket, a statement or one proposed record. Decoding problems travel as
 * `DecodingError` inside the file, where the decoders catch and log them and return a `Failure`
 * with a localised message. Nothing is kept between calls.
 */
#include "Assistant/Cloud/GeminiReplies.h"

#include <cmath>
#include <span>

#include <QRegularExpression>

#include "Assistant/Documents/LocalDocumentParser.h"
#include "Assistant/FastActions/FinanceAIParser.h"
#include "Engine/InputBounds.h"
#include "Language/LocalizationManager.h"
#include "Models/ParsedDocumentDecoding.h"
#include "Models/ProposalDecoding.h"
#include "Platform/DecodingError.h"
#include "Platform/Log.h"
#include "Platform/Text.h"

namespace GeminiReplies {

namespace {

// Used by the plain text failures; tickets, statements and entities each report a domain of their
// own.
const QString domain = QStringLiteral("GeminiService");

// A missing key and a value of another type both give nothing. The type check has to come first,
// because `get<std::string>()` throws on a value that is not a string.
std::optional<QString> textAt(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

Failure textFailure(int code, const QString& message) { return { domain, code, message }; }

// `T` cannot be deduced from the failure, so callers name it.
template<typename T> Result<T> failed(Failure failure) { return { std::nullopt, std::move(failure) }; }

// What the log says of a reply that did not decode.
QString decodingProblem(const DecodingError& error)
{
    if (error.isSyntax())
        return QStringLiteral("the reply is not JSON (%1)").arg(error.detail());
    return error.message();
}

// Reads document `T` from the isolated JSON in one pass, takes the bidirectional controls out
// of its texts and hands it to `check`; any problem is the operation's error.
template<typename T, typename Check>
Result<T> decodeDocument(const QString& replyText, const Failure& failure, Check check)
{
    try {
        T result = parsed_document::decode<T>(extractJSON(replyText).toUtf8(), parsed_document::dayDecoder());
        // The controls go before the check runs, so a title made up only of them is already empty
        // when `checkLine` looks at it.
        LocalDocumentParser::dropBidirectionalControls(result);
        // The check reports by throwing, so a single bad line rejects the whole document instead
        // of returning part of it.
        check(result);
        return { std::move(result), std::nullopt };
    } catch (const DecodingError& error) {
        logLine(QStringLiteral("⚠️ [GeminiService] %1: %2").arg(failure.domain, decodingProblem(error)));
    }
    return failed<T>(failure);
}

// A figure of either sign no larger than any amount the store takes.
bool isUsableFigure(double figure)
{
    // The sign is dropped before the range test because a document line or total may be negative;
    // `isUsableAmount` is the stricter test for proposals.
    return InputBounds::isAmountInRange(std::abs(figure));
}

void checkLine(const QString& title, double amount)
{
    if (Text::trimmed(title).isEmpty())
        throw DecodingError(QStringLiteral("\"title\": empty"));
    if (!isUsableFigure(amount))
        throw DecodingError(QStringLiteral("\"amount\": not a finite number within the amount limit"));
}

void checkTotal(const std::optional<double>& total, const char* key)
{
    // A total the document does not state is accepted; only a stated one is tested.
    if (total && !isUsableFigure(*total))
        throw DecodingError(QStringLiteral("\"%1\": not a finite number within the amount limit").arg(QLatin1String(key)));
}

// An amount above 0 the store takes.
bool isUsableAmount(double amount)
{
    // Zero is refused as well as negatives, and NaN fails the first comparison.
    return amount > 0 && InputBounds::isAmountInRange(amount);
}

Result<FastActionResult> entityFailure(int code, const QString& message)
{
    return failed<FastActionResult>({ QStringLiteral("GeminiSmartEntity"), code, message });
}

QString entityNotFound() { return loc("Entidad no reconocida en la respuesta."); }

// The smart-entity reply: the kind of record it names, its confirmation text, and where the
// record under each kind's key starts. Only the record the kind names is read.
struct SmartEntityReply {
    // The optional numbers below are positions in the bytes being read, not values. They mean
    // something only to the reader that produced them, while its document is open.
    QString kind;
    std::optional<QString> confirmation;
    std::optional<qsizetype> goal;
    std::optional<qsizetype> account;
    std::optional<qsizetype> budget;
    std::optional<qsizetype> transaction;

    static std::span<const SyncJson::LenientField<SmartEntityReply>> lenientFields();
};

// The kind in lower case without outer blanks; anything but a text fails.
std::optional<QString> kindRule(SyncJson::Reader& in)
{
    // Normalising here lets `namedRecord` compare exactly: " Goal " becomes "goal".
    return Text::lowercased(Text::trimmed(in.string()));
}

// The confirmation without outer blanks; null and a blank text are none, another type fails.
std::optional<QString> confirmationRule(SyncJson::Reader& in)
{
    if (in.takeNull())
        return std::nullopt;
    QString text = Text::trimmed(in.string());
    // A blank confirmation counts as none so that `namedRecord` falls back to its standard
    // sentence instead of showing an empty one.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Where a record starts, left unread; null is none.
std::optional<qsizetype> recordAt(SyncJson::Reader& in)
{
    if (in.takeNull())
        return std::nullopt;
    in.peek();
    // The position is taken before the value is skipped. Skipping lets the rest of the envelope be
    // read first, so the record may come before or after "kind" in the reply.
    const qsizetype at = in.offset();
    in.skipValue();
    return at;
}

std::span<const SyncJson::LenientField<SmartEntityReply>> SmartEntityReply::lenientFields()
{
    using R = SmartEntityReply;
    using SyncJson::lenientField;
    // Only "kind" is required. The other fields stay unset when absent, and `namedRecord`
    // complains only about the one the kind calls for.
    static constexpr SyncJson::LenientField<R> list[] = {
        lenientField<&R::kind, &kindRule, SyncJson::required>("kind"),
        lenientField<&R::confirmation, &confirmationRule>("confirmation"),
        lenientField<&R::goal, &recordAt>("goal"),
        lenientField<&R::account, &recordAt>("account"),
        lenientField<&R::budget, &recordAt>("budget"),
        lenientField<&R::transaction, &recordAt>("transaction"),
    };
    return list;
}

// Proposal `P` read at `at`, its titles and names without bidirectional controls, its errors
// under `key`.
template<typename P> P readProposalAt(SyncJson::Reader& in, qsizetype at, const char* key)
{
    // Jumps back to a record that the envelope pass skipped; the caller has to restore the
    // reader's position afterwards.
    in.seek(at);
    try {
        P proposal = P::read(in);
        FinanceAIParser::dropBidirectionalControls(proposal);
        return proposal;
    } catch (DecodingError& error) {
        // The error is caught by reference and rethrown with a bare `throw`, so the added key
        // stays on it and the log shows which record failed.
        error.prependKey(key);
        throw;
    }
}

// The record the reply's kind names, read from the reader; a record that does not decode throws.
Result<FastActionResult> namedRecord(const SmartEntityReply& reply, SyncJson::Reader& in)
{
    const auto fail = entityFailure;
    // A plain question is an expected answer, so it returns its own code, 204, and is not logged
    // as a decoding problem.
    if (reply.kind == QLatin1String("none"))
        return fail(204, QStringLiteral("Consulta conversacional o pregunta, no es registro de entidad."));
    // The model's own confirmation wins over the standard sentence. `format` is taken by value
    // because `replace` changes it in place: "Meta para '%@' configurada." with the title Viaje
    // becomes "Meta para 'Viaje' configurada."
    const auto result = [&](auto proposal, QString format, const QString& name) -> Result<FastActionResult> {
        QString text = reply.confirmation ? *reply.confirmation : format.replace(QStringLiteral("%@"), name);
        return { FastActionResult { std::move(proposal), std::move(text) }, std::nullopt };
    };
    const QString notFound = entityNotFound();
    if (reply.kind == QLatin1String("goal")) {
        if (!reply.goal)
            return fail(404, notFound);
        AIProposedGoal goal = readProposalAt<AIProposedGoal>(in, *reply.goal, "goal");
        // A goal without a usable amount gets the same 404 as a missing record, so the caller
        // handles both alike.
        if (!isUsableAmount(goal.targetAmount))
            return fail(404, notFound);
        goal.icon = AIProposedGoal::normalizeGoalEmojiIcon(goal.icon);
        return result(goal, loc("Meta para '%@' configurada."), goal.title);
    }
    if (reply.kind == QLatin1String("account")) {
        if (!reply.account)
            return fail(404, notFound);
        AIProposedAccount account = readProposalAt<AIProposedAccount>(in, *reply.account, "account");
        // An account is tested on its name alone; no amount is checked here, unlike for the other
        // three kinds.
        if (Text::trimmed(account.name).isEmpty())
            return fail(404, notFound);
        return result(account, loc("Cuenta '%@' configurada."), account.name);
    }
    if (reply.kind == QLatin1String("budget")) {
        if (!reply.budget)
            return fail(404, notFound);
        AIProposedBudget budget = readProposalAt<AIProposedBudget>(in, *reply.budget, "budget");
        if (!isUsableAmount(budget.monthlyLimit))
            return fail(404, notFound);
        return result(budget, loc("Presupuesto para '%@' configurado."), budget.categoryName);
    }
    // This is the fallback for all remaining kinds: a kind such as "expense" is also read as a
    // transaction if that record is present, and otherwise gives 404.
    if (!reply.transaction)
        return fail(404, notFound);
    AIProposedTransaction transaction = readProposalAt<AIProposedTransaction>(in, *reply.transaction, "transaction");
    if (!isUsableAmount(transaction.amount))
        return fail(404, notFound);
    return result(transaction, loc("Movimiento de %@ registrado."), transaction.title);
}

} // namespace

Result<QString> extractText(const Json& reply)
{
    // Only the first candidate is considered. Each level's type is tested before it is opened, so
    // a reply of another shape drops through to the flat keys below instead of throwing.
    if (const auto candidates = reply.find("candidates");
        candidates != reply.end() && candidates->is_array() && !candidates->empty() && candidates->front().is_object()) {
        const Json& first = candidates->front();
        // The finish reason is examined before the content, so a blocked answer returns its
        // explanation even if some text came with it. An absent reason matches neither case.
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
                // Parts are joined without a separator, since they are pieces of one text: "Hola"
                // and " mundo" give "Hola mundo". Parts without text add nothing.
                for (const Json& part : *parts) {
                    if (part.is_object())
                        joined += textAt(part, "text").value_or(QString());
                }
                joined = Text::trimmed(joined);
                // Blank text is not an answer, so the search goes on with the flat keys.
                if (!joined.isEmpty())
                    return { joined, std::nullopt };
            }
        }
    }
    // Replies without candidates may hold the text directly under one of these keys; the first
    // that is not blank wins, so their order matters.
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
    // The longer marker has to be tried first; otherwise the plain fence would match and leave
    // "json" in front of the object.
    if (s.startsWith(QLatin1String("```json")))
        s.remove(0, 7);
    else if (s.startsWith(QLatin1String("```")))
        s.remove(0, 3);
    if (s.endsWith(QLatin1String("```")))
        s.chop(3);
    s = Text::trimmed(s);
    const qsizetype first = s.indexOf(QLatin1Char('{'));
    // Cutting at the last closing brace keeps nested objects whole and drops chatter around them:
    // `Aquí: {"a":{"b":1}} listo` gives `{"a":{"b":1}}`.
    const qsizetype last = s.lastIndexOf(QLatin1Char('}'));
    if (first >= 0 && last > first)
        return s.mid(first, last - first + 1);
    // Without a brace pair the trimmed text goes back unchanged, and the decoder that receives it
    // reports the problem.
    return s;
}

std::optional<QString> cleanTitle(const QString& replyText)
{
    QString s = replyText;
    // Quotes go first, wherever they stand, then the label, then the outer blanks: `"Título:
    // Gastos de mayo"` becomes `Gastos de mayo`.
    s.remove(QLatin1Char('"'));
    s.remove(QStringLiteral("Título:"), Qt::CaseInsensitive);
    s.remove(QStringLiteral("Titulo:"), Qt::CaseInsensitive);
    s = Text::trimmed(s);
    static const QRegularExpression lineBreak(QStringLiteral("[\\n\\r\\x{0B}\\x{0C}\\x{85}\\x{2028}\\x{2029}]"));
    // Only the first line is kept. The trim above has already removed leading blank lines, so this
    // line is empty only when the whole text is; the second trim takes blanks left before the
    // break.
    const QString first = Text::trimmed(s.section(lineBreak, 0, 0));
    if (first.isEmpty())
        return std::nullopt;
    return first;
}

Result<ParsedTicketResult> decodeTicket(const QString& replyText)
{
    const Failure failure { QStringLiteral("GeminiTicket"), 1, loc("No se pudo interpretar la respuesta del ticket.") };
    return decodeDocument<ParsedTicketResult>(replyText, failure, [](const ParsedTicketResult& result) {
        // The loop accepts an empty list, so a ticket without lines is not refused by this check.
        for (const ParsedTransaction& line : result.items)
            checkLine(line.title, line.amount);
    });
}

Result<ParsedStatementResult> decodeStatement(const QString& replyText)
{
    const Failure failure { QStringLiteral("GeminiStatement"), 1, loc("No se pudo interpretar el estado de cuenta.") };
    return decodeDocument<ParsedStatementResult>(replyText, failure, [](const ParsedStatementResult& result) {
        for (const ParsedStatementItem& line : result.items)
            checkLine(line.title, line.amount);
        // The stated totals are only tested for range; they are not compared with the sum of the
        // lines.
        checkTotal(result.statementTotalCargos, "statementTotalCargos");
        checkTotal(result.statementTotalAbonos, "statementTotalAbonos");
    });
}

Result<FastActionResult> decodeSmartEntity(const QString& replyText)
{
    const auto fail = entityFailure;
    std::optional<Result<FastActionResult>> outcome;
    // Tells apart the two kinds of failure in the handler: set means the envelope was understood
    // and the trouble lies in the named record.
    bool envelopeRead = false;
    try {
        SyncJson::readDocument(extractJSON(replyText).toUtf8(), [&](SyncJson::Reader& in) {
            const SmartEntityReply reply = SyncJson::readLenientRecord<SmartEntityReply>(in);
            envelopeRead = true;
            // The end of the envelope is remembered because `namedRecord` may move the reader back
            // into it. Seeking there again leaves the reader where a straight read would have
            // ended.
            const qsizetype end = in.offset();
            outcome = namedRecord(reply, in);
            in.seek(end);
        });
    } catch (const DecodingError& error) {
        logLine(QStringLiteral("⚠️ [GeminiService] Smart entity: ") + decodingProblem(error));
        // The named record is there but unusable (a goal without amount, say).
        if (envelopeRead && !error.isSyntax())
            return fail(404, entityNotFound());
        return fail(422, loc("No se pudo interpretar la respuesta de la entidad."));
    }
    // Reached only when the read did not throw, and by then the callback has stored an outcome,
    // which may itself be a 204 or 404 failure.
    return std::move(*outcome);
}

} // namespace GeminiReplies

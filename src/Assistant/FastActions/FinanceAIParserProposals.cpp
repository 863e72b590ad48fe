// Decoding, prose rescue, encoding and in-place update of proposal blocks.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <QRegularExpression>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Engine/InputBounds.h"
#include "Platform/AmountText.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"

namespace FinanceAIParser {

namespace {

using Json = ProposalJson::Json;

// The "(*ANY)" verb has to stand at the very start of a pattern, so it is put before option groups
// such as "(?i)". It makes "^" and "$" honour every Unicode line break, and the option lets "\s"
// and "\d" match beyond ASCII.
QRegularExpression rescuePattern(const QString& pattern)
{
    return QRegularExpression(QStringLiteral("(*ANY)") + pattern, QRegularExpression::UseUnicodePropertiesOption);
}

std::optional<Json> parseDocument(QStringView text)
{
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of a throw. Bare numbers and strings are refused too, since no record can be read
    // from them.
    const QByteArray bytes = text.toUtf8();
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded() || !(value.is_object() || value.is_array()))
        return std::nullopt;
    return value;
}

// A refused object becomes nullopt, which lets classifyAndDecode go on to the next kind instead of
// giving up on the object.
template<class R>
std::optional<R> readRecord(const Json& object)
{
    try {
        return R::fromJson(object);
    } catch (const ProposalJson::DecodingError&) {
        return std::nullopt;
    }
}

// The first key of `keys` whose value is a number above 0, or a text read as one.
std::optional<double> positiveAmountUnder(const Json& object, std::initializer_list<const char*> keys)
{
    // The order of the keys is their priority, but a zero, negative or unreadable value does not
    // end the search: {"amount": 0, "monto": 150} gives 150.
    for (const char* key : keys) {
        const auto it = object.find(key);
        if (it == object.end())
            continue;
        if (it->is_number()) {
            const double value = it->get<double>();
            if (value > 0)
                return value;
        } else if (it->is_string()) {
            const double value = AmountText::parseAmount(QString::fromStdString(it->get<std::string>()));
            if (value > 0)
                return value;
        }
    }
    return std::nullopt;
}

// Presence alone counts, so a key whose value is null is enough.
bool hasAnyKey(const Json& object, std::initializer_list<const char*> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&object](const char* key) { return object.contains(key); });
}

// Appends the one record the object's own keys make it, if any.
void classifyAndDecode(const Json& object, DecodedProposals& into)
{
    // The order of the tests below decides what an ambiguous object becomes. A kind whose reader
    // refuses the object falls through to the next test, and each successful one returns, so one
    // object never yields two records.
    if (hasAnyKey(object, { "monthlyLimit", "previousLimit" }))
        if (auto budget = readRecord<AIProposedBudget>(object); budget && budget->monthlyLimit > 0) {
            into.budgets.append(std::move(*budget));
            return;
        }
    const auto amount = positiveAmountUnder(object, { "amount", "monto", "precio", "costo", "total", "valor", "gasto", "importe" });
    if (amount)
        if (auto movement = readRecord<AIProposedTransaction>(object)) {
            // The lookup knows several spellings of the amount. Where the reader accepted the
            // object but came away without a positive amount, the value found by the lookup fills
            // it in. Writing the test as a negation also catches NaN.
            if (!(movement->amount > 0))
                movement->amount = *amount;
            into.transactions.append(std::move(*movement));
            return;
        }
    // Reached with an amount present only when the movement reader refused the object; an object
    // holding both "amount" and "targetAmount" that reads as a movement stays one.
    if (positiveAmountUnder(object, { "targetAmount", "montoObjetivo", "metaAhorro", "target" }))
        if (auto goal = readRecord<AIProposedGoal>(object); goal && goal->targetAmount > 0) {
            into.goals.append(std::move(*goal));
            return;
        }
    QString typeWord;
    if (const auto it = object.find("type"); it != object.end() && it->is_string())
        typeWord = Text::lowercased(QString::fromStdString(it->get<std::string>()));
    // These words match anywhere inside the lower-cased type, so "Tarjeta de crédito" counts. The
    // category words further down must equal the whole type.
    static constexpr std::array<std::u16string_view, 5> accountWords { u"tarjeta", u"crédito", u"débito", u"préstamo", u"banco" };
    const bool accountType = std::any_of(accountWords.begin(), accountWords.end(),
        [&typeWord](std::u16string_view word) { return typeWord.contains(QStringView(word.data(), qsizetype(word.size()))); });
    if (accountType
        || hasAnyKey(object, { "creditLimit", "initialBalance", "statementDay", "paymentDay", "loanTotalAmount", "yieldRate",
            "cashbackPercentage" }))
        // An object without a "name" is no account; one whose name is blank is a card the
        // person names before confirming.
        if (auto account = readRecord<AIProposedAccount>(object);
            account && (!account->name.isEmpty() || (object.contains("name") && object["name"].is_string()))) {
            into.accounts.append(std::move(*account));
            return;
        }
    // An object of type "gasto" that also carries a readable amount has normally been taken as a
    // movement by now, so what arrives here is a category.
    if (typeWord == u"gasto" || typeWord == u"ingreso" || typeWord == u"egreso")
        if (auto category = readRecord<AIProposedCategory>(object)) {
            into.categories.append(std::move(*category));
            return;
        }
    // Last resort. A budget or a movement would have been taken above: their readers find a
    // positive value only where the budget rule and the amount lookup looked. An objective's
    // reader may still find one under "monto" when the movement reader refused the object.
    if (amount)
        if (auto goal = readRecord<AIProposedGoal>(object); goal && goal->targetAmount > 0)
            into.goals.append(std::move(*goal));
}

bool isListOfObjects(const Json& value)
{
    // An empty array passes, as all_of holds for no elements. A mixed array such as [{…}, 3] does
    // not; decodeAnyProposals then picks out its objects one at a time.
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_object(); });
}

void classifyEach(const Json& list, DecodedProposals& into)
{
    for (const Json& element : list)
        classifyAndDecode(element, into);
}

// Classifies the proposal objects of one parsed value, unwrapping the keys models put lists
// under.
void processJsonObject(const Json& value, DecodedProposals& into)
{
    if (isListOfObjects(value)) {
        classifyEach(value, into);
        return;
    }
    if (!value.is_object())
        return;
    // All keys are tried, so one wrapper may carry several lists, read in this order rather than
    // the order of the document. Unwrapping goes one level deep.
    static constexpr std::array wrapperKeys { "category_proposals", "budget_proposals", "transaction_proposals", "account_proposals",
        "goal_proposals", "proposals", "categories", "budgets", "transactions", "accounts", "goals", "transaction", "movimiento",
        "gasto", "ingreso", "transferencia", "propuesta", "proposal" };
    bool handled = false;
    for (const char* key : wrapperKeys) {
        const auto it = value.find(key);
        if (it == value.end())
            continue;
        // "gasto" is both a wrapper and an amount key. In {"gasto": 50} the value is neither a
        // list nor an object, so handled stays false and the outer object itself is classified
        // with amount 50.
        if (isListOfObjects(*it)) {
            classifyEach(*it, into);
            handled = true;
        } else if (it->is_object()) {
            classifyAndDecode(*it, into);
            handled = true;
        }
    }
    // Once a wrapper was found, even one with an empty list, the outer object is not read as a
    // record of its own.
    if (!handled)
        classifyAndDecode(value, into);
}

std::optional<QString> firstGroup(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // A hit whose first group is empty gives an empty string, not nullopt, so callers test the
    // text as well.
    return m.captured(1);
}

// The objective's title from a title line, or empty.
QString rescuedTitle(QString title)
{
    // A model named in parentheses wins over the rest of the line: "Comprar una laptop (modelo:
    // Z9)" gives "Z9". If the name is blank, the title is returned as it stands.
    static const QRegularExpression modelName = rescuePattern(QStringLiteral("(?i)modelo(?:\\s+hipot[eé]tico)?:\\s*([^)]+)\\)"));
    if (const auto model = firstGroup(modelName, title)) {
        const QString name = Text::trimmed(*model);
        return name.isEmpty() ? title : name;
    }
    // Longer phrases come before the shorter ones they begin with. Were "Ahorrar para " tried
    // first, "Ahorrar para un viaje" would give "un viaje" instead of "viaje".
    static const std::array phrases { "Ahorrar para adquirir un ", "Ahorrar para adquirir una ", "Ahorrar para comprar un ",
        "Ahorrar para comprar una ", "Ahorrar para un ", "Ahorrar para una ", "Ahorro para un ", "Ahorro para una ", "Ahorrar para ",
        "Ahorro para ", "Comprar un ", "Comprar una ", "Adquirir un ", "Adquirir una " };
    for (const char* phrase : phrases) {
        const QLatin1StringView p(phrase);
        const qsizetype at = title.indexOf(p, 0, Qt::CaseInsensitive);
        // The phrase may stand anywhere in the title; whatever precedes it is dropped along with
        // it.
        if (at >= 0) {
            title = Text::trimmed(title.mid(at + p.size()));
            break;
        }
    }
    // A trailing remark in parentheses is cut off, but a title that opens with one is kept whole,
    // so this step never empties it.
    if (const qsizetype paren = title.indexOf(QLatin1Char('(')); paren >= 0) {
        const QString before = Text::trimmed(title.left(paren));
        if (!before.isEmpty())
            title = before;
    }
    return title;
}

std::optional<AIProposedGoal> rescuedGoal(const QString& reply)
{
    // The bold label is preferred and the plain one is tried only if that gave no title. The "\s*"
    // after the colon also spans line breaks, so a value on the line below its label is found.
    static const std::array titlePatterns {
        rescuePattern(QStringLiteral("(?i)>?\\s*\\*\\*(?:Objetivo|Meta(?: de ahorro)?)\\*\\*:\\s*([^\n\r]+)")),
        rescuePattern(QStringLiteral("(?i)>?\\s*(?:Objetivo|Meta(?: de ahorro)?):\\s*([^\n\r]+)")),
    };
    QString title;
    for (const QRegularExpression& pattern : titlePatterns) {
        if (const auto line = firstGroup(pattern, reply))
            title = rescuedTitle(Text::trimmed(*line));
        if (!title.isEmpty())
            break;
    }
    if (title.isEmpty())
        return std::nullopt;
    // The captured group leaves out the currency sign but keeps grouping commas and decimals, so
    // "$12,500.50" hands "12,500.50" to parseAmount. A later pattern is tried only while no
    // positive amount was read.
    static const std::array amountPatterns {
        rescuePattern(QStringLiteral("(?i)>?\\s*\\*\\*(?:Meta|Monto|Monto estimado|Valor|Costo)\\*\\*:\\s*\\$?([\\d,]+(?:\\.\\d+)?)")),
        rescuePattern(QStringLiteral("(?i)>?\\s*(?:Meta|Monto|Monto estimado|Valor|Costo):\\s*\\$?([\\d,]+(?:\\.\\d+)?)")),
        rescuePattern(QStringLiteral("(?i)\\*\\*Meta\\*\\*:\\s*\\$?([\\d,]+(?:\\.\\d+)?)")),
    };
    double amount = 0;
    for (const QRegularExpression& pattern : amountPatterns) {
        if (const auto text = firstGroup(pattern, reply))
            amount = AmountText::parseAmount(*text);
        if (amount > 0)
            break;
    }
    // Title and amount are both required; the deadline below is optional.
    if (!(amount > 0))
        return std::nullopt;
    static const QRegularExpression deadlineLine
        = rescuePattern(QStringLiteral("(?i)>?\\s*\\*\\*(?:Fecha l[íi]mite|Plazo|Fecha)\\*\\*:\\s*([^\n\r]+)"));
    static const QRegularExpression dayShape = rescuePattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    std::optional<QString> deadline;
    if (const auto line = firstGroup(deadlineLine, reply)) {
        const QString day = Text::trimmed(*line);
        // A deadline in words is dropped, and the objective is still returned without one.
        if (dayShape.match(day).hasMatch())
            deadline = day;
    }
    return AIProposedGoal(title, amount, std::nullopt, deadline, std::nullopt, std::nullopt,
        QStringLiteral("Meta de ahorro identificada en la recomendación"));
}

QList<AIProposedBudget> rescuedBudgets(const QString& reply)
{
    QList<AIProposedBudget> out;
    const QString lower = Text::lowercased(reply);
    // Bold list items with amounts are common in ordinary replies. Without one of these words
    // somewhere in the text, they are not taken for budget cuts.
    if (!Text::containsAny(lower, { "reducir", "recortar", "presupuesto", "ahorro" }))
        return out;
    // Matches list items such as "1. **Comida**: límite actual $2,550; margen disponible $1,000".
    // Group 1 is the name, group 2 the current limit and group 3 the optional margin.
    static const QRegularExpression line = rescuePattern(QStringLiteral(
        "(?m)^\\s*(?:\\d+[\\.\\)]|[-*])\\s*\\*\\*([^*]+)\\*\\*:\\s*(?:l[íi]mite actual\\s*)?\\$?([\\d,]+(?:\\.\\d+)?)[^;\\n]*(?:;\\s*margen disponible\\s*\\$?([\\d,]+(?:\\.\\d+)?))?"));
    auto it = line.globalMatch(reply);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = Text::trimmed(m.captured(1));
        const double current = AmountText::parseAmount(m.captured(2));
        if (name.isEmpty() || !(current > 0))
            continue;
        // Without a usable margin the proposal is a 20% cut: 2,000 becomes 1,600.
        double proposed = current * 0.8;
        // capturedStart is -1 when the optional margin part did not take part in the match.
        if (m.capturedStart(3) >= 0) {
            const double margin = AmountText::parseAmount(m.captured(3));
            if (margin > 0 && margin < current) {
                // Keeps the part of the limit outside the margin plus 40% of the margin, then
                // rounds up to a whole hundred: 2,550 with margin 1,000 gives 1,550 + 400 = 1,950,
                // proposed as 2,000.
                const double candidate = (current - margin) + margin * 0.4;
                if (candidate > 0 && candidate < current)
                    proposed = std::ceil(candidate / 100) * 100;
            }
        }
        AIProposedBudget budget;
        budget.categoryName = name;
        budget.monthlyLimit = proposed;
        budget.action = QStringLiteral("update");
        budget.previousLimit = current;
        budget.reason = QStringLiteral("Reducción sugerida para optimizar flujo y metas");
        out.append(std::move(budget));
    }
    return out;
}

template<class R>
void appendBlock(QStringList& blocks, const char* tag, const QList<R>& records)
{
    // An empty list writes no fence at all, so an empty set of proposals encodes to an empty
    // string. The update functions below take that as removal.
    if (records.isEmpty())
        return;
    Json array = Json::array();
    for (const R& record : records)
        array.push_back(record.toJson());
    QByteArray json;
    try {
        json = SyncJson::prettySortedShortest(array);
    } catch (const SyncJson::EncodeError&) {
        return;
    }
    // The tag and fence must stay in a form findFirstProposalMatch recognises, or the written
    // block could not be read back from the reply.
    blocks.append(QStringLiteral("```") + QLatin1String(tag) + QLatin1Char('\n') + QString::fromUtf8(json)
        + QStringLiteral("\n```"));
}

// The trimmed reply with `block` after it.
QString appendedBlock(const QString& reply, const QString& block)
{
    const QString trimmed = Text::trimmed(reply);
    return trimmed.isEmpty() ? block : trimmed + QStringLiteral("\n\n") + block;
}

template<class R>
void dropControlsOfEach(QList<R>& records)
{
    for (R& record : records)
        FinanceAIParser::dropBidirectionalControls(record);
}

// Both ways of producing records, decoding and prose rescue, end here. A list added to
// DecodedProposals needs a line here and its own dropBidirectionalControls overload.
void dropControlsOfAll(DecodedProposals& p)
{
    dropControlsOfEach(p.transactions);
    dropControlsOfEach(p.accounts);
    dropControlsOfEach(p.categories);
    dropControlsOfEach(p.goals);
    dropControlsOfEach(p.budgets);
}

} // namespace

void dropBidirectionalControls(AIProposedTransaction& p)
{
    // The InputBounds qualifier is needed: an unqualified call would find the record overloads of
    // this namespace, none of which takes a plain text.
    InputBounds::dropBidirectionalControls(p.title);
    InputBounds::dropBidirectionalControls(p.categoryName);
    InputBounds::dropBidirectionalControls(p.accountName);
    InputBounds::dropBidirectionalControls(p.destinationAccountName);
}

void dropBidirectionalControls(AIProposedAccount& p)
{
    InputBounds::dropBidirectionalControls(p.name);
    InputBounds::dropBidirectionalControls(p.rewardUnitName);
    InputBounds::dropBidirectionalControls(p.cashbackDestinationAccountName);
}

void dropBidirectionalControls(AIProposedCategory& p) { InputBounds::dropBidirectionalControls(p.name); }

void dropBidirectionalControls(AIProposedGoal& p) { InputBounds::dropBidirectionalControls(p.title); }

void dropBidirectionalControls(AIProposedBudget& p) { InputBounds::dropBidirectionalControls(p.categoryName); }

DecodedProposals decodeAnyProposals(QStringView input)
{
    DecodedProposals out;
    const QStringView text = Text::trimmedView(input);
    if (text.isEmpty())
        return out;
    const auto document = parseDocument(text);
    if (document)
        processJsonObject(*document, out);
    // Runs when the body is not one document or gave no records. Two objects written one after the
    // other without a list fail as a document but are read here piece by piece.
    if (out.isEmpty())
        for (const QString& piece : extractBalancedJSONObjects(text)) {
            // The whole text again gives nothing again.
            if (document && piece.size() == text.size())
                continue;
            if (const auto object = parseDocument(piece))
                processJsonObject(*object, out);
        }
    out.transactions.removeIf([](const AIProposedTransaction& t) { return !(t.amount > 0); });
    // A contribution may be absent, but one that is present must be above 0, otherwise the whole
    // objective is dropped.
    out.goals.removeIf([](const AIProposedGoal& g) { return !(g.targetAmount > 0) || (g.contribution && !(*g.contribution > 0)); });
    dropControlsOfAll(out);
    return out;
}

DecodedProposals rescueTextBasedProposals(const QString& reply)
{
    DecodedProposals out;
    if (auto goal = rescuedGoal(reply))
        out.goals.append(std::move(*goal));
    out.budgets = rescuedBudgets(reply);
    dropControlsOfAll(out);
    return out;
}

QString encodeProposalBlock(const DecodedProposals& p)
{
    QStringList blocks;
    appendBlock(blocks, "transaction_proposals", p.transactions);
    appendBlock(blocks, "account_proposals", p.accounts);
    appendBlock(blocks, "category_proposals", p.categories);
    appendBlock(blocks, "goal_proposals", p.goals);
    appendBlock(blocks, "budget_proposals", p.budgets);
    return blocks.join(QStringLiteral("\n\n"));
}

std::optional<ProposalBlockUpdate> updateSpecificProposalBlock(
    const QString& reply, const QString& rawBlock, const QString& blockId, const DecodedProposals& proposals)
{
    const QString block = encodeProposalBlock(proposals);
    // An empty block makes this a plain removal of the range. The returned block is the text now
    // standing in the reply, so it can serve as rawBlock for the next update.
    const auto replaced = [&](qsizetype at, qsizetype length) {
        QString text = reply;
        text.replace(at, length, block);
        return ProposalBlockUpdate { text, block };
    };
    // The emptiness test matters: indexOf finds an empty text at position 0, which would insert
    // the block at the start of the reply.
    if (!rawBlock.isEmpty())
        if (const qsizetype at = reply.indexOf(rawBlock); at >= 0)
            return replaced(at, rawBlock.size());
    // Block ids are not stored in the reply, so it is parsed again and the ids compared. Since an
    // id is built from the records' names, editing them can change it, which is why the raw text
    // is tried first.
    for (const MessageSegment& s : parseSegments(reply)) {
        if (s.kind != MessageSegment::Kind::proposalBlock || s.blockId != blockId)
            continue;
        if (s.rawBlockStart >= 0)
            return replaced(s.rawBlockStart, s.rawBlock.size());
        // Proposals read from prose: the reply holds no block for them yet.
        if (block.isEmpty())
            return ProposalBlockUpdate { reply, QString() };
        return ProposalBlockUpdate { appendedBlock(reply, block), block };
    }
    return std::nullopt;
}

QString updateProposalsInText(const QString& reply, const DecodedProposals& proposals)
{
    const QString block = encodeProposalBlock(proposals);
    // Nothing to write means every block goes, not just the first, and bare proposal JSON with
    // them.
    if (block.isEmpty())
        return Text::trimmed(stripAllProposalBlocksAndRawJSON(reply));
    if (const auto match = findFirstProposalMatch(reply)) {
        QString text = reply;
        text.replace(match->start, match->end - match->start, block);
        return text;
    }
    // With no block to replace, leftover JSON is stripped first so that old proposals do not stand
    // beside the new block. If no prose survives, the result is the block alone.
    return appendedBlock(stripAllRawJSON(reply), block);
}

} // namespace FinanceAIParser

#include "Models/AIProposedTransaction.h"

#include <charconv>

#include <QRegularExpression>

#include "Managers/Currency.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

using namespace ProposalJson;

namespace {

// Optional text as written (even blank), else the first non-blank synonym.
std::optional<QString> textOrSynonym(const Json& object, const char* key, const QStringList& synonyms)
{
    if (auto text = readText(object, key))
        return text;
    return decodeFirstString(object, synonyms);
}

// A whole decimal number written as text ("3", "+3", "-2"), inside the 64-bit range.
std::optional<qint64> wholeNumberText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QByteArray bytes = text.toLatin1();
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    qint64 value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (result.ec != std::errc() || result.ptr != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

} // namespace

AIProposedTransaction AIProposedTransaction::fromJson(const Json& value)
{
    requireObject(value, "AIProposedTransaction");
    AIProposedTransaction p;

    if (auto title = readText(value, "title"); title && !isBlank(*title))
        p.title = *title;
    else
        p.title = decodeFirstString(value, { "concepto", "nombre", "description", "descripcion", "item", "detalle" })
                      .value_or(QStringLiteral("Movimiento"));

    // A value under "amount" is taken whatever it says; synonyms only when it holds none.
    if (auto amount = readAmount(value, "amount"))
        p.amount = *amount;
    else
        p.amount = decodeFirstAmount(value, { "monto", "precio", "costo", "total", "valor", "gasto" }).value_or(0.0);

    if (auto type = readText(value, "type"); type && !isBlank(*type))
        p.type = *type;
    else
        p.type = decodeFirstString(value, { "tipo" }).value_or(QStringLiteral("Gasto"));

    p.categoryName = textOrSynonym(value, "categoryName", { "categoria", "category", "categoriaNombre" });
    p.accountName = textOrSynonym(value, "accountName", { "cuenta", "account", "metodo_pago", "metodoPago", "medio_pago" });
    p.destinationAccountName = readText(value, "destinationAccountName");

    if (auto date = readDayText(value, "date"); date && !date->isEmpty())
        p.date = *date;
    else
        p.date = Calendar::current().dayKey(Clock::now());

    p.isFixed = readBool(value, "isFixed");
    p.recurrenceFrequency = readText(value, "recurrenceFrequency");
    p.endDate = readDayText(value, "endDate");
    p.requiresManualConfirmation = readBool(value, "requiresManualConfirmation");
    p.installments = readInteger(value, "installments");
    if (!p.installments) {
        if (auto text = readText(value, "installments"))
            p.installments = wholeNumberText(*text);
    }
    p.hasReminders = readBool(value, "hasReminders");
    p.countImmediately = readBool(value, "countImmediately");
    p.generatesCashback = readBool(value, "generatesCashback");
    p.reason = readText(value, "reason");
    return p;
}

Json AIProposedTransaction::toJson() const
{
    Json json = Json::object();
    json["title"] = utf8(title);
    json["amount"] = amount;
    json["type"] = utf8(type);
    putIfPresent(json, "categoryName", categoryName);
    putIfPresent(json, "accountName", accountName);
    putIfPresent(json, "destinationAccountName", destinationAccountName);
    json["date"] = utf8(date);
    putIfPresent(json, "isFixed", isFixed);
    putIfPresent(json, "recurrenceFrequency", recurrenceFrequency);
    putIfPresent(json, "endDate", endDate);
    putIfPresent(json, "requiresManualConfirmation", requiresManualConfirmation);
    putIfPresent(json, "installments", installments);
    putIfPresent(json, "hasReminders", hasReminders);
    putIfPresent(json, "countImmediately", countImmediately);
    putIfPresent(json, "generatesCashback", generatesCashback);
    putIfPresent(json, "reason", reason);
    return json;
}

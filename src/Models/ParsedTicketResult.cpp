#include "Models/ParsedTicketResult.h"

#include <limits>

#include "Models/DecodingError.h"
#include "Platform/Text.h"

using namespace parsed_document;

namespace {

bool containsAny(const QString& text, std::initializer_list<const char*> phrases)
{
    for (const char* p : phrases)
        if (text.contains(QString::fromUtf8(p)))
            return true;
    return false;
}

TransactionType typeFromText(const QString& text)
{
    if (const auto exact = TransactionType::fromRawValue(text))
        return *exact;
    const QString y = Text::normalized(Text::lowercased(text));
    if (containsAny(y, { "transfer", "puntos", "pago con", "canje" }))
        return TransactionType::transfer;
    if (containsAny(y, { "income", "ingreso", "ganado", "bonific" }))
        return TransactionType::income;
    return TransactionType::expense;
}

} // namespace

ParsedTransaction ParsedTransaction::fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate)
{
    requireObject(json, "receipt line");
    ParsedTransaction line;
    line.title = requiredText(json, "title");
    line.amount = requiredNumber(json, "amount");
    line.date = requiredDate(json, "date", decodeDate);
    const QString t = Text::normalized(Text::lowercased(line.title));

    if (const auto typeText = optionalText(json, "type"))
        line.type = typeFromText(*typeText);
    if (line.type == TransactionType::expense) {
        if (containsAny(t, { "pago con puntos", "descuento puntos", "canje de puntos", "pago puntos", "puntos utilizados" }))
            line.type = TransactionType::transfer;
        else if (containsAny(t, { "puntos ganados", "ganaste", "bonificacion", "puntos acumulados", "saldo monedero" }))
            line.type = TransactionType::income;
    }
    line.categoryName = optionalText(json, "categoryName");
    line.linkedAccountName = optionalText(json, "linkedAccountName");
    line.isFixed = optionalBool(json, "isFixed").value_or(false);
    const qint64 installments = optionalInteger(json, "installments").value_or(1);
    if (installments < std::numeric_limits<int>::min() || installments > std::numeric_limits<int>::max())
        throw DecodingError(QStringLiteral("\"installments\": out of range"));
    line.installments = int(installments);
    line.id = QUuid::createUuid();
    return line;
}

nlohmann::ordered_json ParsedTransaction::toJson(const Calendar& calendar) const
{
    nlohmann::ordered_json json;
    writeLine(json, title, amount, date, type.rawValue(), categoryName, linkedAccountName, calendar);
    json["isFixed"] = isFixed;
    json["installments"] = installments;
    return json;
}

ParsedTicketResult ParsedTicketResult::fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate)
{
    requireObject(json, "receipt");
    ParsedTicketResult result;
    result.storeName = requiredText(json, "storeName");
    for (const auto& item : requiredArray(json, "items"))
        result.items.append(ParsedTransaction::fromJson(item, decodeDate));
    result.documentType = optionalText(json, "documentType");
    return result;
}

nlohmann::ordered_json ParsedTicketResult::toJson(const Calendar& calendar) const
{
    nlohmann::ordered_json json;
    json["storeName"] = storeName.toStdString();
    json["items"] = nlohmann::ordered_json::array();
    for (const auto& item : items)
        json["items"].push_back(item.toJson(calendar));
    if (documentType)
        json["documentType"] = documentType->toStdString();
    return json;
}

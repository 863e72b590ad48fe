#include "Models/ParsedStatementResult.h"

#include "Platform/Text.h"

using namespace parsed_document;

ParsedStatementItem::ParsedStatementItem(const QString& title_, double amount_, Date date_, TransactionType type_,
    std::optional<QString> categoryName_, std::optional<QString> linkedAccountName_)
    : title(title_)
    , amount(amount_)
    , date(date_)
    , type(type_)
    , categoryName(std::move(categoryName_))
    , linkedAccountName(std::move(linkedAccountName_))
{
}

ParsedStatementItem ParsedStatementItem::fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate)
{
    requireObject(json, "statement line");
    ParsedStatementItem line;
    line.title = requiredText(json, "title");
    line.amount = requiredNumber(json, "amount");
    line.date = requiredDate(json, "date", decodeDate);

    QString y = QStringLiteral("gasto");
    const auto it = json.find("type");
    if (it != json.end() && it->is_string())
        y = Text::normalized(Text::lowercased(Text::trimmed(QString::fromStdString(it->get<std::string>()))));
    const auto has = [&y](std::initializer_list<const char*> phrases) {
        for (const char* p : phrases)
            if (y.contains(QString::fromUtf8(p)))
                return true;
        return false;
    };
    if (has({ "ingreso", "income", "abono", "deposito", "depósito" }))
        line.type = TransactionType::income;
    else if (has({ "transfer", "traspaso" }))
        line.type = TransactionType::transfer;
    else
        line.type = TransactionType::expense;

    line.categoryName = optionalText(json, "categoryName");
    line.linkedAccountName = optionalText(json, "linkedAccountName");
    line.id = QUuid::createUuid();
    return line;
}

nlohmann::ordered_json ParsedStatementItem::toJson(const Calendar& calendar) const
{
    nlohmann::ordered_json json;
    writeLine(json, title, amount, date, type.rawValue(), categoryName, linkedAccountName, calendar);
    return json;
}

ParsedStatementResult ParsedStatementResult::fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate)
{
    requireObject(json, "statement");
    ParsedStatementResult result;
    for (const auto& item : requiredArray(json, "items"))
        result.items.append(ParsedStatementItem::fromJson(item, decodeDate));
    result.documentType = optionalText(json, "documentType");
    result.statementTotalCargos = optionalNumber(json, "statementTotalCargos");
    result.statementTotalAbonos = optionalNumber(json, "statementTotalAbonos");
    return result;
}

nlohmann::ordered_json ParsedStatementResult::toJson(const Calendar& calendar) const
{
    nlohmann::ordered_json json;
    json["items"] = nlohmann::ordered_json::array();
    for (const auto& item : items)
        json["items"].push_back(item.toJson(calendar));
    if (documentType)
        json["documentType"] = documentType->toStdString();
    if (statementTotalCargos)
        json["statementTotalCargos"] = *statementTotalCargos;
    if (statementTotalAbonos)
        json["statementTotalAbonos"] = *statementTotalAbonos;
    return json;
}

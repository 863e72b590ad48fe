#include "Models/ParsedStatementResult.h"

#include "Platform/Text.h"

using namespace parsed_document;
using SyncJson::lenientField;
namespace lenient = SyncJson::lenient;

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

namespace {

// The line's type from the words of its "type" text; anything but a text is an expense.
std::optional<TransactionType> statementTypeRule(SyncJson::Reader& in)
{
    const auto text = lenient::text(in);
    if (!text)
        return std::nullopt;
    const QString y = Text::normalized(Text::lowercased(Text::trimmed(*text)));
    const auto has = [&y](std::initializer_list<const char*> phrases) {
        for (const char* p : phrases)
            if (y.contains(QString::fromUtf8(p)))
                return true;
        return false;
    };
    if (has({ "ingreso", "income", "abono", "deposito", "depósito" }))
        return TransactionType::income;
    if (has({ "transfer", "traspaso" }))
        return TransactionType::transfer;
    return TransactionType::expense;
}

} // namespace

std::span<const SyncJson::LenientField<ParsedStatementItem>> ParsedStatementItem::lenientFields()
{
    static constexpr auto list = lineFields<ParsedStatementItem, &statementTypeRule>();
    return list;
}

ParsedStatementItem ParsedStatementItem::read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate)
{
    return SyncJson::readLenientRecord<ParsedStatementItem>(in, decodeDate);
}

ParsedStatementItem ParsedStatementItem::fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate)
{
    return parsed_document::read<ParsedStatementItem>(json, decodeDate);
}

nlohmann::ordered_json ParsedStatementItem::toJson(const Calendar& calendar) const
{
    nlohmann::ordered_json json;
    writeLine(json, title, amount, date, type.rawValue(), categoryName, linkedAccountName, calendar);
    return json;
}

std::span<const SyncJson::LenientField<ParsedStatementResult>> ParsedStatementResult::lenientFields()
{
    using S = ParsedStatementResult;
    static constexpr SyncJson::LenientField<S> list[] = {
        lenientField<&S::items, &SyncJson::lenientList<ParsedStatementItem, JsonDateDecoder, &ParsedStatementItem::read>, SyncJson::required>("items"),
        lenientField<&S::documentType, &lenient::present<QString>>("documentType"),
        lenientField<&S::statementTotalCargos, &lenient::present<double>>("statementTotalCargos"),
        lenientField<&S::statementTotalAbonos, &lenient::present<double>>("statementTotalAbonos"),
    };
    return list;
}

ParsedStatementResult ParsedStatementResult::read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate)
{
    return SyncJson::readLenientRecord<ParsedStatementResult>(in, decodeDate);
}

ParsedStatementResult ParsedStatementResult::fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate)
{
    return parsed_document::read<ParsedStatementResult>(json, decodeDate);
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

/*
 * Reads and writes parsed bank statements by joining the shared line and document members with the
 * two totals. The field tables drive the reading, while the toJson methods write the same keys by
 * hand, so a new member needs both. The account name and the card flag are in neither, so they are
 * lost in a round trip through JSON.
 */
#include "Models/ParsedStatementResult.h"

#include "Platform/Text.h"

using namespace parsed_document;
using SyncJson::lenientField;
namespace lenient = SyncJson::lenient;

// The id is not passed, so each item gets a fresh one and two items built from equal values still
// compare unequal.
ParsedStatementItem::ParsedStatementItem(const QString& title_, double amount_, Date date_, TransactionType type_,
    std::optional<QString> categoryName_, std::optional<QString> linkedAccountName_)
    : ParsedDocumentLine { .title = title_,
        .amount = amount_,
        .date = date_,
        .type = type_,
        .categoryName = std::move(categoryName_),
        .linkedAccountName = std::move(linkedAccountName_) }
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
    // Phrases match anywhere in the text, so "Ingresos varios" counts as "ingreso".
    const auto has = [&y](std::initializer_list<const char*> phrases) {
        for (const char* p : phrases)
            if (y.contains(QString::fromUtf8(p)))
                return true;
        return false;
    };
    // Income is tested before transfer, so "abono por transferencia" is income, while
    // "transferencia" alone is a transfer.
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

OrderedJson ParsedStatementItem::toJson(const Calendar& calendar) const
{
    OrderedJson json;
    writeLine(json, *this, calendar);
    return json;
}

std::span<const SyncJson::LenientField<ParsedStatementResult>> ParsedStatementResult::lenientFields()
{
    using S = ParsedStatementResult;
    // Static storage keeps the returned span valid after the call.
    static constexpr auto list = SyncJson::joinedFields(documentFields<S, ParsedStatementItem>(),
        std::array {
            lenientField<&S::statementTotalCargos, &lenient::present<double>>("statementTotalCargos"),
            lenientField<&S::statementTotalAbonos, &lenient::present<double>>("statementTotalAbonos"),
        });
    return list;
}

OrderedJson ParsedStatementResult::toJson(const Calendar& calendar) const
{
    OrderedJson json;
    writeDocument(json, *this, calendar);
    // Tests presence, not value: a total of 0 is still written.
    if (statementTotalCargos)
        json["statementTotalCargos"] = *statementTotalCargos;
    if (statementTotalAbonos)
        json["statementTotalAbonos"] = *statementTotalAbonos;
    return json;
}

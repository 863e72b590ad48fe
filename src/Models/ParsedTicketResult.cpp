/*
 * Decodes a receipt and its lines from the JSON a model wrote, and writes both back as JSON. Each
 * struct lists its lenient fields once, and the shared record reader fills it from that list. A
 * line's type is settled in two steps: the type rule maps the given text while the fields are
 * read, then read() checks the title if the result is an expense.
 */
#include "Models/ParsedTicketResult.h"

#include "Platform/Text.h"

using namespace parsed_document;
using SyncJson::lenientField;
namespace lenient = SyncJson::lenient;

namespace {

// A stored text such as "Ingreso" matches at once. Other wording is searched for fragments,
// transfer ones first, so a text with both "puntos" and "ingreso" is a transfer; no match gives
// expense.
TransactionType typeFromText(const QString& text)
{
    if (const auto exact = TransactionType::fromRawValue(text))
        return *exact;
    const QString y = Text::normalized(Text::lowercased(text));
    if (Text::containsAny(y, { "transfer", "puntos", "pago con", "canje" }))
        return TransactionType::transfer;
    if (Text::containsAny(y, { "income", "ingreso", "ganado", "bonific" }))
        return TransactionType::income;
    return TransactionType::expense;
}

// A text the model gave as the line's type; null is nothing, another type an error.
std::optional<TransactionType> ticketTypeRule(SyncJson::Reader& in)
{
    if (in.takeNull())
        return std::nullopt;
    return typeFromText(in.string());
}

} // namespace

std::span<const SyncJson::LenientField<ParsedTransaction>> ParsedTransaction::lenientFields()
{
    using L = ParsedTransaction;
    // Static storage keeps the list alive behind the returned span.
    static constexpr auto list = lineFields<L, &ticketTypeRule>(std::array {
        lenientField<&L::isFixed, &lenient::present<bool>>("isFixed"),
        lenientField<&L::installments, &lenient::present<int>>("installments"),
    });
    return list;
}

ParsedTransaction ParsedTransaction::read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate)
{
    ParsedTransaction line = SyncJson::readLenientRecord<ParsedTransaction>(in, decodeDate);
    // Reward points in the title name the type the text left as an expense.
    if (line.type == TransactionType::expense) {
        // An expense the model stated outright gets here too. "Canje de puntos" becomes a
        // transfer, while "puntos" alone in a title changes nothing.
        const QString t = Text::normalized(Text::lowercased(line.title));
        if (Text::containsAny(t, { "pago con puntos", "descuento puntos", "canje de puntos", "pago puntos", "puntos utilizados" }))
            line.type = TransactionType::transfer;
        else if (Text::containsAny(t, { "puntos ganados", "ganaste", "bonificacion", "puntos acumulados", "saldo monedero" }))
            line.type = TransactionType::income;
    }
    return line;
}

OrderedJson ParsedTransaction::toJson(const Calendar& calendar) const
{
    OrderedJson json;
    writeLine(json, *this, calendar);
    json["isFixed"] = isFixed;
    json["installments"] = installments;
    return json;
}

std::span<const SyncJson::LenientField<ParsedTicketResult>> ParsedTicketResult::lenientFields()
{
    using T = ParsedTicketResult;
    static constexpr auto list = SyncJson::joinedFields(
        std::array { lenientField<&T::storeName, &lenient::present<QString>, SyncJson::required>("storeName") },
        documentFields<T, ParsedTransaction>());
    return list;
}

OrderedJson ParsedTicketResult::toJson(const Calendar& calendar) const
{
    OrderedJson json;
    json["storeName"] = storeName.toStdString();
    writeDocument(json, *this, calendar);
    return json;
}

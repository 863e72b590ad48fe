/*
 * Writes the part of a line's JSON that all line kinds share. The id and the review picks are left
 * out, so a line read back gets a new id.
 */
#include "Models/ParsedDocumentLine.h"

namespace parsed_document {

void writeLine(OrderedJson& json, const ParsedDocumentLine& line, const Calendar& calendar)
{
    json["title"] = line.title.toStdString();
    json["amount"] = line.amount;
    json["date"] = dayText(line.date, calendar).toStdString();
    json["type"] = line.type.rawValue().toStdString();
    // Absent names leave out the key instead of writing null.
    if (line.categoryName)
        json["categoryName"] = line.categoryName->toStdString();
    if (line.linkedAccountName)
        json["linkedAccountName"] = line.linkedAccountName->toStdString();
}

} // namespace parsed_document

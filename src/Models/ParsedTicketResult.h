#pragma once

#include <optional>
#include <span>

#include <QList>
#include <QString>

#include "Models/ParsedDocumentDecoding.h"
#include "Models/ParsedDocumentLine.h"
#include "Platform/Calendar.h"
#include "Platform/Json.h"

// One line of a parsed receipt.
struct ParsedTransaction : ParsedDocumentLine, parsed_document::Reading<ParsedTransaction> {
    bool isFixed = false;
    int installments = 1;

    static std::span<const SyncJson::LenientField<ParsedTransaction>> lenientFields();
    // One line at the reader: infers the type from the "type" text and from reward-point titles.
    // Throws DecodingError when a required key is missing or a key has the wrong type.
    static ParsedTransaction read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate);
    OrderedJson toJson(const Calendar& calendar = Calendar::current()) const;
};

// A parsed receipt.
struct ParsedTicketResult : parsed_document::Reading<ParsedTicketResult> {
    QString storeName;
    QList<ParsedTransaction> items;
    std::optional<QString> documentType;

    static std::span<const SyncJson::LenientField<ParsedTicketResult>> lenientFields();
    OrderedJson toJson(const Calendar& calendar = Calendar::current()) const;
};

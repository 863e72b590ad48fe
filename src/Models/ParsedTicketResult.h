#pragma once

#include <optional>
#include <span>

#include <QList>
#include <QString>
#include <QUuid>

#include <nlohmann/json.hpp>

#include "Models/ParsedDocumentDecoding.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class TransactionCategory;

// One line of a parsed receipt. Equal when the ids are equal.
struct ParsedTransaction {
    QUuid id = QUuid::createUuid();
    QString title;
    double amount = 0;
    Date date;
    TransactionType type = TransactionType::expense;
    std::optional<QString> categoryName;
    std::optional<QString> linkedAccountName;
    bool isFixed = false;
    int installments = 1;
    // Picks of the review screen; never in the JSON.
    TransactionCategory* selectedCategory = nullptr;
    FinanceAccount* selectedLinkedAccount = nullptr;

    bool operator==(const ParsedTransaction& other) const { return id == other.id; }

    using LenientContext = JsonDateDecoder;
    static std::span<const SyncJson::LenientField<ParsedTransaction>> lenientFields();
    // One line at the reader, with the type rules below.
    static ParsedTransaction read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate);

    // Lenient decoding: infers the type from the "type" text and from reward-point titles.
    // Throws DecodingError when a required key is missing or a key has the wrong type.
    static ParsedTransaction fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate = parsed_document::dayDecoder());
    nlohmann::ordered_json toJson(const Calendar& calendar = Calendar::current()) const;
};

// A parsed receipt.
struct ParsedTicketResult {
    QString storeName;
    QList<ParsedTransaction> items;
    std::optional<QString> documentType;

    using LenientContext = JsonDateDecoder;
    static std::span<const SyncJson::LenientField<ParsedTicketResult>> lenientFields();
    static ParsedTicketResult read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate);
    static ParsedTicketResult fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate = parsed_document::dayDecoder());
    nlohmann::ordered_json toJson(const Calendar& calendar = Calendar::current()) const;
};

inline size_t qHash(const ParsedTransaction& line, size_t seed = 0) { return qHash(line.id, seed); }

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

// One line of a parsed bank statement. Equal when the ids are equal.
struct ParsedStatementItem {
    QUuid id = QUuid::createUuid();
    QString title;
    double amount = 0;
    Date date;
    TransactionType type = TransactionType::expense;
    std::optional<QString> categoryName;
    std::optional<QString> linkedAccountName;
    // Picks of the review screen; never in the JSON.
    TransactionCategory* selectedCategory = nullptr;
    FinanceAccount* selectedLinkedAccount = nullptr;

    ParsedStatementItem() = default;
    ParsedStatementItem(const QString& title, double amount, Date date, TransactionType type, std::optional<QString> categoryName,
        std::optional<QString> linkedAccountName);

    bool operator==(const ParsedStatementItem& other) const { return id == other.id; }

    using LenientContext = JsonDateDecoder;
    static std::span<const SyncJson::LenientField<ParsedStatementItem>> lenientFields();
    static ParsedStatementItem read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate);

    // Lenient decoding: a "type" that is not a text reads as an expense.
    static ParsedStatementItem fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate = parsed_document::dayDecoder());
    nlohmann::ordered_json toJson(const Calendar& calendar = Calendar::current()) const;
};

// A parsed bank statement with the totals printed on it.
struct ParsedStatementResult {
    QList<ParsedStatementItem> items;
    std::optional<QString> documentType;
    std::optional<double> statementTotalCargos;
    std::optional<double> statementTotalAbonos;

    using LenientContext = JsonDateDecoder;
    static std::span<const SyncJson::LenientField<ParsedStatementResult>> lenientFields();
    static ParsedStatementResult read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate);
    static ParsedStatementResult fromJson(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate = parsed_document::dayDecoder());
    nlohmann::ordered_json toJson(const Calendar& calendar = Calendar::current()) const;
};

inline size_t qHash(const ParsedStatementItem& line, size_t seed = 0) { return qHash(line.id, seed); }

#pragma once

#include <optional>
#include <span>

#include <QList>
#include <QString>

#include "Models/ParsedDocumentDecoding.h"
#include "Models/ParsedDocumentLine.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"
#include "Platform/Json.h"

// One line of a parsed bank statement.
struct ParsedStatementItem : ParsedDocumentLine, parsed_document::Reading<ParsedStatementItem> {
    ParsedStatementItem() = default;
    ParsedStatementItem(const QString& title, double amount, Date date, TransactionType type, std::optional<QString> categoryName,
        std::optional<QString> linkedAccountName);

    // Lenient decoding: a "type" that is not a text reads as an expense.
    static std::span<const SyncJson::LenientField<ParsedStatementItem>> lenientFields();
    OrderedJson toJson(const Calendar& calendar = Calendar::current()) const;
};

// A parsed bank statement with the totals printed on it.
struct ParsedStatementResult : parsed_document::Reading<ParsedStatementResult> {
    QList<ParsedStatementItem> items;
    std::optional<QString> documentType;
    std::optional<double> statementTotalCargos;
    std::optional<double> statementTotalAbonos;
    // What the local reader saw on the page (not part of the model's document): the name of
    // the user's account the statement shows (by its name or the last digits in it), and
    // whether it reads as a credit card's statement.
    std::optional<QString> accountName;
    bool isCardStatement = false;

    static std::span<const SyncJson::LenientField<ParsedStatementResult>> lenientFields();
    OrderedJson toJson(const Calendar& calendar = Calendar::current()) const;
};

#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"
#include "Platform/Date.h"

// The rule-based reader of recognised receipt and statement text; works without any model.
// Stateless: every member is static and the keyword tables are constants built once.
// Receipts live in LocalDocumentReceipts.cpp, statements in LocalDocumentStatements.cpp.
class LocalDocumentParser {
public:
    LocalDocumentParser() = delete;

    // --- Shared ---
    // "statement" when the text holds two statement markers, or names itself a statement;
    // otherwise "ticket".
    static QString detectDocumentType(const QString& rawText);
    // One of the user's categories when one fits the text, else a keyword row's name; nothing
    // when neither fits (the review asks for it).
    static std::optional<QString> matchCategory(const QString& text, const QStringList& existingCategories);
    // The first account whose name the text contains, unchanged.
    static std::optional<QString> matchAccount(const QString& text, const QStringList& existingAccounts);
    // The display name of the first brand key a lower-cased line contains.
    static std::optional<QString> brandName(const QString& lowercasedLine);
    // The text cut at every line break, each piece trimmed, empty pieces dropped.
    static QStringList lines(const QString& rawText);
    // The first letter of every blank-separated word upper-case, the rest lower-case.
    static QString capitalized(const QString& text);
    // The reading with the bidirectional controls (InputBounds::isBidirectionalControl) taken out
    // of its store and account names and of each line's title, category and account: what a
    // model read from a page, before it can be stored.
    static void dropBidirectionalControls(ParsedTicketResult& reading);
    static void dropBidirectionalControls(ParsedStatementResult& reading);

    // --- Receipts ---
    // The recognised text is read without its bidirectional controls.
    static ParsedTicketResult parseTicket(const QString& rawText, const QStringList& existingCategories,
        const QStringList& existingAccounts);
    // The amount that ends a line (two decimals), else its first "$" amount; none beyond
    // InputBounds::maxAmount.
    static std::optional<double> extractLastAmount(const QString& line);
    // The largest line amount below 1,000,000; none when no amount above 0.
    static std::optional<double> extractHighestAmount(const QStringList& lines);
    static QString extractTitle(const QString& line);
    static QString cleanTitle(const QString& text);
    static bool isValidItemTitle(const QString& title);
    static QString extractStoreName(const QStringList& lines);
    // The first real date of the receipt ("es_MX" day-first and ISO forms), local midnight.
    static std::optional<Date> extractDate(const QStringList& lines);
    static int extractInstallments(const QString& rawText);
    struct ItemKind {
        TransactionType type = TransactionType::expense;
        std::optional<QString> account;
    };
    static ItemKind classifyItemType(const QString& title, const QStringList& existingAccounts);

    // --- Statements ---
    struct StatementDate {
        Date date;
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct StatementAmount {
        double amount = 0;
        bool isPositive = false;
        QString rawString;
    };
    struct StatementTotals {
        std::optional<double> totalCargos;
        std::optional<double> totalAbonos;
    };
    // The recognised text is read without its bidirectional controls.
    static ParsedStatementResult parseStatement(const QString& rawText, const QStringList& existingCategories,
        const QStringList& existingAccounts);
    // The user's account the statement is of: the first whose last four or more digits (a name
    // ending in "1234") the page shows, else the first whose name it shows; none otherwise.
    static std::optional<QString> statementAccountName(const QString& rawText, const QStringList& existingAccounts);
    // The page reads as a credit card's statement (minimum payment, credit limit, "Su Pago Gracias").
    static bool isCardStatement(const QString& rawText);
    static std::optional<int> extractYear(const QStringList& lines);
    static std::optional<StatementDate> extractStatementDateInfo(const QString& line, int defaultYear);
    static std::optional<StatementAmount> extractStatementAmount(const QString& line);
    static QString cleanStatementConcept(const QString& line, std::optional<StatementDate> dateRange, const QString& amountText);
    static TransactionType classifyStatementType(const QString& conceptText, const StatementAmount& amountInfo,
        const QString& line, const std::optional<StatementTotals>& totals);
    // Whether a statement line is no movement (balances, limits, subtotals, interest).
    static bool isStatementSkipLine(const QString& line);
    // The charges and credits totals the text names; a figure beyond InputBounds::maxAmount is none.
    static StatementTotals extractStatementTotals(const QString& text);
    // Fills absent totals from the text and brings the movement types in line with them.
    static ParsedStatementResult reconcileStatementResult(const ParsedStatementResult& result, const QString& rawText);
};

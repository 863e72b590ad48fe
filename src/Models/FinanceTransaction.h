#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QUuid>

#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class FinanceAccount;
class TransactionCategory;

// The stored fields of a movement's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_FINANCE_TRANSACTION_FIELDS(F, L) \
    F(id, same) \
    F(title, same) \
    F(totalAmount, same) \
    F(date, same) \
    F(scheduledDate, same) \
    F(typeRaw, same) \
    L(category, categoryId) \
    L(account, accountId) \
    L(destinationAccount, destinationAccountId) \
    F(originalAmount, same) \
    F(originalCurrency, same) \
    F(exchangeRateUsed, same) \
    F(fxFee, same) \
    F(destinationAmount, same) \
    F(isFixed, same) \
    F(installments, same, 1) \
    F(hasReminders, same) \
    F(endDate, same) \
    F(isActive, same) \
    F(isCompleted, same) \
    F(hiddenDates, same) \
    F(parentTransactionID, same) \
    F(advancedPaymentsTotal, same) \
    F(recurrenceFrequencyRaw, same) \
    F(ticketID, same) \
    F(ticketStoreName, same) \
    F(isConfirmedOccurrence, same) \
    F(countImmediately, same) \
    F(isAutomated, same) \
    F(linkedCashbackTransactionId, same) \
    F(generatesCashback, orAbsent) \
    F(requiresManualConfirmation, same) \
    F(importHash, backupOnly) \
    F(importSource, backupOnly) \
    F(importBatchID, backupOnly) \
    F(externalTransactionID, backupOnly) \
    F(currencyCode, same) \
    F(needsAccountReview, backupOnly) \
    F(needsCategoryReview, backupOnly) \
    F(rawCardName, backupOnly) \
    F(rawMerchantName, backupOnly) \
    F(loanAccountId, backupOnly)
// Documents write the frequency right after hasReminders, where the watch has always read it.
#define COFRELO_FINANCE_TRANSACTION_WRITTEN_AFTER "recurrenceFrequencyRaw", "hasReminders"

// A movement of money: a one-off movement, a fixed recurring series, an instalment purchase
// or a confirmed occurrence of a series or purchase.
class FinanceTransaction final : public PersistentModel {
public:
    using StoredRecord = FinanceTransaction;

    // Arguments of the initialiser, in order, with their defaults.
    struct Params {
        QString title {};
        double totalAmount = 0;
        Date date = Date::now();
        TransactionType type = TransactionType::expense;
        TransactionCategory* category = nullptr;
        FinanceAccount* account = nullptr;
        FinanceAccount* destinationAccount = nullptr;
        bool isFixed = false;
        int installments = 1;
        bool hasReminders = false;
        std::optional<QUuid> parentTransactionID {};
        RecurrenceFrequency recurrenceFrequency = RecurrenceFrequency::monthly;
        std::optional<QUuid> ticketID {};
        std::optional<QString> ticketStoreName {};
        bool isConfirmedOccurrence = false;
        std::optional<bool> countImmediately {};
        std::optional<Date> scheduledDate {};
        std::optional<bool> requiresManualConfirmation {};
        bool isAutomated = false;
        std::optional<QUuid> linkedCashbackTransactionId {};
        bool generatesCashback = true;
        // The record's identifier; absent, a fresh one.
        std::optional<QUuid> id {};
    };

    // Every field at its default.
    FinanceTransaction();
    // For a row the store reads next: the date and id, which every row sets, start empty.
    explicit FinanceTransaction(store::ForRow);
    FinanceTransaction(const QString& title, double totalAmount, Date date, TransactionType type,
        TransactionCategory* category = nullptr, FinanceAccount* account = nullptr, FinanceAccount* destinationAccount = nullptr);
    explicit FinanceTransaction(const Params& params);

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    // SQL over the stored columns: a movement of its own (no series, plan, occurrence,
    // scheduled day or end date), counted when dated, out of review, tied to no cashback or
    // loan. The store keeps two narrow indexes of these movements (by their accounts' row keys
    // and date, and by date) and one of the others over the ids they name; a reader spelling
    // the condition as here is served by them.
    static const char* const plainOneOffSql;
    // plainOneOffSql over the columns of `row` (NEW, OLD or a table's alias).
    static QString plainOneOffSqlOf(const QString& row);
    static const QStringList& plainSumColumns();
    // The store's table of sums of plain movements, one row for each set of them (equal
    // `plainSumColumns()` before `date`) and stretch of `plainSumStretchSeconds` of their dates:
    // "stretch" (floor(date / plainSumStretchSeconds), as plainSumStretchSql() reckons it), the
    // set's columns, "rows", "sumAmount" (of totalAmount), "sumDestinationAmount" (of
    // destinationAmount, else totalAmount), "firstKey" (the least row key) and "latest" (the
    // latest date). Only movements dated within plainSumDateBound of the reference date
    // count; the store's writes keep it right within their transaction. Each set also has a
    // row with a NULL "stretch": the same figures over all its stretches, read through the
    // index plainSumTotalsIndex (a reader sums a set's stretches before a day as that row
    // less those from the day on, whatever the set's length).
    static const char* const plainSumsTable;
    static const char* const plainSumTotalsIndex;
    // SQL over the stored columns: a movement whose amount was converted from another
    // currency. The store keeps a narrow index of these by date, convertedIndex.
    static const char* const convertedSql;
    static const char* const convertedIndex;
    static constexpr double plainSumStretchSeconds = 30 * 86400.0;
    static constexpr double plainSumDateBound = 1e13;
    // The stretch of the date SQL expression `date`, as an SQL integer expression.
    static QString plainSumStretchSql(const QString& date);

    // The fields the engine reads for every movement come first, so that a pass over many
    // movements touches few cache lines of each.
    ToOne<FinanceAccount> account { this, "account" };
    ToOne<FinanceAccount> destinationAccount { this, "destinationAccount" };
    COFRELO_STORED(QString, typeRaw) = QStringLiteral("Gasto");

private:
    // typeRaw's case, read again only when the text changes: the copy kept shares the text's
    // data, so an unchanged text keeps the same data and any edit of the field replaces it.
    mutable QString m_typeText;
    mutable TransactionType m_type = TransactionType::expense;
    mutable bool m_typeKnown = false;
    TransactionType readType() const;

public:
    COFRELO_STORED(Date, date) = Date::now();
    COFRELO_STORED(double, totalAmount) { 0 };
    COFRELO_STORED(std::optional<QUuid>, parentTransactionID);
    COFRELO_STORED(int, installments) { 1 };
    COFRELO_STORED(bool, isFixed) { false };
    COFRELO_STORED(bool, isConfirmedOccurrence) { false };
    COFRELO_STORED(std::optional<bool>, countImmediately);
    COFRELO_STORED(std::optional<bool>, needsAccountReview) = false;
    COFRELO_STORED(std::optional<bool>, needsCategoryReview) = false;
    COFRELO_STORED(std::optional<double>, destinationAmount);
    COFRELO_STORED(std::optional<Date>, endDate);
    COFRELO_STORED(std::optional<Date>, scheduledDate);
    COFRELO_STORED(std::optional<double>, advancedPaymentsTotal);
    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(std::optional<QStringList>, hiddenDates);
    COFRELO_STORED(QString, title);
    COFRELO_STORED(std::optional<QString>, recurrenceFrequencyRaw);
    ToOne<TransactionCategory> category { this, "category" };
    COFRELO_STORED(std::optional<double>, originalAmount);
    COFRELO_STORED(std::optional<QString>, originalCurrency);
    COFRELO_STORED(std::optional<double>, exchangeRateUsed);
    COFRELO_STORED(std::optional<double>, fxFee);
    COFRELO_STORED(bool, hasReminders) { false };
    COFRELO_STORED(bool, isAutomated) { false };
    COFRELO_STORED(bool, generatesCashback) { true };
    COFRELO_STORED(std::optional<bool>, isActive);
    COFRELO_STORED(std::optional<bool>, isCompleted);
    COFRELO_STORED(std::optional<bool>, requiresManualConfirmation);
    // Optional ids (20 bytes, 4-byte aligned) sit in pairs: no padding between them and the texts.
    COFRELO_STORED(std::optional<QUuid>, ticketID);
    COFRELO_STORED(std::optional<QUuid>, linkedCashbackTransactionId);
    COFRELO_STORED(std::optional<QString>, ticketStoreName);
    COFRELO_STORED(std::optional<QString>, importHash);
    COFRELO_STORED(std::optional<QString>, importSource);
    COFRELO_STORED(std::optional<QString>, externalTransactionID);
    COFRELO_STORED(std::optional<QString>, currencyCode);
    COFRELO_STORED(std::optional<QString>, rawCardName);
    COFRELO_STORED(std::optional<QString>, rawMerchantName);
    COFRELO_STORED(std::optional<QUuid>, importBatchID);
    // The loan account whose planned payment this movement is.
    COFRELO_STORED(std::optional<QUuid>, loanAccountId);

    // requiresManualConfirmation, absent reading as true.
    bool needsManualConfirmation() const;
    void setNeedsManualConfirmation(bool value);
    // Lenient parse of recurrenceFrequencyRaw; absent or unknown reads as monthly.
    RecurrenceFrequency recurrenceFrequency() const;
    void setRecurrenceFrequency(const RecurrenceFrequency& value);
    // Exact match of typeRaw; anything else reads as expense.
    TransactionType type() const
    {
        const QString& raw = typeRaw;
        return m_typeKnown && raw.constData() == m_typeText.constData() && raw.size() == m_typeText.size() ? m_type : readType();
    }
    void setType(TransactionType value);
    // The title reads as an instalment line: "cuota", "msi" or a fraction such as "3/12".
    bool titleNamesInstallment() const;
    // totalAmount / installments when installments > 1, else totalAmount.
    double installmentAmount() const;
    // The date n steps of the recurrence after `date` (n = 0 is `date`). Empty when the
    // calendar cannot form the date, including steps too large to compute.
    std::optional<Date> installmentDate(qint64 n) const;
    std::optional<Date> installmentDate(qint64 n, const Calendar& calendar) const;

private:
    TextDerivedCache<bool> m_titleStyleCache { false };
};

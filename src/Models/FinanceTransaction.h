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

// A movement of money: a one-off movement, a fixed recurring series, an instalment purchase
// or a confirmed occurrence of a series or purchase.
class FinanceTransaction final : public PersistentModel {
public:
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

    // The fields the engine reads for every movement come first, so that a pass over many
    // movements touches few cache lines of each.
    ToOne<FinanceAccount> account { this, "account" };
    ToOne<FinanceAccount> destinationAccount { this, "destinationAccount" };
    QString typeRaw = QStringLiteral("Gasto");

private:
    RawValueCache<TransactionType> m_typeCache { TransactionType::expense };

public:
    Date date = Date::now();
    double totalAmount = 0;
    std::optional<QUuid> parentTransactionID;
    int installments = 1;
    bool isFixed = false;
    bool isConfirmedOccurrence = false;
    std::optional<bool> countImmediately;
    std::optional<bool> needsAccountReview = false;
    std::optional<bool> needsCategoryReview = false;
    std::optional<double> destinationAmount;
    std::optional<Date> endDate;
    std::optional<Date> scheduledDate;
    std::optional<double> advancedPaymentsTotal;
    QUuid id = store::newRecordId();
    std::optional<QStringList> hiddenDates;
    QString title;
    std::optional<QString> recurrenceFrequencyRaw;
    ToOne<TransactionCategory> category { this, "category" };
    std::optional<double> originalAmount;
    std::optional<QString> originalCurrency;
    std::optional<double> exchangeRateUsed;
    std::optional<double> fxFee;
    bool hasReminders = false;
    bool isAutomated = false;
    bool generatesCashback = true;
    std::optional<bool> isActive;
    std::optional<bool> isCompleted;
    std::optional<bool> requiresManualConfirmation;
    // Optional ids (20 bytes, 4-byte aligned) sit in pairs: no padding between them and the texts.
    std::optional<QUuid> ticketID;
    std::optional<QUuid> linkedCashbackTransactionId;
    std::optional<QString> ticketStoreName;
    std::optional<QString> importHash;
    std::optional<QString> importSource;
    std::optional<QString> externalTransactionID;
    std::optional<QString> currencyCode;
    std::optional<QString> rawCardName;
    std::optional<QString> rawMerchantName;
    std::optional<QUuid> importBatchID;
    // The loan account whose planned payment this movement is.
    std::optional<QUuid> loanAccountId;

    // requiresManualConfirmation, absent reading as true.
    bool needsManualConfirmation() const;
    void setNeedsManualConfirmation(bool value);
    // Lenient parse of recurrenceFrequencyRaw; absent or unknown reads as monthly.
    RecurrenceFrequency recurrenceFrequency() const;
    void setRecurrenceFrequency(const RecurrenceFrequency& value);
    // Exact match of typeRaw; anything else reads as expense.
    TransactionType type() const;
    void setType(TransactionType value);
    // The title reads as an instalment line: "cuota", "msi" or a fraction such as "3/12".
    bool titleNamesInstallment() const;
    // totalAmount / installments when installments > 1, else totalAmount.
    double installmentAmount() const;
    // The date n steps of the recurrence after `date` (n = 0 is `date`). Empty when the
    // calendar cannot form the date, including steps too large to compute.
    std::optional<Date> installmentDate(qint64 n) const;
    std::optional<Date> installmentDate(qint64 n, const Calendar& calendar) const;

    void settleDerivedValues() const override;

private:
    TextDerivedCache<bool> m_titleStyleCache { false };
};

#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/SyncJson.h"

// The one JSON snapshot of the user's data: the watch snapshot and the backup file.
// Every record lists its keys once (`fields()`), writes them in that order and leaves absent
// optionals out; reading is strict (see SyncJson): a malformed document fails as a whole.
//
// The records hold nothing that points into themselves, so lists move them with their bytes
// (Q_RELOCATABLE_TYPE): a list of many movements grows without copying each one.

struct AccountDTO {
    QUuid id;
    QString name;
    QString typeRaw;
    double initialBalance = 0;
    std::optional<double> creditLimit;
    std::optional<int> statementDay;
    std::optional<int> paymentDay;
    std::optional<double> annualInterestRate;
    QString colorHex;
    QString icon;
    bool isDefault = false;
    std::optional<bool> isHidden = false;
    std::optional<QString> currencyCode = QStringLiteral("MXN");
    std::optional<double> loanTotalAmount;
    std::optional<int> loanMonths;
    std::optional<Date> loanStartDate;
    std::optional<bool> yieldEnabled = false;
    std::optional<double> yieldRate;
    std::optional<double> yieldMaxAmount;
    std::optional<QString> yieldFrequencyRaw;
    std::optional<Date> lastYieldCalculationDate;
    std::optional<QString> rewardUnitTypeRaw;
    std::optional<QString> rewardUnitName;
    std::optional<double> estimatedPointValueInCurrency;
    std::optional<bool> hasCashbackEnabled;
    std::optional<double> cashbackPercentage;
    std::optional<QUuid> cashbackDestinationAccountId;
    std::optional<bool> notifyStatementAndPayment = false;

    static std::span<const SyncJson::Field<AccountDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(AccountDTO, Q_RELOCATABLE_TYPE);

struct CategoryDTO {
    QUuid id;
    QString name;
    QString typeRaw;
    QString colorHex;
    QString icon;

    static std::span<const SyncJson::Field<CategoryDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(CategoryDTO, Q_RELOCATABLE_TYPE);

struct TransactionDTO {
    QUuid id;
    QString title;
    double totalAmount = 0;
    Date date;
    std::optional<Date> scheduledDate;
    QString typeRaw;
    std::optional<QUuid> categoryId;
    std::optional<QUuid> accountId;
    std::optional<QUuid> destinationAccountId;
    std::optional<double> originalAmount;
    std::optional<QString> originalCurrency;
    std::optional<double> exchangeRateUsed;
    std::optional<double> fxFee;
    std::optional<double> destinationAmount;
    bool isFixed = false;
    int installments = 1;
    bool hasReminders = false;
    std::optional<QString> recurrenceFrequencyRaw;
    std::optional<Date> endDate;
    std::optional<bool> isActive;
    std::optional<bool> isCompleted;
    std::optional<QStringList> hiddenDates;
    std::optional<QUuid> parentTransactionID;
    std::optional<double> advancedPaymentsTotal;
    std::optional<QUuid> ticketID;
    std::optional<QString> ticketStoreName;
    bool isConfirmedOccurrence = false;
    std::optional<bool> countImmediately;
    bool isAutomated = false;
    std::optional<QUuid> linkedCashbackTransactionId;
    std::optional<bool> generatesCashback;
    std::optional<bool> requiresManualConfirmation;
    std::optional<QString> currencyCode;
    // Kept by backups since the import and card capture were added; older readers skip them.
    std::optional<QUuid> loanAccountId;
    std::optional<QString> importHash;
    std::optional<QString> importSource;
    std::optional<QUuid> importBatchID;
    std::optional<QString> externalTransactionID;
    std::optional<bool> needsAccountReview;
    std::optional<bool> needsCategoryReview;
    std::optional<QString> rawCardName;
    std::optional<QString> rawMerchantName;

    static std::span<const SyncJson::Field<TransactionDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(TransactionDTO, Q_RELOCATABLE_TYPE);

struct ObjectiveProgressEntryDTO {
    QUuid id;
    double amount = 0;
    Date date;

    static std::span<const SyncJson::Field<ObjectiveProgressEntryDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(ObjectiveProgressEntryDTO, Q_RELOCATABLE_TYPE);

struct ObjectiveDTO {
    QUuid id;
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    QString icon;
    QString colorHex;
    Date creationDate;
    std::optional<Date> deadline;
    std::optional<QString> currencyCode;
    std::optional<QList<ObjectiveProgressEntryDTO>> entries;

    static std::span<const SyncJson::Field<ObjectiveDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(ObjectiveDTO, Q_RELOCATABLE_TYPE);

struct BudgetDTO {
    QUuid id;
    double monthlyLimit = 0;
    std::optional<QUuid> categoryId;
    QString colorHex;
    QString icon;

    static std::span<const SyncJson::Field<BudgetDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(BudgetDTO, Q_RELOCATABLE_TYPE);

struct VariableExpenseDTO {
    QUuid id;
    QString name;
    double estimatedMonthlyAmount = 0;
    std::optional<QUuid> categoryId;
    std::optional<QUuid> accountId;
    QString colorHex;
    QString icon;
    std::optional<Date> startDate;
    std::optional<Date> endDate;
    std::optional<QString> recurrenceFrequencyRaw;
    std::optional<bool> hasReminders;
    std::optional<bool> requiresManualConfirmation;
    std::optional<QStringList> hiddenMonths;
    std::optional<QString> movementTypeRaw;

    static std::span<const SyncJson::Field<VariableExpenseDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(VariableExpenseDTO, Q_RELOCATABLE_TYPE);

struct AIChatMessageDTO {
    QUuid id;
    QString text;
    bool isUser = false;
    Date date;
    bool isSystem = false;
    std::optional<bool> isProposalConfirmed;
    std::optional<QString> confirmedBlockIdsString;
    std::optional<bool> isError;
    std::optional<QString> modelName;

    static std::span<const SyncJson::Field<AIChatMessageDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(AIChatMessageDTO, Q_RELOCATABLE_TYPE);

struct AIChatSessionDTO {
    QUuid id;
    QString title;
    Date createdAt;
    Date updatedAt;
    std::optional<QString> lastContextHash;
    QList<AIChatMessageDTO> messages;

    static std::span<const SyncJson::Field<AIChatSessionDTO>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }
};
Q_DECLARE_TYPEINFO(AIChatSessionDTO, Q_RELOCATABLE_TYPE);

// Takes the records of a document one by one as they are read (SyncPayload::decodeEach). Each
// comes in a record that is read into again for the next one: copy what is kept.
class SyncPayloadSink {
public:
    virtual ~SyncPayloadSink() = default;
    virtual void account(const AccountDTO& record) = 0;
    virtual void category(const CategoryDTO& record) = 0;
    virtual void transaction(const TransactionDTO& record) = 0;
    virtual void objective(const ObjectiveDTO& record) = 0;
    virtual void budget(const BudgetDTO& record) = 0;
    virtual void variableExpense(const VariableExpenseDTO& record) = 0;
};

struct SyncPayload {
    QList<AccountDTO> accounts;
    QList<CategoryDTO> categories;
    QList<TransactionDTO> transactions;
    QList<ObjectiveDTO> objectives;
    QList<BudgetDTO> budgets;
    QList<VariableExpenseDTO> variableExpenses;
    std::optional<QList<AIChatSessionDTO>> chatSessions;
    std::optional<QString> appThemeColor;
    std::optional<QString> baseCurrencyCode;
    std::optional<Date> timestamp;
    // A backup of one period's movements only: "day", "week" or "month" (a
    // BackupPeriodOption raw value); absent for a whole backup and in the watch snapshot.
    std::optional<QString> backupPeriod;

    static std::span<const SyncJson::Field<SyncPayload>> fields();
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }

    // The watch snapshot: compact. Throws SyncJson::EncodeError on a non-finite number.
    QByteArray encodedCompact() const;
    // The backup file: pretty-printed, keys sorted at every level.
    QByteArray encodedForBackup() const;
    // Reads a document with dates as numbers. Throws SyncJson::DecodeError.
    static SyncPayload decode(const QByteArray& bytes, SyncJson::DateForm dates = SyncJson::DateForm::Seconds);
    // Reads a backup: dates as numbers, else the whole document again with ISO 8601 dates.
    // When both fail, the error is the one of the attempt that read further into the bytes.
    // Documents above SyncJson::maxDocumentBytes are refused unread.
    static SyncPayload decodeBackup(const QByteArray& bytes);
    // Reads a document like decode, except that the accounts, categories, movements,
    // objectives, budgets and variable expenses go to `sink` as they are read, in the
    // document's order; their lists in what comes back stay empty. A failure can come after
    // some records reached the sink.
    static SyncPayload decodeEach(const QByteArray& bytes, SyncJson::DateForm dates, SyncPayloadSink& sink);
};

#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Date.h"
#include "Platform/SyncJson.h"

// The one JSON snapshot of the user's data: the watch snapshot and the backup file.
// Every record's keys come from its stored record's field list (`fields()`); it writes them in
// that order and leaves absent optionals out; reading is strict (see SyncJson): a malformed
// document fails as a whole.
//
// The records hold nothing that points into themselves, so lists move them with their bytes
// (Q_RELOCATABLE_TYPE): a list of many movements grows without copying each one.

// The members of a document record, derived from its stored record's field list (see
// COFRELO_DESCRIBE_FIELD): each field in its document form, each written link as its target's id.
#define COFRELO_DOCUMENT_MEMBER(member, form, ...) COFRELO_DOCUMENT_MEMBER_##form(member __VA_OPT__(, ) __VA_ARGS__)
#define COFRELO_DOCUMENT_MEMBER_same(member, ...) store::StoredValueOf<decltype(Source::member)> member { __VA_ARGS__ };
#define COFRELO_DOCUMENT_MEMBER_backupOnly COFRELO_DOCUMENT_MEMBER_same
#define COFRELO_DOCUMENT_MEMBER_orAbsent(member, ...) std::optional<store::StoredValueOf<decltype(Source::member)>> member { __VA_ARGS__ };
#define COFRELO_DOCUMENT_MEMBER_storeOnly(member, ...)
#define COFRELO_DOCUMENT_LINK(member, key) std::optional<QUuid> key;

// What every document record of a stored record type offers: its keys in the order written,
// the copy from the record (backup-only fields when `withBackupFields`), the copy into a
// record that holds its defaults (absent optionals of orAbsent fields keep them; links are
// left to the caller), and whether every number it holds is finite.
#define COFRELO_DOCUMENT_OPERATIONS(Dto)                                              \
    static std::span<const SyncJson::Field<Dto>> fields();                            \
    SyncJson::Json toJson() const { return SyncJson::writeRecord(*this); }            \
    static Dto from(const Source& record, bool withBackupFields = false);             \
    void applyTo(Source& record) const;                                               \
    bool numbersAreFinite() const;

struct AccountDTO {
    using Source = FinanceAccount;
    COFRELO_FINANCE_ACCOUNT_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    COFRELO_DOCUMENT_OPERATIONS(AccountDTO)
};
Q_DECLARE_TYPEINFO(AccountDTO, Q_RELOCATABLE_TYPE);

struct CategoryDTO {
    using Source = TransactionCategory;
    COFRELO_TRANSACTION_CATEGORY_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    COFRELO_DOCUMENT_OPERATIONS(CategoryDTO)
};
Q_DECLARE_TYPEINFO(CategoryDTO, Q_RELOCATABLE_TYPE);

// Backups also keep each movement's loan link, import stamps and card review fields, which
// the watch snapshot leaves out; older readers skip them.
struct TransactionDTO {
    using Source = FinanceTransaction;
    COFRELO_FINANCE_TRANSACTION_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    COFRELO_DOCUMENT_OPERATIONS(TransactionDTO)
};
Q_DECLARE_TYPEINFO(TransactionDTO, Q_RELOCATABLE_TYPE);

struct ObjectiveProgressEntryDTO {
    using Source = ObjectiveProgressEntry;
    COFRELO_OBJECTIVE_PROGRESS_ENTRY_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    COFRELO_DOCUMENT_OPERATIONS(ObjectiveProgressEntryDTO)
};
Q_DECLARE_TYPEINFO(ObjectiveProgressEntryDTO, Q_RELOCATABLE_TYPE);

struct ObjectiveDTO {
    using Source = FinanceObjective;
    COFRELO_FINANCE_OBJECTIVE_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    // The contributions, nested.
    std::optional<QList<ObjectiveProgressEntryDTO>> entries;
    COFRELO_DOCUMENT_OPERATIONS(ObjectiveDTO)
};
Q_DECLARE_TYPEINFO(ObjectiveDTO, Q_RELOCATABLE_TYPE);

struct BudgetDTO {
    using Source = Budget;
    COFRELO_BUDGET_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    COFRELO_DOCUMENT_OPERATIONS(BudgetDTO)
};
Q_DECLARE_TYPEINFO(BudgetDTO, Q_RELOCATABLE_TYPE);

struct VariableExpenseDTO {
    using Source = VariableRecurringExpense;
    COFRELO_VARIABLE_RECURRING_EXPENSE_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    COFRELO_DOCUMENT_OPERATIONS(VariableExpenseDTO)
};
Q_DECLARE_TYPEINFO(VariableExpenseDTO, Q_RELOCATABLE_TYPE);

struct AIChatMessageDTO {
    using Source = AIChatMessage;
    COFRELO_AI_CHAT_MESSAGE_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    COFRELO_DOCUMENT_OPERATIONS(AIChatMessageDTO)
};
Q_DECLARE_TYPEINFO(AIChatMessageDTO, Q_RELOCATABLE_TYPE);

struct AIChatSessionDTO {
    using Source = AIChatSession;
    COFRELO_AI_CHAT_SESSION_FIELDS(COFRELO_DOCUMENT_MEMBER, COFRELO_DOCUMENT_LINK)
    // The messages, nested.
    QList<AIChatMessageDTO> messages;
    COFRELO_DOCUMENT_OPERATIONS(AIChatSessionDTO)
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

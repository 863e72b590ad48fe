/*
 * Moves finance data between the model context and a SyncPayload, and between a payload and a
 * backup file. For output, buildPayload copies fetched records into DTOs, turning object links
 * into identifiers, and writeBackupFile encodes a payload to disk. For input, readBackupFile
 * obtains the bytes and readBackup decodes them; restorePayload then has insertPayloadRecords
 * create the records and saves them, or rolls back. Reading a backup does not touch the context,
 * so a file that cannot be decoded changes nothing there. Expected failures come back as an empty
 * result or false, with a message in the optional error argument.
 */
#include "Managers/SyncPayloadStore.h"

#include <new>

#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace SyncPayloadStore {

namespace {

// Turns an object link into the identifier stored in a DTO. A null link becomes an empty optional,
// not a null QUuid, so lookup can later tell "no link" without searching.
template<class T>
std::optional<QUuid> idOf(const T* record)
{
    return record ? std::optional(record->id) : std::nullopt;
}

// First record per identifier, as a lookup by identifier takes the first match.
template<class T>
QHash<QUuid, T*> byId(const QList<T*>& records)
{
    QHash<QUuid, T*> out;
    for (T* r : records)
        if (!out.contains(r->id))
            out.insert(r->id, r);
    return out;
}

// An absent identifier and one that is not in the table both give nullptr. A caller cannot tell a
// missing link from a broken one and must accept a null record.
template<class T>
T* lookup(const QHash<QUuid, T*>& table, const std::optional<QUuid>& id)
{
    return id ? table.value(*id, nullptr) : nullptr;
}

// An absent value is looked up as an empty string. Whatever fromRawValue does not recognise
// becomes monthly, so an unknown frequency does not stop a restore.
RecurrenceFrequency frequencyOrMonthly(const std::optional<QString>& raw)
{
    return RecurrenceFrequency::fromRawValue(raw.value_or(QString())).value_or(RecurrenceFrequency::monthly);
}

// The whole file. A large one is read into a buffer of large pages: its bytes are read once,
// and a page fault per 4 KiB of them would cost more than the reading.
QByteArray readWhole(QFile& file)
{
    // A sequential device such as a pipe has no size to rely on, so it counts as 0 and takes the
    // readAll path.
    const qint64 size = file.isSequential() ? 0 : file.size();
    if (size <= 0)
        return file.readAll();
    // The buffer starts with undefined contents, which saves filling it twice. That makes the
    // truncate below essential: only the first `got` bytes are ever real data.
    QByteArray bytes(size, Qt::Uninitialized);
    // Given before the first read, because the advice is of use only while the pages are still
    // untouched.
    MemoryAdvice::preferLargePages(bytes.data(), bytes.size());
    qint64 got = 0;
    // A read may return less than was asked for. With a size of 10 and reads of 6 and 4, `got`
    // goes 6, then 10, and the loop ends. If the file has shrunk to 6 bytes, the second read
    // yields nothing and the result is cut to 6.
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        // Zero means the end and a negative value an error. Both just stop the loop;
        // readBackupFile checks file.error() afterwards to tell them apart.
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    // A file that grew meanwhile is read to its end.
    if (got == size && !file.atEnd())
        bytes += file.readAll();
    return bytes;
}

} // namespace

// A plain field copy that leaves the account unchanged. A field added to the account has to be
// added here, in AccountDTO's toJson and fromJson, and in insertPayloadRecords, or it is lost on
// the way.
AccountDTO accountRecord(const FinanceAccount& a)
{
    AccountDTO r;
    r.id = a.id;
    r.name = a.name;
    r.typeRaw = a.typeRaw;
    r.initialBalance = a.initialBalance;
    r.creditLimit = a.creditLimit;
    r.statementDay = a.statementDay;
    r.paymentDay = a.paymentDay;
    r.annualInterestRate = a.annualInterestRate;
    r.colorHex = a.colorHex;
    r.icon = a.icon;
    r.isDefault = a.isDefault;
    r.isHidden = a.isHidden;
    r.currencyCode = a.currencyCode;
    r.loanTotalAmount = a.loanTotalAmount;
    r.loanMonths = a.loanMonths;
    r.loanStartDate = a.loanStartDate;
    r.yieldEnabled = a.yieldEnabled;
    r.yieldRate = a.yieldRate;
    r.yieldMaxAmount = a.yieldMaxAmount;
    r.yieldFrequencyRaw = a.yieldFrequencyRaw;
    r.lastYieldCalculationDate = a.lastYieldCalculationDate;
    r.rewardUnitTypeRaw = a.rewardUnitTypeRaw;
    r.rewardUnitName = a.rewardUnitName;
    r.estimatedPointValueInCurrency = a.estimatedPointValueInCurrency;
    r.hasCashbackEnabled = a.hasCashbackEnabled;
    r.cashbackPercentage = a.cashbackPercentage;
    r.cashbackDestinationAccountId = a.cashbackDestinationAccountId;
    r.notifyStatementAndPayment = a.notifyStatementAndPayment;
    return r;
}

// The initialiser is positional, so its order must follow the member order of CategoryDTO. Name,
// type, colour and icon can all be strings, and swapping two of them would still compile.
CategoryDTO categoryRecord(const TransactionCategory& c) { return CategoryDTO { c.id, c.name, c.typeRaw, c.colorHex, c.icon }; }

// Fills the fields that are common to all payloads. buildPayload adds a further group afterwards
// when keepBackupFields is set.
TransactionDTO transactionRecord(const FinanceTransaction& t)
{
    TransactionDTO r;
    r.id = t.id;
    r.title = t.title;
    r.totalAmount = t.totalAmount;
    r.date = t.date;
    r.scheduledDate = t.scheduledDate;
    r.typeRaw = t.typeRaw;
    // The links are held in wrappers; get() gives the bare pointer, which is null when the
    // movement has no such record.
    r.categoryId = idOf(t.category.get());
    r.accountId = idOf(t.account.get());
    r.destinationAccountId = idOf(t.destinationAccount.get());
    r.originalAmount = t.originalAmount;
    r.originalCurrency = t.originalCurrency;
    r.exchangeRateUsed = t.exchangeRateUsed;
    r.fxFee = t.fxFee;
    r.destinationAmount = t.destinationAmount;
    r.isFixed = t.isFixed;
    r.installments = t.installments;
    r.hasReminders = t.hasReminders;
    r.recurrenceFrequencyRaw = t.recurrenceFrequencyRaw;
    r.endDate = t.endDate;
    r.isActive = t.isActive;
    r.isCompleted = t.isCompleted;
    r.hiddenDates = t.hiddenDates;
    r.parentTransactionID = t.parentTransactionID;
    r.advancedPaymentsTotal = t.advancedPaymentsTotal;
    r.ticketID = t.ticketID;
    r.ticketStoreName = t.ticketStoreName;
    r.isConfirmedOccurrence = t.isConfirmedOccurrence;
    r.countImmediately = t.countImmediately;
    r.isAutomated = t.isAutomated;
    r.linkedCashbackTransactionId = t.linkedCashbackTransactionId;
    r.generatesCashback = t.generatesCashback;
    r.requiresManualConfirmation = t.requiresManualConfirmation;
    r.currencyCode = t.currencyCode;
    return r;
}

ObjectiveDTO objectiveRecord(const FinanceObjective& o)
{
    ObjectiveDTO r;
    r.id = o.id;
    r.title = o.title;
    r.targetAmount = o.targetAmount;
    r.currentAmount = o.currentAmount;
    r.icon = o.icon;
    r.colorHex = o.colorHex;
    r.creationDate = o.creationDate;
    r.deadline = o.deadline;
    r.currencyCode = o.currencyCode;
    QList<ObjectiveProgressEntryDTO> entries;
    for (const ObjectiveProgressEntry* e : o.progressEntries)
        entries.append(ObjectiveProgressEntryDTO { e->id, e->amount, e->date });
    // Set even when there are no entries, so an objective without progress is written with an
    // empty array and not with the key left out.
    r.entries = entries;
    return r;
}

// Positional like categoryRecord, with the category reduced to its identifier.
BudgetDTO budgetRecord(const Budget& b) { return BudgetDTO { b.id, b.monthlyLimit, idOf(b.category.get()), b.colorHex, b.icon }; }

VariableExpenseDTO variableExpenseRecord(const VariableRecurringExpense& v)
{
    VariableExpenseDTO r;
    r.id = v.id;
    r.name = v.name;
    r.estimatedMonthlyAmount = v.estimatedMonthlyAmount;
    r.categoryId = idOf(v.category.get());
    r.accountId = idOf(v.account.get());
    r.colorHex = v.colorHex;
    r.icon = v.icon;
    r.startDate = v.startDate;
    r.endDate = v.endDate;
    r.recurrenceFrequencyRaw = v.recurrenceFrequencyRaw;
    r.hasReminders = v.hasReminders;
    r.requiresManualConfirmation = v.requiresManualConfirmation;
    r.hiddenMonths = v.hiddenMonths;
    r.movementTypeRaw = v.movementTypeRaw;
    return r;
}

// Fetches each kind of record in turn and copies it, so the payload holds values and no pointers
// into the context. chatSessions is not filled here; a caller that wants it must set it on the
// result.
SyncPayload buildPayload(ModelContext& context, const BuildOptions& options)
{
    SyncPayload p;
    for (const FinanceAccount* a : context.fetch<FinanceAccount>())
        p.accounts.append(accountRecord(*a));
    for (const TransactionCategory* c : context.fetch<TransactionCategory>())
        p.categories.append(categoryRecord(*c));
    // The filter is tested for being set before it is called, as calling an empty std::function
    // would throw. No filter means all transactions. Accounts, categories and the other kinds are
    // not filtered, so they may include records that no exported transaction uses.
    for (const FinanceTransaction* t : context.fetch<FinanceTransaction>())
        if (!options.includeTransaction || options.includeTransaction(*t)) {
            TransactionDTO r = transactionRecord(*t);
            if (options.keepBackupFields) {
                r.loanAccountId = t->loanAccountId;
                r.importHash = t->importHash;
                r.importSource = t->importSource;
                r.importBatchID = t->importBatchID;
                r.externalTransactionID = t->externalTransactionID;
                r.needsAccountReview = t->needsAccountReview;
                r.needsCategoryReview = t->needsCategoryReview;
                r.rawCardName = t->rawCardName;
                r.rawMerchantName = t->rawMerchantName;
            }
            p.transactions.append(std::move(r));
        }
    for (const FinanceObjective* o : context.fetch<FinanceObjective>())
        p.objectives.append(objectiveRecord(*o));
    for (const Budget* b : context.fetch<Budget>())
        p.budgets.append(budgetRecord(*b));
    for (const VariableRecurringExpense* v : context.fetch<VariableRecurringExpense>())
        p.variableExpenses.append(variableExpenseRecord(*v));
    p.appThemeColor = options.appThemeColor;
    p.baseCurrencyCode = options.baseCurrencyCode;
    p.timestamp = options.timestamp;
    p.backupPeriod = options.backupPeriod;
    return p;
}

// Only adds records and does not look at what the context already holds, nor does it save;
// restorePayload does that. Categories and accounts are created first because budgets, expenses
// and transactions need pointers to them. Theme colour, base currency and chat sessions are left
// to the caller.
RestoreCounts insertPayloadRecords(const SyncPayload& payload, ModelContext& context)
{
    RestoreCounts counts;

    QList<TransactionCategory*> categories;
    for (const CategoryDTO& r : payload.categories) {
        auto* c = context.make<TransactionCategory>(r.name, TransactionType::fromRawValue(r.typeRaw).value_or(TransactionType::expense), r.colorHex, r.icon);
        // The payload's identifier replaces the one the new record has, so that references
        // elsewhere in the payload still lead to it. It must be set before byId builds its table.
        c->id = r.id;
        categories.append(c);
    }
    counts.categories = int(categories.size());
    // If two categories share an identifier, both are created and counted, but all links go to the
    // first.
    const auto categoryById = byId(categories);

    QList<FinanceAccount*> accounts;
    for (const AccountDTO& r : payload.accounts) {
        FinanceAccount::Params a;
        a.name = r.name;
        // An unknown type falls back to debit, so the account and the transactions that point to
        // it are still restored.
        a.type = AccountType::fromRawValue(r.typeRaw).value_or(AccountType::debit);
        a.initialBalance = r.initialBalance;
        a.creditLimit = r.creditLimit;
        a.statementDay = r.statementDay;
        a.paymentDay = r.paymentDay;
        a.annualInterestRate = r.annualInterestRate;
        a.colorHex = r.colorHex;
        a.icon = r.icon;
        a.isDefault = r.isDefault;
        a.isHidden = r.isHidden.value_or(false);
        a.currencyCode = r.currencyCode.value_or(QStringLiteral("MXN"));
        a.loanTotalAmount = r.loanTotalAmount;
        a.loanMonths = r.loanMonths;
        a.loanStartDate = r.loanStartDate;
        a.yieldEnabled = r.yieldEnabled.value_or(false);
        a.yieldRate = r.yieldRate;
        a.yieldMaxAmount = r.yieldMaxAmount;
        a.yieldFrequency = YieldFrequency::fromRawValue(r.yieldFrequencyRaw.value_or(QString())).value_or(YieldFrequency::daily);
        a.lastYieldCalculationDate = r.lastYieldCalculationDate;
        // The one raw value here without a fallback: absent or unrecognised, it leaves the account
        // with no reward unit type.
        a.rewardUnitType = r.rewardUnitTypeRaw ? RewardUnitType::fromRawValue(*r.rewardUnitTypeRaw) : std::nullopt;
        a.rewardUnitName = r.rewardUnitName;
        a.estimatedPointValueInCurrency = r.estimatedPointValueInCurrency;
        a.hasCashbackEnabled = r.hasCashbackEnabled;
        a.cashbackPercentage = r.cashbackPercentage;
        // Copied as an identifier and not resolved, so it works even when the account it names is
        // created later in this loop.
        a.cashbackDestinationAccountId = r.cashbackDestinationAccountId;
        a.notifyStatementAndPayment = r.notifyStatementAndPayment.value_or(false);
        auto* account = context.make<FinanceAccount>(a);
        account->id = r.id;
        accounts.append(account);
    }
    counts.accounts = int(accounts.size());
    const auto accountById = byId(accounts);

    // One budget per category name: the first in the payload's order wins.
    QSet<QString> budgetKeys;
    // Skipped budgets are not counted, so counts.budgets can be lower than the payload's number.
    // Of three budgets, if the first two have categories with the same match key and the third has
    // an unknown category, one is created and the count is 1.
    for (const BudgetDTO& r : payload.budgets) {
        TransactionCategory* category = lookup(categoryById, r.categoryId);
        if (!category)
            continue;
        // The comparison is by name key and not by identifier, so two distinct categories whose
        // names give the same key share one budget.
        const QString key = Text::matchKey(category->name);
        if (key.isEmpty() || budgetKeys.contains(key))
            continue;
        budgetKeys.insert(key);
        auto* b = context.make<Budget>(category, r.monthlyLimit, r.colorHex, r.icon);
        b->id = r.id;
        ++counts.budgets;
    }

    for (const VariableExpenseDTO& r : payload.variableExpenses) {
        VariableRecurringExpense::Params v;
        v.name = r.name;
        v.estimatedMonthlyAmount = r.estimatedMonthlyAmount;
        v.movementType = TransactionType::fromRawValue(r.movementTypeRaw.value_or(QString())).value_or(TransactionType::expense);
        // A category or account that cannot be found leaves a null link and the expense is still
        // created, whereas a budget in that position is dropped.
        v.category = lookup(categoryById, r.categoryId);
        v.account = lookup(accountById, r.accountId);
        v.colorHex = r.colorHex;
        v.icon = r.icon;
        v.startDate = r.startDate;
        v.endDate = r.endDate;
        v.recurrenceFrequency = frequencyOrMonthly(r.recurrenceFrequencyRaw);
        v.hasReminders = r.hasReminders.value_or(false);
        // The default is true here, unlike the other flags of an expense: one that does not say
        // how it is confirmed waits for the user.
        v.requiresManualConfirmation = r.requiresManualConfirmation.value_or(true);
        v.hiddenMonths = r.hiddenMonths;
        auto* expense = context.make<VariableRecurringExpense>(v);
        expense->id = r.id;
        ++counts.variableExpenses;
    }

    for (const TransactionDTO& r : payload.transactions) {
        FinanceTransaction::Params t;
        t.title = r.title;
        t.totalAmount = r.totalAmount;
        t.date = r.date;
        t.type = TransactionType::fromRawValue(r.typeRaw).value_or(TransactionType::expense);
        // All three links may be null, through a missing or an unknown identifier; the transaction
        // is kept either way, with its amount and date.
        t.category = lookup(categoryById, r.categoryId);
        t.account = lookup(accountById, r.accountId);
        t.destinationAccount = lookup(accountById, r.destinationAccountId);
        t.isFixed = r.isFixed;
        t.installments = r.installments;
        t.hasReminders = r.hasReminders;
        // Kept as an identifier, so a child may come before its parent in the list, or be restored
        // without it.
        t.parentTransactionID = r.parentTransactionID;
        t.recurrenceFrequency = frequencyOrMonthly(r.recurrenceFrequencyRaw);
        t.ticketID = r.ticketID;
        t.ticketStoreName = r.ticketStoreName;
        t.isConfirmedOccurrence = r.isConfirmedOccurrence;
        t.countImmediately = r.countImmediately;
        t.scheduledDate = r.scheduledDate;
        t.requiresManualConfirmation = r.requiresManualConfirmation;
        t.isAutomated = r.isAutomated;
        t.linkedCashbackTransactionId = r.linkedCashbackTransactionId;
        // A payload that does not state this flag gives a transaction that does generate cashback.
        t.generatesCashback = r.generatesCashback.value_or(true);
        auto* movement = context.make<FinanceTransaction>(t);
        movement->id = r.id;
        // From here on, fields that are not passed through Params are set on the finished record.
        // They are assigned even when absent in the payload, so they replace whatever the record
        // was created with.
        movement->originalAmount = r.originalAmount;
        movement->originalCurrency = r.originalCurrency;
        movement->exchangeRateUsed = r.exchangeRateUsed;
        movement->fxFee = r.fxFee;
        movement->destinationAmount = r.destinationAmount;
        movement->endDate = r.endDate;
        movement->isActive = r.isActive;
        movement->isCompleted = r.isCompleted;
        movement->hiddenDates = r.hiddenDates;
        movement->advancedPaymentsTotal = r.advancedPaymentsTotal;
        // The backup carries each movement's own currency; take it back.
        movement->currencyCode = r.currencyCode;
        movement->loanAccountId = r.loanAccountId;
        movement->importHash = r.importHash;
        movement->importSource = r.importSource;
        movement->importBatchID = r.importBatchID;
        movement->externalTransactionID = r.externalTransactionID;
        // Absent in older backups: the record's own default (nothing to review).
        movement->needsAccountReview = r.needsAccountReview.value_or(false);
        movement->needsCategoryReview = r.needsCategoryReview.value_or(false);
        movement->rawCardName = r.rawCardName;
        movement->rawMerchantName = r.rawMerchantName;
        ++counts.transactions;
    }

    // Each entry is created with a pointer to its objective, which therefore has to exist first.
    for (const ObjectiveDTO& r : payload.objectives) {
        auto* objective = context.make<FinanceObjective>(r.title, r.targetAmount, r.currentAmount, r.icon, r.colorHex, r.creationDate, r.deadline,
            r.currencyCode.value_or(QStringLiteral("MXN")));
        objective->id = r.id;
        ++counts.objectives;
        // A payload may leave the list out altogether; the objective is then restored with its
        // stored currentAmount and no entries.
        if (!r.entries)
            continue;
        for (const ObjectiveProgressEntryDTO& e : *r.entries) {
            auto* entry = context.make<ObjectiveProgressEntry>(e.amount, e.date, objective);
            entry->id = e.id;
            ++counts.progressEntries;
        }
    }
    return counts;
}

// Turns the exceptions of decoding into an empty result. The error text is written only on failure
// and only if the caller passed a pointer, so it must not be used to detect success.
std::optional<SyncPayload> readBackup(const QByteArray& bytes, QString* error)
{
    try {
        return SyncPayload::decodeBackup(bytes);
    } catch (const SyncJson::DecodeError& e) {
        if (error)
            *error = e.message();
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("there is not enough memory to read the backup");
    }
    return std::nullopt;
}

// Checks the size, then decodes from a mapping if there is one and from a copy otherwise.
// bytesRead is set before decoding, so it is also valid for a file that was read but could not be
// decoded; it is untouched if the file could not be opened, was too large or failed while being
// read.
std::optional<SyncPayload> readBackupFile(const QString& path, QString* error, qint64* bytesRead)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Tested before any memory is taken. A file of exactly the maximum size still passes. The
    // message divides by 1048576 to show MiB, so a limit of 3145728 bytes would read as 3.
    if (file.size() > SyncJson::maxDocumentBytes) {
        if (error)
            *error = QStringLiteral("the backup is larger than %1 MiB and is not read").arg(SyncJson::maxDocumentBytes / (1024 * 1024));
        return std::nullopt;
    }
    // A regular file is read where the system caches it, through a read-only mapping: no
    // copy, and no fresh memory to clear for one. The mapping lives as long as `file`.
    if (uchar* mapped = file.isSequential() || file.size() <= 0 ? nullptr : file.map(0, file.size())) {
        // fromRawData does not copy, so the view is valid only while the mapping is. readBackup
        // finishes decoding before `file` goes out of scope, and the view must not be kept beyond
        // that.
        const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
        if (bytesRead)
            *bytesRead = view.size();
        return readBackup(view, error);
    }
    // Reached for sequential and empty files, and whenever map() fails, so a file that cannot be
    // mapped is still read.
    QByteArray bytes;
    try {
        bytes = readWhole(file);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("there is not enough memory to read the backup");
        return std::nullopt;
    }
    // readWhole returns what it has when a read fails. Without this check, part of a file would go
    // on to the decoder and be reported as a malformed backup instead of a read error.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (bytesRead)
        *bytesRead = bytes.size();
    return readBackup(bytes, error);
}

// Works as one unit: the records are inserted and saved together, and on a failed save or a lack
// of memory the context is rolled back, so no partly restored data stays behind in it.
bool restorePayload(const SyncPayload& payload, ModelContext& context, RestoreCounts* counts, QString* error)
{
    try {
        const RestoreCounts inserted = insertPayloadRecords(payload, context);
        StoreError failure;
        if (!context.save(&failure)) {
            context.rollback();
            if (error)
                *error = failure.toString();
            return false;
        }
        // Written only after the save has succeeded, so a caller never sees counts for records
        // that were rolled back.
        if (counts)
            *counts = inserted;
        return true;
    } catch (const std::bad_alloc&) {
        context.rollback();
        if (error)
            *error = QStringLiteral("there is not enough memory to restore the backup");
        return false;
    }
}

// Encodes the whole payload before the file is opened. A value that cannot be encoded therefore
// ends the call while the previous backup at this path is still untouched.
bool writeBackupFile(const SyncPayload& payload, const QString& path, QString* error)
{
    QByteArray bytes;
    try {
        bytes = payload.encodedForBackup();
    } catch (const SyncJson::EncodeError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place of the target only on commit, so a
    // failure halfway does not damage an existing backup.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Owner-only before any byte of the user's data lands in the file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure, and the order of the test means commit is not called
    // after one; otherwise an incomplete backup would replace a good one.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // The message is fetched before cancelWriting, so that it describes the write or commit
        // that failed.
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace SyncPayloadStore

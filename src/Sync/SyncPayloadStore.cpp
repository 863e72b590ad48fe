#include "Sync/SyncPayloadStore.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QSet>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppPaths.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/PickedFiles.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace SyncPayloadStore {

QString outOfMemoryReason() { return QStringLiteral("there is not enough memory for the backup"); }

QString notShownReason() { return QStringLiteral("the backup was restored, but there is not enough memory to show it"); }

QString reasonOf(const StoreError& failure)
{
    // Ours (std::bad_alloc) or SQLite's ("out of memory").
    if (failure.description == QLatin1String("std::bad_alloc") || failure.description.contains(QLatin1String("out of memory")))
        return outOfMemoryReason();
    return failure.toString();
}

namespace {

RecurrenceFrequency frequencyOrMonthly(const std::optional<QString>& raw)
{
    return parsedRawValue<RecurrenceFrequency>(raw.value_or(QString())).value_or(RecurrenceFrequency::monthly);
}

// `raw` when it names a case of E, else the raw value of `fallback`.
template<class E>
QString knownOr(const QString& raw, std::type_identity_t<E> fallback)
{
    return parsedRawValue<E>(raw) ? raw : fallback.rawValue();
}

// The whole file. A large one is read into a buffer of large pages: its bytes are read once,
// and a page fault per 4 KiB of them would cost more than the reading.
QByteArray readWhole(QFile& file)
{
    const qint64 size = file.isSequential() ? 0 : file.size();
    if (size <= 0)
        return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    MemoryAdvice::preferLargePages(bytes.data(), bytes.size());
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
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

AccountDTO accountRecord(const FinanceAccount& a) { return AccountDTO::from(a); }

CategoryDTO categoryRecord(const TransactionCategory& c) { return CategoryDTO::from(c); }

TransactionDTO transactionRecord(const FinanceTransaction& t) { return TransactionDTO::from(t); }

ObjectiveDTO objectiveRecord(const FinanceObjective& o)
{
    ObjectiveDTO r = ObjectiveDTO::from(o);
    QList<ObjectiveProgressEntryDTO> entries;
    for (const ObjectiveProgressEntry* e : o.progressEntries)
        entries.append(ObjectiveProgressEntryDTO::from(*e));
    r.entries = entries;
    return r;
}

BudgetDTO budgetRecord(const Budget& b) { return BudgetDTO::from(b); }

VariableExpenseDTO variableExpenseRecord(const VariableRecurringExpense& v) { return VariableExpenseDTO::from(v); }

SyncPayload buildPayload(ModelContext& context, const BuildOptions& options)
{
    SyncPayload p;
    for (const FinanceAccount* a : context.fetch<FinanceAccount>())
        p.accounts.append(accountRecord(*a));
    for (const TransactionCategory* c : context.fetch<TransactionCategory>())
        p.categories.append(categoryRecord(*c));
    for (const FinanceTransaction* t : context.fetch<FinanceTransaction>())
        if (!options.includeTransaction || options.includeTransaction(*t))
            p.transactions.append(TransactionDTO::from(*t, options.keepBackupFields));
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

namespace {

// Movements a restore holds at once: each such part is written into the save's transaction and
// its records let go, so that memory stays bounded and the next part reuses theirs.
constexpr int partMovements = 512;

// Makes store records from payload records as they come, in any order. Records are built
// unlinked and linked once the context holds them: a constructor that links and then runs out
// of memory would leave the context listing a record that no longer exists. A link to a category
// or an account that has not come yet is made at the end, or stays empty when none comes (a
// movement then goes in without it); a link goes to the first record of an identifier. Budgets
// wait for the end: one per category name, the first in the payload's order.
class RecordBuilder final : public SyncPayloadSink {
public:
    RecordBuilder(ModelContext& context, RestoreCheck* check)
        : m_context(context)
        , m_check(check)
    {
    }

    void category(const CategoryDTO& r) override
    {
        note(RestoreCheck::category, r.id);
        auto* c = m_context.make<TransactionCategory>();
        r.applyTo(*c);
        c->typeRaw = knownOr<TransactionType>(c->typeRaw.get(), TransactionType::expense);
        m_categories.insert(r.id, c);
        ++m_counts.categories;
    }

    void account(const AccountDTO& r) override
    {
        note(RestoreCheck::account, r.id);
        auto* account = m_context.make<FinanceAccount>();
        r.applyTo(*account);
        // A kind, yield frequency or reward unit this version does not know reads as a debit
        // card, daily and none.
        account->setType(AccountType::fromRawValue(r.typeRaw).value_or(AccountType::debit));
        account->setYieldFrequency(YieldFrequency::fromRawValue(r.yieldFrequencyRaw.value_or(QString())).value_or(YieldFrequency::daily));
        account->setRewardUnitType(r.rewardUnitTypeRaw ? RewardUnitType::fromRawValue(*r.rewardUnitTypeRaw) : std::nullopt);
        m_accounts.insert(r.id, account);
        ++m_counts.accounts;
    }

    void budget(const BudgetDTO& r) override
    {
        note(RestoreCheck::budget, r.id);
        m_budgets.append(r);
    }

    void variableExpense(const VariableExpenseDTO& r) override
    {
        ++m_counts.variableExpenses;
        note(RestoreCheck::variableExpense, r.id);
        auto* expense = m_context.make<VariableRecurringExpense>();
        r.applyTo(*expense);
        expense->movementTypeRaw = knownOr<TransactionType>(expense->movementTypeRaw.get(), TransactionType::expense);
        expense->recurrenceFrequencyRaw = frequencyOrMonthly(r.recurrenceFrequencyRaw).rawValue();
        expense->category = m_categories.value(r.categoryId);
        expense->account = m_accounts.value(r.accountId);
        // A category or account the backup does not hold leaves the item without that link.
        waitFor(expense->category, r.categoryId);
        waitFor(expense->account, r.accountId);
    }

    void transaction(const TransactionDTO& r) override
    {
        ++m_counts.transactions;
        note(RestoreCheck::movement, r.id);
        // Built for a row: no clock read for a date and no fresh id, which the document's own values replace.
        auto* movement = m_context.make<FinanceTransaction>(store::ForRow {});
        r.applyTo(*movement);
        // A kind or frequency this version does not know reads as an expense and monthly.
        movement->typeRaw = knownOr<TransactionType>(movement->typeRaw.get(), TransactionType::expense);
        movement->recurrenceFrequencyRaw = frequencyOrMonthly(r.recurrenceFrequencyRaw).rawValue();
        // Absent in older backups: the record's own default (nothing to review).
        movement->needsAccountReview = r.needsAccountReview.value_or(false);
        movement->needsCategoryReview = r.needsCategoryReview.value_or(false);
        movement->category = m_categories.value(r.categoryId);
        movement->account = m_accounts.value(r.accountId);
        movement->destinationAccount = m_accounts.value(r.destinationAccountId);
        // A category or account the backup does not hold leaves the movement without that link.
        waitFor(movement->category, r.categoryId);
        waitFor(movement->account, r.accountId);
        waitFor(movement->destinationAccount, r.destinationAccountId);
        // Links still to be made point into the records: those stay until the end.
        if (++m_partMovements >= partMovements && m_waitingCategories.isEmpty() && m_waitingAccounts.isEmpty()) {
            m_context.writeInsertedPart(FinanceTransaction::entityDescriptor());
            m_partMovements = 0;
        }
    }

    void objective(const ObjectiveDTO& r) override
    {
        note(RestoreCheck::objective, r.id);
        auto* objective = m_context.make<FinanceObjective>();
        r.applyTo(*objective);
        ++m_counts.objectives;
        if (!r.entries)
            return;
        for (const ObjectiveProgressEntryDTO& e : *r.entries) {
            note(RestoreCheck::contribution, e.id);
            auto* entry = m_context.make<ObjectiveProgressEntry>();
            e.applyTo(*entry);
            entry->objective = objective;
            ++m_counts.progressEntries;
        }
    }

    // Makes the links that waited and the budgets. Numbers read from a document are finite:
    // only references are left to check.
    RestoreCounts finish()
    {
        for (const Waiting<TransactionCategory>& w : m_waitingCategories)
            resolve(m_categories, w);
        for (const Waiting<FinanceAccount>& w : m_waitingAccounts)
            resolve(m_accounts, w);
        QSet<QString> budgetKeys;
        for (const BudgetDTO& r : std::as_const(m_budgets)) {
            // A budget whose category the backup does not hold is left out; the rest goes in.
            TransactionCategory* category = m_categories.value(r.categoryId);
            if (!category)
                continue;
            const QString key = Text::storedNameKey(category->name);
            if (key.isEmpty() || budgetKeys.contains(key))
                continue;
            budgetKeys.insert(key);
            auto* b = m_context.make<Budget>();
            r.applyTo(*b);
            b->category = category;
            ++m_counts.budgets;
        }
        return m_counts;
    }

private:
    // First record per identifier, as a lookup by identifier takes the first match.
    template<class T>
    class Table {
    public:
        void insert(const QUuid& id, T* record)
        {
            if (!m_byId.contains(id))
                m_byId.insert(id, record);
        }
        T* value(const std::optional<QUuid>& id) const { return id ? m_byId.value(*id, nullptr) : nullptr; }

    private:
        QHash<QUuid, T*> m_byId;
    };

    // A link whose target was not read yet; one the backup does not hold stays empty.
    template<class T>
    struct Waiting {
        ToOne<T>* link;
        QUuid id;
    };

    void note(RestoreCheck::Kind kind, const QUuid& id)
    {
        if (m_check)
            m_check->noteId(kind, id);
    }

    template<class T>
    QList<Waiting<T>>& waiting();

    // A reference that found nothing yet is looked up again at the end.
    template<class T>
    void waitFor(ToOne<T>& link, const std::optional<QUuid>& id)
    {
        if (id && !link.get())
            waiting<T>().append(Waiting<T> { &link, *id });
    }

    template<class T>
    void resolve(const Table<T>& table, const Waiting<T>& w)
    {
        if (T* target = table.value(w.id))
            *w.link = target;
    }

    ModelContext& m_context;
    RestoreCheck* m_check;
    RestoreCounts m_counts;
    Table<TransactionCategory> m_categories;
    Table<FinanceAccount> m_accounts;
    QList<BudgetDTO> m_budgets;
    QList<Waiting<TransactionCategory>> m_waitingCategories;
    QList<Waiting<FinanceAccount>> m_waitingAccounts;
    // Movements made since the last part was written.
    int m_partMovements = 0;
};

template<>
QList<RecordBuilder::Waiting<TransactionCategory>>& RecordBuilder::waiting<TransactionCategory>()
{
    return m_waitingCategories;
}

template<>
QList<RecordBuilder::Waiting<FinanceAccount>>& RecordBuilder::waiting<FinanceAccount>()
{
    return m_waitingAccounts;
}

} // namespace

void RestoreCheck::noteId(Kind kind, const QUuid& id)
{
    static_assert(sizeof(QUuid) == sizeof(Bits) && std::is_trivially_copyable_v<QUuid>);
    Bits bits;
    std::memcpy(&bits, &id, sizeof bits);
    m_ids[kind].push_back(bits);
}

// The identifiers are first spread by a hash of their bits into about one bucket per eight,
// and each bucket is sorted on its own, where a repeat sits beside its first: a few
// comparisons per identifier instead of a sort of them all. Identifiers made to share one
// bucket still sort in n log n.
bool RestoreCheck::hasRepeat(std::vector<Bits>& ids)
{
    if (ids.size() < 2)
        return false;
    int bucketBits = 0;
    while (bucketBits < 16 && (size_t(8) << bucketBits) < ids.size())
        ++bucketBits;
    // A multiplier of odd bits carries every bit of an identifier into the top ones: a
    // random identifier's fixed version and variant bits do not crowd the buckets.
    constexpr quint64 spreader = 0x9E3779B97F4A7C15ULL;
    const auto bucketOf = [bucketBits](const Bits& id) {
        return bucketBits == 0 ? size_t(0) : size_t(((id.high * spreader) ^ id.low) * spreader >> (64 - bucketBits));
    };
    std::vector<size_t> starts((size_t(1) << bucketBits) + 1, 0);
    for (const Bits& id : ids)
        ++starts[bucketOf(id) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<Bits> spread(ids.size());
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    for (const Bits& id : ids)
        spread[next[bucketOf(id)]++] = id;
    for (size_t b = 0; b + 1 < starts.size(); ++b) {
        const auto first = spread.begin() + std::ptrdiff_t(starts[b]);
        const auto last = spread.begin() + std::ptrdiff_t(starts[b + 1]);
        std::sort(first, last);
        if (std::adjacent_find(first, last) != last)
            return true;
    }
    return false;
}

void RestoreCheck::noteNotFinite(Kind kind, qsizetype index)
{
    if (m_notFinite[kind] < 0 || index < m_notFinite[kind])
        m_notFinite[kind] = index;
}

std::optional<QString> RestoreCheck::problem()
{
    static const char* const repeats[kinds] = {
        "two accounts share one identifier",
        "two categories share one identifier",
        "two movements share one identifier",
        "two objectives share one identifier",
        "two budgets share one identifier",
        "two variable expenses share one identifier",
        "two objective contributions share one identifier",
    };
    for (int kind = 0; kind < kinds; ++kind)
        if (hasRepeat(m_ids[kind]))
            return QString::fromLatin1(repeats[kind]);

    static const std::pair<Kind, const char*> told[] = {
        { movement, "movement %1 has an amount that is not a number" },
        { variableExpense, "variable expense %1 has an amount that is not a number" },
        { budget, "budget %1 has a limit that is not a number" },
        { account, "account %1 has an amount that is not a number" },
        { objective, "objective %1 has an amount that is not a number" },
    };
    for (const auto& [kind, text] : told)
        if (m_notFinite[kind] >= 0)
            return QString::fromLatin1(text).arg(m_notFinite[kind] + 1);
    return std::nullopt;
}

RestoreCounts insertPayloadRecords(const SyncPayload& payload, ModelContext& context)
{
    RecordBuilder builder(context, nullptr);
    for (const CategoryDTO& r : payload.categories)
        builder.category(r);
    for (const AccountDTO& r : payload.accounts)
        builder.account(r);
    for (const BudgetDTO& r : payload.budgets)
        builder.budget(r);
    for (const VariableExpenseDTO& r : payload.variableExpenses)
        builder.variableExpense(r);
    for (const TransactionDTO& r : payload.transactions)
        builder.transaction(r);
    for (const ObjectiveDTO& r : payload.objectives)
        builder.objective(r);
    return builder.finish();
}

bool insertBackup(const QByteArray& bytes, ModelContext& context, const StreamOptions& options, RestoreCounts* counts, QString* error)
{
    RestoreCounts made;
    std::optional<QString> problem;
    try {
        SyncJson::readEitherDateForm([&](SyncJson::DateForm dates) {
            try {
                if (options.before)
                    options.before(context);
                RestoreCheck check;
                RecordBuilder builder(context, options.checked ? &check : nullptr);
                SyncPayload::decodeEach(bytes, dates, builder);
                made = builder.finish();
                if (options.checked)
                    problem = check.problem();
            } catch (...) {
                context.rollback();
                throw;
            }
        });
    } catch (const SyncJson::DecodeError& e) {
        if (error)
            *error = e.isOutOfMemory() ? outOfMemoryReason() : e.message();
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = outOfMemoryReason();
        return false;
    }
    if (problem) {
        context.rollback();
        if (error)
            *error = *problem;
        return false;
    }
    if (counts)
        *counts = made;
    return true;
}

std::optional<SyncPayload> readBackup(const QByteArray& bytes, QString* error)
{
    try {
        return SyncPayload::decodeBackup(bytes);
    } catch (const SyncJson::DecodeError& e) {
        if (error)
            *error = e.isOutOfMemory() ? outOfMemoryReason() : e.message();
    } catch (const std::bad_alloc&) {
        if (error)
            *error = outOfMemoryReason();
    }
    return std::nullopt;
}

namespace {

// Hands the bytes of a backup file to `use` and returns what it returns; false with the reason
// when the file cannot be read.
bool withBackupBytes(const QString& path, QString* error, qint64* bytesRead, const std::function<bool(const QByteArray&)>& use)
{
    QFile file(path);
    if (!PickedFiles::openRegularFile(file, error))
        return false;
    if (file.size() > SyncJson::maxDocumentBytes) {
        if (error)
            *error = QStringLiteral("the backup is larger than %1 MiB and is not read").arg(SyncJson::maxDocumentBytes / (1024 * 1024));
        return false;
    }
    // A regular file is read where the system caches it, through a read-only mapping: no
    // copy, and no fresh memory to clear for one. The mapping lives as long as `file`.
    if (uchar* mapped = file.isSequential() || file.size() <= 0 ? nullptr : file.map(0, file.size())) {
        const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
        if (bytesRead)
            *bytesRead = view.size();
        return use(view);
    }
    QByteArray bytes;
    try {
        bytes = readWhole(file);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = outOfMemoryReason();
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (bytesRead)
        *bytesRead = bytes.size();
    return use(bytes);
}

} // namespace

std::optional<SyncPayload> readBackupFile(const QString& path, QString* error, qint64* bytesRead)
{
    std::optional<SyncPayload> out;
    withBackupBytes(path, error, bytesRead, [&](const QByteArray& bytes) {
        out = readBackup(bytes, error);
        return out.has_value();
    });
    return out;
}

bool insertBackupFile(const QString& path, ModelContext& context, const StreamOptions& options, RestoreCounts* counts, QString* error)
{
    return withBackupBytes(
        path, error, nullptr, [&](const QByteArray& bytes) { return insertBackup(bytes, context, options, counts, error); });
}

bool insertAndSave(ModelContext& context, const std::function<bool(QString*)>& insert, QString* error)
{
    // The records, the check's identifiers and SQLite's sorts and pages take and free many MiB.
    const MemoryAdvice::LargeWorkHeap heap;
    StoreError failure;
    try {
        if (!insert(error))
            return false;
        if (context.save(&failure))
            return true;
    } catch (const std::bad_alloc&) {
        failure = { QStringLiteral("ModelContext"), 1, QStringLiteral("std::bad_alloc") };
    }
    // The transaction did not commit: the file is as it was. Putting the context back may
    // itself run out of memory; the context then holds unsaved changes that no save follows.
    try {
        context.rollback();
    } catch (const std::bad_alloc&) {
    }
    if (error)
        *error = reasonOf(failure);
    return false;
}

bool restorePayload(const SyncPayload& payload, ModelContext& context, RestoreCounts* counts, QString* error)
{
    RestoreCounts inserted;
    const bool saved = insertAndSave(
        context,
        [&](QString*) {
            inserted = insertPayloadRecords(payload, context);
            return true;
        },
        error);
    if (saved && counts)
        *counts = inserted;
    return saved;
}

bool restoreBackupFile(const QString& path, ModelContext& context, RestoreCounts* counts, QString* error)
{
    RestoreCounts inserted;
    const bool saved = insertAndSave(
        context, [&](QString* reason) { return insertBackupFile(path, context, {}, &inserted, reason); }, error);
    if (saved && counts)
        *counts = inserted;
    return saved;
}

bool writeBackup(const SyncPayload& payload, const AppPaths::PieceWriter& write, QString* error)
{
    try {
        bool written = true;
        SyncJson::PrettyWriter out([&](std::string_view piece) {
            written = written && write(QByteArrayView(piece.data(), qsizetype(piece.size())));
        });
        out.document(payload);
        return written;
    } catch (const SyncJson::EncodeError& e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool writeBackupFile(const SyncPayload& payload, const QString& path, QString* error)
{
    // Owner-only before any byte of the user's data lands in the file; the bytes go to it as
    // they are made.
    QString encoding;
    const bool written = AppPaths::writeOwnerOnlyFile(
        path, [&](const AppPaths::PieceWriter& write) { return writeBackup(payload, write, &encoding); }, error);
    if (!written && !encoding.isEmpty() && error)
        *error = encoding;
    return written;
}

} // namespace SyncPayloadStore

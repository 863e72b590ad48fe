/*
 * Turns lists of records into 64-bit values that tell whether their content changed. A hasher
 * reads the chosen fields of one record in a fixed order, and the records' hashes are summed with
 * wrapping, then the count is added. Because a sum can be corrected one term at a time, the kept
 * reading of movements replaces only the hashes of records named in change notices and still
 * arrives at the value of a full reading. Notices have to reach note() before the next call of
 * of() for that to hold.
 */
#include "Views/Home/DashboardSignatures.h"

#include <cstring>
#include <optional>

#include <QStringList>
#include <QUuid>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Date.h"
#include "Platform/Store/ModelContext.h"

namespace {

// A keyed 64-bit hasher (FNV-style over a fixed key, eight bytes a step, finished with a 64-bit mixer). The key and
// the encoding are fixed, so equal records give equal values in every run.
class RecordHasher {
public:
    RecordHasher()
    {
        static constexpr char key[] = "cofrelo-dashboard-signature-1";
        bytes(key, sizeof key - 1);
    }
    // Eight bytes a step, then the remaining bytes one at a time.
    void bytes(const void* data, size_t size)
    {
        // The state depends on how the input is split into calls: one call with eight bytes takes
        // a single step, eight calls with one byte take eight.
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            // Copying through memcpy allows any alignment of the source; a direct read through a
            // quint64 pointer would not.
            std::memcpy(&word, p + i, 8);
            m_state ^= word;
            m_state *= 0x100000001b3ULL;
            // Multiplication carries differences only towards the higher bits, so the shift brings
            // them back down to the lower ones.
            m_state ^= m_state >> 29;
        }
        for (; i < size; ++i) {
            m_state ^= p[i];
            m_state *= 0x100000001b3ULL;
        }
    }
    // A type mark before each value keeps kinds apart, so a boolean and a number never start with
    // the same byte.
    void tag(unsigned char t) { bytes(&t, 1); }
    void integer(qint64 v) { tag('i'); bytes(&v, sizeof v); }
    void real(double v)
    {
        tag('d');
        if (v == 0)
            v = 0; // one encoding for 0 and -0
        bytes(&v, sizeof v);
    }
    void boolean(bool v) { tag(v ? 'T' : 'F'); }
    // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    void text(const QString& s)
    {
        tag('s');
        integer(s.size());
        bytes(s.constData(), size_t(s.size()) * sizeof(QChar));
    }
    void uuid(const QUuid& id)
    {
        tag('u');
        static_assert(sizeof(QUuid) == 16);
        bytes(&id, sizeof id);
    }
    void date(Date d) { real(d.timeIntervalSinceReferenceDate()); }
    // A missing value feeds only '0' while a present one feeds '1' and its content, so no amount
    // and an amount of 0 give different input.
    template<class T, class F>
    void optional(const std::optional<T>& v, F feed)
    {
        if (!v) {
            tag('0');
            return;
        }
        tag('1');
        feed(*v);
    }
    // Unlike the records of a list, the texts are fed one after another, so their order changes
    // the hash.
    void texts(const QStringList& list)
    {
        tag('l');
        integer(list.size());
        for (const QString& s : list)
            text(s);
    }
    qint64 finish() const
    {
        // Works on a copy of the state, so finishing does not disturb the hasher.
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return qint64(z);
    }

private:
    quint64 m_state = 0xcbf29ce484222325ULL;
};

// Count of records plus each record's value, wrapping.
template<class T, class F>
qint64 listSignature(const QList<T*>& records, F feed)
{
    // Unsigned arithmetic makes the wrap on overflow well defined. Addition ignores order, and an
    // empty list gives 0. A record listed twice is counted and added twice.
    quint64 total = quint64(records.size());
    for (const T* record : records) {
        RecordHasher h;
        feed(h, *record);
        total += quint64(h.finish());
    }
    return qint64(total);
}

} // namespace

namespace DashboardSignatures {

namespace {

// Full and kept readings both feed a movement through this function; the same fields in the same
// order are what make their results comparable.
void feedTransaction(RecordHasher& h, const FinanceTransaction& t)
{
    h.uuid(t.id);
    h.real(t.totalAmount);
    h.date(t.date);
    h.optional(t.scheduledDate, [&](Date d) { h.date(d); });
    h.text(t.typeRaw);
    h.text(t.title);
    h.boolean(t.isFixed);
    h.integer(t.installments);
    h.optional(t.endDate, [&](Date d) { h.date(d); });
    h.boolean(t.isConfirmedOccurrence);
    h.optional(t.isActive, [&](bool b) { h.boolean(b); });
    h.optional(t.isCompleted, [&](bool b) { h.boolean(b); });
    h.optional(t.hiddenDates, [&](const QStringList& l) { h.texts(l); });
    h.optional(t.recurrenceFrequencyRaw, [&](const QString& s) { h.text(s); });
    h.optional(t.countImmediately, [&](bool b) { h.boolean(b); });
    h.optional(t.advancedPaymentsTotal, [&](double v) { h.real(v); });
    h.optional(t.originalAmount, [&](double v) { h.real(v); });
    h.optional(t.destinationAmount, [&](double v) { h.real(v); });
}

quint64 transactionHash(const FinanceTransaction& t)
{
    RecordHasher h;
    feedTransaction(h, t);
    return quint64(h.finish());
}

} // namespace

qint64 transactions(const QList<FinanceTransaction*>& records)
{
    return listSignature(records, feedTransaction);
}

// Gives the same value as transactions() for the same records, provided the notices named each
// changed one. The first call always hashes the whole list, since m_whole starts true.
qint64 KeptTransactions::of(const QList<FinanceTransaction*>& records)
{
    // A list the notices did not account for (a record they missed) is read whole.
    if (!m_whole && qsizetype(m_hashes.size()) != records.size())
        m_whole = true;
    if (m_whole) {
        ++m_wholeReadings;
        m_hashes.clear();
        m_changed.clear();
        m_sum = 0;
        m_hashes.reserve(records.size());
        for (const FinanceTransaction* t : records) {
            const quint64 h = transactionHash(*t);
            m_hashes.insert(t, h);
            m_sum += h;
        }
        m_whole = false;
    } else {
        // Only records noted since the last reading are hashed again; an unchanged list costs no
        // hashing.
        for (const FinanceTransaction* t : std::as_const(m_changed)) {
            const auto kept = m_hashes.find(t);
            // A noted record without a kept hash has no term in the sum to replace, so it is
            // passed over.
            if (kept == m_hashes.end())
                continue;
            // The old term leaves the sum before the new one enters: with a sum of 100, a kept
            // hash of 30 and a new one of 45, the result is 115. A newly inserted record holds 0,
            // so it takes nothing away.
            m_sum -= *kept;
            *kept = transactionHash(*t);
            m_sum += *kept;
        }
        m_changed.clear();
    }
    // The count is added here and kept out of m_sum, as listSignature does it: three records with
    // a sum of 115 give 118.
    return qint64(quint64(records.size()) + m_sum);
}

void KeptTransactions::note(const RecordChanges& changes)
{
    // A whole reading is already due and will rebuild the hashes, so the details of further
    // notices do not matter.
    if (m_whole)
        return;
    // A notice that is neither known nor merged, or whose scope is not records, cannot be applied
    // term by term, so the next reading starts over.
    if (!changes.known && !changes.merged) {
        m_whole = true;
        return;
    }
    if (changes.scope != RecordChanges::Scope::records) {
        m_whole = true;
        return;
    }
    // The entity name has to be checked before the static_cast, because a notice can carry records
    // of other types.
    const auto isMovement = [](const PersistentModel* record) { return record->entity().name == QLatin1String("FinanceTransaction"); };
    // Deletions come before insertions: if a new record has the address of a deleted one, the old
    // hash is gone before the new entry is made. The reverse order would drop the new entry. The
    // deleted records are still read here, so they must be alive while the notice is handled.
    for (const PersistentModel* record : changes.deleted) {
        if (!isMovement(record))
            continue;
        const auto* t = static_cast<const FinanceTransaction*>(record);
        m_changed.remove(t);
        if (const auto kept = m_hashes.find(t); kept != m_hashes.end()) {
            m_sum -= *kept;
            m_hashes.erase(kept);
        }
    }
    for (const PersistentModel* record : changes.inserted) {
        if (!isMovement(record))
            continue;
        const auto* t = static_cast<const FinanceTransaction*>(record);
        // The 0 is a placeholder that keeps the number of hashes equal to the number of records,
        // which spares a whole reading; the real hash is worked out in the next call of of().
        if (!m_hashes.contains(t))
            m_hashes.insert(t, 0);
        m_changed.insert(t);
    }
    for (const PersistentModel* record : changes.updated)
        if (isMovement(record))
            m_changed.insert(static_cast<const FinanceTransaction*>(record));
}

qint64 accounts(const QList<FinanceAccount*>& records)
{
    return listSignature(records, [](RecordHasher& h, const FinanceAccount& a) {
        h.uuid(a.id);
        h.text(a.name);
        h.real(a.initialBalance);
        h.optional(a.creditLimit, [&](double v) { h.real(v); });
        h.text(a.typeRaw);
        h.optional(a.statementDay, [&](int v) { h.integer(v); });
        h.optional(a.paymentDay, [&](int v) { h.integer(v); });
        h.optional(a.annualInterestRate, [&](double v) { h.real(v); });
        h.text(a.colorHex);
        h.text(a.icon);
        h.boolean(a.isHidden);
        h.text(a.currencyCode);
        h.boolean(a.yieldEnabled);
        h.optional(a.yieldRate, [&](double v) { h.real(v); });
    });
}

qint64 variableExpenses(const QList<VariableRecurringExpense*>& records)
{
    return listSignature(records, [](RecordHasher& h, const VariableRecurringExpense& v) {
        h.uuid(v.id);
        h.text(v.name);
        h.real(v.estimatedMonthlyAmount);
        h.optional(v.hiddenMonths, [&](const QStringList& l) { h.texts(l); });
        h.text(v.movementTypeRaw);
    });
}

qint64 budgets(const QList<Budget*>& records)
{
    return listSignature(records, [](RecordHasher& h, const Budget& b) {
        // The category's id and name are part of the budget's hash, so renaming a category changes
        // it. A budget without a category feeds two missing values.
        const TransactionCategory* category = b.category.get();
        h.uuid(b.id);
        h.real(b.monthlyLimit);
        h.optional(category ? std::optional<QUuid>(category->id) : std::nullopt, [&](const QUuid& id) { h.uuid(id); });
        h.optional(category ? std::optional<QString>(category->name) : std::nullopt, [&](const QString& s) { h.text(s); });
    });
}

qint64 simulation(const QHash<SimulationKey, SimulatedAmount>& payments)
{
    quint64 total = quint64(payments.size());
    // QHash iterates in no fixed order; summing the entries' hashes makes that harmless.
    for (auto it = payments.cbegin(); it != payments.cend(); ++it) {
        RecordHasher h;
        h.uuid(it.key().accountId);
        h.integer(it.key().year);
        h.integer(it.key().month);
        h.text(simulatedAmountText(it.value()));
        total += quint64(h.finish());
    }
    return qint64(total);
}

QString liquidityData(
    const QList<FinanceTransaction*>& transactions, const QList<FinanceAccount*>& accounts, const QList<VariableRecurringExpense*>& variableExpenses)
{
    // The qualified name is needed because the parameter called transactions hides the function.
    return liquidityData(DashboardSignatures::transactions(transactions), accounts, variableExpenses);
}

QString liquidityData(qint64 transactions, const QList<FinanceAccount*>& accounts, const QList<VariableRecurringExpense*>& variableExpenses)
{
    // Hashes are signed, so a part can carry a minus sign, as in "12_-5_7"; three empty lists give
    // "0_0_0".
    return QString::number(transactions) + QLatin1Char('_') + QString::number(DashboardSignatures::accounts(accounts))
        + QLatin1Char('_') + QString::number(DashboardSignatures::variableExpenses(variableExpenses));
}

} // namespace DashboardSignatures

#include "Views/Home/FinanceDashboardViewModel.h"

#include <cmath>
#include <cstring>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/Home/FinanceDashboardViewModelTask.h"

// The signatures of the screen's inputs: the recompute runs only when its signature moves, and
// the risk check only when the movements, accounts or variable items changed.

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
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            m_state ^= word;
            m_state *= 0x100000001b3ULL;
            m_state ^= m_state >> 29;
        }
        for (; i < size; ++i) {
            m_state ^= p[i];
            m_state *= 0x100000001b3ULL;
        }
    }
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
    void texts(const QStringList& list)
    {
        tag('l');
        integer(list.size());
        for (const QString& s : list)
            text(s);
    }
    qint64 finish() const
    {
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
    quint64 total = quint64(records.size());
    for (const T* record : records) {
        RecordHasher h;
        feed(h, *record);
        total += quint64(h.finish());
    }
    return qint64(total);
}

// The store's revisions, as the signatures list them.
QStringList revisionTexts(const FinanceDashboardViewModel::StoreRevisions& r, qint64 storeRevision)
{
    return { QString::number(r.transactions), QString::number(r.accounts), QString::number(r.variableExpenses),
        QString::number(r.budgets), QString::number(r.categories), QString::number(storeRevision) };
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

qint64 simulationHash(const QHash<SimulationKey, SimulatedAmount>& payments)
{
    quint64 total = quint64(payments.size());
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

} // namespace

qint64 FinanceDashboardViewModel::transactionsHash() const
{
    return listSignature(m_allTransactions, [](RecordHasher& h, const FinanceTransaction& t) {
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
    });
}

qint64 FinanceDashboardViewModel::accountsHash() const
{
    return listSignature(m_allAccounts, [](RecordHasher& h, const FinanceAccount& a) {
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

qint64 FinanceDashboardViewModel::variableExpensesHash() const
{
    return listSignature(m_variableExpenses, [](RecordHasher& h, const VariableRecurringExpense& v) {
        h.uuid(v.id);
        h.text(v.name);
        h.real(v.estimatedMonthlyAmount);
        h.optional(v.hiddenMonths, [&](const QStringList& l) { h.texts(l); });
        h.text(v.movementTypeRaw);
    });
}

qint64 FinanceDashboardViewModel::budgetsHash() const
{
    return listSignature(m_budgets, [](RecordHasher& h, const Budget& b) {
        const TransactionCategory* category = b.category.get();
        h.uuid(b.id);
        h.real(b.monthlyLimit);
        h.optional(category ? std::optional<QUuid>(category->id) : std::nullopt, [&](const QUuid& id) { h.uuid(id); });
        h.optional(category ? std::optional<QString>(category->name) : std::nullopt, [&](const QString& s) { h.text(s); });
    });
}

QString FinanceDashboardViewModel::categoriesSignature() const
{
    QStringList parts;
    parts.reserve(m_allCategories.size());
    for (const TransactionCategory* c : m_allCategories) {
        parts.append(Text::uuidString(c->id) + QLatin1Char('-') + c->icon + QLatin1Char('-') + c->colorHex + QLatin1Char('-')
            + c->name);
    }
    return parts.join(QLatin1Char('|'));
}

bool FinanceDashboardViewModel::hasLiquidityChanges() const
{
    return hasLiquidityChanges(liquidityDataSignature());
}

bool FinanceDashboardViewModel::hasLiquidityChanges(const QString& signature) const
{
    return lastLiquidityCheckDate() == 0 || signature != lastLiquidityCheckHash();
}

namespace {
QString joinLiquidityParts(const QString& transactions, const QString& accounts, const QString& variableExpenses)
{
    return transactions + QLatin1Char('_') + accounts + QLatin1Char('_') + variableExpenses;
}
} // namespace

QString FinanceDashboardViewModel::liquidityDataSignature() const
{
    return joinLiquidityParts(QString::number(transactionsHash()), QString::number(accountsHash()),
        QString::number(variableExpensesHash()));
}

const QString& FinanceDashboardViewModel::storedLiquidityDataSignature() const
{
    if (!m_storedLiquiditySignature || m_storedLiquiditySignature->first != m_revisions)
        m_storedLiquiditySignature.emplace(m_revisions, liquidityDataSignature());
    return m_storedLiquiditySignature->second;
}

QString FinanceDashboardViewModel::inputSignature() const
{
    const Calendar cal = Calendar::current();
    const QStringList parts = revisionTexts(m_revisions, m_storeRevision) + QStringList {
        DashboardDerived::secondsText(m_selectedMonth),
        basis().rawValue(),
        boolText(showVariableEstimates()),
        boolText(includeVariableIncomeInAccrual()),
        boolText(m_isDateRangeMode),
        DashboardDerived::secondsText(cal.startOfDay(m_startDate)),
        DashboardDerived::secondsText(cal.startOfDay(m_endDate)),
        QString::number(simulationHash(m_simulation->simulatedPayments())),
        m_pendingTargetAccountId ? Text::uuidString(*m_pendingTargetAccountId) : QString(),
        // The base currency changes every converted total.
        baseCurrencyCode(),
    };
    return parts.join(QLatin1Char('_'));
}

QString FinanceDashboardViewModel::engineKey(const RecomputeTask& task) const
{
    // The engine reads the clock: a result holds for the minute it was made in.
    const qint64 minute = qint64(std::floor(Date::now().timeIntervalSinceReferenceDate() / 60));
    const QStringList parts = revisionTexts(m_revisions, m_storeRevision) + QStringList {
        DashboardDerived::secondsText(task.request.month),
        boolText(task.request.isDateRangeMode),
        DashboardDerived::secondsText(*task.request.startDate),
        DashboardDerived::secondsText(*task.request.endDate),
        boolText(task.request.showVariableEstimates),
        boolText(task.request.includeVariableIncomeInAccrual),
        task.request.basis.rawValue(),
        QString::number(simulationHash(m_simulation->simulatedPayments())),
        task.request.baseCurrencyCode,
        QString::number(minute),
    };
    return parts.join(QLatin1Char('_'));
}

#include "Managers/FinanceManager.h"

#include <cmath>
#include <limits>

#include <QtGlobal>

#include "Managers/ExchangeRateService.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"

namespace {
// Beyond these the calendar is asked for dates no record can mean; treat as unformable.
constexpr qint64 maxMonthSteps = 12 * 20000;
constexpr qint64 maxDaySteps = 366 * 20000;
}

namespace EngineCalendar {

std::optional<qint64> product(qint64 k, qint64 step)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(k, step, &out))
        return std::nullopt;
    return out;
}

std::optional<Date> addingMonths(const Calendar& cal, qint64 months, Date date)
{
    if (months > maxMonthSteps || months < -maxMonthSteps)
        return std::nullopt;
    return cal.addingMonths(int(months), date);
}

std::optional<Date> addingDays(const Calendar& cal, qint64 days, Date date)
{
    if (days > maxDaySteps || days < -maxDaySteps)
        return std::nullopt;
    return cal.addingDays(int(days), date);
}

} // namespace EngineCalendar

// ---- value types ----

void ConfirmedOccurrenceMap::insert(const QUuid& parentId, Date startOfDay, int monthIndex)
{
    auto& entry = m_entries[parentId];
    entry.days.insert(startOfDay.timeIntervalSinceReferenceDate());
    entry.months.insert(monthIndex);
}

bool ConfirmedOccurrenceMap::containsDay(const QUuid& parentId, Date startOfDay) const
{
    const auto it = m_entries.constFind(parentId);
    return it != m_entries.cend() && it->days.contains(startOfDay.timeIntervalSinceReferenceDate());
}

bool ConfirmedOccurrenceMap::containsMonth(const QUuid& parentId, int monthIndex) const
{
    const auto it = m_entries.constFind(parentId);
    return it != m_entries.cend() && it->months.contains(monthIndex);
}

QList<Date> ConfirmedOccurrenceMap::days(const QUuid& parentId) const
{
    QList<Date> out;
    const auto it = m_entries.constFind(parentId);
    if (it != m_entries.cend())
        for (double d : it->days)
            out.append(Date(d));
    std::sort(out.begin(), out.end());
    return out;
}

QString discrepancyActionRawValue(DiscrepancyActionType type)
{
    switch (type) {
    case DiscrepancyActionType::confirmOccurrence: return QStringLiteral("confirmOccurrence");
    case DiscrepancyActionType::confirmInstallment: return QStringLiteral("confirmInstallment");
    case DiscrepancyActionType::deleteUnconfirmedTransaction: return QStringLiteral("deleteUnconfirmedTransaction");
    case DiscrepancyActionType::applyPendingYield: return QStringLiteral("applyPendingYield");
    }
    return {};
}

std::optional<DiscrepancyActionType> discrepancyActionFromRawValue(const QString& text)
{
    for (auto type : { DiscrepancyActionType::confirmOccurrence, DiscrepancyActionType::confirmInstallment,
             DiscrepancyActionType::deleteUnconfirmedTransaction, DiscrepancyActionType::applyPendingYield })
        if (discrepancyActionRawValue(type) == text)
            return type;
    return std::nullopt;
}

size_t qHash(const DiscrepancyCandidateItem& item, size_t seed)
{
    return qHash(item.id, seed);
}

bool TDCPaymentBreakdownItem::operator==(const TDCPaymentBreakdownItem& other) const
{
    const auto identity = [](const FinanceTransaction* t) { return t ? std::optional<QUuid>(t->id) : std::nullopt; };
    return id == other.id && title == other.title && subtitle == other.subtitle && date == other.date && amount == other.amount
        && isIncomeOrPayment == other.isIncomeOrPayment && categoryIcon == other.categoryIcon
        && categoryColorHex == other.categoryColorHex && identity(originalTransaction) == identity(other.originalTransaction);
}

size_t qHash(const TDCPaymentBreakdownItem& item, size_t seed)
{
    return qHashMulti(seed, item.id, item.title, item.subtitle.value_or(QString()), item.subtitle.has_value(),
        item.date.timeIntervalSinceReferenceDate(), item.amount, item.isIncomeOrPayment, item.categoryIcon, item.categoryColorHex,
        item.originalTransaction ? item.originalTransaction->id : QUuid());
}

QString TDCPaymentBreakdown::id() const
{
    return (account ? Text::uuidString(account->id) : QString()) + QLatin1Char('-')
        + Text::shortestDouble(targetMonth.timeIntervalSince1970());
}

// ---- service ----

FinanceManager& FinanceManager::shared()
{
    static FinanceManager instance;
    return instance;
}

FinanceManager::Env FinanceManager::Env::make()
{
    Calendar cal = Calendar::current();
    const Date now = Clock::now();
    const Date today = cal.startOfDay(now);
    const Date cutover = confirmationCutoverDate(cal);
    return Env { std::move(cal), now, today, cutover, {}, {}, {}, false };
}

int FinanceManager::Env::monthIndex(Date date) const
{
    const auto parts = cal.components(date);
    return parts.year.value_or(0) * 12 + parts.month.value_or(1) - 1;
}

Date FinanceManager::confirmationCutoverDate(const Calendar& calendar)
{
    return calendar.date(2026, 6, 5).value_or(Date());
}

bool FinanceManager::isMonthGranular(const RecurrenceFrequency& frequency)
{
    switch (frequency.kind()) {
    case RecurrenceFrequency::monthly:
    case RecurrenceFrequency::bimonthly:
    case RecurrenceFrequency::quarterly:
    case RecurrenceFrequency::biannual:
    case RecurrenceFrequency::annual:
        return true;
    default:
        return false;
    }
}

double FinanceManager::roundToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

QString FinanceManager::categoryKey(const TransactionCategory* category)
{
    return category ? Text::matchKey(category->name) : QString();
}

double FinanceManager::convert(double amount, const QString& from, const QString& to) const
{
    if (from == to)
        return amount;
    if (m_converter)
        return m_converter(amount, from, to);
    return ExchangeRateService::shared().convert(amount, from, to);
}

void FinanceManager::dataChanged() const
{
    if (m_dataChangedHook)
        m_dataChangedHook();
}

void FinanceManager::updateScreenContext(const QString& screenName, int tabIndex, const QString& visibleSummary)
{
    setCurrentScreenContext(AppScreenContext { screenName, tabIndex, visibleSummary, Clock::now() });
}

FinanceAccount* FinanceManager::effectiveAccount(FinanceTransaction* transaction, const TransactionList& allTransactions) const
{
    if (!transaction)
        return nullptr;
    if (FinanceAccount* own = transaction->account)
        return own;
    if (!transaction->parentTransactionID)
        return nullptr;
    for (FinanceTransaction* t : allTransactions)
        if (t->id == *transaction->parentTransactionID)
            return t->account;
    return nullptr;
}

FinanceAccount* FinanceManager::effectiveDestinationAccount(FinanceTransaction* transaction, const TransactionList& allTransactions) const
{
    if (!transaction)
        return nullptr;
    if (FinanceAccount* own = transaction->destinationAccount)
        return own;
    if (!transaction->parentTransactionID)
        return nullptr;
    for (FinanceTransaction* t : allTransactions)
        if (t->id == *transaction->parentTransactionID)
            return t->destinationAccount;
    return nullptr;
}

ParentMap FinanceManager::buildParentMap(const TransactionList& transactions)
{
    ParentMap parents;
    parents.reserve(transactions.size());
    for (FinanceTransaction* t : transactions)
        if (!t->parentTransactionID) {
            // The first movement with an id wins.
            FinanceTransaction*& slot = parents[t->id];
            if (!slot)
                slot = t;
        }
    return parents;
}

ParentMap FinanceManager::referencedParentMap(const TransactionList& transactions)
{
    QSet<QUuid> named;
    for (const FinanceTransaction* t : transactions)
        if (t->parentTransactionID)
            named.insert(*t->parentTransactionID);
    ParentMap parents;
    if (named.isEmpty())
        return parents;
    parents.reserve(named.size());
    for (FinanceTransaction* t : transactions)
        if (!t->parentTransactionID && named.contains(t->id) && !parents.contains(t->id))
            parents.insert(t->id, t);
    return parents;
}

ConfirmedOccurrenceMap FinanceManager::confirmedMap(const Env& env, const TransactionList& transactions) const
{
    ConfirmedOccurrenceMap map;
    for (FinanceTransaction* t : transactions) {
        if (!t->isConfirmedOccurrence || !t->parentTransactionID)
            continue;
        if (t->scheduledDate) {
            const Date day = env.startOfDay(*t->scheduledDate);
            map.insert(*t->parentTransactionID, day, env.monthIndex(day));
        }
        const Date day = env.startOfDay(t->date);
        map.insert(*t->parentTransactionID, day, env.monthIndex(day));
    }
    return map;
}

ConfirmedOccurrenceMap FinanceManager::getConfirmedOccurrences(const TransactionList& transactions) const
{
    return confirmedMap(Env::make(), transactions);
}

bool FinanceManager::countsOccurrence(const Env& env, FinanceTransaction* parent, Date date, bool monthGranular,
    const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed) const
{
    if (confirmed.hasEntry(parent->id)) {
        const Date day = env.startOfDay(date);
        if (confirmed.containsDay(parent->id, day))
            return false;
        if (monthGranular && confirmed.containsMonth(parent->id, env.monthIndex(day)))
            return false;
    }
    // The cut-over is a start of day, so comparing the instant decides as its day would.
    return includeUnconfirmed || date < env.cutover;
}

bool FinanceManager::shouldCountParentOccurrence(FinanceTransaction* parent, Date date, const TransactionList& allTransactions,
    const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed) const
{
    const Env env = Env::make();
    const bool monthGranular = isMonthGranular(parent->recurrenceFrequency());
    if (confirmedOccurrences)
        return countsOccurrence(env, parent, date, monthGranular, *confirmedOccurrences, includeUnconfirmed);

    bool confirmed = false;
    for (FinanceTransaction* t : allTransactions) {
        if (!t->isConfirmedOccurrence || t->parentTransactionID != parent->id)
            continue;
        if (env.cal.isSameDay(t->date, date) || (t->scheduledDate && env.cal.isSameDay(*t->scheduledDate, date))
            || (monthGranular && env.cal.isSameMonth(t->date, date))
            || (monthGranular && t->scheduledDate && env.cal.isSameMonth(*t->scheduledDate, date))) {
            confirmed = true;
            break;
        }
    }
    if (confirmed)
        return false;
    if (includeUnconfirmed)
        return true;
    return env.startOfDay(date) < env.cutover;
}

void FinanceManager::walkSeries(const Env& env, FinanceTransaction* series, Date upToDate, const std::function<bool(Date)>& visit) const
{
    const RecurrenceInterval step = series->recurrenceFrequency().interval();
    const std::optional<Date> end = series->endDate;
    switch (step.kind) {
    case RecurrenceInterval::Kind::days: {
        const qint64 n = std::max<qint64>(1, step.value);
        Date c = series->date;
        while (c < upToDate) {
            if (end && c >= *end)
                return;
            if (!visit(c))
                return;
            const auto next = EngineCalendar::addingDays(env.cal, n, c);
            if (!next)
                return;
            c = *next;
        }
        return;
    }
    case RecurrenceInterval::Kind::months: {
        const qint64 n = std::max<qint64>(1, step.value);
        for (qint64 k = 0;; k += n) {
            const auto c = EngineCalendar::addingMonths(env.cal, k, series->date);
            if (!c || *c >= upToDate || (end && *c >= *end))
                return;
            if (!visit(*c))
                return;
            if (k > std::numeric_limits<qint64>::max() - n)
                return;
        }
    }
    case RecurrenceInterval::Kind::semiMonthly: {
        const Date startDay = env.startOfDay(series->date);
        const bool hasEnd = end.has_value();
        const Date endDay = hasEnd ? env.startOfDay(*end) : Date();
        Date m = env.startOfMonth(series->date);
        while (m < upToDate) {
            const auto parts = env.cal.components(m);
            const Date next = env.cal.addingMonths(1, m);
            const std::optional<Date> candidates[2] = { env.cal.date(*parts.year, *parts.month, 15), env.cal.addingDays(-1, next) };
            for (const auto& c : candidates) {
                if (!c || !(*c < upToDate) || env.startOfDay(*c) < startDay)
                    continue;
                if (hasEnd && env.startOfDay(*c) >= endDay)
                    return;
                if (!visit(*c))
                    return;
            }
            if (!(next > m))
                return;
            m = next;
        }
        return;
    }
    }
}

QList<Date> FinanceManager::seriesDates(const Env& env, FinanceTransaction* series, Date upToDate,
    const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed) const
{
    QList<Date> out;
    if (!series->isFixed)
        return out;
    const bool monthGranular = isMonthGranular(series->recurrenceFrequency());
    walkSeries(env, series, upToDate, [&](Date c) {
        if (countsOccurrence(env, series, c, monthGranular, confirmed, includeUnconfirmed))
            out.append(c);
        return true;
    });
    return out;
}

QList<Date> FinanceManager::validOccurrenceDates(FinanceTransaction* series, Date upToDate, const TransactionList& allTransactions,
    const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed) const
{
    if (!series->isFixed)
        return {};
    const Env env = Env::make();
    if (confirmedOccurrences)
        return seriesDates(env, series, upToDate, *confirmedOccurrences, includeUnconfirmed);
    // Without a map the counting rule searches the movements for each date; the map built
    // from the same movements gives the same answer.
    const ConfirmedOccurrenceMap built = confirmedMap(env, allTransactions);
    return seriesDates(env, series, upToDate, built, includeUnconfirmed);
}

FinanceManager::EffectiveAccounts FinanceManager::effectiveAccounts(const FinanceTransaction* t, const ParentMap& parents)
{
    const FinanceTransaction* parent = t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr;
    return EffectiveAccounts { t->account ? t->account.get() : (parent ? parent->account.get() : nullptr),
        t->destinationAccount ? t->destinationAccount.get() : (parent ? parent->destinationAccount.get() : nullptr) };
}

double FinanceManager::countedInstallments(const Env& env, FinanceTransaction* purchase, qint64 lastIndex, std::optional<Date> stopAt,
    const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed) const
{
    const bool monthGranular = isMonthGranular(purchase->recurrenceFrequency());
    const double each = purchase->installmentAmount();
    const double advanced = purchase->advancedPaymentsTotal.value_or(0);
    double sum = 0;
    for (qint64 i = 0; i <= lastIndex; ++i) {
        const double paidBefore = double(i) * each + advanced;
        if (purchase->totalAmount <= paidBefore)
            break;
        const auto d = EngineCalendar::addingMonths(env.cal, i, purchase->date);
        if (!d)
            continue;
        if (stopAt && *d >= *stopAt)
            break;
        if (countsOccurrence(env, purchase, *d, monthGranular, confirmed, includeUnconfirmed))
            sum += std::min(each, purchase->totalAmount - paidBefore);
    }
    return sum;
}

QHash<QUuid, TransactionList> FinanceManager::transactionsByAccount(const TransactionList& transactions, const ParentMap& parents)
{
    QHash<QUuid, TransactionList> out;
    for (FinanceTransaction* t : transactions) {
        const auto [origin, destination] = effectiveAccounts(t, parents);
        if (origin)
            out[origin->id].append(t);
        if (destination && !(origin && origin->id == destination->id))
            out[destination->id].append(t);
    }
    return out;
}

bool FinanceManager::isHiddenOccurrence(const Env& env, const FinanceTransaction* series, Date date)
{
    return series->hiddenDates && !series->hiddenDates->isEmpty() && series->hiddenDates->contains(env.cal.dayKey(date));
}

qsizetype FinanceManager::countSeries(const Env& env, FinanceTransaction* series, Date upToDate, const ConfirmedOccurrenceMap& confirmed,
    bool includeUnconfirmed) const
{
    // The dates seriesDates lists, counted as they are walked.
    qsizetype count = 0;
    if (!series->isFixed)
        return count;
    const bool monthGranular = isMonthGranular(series->recurrenceFrequency());
    walkSeries(env, series, upToDate, [&](Date c) {
        if (countsOccurrence(env, series, c, monthGranular, confirmed, includeUnconfirmed) && !isHiddenOccurrence(env, series, c))
            ++count;
        return true;
    });
    return count;
}

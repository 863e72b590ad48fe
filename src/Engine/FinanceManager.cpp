#include "Engine/FinanceManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QtGlobal>

#include "Engine/EngineAccounts.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/EngineMovementGrouping.h"
#include "Engine/Series/FinanceSeries.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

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

EngineState::Env EngineState::Env::make()
{
    Calendar cal = Calendar::current();
    const Date now = Clock::now();
    const Date today = cal.startOfDay(now);
    const Date cutover = FinanceManager::confirmationCutoverDate(cal);
    return Env { std::move(cal), now, today, cutover, {} };
}

std::array<std::optional<Date>, 2> EngineState::Env::semiMonthlyDays(Date monthStart) const
{
    const auto parts = cal.components(monthStart);
    return { cal.date(*parts.year, *parts.month, 15), cal.addingDays(-1, cal.addingMonths(1, monthStart)) };
}

int EngineState::Env::monthIndex(Date date) const
{
    return EngineDaySpans::monthIndexOf(cal, date);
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

FinanceManager::BudgetPlaces::BudgetPlaces(const QStringList& keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_places.insert(keys[i], int(i));
}

int FinanceManager::BudgetPlaces::of(const TransactionCategory* category)
{
    if (!category)
        return -1;
    if (const int* known = m_ofRecord.find(category))
        return *known;
    const QString key = categoryKey(category);
    return m_ofRecord.insert(category, key.isEmpty() ? -1 : m_places.value(key, -1));
}

double FinanceManager::convert(double amount, const QString& from, const QString& to) const
{
    if (from == to)
        return amount;
    if (m_converter)
        return m_converter(amount, from, to);
    return ExchangeRateService::shared().convert(amount, from, to);
}

bool FinanceManager::saveAfterPass(ModelContext& context, const QString& pass) const
{
    StoreError error;
    if (context.save(&error))
        return true;
    context.rollback();
    logLine(QStringLiteral("❌ %1: save failed: %2").arg(pass, error.description));
    return false;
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

bool FinanceManager::shouldCountParentOccurrence(FinanceTransaction* parent, Date date, const TransactionList& allTransactions,
    const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed) const
{
    const Env env = Env::make();
    const bool monthGranular = isMonthGranular(parent->recurrenceFrequency());
    if (confirmedOccurrences)
        return FinanceSeries::countsOccurrence(env, parent, date, monthGranular, *confirmedOccurrences, includeUnconfirmed);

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

FinanceManager::EffectiveAccounts FinanceManager::effectiveAccounts(const FinanceTransaction* t, const ParentMap& parents)
{
    return effectiveAccounts(t, t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr);
}

namespace {

// A movement's effective origin and destination: its own, else its series'.
inline std::pair<FinanceAccount*, FinanceAccount*> ownElseSeriesAccounts(const FinanceTransaction* t, const FinanceTransaction* parent)
{
    return { t->account ? t->account.get() : (parent ? parent->account.get() : nullptr),
        t->destinationAccount ? t->destinationAccount.get() : (parent ? parent->destinationAccount.get() : nullptr) };
}

} // namespace

FinanceManager::EffectiveAccounts FinanceManager::effectiveAccounts(const FinanceTransaction* t, const FinanceTransaction* parent)
{
    const auto [origin, destination] = ownElseSeriesAccounts(t, parent);
    return EffectiveAccounts { origin, destination };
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
        if (FinanceSeries::countsOccurrence(env, purchase, *d, monthGranular, confirmed, includeUnconfirmed))
            sum += std::min(each, purchase->totalAmount - paidBefore);
    }
    return sum;
}

inline FinanceManager::MovementRow FinanceManager::movementRow(FinanceTransaction* t, const FinanceTransaction* parent)
{
    const auto [origin, destination] = ownElseSeriesAccounts(t, parent);
    MovementRow row;
    row.transaction = t;
    row.origin = origin;
    row.destination = destination;
    row.date = t->date;
    row.amount = t->totalAmount;
    row.destinationAmount = t->destinationAmount.value_or(t->totalAmount);
    row.type = t->type();
    row.oneOff = !t->isFixed && t->installments <= 1;
    row.inReview = t->needsAccountReview.value_or(false) || t->needsCategoryReview.value_or(false);
    row.planOccurrence = t->isConfirmedOccurrence && parent && parent->installments > 1;
    row.countsImmediately = t->countImmediately.value_or(false);
    return row;
}

FinanceManager::MovementRow FinanceManager::rowOf(FinanceTransaction* transaction, const FinanceTransaction* parent)
{
    return movementRow(transaction, parent);
}

std::vector<FinanceManager::MovementRow> FinanceManager::movementRows(const TransactionList& transactions, const ParentMap& parents,
    const FinanceAccount* account)
{
    std::vector<MovementRow> rows;
    for (FinanceTransaction* t : transactions) {
        const FinanceTransaction* parent = t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr;
        const auto [origin, destination] = effectiveAccounts(t, parent);
        if (EngineAccounts::sameAccount(origin, account) || EngineAccounts::sameAccount(destination, account))
            rows.push_back(movementRow(t, parent));
    }
    return rows;
}

namespace {

// Items gathered under their accounts' ids, in list order.
template<class Item>
class AccountGroups {
public:
    void add(const FinanceAccount* origin, const FinanceAccount* destination, const Item& item)
    {
        for (const qsizetype i : m_numbers.listsFor(origin, destination))
            if (i >= 0) {
                if (size_t(i) == m_lists.size())
                    m_lists.emplace_back();
                m_lists[size_t(i)].append(item);
            }
    }
    QHash<QUuid, QList<Item>> take()
    {
        QHash<QUuid, QList<Item>> out;
        out.reserve(m_numbers.count());
        for (size_t i = 0; i < m_lists.size(); ++i)
            out.insert(m_numbers.ids()[i], std::move(m_lists[i]));
        return out;
    }

private:
    EngineAccountNumbers m_numbers;
    std::vector<QList<Item>> m_lists;
};

} // namespace

void FinanceManager::NamedCards::noteFirstSight(FinanceAccount* account)
{
    m_seen.insert(account, true);
    if (account->type() == AccountType::credit && !m_ids.contains(account->id)) {
        m_ids.insert(account->id);
        m_cards.append(account);
    }
}

FinanceManager::MovementGrouping::MovementGrouping(qsizetype movements)
    : m(std::make_unique<State>())
{
    m->lists.reserve(size_t(movements));
    // The records first met as a movement's own accounts are what the named cards look at.
    m->numbers.firstSights = &m->sighted;
}

FinanceManager::MovementGrouping::~MovementGrouping() = default;

EngineState::AccountMovements FinanceManager::MovementGrouping::finish(const TransactionList& movements, const ParentMap& parents,
    bool namedCardsOnly)
{
    Q_ASSERT(movements.size() == qsizetype(m->lists.size()));
    AccountMovements out;
    NamedCards cards;
    for (FinanceAccount* account : m->sighted)
        cards.note(account);
    out.namedCards = cards.take();
    EngineAccountNumbers& numbers = m->numbers;
    numbers.firstSights = nullptr;
    std::vector<const FinanceTransaction*> occurrenceParents;
    occurrenceParents.reserve(m->occurrences.size());
    for (const size_t k : m->occurrences) {
        FinanceTransaction* t = movements[qsizetype(k)];
        const FinanceTransaction* parent = parents.isEmpty() ? nullptr : parents.value(*t->parentTransactionID);
        occurrenceParents.push_back(parent);
        if (parent && (!t->account || !t->destinationAccount)) {
            const auto [origin, destination] = effectiveAccounts(t, parent);
            m->lists[k] = numbers.listsFor(origin, destination);
        }
    }
    std::vector<char> keep(size_t(numbers.count()), !namedCardsOnly);
    if (namedCardsOnly) {
        QSet<QUuid> cardIds;
        for (const FinanceAccount* card : out.namedCards)
            cardIds.insert(card->id);
        for (size_t i = 0; i < keep.size(); ++i)
            keep[i] = cardIds.contains(numbers.ids()[i]);
    }
    // Each list's place in the rows: its rows' count first, then where it starts.
    std::vector<qsizetype> next(keep.size(), 0);
    for (auto& pair : m->lists)
        for (qsizetype& i : pair) {
            if (i >= 0 && !keep[size_t(i)])
                i = -1;
            if (i >= 0)
                ++next[size_t(i)];
        }
    qsizetype total = 0;
    std::vector<std::pair<qsizetype, qsizetype>> placed(keep.size());
    for (size_t i = 0; i < next.size(); ++i) {
        placed[i] = { total, next[i] };
        const qsizetype count = next[i];
        next[i] = total;
        total += count;
    }
    out.rows.resize(size_t(total));
    out.ranges.reserve(qsizetype(keep.size()));
    for (size_t i = 0; i < keep.size(); ++i)
        if (keep[i])
            out.ranges.insert(numbers.ids()[i], MovementRows(out.rows.data() + placed[i].first, placed[i].second));
    size_t occurrence = 0;
    for (size_t k = 0; k < m->lists.size(); ++k) {
        FinanceTransaction* t = movements[qsizetype(k)];
        const FinanceTransaction* parent = nullptr;
        if (occurrence < m->occurrences.size() && m->occurrences[occurrence] == k)
            parent = occurrenceParents[occurrence++];
        const auto [first, second] = m->lists[k];
        if (first < 0 && second < 0)
            continue;
        const MovementRow row = movementRow(t, parent);
        if (first >= 0)
            out.rows[size_t(next[size_t(first)]++)] = row;
        if (second >= 0)
            out.rows[size_t(next[size_t(second)]++)] = row;
    }
    return out;
}

EngineState::AccountMovements FinanceManager::groupByAccount(const TransactionList& transactions, const ParentMap& parents)
{
    MovementGrouping grouping(transactions.size());
    for (FinanceTransaction* t : transactions)
        grouping.note(t);
    return grouping.finish(transactions, parents, false);
}

void FinanceManager::sortByDate(QList<VirtualTransaction>& list)
{
    // Ties keep their order: the keys carry each entry's place, and the sort is stable.
    std::vector<std::pair<double, qsizetype>> keys;
    keys.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        keys.emplace_back(list[i].date.timeIntervalSinceReferenceDate(), i);
    const auto earlier = [](const std::pair<double, qsizetype>& a, const std::pair<double, qsizetype>& b) { return a.first < b.first; };
    if (std::is_sorted(keys.begin(), keys.end(), earlier))
        return;
    std::stable_sort(keys.begin(), keys.end(), earlier);
    QList<VirtualTransaction> sorted;
    sorted.reserve(list.size());
    for (const auto& key : keys)
        sorted.append(std::move(list[key.second]));
    list = std::move(sorted);
}

TransactionList FinanceManager::movementsOf(const MovementRows& rows)
{
    TransactionList out;
    out.reserve(rows.size());
    for (const MovementRow& row : rows)
        out.append(row.transaction);
    return out;
}

QHash<QUuid, TransactionList> FinanceManager::directTransactionsByAccount(const TransactionList& transactions)
{
    AccountGroups<FinanceTransaction*> groups;
    for (FinanceTransaction* t : transactions)
        groups.add(t->account, t->destinationAccount, t);
    return groups.take();
}

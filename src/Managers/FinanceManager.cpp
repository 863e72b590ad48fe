/*
 * Works out which dates of recurring and instalment movements count, and which movements belong to
 * which account. The date calculations work on an Env, one snapshot of the calendar, the current
 * time and the cut-over. Confirmed occurrences are gathered into a map by series id; walkSeries
 * produces a series' dates, countsOccurrence filters them, and countSeries reaches the number by
 * arithmetic where it can. Grouping by account takes two steps: movements are noted in list order,
 * then finish() fills in accounts inherited from the series and lays the rows out in one block,
 * with a range for each account.
 */
#include "Managers/FinanceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QVarLengthArray>
#include <QtGlobal>

#include "Managers/EngineAccounts.h"
#include "Managers/EngineMovementGrouping.h"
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
// That is 7,320,000 days, and 240,000 for the months above. Both fit an int, so the narrowing
// casts below lose nothing once the range is checked.
constexpr qint64 maxDaySteps = 366 * 20000;

// How many of 0...cap satisfy `before`, which holds for 0 and for a prefix only: search
// around `guess`, then halve the rest.
qint64 prefixLength(qint64 guess, qint64 cap, const std::function<bool(qint64)>& before)
{
    // Throughout, `before` holds at lo and fails at hi, or hi is cap + 1. With cap 10, guess 4 and
    // a prefix of 0...5, lo = 4 and hi = 11; the middles 7, 5 and 6 leave lo = 5 and hi = 6, and
    // the result is 6. The result is at least 1, which is why `before` must hold for 0.
    qint64 lo = 0;
    qint64 hi = cap + 1;
    if (before(guess)) {
        lo = guess;
        // The cap is tested first so that `before` is not asked beyond it. A right guess ends
        // here, with hi next to lo and nothing left to halve.
        if (guess + 1 > cap || !before(guess + 1))
            hi = guess + 1;
    } else {
        hi = guess;
        if (guess > 0 && before(guess - 1))
            lo = guess - 1;
    }
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (before(mid) ? lo : hi) = mid;
    }
    return lo + 1;
}
}

namespace EngineCalendar {

// Gives nothing when the product does not fit 64 bits, so callers treat that occurrence as one
// that cannot be formed.
std::optional<qint64> product(qint64 k, qint64 step)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(k, step, &out))
        return std::nullopt;
    return out;
}

std::optional<Date> addingMonths(const Calendar& cal, qint64 months, Date date)
{
    // The range is checked before the cast to int, which would otherwise turn a huge step into
    // some unrelated small one.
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
    // Days are keyed by their exact seconds, so a lookup matches only if the caller passes a start
    // of day from the same calendar.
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
    // A hash set has no fixed order, so the days are sorted before they leave.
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
    // Reads the text by comparing it with what discrepancyActionRawValue writes, so each spelling
    // stands in one place. A new type has to be added to this list too, or its text will not be
    // recognised.
    for (auto type : { DiscrepancyActionType::confirmOccurrence, DiscrepancyActionType::confirmInstallment,
             DiscrepancyActionType::deleteUnconfirmedTransaction, DiscrepancyActionType::applyPendingYield })
        if (discrepancyActionRawValue(type) == text)
            return type;
    return std::nullopt;
}

size_t qHash(const DiscrepancyCandidateItem& item, size_t seed)
{
    // Hashing the id alone is enough as long as equal items have equal ids.
    return qHash(item.id, seed);
}

bool TDCPaymentBreakdownItem::operator==(const TDCPaymentBreakdownItem& other) const
{
    // Movements are compared by id rather than by address, so two records of the same movement are
    // equal. A null movement equals only another null one.
    const auto identity = [](const FinanceTransaction* t) { return t ? std::optional<QUuid>(t->id) : std::nullopt; };
    return id == other.id && title == other.title && subtitle == other.subtitle && date == other.date && amount == other.amount
        && isIncomeOrPayment == other.isIncomeOrPayment && categoryIcon == other.categoryIcon
        && categoryColorHex == other.categoryColorHex && identity(originalTransaction) == identity(other.originalTransaction);
}

size_t qHash(const TDCPaymentBreakdownItem& item, size_t seed)
{
    // An absent subtitle and an empty one differ under ==, so has_value() is hashed beside the
    // text. The movement enters by its id, in step with the comparison above.
    return qHashMulti(seed, item.id, item.title, item.subtitle.value_or(QString()), item.subtitle.has_value(),
        item.date.timeIntervalSinceReferenceDate(), item.amount, item.isIncomeOrPayment, item.categoryIcon, item.categoryColorHex,
        item.originalTransaction ? item.originalTransaction->id : QUuid());
}

QString TDCPaymentBreakdown::id() const
{
    // Without an account the id starts with the hyphen. The month is written as its seconds since
    // 1970.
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
    // The clock is read once, so `now` and `today` cannot fall on different sides of midnight.
    // Both dates that need the calendar are worked out before it is moved into the result.
    const Date now = Clock::now();
    const Date today = cal.startOfDay(now);
    const Date cutover = confirmationCutoverDate(cal);
    return Env { std::move(cal), now, today, cutover, {} };
}

std::array<std::optional<Date>, 2> FinanceManager::Env::semiMonthlyDays(Date monthStart) const
{
    // `monthStart` must be the first day of its month, because the last day is found by going one
    // month on and one day back. 1 February 2026 gives the 15th and the 28th.
    const auto parts = cal.components(monthStart);
    return { cal.date(*parts.year, *parts.month, 15), cal.addingDays(-1, cal.addingMonths(1, monthStart)) };
}

int FinanceManager::Env::monthIndex(Date date) const
{
    const auto parts = cal.components(date);
    // Numbers months without a break across years: December 2025 is 2025 * 12 + 12 - 1 = 24311 and
    // January 2026 is 24312. Differences between two indexes are therefore spans in months.
    return parts.year.value_or(0) * 12 + parts.month.value_or(1) - 1;
}

Date FinanceManager::confirmationCutoverDate(const Calendar& calendar)
{
    // From this day on, an occurrence without a confirmation counts only when the caller asks for
    // unconfirmed ones; earlier ones count without being confirmed.
    return calendar.date(2026, 6, 5).value_or(Date());
}

bool FinanceManager::isMonthGranular(const RecurrenceFrequency& frequency)
{
    // For these frequencies a confirmation anywhere in a month settles that month's occurrence.
    // For the others it has to match the exact day.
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
    // Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
    return std::round(value * 100.0) / 100.0;
}

QString FinanceManager::categoryKey(const TransactionCategory* category)
{
    return category ? Text::matchKey(category->name) : QString();
}

const QString& FinanceManager::CategoryKeys::of(const TransactionCategory* category)
{
    if (!category)
        return m_none;
    // The key is kept by the record's address, so it is worked out once per record. A category
    // renamed while this cache lives keeps its former key.
    if (const QString* known = m_keys.find(category))
        return *known;
    return m_keys.insert(category, categoryKey(category));
}

double FinanceManager::convert(double amount, const QString& from, const QString& to) const
{
    // The same currency returns the amount untouched, without asking for a rate. A converter that
    // has been set goes before the exchange rate service.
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
    // The first movement with the parent's id decides, even if it has no account itself. This is a
    // scan of the whole list for one movement; loops over many use a ParentMap instead.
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
            // A slot just made by the lookup is null, which tells a first sight from a repeated
            // id.
            if (!slot)
                slot = t;
        }
    return parents;
}

ParentMap FinanceManager::referencedParentMap(const TransactionList& transactions)
{
    // Collects the parent ids in use first, then keeps only the series they name, so the map stays
    // small when few movements are occurrences. As in buildParentMap, the first movement with an
    // id wins, but a series that no occurrence names is absent.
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
        // Both the scheduled day and the movement's own day are entered, so either one matches. An
        // occurrence scheduled for 30 June and dated 2 July marks both days, and both months for a
        // month-granular series.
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
    // A confirmed occurrence is a movement of its own, so counting the series on that date as well
    // would count it twice. The start of day is worked out only for series that have
    // confirmations.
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

    // Without a map, the movements are searched under the same rule: the same day on either date,
    // or the same month for a month-granular series. The comparisons mirror the two dates that
    // confirmedMap enters.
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
    // Visits dates in rising order until `visit` returns false. Both `upToDate` and the end date
    // are exclusive. Confirmed, hidden and cut-over dates are all visited; leaving them out is the
    // caller's task.
    const RecurrenceInterval step = series->recurrenceFrequency().interval();
    const std::optional<Date> end = series->endDate;
    switch (step.kind) {
    case RecurrenceInterval::Kind::days: {
        // An interval of zero or less becomes 1, since otherwise the date would never move
        // forward.
        const qint64 n = std::max<qint64>(1, step.value);
        Date c = series->date;
        // No more steps than the calendar's reach holds, whatever the start date.
        for (qint64 k = 0; c < upToDate && k <= maxDaySteps / n; ++k) {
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
            // Each date is worked out from the series' start and not from the one before. If the
            // calendar shortens a 31st to fit a short month, later months still begin from the
            // 31st.
            const auto c = EngineCalendar::addingMonths(env.cal, k, series->date);
            if (!c || *c >= upToDate || (end && *c >= *end))
                return;
            if (!visit(*c))
                return;
            // Leaves before k += n could overflow, which a very large interval would bring about.
            if (k > std::numeric_limits<qint64>::max() - n)
                return;
        }
    }
    case RecurrenceInterval::Kind::semiMonthly: {
        // Start and end are compared by day, but `upToDate` by instant. A series starting on the
        // 15th at 18:00 therefore still has its occurrence on that 15th, whatever hour the
        // candidate carries.
        const Date startDay = env.startOfDay(series->date);
        const bool hasEnd = end.has_value();
        const Date endDay = hasEnd ? env.startOfDay(*end) : Date();
        Date m = env.startOfMonth(series->date);
        for (qint64 k = 0; m < upToDate && k <= maxMonthSteps; ++k) {
            const Date next = env.cal.addingMonths(1, m);
            for (const auto& c : env.semiMonthlyDays(m)) {
                if (!c || !(*c < upToDate) || env.startOfDay(*c) < startDay)
                    continue;
                // Candidates come in rising order, so the first one on or after the end day
                // finishes the series.
                if (hasEnd && env.startOfDay(*c) >= endDay)
                    return;
                if (!visit(*c))
                    return;
            }
            // Ends the walk if the calendar cannot move to a later month, instead of repeating the
            // same month up to the cap.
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
    // Lists nothing for a movement that is not fixed. Days the user has hidden stay in this list,
    // unlike in countSeries, which takes them out.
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
    // A parent id that is not in the map gives a null parent, and the movement is left with its
    // own accounts alone.
    return effectiveAccounts(t, t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr);
}

namespace {

// A movement's effective origin and destination: its own, else its series'.
inline std::pair<FinanceAccount*, FinanceAccount*> ownElseSeriesAccounts(const FinanceTransaction* t, const FinanceTransaction* parent)
{
    // The two sides fall back separately: an occurrence with its own origin can still take its
    // destination from the series.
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
        // What the earlier instalments and the advance have covered. For a total of 1000,
        // instalments of 300 and 200 advanced, it runs 200, 500, 800, 1100: the instalments add
        // 300, 300 and 200, and the fourth finds nothing left to pay.
        const double paidBefore = double(i) * each + advanced;
        if (purchase->totalAmount <= paidBefore)
            break;
        const auto d = EngineCalendar::addingMonths(env.cal, i, purchase->date);
        if (!d)
            continue;
        if (stopAt && *d >= *stopAt)
            break;
        // An instalment that does not count still uses up its share of the total, because
        // `paidBefore` depends on the index and not on `sum`. The min shortens the last one to
        // what remains.
        if (countsOccurrence(env, purchase, *d, monthGranular, confirmed, includeUnconfirmed))
            sum += std::min(each, purchase->totalAmount - paidBefore);
    }
    return sum;
}

inline FinanceManager::MovementRow FinanceManager::movementRow(FinanceTransaction* t, const FinanceTransaction* parent)
{
    // `parent` may be null. It supplies only missing accounts and the mark of an instalment plan;
    // amounts, date and type are the movement's own.
    const auto [origin, destination] = ownElseSeriesAccounts(t, parent);
    MovementRow row;
    row.transaction = t;
    row.origin = origin;
    row.destination = destination;
    row.date = t->date;
    row.amount = t->totalAmount;
    // Without a separate amount for the destination, the same figure goes to both sides.
    row.destinationAmount = t->destinationAmount.value_or(t->totalAmount);
    row.type = t->type();
    row.oneOff = !t->isFixed && t->installments <= 1;
    row.inReview = t->needsAccountReview.value_or(false) || t->needsCategoryReview.value_or(false);
    // True only for a confirmed occurrence whose series is a purchase in more than one instalment.
    row.planOccurrence = t->isConfirmedOccurrence && parent && parent->installments > 1;
    row.countsImmediately = t->countImmediately.value_or(false);
    return row;
}

std::vector<FinanceManager::MovementRow> FinanceManager::movementRows(const TransactionList& transactions, const ParentMap& parents,
    const FinanceAccount* account)
{
    std::vector<MovementRow> rows;
    for (FinanceTransaction* t : transactions) {
        const FinanceTransaction* parent = t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr;
        const auto [origin, destination] = effectiveAccounts(t, parent);
        // One test for both sides, so a movement gives at most one row here even if origin and
        // destination are the same account. Rows keep the list's order.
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
                // This relies on account numbers being handed out in sequence: a number equal to
                // the count of lists belongs to an account met just now, and adding one list makes
                // room for it.
                if (size_t(i) == m_lists.size())
                    m_lists.emplace_back();
                m_lists[size_t(i)].append(item);
            }
    }
    QHash<QUuid, QList<Item>> take()
    {
        QHash<QUuid, QList<Item>> out;
        out.reserve(m_numbers.count());
        // List i belongs to the account id at place i. The lists are moved out, so the groups are
        // used up after this call.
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
    // Records are remembered by address but cards by id, so a second record of the same card is
    // noted as seen without adding the card again.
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

// Defined outside the class because the unique_ptr can delete a State only where that type is
// complete.
FinanceManager::MovementGrouping::~MovementGrouping() = default;

FinanceManager::AccountMovements FinanceManager::MovementGrouping::finish(const TransactionList& movements, const ParentMap& parents,
    bool namedCardsOnly)
{
    // `movements` must be the list that was noted, in the same order: lists[k] is read as the
    // accounts of movements[k]. The noted lists are overwritten below.
    Q_ASSERT(movements.size() == qsizetype(m->lists.size()));
    AccountMovements out;
    NamedCards cards;
    for (FinanceAccount* account : m->sighted)
        cards.note(account);
    out.namedCards = cards.take();
    EngineAccountNumbers& numbers = m->numbers;
    // The named cards are already taken, so accounts numbered from here on, those inherited from a
    // series, are no longer recorded as sighted.
    numbers.firstSights = nullptr;
    std::vector<const FinanceTransaction*> occurrenceParents;
    occurrenceParents.reserve(m->occurrences.size());
    for (const size_t k : m->occurrences) {
        // Only movements with a parent id may be among the occurrences, since the id is read
        // directly.
        FinanceTransaction* t = movements[qsizetype(k)];
        const FinanceTransaction* parent = parents.isEmpty() ? nullptr : parents.value(*t->parentTransactionID);
        occurrenceParents.push_back(parent);
        // An occurrence with both accounts of its own keeps the lists noted for it. The others are
        // listed again, now with the series' accounts filling the gaps.
        if (parent && (!t->account || !t->destinationAccount)) {
            const auto [origin, destination] = effectiveAccounts(t, parent);
            m->lists[k] = numbers.listsFor(origin, destination);
        }
    }
    // Sized only now because listing the occurrences again may have numbered further accounts.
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
            // A list that is not kept becomes -1, so it takes no room and the filling loop below
            // passes over it.
            if (i >= 0 && !keep[size_t(i)])
                i = -1;
            if (i >= 0)
                ++next[size_t(i)];
        }
    // Turns the counts into starting places: counts of 3, 2 and 4 become starts 0, 3 and 5, with a
    // total of 9. Each range is stored as start and count before its count is overwritten.
    qsizetype total = 0;
    out.ranges.reserve(qsizetype(keep.size()));
    for (size_t i = 0; i < next.size(); ++i) {
        if (keep[i])
            out.ranges.insert(numbers.ids()[i], { total, next[i] });
        const qsizetype count = next[i];
        next[i] = total;
        total += count;
    }
    out.rows.resize(size_t(total));
    size_t occurrence = 0;
    for (size_t k = 0; k < m->lists.size(); ++k) {
        FinanceTransaction* t = movements[qsizetype(k)];
        const FinanceTransaction* parent = nullptr;
        // Occurrence indexes must rise, so that one cursor can pair each with its parent. The
        // cursor moves before the skip below; otherwise a skipped occurrence would block all later
        // ones.
        if (occurrence < m->occurrences.size() && m->occurrences[occurrence] == k)
            parent = occurrenceParents[occurrence++];
        const auto [first, second] = m->lists[k];
        if (first < 0 && second < 0)
            continue;
        const MovementRow row = movementRow(t, parent);
        // Writes at the account's next free place and moves it on, so each account's rows keep the
        // order of the movements. A movement between two kept accounts is stored once under each.
        if (first >= 0)
            out.rows[size_t(next[size_t(first)]++)] = row;
        if (second >= 0)
            out.rows[size_t(next[size_t(second)]++)] = row;
    }
    return out;
}

FinanceManager::AccountMovements FinanceManager::groupByAccount(const TransactionList& transactions, const ParentMap& parents)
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
    // A list already in order is left as it is, without moving any entry.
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
    // Uses the accounts the movements carry themselves. An occurrence that takes its accounts from
    // its series is not filed under them here.
    AccountGroups<FinanceTransaction*> groups;
    for (FinanceTransaction* t : transactions)
        groups.add(t->account, t->destinationAccount, t);
    return groups.take();
}

bool FinanceManager::isHiddenOccurrence(const Env& env, const FinanceTransaction* series, Date date)
{
    // The day key is formed only if the series hides something.
    return series->hiddenDates && !series->hiddenDates->isEmpty() && series->hiddenDates->contains(env.cal.dayKey(date));
}

qsizetype FinanceManager::countSeries(const Env& env, FinanceTransaction* series, Date upToDate, const ConfirmedOccurrenceMap& confirmed,
    bool includeUnconfirmed) const
{
    // The dates seriesDates lists, less the hidden ones, counted without listing them: the
    // occurrences before the limit are a prefix of the series, less the confirmed and hidden
    // days that fall on one of them. No step walks the span, however long it is.
    if (!series->isFixed)
        return 0;
    const RecurrenceFrequency frequency = series->recurrenceFrequency();
    const bool monthGranular = isMonthGranular(frequency);
    const RecurrenceInterval step = frequency.interval();
    // Intervals in months have their own count, which gives nothing if it meets a hidden key it
    // cannot read; the walk at the end then does the work.
    if (step.kind == RecurrenceInterval::Kind::months) {
        if (const auto counted = countMonthSeries(env, series, std::max<qint64>(1, step.value), upToDate, monthGranular, confirmed,
                includeUnconfirmed))
            return *counted;
    } else if (!monthGranular) {
        // All three bounds are exclusive, so the earliest one stands for them all.
        Date limit = !includeUnconfirmed && env.cutover < upToDate ? env.cutover : upToDate;
        if (series->endDate && *series->endDate < limit)
            limit = *series->endDate;
        if (step.kind == RecurrenceInterval::Kind::days) {
            const qint64 n = std::max<qint64>(1, step.value);
            const qint64 total = countDaySeries(env, series, n, limit);
            const Date startDay = env.startOfDay(series->date);
            return qsizetype(total - countExcluded(env, series, confirmed, [&](Date day) -> std::optional<Date> {
                // The occurrence on `day`, if there is one before the limit.
                const double span = std::round(day.timeIntervalSince(startDay) / 86400.0);
                // Written as a negation so that a span that is not a number is turned away too,
                // before the cast to an integer.
                if (!(span >= 0 && span <= double(maxDaySteps)))
                    return std::nullopt;
                const qint64 days = qint64(span);
                // With a step of 14 days, a day 28 days after the start is occurrence 2, and it is
                // deducted only if the total is above 2. A day 21 days after the start is no
                // occurrence, so it must not be deducted.
                if (days % n != 0 || days / n >= total)
                    return std::nullopt;
                return dayOccurrence(env, series, days / n, n);
            }));
        }
        const qsizetype total = countSemiMonthlySeries(env, series, limit);
        const Date startDay = env.startOfDay(series->date);
        const std::optional<Date> endDay = series->endDate ? std::optional(env.startOfDay(*series->endDate)) : std::nullopt;
        // The same bounds as in countSemiMonthlySeries, applied to one day. If they differed, a
        // day could be deducted that was never counted.
        return total - countExcluded(env, series, confirmed, [&](Date day) -> std::optional<Date> {
            for (const auto& c : env.semiMonthlyDays(env.startOfMonth(day)))
                if (c && env.startOfDay(*c) == day && *c < limit && !(day < startDay) && !(endDay && day >= *endDay))
                    return c;
            return std::nullopt;
        });
    }
    // What arithmetic does not cover is walked date by date, with the hidden days tested here as
    // well.
    qsizetype count = 0;
    walkSeries(env, series, upToDate, [&](Date c) {
        if (countsOccurrence(env, series, c, monthGranular, confirmed, includeUnconfirmed) && !isHiddenOccurrence(env, series, c))
            ++count;
        return true;
    });
    return count;
}

qsizetype FinanceManager::countExcluded(const Env& env, const FinanceTransaction* series, const ConfirmedOccurrenceMap& confirmed,
    const std::function<std::optional<Date>(Date)>& occurrenceOn)
{
    // Days named by a confirmed occurrence or a hidden key, each counted once.
    QSet<double> excluded;
    // Only days are looked at, not months, because countSeries comes here only for series that are
    // not month granular.
    if (const ConfirmedOccurrenceMap::Entry* entry = confirmed.entry(series->id))
        for (const double day : entry->days)
            if (const auto c = occurrenceOn(Date(day)); c && env.startOfDay(*c).timeIntervalSinceReferenceDate() == day)
                excluded.insert(day);
    if (series->hiddenDates) {
        for (const QString& key : *series->hiddenDates) {
            // Only "yyyy-MM-dd" keys can name an occurrence's day.
            const QStringList parts = key.split(QLatin1Char('-'));
            // The flags stay false unless the key has three parts, so any other shape is passed
            // over.
            bool ok[3] = { false, false, false };
            const int year = parts.size() == 3 ? parts[0].toInt(&ok[0]) : 0;
            const int month = parts.size() == 3 ? parts[1].toInt(&ok[1]) : 0;
            const int dayOfMonth = parts.size() == 3 ? parts[2].toInt(&ok[2]) : 0;
            if (!ok[0] || !ok[1] || !ok[2])
                continue;
            const auto day = env.cal.date(year, month, dayOfMonth);
            if (!day)
                continue;
            // The key is compared again in its written form. A key such as "2026-6-5" parses but
            // does not equal the calendar's key, so it hides nothing, just as in
            // isHiddenOccurrence.
            if (const auto c = occurrenceOn(env.startOfDay(*day)); c && env.cal.dayKey(*c) == key)
                excluded.insert(env.startOfDay(*c).timeIntervalSinceReferenceDate());
        }
    }
    return excluded.size();
}

std::optional<Date> FinanceManager::dayOccurrence(const Env& env, const FinanceTransaction* series, qint64 index, qint64 step)
{
    // Gives nothing if the number of days overflows or lies beyond maxDaySteps.
    const auto days = EngineCalendar::product(index, step);
    return days ? EngineCalendar::addingDays(env.cal, *days, series->date) : std::nullopt;
}

qint64 FinanceManager::countDaySeries(const Env& env, FinanceTransaction* series, qint64 step, Date limit) const
{
    // Occurrence i is the start plus i * step days, later for every larger i, so the ones
    // before the limit are a prefix: find its length from the span in days, then settle the
    // edge. Occurrences past the calendar's reach (maxDaySteps) are not formed.
    if (!(series->date < limit))
        return 0;
    // With such a step only the start itself is within reach, and it has just been found to be
    // before the limit.
    if (step > maxDaySteps)
        return 1;
    const qint64 cap = maxDaySteps / step;
    const auto before = [&](qint64 i) {
        const auto c = dayOccurrence(env, series, i, step);
        return c && *c < limit;
    };
    // The estimate from plain 24-hour days. From 1 June to 1 July with a step of 7, 30 / 7 gives
    // 4: occurrence 4 is 29 June, occurrence 5 is past the limit, and the count is 5.
    const double span = std::floor(limit.timeIntervalSince(series->date) / 86400.0 / double(step));
    // The span is held to the cap while still a double, since casting one too large for the
    // integer type is undefined.
    const qint64 guess = std::isfinite(span) ? std::clamp<qint64>(qint64(std::min(span, double(cap))), 0, cap) : cap;
    return prefixLength(guess, cap, before);
}

qsizetype FinanceManager::countSemiMonthlySeries(const Env& env, FinanceTransaction* series, Date limit) const
{
    // The 15th and the last day of each month from the start's month; the months between the
    // first and the last one that can hold a counted day count both.
    const Date startDay = env.startOfDay(series->date);
    const bool hasEnd = series->endDate.has_value();
    const Date endDay = hasEnd ? env.startOfDay(*series->endDate) : Date();
    const Date firstMonth = env.startOfMonth(series->date);
    // Counts one month's two candidates against every bound. Only the first and the last month
    // need this.
    const auto countIn = [&](Date month) {
        qsizetype n = 0;
        for (const auto& c : env.semiMonthlyDays(month))
            if (c && *c < limit && !(env.startOfDay(*c) < startDay) && !(hasEnd && env.startOfDay(*c) >= endDay))
                ++n;
        return n;
    };
    const int first = env.monthIndex(firstMonth);
    // The last month that matters is that of the limit or of the end day, whichever comes first.
    const int last = std::min(env.monthIndex(limit), hasEnd ? env.monthIndex(endDay) : std::numeric_limits<int>::max());
    if (last < first)
        return 0;
    qsizetype count = countIn(firstMonth);
    // Months strictly between the two lie wholly inside the bounds and give two days each. From 20
    // January to 10 April: January gives 1, April 0, and the 3 - 1 = 2 months between give 4, so 5
    // in all.
    if (last > first)
        count += countIn(env.cal.addingMonths(last - first, firstMonth)) + 2 * qsizetype(last - first - 1);
    return count;
}

std::optional<qsizetype> FinanceManager::countMonthSeries(const Env& env, FinanceTransaction* series, qint64 step, Date upToDate,
    bool monthGranular, const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed) const
{
    // Occurrence i is the start plus i steps of months, and occurrences grow with i, so the
    // ones before a limit are a prefix: find its length, then take out the confirmed and
    // hidden occurrences inside it.
    const Date start = series->date;
    // The end date, the cut-over and `upToDate` are all exclusive, so the smallest of them bounds
    // the series.
    Date limit = upToDate;
    if (series->endDate && *series->endDate < limit)
        limit = *series->endDate;
    if (!includeUnconfirmed && env.cutover < limit)
        limit = env.cutover;
    const qint64 cap = maxMonthSteps / step;
    const auto occurrence = [&](qint64 i) -> std::optional<Date> {
        const auto k = EngineCalendar::product(i, step);
        return k ? EngineCalendar::addingMonths(env.cal, *k, start) : std::nullopt;
    };
    const auto before = [&](qint64 i) {
        const auto c = occurrence(i);
        return c && *c < limit;
    };
    // A start that is not before the limit means no occurrences. It also ensures that `before`
    // holds for 0, which prefixLength needs.
    if (!before(0))
        return 0;
    const int startMonth = env.monthIndex(start);
    // The distance in months gives the guess. From 31 January to 1 June with a step of 1 it is 5:
    // occurrence 5 falls after the limit, occurrence 4 before it, so the total is 5 with no
    // halving.
    const qint64 guess = std::clamp<qint64>((qint64(env.monthIndex(limit)) - startMonth) / step, 0, cap);
    const qint64 total = prefixLength(guess, cap, before);

    // The occurrence falling in a month, if any.
    const auto indexInMonth = [&](int monthIndex) -> std::optional<qint64> {
        // With a step of 3 and a start in January, July is 6 months on and gives index 2, while
        // May is 4 months on and gives nothing. Indexes at or beyond the total were never counted,
        // so they must not be deducted.
        const qint64 offset = qint64(monthIndex) - startMonth;
        if (offset < 0 || offset % step != 0 || offset / step >= total)
            return std::nullopt;
        return offset / step;
    };
    QVarLengthArray<qint64, 16> excluded;
    if (const ConfirmedOccurrenceMap::Entry* entry = confirmed.entry(series->id)) {
        for (const double day : entry->days) {
            const auto i = indexInMonth(env.monthIndex(Date(day)));
            // The month only finds the candidate; the confirmed day must also be the occurrence's
            // own day.
            if (i && env.startOfDay(*occurrence(*i)).timeIntervalSinceReferenceDate() == day)
                excluded.append(*i);
        }
        // For month-granular series any confirmation in the month takes the occurrence out,
        // whatever its day. The same index may then be listed twice.
        if (monthGranular)
            for (const int month : entry->months)
                if (const auto i = indexInMonth(month))
                    excluded.append(*i);
    }
    if (series->hiddenDates) {
        for (const QString& key : *series->hiddenDates) {
            // Keys read "yyyy-MM-dd"; anything else is left to the walk.
            const QStringView text(key);
            // The search starts at the second character, so a minus sign before the year is not
            // taken for the separator.
            const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
            bool yearOk = false;
            bool monthOk = false;
            const int year = dash > 0 ? text.first(dash).toInt(&yearOk) : 0;
            // Reads at most two characters, and fewer if the text ends sooner, so a short key
            // cannot run past its end.
            const int month = dash > 0 ? text.sliced(dash + 1, std::min<qsizetype>(2, text.size() - dash - 1)).toInt(&monthOk) : 0;
            if (!yearOk || !monthOk || month < 1 || month > 12)
                return std::nullopt;
            const auto i = indexInMonth(year * 12 + month - 1);
            // For a series on the 5th, "2026-06-05" hides June's occurrence, while "2026-06-06"
            // finds the same month but does not match its key.
            if (i && env.cal.dayKey(*occurrence(*i)) == key)
                excluded.append(*i);
        }
    }
    // Repeats must stand side by side for std::unique to drop them. With a total of 6 and indexes
    // 2, 4 and 2, two distinct ones remain and the result is 4.
    std::sort(excluded.begin(), excluded.end());
    return qsizetype(total - (std::unique(excluded.begin(), excluded.end()) - excluded.begin()));
}

/*
 * Finds the next moment at which a movement deserves a reminder. nextUpcomingDueDate first rejects
 * movements that can't be due, then walks candidate days in ascending order, by instalment or by
 * recurrence interval. DueDaySearch decides whether a day is free and its reminder late enough.
 * For a series, `consider` adds the limits of the first and last day and tells the loop whether to
 * go on, answer or stop.
 */
#include "Notifications/NotificationManager.h"

#include "Engine/MovementStatus.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"

namespace {

// One search over a movement's candidate days: hidden and confirmed days are skipped, and a
// reminder falls at 09:00 of its day, strictly after `after`.
class DueDaySearch {
public:
    DueDaySearch(const FinanceTransaction& movement, Date after, const std::optional<QList<FinanceTransaction*>>& all,
        const std::optional<QHash<QUuid, QSet<Date>>>& confirmedByParent)
        : m_calendar(Calendar::current())
        , m_after(after)
    {
        // An empty set lets isSkipped leave out the day key work for movements that hide nothing.
        if (movement.hiddenDates && !movement.hiddenDates->isEmpty())
            m_hidden = QSet<QString>(movement.hiddenDates->begin(), movement.hiddenDates->end());
        if (confirmedByParent) {
            // The prepared map wins over the list, and a movement missing from it has no confirmed
            // days. Its dates must be starts of day, since that is what isSkipped looks up.
            m_confirmed = confirmedByParent->value(movement.id);
        } else if (all) {
            // The scheduled day counts, not the day of confirmation: an occurrence due on the 5th
            // and confirmed with a date of the 7th blocks the 5th.
            for (const FinanceTransaction* child : *all)
                if (child && child->isConfirmedOccurrence && child->parentTransactionID == movement.id)
                    m_confirmed.insert(m_calendar.startOfDay(child->scheduledDate.get().value_or(child->date)));
        }
    }

    const Calendar& calendar() const { return m_calendar; }
    bool isSkipped(Date day) const
    {
        return (!m_hidden.isEmpty() && m_hidden.contains(m_calendar.dayKey(day)))
            || (!m_confirmed.isEmpty() && m_confirmed.contains(m_calendar.startOfDay(day)));
    }
    std::optional<Date> reminderDateTime(Date day) const
    {
        const DateComponents parts = m_calendar.components(day);
        if (!parts.year || !parts.month || !parts.day)
            return std::nullopt;
        return m_calendar.date(*parts.year, *parts.month, *parts.day, NotificationManager::reminderHour);
    }
    // The reminder of `day` when it is free and later than `after`.
    std::optional<Date> answer(Date day) const
    {
        if (isSkipped(day))
            return std::nullopt;
        const std::optional<Date> at = reminderDateTime(day);
        // Strictly later, so passing the last reminder as `after` gives the following one and not
        // the same again.
        return at && *at > m_after ? at : std::nullopt;
    }
    Date after() const { return m_after; }

private:
    Calendar m_calendar;
    Date m_after;
    QSet<QString> m_hidden;
    QSet<Date> m_confirmed;
};

// What a loop does after testing a day: try the following one, return the reminder found, or give
// up because the series has ended.
enum class Step { next, answered, stop };

} // namespace

std::optional<NotificationManager::DueDate> NotificationManager::nextUpcomingDueDate(const FinanceTransaction& movement,
    std::optional<Date> afterDate, const std::optional<QList<FinanceTransaction*>>& allTransactions,
    const std::optional<QHash<QUuid, QSet<Date>>>& confirmedDatesByParentId)
{
    const Date after = afterDate.value_or(Date::now());
    const Calendar calendar = Calendar::current();
    // An absent completion flag counts as not completed, and an absent active flag as active.
    if (movement.isConfirmedOccurrence || movement.isCompleted.get().value_or(false)
        || !movement.isActive.get().value_or(true))
        return std::nullopt;
    const std::optional<Date> endDate = movement.endDate;
    // Compared by day, so a movement that ends today can still have a reminder later today.
    if (endDate && calendar.startOfDay(*endDate) < calendar.startOfDay(after))
        return std::nullopt;

    const DueDaySearch search(movement, after, allTransactions, confirmedDatesByParentId);
    const Date first = movement.date;

    if (!movement.isFixed) {
        // A one-off has a single candidate, tested only against `after`; hidden and confirmed days
        // are not consulted.
        if (MovementStatus::isOneOff(movement)) {
            const std::optional<Date> at = search.reminderDateTime(first);
            return at && *at > after ? std::optional<DueDate>(DueDate { *at, std::nullopt }) : std::nullopt;
        }
        // The first free instalment wins. With three instalments and the first one past, i = 1
        // answers as number 2 of 3. A count of zero gives no reminder.
        for (int i = 0; i < movement.installments; ++i) {
            const std::optional<Date> day = movement.installmentDate(i, calendar);
            if (!day)
                continue;
            if (const std::optional<Date> at = search.answer(*day))
                return DueDate { *at, InstallmentInfo { i + 1, movement.installments } };
        }
        return std::nullopt;
    }

    const Date firstDay = calendar.startOfDay(first);
    const std::optional<Date> endDay = endDate ? std::optional<Date>(calendar.startOfDay(*endDate)) : std::nullopt;
    std::optional<Date> found;
    // The candidate test of a series.
    const auto consider = [&](Date day) {
        // Stopping at the end day is right only because the loops offer days in ascending order.
        // Days before the start are passed over instead, as the semi-monthly loop can offer the
        // 15th for a series that begins on the 20th.
        const Date start = calendar.startOfDay(day);
        if (endDay && start > *endDay)
            return Step::stop;
        if (start < firstDay)
            return Step::next;
        found = search.answer(day);
        return found ? Step::answered : Step::next;
    };

    const RecurrenceInterval step = movement.recurrenceFrequency().interval();
    switch (step.kind) {
    case RecurrenceInterval::Kind::months: {
        // At least one month per step, which also keeps the division below away from zero.
        const qint64 m = std::max<qint64>(1, step.value);
        const qint64 diff = calendar.monthsBetween(first, after);
        // Jumps close to `after` but stays at least one step short, so no candidate is missed.
        // With m = 3 and diff = 10, k starts at 2, which is month 6; with m = 12 and diff = 20 it
        // starts at 0.
        qint64 k = 2 * m < diff ? (diff - m) / m : 0;
        // The bound ends the search when a long run of days is hidden or confirmed.
        for (int tries = 0; tries < 300; ++tries, ++k) {
            if (m * k > std::numeric_limits<int>::max())
                return std::nullopt;
            // Counted from `first` each time and not from the previous candidate, so a day
            // shortened by a brief month can't carry over into later ones.
            const Step result = consider(calendar.addingMonths(int(m * k), first));
            if (result == Step::stop)
                return std::nullopt;
            if (result == Step::answered)
                return DueDate { *found, std::nullopt };
        }
        return std::nullopt;
    }
    case RecurrenceInterval::Kind::days: {
        const qint64 n = std::max<qint64>(1, step.value);
        const qint64 diff = calendar.daysBetween(first, after);
        Date cursor = first;
        // The same jump in days: n = 14 and diff = 100 start at day 84. A jump too large for int
        // is left out, and the walk then begins at `first`.
        if (2 * n < diff && n * ((diff - n) / n) <= std::numeric_limits<int>::max())
            cursor = calendar.addingDays(int(n * ((diff - n) / n)), first);
        if (n > std::numeric_limits<int>::max())
            return std::nullopt;
        for (int tries = 0; tries < 500; ++tries) {
            const Step result = consider(cursor);
            if (result == Step::stop)
                return std::nullopt;
            if (result == Step::answered)
                return DueDate { *found, std::nullopt };
            cursor = calendar.addingDays(int(n), cursor);
        }
        return std::nullopt;
    }
    case RecurrenceInterval::Kind::semiMonthly: {
        Date month = calendar.startOfMonth(first);
        const int gap = calendar.monthsBetween(month, after);
        // Starts one month before the month of `after`: a gap of 10 begins at offset 9.
        if (gap > 2)
            month = calendar.addingMonths(gap - 1, month);
        for (int tries = 0; tries < 120; ++tries, month = calendar.addingMonths(1, month)) {
            const DateComponents parts = calendar.components(month);
            const std::optional<Date> fifteenth = parts.year && parts.month ? calendar.date(*parts.year, *parts.month, 15) : std::nullopt;
            if (!fifteenth)
                continue;
            // `month` is the first of its month, so one month on and one day back is the month's
            // last day, whatever its length. The 15th comes first to keep the days ascending.
            for (const Date day : { *fifteenth, calendar.addingDays(-1, calendar.addingMonths(1, month)) }) {
                const Step result = consider(day);
                if (result == Step::stop)
                    return std::nullopt;
                if (result == Step::answered)
                    return DueDate { *found, std::nullopt };
            }
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

/*
 * Derives the detail screen's numbers and choices from a movement, an instant and a calendar,
 * without changing the movement. Month counting in monthsElapsed feeds the instalment functions,
 * which differ in whether the purchase month itself counts. Series totals count the occurrences
 * from the start day up to the end day, by arithmetic for day steps and by walking the calendar
 * for month steps.
 */
#include "Views/TransactionDetail/TransactionDetailFigures.h"

#include <algorithm>

#include "Engine/EngineOccurrences.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/Calendar.h"

namespace TransactionDetailFigures {

namespace {

// A series of a few centuries is the most a stored record can sensibly describe.
constexpr int maxListedMonths = 12 * 400;

} // namespace

// 31 January to 1 February gives 1, and 1 to 31 January gives 0. A `from` in a later month than
// `now` gives a negative number, so callers that need a count clamp it.
int monthsElapsed(Date from, Date now, const Calendar& calendar)
{
    const DateComponents a = calendar.components(from);
    const DateComponents b = calendar.components(now);
    return (b.year.value_or(0) - a.year.value_or(0)) * 12 + (b.month.value_or(0) - a.month.value_or(0));
}

// The extra one is the purchase month: bought in January and asked in March gives 2 + 1 = 3. The
// cap at installments is applied last, so it wins over the minimum of 1.
int installmentsElapsed(const FinanceTransaction& movement, Date now, const Calendar& calendar)
{
    return std::min(std::max(monthsElapsed(movement.date, now, calendar) + 1, 1), movement.installments.get());
}

InstallmentMetrics installmentMetrics(const FinanceTransaction& movement, Date now, const Calendar& calendar, int awaitingConfirmation)
{
    InstallmentMetrics m;
    // The raw difference: it can be negative or exceed the number of instalments, unlike the
    // clamped count handed to the engine below.
    m.diff = monthsElapsed(movement.date, now, calendar);
    m.startMonthStr = capitalizingFirstLetterOfMonths(formatDate(movement.date, QStringLiteral("MMMM yyyy")));
    const auto progress = EngineOccurrences::instalmentProgress(movement, installmentsElapsed(movement, now, calendar), awaitingConfirmation);
    m.paid = progress.paid;
    m.remainingAmount = progress.remaining;
    m.isFinished = m.paid >= movement.installments && m.remainingAmount <= 0;
    return m;
}

std::optional<FixedMetrics> fixedMetrics(const FinanceTransaction& movement, Date now, const Calendar& calendar)
{
    if (!movement.endDate)
        return std::nullopt;
    FixedMetrics m;
    const Date start = calendar.startOfDay(movement.date);
    const Date endDay = calendar.startOfDay(*movement.endDate);
    const Date today = calendar.startOfDay(now);
    // No day fits between start and end, so the result is all zeros, not the empty optional that
    // means "no end date".
    if (endDay <= start)
        return m;

    // The start day is included and endDay is not; an occurrence that falls today still counts as
    // remaining.
    auto count = [&](Date day) {
        if (day < start || day >= endDay)
            return;
        ++m.occurrences;
        if (day >= today)
            ++m.remainingOccurrences;
    };
    const RecurrenceInterval step = movement.recurrenceFrequency().interval();
    switch (step.kind) {
    case RecurrenceInterval::Kind::days: {
        // Whole days by the calendar, without walking them one by one.
        const qint64 n = std::max<qint64>(1, step.value);
        const qint64 span = calendar.daysBetween(start, endDay);
        // Day 0 is an occurrence, then one every n days: a span of 28 with n = 7 gives 27 / 7 + 1
        // = 4, on days 0, 7, 14 and 21.
        m.occurrences = span > 0 ? int((span - 1) / n + 1) : 0;
        const qint64 toToday = calendar.daysBetween(start, today);
        // Rounds up to the first occurrence on or after today: 8 days in with n = 7 gives 14 / 7 =
        // 2, so 2 of those 4 remain.
        const qint64 firstRemaining = toToday <= 0 ? 0 : (toToday + n - 1) / n;
        m.remainingOccurrences = int(std::max<qint64>(0, m.occurrences - firstRemaining));
        break;
    }
    case RecurrenceInterval::Kind::months: {
        const int n = int(std::clamp<qint64>(step.value, 1, maxListedMonths));
        for (int k = 0; k <= maxListedMonths; k += n) {
            // Counted from the start, not from the previous date, so a day shortened by a short
            // month does not carry over to the later ones.
            const Date d = k == 0 ? start : calendar.addingMonths(k, start);
            if (k > 0 && d == start)
                break;
            const Date day = calendar.startOfDay(d);
            if (day >= endDay)
                break;
            count(day);
        }
        break;
    }
    // Each month gives its 15th and its last day, and `count` drops those before the start. From
    // 10 January to an end date of 1 March that is 4 occurrences.
    case RecurrenceInterval::Kind::semiMonthly: {
        Date cursor = calendar.startOfMonth(start);
        for (int guard = 0; cursor < endDay && guard <= maxListedMonths; ++guard) {
            const DateComponents parts = calendar.components(cursor);
            if (const auto fifteenth = calendar.date(parts.year.value_or(0), parts.month.value_or(1), 15))
                count(*fifteenth);
            const Date next = calendar.addingMonths(1, cursor);
            if (next <= cursor)
                break;
            count(calendar.startOfDay(calendar.addingDays(-1, next)));
            cursor = next;
        }
        break;
    }
    }
    m.totalAmount = m.occurrences * movement.totalAmount;
    m.remainingAmount = m.remainingOccurrences * movement.totalAmount;
    return m;
}

// Whole days are compared, so an occurrence at any hour of today is confirmed at once.
ConfirmRoute confirmRoute(Date target, Date now, const Calendar& calendar)
{
    const Date targetDay = calendar.startOfDay(target);
    const Date today = calendar.startOfDay(now);
    if (targetDay > today)
        return ConfirmRoute::advanceAlert;
    if (targetDay == today)
        return ConfirmRoute::confirmNow;
    return ConfirmRoute::dateDialog;
}

// The order of the tests is the priority: a fixed movement awaiting confirmation shows pending,
// not recurring. isAutomated counts only for a non-fixed movement with fewer than two instalments.
StatusBadge statusBadge(bool isForecast, bool isPendingConfirmation, bool isFixed, int installments, bool isAutomated)
{
    if (isForecast)
        return StatusBadge::forecast;
    if (isPendingConfirmation)
        return StatusBadge::pending;
    if (isFixed)
        return StatusBadge::recurring;
    if (installments < 2)
        return isAutomated ? StatusBadge::automatic : StatusBadge::none;
    return StatusBadge::installments;
}

QString statusBadgeName(StatusBadge badge)
{
    switch (badge) {
    case StatusBadge::forecast:
        return QStringLiteral("forecast");
    case StatusBadge::pending:
        return QStringLiteral("pending");
    case StatusBadge::recurring:
        return QStringLiteral("recurring");
    case StatusBadge::automatic:
        return QStringLiteral("automatic");
    case StatusBadge::installments:
        return QStringLiteral("installments");
    case StatusBadge::none:
        break;
    }
    return {};
}

// With a price of 1200, instalments of 100, 3 months elapsed and 150 advanced, covered is 450 and
// the result 750. The purchase month adds nothing here, unlike in installmentsElapsed.
double maxAdvance(const FinanceTransaction& purchase, Date now, const Calendar& calendar)
{
    const int paid = std::max(0, std::min(monthsElapsed(purchase.date, now, calendar), purchase.installments.get()));
    const double covered = paid * purchase.installmentAmount() + purchase.advancedPaymentsTotal.value_or(0);
    return std::max(0.0, purchase.totalAmount - covered);
}

int installmentsAlreadyDue(const FinanceTransaction& purchase, Date now, const Calendar& calendar)
{
    return std::max(0, std::min(monthsElapsed(purchase.date, now, calendar), purchase.installments.get()));
}

ConfirmedIndex indexConfirmedChildren(const QList<FinanceTransaction*>& movements)
{
    ConfirmedIndex index;
    for (const FinanceTransaction* t : movements) {
        // scheduledDate goes first, so an occurrence due on 31 March and confirmed in April still
        // settles March. One without a parent has no key and is left out.
        if (t->isConfirmedOccurrence && t->parentTransactionID)
            index[*t->parentTransactionID].append({ t->id, t->scheduledDate.value_or(t->date) });
    }
    return index;
}

} // namespace TransactionDetailFigures

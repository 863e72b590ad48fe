/*
 * Checks which day and hour a movement's next reminder falls on. The fixture stores movements,
 * passes all of them with a reference moment to the due-date search and compares the day, the hour
 * and the instalment found. The cases go from plain stepping through skipped days to one-offs,
 * instalments and a clock change. The search answers with a moment strictly later than the
 * reference, at 09:00 local time, or with nothing.
 */
#include <gtest/gtest.h>

#include "Engine/StoreFixture.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"

namespace {

using DueDate = NotificationManager::DueDate;
using Info = NotificationManager::InstallmentInfo;

class DueDateTest : public StoreTest {
protected:
    // Reads the stored movements again on every call, so a child added or edited between two calls
    // counts in the second. With no table given, the confirmed days are worked out from those
    // movements.
    std::optional<DueDate> next(const FinanceTransaction& t, Date after, std::optional<QHash<QUuid, QSet<Date>>> table = std::nullopt)
    {
        return NotificationManager::nextUpcomingDueDate(t, after, all(), table);
    }
    DueDate at9(int y, int m, int d, std::optional<Info> info = std::nullopt) const { return { at(y, m, d, 9), info }; }
    // Books a confirmed occurrence under its parent. Without a scheduled date the day of `date` is
    // the one taken as settled; with one, the scheduled day is.
    FinanceTransaction* confirmedChild(const FinanceTransaction& parent, Date date, std::optional<Date> scheduled = std::nullopt)
    {
        auto* child = movement(QStringLiteral("hijo"), 10, date, TransactionType::expense);
        child->isConfirmedOccurrence = true;
        child->parentTransactionID = parent.id;
        child->scheduledDate = scheduled;
        return child;
    }
};

TEST_F(DueDateTest, SeriesStepToTheirNextFreeDayAtNine)
{
    struct Case {
        const char* name;
        RecurrenceFrequency frequency;
        Date first, after;
        std::optional<DueDate> expected;
    };
    // Every 3 weeks from 1 January runs 1 January, 22 January, 12 February, so the first day after
    // 1 February is the 12th. The semi-monthly rows land on the 15th and on the last day of the
    // month: a start on the 20th gives 31 May, not 20 May.
    const Case cases[] = {
        { "month end clamps", RecurrenceFrequency::monthly, at(2026, 1, 31), at(2026, 2, 10, 12), at9(2026, 2, 28) },
        { "same day, before nine", RecurrenceFrequency::monthly, at(2026, 1, 10), at(2026, 3, 10, 8, 59), at9(2026, 3, 10) },
        { "same day, at nine exactly", RecurrenceFrequency::monthly, at(2026, 1, 10), at(2026, 3, 10, 9), at9(2026, 4, 10) },
        { "an old series skips ahead", RecurrenceFrequency::monthly, at(2010, 5, 31), at(2026, 6, 1), at9(2026, 6, 30) },
        { "quarterly", RecurrenceFrequency::quarterly, at(2026, 1, 15), at(2026, 5, 1), at9(2026, 7, 15) },
        { "not started yet", RecurrenceFrequency::monthly, at(2026, 9, 3), at(2026, 5, 1), at9(2026, 9, 3) },
        { "weekly", RecurrenceFrequency::weekly, at(2026, 5, 4), at(2026, 5, 20), at9(2026, 5, 25) },
        { "daily, old", RecurrenceFrequency::daily, at(2020, 1, 1), at(2026, 5, 20, 10), at9(2026, 5, 21) },
        { "every 3 weeks", RecurrenceFrequency::customEvery(3, RecurrenceUnit::week), at(2026, 1, 1), at(2026, 2, 1), at9(2026, 2, 12) },
        { "semi-monthly from the 20th", RecurrenceFrequency::semiMonthly, at(2026, 5, 20), at(2026, 5, 20), at9(2026, 5, 31) },
        { "semi-monthly, later month", RecurrenceFrequency::semiMonthly, at(2024, 1, 20), at(2026, 2, 16), at9(2026, 2, 28) },
        { "semi-monthly, the 15th", RecurrenceFrequency::semiMonthly, at(2024, 1, 20), at(2026, 3, 1), at9(2026, 3, 15) },
    };
    for (const Case& c : cases) {
        auto* t = series(QString::fromUtf8(c.name), 100, c.first, TransactionType::expense, c.frequency);
        EXPECT_EQ(next(*t, c.after), c.expected) << c.name;
        // The row's series leaves the store before the next one, so each search sees a single
        // series.
        ctx().remove(t);
    }
}

TEST_F(DueDateTest, HiddenConfirmedAndEndedDaysAreSkipped)
{
    auto* rent = series(QStringLiteral("Renta"), 100, at(2026, 1, 25), TransactionType::expense, RecurrenceFrequency::monthly);
    const Date after = at(2026, 5, 20);
    EXPECT_EQ(next(*rent, after), at9(2026, 5, 25));

    auto* child = confirmedChild(*rent, at(2026, 5, 25, 18));
    EXPECT_EQ(next(*rent, after), at9(2026, 6, 25)) << "already confirmed this month";
    child->date = at(2026, 5, 22);
    child->scheduledDate = at(2026, 5, 25, 9);
    EXPECT_EQ(next(*rent, after), at9(2026, 6, 25)) << "the scheduled day counts, not the day it was booked";
    // A table, when given, replaces the movements.
    EXPECT_EQ(next(*rent, after, QHash<QUuid, QSet<Date>> {}), at9(2026, 5, 25));
    // The table is keyed by the series' id and holds days at midnight, yet it blocks reminders at
    // nine: the match is by day, not by moment. With May and June taken, July is next.
    EXPECT_EQ(next(*rent, after, QHash<QUuid, QSet<Date>> { { rent->id, { at(2026, 5, 25), at(2026, 6, 25) } } }), at9(2026, 7, 25));

    // May is still settled by the child and June is now hidden, which leaves 25 July. An end on 1
    // July then cuts that off as well.
    rent->hiddenDates = QStringList { QStringLiteral("2026-06-25") };
    EXPECT_EQ(next(*rent, after), at9(2026, 7, 25));
    rent->endDate = at(2026, 7, 1);
    EXPECT_EQ(next(*rent, after), std::nullopt) << "the end falls before the next free day";
    rent->endDate = at(2026, 5, 19);
    EXPECT_EQ(next(*rent, after), std::nullopt) << "ended yesterday";

    auto* weekly = series(QStringLiteral("Clase"), 50, at(2026, 5, 4), TransactionType::expense, RecurrenceFrequency::weekly);
    weekly->hiddenDates = QStringList { QStringLiteral("2026-05-25") };
    EXPECT_EQ(next(*weekly, after), at9(2026, 6, 1));
    weekly->isActive = false;
    EXPECT_EQ(next(*weekly, after), std::nullopt);
    weekly->isActive = true;
    weekly->isCompleted = true;
    EXPECT_EQ(next(*weekly, after), std::nullopt);
    EXPECT_EQ(next(*child, at(2026, 1, 1)), std::nullopt) << "an occurrence has no reminder of its own";

    // More hidden months than the search looks at: no reminder.
    auto* old = series(QStringLiteral("Viejo"), 10, at(2026, 1, 1), TransactionType::expense, RecurrenceFrequency::monthly);
    QStringList hidden;
    // The 301 hidden months run from January 2026 to January 2051. February 2051 would be free,
    // but the search gives up before it reaches that month, which bounds its work.
    for (int k = 0; k < 301; ++k)
        hidden.append(cal.dayKey(cal.addingMonths(k, at(2026, 1, 1))));
    old->hiddenDates = hidden;
    EXPECT_EQ(next(*old, at(2025, 12, 1)), std::nullopt);
}

TEST_F(DueDateTest, OneOffsAndInstalments)
{
    auto* once = movement(QStringLiteral("Cita"), 10, at(2026, 5, 20, 8), TransactionType::expense);
    EXPECT_EQ(next(*once, at(2026, 5, 20, 8, 30)), at9(2026, 5, 20));
    EXPECT_EQ(next(*once, at(2026, 5, 20, 9)), std::nullopt) << "strictly later";
    once->hiddenDates = QStringList { QStringLiteral("2026-05-20") };
    EXPECT_EQ(next(*once, at(2026, 5, 20, 8, 30)), at9(2026, 5, 20)) << "a one-off ignores hidden days";

    auto* phone = movement(QStringLiteral("Teléfono"), 600, at(2026, 2, 13), TransactionType::expense);
    phone->installments = 6;
    // Counting from 13 February, June holds the fifth of six instalments and July the sixth, so
    // confirming June moves the answer to 6 of 6.
    EXPECT_EQ(next(*phone, at(2026, 5, 20)), at9(2026, 6, 13, Info { 5, 6 }));
    confirmedChild(*phone, at(2026, 6, 13));
    EXPECT_EQ(next(*phone, at(2026, 5, 20)), at9(2026, 7, 13, Info { 6, 6 }));
    EXPECT_EQ(next(*phone, at(2026, 8, 1)), std::nullopt) << "every instalment is past";

    auto* fixed = series(QStringLiteral("Fijo"), 300, at(2026, 5, 1), TransactionType::expense, RecurrenceFrequency::monthly);
    fixed->installments = 3;
    EXPECT_EQ(next(*fixed, at(2026, 5, 20)), at9(2026, 6, 1)) << "a series never says an instalment";
}

TEST_F(DueDateTest, NineOClockHoldsAcrossADaylightSavingChange)
{
    // New York springs forward on 8 March 2026 and falls back on 1 November.
    Clock::pinTimeZone(QStringLiteral("America/New_York"));
    const Calendar ny(QStringLiteral("America/New_York"));
    auto* t = movement(QStringLiteral("Seguro"), 10, *ny.date(2026, 3, 1), TransactionType::expense);
    t->isFixed = true;
    t->setRecurrenceFrequency(RecurrenceFrequency::weekly);
    // The first step from 1 March lands on 8 March, the day the clocks change. Seven times 24
    // hours after 09:00 on 1 March would be 10:00 there, so the step has to go by calendar day.
    const auto due = NotificationManager::nextUpcomingDueDate(*t, *ny.date(2026, 3, 2), all());
    ASSERT_TRUE(due);
    EXPECT_EQ(due->date, *ny.date(2026, 3, 8, 9));
    EXPECT_EQ(ny.components(due->date).hour, 9);
}

} // namespace

/*
 * Checks Calendar against fixed answers, mostly written as wall time. Typically at builds an
 * instant from parts, a calendar method moves it, and describe turns the result back into text.
 * Both directions go through a calendar, so an offset wrong both ways could cancel out; the checks
 * on epoch seconds hold the offset itself. The last test walks a year hour by hour against Qt's
 * QTimeZone, with the arithmetic on and off.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestEnvironment.h"

namespace {

const Calendar mx(QStringLiteral("America/Mexico_City"));
const Calendar ny(QStringLiteral("America/New_York"));

// Dereferences the optional that date returns, so it may only be given parts that yield a date.
// Out-of-range parts such as month 13 do, by carrying.
Date at(const Calendar& cal, int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return *cal.date(y, m, d, h, min, s);
}

QString describe(const Calendar& cal, Date date)
{
    const auto p = cal.components(date);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", *p.year, *p.month, *p.day, *p.hour, *p.minute, *p.second);
}

} // namespace

// The two epochs are 11323 days apart, 31 years with 8 leap days, and 11323 times 86400 is
// 978307200. The Mexico City value is midnight UTC, 1735689600, plus six hours.
TEST(Calendar, ReferenceDateIsTheStartOf2001InUtc)
{
    const Calendar utc(QStringLiteral("UTC"));
    EXPECT_EQ(at(utc, 2001, 1, 1).timeIntervalSinceReferenceDate(), 0.0);
    EXPECT_EQ(Date(0).timeIntervalSince1970(), 978307200.0);
    // Mexico City is UTC-6 all year since 2022.
    EXPECT_EQ(at(mx, 2025, 1, 1).timeIntervalSince1970(), 1735711200.0);
}

TEST(Calendar, BuildingFromPartsCarriesOutOfRangeValues)
{
    struct Case {
        int y, m, d, h;
        const char* expected;
    };
    // Month 13 becomes January of the next year and month 0 December of the one before. Days run
    // on from the month's start, so 30 February 2025, two past the 28th, is 2 March.
    const Case cases[] = {
        { 2025, 4, 31, 0, "2025-05-01 00:00:00" },
        { 2025, 3, 0, 0, "2025-02-28 00:00:00" },
        { 2024, 3, 0, 0, "2024-02-29 00:00:00" },
        { 2025, 13, 1, 0, "2026-01-01 00:00:00" },
        { 2025, 0, 15, 0, "2024-12-15 00:00:00" },
        { 2025, 1, 31, 24, "2025-02-01 00:00:00" },
        { 2025, 2, 30, 0, "2025-03-02 00:00:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(mx, at(mx, c.y, c.m, c.d, c.h)), QString::fromLatin1(c.expected)) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Calendar, AddingMonthsClampsToTheMonthEnd)
{
    struct Case {
        int y, m, d, months;
        const char* expected;
    };
    // Where building from parts carries, adding months shortens the day to fit. The sum is made in
    // one step: 31 January plus 2 is 31 March, whereas going by way of 28 February would end on
    // the 28th.
    const Case cases[] = {
        { 2025, 1, 31, 1, "2025-02-28 10:30:00" },
        { 2024, 1, 31, 1, "2024-02-29 10:30:00" },
        { 2025, 3, 31, 1, "2025-04-30 10:30:00" },
        { 2025, 3, 31, -1, "2025-02-28 10:30:00" },
        { 2025, 1, 31, 2, "2025-03-31 10:30:00" },
        { 2025, 12, 15, 1, "2026-01-15 10:30:00" },
        { 2024, 2, 29, 12, "2025-02-28 10:30:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(mx, mx.addingMonths(c.months, at(mx, c.y, c.m, c.d, 10, 30))), QString::fromLatin1(c.expected))
            << c.y << "-" << c.m << "-" << c.d << " + " << c.months;
}

TEST(Calendar, StartOfDayAndMonthAndDayArithmetic)
{
    const Date afternoon = at(mx, 2025, 7, 19, 15, 42, 7);
    EXPECT_EQ(describe(mx, mx.startOfDay(afternoon)), "2025-07-19 00:00:00");
    EXPECT_EQ(describe(mx, mx.startOfMonth(afternoon)), "2025-07-01 00:00:00");
    // 23:00 on 31 December in Mexico City is already 1 January in UTC, so taking the month from
    // UTC would give February.
    EXPECT_EQ(describe(mx, mx.startOfNextMonth(at(mx, 2025, 12, 31, 23))), "2026-01-01 00:00:00");
    EXPECT_EQ(describe(mx, mx.addingDays(13, afternoon)), "2025-08-01 15:42:07");
    EXPECT_EQ(describe(mx, mx.addingDays(-19, afternoon)), "2025-06-30 15:42:07");
    EXPECT_EQ(describe(mx, mx.settingTime(23, 59, 59, afternoon)), "2025-07-19 23:59:59");
    EXPECT_EQ(mx.daysInMonth(2024, 2), 29);
    EXPECT_EQ(mx.daysInMonth(2025, 2), 28);
    EXPECT_EQ(mx.daysInMonth(afternoon), 31);
    EXPECT_EQ(mx.dayKey(afternoon), "2025-07-19");
    EXPECT_EQ(mx.monthKey(afternoon), "2025-07");
    EXPECT_EQ(mx.component(CalendarComponent::Weekday, afternoon), 7); // a Saturday
}

TEST(Calendar, WholeDaysBetweenInstantsAreTruncated)
{
    struct Case {
        Date from, to;
        int days;
    };
    // Truncation goes toward zero both ways: from 2 January 09:00 back to 1 January 10:00 is 23
    // hours, which gives 0 and not -1. Crossing midnight alone adds nothing, as the two-minute
    // case shows.
    const Case cases[] = {
        { at(mx, 2025, 1, 1, 10), at(mx, 2025, 1, 2, 9), 0 },
        { at(mx, 2025, 1, 1, 10), at(mx, 2025, 1, 2, 10), 1 },
        { at(mx, 2025, 1, 1), at(mx, 2025, 3, 1), 59 },
        { at(mx, 2025, 1, 2, 9), at(mx, 2025, 1, 1, 10), 0 },
        { at(mx, 2025, 1, 3), at(mx, 2025, 1, 1), -2 },
        { at(mx, 2024, 12, 31, 23, 59), at(mx, 2025, 1, 1, 0, 1), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(mx.daysBetween(c.from, c.to), c.days) << describe(mx, c.from).toStdString() << " -> " << describe(mx, c.to).toStdString();
    // Two months from 31 January would be 31 March, so 30 March completes only one.
    EXPECT_EQ(mx.monthsBetween(at(mx, 2025, 1, 31), at(mx, 2025, 3, 30)), 1);
    EXPECT_EQ(mx.monthsBetween(at(mx, 2025, 1, 15), at(mx, 2026, 1, 15)), 12);
}

TEST(Calendar, DaylightSavingGapsAndDaysFollowWallTime)
{
    // 2025-03-09 02:30 does not exist in New York: it resolves forward to 03:30 EDT.
    const Date gap = at(ny, 2025, 3, 9, 2, 30);
    // With the offset from before the change, UTC-5, 02:30 is 07:30 UTC; read back at UTC-4 that
    // is 03:30.
    EXPECT_EQ(describe(ny, gap), "2025-03-09 03:30:00");
    EXPECT_EQ(gap.timeIntervalSince1970(), 1741505400.0);

    // A calendar day across the change is 23 hours, but still one day.
    const Date before = at(ny, 2025, 3, 8, 12);
    const Date after = ny.addingDays(1, before);
    EXPECT_EQ(describe(ny, after), "2025-03-09 12:00:00");
    EXPECT_EQ(after.timeIntervalSince(before), 23 * 3600.0);
    // Elapsed time alone would truncate 23 of 24 hours to 0; counting by wall time gives the full
    // day.
    EXPECT_EQ(ny.daysBetween(before, after), 1);

    // The autumn change makes a 25-hour day.
    EXPECT_EQ(ny.startOfDay(at(ny, 2025, 11, 3, 8)).timeIntervalSince(ny.startOfDay(at(ny, 2025, 11, 2, 8))), 25 * 3600.0);
}

TEST(Calendar, CurrentFollowsTheClockTimeZone)
{
    testing_support::PinnedClock pinned(Date::fromTimeIntervalSince1970(1735711200.0), QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(Calendar::current().timeZoneId(), "Asia/Tokyo");
    EXPECT_EQ(Date::now().timeIntervalSince1970(), 1735711200.0);
    EXPECT_EQ(Calendar::current().dayKey(Date::now()), "2025-01-01");
    Clock::advance(86400);
    EXPECT_EQ(Calendar::current().dayKey(Date::now()), "2025-01-02");
}

TEST(Calendar, OffsetsFollowTheSystemZoneDatabaseOverAWholeYear)
{
    // Mexico City dropped daylight saving time in 2022, Ciudad Juárez got its own rules in
    // 2022, Santiago and New York still change their clocks twice a year; the last ones keep one
    // offset for good.
    const char* const zones[] = { "America/Mexico_City", "America/Ciudad_Juarez", "America/Santiago", "America/New_York",
        "Europe/London", "UTC", "UTC+05:30", "UTC-03:00" };
    for (const char* name : zones) {
        const QTimeZone system(name);
        ASSERT_TRUE(system.isValid()) << name;
        for (const bool arithmetic : { true, false }) {
            Calendar cal { QString::fromLatin1(name) };
            cal.setArithmeticEnabled(arithmetic);
            const qint64 start = QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
            int mismatches = 0;
            // Hourly steps make 8760 instants, on both sides of each change. Three mismatches end
            // the walk for that zone and mode.
            for (qint64 t = start; t < start + 365 * 86400 && mismatches < 3; t += 3600) {
                const QDateTime wall = QDateTime::fromSecsSinceEpoch(t, system);
                const auto p = cal.components(Date::fromTimeIntervalSince1970(double(t)));
                const QString got = QString::asprintf("%04d-%02d-%02d %02d:%02d", *p.year, *p.month, *p.day, *p.hour, *p.minute);
                const QString expected = wall.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
                // A wall time that names one instant builds back to it.
                const bool unique = system.offsetFromUtc(wall.addSecs(-7200)) == system.offsetFromUtc(wall.addSecs(7200));
                const double built = cal.date(wall.date().year(), wall.date().month(), wall.date().day(), wall.time().hour(),
                                            wall.time().minute())
                                         ->timeIntervalSince1970();
                // The reading is compared at every step, the way back only where the offset is the
                // same two hours before and after. In New York 01:00 on 2 November comes at 05:00
                // and again at 06:00 UTC, and date can return just one of them.
                if (got != expected || (unique && built != double(t))) {
                    ++mismatches;
                    ADD_FAILURE() << name << (arithmetic ? "" : " (ICU)") << " at " << t << ": " << got.toStdString() << " vs "
                                  << expected.toStdString() << ", built " << qint64(built);
                }
            }
        }
    }
    // A 09:00 reminder in Mexico City on 1 May 2025 is 15:00 UTC.
    EXPECT_EQ(at(mx, 2025, 5, 1, 9).timeIntervalSince1970(), 1746111600.0);
    // 06:00 UTC is midnight at UTC-6, so one second less already belongs to 30 April.
    EXPECT_EQ(mx.dayKey(Date::fromTimeIntervalSince1970(1746079200.0)), "2025-05-01"); // 00:00 local
    EXPECT_EQ(mx.dayKey(Date::fromTimeIntervalSince1970(1746079199.0)), "2025-04-30");
}

/*
 * Checks the figures shown on the transaction detail screen: instalment progress, totals of a
 * fixed series, the confirmation route, the status badge and the largest possible advance. Fixture
 * helpers build a purchase or a series in memory, and the functions receive its data with the
 * pinned time and the calendar. Tables of cases hold the expected results, most of them worked out
 * for that pinned day, so moving it means recomputing them.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestEnvironment.h"
#include "Views/TransactionDetail/TransactionDetailFigures.h"

using namespace TransactionDetailFigures;

namespace {

// Now is noon of 15 June 2026 in Mexico City.
class DetailFigures : public ::testing::Test {
protected:
    // The result is dereferenced at once, so the arguments must form a date that exists. Cases
    // about the edge of a day pass hour 0 or 23 instead of the default noon.
    static Date on(int year, int month, int day, int hour = 12) { return *Calendar::current().date(year, month, day, hour); }
    static std::shared_ptr<FinanceTransaction> purchase(double total, int installments, Date date, std::optional<double> advanced = std::nullopt)
    {
        FinanceTransaction::Params p;
        p.totalAmount = total;
        p.installments = installments;
        p.date = date;
        auto t = std::make_shared<FinanceTransaction>(p);
        t->advancedPaymentsTotal = advanced;
        return t;
    }
    // The end date is exclusive: an end of 1 June at hour 0 makes 31 May the last day. nullopt
    // gives an open-ended series.
    static std::shared_ptr<FinanceTransaction> series(double amount, Date start, std::optional<Date> end, RecurrenceFrequency frequency)
    {
        FinanceTransaction::Params p;
        p.totalAmount = amount;
        p.date = start;
        p.isFixed = true;
        p.recurrenceFrequency = frequency;
        auto t = std::make_shared<FinanceTransaction>(p);
        t->endDate = end;
        return t;
    }
    // GoogleTest builds a new fixture for each test, so as a member the pin covers the whole body,
    // including the dates in its case table.
    testing_support::PinnedClock clock;
};

// One instalment is 600 / 12 = 50. diff counts calendar months since the purchase, and the current
// month's instalment counts as paid, so paid is diff + 1 kept between 1 and 12, less those
// waiting. July 2025 gives diff 11 and paid 12; with two waiting, paid is 10 and 2 x 50 = 100 is
// owed.
TEST_F(DetailFigures, InstallmentMetricsBeforeDuringAndAfterThePurchaseMonths)
{
    struct Case {
        const char* name;
        Date date;
        std::optional<double> advanced;
        int diff;
        int paid;
        double remaining;
        bool finished;
        int waiting = 0;
    };
    // Advances lower the amount owed, not the count. April gives 3 paid and 600 - 150 = 450 left;
    // 500 in advances takes that to 0, not to -50, and the purchase is still not finished.
    const Case cases[] = {
        { "purchase month", on(2026, 6, 3), {}, 0, 1, 550, false },
        { "eleven months later", on(2025, 7, 10), {}, 11, 12, 0, true },
        { "two years later", on(2024, 6, 10), {}, 24, 12, 0, true },
        { "dated next month", on(2026, 7, 10), {}, -1, 1, 550, false },
        { "advances cover the rest early", on(2026, 4, 10), 500.0, 2, 3, 0, false },
        // Instalments waiting for their confirmation are owed, not paid.
        { "purchase month, its instalment waiting", on(2026, 6, 3), {}, 0, 0, 600, false, 1 },
        { "eleven months later, two waiting", on(2025, 7, 10), {}, 11, 10, 100, false, 2 },
    };
    for (const Case& c : cases) {
        const auto t = purchase(600, 12, c.date, c.advanced);
        const InstallmentMetrics m = installmentMetrics(*t, Clock::now(), Calendar::current(), c.waiting);
        EXPECT_EQ(m.diff, c.diff) << c.name;
        EXPECT_EQ(m.paid, c.paid) << c.name;
        EXPECT_DOUBLE_EQ(m.remainingAmount, c.remaining) << c.name;
        EXPECT_EQ(m.isFinished, c.finished) << c.name;
    }
    EXPECT_EQ(installmentMetrics(*purchase(600, 12, on(2026, 3, 1)), Clock::now(), Calendar::current(), 0).startMonthStr,
        QStringLiteral("Marzo 2026"));
}

// Weekly from 1 June falls on 1, 8, 15, 22 and 29 June: 5 in all, 3 of them from today on.
// Semi-monthly from 20 June falls on 30 June, 15 July and 31 July. An end on or before the first
// day gives zero counts, not an empty result.
TEST_F(DetailFigures, FixedMetricsCountTheDaysBeforeTheStoredEndDate)
{
    struct Case {
        const char* name;
        std::shared_ptr<FinanceTransaction> series;
        int occurrences;
        int remaining;
    };
    const Case cases[] = {
        // Last kept day 31 May: month ends clamp and return to the 31st.
        { "month-end clamping", series(100, on(2026, 1, 31), on(2026, 6, 1, 0), RecurrenceFrequency::monthly), 5, 0 },
        // From the 20th: that month's last day, not its 15th.
        { "semi-monthly", series(100, on(2026, 6, 20), on(2026, 8, 1, 0), RecurrenceFrequency::semiMonthly), 3, 3 },
        // Last kept day today: today's occurrence is still to come.
        { "daily ending today", series(100, on(2026, 6, 10), on(2026, 6, 16, 0), RecurrenceFrequency::daily), 6, 1 },
        { "weekly", series(100, on(2026, 6, 1), on(2026, 7, 1, 0), RecurrenceFrequency::weekly), 5, 3 },
        { "end before start", series(100, on(2026, 6, 10), on(2026, 6, 1, 0), RecurrenceFrequency::monthly), 0, 0 },
        { "end on the first day", series(100, on(2026, 6, 10), on(2026, 6, 10, 0), RecurrenceFrequency::daily), 0, 0 },
    };
    for (const Case& c : cases) {
        const auto m = fixedMetrics(*c.series, Clock::now(), Calendar::current());
        ASSERT_TRUE(m.has_value()) << c.name;
        EXPECT_EQ(m->occurrences, c.occurrences) << c.name;
        EXPECT_EQ(m->remainingOccurrences, c.remaining) << c.name;
        EXPECT_DOUBLE_EQ(m->totalAmount, c.occurrences * 100.0) << c.name;
        EXPECT_DOUBLE_EQ(m->remainingAmount, c.remaining * 100.0) << c.name;
    }
    // An open-ended series has no last occurrence to count to, so the result is empty.
    EXPECT_FALSE(fixedMetrics(*series(100, on(2026, 1, 1), std::nullopt, RecurrenceFrequency::monthly), Clock::now(), Calendar::current()));
}

// A day-by-day walk gives the same figure by an independent way. The span has 5 x 365 days plus 29
// February 2024, so 1826.
TEST_F(DetailFigures, ADailySeriesOverFiveYearsMatchesAWalkOfItsDays)
{
    const auto t = series(10, on(2023, 1, 1), on(2028, 1, 1, 0), RecurrenceFrequency::daily);
    const auto m = fixedMetrics(*t, Clock::now(), Calendar::current());
    ASSERT_TRUE(m);
    const Calendar calendar = Calendar::current();
    int total = 0;
    int remaining = 0;
    // The series starts at noon; walking from that day's midnight compares whole days.
    for (Date d = calendar.startOfDay(t->date); d < *t->endDate; d = calendar.addingDays(1, d)) {
        ++total;
        remaining += d >= calendar.startOfDay(Clock::now());
    }
    EXPECT_EQ(m->occurrences, total);
    EXPECT_EQ(m->remainingOccurrences, remaining);
}

// The calendar day decides, not the hours between: 23 h today confirms at once, while midnight of
// the 16th, just an hour later, is already an advance.
TEST_F(DetailFigures, ConfirmRouteFollowsTheTargetDay)
{
    const Date now = Clock::now();
    const Calendar calendar = Calendar::current();
    EXPECT_EQ(confirmRoute(on(2026, 6, 15, 23), now, calendar), ConfirmRoute::confirmNow);
    EXPECT_EQ(confirmRoute(on(2026, 6, 15, 0), now, calendar), ConfirmRoute::confirmNow);
    EXPECT_EQ(confirmRoute(on(2026, 6, 16, 0), now, calendar), ConfirmRoute::advanceAlert);
    EXPECT_EQ(confirmRoute(on(2026, 6, 14, 23), now, calendar), ConfirmRoute::dateDialog);
}

// Rows where several flags hold fix the precedence: forecast beats pending, pending beats
// recurring, and 12 instalments beat automatic.
TEST_F(DetailFigures, StatusBadgeTakesTheFirstRuleThatHolds)
{
    struct Case {
        bool forecast, pending, fixed;
        int installments;
        bool automated;
        StatusBadge expected;
    };
    const Case cases[] = {
        { true, true, false, 1, false, StatusBadge::forecast },
        { false, true, true, 1, false, StatusBadge::pending },
        { false, false, true, 1, false, StatusBadge::recurring },
        { false, false, false, 1, true, StatusBadge::automatic },
        { false, false, false, 1, false, StatusBadge::none },
        { false, false, false, 12, true, StatusBadge::installments },
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusBadge(c.forecast, c.pending, c.fixed, c.installments, c.automated), c.expected)
            << statusBadgeName(c.expected).toStdString();
}

// Due means the months before the current one, unlike paid above, which includes it. From 10 March
// three are due, so 1200 - 300 = 900 can be advanced, or 650 once 250 has been. Calendar months
// count, so 31 May is one back, and a purchase 13 months old stops at 12.
TEST_F(DetailFigures, MaxAdvanceAndTheInstalmentsAlreadyDue)
{
    struct Case {
        const char* name;
        std::shared_ptr<FinanceTransaction> purchase;
        double maxAdvance;
        int due;
    };
    const Case cases[] = {
        { "three months back", purchase(1200, 12, on(2026, 3, 10)), 900, 3 },
        { "three months back with advances", purchase(1200, 12, on(2026, 3, 10), 250.0), 650, 3 },
        { "this month", purchase(1200, 12, on(2026, 6, 30)), 1200, 0 },
        { "last day of last month", purchase(1200, 12, on(2026, 5, 31, 23)), 1100, 1 },
        { "later month", purchase(1200, 12, on(2026, 8, 1), 100.0), 1100, 0 },
        { "across the year", purchase(1200, 12, on(2025, 11, 20)), 500, 7 },
        { "older than its count", purchase(1200, 12, on(2025, 5, 1)), 0, 12 },
        { "covered by advances", purchase(1200, 12, on(2026, 3, 10), 900.0), 0, 3 },
        { "one instalment", purchase(1000, 1, on(2026, 5, 10)), 0, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(maxAdvance(*c.purchase, Clock::now(), Calendar::current()), c.maxAdvance) << c.name;
        EXPECT_EQ(installmentsAlreadyDue(*c.purchase, Clock::now(), Calendar::current()), c.due) << c.name;
    }
    // 1000 / 3 has no exact double, so the two thirds left are compared with a tolerance.
    EXPECT_NEAR(maxAdvance(*purchase(1000, 3, on(2026, 5, 10)), Clock::now(), Calendar::current()), 666.6666667, 1e-6);
}

} // namespace

/*
 * Puts the same question to two calendars of one zone, one as constructed and one with
 * setArithmeticEnabled(false), and compares the answers exactly. probeInstants supplies instants
 * crowded around the zone's offset changes; mismatches are counted, the first twenty printed, and
 * the count expected to be zero. Other tests build calendars in turn or reassign one, to see that
 * offsets already found do not answer for another zone. The last test compares the zone from
 * Calendar::systemTimeZone with a RuleBasedTimeZone assembled from its rules, then times its
 * copies.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/rbtz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestEnvironment.h"

// The calendar answers most questions with arithmetic over cached zone offsets. These tests
// hold every answer to the one ICU gives for the same question, bit for bit, in zones with
// daylight saving, half-hour changes, a skipped day and none at all.
namespace {

// Santiago moves its clocks at midnight, so a day there can start at 01:00; Lord Howe shifts by 30
// minutes; Apia left out 30 December 2011. The last id names no zone, and both calendars must
// still agree on it.
const char* const zones[] = { "America/Mexico_City", "America/New_York", "Europe/London", "Australia/Lord_Howe", "Pacific/Apia",
    "America/Santiago", "Asia/Kolkata", "UTC", "Not/AZone" };

double seconds(Date d)
{
    return d.timeIntervalSinceReferenceDate();
}

// Instants around every offset change of the zone from 1900 to 2100, plus random instants
// with sub-millisecond parts over three centuries.
std::vector<Date> probeInstants(const QString& zoneId, std::mt19937& rng)
{
    std::vector<Date> out;
    const std::u16string id = zoneId.toStdU16String();
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString(id.data(), int32_t(id.size()))));
    // Only a BasicTimeZone can list its transitions. A zone without any, such as UTC, skips the
    // loop and gets the random instants alone.
    if (auto* basic = dynamic_cast<icu::BasicTimeZone*>(zone.get())) {
        icu::TimeZoneTransition transition;
        double t = -2208988800000.0; // 1900
        // Milliseconds, as ICU counts time: the change itself, a hair to either side, the half
        // hour and hour that may be skipped or repeated, then whole days so that day arithmetic
        // steps across it. The 0.5, -0.25 and 0.75 land between milliseconds, where rounding and
        // flooring differ.
        const double offsets[] = { 0, 1, -1, 0.5, -0.25, 1800e3, -1800e3, 3600e3, -3600e3, 86400e3, -86400e3, 2 * 86400e3,
            -2 * 86400e3, 3 * 86400e3 + 0.75, -3 * 86400e3 };
        // Passing false excludes t itself, so setting t to the time found moves the search on. The
        // upper bound is needed because yearly rules give transitions without end.
        while (basic->getNextTransition(t, false, transition) && transition.getTime() < 4102444800000.0) { // 2100
            t = transition.getTime();
            for (double o : offsets)
                out.push_back(Date::fromTimeIntervalSince1970((t + o) / 1000.0));
        }
    }
    std::uniform_real_distribution<double> span(-2208988800.0, 7258118400.0); // 1900...2200
    for (int i = 0; i < 1500; ++i)
        out.push_back(Date::fromTimeIntervalSince1970(span(rng)));
    // The 300-year span leaves only about 50 of its 1500 draws to these ten years, so they get
    // their own batch.
    std::uniform_real_distribution<double> recent(1577836800.0, 1893456000.0); // 2020...2030
    for (int i = 0; i < 1500; ++i)
        out.push_back(Date::fromTimeIntervalSince1970(recent(rng)));
    return out;
}

} // namespace

TEST(CalendarArithmetic, InstantQuestionsMatchIcu)
{
    // A fixed seed brings a failing instant up again on the next run. The zones share the
    // generator in turn, so adding or reordering zones changes the draws of those after.
    std::mt19937 rng(2026);
    for (const char* zone : zones) {
        const QString id = QString::fromLatin1(zone);
        const Calendar fast(id);
        Calendar icuOnly(id);
        icuOnly.setArithmeticEnabled(false);
        const std::vector<Date> instants = probeInstants(id, rng);
        std::uniform_int_distribution<int> pick(0, int(instants.size()) - 1);
        int mismatches = 0;
        for (const Date d : instants) {
            // Each difference raises the count, but only the first 20 are printed. The increment
            // must stay behind a != b, or equal answers would be counted too.
            const auto check = [&](const char* what, double a, double b) {
                if (a != b && ++mismatches <= 20)
                    ADD_FAILURE() << zone << " " << what << " at " << d.timeIntervalSince1970() << ": " << a << " != " << b;
            };
            const DateComponents pf = fast.components(d);
            const DateComponents pi = icuOnly.components(d);
            if (!(pf == pi) && ++mismatches <= 20)
                ADD_FAILURE() << zone << " components at " << d.timeIntervalSince1970();
            check("weekday", fast.component(CalendarComponent::Weekday, d), icuOnly.component(CalendarComponent::Weekday, d));
            check("startOfDay", seconds(fast.startOfDay(d)), seconds(icuOnly.startOfDay(d)));
            check("startOfMonth", seconds(fast.startOfMonth(d)), seconds(icuOnly.startOfMonth(d)));
            check("startOfNextMonth", seconds(fast.startOfNextMonth(d)), seconds(icuOnly.startOfNextMonth(d)));
            check("daysInMonth", fast.daysInMonth(d), icuOnly.daysInMonth(d));
            check("settingTime", seconds(fast.settingTime(23, 59, 59, d)), seconds(icuOnly.settingTime(23, 59, 59, d)));
            for (int days : { 0, 1, -1, 3, 7, -7, 14, 31, -45, 366, -400 })
                check("addingDays", seconds(fast.addingDays(days, d)), seconds(icuOnly.addingDays(days, d)));
            for (int months : { 0, 1, -1, 2, 3, 11, 12, -13, 25 })
                check("addingMonths", seconds(fast.addingMonths(months, d)), seconds(icuOnly.addingMonths(months, d)));
            check("addingYears", seconds(fast.addingYears(1, d)), seconds(icuOnly.addingYears(1, d)));
            const Date other = instants[size_t(pick(rng))];
            check("daysBetween", fast.daysBetween(d, other), icuOnly.daysBetween(d, other));
            const Date near = d.addingTimeInterval(std::uniform_real_distribution<double>(-40 * 86400.0, 40 * 86400.0)(rng));
            check("daysBetween near", fast.daysBetween(d, near), icuOnly.daysBetween(d, near));
            check("daysBetween back", fast.daysBetween(near, d), icuOnly.daysBetween(near, d));
            // Stepping by whole days puts the pair right where the count flips: a hair less than 5
            // days truncates to 4. ICU does the stepping, so the end point does not depend on the
            // arithmetic under test.
            const Date wholeDays = icuOnly.addingDays(std::uniform_int_distribution<int>(-60, 60)(rng), d);
            check("daysBetween whole", fast.daysBetween(d, wholeDays), icuOnly.daysBetween(d, wholeDays));
        }
        EXPECT_EQ(mismatches, 0) << zone;
    }
}

TEST(CalendarArithmetic, DatesFromPartsMatchIcu)
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> year(1850, 2150);
    // The ranges reach past the real ones on purpose. Month -14 is October two years back and 27
    // is March two years on, days carry the month, and hour 49 lands two days later. The minute
    // range serves for seconds too.
    std::uniform_int_distribution<int> month(-14, 27);
    std::uniform_int_distribution<int> day(-40, 70);
    std::uniform_int_distribution<int> hour(0, 49);
    std::uniform_int_distribution<int> minute(-5, 75);
    for (const char* zone : zones) {
        const QString id = QString::fromLatin1(zone);
        const Calendar fast(id);
        Calendar icuOnly(id);
        icuOnly.setArithmeticEnabled(false);
        int mismatches = 0;
        const auto compare = [&](int y, int m, int d, int h, int min, int s) {
            const auto a = fast.date(y, m, d, h, min, s);
            const auto b = icuOnly.date(y, m, d, h, min, s);
            // Having no date is an answer as well, so both must agree on that first. After that,
            // testing a alone is enough before dereferencing both.
            if (a.has_value() != b.has_value() || (a && seconds(*a) != seconds(*b))) {
                if (++mismatches <= 20)
                    ADD_FAILURE() << zone << " " << y << "-" << m << "-" << d << " " << h << ":" << min << ":" << s;
            }
        };
        for (int i = 0; i < 20000; ++i)
            compare(year(rng), month(rng), day(rng), hour(rng), minute(rng), minute(rng));
        // Every hour of the days around the usual change dates, where wall times are skipped
        // or repeated.
        for (int y : { 1995, 2006, 2007, 2021, 2022, 2025 })
            for (int m : { 3, 4, 9, 10, 11 })
                for (int d = 1; d <= 31; ++d)
                    for (int h = 0; h < 24; ++h)
                        compare(y, m, d, h, 30, 0);
        // Parts no calendar date has, and a missing year.
        compare(1, 1, 1, 0, 0, 0);
        compare(1500, 6, 1, 0, 0, 0);
        // Two billion seconds carry the date about 63 years on. They still fit a 32-bit int, but
        // would not as milliseconds.
        compare(2025, 1, 1, 0, 0, 2000000000);
        EXPECT_EQ(*fast.date(DateComponents {}), *icuOnly.date(DateComponents {}));
        EXPECT_EQ(mismatches, 0) << zone;
    }
}

TEST(CalendarArithmetic, CalendarsOfAZoneShareTheOffsetsFoundBeforeThem)
{
    // A calendar built after another walked the zone reads the offsets that one found; its
    // answers stay ICU's, in every zone and after a calendar of another zone ran in between.
    std::mt19937 rng(68);
    for (const char* zone : zones) {
        const QString id = QString::fromLatin1(zone);
        const std::vector<Date> instants = probeInstants(id, rng);
        {
            // This calendar is gone before the next ones are built, so offsets they share must
            // outlive it. startOfDay is called only to make it look them up.
            const Calendar first(id);
            for (const Date d : instants)
                (void)first.startOfDay(d);
        }
        (void)Calendar(QStringLiteral("Asia/Tokyo")).startOfMonth(instants.front());
        const Calendar later(id);
        const Calendar copy = Calendar(id);
        Calendar icuOnly(id);
        icuOnly.setArithmeticEnabled(false);
        int mismatches = 0;
        for (const Date d : instants) {
            for (const Calendar* cal : { &later, &copy }) {
                const bool same = cal->components(d) == icuOnly.components(d)
                    && seconds(cal->startOfDay(d)) == seconds(icuOnly.startOfDay(d))
                    && seconds(cal->startOfMonth(d)) == seconds(icuOnly.startOfMonth(d))
                    && seconds(cal->addingDays(1, d)) == seconds(icuOnly.addingDays(1, d));
                if (!same && ++mismatches <= 20)
                    ADD_FAILURE() << zone << " at " << d.timeIntervalSince1970();
            }
        }
        EXPECT_EQ(mismatches, 0) << zone;
    }
}

TEST(CalendarArithmetic, CachedOffsetsFollowTheCalendarsZone)
{
    // The same instant asked of calendars in different zones, interleaved, and of a calendar
    // reassigned to another zone after it cached offsets.
    const Date instant = Date::fromTimeIntervalSince1970(1741505400.5); // 2025-03-09 07:30:00.5 UTC
    // At 07:30 UTC New York is half an hour past its change and reads 03:30 at UTC-4, while Mexico
    // City reads 01:30 at UTC-6. An offset taken from the other zone therefore shows in the hour.
    Calendar mexico(QStringLiteral("America/Mexico_City"));
    const Calendar newYork(QStringLiteral("America/New_York"));
    EXPECT_EQ(mexico.dayKey(instant), "2025-03-09");
    EXPECT_EQ(mexico.component(CalendarComponent::Hour, instant), 1);
    EXPECT_EQ(newYork.component(CalendarComponent::Hour, instant), 3);
    EXPECT_EQ(mexico.component(CalendarComponent::Hour, instant), 1);
    const Calendar mexicoCopy = mexico;
    // The copy was taken before this assignment, so it must go on answering 1 while the reassigned
    // calendar moves to 3.
    mexico = newYork;
    EXPECT_EQ(mexico.timeZoneId(), "America/New_York");
    EXPECT_EQ(mexico.component(CalendarComponent::Hour, instant), 3);
    EXPECT_EQ(mexicoCopy.component(CalendarComponent::Hour, instant), 1);
    mexico = Calendar(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(mexico.component(CalendarComponent::Hour, instant), 16);
    // Midnight in Tokyo is 15:00 UTC on 8 March, so a key made with an offset left from New York
    // would name the day before.
    EXPECT_EQ(mexico.dayKey(mexico.startOfDay(instant)), "2025-03-09");

    // The calendar of "now" follows a zone change of the clock between two calls.
    testing_support::PinnedClock pinned(instant, QStringLiteral("America/Mexico_City"));
    EXPECT_EQ(Calendar::current().component(CalendarComponent::Hour, instant), 1);
    Clock::pinTimeZone(QStringLiteral("Europe/London"));
    EXPECT_EQ(Calendar::current().component(CalendarComponent::Hour, instant), 7);
}

// The zone a calendar reads, and every date formatter is given, answers as a rule-based zone of
// the same rules does, through an ICU calendar too (skipped and repeated wall times included);
// and a copy of it costs next to nothing, since ICU's calendars copy their zone for many questions.
TEST(CalendarArithmetic, TheSystemZoneAnswersAsItsRulesAndCopiesCheaply)
{
    std::mt19937 rng(5);
    for (const char* name : { "America/Mexico_City", "America/New_York", "Australia/Lord_Howe", "Pacific/Apia" }) {
        const std::unique_ptr<icu::TimeZone> zone = Calendar::systemTimeZone(QString::fromLatin1(name));
        const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
        ASSERT_NE(basic, nullptr) << name;
        UErrorCode status = U_ZERO_ERROR;
        const icu::InitialTimeZoneRule* initial = nullptr;
        int32_t count = basic->countTransitionRules(status);
        std::vector<const icu::TimeZoneRule*> rules(size_t(count), nullptr);
        // count goes in as the room in rules and comes back as the number filled. The zone keeps
        // ownership of initial and the rules, so each is cloned before being handed to plain,
        // which takes ownership of what it is given.
        basic->getTimeZoneRules(initial, rules.data(), count, status);
        ASSERT_TRUE(U_SUCCESS(status) && initial) << name;
        icu::UnicodeString id;
        zone->getID(id);
        icu::RuleBasedTimeZone plain(id, initial->clone());
        for (int32_t i = 0; i < count; ++i)
            plain.addTransitionRule(rules[size_t(i)]->clone(), status);
        // This has to follow the last added rule and precede the first question, since it prepares
        // the transitions that the answers come from.
        plain.complete(status);
        ASSERT_TRUE(U_SUCCESS(status)) << name;
        EXPECT_TRUE(zone->hasSameRules(plain)) << name;
        const std::unique_ptr<icu::TimeZone> copy(zone->clone());
        EXPECT_TRUE(*copy == *zone) << name;

        // A calendar takes ownership of the zone passed to it, so each gets a clone; zone and
        // plain are still asked directly below.
        icu::GregorianCalendar ours(zone->clone(), status);
        icu::GregorianCalendar theirs(plain.clone(), status);
        ASSERT_TRUE(U_SUCCESS(status)) << name;
        std::vector<double> instants;
        icu::TimeZoneTransition transition;
        for (double t = -2208988800000.0; plain.getNextTransition(t, false, transition) && transition.getTime() < 4102444800000.0;) {
            t = transition.getTime();
            for (const double o : { -3600e3, -1.0, 0.0, 1800e3, 3600e3 })
                instants.push_back(t + o);
        }
        std::uniform_real_distribution<double> any(-2208988800000.0, 7258118400000.0);
        for (int i = 0; i < 300; ++i)
            instants.push_back(any(rng));
        int mismatches = 0;
        const auto same = [&](const char* what, double t, double a, double b) {
            if (a != b && ++mismatches <= 20)
                ADD_FAILURE() << name << " " << what << " at " << t << ": " << a << " != " << b;
        };
        for (const double t : instants) {
            int32_t raw[2] {};
            int32_t dst[2] {};
            zone->getOffset(t, false, raw[0], dst[0], status);
            plain.getOffset(t, false, raw[1], dst[1], status);
            // Folding both parts into one number catches a different split with the same total:
            // -21600000 with 3600000 gives -21599999.64, while -18000000 with 0 gives -18000000,
            // though both add up to UTC-5.
            same("offset", t, raw[0] + dst[0] * 1e-7, raw[1] + dst[1] * 1e-7);
            // Here t is read as wall time. A skipped time takes the offset from before the change,
            // a repeated one the offset from after it.
            basic->getOffsetFromLocal(t, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw[0], dst[0], status);
            plain.getOffsetFromLocal(t, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw[1], dst[1], status);
            same("offset from local", t, raw[0] + dst[0] * 1e-7, raw[1] + dst[1] * 1e-7);
            same("in daylight time", t, zone->inDaylightTime(t, status), plain.inDaylightTime(t, status));
            icu::TimeZoneTransition next[2];
            // Zero stands for no further transition, so one side running out before the other
            // shows up as a difference.
            same("next transition", t, basic->getNextTransition(t, false, next[0]) ? next[0].getTime() : 0,
                plain.getNextTransition(t, false, next[1]) ? next[1].getTime() : 0);
            for (icu::GregorianCalendar* cal : { &ours, &theirs }) {
                cal->setTime(t, status);
                cal->add(UCAL_MONTH, 1, status);
            }
            same("a month later", t, ours.getTime(status), theirs.getTime(status));
            same("its hour", t, ours.get(UCAL_HOUR_OF_DAY, status), theirs.get(UCAL_HOUR_OF_DAY, status));
            // The same wall time an hour on, which may be skipped or repeated.
            const int32_t hour = ours.get(UCAL_HOUR_OF_DAY, status);
            // From 23 this sets hour 24, which a lenient calendar carries into the next day. The
            // set only records the field; getTime works out the new instant.
            for (icu::GregorianCalendar* cal : { &ours, &theirs })
                cal->set(UCAL_HOUR_OF_DAY, hour + 1);
            same("that wall time an hour on", t, ours.getTime(status), theirs.getTime(status));
        }
        // ICU calls leave an earlier failure in status, so one look after the loop covers the
        // calls made inside it.
        EXPECT_TRUE(U_SUCCESS(status)) << name;
        EXPECT_EQ(mismatches, 0) << name;
    }

    // Copying the rule-based zone itself took about a tenth of a millisecond in these zones.
    for (const char* name : { "America/New_York", "Europe/London" }) {
        const std::unique_ptr<icu::TimeZone> zone = Calendar::systemTimeZone(QString::fromLatin1(name));
        // The limit of 0.3 seconds allows 15 microseconds a copy; at a tenth of a millisecond
        // each, 20000 copies would take 2 seconds. std::clock counts processor time, so waiting on
        // other processes does not add to it.
        const std::clock_t start = std::clock();
        for (int i = 0; i < 20000; ++i)
            delete zone->clone();
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 0.3) << name << ": processor seconds for 20000 copies";
    }
}

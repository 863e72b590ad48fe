/*
 * Checks the dashboard's date texts in two ways: against literal Spanish and English texts for one
 * fixed instant, and against ICU formatters built anew for a long series of instants. The language
 * comes as an argument or from a provider set for the whole program, the zone from the pinned
 * clock alive at the time of the call. Each test therefore pins a clock before it formats a date.
 */
#include <gtest/gtest.h>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/IcuText.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"
#include "Views/Styling/DashboardFormatters.h"

using DashboardFormatters::Kind;

namespace {

// 2025-03-01 15:05 in Mexico City (21:05 UTC).
Date firstOfMarch()
{
    return Date::fromTimeIntervalSince1970(1740863100.0);
}

} // namespace

TEST(DashboardFormatters, TextsInSpanishAndEnglish)
{
    // The 3:05 PM checked below needs a zone six hours behind UTC, since the instant is 21:05 UTC.
    // The clock is a local, so the pin lasts until the test ends.
    testing_support::PinnedClock clock;
    struct Case {
        Kind kind;
        const char* es;
        const char* en;
    };
    // Several kinds keep their order and literal words in English and change just the month name,
    // as in "1 de March" or "1 Mar". The medium date changes its order too: "1 mar 2025" becomes
    // "Mar 1, 2025".
    const Case cases[] = {
        { Kind::monthYear, "marzo 2025", "March 2025" },
        { Kind::shortMonthYear, "mar 2025", "Mar 2025" },
        { Kind::dayMonth, "1 mar", "1 Mar" },
        { Kind::dayFullMonth, "1 de marzo", "1 de March" },
        { Kind::fullMonthOnly, "marzo", "March" },
        { Kind::mediumDate, "1 mar 2025", "Mar 1, 2025" },
        { Kind::shortDayMonthSlash, "01/03", "01/03" },
        { Kind::shortMonthYearSlash, "03/25", "03/25" },
        { Kind::isoDate, "2025-03-01", "2025-03-01" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(DashboardFormatters::format(c.kind, firstOfMarch(), QStringLiteral("es")), QString::fromUtf8(c.es));
        EXPECT_EQ(DashboardFormatters::format(c.kind, firstOfMarch(), QStringLiteral("en")), QString::fromUtf8(c.en));
    }
    // Twelve-hour time: the hour and minutes in the user's zone, with the language's marker.
    EXPECT_TRUE(DashboardFormatters::format(Kind::time12h, firstOfMarch(), QStringLiteral("en")).startsWith(QStringLiteral("3:05")));
    EXPECT_TRUE(DashboardFormatters::format(Kind::time12h, firstOfMarch(), QStringLiteral("en")).endsWith(QStringLiteral("PM")));
    // The Spanish check stops at the digits and leaves the spelling of the marker open.
    EXPECT_TRUE(DashboardFormatters::format(Kind::time12h, firstOfMarch(), QStringLiteral("es")).startsWith(QStringLiteral("3:05")));
}

TEST(DashboardFormatters, FollowTheLanguageProviderAndTheClockZone)
{
    testing_support::TestLanguage appLanguage;
    testing_support::PinnedClock clock;
    QString language = QStringLiteral("es");
    // The provider holds a reference, so an assignment to language changes the next text without
    // setting the provider again. For the same reason it has to be removed before language goes
    // out of scope.
    DashboardFormatters::setLanguageProvider([&language] { return language; });
    EXPECT_EQ(DashboardFormatters::format(Kind::monthYear, firstOfMarch()), QStringLiteral("marzo 2025"));
    language = QStringLiteral("en");
    EXPECT_EQ(DashboardFormatters::format(Kind::monthYear, firstOfMarch()), QStringLiteral("March 2025"));
    EXPECT_EQ(DashboardFormatters::format(Kind::isoDate, firstOfMarch()), QStringLiteral("2025-03-01"));
    // Without a provider the language falls back to the app's current one.
    DashboardFormatters::setLanguageProvider(nullptr);
    EXPECT_EQ(DashboardFormatters::currentLanguageCode(), appLanguage.currentLocaleIdentifier());

    // The same instant is already 2 March in Tokyo: machine dates use the user's zone too.
    testing_support::PinnedClock tokyo(firstOfMarch(), QStringLiteral("Asia/Tokyo"));
    // 21:05 UTC plus nine hours is 06:05 on 2 March.
    EXPECT_EQ(DashboardFormatters::format(Kind::isoDate, firstOfMarch()), QStringLiteral("2025-03-02"));
    EXPECT_EQ(DashboardFormatters::format(Kind::dayMonth, firstOfMarch(), QStringLiteral("es")), QStringLiteral("2 mar"));
}

// The kept formatters and texts against ICU formatters made for each call, over instants on
// both sides of daylight-saving changes, with the zone and the language switched back and
// forth between calls.
TEST(DashboardFormatters, KeptTextsMatchAFreshFormatterAcrossZoneAndLanguageChanges)
{
    // Builds the reference text with nothing kept between calls. ICU's formatter takes ownership
    // of the zone, hence release(), and counts time in milliseconds, hence the factor 1000.
    const auto fresh = [](const char* pattern, const char* locale, const QString& zone, Date date) {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat formatter(icu::UnicodeString(pattern, -1, US_INV), icu::Locale(locale), status);
        EXPECT_TRUE(U_SUCCESS(status));
        formatter.adoptTimeZone(Calendar::systemTimeZone(zone).release());
        icu::UnicodeString out;
        formatter.format(UDate(date.timeIntervalSince1970() * 1000.0), out);
        return IcuText::fromIcu(out);
    };
    struct Case {
        Kind kind;
        const char* pattern;
        bool followsLanguage;
    };
    const Case kinds[] = {
        { Kind::dayMonth, "d MMM", true },
        { Kind::monthYear, "MMMM yyyy", true },
        { Kind::time12h, "h:mm a", true },
        { Kind::isoDate, "yyyy-MM-dd", false },
    };
    const QString zones[] = { QStringLiteral("America/New_York"), QStringLiteral("Asia/Tokyo"), QStringLiteral("America/Mexico_City") };
    const char* languages[] = { "es", "en" };
    // Every 97 minutes over ten days around the March change, then the same around November's.
    QList<Date> instants;
    for (const double start : { 1741300000.0, 1762000000.0 }) {
        // 150 steps of 97 minutes cover about ten days. Each step moves the minute of the hour by
        // 37, which shares no factor with 60, so all sixty minutes come up; the extra 0.75 s keeps
        // the instants off whole seconds.
        for (int i = 0; i < 150; ++i)
            instants.append(Date::fromTimeIntervalSince1970(start + i * 97 * 60.0 + 0.75));
    }
    // The second round comes back to zones and languages already used, where a kept text that
    // missed a switch would show as a difference.
    for (int round = 0; round < 2; ++round) {
        for (const QString& zone : zones) {
            testing_support::PinnedClock clock(firstOfMarch(), zone);
            for (const Date date : instants) {
                for (const char* language : languages) {
                    for (const Case& c : kinds) {
                        const QString kept = DashboardFormatters::format(c.kind, date, QString::fromLatin1(language));
                        const QString expected
                            = fresh(c.pattern, c.followsLanguage ? language : "en_US_POSIX@calendar=gregorian", zone, date);
                        // An assertion rather than an expectation: it ends the test at the first
                        // difference, where 14,400 comparisons (2 rounds, 3 zones, 300 instants, 2
                        // languages, 4 kinds) could otherwise each report one.
                        ASSERT_EQ(kept, expected) << zone.toStdString() << ' ' << language << ' ' << c.pattern << ' '
                                                  << date.timeIntervalSince1970();
                    }
                }
            }
        }
    }
}

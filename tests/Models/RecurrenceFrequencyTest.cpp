/*
 * Covers the recurrence value, which is either a named frequency or a custom count with a unit,
 * from its stored text to the figures and labels derived from it. Parsing is tolerant of many
 * spellings, while writing always yields one canonical text, and the round trip through both must
 * give back an equal value. Custom counts are stored as given, even zero or negative ones; only
 * the derived interval and monthly multiplier bring them into a usable range. JSON uses the same
 * text and parse, but reports failure by throwing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Models/RecurrenceFrequency.h"
#include "Platform/DecodingError.h"

namespace {

using F = RecurrenceFrequency;
using U = RecurrenceUnit;

// One input text and the value it must parse to; an empty optional means that the text has to be
// rejected.
struct ParseCase {
    const char* text;
    std::optional<F> expected;
};

TEST(RecurrenceFrequency, LenientParseTable)
{
    // Named texts ignore case, outer spaces and accents, but are not matched loosely in general:
    // "pago quincenal" passes while "biweekly payment" fails, and "semiannual" passes while
    // "semi-annual" fails. The custom form is case-sensitive and takes exactly a count and a
    // singular unit. Its count may carry a sign or leading zeros, a doubled underscore is skipped,
    // and a number one above the 64-bit maximum is rejected rather than wrapped.
    const std::vector<ParseCase> cases {
        { "  mensual \n", F::monthly },
        { "MENSUAL", F::monthly },
        { "Mensual", F::monthly },
        { "mensualmente", std::nullopt },
        { "Diário", F::daily },
        { "daily", F::daily },
        { "Quincenal", F::semiMonthly },
        { "pago quincenal", F::semiMonthly },
        { "Quincena (Días 15 y último)", F::semiMonthly },
        { "semimonthly", F::semiMonthly },
        { "Catorcenal", F::biweekly },
        { "cada 14 días", F::biweekly },
        { "Bi-Weekly", F::biweekly },
        { "Cada 2 semanas", F::biweekly },
        { "biweekly payment", std::nullopt },
        { "semi-annual", std::nullopt },
        { "semiannual", F::biannual },
        { "yearly", F::annual },
        { "Año", std::nullopt },
        { "everyfourmonths", F::everyFourMonths },
        { "custom_3_week", F::customEvery(3, U::week) },
        { "  custom_3_week  ", F::customEvery(3, U::week) },
        { "custom_03_day", F::customEvery(3, U::day) },
        { "custom__3_day", F::customEvery(3, U::day) },
        { "custom_+3_day", F::customEvery(3, U::day) },
        { "custom_-2_month", F::customEvery(-2, U::month) },
        { "custom_9223372036854775807_year", F::customEvery(std::numeric_limits<qint64>::max(), U::year) },
        { "custom_9223372036854775808_year", std::nullopt },
        { "Custom_3_week", std::nullopt },
        { "custom_3_Week", std::nullopt },
        { "custom_3_weeks", std::nullopt },
        { "custom_3_week_x", std::nullopt },
        { "custom_3x_week", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        const auto parsed = F::fromRawValue(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        // Both sides are checked before dereferencing, so a mismatch is reported by the line above
        // and the loop goes on to the next case.
        if (parsed && c.expected) {
            EXPECT_EQ(parsed->rawValue(), c.expected->rawValue()) << c.text;
        }
    }
}

TEST(RecurrenceFrequency, StoredTextsRoundTrip)
{
    for (const F& f : F::allCases()) {
        const auto back = F::fromRawValue(f.rawValue());
        ASSERT_TRUE(back.has_value()) << f.rawValue().toStdString();
        EXPECT_TRUE(*back == f);
    }
    // Zero, negative and extreme counts must survive storage unchanged, so neither the factory nor
    // the parser may clamp them.
    for (qint64 n : { qint64(-5), qint64(0), qint64(1), qint64(12), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() }) {
        for (const U& u : U::allCases()) {
            const F f = F::customEvery(n, u);
            const auto back = F::fromRawValue(f.rawValue());
            ASSERT_TRUE(back.has_value()) << f.rawValue().toStdString();
            EXPECT_TRUE(*back == f);
        }
    }
    EXPECT_EQ(F::customEvery(3, U::week).rawValue(), QStringLiteral("custom_3_week"));
    // Reading and writing again normalises the text: the leading zero is lost.
    EXPECT_EQ(F::fromRawValue(QStringLiteral("custom_03_day"))->rawValue(), QStringLiteral("custom_3_day"));
    // Equality goes by the kind of value, not by the length of time, so a custom single month
    // differs from the named monthly.
    EXPECT_FALSE(F::customEvery(1, U::month) == F(F::monthly));
    EXPECT_EQ(F(F::semiMonthly).rawValue(), QStringLiteral("Quincena (Días 15 y último)"));
}

TEST(RecurrenceFrequency, FiguresOfNamedAndCustomValues)
{
    // Multipliers are occurrences per average month: 365 / 12 for daily, 52 / 12 for weekly, 26 /
    // 12 for biweekly and 1 / 3 for quarterly.
    EXPECT_DOUBLE_EQ(F(F::daily).monthlyMultiplier(), 30.416666666666668);
    EXPECT_DOUBLE_EQ(F(F::weekly).monthlyMultiplier(), 4.333333333333333);
    EXPECT_DOUBLE_EQ(F(F::biweekly).monthlyMultiplier(), 2.1666666666666665);
    EXPECT_DOUBLE_EQ(F(F::quarterly).monthlyMultiplier(), 0.3333333333333333);
    EXPECT_EQ(F(F::semiMonthly).interval(), RecurrenceInterval::semiMonthly());
    EXPECT_EQ(F(F::annual).interval(), RecurrenceInterval::months(12));
    EXPECT_TRUE(F(F::bimonthly).isLongTerm());
    EXPECT_FALSE(F(F::monthly).isLongTerm());

    // A count of -2 is treated as 1 in the calculations, giving one month and a multiplier of 1.0,
    // yet the label still shows the stored -2.
    const F minusTwoMonths = *F::fromRawValue(QStringLiteral("custom_-2_month"));
    EXPECT_DOUBLE_EQ(minusTwoMonths.monthlyMultiplier(), 1.0);
    EXPECT_EQ(minusTwoMonths.interval(), RecurrenceInterval::months(1));
    EXPECT_FALSE(minusTwoMonths.isLongTerm());
    EXPECT_EQ(minusTwoMonths.shortDisplayName(), QStringLiteral("-2 meses"));

    // Two weeks are 14 days and happen 52 / 12 / 2 = 2.1666... times a month.
    EXPECT_DOUBLE_EQ(F::customEvery(2, U::week).monthlyMultiplier(), 2.1666666666666665);
    EXPECT_EQ(F::customEvery(2, U::week).interval(), RecurrenceInterval::days(14));
    EXPECT_DOUBLE_EQ(F::customEvery(0, U::day).monthlyMultiplier(), 30.416666666666668);
    EXPECT_DOUBLE_EQ(F::customEvery(1, U::year).monthlyMultiplier(), 0.08333333333333333);
    EXPECT_FALSE(F::customEvery(1, U::month).isLongTerm());
    EXPECT_TRUE(F::customEvery(2, U::month).isLongTerm());
    // Long term depends on the unit, not the real duration: 400 days do not qualify, whereas a
    // single year or two months do.
    EXPECT_FALSE(F::customEvery(400, U::day).isLongTerm());
    EXPECT_TRUE(F::customEvery(1, U::year).isLongTerm());
    // The lower bound applies after conversion to days: 0 * 7 = 0 is raised to 1 day, not to one
    // week.
    EXPECT_EQ(F::customEvery(0, U::week).interval(), RecurrenceInterval::days(1));
    EXPECT_EQ(F::customEvery(2, U::year).interval(), RecurrenceInterval::months(24));
}

TEST(RecurrenceFrequency, DisplayTextsWithIdentityTranslations)
{
    // For a count of one the title drops the number, while the localized and short names keep it.
    // From two upwards title and localized name agree.
    const F oneDay = F::customEvery(1, U::day);
    EXPECT_EQ(oneDay.frequencyTitle(), QStringLiteral("Cada día"));
    EXPECT_EQ(oneDay.localizedName(), QStringLiteral("Cada 1 día"));
    EXPECT_EQ(oneDay.shortDisplayName(), QStringLiteral("1 día"));
    EXPECT_EQ(F::customEvery(3, U::week).localizedName(), QStringLiteral("Cada 3 semanas"));
    EXPECT_EQ(F::customEvery(3, U::week).frequencyTitle(), QStringLiteral("Cada 3 semanas"));
    EXPECT_EQ(F::customEvery(1, U::month).shortDisplayName(), QStringLiteral("1 mes"));
    EXPECT_EQ(F(F::semiMonthly).shortDisplayName(), QStringLiteral("Quincena"));
    EXPECT_EQ(F(F::annual).frequencyTitle(), QStringLiteral("Cada año"));
    EXPECT_EQ(U(U::year).localized(0), QStringLiteral("Años"));
}

// Counts from imported or restored data may be anything; the steps saturate instead of
// overflowing.
TEST(RecurrenceFrequency, HugeCustomCountsSaturate)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    // max * 7 and (max / 2) * 12 both exceed 64 bits and stop at the maximum. The negative
    // products stop at the other end and are then raised to the minimum of 1.
    EXPECT_EQ(F::customEvery(max, U::week).interval(), RecurrenceInterval::days(max));
    EXPECT_EQ(F::customEvery(max / 2, U::year).interval(), RecurrenceInterval::months(max));
    EXPECT_EQ(F::customEvery(min, U::week).interval(), RecurrenceInterval::days(1));
    EXPECT_EQ(F::customEvery(min, U::year).interval(), RecurrenceInterval::months(1));
}

TEST(RecurrenceFrequency, JsonUsesTheStoredTextAndTheLenientParse)
{
    OrderedJson json = F::customEvery(3, U::week);
    EXPECT_EQ(json.get<std::string>(), "custom_3_week");
    EXPECT_TRUE(OrderedJson("quincenal").get<F>() == F(F::semiMonthly));
    // Unknown text and a non-string value end in the same exception, unlike fromRawValue, which
    // returns an empty optional.
    EXPECT_THROW(OrderedJson("nunca").get<F>(), DecodingError);
    EXPECT_THROW(OrderedJson(3).get<F>(), DecodingError);
}

} // namespace

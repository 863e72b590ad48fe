#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <tuple>

#include "Platform/Calendar.h"
#include "Platform/CivilDate.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::utcDate;

// A wall-clock reading in the tests' time zone, Mexico City (UTC-6 all year since 2022).
Date mexico(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return *Calendar(QStringLiteral("America/Mexico_City")).date(year, month, day, hour, minute, second);
}

std::optional<ImportDecimal> number(const QString& text, bool decimalComma)
{
    return NumberParser().parse(text, decimalComma);
}

TEST(NumberParserTest, ReadsAmounts)
{
    const struct {
        const char* text;
        bool comma;
        std::optional<ImportDecimal> expected;
    } cases[] {
        { "$1,234.56", false, ImportDecimal("1234.56") },
        { "$1,234.56", true, ImportDecimal("1.23456") },
        { "1.234,56 MXN", true, ImportDecimal("1234.56") },
        { "(1,500.00)", false, ImportDecimal("-1500") },
        { "-45", false, ImportDecimal("-45") },
        { "+45", false, ImportDecimal("45") },
        { "1 234,56", true, ImportDecimal("1234.56") },
        // A bank's trailing minus is a debit.
        { "12.50-", false, ImportDecimal("-12.5") },
        { "1,234.56-", false, ImportDecimal("-1234.56") },
        { "1.234.567", false, ImportDecimal("1.234") },
        { "0.10", false, ImportDecimal("0.1") },
        { ".5", false, ImportDecimal("0.5") },
        { "abc", false, std::nullopt },
        { "", false, std::nullopt },
        { "   ", false, std::nullopt },
        { "-", false, std::nullopt },
        { "()", false, std::nullopt },
        // Exponent notation and lists are no amount: dropping their letters would read another.
        { "1e999", false, std::nullopt },
        { "1.5E3", false, std::nullopt },
        { "2e-3", false, std::nullopt },
        { "[1,2]", false, std::nullopt },
        { "12 MXNe", false, ImportDecimal("12") },
        { "Ref 45 EUR", false, ImportDecimal("45") },
        // A currency's code before or after a signed number, apostrophes grouping thousands.
        { "CHF -12.00", false, ImportDecimal("-12") },
        { "-CHF 12.00", false, ImportDecimal("-12") },
        { "-12.00 CHF", false, ImportDecimal("-12") },
        { "5'400.00", false, ImportDecimal("5400") },
        { "CHF 1'005'400.25", false, ImportDecimal("1005400.25") },
        { "-5'400,50 CHF", true, ImportDecimal("-5400.5") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(number(QString::fromUtf8(c.text), c.comma), c.expected) << c.text;
    EXPECT_EQ(NumberParser::sanitize(" US$ -1 234.5 \n"), QStringLiteral("-1234.5"));
}

TEST(NumberParserTest, JudgesTheDecimalSeparator)
{
    const struct {
        QStringList samples;
        bool comma;
        ImportConfidence confidence;
    } cases[] {
        { { "1.234,56", "12,50" }, true, ImportConfidence::high },
        { { "1,234.56" }, false, ImportConfidence::high },
        { { "1.234.567" }, true, ImportConfidence::high },
        { { "1,234" }, false, ImportConfidence::low },
        { { "1.234" }, false, ImportConfidence::low },
        { {}, false, ImportConfidence::low },
    };
    for (const auto& c : cases) {
        const auto result = NumberParser().analyzeDecimalSeparator(c.samples);
        EXPECT_EQ(result.isDecimalComma, c.comma) << c.samples.join('|').toStdString();
        EXPECT_EQ(result.confidence, c.confidence) << c.samples.join('|').toStdString();
    }
}

TEST(DateParserTest, ReadsWallClockTextsInThePersonsTimeZone)
{
    const struct {
        const char* text;
        QStringList options;
        std::optional<Date> expected;
    } cases[] {
        { "2024-03-15", {}, mexico(2024, 3, 15) },
        { "  2024-03-15\n", {}, mexico(2024, 3, 15) },
        { "15/03/2024 14:32", {}, mexico(2024, 3, 15, 14, 32) },
        { "03/15/2024", {}, mexico(2024, 3, 15) },
        { "2024-03-15T10:30:00Z", {}, utcDate(2024, 3, 15, 10, 30) },
        { "2024-03-15T10:30:00-06:00", {}, utcDate(2024, 3, 15, 16, 30) },
        { "2024-03-15 08:05:09", {}, mexico(2024, 3, 15, 8, 5, 9) },
        { "15.03.2024", {}, mexico(2024, 3, 15) },
        { "20240315", {}, mexico(2024, 3, 15) },
        { "5/3/2024", {}, mexico(2024, 3, 5) },
        { "03/04/2024", { "dd/MM/yyyy", "MM/dd/yyyy" }, mexico(2024, 4, 3) },
        { "03/04/2024", { "MM/dd/yyyy" }, mexico(2024, 3, 4) },
        // Two-digit years are this century, never year 24.
        { "03/04/24", {}, mexico(2024, 4, 3) },
        { "19.04.2019", {}, mexico(2019, 4, 19) },
        { "2019.04.19.", {}, mexico(2019, 4, 19) },
        { "19.04.19", {}, mexico(2019, 4, 19) },
        { "19-Apr-2024", {}, mexico(2024, 4, 19) },
        { "Apr 19, 2024", {}, mexico(2024, 4, 19) },
        { "2024-03-15T10:30:00.000Z", {}, std::nullopt },
        { "31/02/2024", {}, std::nullopt },
        { "2024-02-30", {}, std::nullopt },
        { "2023-02-29", {}, std::nullopt },
        { "2024-13-01", {}, std::nullopt },
        { "15/03/2024 25:00", {}, std::nullopt },
        { "ayer", {}, std::nullopt },
        { "", {}, std::nullopt },
    };
    for (const auto& c : cases) {
        const auto result = DateParser().parse(QString::fromUtf8(c.text), c.options);
        if (c.expected) {
            ASSERT_TRUE(result.isSuccess()) << c.text;
            EXPECT_EQ(result.date(), *c.expected) << c.text;
        } else {
            EXPECT_EQ(result.kind(), DateParser::DateParserResult::Kind::failed) << c.text;
        }
    }
    EXPECT_EQ(DateParser::fixedFormats().size(), 35);
    // The start of the day is the person's: the day before in UTC east of Greenwich.
    const testing_support::PinnedClock berlin(Date::fromTimeIntervalSince1970(testing_support::defaultNowUnix), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(DateParser().parse(QStringLiteral("2024-03-15"), {}).date(), utcDate(2024, 3, 14, 23));
}

// Patterns and texts are read where they are, never written: the import's threads read the same
// pattern lists at once as they set up, and a write to one (ending it with a zero) could free it
// under another thread's reading.
TEST(DateParserTest, ReadsPatternsAndTextsWithoutWritingThem)
{
    EXPECT_TRUE(testing_support::leavesTextsAsTheyWere(DateParser::fixedFormats(), [] { ImportSlices::prepareThread(); }))
        << "the shared list, as a thread of the import sets up";
    const QStringList patterns { QStringLiteral("dd.MM.yyyy"), QStringLiteral("d MMM yyyy HH:mm") };
    EXPECT_TRUE(testing_support::leavesTextsAsTheyWere(patterns, [&patterns] { DateParser().parse(QStringLiteral("02.01.2023"), patterns); }))
        << "a caller's patterns";
    const QStringList read { QStringLiteral("2 Jan 2023 10:30"), QStringLiteral("d MMM yyyy HH:mm") };
    EXPECT_TRUE(testing_support::leavesTextsAsTheyWere(read, [&read] {
        DateParser::readWithIcu(read[0], read[1]);
        DateParser::readWhole(read[0], read[1]);
    })) << "a text and its pattern";
}

TEST(DateParserTest, JudgesDayAndMonthOrder)
{
    using Formats = QStringList;
    const Formats dayFirst { "d/M/yyyy", "d/M/yy", "d/M/yyyy HH:mm:ss", "d/M/yyyy HH:mm" };
    const Formats monthFirst { "M/d/yyyy", "M/d/yy", "M/d/yyyy HH:mm:ss", "M/d/yyyy HH:mm" };
    const Formats yearFirst { "yyyy-MM-dd", "yyyy/MM/dd", "yyyy.MM.dd.", "yyyy.MM.dd", "yyyy. MM. dd." };
    const struct {
        QStringList samples;
        bool ambiguous;
        Formats formats;
    } cases[] {
        { { "05/03/2024", "11/04/2024" }, true, dayFirst + monthFirst },
        { { "05/03/2024", "11/04/2024", "25/04/2024" }, false, dayFirst },
        { { "03/25/2024", "04/11/2024" }, false, monthFirst },
        { { "15.03.2024" }, false, DateParser::orderFormats(false, u'.') },
        { { "05-03-2024" }, true, DateParser::orderFormats(false, u'-') + DateParser::orderFormats(true, u'-') },
        { { "05.03.2024" }, true, DateParser::orderFormats(false, u'.') + DateParser::orderFormats(true, u'.') },
        { { "25/03/2024", "2024-03-15" }, false, yearFirst },
        { { "2024/03/15 10:00" }, false, yearFirst },
        { {}, true, dayFirst + monthFirst },
        { { "20240315" }, false, { "yyyyMMdd" } },
        { { "05 Mar 2024", "11 Apr 2024" }, false, { "d MMM yyyy", "dd-MMM-yyyy", "MMM d, yyyy" } },
        // Two-digit years: the day past 12 still settles it.
        { { "04/05/24", "04/19/24" }, false, monthFirst },
    };
    for (const auto& c : cases) {
        const auto result = DateParser().analyzeAmbiguity(c.samples);
        EXPECT_EQ(result.isAmbiguous, c.ambiguous) << c.samples.join('|').toStdString();
        EXPECT_EQ(result.suggestedFormats, c.formats) << c.samples.join('|').toStdString();
    }
    // Every day 12 or less: the reading under which the dates run in order, then the one over
    // the shorter time; the header's likely order only breaks a tie.
    const struct {
        QStringList samples;
        bool monthFirstLikely;
        Formats formats;
    } readings[] {
        { { "01/03/2024", "01/05/2024", "01/09/2024" }, false, monthFirst + dayFirst },
        { { "05/03/2024", "11/04/2024" }, true, dayFirst + monthFirst },
        { { "03/01/2024", "01/02/2024", "02/03/2024" }, true, dayFirst + monthFirst },
        { { "10/03/2024", "07/03/2024", "02/03/2024" }, true, dayFirst + monthFirst },
    };
    for (const auto& c : readings) {
        const auto result = DateParser().analyzeAmbiguity(c.samples, c.monthFirstLikely);
        EXPECT_TRUE(result.isAmbiguous) << c.samples.join('|').toStdString();
        EXPECT_EQ(result.suggestedFormats, c.formats) << c.samples.join('|').toStdString();
    }
    // An ambiguous column offers the other order; a likely month-first file tries it first.
    const auto us = DateParser().analyzeAmbiguity({ "05/03/2024" }, true);
    EXPECT_TRUE(us.isAmbiguous);
    EXPECT_EQ(us.suggestedFormats, monthFirst + dayFirst);
    EXPECT_EQ(us.alternativeFormats, dayFirst + monthFirst);
    EXPECT_EQ(DateParser().parse(QStringLiteral("05/03/2024"), us.suggestedFormats).date(), mexico(2024, 5, 3));
}

} // namespace

namespace {

// Writes the fields of a numeric pattern with the given values: unpadded (width 0), padded to
// the field's width (1) or with a zero more (2); a named month as `monthName` when one is given.
QString render(const QString& pattern, const std::map<QChar, int>& values, int width, const QString& monthName = {})
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('\''), i + 1);
            out += pattern.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (!c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < pattern.size() && pattern[end] == c)
            ++end;
        const int count = int(end - i);
        if (c == QLatin1Char('M') && count >= 3 && !monthName.isNull()) {
            out += monthName;
            i = end;
            continue;
        }
        int value = values.at(c);
        if (c == QLatin1Char('y') && count == 2)
            value %= 100;
        out += width > 0 ? QStringLiteral("%1").arg(value, count + width - 1, 10, QLatin1Char('0')) : QString::number(value);
        i = end;
    }
    return out;
}

// What ICU alone reads, from a plausible year.
std::optional<Date> icuReading(const QString& text, const QString& pattern)
{
    auto reference = DateParser::readWithIcu(text, pattern);
    if (reference) {
        const int64_t days = int64_t(std::floor(reference->timeIntervalSince1970() / 86400.0));
        int64_t y = 0;
        int m = 0;
        int d = 0;
        CivilDate::fromDays(days, y, m, d);
        if (y < 1900 || y > 2200)
            reference.reset();
    }
    return reference;
}

} // namespace

// Texts of every shape, under every pattern: one that ICU reads is never refused before it is
// asked, and one it refuses is never read.
TEST(DateParserTest, RefusesByShapeOnlyWhatIcuRefuses)
{
    QStringList patterns = DateParser::fixedFormats();
    patterns << "yyyy-MM-dd'T'HH:mm:ssXXX" << "yyyy-MM-dd'T'HH:mm:ssXX" << "ddMMyyyy" << "EEE, d MMM yyyy" << "d.M.yy HH:mm"
             << "yyyyMM" << "MMddyyyy" << "yyyyMMdd HH:mm" << "ddMMyy" << "ddMMyy." << "ddMM.yyyy" << "ddMM/yy";
    const QStringList texts { "Pending", "-123.45", "1.234,56", "PAGO NOMINA / REF 4815162342", "4815162342", "20240305",
        "2024030512", "2024035", "05032024", "5032024", "2024-03-05", "2024-3-5", "2024 - 03 - 05", " 5/3/2024", "5 / 3 / 2024",
        "05/03/2024 ", "5/3/24", "05/03/24 10:30", "05/03/2024 10:30:00", "5.3.2024", "5.3.24 9:05", "05.03.24", "2024.03.05.",
        "2024.03.05", "2024. 03. 05.", "2024.03.05 ", "05-Mar-2024", "5 Mar 2024", "5 mar 2024", "Mar 5, 2024", "Mar 5 2024",
        "Tue, 5 Mar 2024", "2024-03-05T10:30:00", "2024-03-05t10:30:00", "2024-03-05T10:30:00Z", "2024-03-05T10:30:00-06:00",
        "2024-03-05T10:30:00+0100", "2024-03-05 10:30:00", "2024/03/05", "٠٥/٠٣/٢٠٢٤", "05/03/2024abc", "+05/03/2024", "5//3/2024",
        "31/02/2024", "29/02/2024", "12/31/2024", "0005/03/2024", "05/003/2024", "2024-1-29", "5/12/2024", "24-03-05", "9:05",
        // Abutting fields with nothing, a mark or a word after their digits.
        "2500", "50", "12345", "1234567", "120.00", "2.450,00", "123456-12345678", "15.03.20242024", "2024 0305", "2024 03 05",
        "2024-Mar-05", "2024Mar05", "2024 Mar 05", "05Mar2024", "05 Mar2024", "0503 2024", "Mar052024", "1e999", "20240305Z",
        "20240305 10:30", "2024030", "202403051", "01.03.2024 - 31.03.2024", "2024-0305", "202403-05", "20240305-", "2024.0305",
        "050324.", "50.", "0503.2024", "0503 24", "0503/24",
        // Runs that end the text, shorter than a pattern's abutting fields take.
        "2024", "202403", "999", "1", "2024 03", "24 0305",
        // Letters where a numeric month may be named: names, near-names, other words.
        "05-Ma-2024", "05-mar-2024", "05-MARCH-2024", "05-Sept-2024", "05-Mär-2024", "05-M-2024", "2024M05", "2024Ma05",
        "2024Marzo05", "20Mar05", "20e05", "1e05", "2024Datum", "Ma052024", "Marx052024", "MAR052024", "ſep052024" };
    for (const QString& pattern : patterns)
        for (const QString& text : texts)
            EXPECT_EQ(DateParser::readWhole(text, pattern), icuReading(text, pattern)) << pattern.toStdString() << " | " << text.toStdString();
}

// Whole numbers of every length from the shortest the fields' widths leave a year under
// patterns of abutting fields led by a four-digit year: what the shape refuses, ICU refuses too.
TEST(DateParserTest, WholeNumbersUnderAbuttingFieldsReadAsIcuReadsThem)
{
    int read = 0;
    for (const QString& pattern : { QStringLiteral("yyyyMMdd"), QStringLiteral("yyyyMM"), QStringLiteral("yyyyMMddHHmm") }) {
        const qsizetype shortest = pattern.size() - 3;
        for (qint64 n = 1; n < 1'000'000'000'000; n = n < 3'000 ? n + 1 : n * 2 - n / 3 + 7) {
            // Every two-digit year in ICU's window, its boundary included, before a month and a day.
            const QString shortYear = QStringLiteral("%1").arg(n % 100 * 10'000 + n * 7 % 10'000, 6, 10, QLatin1Char('0'));
            for (const QString& text : { QString::number(n), QString::number(10'000 + n), QString::number(20'240'305 + n % 10'000),
                     QString::number(1'990'000 + n % 10'000), QString::number(240'000 + n % 10'000), shortYear, shortYear + QStringLiteral("1030") }) {
                if (text.size() < shortest)
                    continue;
                const std::optional<Date> expected = icuReading(text, pattern);
                ASSERT_EQ(DateParser::readWhole(text, pattern), expected) << pattern.toStdString() << " | " << text.toStdString();
                read += expected.has_value();
            }
        }
    }
    EXPECT_GT(read, 100);
}

// Cells of every kind through the whole reader, with and without the caller's patterns: a
// cell is read exactly when one of the patterns tried (the caller's, the fixed ones, then the
// internet date-times) reads it with ICU alone, as the first such pattern reads it, a text
// without a zone in the person's time zone. Words, amounts and references are refused
// before any pattern is tried; that refusal keeps every date.
TEST(DateParserTest, ReadsACellExactlyWhenAPatternReadsItWithIcuAlone)
{
    const QStringList internet { "yyyy-MM-dd'T'HH:mm:ssXXX", "yyyy-MM-dd'T'HH:mm:ssXX" };
    const Calendar utc(QStringLiteral("UTC"));
    const Calendar person(QStringLiteral("America/Mexico_City"));
    // An empty cell is no date, whatever a pattern makes of nothing.
    const auto reference = [&](const QString& cell, const QStringList& options) -> std::optional<Date> {
        if (cell.trimmed().isEmpty())
            return std::nullopt;
        for (const QStringList& list : { options, DateParser::fixedFormats(), internet })
            for (const QString& pattern : list)
                if (const std::optional<Date> read = icuReading(cell.trimmed(), pattern)) {
                    if (pattern.contains(QLatin1Char('X')) || pattern.endsWith(QLatin1Char('Z')))
                        return read;
                    const DateComponents wall = utc.components(*read);
                    return person.date(*wall.year, *wall.month, *wall.day, *wall.hour, *wall.minute, *wall.second);
                }
        return std::nullopt;
    };
    const QStringList accepted { "2024-03-05", "2024-03-05 10:30:00", "2024-03-05T10:30:00", "2024-03-05T10:30:00-0600",
        "05/03/2024", "5/3/2024 10:30", "03/25/2024", "3/25/2024 8:05", "05-03-2024", "2024/03/05", "05.03.2024", "5.3.2024",
        "05.03.24", "2024.03.05.", "2024. 03. 05.", "05/03/24", "24-03-05", "20240305", "2024 0305", "05-Mar-2024", "5 Mar 2024",
        "Mar 5, 2024", "2024-03-05T10:30:00Z", "2024-03-05T10:30:00+01:00", "  2024-03-05\t", "29/02/2024", "5 mar 2024",
        "2024-Mar-05", "٠٥/٠٣/٢٠٢٤" };
    const QStringList refused { "Pending", "Compra en tienda 4815", "-123.45", "1.234,56", "2.450,00", "120.00", "18500.00", "50",
        "2500", "4815162342", "1e999", "0e999", "PAGO NOMINA / REF 4815162342", "DE89370400440532013000", "MXN", "Sí", "$ 1,200.00",
        "(45.10)", "12:30", "2024", "31/02/2024", "2024-13-01", "2024-03-05T10:30:00.000Z", "05/03/2024abc", "15.03.20242024",
        "123456-12345678", "01.03.2024 - 31.03.2024", "…", "--", "1899-12-31", "" };
    const QList<QStringList> optionLists { {}, { "dd/MM/yyyy", "MM/dd/yyyy" }, { "ddMMyyyy", "MMddyyyy" },
        { "d 'de' MMMM 'de' yyyy", "EEE, d MMM yyyy" }, { "G yyyy", "'unclosed" }, { "yyyyMM" } };
    for (const QStringList& options : optionLists) {
        for (const QString& cell : accepted + refused) {
            const auto result = DateParser().parse(cell, options);
            const std::optional<Date> expected = reference(cell, options);
            ASSERT_EQ(result.isSuccess(), expected.has_value()) << cell.toStdString() << " | " << options.join(" ; ").toStdString();
            if (expected) {
                EXPECT_EQ(result.date(), *expected) << cell.toStdString() << " | " << options.join(" ; ").toStdString();
            }
        }
        for (const QString& cell : accepted)
            EXPECT_TRUE(DateParser().parse(cell, options).isSuccess()) << cell.toStdString();
    }
    // The refused cells under the fixed patterns and a column's settled order.
    for (const QStringList& options : { QStringList {}, QStringList { "dd/MM/yyyy", "MM/dd/yyyy" } })
        for (const QString& cell : refused)
            EXPECT_EQ(DateParser().parse(cell, options).kind(), DateParser::DateParserResult::Kind::failed) << cell.toStdString();
    // The caller's patterns read what the fixed ones do not, those without a shape included.
    EXPECT_EQ(DateParser().parse(QStringLiteral("05032024"), { "ddMMyyyy" }).date(), mexico(2024, 3, 5));
    EXPECT_EQ(DateParser().parse(QStringLiteral("5 de March de 2024"), { "d 'de' MMMM 'de' yyyy" }).date(), mexico(2024, 3, 5));
    EXPECT_EQ(DateParser().parse(QStringLiteral("AD 2024"), { "G yyyy" }).date(), mexico(2024, 1, 1));
}

TEST(DateParserTest, DirectReadingAgreesWithIcu)
{
    QStringList patterns;
    for (const QString& pattern : DateParser::fixedFormats())
        if (!pattern.endsWith(QLatin1Char('Z')))
            patterns.append(pattern);
    patterns << "MM-dd-yyyy" << "MM.dd.yyyy";
    int compared = 0;
    for (const QString& pattern : patterns) {
        for (int year : { 1899, 1900, 1946, 1947, 2000, 2024, 2046, 2200, 2201 })
            for (int month : { 0, 1, 2, 9, 12, 13 })
                for (int day : { 0, 1, 9, 29, 30, 31, 32 })
                    for (const auto& [hour, minute, second] :
                        { std::tuple { 0, 0, 0 }, std::tuple { 23, 59, 59 }, std::tuple { 24, 0, 60 } })
                        for (int width : { 0, 1, 2, 12 }) {
                            const std::map<QChar, int> values { { 'y', year }, { 'M', month }, { 'd', day },
                                { 'H', hour }, { 'm', minute }, { 's', second } };
                            const QString text = render(pattern, values, width);
                            ASSERT_EQ(DateParser::readWhole(text, pattern), icuReading(text, pattern))
                                << pattern.toStdString() << " " << text.toStdString();
                            ++compared;
                        }
    }
    EXPECT_GT(compared, 10'000);
}

// A thread builds ICU's formatter of a pattern only when a text needs ICU's reading: a thread
// set up for the import and reading dates of digits alone holds none (a time zone's offset
// needs one), and the texts that need one read as on a thread that already held it.
TEST(DateParserTest, AThreadBuildsAFormatterOnlyForThePatternsItsTextsNeed)
{
    const QStringList texts { "2024-03-15", "15/03/2024", "03/15/2024 10:30", "20240315", "15.03.24", "2024-03-15T10:30:00Z",
        "15-Mar-2024", "5 Mar 2024", "Mar 5, 2024", "not a date", "31/02/2024" };
    const auto readAll = [&] {
        QList<std::optional<Date>> dates;
        for (const QString& text : texts) {
            const auto parsed = DateParser().parse(text, { QStringLiteral("d MMM yyyy HH:mm") });
            dates.append(parsed.isSuccess() ? std::optional<Date>(parsed.date()) : std::nullopt);
        }
        return dates;
    };
    const QList<std::optional<Date>> here = readAll();
    qsizetype setUp = -1;
    qsizetype numeric = -1;
    qsizetype named = -1;
    QList<std::optional<Date>> there;
    std::thread([&] {
        ImportSlices::prepareThread();
        setUp = DateParser::icuFormattersOnThisThread();
        for (const QString& text : texts.mid(0, 5))
            DateParser().parse(text, {});
        numeric = DateParser::icuFormattersOnThisThread();
        there = readAll();
        named = DateParser::icuFormattersOnThisThread();
    }).join();
    // The set-up reads a named month with a time, which ICU reads.
    EXPECT_LE(setUp, 1);
    EXPECT_EQ(numeric, setUp);
    EXPECT_GT(named, numeric);
    EXPECT_LT(named, DateParser::fixedFormats().size() / 2) << "formatters for patterns no text needed";
    EXPECT_EQ(there, here);
    EXPECT_TRUE(here[0] && here[6] && here[7] && here[8]);
    EXPECT_FALSE(here[9]);
}

// Month names in every case and near-names, under every named-month pattern: what the date
// reader gives is what ICU alone reads.
TEST(DateParserTest, NamedMonthsReadAsIcuReadsThem)
{
    QStringList patterns;
    for (const QString& pattern : DateParser::fixedFormats())
        if (pattern.contains(QStringLiteral("MMM")))
            patterns.append(pattern);
    patterns << "d MMM yyyy HH:mm" << "MMMM d, yyyy" << "dd MMMM yy" << "d-MMM-yy" << "MMM dd yyyy" << "d 'de' MMMM 'de' yyyy";
    QStringList names { "", "Sept", "Sep.", "Mayo", "ene", "dic", "Janu", "Ja", "März", "Marz", "Ju", "Juneteenth", "03", "3",
        "Mar.", "M ar", "Feb-", "janvier" };
    for (const char* month : { "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
             "November", "December" }) {
        const QString name = QString::fromLatin1(month);
        names << name << name.left(3) << name.toUpper() << name.left(3).toLower() << name.left(1) + name.mid(1, 2).toUpper();
    }
    int read = 0;
    int compared = 0;
    for (const QString& pattern : patterns)
        for (const QString& name : names)
            for (int year : { 1899, 2024, 2046, 2201 })
                for (int day : { 0, 1, 9, 29, 30, 31, 32 })
                    for (const auto& [hour, minute] : { std::pair { 0, 0 }, std::pair { 23, 59 }, std::pair { 24, 60 } })
                        for (int width : { 0, 1, 2 }) {
                            const std::map<QChar, int> values { { 'y', year }, { 'd', day }, { 'H', hour }, { 'm', minute } };
                            const QString text = render(pattern, values, width, name);
                            const std::optional<Date> expected = icuReading(text, pattern);
                            ASSERT_EQ(DateParser::readWhole(text, pattern), expected) << pattern.toStdString() << " " << text.toStdString();
                            read += expected.has_value();
                            ++compared;
                        }
    // Most texts are read: the comparison is not only of refusals.
    EXPECT_GT(read, 10'000);
    EXPECT_GT(compared, 50'000);
}

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "Platform/CivilDate.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"

namespace {

Date utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    const double days = double(CivilDate::daysFrom(year, month, day));
    return Date::fromTimeIntervalSince1970(days * 86400.0 + hour * 3600.0 + minute * 60.0 + second);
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

TEST(DateParserTest, ReadsDatesInUtc)
{
    const struct {
        const char* text;
        QStringList options;
        std::optional<Date> expected;
    } cases[] {
        { "2024-03-15", {}, utc(2024, 3, 15) },
        { "  2024-03-15\n", {}, utc(2024, 3, 15) },
        { "15/03/2024 14:32", {}, utc(2024, 3, 15, 14, 32) },
        { "03/15/2024", {}, utc(2024, 3, 15) },
        { "2024-03-15T10:30:00Z", {}, utc(2024, 3, 15, 10, 30) },
        { "2024-03-15T10:30:00-06:00", {}, utc(2024, 3, 15, 16, 30) },
        { "2024-03-15 08:05:09", {}, utc(2024, 3, 15, 8, 5, 9) },
        { "15.03.2024", {}, utc(2024, 3, 15) },
        { "20240315", {}, utc(2024, 3, 15) },
        { "5/3/2024", {}, utc(2024, 3, 5) },
        { "03/04/2024", { "dd/MM/yyyy", "MM/dd/yyyy" }, utc(2024, 4, 3) },
        { "03/04/2024", { "MM/dd/yyyy" }, utc(2024, 3, 4) },
        // Two-digit years are this century, never year 24.
        { "03/04/24", {}, utc(2024, 4, 3) },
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
    EXPECT_EQ(DateParser::fixedFormats().size(), 27);
}

TEST(DateParserTest, JudgesDayAndMonthOrder)
{
    using Formats = QStringList;
    const struct {
        QStringList samples;
        bool ambiguous;
        Formats formats;
    } cases[] {
        { { "05/03/2024", "11/04/2024" }, true, { "dd/MM/yyyy", "MM/dd/yyyy" } },
        { { "05/03/2024", "11/04/2024", "25/04/2024" }, false, { "dd/MM/yyyy" } },
        { { "03/25/2024", "04/11/2024" }, false, { "MM/dd/yyyy" } },
        { { "15.03.2024" }, false, { "dd.MM.yyyy" } },
        { { "05-03-2024" }, true, { "dd-MM-yyyy", "MM-dd-yyyy" } },
        { { "05.03.2024" }, true, { "dd.MM.yyyy", "MM.dd.yyyy" } },
        { { "25/03/2024", "2024-03-15" }, false, { "yyyy-MM-dd", "yyyy/MM/dd" } },
        { { "2024/03/15 10:00" }, false, { "yyyy-MM-dd", "yyyy/MM/dd" } },
        { {}, true, { "dd/MM/yyyy", "MM/dd/yyyy" } },
        { { "20240315" }, true, { "dd/MM/yyyy", "MM/dd/yyyy" } },
    };
    for (const auto& c : cases) {
        const auto result = DateParser().analyzeAmbiguity(c.samples);
        EXPECT_EQ(result.isAmbiguous, c.ambiguous) << c.samples.join('|').toStdString();
        EXPECT_EQ(result.suggestedFormats, c.formats) << c.samples.join('|').toStdString();
    }
}

} // namespace

namespace {

// Writes the fields of a numeric pattern with the given values, padded or not.
QString render(const QString& pattern, const std::map<QChar, int>& values, bool pad)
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
        int value = values.at(c);
        if (c == QLatin1Char('y') && count == 2)
            value %= 100;
        out += pad ? QStringLiteral("%1").arg(value, count, 10, QLatin1Char('0')) : QString::number(value);
        i = end;
    }
    return out;
}

} // namespace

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
                        for (bool pad : { true, false }) {
                            const std::map<QChar, int> values { { 'y', year }, { 'M', month }, { 'd', day },
                                { 'H', hour }, { 'm', minute }, { 's', second } };
                            const QString text = render(pattern, values, pad);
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
                            ASSERT_EQ(DateParser::readWhole(text, pattern), reference)
                                << pattern.toStdString() << " " << text.toStdString();
                            ++compared;
                        }
    }
    EXPECT_GT(compared, 10'000);
}

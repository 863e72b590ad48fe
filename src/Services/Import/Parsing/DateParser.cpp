#include "Services/Import/Parsing/DateParser.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Models/DecodingError.h"
#include "Platform/CivilDate.h"
#include "Platform/Text.h"

namespace {

// One reader per pattern and thread: building an ICU formatter costs far more than a parse.
class PatternReaders {
public:
    icu::SimpleDateFormat* reader(const QString& pattern)
    {
        const std::u16string key(reinterpret_cast<const char16_t*>(pattern.utf16()), size_t(pattern.size()));
        auto found = m_readers.find(key);
        if (found != m_readers.end())
            return found->second.get();
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(
            icu::UnicodeString(key.data(), int32_t(key.size())), icu::Locale("en_US_POSIX"), status);
        if (U_FAILURE(status))
            format.reset();
        else {
            format->setTimeZone(*icu::TimeZone::getGMT());
            format->setLenient(false);
        }
        return m_readers.emplace(key, std::move(format)).first->second.get();
    }

private:
    std::unordered_map<std::u16string, std::unique_ptr<icu::SimpleDateFormat>> m_readers;
};

PatternReaders& readers()
{
    thread_local PatternReaders cache;
    return cache;
}

// A pattern that reads the whole text gives its point in time. Years outside the plausible
// range are refused, so "03/04/24" is not year 24 under "dd/MM/yyyy" but 2024 under "dd/MM/yy".
std::optional<Date> readWhole(const icu::UnicodeString& text, const QString& pattern)
{
    icu::SimpleDateFormat* format = readers().reader(pattern);
    if (!format)
        return std::nullopt;
    icu::ParsePosition position(0);
    const UDate millis = format->parse(text, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length() || !std::isfinite(millis))
        return std::nullopt;
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilDate::fromDays(int64_t(std::floor(millis / 86'400'000.0)), year, month, day);
    if (year < earliestPlausibleYear || year > latestPlausibleYear)
        return std::nullopt;
    return Date::fromTimeIntervalSince1970(millis / 1000.0);
}

// RFC 3339 internet date-times: "Z" or a signed hours-and-minutes offset, no fractions.
const QStringList& isoFormats()
{
    static const QStringList formats { QStringLiteral("yyyy-MM-dd'T'HH:mm:ssXXX"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ssXX") };
    return formats;
}

QList<int> digitRuns(const QString& text, int* firstRunLength)
{
    QList<int> runs;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isDigit()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        const QStringView run = QStringView(text).mid(i, end - i);
        if (runs.isEmpty())
            *firstRunLength = int(run.size());
        bool ok = false;
        const int value = run.toInt(&ok);
        runs.append(ok ? value : 0);
        i = end;
    }
    return runs;
}

} // namespace

const QStringList& DateParser::fixedFormats()
{
    static const QStringList formats {
        QStringLiteral("yyyy-MM-dd"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ssZ"),
        QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("dd/MM/yyyy HH:mm:ss"),
        QStringLiteral("dd/MM/yyyy HH:mm"),
        QStringLiteral("MM/dd/yyyy"),
        QStringLiteral("MM/dd/yyyy HH:mm:ss"),
        QStringLiteral("MM/dd/yyyy HH:mm"),
        QStringLiteral("dd-MM-yyyy"),
        QStringLiteral("dd-MM-yyyy HH:mm:ss"),
        QStringLiteral("dd-MM-yyyy HH:mm"),
        QStringLiteral("yyyy/MM/dd"),
        QStringLiteral("yyyy/MM/dd HH:mm:ss"),
        QStringLiteral("dd.MM.yyyy"),
        QStringLiteral("dd.MM.yyyy HH:mm:ss"),
        QStringLiteral("d/M/yyyy"),
        QStringLiteral("d/M/yyyy HH:mm"),
        QStringLiteral("M/d/yyyy"),
        QStringLiteral("M/d/yyyy HH:mm"),
        QStringLiteral("dd/MM/yy"),
        QStringLiteral("MM/dd/yy"),
        QStringLiteral("yy-MM-dd"),
        QStringLiteral("d/M/yy"),
        QStringLiteral("M/d/yy"),
        QStringLiteral("yyyyMMdd"),
    };
    return formats;
}

DateParser::DateParserResult DateParser::parse(const QString& dateString, const QStringList& formatOptions) const
{
    const QString trimmed = Text::trimmed(dateString);
    if (trimmed.isEmpty())
        return DateParserResult::failed();
    const icu::UnicodeString text(reinterpret_cast<const UChar*>(trimmed.utf16()), int32_t(trimmed.size()));
    for (const QStringList* list : { &formatOptions, &fixedFormats(), &isoFormats() }) {
        for (const QString& pattern : *list)
            if (auto date = readWhole(text, pattern))
                return DateParserResult::success(*date);
    }
    return DateParserResult::failed();
}

DateParser::AmbiguityAnalysis DateParser::analyzeAmbiguity(const QStringList& sampleDates) const
{
    int maxFirst = 0;
    int maxSecond = 0;
    bool dash = false;
    bool slash = false;
    bool dot = false;
    for (const QString& sample : sampleDates) {
        const QString text = Text::trimmed(sample);
        dash = dash || text.contains(QLatin1Char('-'));
        slash = slash || text.contains(QLatin1Char('/'));
        dot = dot || text.contains(QLatin1Char('.'));
        int firstLength = 0;
        const QList<int> runs = digitRuns(text, &firstLength);
        if (runs.size() < 3)
            continue;
        if (firstLength == 4)
            return { false, { QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd") } };
        maxFirst = qMax(maxFirst, runs[0]);
        maxSecond = qMax(maxSecond, runs[1]);
    }
    if (maxFirst <= 12 && maxSecond <= 12) {
        if (slash)
            return { true, { QStringLiteral("dd/MM/yyyy"), QStringLiteral("MM/dd/yyyy") } };
        if (dash)
            return { true, { QStringLiteral("dd-MM-yyyy"), QStringLiteral("MM-dd-yyyy") } };
        if (dot)
            return { true, { QStringLiteral("dd.MM.yyyy"), QStringLiteral("MM.dd.yyyy") } };
        return { true, { QStringLiteral("dd/MM/yyyy"), QStringLiteral("MM/dd/yyyy") } };
    }
    const QString separator = slash ? QStringLiteral("/")
        : dash                      ? QStringLiteral("-")
        : dot                       ? QStringLiteral(".")
                                    : QStringLiteral("/");
    if (maxFirst <= 12)
        return { false, { QStringLiteral("MM") + separator + QStringLiteral("dd") + separator + QStringLiteral("yyyy") } };
    return { false, { QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy") } };
}

#include "Assistant/FastActions/FastActionDeadline.h"

#include <limits>

#include "Assistant/FastActions/FastActionText.h"
#include "Language/DayWords.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

namespace deadline_rules {

// Now moved by the count of the unit; nothing when the count does not fit.
std::optional<Date> afterSpan(const Calendar& calendar, Date now, const QString& countText, const QString& unit)
{
    bool ok = false;
    const qint64 count = countText.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    constexpr qint64 largest = std::numeric_limits<int>::max();
    if (unit.startsWith(QLatin1String("mes")))
        return count <= largest ? std::optional(calendar.addingMonths(int(count), now)) : std::nullopt;
    if (unit.startsWith(QLatin1String("semana")))
        return count <= largest / 7 ? std::optional(calendar.addingDays(int(count * 7), now)) : std::nullopt;
    return count <= largest ? std::optional(calendar.addingYears(int(count), now)) : std::nullopt;
}

} // namespace deadline_rules

namespace FastActionParser {

Deadline parseDeadline(const QString& input)
{
    using namespace deadline_rules;
    using FastActionText::pattern;
    const QString normalised = FastActionText::folded(input);
    const Calendar calendar = Calendar::current();
    const Date now = Clock::now();
    const DateComponents today = calendar.components(now);
    const int year = today.year.value_or(1970);
    const int month = today.month.value_or(1);

    std::optional<Date> found;
    std::optional<QString> phrase;
    const auto matched = [&](const QRegularExpressionMatch& m) {
        if (auto p = FastActionText::phraseAt(input, m.capturedStart(0), m.capturedLength(0)))
            phrase = std::move(p);
    };

    // End of next year, end of this year, middle of next year: the first that matches wins.
    struct FixedDay {
        const char* source;
        int yearsAhead;
        int month;
        int day;
    };
    static const FixedDay fixedDays[] = {
        { R"((?i)\b(?:a\s+|para\s+)?(?:fin(?:es)?\s+de(?:l)?\s+(?:siguiente\s+a[ñn]o|a[ñn]o\s+siguiente|pr[oó]ximo\s+a[ñn]o|a[ñn]o\s+que\s+viene))\b)",
            1, 12, 31 },
        { R"((?i)\b(?:a\s+|para\s+)?(?:fin(?:es)?\s+de(?:l)?\s+(?:este\s+)?a[ñn]o)\b)", 0, 12, 31 },
        { R"((?i)\b(?:a\s+|para\s+)?mediados\s+de(?:l)?\s+(?:siguiente\s+a[ñn]o|a[ñn]o\s+siguiente|pr[oó]ximo\s+a[ñn]o|a[ñn]o\s+que\s+viene)\b)",
            1, 6, 30 },
    };
    for (const FixedDay& rule : fixedDays) {
        const QRegularExpressionMatch m = pattern(rule.source).match(normalised);
        if (m.hasMatch()) {
            found = calendar.date(year + rule.yearsAhead, rule.month, rule.day);
            matched(m);
            break;
        }
    }
    if (!found) {
        const QRegularExpressionMatch m
            = pattern(R"((?i)\b(?:en|dentro\s+de)\s+([0-9]+)\s+(mes(?:es)?|semana(?:s)?|a[ñn]o(?:s)?)\b)").match(normalised);
        if (m.hasMatch()) {
            found = afterSpan(calendar, now, m.captured(1), m.captured(2));
            matched(m);
        }
    }
    if (!found) {
        // "de 2026" after the month sets the year as "del 2026" does.
        // The month by the calendar's own names (DayWords), in either language.
        static const QRegularExpression byMonth(QStringLiteral(R"(\b(?:para|en|a\s+m[aá]s\s+tardar\s+en|antes\s+de)\s+()")
                + DayWords::monthNameAlternation() + QStringLiteral(R"()\b(?:\s+(?:del?\s+)?([0-9]{4}))?\b)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch m = byMonth.match(normalised);
        if (m.hasMatch()) {
            const int number = DayWords::monthNamed(m.captured(1)).value_or(1);
            int targetYear = number < month ? year + 1 : year;
            if (m.capturedStart(2) >= 0) {
                bool ok = false;
                const int written = m.captured(2).toInt(&ok);
                targetYear = ok ? written : year;
            }
            found = calendar.date(targetYear, number + 1, 0);
            matched(m);
        }
    }

    Deadline result;
    result.cleanedText = phrase ? QString(input).replace(*phrase, QStringLiteral(" ")) : input;
    if (found) {
        result.deadlineStr = calendar.dayKey(*found);
        result.displayDate = formattedDate(*found, DateTextStyle::Abbreviated);
    }
    return result;
}

} // namespace FastActionParser

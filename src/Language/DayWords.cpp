#include "Language/DayWords.h"

#include <algorithm>
#include <array>
#include <limits>

#include <QRegularExpression>
#include <QStringList>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include "Language/CurrencyWords.h"
#include "Language/NumberWords.h"
#include "Platform/Calendar.h"
#include "Platform/IcuText.h"
#include "Platform/Text.h"

namespace day_words {

// The app's two languages.
constexpr std::array languages { "es", "en" };

QString folded(const icu::UnicodeString& name)
{
    QString out = Text::foldingCaseAndDiacritics(
        Text::trimmed(IcuText::fromIcu(name)));
    while (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

// Each name and the number it stands for (weekday 1 = Sunday, month 1 = January).
struct Names {
    QList<std::pair<QString, int>> entries;
    QString alternation() const
    {
        QList<std::pair<QString, int>> sorted = entries;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        QStringList parts;
        for (const auto& entry : sorted)
            parts << QRegularExpression::escape(entry.first);
        return parts.join(u'|');
    }
    std::optional<int> number(const QString& name) const
    {
        for (const auto& [n, value] : entries)
            if (n == name)
                return value;
        return std::nullopt;
    }
    void add(const QString& name, int value)
    {
        if (name.size() >= 3 && !number(name))
            entries.append({ name, value });
    }
};

// The names each language's calendar symbols give, read once.
template<class Read>
Names namesOf(Read read)
{
    Names out;
    for (const char* language : languages) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::DateFormatSymbols symbols(icu::Locale(language), status);
        if (U_SUCCESS(status))
            read(symbols, out);
    }
    return out;
}

const Names& weekdays()
{
    static const Names names = namesOf([](const icu::DateFormatSymbols& symbols, Names& out) {
        int32_t count = 0;
        const icu::UnicodeString* wide = symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
        for (int32_t i = 1; i < count && i <= 7; ++i)
            out.add(folded(wide[i]), i);
    });
    return names;
}

const Names& months()
{
    static const Names names = namesOf([](const icu::DateFormatSymbols& symbols, Names& out) {
        for (const auto width : { icu::DateFormatSymbols::WIDE, icu::DateFormatSymbols::ABBREVIATED }) {
            int32_t count = 0;
            const icu::UnicodeString* names = symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, width);
            for (int32_t i = 0; i < count && i < 12; ++i)
                out.add(folded(names[i]), i + 1);
        }
    });
    return names;
}

QRegularExpression compiled(const QString& source)
{
    return QRegularExpression(source, QRegularExpression::UseUnicodePropertiesOption);
}

// The day `year`-`month`-`day` when the calendar has it (no carrying over).
std::optional<Date> exactDay(const Calendar& calendar, int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const std::optional<Date> date = calendar.date(year, month, day);
    if (!date)
        return std::nullopt;
    const DateComponents parts = calendar.components(*date);
    if (parts.month != month || parts.day != day)
        return std::nullopt;
    return date;
}

// Whether `date` lies on the side of today that a day without its year is looked for on.
bool onSide(DayWords::Side side, Date date, Date today)
{
    return side == DayWords::Side::past ? date <= today : today <= date;
}

// A month and day without a year: this year's, else the year before's (ahead: the year after's)
// when this year's lies on the other side of today.
std::optional<Date> monthDayOn(DayWords::Side side, const Calendar& calendar, Date today, int month, int day, std::optional<int> year)
{
    const int thisYear = calendar.component(CalendarComponent::Year, today);
    if (year)
        return exactDay(calendar, *year < 100 ? 2000 + *year : *year, month, day);
    // A 29 February is the nearest one there is.
    const int step = side == DayWords::Side::past ? -1 : 1;
    for (int y = thisYear; y != thisYear + 9 * step; y += step)
        if (const auto date = exactDay(calendar, y, month, day); date && onSide(side, *date, today))
            return date;
    return std::nullopt;
}

std::optional<int> yearOf(const QRegularExpressionMatch& m, int group)
{
    if (m.capturedStart(group) < 0)
        return std::nullopt;
    return m.captured(group).toInt();
}

// `today` moved by `count` of the unit ("dia", "mes", "semana", "ano" and the English ones); none
// when the count does not fit.
std::optional<Date> afterSpan(const Calendar& calendar, Date today, qint64 count, const QString& unit)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    if (count > largest || count < -largest)
        return std::nullopt;
    if (unit.startsWith(QLatin1String("mes")) || unit.startsWith(QLatin1String("month")))
        return calendar.addingMonths(int(count), today);
    if (unit.startsWith(QLatin1String("semana")) || unit.startsWith(QLatin1String("week")))
        return count <= largest / 7 && count >= -largest / 7 ? std::optional(calendar.addingDays(int(count * 7), today)) : std::nullopt;
    if (unit.startsWith(QLatin1String("dia")) || unit.startsWith(QLatin1String("day")))
        return calendar.addingDays(int(count), today);
    return calendar.addingYears(int(count), today);
}

// A count as people write it before a unit: digits, an article ("un", "una", "a", "an") or a
// number in words ("dos", "three"); none when it reads as no whole number.
std::optional<qint64> countOf(const QString& text)
{
    if (text.front().isDigit()) {
        bool ok = false;
        const qint64 count = text.toLongLong(&ok);
        return ok ? std::optional(count) : std::nullopt;
    }
    static const QRegularExpression article(QStringLiteral(R"(^(?:un|una|a|an)$)"));
    if (article.match(text).hasMatch())
        return 1;
    const std::optional<double> spelled = NumberWords::spelled(text);
    if (!spelled || *spelled != double(qint64(*spelled)))
        return std::nullopt;
    return qint64(*spelled);
}

// Days only a due day is named by and that say by themselves that it is one: the end or middle of
// next year, a span ahead ("en 3 semanas", "dentro de 2 anos", "in 6 months").
std::optional<DayWords::Found> dueOnlyDay(const QString& text, Date today, const Calendar& calendar)
{
    const int year = calendar.component(CalendarComponent::Year, today);
    static const QRegularExpression nextYear = compiled(QStringLiteral(
        R"(\b(?:(?:a|al|para|by|at)\s+)?(?:(?:el|the)\s+)?(?:(?:(fin(?:al)?(?:es)?)|mediados)\s+de(?:l)?\s+(?:siguiente\s+ano|ano\s+siguiente|proximo\s+ano|ano\s+que\s+viene)|(?:(end)|middle)\s+of\s+next\s+year)\b)"));
    if (const QRegularExpressionMatch m = nextYear.match(text); m.hasMatch()) {
        const bool end = m.capturedStart(1) >= 0 || m.capturedStart(2) >= 0;
        if (const auto day = exactDay(calendar, year + 1, end ? 12 : 6, end ? 31 : 30))
            return DayWords::Found { *day, m.capturedStart(0), m.capturedLength(0), false, true };
    }
    static const QRegularExpression span = compiled(QStringLiteral(
        R"(\b(?:en|dentro\s+de|in|within)\s+([0-9]+)\s+(mes(?:es)?|semanas?|anos?|months?|weeks?|years?)\b)"));
    for (QRegularExpressionMatchIterator all = span.globalMatch(text); all.hasNext();) {
        const QRegularExpressionMatch m = all.next();
        const std::optional<qint64> count = countOf(m.captured(1));
        if (const auto day = count ? afterSpan(calendar, today, *count, m.captured(2)) : std::nullopt)
            return DayWords::Found { *day, m.capturedStart(0), m.capturedLength(0), false, true };
    }
    return std::nullopt;
}

// A span of days (last or this week, fortnight, month; a "quincena" is the 1st to the 15th or
// the 16th to the month's end): its first, left for the person to narrow.
std::optional<DayWords::Found> periodIn(const QString& text, Date today, const Calendar& calendar)
{
    static const QRegularExpression period = compiled(QStringLiteral(
        R"(\b(?:(?:(?:la|el)\s+)?(semana|mes|quincena)\s+(?:pasad[oa]|anterior)|(?:(?:the\s+)?(?:last|past|previous)\s+)(week|fortnight|month)|(?:este|esta)\s+(semana|mes|quincena)|this\s+(week|month))\b)"));
    const QRegularExpressionMatch m = period.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool current = m.capturedStart(3) >= 0 || m.capturedStart(4) >= 0;
    const QString unit = m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
    const Date monday = calendar.addingDays(-((calendar.component(CalendarComponent::Weekday, today) + 5) % 7), today);
    const Date month = calendar.startOfMonth(today);
    const auto span = [&m](Date first, Date end) { return DayWords::Found { first, m.capturedStart(0), m.capturedLength(0), true, false, end }; };
    if (unit == QLatin1String("semana") || unit == QLatin1String("week")) {
        const Date first = current ? monday : calendar.addingDays(-7, monday);
        return span(first, calendar.addingDays(7, first));
    }
    if (unit == QLatin1String("fortnight"))
        return span(calendar.addingDays(-14, monday), monday);
    if (unit == QLatin1String("quincena")) {
        const Date half = calendar.addingDays(15, month);
        if (calendar.component(CalendarComponent::Day, today) > 15)
            return current ? span(half, calendar.addingMonths(1, month)) : span(month, half);
        return current ? span(month, half) : span(calendar.addingDays(15, calendar.addingMonths(-1, month)), month);
    }
    const Date first = current ? month : calendar.addingMonths(-1, month);
    return span(first, calendar.addingMonths(1, first));
}

} // namespace day_words

namespace DayWords {

std::optional<Found> find(const QString& text, Date now, const Calendar& calendar, Side side)
{
    using namespace day_words;
    const Date today = calendar.startOfDay(now);
    const bool ahead = side == Side::ahead;
    const auto found = [](Date day, const QRegularExpressionMatch& m) { return Found { day, m.capturedStart(0), m.capturedLength(0) }; };

    // Days only a due day is named by: tomorrow (not "la mañana", the morning), the end of this
    // month or year.
    static const QRegularExpression coming = compiled(QStringLiteral(
        R"(\b(?:(pasado\s+manana|(?:the\s+)?day\s+after\s+tomorrow)|(?<!\bla\s)(manana|tomorrow)|(?:(?:a|al|para|by|at)\s+)?(?:(?:el|the)\s+)?(?:fin(?:al)?(?:es)?\s+de(?:l)?\s+(?:este\s+)?(mes|ano)|end\s+of\s+(?:the\s+|this\s+)?(month|year)))\b)"));
    if (ahead)
        if (std::optional<Found> due = dueOnlyDay(text, today, calendar))
            return due;
    if (const QRegularExpressionMatch m = ahead ? coming.match(text) : QRegularExpressionMatch(); m.hasMatch()) {
        if (m.capturedStart(1) >= 0 || m.capturedStart(2) >= 0)
            return found(calendar.addingDays(m.capturedStart(1) >= 0 ? 2 : 1, today), m);
        const auto ending = [&m](Date day) { return Found { day, m.capturedStart(0), m.capturedLength(0), false, true }; };
        if (m.captured(3) == QLatin1String("mes") || m.captured(4) == QLatin1String("month"))
            return ending(calendar.addingDays(-1, calendar.addingMonths(1, calendar.startOfMonth(today))));
        if (const auto last = exactDay(calendar, calendar.component(CalendarComponent::Year, today), 12, 31))
            return ending(*last);
    }

    static const QRegularExpression relative = compiled(QStringLiteral(
        R"(\b(?:(?:el\s+)?(antier|anteayer|antes\s+de\s+ayer)|(?:the\s+)?(day\s+before\s+yesterday)|(ayer|yesterday)|(hoy|today))\b)"));
    if (const QRegularExpressionMatch m = relative.match(text); m.hasMatch()) {
        const int back = m.capturedStart(1) >= 0 || m.capturedStart(2) >= 0 ? 2 : m.capturedStart(3) >= 0 ? 1 : 0;
        return found(calendar.addingDays(-back, today), m);
    }

    // A day some days, weeks, months or years before today ("hace 2 dias", "hace una semana",
    // "three days ago"); a count that says no number ("hace unos dias", "a few weeks ago") names
    // a span: from six of them before today up to one before.
    static const QRegularExpression ago = compiled(QStringLiteral(
        R"(\b(?:hace\s+(?:(unos|unas|algunos|algunas|varios|varias|pocos|pocas|un\s+par\s+de)|([0-9]+|\p{L}+(?:\s+y\s+\p{L}+)?))\s+(dias?|semanas?|mes(?:es)?|anos?)|(?:(a\s+few|a\s+couple\s+of|a\s+couple|several|some|few)|([0-9]+|\p{L}+(?:-\p{L}+)?))\s+(days?|weeks?|months?|years?)\s+ago)\b)"));
    for (QRegularExpressionMatchIterator all = ago.globalMatch(text); all.hasNext();) {
        const QRegularExpressionMatch m = all.next();
        const bool spanish = m.capturedStart(3) >= 0;
        const QString unit = m.captured(spanish ? 3 : 6);
        if (m.capturedStart(spanish ? 1 : 4) >= 0) {
            const std::optional<Date> first = afterSpan(calendar, today, -6, unit);
            const std::optional<Date> end = afterSpan(calendar, today, -1, unit);
            if (first && end)
                return Found { *first, m.capturedStart(0), m.capturedLength(0), true, false, *end };
            continue;
        }
        const std::optional<qint64> count = countOf(m.captured(spanish ? 2 : 5));
        if (const auto day = count && *count >= 0 ? afterSpan(calendar, today, -*count, unit) : std::nullopt)
            return found(*day, m);
    }

    if (std::optional<Found> span = periodIn(text, today, calendar))
        return span;

    // A day of the month as people write it: "1", "1°", "1.º", "2do", "3er", "8vo", "21st",
    // "primero"; a suffix that is not the day's ordinal ("2st") makes no day.
    static const QString ordinal = QStringLiteral(R"(([0-9]{1,2}|primero|primer|first)((?<=[0-9])(?:[a-z]{2,3}|\.?[°º]))?)");
    const auto dayNumber = [](const QRegularExpressionMatch& m, int group) -> std::optional<int> {
        const QString captured = m.captured(group);
        if (!captured.front().isDigit())
            return 1;
        const int day = captured.toInt();
        if (m.capturedStart(group + 1) >= 0 && !NumberWords::ordinalSuffixFits(day, m.captured(group + 1)))
            return std::nullopt;
        return day;
    };
    static const QString monthNames = months().alternation();
    static const QRegularExpression dayMonth = compiled(QStringLiteral(R"(\b(?:el\s+(?:dia\s+)?|on\s+(?:the\s+)?|the\s+)?)") + ordinal
        + QStringLiteral(R"(\s*(?:de\s+|of\s+)?()") + monthNames + QStringLiteral(R"()\b\.?(?:,?\s+(?:de\s+|del\s+)?([0-9]{4})\b)?)"));
    if (const QRegularExpressionMatch m = dayMonth.match(text); m.hasMatch())
        if (const auto month = months().number(m.captured(3)))
            if (const std::optional<int> number = dayNumber(m, 1))
                if (const auto day = monthDayOn(side, calendar, today, *month, *number, yearOf(m, 4)))
                    return found(*day, m);
    static const QRegularExpression monthDay = compiled(QStringLiteral(R"(\b(?:on\s+)?()") + monthNames
        + QStringLiteral(R"()\.?\s+(?:the\s+)?)") + ordinal + QStringLiteral(R"((?![0-9])(?:\b|(?<=[°º]))(?:,?\s+([0-9]{4})\b)?)"));
    if (const QRegularExpressionMatch m = monthDay.match(text); m.hasMatch())
        if (const auto month = months().number(m.captured(1)))
            if (const std::optional<int> number = dayNumber(m, 2))
                if (const auto day = monthDayOn(side, calendar, today, *month, *number, yearOf(m, 4)))
                    return found(*day, m);

    // Day first; a second figure above 12 can only be the day.
    static const QRegularExpression numeric
        = compiled(QStringLiteral(R"((?<![0-9/.,])(?:\b(?:el|on)\s+)?\b([0-9]{1,2})/([0-9]{1,2})(?:/([0-9]{4}|[0-9]{2}))?(?![0-9/.,]))"));
    if (const QRegularExpressionMatch m = numeric.match(text); m.hasMatch()) {
        int day = m.captured(1).toInt();
        int month = m.captured(2).toInt();
        if (month > 12 && day <= 12)
            std::swap(day, month);
        if (const auto date = monthDayOn(side, calendar, today, month, day, yearOf(m, 3)))
            return found(*date, m);
    }

    static const QRegularExpression weekday = compiled(QStringLiteral(R"(\b(?:(?:el|este|on|this)\s+)?(?:(last|past)\s+)?()")
        + weekdays().alternation() + QStringLiteral(R"()\b(?:\s+(pasado))?)"));
    if (const QRegularExpressionMatch m = weekday.match(text); m.hasMatch())
        if (const auto target = weekdays().number(m.captured(2))) {
            const int now = calendar.component(CalendarComponent::Weekday, today);
            const bool before = m.capturedStart(1) >= 0 || m.capturedStart(3) >= 0;
            if (ahead && !before)
                return found(calendar.addingDays((*target - now + 7) % 7, today), m);
            int back = (now - *target + 7) % 7;
            if (back == 0 && before)
                back = 7;
            return found(calendar.addingDays(-back, today), m);
        }

    // "el 28", "el 2do", "on the 28th", "the 28th" (not "the 2 pizzas"), "el primero", "on the
    // first": this month's, else last month's (ahead: next month's).
    // A number its currency follows ("el 28 euros", "el 20 dls") is an amount.
    static const QRegularExpression dayOfMonth = compiled(QStringLiteral(
        R"(\b(?:(?:el\s+(?:dia\s+)?|on\s+the\s+)(?:([0-9]{1,2})([a-z]{2,3}|\.?[°º])?|(primero|first))|the\s+([0-9]{1,2})([a-z]{2}))(?:\b|(?<=[°º]))(?![.,]?[0-9])(?!\s*(?:%|mil\b)))"));
    // An ordinal before what it counts ("el 2do pago", "the 3rd instalment") is no day.
    static const QRegularExpression countedThing = compiled(QStringLiteral(
        R"(\G\s+(?:pago|plazo|abono|cuota|mensualidad|deposito|retiro|mes|quincena|semana|ano|vez|payment|instal+ment|month|week|year|time)(?:s|es)?\b)"));
    for (QRegularExpressionMatchIterator all = dayOfMonth.globalMatch(text); all.hasNext();) {
        const QRegularExpressionMatch m = all.next();
        const int group = m.capturedStart(1) >= 0 ? 1 : m.capturedStart(3) >= 0 ? 3 : 4;
        const std::optional<CurrencyWords::Mention> currency = CurrencyWords::findAround(text, m.capturedStart(group), m.capturedEnd(group));
        if (currency && currency->start >= m.capturedEnd(group))
            continue;
        const std::optional<int> number = group == 3 ? std::optional(1) : dayNumber(m, group);
        if (!number || (m.capturedStart(group + 1) >= 0 && countedThing.match(text, m.capturedEnd(0)).hasMatch()))
            continue;
        const int day = *number;
        const DateComponents parts = calendar.components(today);
        for (int months = 0; months < 12; ++months) {
            const Date month = calendar.addingMonths(ahead ? months : -months, calendar.startOfMonth(today));
            const DateComponents p = calendar.components(month);
            if (const auto date = exactDay(calendar, p.year.value_or(*parts.year), p.month.value_or(1), day); date && onSide(side, *date, today))
                return found(*date, m);
        }
    }

    // A month by its name alone, due: its last day ("para marzo", "febrero del 2028"), the
    // earliest not before today.
    static const QRegularExpression monthAlone
        = compiled(QStringLiteral(R"(\b()") + monthNames + QStringLiteral(R"()\b\.?(?:\s+(?:de\s+|del\s+)?([0-9]{4})\b)?)"));
    if (const QRegularExpressionMatch m = ahead ? monthAlone.match(text) : QRegularExpressionMatch(); m.hasMatch())
        if (const auto month = months().number(m.captured(1))) {
            const DateComponents parts = calendar.components(today);
            const int thisYear = parts.year.value_or(2000);
            const int year = m.capturedStart(2) >= 0 ? m.captured(2).toInt() : *month < parts.month.value_or(1) ? thisYear + 1 : thisYear;
            if (const auto first = exactDay(calendar, year, *month, 1))
                return found(calendar.addingDays(-1, calendar.addingMonths(1, *first)), m);
        }
    return std::nullopt;
}

std::optional<Span> findSpan(const QString& text, Date now, const Calendar& calendar)
{
    using namespace day_words;
    const Date today = calendar.startOfDay(now);
    // A span named beside a day ("este mes hasta hoy") is the question's.
    if (const std::optional<Found> span = periodIn(text, today, calendar))
        return Span { span->day, span->periodEnd, span->start, span->length };
    if (const std::optional<Found> day = find(text, now, calendar))
        return Span { day->day, day->period ? day->periodEnd : calendar.addingDays(1, day->day), day->start, day->length };
    static const QRegularExpression named = compiled(QStringLiteral(R"(\b(?:(?:en|de|del\s+mes\s+de|in|during)\s+)?()")
        + months().alternation() + QStringLiteral(R"()\b(?:\s+(?:de\s+|del\s+)?([0-9]{4})\b)?)"));
    if (const QRegularExpressionMatch m = named.match(text); m.hasMatch())
        if (const auto month = months().number(m.captured(1))) {
            const DateComponents parts = calendar.components(today);
            int year = m.capturedStart(2) >= 0 ? m.captured(2).toInt() : parts.year.value_or(2000);
            if (m.capturedStart(2) < 0 && *month > parts.month.value_or(12))
                --year;
            if (const auto first = exactDay(calendar, year, *month, 1))
                return Span { *first, calendar.addingMonths(1, *first), m.capturedStart(0), m.capturedLength(0) };
        }
    return std::nullopt;
}

QString monthNameAlternation()
{
    static const QString alternation = day_words::months().alternation();
    return alternation;
}

std::optional<int> monthNamed(const QString& foldedName)
{
    return day_words::months().number(foldedName);
}

} // namespace DayWords

#include "Assistant/FastActions/FastActionDeadline.h"

#include "Assistant/FastActions/FastActionText.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Engine/InputBounds.h"
#include "Language/DayWords.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

namespace deadline_rules {

// The due day the words at the start of `text` (folded) name, as the day reader reads a day
// something is due; none for a span of days, a day out of range or one of two offered ("el 15 o
// el 16").
std::optional<DayWords::Found> dueDayOpening(const QString& text, Date now, const Calendar& calendar)
{
    using FastActionText::pattern;
    const QRegularExpressionMatch written = pattern(R"(^[0-9]{4}-[0-9]{2}-[0-9]{2}(?:T[^\s]*)?)").match(text);
    if (written.hasMatch()) {
        const std::optional<Date> day = MovementResolution::day(written.captured(0));
        return day ? std::optional(DayWords::Found { *day, 0, written.capturedLength(0) }) : std::nullopt;
    }
    // The first kind of words the reader finds may stand further on: look again before them.
    QString head = text;
    std::optional<DayWords::Found> found = DayWords::find(head, now, calendar, DayWords::Side::ahead);
    while (found && found->start > 0) {
        head = head.left(found->start);
        found = DayWords::find(head, now, calendar, DayWords::Side::ahead);
    }
    if (!found || found->period || !InputBounds::isDateInRange(found->day)
        || pattern(R"(^\s*(?:o|u|or)\b)").match(text.mid(found->start + found->length)).hasMatch())
        return std::nullopt;
    return found;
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

    std::optional<Date> found;
    std::optional<QString> phrase;
    const auto take = [&](Date day, qsizetype start, qsizetype length) {
        if (!InputBounds::isDateInRange(day))
            return false;
        found = day;
        phrase = FastActionText::phraseAt(input, start, length);
        return true;
    };
    // A deadline is a due day after the words that bring one in ("para marzo", "antes del 15 de
    // enero", "by december 1st"), the first such; else words that say by themselves that a day
    // is due ("a fin de año", "en 6 meses"). Any other day of the sentence is none.
    static const QRegularExpression bringsIn(QStringLiteral(R"(\b(?:(?:para|antes\s+del?|a\s+mas\s+tardar(?:\s+(?:el|en))?|en|by|before)\s+)+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    for (QRegularExpressionMatchIterator all = bringsIn.globalMatch(normalised); all.hasNext() && !found;) {
        const QRegularExpressionMatch m = all.next();
        if (const auto day = dueDayOpening(normalised.mid(m.capturedEnd(0)), now, calendar))
            take(day->day, m.capturedStart(0), m.capturedLength(0) + day->length);
    }
    if (!found)
        if (const auto day = DayWords::find(normalised, now, calendar, DayWords::Side::ahead); day && day->dueByItself)
            take(day->day, day->start, day->length);

    Deadline result;
    result.cleanedText = phrase ? QString(input).replace(*phrase, QStringLiteral(" ")) : input;
    if (found) {
        result.deadlineStr = calendar.dayKey(*found);
        result.displayDate = formattedDate(*found, DateTextStyle::Abbreviated);
    }
    return result;
}

} // namespace FastActionParser

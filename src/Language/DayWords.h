#pragma once

#include <optional>

#include <QString>

#include "Platform/Date.h"

class Calendar;

// The day a typed sentence names, in Spanish or English, with the calendar's own weekday and
// month names (ICU's, wide and abbreviated): "hoy"/"today", "ayer"/"yesterday",
// "antier"/"anteayer", a count before today ("hace 2 dias", "hace una semana", "three days
// ago"), a weekday ("el lunes", "el viernes pasado", "last friday"), a day of the month ("el 28",
// "el primero", "on the 28th", "on the first"), a month day ("28 de diciembre", "december 28"),
// either with the day's ordinal ("el 2do", "3er", "8vo", "1°", "2.º", "the 22nd"; a suffix that
// is not the figure's ordinal makes no day) and a numeric date ("28/12", "28/12/2026"). A weekday
// is the latest such day not after today ("pasado" and "last" make it before today); a date
// without a year is the latest one not after today.
namespace DayWords {

// Where a day without its year (a weekday, a month day) lies: a day something happened on is
// the latest not after today; a day something is due (a deadline, a series' last day) the
// earliest not before today, and "mañana"/"tomorrow", "fin de mes"/"end of the month" and "fin
// de año"/"end of the year", the end or middle of next year ("fin del año que viene", "end of
// next year"), a span ahead ("en 3 semanas", "dentro de 2 años", "in 6 months") and a month by
// its name alone (its last day) name one too.
enum class Side { past, ahead };

struct Found {
    // The start of the day in the calendar's time zone.
    Date day;
    // Where the words stand in the text read.
    qsizetype start = 0;
    qsizetype length = 0;
    // The words name a span of days ("la semana pasada", "esta quincena", "last month", "hace
    // unos dias"), not one of them: `day` is its first, and the person says which.
    bool period = false;
    // The words say by themselves that the day is due (the end of a month or year, a span
    // ahead), so a deadline needs no word before them ("para", "by").
    bool dueByItself = false;
    // The day after a span's last (for a period).
    Date periodEnd {};
};

// `text` lower-cased and without accents (the folded form); the first day phrase found.
std::optional<Found> find(const QString& text, Date now, const Calendar& calendar, Side side = Side::past);

// The days a question names, from `first` up to `end` (exclusive), and where its words stand: a
// day or a span of days as `find` reads it ("la semana pasada", "este mes", "la quincena
// pasada", "last month"), or a month by name ("en enero", "diciembre de 2026"; the latest one
// not after today without a year).
struct Span {
    Date first;
    Date end;
    qsizetype start = 0;
    qsizetype length = 0;
};
std::optional<Span> findSpan(const QString& text, Date now, const Calendar& calendar);

// The calendar's month names, wide and abbreviated in both languages and folded, as a regular
// expression's alternation (longest first), and the month (1 = January) a folded name stands for.
QString monthNameAlternation();
std::optional<int> monthNamed(const QString& foldedName);

} // namespace DayWords

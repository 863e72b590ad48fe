#pragma once

#include <optional>

#include <QString>

namespace FastActionParser {

struct Deadline {
    // "yyyy-MM-dd", and the same day in the app language's medium style; both or neither.
    std::optional<QString> deadlineStr;
    std::optional<QString> displayDate;
    // The input with the deadline phrase replaced by one space.
    QString cleanedText;
};

// One deadline phrase: a due day as the day reader reads one (DayWords, Side::ahead) after the
// words that bring a deadline in ("para", "antes de", "a más tardar", "en", "by", "before"):
// "para el 15 de marzo", "antes de febrero del 2028" (a month is its last day), "by the end of
// next year"; or words that name a due day by themselves ("a fin de año", "en 6 meses", "dentro
// de 2 años"). A day the sentence names otherwise ("el 15 de marzo") is no deadline. Reads the
// clock and the user's calendar.
Deadline parseDeadline(const QString& input);

} // namespace FastActionParser

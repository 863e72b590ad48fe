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

// One deadline phrase: the end or middle of next year, the end of this year, "en 6 meses",
// "dentro de 2 años", or a month ("para marzo", "antes de febrero del 2028", "diciembre de
// 2026"), which means that month's last day. Reads the clock and the user's calendar.
Deadline parseDeadline(const QString& input);

} // namespace FastActionParser

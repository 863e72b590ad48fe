#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <QString>

#include "Platform/Date.h"

// Sane bounds for values that reach the store from outside the app (watch commands, intent
// parameters): amounts finite and at most a trillion, texts short and free of control
// characters.
namespace InputBounds {

inline constexpr double maxAmount = 1e12;
inline constexpr int maxTextLength = 500;
inline constexpr int maxInstallments = 360;
// Dates from 1900-01-01 to 2200-01-01 (UTC).
inline constexpr Date earliestDate = Date::fromTimeIntervalSince1970(-2208988800.0);
inline constexpr Date latestDate = Date::fromTimeIntervalSince1970(7258118400.0);

// Finite and within 0 ... maxAmount.
inline bool isAmountInRange(double amount)
{
    return std::isfinite(amount) && amount >= 0 && amount <= maxAmount;
}

// Finite and within earliestDate ... latestDate.
inline bool isDateInRange(Date date)
{
    const double when = date.timeIntervalSinceReferenceDate();
    return std::isfinite(when) && !(date < earliestDate) && !(latestDate < date);
}

// At most maxTextLength code units, no control characters (line breaks included).
inline bool isSaneText(const QString& text)
{
    if (text.size() > maxTextLength)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

// The marks that reorder text around them (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069): a title holding one shows something other than what it holds.
inline bool isBidirectionalControl(char16_t u)
{
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// `text` without its bidirectional controls; `removed` tells whether it held any.
inline QString withoutBidirectionalControls(const QString& text, bool* removed = nullptr)
{
    // Nearly every text has none: it is then returned as it is, with nothing allocated.
    const auto control = [](QChar c) { return isBidirectionalControl(c.unicode()); };
    const auto first = std::find_if(text.cbegin(), text.cend(), control);
    if (removed)
        *removed = first != text.cend();
    if (first == text.cend())
        return text;
    QString kept;
    kept.reserve(text.size());
    kept.append(QStringView(text.cbegin(), first));
    for (auto c = first; c != text.cend(); ++c)
        if (!control(*c))
            kept.append(*c);
    return kept;
}

// Takes the bidirectional controls out of `text` in place; an absent text stays absent.
inline void dropBidirectionalControls(QString& text)
{
    text = withoutBidirectionalControls(text);
}

inline void dropBidirectionalControls(std::optional<QString>& text)
{
    if (text)
        dropBidirectionalControls(*text);
}

} // namespace InputBounds

#pragma once

#include <cmath>

#include <QString>

// Sane bounds for values that reach the store from outside the app (watch commands, intent
// parameters): amounts finite and at most a trillion, texts short and free of control
// characters.
namespace InputBounds {

inline constexpr double maxAmount = 1e12;
inline constexpr int maxTextLength = 500;

// Finite and within 0 ... maxAmount.
inline bool isAmountInRange(double amount)
{
    return std::isfinite(amount) && amount >= 0 && amount <= maxAmount;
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

} // namespace InputBounds

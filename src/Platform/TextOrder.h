#pragma once

#include <algorithm>

#include <QString>

namespace Text {

// Order of the store's text sort: code points, as SQLite's BINARY collation compares UTF-8.
// Negative, zero or positive as a sorts before, with or after b.
inline int compareCodePoints(const QString& a, const QString& b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        // A surrogate (U+D800-DFFF) stands for a code point above U+FFFF.
        const auto rank = [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF ? char32_t(c) + 0x2000 : (c >= 0xE000 ? char32_t(c) - 0x800 : char32_t(c)); };
        return rank(pa[i]) < rank(pb[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace Text

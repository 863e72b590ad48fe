#pragma once

// Checks the fuzz targets share. A check that fails aborts, which the fuzzer reports with its input.
#include <cmath>
#include <cstdlib>
#include <optional>

#include <QString>

#include "Engine/InputBounds.h"

namespace fuzz_checks {

inline void requireFinite(std::optional<double> amount)
{
    if (amount && !std::isfinite(*amount))
        std::abort();
}

// An amount of either sign the store takes.
inline void requireStorable(double amount)
{
    if (!InputBounds::isAmountInRange(std::abs(amount)))
        std::abort();
}

// Texts a reader makes from an input of some length: at most that long, with room for the
// reader's own words.
class TextBound {
public:
    TextBound(qsizetype inputLength, qsizetype ownRoom) : m_limit(inputLength + ownRoom) {}
    void require(const QString& text) const
    {
        if (text.size() > m_limit)
            std::abort();
    }
    void require(const std::optional<QString>& text) const
    {
        if (text)
            require(*text);
    }

private:
    qsizetype m_limit;
};

} // namespace fuzz_checks

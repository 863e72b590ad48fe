#pragma once

#include <optional>

// The case of enumeration E whose raw value equals `raw` exactly, if any.
template<class E, class Raw>
std::optional<E> caseWithRawValue(const Raw& raw)
{
    for (E value : E::allCases())
        if (value.rawValue() == raw)
            return value;
    return std::nullopt;
}

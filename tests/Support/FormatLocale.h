#pragma once

#include <unicode/locid.h>

#include "Language/Currency.h"

namespace testing_support {

// Makes `name` the process's formatting locale (numbers, currencies, dates) for the life of
// the object; cached currency formatters are dropped on both ends.
class FormatLocale {
public:
    explicit FormatLocale(const char* name)
        : m_previous(icu::Locale::getDefault())
    {
        apply(icu::Locale(name));
    }
    ~FormatLocale() { apply(m_previous); }
    FormatLocale(const FormatLocale&) = delete;
    FormatLocale& operator=(const FormatLocale&) = delete;

private:
    static void apply(const icu::Locale& locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
        Currency::clearFormatterCache();
    }
    icu::Locale m_previous;
};

} // namespace testing_support

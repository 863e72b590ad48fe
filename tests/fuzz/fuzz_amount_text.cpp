// Amount text as typed or pasted, read in one of several locales: a reading is a finite
// number, the editing text of any amount reads back, and the amount read back survives
// another round unchanged.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include <unicode/locid.h>

#include "Language/Currency.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Point, comma, narrow-space, apostrophe and Arabic marks.
    static const icu::Locale locales[] = { icu::Locale("en_US"), icu::Locale("es_MX"), icu::Locale("de_DE"), icu::Locale("fr_FR"),
        icu::Locale("de_CH"), icu::Locale("ar_EG"), icu::Locale("hi_IN"), icu::Locale("fa_IR") };
    const icu::Locale& locale = locales[data[0] % std::size(locales)];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const auto check = [&](std::optional<double> value) {
        if (!value)
            return;
        if (!std::isfinite(*value))
            std::abort();
        const QString editing = Currency::formatForEditing(std::fabs(*value), locale);
        if (editing.isEmpty())
            return;
        const auto back = Currency::tryParseAmount(editing, locale);
        if (!back)
            std::abort();
        // Once read back, the amount is one its own editing text keeps exactly.
        if (*back > 0 && Currency::tryParseAmount(Currency::formatForEditing(*back, locale), locale) != back)
            std::abort();
    };
    check(Currency::tryParseAmount(text, locale));
    check(Currency::tryParseAmount(text, QStringLiteral(",")));
    check(Currency::tryParseAmount(text, QStringLiteral(".")));
    return 0;
}

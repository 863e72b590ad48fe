/*
 * Supplies the values behind date pickers: month names come straight from ICU, while date parts
 * and month titles go through the current calendar.
 */
#include "UI/DateWheels.h"

#include <unicode/dtfmtsym.h>

#include "Language/LocalizationManager.h"
#include "Platform/AmountText.h"
#include "Platform/Calendar.h"
#include "Platform/IcuText.h"

namespace DateWheels {

QStringList monthNames()
{
    // The device's names; the app language's where the device has no region (C, POSIX).
    const icu::Locale locale = AmountText::displayLocale();
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    int32_t count = 0;
    // The array belongs to `symbols`, which must outlive the loop below. A failed status gives
    // null, and the result is then an empty list.
    const icu::UnicodeString* names = U_SUCCESS(status)
        ? symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE)
        : nullptr;
    QStringList out;
    // Stops at twelve because ICU can report a thirteenth month for some calendars.
    for (int32_t i = 0; names && i < count && i < 12; ++i) {
        icu::UnicodeString name = names[i];
        name.toTitle(nullptr, locale);
        out.append(IcuText::fromIcu(name));
    }
    return out;
}

QVariantMap dayParts(Date date)
{
    const DateComponents parts = Calendar::current().components(date);
    // A missing year becomes 0, a missing month or day 1.
    return { { QStringLiteral("year"), parts.year.value_or(0) }, { QStringLiteral("month"), parts.month.value_or(1) },
        { QStringLiteral("day"), parts.day.value_or(1) } };
}

QString monthTitle(int year, int month)
{
    const auto first = Calendar::current().date(year, month, 1, 12);
    return first ? capitalizingFirstLetterOfMonths(formatDate(*first, QStringLiteral("MMMM yyyy"))) : QString();
}

QVariantList yearChoices(int year)
{
    QVariantList years;
    // Both ends are included: 2026 gives 2021 to 2031, eleven years.
    for (int y = year - 5; y <= year + 5; ++y)
        years.append(y);
    return years;
}

} // namespace DateWheels

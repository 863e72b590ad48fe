#pragma once

#include <functional>

#include <QString>

#include "Platform/Date.h"

// The shared date formats of the home screen and its neighbours. Seven follow the app
// language; the three numeric ones are machine formats (Gregorian, "en_US_POSIX"). All format
// in the user's time zone (the clock's).
namespace DashboardFormatters {

enum class Kind {
    monthYear,           // "MMMM yyyy"
    shortMonthYear,      // "MMM yyyy"
    dayMonth,            // "d MMM"
    dayFullMonth,        // "d 'de' MMMM"
    fullMonthOnly,       // "MMMM"
    mediumDate,          // medium date style, no time
    time12h,             // "h:mm a"
    shortDayMonthSlash,  // "dd/MM"
    shortMonthYearSlash, // "MM/yy"
    isoDate,             // "yyyy-MM-dd"
};

bool followsAppLanguage(Kind kind);
// Formats with the app language's locale ("es" or "en").
QString format(Kind kind, Date date);
// Formats with an explicit language code (ignored by the machine formats).
QString format(Kind kind, Date date, const QString& languageCode);

// Where the app language comes from; without a provider, the language manager's locale.
void setLanguageProvider(std::function<QString()> provider);
QString currentLanguageCode();

} // namespace DashboardFormatters

#pragma once

#include <QString>

#include <unicode/locid.h>

#include "Platform/Date.h"

class AppSettings;

// Language and texts of every widget, as the widget program's settings hold them: the Spanish
// text is the key. Nothing is cached, so a language chosen in the app shows the next time a
// widget is built.

// "es" or "en": the app's choice from the app-group suite (else the standard suite), exact
// and case-sensitive; any other value lets the device's languages decide, then "es".
QString widgetEffectiveLanguageCode(const AppSettings& settings);
// The text for a Spanish key: our text tables first, then for English the built-in table;
// a key neither knows comes back unchanged.
QString widgetLoc(const AppSettings& settings, const QString& key);
QString widgetLoc(const AppSettings& settings, const char* key);
// "en_US" for English, else "es_MX".
QString widgetLocaleIdentifier(const AppSettings& settings);
icu::Locale widgetLocale(const AppSettings& settings);

// The text for a key with one "%@", filled with `value`.
QString widgetLoc(const AppSettings& settings, const char* key, const QString& value);
// `date` in the widget language's locale (Gregorian, the user's time zone): an ICU pattern
// such as "LLLL", or the medium date style without time when `pattern` is null.
QString widgetFormatDate(const AppSettings& settings, Date date, const char* pattern);
// `date` from an ICU skeleton ("dMMM"): the locale's own order and punctuation for it.
QString widgetFormatDateFromSkeleton(const AppSettings& settings, Date date, const char* skeleton);
// Each word's first letter upper case, the others lower case.
QString widgetCapitalizedWords(const QString& text);

// The built-in English text of a Spanish key, when the table has one.
const QString* widgetBuiltInEnglish(const QString& key);

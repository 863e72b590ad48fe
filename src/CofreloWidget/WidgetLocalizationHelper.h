#pragma once

#include <QString>

#include <unicode/locid.h>

// Language and texts of every widget: the Spanish text is the key. Nothing is cached, so a
// language chosen in the app shows the next time a widget is built.

// "es" or "en": the app's choice from the app-group suite (else the standard suite), exact
// and case-sensitive; any other value lets the device's languages decide, then "es".
QString widgetEffectiveLanguageCode();
// The text for a Spanish key: our text tables first, then for English the built-in table;
// a key neither knows comes back unchanged.
QString widgetLoc(const QString& key);
QString widgetLoc(const char* key);
// "en_US" for English, else "es_MX".
QString widgetLocaleIdentifier();
icu::Locale widgetLocale();

// The built-in English text of a Spanish key, when the table has one.
const QString* widgetBuiltInEnglish(const QString& key);

#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include <unicode/locid.h>

// What the desktop says about the user's languages and region. Read afresh on every call,
// so a change of the environment (or a test setting it) shows at once.
namespace SystemLocale {

// The user's languages in order of preference, as "es-MX", "en-US": the entries of
// LANGUAGE, then the messages locale (LC_ALL, LC_MESSAGES, LANG). "C" and "POSIX" are no
// language and are left out.
QStringList preferredLanguages();
// Lower-case language code of the messages locale ("es"), empty for C/POSIX or none.
QString currentLanguageCode();
// The locale for numbers, currencies and names (ICU's default locale).
icu::Locale formatLocale();
// True for the C/POSIX locale, which has no language, region or currency.
bool isPosix(const icu::Locale& locale);
// The currency of a locale's region, when it has one ("MXN" for es_MX); none for C/POSIX
// or a locale without a region.
std::optional<QString> currencyCode(const icu::Locale& locale);

} // namespace SystemLocale

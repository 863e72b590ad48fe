#pragma once

#include <optional>

#include <QList>
#include <QString>

// The language the user picks for the app: follow the device, Spanish or English.
enum class AppLanguage { System, Spanish, English };

namespace AppLanguages {

// In the order the settings screen lists them.
QList<AppLanguage> allCases();
// "system", "es" or "en"; also the identifier.
QString rawValue(AppLanguage language);
// Exactly one of the three raw values; anything else has no case.
std::optional<AppLanguage> fromRawValue(const QString& raw);
// "Por defecto del sistema" through loc; the two languages by their own names.
QString displayName(AppLanguage language);
// Locale identifier: the resolved device language for System, else "es" or "en".
QString localeIdentifier(AppLanguage language);

} // namespace AppLanguages

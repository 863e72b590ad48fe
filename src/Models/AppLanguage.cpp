/*
 * Maps the language choice to its stored text, its shown name and the locale to use.
 */
#include "Models/AppLanguage.h"

#include "Platform/TextLookup.h"

namespace AppLanguages {

QList<AppLanguage> allCases()
{
    return { AppLanguage::System, AppLanguage::Spanish, AppLanguage::English };
}

QString rawValue(AppLanguage language)
{
    switch (language) {
    case AppLanguage::System: return QStringLiteral("system");
    case AppLanguage::Spanish: return QStringLiteral("es");
    case AppLanguage::English: return QStringLiteral("en");
    }
    // Reached only for a value outside the enum. With no default label above, the compiler can
    // warn when a new case is left out.
    return QStringLiteral("system");
}

std::optional<AppLanguage> fromRawValue(const QString& raw)
{
    for (AppLanguage language : allCases()) {
        if (rawValue(language) == raw)
            return language;
    }
    return std::nullopt;
}

QString displayName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::System: return loc("Por defecto del sistema");
    case AppLanguage::Spanish: return QStringLiteral("Español");
    case AppLanguage::English: return QStringLiteral("English");
    }
    return {};
}

QString localeIdentifier(AppLanguage language)
{
    if (language == AppLanguage::System)
        return TextLookup::resolvedSystemLanguageCode();
    // The raw values of Spanish and English double as locale identifiers; "system" is not one, so
    // it is resolved before this point.
    return rawValue(language);
}

} // namespace AppLanguages

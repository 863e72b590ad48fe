/*
 * Serves the two colour catalogues from constant tables, checks colour texts and names against
 * them, and moves an old stored theme colour once. The builders and the hex lookup address table
 * columns by position, so a change of column order must be made in them too. The hex column fills
 * both the id and the hex of a preset, so a hex repeated within a table would give two presets the
 * same id.
 */
#include "UI/ThemeColorPresets.h"

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/TextLookup.h"

namespace ThemeColorPresets {

namespace {

// Each row: name, hex (also its id).
const char* const standardRows[][2] = {
    { "Verde", "#34C759" },
    { "Azul", "#007AFF" },
    { "Morado", "#AF52DE" },
    { "Rosa", "#FF62A5" },
    { "Naranja", "#FF9500" },
    { "Amarillo", "#FFD60A" },
    { "Rojo", "#FF3B30" },
};

// Each row: model, name, hex (also its id).
const char* const iPhoneRows[][3] = {
    { "iPhone Duo", "Cielo nocturno", "#1E2433" },
    { "iPhone Duo", "Blanco estrella", "#F2EFE8" },
    { "iPhone 18 Pro", "Borgoña", "#6B1D2B" },
    { "iPhone 18 Pro", "Glaciar", "#B8D8F8" },
    { "iPhone 18 Pro", "Plata", "#E6E7E9" },
    { "iPhone 18 Pro", "Negro", "#2B2B2E" },
    { "iPhone 17", "Morado Cósmico", "#6B538C" },
    { "iPhone 17 Pro", "Titanio Ámbar", "#B56C42" },
    { "iPhone 17", "Verde Niebla", "#7F9C8B" },
    { "iPhone 16 Pro", "Titanio Desierto", "#C5A992" },
    { "iPhone 16", "Ultramarino", "#5366B9" },
    { "iPhone 16", "Verde Azulado", "#82A7A1" },
    { "iPhone 16", "Rosa Vivo", "#DE9BA9" },
    { "iPhone 15 Pro", "Titanio Natural", "#97928B" },
    { "iPhone 15 Pro", "Titanio Azul", "#3E4753" },
    { "iPhone 15 Pro", "Titanio Negro", "#3F3E40" },
    { "iPhone 15 Pro", "Titanio Blanco", "#DDDEDF" },
    { "iPhone 15", "Verde Pastel", "#CAD8CD" },
    { "iPhone 15", "Rosa Suave", "#EAC6CA" },
    { "iPhone 15", "Azul Suave", "#CFDEE5" },
    { "iPhone 15", "Amarillo", "#EFE5AB" },
    { "iPhone 14 Pro", "Morado Oscuro", "#594F63" },
    { "iPhone 14 Pro", "Negro Espacial", "#353438" },
    { "iPhone 14", "Azul Cielo", "#A0B7CC" },
    { "iPhone 14", "Morado Lavanda", "#D4C9DE" },
    { "iPhone 14", "Amarillo", "#F9E872" },
    { "iPhone 13 Pro", "Azul Sierra", "#9BB5CE" },
    { "iPhone 13 Pro", "Verde Alpino", "#536451" },
    { "iPhone 13 Pro", "Oro", "#F9E5C9" },
    { "iPhone 13", "Rosa", "#E8A2A8" },
    { "iPhone 13", "Azul Medianoche", "#27617D" },
    { "iPhone 13", "Medianoche", "#1E252D" },
    { "iPhone 13", "Blanco Estelar", "#E5DFD7" },
    { "iPhone 12 Pro", "Azul Pacífico", "#2E4756" },
    { "iPhone 12 Pro", "Grafito", "#41424C" },
    { "iPhone 12", "Azul Profundo", "#1F3D58" },
    { "iPhone 12", "Púrpura", "#B9B4D9" },
    { "iPhone 12", "Verde Claro", "#DBEADE" },
    { "iPhone 11 Pro", "Verde Noche", "#4E5851" },
    { "iPhone 11 Pro", "Oro", "#FADECB" },
    { "iPhone 11", "Verde Menta", "#AEE1CD" },
    { "iPhone 11", "Lavanda", "#D1CDDA" },
    { "iPhone X", "Gris Espacial", "#535150" },
    { "iPhone X", "Plata", "#E2E4E1" },
    { "iPhone XS", "Oro", "#E5CEB4" },
    { "iPhone XR", "Coral", "#FF6E5B" },
    { "iPhone XR", "Amarillo", "#FFDF56" },
    { "iPhone XR", "Azul", "#45A5D5" },
    { "iPhone", "PRODUCT(RED)", "#C8102E" },
};

} // namespace

QList<StandardThemePreset> standardColorPresets()
{
    QList<StandardThemePreset> out;
    // Names are decoded as UTF-8 because the catalogues hold accented letters; the hex texts are
    // plain ASCII, for which Latin-1 is enough.
    for (const auto& row : standardRows)
        out.append({ QString::fromLatin1(row[1]), QString::fromUtf8(row[0]), QString::fromLatin1(row[1]) });
    return out;
}

QList<IPhoneThemePreset> iPhoneColorPresets()
{
    QList<IPhoneThemePreset> out;
    // The preset's fields are filled by position, in the order id, name, model, hex, which differs
    // from the row's order of model, name, hex.
    for (const auto& row : iPhoneRows)
        out.append({ QString::fromLatin1(row[2]), QString::fromUtf8(row[1]), QString::fromUtf8(row[0]), QString::fromLatin1(row[2]) });
    return out;
}

bool matches(const QString& a, const QString& b)
{
    return a.toUpper() == b.toUpper();
}

bool isIPhoneColor(const QString& hex)
{
    // Only the device table is searched, so a standard colour such as "#34C759" gives false, while
    // "#1e2433" is found despite its lower case.
    for (const auto& row : iPhoneRows)
        if (matches(QString::fromLatin1(row[2]), hex))
            return true;
    return false;
}

bool nameMatches(const QString& name, const QString& needle)
{
    // The locale needs a named variable: getName() returns a pointer into the object, which would
    // dangle once a temporary was destroyed.
    const icu::Locale current = appLocale();
    const char* locale = current.getName();
    return Text::containsIgnoringCaseAndAccents(name, needle, locale)
        || Text::containsIgnoringCaseAndAccents(loc(name), needle, locale);
}

void migrateDefaultThemeColor(AppSettings& settings)
{
    // Without this early return, a person who picks "#FF9F0A" after the move would lose that
    // choice on the next call.
    if (settings.hasMigratedDefaultToGreen() == QLatin1String("true"))
        return;
    const auto stored = settings.storedText(AppSettings::Key::appThemeColor);
    // Any other stored colour is kept, and the comparison is exact, so "#ff9f0a" in lower case
    // counts as another colour.
    if (!stored || *stored == QLatin1String("#FF9F0A"))
        settings.setAppThemeColor(AppSettings::declaration(AppSettings::Key::appThemeColor).defaultValue().toString());
    // Set after the colour, so a run cut short between the two steps is repeated; the repeat finds
    // the new default stored and leaves it alone.
    settings.setHasMigratedDefaultToGreen(QStringLiteral("true"));
}

} // namespace ThemeColorPresets

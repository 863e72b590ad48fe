#pragma once

#include <QList>
#include <QString>

#include "Platform/Text.h"

class AppSettings;

// The theme colours a person can pick: seven standard colours and forty-nine device finishes.
// `id` is the hex text ("#" and six upper-case digits); `name` is the Spanish name, a key for loc.
namespace ThemeColorPresets {

struct StandardThemePreset {
    QString id;
    QString name;
    QString hex;
    bool operator==(const StandardThemePreset&) const = default;
};

struct IPhoneThemePreset {
    QString id;
    QString name;
    QString model;
    QString hex;
    bool operator==(const IPhoneThemePreset&) const = default;
};

// In their fixed order, built afresh on each call.
QList<StandardThemePreset> standardColorPresets();
QList<IPhoneThemePreset> iPhoneColorPresets();

// Two colour texts match when their upper-case forms are equal; nothing is trimmed and no
// number sign is added or removed.
bool matches(const QString& a, const QString& b);
// Whether `hex` matches one of the device finishes.
bool isIPhoneColor(const QString& hex);

// The catalogue search: whether a colour's Spanish name, or that name in the app language,
// holds `needle` ignoring case and accents (never for an empty needle).
bool nameMatches(const QString& name, const QString& needle);
// The presets a search text leaves, in catalogue order: all of them for an empty text, else
// those whose name matches the text trimmed (so a text of blanks leaves none). Only names are
// searched, never the hex or the device model.
template<class Preset>
QList<Preset> filtered(const QList<Preset>& presets, const QString& searchText)
{
    if (searchText.isEmpty())
        return presets;
    const QString needle = Text::trimmed(searchText);
    QList<Preset> out;
    for (const Preset& preset : presets)
        if (nameMatches(preset.name, needle))
            out.append(preset);
    return out;
}

// The one-time move of the old default theme colour to green: unless the flag
// "hasMigratedDefaultToGreen" holds exactly "true", an absent colour or "#FF9F0A" becomes
// "#34C759", and the flag is set to "true" in any case.
void migrateDefaultThemeColor(AppSettings& settings);

} // namespace ThemeColorPresets

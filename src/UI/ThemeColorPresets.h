#pragma once

#include <QList>
#include <QString>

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

} // namespace ThemeColorPresets

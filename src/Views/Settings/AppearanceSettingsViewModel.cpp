#include "Views/Settings/AppearanceSettingsViewModel.h"

#include <QVariantMap>

#include "Managers/FinanceSyncManager.h"
#include "Managers/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "UI/ThemeColorPresets.h"
#include "Views/Settings/SettingsLogging.h"

AppearanceSettingsViewModel::AppearanceSettingsViewModel(QObject* parent)
    : AppearanceSettingsViewModel(FinanceSyncManager::shared(), parent)
{
}

AppearanceSettingsViewModel::AppearanceSettingsViewModel(FinanceSyncManager& sync, QObject* parent)
    : QObject(parent)
    , m_sync(sync)
{
    AppSettings& settings = AppSettings::shared();
    connect(&settings, &AppSettings::appThemeColorChanged, this, &AppearanceSettingsViewModel::themeColorDidChange);
    connect(&settings, &AppSettings::enableCardTiltEffectChanged, this, &AppearanceSettingsViewModel::enableCardTiltEffectChanged);
}

QString AppearanceSettingsViewModel::appThemeColor() const
{
    return AppSettings::shared().appThemeColor();
}

bool AppearanceSettingsViewModel::isIPhoneColorSelected() const
{
    return ThemeColorPresets::isIPhoneColor(appThemeColor());
}

QVariantList AppearanceSettingsViewModel::swatches() const
{
    return isIPhoneColorSelected() ? iPhonePresets() : standardPresets();
}

int AppearanceSettingsViewModel::selectedIndex() const
{
    const QVariantList shown = swatches();
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i].toMap().value(QStringLiteral("selected")).toBool())
            return int(i);
    return -1;
}

QVariantList AppearanceSettingsViewModel::standardPresets() const
{
    const QString current = appThemeColor();
    QVariantList out;
    for (const ThemeColorPresets::StandardThemePreset& preset : ThemeColorPresets::standardColorPresets())
        out.append(QVariantMap { { QStringLiteral("name"), loc(preset.name) }, { QStringLiteral("hex"), preset.hex },
            { QStringLiteral("selected"), ThemeColorPresets::matches(current, preset.hex) } });
    return out;
}

QVariantList AppearanceSettingsViewModel::iPhonePresets() const
{
    const QString current = appThemeColor();
    QVariantList out;
    for (const ThemeColorPresets::IPhoneThemePreset& preset : ThemeColorPresets::iPhoneColorPresets())
        out.append(QVariantMap { { QStringLiteral("name"), loc(preset.name) }, { QStringLiteral("model"), preset.model },
            { QStringLiteral("hex"), preset.hex }, { QStringLiteral("selected"), ThemeColorPresets::matches(current, preset.hex) } });
    return out;
}

bool AppearanceSettingsViewModel::enableCardTiltEffect() const
{
    return AppSettings::shared().enableCardTiltEffect();
}

void AppearanceSettingsViewModel::setEnableCardTiltEffect(bool enabled)
{
    AppSettings::shared().setEnableCardTiltEffect(enabled);
}

void AppearanceSettingsViewModel::setShowingAllColors(bool showing)
{
    if (m_showingAllColors == showing)
        return;
    m_showingAllColors = showing;
    emit showingAllColorsChanged();
}

void AppearanceSettingsViewModel::chooseColor(const QString& hex)
{
    AppSettings::shared().setAppThemeColor(hex);
}

void AppearanceSettingsViewModel::themeColorDidChange()
{
    const QString color = appThemeColor();
    AppSettings::shared().setSharedAppThemeColor(color);
    qCDebug(lcSettings) << "theme colour" << color;
    m_sync.syncToWatch();
    emit appThemeColorChanged();
}

#include "moc_AppearanceSettingsViewModel.cpp"

#include "Views/Settings/AppearanceSettingsViewModel.h"

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Sync/FinanceSyncManager.h"
#include "UI/ThemeColorPresets.h"
#include "Views/Settings/SettingsLogging.h"
#include "Views/Settings/ThemeCatalogModel.h"
#include "Views/Styling/ServicesLookup.h"

AppearanceSettingsViewModel::AppearanceSettingsViewModel(QObject* parent)
    : QObject(parent)
{
    AppSettings& settings = AppSettings::shared();
    connect(&settings, &AppSettings::appThemeColorChanged, this, &AppearanceSettingsViewModel::themeColorDidChange);
    connect(&settings, &AppSettings::enableCardTiltEffectChanged, this, &AppearanceSettingsViewModel::enableCardTiltEffectChanged);
}

AppearanceSettingsViewModel::AppearanceSettingsViewModel(FinanceSyncManager& sync, QObject* parent)
    : AppearanceSettingsViewModel(parent)
{
    m_sync = &sync;
}

FinanceSyncManager& AppearanceSettingsViewModel::sync() const
{
    return m_sync ? *m_sync : ServicesLookup::watchSync(this);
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
    return ThemeCatalogModel::selectedRow(swatches());
}

int AppearanceSettingsViewModel::initialCatalogueTab() const
{
    return ThemeCatalogModel::openingTab(appThemeColor());
}

QVariantList AppearanceSettingsViewModel::standardPresets() const
{
    return ThemeCatalogModel::rows(ThemeColorPresets::standardColorPresets(), appThemeColor());
}

QVariantList AppearanceSettingsViewModel::iPhonePresets() const
{
    return ThemeCatalogModel::rows(ThemeColorPresets::iPhoneColorPresets(), appThemeColor());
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
    sync().syncToWatch();
    emit appThemeColorChanged();
}

#include "moc_AppearanceSettingsViewModel.cpp"

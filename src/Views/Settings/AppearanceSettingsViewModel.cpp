/*
 * Backs the appearance screen without keeping its own copy of the colour: the getters derive
 * everything from the settings on each read. A choice travels one way, from `chooseColor` into the
 * settings, whose change signal comes back to `themeColorDidChange`, which shares the colour,
 * syncs and only then notifies the bindings. Colour changes made elsewhere in the same settings
 * take the same path.
 */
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
}

// The sync manager is kept as a plain pointer and not owned, so it must outlive this object.
AppearanceSettingsViewModel::AppearanceSettingsViewModel(AppSettings& settings, FinanceSyncManager& sync, QObject* parent)
    : AppearanceSettingsViewModel(parent)
{
    m_sync = &sync;
    m_settings.set(settings);
}

// The QML engine calls this after construction and before it assigns properties; an object built
// directly in C++ gets no such call.
void AppearanceSettingsViewModel::classBegin()
{
    // Every change of the colour while the screen lives is copied, read or not.
    (void)m_settings.get();
}

void AppearanceSettingsViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::appThemeColorChanged, this, &AppearanceSettingsViewModel::themeColorDidChange);
    // Signal to signal: the setter emits nothing itself, so the switch's bindings refresh through
    // this link.
    connect(&settings, &AppSettings::enableCardTiltEffectChanged, this, &AppearanceSettingsViewModel::enableCardTiltEffectChanged);
}

// The looked-up manager is not stored, so without an injected one each call looks it up again.
FinanceSyncManager& AppearanceSettingsViewModel::sync() const
{
    return m_sync ? *m_sync : ServicesLookup::watchSync(this);
}

QString AppearanceSettingsViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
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
    // The row counts within the strip now shown, so it must come from `swatches()` and not from
    // either full table.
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
    return m_settings.get().enableCardTiltEffect();
}

void AppearanceSettingsViewModel::setEnableCardTiltEffect(bool enabled)
{
    m_settings.get().setEnableCardTiltEffect(enabled);
}

void AppearanceSettingsViewModel::setShowingAllColors(bool showing)
{
    // Setting the same value emits nothing, which keeps two-way bindings from echoing.
    if (m_showingAllColors == showing)
        return;
    m_showingAllColors = showing;
    emit showingAllColorsChanged();
}

void AppearanceSettingsViewModel::chooseColor(const QString& hex)
{
    m_settings.get().setAppThemeColor(hex);
}

// The shared colour is written before the sync and the signal, so that whatever reacts to either
// comes after the copy.
void AppearanceSettingsViewModel::themeColorDidChange()
{
    const QString color = appThemeColor();
    m_settings.get().setSharedAppThemeColor(color);
    sync().syncToWatch();
    emit appThemeColorChanged();
}

#include "moc_AppearanceSettingsViewModel.cpp"

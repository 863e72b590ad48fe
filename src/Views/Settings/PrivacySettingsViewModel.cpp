/*
 * Exposes the privacy switches to QML, reading their values from the stored settings. The splash
 * switch is written straight to the settings, while the proximity and tilt switches go through the
 * privacy manager. The setters emit nothing: QML hears of a change from the settings' signals,
 * forwarded by followSettings.
 */
#include "Views/Settings/PrivacySettingsViewModel.h"

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "Platform/AppSettings.h"
#include "Views/Styling/ServicesLookup.h"

PrivacySettingsViewModel::PrivacySettingsViewModel(QObject* parent)
    : QObject(parent)
{
}

void PrivacySettingsViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::privacySplashOnMultitaskChanged, this, &PrivacySettingsViewModel::privacySplashOnMultitaskChanged);
    // This signal also refreshes proximitySwitchEnabled. With a stored "on" the switch takes
    // input; once turned off, the value is false and the switch locks. Tilt works the same way.
    connect(&settings, &AppSettings::privacyProximityEnabledChanged, this, &PrivacySettingsViewModel::privacyProximityEnabledChanged);
    connect(&settings, &AppSettings::privacyTiltAngleEnabledChanged, this, &PrivacySettingsViewModel::privacyTiltAngleEnabledChanged);
}

PrivacySettingsViewModel::PrivacySettingsViewModel(AppSettings& settings, PrivacyManager& manager, QObject* parent)
    : PrivacySettingsViewModel(parent)
{
    m_manager = &manager;
    m_settings.set(settings);
}

// Falls back to the engine's manager when none was given, or when the given one has been
// destroyed, since QPointer then reads as null.
PrivacyManager& PrivacySettingsViewModel::manager() const
{
    return m_manager ? *m_manager : ServicesLookup::of(this).privacy();
}

bool PrivacySettingsViewModel::privacySplashOnMultitask() const
{
    return m_settings.get().privacySplashOnMultitask();
}

void PrivacySettingsViewModel::setPrivacySplashOnMultitask(bool on)
{
    // The manager reads it at the next change of the scene's state.
    m_settings.get().setPrivacySplashOnMultitask(on);
}

bool PrivacySettingsViewModel::privacyProximityEnabled() const
{
    return m_settings.get().privacyProximityEnabled();
}

void PrivacySettingsViewModel::setPrivacyProximityEnabled(bool on)
{
    manager().setPrivacyProximityEnabled(on);
}

bool PrivacySettingsViewModel::privacyTiltAngleEnabled() const
{
    return m_settings.get().privacyTiltAngleEnabled();
}

void PrivacySettingsViewModel::setPrivacyTiltAngleEnabled(bool on)
{
    manager().setPrivacyTiltAngleEnabled(on);
}

#include "moc_PrivacySettingsViewModel.cpp"

#include "Views/Settings/PrivacySettingsViewModel.h"

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "Platform/AppSettings.h"
#include "Views/Styling/ServicesLookup.h"

PrivacySettingsViewModel::PrivacySettingsViewModel(QObject* parent)
    : QObject(parent)
{
    AppSettings& settings = AppSettings::shared();
    connect(&settings, &AppSettings::privacySplashOnMultitaskChanged, this, &PrivacySettingsViewModel::privacySplashOnMultitaskChanged);
    connect(&settings, &AppSettings::privacyProximityEnabledChanged, this, &PrivacySettingsViewModel::privacyProximityEnabledChanged);
    connect(&settings, &AppSettings::privacyTiltAngleEnabledChanged, this, &PrivacySettingsViewModel::privacyTiltAngleEnabledChanged);
}

PrivacySettingsViewModel::PrivacySettingsViewModel(PrivacyManager& manager, QObject* parent)
    : PrivacySettingsViewModel(parent)
{
    m_manager = &manager;
}

PrivacyManager& PrivacySettingsViewModel::manager() const
{
    return m_manager ? *m_manager : ServicesLookup::of(this).privacy();
}

bool PrivacySettingsViewModel::privacySplashOnMultitask() const
{
    return AppSettings::shared().privacySplashOnMultitask();
}

void PrivacySettingsViewModel::setPrivacySplashOnMultitask(bool on)
{
    // The manager reads it at the next change of the scene's state.
    AppSettings::shared().setPrivacySplashOnMultitask(on);
}

bool PrivacySettingsViewModel::privacyProximityEnabled() const
{
    return AppSettings::shared().privacyProximityEnabled();
}

void PrivacySettingsViewModel::setPrivacyProximityEnabled(bool on)
{
    manager().setPrivacyProximityEnabled(on);
}

bool PrivacySettingsViewModel::privacyTiltAngleEnabled() const
{
    return AppSettings::shared().privacyTiltAngleEnabled();
}

void PrivacySettingsViewModel::setPrivacyTiltAngleEnabled(bool on)
{
    manager().setPrivacyTiltAngleEnabled(on);
}

#include "moc_PrivacySettingsViewModel.cpp"

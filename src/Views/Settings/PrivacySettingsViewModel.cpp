#include "Views/Settings/PrivacySettingsViewModel.h"

#include "App/PrivacyManager.h"
#include "Platform/AppSettings.h"

PrivacySettingsViewModel::PrivacySettingsViewModel(QObject* parent)
    : PrivacySettingsViewModel(PrivacyManager::shared(), parent)
{
}

PrivacySettingsViewModel::PrivacySettingsViewModel(PrivacyManager& manager, QObject* parent)
    : QObject(parent)
    , m_manager(manager)
{
    AppSettings& settings = AppSettings::shared();
    connect(&settings, &AppSettings::privacySplashOnMultitaskChanged, this, &PrivacySettingsViewModel::privacySplashOnMultitaskChanged);
    connect(&settings, &AppSettings::privacyProximityEnabledChanged, this, &PrivacySettingsViewModel::privacyProximityEnabledChanged);
    connect(&settings, &AppSettings::privacyTiltAngleEnabledChanged, this, &PrivacySettingsViewModel::privacyTiltAngleEnabledChanged);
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
    m_manager.setPrivacyProximityEnabled(on);
}

bool PrivacySettingsViewModel::privacyTiltAngleEnabled() const
{
    return AppSettings::shared().privacyTiltAngleEnabled();
}

void PrivacySettingsViewModel::setPrivacyTiltAngleEnabled(bool on)
{
    m_manager.setPrivacyTiltAngleEnabled(on);
}

#include "moc_PrivacySettingsViewModel.cpp"

#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class PrivacyManager;

// "Privacidad y Seguridad": the three protection switches, read from the stored settings and
// written through the privacy manager, which reacts to each new value. This computer has no
// proximity or motion sensor, so those two switches are offered only to turn a stored "on" off.
class PrivacySettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool privacySplashOnMultitask READ privacySplashOnMultitask WRITE setPrivacySplashOnMultitask NOTIFY privacySplashOnMultitaskChanged)
    Q_PROPERTY(bool privacyProximityEnabled READ privacyProximityEnabled WRITE setPrivacyProximityEnabled NOTIFY privacyProximityEnabledChanged)
    Q_PROPERTY(bool privacyTiltAngleEnabled READ privacyTiltAngleEnabled WRITE setPrivacyTiltAngleEnabled NOTIFY privacyTiltAngleEnabledChanged)
    Q_PROPERTY(bool proximitySwitchEnabled READ proximitySwitchEnabled NOTIFY privacyProximityEnabledChanged)
    Q_PROPERTY(bool tiltSwitchEnabled READ tiltSwitchEnabled NOTIFY privacyTiltAngleEnabledChanged)
    Q_PROPERTY(bool hasMotionSensors READ hasMotionSensors CONSTANT)
public:
    // Created by QML: reads the settings and writes through the privacy manager of the services
    // of its QML engine.
    explicit PrivacySettingsViewModel(QObject* parent = nullptr);
    PrivacySettingsViewModel(AppSettings& settings, PrivacyManager& manager, QObject* parent = nullptr);

    bool privacySplashOnMultitask() const;
    void setPrivacySplashOnMultitask(bool on);
    bool privacyProximityEnabled() const;
    void setPrivacyProximityEnabled(bool on);
    bool privacyTiltAngleEnabled() const;
    void setPrivacyTiltAngleEnabled(bool on);
    // No sensor here: a switch takes input only while it is on, to be turned off.
    bool proximitySwitchEnabled() const { return hasMotionSensors() || privacyProximityEnabled(); }
    bool tiltSwitchEnabled() const { return hasMotionSensors() || privacyTiltAngleEnabled(); }
    bool hasMotionSensors() const { return false; }

signals:
    void privacySplashOnMultitaskChanged();
    void privacyProximityEnabledChanged();
    void privacyTiltAngleEnabledChanged();

private:
    PrivacyManager& manager() const;
    void followSettings(AppSettings& settings);

    QPointer<PrivacyManager> m_manager;
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
};

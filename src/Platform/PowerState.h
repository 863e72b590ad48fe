#pragma once

#include <QObject>
#include <QString>

// Whether the system saves power: the power profile daemon's active profile is
// "power-saver". False when the daemon or the system bus is absent. Main thread.
class PowerState : public QObject {
    Q_OBJECT
public:
    // Not following the system until connectToSystem().
    explicit PowerState(QObject* parent = nullptr);

    bool isLowPowerModeEnabled() const { return m_lowPower; }
    QString activeProfile() const { return m_profile; }
    // Asks the daemon for its profile now and follows its changes.
    void connectToSystem();
    // The profile the daemon reported ("power-saver", "balanced", "performance", or empty).
    void setActiveProfile(const QString& profile);

    static bool isLowPowerProfile(const QString& profile);

signals:
    // After a change of isLowPowerModeEnabled.
    void powerStateChanged();

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    QString m_service;
    QString m_profile;
    bool m_lowPower = false;
    bool m_connected = false;
};

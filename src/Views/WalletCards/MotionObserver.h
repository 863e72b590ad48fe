#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The device's tilt for highlight effects: roll, pitch and yaw, folded, faded towards the
// resting pose as the screen turns face down, limited per sample and published only when the
// change is visible. There is no motion sensor here, so it stays at the resting pose; samples
// can still be fed to it (a sensor back end or tests).
class MotionObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double roll READ roll NOTIFY attitudeChanged)
    Q_PROPERTY(double pitch READ pitch NOTIFY attitudeChanged)
    Q_PROPERTY(double yaw READ yaw NOTIFY attitudeChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    static constexpr double restingPitch = 0.7;

    explicit MotionObserver(QObject* parent = nullptr);
    ~MotionObserver() override;

    double roll() const { return m_roll; }
    double pitch() const { return m_pitch; }
    double yaw() const { return m_yaw; }
    bool running() const { return m_isRunning; }
    // Whether this machine delivers device motion; none does here.
    bool deviceMotionAvailable() const { return m_motionAvailable; }
    void setDeviceMotionAvailable(bool available) { m_motionAvailable = available; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    // One device-motion sample: attitude in radians and the z component of gravity.
    void applySample(double roll, double pitch, double yaw, double gravityZ);
    // Application state: active or not.
    void applicationActiveChanged(bool active);

signals:
    void attitudeChanged();
    void runningChanged();

private:
    void startHardwareUpdates();
    void stopHardwareUpdates(bool resetValues);

    double m_roll = 0;
    double m_pitch = restingPitch;
    double m_yaw = 0;
    double m_lastRoll = 0;
    double m_lastPitch = restingPitch;
    bool m_isRunning = false;
    bool m_isRequestedRunning = false;
    bool m_motionAvailable = false;
    bool m_appActive = true;
};

/*
 * Turns raw attitude samples into a smoothed tilt that listeners can bind to. Samples count only
 * while running, which needs a start request, an active application and motion marked as
 * available. Losing activity or stopping returns the values to the resting pose, but only stopping
 * forgets the request.
 */
#include "Views/WalletCards/MotionObserver.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>

MotionObserver::MotionObserver(QObject* parent)
    : QObject(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_appActive = app->applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationActiveChanged(state == Qt::ApplicationActive); });
    }
}

MotionObserver::~MotionObserver()
{
    m_isRunning = false;
}

void MotionObserver::start()
{
    // Remembered even while the application is inactive, so that activation can start the updates
    // later.
    m_isRequestedRunning = true;
    if (m_appActive)
        startHardwareUpdates();
}

void MotionObserver::stop()
{
    m_isRequestedRunning = false;
    stopHardwareUpdates(true);
}

void MotionObserver::applicationActiveChanged(bool active)
{
    m_appActive = active;
    if (!active)
        stopHardwareUpdates(true);
    else if (m_isRequestedRunning)
        startHardwareUpdates();
}

void MotionObserver::startHardwareUpdates()
{
    // Availability is checked only here, so it must be set before start() or before the activation
    // that should begin updates.
    if (m_isRunning || !m_motionAvailable)
        return;
    m_isRunning = true;
    emit runningChanged();
}

void MotionObserver::stopHardwareUpdates(bool resetValues)
{
    if (!m_isRunning && !resetValues)
        return;
    if (m_isRunning) {
        m_isRunning = false;
        emit runningChanged();
    }
    if (resetValues) {
        // The limiter's reference is reset too, so the next run moves away from the resting pose
        // instead of the old tilt.
        m_lastRoll = 0;
        m_lastPitch = restingPitch;
        if (m_roll != 0 || m_pitch != restingPitch || m_yaw != 0) {
            m_roll = 0;
            m_pitch = restingPitch;
            m_yaw = 0;
            emit attitudeChanged();
        }
    }
}

void MotionObserver::applySample(double roll, double pitch, double yaw, double gravityZ)
{
    if (!m_isRunning)
        return;
    double rho = roll;
    // Folds a roll past a quarter turn back by half a turn: 2.0 becomes about -1.14.
    if (rho > M_PI / 2)
        rho -= M_PI;
    else if (rho < -M_PI / 2)
        rho += M_PI;
    // At gravityZ 0.25 the weight is 0.5, so a pitch of 1.1 blends with the resting 0.7 to 0.9.
    const double weight = gravityZ <= 0 ? 1.0 : gravityZ >= 0.5 ? 0.0 : std::max(0.0, 1 - gravityZ / 0.5);
    double r = rho * weight;
    double q = pitch * weight + restingPitch * (1 - weight);
    auto limit = [](double target, double last) {
        if (std::abs(target - last) > 0.15)
            return target - last > 0 ? last + 0.15 : last - 0.15;
        return target;
    };
    // From a last pitch of 0.7, a target of 0.9 is held to 0.85 for this sample.
    r = limit(r, m_lastRoll);
    q = limit(q, m_lastPitch);
    // The references move only on publishing, so slow drift adds up until it passes 0.008. Yaw
    // alone doesn't trigger a signal.
    if (std::abs(r - m_lastRoll) > 0.008 || std::abs(q - m_lastPitch) > 0.008) {
        m_lastRoll = r;
        m_lastPitch = q;
        m_roll = r;
        m_pitch = q;
        m_yaw = yaw;
        emit attitudeChanged();
    }
}

#include "moc_MotionObserver.cpp"

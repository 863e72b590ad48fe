/*
 * Scene phases raise and drop the app-switcher cover, while proximity reports and motion samples
 * change one shared masking flag that the Currency hook reads. Scene phases and switch changes
 * also start and stop monitoring, and processDeviceMotion hands each accepted sample to the tilt
 * rule and carries out its outcome. The rule remembers whether it has masked, so calibration
 * unmasks only after a tilt masking. setupInitialState picks up switches that are already on,
 * which the change signals do not report.
 */
#include "App/PrivacyManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QTimer>

#include "Language/Currency.h"
#include "Platform/AppSettings.h"

double TiltHidingRule::angleDegrees(const Attitude& reference, const Attitude& current)
{
    // The scalar part of current × reference⁻¹ (the inverse of a unit quaternion is its conjugate).
    const double w = current.w * reference.w + current.x * reference.x + current.y * reference.y + current.z * reference.z;
    // A quaternion and its negative describe the same rotation, so the sign of w is dropped; the
    // clamp keeps rounding from pushing acos outside its domain, where it gives NaN. For w =
    // 0.9455, acos gives about 19°, doubled to 38°, the hiding threshold.
    return 2 * std::acos(std::min(1.0, std::max(-1.0, std::fabs(w)))) * 180 / std::numbers::pi;
}

TiltHidingRule::Outcome TiltHidingRule::process(const Attitude& attitude, double rotationRate, bool masked, Date now)
{
    m_current = attitude;
    if (!m_reference) {
        m_reference = attitude;
        return Outcome::none;
    }
    const double angle = angleDegrees(*m_reference, attitude);
    if (angle >= hideAngleThresholdDegrees) {
        if (m_hiddenByTilt)
            return Outcome::none;
        m_hiddenByTilt = true;
        return Outcome::hide;
    }
    // Between the two thresholds nothing changes, so a hand wavering around one angle does not
    // make the amounts flicker: hidden at 40°, they stay hidden at 30° and show at 22°.
    if (angle > showAngleThresholdDegrees)
        return Outcome::none;
    Outcome outcome = Outcome::none;
    if (m_hiddenByTilt) {
        m_hiddenByTilt = false;
        // The caller read `masked` before this sample showed the amounts; clearing it lets the
        // same sample also move the reference.
        masked = false;
        outcome = Outcome::show;
    }
    // Following a resting phone lets slow changes of grip pass without adding up to 38°. A sample
    // at 10° and 0.1 rad/s, 2 s after the last calibration, becomes the reference; with the
    // amounts still masked by proximity it does not.
    if (!masked && rotationRate < restingRate && angle < adaptiveAngleDegrees
        && now.timeIntervalSince(m_lastCalibration) > adaptiveIntervalSeconds) {
        m_reference = attitude;
        m_lastCalibration = now;
    }
    return outcome;
}

// Before the first sample there is nothing to calibrate to: the call returns false and keeps the
// rule's own masking as it was.
bool TiltHidingRule::calibrate(Date now)
{
    if (!m_current)
        return false;
    m_reference = m_current;
    m_lastCalibration = now;
    return release();
}

// m_hiddenByTilt survives a restart, so a masking made before the pause can still be undone by the
// next calibration or by a sample near the new reference.
void TiltHidingRule::restart(Date now)
{
    m_reference.reset();
    m_current.reset();
    m_lastCalibration = now;
}

void TiltHidingRule::stop()
{
    m_reference.reset();
    m_current.reset();
}

bool TiltHidingRule::release()
{
    const bool was = m_hiddenByTilt;
    m_hiddenByTilt = false;
    return was;
}

PrivacyManager::PrivacyManager(AppSettings& settings)
    : m_settings(settings)
{
    // The hook holds its own share of the flag and never touches the manager, so a call still
    // running on another thread outlives it.
    Currency::setPrivacyMaskingHook([hidden = m_hideMonetaryValues] { return hidden->load(std::memory_order_relaxed); });
    connect(&settings, &AppSettings::privacyProximityEnabledChanged, this, &PrivacyManager::updateProximityMonitoringState);
    connect(&settings, &AppSettings::privacyTiltAngleEnabledChanged, this, &PrivacyManager::updateMotionMonitoringState);
}

PrivacyManager::~PrivacyManager()
{
    // The hook goes before the signal, so that screens redrawing in answer to it already format
    // unmasked amounts.
    Currency::setPrivacyMaskingHook({});
    if (hideMonetaryValues())
        emit hideMonetaryValuesChanged();
}

void PrivacyManager::setHideMonetaryValues(bool hide)
{
    // The exchange stores the value and tells the old one in one step; repeated requests stay
    // silent.
    if (m_hideMonetaryValues->exchange(hide) == hide)
        return;
    emit hideMonetaryValuesChanged();
}

void PrivacyManager::setSplashActive(bool active)
{
    if (m_splashActive == active)
        return;
    m_splashActive = active;
    emit isMultitaskSplashActiveChanged();
}

void PrivacyManager::dismissMultitaskSplash()
{
    setSplashActive(false);
}

void PrivacyManager::setPrivacyProximityEnabled(bool enabled)
{
    // Read before the write: a real change already runs the reaction through the settings signal,
    // so the direct call below covers only the unchanged case.
    const bool changes = m_settings.privacyProximityEnabled() != enabled;
    m_settings.setPrivacyProximityEnabled(enabled);
    if (!changes)
        updateProximityMonitoringState();
}

void PrivacyManager::setPrivacyTiltAngleEnabled(bool enabled)
{
    const bool changes = m_settings.privacyTiltAngleEnabled() != enabled;
    m_settings.setPrivacyTiltAngleEnabled(enabled);
    if (!changes)
        updateMotionMonitoringState();
}

void PrivacyManager::setupInitialState()
{
    const AppSettings& settings = m_settings;
    if (settings.privacyProximityEnabled())
        m_proximityMonitoring = true;
    if (settings.privacyTiltAngleEnabled())
        startMotionMonitoring();
}

void PrivacyManager::handleScenePhase(ScenePhase phase)
{
    if (phase == ScenePhase::Active)
        comeBack();
    else
        leave();
}

// The masking flag is left alone, so amounts masked on leaving are still masked on return. Going
// from inactive to background repeats these steps without effect.
void PrivacyManager::leave()
{
    const AppSettings& settings = m_settings;
    if (settings.privacySplashOnMultitask())
        setSplashActive(true);
    if (settings.privacyProximityEnabled())
        m_proximityMonitoring = false;
    if (settings.privacyTiltAngleEnabled())
        stopMotionMonitoring();
}

void PrivacyManager::comeBack()
{
    // Dropped whatever the splash switch says now, so a cover raised earlier cannot stay up after
    // the switch is turned off.
    setSplashActive(false);
    const AppSettings& settings = m_settings;
    if (settings.privacyProximityEnabled())
        m_proximityMonitoring = true;
    if (settings.privacyTiltAngleEnabled()) {
        startMotionMonitoring();
        // The delay leaves time for samples to arrive after the restart; if none has, the
        // calibration does nothing.
        QTimer::singleShot(300, this, &PrivacyManager::calibrateViewingReference);
    }
}

void PrivacyManager::updateProximityMonitoringState()
{
    const AppSettings& settings = m_settings;
    m_proximityMonitoring = settings.privacyProximityEnabled();
    if (!m_proximityMonitoring && !settings.privacyTiltAngleEnabled())
        setHideMonetaryValues(false);
}

void PrivacyManager::handleProximityChange(bool near)
{
    if (!m_settings.privacyProximityEnabled() || !near)
        return;
    // Runs on a later turn of the event loop and reads the flag only then, so two queued reports
    // toggle twice. The timer's context drops it if the manager goes first.
    QTimer::singleShot(0, this, [this] {
        setHideMonetaryValues(!hideMonetaryValues());
        emit impactRequested(true);
    });
}

void PrivacyManager::updateMotionMonitoringState()
{
    const AppSettings& settings = m_settings;
    if (settings.privacyTiltAngleEnabled()) {
        startMotionMonitoring();
        QTimer::singleShot(200, this, &PrivacyManager::calibrateViewingReference);
        return;
    }
    stopMotionMonitoring();
    // release comes first in the condition, so the rule forgets its masking even when the
    // proximity switch is on and the amounts stay masked.
    if (m_tilt.release() && !settings.privacyProximityEnabled())
        setHideMonetaryValues(false);
}

void PrivacyManager::startMotionMonitoring()
{
    if (m_motionMonitoring)
        return;
    m_motionMonitoring = true;
    m_tilt.restart(Date::now());
}

void PrivacyManager::stopMotionMonitoring()
{
    if (!m_motionMonitoring)
        return;
    m_motionMonitoring = false;
    m_tilt.stop();
}

void PrivacyManager::processDeviceMotion(const TiltHidingRule::Attitude& attitude, double rotationRate)
{
    if (!m_motionMonitoring)
        return;
    switch (m_tilt.process(attitude, rotationRate, hideMonetaryValues(), Date::now())) {
    case TiltHidingRule::Outcome::hide:
        setHideMonetaryValues(true);
        emit impactRequested(true);
        break;
    case TiltHidingRule::Outcome::show:
        setHideMonetaryValues(false);
        emit impactRequested(false);
        break;
    case TiltHidingRule::Outcome::none:
        break;
    }
}

void PrivacyManager::calibrateViewingReference()
{
    if (m_tilt.calibrate(Date::now()))
        setHideMonetaryValues(false);
}

// Touching the screen means the present attitude is a viewing one: a tap at 50° makes that the new
// reference, shows amounts hidden by tilt, and later angles count from there.
void PrivacyManager::userDidInteract()
{
    if (m_settings.privacyTiltAngleEnabled())
        calibrateViewingReference();
}

#include "moc_PrivacyManager.cpp"

#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include <QObject>

#include "App/ShellServices.h"
#include "Platform/Date.h"

class AppSettings;

// The tilt rule: the angle between the viewing reference and the latest attitude masks the
// amounts at 38° or more and shows them again at 22° or less; a resting phone (rotation rate
// under 0.2 rad/s) within 15° of the reference moves the reference to itself, at most every
// 1.5 s, while nothing is masked. Pure: fed by samples, it says what to do.
class TiltHidingRule {
public:
    static constexpr double hideAngleThresholdDegrees = 38.0;
    static constexpr double showAngleThresholdDegrees = 22.0;
    static constexpr double restingRate = 0.2;
    static constexpr double adaptiveAngleDegrees = 15.0;
    static constexpr double adaptiveIntervalSeconds = 1.5;

    // A unit quaternion (x, y, z, w).
    struct Attitude {
        double x = 0, y = 0, z = 0, w = 1;
    };
    enum class Outcome { none, hide, show };

    // The angle in degrees (0 ... 180) of the rotation from `reference` to `current`.
    static double angleDegrees(const Attitude& reference, const Attitude& current);

    // One sample: the first one after a start only becomes the reference. `masked` is whether
    // the amounts are masked now (by any rule).
    Outcome process(const Attitude& attitude, double rotationRate, bool masked, Date now);
    // The latest attitude becomes the reference; true when the rule had masked (and so shows).
    bool calibrate(Date now);
    // Monitoring starts or stops: both attitudes are forgotten.
    void restart(Date now);
    void stop();
    bool hiddenByTilt() const { return m_hiddenByTilt; }
    // Tilt hiding switched off: forgets its own masking; true when it had masked.
    bool release();

private:
    std::optional<Attitude> m_reference;
    std::optional<Attitude> m_current;
    bool m_hiddenByTilt = false;
    Date m_lastCalibration;
};

// Keeps the amounts away from onlookers: the app-switcher cover while the app is not in front,
// the proximity toggle and the tilt rule, each behind its switch in AppSettings. Installs the
// Currency masking hook, which reads hideMonetaryValues on any thread. There is no proximity
// or motion sensor here: the switches persist, the sensor entry points exist for a back end.
// Main thread only, except the masking read. One per program (AppServices); the masking hook
// is its own while it lives.
class PrivacyManager : public QObject {
    Q_OBJECT
public:
    // Follows the privacy switches of `settings`, which outlive it.
    explicit PrivacyManager(AppSettings& settings);
    // Takes its masking hook out: amounts show again, and the screens hear it.
    ~PrivacyManager() override;

    bool hideMonetaryValues() const { return m_hideMonetaryValues->load(std::memory_order_relaxed); }
    bool isMultitaskSplashActive() const { return m_splashActive; }
    // The cover's own dismissal (a tap on it).
    void dismissMultitaskSplash();

    // The switches' writers: each write runs its reaction, also when the value is unchanged
    // (writes made straight to AppSettings run it when the value changes).
    void setPrivacyProximityEnabled(bool enabled);
    void setPrivacyTiltAngleEnabled(bool enabled);

    void setupInitialState();
    // Background and inactive run the leaving steps, active the returning ones.
    void handleScenePhase(ScenePhase phase);

    // Proximity: a sensor back end reports each change; `near` toggles the masking.
    void handleProximityChange(bool near);
    bool isProximityMonitoring() const { return m_proximityMonitoring; }

    // Tilt: samples from a motion back end; calibration and user interaction.
    void processDeviceMotion(const TiltHidingRule::Attitude& attitude, double rotationRate);
    void calibrateViewingReference();
    void userDidInteract();
    bool isMotionMonitoringActive() const { return m_motionMonitoring; }
    bool hiddenByTilt() const { return m_tilt.hiddenByTilt(); }

signals:
    // The amounts' masking turned on or off (off too as a masking manager ends): screens
    // follow it (ServicesLookup::followMasking) and redraw their amounts.
    void hideMonetaryValuesChanged();
    void isMultitaskSplashActiveChanged();
    // A medium or light impact for the masking changes.
    void impactRequested(bool medium);

private:
    void setHideMonetaryValues(bool hide);
    void setSplashActive(bool active);
    void leave();
    void comeBack();
    void updateProximityMonitoringState();
    void updateMotionMonitoringState();
    void startMotionMonitoring();
    void stopMotionMonitoring();

    // Shared with the masking hook, which other threads may still hold a moment after the
    // manager is gone.
    std::shared_ptr<std::atomic<bool>> m_hideMonetaryValues = std::make_shared<std::atomic<bool>>(false);
    bool m_splashActive = false;
    bool m_proximityMonitoring = false;
    bool m_motionMonitoring = false;
    TiltHidingRule m_tilt;
    AppSettings& m_settings;
};

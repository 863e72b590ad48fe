#pragma once

#include <optional>

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/ServicesLookup.h"

// Tracks one percentage slider's drags: a start and an end per drag whatever doubled reports
// the control sends (`pressed`, `moved`), a watchdog that ends a drag resting 0.35 s, haptic
// ticks per whole percentage (an impact on multiples of ten), and the record of slider activity
// that the month swipe reads (in its SimulationServices). `editingChanged` is always delivered on a later
// event-loop turn, never from inside the control's own event handling.
class SimulationSliderTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool tracking READ isTracking NOTIFY trackingChanged)
public:
    static constexpr int watchdogMilliseconds = 350;

    explicit SimulationSliderTracker(QObject* parent = nullptr);
    // The haptics it plays and the activity it records: those handed here, else those of the QML
    // engine that created it.
    void setServices(SimulationServices& services) { m_services.set(services); }

    bool isTracking() const { return m_tracking; }

    // The control's pressed state changed (press: start; release or cancel: end).
    Q_INVOKABLE void setPressed(bool pressed);
    // The control moved to `value`; returns the value as the control holds it (single
    // precision), which the caller writes to its binding.
    Q_INVOKABLE double valueMoved(double value);

signals:
    void trackingChanged();
    void editingChanged(bool editing);

private:
    void trackingBegan();
    void trackingEnded();
    // Some slider started or moved (true) or ended (false), now.
    void record(bool tracking);

    bool m_tracking = false;
    std::optional<int> m_lastHapticPercent;
    QTimer m_watchdog;
    AreaServicesHandle<SimulationServices> m_services { this };
};

#pragma once

#include <array>
#include <optional>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/ServicesLookup.h"

// The floating chat's drag to close. A drag that starts with the list at its top (offset at
// most 2) becomes a dismiss drag at the first change that moves mostly down; from then the
// panel follows the finger (never above its rest) with rigid haptics at eleven steps, a
// heavy one at the closing distance, and is closed when released at 200 or more, or sprung
// back. The displacement itself belongs to the tab view: the tracker asks for it. The haptics are
// those handed to it or its parent, else its QML engine's.
class DismissDragTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDraggingToDismiss READ isDraggingToDismiss NOTIFY draggingChanged)
public:
    static constexpr double startDistance = 8;
    static constexpr double atTopTolerance = 2;
    static constexpr double dismissThreshold = 200;
    static constexpr std::array<double, 11> hapticThresholds { 24, 52, 78, 102, 123, 142, 158, 171, 182, 191, 197 };

    using QObject::QObject;

    bool isDraggingToDismiss() const { return m_dismissing; }
    int passedThresholds() const { return m_passed; }

    // A change of the drag: its translation from the touch's start (down is positive) and the
    // list's content offset.
    Q_INVOKABLE void changed(double dx, double dy, double scrollOffsetY);
    // The end of the drag, with the displacement the panel has now.
    Q_INVOKABLE void ended(double currentOffset);

    // min(1, 0.3 + 0.7 i / 10) for the step i.
    static double stepIntensity(int index);

signals:
    void draggingChanged();
    // The panel's displacement: follow at once, or spring back to 0.
    void offsetRequested(double offset);
    void springBackRequested();
    void closeRequested();

private:
    void progressiveHaptics(double offset);

    std::optional<bool> m_startedAtTop;
    bool m_dismissing = false;
    int m_passed = 0;
    bool m_inClosingZone = false;
    AreaServicesHandle<AssistantServices> m_haptics { this };
};

#pragma once

#include <QObject>
#include <QQmlIncubationController>

class QQuickWindow;

// Gives the QML engine's incubations (screens built across frames) the GUI thread in short
// slices one after another, with the event loop (input, the render thread's frames) served
// between them: a screen built this way takes about its own time, and no tap or frame waits
// for more than a slice.
class IncubationSlices : public QObject, public QQmlIncubationController {
    Q_OBJECT
public:
    static constexpr int sliceMs = 12;

    explicit IncubationSlices(QObject* parent = nullptr);
    // Takes over the incubations of `engine`, those already under way included.
    void attach(QQmlEngine& engine);
    // No slice runs until `window` has swapped a frame synced after this call (or holdWaitMs
    // without one), so that a change just made (a tap's answer) is drawn before the next step
    // of building.
    void holdUntilFrame(QQuickWindow& window);
    bool isHeld() const { return m_held; }
    static constexpr int holdWaitMs = 100;

signals:
    // No incubation is left under way.
    void idle();

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void schedule();
    void runSlice();
    void release(quint64 hold);
    bool m_scheduled = false;
    bool m_held = false;
    // Tells a hold's frame from an older one's.
    quint64 m_hold = 0;
    QMetaObject::Connection m_holdSynced;
    QMetaObject::Connection m_holdSwapped;
};

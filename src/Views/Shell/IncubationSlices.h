#pragma once

#include <QObject>
#include <QQmlIncubationController>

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

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void schedule();
    void runSlice();
    bool m_scheduled = false;
};

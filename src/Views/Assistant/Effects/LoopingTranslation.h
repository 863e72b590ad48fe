#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A translation that loops from `from` to `to` over `duration` seconds at `speed`, driven by
// frame intervals. A change of speed or duration keeps the loop's progress, so the layer
// neither jumps nor restarts; a change of distance starts the loop over.
class LoopingTranslation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY distanceChanged)
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY distanceChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(double progress READ progress NOTIFY offsetChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)

public:
    explicit LoopingTranslation(QObject* parent = nullptr);

    double from() const { return m_from; }
    void setFrom(double value);
    double to() const { return m_to; }
    void setTo(double value);
    double duration() const { return m_duration; }
    void setDuration(double seconds);
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    // 0 ≤ progress < 1 through the current loop.
    double progress() const { return m_progress; }
    double offset() const { return m_from + (m_to - m_from) * m_progress; }

    // Moves on by `seconds` of wall time (the frame interval).
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void reset();

signals:
    void distanceChanged();
    void durationChanged();
    void speedChanged();
    void offsetChanged();

private:
    double m_from = 0;
    double m_to = 0;
    double m_duration = 1;
    double m_speed = 1;
    double m_progress = 0;
};

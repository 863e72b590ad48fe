#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Watches drags over its children without taking them: every press, move and release reaching
// a child passes through unchanged, and the drag's translation, velocity and predicted end are
// published. A drag starts once it has moved `minimumDistance`; it ends on release and is
// cancelled when the pointer is taken away (ungrab, touch cancel).
class DragObserver : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minimumDistance READ minimumDistance WRITE setMinimumDistance NOTIFY minimumDistanceChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QPointF startPosition READ startPosition NOTIFY dragChanged)
    Q_PROPERTY(QPointF translation READ translation NOTIFY dragChanged)
    Q_PROPERTY(QPointF velocity READ velocity NOTIFY dragChanged)
    Q_PROPERTY(QPointF predictedEndTranslation READ predictedEndTranslation NOTIFY dragChanged)
public:
    // The predicted end is the translation plus the velocity times this many seconds: where
    // the content would come to rest after a short glide once the finger lifts.
    static constexpr double predictionSeconds = 0.25;

    explicit DragObserver(QQuickItem* parent = nullptr);

    double minimumDistance() const { return m_minimumDistance; }
    void setMinimumDistance(double distance);
    bool isActive() const { return m_active; }
    QPointF startPosition() const { return m_start; }
    QPointF translation() const { return m_translation; }
    QPointF velocity() const { return m_velocity; }
    QPointF predictedEndTranslation() const { return m_translation + m_velocity * predictionSeconds; }

    // The event stream, in this item's coordinates, with times in milliseconds (tests feed it
    // directly; the filter feeds it from real events).
    void press(QPointF position, qint64 timeMs);
    void move(QPointF position, qint64 timeMs);
    void release(QPointF position, qint64 timeMs);
    void cancel();

signals:
    void minimumDistanceChanged();
    void activeChanged();
    void dragChanged();
    // A press reached a child (before any drag of it starts).
    void pressed();
    void started();
    void ended();
    void cancelled();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setActive(bool active);
    void sample(QPointF position, qint64 timeMs);

    double m_minimumDistance = 10;
    bool m_pressed = false;
    bool m_active = false;
    QPointF m_start;
    QPointF m_translation;
    QPointF m_velocity;
    QPointF m_lastPosition;
    qint64 m_lastTime = 0;
    QElapsedTimer m_clock;
};

#pragma once

#include <vector>

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QTimer;

// Recognises pans over the accounts stack inside the dashboard's scrolling page. Placed behind
// the cards (they are its children), it sees each press, decides when the pointer starts to
// move, from where the pointer is and how fast it goes, whether the pan is the stack's: then it
// keeps the pointer from the page and reports began, changed, ended or cancelled with the
// translation and the velocity; when it refuses, the page scrolls as usual. Mouse drags and
// touchpad scrolls drive the same reports.
class WalletCardPanTracker : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double carouselProgress MEMBER m_progress NOTIFY inputsChanged)
    Q_PROPERTY(bool showExpandedCards MEMBER m_expanded NOTIFY inputsChanged)
    Q_PROPERTY(int accountsCount MEMBER m_accountsCount NOTIFY inputsChanged)
    // Controls of the screen behind that show through the stack's empty band: a press on one
    // of them is theirs, not the stack's.
    Q_PROPERTY(QVariantList openings MEMBER m_openings NOTIFY inputsChanged)
    // The pointer that is down (or was last released) drove a pan: its release is no tap.
    Q_PROPERTY(bool pressWasPanned READ pressWasPanned NOTIFY pressWasPannedChanged)

public:
    struct Sample {
        double seconds = 0;
        QPointF position;
    };

    explicit WalletCardPanTracker(QQuickItem* parent = nullptr);

    // The begin rule: never while the lists are shown; the pointer within the band from 20
    // points above the top to 260 below it, across the whole width; with no account selected
    // only a pan more horizontal than vertical.
    static bool shouldBegin(QPointF location, double width, QPointF velocity, double carouselProgress, bool showExpandedCards);
    // Points per second over the samples of the last 100 ms (the newest last).
    static QPointF velocityOf(const std::vector<Sample>& samples);
    // Movement (points) after which a pan is decided; below the page's own drag threshold.
    static constexpr double decisionDistance = 3;
    bool pressWasPanned() const { return m_panned; }
    bool contains(const QPointF& point) const override;

signals:
    void inputsChanged();
    void pressWasPannedChanged();
    void panBegan(QPointF translation, QPointF velocity);
    void panChanged(QPointF translation, QPointF velocity);
    void panEnded(QPointF translation, QPointF velocity);
    void panCancelled();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Phase { idle, pending, active, refused };
    void press(QPointF scenePos, double seconds);
    // True when the event is taken by the pan.
    bool move(QPointF scenePos, double seconds);
    void release(QPointF scenePos, double seconds);
    void addSample(QPointF scenePos, double seconds);
    void takePointer(QMouseEvent* event);
    void setPanned(bool panned);
    void endWheel();

    double m_progress = -1;
    bool m_expanded = false;
    int m_accountsCount = 0;
    QVariantList m_openings;
    Phase m_phase = Phase::idle;
    bool m_panned = false;
    QPointF m_start;
    std::vector<Sample> m_samples;
    // Touchpad scrolling.
    bool m_wheelActive = false;
    QPointF m_wheelTranslation;
    double m_wheelSeconds = 0;
    QTimer* m_wheelIdle = nullptr;
};

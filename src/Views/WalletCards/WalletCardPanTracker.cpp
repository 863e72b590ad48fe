/*
 * Recognises pans from mouse events filtered from the child cards, mouse events on the item
 * itself, and wheel events. The mouse paths meet in press, move and release, which take m_phase
 * from idle to pending and then to active or refused. Wheel events bypass m_phase and use
 * m_wheelActive with an idle timer. Both kinds clear and refill m_samples, from which velocityOf
 * derives the speed sent with the signals.
 */
#include "Views/WalletCards/WalletCardPanTracker.h"

#include <cmath>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr double sampleWindow = 0.1;

double secondsOf(const QInputEvent* event)
{
    return double(event->timestamp()) / 1000.0;
}

// Stands in for wheel events whose timestamp is 0. The clock starts at the first call, so only
// differences between its readings mean anything.
double steadySeconds()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

WalletCardPanTracker::WalletCardPanTracker(QQuickItem* parent)
    : QQuickItem(parent)
    , m_wheelIdle(new QTimer(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Lets childMouseEventFilter see a press on a card before the card does.
    setFiltersChildMouseEvents(true);
    m_wheelIdle->setSingleShot(true);
    m_wheelIdle->setInterval(150);
    connect(m_wheelIdle, &QTimer::timeout, this, &WalletCardPanTracker::endWheel);
}

bool WalletCardPanTracker::shouldBegin(QPointF location, double width, QPointF velocity, double carouselProgress, bool showExpandedCards)
{
    if (showExpandedCards)
        return false;
    if (location.x() < 0 || location.x() > width || location.y() < -20 || location.y() > 260)
        return false;
    if (carouselProgress < -0.2)
        return std::fabs(velocity.y()) < std::fabs(velocity.x());
    // With a card in front vertical pans are accepted too, since they let the card go or open the
    // lists.
    return true;
}

QPointF WalletCardPanTracker::velocityOf(const std::vector<Sample>& samples)
{
    if (samples.size() < 2)
        return {};
    const Sample& last = samples.back();
    const Sample* first = &samples.front();
    // Finds the oldest sample inside the window: with samples at 0, 0.05 and 0.12 s it is the one
    // at 0.05.
    for (const Sample& s : samples) {
        if (last.seconds - s.seconds <= sampleWindow) {
            first = &s;
            break;
        }
    }
    // When only the newest sample is recent, the one before it is used, however old, so there is
    // still a distance to measure.
    if (first == &last)
        first = &samples[samples.size() - 2];
    const double dt = last.seconds - first->seconds;
    if (dt <= 0)
        return {};
    return (last.position - first->position) / dt;
}

void WalletCardPanTracker::addSample(QPointF scenePos, double seconds)
{
    m_samples.push_back({ seconds, scenePos });
    // At least two samples stay, because velocityOf needs a pair; the others go once older than
    // 0.2 s.
    while (m_samples.size() > 2 && seconds - m_samples.front().seconds > sampleWindow * 2)
        m_samples.erase(m_samples.begin());
}

void WalletCardPanTracker::setPanned(bool panned)
{
    if (panned == m_panned)
        return;
    m_panned = panned;
    emit pressWasPannedChanged();
}

void WalletCardPanTracker::press(QPointF scenePos, double seconds)
{
    // pressWasPanned keeps its answer after a release, for the tap handlers to read, until the
    // next press resets it here.
    setPanned(false);
    m_phase = Phase::pending;
    m_start = scenePos;
    m_samples.clear();
    addSample(scenePos, seconds);
}

bool WalletCardPanTracker::move(QPointF scenePos, double seconds)
{
    // A refusal lasts until the release, the loss of the grab or the next press, so one drag
    // cannot change owner halfway.
    if (m_phase == Phase::idle || m_phase == Phase::refused)
        return false;
    addSample(scenePos, seconds);
    const QPointF translation = scenePos - m_start;
    if (m_phase == Phase::pending) {
        if (std::hypot(translation.x(), translation.y()) < decisionDistance)
            return false;
        // The band is tested in item coordinates, while translations stay in scene coordinates and
        // so do not depend on which item received the event.
        const QPointF location = mapFromScene(scenePos);
        if (!shouldBegin(location, width(), velocityOf(m_samples), m_progress, m_expanded)) {
            m_phase = Phase::refused;
            return false;
        }
        m_phase = Phase::active;
        setPanned(true);
        grabMouse();
        // Without this the scrolling page could steal the grab in the middle of the pan.
        setKeepMouseGrab(true);
        emit panBegan(translation, velocityOf(m_samples));
        return true;
    }
    emit panChanged(translation, velocityOf(m_samples));
    return true;
}

void WalletCardPanTracker::release(QPointF scenePos, double seconds)
{
    const Phase phase = m_phase;
    // The phase must be idle before ungrabMouse, which leads to mouseUngrabEvent; if it were still
    // active there, a finished pan would also be reported as cancelled.
    m_phase = Phase::idle;
    if (phase != Phase::active)
        return;
    addSample(scenePos, seconds);
    setKeepMouseGrab(false);
    emit panEnded(scenePos - m_start, velocityOf(m_samples));
    ungrabMouse();
}

bool WalletCardPanTracker::contains(const QPointF& point) const
{
    // A point over a visible opening does not count as inside this item, so the press can reach
    // the control behind. Entries that are not items are skipped.
    for (const QVariant& value : m_openings) {
        const auto* item = qobject_cast<const QQuickItem*>(value.value<QObject*>());
        if (item && item->isVisible() && item->contains(item->mapFromItem(this, point)))
            return false;
    }
    return QQuickItem::contains(point);
}

bool WalletCardPanTracker::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton)
            press(e->scenePosition(), secondsOf(e));
        // The press is watched but not taken, so the card still gets it and a tap remains
        // possible.
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool wasActive = m_phase == Phase::active;
        const bool taken = move(e->scenePosition(), secondsOf(e));
        if (taken && !wasActive)
            takePointer(e);
        return taken;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Read before release resets the phase; returning true then keeps the end of a pan from
        // the card.
        const bool active = m_phase == Phase::active;
        release(e->scenePosition(), secondsOf(e));
        return active;
    }
    default:
        return false;
    }
}

void WalletCardPanTracker::mousePressEvent(QMouseEvent* event)
{
    press(event->scenePosition(), secondsOf(event));
    event->accept();
}

void WalletCardPanTracker::mouseMoveEvent(QMouseEvent* event)
{
    const bool wasActive = m_phase == Phase::active;
    if (move(event->scenePosition(), secondsOf(event)) && !wasActive)
        takePointer(event);
    event->accept();
}

void WalletCardPanTracker::takePointer(QMouseEvent* event)
{
    // The pan owns the pointer now: the cards' tap handlers let go of it.
    if (event->pointCount() == 0)
        return;
    QEventPoint& point = event->point(0);
    event->setExclusiveGrabber(point, this);
    event->clearPassiveGrabbers(point);
}

void WalletCardPanTracker::mouseReleaseEvent(QMouseEvent* event)
{
    release(event->scenePosition(), secondsOf(event));
    event->accept();
}

void WalletCardPanTracker::mouseUngrabEvent()
{
    const Phase phase = m_phase;
    m_phase = Phase::idle;
    // A pending press has reported nothing yet, so there is nothing to cancel.
    if (phase != Phase::active)
        return;
    // The pointer was taken away (cancelled by the system or another grabber).
    setKeepMouseGrab(false);
    emit panCancelled();
}

void WalletCardPanTracker::wheelEvent(QWheelEvent* event)
{
    const QPointF delta = event->pixelDelta();
    const double seconds = event->timestamp() ? secondsOf(event) : steadySeconds();
    if (!m_wheelActive) {
        // Only a scroll with a pixel delta that is more sideways than vertical starts a pan: (12,
        // 4) does, (4, 12) is left to the page. The delta stands in for the velocity, as
        // shouldBegin compares only its two components.
        if (delta.isNull() || std::fabs(delta.x()) <= std::fabs(delta.y())
            || !shouldBegin(event->position(), width(), delta, m_progress, m_expanded)) {
            event->ignore();
            return;
        }
        m_wheelActive = true;
        m_wheelTranslation = delta;
        m_samples.clear();
        // A zero sample 1 ms earlier gives velocityOf its pair from the first event on.
        addSample({}, seconds);
        addSample(m_wheelTranslation, seconds + 0.001);
        m_wheelSeconds = seconds;
        emit panBegan(m_wheelTranslation, velocityOf(m_samples));
    } else {
        m_wheelTranslation += delta;
        // Time advances by at least 1 ms per event, so events sharing a timestamp do not bring the
        // interval down to zero.
        m_wheelSeconds = std::max(seconds, m_wheelSeconds + 0.001);
        addSample(m_wheelTranslation, m_wheelSeconds);
        emit panChanged(m_wheelTranslation, velocityOf(m_samples));
    }
    event->accept();
    // A scroll end or the start of momentum ends the pan at once; otherwise each event restarts
    // the 150 ms wait, which covers devices that send no end phase.
    if (event->phase() == Qt::ScrollEnd || event->phase() == Qt::ScrollMomentum)
        endWheel();
    else
        m_wheelIdle->start();
}

void WalletCardPanTracker::endWheel()
{
    m_wheelIdle->stop();
    if (!m_wheelActive)
        return;
    // Cleared before the signal, so the timer and an end phase cannot both report the same pan.
    m_wheelActive = false;
    emit panEnded(m_wheelTranslation, velocityOf(m_samples));
}

#include "moc_WalletCardPanTracker.cpp"

/*
 * Drives one change by elapsed time: run stores the curve and callbacks and starts a 16 ms timer,
 * tick passes on the fraction from value, and complete sends a final 1 and then calls done. As
 * time comes from m_clock and not from counting ticks, a late tick skips ahead without lengthening
 * the change.
 */
#include "Views/WalletCards/WalletCardsAnimator.h"

#include <cmath>
#include <numbers>

#include <QEasingCurve>
#include <QTimer>

WalletCardsAnimator::WalletCardsAnimator(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(16);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &WalletCardsAnimator::tick);
}

double WalletCardsAnimator::settleDuration(const WalletCardPan::Animation& a)
{
    if (a.curve == WalletCardPan::Animation::Curve::easeInOut)
        return std::max(0.0, a.duration);
    // For a spring, duration is the undamped period and the lower bounds prevent division by zero.
    // A response of 0.4 with damping 0.8 gives a decay of about 12.6 and settles in about 0.55 s.
    const double omega = 2 * std::numbers::pi / std::max(0.01, a.duration);
    const double decay = std::max(0.05, std::min(1.0, a.damping)) * omega;
    // Until the remaining distance is below a thousandth of the way.
    return std::log(1000.0) / decay;
}

double WalletCardsAnimator::value(const WalletCardPan::Animation& a, double t)
{
    const double total = settleDuration(a);
    if (t >= total)
        return 1;
    if (t <= 0)
        return 0;
    if (a.curve == WalletCardPan::Animation::Curve::easeInOut)
        return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t / total);
    const double omega = 2 * std::numbers::pi / std::max(0.01, a.duration);
    const double zeta = std::max(0.05, std::min(1.0, a.damping));
    // Critical damping needs its own formula, since wd would be 0 and is a divisor below.
    if (zeta >= 1)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double wd = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * t) * (std::cos(wd * t) + zeta * omega / wd * std::sin(wd * t));
}

void WalletCardsAnimator::run(const WalletCardPan::Animation& animation, std::function<void(double)> step, std::function<void()> done)
{
    stop();
    m_spec = animation;
    m_step = std::move(step);
    m_done = std::move(done);
    m_duration = settleDuration(animation);
    // A zero-length ease-in-out completes inside run, so both callbacks fire before it returns.
    if (m_duration <= 0) {
        complete();
        return;
    }
    m_clock.start();
    m_timer->start();
}

void WalletCardsAnimator::tick()
{
    const double seconds = double(m_clock.nsecsElapsed()) / 1e9;
    if (seconds >= m_duration) {
        complete();
        return;
    }
    if (m_step)
        m_step(value(m_spec, seconds));
}

void WalletCardsAnimator::complete()
{
    m_timer->stop();
    // Each callback is moved out before its call, and the timer is already stopped, so done may
    // start another run without its new callbacks being cleared here.
    if (auto step = std::exchange(m_step, nullptr))
        step(1.0);
    if (auto done = std::exchange(m_done, nullptr))
        done();
}

bool WalletCardsAnimator::isRunning() const
{
    return m_timer->isActive();
}

void WalletCardsAnimator::stop()
{
    m_step = nullptr;
    m_done = nullptr;
    m_timer->stop();
}

void WalletCardsAnimator::finish()
{
    if (isRunning())
        complete();
}

#include "moc_WalletCardsAnimator.cpp"

#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>

#include "Views/WalletCards/WalletCardPan.h"

class QTimer;

// Runs one animated change of the stack at a time: a spring (response and damping fraction)
// or an ease-in-out curve from 0 to 1, reported as the fraction of the way done; a new
// change replaces the running one, whose completion is dropped.
class WalletCardsAnimator : public QObject {
    Q_OBJECT
public:
    explicit WalletCardsAnimator(QObject* parent = nullptr);

    // `step` receives the fraction (a spring may overshoot 1); `done` runs once the change
    // is complete.
    void run(const WalletCardPan::Animation& animation, std::function<void(double)> step, std::function<void()> done);
    bool isRunning() const;
    // Drops the running change without finishing it.
    void stop();
    // Jumps the running change to its end (tests).
    void finish();

    // The curve's value after `seconds`, and how long it lasts, in seconds.
    static double value(const WalletCardPan::Animation& animation, double seconds);
    static double settleDuration(const WalletCardPan::Animation& animation);

private:
    void tick();
    void complete();

    // Its own frame timer: the stack's changes do not depend on any window's animation driver.
    QTimer* m_timer = nullptr;
    QElapsedTimer m_clock;
    double m_duration = 0;
    WalletCardPan::Animation m_spec;
    std::function<void(double)> m_step;
    std::function<void()> m_done;
};

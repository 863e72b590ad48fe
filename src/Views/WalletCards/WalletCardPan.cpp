/*
 * Turns pan reports and taps into Outcome records, with the caller's State as the only memory
 * between calls. began and changed lock the gesture to one axis by setting either verticalDrag or
 * dragStartProgress, and the calls that follow branch on that lock. changed moves the position at
 * once or stores a damped vertical offset, while ended and cancelled return an animated target and
 * clear the lock. They leave dragVerticalOffset as it is and ask for its return to 0 through
 * animatedOffset. Taps give an empty Outcome while a lock is held.
 */
#include "Views/WalletCards/WalletCardPan.h"

#include <algorithm>
#include <cmath>

#include "Views/WalletCards/WalletCardsGeometry.h"

namespace WalletCardPan {

Animation spring(double response, double damping)
{
    return { Animation::Curve::spring, response, damping };
}

Animation easeInOut(double duration)
{
    // The ease-in-out curve has no use for damping; the constant 1 keeps two animations of equal
    // duration equal under operator==.
    return { Animation::Curve::easeInOut, duration, 1 };
}

namespace {

Animation settle(bool lowPower)
{
    return lowPower ? easeInOut(0.2) : spring(0.35, 0.8);
}

bool nearMinusOne(double d)
{
    return std::fabs(d + 1) <= tapTolerance;
}

double clampPosition(double p, int n)
{
    return std::min(std::max(-1.0, p), double(n));
}

} // namespace

Outcome began(State& state, double p, QPointF trans)
{
    const double tx = trans.x();
    const double ty = trans.y();
    state.verticalDrag = VerticalDrag::none;
    state.dragStartProgress = idleStart;
    // Left of -0.2 the drag is locked as horizontal whatever its translation, so changed never
    // classifies it as vertical.
    if (p < -0.2) {
        state.dragStartProgress = p;
        return {};
    }
    // A vertical lock needs more than 8 points: (3, 9) is down, (6, 5) is horizontal, and (3, 5)
    // locks nothing and leaves the choice to changed.
    if (ty > 8 && std::fabs(tx) < ty)
        state.verticalDrag = VerticalDrag::down;
    else if (ty < -8 && std::fabs(tx) < std::fabs(ty))
        state.verticalDrag = VerticalDrag::up;
    else if (std::fabs(tx) > std::fabs(ty))
        state.dragStartProgress = p;
    return {};
}

Outcome changed(State& state, double p, int n, QPointF trans)
{
    const double tx = trans.x();
    const double ty = trans.y();
    // Classification repeats only until a lock is taken, so a later bend in the path cannot switch
    // axis. Near-diagonal moves such as (10, 9.5) stay undecided, because 10 is not above 1.1 *
    // 9.5.
    if (state.verticalDrag == VerticalDrag::none && state.dragStartProgress == idleStart) {
        if (p >= 0 && ty > 8 && std::fabs(tx) < ty)
            state.verticalDrag = VerticalDrag::down;
        else if (p >= 0 && ty < -8 && std::fabs(tx) < std::fabs(ty))
            state.verticalDrag = VerticalDrag::up;
        else if (std::fabs(tx) > 1.1 * std::fabs(ty))
            state.dragStartProgress = p;
    }
    Outcome out;
    switch (state.verticalDrag) {
    case VerticalDrag::down:
        // The card trails the pointer: 100 points down move it 45, and the cap of 60 is reached at
        // about 133.
        if (ty > 0)
            state.dragVerticalOffset = std::min(0.45 * ty, 60.0);
        break;
    case VerticalDrag::up:
        if (ty < 0)
            state.dragVerticalOffset = std::max(0.35 * ty, -35.0);
        break;
    case VerticalDrag::none:
        // The translation counts from the press, so it is applied to the locked start and not to
        // p, which already includes earlier moves. From 1, a drag of -125 gives 1.5.
        if (state.dragStartProgress != idleStart)
            out.progress = clampPosition(state.dragStartProgress - tx / pointsPerCard, n);
        break;
    }
    return out;
}

Outcome ended(State& state, double p, int n, QPointF trans, QPointF vel, bool lowPower)
{
    const double tx = trans.x();
    const double ty = trans.y();
    const double vx = vel.x();
    const double vy = vel.y();
    Outcome out;
    // The release is judged again, so a quick flick counts without a vertical lock: ty = 12 with
    // vy = 300 and vx = 100 is downward.
    const bool downward = state.verticalDrag == VerticalDrag::down || (p >= 0 && ty > 30 && std::fabs(tx) < ty)
        || (p >= 0 && vy > 250 && ty > 10 && std::fabs(vx) < vy);
    const bool upward = !downward
        && (state.verticalDrag == VerticalDrag::up || (p >= 0 && ty < -25 && std::fabs(tx) < std::fabs(ty))
            || (p >= 0 && vy < -200 && ty < -8 && std::fabs(vx) < std::fabs(vy)));
    if (downward) {
        // Past 30 points or 200 points per second the position goes to -1; a weaker pull only
        // springs the offset back.
        if (ty > 30 || vy > 200) {
            out.hapticNow = WalletCardsGeometry::nearest(p) != -1;
            out.animation = spring(0.45, 0.82);
            out.animatedProgress = -1;
            out.animatedOffset = 0;
        } else {
            out.animation = spring(0.35, 0.8);
            out.animatedOffset = 0;
        }
    } else if (upward) {
        if (ty < -25 || vy < -200) {
            out.animation = lowPower ? easeInOut(0.25) : spring(0.5, 0.8);
            out.animatedExpanded = true;
            out.animatedOffset = 0;
        } else {
            out.animation = settle(lowPower);
            out.animatedOffset = 0;
        }
    } else if (state.dragStartProgress == idleStart) {
        out.animation = settle(lowPower);
        out.animatedOffset = 0;
    } else {
        // Moving left raises the position, hence the sign change. From 1.2, a q of 400 settles on
        // 2 and -400 on 1; slower releases take the nearest position.
        const double q = -vx;
        double target = q > 300 ? std::ceil(p) : q < -300 ? std::floor(p) : WalletCardsGeometry::nearest(p);
        target = clampPosition(target, n);
        // The comparison is with where the drag began, so returning to the same card, or landing
        // on -1, asks for no haptic.
        const bool selectionChanged = WalletCardsGeometry::nearest(state.dragStartProgress) != target && target >= 0;
        out.animation = lowPower ? easeInOut(0.2) : spring(0.4, 0.8);
        out.animatedProgress = target;
        out.animatedOffset = 0;
        out.hapticOnCompletion = selectionChanged;
    }
    state.verticalDrag = VerticalDrag::none;
    state.dragStartProgress = idleStart;
    return out;
}

Outcome cancelled(State& state, double p, bool lowPower)
{
    Outcome out;
    out.animation = settle(lowPower);
    out.animatedOffset = 0;
    // Velocity plays no part here, and without a horizontal lock the position is left alone.
    if (state.dragStartProgress != idleStart)
        out.animatedProgress = WalletCardsGeometry::nearest(p);
    state.dragStartProgress = idleStart;
    state.verticalDrag = VerticalDrag::none;
    return out;
}

Outcome cardTap(const State& state, bool showExpandedCards, int index, double progressDiff, bool lowPower)
{
    Outcome out;
    if (!state.idle())
        return out;
    if (showExpandedCards) {
        out.animation = lowPower ? easeInOut(0.25) : spring(0.5, 0.8);
        out.animatedProgress = index;
        out.animatedExpanded = false;
        return out;
    }
    // progressDiff is the position minus the index, so at position 2 both card 2 (0) and card 3
    // (-1) take the tap directly, while card 1 (1) is first brought to the front.
    if (std::fabs(progressDiff) < 0.3 || nearMinusOne(progressDiff)) {
        out.callOnTap = true;
        return out;
    }
    out.animation = lowPower ? easeInOut(0.2) : spring(0.4, 0.8);
    out.animatedProgress = index;
    out.hapticOnCompletion = true;
    return out;
}

Outcome addCardTap(const State& state, bool showExpandedCards, int n, double d)
{
    Outcome out;
    if (!state.idle())
        return out;
    if (showExpandedCards) {
        out.animation = spring(0.5, 0.8);
        out.animatedProgress = n;
        out.animatedExpanded = false;
        return out;
    }
    // With no accounts and the position at -1, d is -1, so the tap acts at once.
    if (std::fabs(d) < 0.3 || nearMinusOne(d)) {
        out.callOnAddTap = true;
        return out;
    }
    out.animation = spring(0.4, 0.8);
    out.animatedProgress = n;
    out.hapticOnCompletion = true;
    return out;
}

} // namespace WalletCardPan

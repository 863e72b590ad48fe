#pragma once

#include <optional>

#include <QPointF>

// Paging the accounts stack: how a pan is classified (horizontal page, downward let-go,
// upward open-the-lists), how the carousel position follows it, where it settles on release,
// and the taps on a card and on the add-account card. Pure: each call changes the pan state
// and says what the stack must write, animate and play.
namespace WalletCardPan {

enum class VerticalDrag { none, down, up };

// No horizontal drag under way.
inline constexpr double idleStart = -100;
// Horizontal points that move the position by one card.
inline constexpr double pointsPerCard = 250;
// progressDiff values within this distance of -1 count as -1 (positions settle through
// floating-point animations).
inline constexpr double tapTolerance = 1e-6;

struct State {
    double dragStartProgress = idleStart;
    VerticalDrag verticalDrag = VerticalDrag::none;
    double dragVerticalOffset = 0;
    bool idle() const { return dragStartProgress == idleStart && verticalDrag == VerticalDrag::none; }
};

struct Animation {
    enum class Curve { spring, easeInOut };
    Curve curve = Curve::spring;
    // Spring response or ease-in-out duration, seconds.
    double duration = 0.35;
    double damping = 0.8;
    bool operator==(const Animation&) const = default;
};
Animation spring(double response, double damping);
Animation easeInOut(double duration);

// What a handler asks of the stack. Immediate writes happen first, then the animated ones
// start together under `animation`.
struct Outcome {
    std::optional<double> progress;
    std::optional<Animation> animation;
    std::optional<double> animatedProgress;
    std::optional<double> animatedOffset;
    std::optional<bool> animatedExpanded;
    bool hapticNow = false;
    // One medium impact once the animation is complete.
    bool hapticOnCompletion = false;
    bool callOnTap = false;
    bool callOnAddTap = false;
};

// p: the carousel position now; n: the number of accounts; positions stay within [-1, n].
Outcome began(State& state, double p, QPointF trans);
Outcome changed(State& state, double p, int n, QPointF trans);
Outcome ended(State& state, double p, int n, QPointF trans, QPointF vel, bool lowPower);
Outcome cancelled(State& state, double p, bool lowPower);

// Taps: honoured only while no pan is under way.
Outcome cardTap(const State& state, bool showExpandedCards, int index, double progressDiff, bool lowPower);
// d: the add-account card's progressDiff (carousel position minus the number of accounts).
Outcome addCardTap(const State& state, bool showExpandedCards, int n, double d);

} // namespace WalletCardPan

/*
 * Computes the cards' look as pure functions without stored state. Pass values are worked out
 * first; their motion and selection flags can feed the card weights, whose offsets and weights
 * then drive the background and the emboss.
 */
#include "Views/WalletCards/WalletCardEffects.h"

#include <algorithm>
#include <cmath>

namespace WalletCardEffects {

namespace {
// Must equal MotionObserver::restingPitch and the pitch defaults of the inputs, or a card at rest
// would appear tilted.
constexpr double restingPitch = 0.7;
}

PassValues passValues(const PassInput& in)
{
    PassValues v;
    v.noSelection = in.carouselProgress < -0.2;
    v.motionActive = in.isMotionAllowed && in.scenePhaseActive;
    if (v.noSelection || !v.motionActive)
        return v;
    // A roll of 0.5 shifts by -5; a roll of 1 would give -10 and is held at -8.
    v.tiltOffsetX = std::clamp(-in.roll * 10, -8.0, 8.0);
    v.tiltOffsetY = std::clamp((in.pitch - restingPitch) * 8, -6.0, 6.0);
    v.tiltAngleY = std::clamp(-in.roll * 4.5, -3.5, 3.5);
    v.tiltAngleX = std::clamp((in.pitch - restingPitch) * 4, -3.0, 3.0);
    return v;
}

double focusWeight(double progressDiff)
{
    // Falls from 1 at the centre to 0 half a step away; a difference of 0.25 gives 0.5.
    return std::max(0.0, 1 - 2 * std::fabs(progressDiff));
}

CardWeights cardWeights(const CardWeightsInput& in)
{
    CardWeights w;
    w.focusWeight = focusWeight(in.progressDiff);
    const bool shown = in.motionActive && !in.showExpandedCards && !in.noSelection;
    const bool tilt = in.enableCardTiltEffect && !in.isLowPowerMode;
    w.activeWeight = shown && tilt ? w.focusWeight : 0;
    // Low power mode drops the tilt but keeps the shine, even with the tilt effect disabled.
    w.shineWeight = shown && (in.enableCardTiltEffect || in.isLowPowerMode) ? w.focusWeight : 0;
    if (w.activeWeight != 0) {
        w.dx = in.roll * w.activeWeight;
        w.dy = (in.pitch - restingPitch) * 1.3 * w.activeWeight;
    }
    return w;
}

Background background(double dx, double dy, double activeWeight, double shineWeight)
{
    Background b;
    const double w = std::max(activeWeight, shineWeight);
    // Tilt strength reaches 1 at an offset length of about 0.56, which caps the added opacity and
    // radius.
    const double t = std::min(1.0, 1.8 * std::sqrt(dx * dx + dy * dy));
    const double sx = 22 * dx;
    const double sy = 4 + 18 * dy;
    b.shineOpacity = w;
    b.gradientStartX = -0.4 - dx;
    b.gradientStartY = -0.2;
    b.gradientEndX = 1.4 - dx;
    b.gradientEndY = 1.2;
    b.contact = { 0.28 + 0.12 * w, 4 + 3 * w, 0.2 * sx, 0.2 * sy };
    // A focused card at rest (w = 1, t = 0) gets opacity 0.52, radius 20 and a y offset of 4.
    b.main = { 0.26 + 0.26 * w + 0.22 * t, 5 + 15 * w + 12 * t, sx, sy };
    b.glow = { 0.22 * w * (0.5 + 0.5 * t), 30 * w, 0.5 * sx, 0.5 * sy };
    return b;
}

ShineStops shineStops(bool darkMode)
{
    if (darkMode)
        return { { 0, 0.02, 0.06, 0.10, 0.06, 0.02, 0.08 } };
    return { { 0, 0.03, 0.08, 0.14, 0.08, 0.03, 0.05 } };
}

DragPull dragPull(bool isFrontCard, double dragVerticalOffset)
{
    if (!isFrontCard)
        return {};
    // Pulling down by 60 gives 0.92; from 75 on the scale stays at 0.9.
    const double scale = dragVerticalOffset > 0 ? std::max(0.9, 1 - dragVerticalOffset / 60 * 0.08) : 1.0;
    return { dragVerticalOffset, scale };
}

Emboss emboss(double xPos, double yPos, double dx, double dy, double depthScale)
{
    const double cx = std::clamp(xPos * 0.4 - dx * 2.5, -1.2, 1.2);
    const double cy = std::clamp(yPos * 0.4 - dy * 2.5, -1.2, 1.2);
    Emboss e;
    e.darkX = cx;
    e.darkY = cy;
    // The light edge goes opposite the dark one: xPos -1 with dx 0.2 gives darkX -0.9 and lightX
    // 0.36. The dark opacity keeps its default, whatever the depth scale.
    e.lightX = -cx * 0.4 * depthScale;
    e.lightY = -cy * 0.4 * depthScale;
    e.lightOpacity = 0.16 * depthScale;
    return e;
}

} // namespace WalletCardEffects

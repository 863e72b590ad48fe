#pragma once

// The motion-driven look of the cards: the tilt values shared by every card of one pass, each
// card's focus, tilt and shine weights, the shine band and the three shadows of its
// background, and the embossed text's two shadows.
namespace WalletCardEffects {

// Values computed once per pass and handed to every card.
struct PassValues {
    bool noSelection = false;
    bool motionActive = false;
    double tiltOffsetX = 0;
    double tiltOffsetY = 0;
    double tiltAngleY = 0;
    double tiltAngleX = 0;
};

struct PassInput {
    double carouselProgress = -1;
    bool isMotionAllowed = true;
    bool scenePhaseActive = true;
    double roll = 0;
    double pitch = 0.7;
};

// No selection below -0.2; the tilt values are 0 (and roll and pitch unread) without motion
// or without a selection.
PassValues passValues(const PassInput& in);

struct CardWeightsInput {
    double progressDiff = 0;
    bool motionActive = false;
    bool noSelection = false;
    bool showExpandedCards = false;
    bool enableCardTiltEffect = true;
    bool isLowPowerMode = false;
    double roll = 0;
    double pitch = 0.7;
};

struct CardWeights {
    double focusWeight = 0;
    double activeWeight = 0;
    double shineWeight = 0;
    // The face's tilt offsets.
    double dx = 0;
    double dy = 0;
};

double focusWeight(double progressDiff);
CardWeights cardWeights(const CardWeightsInput& in);

struct Shadow {
    double opacity = 0;
    double radius = 0;
    double x = 0;
    double y = 0;
};

struct Background {
    // Opacity of the whole shine gradient, and its start and end points in unit space.
    double shineOpacity = 0;
    double gradientStartX = 0;
    double gradientStartY = 0;
    double gradientEndX = 0;
    double gradientEndY = 0;
    Shadow contact;
    Shadow main;
    Shadow glow;
};

Background background(double dx, double dy, double activeWeight, double shineWeight);

// The shine's seven stops: white at these opacities, the last one black.
struct ShineStops {
    double opacity[7];
};
ShineStops shineStops(bool darkMode);
inline constexpr double shineLocations[7] = { 0, 0.15, 0.35, 0.5, 0.65, 0.85, 1 };

// Drag pull of a card: moved by `offset` and scaled down while pulled downwards.
struct DragPull {
    double offset = 0;
    double scale = 1;
};
DragPull dragPull(bool isFrontCard, double dragVerticalOffset);

struct Emboss {
    double darkX = 0;
    double darkY = 0;
    double darkOpacity = 0.22;
    double lightX = 0;
    double lightY = 0;
    double lightOpacity = 0;
};
// xPos and yPos: the card's side the view sits on (-1 or +1); dx, dy: the card's tilt offsets.
Emboss emboss(double xPos, double yPos, double dx, double dy, double depthScale = 1);

} // namespace WalletCardEffects

#pragma once

#include <vector>

#include <QString>

#include "Views/WalletCards/WalletCardEffects.h"
#include "Views/WalletCards/WalletCardsGeometry.h"

// Everything one drawing of the stack places: each account card, the add-account card and
// the type headers, from the geometry and the motion of this pass. Plain arithmetic on a
// few doubles per card; it reads no figures.
namespace WalletCardsFrame {

struct Input {
    WalletCardsGeometry::Input geometry;
    bool isMotionAllowed = true;
    bool scenePhaseActive = true;
    bool enableCardTiltEffect = true;
    bool isLowPowerMode = false;
    double roll = 0;
    double pitch = 0.7;
    double dragVerticalOffset = 0;
};

struct Card {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double cornerRadius = 20;
    double scale = 1;
    double zIndex = 0;
    // Degrees about the vertical and the horizontal axis.
    double rotationY = 0;
    double rotationX = 0;
    // Opacity of the black veil; 0 in both lists.
    double dim = 0;
    double progressDiff = 0;
    bool isFront = false;
    // The face's tilt offsets.
    double dx = 0;
    double dy = 0;
    double activeWeight = 0;
    double shineWeight = 0;
    double dropShadowOpacity = 0.25;
    WalletCardEffects::Background background;
};

struct Header {
    AccountType type;
    double y = 0;
};

struct Frame {
    bool isCompressedMode = false;
    double stackHeight = 0;
    double cardWidth = 0;
    double centerOffset = 0;
    WalletCardEffects::PassValues pass;
    std::vector<Card> cards;
    Card addCard;
    std::vector<Header> headers;
};

Frame compute(const Input& in);

} // namespace WalletCardsFrame

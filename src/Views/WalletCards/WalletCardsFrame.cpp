/*
 * Computes a whole Frame from one Input and keeps nothing between calls. Values shared by the pass
 * come first, then the compressed layout if that mode is on, then the account cards, the
 * add-account card and the headers. In the carousel a card's place follows from its signed
 * distance to the position, with drag pull and weighted tilt added; showing the lists switches off
 * the carousel's sideways offset, turn and dimming.
 */
#include "Views/WalletCards/WalletCardsFrame.h"

#include <cmath>
#include <optional>

namespace WalletCardsFrame {

using namespace WalletCardsGeometry;
using namespace WalletCardEffects;

Frame compute(const Input& in)
{
    const auto& g = in.geometry;
    Frame f;
    f.isCompressedMode = isCompressedMode(g);
    f.cardWidth = cardWidth(g.containerWidth);
    f.centerOffset = centerOffset(g.containerWidth);
    f.pass = passValues({ g.carouselProgress, in.isMotionAllowed, in.scenePhaseActive, in.roll, in.pitch });
    const bool lists = g.showExpandedCards;
    const bool tiltEnabled = in.enableCardTiltEffect && !in.isLowPowerMode;

    // Filled only in compressed mode, so each dereference below depends on the same flag.
    std::optional<CompressedLayout> layout;
    if (f.isCompressedMode)
        layout = compressedLayout(g.accounts);
    // The expanded list has one extra row for the add-account card: 3 accounts take 4 rows.
    f.stackHeight = !lists   ? carouselHeight
        : f.isCompressedMode ? layout->totalHeight
                             : double(g.accounts.size() + 1) * expandedRowHeight;

    const int n = int(g.accounts.size());
    f.cards.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        Card& c = f.cards[size_t(i)];
        // Zero means in front: at position 1.25, card 1 has 0.25 and card 2 has -0.75.
        const double d = g.carouselProgress - i;
        const Placement p = offsetAndScaleFor(g, i, d, layout ? &*layout : nullptr);
        const CardWeights w = cardWeights({ d, f.pass.motionActive, f.pass.noSelection, lists, in.enableCardTiltEffect,
            in.isLowPowerMode, in.roll, in.pitch });
        c.progressDiff = d;
        // The bound is strict, so exactly halfway between two cards neither is in front.
        c.isFront = !lists && std::fabs(d) < 0.5;
        const DragPull pull = dragPull(c.isFront, in.dragVerticalOffset);
        c.width = f.cardWidth;
        c.height = f.isCompressedMode ? compressedCardHeight : cardHeight;
        c.cornerRadius = f.isCompressedMode ? 16 : 20;
        c.scale = (lists ? 1 : scaleFor(d)) * pull.scale;
        // Tilt is multiplied by the card's own weight, so a card of weight 0 keeps its untilted
        // place.
        c.x = (lists ? f.centerOffset : offsetXFor(g, d)) + f.pass.tiltOffsetX * w.activeWeight;
        c.y = p.y + (lists ? 0 : pull.offset) + f.pass.tiltOffsetY * w.activeWeight;
        c.rotationY = (lists ? 0 : rotationFor(d)) + f.pass.tiltAngleY * w.activeWeight;
        c.rotationX = lists ? 0 : f.pass.tiltAngleX * w.activeWeight;
        c.zIndex = p.zIndex;
        c.dim = lists ? 0 : dimFor(g.carouselProgress, d);
        c.dx = w.dx;
        c.dy = w.dy;
        c.activeWeight = w.activeWeight;
        c.shineWeight = w.shineWeight;
        c.dropShadowOpacity = lists ? 0.08 : 0.25;
        c.background = background(w.dx, w.dy, w.activeWeight, w.shineWeight);
    }

    Card& a = f.addCard;
    // The add-account card sits at position n, just after the last account.
    const double d = g.carouselProgress - n;
    a.progressDiff = d;
    a.isFront = !lists && std::fabs(d) < 0.5;
    const DragPull pull = dragPull(a.isFront, in.dragVerticalOffset);
    // A weight of 0 removes every tilt term below. That is the case with the effect off, in low
    // power mode, in the lists or with no selection.
    const double tiltWeight = tiltEnabled && !lists && !f.pass.noSelection ? focusWeight(d) : 0;
    a.width = f.cardWidth;
    a.height = f.isCompressedMode ? compressedCardHeight : addCardHeight;
    a.cornerRadius = 20;
    // Compressed mode is tested first because its card heights and headers make the fixed row
    // height wrong. In the expanded list the card takes row n, under rows 0 to n - 1.
    const double baseY = f.isCompressedMode ? layout->addCardY : lists ? n * expandedRowHeight : offsetYFor(d);
    a.scale = (lists ? 1 : scaleFor(d)) * pull.scale;
    a.x = (lists ? f.centerOffset : offsetXFor(g, d)) + f.pass.tiltOffsetX * tiltWeight;
    a.y = baseY + (lists ? 0 : pull.offset) + f.pass.tiltOffsetY * tiltWeight;
    a.rotationY = (lists ? 0 : rotationFor(d)) + f.pass.tiltAngleY * tiltWeight;
    a.rotationX = lists ? 0 : f.pass.tiltAngleX * tiltWeight;
    // Nearer cards are drawn on top: a distance of 0.25 gives 99.75, and 1 gives 99.
    a.zIndex = lists ? 0 : 100 - std::fabs(d);
    a.dim = lists ? 0 : dimFor(g.carouselProgress, d);
    a.activeWeight = tiltWeight;

    if (f.isCompressedMode) {
        for (const TypeGroup& group : groupedIndices(g.accounts)) {
            const auto it = layout->headerY.find(int(AccountType::Value(group.type)));
            // A group without a position in the layout gets no header.
            if (it != layout->headerY.end())
                f.headers.push_back({ group.type, it->second });
        }
    }
    return f;
}

} // namespace WalletCardsFrame

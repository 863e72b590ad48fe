/*
 * Pins down the numbers behind the cards' tilt, shine, shadows, pull and emboss. passValues gives
 * the tilt for a whole pass and whether anything is selected, while cardWeights settles how
 * strongly one card takes part; background, dragPull and emboss turn weights and offsets into
 * drawing values. Most cases are tables of inputs beside expected results, with a tolerance of
 * 1e-12 where rounding adds up.
 */
#include <gtest/gtest.h>

#include "Views/WalletCards/WalletCardEffects.h"

using namespace WalletCardEffects;

TEST(WalletCardEffects, PassValuesFollowTheSelectionAndTheMotion)
{
    // -0.2 is a selection, -0.21 is not.
    PassValues v = passValues({ -0.2, true, true, -0.5, 1.2 });
    EXPECT_FALSE(v.noSelection);
    // The expected values fit a rest pitch of 0.7: roll -0.5 times -10 is 5, and pitch 1.2 - 0.7 =
    // 0.5 times 8 is 4. The angles follow from the same two inputs with factors of -4.5 and 4.
    EXPECT_DOUBLE_EQ(v.tiltOffsetX, 5);
    EXPECT_DOUBLE_EQ(v.tiltOffsetY, 4);
    EXPECT_DOUBLE_EQ(v.tiltAngleY, 2.25);
    EXPECT_DOUBLE_EQ(v.tiltAngleX, 2);
    v = passValues({ -0.21, true, true, -0.5, 1.2 });
    EXPECT_TRUE(v.noSelection);
    EXPECT_DOUBLE_EQ(v.tiltOffsetX + v.tiltOffsetY + v.tiltAngleX + v.tiltAngleY, 0);
    // Clamped at the extremes.
    v = passValues({ 1, true, true, 3, -3 });
    // By the factors above, roll 3 would give -30 and pitch -3, which is 3.7 below rest, would
    // give -29.6; the limits differ for each axis and for offsets and angles.
    EXPECT_DOUBLE_EQ(v.tiltOffsetX, -8);
    EXPECT_DOUBLE_EQ(v.tiltOffsetY, -6);
    EXPECT_DOUBLE_EQ(v.tiltAngleY, -3.5);
    EXPECT_DOUBLE_EQ(v.tiltAngleX, -3);
    // An inactive scene or motion not allowed: flat.
    for (auto [allowed, active] : { std::pair { false, true }, std::pair { true, false } }) {
        // Either gate alone must flatten the tilt. The extreme roll and pitch make a missed gate
        // obvious, since the offset would then be -8.
        v = passValues({ 1, allowed, active, 3, -3 });
        EXPECT_FALSE(v.motionActive);
        EXPECT_DOUBLE_EQ(v.tiltOffsetX, 0);
    }
}

TEST(WalletCardEffects, CardWeights)
{
    EXPECT_DOUBLE_EQ(focusWeight(0), 1);
    // The weight falls linearly on both sides as 1 - 2|d| and stops at 0: 1 - 2 * 0.25 = 0.5, and
    // from half a card away nothing is left.
    EXPECT_DOUBLE_EQ(focusWeight(0.25), 0.5);
    EXPECT_DOUBLE_EQ(focusWeight(-0.25), 0.5);
    EXPECT_DOUBLE_EQ(focusWeight(0.5), 0);
    EXPECT_DOUBLE_EQ(focusWeight(-2), 0);

    struct Row {
        bool motion, noSelection, lists, tilt, lowPower;
        double active, shine;
    };
    const Row rows[] = {
        { true, false, false, true, false, 1, 1 },
        // Low power: no tilt, a still shine, whatever the preference.
        { true, false, false, true, true, 0, 1 },
        { true, false, false, false, true, 0, 1 },
        // Preference off, low power off: nothing.
        { true, false, false, false, false, 0, 0 },
        { false, false, false, true, false, 0, 0 },
        { true, true, false, true, false, 0, 0 },
        { true, false, true, true, false, 0, 0 },
    };
    for (const Row& r : rows) {
        // The leading 0 means full focus, so the flags alone decide the weights. With an active
        // weight of 1, dx is the roll 0.2 and dy is the pitch above rest, 0.9 - 0.7 = 0.2, times
        // 1.3. In low power both are 0 although the shine weight is 1.
        const CardWeights w = cardWeights({ 0, r.motion, r.noSelection, r.lists, r.tilt, r.lowPower, 0.2, 0.9 });
        EXPECT_DOUBLE_EQ(w.activeWeight, r.active);
        EXPECT_DOUBLE_EQ(w.shineWeight, r.shine);
        EXPECT_DOUBLE_EQ(w.dx, 0.2 * r.active);
        EXPECT_NEAR(w.dy, 0.2 * 1.3 * r.active, 1e-12);
    }
}

TEST(WalletCardEffects, BackgroundShadowsAtRestAndInFocus)
{
    Background b = background(0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(b.shineOpacity, 0);
    EXPECT_DOUBLE_EQ(b.contact.opacity, 0.28);
    EXPECT_DOUBLE_EQ(b.contact.radius, 4);
    EXPECT_DOUBLE_EQ(b.contact.x, 0);
    EXPECT_DOUBLE_EQ(b.contact.y, 0.8);
    EXPECT_DOUBLE_EQ(b.main.opacity, 0.26);
    EXPECT_DOUBLE_EQ(b.main.radius, 5);
    EXPECT_DOUBLE_EQ(b.main.y, 4);
    EXPECT_DOUBLE_EQ(b.glow.opacity, 0);
    EXPECT_DOUBLE_EQ(b.glow.radius, 0);

    // Only the last argument differs from the rest case, so it alone brings up the shine and the
    // glow and strengthens the shadows, with the main radius going from 5 to 20.
    b = background(0, 0, 0, 1);
    EXPECT_DOUBLE_EQ(b.shineOpacity, 1);
    EXPECT_NEAR(b.contact.opacity, 0.40, 1e-12);
    EXPECT_DOUBLE_EQ(b.contact.radius, 7);
    EXPECT_NEAR(b.main.opacity, 0.52, 1e-12);
    EXPECT_DOUBLE_EQ(b.main.radius, 20);
    EXPECT_NEAR(b.glow.opacity, 0.11, 1e-12);
    EXPECT_DOUBLE_EQ(b.glow.radius, 30);
    EXPECT_DOUBLE_EQ(b.glow.y, 2);

    // Tilted: the band slides against the roll, the shadows lengthen and darken.
    b = background(0.3, 0.4, 1, 1);
    EXPECT_NEAR(b.gradientStartX, -0.7, 1e-12);
    EXPECT_NEAR(b.gradientEndX, 1.1, 1e-12);
    EXPECT_NEAR(b.main.x, 6.6, 1e-12);
    EXPECT_NEAR(b.main.y, 11.2, 1e-12);
    // Opacity and radius grow with the same tilt amount, 0.9: 0.52 + 0.198 = 0.718 and 20 + 10.8 =
    // 30.8.
    EXPECT_NEAR(b.main.opacity, 0.52 + 0.22 * 0.9, 1e-12);
    EXPECT_NEAR(b.main.radius, 20 + 12 * 0.9, 1e-12);

    const ShineStops light = shineStops(false);
    const ShineStops dark = shineStops(true);
    EXPECT_DOUBLE_EQ(light.opacity[3], 0.14);
    EXPECT_DOUBLE_EQ(dark.opacity[3], 0.10);
    EXPECT_DOUBLE_EQ(dark.opacity[6], 0.08);
}

TEST(WalletCardEffects, DragPull)
{
    EXPECT_DOUBLE_EQ(dragPull(true, 30).offset, 30);
    // The scale shrinks in proportion to a downward offset, 0.04 for each 30, so the pan's largest
    // pull of 60 gives 0.92. An upward offset moves the card without shrinking it.
    EXPECT_DOUBLE_EQ(dragPull(true, 30).scale, 0.96);
    EXPECT_DOUBLE_EQ(dragPull(true, 60).scale, 0.92);
    EXPECT_DOUBLE_EQ(dragPull(true, -30).offset, -30);
    EXPECT_DOUBLE_EQ(dragPull(true, -30).scale, 1);
    EXPECT_DOUBLE_EQ(dragPull(false, 30).offset, 0);
    EXPECT_DOUBLE_EQ(dragPull(false, 30).scale, 1);
}

TEST(WalletCardEffects, Emboss)
{
    struct Row {
        double x, y, dx, dy, depth;
        double darkX, darkY, lightX, lightY, lightOpacity;
    };
    // The dark edge is 0.4 times the direction minus 2.5 times the tilt, limited to 1.2: 0.4 - 2.5
    // * 0.16 = 0, while -0.4 - 2.5 stops at -1.2. The light edge is the dark one times -0.4 times
    // the depth, and its opacity is 0.16 times the depth. So depth 0 removes the light edge and
    // leaves the dark one as it was.
    const Row rows[] = {
        { 1, 1, 0, 0, 1, 0.4, 0.4, -0.16, -0.16, 0.16 },
        { -1, -1, 0, 0, 0.15, -0.4, -0.4, 0.024, 0.024, 0.024 },
        { -1, -1, 1, 0, 1, -1.2, -0.4, 0.48, 0.16, 0.16 },
        { 1, 1, 0.16, 0, 1, 0, 0.4, 0, -0.16, 0.16 },
        { 1, 1, 0, 0, 0, 0.4, 0.4, 0, 0, 0 },
        { -1, 1, 0, 0, 1.4, -0.4, 0.4, 0.224, -0.224, 0.224 },
    };
    for (const Row& r : rows) {
        const Emboss e = emboss(r.x, r.y, r.dx, r.dy, r.depth);
        EXPECT_NEAR(e.darkX, r.darkX, 1e-12);
        EXPECT_NEAR(e.darkY, r.darkY, 1e-12);
        EXPECT_DOUBLE_EQ(e.darkOpacity, 0.22);
        EXPECT_NEAR(e.lightX, r.lightX, 1e-12);
        EXPECT_NEAR(e.lightY, r.lightY, 1e-12);
        EXPECT_NEAR(e.lightOpacity, r.lightOpacity, 1e-12);
    }
}

#include <gtest/gtest.h>

#include "Views/WalletCards/WalletCardPan.h"

using namespace WalletCardPan;

namespace {

// A whole horizontal pan from p: began, changed to the end translation, ended.
struct Settle {
    double target;
    bool haptic;
    double released;
};

Settle horizontal(double p, int n, QPointF end, QPointF vel, bool lowPower = false)
{
    State s;
    began(s, p, { end.x() > 0 ? 10.0 : -10.0, 0 });
    const Outcome moved = changed(s, p, n, end);
    const double released = moved.progress.value_or(p);
    const Outcome out = ended(s, released, n, end, vel, lowPower);
    EXPECT_TRUE(s.idle());
    return { out.animatedProgress.value_or(-99), out.hapticOnCompletion, released };
}

} // namespace

TEST(WalletCardPan, HorizontalSettlesFlickAndRound)
{
    struct Row {
        double tx, vx, released, target;
        bool haptic;
    };
    const Row rows[] = {
        { -160, -500, 2.64, 3, true },
        { -100, -100, 2.4, 2, false },
        { -125, -50, 2.5, 3, true },
        { 60, 50, 1.76, 2, false },
        { 150, 350, 1.4, 1, true },
        { -800, -900, 5, 5, true },
        // Exactly 300 is no flick: nearest.
        { -160, -300, 2.64, 3, true },
        { -110, -300, 2.44, 2, false },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tx);
        const Settle s = horizontal(2, 5, { r.tx, 0 }, { r.vx, 0 });
        EXPECT_NEAR(s.released, r.released, 1e-9);
        EXPECT_DOUBLE_EQ(s.target, r.target);
        EXPECT_EQ(s.haptic, r.haptic);
    }
}

TEST(WalletCardPan, FromAllAccountsAndTheClamps)
{
    // tx -200 with a flick: -0.2, ceiling 0, haptic; tx -100: -0.6 rounds to -1, no haptic.
    Settle s = horizontal(-1, 5, { -200, 0 }, { -350, 0 });
    EXPECT_NEAR(s.released, -0.2, 1e-9);
    EXPECT_DOUBLE_EQ(s.target, 0);
    EXPECT_TRUE(s.haptic);
    s = horizontal(-1, 5, { -100, 0 }, { -100, 0 });
    EXPECT_DOUBLE_EQ(s.target, -1);
    EXPECT_FALSE(s.haptic);
    // Held at -1 dragging right from all accounts, and at n dragging left past the add card.
    EXPECT_DOUBLE_EQ(horizontal(-1, 5, { 400, 0 }, { 0, 0 }).released, -1);
    EXPECT_DOUBLE_EQ(horizontal(4, 5, { -900, 0 }, { 0, 0 }).released, 5);
    // A settle that ends on all accounts never buzzes, even from an account.
    s = horizontal(0, 5, { 200, 0 }, { 500, 0 });
    EXPECT_DOUBLE_EQ(s.target, -1);
    EXPECT_FALSE(s.haptic);
    // No accounts: -1 and 0 only.
    EXPECT_DOUBLE_EQ(horizontal(-1, 0, { -600, 0 }, { -900, 0 }).target, 0);
    // A release half-way at -0.5 goes to all accounts.
    EXPECT_DOUBLE_EQ(horizontal(0, 5, { 125, 0 }, { 0, 0 }).target, -1);
}

TEST(WalletCardPan, ClassificationWhenBeganAndWhileMoving)
{
    State s;
    began(s, 2, { 4, 10 });
    EXPECT_EQ(s.verticalDrag, VerticalDrag::down);
    began(s, 2, { 4, -10 });
    EXPECT_EQ(s.verticalDrag, VerticalDrag::up);
    began(s, 2, { 12, 4 });
    EXPECT_DOUBLE_EQ(s.dragStartProgress, 2);
    // Exactly diagonal: undecided, decided by a later move.
    began(s, 2, { 10, 10 });
    EXPECT_TRUE(s.idle());
    changed(s, 2, 5, { 12, 20 });
    EXPECT_EQ(s.verticalDrag, VerticalDrag::down);
    // Over all accounts a pan only pages, whatever its direction.
    began(s, -1, { 0, 30 });
    EXPECT_DOUBLE_EQ(s.dragStartProgress, -1);
    const Outcome out = changed(s, -1, 5, { -25, 80 });
    EXPECT_EQ(s.verticalDrag, VerticalDrag::none);
    EXPECT_NEAR(*out.progress, -0.9, 1e-12);
    // A moving pan needs 1.1 times more horizontal than vertical to page.
    began(s, 1, { 5, 5 });
    changed(s, 1, 5, { 11, 10 });
    EXPECT_TRUE(s.idle());
    changed(s, 1, 5, { 12, 10 });
    EXPECT_DOUBLE_EQ(s.dragStartProgress, 1);
}

TEST(WalletCardPan, VerticalPullAndRelease)
{
    // Pulled down from the third account: offset 0.45 ty, at most 60; commits to all accounts
    // with one haptic at once.
    State s;
    began(s, 2, { 4, 10 });
    changed(s, 2, 5, { 4, 40 });
    EXPECT_DOUBLE_EQ(s.dragVerticalOffset, 18);
    changed(s, 2, 5, { 4, 400 });
    EXPECT_DOUBLE_EQ(s.dragVerticalOffset, 60);
    changed(s, 2, 5, { 4, -20 });
    EXPECT_DOUBLE_EQ(s.dragVerticalOffset, 60);
    Outcome out = ended(s, 2, 5, { 4, 40 }, { 0, 0 }, false);
    EXPECT_TRUE(out.hapticNow);
    EXPECT_EQ(out.animation, spring(0.45, 0.82));
    EXPECT_EQ(out.animatedProgress, -1);
    EXPECT_EQ(out.animatedOffset, 0);
    EXPECT_TRUE(s.idle());

    // Not committed: springs back, in low power too.
    began(s, 2, { 1, 10 });
    out = ended(s, 2, 5, { 1, 20 }, { 0, 100 }, true);
    EXPECT_EQ(out.animation, spring(0.35, 0.8));
    EXPECT_FALSE(out.animatedProgress);

    // Committed while the position (still animating) already rounds to -1: no haptic.
    s.verticalDrag = VerticalDrag::down;
    out = ended(s, -0.8, 5, { 1, 40 }, { 0, 0 }, false);
    EXPECT_FALSE(out.hapticNow);
    EXPECT_EQ(out.animatedProgress, -1);

    // Upward: offset 0.35 ty, at least -35; commits to the lists, ease-in-out in low power.
    began(s, 1, { 1, -10 });
    changed(s, 1, 5, { 1, -200 });
    EXPECT_DOUBLE_EQ(s.dragVerticalOffset, -35);
    out = ended(s, 1, 5, { 1, -30 }, { 0, 0 }, true);
    EXPECT_EQ(out.animation, easeInOut(0.25));
    EXPECT_EQ(out.animatedExpanded, true);
    EXPECT_FALSE(out.hapticNow || out.hapticOnCompletion);
    began(s, 1, { 1, -10 });
    out = ended(s, 1, 5, { 1, -20 }, { 0, -150 }, false);
    EXPECT_FALSE(out.animatedExpanded);
    EXPECT_EQ(out.animation, spring(0.35, 0.8));

    // A fast downward release counts even without a classification.
    out = ended(s, 1, 5, { 2, 12 }, { 0, 300 }, false);
    EXPECT_EQ(out.animatedProgress, -1);
}

TEST(WalletCardPan, CancelAndUndecidedEnds)
{
    State s;
    began(s, 2, { 20, 0 });
    changed(s, 2, 5, { -150, 0 });
    Outcome out = cancelled(s, 2.6, false);
    EXPECT_EQ(out.animatedProgress, 3);
    EXPECT_FALSE(out.hapticNow || out.hapticOnCompletion);
    EXPECT_TRUE(s.idle());
    out = cancelled(s, 2.6, true);
    EXPECT_FALSE(out.animatedProgress);
    EXPECT_EQ(out.animation, easeInOut(0.2));

    began(s, 2, { 3, 3 });
    out = ended(s, 2, 5, { 3, 3 }, { 0, 0 }, false);
    EXPECT_FALSE(out.animatedProgress);
    EXPECT_EQ(out.animatedOffset, 0);
}

TEST(WalletCardPan, CardTaps)
{
    const State idle;
    struct Row {
        double progress;
        int index;
        bool onTap;
        bool animates;
    };
    const Row rows[] = {
        { 2.0, 2, true, false },
        { 2.0, 3, true, false },
        { 2.2, 2, true, false },
        { 2.0, 0, false, true },
        { -1, 0, true, false },
        { -1, 1, false, true },
        // Settled a hair off -1 by an animation: still the card right after the selection.
        { 1.0 - 1e-12, 2, true, false },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.progress * 10 + r.index);
        const Outcome out = cardTap(idle, false, r.index, r.progress - r.index, false);
        EXPECT_EQ(out.callOnTap, r.onTap);
        EXPECT_EQ(out.animatedProgress.has_value(), r.animates);
        EXPECT_EQ(out.hapticOnCompletion, r.animates);
        if (r.animates) {
            EXPECT_EQ(out.animation, spring(0.4, 0.8));
        }
    }
    // Lists: back to the carousel at the card, no haptic, no onTap.
    Outcome out = cardTap(idle, true, 4, -2, true);
    EXPECT_EQ(out.animatedProgress, 4);
    EXPECT_EQ(out.animatedExpanded, false);
    EXPECT_EQ(out.animation, easeInOut(0.25));
    EXPECT_FALSE(out.callOnTap || out.hapticOnCompletion);
    // During a pan nothing happens.
    State panning;
    panning.dragStartProgress = 1;
    EXPECT_FALSE(cardTap(panning, false, 1, 0, false).callOnTap);
    panning = {};
    panning.verticalDrag = VerticalDrag::down;
    EXPECT_FALSE(cardTap(panning, false, 1, 0, false).callOnTap);
    EXPECT_FALSE(addCardTap(panning, false, 3, 0).callOnAddTap);
}

TEST(WalletCardPan, AddCardTaps)
{
    const State idle;
    // Last account in front (d = -1): onAddTap at once; two away: brought forward, haptic after.
    EXPECT_TRUE(addCardTap(idle, false, 4, -1).callOnAddTap);
    Outcome out = addCardTap(idle, false, 4, -2);
    EXPECT_FALSE(out.callOnAddTap);
    EXPECT_EQ(out.animatedProgress, 4);
    EXPECT_TRUE(out.hapticOnCompletion);
    // No accounts at -1: d is -1, the tap adds.
    EXPECT_TRUE(addCardTap(idle, false, 0, -1).callOnAddTap);
    // In the lists: back to the carousel with the add card in front, no onAddTap.
    out = addCardTap(idle, true, 6, -7);
    EXPECT_FALSE(out.callOnAddTap);
    EXPECT_EQ(out.animatedProgress, 6);
    EXPECT_EQ(out.animatedExpanded, false);
    EXPECT_EQ(out.animation, spring(0.5, 0.8));
}

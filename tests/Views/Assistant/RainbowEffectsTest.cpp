/*
 * Checks the assistant's rainbow effects, first as plain numbers and then as loaded QML. The
 * animator runs on a clock that the tests move by hand, so phase, speed and intensity after a
 * frame can be worked out exactly. The geometry is fed fixed sizes and its outlines, layouts and
 * scenes are compared with known values. The looping translation is moved by explicit steps. The
 * last test renders the preview screen and looks up its items by object name.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPolygonF>
#include <QQuickItem>
#include <QQuickWindow>

#include "Support/QmlTesting.h"
#include "Views/Assistant/Effects/LoopingTranslation.h"
#include "Views/Assistant/Effects/RainbowWaveGeometry.h"
#include "Views/Assistant/Effects/WaveAnimator.h"

namespace {

using Geometry = RainbowWaveGeometry;

// An animator on a clock the test moves.
struct ClockedAnimator {
    // Starts well away from 0, so an animator that measured its first frame from zero instead of
    // from this clock would be noticed.
    double now = 100;
    WaveAnimator animator;
    // The lambda captures `this`, so the object has to stay where it was built: the clock reads
    // `now` through that address.
    ClockedAnimator() { animator.setClock([this] { return now; }); }
    // Time moves before the frame runs, so the animator sees exactly `seconds` since its previous
    // frame. Passing 0 gives a frame with no time elapsed, which the tests use to seed it.
    void frameAfter(double seconds)
    {
        now += seconds;
        animator.frame();
    }
};

TEST(WaveAnimator, FirstFrameSeedsThenEasesTowardsTheIdleTargets)
{
    ClockedAnimator c;
    c.animator.frame();
    EXPECT_EQ(c.animator.phase(), 0) << "stopped: frames change nothing";
    c.animator.start();
    ASSERT_TRUE(c.animator.wantsFrames());
    // The seeding frame leaves speed and intensity at their starting values, 2.1 and 1.0, both
    // above the idle targets of 1.3 and 0.95 they ease down to.
    c.frameAfter(0);
    EXPECT_EQ(c.animator.phase(), 0);
    EXPECT_EQ(c.animator.currentSpeed(), 2.1);
    EXPECT_EQ(c.animator.waveIntensity(), 1.0);
    // The easing factor is six times the elapsed time: k = 6 / 60 = 0.1. Speed becomes 2.1 + (1.3
    // - 2.1) * 0.1 = 2.02 and intensity 1.0 + (0.95 - 1.0) * 0.1 = 0.995. The phase then advances
    // by 1/60 s at the new speed, not at the old one.
    c.frameAfter(1.0 / 60);
    EXPECT_NEAR(c.animator.currentSpeed(), 2.02, 1e-12);
    EXPECT_NEAR(c.animator.phase(), 2.02 / 60, 1e-12);
    EXPECT_NEAR(c.animator.waveIntensity(), 0.995, 1e-12);

    // A stall of a second counts as 0.06 s: k = 0.36.
    const double speed = c.animator.currentSpeed();
    const double phase = c.animator.phase();
    c.frameAfter(1.0);
    // With the capped step the speed goes from 2.02 to 2.02 - 0.72 * 0.36 = 1.7608, and the phase
    // gains 0.06 * 1.7608, about 0.106, instead of a whole second's worth.
    const double eased = speed + (1.3 - speed) * 0.36;
    EXPECT_NEAR(c.animator.currentSpeed(), eased, 1e-12);
    EXPECT_NEAR(c.animator.phase(), phase + 0.06 * eased, 1e-12);
}

TEST(WaveAnimator, StateTargetsSpeakingFirstAndTheLevelUnclamped)
{
    struct Case {
        bool speaking;
        bool processing;
        float level;
        double speed;
        double intensity;
    };
    // While speaking, speed is 3.8 + 2.2 * level and intensity 1.25 + 0.3 * level, so a level of 2
    // gives 8.2 and 1.85. The 0.7 in the first two rows shows that the level has no effect without
    // speech, and the row with both flags set gives the speaking values.
    const Case cases[] = {
        { false, false, 0.7f, 1.3, 0.95 },
        { false, true, 0.7f, 5.2, 1.35 },
        { true, false, 0, 3.8, 1.25 },
        { true, false, 1, 6.0, 1.55 },
        { true, true, 1, 6.0, 1.55 },
        { true, false, 2, 8.2, 1.85 },
    };
    for (const Case& c : cases) {
        const WaveAnimator::Targets t = WaveAnimator::targets(c.speaking, c.processing, c.level);
        EXPECT_NEAR(t.speed, c.speed, 1e-9) << c.speaking << c.processing << c.level;
        EXPECT_NEAR(t.intensity, c.intensity, 1e-9);
    }
}

TEST(WaveAnimator, StopKeepsThePhasePauseAndResumeOnlyReseed)
{
    ClockedAnimator c;
    c.animator.start();
    c.frameAfter(0);
    c.frameAfter(0.016);
    c.frameAfter(0.016);
    const double phase = c.animator.phase();
    EXPECT_GT(phase, 0);

    c.animator.stop();
    EXPECT_FALSE(c.animator.wantsFrames());
    c.frameAfter(0.016);
    EXPECT_EQ(c.animator.phase(), phase);
    c.animator.start();
    // The clock has moved 30 s since the stop. Without a fresh seed this frame would add a capped
    // step and the phase would move.
    c.frameAfter(30);
    EXPECT_EQ(c.animator.phase(), phase) << "the first frame after a start seeds only";

    // Away for ten minutes: no frames while paused, and the return does not jump.
    c.animator.pause();
    // A second pause must not need a second resume: the single `resume()` below brings the frames
    // back.
    c.animator.pause();
    EXPECT_FALSE(c.animator.wantsFrames());
    c.animator.start();
    EXPECT_FALSE(c.animator.wantsFrames()) << "a start while paused does nothing";
    c.now += 600;
    c.animator.resume();
    EXPECT_TRUE(c.animator.wantsFrames());
    c.frameAfter(0.016);
    EXPECT_EQ(c.animator.phase(), phase);
    c.frameAfter(0.016);
    EXPECT_GT(c.animator.phase(), phase);
    // A frame of 0.016 s at no more than the starting speed of 2.1 adds at most about 0.034, so
    // 0.1 leaves room for an ordinary step but not for the ten minutes away.
    EXPECT_LT(c.animator.phase(), phase + 0.1);

    // A resume while running only reseeds; one while stopped does nothing.
    const double before = c.animator.phase();
    c.animator.resume();
    c.frameAfter(0.016);
    EXPECT_EQ(c.animator.phase(), before);
    c.animator.stop();
    c.animator.resume();
    EXPECT_FALSE(c.animator.isRunning());
}

TEST(WaveAnimator, TheAppLeavingTheForegroundPausesIt)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    ClockedAnimator c;
    c.animator.start();
    c.frameAfter(0);
    c.frameAfter(0.016);
    const double phase = c.animator.phase();
    // The signal is emitted by hand, so the test does not depend on a real window losing focus.
    // Inactive and then Hidden pause the animator twice, and one Active has to be enough to resume
    // it.
    emit app->applicationStateChanged(Qt::ApplicationInactive);
    emit app->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_FALSE(c.animator.wantsFrames());
    c.now += 300;
    emit app->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(c.animator.wantsFrames());
    c.frameAfter(0.016);
    EXPECT_EQ(c.animator.phase(), phase) << "the first frame back seeds the clock";
}

TEST(RainbowGeometry, TravelingWaveSamplesEveryFourPoints)
{
    // The outline has 2 leading points, 100 / 4 + 1 = 26 samples and 2 closing points, 30 in all.
    // Sample n sits at index n + 2 with x = 4n, so index 8 is x = 24 and index 27 is x = 100. The
    // baseline is 0.5 * 50 = 25.
    const QList<QPointF> p = Geometry::travelingWave(100, 50, { 0, 10, 1, 0.5, 0 });
    // Corner, baseline, 26 samples, the closing corner and back to the start.
    ASSERT_EQ(p.size(), 30);
    EXPECT_EQ(p[0], QPointF(0, 0));
    EXPECT_EQ(p[1], QPointF(0, 25));
    EXPECT_NEAR(p[2].y(), 29.5, 1e-9);
    EXPECT_EQ(p[8].x(), 24);
    EXPECT_NEAR(p[8].y(), 37.20, 0.01);
    EXPECT_EQ(p[27].x(), 100);
    EXPECT_NEAR(p[27].y(), 23.61, 0.01);
    EXPECT_EQ(p[28], QPointF(100, 0));

    // Inverted, the shape hangs from the bottom edge, so it starts at y = 50. The wave itself
    // differs too: its first sample lies 4.0 below the baseline instead of 4.5.
    const QList<QPointF> inverted = Geometry::travelingWave(100, 50, { 0, 10, 1, 0.5, 0 }, true);
    EXPECT_EQ(inverted[0], QPointF(0, 50));
    EXPECT_NEAR(inverted[2].y(), 29.0, 1e-9);
    EXPECT_NEAR(inverted[8].y(), 36.68, 0.01);
    EXPECT_NEAR(inverted[27].y(), 25.0, 1e-9);

    // A width of 10: samples at 0, 4 and 8, then straight to the corner. Width 0: one sample.
    const QList<QPointF> narrow = Geometry::travelingWave(10, 20, { 0, 5, 1, 0.5, 0 });
    ASSERT_EQ(narrow.size(), 7);
    EXPECT_EQ(narrow[4].x(), 8);
    EXPECT_EQ(narrow[5], QPointF(10, 0));
    EXPECT_EQ(Geometry::travelingWave(0, 20, { 0, 5, 1, 0.5, 0 }).size(), 5);
}

TEST(RainbowGeometry, LoopingBandsAndLayoutsOfTheGlassAndKeyboard)
{
    // The fully rounded form takes half the height as radius and ignores the 24. Travels are 0.7
    // and 0.55 of the width, and a band is the width plus its travel on both sides: 320 + 2 * 224
    // = 768 and 320 + 2 * 176 = 672. Baselines and amplitudes are fractions of the height, such as
    // 0.42 * 56 = 23.52.
    const Geometry::BandLayout capsule = Geometry::glassLayout(320, 56, 24, true);
    ASSERT_TRUE(capsule.valid);
    EXPECT_DOUBLE_EQ(capsule.radius, 28);
    EXPECT_DOUBLE_EQ(capsule.travel1, 224);
    EXPECT_DOUBLE_EQ(capsule.travel2, 176);
    EXPECT_DOUBLE_EQ(capsule.shimmerWidth, 640);
    EXPECT_DOUBLE_EQ(capsule.band1Width, 768);
    EXPECT_DOUBLE_EQ(capsule.band2Width, 672);
    EXPECT_NEAR(capsule.baseline1, 23.52, 1e-9);
    EXPECT_NEAR(capsule.amplitude1, 15.68, 1e-9);
    EXPECT_NEAR(capsule.baseline2, 32.48, 1e-9);
    EXPECT_NEAR(capsule.amplitude2, 14.56, 1e-9);
    EXPECT_DOUBLE_EQ(Geometry::glassLayout(100, 40, 12, false).radius, 12);
    // The requested radius is capped at half the height, 20 here. The travel has a floor: 0.7 *
    // 100 would be 70, yet 80 is expected.
    EXPECT_DOUBLE_EQ(Geometry::glassLayout(100, 40, 24, false).radius, 20);
    EXPECT_DOUBLE_EQ(Geometry::glassLayout(100, 40, 24, false).travel1, 80);
    EXPECT_FALSE(Geometry::glassLayout(0, 40, 24, true).valid);
    EXPECT_FALSE(Geometry::keyboardLayout(100, 0).valid);

    const Geometry::BandLayout keyboard = Geometry::keyboardLayout(100, 80);
    EXPECT_DOUBLE_EQ(keyboard.travel1, 120);
    EXPECT_DOUBLE_EQ(keyboard.band1Width, 340);
    EXPECT_DOUBLE_EQ(keyboard.band2Width, 300);
    EXPECT_DOUBLE_EQ(keyboard.shadeHeight, 20);
    // A quarter of the height would be 50 here, so the shade stops at 28; for the height of 80
    // above, the quarter gives 20.
    EXPECT_DOUBLE_EQ(Geometry::keyboardLayout(400, 200).shadeHeight, 28);

    // Extended width 768 sampled every 3 points: 257 samples; 769 still ends its samples at 768.
    const QList<QPointF> band = Geometry::loopingBand(320, 56, 23.52, 15.68, 224, false, 3);
    EXPECT_EQ(band.size(), 257 + 4);
    EXPECT_NEAR(band[2].y(), 23.52 + 0.35 * 15.68, 1e-9);
    const QList<QPointF> wider = Geometry::loopingBand(321, 56, 23.52, 15.68, 224, true, 3);
    EXPECT_EQ(wider[wider.size() - 3].x(), 768);
    EXPECT_EQ(wider[wider.size() - 2], QPointF(769, 56));

    // A band moved across a capsule shows only inside it: not in the corners, not past the ends.
    // A band that would fill the view.
    const QPolygonF shown(Geometry::clippedBand(320, 56, 56, 0, 224, false, 3, -100, 28));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_NEAR(shown.boundingRect().left(), 0, 1e-6);
    EXPECT_NEAR(shown.boundingRect().right(), 320, 1e-6);
    EXPECT_FALSE(shown.containsPoint(QPointF(2, 2), Qt::OddEvenFill));
    EXPECT_FALSE(shown.containsPoint(QPointF(318, 54), Qt::OddEvenFill));
    EXPECT_TRUE(shown.containsPoint(QPointF(160, 28), Qt::OddEvenFill));
    // The upper band of the capsule: inside its wave, nowhere below it.
    const QPolygonF wave(Geometry::clippedBand(320, 56, capsule.baseline1, capsule.amplitude1, capsule.travel1, false, 3, 0, 28));
    EXPECT_TRUE(wave.containsPoint(QPointF(160, 8), Qt::OddEvenFill));
    EXPECT_FALSE(wave.containsPoint(QPointF(160, 55), Qt::OddEvenFill));
    EXPECT_TRUE(Geometry::clippedBand(0, 56, 28, 10, 224, false, 3, 0, 28).isEmpty());

    // Speaking gives 1.6 + 1.3 * level, so 0.5 yields 2.25. Without speech the speed is 1.0
    // whatever the level.
    EXPECT_FLOAT_EQ(Geometry::keyboardSpeed(false, 0.9f), 1.0f);
    EXPECT_FLOAT_EQ(Geometry::keyboardSpeed(true, 0), 1.6f);
    EXPECT_FLOAT_EQ(Geometry::keyboardSpeed(true, 0.5f), 2.25f);
    EXPECT_FLOAT_EQ(Geometry::keyboardSpeed(true, 1), 2.9f);
}

TEST(RainbowGeometry, WaveBackgroundSceneAtTheStart)
{
    const Geometry::Scene s = Geometry::scene(390, 844, 0, 1);
    EXPECT_NEAR(s.regionHeight, 489.52, 1e-9);
    EXPECT_NEAR(s.auroraWidth, 487.5, 1e-9);
    EXPECT_NEAR(s.auroraHeight, 438.88, 1e-9);
    EXPECT_NEAR(s.auroraCentre.y(), 185.68, 1e-9);
    EXPECT_NEAR(s.auroraGradientCentre.y(), 0.30, 1e-9);
    const QList<QPointF> centres { { 85.8, 168.8 }, { 326.81, 202.74 }, { 247.69, 83.25 }, { 253.19, 185.7 }, { 80.52, 275.07 } };
    const QList<double> sides { 220, 240, 260, 200, 200 };
    ASSERT_EQ(s.nodes.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(s.nodes[i].centre.x(), centres[i].x(), 0.01) << i;
        EXPECT_NEAR(s.nodes[i].centre.y(), centres[i].y(), 0.01) << i;
        EXPECT_DOUBLE_EQ(s.nodes[i].side, sides[i]);
    }
    // Phase 1 with intensity 0.95: node sides and wave amplitudes scale with the intensity (220 *
    // 0.95 = 209, 24 * 0.95 = 22.8), and each wave has moved to a phase of its own.
    const Geometry::Scene later = Geometry::scene(390, 844, 1, 0.95);
    const QList<double> phases { 1.35, 0.65, 4.7, 3.3 };
    const QList<double> amplitudes { 22.8, 26.6, 28.5, 30.4 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(later.waves[i].phase, phases[i], 1e-9);
        EXPECT_NEAR(later.waves[i].amplitude, amplitudes[i], 1e-9);
    }
    EXPECT_DOUBLE_EQ(later.auroraRotation, 22);
    EXPECT_DOUBLE_EQ(later.nodes[0].side, 209);
}

TEST(LoopingTranslation, ASpeedChangeKeepsTheProgress)
{
    LoopingTranslation loop;
    loop.setFrom(0);
    loop.setTo(-200);
    loop.setDuration(9);
    // Half of the 9 s duration gives progress 0.5, so the offset is halfway to -200.
    loop.advance(4.5);
    EXPECT_DOUBLE_EQ(loop.offset(), -100);
    loop.setSpeed(2.9);
    EXPECT_DOUBLE_EQ(loop.offset(), -100) << "a new speed does not move or restart the loop";
    loop.advance(1);
    EXPECT_NEAR(loop.progress(), 0.5 + 2.9 / 9, 1e-12);
    // Nine more seconds at speed 2.9 add 2.9 whole loops, taking the progress past 1. It has to
    // wrap back into [0, 1).
    loop.advance(9);
    EXPECT_GE(loop.progress(), 0);
    EXPECT_LT(loop.progress(), 1);
    loop.setTo(-300);
    EXPECT_DOUBLE_EQ(loop.progress(), 0) << "a new distance starts over";
}

TEST(RainbowEffectScreens, EffectsLoadCleanly)
{
    auto preview = testing_support::loadQml(QStringLiteral("Assistant/RainbowEffectsPreview.qml"));
    EXPECT_QML_LOADS_CLEANLY(preview);
    auto* root = qobject_cast<QQuickItem*>(preview.object.get());
    ASSERT_NE(root, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, root, QStringLiteral("assistant-rainbow-effects")));
    auto* input = testing_support::findItem(root, QStringLiteral("previewInputBackground"));
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->childItems().isEmpty()) << "the input background draws nothing";
    auto* background = testing_support::findItem(root, QStringLiteral("previewWaveBackground"));
    ASSERT_NE(background, nullptr);
    auto* region = testing_support::findItem(background, QStringLiteral("effectRegion"));
    ASSERT_NE(region, nullptr);
    // The same 0.58 share of the height as `regionHeight` in the scene test, now read from the
    // loaded item.
    EXPECT_NEAR(region->height(), 0.58 * 844, 0.01);
    auto* capsule = testing_support::findItem(root, QStringLiteral("previewGlassCapsule"));
    ASSERT_NE(capsule, nullptr);
    EXPECT_DOUBLE_EQ(capsule->property("radius").toDouble(), 28);
    EXPECT_TRUE(preview.warnings.isEmpty()) << preview.warnings.join('\n').toStdString();
}

} // namespace

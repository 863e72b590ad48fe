/*
 * Checks how amounts get hidden, at two levels. The tilt rule is fed attitudes, turn rates and
 * times directly, so its thresholds can be tried without a device or any waiting. The manager is
 * then driven through scene phases, proximity changes and motion samples, with stored settings
 * deciding which of them count. The masking it sets is read by the currency formatting of the
 * whole process, so each test has to leave the settings and the formatting hook as it found them.
 */
#include <cmath>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include <QTest>

#include "App/PrivacyManager.h"
#include "Language/Currency.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"

namespace {

using Attitude = TiltHidingRule::Attitude;
using Outcome = TiltHidingRule::Outcome;

// A turn of `degrees` about the x axis.
Attitude turned(double degrees)
{
    // A unit quaternion, x first and w last, holds the sine and cosine of half the angle, hence
    // 360 and not 180. For 60 degrees the half is 30, which gives { 0.5, 0, 0, 0.866 }.
    const double half = degrees * std::numbers::pi / 360;
    return { std::sin(half), 0, 0, std::cos(half) };
}

TEST(TiltHidingRule, MasksAt38ShowsAt22AndFollowsARestingPhone)
{
    EXPECT_NEAR(TiltHidingRule::angleDegrees(turned(10), turned(50)), 40, 1e-9);
    EXPECT_NEAR(TiltHidingRule::angleDegrees(turned(0), turned(-30)), 30, 1e-9);
    // A turn of 200 degrees is also one of 360 - 200 = 160 the other way, and the smaller angle
    // counts.
    EXPECT_NEAR(TiltHidingRule::angleDegrees(turned(0), turned(200)), 160, 1e-9) << "the short way round";

    const Date t0 = Date::fromTimeIntervalSince1970(1'750'000'000);
    // One sample and what must follow from it: the attitude in degrees, the turn rate, the seconds
    // after the start, the outcome returned and the rule's own state afterwards.
    struct Step {
        double degrees;
        double rate;
        double seconds;
        Outcome outcome;
        bool hidden;
    };
    TiltHidingRule rule;
    rule.restart(t0);
    // The angles are written as reference plus turn. Hiding above 38 and showing below 22 leaves a
    // gap, so a hand trembling around one threshold does not make the amounts flicker.
    const Step steps[] = {
        { 60, 0, 0, Outcome::none, false }, // the first sample is the reference, whatever it is
        { 60 + 37.9, 0, 0.1, Outcome::none, false },
        { 60 + 38.01, 0, 0.2, Outcome::hide, true },
        { 60 + 50, 0, 0.3, Outcome::none, true },
        { 60 + 30, 0, 0.4, Outcome::none, true }, // between the thresholds the state holds
        { 60 + 21.99, 0, 0.5, Outcome::show, false },
        { 60 + 10, 0.1, 3, Outcome::none, false }, // resting within 15°: the reference moves to 70°
        { 70 + 38.01, 0, 3.1, Outcome::hide, true },
    };
    // The rule reports changes only and is told the present masking with each sample, so the test
    // carries that state along as a caller has to.
    bool masked = false;
    for (const Step& s : steps) {
        const Outcome outcome = rule.process(turned(s.degrees), s.rate, masked, t0.addingTimeInterval(s.seconds));
        EXPECT_EQ(outcome, s.outcome) << s.degrees;
        EXPECT_EQ(rule.hiddenByTilt(), s.hidden) << s.degrees;
        if (outcome != Outcome::none)
            masked = outcome == Outcome::hide;
    }
    EXPECT_TRUE(rule.calibrate(t0.addingTimeInterval(4))) << "a calibration shows what the rule masked";
    // 108.01 was the last attitude before the calibration, so the angle is now 0. Against the
    // former reference of 70 it would be 38.01 and hide again.
    EXPECT_EQ(rule.process(turned(108.01), 0, false, t0.addingTimeInterval(4.1)), Outcome::none) << "the reference is the latest attitude";
    rule.stop();
    EXPECT_FALSE(rule.calibrate(t0)) << "no attitude after a stop";
}

// The settings come before the manager, which refers to them, so they are destroyed after it. They
// are stored values that outlast a test, so they are reset both before and after each one.
class PrivacyTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override
    {
        reset();
        // The hook belongs to the whole process, so one left set would reach the tests that
        // follow.
        Currency::setPrivacyMaskingHook({});
    }
    void reset()
    {
        for (auto key : { AppSettings::Key::privacySplashOnMultitask, AppSettings::Key::privacyProximityEnabled,
                 AppSettings::Key::privacyTiltAngleEnabled })
            settings.reset(key);
    }
    AppSettings settings;
    PrivacyManager privacy { settings };
};

TEST_F(PrivacyTest, TheCoverRisesOnlyWhenSwitchedOnAndDropsOnReturn)
{
    privacy.handleScenePhase(ScenePhase::Background);
    EXPECT_FALSE(privacy.isMultitaskSplashActive()) << "off by default";
    settings.setPrivacySplashOnMultitask(true);
    privacy.handleScenePhase(ScenePhase::Inactive);
    EXPECT_TRUE(privacy.isMultitaskSplashActive());
    privacy.handleScenePhase(ScenePhase::Background);
    EXPECT_TRUE(privacy.isMultitaskSplashActive()) << "repeating the step is harmless";
    privacy.handleScenePhase(ScenePhase::Active);
    EXPECT_FALSE(privacy.isMultitaskSplashActive());
    // Raised again so that it can be dismissed by hand, without a return to the active phase.
    privacy.handleScenePhase(ScenePhase::Background);
    privacy.dismissMultitaskSplash();
    EXPECT_FALSE(privacy.isMultitaskSplashActive()) << "a tap on the cover";
    EXPECT_FALSE(privacy.hideMonetaryValues()) << "leaving masks nothing";
}

// A manager that ends before the program does takes its masking with it: nothing reads it
// afterwards and the amounts show again.
TEST_F(PrivacyTest, AManagerGoneMasksNothingMore)
{
    settings.setPrivacyProximityEnabled(true);
    {
        PrivacyManager shortLived { settings };
        shortLived.handleProximityChange(true);
        // A proximity change takes effect on the next turn of the event loop, so the loop has to
        // run before the masking can be seen.
        QTest::qWait(10);
        ASSERT_TRUE(shortLived.hideMonetaryValues());
        ASSERT_TRUE(Currency::isPrivacyMaskingEnabled());
    }
    EXPECT_FALSE(Currency::isPrivacyMaskingEnabled());
    EXPECT_NE(Currency::format(12.5, QStringLiteral("MXN")), Currency::mask);
}

TEST_F(PrivacyTest, ProximityTogglesTheMaskingThatEveryThreadReads)
{
    privacy.handleProximityChange(true);
    QTest::qWait(10);
    EXPECT_FALSE(privacy.hideMonetaryValues()) << "ignored while switched off";

    settings.setPrivacyProximityEnabled(true);
    EXPECT_TRUE(privacy.isProximityMonitoring());
    privacy.handleProximityChange(true);
    EXPECT_FALSE(privacy.hideMonetaryValues()) << "on the next turn of the loop";
    QTest::qWait(10);
    EXPECT_TRUE(privacy.hideMonetaryValues());
    privacy.handleProximityChange(false);
    QTest::qWait(10);
    EXPECT_TRUE(privacy.hideMonetaryValues()) << "moving away changes nothing";

    // Every formatted amount follows, on any thread.
    QString formattedElsewhere;
    // The worker writes the text and is joined before it is read, so the two threads do not touch
    // it at once.
    std::thread worker([&] { formattedElsewhere = Currency::format(12.5, QStringLiteral("MXN")); });
    worker.join();
    EXPECT_EQ(formattedElsewhere, Currency::mask);
    EXPECT_NE(Currency::format(12.5, QStringLiteral("MXN"), true), Currency::mask) << "forceShow";

    privacy.handleScenePhase(ScenePhase::Background);
    privacy.handleScenePhase(ScenePhase::Active);
    EXPECT_TRUE(privacy.hideMonetaryValues()) << "kept through leaving and returning";

    // Tilt goes on before proximity goes off, so one way of hiding is on throughout and the
    // masking has no reason to be cleared.
    settings.setPrivacyTiltAngleEnabled(true);
    settings.setPrivacyProximityEnabled(false);
    EXPECT_TRUE(privacy.hideMonetaryValues()) << "with tilt hiding on, the masking stays";
    settings.setPrivacyTiltAngleEnabled(false);
    EXPECT_TRUE(privacy.hideMonetaryValues()) << "the tilt rule did not mask it";
    // The stored value is already false here, so the manager's own setter must clear the masking
    // even when the setting does not change.
    privacy.setPrivacyProximityEnabled(false);
    EXPECT_FALSE(privacy.hideMonetaryValues()) << "writing off again clears it";
}

TEST_F(PrivacyTest, TiltMasksWhileSwitchedOnAndInteractionCalibrates)
{
    // These samples, 60 degrees apart, would mask if they counted. They must not leave a reference
    // behind either.
    privacy.processDeviceMotion(turned(0), 0);
    privacy.processDeviceMotion(turned(60), 0);
    EXPECT_FALSE(privacy.hideMonetaryValues()) << "no monitoring while switched off";

    settings.setPrivacyTiltAngleEnabled(true);
    EXPECT_TRUE(privacy.isMotionMonitoringActive());
    // The first sample after switching on becomes the reference, so the next one is at 45 degrees,
    // above 38.
    privacy.processDeviceMotion(turned(0), 0);
    privacy.processDeviceMotion(turned(45), 0);
    EXPECT_TRUE(privacy.hideMonetaryValues());
    EXPECT_TRUE(privacy.hiddenByTilt());
    privacy.userDidInteract();
    EXPECT_FALSE(privacy.hideMonetaryValues()) << "a touch makes the current attitude the reference";

    // The touch made 45 degrees the reference, so going back to 0 is a turn of 45 and masks again.
    privacy.processDeviceMotion(turned(0), 0);
    EXPECT_TRUE(privacy.hideMonetaryValues());
    privacy.handleScenePhase(ScenePhase::Background);
    EXPECT_FALSE(privacy.isMotionMonitoringActive());
    // The manager still knows that the tilt did the masking although monitoring has stopped, so
    // switching off clears it even in the background.
    settings.setPrivacyTiltAngleEnabled(false);
    EXPECT_FALSE(privacy.hideMonetaryValues()) << "switching tilt off shows what it masked";
}

} // namespace

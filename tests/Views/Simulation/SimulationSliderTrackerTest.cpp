/*
 * Checks how a slider tracker turns raw presses and moves into editing periods, haptic ticks and a
 * tracking state shared between sliders. Presses and moves change the tracker and the shared state
 * at once, but editingChanged arrives only when the event loop runs, so the tests call
 * processEvents or qWait before reading their spies. A period ends by release or by a watchdog
 * when the drag rests. The clock is pinned, which makes the recorded interaction time exact.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Platform/MonotonicClock.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Simulation/SimulationSliderTracker.h"

namespace {

class SimulationSliderTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pinned clock is static state that outlives the test, so TearDown has to release it.
        MonotonicClock::pin(500);
        // One letter per haptic in a single string keeps their order as well as their number: M
        // for an impact, t for a tick.
        simulationServices.mediumImpact = [this] { haptics += QLatin1Char('M'); };
        simulationServices.selectionChanged = [this] { haptics += QLatin1Char('t'); };
    }
    void TearDown() override
    {
        MonotonicClock::unpin();
    }
    static QList<bool> editing(const QSignalSpy& spy)
    {
        QList<bool> out;
        for (const auto& call : spy)
            out.append(call.first().toBool());
        return out;
    }
    QString haptics;
    // Trackers handed this object share its sliders state, which the tests read directly.
    SimulationServices simulationServices;
};

TEST_F(SimulationSliderTrackerTest, APressAndReleaseWithoutMovingIsOneEditingPeriodDeliveredLater)
{
    SimulationSliderTracker slider;
    slider.setServices(simulationServices);
    QSignalSpy spy(&slider, &SimulationSliderTracker::editingChanged);
    slider.setPressed(true);
    slider.setPressed(true);   // doubled reports of one touch
    EXPECT_TRUE(simulationServices.sliders.anyTracking);
    EXPECT_EQ(spy.size(), 0) << "never from inside the control's own handling";
    MonotonicClock::advance(1);
    slider.setPressed(false);
    slider.setPressed(false);
    EXPECT_FALSE(simulationServices.sliders.anyTracking);
    EXPECT_DOUBLE_EQ(simulationServices.sliders.lastInteraction, 501);
    // Delivers the queued signals. The doubled reports above must not add periods, so exactly one
    // true and one false arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(editing(spy), (QList<bool> { true, false }));
    EXPECT_TRUE(haptics.isEmpty());
}

TEST_F(SimulationSliderTrackerTest, TicksPerWholePercentWithAnImpactOnTensAndNoneOnTheFirstMove)
{
    SimulationSliderTracker slider;
    slider.setServices(simulationServices);
    slider.setPressed(true);
    for (int p = 23; p <= 30; ++p)
        slider.valueMoved(p / 100.0);
    // Eight moves give seven haptics: 23 only records, 24 to 29 tick and 30, a multiple of ten, is
    // an impact.
    EXPECT_EQ(haptics, QStringLiteral("ttttttM"));
    haptics.clear();
    slider.valueMoved(0.301);
    slider.valueMoved(0.304);
    EXPECT_TRUE(haptics.isEmpty()) << "same whole percentage";
    // From 30 to 8 and on to 12 the value crosses tens without landing on one, so both moves only
    // tick.
    slider.valueMoved(0.08);
    slider.valueMoved(0.12);
    EXPECT_EQ(haptics, QStringLiteral("tt")) << "a jump over ten is a tick";
    haptics.clear();
    slider.setPressed(false);
    slider.valueMoved(0.5);
    EXPECT_TRUE(haptics.isEmpty()) << "the first move after an end only records";
    EXPECT_TRUE(slider.isTracking()) << "a move while idle starts tracking";
}

TEST_F(SimulationSliderTrackerTest, ValuesAreSinglePrecisionAndPercentagesRoundHalvesAway)
{
    SimulationSliderTracker slider;
    slider.setServices(simulationServices);
    EXPECT_EQ(slider.valueMoved(0.12), double(0.12f));
    EXPECT_NE(slider.valueMoved(0.12), 0.12);
    // The rows depend on their order, as each is compared with the percentage before it, starting
    // from the 12 % recorded above. 0.125 rounds 12.5 up to 13, so 0.13 is no change. 0 and 100
    // count as tens and give an impact.
    const struct { double value; const char* haptic; } cases[] = {
        { 0.125, "t" },   // 13 %
        { 0.13, "" },     // still 13 %
        { 0.375, "t" },   // 38 %
        { 0.0049, "M" },  // 0 %
        { 1, "M" },       // 100 %
    };
    for (const auto& c : cases) {
        haptics.clear();
        slider.valueMoved(c.value);
        EXPECT_EQ(haptics, QString::fromLatin1(c.haptic)) << c.value;
    }
}

TEST_F(SimulationSliderTrackerTest, AnyEndClearsTheSharedStateAndTheWatchdogEndsARestingDrag)
{
    SimulationSliderTracker first;
    first.setServices(simulationServices);
    SimulationSliderTracker second;
    second.setServices(simulationServices);
    QSignalSpy spy(&second, &SimulationSliderTracker::editingChanged);
    first.setPressed(true);
    second.setPressed(true);
    first.setPressed(false);
    EXPECT_FALSE(simulationServices.sliders.anyTracking) << "one flag for all sliders";
    // The first slider's release cleared the flag while the second was still pressed, and the next
    // move of the second raises it again.
    second.valueMoved(0.4);
    EXPECT_TRUE(simulationServices.sliders.anyTracking);
    // Nothing advances the pinned clock here, so the watchdog has to run on event loop time. The
    // wait also delivers the first two signals.
    QTest::qWait(SimulationSliderTracker::watchdogMilliseconds + 150);
    EXPECT_FALSE(second.isTracking());
    EXPECT_FALSE(simulationServices.sliders.anyTracking);
    // The watchdog has ended the period, so this move opens a second one, which the release
    // closes: hence two pairs in the spy.
    second.valueMoved(0.45);
    second.setPressed(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(editing(spy), (QList<bool> { true, false, true, false }));
}

TEST_F(SimulationSliderTrackerTest, ADestroyedTrackerDeliversNothingLater)
{
    bool delivered = false;
    {
        SimulationSliderTracker slider;
        slider.setServices(simulationServices);
        QObject::connect(&slider, &SimulationSliderTracker::editingChanged, [&] { delivered = true; });
        slider.valueMoved(0.3);
    }
    // The move left both a queued signal and a running watchdog behind. Waiting past the
    // watchdog's time gives either one the chance to arrive.
    QTest::qWait(SimulationSliderTracker::watchdogMilliseconds + 50);
    EXPECT_FALSE(delivered);
}

} // namespace

/*
 * Checks how raw scroll and attitude input turns into the few values the views react to. The
 * evaluate function gets hand-made samples that share one `last` offset, so the order of its calls
 * matters; a QML Flickable then drives ListScrollTracker, read through signal spies.
 * MotionObserver receives sensor availability, application state and samples by direct calls, so
 * its rest attitude, step limit and publishing threshold can be tested without a device.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include "Views/Styling/ListScrollTracker.h"
#include "Views/WalletCards/MotionObserver.h"

using namespace ScrollTrackerRules;

TEST(ScrollTracker, OffsetDirectionAndOverscroll)
{
    double last = -100;
    Sample s;
    s.topInset = 100;
    s.contentHeight = 2000;
    s.boundsHeight = 800;
    s.contentOffsetY = -100; // resting at the top under a bar
    auto r = evaluate(s, last);
    EXPECT_EQ(r.offset, 0);
    EXPECT_FALSE(r.isScrollingDown);
    EXPECT_FALSE(r.overscrollBottom);

    // Tracking: the finger's velocity decides, with a dead band of 40.
    s.isTracking = true;
    s.contentOffsetY = 50;
    s.fingerVelocityY = -30;
    EXPECT_FALSE(evaluate(s, last).isScrollingDown);
    s.fingerVelocityY = -41;
    EXPECT_EQ(evaluate(s, last).isScrollingDown, true);
    s.fingerVelocityY = 41;
    EXPECT_EQ(evaluate(s, last).isScrollingDown, false);
    // evaluate stores the raw content offset (50, not 150 with the inset) even while the velocity
    // decides. The next untracked call then measures 53 - 50 = 3, inside the dead band; from the
    // initial -100 it would see 153 and report scrolling down.
    EXPECT_EQ(last, 50);
    // Not tracking: the offset's change decides, with a dead band of 4.
    s.isTracking = false;
    s.fingerVelocityY = 0;
    s.contentOffsetY = 53;
    EXPECT_FALSE(evaluate(s, last).isScrollingDown);
    s.contentOffsetY = 58;
    EXPECT_EQ(evaluate(s, last).isScrollingDown, true);
    s.contentOffsetY = 50;
    EXPECT_EQ(evaluate(s, last).isScrollingDown, false);

    // Bottom overscroll: max offset = 2000 - 800 = 1200.
    s.isTracking = true;
    s.contentOffsetY = 1210;
    EXPECT_FALSE(evaluate(s, last).overscrollBottom);
    s.contentOffsetY = 1213;
    EXPECT_TRUE(evaluate(s, last).overscrollBottom);
    s.isTracking = false;
    s.contentOffsetY = 1206;
    // With the finger up, 6 past the maximum is enough when the velocity is this strongly
    // negative; while tracking, 10 past it was still tolerated.
    s.fingerVelocityY = -151;
    EXPECT_TRUE(evaluate(s, last).overscrollBottom);
    // Content shorter than the list: the resting position is the maximum.
    Sample shortList;
    shortList.contentHeight = 300;
    shortList.boundsHeight = 800;
    shortList.isTracking = true;
    shortList.contentOffsetY = 13;
    double l = 0;
    EXPECT_TRUE(evaluate(shortList, l).overscrollBottom);
}

TEST(ScrollTracker, FollowsAFlickable)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Cofrelo.Components
        Flickable {
            width: 100; height: 400
            contentHeight: 2000
            topMargin: 50
            property ListScrollTracker tracker: ListScrollTracker {}
            Component.onCompleted: tracker.flickable = this
        })", QUrl());
    std::unique_ptr<QObject> flickable(component.create());
    ASSERT_NE(flickable, nullptr) << component.errorString().toStdString();
    auto* tracker = flickable->property("tracker").value<ListScrollTracker*>();
    ASSERT_NE(tracker, nullptr);
    QSignalSpy scrolled(tracker, &ListScrollTracker::scrolled);
    QSignalSpy directions(tracker, &ListScrollTracker::scrollDirection);
    // The spies were attached after creation, so they count only this move. The reported offset is
    // contentY 100 plus topMargin 50, and both signals must arrive inside setProperty because no
    // event loop runs here.
    flickable->setProperty("contentY", 100.0);
    ASSERT_EQ(scrolled.count(), 1);
    EXPECT_EQ(scrolled.first().at(0).toDouble(), 150.0);
    ASSERT_EQ(directions.count(), 1);
    EXPECT_TRUE(directions.first().at(0).toBool());
}

TEST(MotionObserver, RestsWithoutASensorAndShapesSamples)
{
    MotionObserver observer;
    observer.start();
    EXPECT_FALSE(observer.running());
    // start() had no effect without a sensor, and a sample is then ignored: the attitude stays at
    // rest, roll 0 and pitch 0.7.
    observer.applySample(1.0, 0.2, 0.5, -1);
    EXPECT_EQ(observer.roll(), 0);
    EXPECT_EQ(observer.pitch(), 0.7);

    MotionObserver sensor;
    sensor.setDeviceMotionAvailable(true);
    sensor.applicationActiveChanged(true);
    QSignalSpy changes(&sensor, &MotionObserver::attitudeChanged);
    sensor.stop();
    EXPECT_EQ(changes.count(), 0); // already at rest
    sensor.start();
    ASSERT_TRUE(sensor.running());
    // 3 - pi is about -0.142, within one step of 0.15 from rest, so a single sample gets there.
    // Yaw is not held to that step: 0.3 arrives at once.
    sensor.applySample(3.0, 0.7, 0.3, -1); // folded to 3 - pi
    EXPECT_NEAR(sensor.roll(), 3.0 - M_PI, 1e-12);
    EXPECT_EQ(sensor.yaw(), 0.3);
    // A 1-rad jump arrives in steps of 0.15.
    sensor.stop();
    // Restarting begins from roll 0 again. Six samples reach 0.9 and the seventh covers the last
    // 0.1; from 3 - pi it would take eight.
    sensor.start();
    int publications = 0;
    for (int i = 0; i < 10 && sensor.roll() < 1.0 - 1e-9; ++i) {
        sensor.applySample(1.0, 0.7, 0, -1);
        ++publications;
    }
    EXPECT_EQ(publications, 7);
    // Small moves publish nothing, yaw included.
    changes.clear();
    // Roll and pitch move by only 0.005. Yaw moves by 2.0 but does not cause a publication on its
    // own, and its stored value stays at 0.
    sensor.applySample(1.005, 0.705, 2.0, -1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(sensor.yaw(), 0);
    // Face down: back to rest; going to the background rests and resumes on return.
    sensor.applicationActiveChanged(false);
    EXPECT_FALSE(sensor.running());
    EXPECT_EQ(sensor.roll(), 0);
    EXPECT_EQ(sensor.pitch(), 0.7);
    sensor.applicationActiveChanged(true);
    EXPECT_TRUE(sensor.running());
    // The fourth argument decides here, 0.6 instead of -1: a roll of 0.1 is within one step and
    // would otherwise be taken over.
    sensor.applySample(0.1, 0.2, 0, 0.6);
    EXPECT_EQ(sensor.roll(), 0);
    EXPECT_EQ(sensor.pitch(), 0.7);
}

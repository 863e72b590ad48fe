/*
 * Drives a drag observer first by direct calls with explicit positions and times, then by mouse
 * events sent through a real window. The direct calls take one object through press, move and then
 * release or cancel, so the signal counts add up from one gesture to the next. The window test
 * checks that a mouse area inside the observer still gets its own release.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Views/Styling/DragObserver.h"

namespace {

TEST(DragObserverTest, TranslationVelocityAndPredictedEnd)
{
    DragObserver drag;
    drag.setMinimumDistance(10);
    QSignalSpy started(&drag, &DragObserver::started);
    QSignalSpy ended(&drag, &DragObserver::ended);

    drag.press({ 100, 100 }, 0);
    // This move is about 5.1 points from the press, under the 10 required; the next is about 20.1
    // away and starts the drag.
    drag.move({ 95, 101 }, 10);
    EXPECT_FALSE(drag.isActive()) << "under the minimum distance";
    drag.move({ 80, 102 }, 20);
    EXPECT_TRUE(drag.isActive());
    EXPECT_EQ(started.count(), 1);
    drag.move({ 60, 104 }, 30);
    drag.release({ 40, 106 }, 40);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(drag.isActive());
    EXPECT_EQ(drag.translation(), QPointF(-60, 6));
    // Moving 2 points per millisecond to the left at the release; the smoothed velocity has
    // nearly caught up with the slower start.
    EXPECT_LT(drag.velocity().x(), -1800);
    // The last steps cover 20 points in 10 ms, or 2000 points per second, but the first two ran at
    // 500 and 1500, which keeps the smoothed value short of 2000.
    EXPECT_GT(drag.velocity().x(), -2000);
    EXPECT_DOUBLE_EQ(drag.predictedEndTranslation().x(), -60 + drag.velocity().x() * DragObserver::predictionSeconds);

    // A finger that rests before lifting predicts no glide; a short drag never ends as a drag.
    drag.press({ 0, 0 }, 100);
    drag.move({ 0, 40 }, 110);
    // The finger stays still for 290 ms, so no speed is left and the predicted end equals the
    // translation.
    drag.release({ 0, 40 }, 400);
    EXPECT_EQ(drag.predictedEndTranslation(), QPointF(0, 40));
    drag.press({ 0, 0 }, 500);
    drag.move({ 3, 3 }, 510);
    drag.release({ 3, 3 }, 520);
    // The two are the first drag and the rested one; (3, 3) is about 4.2 points from its press and
    // never became a drag.
    EXPECT_EQ(ended.count(), 2);

    QSignalSpy cancelled(&drag, &DragObserver::cancelled);
    drag.press({ 0, 0 }, 600);
    drag.move({ 0, 30 }, 610);
    drag.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(ended.count(), 2);
}

TEST(DragObserverTest, ChildrenKeepTheirEventsWhileTheDragIsObserved)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Cofrelo.Components
        DragObserver {
            width: 200; height: 200
            minimumDistance: 10
            MouseArea { objectName: "child"; anchors.fill: parent; property int releases: 0; onReleased: releases++ }
        })",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* drag = qobject_cast<DragObserver*>(object.get());
    ASSERT_TRUE(drag);
    QQuickWindow window;
    window.resize(200, 200);
    // This sets the visual parent only; the unique_ptr still owns the observer.
    drag->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&window, QPoint(40, 25), 16);
    QTest::mouseMove(&window, QPoint(70, 30), 16);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(70, 30), 16);
    // The translation can still be read after the release: (70, 30) minus (20, 20).
    EXPECT_EQ(drag->translation(), QPointF(50, 10));
    auto* child = object->findChild<QObject*>(QStringLiteral("child"));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->property("releases").toInt(), 1);
}

} // namespace

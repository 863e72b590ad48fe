/*
 * Checks the wrapping rules as plain functions on sizes, then the QML item that applies them to
 * its children. measure() gives the size for a proposed width and place() the frames inside a
 * rectangle, so the heights used for the rectangles below are mostly those measure() returns. The
 * item test repeats the first example and expects the same positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "Views/Styling/FlowLayout.h"

using namespace FlowLayoutRules;

TEST(FlowLayoutRules, MeasureAndPlace)
{
    const QList<QSizeF> three { { 100, 30 }, { 120, 30 }, { 90, 30 } };
    // With gaps of 8, the first two children take 100 + 8 + 120 = 228 of 250; the third would need
    // 326 and wraps. The height is 30 + 8 + 30 = 68.
    EXPECT_EQ(measure(250.0, three), QSizeF(250, 68));
    const auto frames = place(QRectF(0, 0, 250, 68), three);
    // Lines are centred by default: (250 - 228) / 2 = 11 for the first line, and (250 - 90) / 2 =
    // 80 for the second.
    EXPECT_EQ(frames[0], QRectF(11, 0, 100, 30));
    EXPECT_EQ(frames[1], QRectF(119, 0, 120, 30));
    EXPECT_EQ(frames[2], QRectF(80, 38, 90, 30));

    // No children.
    EXPECT_EQ(measure(250.0, {}), QSizeF(250, 0));
    EXPECT_TRUE(place(QRectF(0, 0, 250, 0), {}).isEmpty());

    // An over-wide child sits alone; centred lines clamp to the left edge, trailing ones overflow.
    const QList<QSizeF> wide { { 300, 20 }, { 50, 20 } };
    // Centring would give (250 - 300) / 2 = -25, which is raised to 0; trailing alignment below
    // keeps its 250 - 300 = -50.
    EXPECT_EQ(place(QRectF(0, 0, 250, 48), wide)[0], QRectF(0, 0, 300, 20));
    EXPECT_EQ(place(QRectF(0, 0, 250, 48), wide)[1], QRectF(100, 28, 50, 20));
    Settings trailing;
    trailing.alignment = Alignment::trailing;
    EXPECT_EQ(place(QRectF(0, 0, 250, 48), wide, trailing)[0], QRectF(-50, 0, 300, 20));
    Settings leading;
    leading.alignment = Alignment::leading;
    EXPECT_EQ(place(QRectF(0, 0, 250, 68), three, leading)[2], QRectF(0, 38, 90, 30));
    Settings other;
    other.alignment = Alignment::other;
    // The rectangle starts at x = 5, so this also shows that frames are offset by its origin.
    EXPECT_EQ(place(QRectF(5, 0, 250, 68), three, other)[0].x(), 5);

    // Width 0: one child per line; unspecified width: measured against 10.
    EXPECT_EQ(measure(0.0, three), QSizeF(0, 106));
    EXPECT_EQ(measure(std::nullopt, three), QSizeF(10, 106));
    const double infinity = std::numeric_limits<double>::infinity();
    const QSizeF endless = measure(infinity, three);
    EXPECT_TRUE(std::isinf(endless.width()));
    EXPECT_EQ(endless.height(), 30);

    // An exact fit stays on the line.
    const QList<QSizeF> exact { { 100, 10 }, { 142, 10 } };
    // 100 + 8 + 142 is exactly 250, so the wrap test has to be strict.
    EXPECT_EQ(measure(250.0, exact).height(), 10);
    EXPECT_EQ(place(QRectF(0, 0, 250, 10), exact)[1], QRectF(108, 0, 142, 10));

    // Different heights are centred on the tallest; the next line starts below it.
    const QList<QSizeF> mixed { { 50, 20 }, { 50, 40 }, { 200, 10 } };
    const auto m = place(QRectF(0, 0, 150, 58), mixed, leading);
    // The first line is 40 high, so the child of 20 sits (40 - 20) / 2 = 10 down; the next line
    // starts at 40 + 8 = 48.
    EXPECT_EQ(m[0], QRectF(0, 10, 50, 20));
    EXPECT_EQ(m[1], QRectF(58, 0, 50, 40));
    EXPECT_EQ(m[2], QRectF(0, 48, 200, 10));
    EXPECT_EQ(measure(150.0, mixed).height(), 58);

    // The only disagreement: a line starting with a zero-width child when spacing is 0.
    Settings tight;
    tight.spacing = 0;
    const QList<QSizeF> zeroFirst { { 0, 10 }, { 20, 10 } };
    // measure() counts one line of 10 here, while place() puts the second child on a line of its
    // own at 10 + 8 = 18. The gap between lines stays 8, as spacing covers only the gap within a
    // line.
    EXPECT_EQ(measure(10.0, zeroFirst, tight).height(), 10);
    EXPECT_EQ(place(QRectF(0, 0, 10, 28), zeroFirst, tight)[1].y(), 18);
}

TEST(FlowLayout, LaysOutQmlChildrenAtTheirImplicitSizes)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Cofrelo.Components
        Window {
            width: 250; height: 200; visible: true
            FlowLayout {
                objectName: "flow"
                width: 250
                Repeater {
                    model: [100, 120, 90]
                    Rectangle { required property int modelData; implicitWidth: modelData; implicitHeight: 30 }
                }
            }
        })", QUrl());
    std::unique_ptr<QObject> window(component.create());
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    auto* flow = window->findChild<QQuickItem*>(QStringLiteral("flow"));
    ASSERT_NE(flow, nullptr);
    auto* quickWindow = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_NE(quickWindow, nullptr);
    quickWindow->grabWindow(); // runs the polish pass
    EXPECT_EQ(flow->implicitHeight(), 68);
    QList<QQuickItem*> rects;
    // The Repeater is itself a child item of the layout, so it is left out before the rectangles
    // are counted.
    for (QQuickItem* child : flow->childItems())
        if (!child->inherits("QQuickRepeater"))
            rects.append(child);
    ASSERT_EQ(rects.size(), 3);
    EXPECT_EQ(rects[0]->position(), QPointF(11, 0));
    EXPECT_EQ(rects[1]->position(), QPointF(119, 0));
    EXPECT_EQ(rects[2]->position(), QPointF(80, 38));
}

#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Platform/AppSettings.h"
#include "Support/TestLanguage.h"
#include "Views/Home/Tutorial/DashboardTutorialOverlayModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

// The overlay over a screen: the hole shows the screen, the rest is dimmed, a tap in the hole
// reaches the view below and a tap elsewhere moves on.
TEST(DashboardTutorialOverlay, DimsAroundTheHoleAndLetsHoleTapsThrough)
{
    // What the screens draw with.
    const AppSettings settings;
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    QQmlEngine engine;
    ServicesLookup::attachArea(engine, styling.get());
    // What their texts are read through.
    testing_support::TestLanguage language;
    ServicesLookup::hand(engine, language);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Cofrelo.Home
        Window {
            width: 390; height: 844; visible: true; color: "white"
            property int taps: 0
            Rectangle {
                objectName: "switch"
                x: 16; y: 100; width: 200; height: 44
                color: "#0F52BA"
                TapHandler { onTapped: taps += 1 }
            }
            DashboardTutorialOverlay {
                objectName: "overlay"
                anchors.fill: parent
                safeTop: 47
                Component.onCompleted: {
                    model.showing = true
                    model.reportFrame(0, Qt.rect(16, 100, 200, 44))
                }
            }
        })", QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    auto* overlay = window->findChild<QQuickItem*>(QStringLiteral("overlay"));
    ASSERT_NE(overlay, nullptr);
    auto* model = overlay->property("model").value<DashboardTutorialOverlayModel*>();
    ASSERT_NE(model, nullptr);
    QTest::qWait(1500);

    const QImage frame = window->grabWindow();
    frame.save(QDir(QStringLiteral(COFRELO_BINARY_DIR)).filePath(QStringLiteral("tutorial-overlay.png")));
    // Inside the hole the switch shows at full strength; outside, white is dimmed.
    const QColor inHole = frame.pixelColor(QPoint(100, 122) * frame.devicePixelRatio());
    EXPECT_EQ(inHole, QColor(QStringLiteral("#0F52BA")));
    const QColor dimmed = frame.pixelColor(QPoint(300, 600) * frame.devicePixelRatio());
    EXPECT_LT(dimmed.value(), 90);

    // A tap in the hole reaches the switch and leaves the step.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 122));
    EXPECT_EQ(root->property("taps").toInt(), 1);
    EXPECT_EQ(model->currentStep(), int(DashboardTutorialStep::chooseBasis));
    // A tap on the dimmed area moves to the next step.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 20));
    EXPECT_EQ(model->currentStep(), int(DashboardTutorialStep::liquidityVsDebts));
    EXPECT_EQ(root->property("taps").toInt(), 1);
}

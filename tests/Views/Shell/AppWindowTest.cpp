#include <gtest/gtest.h>

#include <QQuickWindow>

#include "Support/QmlTesting.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Views/Shell/ScreenServices.h"

TEST(AppWindow, LoadsAndRendersOffscreen)
{
    NotificationCenter board;
    const AppSettings settings;
    const std::unique_ptr<ScreenServices> screens = ScreenServices::forTests(settings, board);
    auto result = testing_support::loadQml(QStringLiteral("Shell/AppWindow.qml"), {}, {}, nullptr, [&](QQmlEngine& engine) { screens->attach(engine); });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* window = qobject_cast<QQuickWindow*>(result.object.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Cofrelo"));
    EXPECT_EQ(window->width(), 390);
    EXPECT_EQ(window->height(), 844);
    const QImage frame = window->grabWindow();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.width(), 390);
    // The launch splash covers the window first; its gradient starts dark green at the top.
    EXPECT_EQ(frame.pixelColor(5, 0), QColor(QStringLiteral("#0B2912")));
}

TEST(QmlHarness, ReportsWarnings)
{
    // A QML error in the loaded file must show up as a warning, never pass silently.
    auto result = testing_support::loadQml(QStringLiteral("Shell/DoesNotExist.qml"));
    EXPECT_EQ(result.object, nullptr);
    EXPECT_FALSE(result.warnings.isEmpty());
}

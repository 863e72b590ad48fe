#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>

#include "App/PrivacyManager.h"
#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"
#include "Views/Shell/CofreloApp.h"

using testing_support::GuiDriver;

// With the cover switched on, sending the app to the background covers the window; coming back
// uncovers it, and so does a click on the cover.
TEST(PrivacyJourney, TheCoverHidesTheAppInTheBackground)
{
    AppSettings settings;
    GuiDriver gui;
    settings.setPrivacySplashOnMultitask(true);
    gui.open();
    EXPECT_FALSE(gui.app().privacyCoverShown());

    gui.app().handleScenePhase(ScenePhase::Background);
    GuiDriver::settle(400);
    EXPECT_TRUE(gui.app().privacyCoverShown());
    gui.screenshot(QStringLiteral("privacy-cover"));
    gui.app().handleScenePhase(ScenePhase::Active);
    GuiDriver::settle(500);
    EXPECT_FALSE(gui.app().privacyCoverShown());

    gui.app().handleScenePhase(ScenePhase::Inactive);
    GuiDriver::settle(400);
    ASSERT_TRUE(gui.app().privacyCoverShown());
    gui.click(QPointF(195, 422));
    GuiDriver::settle(500);
    EXPECT_FALSE(gui.app().privacyCoverShown()) << "a click on the cover";
    gui.app().handleScenePhase(ScenePhase::Active);
    settings.reset(AppSettings::Key::privacySplashOnMultitask);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A window that starts without focus (the phases a start behind other windows reports) shows
// the app, not the cover; once it has been in front, losing the focus covers it.
TEST(PrivacyJourney, AFirstStartWithoutFocusIsNeverCovered)
{
    AppSettings settings;
    GuiDriver gui(GuiDriver::Options { .focused = false });
    settings.setPrivacySplashOnMultitask(true);
    CofreloApp& app = gui.app();
    gui.open();
    EXPECT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    for (ScenePhase phase : { ScenePhase::Inactive, ScenePhase::Background, ScenePhase::Inactive }) {
        app.handleScenePhase(phase);
        GuiDriver::settle(300);
        EXPECT_FALSE(app.privacyCoverShown());
        EXPECT_EQ(gui.item(QStringLiteral("privacyCover")), nullptr);
    }
    gui.screenshot(QStringLiteral("privacy-first-start-unfocused"));
    // The home screen is there and takes a click.
    QQuickItem* add = gui.waitForItem(QStringLiteral("actionMenuButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, add));

    app.handleScenePhase(ScenePhase::Active);
    app.handleScenePhase(ScenePhase::Inactive);
    GuiDriver::settle(400);
    EXPECT_TRUE(app.privacyCoverShown());
    app.handleScenePhase(ScenePhase::Active);
    GuiDriver::settle(400);
    EXPECT_FALSE(app.privacyCoverShown());
    settings.reset(AppSettings::Key::privacySplashOnMultitask);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Managers/PrivacyManager.h"
#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"
#include "Views/Shell/CofreloApp.h"

using testing_support::GuiDriver;

// With the cover switched on, sending the app to the background covers the window; coming back
// uncovers it, and so does a click on the cover.
TEST(PrivacyJourney, TheCoverHidesTheAppInTheBackground)
{
    GuiDriver gui;
    AppSettings::shared().setPrivacySplashOnMultitask(true);
    gui.open();
    EXPECT_FALSE(CofreloApp::shared().privacyCoverShown());

    CofreloApp::shared().handleScenePhase(ScenePhase::Background);
    GuiDriver::settle(400);
    EXPECT_TRUE(CofreloApp::shared().privacyCoverShown());
    gui.screenshot(QStringLiteral("privacy-cover"));
    CofreloApp::shared().handleScenePhase(ScenePhase::Active);
    GuiDriver::settle(500);
    EXPECT_FALSE(CofreloApp::shared().privacyCoverShown());

    CofreloApp::shared().handleScenePhase(ScenePhase::Inactive);
    GuiDriver::settle(400);
    ASSERT_TRUE(CofreloApp::shared().privacyCoverShown());
    gui.click(QPointF(195, 422));
    GuiDriver::settle(500);
    EXPECT_FALSE(CofreloApp::shared().privacyCoverShown()) << "a click on the cover";
    CofreloApp::shared().handleScenePhase(ScenePhase::Active);
    AppSettings::shared().reset(AppSettings::Key::privacySplashOnMultitask);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

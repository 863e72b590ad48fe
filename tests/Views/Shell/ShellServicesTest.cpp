#include <gtest/gtest.h>

#include "App/ShellServices.h"
#include "Engine/EditorHooks.h"
#include "Platform/AppSettings.h"
#include "Support/TestEnvironment.h"
#include "Views/Shell/CofreloApp.h"

// A service that nobody wired stops the process with its name instead of doing nothing.
TEST(ShellServicesDeathTest, AnUnwiredServiceFailsLoudly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ShellServices unwired;
    EXPECT_FALSE(unwired.syncToWatch.isWired());
    EXPECT_DEATH(unwired.syncToWatch(), "Service \"syncToWatch\" was called but never wired");
    EXPECT_DEATH(unwired.deviceCurrencyCode(), "deviceCurrencyCode");

    // The app started without its services stops at the first hand-over.
    EXPECT_DEATH(
        {
            testing_support::TempHome home;
            AppSettings settings;
            const std::unique_ptr<CofreloApp> app = CofreloApp::make();
            app->setSettings(settings);
            app->start();
        },
        "setFinanceContainer");

    // So does an editor's follow-up that the program never wired.
    EXPECT_DEATH(
        {
            EditorHooks::setLightImpactHook({});
            EditorHooks::lightImpact();
        },
        "lightImpact");
}

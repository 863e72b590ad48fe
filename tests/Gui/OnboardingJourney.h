#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Support/GuiDriver.h"

// What the onboarding journeys share: the header's step text and a click on a control of the
// cover once it shows, after checking that a person can reach it.
namespace onboarding_journey {

inline QString stepText(const testing_support::GuiDriver& gui)
{
    QQuickItem* text = gui.waitForItem(QStringLiteral("onboardingStepText"));
    return text ? text->property("text").toString() : QString();
}

inline void tap(testing_support::GuiDriver& gui, const QString& name)
{
    QQuickItem* item = gui.waitForItem(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    testing_support::GuiDriver::settle(450);
    EXPECT_TRUE(testing_support::insideWindow(item)) << name.toStdString();
    EXPECT_TRUE(testing_support::reachable(gui, item)) << name.toStdString();
    gui.click(item);
    testing_support::GuiDriver::settle(450);
}

} // namespace onboarding_journey

/*
 * Drives one window through two links in turn, a malformed one that must leave it on the home and
 * then the one an intent produces, and reads the selection from the list's view model.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Intents/WidgetNavigationIntents.h"
#include "Models/FinanceObjective.h"
#include "Platform/Text.h"
#include "Support/GuiDriver.h"
#include "Views/Shell/CofreloApp.h"

using testing_support::GuiDriver;

// An objective opened from system search: its link reaches the running window, which shows the
// objectives tab with that objective's detail; a link whose id is malformed changes nothing.
TEST(InquiryJourney, SearchResultOpensTheObjective)
{
    GuiDriver gui;
    auto* viaje = gui.store().insert(new FinanceObjective(QStringLiteral("Viaje"), 10000, 2500));
    // A second objective makes the selected id mean something: with only one stored, opening the
    // wrong objective could not show.
    gui.store().insert(new FinanceObjective(QStringLiteral("Laptop"), 500, 100));
    ASSERT_TRUE(gui.store().save());
    gui.open();

    gui.app().handleArguments({ QStringLiteral("cofrelo://objectives?id=no-es-un-id") });
    // There is no event to wait for when nothing should happen, so a fixed pause gives a wrong
    // navigation time to appear before the check.
    GuiDriver::settle(800);
    EXPECT_EQ(gui.item(QStringLiteral("tabRoot2")), nullptr) << "a malformed link stays on the home";

    OpenObjectiveEntityIntent open;
    ASSERT_TRUE(open.setParameter(QStringLiteral("target"), Text::uuidString(viaje->id)));
    const IntentOutcome outcome = open.perform();
    ASSERT_TRUE(outcome.ok());
    // Performing the intent only yields the link; the window moves once the app is handed it.
    gui.app().handleArguments({ outcome.result->openLink });
    QQuickItem* list = gui.waitForItem(QStringLiteral("objectivesListView"));
    ASSERT_NE(list, nullptr);
    QObject* model = list->property("viewModel").value<QObject*>();
    ASSERT_NE(model, nullptr);
    // The list can appear before the selection is set, so the flag is waited for before the id is
    // compared.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return model->property("hasSelectedObjective").toBool(); }));
    EXPECT_EQ(model->property("selectedObjectiveId").toString(), Text::uuidString(viaje->id));
    EXPECT_TRUE(testing_support::insideWindow(list));
    EXPECT_NE(gui.waitForText(QStringLiteral("Viaje")), nullptr);
    gui.screenshot(QStringLiteral("objective-from-search"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

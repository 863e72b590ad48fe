/*
 * Loads the real QML views into a window, drives them with mouse clicks and key presses, and
 * checks geometry, visibility and the state left in the view model. The first test walks one
 * screen through toolbar, expanded bar, picker, search and landscape; each step starts from what
 * the one before left, so their order matters. The second loads the bell button alone and sets
 * just its count. Timers run in real time here, so the search focus has to be waited for.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

class DashboardTopControlsViewTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        dashboardServices.lightImpact = [this] { ++light; };
        dashboardServices.mediumImpact = [this] { ++medium; };
    }
    // The search starts below the given root, which matters for names used more than once: the
    // bell is looked up in the toolbar and later in the landscape row.
    static QQuickItem* find(QQuickItem* root, const char* name)
    {
        return testing_support::findItem(root, QString::fromLatin1(name));
    }
    // A click at the centre of a visible item.
    static void click(QQuickWindow& window, QQuickItem* item)
    {
        // A failed ASSERT leaves only this function; the calling test goes on without the click.
        ASSERT_TRUE(item);
        // The mouse event takes window coordinates, so the centre is mapped from the item to the
        // scene first.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    // For steps that depend on a real delay, where settle() alone is not meant to be enough.
    void wait(int milliseconds)
    {
        QTest::qWait(milliseconds);
        settle();
    }
    int light = 0;
    int medium = 0;
};

} // namespace

TEST_F(DashboardTopControlsViewTest, ControlsLoadInBothOrientationsAndDriveTheScreen)
{
    auto& screen = makeScreen();
    // The alerts modal is a later screen: the sheets take the request back at once, so the
    // request is seen before them.
    bool alertsAsked = false;
    // Once seen, the request stays noted: a later signal, sent when the sheets take it back, must
    // not turn the flag to false again.
    QObject::connect(&screen, &FinanceDashboardViewModel::presentationChanged, &screen,
        [&] { alertsAsked = alertsAsked || screen.presentation()->showingAlertsModal(); });
    auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    // Declared after the loaded result, so the window is destroyed before the item it shows.
    QQuickWindow window;

    // Portrait with the main toolbar: bell leading, the action group trailing, no badge at 0.
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-controls-toolbar"), QSizeF(390, 844)));
    settle();
    auto* toolbar = find(item, "mainToolbar");
    ASSERT_TRUE(toolbar);
    auto* bell = find(toolbar, "alertsBellButton");
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell->x(), 10);
    EXPECT_FALSE(find(bell, "alertsBadge")->isVisible());
    auto* group = find(toolbar, "actionControlsGroup");
    ASSERT_TRUE(group);
    // The trailing margin mirrors the bell's 10 points, which puts the group's right edge at 380.
    EXPECT_EQ(group->x() + group->width(), 390 - 10);
    EXPECT_FALSE(find(group, "simulationDot")->isVisible());
    screen.simulation().setPayment(debit->id, 2026, 6, SimulatedAmount("100"));
    EXPECT_TRUE(find(group, "simulationDot")->isVisible());
    click(window, find(group, "simulationButton"));
    EXPECT_TRUE(screen.presentation()->showSimulationSheet());
    screen.dismissAllSheets();
    click(window, bell);
    EXPECT_TRUE(alertsAsked);
    screen.dismissAllSheets();
    // Clears the stored payment, so the dot is off again before the bar is tested.
    screen.simulation().reset();
    settle();

    // The expanded bar in the sticky header: pill, period capsule, filter and search.
    screen.frame()->setWhiteSectionExpanded(true);
    settle();
    auto* bar = find(item, "expandedAccountBar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    auto* pill = find(bar, "accountPill");
    ASSERT_TRUE(pill);
    EXPECT_EQ(find(pill, "pillTitle")->property("text").toString(), QStringLiteral("Todos"));
    EXPECT_EQ(pill->height(), 44);
    // This frame is also what the picker is placed by further down, so a wrong value here would
    // move the panel.
    EXPECT_EQ(screen.frame()->accountPillFrame().x(), 16) << "the pill reports its frame in the main stack";
    EXPECT_GT(screen.frame()->accountPillFrame().height(), 0);
    auto* capsule = find(bar, "periodCapsule");
    ASSERT_TRUE(capsule);
    EXPECT_GE(capsule->width(), 58);
    EXPECT_EQ(find(capsule, "periodText")->property("text").toString(), screen.headerFigures()->currentPeriodDateString())
        << "the full text fits a 390 wide bar";
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-controls-bar"), QSizeF(390, 844)));

    // A pill tap opens the picker under the pill; a row tap moves the carousel and closes it.
    click(window, pill);
    settle();
    EXPECT_TRUE(screen.frame()->showingAccountPickerDropdown());
    // A running total: the simulation and bell clicks before this one added no light impact.
    EXPECT_EQ(light, 1);
    auto* panel = find(item, "accountPickerPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width(), 300);
    // Two account rows and the row for every account at 52 each, plus 30, make 186.
    EXPECT_EQ(panel->height(), 3 * 52 + 30) << "two accounts";
    EXPECT_EQ(find(panel, "pickerAllRow")->property("selected").toBool(), true);
    // The pill's frame is given in the main stack's coordinates, so the panel's top is mapped
    // there before the gap of 8 is checked.
    const QPointF panelTop = panel->mapToItem(find(item, "mainStack"), QPointF(0, 0));
    EXPECT_EQ(panelTop.y(), screen.frame()->accountPillFrame().bottom() + 8);
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-controls-dropdown"), QSizeF(390, 844)));
    click(window, find(panel, "pickerAccountRow1"));
    settle();
    EXPECT_EQ(screen.carouselProgress(), 1);
    EXPECT_FALSE(screen.frame()->showingAccountPickerDropdown());
    EXPECT_EQ(medium, 1);
    EXPECT_EQ(find(pill, "pillTitle")->property("text").toString(), screen.sortedDashboardAccounts().at(1)->name);

    // The magnifier: search mode at once, the field focused a moment later.
    click(window, find(bar, "searchActionButton"));
    settle();
    EXPECT_TRUE(screen.search()->isSearchActive());
    auto* searchCapsule = find(bar, "searchCapsule");
    ASSERT_TRUE(searchCapsule);
    EXPECT_TRUE(searchCapsule->isVisible());
    // The focus comes 200 ms after the tap; waiting 400 leaves room for a slow run.
    wait(400);
    EXPECT_TRUE(screen.search()->isSearchFocused());
    // Key presses go to the item with active focus, so the state in the view model is not enough
    // for the typing below.
    EXPECT_TRUE(find(searchCapsule, "searchField")->hasActiveFocus());
    for (const char key : { 'o', 'x', 'x', 'o' })
        QTest::keyClick(&window, key);
    settle();
    EXPECT_EQ(screen.search()->searchText(), QStringLiteral("oxxo"));
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-controls-search"), QSizeF(390, 844)));
    click(window, find(searchCapsule, "searchCancelButton"));
    settle();
    EXPECT_FALSE(screen.search()->isSearchActive());
    EXPECT_TRUE(screen.search()->searchText().isEmpty());
    EXPECT_FALSE(screen.search()->isSearchFocused());

    // Landscape: the bell and the actions in a row of their own, no toolbar.
    screen.frame()->setWhiteSectionExpanded(false);
    // The same window and item with the sides swapped, so the layout has to change while it is
    // loaded.
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-controls-landscape"), QSizeF(844, 390)));
    settle();
    auto* row = find(item, "dashboardControlsRow");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isVisible());
    // In this row the bell sits at the very edge, without the 10 points it keeps in the toolbar.
    EXPECT_EQ(find(row, "alertsBellButton")->x(), 0);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

TEST_F(DashboardTopControlsViewTest, BellBadgeShowsTheWholeCount)
{
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    // At 0 the badge is hidden although its text still reads 0, and 150 is written out in full
    // with no upper limit.
    for (const Case c : { Case { 0, false, "0" }, Case { 1, true, "1" }, Case { 12, true, "12" }, Case { 150, true, "150" } }) {
        SCOPED_TRACE(c.count);
        // Each case loads a new button with the count as its initial value, so no width is carried
        // over from the case before.
        auto result = testing_support::loadQml(
            QStringLiteral("Home/AlertsBellButton.qml"), {}, { { QStringLiteral("count"), c.count } });
        EXPECT_QML_LOADS_CLEANLY(result);
        auto* bell = qobject_cast<QQuickItem*>(result.object.get());
        ASSERT_TRUE(bell);
        auto* badge = find(bell, "alertsBadge");
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->isVisible(), c.shown);
        EXPECT_EQ(find(bell, "alertsBadgeText")->property("text").toString(), QString::fromLatin1(c.text));
        EXPECT_EQ(badge->height(), 18);
        // One digit gives an 18 by 18 badge and longer counts widen it. Its right edge stays 3
        // points outside the bell, so the extra width grows to the left.
        if (c.count < 10)
            EXPECT_EQ(badge->width(), 18);
        else
            EXPECT_GT(badge->width(), 18);
        // Over the bell's top-trailing corner, 3 points out.
        EXPECT_EQ(badge->x() + badge->width(), bell->width() + 3);
        EXPECT_EQ(badge->y(), -3);
    }
}

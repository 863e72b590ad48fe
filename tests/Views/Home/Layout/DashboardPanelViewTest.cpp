/*
 * Loads the real dashboard QML in a 390 by 844 window and checks that the panel's items agree with
 * the controller and the frame state. Each test calls load() first, which fills the window, root
 * and panel pointers the helpers rely on. Input and property changes then travel through the view
 * to the controller, and the results are read back from item geometry, scroll position and state.
 * The fixed waits give the change between the two forms real time to finish before anything is
 * measured.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Layout/DashboardPanelController.h"
#include "Views/Styling/AssistantInputState.h"
#include "Support/TestEnvironment.h"

namespace {

// The home screen in portrait at 390 x 844 with enough movements this month to scroll.
class DashboardPanelViewTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        // Movements are spread 20 hours apart from noon of the first day. The last one falls 12 +
        // 20 * 29 = 592 hours in, under 25 days, so all 30 stay inside even the shortest month.
        const Date start = monthStart();
        for (int i = 0; i < 30; ++i)
            add(new FinanceTransaction(QStringLiteral("Café %1").arg(i), 10 + i, start.addingTimeInterval(3600.0 * (12 + 20 * i)),
                TransactionType::expense, food, debit));
        saveAndSettle();
    }
    void TearDown() override
    {
        FinanceDashboardFixture::TearDown();
    }
    // Returns void because the ASSERT macros leave a function with a plain return. The controller
    // is looked up by object name after the first display has settled.
    void load()
    {
        auto& screen = makeScreen();
        result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
        EXPECT_QML_LOADS_CLEANLY(result);
        root = qobject_cast<QQuickItem*>(result.object.get());
        ASSERT_TRUE(root);
        ASSERT_TRUE(testing_support::showAndCapture(window, root, QStringLiteral("home-panel-start"), QSizeF(390, 844)));
        settle();
        panel = root->findChild<DashboardPanelController*>(QStringLiteral("panelController"));
        ASSERT_TRUE(panel);
    }
    QQuickItem* find(QQuickItem* under, const char* name) { return testing_support::findItem(under, QString::fromLatin1(name)); }
    // The two forms have containers with different names. Call this again after each change of
    // form instead of keeping the old pointer.
    QQuickItem* container(bool expanded)
    {
        return find(root, expanded ? "expandedWhiteSectionContainer" : "whiteSectionContainer");
    }
    // Both forms name their list alike, so the search must start in the right container; from the
    // root it could find the other one.
    QQuickItem* list(bool expanded) { return find(container(expanded), "sectionsList"); }
    void waitMs(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            testing_support::serveDueEvents();
    }

    // Owns the loaded object, so root is valid only as long as this is. Members are destroyed in
    // reverse order, which means the window goes before the items it showed.
    testing_support::QmlLoadResult result;
    QQuickWindow window;
    QQuickItem* root = nullptr;
    DashboardPanelController* panel = nullptr;
};

TEST_F(DashboardPanelViewTest, CollapsedAndExpandedFormsLoadWithGrabberMarginAndOneFlickable)
{
    load();
    auto& screen = *vm;

    // Collapsed: the container's height, the grabber on top, a list that does not scroll.
    QQuickItem* collapsed = container(false);
    ASSERT_TRUE(collapsed);
    EXPECT_EQ(collapsed->height(), 844);
    QQuickItem* grabber = find(collapsed, "grabber");
    ASSERT_TRUE(grabber);
    EXPECT_TRUE(grabber->isVisible());
    EXPECT_EQ(grabber->size(), QSizeF(48, 5));
    QQuickItem* anchor = find(collapsed, "whiteSectionTopAnchor");
    EXPECT_EQ(anchor->height(), 23);
    EXPECT_EQ(anchor->mapToItem(collapsed, QPointF()).y(), 0) << "no margin above the grabber";
    EXPECT_EQ(panel->listTopMargin(), 0);
    QQuickItem* collapsedList = list(false);
    ASSERT_TRUE(collapsedList);
    EXPECT_FALSE(collapsedList->property("interactive").toBool());
    EXPECT_TRUE(find(collapsed, "panelRim")->isVisible());
    ASSERT_TRUE(testing_support::showAndCapture(window, root, QStringLiteral("home-panel-collapsed"), QSizeF(390, 844)));

    // A tap on the grabber's grown box, 18 to its left, expands.
    const QPointF grabberCentre = grabber->mapToScene(QPointF(24, 2.5));
    QTest::mouseClick(&window, Qt::LeftButton, {}, (grabberCentre - QPointF(24 + 18, 0)).toPoint());
    settle();
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    waitMs(700);
    settle();

    QQuickItem* expandedList = list(true);
    ASSERT_TRUE(expandedList);
    EXPECT_TRUE(expandedList->property("interactive").toBool());
    // The margin must be above 0 first, or the comparison after it would also hold for a panel
    // that never left the collapsed form.
    EXPECT_GT(screen.frame()->dynamicStickyHeaderMargin(), 0);
    EXPECT_EQ(panel->listTopMargin(), screen.frame()->dynamicStickyHeaderMargin());
    QQuickItem* expandedAnchor = find(container(true), "whiteSectionTopAnchor");
    // The 23 kept for the grabber are gone when expanded; the list's top margin makes the space
    // instead.
    EXPECT_EQ(expandedAnchor->height(), 0);
    EXPECT_NEAR(expandedAnchor->mapToItem(container(true), QPointF()).y(), screen.frame()->dynamicStickyHeaderMargin(), 0.5);
    EXPECT_FALSE(find(container(true), "grabber")->isVisible());
    EXPECT_EQ(container(true)->height(), 844);
    ASSERT_TRUE(testing_support::showAndCapture(window, root, QStringLiteral("home-panel-expanded"), QSizeF(390, 844)));

    // A programmatic scroll is reported (untracked); a month change brings the list back.
    const double restingY = expandedList->property("contentY").toDouble();
    // The list rests at a contentY that includes its margin, so the controller must report the
    // distance from that rest: 300, not the raw value.
    expandedList->setProperty("contentY", restingY + 300);
    EXPECT_EQ(panel->scrollMetrics().lastScrollY, 300);
    EXPECT_TRUE(screen.frame()->isScrollingDown()) << "the tracker's own direction report";
    screen.setSelectedMonth(Calendar::current().addingMonths(1, screen.selectedMonth()));
    settle();
    waitMs(450);
    // The top is the origin less the margin: with an origin of 0 and a margin of 142 the list
    // rests at -142. The origin is read anew because a list view can move it when its rows change.
    const double top = expandedList->property("originY").toDouble() - expandedList->property("topMargin").toDouble();
    EXPECT_NEAR(expandedList->property("contentY").toDouble(), top, 0.5) << "back at the top anchor";
    EXPECT_EQ(panel->scrollMetrics().lastScrollY, 0);

    // Collapsed again: the new list rests with the grabber at the panel's top.
    screen.frame()->setWhiteSectionExpanded(false);
    settle();
    waitMs(500);
    QQuickItem* again = find(container(false), "whiteSectionTopAnchor");
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->mapToItem(container(false), QPointF()).y(), 0, 0.5);
    EXPECT_EQ(again->height(), 23);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

TEST_F(DashboardPanelViewTest, TappingTheSearchWhileExpandedEndsFocused)
{
    load();
    auto& screen = *vm;
    screen.frame()->setWhiteSectionExpanded(true);
    settle();
    waitMs(700);

    // What the search button does; the header then measures itself anew.
    screen.search()->setSearchActive(true);
    screen.search()->setSearchFocused(true);
    // A taller header enlarges the list's margin and can shift its content. A reported step of
    // more than 2 drops the focus even when untracked, so this layout change must not pass for a
    // scroll by the user.
    screen.frame()->setStickyHeaderHeight(180);
    emit screen.stateChanged();
    // The focus is checked only after the new layout has had time to run, since a late report
    // could still take it away.
    waitMs(400);
    settle();
    EXPECT_TRUE(screen.search()->isSearchFocused());
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

} // namespace

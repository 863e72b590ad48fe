/*
 * Loads the real QML for the home screen and the variable income pill into a window and works them
 * with mouse clicks. Items are found by object name, and the effects are read from the C++ screen
 * behind them, so a broken binding or handler shows up even when the controllers are right. The
 * long test is one continuous journey in which each step starts from the state the last one left.
 * Waits give animated parts time to arrive before they are measured or clicked.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Support/QmlTesting.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"

namespace {

// Adds silent haptics and two helpers for finding and clicking items to the shared dashboard
// fixture.
class DashboardStickyHeaderViewTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        // Clicks on the loaded views can ask for haptics, so both kinds are replaced with
        // functions that do nothing.
        dashboardServices.lightImpact = [] {};
        dashboardServices.mediumImpact = [] {};
    }
    void TearDown() override
    {
        FinanceDashboardFixture::TearDown();
    }
    static QQuickItem* find(QQuickItem* root, const char* name)
    {
        return testing_support::findItem(root, QString::fromLatin1(name));
    }
    // Clicks the centre of the item, mapped to the scene because the mouse event takes a position
    // in the window. The item must therefore be shown in that window and uncovered at its centre.
    // A null item is a fatal failure, but it ends only this helper; the calling test goes on.
    static void click(QQuickWindow& window, QQuickItem* item)
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
};

} // namespace

TEST_F(DashboardStickyHeaderViewTest, StickyHeaderPeriodRowAndPickerLoadAndWork)
{
    // Stored before the screen is made: the chevrons and the month picker are available only under
    // commitments.
    prefs().setValue(AppSettings::Key::dashboardAccountingBasis, QStringLiteral("Devengado"));
    auto& screen = makeScreen();
    auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    // Declared after the loaded result, so it is destroyed first, while the item it displays still
    // exists.
    QQuickWindow window;

    // The period row: compact switch and capsule 500 at most, 16 from the sides.
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-period-row"), QSizeF(390, 844)));
    settle();
    auto* row = find(item, "periodRowContent");
    ASSERT_TRUE(row);
    // The window is 390 wide with 16 on either side, which leaves 358, below the maximum of 500.
    EXPECT_EQ(row->width(), 390 - 32);
    EXPECT_EQ(find(item, "periodRowText")->property("text").toString(), screen.headerFigures()->currentPeriodDateString());
    EXPECT_TRUE(find(item, "periodRowBackChevron")->isVisible());
    // The compact switch is the home tutorial's first target.
    const auto frames = screen.tutorialFrames();
    // Checked as fatal because at() on the next line needs the entry to exist.
    ASSERT_EQ(frames.count(DashboardTutorialStep::chooseBasis), 1u);
    EXPECT_EQ(frames.at(DashboardTutorialStep::chooseBasis).x(), 16);
    const Date month = screen.selectedMonth();
    click(window, find(item, "periodRowForwardChevron"));
    settle();
    EXPECT_EQ(screen.selectedMonth(), Calendar::current().addingMonths(1, month));

    // The period text opens the picker on the shown month.
    click(window, find(item, "periodRowTextArea"));
    // Keeps the event loop running while the sheet slides in; its height and wheels are read
    // afterwards.
    QTest::qWait(400);
    settle();
    EXPECT_TRUE(screen.monthPickerPresented());
    // Presented as a sheet over the whole window: its content sits in the window's popup layer.
    QQuickItem* shown = window.contentItem();
    auto* sheet = find(shown, "monthPickerSurface");
    ASSERT_TRUE(sheet);
    QQuickItem* surface = sheet;
    // Climbs from the picker's content to the sheet that holds it. The walk ends with null at the
    // top of the tree, so a missing sheet fails the assertion below.
    while (surface && surface->objectName() != QLatin1String("sheetSurface"))
        surface = surface->parentItem();
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->height(), 300);
    EXPECT_EQ(find(shown, "monthPickerTitle")->property("text").toString(), QStringLiteral("Seleccionar Fechas"));
    // Wheel rows count from 0: the chevron moved June to July, which is row 6, and with years
    // starting at 2021, row 5 is 2026.
    EXPECT_EQ(find(shown, "monthWheel")->property("currentIndex").toInt(), 6);
    EXPECT_EQ(find(shown, "yearWheel")->property("currentIndex").toInt(), 5);
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-month-picker"), QSizeF(390, 844)));
    click(window, find(shown, "monthPickerToday"));
    settle();
    EXPECT_FALSE(screen.presentation()->showingMonthPicker());
    // The picker was open on July, so this also proves that the button returns to the current
    // month.
    EXPECT_EQ(screen.selectedMonth(), Date::now());

    // The sticky header with the panel expanded: handle, switch, bar and figure card.
    screen.frame()->setWhiteSectionExpanded(true);
    // Lets the panel finish expanding before its parts are looked up, measured and clicked.
    QTest::qWait(300);
    settle();
    auto* sticky = find(item, "dashboardStickyHeader");
    ASSERT_TRUE(sticky);
    EXPECT_TRUE(sticky->isVisible());
    EXPECT_TRUE(find(sticky, "stickyBasisSwitch")->isVisible());
    EXPECT_EQ(find(sticky, "stickyHeadlineTitle")->property("text").toString(), screen.headerFigures()->mainHeaderTitle());
    EXPECT_EQ(find(sticky, "grabHandleHitArea")->width(), 78);
    EXPECT_EQ(find(sticky, "grabHandleHitArea")->height(), 43);
    EXPECT_EQ(find(sticky, "stickyFigureCard")->width(), 390 - 32);
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-sticky-header"), QSizeF(390, 844)));
    click(window, find(sticky, "stickyExpenseLine"));
    settle();
    EXPECT_EQ(screen.details()->breakdownSheetTypeRaw(), QStringLiteral("expense"));
    // Clears the chosen breakdown so that its sheet is not in the way of the click on the grab
    // handle.
    screen.details()->setBreakdownSheetTypeRaw(QString());
    click(window, find(sticky, "grabHandleHitArea"));
    settle();
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());

    // Landscape: the row in the left column.
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-period-row-landscape"), QSizeF(844, 390)));
    settle();
    auto* landscapeRow = find(item, "dashboardPeriodRow");
    ASSERT_TRUE(landscapeRow);
    EXPECT_TRUE(landscapeRow->isVisible());
    EXPECT_GT(landscapeRow->width(), 0);
}

// Loads the pill alone, without the dashboard around it, and checks that one click changes the
// screen's choice and unfolds the label.
TEST_F(DashboardStickyHeaderViewTest, PillLoadsAndToggles)
{
    auto& screen = makeScreen();
    // Keeps delays at full length, so the label is still unfolded when it is checked right after
    // the click.
    screen.setDelayScale(1);
    auto result = testing_support::loadQml(QStringLiteral("Home/VariableIncomePill.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    QQuickWindow window;
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-variable-income-pill"), QSizeF(200, 40)));
    click(window, item);
    EXPECT_TRUE(screen.includeVariableIncomeInAccrual());
    EXPECT_TRUE(find(item, "variableIncomePillLabel")->isVisible());
}

/*
 * Loads the dashboard's QML sections in a real window and operates them with mouse clicks, to
 * check the wiring between items and controllers. The tests share an order: store the data, make
 * the screen appear and settle, load the QML with its controllers as properties, show it, then
 * click and settle again. Results are read from the controllers and from item visibility. The
 * sections covered are pending cards, the alert card, and hidden estimates alone and inside the
 * movements list.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Assistant/LiquidityAlert.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Views/Home/Alerts/DashboardAlertsController.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Movements/MovementListController.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Support/TestEnvironment.h"

namespace {

// The pending and alerts sections loaded on their own over the fixture's store.
class DashboardPendingViewTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        dashboardServices.mediumImpact = [this] { ++haptics; };
        // Replaces the risk analysis with two fixed alerts, so the alert test depends on neither
        // the real analysis nor its wording. The high one is expected on the card and the medium
        // one in the extra badge.
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) {
            return QList<LiquidityAlert> { { QStringLiteral("high"), QStringLiteral("Tus gastos fijos superan tus ingresos del mes.") },
                { QStringLiteral("medium"), QStringLiteral("Ahorra un poco más.") } };
        };
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }
    // Clicks the centre of an item in scene coordinates, so the item must already be laid out in
    // the window. A null item is reported as a failure, but ASSERT leaves this function alone and
    // the calling test goes on.
    static void click(QQuickWindow& window, QQuickItem* item)
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    int haptics = 0;
};

} // namespace

TEST_F(DashboardPendingViewTest, PendingSectionLoadsShowsCardsAndBooks)
{
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    settle();
    auto result = testing_support::loadQml(QStringLiteral("Home/DashboardPendingSection.qml"), {},
        { { QStringLiteral("screen"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    // The section's QML provides its own controller, so the test takes it from the item instead of
    // creating one; occurrences set on another controller would not reach these cards.
    auto* section = item->property("controller").value<DashboardPendingController*>();
    ASSERT_TRUE(section);
    // Rent is due today: the section opens by itself.
    VirtualTransaction due(rent, Date::now(), std::nullopt, true);
    VirtualTransaction later(lunch, at(2026, 6, 20), std::nullopt, true);
    section->setPending({ due, later });
    QQuickWindow window;
    window.setColor(QColor("#101010"));
    // The window has to be shown before any click, since clicks are aimed at positions in it.
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-pending-section"), QSizeF(390, 240)));
    settle();
    auto* strip = testing_support::findItem(item, QStringLiteral("pendingCards"));
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisible());

    // "Confirmar" on the due card books it at once.
    click(window, testing_support::findItem(item, QStringLiteral("pendingAction")));
    settle();
    EXPECT_EQ(haptics, 1);
    // Tapped again after the refresh: already booked, nothing more.
    click(window, testing_support::findItem(item, QStringLiteral("pendingAction")));
    settle();
    EXPECT_EQ(haptics, 1);
    EXPECT_TRUE(section->isBooked(due.id));

    // The header collapses the strip.
    click(window, testing_support::findItem(item, QStringLiteral("pendingHeader")));
    settle();
    // Collapsing hides the strip but keeps the item, so the pointer found earlier can still be
    // asked.
    EXPECT_FALSE(strip->isVisible());
}

TEST_F(DashboardPendingViewTest, AlertCardLoadsAndCloses)
{
    add(new FinanceTransaction(QStringLiteral("Sueldo"), 9000, at(2026, 6, 1), TransactionType::income, nullptr, debit));
    for (int i = 0; i < 4; ++i)
        add(new FinanceTransaction(QStringLiteral("Gasto"), 10, at(2026, 6, 2 + i), TransactionType::expense, nullptr, debit));
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    screen.appear();
    QElapsedTimer timer;
    timer.start();
    // The liquidity check ends through the event loop, so events are served until it is done.
    // After five seconds the loop gives up and the hasAlert() assertion below reports the failure
    // instead of the test hanging.
    while (screen.isCheckingLiquidity() && timer.elapsed() < 5000)
        testing_support::serveDueEvents();
    settle();
    auto result = testing_support::loadQml(QStringLiteral("Home/DashboardAlertsSection.qml"), {},
        { { QStringLiteral("screen"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    settle();
    auto* section = item->property("controller").value<DashboardAlertsController*>();
    ASSERT_TRUE(section);
    ASSERT_TRUE(section->hasAlert());
    QQuickWindow window;
    window.setColor(QColor("#101010"));
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-alert-card"), QSizeF(390, 200)));
    settle();
    EXPECT_EQ(section->message(), QStringLiteral("Tus gastos fijos superan tus ingresos del mes."));
    // One more unread alert (the medium one) is announced.
    EXPECT_TRUE(testing_support::findItem(item, QStringLiteral("alertExtraBadge"))->isVisible());

    click(window, testing_support::findItem(item, QStringLiteral("alertCard")));
    EXPECT_TRUE(screen.presentation()->showingAlertsModal());
    // Set back to false so that the next check means something: a click on the close button must
    // not also reach the card and open the modal again.
    screen.presentation()->setShowingAlertsModal(false);
    click(window, testing_support::findItem(item, QStringLiteral("alertClose")));
    EXPECT_FALSE(screen.presentation()->showingAlertsModal());
    QTest::qWait(50);
    settle();
    // Closing takes the total from two alerts to one. The medium alert is still counted, but it
    // does not get the card to itself.
    EXPECT_FALSE(section->hasAlert());
    EXPECT_EQ(screen.totalAlertsCount(), 1);
}

TEST_F(DashboardPendingViewTest, HiddenEstimatesSectionLoadsAndShowsAgain)
{
    auto* luz = add(new VariableRecurringExpense(QStringLiteral("Luz"), 500));
    luz->hiddenMonths = QStringList { QStringLiteral("2026-06") };
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    // Declared before the QML result, so it is destroyed after it and the loaded item does not
    // outlive its controller.
    DashboardPendingController pending;
    pending.setScreen(&screen);
    screen.appear();
    settle();
    // Opens the list of hidden estimates, whose button is clicked below; having hidden items is a
    // separate state from showing them.
    pending.setShowingHiddenVariables(true);
    auto result = testing_support::loadQml(QStringLiteral("Home/HiddenEstimatesSection.qml"), {},
        { { QStringLiteral("controller"), QVariant::fromValue<QObject*>(&pending) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    QQuickWindow window;
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-hidden-estimates"), QSizeF(390, 160)));
    settle();
    EXPECT_TRUE(item->isVisible());
    click(window, testing_support::findItem(item, QStringLiteral("showEstimateButton")));
    settle();
    // Luz was the one hidden item, so showing it again leaves nothing to list and the whole
    // section disappears.
    EXPECT_FALSE(pending.showsHiddenEstimates());
    EXPECT_FALSE(item->isVisible());
}

TEST_F(DashboardPendingViewTest, MovementsListPlacesHiddenEstimatesAfterItsRows)
{
    auto* luz = add(new VariableRecurringExpense(QStringLiteral("Luz"), 500));
    luz->hiddenMonths = QStringList { QStringLiteral("2026-06") };
    saveAndSettle();
    FinanceDashboardViewModel& screen = makeScreen();
    MovementListController list;
    // The list is tied to the screen before appear(), so it is in place when the first data
    // arrives; its model and actions then go to the QML as properties.
    list.setScreen(&screen);
    screen.appear();
    settle();
    auto result = testing_support::loadQml(QStringLiteral("Home/MovementsListView.qml"), {},
        { { QStringLiteral("screen"), QVariant::fromValue<QObject*>(&screen) },
            { QStringLiteral("listModel"), QVariant::fromValue<QObject*>(list.listModel()) },
            { QStringLiteral("actions"), QVariant::fromValue<QObject*>(list.actionsObject()) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    QQuickWindow window;
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-list-hidden-estimates"), QSizeF(390, 844)));
    settle();
    auto* hidden = testing_support::findItem(item, QStringLiteral("hiddenEstimatesSection"));
    auto* rows = testing_support::findItem(item, QStringLiteral("sectionsList"));
    ASSERT_TRUE(hidden && rows);
    EXPECT_TRUE(hidden->isVisible());
    // Below every day group of the month.
    auto* content = rows->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content);
    // A list view's content need not start at zero, so its end is the origin plus the height: an
    // origin of -40 with a height of 600 ends at 560.
    const double rowsEnd = rows->property("originY").toDouble() + rows->property("contentHeight").toDouble();
    // Without this check an empty list would let the position test pass without proving anything.
    EXPECT_GT(rows->property("contentHeight").toDouble(), 0);
    // The position is taken in the coordinates of the list's content, the same as rowsEnd, so
    // scrolling does not affect the comparison.
    EXPECT_GE(hidden->mapToItem(content, QPointF(0, 0)).y(), rowsEnd);

    // Turning the estimates off removes the section.
    prefs().setShowVariableEstimates(false);
    settle();
    EXPECT_FALSE(hidden->isVisible());
    // Puts the preference back to shown, so the setting is not left changed when the test ends.
    prefs().setShowVariableEstimates(true);
}

/*
 * Loads the real home view with a view model from the fixture and checks the geometry it ends up
 * with. One window is shown upright, then with the dropdown, then with the analysis overlay, and
 * last on its side, so each stage starts from what the one before left behind. State is changed
 * through the view model's parts, and settle() runs before the items are looked up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QQuickItem>
#include <QQuickWindow>

#include "Support/QmlTesting.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"

namespace {

class DashboardFrameViewTest : public FinanceDashboardFixture {
protected:
    // Searches the whole tree under root by objectName and gives null when nothing matches, which
    // the test also uses to show that a layout was not built.
    QQuickItem* find(QObject* root, const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); }
};

TEST_F(DashboardFrameViewTest, TheFrameLaysOutInBothOrientationsWithDropdownAndOverlay)
{
    auto& screen = makeScreen();
    auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    // A raw pointer into result, which owns the loaded object and so must stay in scope for the
    // whole test.
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    // Declared after result, so it is destroyed first, while the loaded item still exists.
    QQuickWindow window;

    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-frame-portrait"), QSizeF(390, 844)));
    settle();
    auto* portrait = find(item, "dashboardPortraitLayout");
    ASSERT_TRUE(portrait);
    // Only the layout of the current orientation exists; the other is absent, not merely hidden.
    EXPECT_FALSE(find(item, "dashboardLandscapeLayout"));
    auto* header = find(item, "darkHeaderSlot");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->height(), 644) << "max(280, 844 - 200)";
    EXPECT_TRUE(find(item, "heroAmount"));

    // Expanded with the account picker open: backdrop and dropdown under the top strip.
    screen.frame()->setWhiteSectionExpanded(true);
    screen.frame()->setShowingAccountPickerDropdown(true);
    settle();
    auto* backdrop = find(item, "dropdownBackdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_TRUE(backdrop->isVisible());
    auto* dropdown = find(item, "accountPickerDropdown");
    ASSERT_TRUE(dropdown);
    EXPECT_TRUE(dropdown->property("active").toBool());
    // Under the account pill, which reports its frame.
    ASSERT_GT(screen.frame()->accountPillFrame().height(), 0);
    // The left edge is the pill's own x, but at least 16, and the top lies 8 under the pill.
    // QRectF::bottom() is y plus height, so no further pixel has to be added.
    EXPECT_EQ(dropdown->position(), QPointF(std::max(16.0, screen.frame()->accountPillFrame().x()), screen.frame()->accountPillFrame().bottom() + 8));
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-frame-portrait-dropdown"), QSizeF(390, 844)));
    // Collapsing must also close the picker, so the overlay stage below starts without a dropdown.
    screen.frame()->setWhiteSectionExpanded(false);
    settle();
    EXPECT_FALSE(screen.frame()->showingAccountPickerDropdown());

    // The analysis overlay over everything.
    screen.documents()->setProperty("isParsingTicket", true);
    settle();
    auto* overlay = find(item, "documentAnalysisOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->property("shown").toBool());
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-frame-analysis"), QSizeF(390, 844)));
    // Lowered again so that the overlay does not cover the landscape capture.
    screen.documents()->setProperty("isParsingTicket", false);

    // The same item is resized instead of loaded again, so this also tests the change from one
    // layout to the other.
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-frame-landscape"), QSizeF(844, 390)));
    settle();
    auto* landscape = find(item, "dashboardLandscapeLayout");
    ASSERT_TRUE(landscape);
    auto* panel = find(item, "landscapeMovementsPanel");
    ASSERT_TRUE(panel);
    // Half of 844: the panel starts at 422 and fills the other 422.
    EXPECT_EQ(panel->x(), 422);
    EXPECT_EQ(panel->width(), 422);
    // Checked at the end to catch warnings raised by the later stages, after the check made at
    // load.
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

} // namespace

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Support/QmlTesting.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"

namespace {

// The home screen's parts that are not on screen (the sheets, the movements list below the
// fold) wait while the view holds them, as it does during the app's launch.
class DashboardHeldPartsTest : public FinanceDashboardFixture {
protected:
    // Portrait and shorter than the header: the list under it is below the fold.
    testing_support::QmlLoadResult loadHeld(FinanceDashboardViewModel& screen)
    {
        auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) }, { QStringLiteral("holdOffscreenParts"), true } });
        if (auto* root = qobject_cast<QQuickItem*>(result.object.get()))
            root->setSize(QSizeF(150, 200));
        settle();
        return result;
    }
    static bool has(QQuickItem* root, const char* name) { return testing_support::findItem(root, QString::fromLatin1(name)) != nullptr; }
};

TEST_F(DashboardHeldPartsTest, HeldPartsWaitForTheReleaseUnlessTheListComesIntoView)
{
    auto& screen = makeScreen();
    auto result = loadHeld(screen);
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* root = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(root);
    ASSERT_GE(screen.dataVersion(), 1) << "the figures are in while the parts wait";
    ASSERT_FALSE(screen.frame()->isHorizontal());
    EXPECT_TRUE(has(root, "heroAmount"));
    ASSERT_GT(testing_support::findItem(root, QStringLiteral("darkHeaderSlot"))->height(), root->height());
    EXPECT_FALSE(has(root, "sectionsList")) << "below the fold";
    EXPECT_FALSE(has(root, "dashboardSheets"));

    // Tall enough that the list's top shows: it is built at once; the sheets still wait.
    root->setHeight(5000);
    settle();
    EXPECT_TRUE(has(root, "sectionsList"));
    EXPECT_FALSE(has(root, "dashboardSheets"));

    // Shorter again: the built list stays; the release builds the sheets.
    root->setHeight(200);
    settle();
    EXPECT_TRUE(has(root, "sectionsList"));
    root->setProperty("holdOffscreenParts", false);
    settle();
    EXPECT_TRUE(has(root, "dashboardSheets"));
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

TEST_F(DashboardHeldPartsTest, TheReleaseBuildsTheListBelowTheFoldAndTheSheets)
{
    auto& screen = makeScreen();
    auto result = loadHeld(screen);
    auto* root = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(root);
    EXPECT_FALSE(has(root, "sectionsList"));
    // A sheet asked for while the sheets wait opens once they are built.
    screen.presentation()->setAccountConfig(AccountConfig(QStringLiteral("Ahorro"), AccountType::digital));
    screen.notifyPresentationChanged();
    settle();
    EXPECT_FALSE(has(root, "dashboardSheets"));
    root->setProperty("holdOffscreenParts", false);
    settle();
    EXPECT_TRUE(has(root, "sectionsList"));
    EXPECT_TRUE(has(root, "dashboardSheets"));
    auto* presenter = testing_support::findItem(root, QStringLiteral("sheetPresenter"));
    ASSERT_TRUE(presenter);
    EXPECT_TRUE(presenter->property("presented").toBool());
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

} // namespace

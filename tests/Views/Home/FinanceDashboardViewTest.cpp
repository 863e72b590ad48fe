/*
 * Loads the home screen's QML root over a real view-model and checks that what the items show
 * agrees with the view-model and the engine. Each test builds a screen, loads the root through the
 * shared fixture subclass, then finds items by object name and reads their properties. State is
 * changed from C++, and settle() runs before the QML side is read again, so that pending updates
 * have been delivered.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Support/QmlTesting.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"

namespace {

class FinanceDashboardViewTest : public FinanceDashboardFixture {
protected:
    // The home screen's root over `screen`, loaded offscreen and settled.
    testing_support::QmlLoadResult loadRoot(FinanceDashboardViewModel& screen)
    {
        // The view-model goes in as a plain QObject pointer, so the screen has to outlive the
        // loaded root.
        auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
        settle();
        return result;
    }
};

TEST_F(FinanceDashboardViewTest, LoadsAndShowsTheEngineHeadline)
{
    auto& screen = makeScreen();
    auto result = loadRoot(screen);
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    // Exactly one computation is expected from load and settle together; a second one would raise
    // the version to 2 and stop the test here.
    ASSERT_EQ(screen.dataVersion(), 1) << "the root's appearance computes the figures";

    const DashboardCalculationResult expected = engineResult(screen);
    // A zero headline could match a view that never received its figures, so the comparisons below
    // need a non-zero amount.
    ASSERT_NE(expected.header.mainAmount, 0);

    auto* hero = result.object->findChild<QObject*>(QStringLiteral("heroAmount"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->property("amount").toString(), Currency::format(expected.header.mainAmount, screen.baseCurrencyCode()));
    EXPECT_DOUBLE_EQ(screen.headerFigures()->mainHeaderAmount(), expected.header.mainAmount);
    auto* title = result.object->findChild<QObject*>(QStringLiteral("heroTitle"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->property("text").toString().isEmpty());

    // The home tutorial overlay follows the view-model.
    auto* overlay = result.object->findChild<QObject*>(QStringLiteral("homeTutorialOverlay"));
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->property("active").toBool());
    screen.startHomeTutorial();
    settle();
    EXPECT_TRUE(overlay->property("active").toBool());
    screen.homeTutorialDismissed();
    settle();
    EXPECT_FALSE(overlay->property("active").toBool());
}

// While the context is behind the store, a notice covers the whole screen in place of figures
// read from nothing; it goes once the context has read the store again.
TEST_F(FinanceDashboardViewTest, ANoticeCoversTheScreenWhileTheDataIsNotShown)
{
    auto& screen = makeScreen();
    auto result = loadRoot(screen);
    ASSERT_TRUE(result.object);
    auto* notice = qobject_cast<QQuickItem*>(result.object->findChild<QObject*>(QStringLiteral("dataNotShownNotice")));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isVisible());
    {
        // A separate context writes the row, so the screen's own context can learn of it only by
        // merging from the store.
        auto writer = freshContext();
        writer->insert(new FinanceTransaction(QStringLiteral("Nuevo"), 30, at(2026, 6, 12), TransactionType::expense, nullptr,
            writer->fetch<FinanceAccount>().first()));
        ASSERT_TRUE(writer->save());
    }
    // Armed after the save and before settle(), so the merge that settle() lets run is the one
    // that fails, leaving the context behind the store.
    ModelContext::failNextMergeAfterRows(0);
    settle();
    ASSERT_TRUE(context().isBehindStore());
    auto* root = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(root);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_GT(notice->z(), 1000);
    EXPECT_EQ(notice->size(), root->size());
    const auto texts = notice->findChildren<QQuickItem*>();
    // findChildren searches recursively, so the count covers every nested item. Adding an item
    // inside the notice breaks this check and may change which one last() returns.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.last()->property("text").toString(), screen.dataNotShownMessage());
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, root, QStringLiteral("home-data-not-shown")));
    EXPECT_TRUE(notice->isVisible());
    // The notice must follow the root to the 390 by 844 size it has after the capture, not keep
    // the size it had at load.
    EXPECT_EQ(notice->size(), QSizeF(390, 844));

    // Passing -1 disarms the forced failure; the refresh on the next line can then succeed.
    ModelContext::failNextMergeAfterRows(-1);
    ASSERT_TRUE(context().refreshIfStoreChanged());
    settle();
    EXPECT_FALSE(notice->isVisible());
    // The three transactions include the row the writer saved, which shows that the notice went
    // because the data really arrived.
    EXPECT_EQ(screen.allTransactions().size(), 3);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// Searches the whole object tree below the root and returns null when no object has that name. The
// root itself must have loaded, so callers assert result.object first.
QObject* child(const testing_support::QmlLoadResult& result, const char* name)
{
    return result.object->findChild<QObject*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(FinanceDashboardViewTest, RootLayersFollowTheNavigationState)
{
    auto& screen = makeScreen();
    auto result = loadRoot(screen);
    EXPECT_QML_LOADS_CLEANLY(result);
    ASSERT_TRUE(result.object);
    auto* toolbar = child(result, "rootToolbar");
    auto* title = child(result, "toolbarTitle");
    auto* collapse = child(result, "collapseCardsButton");
    auto* backdrop = child(result, "editorBackdrop");
    auto* simulation = child(result, "simulationSheetSlot");
    // Stops on a missing or renamed item before any of these pointers is dereferenced.
    ASSERT_TRUE(toolbar && title && collapse && backdrop && simulation);

    // Portrait, cards stacked, header not sticky: no title, no card buttons.
    EXPECT_FALSE(title->property("visible").toBool());
    EXPECT_FALSE(collapse->property("visible").toBool());

    QQuickWindow window;
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    screen.frame()->setShowExpandedCards(true);
    // The flag is set on the frame object, and the signal is emitted by hand on the screen to
    // announce it.
    emit screen.stateChanged();
    settle();
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home_root_expanded_cards")));
    screen.presentation()->setTransactionConfig(TransactionConfig { .type = TransactionType::expense, .amount = 10, .title = QStringLiteral("Taxi") });
    screen.notifyPresentationChanged();
    // Requests the simulation sheet while the transaction editor's config is still set, so both
    // presentations are pending when the layers are checked.
    screen.presentation()->setShowSimulationSheet(true);
    screen.notifyPresentationChanged();
    settle();
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Cuentas"));
    EXPECT_TRUE(collapse->property("visible").toBool());
    EXPECT_TRUE(backdrop->property("visible").toBool());
    EXPECT_FALSE(simulation->property("active").toBool()) << "no simulation screen is given yet";

    // Landscape hides the navigation bar.
    item->setSize(QSizeF(844, 390));
    // Only the root's size is changed: 844 wide by 390 high has to reach the frame state through
    // the view, since the test never sets isHorizontal itself.
    settle();
    EXPECT_TRUE(screen.frame()->isHorizontal());
    EXPECT_FALSE(toolbar->property("visible").toBool());
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
}

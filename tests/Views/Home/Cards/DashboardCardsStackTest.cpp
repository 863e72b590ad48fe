/*
 * Checks that the stack of account cards on the dashboard and the screen's view model stay in
 * step. The controller ties the two together: a pan or tap on the stack changes the screen's
 * selection, and changes made on the screen come back to the stack. Both express the selection as
 * a progress value, where -1 stands for all accounts and 0 for the first card. Menu actions go on
 * through the screen to the sheets controller, which presents the matching sheet.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Platform/PowerState.h"
#include "Support/QmlTesting.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Home/Cards/DashboardCardsStackController.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Sheets/DashboardSheetsController.h"
#include "Views/WalletCards/WalletCardsServices.h"

namespace {

// Members are destroyed in reverse order, so the controller goes before the power state and the
// services declared above it, which it was handed in SetUp().
class DashboardCardsStack : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        ServicesLookup::hand(cards, power);
        walletCardsServices.mediumImpact = [this] { ++haptics; };
        cards.stack()->setServices(walletCardsServices);
    }
    PowerState power;
    WalletCardsServices walletCardsServices;
    DashboardCardsStackController cards;
    DashboardSheetsController sheets;
    int haptics = 0;
};

} // namespace

TEST_F(DashboardCardsStack, TheStackShowsTheScreensAccountsAndMovesItsSelection)
{
    auto& screen = showWith(cards);
    WalletCardsPreviewModel& stack = *cards.stack();
    ASSERT_EQ(stack.cardCount(), screen.accountCount());
    ASSERT_GT(stack.cardCount(), 0);
    EXPECT_EQ(stack.accounts(), screen.sortedDashboardAccounts());
    // Noted before the first gesture, so that a later comparison shows whether moving the
    // selection rebuilt the card faces.
    const int builds = stack.faceBuilds();

    // A pan of the stack selects the account on the screen; the screen's own changes come back.
    stack.panBegan({ -10, 0 }, {});
    // A pan has to pass through began, changed and ended. finishAnimations() then completes the
    // movement at once, so the result can be read without waiting.
    stack.panChanged({ -250, 0 }, {});
    stack.panEnded({ -250, 0 }, {});
    stack.finishAnimations();
    settle();
    EXPECT_DOUBLE_EQ(screen.carouselProgress(), 0);
    EXPECT_EQ(screen.activeDashboardAccount(), screen.sortedDashboardAccounts().first());
    EXPECT_EQ(haptics, 1);
    screen.setCarouselProgress(-1);
    EXPECT_DOUBLE_EQ(stack.carouselProgress(), -1);
    // Selecting moves no figures: the faces were not built again.
    EXPECT_EQ(stack.faceBuilds(), builds);

    // The front card's tap opens the card lists; a list tap closes them on that card.
    stack.cardTapped(0);
    EXPECT_TRUE(screen.frame()->showExpandedCards());
    EXPECT_TRUE(stack.showExpandedCards());
    // The same call with a different meaning: with the lists open, the tap picks card 0 and closes
    // them. It first opened them from all accounts, and with card 0 in front and the lists closed
    // it will lead back to -1.
    stack.cardTapped(0);
    stack.finishAnimations();
    EXPECT_FALSE(screen.frame()->showExpandedCards());
    EXPECT_DOUBLE_EQ(screen.carouselProgress(), 0);
    // A tap on the account in front goes back to all accounts; the lists stay closed.
    stack.cardTapped(0);
    settle();
    EXPECT_FALSE(screen.frame()->showExpandedCards());
    EXPECT_DOUBLE_EQ(screen.carouselProgress(), -1);
    EXPECT_DOUBLE_EQ(stack.carouselProgress(), -1);
    EXPECT_EQ(screen.activeDashboardAccount(), nullptr);
    // The card after the one in front opens the lists, and "‹" closes them back to all accounts.
    screen.setCarouselProgress(0);
    ASSERT_GE(screen.sortedDashboardAccounts().size(), 2);
    stack.cardTapped(1);
    EXPECT_TRUE(screen.frame()->showExpandedCards());
    screen.showAllAccounts();
    settle();
    EXPECT_FALSE(stack.showExpandedCards());
    EXPECT_DOUBLE_EQ(stack.carouselProgress(), -1);

    // A sheet on the screen stops the tilt.
    EXPECT_TRUE(stack.isMotionAllowed());
    screen.presentation()->setShowingAddAccount(true);
    screen.notifyPresentationChanged();
    EXPECT_FALSE(stack.isMotionAllowed());
}

TEST_F(DashboardCardsStack, TheCardMenuOpensTheDiscrepancyCheckAndTheEditor)
{
    auto& screen = showWith(cards);
    sheets.setScreen(&screen);
    settle();
    // The position is looked up because the screen sorts the accounts. A missing account would
    // give -1, which the check below stops before it is used as an index.
    const int index = int(screen.sortedDashboardAccounts().indexOf(debit));
    ASSERT_GE(index, 0);
    cards.stack()->detectDiscrepancy(index);
    settle();
    ASSERT_EQ(sheets.presentedSheet(), QStringLiteral("accountForDiscrepancy"));
    auto* detector = qobject_cast<BalanceDiscrepancyDetectorViewModel*>(sheets.editor());
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->accountName(), debit->name);
    // Ends the first sheet before the second is asked for; the detector isn't touched after this
    // point.
    detector->cancel();
    settle();

    cards.stack()->editAccount(index);
    settle();
    EXPECT_EQ(screen.presentation()->accountToEdit(), debit);
    EXPECT_EQ(sheets.presentedSheet(), QStringLiteral("accountToEdit"));
}

TEST_F(DashboardCardsStack, TheHostedStackLoadsOffscreen)
{
    makeScreen();
    // The screen is brought up and settled before loading, so the accounts are there when the QML
    // creates its cards.
    vm->appear();
    settle();
    auto loaded = testing_support::loadQml(QStringLiteral("Home/DashboardCardsCarousel.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) }, { QStringLiteral("width"), 390 } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // Only a width is passed in, so this height has to come from the component itself.
    EXPECT_DOUBLE_EQ(item->implicitHeight(), 216);
    EXPECT_NE(testing_support::findItem(item, QStringLiteral("accountCard0")), nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("home-cards-carousel")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

#include <memory>

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Platform/AppSettings.h"
#include "Gui/OnboardingJourney.h"
#include "Support/GuiDriver.h"
#include "Support/NewUserFixture.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardFrameState.h"

using testing_support::GuiDriver;

namespace {

// A new user's first week (its risk alert shown on the home) with the home tour to come.
class HomeTourJourney : public NewUserFixture {
protected:
    void openWindow(bool seenTour, const QString& basis)
    {
        gui = std::make_unique<GuiDriver>(GuiDriver::Options { .completedOnboarding = true, .seenHomeTutorial = seenTour });
        settings.setDashboardAccountingBasis(basis);
        // The pending section's own tip, which may follow the tour, is not what these walk.
        settings.setValue(AppSettings::Key::hasSeenPendingSectionTutorial, true);
        build(gui->store());
        ASSERT_TRUE(gui->store().save());
        gui->open();
    }
    FinanceDashboardViewModel* home() const { return gui->homeScreen(); }
    QString basis() const { return settings.dashboardAccountingBasis(); }
    bool touring() const { return home() && home()->showingHomeTutorial(); }

    // The tour's card, once it has come to rest on the shown step.
    QQuickItem* restingCard() const
    {
        GuiDriver::settle(900);
        return gui->item(QStringLiteral("tutorialCard"));
    }

    // At the step about the account cards the ring lies on the drawn cards: it holds every
    // card drawn in the window, and is not more than a margin wider or taller than they are.
    void expectRingOnTheCards()
    {
        QQuickItem* ring = gui->item(QStringLiteral("tutorialRing"));
        ASSERT_NE(ring, nullptr);
        QRectF cards;
        const QRectF window(QPointF(0, 0), QSizeF(gui->window()->size()));
        for (QQuickItem* item : GuiDriver::drawnInside(gui->item(QStringLiteral("walletCardsPreview")))) {
            if (!item->objectName().startsWith(QStringLiteral("accountCard")) && item->objectName() != QStringLiteral("addAccountCard"))
                continue;
            if (!testing_support::shownOnScreen(item))
                continue;
            cards = cards.united(GuiDriver::rect(item).intersected(window));
        }
        ASSERT_FALSE(cards.isEmpty()) << "no card is drawn";
        const QRectF at = GuiDriver::rect(ring);
        EXPECT_TRUE(at.adjusted(-1, -1, 1, 1).contains(cards)) << "ring " << at.x() << "," << at.y() << " " << at.width() << "x"
                                                               << at.height() << " cards " << cards.x() << "," << cards.y() << " "
                                                               << cards.width() << "x" << cards.height();
        EXPECT_LE(at.width(), cards.width() + 24);
        EXPECT_LE(at.height(), cards.height() + 24);
    }

    std::unique_ptr<GuiDriver> gui;
};

} // namespace

// The tour offered on the first visit walks its four steps by "Siguiente" (each click moves on
// one step and opens nothing under the card), frames the account cards at its third, and ends
// on "Dinero en mano", where the person started, although its last step showed "Compromisos".
TEST_F(HomeTourJourney, TheTourEndsOnTheBasisThePersonStartedIn)
{
    openWindow(false, QStringLiteral("Caja"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return touring(); }, 5000)) << "the tour did not start";
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        QQuickItem* card = restingCard();
        gui->screenshot(QStringLiteral("home-tour-%1").arg(step));
        ASSERT_NE(card, nullptr);
        if (step == 2)
            expectRingOnTheCards();
        if (step == 3) {
            EXPECT_EQ(basis(), QStringLiteral("Devengado")) << "the last step shows the commitments";
        }
        QQuickItem* next = gui->item(QStringLiteral("tutorialNext"));
        ASSERT_NE(next, nullptr);
        gui->click(next);
        GuiDriver::settle(400);
        EXPECT_FALSE(home()->frame()->showExpandedCards()) << "the click opened the cards' list under the tour";
    }
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !touring(); })) << "the tour did not end";
    GuiDriver::settle(600);
    EXPECT_EQ(basis(), QStringLiteral("Caja"));
}

// Replayed from Ajustes › Tutorial de Uso with the home in "Compromisos" and the wallet
// purchases' banner shown: each click on the card's "Siguiente" moves on one step and reaches nothing under the
// card (the cards' list does not open, no sheet comes up); the third step frames the cards and
// the tour ends on "Compromisos" again.
TEST_F(HomeTourJourney, AReplayedTourTakesItsClicksAndFramesTheCards)
{
    openWindow(true, QStringLiteral("Devengado"));
    FinanceDashboardViewModel* screen = home();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(gui->waitForItem(QStringLiteral("cardsCarouselSlot"), 5000), nullptr);

    gui->click(gui->waitForItem(QStringLiteral("tabButton4")));
    ASSERT_NE(gui->waitForItem(QStringLiteral("settingsScroll")), nullptr);
    GuiDriver::settle(400);
    QQuickItem* row = testing_support::wheelIntoReach(*gui, QStringLiteral("settingsScroll"),
        [&] { return gui->item(QStringLiteral("tutorialRow")); });
    ASSERT_NE(row, nullptr);
    gui->click(row);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return touring(); }, 5000)) << "the tour did not start again";

    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        QQuickItem* card = restingCard();
        gui->screenshot(QStringLiteral("home-tour-replay-%1").arg(step));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(screen->homeTutorialStepInt(), step);
        if (step == 2)
            expectRingOnTheCards();
        QQuickItem* next = gui->item(QStringLiteral("tutorialNext"));
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(testing_support::reachable(*gui, next));
        gui->click(next);
        GuiDriver::settle(500);
        EXPECT_FALSE(screen->frame()->showExpandedCards()) << "the click opened the cards' list under the tour";
        EXPECT_EQ(gui->item(QStringLiteral("sheetFrame")), nullptr) << "the click opened a sheet under the tour";
    }
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !touring(); })) << "the tour did not end";
    GuiDriver::settle(600);
    EXPECT_EQ(basis(), QStringLiteral("Devengado"));
    EXPECT_TRUE(gui->warnings().isEmpty()) << gui->warnings().join('\n').toStdString();
}

// On the first start the home tour waits behind the onboarding's cover; one click on its last
// "Comenzar" closes the cover and the tour comes up at its first step, where it stays until
// the person moves on.
TEST(HomeTourFirstStart, OneClickOnComenzarStartsTheTourAtItsFirstStep)
{
    GuiDriver gui(GuiDriver::Options { .completedOnboarding = false, .seenHomeTutorial = false });
    gui.engine().settings().setValue(AppSettings::Key::hasSeenPendingSectionTutorial, true);
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("welcomePage")), nullptr);
    // No tour runs behind the cover, where the clicks on its pages would move it on.
    const auto touring = [&] { return gui.homeScreen() && gui.homeScreen()->showingHomeTutorial(); };
    for (const char* button : { "takeControlButton", "startChoiceContinue", "accountsContinue", "budgetsContinue",
             "objectivesContinue", "recurringFinish" }) {
        onboarding_journey::tap(gui, QString::fromLatin1(button));
        EXPECT_FALSE(touring()) << "the tour started behind the onboarding, at " << button;
    }
    ASSERT_EQ(onboarding_journey::stepText(gui), QStringLiteral("Paso 7 de 7"));
    onboarding_journey::tap(gui, QStringLiteral("summaryFinish"));
    FinanceDashboardViewModel* home = nullptr;
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        home = gui.homeScreen();
        return home && home->showingHomeTutorial();
    }, 8000)) << "the tour did not start";
    // Once the tour and the home behind it have come to rest, it still shows its first step.
    GuiDriver::settle(1500);
    gui.screenshot(QStringLiteral("home-tour-first-start"));
    EXPECT_TRUE(home->showingHomeTutorial());
    EXPECT_EQ(home->homeTutorialStepInt(), 0);
    ASSERT_NE(gui.waitForItem(QStringLiteral("tutorialCard")), nullptr);
    EXPECT_NE(gui.itemWithText(QStringLiteral("Paso 1 de 4")), nullptr);
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Paso 4 de 4 • Modo Compromisos")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

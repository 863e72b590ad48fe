/*
 * Drives the dashboard's navigation controller through notifications, toolbar calls and screen
 * state, and checks what opens, closes or is posted back. A post first acts on the screen at once;
 * detail links then leave a delayed step in a manual scheduler, which the tests run by hand to
 * look at the screen before and after the delay. Assistant texts go to a recording router whose
 * effect can change the screen before the command finishes. The fixture connects these parts, and
 * a second receiver handles the basis texts on the same screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QGuiApplication>

#include "Models/AppLinkParser.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/DashboardCommandRouter.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Sheets/DashboardBasisHandOff.h"
#include "Views/Home/Sheets/DashboardNavigationController.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

namespace N = ShellNotifications;

// Delayed steps wait here until the test runs them.
struct ManualScheduler {
    struct Step {
        int ms;
        std::function<void()> run;
    };
    QList<Step> steps;
    // The returned function captures this scheduler by pointer, so the scheduler must stay in
    // place for as long as the controller may schedule. It keeps the requested delay beside the
    // step without waiting for it.
    DashboardNavigationController::Scheduler function()
    {
        return [this](int ms, std::function<void()> step) { steps.append({ ms, std::move(step) }); };
    }
    QList<int> delays() const
    {
        QList<int> out;
        for (const Step& s : steps)
            out.append(s.ms);
        return out;
    }
    void runAll()
    {
        // Takes the list out before running anything. A step that schedules another one then
        // appends to the emptied list and not to the one being walked, and the new step waits for
        // the next runAll().
        const QList<Step> due = std::exchange(steps, {});
        for (const Step& s : due)
            s.run();
    }
};

// The assistant's router is not part of this app yet: this one records its calls and runs a
// test-chosen effect on the screen before it finishes.
class RecordingRouter final : public DashboardCommandRouter {
public:
    QStringList commands;
    QStringList followUps;
    std::function<void(DashboardState&)> effect;
    // Runs entirely inside the call: the transcript is recorded as received, the effect changes
    // the screen, and done() comes last. The order matters, because the code behind done() has to
    // find the screen as the command left it when it decides whether to post the tab switch.
    void handleVoiceCommand(DashboardState& screen, const QString& transcript, std::function<void()> done) override
    {
        commands.append(transcript);
        if (effect)
            effect(screen);
        done();
    }
    // Both kinds of follow-up land in one list, so a test sees the prompt but not which of the two
    // calls delivered it.
    void handleFloatingChatFollowUp(DashboardState&, const QString& prompt) override { followUps.append(prompt); }
    void sendFollowUpFromDashboardCard(DashboardState&, const QString& prompt) override { followUps.append(prompt); }
    void openDashboardSessionInChats(DashboardState&) override {}
};

class DashboardNavigationControllerTest : public FinanceDashboardFixture {
protected:
    // The base set-up runs first because the accounts, the context and the board are used right
    // after it. The scheduler is handed over before the screen is attached, so no step can be
    // scheduled without it, and the hand-off is given the screen only once showWith() has returned
    // it.
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
        // Only this card gets a payment day; the second credit card stays without one so that the
        // simulation list has something to leave out.
        card->paymentDay = 12;
        cardWithoutDay = add(new FinanceAccount(QStringLiteral("Plata"), AccountType::credit, 0));
        ASSERT_TRUE(context().save());
        // Registered with an empty name and filtered in the callback, so both names go into one
        // list in the order they were posted. Tests compare that order, not just which names
        // appeared.
        recorder = board.addObserver(QString(), [this](const Notification& n) {
            if (n.name == N::aiAssistantCommandFinished || n.name == N::switchToDashboardTab)
                posted.append(n.name);
        });
        navigation = std::make_unique<DashboardNavigationController>();
        navigation->setScheduler(scheduler.function());
        screen = &showWith(*navigation);
        screen->setCommandRouter(&router);
        // The root's other receiver, of the basis texts.
        basisHandOff.setScreen(screen);
    }
    void TearDown() override
    {
        // Detaches the receivers before the base tears down the screen's surroundings: first the
        // hand-off lets go of the screen, then the controller and the recorder are destroyed.
        basisHandOff.setScreen(nullptr);
        navigation.reset();
        recorder.reset();
        FinanceDashboardFixture::TearDown();
    }
    // Several tests read the recorded names or the screen straight after this returns, so they
    // depend on the board calling its observers within post(). Effects that come through change
    // signals still need settle().
    void post(const QString& name, const QVariant& object = {}, const QVariantMap& info = {})
    {
        board.post(name, object, info);
    }
    // Some of everything a return to the root closes.
    void openThings()
    {
        screen->presentation()->setShowingCategoryExpenses(true);
        screen->presentation()->setShowingBudgets(true);
        screen->presentation()->setShowSimulationSheet(true);
        screen->presentation()->setShowingAlertsModal(true);
        screen->search()->setSearchText(QStringLiteral("taco"));
        screen->setCarouselProgress(1);
        screen->notifyPresentationChanged();
        settle();
    }
    // A carousel progress of -1 is the home position, while 0 and up are account indexes.
    // openThings() moves it to 1, so a return to the root has to bring it back from 1 to -1 as
    // well as close the four presentations and empty the search.
    bool atRoot() const
    {
        return !screen->presentation()->showingCategoryExpenses() && !screen->presentation()->showingBudgets() && !screen->presentation()->showSimulationSheet()
            && !screen->presentation()->showingAlertsModal() && screen->search()->searchText().isEmpty() && screen->carouselProgress() == -1;
    }

    FinanceAccount* card = nullptr;
    FinanceAccount* cardWithoutDay = nullptr;
    // Declared before navigation, as the router is, so that both are destroyed after the
    // controller that calls into them.
    ManualScheduler scheduler;
    RecordingRouter router;
    QStringList posted;
    ObserverToken recorder;
    std::unique_ptr<DashboardNavigationController> navigation;
    DashboardBasisHandOff basisHandOff;
    FinanceDashboardViewModel* screen = nullptr;
};

} // namespace

// The thirteen notifications the root listens to, one row each (plus the mended cases).
TEST_F(DashboardNavigationControllerTest, ReceiversActOnTheirNotifications)
{
    const QString debitId = Text::uuidString(debit->id);
    const QString cardId = Text::uuidString(card->id);
    const double inWindow = at(2026, 3, 5).timeIntervalSince1970();
    // One row is one notification: arrange prepares the screen, act posts, and check runs after
    // the delayed steps. Anything that must hold before the delay has to be tested inside act,
    // since check comes too late for it.
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Row rows[] = {
        { "app resigns active: assistant input closes", [&] {
             screen->assistant()->setShowingAIKeyboardInput(true);
             screen->assistant()->setKeyboardRainbowVisible(true); },
            [&] {
                // Emitting the signal doesn't change the application's real state, so the receiver
                // can go only by the argument. Active comes first to make Inactive a change from a
                // known state.
                emit qApp->applicationStateChanged(Qt::ApplicationActive);
                emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            },
            [&] {
                EXPECT_FALSE(screen->assistant()->showingAIKeyboardInput());
                EXPECT_FALSE(screen->assistant()->isKeyboardRainbowVisible());
            } },
        { "budgets from a widget replace category expenses, sheets stay", [&] { openThings(); screen->presentation()->setShowingBudgets(false); },
            [&] { post(N::openBudgetsFromWidget); },
            [&] {
                // The arrange step turned budgets off again after openThings(), so this can only
                // be true because of the notification. The alerts sheet and carousel position 1
                // must survive, which sets this apart from a return to the root.
                EXPECT_TRUE(screen->presentation()->showingBudgets());
                EXPECT_FALSE(screen->presentation()->showingCategoryExpenses());
                EXPECT_TRUE(screen->presentation()->showingAlertsModal());
                EXPECT_EQ(screen->carouselProgress(), 1);
            } },
        { "account from search: carousel moves to it", [&] { openThings(); },
            [&] { post(N::openAccountFromSpotlight, debitId.toLower()); },
            [&] {
                EXPECT_FALSE(screen->presentation()->showingBudgets());
                // The carousel position is the account's index in the sorted list, so the first
                // account would be at 0. The id was posted in lower case and still has to match.
                EXPECT_EQ(screen->carouselProgress(), double(screen->sortedDashboardAccounts().indexOf(debit)));
            } },
        { "account from a widget not listed yet waits as pending", [] {},
            [&] { post(N::openAccountFromWidget, Text::uuidString(QUuid::createUuid())); },
            [&] { EXPECT_TRUE(screen->pendingTargetAccountId().has_value()); } },
        { "select account: user-info id when there is no object", [] {},
            [&] { post(N::selectAccountInDashboard, {}, { { QStringLiteral("accountId"), debitId } }); },
            [&] { EXPECT_EQ(screen->carouselProgress(), double(screen->sortedDashboardAccounts().indexOf(debit))); } },
        { "dismiss account detail returns to root", [&] { openThings(); }, [&] { post(N::dismissAccountDetail); },
            [&] { EXPECT_TRUE(atRoot()); } },
        { "reset selected account returns to root", [&] { openThings(); }, [&] { post(N::resetSelectedAccount); },
            [&] { EXPECT_TRUE(atRoot()); } },
        { "reset to root returns to root", [&] { openThings(); }, [&] { post(N::resetDashboardToRoot); },
            [&] { EXPECT_TRUE(atRoot()); } },
        { "basis texts: accrual switches, stored names do not", [] {},
            [&] {
                // The loop has just set the basis to cash, so accrual at the end proves that the
                // first text switched it and the second left it alone.
                post(N::setAccountingBasis, QStringLiteral("accrual"));
                post(N::setAccountingBasis, QStringLiteral("Caja"));
            },
            [&] { EXPECT_EQ(screen->basis(), AccountingBasis::accrual); } },
        { "card statement opens after the delay, on the link's month", [&] { openThings(); },
            [&] {
                post(N::openTDCPaymentBreakdown, {},
                    { { QStringLiteral("accountId"), cardId.toLower() }, { QStringLiteral("dateTimestamp"), inWindow } });
                // Closing happens as the link arrives, but opening is only queued: one step with
                // the detail delay is waiting and no card is selected yet. The loop's runAll()
                // then opens the statement for check.
                EXPECT_TRUE(atRoot());
                EXPECT_FALSE(screen->details()->selectedTDCPaymentBreakdown().has_value()) << "not before the delay";
                EXPECT_EQ(scheduler.delays(), QList<int> { DashboardNavigationController::detailOpenDelayMs });
            },
            [&] {
                ASSERT_TRUE(screen->details()->selectedTDCPaymentBreakdown().has_value());
                EXPECT_EQ(screen->details()->selectedTDCPaymentBreakdown()->account, card);
                EXPECT_EQ(screen->selectedMonth(), monthStart()) << "the screen keeps its own month";
            } },
        { "movement detail by lower-case id", [] {},
            [&] { post(N::openTransactionDetail, Text::uuidString(lunch->id).toLower()); },
            [&] { EXPECT_EQ(screen->details()->selectedTransaction(), lunch); } },
        { "assistant command that leaves an editor open brings the home tab forward", [&] {
            router.effect = [](DashboardState& s) { s.presentation()->setTransactionConfig(TransactionConfig { .type = TransactionType::expense, .amount = 50, .title = QStringLiteral("Café") }); }; },
            [&] { post(N::executeAIAssistantCommand, QStringLiteral("  gasté 50 en café ")); },
            [&] {
                EXPECT_EQ(router.commands, QStringList { QStringLiteral("  gasté 50 en café ") }) << "handed on untrimmed";
                // The finish is posted before the tab switch, and the switch is there because the
                // effect left a transaction editor open.
                EXPECT_EQ(posted, (QStringList { N::aiAssistantCommandFinished, N::switchToDashboardTab }));
            } },
        { "floating chat follow-up goes to the router, nothing is posted", [] {},
            [&] { post(N::sendFloatingChatMessage, QStringLiteral("¿y el mes pasado?")); },
            [&] {
                EXPECT_EQ(router.followUps, QStringList { QStringLiteral("¿y el mes pasado?") });
                EXPECT_TRUE(posted.isEmpty());
            } },
    };
    // All rows share one screen. Each round therefore goes home, sets cash, runs steps left by the
    // row before, and only then clears the recordings, so nothing posted by that clean-up counts
    // for the new row. The effect is dropped too, or one row's editor would open in the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        screen->dismissToHomeDashboard();
        screen->setBasis(AccountingBasis::cash);
        settle();
        scheduler.runAll();
        posted.clear();
        router.commands.clear();
        router.followUps.clear();
        router.effect = nullptr;
        row.arrange();
        row.act();
        settle();
        scheduler.runAll();
        // The first settle() handles changes made by the notification, this one those made by the
        // delayed steps.
        settle();
        row.check();
    }
}

TEST_F(DashboardNavigationControllerTest, StatementLinksOpenOnlyACreditCardOnADateInsideTheLinkWindow)
{
    const QString cardId = Text::uuidString(card->id);
    struct Case {
        const char* name;
        QVariantMap info;
        bool opens;
    };
    const auto withDate = [&](const QVariant& date) {
        return QVariantMap { { QStringLiteral("accountId"), cardId }, { QStringLiteral("dateTimestamp"), date } };
    };
    // The window includes its far end: latestLinkDate opens and one second more does not, nor does
    // -1. A date of the wrong type is treated as missing and the card still opens, whereas a
    // numeric date out of range, infinite or NaN rejects the whole link.
    const Case cases[] = {
        { "no date: the screen's month", { { QStringLiteral("accountId"), cardId } }, true },
        { "far end of the window", withDate(AppLinkParser::latestLinkDate), true },
        { "date as text counts as absent", withDate(QStringLiteral("1700000000")), true },
        { "past the window", withDate(AppLinkParser::latestLinkDate + 1), false },
        { "before 1970", withDate(-1.0), false },
        { "not finite", withDate(std::numeric_limits<double>::infinity()), false },
        { "not a number", withDate(std::nan("")), false },
        { "a debit account", { { QStringLiteral("accountId"), Text::uuidString(debit->id) } }, false },
        { "unknown account", { { QStringLiteral("accountId"), Text::uuidString(QUuid::createUuid()) } }, false },
        { "id not a UUID", { { QStringLiteral("accountId"), QStringLiteral("oro") } }, false },
        { "no user info", {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->dismissToHomeDashboard();
        // Opened again for each case so that even a rejected link, such as one with no user info,
        // is seen to close it.
        screen->presentation()->setShowSimulationSheet(true);
        settle();
        post(N::openTDCPaymentBreakdown, {}, c.info);
        EXPECT_FALSE(screen->presentation()->showSimulationSheet()) << "every link returns to the root";
        scheduler.runAll();
        EXPECT_EQ(screen->details()->selectedTDCPaymentBreakdown().has_value(), c.opens);
    }

    // A card deleted before the delayed step opens nothing.
    post(N::openTDCPaymentBreakdown, {}, { { QStringLiteral("accountId"), cardId } });
    // The link was accepted while the card still existed, so the account has to be checked again
    // when the delayed step runs. The test doesn't touch the card pointer after this.
    context().remove(card);
    ASSERT_TRUE(context().save());
    settle();
    scheduler.runAll();
    EXPECT_FALSE(screen->details()->selectedTDCPaymentBreakdown().has_value());
}

TEST_F(DashboardNavigationControllerTest, MovementLinksMatchStoredMovementsThenOccurrences)
{
    // A text object that is not a UUID wins over a valid user-info id: nothing opens.
    post(N::openTransactionDetail, QStringLiteral("comida"), { { QStringLiteral("id"), Text::uuidString(lunch->id) } });
    scheduler.runAll();
    EXPECT_EQ(screen->details()->selectedTransaction(), nullptr);

    // The user-info id is read when there is no object.
    post(N::openTransactionDetail, {}, { { QStringLiteral("id"), Text::uuidString(lunch->id) } });
    scheduler.runAll();
    EXPECT_EQ(screen->details()->selectedTransaction(), lunch);

    // An occurrence of the shown period, by its own id: the occurrence detail opens.
    const auto& occurrences = screen->virtualTransactions();
    // Picks an occurrence that has a source movement; the test stops if the shown period holds
    // none.
    auto it = std::find_if(occurrences.begin(), occurrences.end(), [](const VirtualTransaction& v) { return v.originalTransaction; });
    ASSERT_NE(it, occurrences.end());
    // Its id, kept apart from the list the recompute may replace.
    const QString occurrence = it->id;
    post(N::openTransactionDetail, occurrence);
    EXPECT_EQ(screen->details()->selectedTransaction(), nullptr) << "the link closed the previous detail";
    scheduler.runAll();
    // Movement links take UUIDs only, and 36 is the length of one written without braces: 32 hex
    // digits and 4 hyphens. The test accepts either form of occurrence id: a UUID must open that
    // occurrence, any other id must open nothing.
    if (occurrence.size() == 36 && Text::parseUuid(occurrence)) {
        ASSERT_TRUE(screen->details()->selectedVirtualTransactionForDetail().has_value());
        EXPECT_EQ(screen->details()->selectedVirtualTransactionForDetail()->id, occurrence);
    } else {
        EXPECT_FALSE(screen->details()->selectedVirtualTransactionForDetail().has_value()) << "occurrence ids are not UUIDs";
    }

    // Two links within the delay: both items are set, in order.
    post(N::openTDCPaymentBreakdown, {}, { { QStringLiteral("accountId"), Text::uuidString(card->id) } });
    post(N::openTransactionDetail, Text::uuidString(rent->id));
    // The second link returns to the root as well, but it must not drop the step queued by the
    // first.
    EXPECT_EQ(scheduler.steps.size(), 2);
    scheduler.runAll();
    EXPECT_TRUE(screen->details()->selectedTDCPaymentBreakdown().has_value());
    EXPECT_EQ(screen->details()->selectedTransaction(), rent);
}

TEST_F(DashboardNavigationControllerTest, CommandsWithoutTextFinishAtOnceAndEachCommandReportsItself)
{
    // No object, a number, an empty string and blanks all count as no text. Each must still post
    // the finish exactly once, without reaching the router or switching tabs.
    for (const QVariant& object : { QVariant(), QVariant(7), QVariant(QString()), QVariant(QStringLiteral(" \n\t ")) }) {
        posted.clear();
        post(N::executeAIAssistantCommand, object);
        EXPECT_EQ(posted, QStringList { N::aiAssistantCommandFinished });
    }
    EXPECT_TRUE(router.commands.isEmpty());

    // A question opens nothing: only the finish.
    posted.clear();
    post(N::executeAIAssistantCommand, QStringLiteral("¿cuánto gasté?"));
    EXPECT_EQ(posted, QStringList { N::aiAssistantCommandFinished });

    // Budgets already pushed: the tab switch follows although this command opened nothing;
    // an account or objective editor left open does the same.
    const std::function<void(DashboardState&)> effects[] = {
        [](DashboardState& s) { s.presentation()->setShowingBudgets(true); },
        [](DashboardState& s) { s.presentation()->setAccountConfig(AccountConfig(QStringLiteral("Nu"), AccountType::debit)); },
        [](DashboardState& s) { s.presentation()->setObjectiveConfig(ObjectiveConfig(QStringLiteral("Viaje"), 1000)); },
    };
    for (const auto& effect : effects) {
        // Home and both editors are reset first; otherwise something left open by the previous
        // effect could cause the tab switch that this round is meant to prove.
        screen->dismissToHomeDashboard();
        screen->presentation()->setAccountConfig(std::nullopt);
        screen->presentation()->setObjectiveConfig(std::nullopt);
        router.effect = effect;
        posted.clear();
        post(N::executeAIAssistantCommand, QStringLiteral("abre presupuestos"));
        post(N::executeAIAssistantCommand, QStringLiteral("abre presupuestos"));
        // The second command finds the same thing already open and still reports in full, so two
        // commands give two names each, four in all.
        EXPECT_EQ(posted, (QStringList { N::aiAssistantCommandFinished, N::switchToDashboardTab, N::aiAssistantCommandFinished, N::switchToDashboardTab }));
    }

    // Follow-ups without text are dropped silently.
    post(N::sendFloatingChatMessage, QStringLiteral("   "));
    post(N::sendFloatingChatMessage);
    EXPECT_TRUE(router.followUps.isEmpty());
}

TEST_F(DashboardNavigationControllerTest, AnEditorWithUnsavedInputSurvivesALinkTheRestCloses)
{
    screen->presentation()->setTransactionConfig(TransactionConfig { .type = TransactionType::expense, .amount = 10, .title = QStringLiteral("Taxi") });
    screen->presentation()->setEditorHasUnsavedChanges(true);
    screen->presentation()->setShowingAlertsModal(true);
    screen->presentation()->setShowingBudgets(true);
    // Both kinds of link are tried, one to an account and one to the root. The unsaved flag
    // protects only the editor: alerts and budgets close as usual, and the backdrop stays as long
    // as the editor does.
    post(N::openAccountFromWidget, Text::uuidString(debit->id));
    post(N::resetDashboardToRoot);
    settle();
    EXPECT_TRUE(screen->presentation()->transactionConfig().has_value());
    EXPECT_TRUE(navigation->showsEditorBackdrop());
    EXPECT_FALSE(screen->presentation()->showingAlertsModal());
    EXPECT_FALSE(screen->presentation()->showingBudgets());

    // Without unsaved input the editor closes like any sheet.
    screen->presentation()->setEditorHasUnsavedChanges(false);
    post(N::dismissAccountDetail);
    EXPECT_FALSE(screen->presentation()->transactionConfig().has_value());
    EXPECT_FALSE(navigation->showsEditorBackdrop());
}

TEST_F(DashboardNavigationControllerTest, ToolbarFollowsCardsHeaderAndOrientation)
{
    struct Case {
        bool horizontal, expanded, sticky;
        QString title;
        bool mainToolbar, cardButtons, bar;
    };
    // Expanded cards decide the title and the buttons, so "Cuentas" wins even when the header is
    // sticky; a sticky header alone gives "Movimientos". Orientation affects only the bar, which
    // is hidden when the width is greater than the height, as with 844 by 390.
    const Case cases[] = {
        { false, false, false, QString(), true, false, true },
        { false, false, true, QStringLiteral("Movimientos"), true, false, true },
        { false, true, false, QStringLiteral("Cuentas"), false, true, true },
        { false, true, true, QStringLiteral("Cuentas"), false, true, true },
        { true, true, true, QStringLiteral("Cuentas"), false, true, false },
    };
    for (const Case& c : cases) {
        navigation->containerMeasured(c.horizontal ? 844 : 390, c.horizontal ? 390 : 844);
        screen->frame()->setShowExpandedCards(c.expanded);
        screen->frame()->setHeaderSticky(c.sticky);
        EXPECT_EQ(navigation->toolbarTitle(), c.title);
        EXPECT_EQ(navigation->showsMainToolbar(), c.mainToolbar);
        EXPECT_EQ(navigation->showsExpandedCardsButtons(), c.cardButtons);
        EXPECT_EQ(navigation->navigationBarVisible(), c.bar);
    }
    navigation->containerMeasured(500, 500);
    EXPECT_FALSE(navigation->isHorizontal()) << "a square is portrait";

    // Add account keeps the cards expanded; collapse brings the top controls back.
    screen->frame()->setShowExpandedCards(true);
    navigation->addAccount();
    EXPECT_TRUE(screen->presentation()->showingAddAccount());
    EXPECT_TRUE(navigation->showsExpandedCardsButtons());
    navigation->collapseCards();
    EXPECT_TRUE(navigation->showsMainToolbar());
}

TEST_F(DashboardNavigationControllerTest, ObserversReactToChangesOnly)
{
    int refreshes = 0;
    QObject::connect(navigation.get(), &DashboardNavigationController::returnedHome, [&] { ++refreshes; });

    // Search focus in portrait: cards collapse, the white section expands, focus comes back
    // 0.2 s later only while the search is still on.
    screen->frame()->setShowExpandedCards(true);
    screen->search()->setSearchActive(true);
    screen->search()->setSearchFocused(true);
    settle();
    EXPECT_FALSE(screen->frame()->showExpandedCards());
    EXPECT_TRUE(screen->frame()->isWhiteSectionExpanded());
    EXPECT_EQ(scheduler.delays(), QList<int> { DashboardNavigationController::searchFocusReassertDelayMs });
    // Focus is lost while the search is still active, so the waiting step has to set it again.
    screen->search()->setSearchFocused(false);
    settle();
    scheduler.runAll();
    EXPECT_TRUE(screen->search()->isSearchFocused());

    screen->search()->setSearchFocused(false);
    settle();
    // The search is switched off before the delayed steps run. Focus goes on and off once more so
    // that there is a change to react to, yet no step may bring it back.
    screen->search()->setSearchActive(false);
    screen->search()->setSearchFocused(true);
    settle();
    screen->search()->setSearchFocused(false);
    settle();
    scheduler.runAll();
    EXPECT_FALSE(screen->search()->isSearchFocused()) << "a cancelled search stays closed";

    // Landscape keeps the white section as it is.
    screen->frame()->setWhiteSectionExpanded(false);
    navigation->containerMeasured(844, 390);
    screen->search()->setSearchActive(true);
    screen->search()->setSearchFocused(true);
    settle();
    EXPECT_FALSE(screen->frame()->isWhiteSectionExpanded());

    // Assistant field losing focus with the bar hidden only clears the rainbow edge.
    navigation->setAIInputFocused(true);
    screen->assistant()->setKeyboardRainbowVisible(true);
    navigation->setAIInputFocused(false);
    EXPECT_FALSE(screen->assistant()->isKeyboardRainbowVisible());

    // Back from budgets refreshes once; switching screens through the widget does not.
    EXPECT_EQ(refreshes, 0);
    navigation->setShowingCategoryExpenses(true);
    settle();
    // Budgets take the place of category expenses, so a screen is still open and the count stays
    // at 0. Closing budgets leaves nothing behind it, which is the return home that raises it to
    // 1.
    post(N::openBudgetsFromWidget);
    settle();
    EXPECT_EQ(refreshes, 0);
    navigation->setShowingBudgets(false);
    settle();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DashboardNavigationControllerTest, SimulationCardsAreCreditCardsWithAPaymentDay)
{
    auto* loan = add(new FinanceAccount(QStringLiteral("Auto"), AccountType::loan, 0));
    // Each account left out fails one condition: the loan has a payment day but isn't a credit
    // card, and the second credit card has no day.
    loan->paymentDay = 5;
    ASSERT_TRUE(context().save());
    settle();
    EXPECT_EQ(navigation->simulationCards(), QList<FinanceAccount*> { card });

    // A return to the root closes the simulation sheet.
    navigation->setShowSimulationSheet(true);
    post(N::resetSelectedAccount);
    EXPECT_FALSE(navigation->showSimulationSheet());
}

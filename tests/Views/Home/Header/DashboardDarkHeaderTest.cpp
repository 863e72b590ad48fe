/*
 * Runs the dashboard's screen together with its header, hero, pending and summary controllers over
 * saved records, and loads the header's QML in a window. SetUp saves the records, then a test
 * makes a screen with makeScreen or hands a controller to showWith, which returns the screen it is
 * attached to. From there a test changes records, carousel position, basis or frame state and
 * reads the controllers again. Changes that need a recompute go through settle or
 * runPendingRecompute first, because cached figures do not follow a record by themselves. Counters
 * such as evaluations and ids or pointers of results tell a new computation from a stored one.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Platform/Text.h"
#include "Support/QmlTesting.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Header/DashboardHeroController.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Views/Home/Summary/DashboardSummaryCardsController.h"

namespace {

// The fixture's accounts plus a credit card with a monthly charge, a purchase waiting for a
// category review and a budget for food;
// now is 15 June 2026.
class DashboardDarkHeaderTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        // Goes first because the records below refer to food and debit, which come from the base
        // fixture.
        FinanceDashboardFixture::SetUp();
        // Stands in for the impact callback with a counter, so a test can tell how often an action
        // asked for it.
        dashboardServices.lightImpact = [this] { ++light; };
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        card->creditLimit = 20000;
        card->statementDay = 5;
        card->paymentDay = 25;
        card->colorHex = QStringLiteral("#AF52DE");
        // A monthly charge on the card from 20 June: waiting for confirmation in the period.
        auto* charge = add(new FinanceTransaction(QStringLiteral("Cine"), 300, at(2026, 6, 20), TransactionType::expense, food, card));
        charge->isFixed = true;
        // No category and the review flag together: this is the one movement behind the wallet
        // review count of 1, and it stays out of the category expenses.
        auto* review = add(new FinanceTransaction(QStringLiteral("Café"), 60, at(2026, 6, 14), TransactionType::expense, nullptr, debit));
        review->needsCategoryReview = true;
        // The limit of 1000 is the divisor of the budget progress: the lunch of 80 gives 0.08.
        add(new Budget(food, 1000));
        // A fatal failure here makes GoogleTest skip the test body, so no test reads figures from
        // records that were not saved.
        ASSERT_TRUE(context().save());
        settle();
    }
    void TearDown() override
    {
        FinanceDashboardFixture::TearDown();
    }
    static QQuickItem* find(QQuickItem* root, const char* name) { return testing_support::findItem(root, QString::fromLatin1(name)); }

    FinanceAccount* card = nullptr;
    // GoogleTest builds a new fixture object for each test, so the count starts at zero every
    // time.
    int light = 0;
};

} // namespace

// Item ids serve as the sign of caching: two reads with different ids were built separately, two
// reads with the same id came from one stored list. The data version tells which side of the first
// recompute the screen is on.
TEST_F(DashboardDarkHeaderTest, CategoryAndBudgetFiguresComeFromTheRecomputeOnceItRan)
{
    auto& screen = makeScreen();
    ASSERT_EQ(screen.dataVersion(), 0);
    // Before the first recompute every read computes afresh (new item ids each time).
    // Spent so far: the rent of 3 June (no category) and the lunch; the card's charge of 20 June
    // is still to come and the café waits for review.
    const auto first = screen.transactionsWidgetCategoryExpenses();
    // Has to be fatal, since the lines below index into the list.
    ASSERT_EQ(first.size(), 2);
    EXPECT_NE(first[0].id, screen.transactionsWidgetCategoryExpenses()[0].id);
    EXPECT_EQ(first[0].category, nullptr);
    EXPECT_DOUBLE_EQ(first[0].amount, 500);
    EXPECT_EQ(first[1].category, food);
    EXPECT_DOUBLE_EQ(first[1].amount, 80);
    EXPECT_DOUBLE_EQ(screen.totalBudgetedAmount(), 1000);
    EXPECT_DOUBLE_EQ(screen.totalBudgetSpentAmount(), 80);

    screen.appear();
    settle();
    ASSERT_EQ(screen.dataVersion(), 1);
    const auto cached = screen.transactionsWidgetCategoryExpenses();
    // Compares two separate calls, the same check that gave different ids before the recompute.
    EXPECT_EQ(cached[0].id, screen.transactionsWidgetCategoryExpenses()[0].id);
    EXPECT_DOUBLE_EQ(screen.totalBudgetSpentAmount(), 80);

    // An unsaved edit reaches no cached figure: nothing is worked out again on a read.
    lunch->totalAmount = 5000;
    EXPECT_DOUBLE_EQ(screen.transactionsWidgetCategoryExpenses()[1].amount, 80);
    EXPECT_DOUBLE_EQ(screen.totalBudgetSpentAmount(), 80);
    // Drops the unsaved 5000, so the edit does not outlive the check.
    context().rollback();
}

// Follows one header through carousel moves, a change of basis, expanded cards and forced details.
// The steps build on each other: the card stays in front from the first move to the end, so
// reordering them changes what is expected.
TEST_F(DashboardDarkHeaderTest, HeaderWorksOutItsListsOncePerChangeAndFollowsTheCarousel)
{
    DashboardDarkHeaderController header;
    auto& screen = showWith(header);
    // A baseline, as showing the header has already evaluated it. The ten reads that follow must
    // leave the number as it is.
    const int evaluations = header.evaluations();
    for (int i = 0; i < 5; ++i) {
        (void)header.pendingList();
        (void)header.summaryColumns();
    }
    EXPECT_EQ(header.evaluations(), evaluations);
    EXPECT_EQ(header.activeIndex(), -1);
    EXPECT_TRUE(header.showsTopSpacer());
    EXPECT_EQ(header.topSpacerHeight(), 32);
    EXPECT_FALSE(header.showsAlertsSection());
    EXPECT_TRUE(header.showsSummaryCardsRow());
    EXPECT_FALSE(header.showsAccountSummaryCard());
    EXPECT_EQ(header.walletReviewCount(), 1);
    EXPECT_TRUE(header.showsWalletBanner());

    // The card in front: its summary card under cash, the card purchase left out of the list.
    const int cardIndex = int(screen.sortedDashboardAccounts().indexOf(card));
    ASSERT_GE(cardIndex, 0);
    // The header takes the nearest position: with the card at index 2, 2.3 and the later 1.8 both
    // round to 2.
    screen.setCarouselProgress(cardIndex + 0.3);
    EXPECT_EQ(header.activeIndex(), cardIndex);
    EXPECT_TRUE(header.showsAccountSummaryCard());
    EXPECT_FALSE(header.showsSummaryCardsRow());
    EXPECT_EQ(header.summaryForm(), "cardPayments");
    EXPECT_EQ(header.accentColor(), "#AF52DE");
    ASSERT_EQ(header.summaryColumns().size(), 2);
    EXPECT_EQ(header.summaryColumns()[1].toMap().value("title").toString(), "Pagos pendientes");
    EXPECT_EQ(header.summaryTopMargin(), -6);
    // The one confirmation still waiting is an expense on the card itself, which the cash list
    // leaves out. Accrual counts it further down.
    EXPECT_EQ(header.pendingCount(), 0);
    const int afterMove = header.evaluations();
    // Still rounds to the same index, so the header must keep its lists although the progress
    // changed.
    screen.setCarouselProgress(cardIndex - 0.2);
    EXPECT_EQ(header.evaluations(), afterMove) << "the same card in front";

    screen.setBasis(AccountingBasis::accrual);
    settle();
    EXPECT_EQ(header.summaryForm(), "cardMonth");
    EXPECT_EQ(header.summaryColumns().size(), 4);
    EXPECT_EQ(header.pendingCount(), 1) << "the card's charge waits under accrual";

    screen.frame()->setShowExpandedCards(true);
    // The frame is written to directly, so the test sends stateChanged itself before it reads the
    // header again.
    emit screen.stateChanged();
    EXPECT_FALSE(header.showsTopSpacer());
    EXPECT_FALSE(header.showsSummaryBlock());
    EXPECT_FALSE(header.showsWalletBanner());
    screen.frame()->setShowExpandedCards(false);
    emit screen.stateChanged();
    // Unlike expanded cards, which hide spacer and summary block alike, forced details remove the
    // spacer and keep the summary.
    header.setForceShowAllDetails(true);
    EXPECT_FALSE(header.showsTopSpacer());
    EXPECT_TRUE(header.showsSummaryBlock());

    header.openWalletReviews();
    EXPECT_TRUE(screen.presentation()->showingPendingWalletReviewsSheet());
}

TEST_F(DashboardDarkHeaderTest, ARecomputeEvaluatesTheHeaderOnceOverItsList)
{
    DashboardDarkHeaderController header;
    auto& screen = showWith(header);
    // Moves the month one ahead, so the recompute has a real change to work on.
    screen.setSelectedMonth(Calendar::current().addingMonths(1, monthStart()));
    screen.calculateDerivedData();
    // Taken after the month change and calculateDerivedData, so evaluations they cause themselves
    // are not counted.
    const int evaluations = header.evaluations();
    int listBuilds = 0;
    // Context object of the connection. It is declared after listBuilds and so destroyed before
    // it, which ends the connection while the captured counter still exists.
    QObject probe;
    QObject::connect(&screen, &FinanceDashboardViewModel::movementListChanged, &probe, [&] { ++listBuilds; });
    // Runs the waiting work at once; the counts are read straight after it, without settle. A
    // second evaluation for the same list would show as evaluations + 2.
    screen.runPendingRecompute();
    EXPECT_EQ(listBuilds, 1);
    EXPECT_EQ(header.evaluations(), evaluations + 1);
}

TEST_F(DashboardDarkHeaderTest, ThePendingSectionHoldsTheLatestRecomputesList)
{
    // A purchase before the card's May cut-off: its payment on 25 June is a movement of the
    // recompute's own, gone with the result that made it.
    add(new FinanceTransaction(QStringLiteral("Súper"), 800, at(2026, 5, 2), TransactionType::expense, food, card));
    ASSERT_TRUE(context().save());
    DashboardDarkHeaderController header;
    auto& screen = showWith(header);
    DashboardPendingController section;
    section.setPendingSource(&header);
    // Finds the card payment by its id prefix and returns the movement it points to, or null when
    // the list has none.
    const auto payment = [](const QList<VirtualTransaction>& list) {
        for (const VirtualTransaction& v : list)
            if (v.id.startsWith(QLatin1String("consolidado-")))
                return v.originalTransaction;
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<FinanceTransaction*>(nullptr);
    };
    ASSERT_NE(payment(header.pendingList()), nullptr);

    // A change that leaves the pending ids as they were: a new result all the same.
    const int evaluations = header.evaluations();
    add(new TransactionCategory(QStringLiteral("Viajes"), TransactionType::expense));
    saveAndSettle();
    ASSERT_GT(header.evaluations(), evaluations);
    // Two null pointers would compare equal, so the payment must exist before the comparison means
    // anything.
    ASSERT_NE(payment(header.pendingList()), nullptr);
    // Compares addresses and not ids: the ids are the same before and after the change, so they
    // could not reveal a section that kept its earlier copy.
    EXPECT_EQ(payment(section.pending()), payment(header.pendingList())) << "the section's copy points into the replaced result";
    EXPECT_EQ(section.cards().size(), header.pendingList().size());
    (void)screen;
}

TEST_F(DashboardDarkHeaderTest, HeroActionsAndFiguresByBasis)
{
    DashboardHeroController hero;
    hero.setContainerWidth(390);
    auto& screen = showWith(hero);
    // The cash share of the width, 241.8 of 390. Accrual takes 0.65 below, which is 253.5.
    EXPECT_DOUBLE_EQ(hero.columnWidth(), 390 * 0.62);
    EXPECT_EQ(hero.tutorialStep(), int(DashboardTutorialStep::liquidityVsDebts));
    EXPECT_EQ(hero.figures()[0].toMap().value("title").toString(), "Libre de deuda");
    EXPECT_EQ(hero.buttons()[0].toMap().value("caption").toString(), "Entradas de dinero");
    EXPECT_EQ(hero.buttons()[1].toMap().value("text").toString(), screen.formatCurrency(screen.completedExpense()));
    EXPECT_FALSE(hero.showsVariableIncomePill());
    EXPECT_DOUBLE_EQ(hero.heroOpacity(), 1);

    // Between -1 and 0 the opacity is the distance from zero, so a quarter of the way gives 0.25.
    // The tap then sends the carousel back to -1.
    screen.setCarouselProgress(-0.25);
    EXPECT_DOUBLE_EQ(hero.heroOpacity(), 0.25);
    hero.tapHero();
    EXPECT_EQ(screen.carouselProgress(), -1);

    hero.openExpenseBreakdown();
    EXPECT_EQ(light, 1);
    EXPECT_EQ(screen.details()->breakdownSheetTypeRaw(), "expense");
    hero.openIncomeBreakdown();
    EXPECT_EQ(light, 2);
    EXPECT_EQ(screen.details()->breakdownSheetTypeRaw(), "income");
    // Called twice to show that it sets the state and does not toggle it: a toggle would leave the
    // cards collapsed.
    hero.expandCards();
    hero.expandCards();
    EXPECT_TRUE(screen.frame()->showExpandedCards());
    // The carousel stands at -1, where the opacity would be 1, so the zero comes from the expanded
    // cards.
    EXPECT_DOUBLE_EQ(hero.heroOpacity(), 0);
    hero.addAccount();
    EXPECT_TRUE(screen.presentation()->showingAddAccount());

    screen.setBasis(AccountingBasis::accrual);
    settle();
    EXPECT_DOUBLE_EQ(hero.columnWidth(), 390 * 0.65);
    EXPECT_TRUE(hero.showsVariableIncomePill());
    EXPECT_EQ(hero.figures()[1].toMap().value("title").toString(), "Por pagar hoy");
    EXPECT_EQ(hero.buttons()[0].toMap().value("text").toString(), screen.formatCurrency(screen.totalIncome()));

    // Checked before the payment is set, so the change to true can only come from that payment.
    EXPECT_FALSE(hero.isSimulated());
    screen.simulation().setPayment(card->id, 2026, 5, SimulatedAmount("100"));
    EXPECT_TRUE(hero.isSimulated()) << "a payment in May reaches June";
}

// Reads the pieces and the budget bar, then pushes the budget past its limit and opens both
// screens.
TEST_F(DashboardDarkHeaderTest, SummaryCardsShowPiecesAndBudgetAndOpenTheirScreens)
{
    DashboardSummaryCardsController cards;
    auto& screen = showWith(cards);
    ASSERT_EQ(cards.segments().size(), 2);
    // A piece without a category has no uuid to use, so its id is built from the amount; the food
    // piece uses the category's own.
    EXPECT_EQ(cards.segments()[0].toMap().value("id").toString(), "nocat-500.0");
    EXPECT_EQ(cards.segments()[1].toMap().value("id").toString(), Text::uuidString(food->id));
    EXPECT_DOUBLE_EQ(cards.budgetProgress(), 0.08);
    EXPECT_TRUE(cards.showsBudgetFill());
    EXPECT_EQ(cards.budgetFillColor(), cards.themeColor());

    // Brings food to 1080 of 1000. The progress stops at 1 instead of reaching 1.08, and the fill
    // leaves the theme colour.
    add(new FinanceTransaction(QStringLiteral("Banquete"), 1000, at(2026, 6, 13), TransactionType::expense, food, debit));
    saveAndSettle();
    EXPECT_DOUBLE_EQ(cards.budgetProgress(), 1);
    EXPECT_EQ(cards.budgetFillColor(), "#FF453A");

    cards.openCategoryExpenses();
    EXPECT_TRUE(screen.presentation()->showingCategoryExpenses());
    cards.openBudgets();
    EXPECT_TRUE(screen.presentation()->showingBudgets());
}

TEST_F(DashboardDarkHeaderTest, LoadsOffscreenInPortraitAndLandscape)
{
    auto& screen = makeScreen();
    // Set for June, the month on show, so that the simulated badge is visible in the first
    // picture.
    screen.simulation().setPayment(card->id, 2026, 6, SimulatedAmount("500"));
    screen.appear();
    settle();
    auto result = testing_support::loadQml(QStringLiteral("Home/DashboardDarkHeader.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    // The object stays with result. Since result is declared before the window, it is destroyed
    // after it, and item stays valid throughout.
    auto* item = qobject_cast<QQuickItem*>(result.object.get());
    ASSERT_TRUE(item);
    QQuickWindow window;
    // The layouts draw the dark background behind the header.
    window.setColor(QColor(QStringLiteral("#0E1A12")));
    // Springs settle before each picture.
    const auto capture = [&](const char* name, QSizeF size) {
        // This call brings the item on screen at the new size and its outcome is dropped; the one
        // made 900 ms later is returned.
        testing_support::showAndCapture(window, item, QString::fromLatin1(name), size);
        QTest::qWait(900);
        return testing_support::showAndCapture(window, item, QString::fromLatin1(name), size);
    };
    ASSERT_TRUE(capture("home-dark-header-all", QSizeF(390, 844)));
    settle();
    EXPECT_EQ(item->width(), 390);
    EXPECT_TRUE(find(item, "simulatedBadge")->isVisible());
    EXPECT_TRUE(find(item, "summaryCardsRowSlot")->isVisible());
    EXPECT_TRUE(find(item, "walletBanner")->isVisible());
    EXPECT_TRUE(find(item, "darkHeaderTopSpacer")->isVisible());
    auto* column = find(item, "heroColumn");
    ASSERT_TRUE(column);
    EXPECT_DOUBLE_EQ(column->width(), 390 * 0.62);
    // These slots are checked for presence and not for visibility: the variable income pill, for
    // one, stays hidden until the basis is accrual.
    EXPECT_TRUE(find(item, "cardsCarouselSlot"));
    EXPECT_TRUE(find(item, "pendingSectionSlot"));
    EXPECT_TRUE(find(item, "alertsSectionSlot"));
    EXPECT_TRUE(find(item, "variableIncomePillSlot"));

    // A credit card in front under each basis.
    const int cardIndex = int(screen.sortedDashboardAccounts().indexOf(card));
    screen.setCarouselProgress(cardIndex);
    settle();
    EXPECT_TRUE(find(item, "accountSummaryCard")->isVisible());
    EXPECT_FALSE(find(item, "summaryCardsRowSlot")->isVisible());
    // On a card the progress is zero or more, where the hero is fully transparent.
    EXPECT_EQ(column->opacity(), 0);
    ASSERT_TRUE(capture("home-dark-header-card-cash", QSizeF(390, 844)));
    screen.setBasis(AccountingBasis::accrual);
    settle();
    ASSERT_TRUE(capture("home-dark-header-card-accrual", QSizeF(390, 844)));
    EXPECT_TRUE(find(item, "variableIncomePillSlot")->isVisible());

    // Landscape: the header column with every detail and no top spacer.
    screen.setCarouselProgress(-1);
    item->setProperty("forceShowAllDetails", true);
    // Half of the 844 wide landscape window, as the header is one column there.
    item->setProperty("containerWidth", 422);
    settle();
    EXPECT_FALSE(find(item, "darkHeaderTopSpacer")->isVisible());
    ASSERT_TRUE(capture("home-dark-header-landscape", QSizeF(844, 390)));
}

TEST_F(DashboardDarkHeaderTest, FirstAppearanceCleansOnlyLeftoverBudgetPlaceholders)
{
    const Date first = Calendar::current().startOfMonth(at(2026, 6, 1));
    // A real purchase titled like its category on the first of the month stays; a movement with
    // every trait of an old budget placeholder (no account, within the limit) goes.
    auto* real = add(new FinanceTransaction(QStringLiteral("Comida"), 500, first, TransactionType::expense, food, debit));
    auto* leftover = add(new FinanceTransaction(QStringLiteral("Comida"), 500, first, TransactionType::expense, food));
    ASSERT_TRUE(context().save());
    // The ids are copied now because the cleanup deletes the leftover, after which its pointer
    // must not be read.
    const QUuid realId = real->id;
    const QUuid leftoverId = leftover->id;

    auto& screen = makeScreen();
    screen.appear();
    settle();
    QSet<QUuid> ids;
    for (const FinanceTransaction* t : context().fetch<FinanceTransaction>())
        ids.insert(t->id);
    EXPECT_TRUE(ids.contains(realId));
    EXPECT_FALSE(ids.contains(leftoverId));
    // Food now comes before the rent of 500: the lunch of 80 and the real purchase of 500 make
    // 580. Had the leftover stayed, it would read 1080.
    EXPECT_EQ(screen.transactionsWidgetCategoryExpenses()[0].amount, 80 + 500);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QQuickItem>
#include <QQuickWindow>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::apart;
using testing_support::GuiDriver;
using testing_support::reachable;

namespace {

// The home screen over a debit account, a card (statement day 5, payment day 25), a monthly
// "Renta" of 4,000 due today that waits for a manual confirmation and a purchase in twelve
// instalments on the card; now is 2026-06-15 12:00 in Mexico City.
class HomeHeaderJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelContext& store = gui.store();
        const Calendar calendar = Calendar::current();
        debit = store.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
        card = store.insert(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        card->statementDay = 5;
        card->paymentDay = 25;
        card->creditLimit = 50000;
        auto* rent = store.insert(new FinanceTransaction(QStringLiteral("Renta"), 4000, calendar.date(2026, 1, 15, 9).value(),
            TransactionType::expense, nullptr, debit));
        rent->isFixed = true;
        rent->setNeedsManualConfirmation(true);
        auto* screen = store.insert(new FinanceTransaction(QStringLiteral("Pantalla"), 12000, calendar.date(2026, 4, 20, 12).value(),
            TransactionType::expense, nullptr, card));
        screen->installments = 12;
        ASSERT_TRUE(store.save());
    }

    // Seeds a purchase waiting for its account and category, as the Wallet action leaves it.
    void seedWalletPurchase()
    {
        auto* purchase = gui.store().insert(new FinanceTransaction(QStringLiteral("Café"), 85,
            Calendar::current().date(2026, 6, 14, 9).value(), TransactionType::expense, nullptr, debit));
        purchase->needsAccountReview = true;
        purchase->needsCategoryReview = true;
        ASSERT_TRUE(gui.store().save());
    }

    QQuickItem* homeItem(const char* name) const { return gui.waitForItem(QString::fromLatin1(name)); }

    // Scrolls the header column with the wheel until the item with that object name lies above
    // the panel (an item of the panel: `room` above the tab bar); false when it never does. Both
    // are looked up again after each turn: the header may rebuild them while it moves.
    bool scrollIntoView(const QString& name, double room = 0)
    {
        for (int step = 0; step < 20; ++step) {
            QQuickItem* item = gui.waitForItem(name);
            QQuickItem* panel = gui.item(QStringLiteral("whiteSectionContainer"));
            if (!item || !panel)
                return false;
            const double bar = gui.tabBarRect().isEmpty() ? gui.window()->height() : gui.tabBarRect().top();
            const double limit = room > 0 ? bar - room : std::min(GuiDriver::rect(panel).top(), bar);
            if (GuiDriver::rect(item).bottom() <= limit)
                return true;
            // Below the account cards, which take the wheel for themselves.
            gui.wheel(QPointF(40, 440), -120);
        }
        return false;
    }

    testing_support::PinnedClock clock;
    GuiDriver gui;
    FinanceAccount* debit = nullptr;
    FinanceAccount* card = nullptr;
};

} // namespace

// Expanded by its grabber or by a drag up the column and collapsed by the sticky header's handle (a tap or a
// drag down), the panel gives the month row back its resting place above the headline.
TEST_F(HomeHeaderJourney, TheMonthRowReturnsAfterThePanelCollapses)
{
    AppSettings settings;
    settings.setDashboardAccountingBasis(QStringLiteral("Devengado"));
    gui.open();
    QQuickItem* row = homeItem("dashboardPeriodRow");
    QQuickItem* headline = gui.waitForText(QStringLiteral("Proyección de cierre"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(headline, nullptr);
    const double restingY = GuiDriver::rect(row).top();
    EXPECT_TRUE(apart(row, headline));
    QObject* frame = homeItem("financeDashboardView")->property("viewModel").value<QObject*>()->property("frame").value<QObject*>();
    ASSERT_NE(frame, nullptr);
    auto expanded = [frame] { return frame->property("isWhiteSectionExpanded").toBool(); };

    struct Way {
        const char* name;
        std::function<void()> expand;
        std::function<void()> collapse;
    };
    const Way ways[] = {
        { "grabber tap, handle tap",
            [&] {
                ASSERT_TRUE(scrollIntoView(QStringLiteral("grabber"), 40));
                gui.click(homeItem("grabber"));
            },
            [&] { gui.click(homeItem("grabHandle")); } },
        { "column drag up, handle drag down",
            [&] {
                // The header scrolls by, then the panel takes over.
                gui.drag(QPointF(40, 700), QPointF(40, 60));
            },
            [&] {
                const QPointF start = GuiDriver::rect(homeItem("grabHandle")).center();
                gui.drag(start, start + QPointF(0, 260));
            } },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.expand();
        ASSERT_TRUE(GuiDriver::waitFor(expanded));
        ASSERT_NE(homeItem("dashboardStickyHeader"), nullptr);
        GuiDriver::settle(600);
        way.collapse();
        ASSERT_TRUE(GuiDriver::waitFor([&] { return !expanded(); }));
        GuiDriver::settle(800);
        row = homeItem("dashboardPeriodRow");
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(GuiDriver::rect(row).top(), restingY, 0.5);
        // Looked up again: the header may have rebuilt it while the panel moved.
        headline = gui.waitForText(QStringLiteral("Proyección de cierre"));
        ASSERT_NE(headline, nullptr);
        EXPECT_TRUE(apart(row, headline));
        EXPECT_TRUE(reachable(gui, homeItem("periodRowCapsule")));
    }
    gui.screenshot(QStringLiteral("home-header-month-row-after-collapse"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// With a confirmation due and a card statement to pay, the pending section sits above the
// panel, reachable once scrolled into view, and the statement's card opens its breakdown.
TEST_F(HomeHeaderJourney, PendingSectionShowsAboveThePanelAndOpensTheStatement)
{
    gui.open();
    QQuickItem* pending = homeItem("pendingSectionSlot");
    QQuickItem* title = homeItem("pendingHeader");
    QQuickItem* panel = homeItem("whiteSectionContainer");
    ASSERT_NE(pending, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(apart(pending, panel));
    EXPECT_TRUE(apart(homeItem("summaryCardsRow"), panel));
    ASSERT_TRUE(scrollIntoView(QStringLiteral("pendingHeader")));
    title = homeItem("pendingHeader");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(reachable(gui, title));
    QObject* frame = homeItem("financeDashboardView")->property("viewModel").value<QObject*>()->property("frame").value<QObject*>();
    EXPECT_FALSE(frame->property("isWhiteSectionExpanded").toBool()) << "scrolling to the pending section keeps the panel down";

    if (!homeItem("pendingCards"))
        gui.click(title);
    // The card is looked up again after each step: the strip may rebuild it.
    const QString statementName = QStringLiteral("pendingCard_Pago Oro");
    QQuickItem* statement = gui.waitForItem(statementName);
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(scrollIntoView(statementName));
    statement = gui.waitForItem(statementName);
    ASSERT_NE(statement, nullptr);
    // The strip of cards scrolls sideways.
    if (GuiDriver::rect(statement).right() > gui.window()->width()) {
        const QPointF start(300, GuiDriver::rect(statement).center().y());
        gui.drag(start, start - QPointF(220, 0));
        statement = gui.waitForItem(statementName);
        ASSERT_NE(statement, nullptr);
    }
    EXPECT_TRUE(reachable(gui, statement));
    gui.screenshot(QStringLiteral("home-header-pending"));
    gui.click(statement);
    QQuickItem* breakdown = gui.waitForItem(QStringLiteral("tdcPaymentBreakdownView"));
    ASSERT_NE(breakdown, nullptr);
    GuiDriver::settle(600);
    EXPECT_TRUE(testing_support::insideWindow(breakdown)) << "over the window, not inside the panel";
    gui.screenshot(QStringLiteral("home-header-statement-breakdown"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The Wallet banner makes the header taller; the summary cards stay above the panel and
// take clicks.
TEST_F(HomeHeaderJourney, SummaryCardsStayReachableUnderTheWalletBanner)
{
    seedWalletPurchase();
    gui.open();
    ASSERT_NE(homeItem("walletBanner"), nullptr);
    QQuickItem* panel = homeItem("whiteSectionContainer");
    for (const char* name : { "transactionsCard", "budgetCard" }) {
        SCOPED_TRACE(name);
        QQuickItem* card = homeItem(name);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(apart(card, panel));
        ASSERT_TRUE(scrollIntoView(QString::fromLatin1(name)));
        card = homeItem(name);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(reachable(gui, card));
    }
    gui.screenshot(QStringLiteral("home-header-wallet-banner"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The expanded list starts under the sticky header: its first row is apart from it, the rows
// scrolled up disappear at its edge, and the first row is apart again back at the top.
TEST_F(HomeHeaderJourney, ExpandedListStartsUnderTheStickyHeader)
{
    for (int day = 1; day <= 12; ++day)
        gui.store().insert(new FinanceTransaction(QStringLiteral("Súper %1").arg(day), 100 + day,
            Calendar::current().date(2026, 6, day, 10).value(), TransactionType::expense, nullptr, debit));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_TRUE(scrollIntoView(QStringLiteral("grabber"), 40));
    gui.click(homeItem("grabber"));
    QQuickItem* sticky = homeItem("dashboardStickyHeader");
    ASSERT_NE(sticky, nullptr);
    GuiDriver::settle(800);
    QQuickItem* firstRow = homeItem("dayLabel");
    ASSERT_NE(firstRow, nullptr);
    EXPECT_TRUE(apart(sticky, firstRow));
    gui.screenshot(QStringLiteral("home-header-expanded-list"));
    const QPointF middle(195, 600);
    gui.wheel(middle, -240);
    GuiDriver::settle(600);
    gui.screenshot(QStringLiteral("home-header-expanded-list-scrolled"));
    // Scrolled down, the rows leave the sight under the header's edge, not behind it.
    EXPECT_TRUE(apart(homeItem("dashboardStickyHeader"), homeItem("sectionsList")));
    gui.wheel(middle, 480);
    GuiDriver::settle(600);
    firstRow = homeItem("dayLabel");
    ASSERT_NE(firstRow, nullptr);
    EXPECT_TRUE(apart(homeItem("dashboardStickyHeader"), firstRow));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The hero's figures ("Libre de deuda", "Deuda acumulada") read whole inside the hero column,
// beside the account cards, on either basis.
TEST_F(HomeHeaderJourney, TheHerosFiguresReadWhole)
{
    AppSettings settings;
    gui.open();
    for (const QString& basis : { QStringLiteral("Caja"), QStringLiteral("Devengado") }) {
        SCOPED_TRACE(basis.toStdString());
        settings.setDashboardAccountingBasis(basis);
        GuiDriver::settle(800);
        QQuickItem* row = gui.waitForItem(QStringLiteral("heroFigureRow"));
        ASSERT_NE(row, nullptr);
        const QRectF area = GuiDriver::rect(row);
        int titles = 0;
        const std::function<void(QQuickItem*)> check = [&](QQuickItem* item) {
            const QString name = item->objectName();
            if (item->isVisible() && (name == QStringLiteral("heroFigureTitle") || name == QStringLiteral("heroFigureAmount"))) {
                titles += name == QStringLiteral("heroFigureTitle");
                SCOPED_TRACE(item->property("text").toString().toStdString());
                EXPECT_FALSE(item->property("truncated").toBool());
                const QRectF r = GuiDriver::rect(item);
                EXPECT_LE(r.left() + item->property("paintedWidth").toDouble(), area.right() + 0.5);
            }
            for (QQuickItem* child : item->childItems())
                check(child);
        };
        check(row);
        EXPECT_GE(titles, 1);
        gui.screenshot(QStringLiteral("home-hero-figures-") + basis);
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// On the accrual basis a click on the variable-income pill reaches the pill, not the account
// cards' pan area beside the hero: the pill names its state for a moment. The income and
// expense buttons under the cards' band are reached too.
TEST_F(HomeHeaderJourney, AClickOnTheVariableIncomePillReachesIt)
{
    AppSettings settings;
    gui.open();
    settings.setDashboardAccountingBasis(QStringLiteral("Devengado"));
    GuiDriver::settle(800);
    QQuickItem* pill = gui.waitForItem(QStringLiteral("variableIncomePill"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(gui.item(QStringLiteral("variableIncomePillLabel")), nullptr);
    EXPECT_TRUE(reachable(gui, pill));
    gui.click(pill);
    GuiDriver::settle(600);
    EXPECT_NE(gui.item(QStringLiteral("variableIncomePillLabel")), nullptr);
    gui.screenshot(QStringLiteral("home-variable-income-pill"));
    for (const char* name : { "incomeButton", "expenseButton" }) {
        SCOPED_TRACE(name);
        QQuickItem* button = homeItem(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(reachable(gui, button));
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

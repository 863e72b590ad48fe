#include <gtest/gtest.h>

#include <functional>

#include <QQuickItem>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/WindowFit.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardFrameState.h"

using testing_support::GuiDriver;

namespace {

// A point of the card that shows in the window and that no other card covers (cards beside
// the one in front peek in from the sides, partly under it): the middle of its row of such
// points across the card's middle.
QPointF shownCenter(const GuiDriver& gui, const QString& name)
{
    QQuickItem* card = gui.waitForItem(name);
    if (!card)
        return {};
    const QRectF shown = GuiDriver::rect(card).intersected(QRectF(QPointF(0, 0), gui.window()->size()));
    QList<QPointF> free;
    for (double x = shown.left() + 1; x < shown.right(); x += 2) {
        const QPointF point(x, shown.center().y());
        if (QQuickItem* under = gui.topmostAt(point); under && testing_support::isWithin(under, card))
            free.append(point);
    }
    return free.isEmpty() ? shown.center() : free[free.size() / 2];
}

// The home with three accounts, showing all accounts' figures.
class HomeCardsJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, balance] : { std::pair { "Nómina", 5000 }, std::pair { "Ahorro", 900 }, std::pair { "Cartera", 300 } })
            gui.store().insert(new FinanceAccount(QString::fromUtf8(name), AccountType::debit, balance));
        ASSERT_TRUE(gui.store().save());
        gui.open();
        ASSERT_NE(gui.waitForItem(QStringLiteral("accountCard0")), nullptr);
        GuiDriver::settle(600);
    }
    FinanceDashboardViewModel& home() const { return *gui.homeScreen(); }
    bool listsShown() const { return home().frame()->showExpandedCards(); }
    QString frontAccount() const { return home().activeDashboardAccount() ? home().activeDashboardAccount()->name.get() : QString(); }

    // From all accounts, the first card opens the lists ("Cuentas"), where a click on the
    // account `card` brings it to the front with its own figures.
    void openAccountFromTheLists(int card)
    {
        gui.click(shownCenter(gui, QStringLiteral("accountCard0")));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return listsShown(); })) << "the first card did not open the lists";
        QQuickItem* back = gui.waitForItem(QStringLiteral("collapseCardsButton"));
        ASSERT_TRUE(back && testing_support::reachable(gui, back));
        GuiDriver::settle(700);
        gui.click(shownCenter(gui, QStringLiteral("accountCard%1").arg(card)));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return !listsShown() && home().activeDashboardAccount(); }))
            << "the account did not come to the front";
        GuiDriver::settle(700);
    }

    // All accounts' figures are back: no lists, no account in front, the headline drawn.
    void expectAllAccounts(const char* road)
    {
        EXPECT_TRUE(GuiDriver::waitFor([&] { return !listsShown() && home().carouselProgress() == -1; }))
            << road << " left " << frontAccount().toStdString() << (listsShown() ? " with the lists open" : "");
        GuiDriver::settle(700);
        QQuickItem* headline = gui.item(QStringLiteral("heroAmount"));
        ASSERT_NE(headline, nullptr) << road;
        EXPECT_TRUE(testing_support::shownOnScreen(headline)) << road << ": the headline of all accounts is not drawn";
    }

    GuiDriver gui;
};

} // namespace

// After an account is opened from the lists, Escape and a click on the card in front each go
// back to all accounts' figures.
TEST_F(HomeCardsJourney, EscapeAndATapOnTheCardLeaveTheAccountInFront)
{
    const std::pair<const char*, std::function<void()>> roads[] = {
        { "Escape", [&] { gui.key(Qt::Key_Escape); } },
        { "a click on the card in front", [&] { gui.click(shownCenter(gui, QStringLiteral("accountCard1"))); } },
    };
    for (const auto& [road, leave] : roads) {
        SCOPED_TRACE(road);
        openAccountFromTheLists(1);
        ASSERT_EQ(frontAccount(), QStringLiteral("Ahorro"));
        gui.screenshot(QStringLiteral("home-cards-account-in-front"));
        leave();
        expectAllAccounts(road);
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The lists opened while an account is in front (a click on the card after it) close with "‹"
// or Escape back to all accounts' figures, not to that account.
TEST_F(HomeCardsJourney, TheListsCloseBackToAllAccounts)
{
    const std::pair<const char*, std::function<void()>> roads[] = {
        { "\u2039", [&] { gui.click(gui.waitForItem(QStringLiteral("collapseCardsButton"))); } },
        { "Escape", [&] { gui.key(Qt::Key_Escape); } },
    };
    for (const auto& [road, leave] : roads) {
        SCOPED_TRACE(road);
        openAccountFromTheLists(0);
        ASSERT_EQ(frontAccount(), QStringLiteral("Nómina"));
        gui.click(shownCenter(gui, QStringLiteral("accountCard1")));
        ASSERT_TRUE(GuiDriver::waitFor([&] { return listsShown(); })) << "the card after the one in front did not open the lists";
        GuiDriver::settle(700);
        gui.screenshot(QStringLiteral("home-cards-lists-over-an-account"));
        leave();
        expectAllAccounts(road);
    }
    // Escape with all accounts shown leaves the home as it is.
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(300);
    EXPECT_FALSE(listsShown());
    EXPECT_EQ(home().carouselProgress(), -1);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// In the lists, compressed past four accounts, a card's figure says what it is (what falls due),
// and a balance needs no name.
TEST_F(HomeCardsJourney, TheListsNameWhatACardsFigureIs)
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 200));
    auto* oro = gui.store().insert(new FinanceAccount(QStringLiteral("Tarjeta Oro"), AccountType::credit));
    oro->statementDay = 5;
    oro->paymentDay = 25;
    oro->creditLimit = 20000;
    gui.store().insert(new FinanceTransaction(QStringLiteral("Pantalla"), 1550, Date::now().addingTimeInterval(-40 * 86400.0),
        TransactionType::expense, nullptr, oro));
    ASSERT_TRUE(gui.store().save());
    GuiDriver::settle(600);
    gui.click(shownCenter(gui, QStringLiteral("accountCard0")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return listsShown(); })) << "the first card did not open the lists";
    GuiDriver::settle(700);
    gui.screenshot(QStringLiteral("home-cards-lists-card-label"));
    QStringList labels;
    int figures = 0;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == QLatin1String("compactFigureLabel"))
                labels.append(child->property("text").toString());
            if (child->objectName() == QLatin1String("compactFigure"))
                ++figures;
            walk(child);
        }
    };
    walk(gui.window()->contentItem());
    ASSERT_EQ(labels.size(), 1) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(labels.first().isEmpty());
    EXPECT_GE(figures, 4) << "the accounts' figures are drawn";
    EXPECT_EQ(testing_support::windowFaults(gui), QStringList());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

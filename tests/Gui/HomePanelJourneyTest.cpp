#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickItem>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/DashboardPresentationController.h"

using testing_support::clearOfTabBar;
using testing_support::GuiDriver;
using testing_support::shownOnScreen;

namespace {

// Two weeks of purchases from one account, the home open on them.
void openOnAMonthOfMovements(GuiDriver& gui)
{
    ModelContext& store = gui.store();
    const Calendar calendar = Calendar::current();
    auto* debit = store.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
    for (int day = 1; day <= 14; ++day)
        store.insert(new FinanceTransaction(QStringLiteral("Compra %1").arg(day), 100 + day, calendar.date(2026, 6, day, 12).value(),
            TransactionType::expense, nullptr, debit));
    ASSERT_TRUE(store.save());
    gui.open();
    ASSERT_NE(gui.waitForText(QStringLiteral("Compra 14"), 10000), nullptr);
}

} // namespace

// A month of movements: the wheel scrolls the home, then the panel, to its last movement,
// which ends above the tab bar.
TEST(HomePanelJourney, TheWheelReachesTheLastMovementAboveTheTabBar)
{
    testing_support::PinnedClock clock;
    GuiDriver gui;
    ASSERT_NO_FATAL_FAILURE(openOnAMonthOfMovements(gui));
    // The page ends above the bars and draws nothing behind them.
    QQuickItem* pages = gui.item(QStringLiteral("tabPages"));
    QQuickItem* bars = gui.item(QStringLiteral("tabBar"));
    ASSERT_TRUE(pages && bars);
    EXPECT_TRUE(pages->clip());
    EXPECT_LE(GuiDriver::rect(pages).bottom(), GuiDriver::rect(bars).top() + 0.5);
    // The oldest movement is the list's last. It is looked at once everything has come to rest:
    // the shown list (the panel swaps its collapsed list for the expanded one, so it is looked up
    // each time) neither scrolls nor slides, and the row has stayed where it is for a while (on a
    // loaded machine an animation may leave it in place between two frames).
    const auto lastAtRest = [&]() -> QQuickItem* {
        QQuickItem* row = nullptr;
        QList<QRectF> seen;
        QElapsedTimer still;
        const bool rested = GuiDriver::waitFor([&] {
            QQuickItem* list = gui.item(QStringLiteral("sectionsList"));
            row = gui.itemWithText(QStringLiteral("Compra 1"));
            if (!list || list->property("moving").toBool()) {
                still.invalidate();
                return false;
            }
            const QList<QRectF> now { GuiDriver::rect(list), QRectF(0, list->property("contentY").toDouble(), 0, 0),
                row ? GuiDriver::rect(row) : QRectF() };
            if (!still.isValid() || now != seen) {
                seen = now;
                still.start();
                return false;
            }
            return still.elapsed() >= 400;
        }, 15000);
        EXPECT_TRUE(rested) << "the list kept moving";
        return row;
    };
    QQuickItem* last = lastAtRest();
    for (int notch = 0; notch < 40 && !(last && clearOfTabBar(gui, last)); ++notch) {
        gui.wheel(QPointF(40, 600), -240);
        last = lastAtRest();
    }
    gui.screenshot(QStringLiteral("gui-home-panel-end"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(clearOfTabBar(gui, last));
    // Wheeled further, it stays there: the list ends above the bar.
    for (int notch = 0; notch < 4; ++notch)
        gui.wheel(QPointF(40, 600), -240);
    last = lastAtRest();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(clearOfTabBar(gui, last));
}

// Wheel notches turned one at a time, each left to rest (a slow hand, or a busy machine that
// spaces them out), that carry the home's column to its end hand over to the movements panel as
// a finger's pull past it does: the panel expands, so the wheel goes on down its list.
TEST(HomePanelJourney, AWheelTurnedSlowlyToTheColumnsEndExpandsThePanel)
{
    testing_support::PinnedClock clock;
    GuiDriver gui;
    ASSERT_NO_FATAL_FAILURE(openOnAMonthOfMovements(gui));
    FinanceDashboardViewModel* home = gui.homeScreen();
    ASSERT_NE(home, nullptr);
    ASSERT_FALSE(home->frame()->isWhiteSectionExpanded());
    for (int notch = 0; notch < 40 && !home->frame()->isWhiteSectionExpanded(); ++notch)
        gui.wheel(QPointF(40, 600), -60, 300);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return home->frame()->isWhiteSectionExpanded(); }, 3000))
        << "the column reached its end and the panel stayed where it was";
}

// The home scrolled by the wheel: the hero and the cards slide up under the fixed bars and are
// clipped at their edge, nothing of the column takes a click there, and a click on the basis
// switch reaches the switch.
TEST(HomePanelJourney, TheScrolledHomeDrawsNothingOverTheBars)
{
    testing_support::PinnedClock clock;
    GuiDriver gui;
    ModelContext& store = gui.store();
    const Calendar calendar = Calendar::current();
    auto* debit = store.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
    store.insert(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
    for (int day = 1; day <= 14; ++day)
        store.insert(new FinanceTransaction(QStringLiteral("Compra %1").arg(day), 100 + day, calendar.date(2026, 6, day, 12).value(),
            TransactionType::expense, nullptr, debit));
    ASSERT_TRUE(store.save());
    gui.open();
    QQuickItem* hero = gui.waitForText(QStringLiteral("Disponible en cuentas"));
    QQuickItem* basisSwitch = gui.waitForItem(QStringLiteral("periodRowBasisSwitch"));
    QQuickItem* column = gui.item(QStringLiteral("headerScrollColumn"));
    ASSERT_TRUE(hero && basisSwitch && column);
    const double barsBottom = GuiDriver::rect(basisSwitch).bottom();
    ASSERT_GT(GuiDriver::rect(hero).top(), barsBottom) << "the hero starts under the bars at rest";

    // Notches until the hero's top has gone under the bars, while the month row still shows.
    // The hero is looked up again after each step (the header may rebuild it).
    const auto heroTop = [&] {
        hero = gui.itemWithText(QStringLiteral("Disponible en cuentas"));
        return hero ? GuiDriver::rect(hero).top() : -1.0;
    };
    for (int notch = 0; notch < 12 && heroTop() >= barsBottom - 20; ++notch)
        gui.wheel(QPointF(40, 440), -60, 150);
    GuiDriver::settle(600);
    column = gui.item(QStringLiteral("headerScrollColumn"));
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !column->property("moving").toBool(); }));
    gui.screenshot(QStringLiteral("gui-home-scrolled"));
    ASSERT_LT(heroTop(), barsBottom - 20) << "the wheel did not scroll the hero under the bars";
    basisSwitch = gui.item(QStringLiteral("periodRowBasisSwitch"));
    ASSERT_NE(basisSwitch, nullptr) << "the month row went away";

    // Across the bars' band, no point reaches the column's content.
    const auto withinColumn = [&](QQuickItem* item) {
        for (; item; item = item->parentItem())
            if (item == column)
                return true;
        return false;
    };
    for (double y = 2; y < barsBottom; y += 6)
        for (double x = 4; x < 390; x += 24) {
            EXPECT_FALSE(withinColumn(gui.topmostAt(QPointF(x, y)))) << "the column takes a click at " << x << ", " << y;
        }
    QQuickItem* clipArea = gui.item(QStringLiteral("headerColumnClip"));
    ASSERT_NE(clipArea, nullptr);
    EXPECT_TRUE(clipArea->clip());
    EXPECT_GE(GuiDriver::rect(clipArea).top(), barsBottom - 0.5);

    // A click on the switch changes the basis and opens nothing behind it.
    FinanceDashboardViewModel* screen = qobject_cast<FinanceDashboardViewModel*>(
        gui.item(QStringLiteral("financeDashboardView"))->property("viewModel").value<QObject*>());
    ASSERT_NE(screen, nullptr);
    const QString before = screen->basisRaw();
    EXPECT_TRUE(testing_support::reachable(gui, basisSwitch));
    gui.click(basisSwitch);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return screen->basisRaw() != before; })) << "the click missed the basis switch";
    GuiDriver::settle(400);
    EXPECT_EQ(gui.item(QStringLiteral("sheetFrame")), nullptr) << "the click opened a sheet behind the switch";
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

namespace {

} // namespace

// With the movements panel over the whole screen, the bar's "Movimientos" title reads whole in
// the bar's middle, and the round buttons the panel lies over are neither drawn nor take a click: a click at
// each one's place lands in the panel. Once the panel goes down they are back and take their
// clicks. At the phone size and in the smallest window.
TEST(HomePanelJourney, TheExpandedPanelCoversTheBarsRoundButtons)
{
    const QStringList buttons { QStringLiteral("alertsBellButton"), QStringLiteral("voiceAssistantButton"),
        QStringLiteral("simulationButton"), QStringLiteral("actionMenuButton") };
    for (const QSize size : { QSize(390, 844), QSize(320, 480) }) {
        SCOPED_TRACE(size.width());
        GuiDriver gui(GuiDriver::Options { .windowSize = size });
        gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
        ASSERT_TRUE(gui.store().save());
        gui.open();
        FinanceDashboardViewModel* screen = qobject_cast<FinanceDashboardViewModel*>(
            gui.waitForItem(QStringLiteral("financeDashboardView"))->property("viewModel").value<QObject*>());
        ASSERT_NE(screen, nullptr);
        screen->frame()->setWhiteSectionExpanded(true);
        QQuickItem* title = nullptr;
        ASSERT_TRUE(GuiDriver::waitFor([&] {
            title = gui.item(QStringLiteral("toolbarTitle"));
            return title && title->property("text").toString() == QStringLiteral("Movimientos");
        }));
        GuiDriver::settle(600);
        gui.screenshot(QStringLiteral("gui-home-expanded-title-%1").arg(size.width()));
        title = gui.item(QStringLiteral("toolbarTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(testing_support::insideWindow(title));
        EXPECT_FALSE(title->property("truncated").toBool());
        // With the buttons aside, the title has the whole bar and sits in its middle.
        EXPECT_NEAR(GuiDriver::rect(title).center().x(), size.width() / 2.0, 1.0);
        QQuickItem* panel = gui.item(QStringLiteral("expandedWhiteSectionContainer"));
        ASSERT_NE(panel, nullptr);
        for (const QString& name : buttons) {
            SCOPED_TRACE(name.toStdString());
            auto* button = qobject_cast<QQuickItem*>(gui.object(name));
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(shownOnScreen(button)) << "drawn over the expanded panel";
            QQuickItem* top = gui.topmostAt(GuiDriver::rect(button).center());
            EXPECT_TRUE(testing_support::isWithin(top, panel))
                << "a click there reaches " << (top ? top->metaObject()->className() : "nothing");
        }

        screen->frame()->setWhiteSectionExpanded(false);
        GuiDriver::settle(700);
        for (const QString& name : buttons) {
            SCOPED_TRACE(name.toStdString());
            // Looked up again each time: the bar may rebuild it as the panel goes.
            ASSERT_NE(gui.waitForItem(name), nullptr) << "it did not come back";
            EXPECT_TRUE(GuiDriver::waitFor([&] { return bool(testing_support::reachable(gui, gui.item(name))); }))
                << testing_support::reachable(gui, gui.item(name)).message();
        }
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// With the panel expanded, its bar's search field takes the room a typed word needs: in a
// narrow window the account pill shows only its mark or steps aside while the search is open,
// never cut and never over the field, and it comes back whole when the search ends. In both
// languages, and at the phone size too.
TEST(HomePanelJourney, TheBarsSearchFieldShowsAWholeWord)
{
    struct Case {
        QSize size;
        AppLanguage language;
    };
    const QString word = QStringLiteral("Supermercado");
    for (const Case& test : { Case { QSize(320, 480), AppLanguage::Spanish }, Case { QSize(320, 480), AppLanguage::English },
             Case { QSize(390, 844), AppLanguage::Spanish } }) {
        SCOPED_TRACE(test.size.width());
        SCOPED_TRACE(test.language == AppLanguage::English ? "en" : "es");
        GuiDriver gui(GuiDriver::Options { .windowSize = test.size });
        gui.language().setLanguage(test.language);
        auto* debit = gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
        gui.store().insert(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit, 0));
        gui.store().insert(new FinanceTransaction({ .title = word, .totalAmount = 120, .date = Date::now(),
            .type = TransactionType::expense, .account = debit }));
        ASSERT_TRUE(gui.store().save());
        gui.open();
        FinanceDashboardViewModel* screen = gui.homeScreen();
        ASSERT_NE(screen, nullptr);
        screen->frame()->setWhiteSectionExpanded(true);
        QQuickItem* bar = gui.waitForItem(QStringLiteral("expandedAccountBar"));
        ASSERT_NE(bar, nullptr);
        GuiDriver::settle(600);
        QQuickItem* pill = testing_support::findItem(bar, QStringLiteral("accountPill"));
        ASSERT_NE(pill, nullptr);
        const double restingPill = pill->width();

        gui.click(testing_support::findItem(bar, QStringLiteral("searchActionButton")));
        QQuickItem* field = nullptr;
        ASSERT_TRUE(GuiDriver::waitFor([&] {
            field = testing_support::findItem(bar, QStringLiteral("searchField"));
            return field && field->hasActiveFocus();
        })) << "the field did not take the keys";
        gui.type(word);
        GuiDriver::settle(500);
        gui.screenshot(QStringLiteral("gui-home-bar-search-%1-%2")
                .arg(test.size.width())
                .arg(QLatin1String(test.language == AppLanguage::English ? "en" : "es")));
        field = testing_support::findItem(bar, QStringLiteral("searchField"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("text").toString(), word);
        EXPECT_LE(field->property("contentWidth").toDouble(), field->width() + 0.5)
            << "the field shows only the word's end: " << field->width() << " px wide";
        EXPECT_TRUE(testing_support::insideWindow(field));
        QQuickItem* capsule = testing_support::findItem(bar, QStringLiteral("searchCapsule"));
        QQuickItem* cancel = testing_support::findItem(bar, QStringLiteral("searchCancelButton"));
        ASSERT_TRUE(capsule && cancel);
        EXPECT_TRUE(testing_support::insideWindow(capsule));
        EXPECT_TRUE(testing_support::insideWindow(cancel));
        EXPECT_TRUE(testing_support::apart(field, cancel));
        pill = testing_support::findItem(bar, QStringLiteral("accountPill"));
        ASSERT_NE(pill, nullptr);
        if (shownOnScreen(pill) && pill->width() > 0) {
            EXPECT_TRUE(testing_support::apart(pill, capsule)) << "the pill lies over the search";
            EXPECT_TRUE(testing_support::insideWindow(pill));
            QQuickItem* pillTitle = testing_support::findItem(pill, QStringLiteral("pillTitle"));
            ASSERT_NE(pillTitle, nullptr);
            EXPECT_TRUE(!shownOnScreen(pillTitle) || !pillTitle->property("truncated").toBool()) << "the pill's name is cut";
        }

        // "Cancelar" ends the search and the pill is back as it was.
        gui.click(cancel);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return !screen->search()->isSearchActive(); }));
        GuiDriver::settle(500);
        pill = testing_support::findItem(bar, QStringLiteral("accountPill"));
        ASSERT_NE(pill, nullptr);
        EXPECT_TRUE(shownOnScreen(pill));
        EXPECT_DOUBLE_EQ(pill->width(), restingPill);
        EXPECT_TRUE(shownOnScreen(testing_support::findItem(pill, QStringLiteral("pillTitle"))));
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

// During the home tour the screen's content ends above the tab bar at every step: the
// highlighted summary cards are never drawn over the bar.
TEST(HomePanelJourney, TheHomeTourDrawsNothingOverTheTabBar)
{
    GuiDriver gui(GuiDriver::Options { .completedOnboarding = true, .seenHomeTutorial = false });
    gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_NE(gui.waitForItem(QStringLiteral("homeTutorialOverlay"), 5000), nullptr) << "the tour did not start";
    const QRectF bar = gui.tabBarRect();
    ASSERT_FALSE(bar.isEmpty());
    for (int step = 0; step < 4 && gui.item(QStringLiteral("homeTutorialOverlay")); ++step) {
        SCOPED_TRACE(step);
        GuiDriver::settle(700);
        gui.screenshot(QStringLiteral("gui-home-tour-%1").arg(step));
        QQuickItem* content = gui.item(QStringLiteral("mainStack"));
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->clip());
        EXPECT_LE(GuiDriver::rect(content).bottom(), bar.top() + 0.5);
        // The next step: a tap away from the highlighted places.
        gui.click(QPointF(195, 20));
    }
}

// At the phone size and in the smallest window, a click on each button of the home's bars, its
// month row and the movements panel's title row reaches that button and opens what it names;
// the panel's search then takes a whole typed word and shows only its matches.
TEST(HomePanelJourney, EveryButtonOfTheHomesBarsTakesItsClick)
{
    for (const QSize size : { QSize(390, 844), QSize(320, 480) }) {
        SCOPED_TRACE(size.height());
        testing_support::PinnedClock clock;
        GuiDriver gui(GuiDriver::Options { .windowSize = size });
        auto* debit = gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
        for (const QString& title : { QStringLiteral("Comida"), QStringLiteral("Cine"), QStringLiteral("Gasolina") })
            gui.store().insert(new FinanceTransaction({ .title = title, .totalAmount = 120, .date = Date::now(),
                .type = TransactionType::expense, .account = debit }));
        ASSERT_TRUE(gui.store().save());
        gui.open();
        FinanceDashboardViewModel* screen = gui.homeScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(gui.waitForText(QStringLiteral("Gasolina")), nullptr);
        GuiDriver::settle(800);
        gui.screenshot(QStringLiteral("gui-home-buttons-%1").arg(size.height()));

        const auto shown = [&](const QString& name) { return GuiDriver::shownNow(gui.object(name)); };
        const auto popupOpen = [&](const QString& name) { return gui.openPopup(name) != nullptr; };
        const QString basis = screen->basisRaw();
        const double month = screen->selectedMonthSeconds();
        struct Case {
            const char* button;
            std::function<bool()> opened;
            // Brings the home back to rest (empty: nothing to close).
            std::function<void()> close;
        };
        const auto escape = [&] { gui.key(Qt::Key_Escape); };
        const std::vector<Case> cases {
            { "alertsBellButton", [&] { return shown(QStringLiteral("alertsModal")); }, escape },
            // Dictation is unavailable in Spanish: the click says so at once.
            { "voiceAssistantButton", [&] { return shown(QStringLiteral("voiceUnavailableTip")); }, {} },
            { "simulationButton", [&] { return gui.item(QStringLiteral("paymentSimulationSheet")) != nullptr; },
                [&] { gui.click(gui.waitForItem(QStringLiteral("closeSimulation"))); } },
            { "actionMenuButton", [&] { return popupOpen(QStringLiteral("actionMenu")); }, escape },
            { "periodRowBasisSwitch", [&] { return screen->basisRaw() != basis; }, {} },
            { "periodRowBackChevron", [&] { return screen->selectedMonthSeconds() < month; }, {} },
            { "periodRowForwardChevron", [&] { return screen->selectedMonthSeconds() == month; }, {} },
            // The picker dims the whole window, the tab bar too, as every sheet does.
            { "periodRowTextArea", [&] { return gui.item(QStringLiteral("monthPickerSurface")) != nullptr
                                             && testing_support::dimmedBySheet(gui, gui.tabBarRect().center()); },
                [&] {
                    gui.screenshot(QStringLiteral("gui-home-month-picker-%1").arg(size.height()));
                    QQuickItem* title = gui.item(QStringLiteral("monthPickerTitle"));
                    EXPECT_TRUE(testing_support::apart(title, gui.item(QStringLiteral("monthPickerToday"))));
                    EXPECT_TRUE(testing_support::apart(title, gui.item(QStringLiteral("monthPickerAccept"))));
                    EXPECT_FALSE(title && title->property("truncated").toBool());
                    gui.click(gui.waitForItem(QStringLiteral("monthPickerAccept")));
                } },
            { "filterButton", [&] { return popupOpen(QStringLiteral("filterMenu")); }, escape },
            { "searchButton", [&] {
                 QQuickItem* field = gui.item(QStringLiteral("searchField"));
                 return field && field->hasActiveFocus();
             }, {} },
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.button);
            QQuickItem* button = gui.waitForItem(QString::fromLatin1(test.button));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(testing_support::insideWindow(button));
            EXPECT_TRUE(testing_support::reachable(gui, button));
            gui.click(button);
            EXPECT_TRUE(GuiDriver::waitFor(test.opened)) << "the click did not open what the button names";
            if (test.close) {
                test.close();
                EXPECT_TRUE(GuiDriver::waitFor([&] { return !test.opened(); })) << "it did not close again";
            }
            // Only the button took the click: nothing drawn under it ran its own action.
            EXPECT_FALSE(screen->presentation()->showingBudgets());
            EXPECT_FALSE(screen->frame()->showExpandedCards());
            EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("sheetFrame")) == nullptr; }));
        }

        // The search field open from the title row takes a whole word.
        gui.type(QStringLiteral("comida"));
        GuiDriver::settle(400);
        gui.screenshot(QStringLiteral("gui-home-search-%1").arg(size.height()));
        EXPECT_EQ(screen->search()->searchText(), QStringLiteral("comida"));
        QQuickItem* field = gui.item(QStringLiteral("searchField"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("comida"));
        EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.itemWithText(QStringLiteral("Gasolina")) == nullptr; }));
        EXPECT_EQ(gui.itemWithText(QStringLiteral("Cine")), nullptr);
        EXPECT_NE(gui.itemWithText(QStringLiteral("Comida")), nullptr);
        EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
    }
}

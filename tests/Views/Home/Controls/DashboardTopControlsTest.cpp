/*
 * Drives the dashboard's account bar, search, account picker and actions controllers without
 * loading a view, all against one view model from the finance fixture. Tests that need a screen
 * call show(), which gives the four controllers the same one, so a change made through one can be
 * read from another or from the screen itself. Haptics are counted by replaced service callbacks,
 * and the delayed search focus runs on a clock moved by hand. Where a test changes the screen
 * directly, it mostly calls settle() before reading a controller. TearDown detaches the
 * controllers and clears the global masking hook before the base fixture goes down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QSignalSpy>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Views/Home/Controls/DashboardAccountBarController.h"
#include "Views/Home/Controls/DashboardAccountPickerController.h"
#include "Views/Home/Controls/DashboardActionsController.h"
#include "Views/Home/Controls/DashboardSearchController.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

namespace {

// A clock moved by hand: steps run when their time has come.
class FakeClock {
public:
    DashboardSearchController::Scheduler scheduler()
    {
        // The due time is fixed when the step is scheduled: a delay of 200 asked for at time 150
        // is due at 350, however the clock is moved afterwards.
        return [this](int milliseconds, std::function<void()> step) { m_steps.push_back({ m_now + milliseconds, std::move(step) }); };
    }
    void advance(int milliseconds)
    {
        // Time moves first, so a step due exactly at the new time runs in this call: with a step
        // due at 200, advance(199) leaves it waiting and a further advance(1) runs it.
        m_now += milliseconds;
        std::vector<std::pair<int, std::function<void()>>> due;
        // Future steps go to the front and due ones behind them. The stable partition keeps both
        // groups in the order they were scheduled, so due steps run in that order and not by their
        // due time.
        auto it = std::stable_partition(m_steps.begin(), m_steps.end(), [this](const auto& s) { return s.first > m_now; });
        due.assign(std::make_move_iterator(it), std::make_move_iterator(m_steps.end()));
        // The due steps leave the list before the first one runs, because a step may schedule
        // another, and growing m_steps while walking it would invalidate the iterators. A step
        // added this way waits for a later advance, even with a delay of 0.
        m_steps.erase(it, m_steps.end());
        for (auto& step : due)
            step.second();
    }
    // A step counts until its time has come, even if the request behind it was cancelled, since
    // the clock offers no way to withdraw a step.
    size_t pending() const { return m_steps.size(); }

private:
    // Milliseconds since the clock was made.
    int m_now = 0;
    // Due time and step, in scheduling order.
    std::vector<std::pair<int, std::function<void()>>> m_steps;
};

// GoogleTest makes a new fixture object for each test, so the haptic counters and the clock start
// at zero every time.
class DashboardTopControlsTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        // Before anything lets the event loop turn: the pill follows this styling from then on.
        AreaServicesHandle<Styling>(&bar).set(*styling);
        FinanceDashboardFixture::SetUp();
        // The callbacks only count, which lets a test tell a light impact from a medium one and
        // notice one too many.
        dashboardServices.lightImpact = [this] { ++light; };
        dashboardServices.mediumImpact = [this] { ++medium; };
        // Must be in place before a test starts a search; a focus request made earlier would not
        // land in this clock, and advance() could not trigger it.
        search.setScheduler(clock.scheduler());
    }
    void TearDown() override
    {
        // The controllers are members and live on until after TearDown, so they let go of the
        // screen before the base fixture takes down its own state.
        for (DashboardSection* section : std::initializer_list<DashboardSection*> { &bar, &search, &picker, &actions })
            section->setScreen(nullptr);
        // The hook is set through a static call and outlives the test object, so one left behind
        // would mask amounts in later tests of the same process.
        Currency::setPrivacyMaskingHook(nullptr);
        FinanceDashboardFixture::TearDown();
    }
    FinanceDashboardViewModel& show()
    {
        // The fixture makes the screen and attaches the bar; the other three then join the same
        // screen. Data that the first figures should reflect has to be saved before this point.
        FinanceDashboardViewModel& screen = showWith(bar);
        search.setScreen(&screen);
        picker.setScreen(&screen);
        actions.setScreen(&screen);
        return screen;
    }
    // Reads the shared frame state, not a controller, so the tests see that opening and closing
    // really reaches the screen.
    static bool dropdown(const FinanceDashboardViewModel& screen)
    {
        return screen.frame()->showingAccountPickerDropdown();
    }
    // The value is set first and the transition handled after it, both with the same basis.
    // Callers follow with settle() before they read the bar.
    static void switchBasis(FinanceDashboardViewModel& screen, AccountingBasis basis)
    {
        screen.setBasis(basis);
        screen.handleBasisTransition(basis);
    }

    // Running totals for the whole test: a second tap is expected as 2, since nothing resets the
    // counters in between.
    int light = 0;
    int medium = 0;
    // Declared ahead of the controllers, so it is destroyed after them: the search controller's
    // scheduler captures a pointer to this clock.
    FakeClock clock;
    // The appearance the pill is drawn for.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    DashboardAccountBarController bar;
    DashboardSearchController search;
    DashboardAccountPickerController picker;
    DashboardActionsController actions;
};

} // namespace

// --- Account pill ---

TEST_F(DashboardTopControlsTest, PillFollowsTheCarouselPosition)
{
    FinanceDashboardViewModel& screen = show();
    const auto& accounts = screen.sortedDashboardAccounts();
    // The cases below assume exactly two accounts and index into the list, so another count ends
    // the test here.
    ASSERT_EQ(accounts.size(), 2);
    struct Case {
        // Measured in cards: 0 is the first, 1 the second and -1 the place for every account. With
        // two accounts 1.49 rounds to 1, but 1.5 rounds to 2, where there is no account, so it
        // reads as every account. On the other side -0.4 rounds to 0 and -0.5 to -1.
        double progress;
        int account; // -1: every account
    };
    // Halves away from zero; half a card past the last one reads as every account.
    for (const Case c : { Case { -1, -1 }, Case { -0.5, -1 }, Case { -0.4, 0 }, Case { 0, 0 }, Case { 0.6, 1 }, Case { 1.49, 1 },
             Case { 1.5, -1 }, Case { 7, -1 } }) {
        SCOPED_TRACE(c.progress);
        screen.setCarouselProgress(c.progress);
        // The position was set on the screen, so the change needs to reach the bar and the picker
        // before they are read.
        settle();
        EXPECT_EQ(bar.isAccountActive(), c.account >= 0);
        // Bar and picker have to agree here, or the pill could name an account while the picker
        // marks none.
        EXPECT_EQ(picker.isAccountActive(), c.account >= 0);
        if (c.account < 0) {
            EXPECT_EQ(bar.pillTitle(), QStringLiteral("Todos"));
            EXPECT_EQ(bar.pillIcon(), QStringLiteral("tray.full.fill"));
            EXPECT_EQ(bar.pillMarkColor(), bar.accentColor());
            EXPECT_FALSE(bar.pillTinted()) << "every account: untinted regular glass";
        } else {
            const FinanceAccount* account = accounts.at(c.account);
            EXPECT_EQ(bar.activeIndex(), c.account);
            EXPECT_EQ(bar.pillTitle(), account->name);
            EXPECT_EQ(bar.pillIcon(), account->icon);
            EXPECT_EQ(bar.pillMarkColor(), QColor(account->colorHex));
            EXPECT_TRUE(bar.pillTinted());
            // QColor may store its channels as integers, so 0.15 need not come back exactly; the
            // tolerance allows for that.
            EXPECT_NEAR(bar.pillTint().alphaF(), 0.15, 0.005) << "light appearance";
        }
    }

    // The tint strength follows the appearance; the mark does not.
    screen.setCarouselProgress(0);
    settle();
    const QColor mark = bar.pillMarkColor();
    // No settle() follows: the bar must give the new tint as soon as the appearance has changed.
    styling->setDarkAppearance(true);
    EXPECT_NEAR(bar.pillTint().alphaF(), 0.35, 0.005);
    EXPECT_EQ(bar.pillMarkColor(), mark);
}

// Opening and closing both count, so two taps give two light impacts and two change signals. The
// state is read straight after each call, without letting the event loop turn.
TEST_F(DashboardTopControlsTest, PillTapsToggleThePickerWithALightHapticEach)
{
    FinanceDashboardViewModel& screen = show();
    QSignalSpy open(&bar, &DashboardAccountBarController::pickerOpenChanged);
    bar.togglePicker();
    EXPECT_TRUE(dropdown(screen));
    EXPECT_TRUE(bar.isPickerOpen());
    bar.togglePicker();
    EXPECT_FALSE(dropdown(screen));
    EXPECT_FALSE(bar.isPickerOpen());
    EXPECT_EQ(light, 2);
    EXPECT_EQ(medium, 0);
    EXPECT_EQ(open.count(), 2);
}

// --- Period capsule ---

TEST_F(DashboardTopControlsTest, PeriodTextsAndIdentityKeysInSpanish)
{
    FinanceDashboardViewModel& screen = show();
    appLanguage.setLanguage(AppLanguage::Spanish);
    switchBasis(screen, AccountingBasis::accrual);
    settle();
    // The key is the month's first instant in seconds since 1970, with its fraction.
    const auto key = [](Date date) { return QString::number(qint64(date.timeIntervalSince1970())) + QStringLiteral(".0"); };
    // The pinned month: June 2026.
    EXPECT_EQ(bar.fullPeriodText(), QStringLiteral("Junio 2026"));
    EXPECT_EQ(bar.abbreviatedPeriodText(), QStringLiteral("JUN 2026"));
    EXPECT_EQ(bar.compactPeriodText(), QStringLiteral("06/26"));
    // A single month has one instant as its key, while a date range has two joined by an
    // underscore.
    EXPECT_EQ(bar.periodKey(), key(at(2026, 6, 1, 0)));

    // Stepping forward changes the key and slides forward; the same month again changes nothing.
    QSignalSpy period(&bar, &DashboardAccountBarController::periodChanged);
    screen.stepMonth(1);
    settle();
    EXPECT_EQ(bar.fullPeriodText(), QStringLiteral("Julio 2026"));
    EXPECT_EQ(bar.periodKey(), key(at(2026, 7, 1, 0)));
    EXPECT_TRUE(bar.periodSlidesForward());
    // How many signals one step emits is left open; the count is noted after the step and must
    // stay the same when the month already selected is set again.
    const int changes = period.count();
    screen.setSelectedMonth(screen.selectedMonth());
    settle();
    EXPECT_EQ(period.count(), changes);
    // Back from July to June, so the direction has to flip even though the capsule returns to a
    // month it showed before.
    screen.stepMonth(-1);
    settle();
    EXPECT_FALSE(bar.periodSlidesForward());

    struct Case {
        Date start;
        Date end;
        const char* full;
        const char* compact;
        QString key;
    };
    // The key helper drops any fraction and appends .0, so it fits whole seconds only. That is why
    // the last case writes its start out as 1780466400.25.
    const Case cases[] = {
        { at(2026, 6, 3, 0), at(2026, 6, 3, 0), "3 jun - 3 jun", "03/06-03/06", key(at(2026, 6, 3, 0)) + "_" + key(at(2026, 6, 3, 0)) },
        { at(2025, 12, 28, 0), at(2026, 1, 3, 0), "28 dic - 3 ene", "28/12-03/01", key(at(2025, 12, 28, 0)) + "_" + key(at(2026, 1, 3, 0)) },
        // A start that is not a whole second keeps its fraction.
        { Date::fromTimeIntervalSince1970(1780466400.25), at(2026, 6, 4, 0), "3 jun - 4 jun", "03/06-04/06",
            "1780466400.25_" + key(at(2026, 6, 4, 0)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        // The same day as start and end still reads as a range. Neither text names a year, so for
        // 28 December 2025 to 3 January 2026 only the key tells which years are meant.
        screen.setDateRange(c.start, c.end);
        settle();
        EXPECT_EQ(bar.fullPeriodText(), QString::fromUtf8(c.full));
        EXPECT_EQ(bar.compactPeriodText(), QString::fromUtf8(c.compact));
        EXPECT_EQ(bar.periodKey(), c.key);
    }
}

TEST_F(DashboardTopControlsTest, PeriodCapsuleTapOpensThePickerOnlyInCommitments)
{
    FinanceDashboardViewModel& screen = show();
    // A new screen does not start in accrual, so the first tap meets the display-only case without
    // any preparation.
    EXPECT_FALSE(bar.isAccrual());
    bar.tapPeriod();
    EXPECT_FALSE(screen.presentation()->showingMonthPicker()) << "money at hand: display only";

    switchBasis(screen, AccountingBasis::accrual);
    settle();
    EXPECT_TRUE(bar.isAccrual());
    // Taken after the basis switch, so that only what the taps do to it is compared.
    const Date temp = screen.tempMonth();
    bar.tapPeriod();
    EXPECT_TRUE(screen.presentation()->showingMonthPicker());
    bar.tapPeriod();
    EXPECT_TRUE(screen.presentation()->showingMonthPicker()) << "set, never toggled";
    EXPECT_EQ(screen.tempMonth(), temp) << "the picker's own fields are left to the picker";
}

// --- Filter menu ---

TEST_F(DashboardTopControlsTest, FilterTitlesFollowTheBasisAndTheChoiceSurvivesASwitch)
{
    FinanceDashboardViewModel& screen = show();
    // Both helpers ask the bar for its items again on each call, so they show the menu as it
    // stands at that moment.
    const auto titles = [this] {
        QStringList out;
        for (const QVariant& item : bar.filterItems())
            out.append(item.toMap().value(QStringLiteral("text")).toString());
        return out;
    };
    // Collects values instead of titles because values stay the same when the basis changes.
    // Returning a list also shows a second marked item, or none at all.
    const auto checked = [this] {
        QStringList out;
        for (const QVariant& item : bar.filterItems()) {
            if (item.toMap().value(QStringLiteral("checked")).toBool())
                out.append(item.toMap().value(QStringLiteral("value")).toString());
        }
        return out;
    };
    EXPECT_EQ(titles(), (QStringList { "Todos", "Entradas de dinero", "Salidas de dinero", "Transferencias" }));
    // The item for no filter carries an empty value, so one empty string means it is marked; an
    // empty list would mean that nothing is.
    EXPECT_EQ(checked(), QStringList { QString() });
    EXPECT_FALSE(bar.isFilterActive());

    switchBasis(screen, AccountingBasis::accrual);
    settle();
    EXPECT_EQ(titles(), (QStringList { "Todos", "Ingresos", "Gastos", "Transferencias" }));
    // The argument is the item's value, Gasto, and not its title, which reads Gastos in this
    // basis.
    bar.chooseFilter(QStringLiteral("Gasto"));
    settle();
    EXPECT_EQ(screen.search()->selectedFilter(), TransactionType::expense);
    EXPECT_TRUE(bar.isFilterActive());
    EXPECT_EQ(checked(), QStringList { QStringLiteral("Gasto") });
    bar.chooseFilter(QStringLiteral("Gasto"));
    EXPECT_TRUE(bar.isFilterActive()) << "choosing the marked item keeps the filter";

    switchBasis(screen, AccountingBasis::cash);
    settle();
    EXPECT_EQ(screen.search()->selectedFilter(), TransactionType::expense) << "a basis switch keeps the filter";
    EXPECT_EQ(titles().at(2), QStringLiteral("Salidas de dinero"));
    EXPECT_EQ(checked(), QStringList { QStringLiteral("Gasto") });

    bar.chooseFilter(QStringLiteral("nonsense"));
    EXPECT_EQ(screen.search()->selectedFilter(), TransactionType::expense) << "an unknown value is no choice";
    // A null string picks the item for no filter and clears the choice, unlike the unknown value
    // before it, which left expense in place.
    bar.chooseFilter(QString());
    settle();
    EXPECT_EQ(screen.search()->selectedFilter(), std::nullopt);
    EXPECT_FALSE(bar.isFilterActive());
}

// --- Search ---

TEST_F(DashboardTopControlsTest, SearchFocusArrivesLaterAndOnlyWhileSearchIsStillOn)
{
    FinanceDashboardViewModel& screen = show();
    // Inline mode and the expanded cards are switched on first, so the checks after startSearch()
    // can pass only if it turns both off.
    assistantInput->setForceInline(true);
    screen.frame()->setShowExpandedCards(true);

    search.startSearch();
    EXPECT_FALSE(screen.frame()->showExpandedCards());
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    EXPECT_FALSE(assistantInput->isForceInline());
    EXPECT_TRUE(search.isSearchActive());
    EXPECT_FALSE(search.isSearchFocused()) << "the field is in, not focused yet";
    // The focus is due 200 ms after the start; 199 and then 1 more test both sides of that limit.
    clock.advance(199);
    EXPECT_FALSE(search.isSearchFocused());
    clock.advance(1);
    EXPECT_TRUE(search.isSearchFocused());

    // Typed text is kept as typed; clear keeps search and focus.
    search.setSearchText(QStringLiteral("  Café OXXO "));
    EXPECT_EQ(screen.search()->searchText(), QStringLiteral("  Café OXXO "));
    search.clearSearch();
    EXPECT_EQ(screen.search()->searchText(), QString());
    EXPECT_TRUE(search.isSearchActive());
    EXPECT_TRUE(search.isSearchFocused());
    search.setSearchText(QStringLiteral("renta"));
    search.cancelSearch();
    EXPECT_FALSE(search.isSearchActive());
    EXPECT_EQ(screen.search()->searchText(), QString());
    EXPECT_FALSE(search.isSearchFocused());
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded()) << "Cancelar leaves the section expanded";

    // "Cancelar" inside the delay: the focus never comes.
    search.startSearch();
    clock.advance(100);
    search.cancelSearch();
    // The clock is now 300 ms past the start. The step scheduled for 200 does run, but finds its
    // request cancelled.
    clock.advance(200);
    EXPECT_FALSE(search.isSearchFocused());

    // A collapse inside the delay ends search and voids the focus as well.
    search.startSearch();
    clock.advance(50);
    // The collapse is made on the frame, not through the search controller, and search must be
    // over without a settle() in between.
    screen.frame()->setWhiteSectionExpanded(false);
    EXPECT_FALSE(search.isSearchActive());
    clock.advance(200);
    EXPECT_FALSE(search.isSearchFocused());

    // Cancel and start again inside the delay: only the second request focuses, at its time.
    search.startSearch();
    clock.advance(150);
    search.cancelSearch();
    search.startSearch();
    // Counted from the first start, the old step is due at 200 and the new one at 150 + 200 = 350.
    // At 210 the old step has run while search is on again, so checking only whether search is on
    // would focus too early. The next 140 ms reach 350, where the second request focuses.
    clock.advance(60);
    EXPECT_FALSE(search.isSearchFocused()) << "the first request was voided";
    clock.advance(140);
    EXPECT_TRUE(search.isSearchFocused());
    // Cancelled requests leave no steps behind either, because each has run out its time by now.
    EXPECT_EQ(clock.pending(), 0u);

    // The field cannot take the focus while no capsule is shown.
    search.cancelSearch();
    search.setSearchFocused(true);
    EXPECT_FALSE(screen.search()->isSearchFocused());
}

// --- Account picker ---

TEST(DashboardAccountPickerRules, PanelWidthAndListHeightLimits)
{
    using P = DashboardAccountPickerController;
    // The expected widths fit the smaller of 300 and the width less 48: 348 just reaches 300, 347
    // gives 299 and 320 gives 272.
    for (const auto& [width, expected] : { std::pair { 390.0, 300.0 }, { 348.0, 300.0 }, { 347.0, 299.0 }, { 320.0, 272.0 } })
        EXPECT_EQ(P::panelWidthFor(width), expected) << width;
    // Each account takes 52, as does the row for every account, with 30 on top and a cap of 320.
    // Four accounts give 5 * 52 + 30 = 290; five would give 342 and are held at 320.
    for (const auto& [count, expected] : { std::pair<qsizetype, double> { 0, 82 }, { 1, 134 }, { 4, 290 }, { 5, 320 }, { 12, 320 } })
        EXPECT_EQ(P::listHeightLimitFor(count), expected) << count;
}

TEST_F(DashboardTopControlsTest, PickerRowFiguresInTheAccountsOwnCurrency)
{
    // figureText is static and works from the account and its figures alone, so these accounts are
    // never saved and no screen is shown.
    FinanceAccount card(QStringLiteral("Oro"), AccountType::credit, 0);
    FinanceAccount dollars(QStringLiteral("Ahorro"), AccountType::debit, 0);
    dollars.currencyCode = QStringLiteral("USD");
    CardFinancialData figures;
    // Balance and debt differ on purpose: a credit account must show the 1500 it owes and a debit
    // account its balance of -20, so reading the wrong field fails.
    figures.balance = -20;
    figures.totalDebt = 1500;
    using P = DashboardAccountPickerController;
    struct Case {
        const FinanceAccount* account;
        // Null means there are no figures for the account, which must read as zero and not as an
        // empty text.
        const CardFinancialData* figures;
        bool masked;
        QString expected;
    };
    // The expected amounts are formatted before the loop installs a hook; built inside it, they
    // could come out masked themselves.
    const Case cases[] = {
        { &card, &figures, false, QStringLiteral("Deuda: ") + Currency::format(1500, QStringLiteral("MXN")) },
        { &card, nullptr, false, QStringLiteral("Deuda: ") + Currency::format(0, QStringLiteral("MXN")) },
        { &dollars, &figures, false, Currency::format(-20, QStringLiteral("USD")) },
        { &dollars, nullptr, false, Currency::format(0, QStringLiteral("USD")) },
        { &card, &figures, true, QStringLiteral("Deuda: ••••••") },
        { &dollars, &figures, true, QStringLiteral("••••••") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // The hook stays installed after this pass of the loop, so it captures its own copy of the
        // flag and does not refer to the loop variable.
        const bool masked = c.masked;
        Currency::setPrivacyMaskingHook([masked] { return masked; });
        EXPECT_EQ(P::figureText(*c.account, c.figures), c.expected);
    }
    // The last case leaves masking on, which would hide the very difference in currency that the
    // next line checks.
    Currency::setPrivacyMaskingHook(nullptr);
    EXPECT_NE(P::figureText(dollars, &figures), Currency::format(-20, QStringLiteral("MXN"))) << "never in the base currency";
}

TEST_F(DashboardTopControlsTest, PickerRowsSelectionAndChoices)
{
    // Changed and saved before show(), so the screen is made from data that already holds the
    // other currency.
    cash->currencyCode = QStringLiteral("USD");
    saveAndSettle();
    FinanceDashboardViewModel& screen = show();
    const auto& accounts = screen.sortedDashboardAccounts();
    ASSERT_EQ(picker.rows().size(), accounts.size());
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const QVariantMap row = picker.rows().at(i).toMap();
        const FinanceAccount* account = accounts.at(i);
        EXPECT_EQ(row.value(QStringLiteral("name")).toString(), account->name);
        // value() returns a copy, and a default one if the account has no entry, so the address
        // passed below is that of this local.
        const CardFinancialData figures = screen.cachedCardData().value(account->id);
        EXPECT_EQ(row.value(QStringLiteral("figure")).toString(), DashboardAccountPickerController::figureText(*account, &figures));
        EXPECT_FALSE(row.value(QStringLiteral("selected")).toBool()) << "every account is shown";
    }
    // The position is looked up because the test does not rely on how the accounts are sorted.
    const qsizetype usd = accounts.indexOf(cash);
    ASSERT_GE(usd, 0);
    // The loop above compares rows with figureText itself; this check goes past it and compares
    // with the currency formatter directly.
    EXPECT_EQ(picker.rows().at(usd).toMap().value(QStringLiteral("figure")).toString(),
        Currency::format(screen.cachedCardData().value(cash->id).balance, QStringLiteral("USD")));

    // A row tap: one medium haptic, the carousel on that row, the picker closed.
    screen.frame()->setWhiteSectionExpanded(true);
    // 1.3 rounds to 1, so the second row is marked although the carousel rests between cards.
    // Choosing that row must still move it to exactly 1.
    screen.setCarouselProgress(1.3);
    screen.frame()->setShowingAccountPickerDropdown(true);
    settle();
    EXPECT_TRUE(picker.rows().at(1).toMap().value(QStringLiteral("selected")).toBool());
    EXPECT_FALSE(picker.rows().at(0).toMap().value(QStringLiteral("selected")).toBool());
    picker.chooseAccount(1);
    EXPECT_EQ(screen.carouselProgress(), 1.0) << "a position between cards becomes exact";
    EXPECT_FALSE(dropdown(screen));
    EXPECT_EQ(medium, 1);

    screen.frame()->setShowingAccountPickerDropdown(true);
    picker.chooseAll();
    EXPECT_EQ(screen.carouselProgress(), -1);
    EXPECT_FALSE(dropdown(screen));
    // Opened again by hand, since the choice before closed it. The carousel already stands at -1,
    // yet the choice must still close the picker.
    screen.frame()->setShowingAccountPickerDropdown(true);
    picker.chooseAll();
    EXPECT_EQ(medium, 3) << "choosing the current row plays the haptic again";
    EXPECT_FALSE(dropdown(screen));
    settle();
    EXPECT_FALSE(picker.isAccountActive());

    // With two accounts index 9 has no row, so the position stays and no haptic is played.
    picker.chooseAccount(9);
    EXPECT_EQ(screen.carouselProgress(), -1) << "no such row";
    EXPECT_EQ(medium, 3);
    // The light impact belongs to the pill tap; none of the picker's choices may add one.
    EXPECT_EQ(light, 0);
}

// --- Actions, simulation, bell ---

TEST_F(DashboardTopControlsTest, EachMenuEntrySetsOnlyItsOwnState)
{
    FinanceDashboardViewModel& screen = show();
    // The entries in order, the receipt sources only inside their submenu.
    QStringList layout;
    // Flattens the menu into strings: a separator becomes a bar, and submenu titles follow their
    // parent after slashes. One comparison then covers order, grouping and nesting.
    for (const QVariant& v : actions.menuEntries()) {
        const QVariantMap e = v.toMap();
        QString text = e.value(QStringLiteral("kind")).toString() == QLatin1String("separator") ? QStringLiteral("|")
                                                                                                : e.value(QStringLiteral("title")).toString();
        for (const QVariant& sub : e.value(QStringLiteral("items")).toList())
            text += QLatin1Char('/') + sub.toMap().value(QStringLiteral("title")).toString();
        layout.append(text);
    }
    EXPECT_EQ(layout, (QStringList { "Gasto", "Ingreso", "Transferencia", "|",
                          QString::fromUtf8("Escanear Ticket/Tomar Foto/Elegir de Galería/Elegir Archivo"), "Cargar Estado de Cuenta",
                          "|", "Crear Cuenta" }));

    const char* flags[] = { "showingCamera", "showingPhotoLibrary", "showingDocumentPicker", "showingStatementDocumentPicker",
        "showingAddAccount", "showSimulationSheet", "showingAlertsModal", "showingMonthPicker" };
    // Lists everything that is raised at the moment, so comparing the result with a single name
    // also proves that no other sheet was asked for.
    const auto raised = [&] {
        QStringList out;
        for (const char* flag : flags) {
            // Each name is tried on both objects, because property() gives an invalid value, read
            // as false, where the name does not exist. A misspelt flag would therefore look like
            // one that is not raised.
            if (screen.presentation()->property(flag).toBool() || screen.documents()->property(flag).toBool())
                out.append(QString::fromLatin1(flag));
        }
        // This one holds a configuration and not a yes or no, so it is tested for presence apart
        // from the flags.
        if (screen.presentation()->transactionConfig())
            out.append(QStringLiteral("transactionConfig"));
        return out;
    };
    struct Case {
        QString action;
        QString raises;
    };
    const Case cases[] = {
        { "expense", "transactionConfig" }, { "income", "transactionConfig" }, { "transfer", "transactionConfig" },
        { "camera", "showingCamera" }, { "photoLibrary", "showingPhotoLibrary" }, { "documentPicker", "showingDocumentPicker" },
        { "statementDocumentPicker", "showingStatementDocumentPicker" }, { "addAccount", "showingAddAccount" },
        { "nonsense", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        const double progress = screen.carouselProgress();
        // Inside the loop this local hides the search controller member of the same name.
        const QString search = screen.search()->searchText();
        actions.chooseMenuEntry(c.action);
        EXPECT_EQ(raised(), c.raises.isEmpty() ? QStringList() : QStringList { c.raises });
        EXPECT_EQ(screen.carouselProgress(), progress);
        EXPECT_EQ(screen.search()->searchText(), search);
        // Without this the sheet raised here would still be listed in the next case.
        screen.dismissAllSheets();
        settle();
    }

    actions.openSimulation();
    EXPECT_EQ(raised(), QStringList { QStringLiteral("showSimulationSheet") });
    screen.dismissAllSheets();
    actions.openAlerts();
    actions.openAlerts();
    EXPECT_EQ(raised(), QStringList { QStringLiteral("showingAlertsModal") }) << "set, never toggled";
}

TEST_F(DashboardTopControlsTest, NewMovementsAreFreshAndStartFromTheAccountOnScreen)
{
    FinanceDashboardViewModel& screen = show();
    struct Case {
        double progress;
        const char* action;
        TransactionType type;
        int origin; // index in the carousel, -1: none
    };
    const Case cases[] = {
        { -1, "expense", TransactionType::expense, -1 },
        { -1, "transfer", TransactionType::transfer, -1 },
        { 0, "income", TransactionType::income, 0 },
        { 1.2, "transfer", TransactionType::transfer, 1 },
        { 1.2, "expense", TransactionType::expense, 1 },
    };
    // Two choices that shared an id would leave the set smaller than the five cases.
    QSet<QUuid> ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        screen.setCarouselProgress(c.progress);
        settle();
        // The configuration from the previous case is still in place, as nothing is dismissed
        // here, so the choice has to replace it with one that carries nothing over. At 1.2 the
        // position rounds to 1, which makes the second account the origin.
        actions.chooseMenuEntry(QString::fromLatin1(c.action));
        ASSERT_TRUE(screen.presentation()->transactionConfig());
        const TransactionConfig& config = *screen.presentation()->transactionConfig();
        EXPECT_EQ(config.type, c.type);
        EXPECT_EQ(config.originAccount, c.origin < 0 ? nullptr : screen.sortedDashboardAccounts().at(c.origin));
        EXPECT_EQ(config.destinationAccount, nullptr);
        EXPECT_EQ(config.amount, 0);
        EXPECT_TRUE(config.title.isEmpty());
        EXPECT_EQ(config.category, nullptr);
        EXPECT_FALSE(config.date) << "the editor opens on the moment it opens";
        EXPECT_FALSE(config.isFixed);
        EXPECT_EQ(config.recurrenceFrequency, RecurrenceFrequency::monthly);
        EXPECT_EQ(config.installments, 1);
        ids.insert(screen.presentation()->transactionConfigId());
    }
    EXPECT_EQ(ids.size(), qsizetype(std::size(cases))) << "every choice makes a new configuration";
}

TEST_F(DashboardTopControlsTest, SimulationDotAndAlertsCountFollowTheScreen)
{
    FinanceDashboardViewModel& screen = show();
    QSignalSpy dot(&actions, &DashboardActionsController::simulationActiveChanged);
    EXPECT_FALSE(actions.isSimulationActive());
    screen.simulation().setPayment(debit->id, 2026, 6, SimulatedAmount("250.50"));
    EXPECT_TRUE(actions.isSimulationActive());
    screen.simulation().setPayment(cash->id, 2026, 7, SimulatedAmount("10"));
    screen.simulation().removeSimulation(debit->id, 2026, 6);
    EXPECT_TRUE(actions.isSimulationActive()) << "one payment is still stored";
    screen.simulation().reset();
    EXPECT_FALSE(actions.isSimulationActive());
    // The simulation was changed four times, but the dot only twice: on with the first payment and
    // off with the reset. The second payment and the removal left at least one payment stored and
    // must not signal.
    EXPECT_EQ(dot.count(), 2);

    EXPECT_EQ(actions.bellCount(), screen.bellCount());
    EXPECT_EQ(actions.bellCount(), 0);
}

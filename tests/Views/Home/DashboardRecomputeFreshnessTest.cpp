/*
 * Compares a home screen that stays open through a series of edits and setting changes with a
 * second screen opened on the same store after each of them. One helper flattens a screen into
 * maps of numbers and texts, another opens the second screen in the same period, and plain map
 * equality finds stale results. The rows of a change table run in order on one fixture, so a row
 * starts from what the earlier ones left. Two further tests count engine calls to pin down what
 * may be reused, and cover a context that fell behind its store. The last part repeats the
 * comparison for the section controllers that follow a screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QJsonDocument>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceObjective.h"
#include "Models/VariableRecurringExpense.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/Assistant/DashboardScreenContextController.h"
#include "Views/Home/Controls/DashboardActionsController.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"

// The home keeps engine results between recomputes and follows the store by its revisions:
// after each change in the table the screen that lived through every change shows what a
// screen opened afresh on the same store shows.

namespace {

// What one screen shows, the persisted figures included (read right after its recompute).
struct ShownFigures {
    // Keyed by a fixed name or by a prefix plus an id. Map equality compares the keys as well, so
    // a balance kept for an account that is gone fails the test even when the other numbers agree.
    // The doubles are compared without tolerance.
    std::map<QString, double> figures;
    std::map<QString, QString> texts;
};

// One row of a change table.
struct Change {
    // Printed with a failed expectation, since the rows share one loop and the failing code line
    // alone would not tell which row it was.
    const char* name;
    // Runs when the loop reaches the row, not when the table is built. The lambdas capture by
    // reference, so a row sees objects that earlier rows created.
    std::function<void()> apply;
    // The change goes through the store.
    bool saves;
};

// Adds a credit card with its own history to the base fixture, so that card balances, statement
// debts and card labels are among the compared results.
class DashboardRecomputeFreshnessTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        card = add(new FinanceAccount(QStringLiteral("Tarjeta"), AccountType::credit, 0));
        // With the cut-off on day 3, the purchase of 28 May lies before the June cut-off. The row
        // that moves it to 5 June takes it past that day, into another statement.
        card->statementDay = 3;
        card->paymentDay = 23;
        card->creditLimit = 20000;
        card->notifyStatementAndPayment = true;
        shoes = add(new FinanceTransaction(QStringLiteral("Tenis"), 1800, at(2026, 5, 28), TransactionType::expense, food, card));
        tv = add(new FinanceTransaction(QStringLiteral("Pantalla"), 9000, at(2026, 4, 10), TransactionType::expense, nullptr, card));
        // 9000 in six installments is 1500 each when split evenly. The purchase dates from April,
        // before the month the tests start in.
        tv->installments = 6;
        // A transfer from the debit account to the card, which is how a card payment is recorded
        // here. The pointer is kept because a later table deletes this payment.
        payment = add(new FinanceTransaction(QStringLiteral("Pago"), 700, at(2026, 6, 2), TransactionType::transfer, nullptr, debit, card));
        ASSERT_TRUE(context().save());
        settle();
    }

    // Call it after the screen has settled. It reads through getters and copies the values out, so
    // the result stays as it was when the screen or the store changes later.
    static ShownFigures shown(FinanceDashboardViewModel& screen)
    {
        ShownFigures s;
        auto& f = s.figures;
        f["liquidity"] = screen.currentLiquidity();
        f["income"] = screen.totalIncome();
        f["expense"] = screen.totalExpense();
        f["pendingIncome"] = screen.pendingIncome();
        f["pendingExpense"] = screen.pendingExpense();
        f["variable"] = screen.totalVariableEstimate();
        f["patrimonio"] = screen.currentPatrimonio();
        f["completedIncome"] = screen.completedIncome();
        f["completedExpense"] = screen.completedExpense();
        f["devengadoIncome"] = screen.devengadoIncome();
        f["devengadoExpense"] = screen.devengadoExpense();
        f["pendingIncomeAtToday"] = screen.pendingIncomeAtToday();
        f["pendingExpenseAtToday"] = screen.pendingExpenseAtToday();
        f["budgetSpent"] = screen.totalBudgetSpentAmount();
        // The sizes are compared beside the entries because entries share a key when their ids or
        // names are equal, and the last one then overwrites the others. A duplicated occurrence
        // would show up in this count alone.
        f["occurrences"] = double(screen.virtualTransactions().size());
        f["groups"] = double(screen.sortedGroups().size());
        f["estimates"] = double(screen.filteredVariableEstimates().size());
        for (const VirtualTransaction& v : screen.virtualTransactions())
            f[QStringLiteral("occurrence ") + v.id] = v.amount;
        for (auto it = screen.cachedAccountBalances().cbegin(); it != screen.cachedAccountBalances().cend(); ++it)
            f[QStringLiteral("balance ") + it.key().toString()] = it.value();
        for (auto it = screen.cachedCardData().cbegin(); it != screen.cachedCardData().cend(); ++it) {
            const QString id = it.key().toString();
            f[QStringLiteral("card balance ") + id] = it->balance;
            f[QStringLiteral("card debt ") + id] = it->totalDebt;
            f[QStringLiteral("card cutoff ") + id] = it->cutoffDebt;
            f[QStringLiteral("card due ") + id] = it->pagoExigible;
            // The separator keeps the two labels apart: without it, "ab" with "c" would equal "a"
            // with "bc".
            s.texts[QStringLiteral("card label ") + id] = it->cardHeroLabel + QLatin1Char('|') + it->exigibleLabel;
        }
        for (auto it = screen.currentCardDebts().cbegin(); it != screen.currentCardDebts().cend(); ++it)
            f[QStringLiteral("debt now ") + it.key().toString()] = it.value();
        for (auto it = screen.currentStatementDebts().cbegin(); it != screen.currentStatementDebts().cend(); ++it)
            f[QStringLiteral("statement now ") + it.key().toString()] = it.value();
        // Spending without a category goes under "-". The key is the category's name, so a rename
        // that the kept results missed shows up as a different key.
        for (const CategoryExpenseData& c : screen.cachedWidgetCategoryExpenses())
            f[QStringLiteral("spent ") + (c.category ? c.category->name : QStringLiteral("-"))] = c.amount;
        // Joined into one text because the order of the accounts is itself part of what is shown,
        // and a map keyed by name would lose it.
        QString order;
        for (const FinanceAccount* a : screen.sortedDashboardAccounts())
            order += a->name + QLatin1Char('|');
        s.texts["order"] = order;
        s.texts["header"] = screen.headerFigures()->mainHeaderAmountText();
        // The card alerts read the recompute's card figures.
        for (const AccountInAppAlert& alert : screen.alerts().accountInAppAlerts())
            s.texts[QStringLiteral("alert ") + alert.id] = alert.message;
        return s;
    }

    // A screen opened now on the same store, in the same period, with the same simulated payments.
    ShownFigures fresh(FinanceDashboardViewModel& lived)
    {
        // Shares the engine, the context and the board with the lived screen. The basis and the
        // preferences are not copied below, so the rows that change them also require that a new
        // screen picks them up from shared state.
        FinanceDashboardViewModel screen(engine, context(), board);
        screen.setServices(dashboardServices);
        screen.setAssistantInput(*assistantInput);
        screen.setDelayScale(0);
        // The period is set before the screen appears. A date range and a selected month are
        // separate modes, so the one in use has to be carried over.
        if (lived.isDateRangeMode())
            screen.setDateRange(lived.startDate(), lived.endDate());
        else
            screen.setSelectedMonth(lived.selectedMonth());
        // Simulated payments belong to the screen and not to the store, so a new screen starts
        // without them. They are copied one by one under account, year and month.
        const auto& payments = lived.simulation().simulatedPayments();
        for (auto it = payments.cbegin(); it != payments.cend(); ++it)
            screen.simulation().setPayment(it.key().accountId, it.key().year, it.key().month, it.value());
        screen.appear();
        settleHomeScreen(&screen);
        // Proves that the second screen computed its own results. Two screens that both showed
        // nothing would otherwise compare as equal.
        EXPECT_GE(screen.engineRuns(), 1);
        return shown(screen);
    }

    // These pointers come from add() in the set-up. A row that removes one of the objects has to
    // stand after the rows that still edit it, as the removal of the shoes purchase does.
    FinanceAccount* card = nullptr;
    FinanceTransaction* shoes = nullptr;
    FinanceTransaction* tv = nullptr;
    FinanceTransaction* payment = nullptr;
    // Null until the row that adds the variable item. The row after it dereferences the pointer,
    // so those two rows must keep their order.
    VariableRecurringExpense* gym = nullptr;
};

// One screen goes through the whole table, so an error in keeping results may surface several rows
// after the change that caused it. The second screen is rebuilt for each row and carries no such
// past.
TEST_F(DashboardRecomputeFreshnessTest, EveryChangeShowsWhatAFreshScreenShows)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    const Date june = monthStart();
    const Calendar cal = Calendar::current();

    // The rows build on each other. The lunch movement goes from 95 to 110 and then 120, and from
    // its first account to cash, to the card and back to cash. The cash account is deleted last
    // because earlier rows still add movements to it.
    const std::vector<Change> changes {
        { "amount of one account's movement", [&] { lunch->totalAmount = 95; }, true },
        { "a card purchase's amount", [&] { shoes->totalAmount = 2100; }, true },
        { "a movement moved to another account", [&] { lunch->account = cash; }, true },
        { "a movement moved onto the card", [&] { lunch->account = card; }, true },
        { "a card purchase moved past its cut-off", [&] { shoes->date = at(2026, 6, 5); }, true },
        { "back from the card onto its account", [&] { lunch->account = cash; }, true },
        { "a new movement", [&] { add(new FinanceTransaction(QStringLiteral("Café"), 45, at(2026, 6, 14), TransactionType::expense, food, cash)); }, true },
        { "a deleted movement", [&] { context().remove(shoes); }, true },
        { "a new movement and an edit in one save", [&] {
             // An edit and an insertion reach the store in one save, so following just one kind of
             // change would leave the other out.
             lunch->totalAmount = 110;
             add(new FinanceTransaction(QStringLiteral("Taxi"), 80, at(2026, 6, 9), TransactionType::expense, nullptr, cash));
         }, true },
        { "an edit after a rollback", [&] {
             // The insertion is never saved: the rollback drops it, and the loop's save then
             // writes the edit to 120. The book must not appear on either screen, and the edit
             // must not get lost with it.
             add(new FinanceTransaction(QStringLiteral("Libro"), 300, at(2026, 6, 11), TransactionType::expense, nullptr, cash));
             context().rollback();
             lunch->totalAmount = 120;
         }, true },
        { "a new budget", [&] { add(new Budget(food, 300)); }, true },
        { "an account's opening balance", [&] { cash->initialBalance = 350; }, true },
        { "accrual basis", [&] { screen.setBasis(AccountingBasis::accrual); }, false },
        { "a new variable item", [&] { gym = add(new VariableRecurringExpense(QStringLiteral("Gimnasio"), 600, TransactionType::expense, food)); }, true },
        { "a variable item's amount", [&] { gym->estimatedMonthlyAmount = 750; }, true },
        { "a variable income", [&] { add(new VariableRecurringExpense(QStringLiteral("Propinas"), 400, TransactionType::income, nullptr)); }, true },
        { "variable income counted", [&] { screen.setIncludeVariableIncomeInAccrual(true); }, false },
        { "a category renamed", [&] { food->name = QStringLiteral("Alimentos"); }, true },
        { "the next month", [&] { screen.setSelectedMonth(cal.addingMonths(1, june)); }, false },
        { "back to this month", [&] { screen.setSelectedMonth(june); }, false },
        { "the next month again, kept", [&] { screen.setSelectedMonth(cal.addingMonths(1, june)); }, false },
        { "an edit while in the next month", [&] { tv->totalAmount = 9600; }, true },
        { "back to this month after the edit", [&] { screen.setSelectedMonth(june); }, false },
        { "the previous month", [&] { screen.setSelectedMonth(cal.addingMonths(-1, june)); }, false },
        { "cash basis again", [&] { screen.setBasis(AccountingBasis::cash); }, false },
        { "a simulated card payment", [&] { screen.simulation().setPayment(card->id, 2026, 6, SimulatedAmount(500)); }, false },
        { "variable estimates hidden", [&] { prefs().setValue(AppSettings::Key::showVariableEstimates, false); }, false },
        { "another base currency", [&] { prefs().setBaseCurrencyCode(QStringLiteral("USD")); }, false },
        { "a deleted account", [&] { context().remove(cash); }, true },
    };
    for (const Change& change : changes) {
        // Taken before the change, so that a recompute started by the change or by its save is
        // counted too.
        const int calls = screen.engineCalls();
        change.apply();
        if (change.saves) {
            ASSERT_TRUE(context().save()) << change.name;
        }
        settle();
        // Rows that do not save make no claim about the count, because a month seen before may be
        // served from kept results.
        if (change.saves) {
            EXPECT_GT(screen.engineCalls(), calls) << change.name << ": no kept result outlives a save";
        }
        // The movements it keeps are the store's, in the store's order.
        EXPECT_EQ(screen.allTransactions(), context().fetch<FinanceTransaction>()) << change.name;
        // Read before fresh() opens the second screen, because the persisted figures have to be
        // taken right after this screen's own recompute.
        const ShownFigures lived = shown(screen);
        const ShownFigures expected = fresh(screen);
        EXPECT_EQ(lived.figures, expected.figures) << change.name;
        EXPECT_EQ(lived.texts, expected.texts) << change.name;
    }
}

// A store replaced by another context (a restore) whose news the screen's context has no
// memory to merge: the screen shows no figures, only that the data is not shown yet, and once
// the context has read the store again it shows what a screen opened afresh shows.
TEST_F(DashboardRecomputeFreshnessTest, AContextBehindTheStoreShowsNoFiguresUntilItReadsItAgain)
{
    auto& screen = makeScreen();
    screen.appear();
    settle();
    ASSERT_TRUE(screen.dataNotShownMessage().isEmpty());
    {
        // A second context writes the new data, so the screen's context learns of it by merging
        // the change and not through its own save. The old movements and accounts are removed and
        // one account takes their place.
        auto writer = freshContext();
        for (auto* m : writer->fetch<FinanceTransaction>())
            writer->remove(m);
        for (auto* a : writer->fetch<FinanceAccount>())
            writer->remove(a);
        auto* restored = writer->insert(new FinanceAccount(QStringLiteral("Del respaldo"), AccountType::debit, 5000));
        // The remainder keeps the days within 1 to 28: i = 27 gives 28 June, i = 28 starts again
        // at 1 June and i = 39 gives 12 June. The amounts run from 10 to 49.
        for (int i = 0; i < 40; ++i)
            writer->insert(new FinanceTransaction(QStringLiteral("Súper %1").arg(i), 10 + i, at(2026, 6, 1 + i % 28), TransactionType::expense, nullptr, restored));
        ASSERT_TRUE(writer->save());
    }
    // Memory runs out amid the merge and again when the context tries to read the store whole.
    ModelContext::failNextMergeAfterRows(20);
    // Settling brings the merge about. The limit of 20 rows is below the 40 new movements, so the
    // merge stops partway.
    settle();
    ASSERT_TRUE(context().isBehindStore());
    EXPECT_TRUE(screen.dataNotShownMessage().startsWith(QStringLiteral("Tus datos no se muestran todavía")));
    // The message follows the language at once, without a recompute or another settle. The
    // language goes back to the system's before the remaining checks.
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_TRUE(screen.dataNotShownMessage().startsWith(QStringLiteral("Your data is not shown yet")));
    appLanguage.setLanguage(AppLanguage::System);
    // Empty lists, and not the rows from before the restore: those no longer exist in the store,
    // and a half-merged set would give wrong sums.
    EXPECT_TRUE(screen.allTransactions().isEmpty());
    EXPECT_TRUE(screen.allAccounts().isEmpty());
    EXPECT_TRUE(screen.sortedDashboardAccounts().isEmpty());

    // Lifts the simulated shortage. The context then catches up while events are served, so the
    // loop below waits for that, for at most five seconds.
    ModelContext::failNextMergeAfterRows(-1);
    QElapsedTimer waited;
    waited.start();
    while (context().isBehindStore() && waited.elapsed() < 5000)
        testing_support::serveDueEvents();
    ASSERT_FALSE(context().isBehindStore());
    settle();
    EXPECT_TRUE(screen.dataNotShownMessage().isEmpty());
    // Exactly the 40 restored movements: none of the removed ones survive and none are merged
    // twice.
    EXPECT_EQ(screen.allTransactions().size(), 40);
    const ShownFigures lived = shown(screen);
    const ShownFigures expected = fresh(screen);
    EXPECT_EQ(lived.figures, expected.figures);
    EXPECT_EQ(lived.texts, expected.texts);
}

// Saves of records the figures do not read leave the engine alone; the kept results of a
// period do not outlive a change of the store.
TEST_F(DashboardRecomputeFreshnessTest, OnlyChangesOfWhatTheFiguresReadRecompute)
{
    auto& screen = makeScreen();
    screen.setBasis(AccountingBasis::accrual);
    screen.appear();
    settle();
    const Date june = monthStart();
    const Date july = Calendar::current().addingMonths(1, june);
    // Visits July and returns to June so that results for both months are kept before the count is
    // taken.
    screen.setSelectedMonth(july);
    settle();
    screen.setSelectedMonth(june);
    settle();
    // The baseline n for the rest of the test: n after the objective and the theme, n after
    // returning to July, n + 1 after the edit and n + 2 after returning to June.
    const int calls = screen.engineCalls();

    add(new FinanceObjective(QStringLiteral("Viaje"), 5000));
    saveAndSettle();
    prefs().setValue(AppSettings::Key::appThemeColor, QStringLiteral("#FF9500"));
    settle();
    EXPECT_EQ(screen.engineCalls(), calls) << "objectives and the theme play no part";

    screen.setSelectedMonth(july);
    settle();
    EXPECT_EQ(screen.engineCalls(), calls) << "a month seen a moment ago comes back as it was";

    tv->totalAmount = 12000;
    saveAndSettle();
    // One call for the month in view. June is not recomputed with it but when it is next selected,
    // which makes the second call below.
    EXPECT_EQ(screen.engineCalls(), calls + 1);
    screen.setSelectedMonth(june);
    settle();
    EXPECT_EQ(screen.engineCalls(), calls + 2) << "the edit reached every month";
    EXPECT_EQ(shown(screen).figures, fresh(screen).figures);
}

// The sections that keep figures of their own between recomputes, following one screen as
// the layout composes them: the header with the pending list, the pending section whose
// cards are shown, the list's hidden estimates (whose cards nobody reads), the bell's button
// and the assistant's context.
struct FollowingSections {
    explicit FollowingSections(FinanceDashboardViewModel& screen)
    {
        // The pending section is given its source before the loop attaches it to a screen. Both
        // then follow the same screen.
        pending.setPendingSource(&header);
        for (DashboardSection* section : std::initializer_list<DashboardSection*> { &header, &pending, &hiddenEstimates, &actions, &context })
            section->setScreen(&screen);
        (void)pending.cards();
    }
    // Turns nested lists and maps into text, so that a difference at any depth shows in one string
    // comparison. Qt yields an empty document for a variant that is not a list or a map, so pass
    // nothing else.
    static QString json(const QVariant& value) { return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson()); }
    // Not const, since it first brings the assistant's context up to date. Call it after the
    // screen has settled.
    std::map<QString, QString> shown(const FinanceDashboardViewModel& screen)
    {
        std::map<QString, QString> s;
        // The context as the assistant would take it now (a carousel move alone writes none).
        context.update();
        for (const DashboardBell::Entry& entry : screen.bellEntries())
            s[QStringLiteral("bell ") + entry.id] = json(entry.toVariant());
        s["bell count"] = QString::number(actions.bellCount());
        s["pending"] = header.pendingKey();
        s["summary"] = header.summaryForm() + QLatin1Char('|') + header.accentColor() + QLatin1Char('|') + json(header.summaryColumns());
        s["reviews"] = QString::number(header.walletReviewCount());
        s["cards"] = json(pending.cards());
        s["hidden estimates"] = hiddenEstimates.hiddenCountText();
        s["assistant"] = context.text();
        return s;
    }
    // Declared before the pending section, which is given its address. Members are destroyed in
    // reverse order, so the header outlives the section that refers to it.
    DashboardDarkHeaderController header;
    DashboardPendingController pending;
    DashboardPendingController hiddenEstimates;
    DashboardActionsController actions;
    DashboardScreenContextController context;
};

// The account at the same place of the carousel (the summary when none is in front).
void showSameAccount(FinanceDashboardViewModel& screen, const FinanceDashboardViewModel& lived)
{
    // The lookup by pointer works because both screens read the same context and so hold the same
    // account objects. An account that is not found gives -1, which is also the place of the
    // summary.
    const FinanceAccount* shown = lived.activeDashboardAccount();
    const qsizetype at = shown ? screen.sortedDashboardAccounts().indexOf(shown) : -1;
    screen.setCarouselProgress(double(at));
}

// After each edit in the table the sections of the screen that lived through every change
// show what the same sections of a screen opened afresh show.
TEST_F(DashboardRecomputeFreshnessTest, EverySectionShowsWhatAFreshScreensSectionsShow)
{
    auto& screen = makeScreen();
    FollowingSections lived(screen);
    screen.appear();
    settle();
    FinanceTransaction* transfer = nullptr;
    // Looks the card up when the row runs, because its place in the sorted list may differ from
    // the one it had when the table was built.
    const auto showCard = [&] { screen.setCarouselProgress(double(screen.sortedDashboardAccounts().indexOf(card))); };

    const std::vector<Change> changes {
        { "amount of one account's movement", [&] { lunch->totalAmount = 95; }, true },
        { "a transfer between two accounts",
            [&] { transfer = add(new FinanceTransaction(QStringLiteral("Retiro"), 300, at(2026, 6, 12), TransactionType::transfer, nullptr, debit, cash)); },
            true },
        { "a card purchase", [&] { add(new FinanceTransaction(QStringLiteral("Cine"), 240, at(2026, 6, 13), TransactionType::expense, food, card)); }, true },
        { "the card in front", showCard, false },
        { "a card purchase's amount with the card in front", [&] { shoes->totalAmount = 2100; }, true },
        { "the card's colour", [&] { card->colorHex = QStringLiteral("#FF2D55"); }, true },
        { "a movement waiting for its category", [&] {
             // The flag is set after the insertion but before the loop's save, so the movement
             // reaches the store already waiting for review.
             add(new FinanceTransaction(QStringLiteral("Farmacia"), 130, at(2026, 6, 14), TransactionType::expense, nullptr, debit))
                 ->needsCategoryReview = true;
         },
            true },
        { "a series occurrence moved to today", [&] { rent->date = at(2026, 1, 14); }, true },
        { "accrual basis", [&] { screen.setBasis(AccountingBasis::accrual); }, false },
        { "a deleted transfer", [&] { context().remove(transfer); }, true },
        { "a deleted card payment", [&] { context().remove(payment); }, true },
        { "the summary in front", [&] { screen.setCarouselProgress(-1); }, false },
        // The pending cards are kept per occurrence: what a card reads beside its occurrence.
        { "a pending series given a category", [&] { rent->category = food; }, true },
        { "a category's colour", [&] { food->colorHex = QStringLiteral("#5856D6"); }, true },
        { "a pending series in another currency", [&] { rent->currencyCode = QStringLiteral("USD"); }, true },
        { "cash basis again", [&] { screen.setBasis(AccountingBasis::cash); }, false },
        { "another base currency", [&] { prefs().setBaseCurrencyCode(QStringLiteral("USD")); }, false },
    };
    for (const Change& change : changes) {
        change.apply();
        if (change.saves) {
            ASSERT_TRUE(context().save()) << change.name;
        }
        settle();
        const std::map<QString, QString> shown = lived.shown(screen);

        FinanceDashboardViewModel freshScreen(engine, context(), board);
        freshScreen.setServices(dashboardServices);
        freshScreen.setAssistantInput(*assistantInput);
        freshScreen.setDelayScale(0);
        // Declared after the screen it follows, so it is destroyed first. It is attached before
        // the screen appears, like the lived sections.
        FollowingSections fresh(freshScreen);
        freshScreen.setSelectedMonth(screen.selectedMonth());
        freshScreen.appear();
        settleHomeScreen(&freshScreen);
        // The carousel can be matched only once the new screen has its sorted accounts, hence
        // after the first settle. The second one lets the sections follow the move.
        showSameAccount(freshScreen, screen);
        settleHomeScreen(&freshScreen);
        EXPECT_EQ(shown, fresh.shown(freshScreen)) << change.name;
    }
}

} // namespace

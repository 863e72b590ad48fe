/*
 * Checks the recurring-transactions view model, and the fixed-total arithmetic behind it, with
 * Google Test. Two tests call RecurringFigures::computeFixedTotals directly and pass in the day
 * that counts as today. The others store series, purchases, variable items and confirmations
 * through the RecurringFixture helpers, then call open() and read the resulting view model. Data
 * therefore goes in before open(); a later change is followed by checkInputs() or by a second
 * open(). The expected figures assume that the clock stands at 15 June 2026 when a test starts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Support/QmlTesting.h"
#include "Views/Recurring/RecurringFixture.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

class RecurringTest : public RecurringFixture {
protected:
    // Keeps the order of the input, so comparing the result with a literal list checks the
    // sequence of the rows as well as their presence.
    static QStringList titles(const QList<FinanceTransaction*>& items)
    {
        QStringList out;
        for (const FinanceTransaction* t : items)
            out.append(t->title);
        return out;
    }
};

} // namespace

// An occurrence counts when its day lies before the day of the end date, whatever time either
// carries. Monthly steps are taken from the original start, not from the previous clamped date: 31
// January gives 28 February, then 31 March again. With an end of 1 August that makes seven
// occurrences, of which 30 June and 31 July are still to come on 15 June.
TEST_F(RecurringTest, FixedTotalsCountOccurrencesBeforeTheStoredEndDay)
{
    // Today itself belongs to the remaining part: the daily case from 10 to 20 June has ten
    // occurrences, and the five from 15 to 19 June remain.
    const Date today = at(2026, 6, 15);
    const struct {
        const char* name;
        Date start;
        // With no end date there is no finite total, so the result is expected to be empty rather
        // than zero. An end before the start does give a result, with both counts at zero.
        std::optional<Date> end;
        // The semi-monthly cases fit a schedule of the 15th and the month end, in which the start
        // day counts only if it falls on one of them. From 20 June to 21 July that gives 30 June
        // and 15 July; from 10 to 11 June it gives nothing.
        RecurrenceFrequency frequency;
        std::optional<std::pair<int, int>> counts; // all, from today on
    } cases[] = {
        { "no end date", at(2026, 1, 1), std::nullopt, RecurrenceFrequency::monthly, std::nullopt },
        { "month ends clamp from the start", at(2026, 1, 31, 9), at(2026, 5, 1), RecurrenceFrequency::monthly, std::pair(4, 0) },
        { "clamped months return to the 31st", at(2026, 1, 31), at(2026, 8, 1), RecurrenceFrequency::monthly, std::pair(7, 2) },
        { "quarterly", at(2026, 1, 31), at(2026, 12, 31), RecurrenceFrequency::quarterly, std::pair(4, 2) },
        { "weekly, end 14 days on", at(2026, 6, 1), at(2026, 6, 15), RecurrenceFrequency::weekly, std::pair(2, 0) },
        { "daily around today", at(2026, 6, 10, 8), at(2026, 6, 20), RecurrenceFrequency::daily, std::pair(10, 5) },
        { "the stored end day is excluded", at(2026, 6, 10), at(2026, 6, 12, 15), RecurrenceFrequency::daily, std::pair(2, 0) },
        { "every 3 days", at(2026, 6, 1), at(2026, 6, 30), RecurrenceFrequency::customEvery(3, RecurrenceUnit::day), std::pair(10, 5) },
        { "semi-monthly from the 20th", at(2026, 6, 20), at(2026, 7, 21), RecurrenceFrequency::semiMonthly, std::pair(2, 2) },
        { "semi-monthly on the 10th only", at(2026, 6, 10), at(2026, 6, 11), RecurrenceFrequency::semiMonthly, std::pair(0, 0) },
        { "semi-monthly from the 15th", at(2026, 6, 15), at(2026, 8, 1), RecurrenceFrequency::semiMonthly, std::pair(4, 4) },
        { "same day, today", at(2026, 6, 15, 10), at(2026, 6, 16), RecurrenceFrequency::weekly, std::pair(1, 1) },
        { "same day, yesterday", at(2026, 6, 14, 10), at(2026, 6, 15), RecurrenceFrequency::monthly, std::pair(1, 0) },
        { "end before start", at(2026, 6, 10), at(2026, 6, 5), RecurrenceFrequency::daily, std::pair(0, 0) },
    };
    for (const auto& c : cases) {
        FinanceTransaction item(QStringLiteral("Renta"), 100, c.start, TransactionType::expense);
        item.isFixed = true;
        item.setRecurrenceFrequency(c.frequency);
        item.endDate = c.end;
        const auto totals = RecurringFigures::computeFixedTotals(item, *cal, today);
        // A fatal check, because the next step dereferences the result; a mismatch ends the test
        // here, and the case name tells which row failed.
        ASSERT_EQ(totals.has_value(), c.counts.has_value()) << c.name;
        if (c.counts) {
            // The item amount is 100, so counts of 7 and 2 become a total of 700 with 200
            // remaining.
            EXPECT_EQ(*totals, (FixedTotals { 100.0 * c.counts->first, 100.0 * c.counts->second })) << c.name;
        }
    }
}

// Nearly eight thousand years of daily occurrences come to about 2.9 million. With an amount of 1
// the totals equal the counts, so the difference between total and remaining is the number of past
// days: 31 + 28 + 31 + 30 + 31 + 14 = 165.
TEST_F(RecurringTest, DailySeriesEndingInYear9999IsCountedWithoutWalkingIt)
{
    FinanceTransaction item(QStringLiteral("Café"), 1, at(2026, 1, 1), TransactionType::expense);
    item.isFixed = true;
    item.setRecurrenceFrequency(RecurrenceFrequency::daily);
    item.endDate = at(9999, 12, 31);
    const auto totals = RecurringFigures::computeFixedTotals(item, *cal, at(2026, 6, 15));
    ASSERT_TRUE(totals);
    EXPECT_GT(totals->totalAmount, 2.9e6);
    // January 1 to June 14: 165 days already past.
    EXPECT_EQ(totals->totalAmount - totals->remaining, 165);
}

// Annual items reach the monthly scope as one twelfth of their amount, and only while the
// long-term switch is on. In the long-term scope they count in full.
TEST_F(RecurringTest, SummaryFollowsLongTermInclusionAndCountsOnlyActiveVariableItems)
{
    series("Sueldo", 10000, at(2026, 1, 1), RecurrenceFrequency::monthly, std::nullopt, TransactionType::income);
    series("Renta", 2000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    series("Seguro", 1200, at(2026, 2, 1), RecurrenceFrequency::annual);
    auto* purchase = add(new FinanceTransaction(QStringLiteral("Tele"), 900, at(2026, 6, 2), TransactionType::expense, nullptr, pesos));
    // A purchase weighs on the month with one instalment, 900 / 3 = 300, not with its whole price.
    purchase->installments = 3;
    add(new VariableRecurringExpense(QStringLiteral("Luz"), 500, TransactionType::expense, nullptr, pesos));
    add(new VariableRecurringExpense(QStringLiteral("Streaming"), 10, TransactionType::expense, nullptr, dollars));
    VariableRecurringExpense::Params later;
    later.name = QStringLiteral("Gimnasio");
    later.estimatedMonthlyAmount = 700;
    // Starts after the current month, so its 700 must stay out of the estimate.
    later.startDate = at(2026, 8, 1);
    add(new VariableRecurringExpense(later));
    VariableRecurringExpense::Params ended;
    ended.name = QStringLiteral("Colegiatura");
    ended.estimatedMonthlyAmount = 400;
    // Ended in March, so its 400 must stay out as well.
    ended.endDate = at(2026, 3, 20);
    add(new VariableRecurringExpense(ended));
    auto vm = open();

    // 2000 + 300 a month of the purchase + 500 + 10 USD (200) + 1200 / 12 of the annual item.
    EXPECT_DOUBLE_EQ(vm->currentExpense(), 3100);
    EXPECT_DOUBLE_EQ(vm->currentIncome(), 10000);
    EXPECT_DOUBLE_EQ(vm->currentNet(), 6900);
    // 500 for Luz plus 10 USD at 20 pesos each; the item still to start and the ended one add
    // nothing.
    EXPECT_DOUBLE_EQ(vm->summary().totalVariableExpenseEstimate, 700);
    vm->setIncludeLongTermInMonthly(false);
    // Switching the inclusion off removes the 1200 / 12 = 100 from the expense, but the provision
    // itself is still reported.
    EXPECT_DOUBLE_EQ(vm->currentExpense(), 3000);
    EXPECT_DOUBLE_EQ(vm->summary().longTermExpensesMonthlyProvision, 100);

    vm->setScope(RecurringScope::longTerm);
    // The full annual 1200 shows here even though the monthly inclusion is still off. The monthly
    // salary does not belong to this scope, which makes the net negative.
    EXPECT_DOUBLE_EQ(vm->currentExpense(), 1200);
    EXPECT_DOUBLE_EQ(vm->currentNet(), -1200);
    EXPECT_EQ(titles(vm->filteredRecurringExpenses()), QStringList { "Seguro" });
    EXPECT_TRUE(vm->installmentTransactions().isEmpty());
    EXPECT_TRUE(vm->filteredVariables().isEmpty());
}

// What decides is the date a payment was scheduled for, not the day it was made, and the length of
// the period follows the frequency: a payment in February still covers an annual item in June.
TEST_F(RecurringTest, PaidSetPlacesConfirmationsInTheirScheduledPeriod)
{
    auto* thisMonth = series("Renta", 1, at(2026, 1, 5), RecurrenceFrequency::monthly);
    confirmed(thisMonth, at(2026, 6, 5));
    auto* lastMonth = series("Agua", 1, at(2026, 1, 5), RecurrenceFrequency::monthly);
    confirmed(lastMonth, at(2026, 5, 5));
    auto* lastYear = series("Gas", 1, at(2025, 1, 5), RecurrenceFrequency::monthly);
    // Same month but a year earlier: the year has to match too.
    confirmed(lastYear, at(2025, 6, 5));
    auto* paidLate = series("Internet", 1, at(2026, 1, 28), RecurrenceFrequency::monthly);
    // Paid on 2 June for the occurrence of 28 May, so June stays unpaid.
    confirmed(paidLate, at(2026, 6, 2), at(2026, 5, 28));
    auto* paidEarly = series("Teléfono", 1, at(2026, 1, 1), RecurrenceFrequency::monthly);
    // Paid on 30 May for the occurrence of 1 June, so June counts as paid.
    confirmed(paidEarly, at(2026, 5, 30), at(2026, 6, 1));
    auto* yearly = series("Seguro", 1, at(2026, 2, 1), RecurrenceFrequency::annual);
    confirmed(yearly, at(2026, 2, 1));
    auto* oneOff = add(new FinanceTransaction(QStringLiteral("Regalo"), 1, at(2026, 6, 1), TransactionType::expense, nullptr, pesos));
    // An item without a recurrence has no period to be paid in, so even a confirmation this month
    // leaves it out of the set.
    confirmed(oneOff, at(2026, 6, 3));
    auto vm = open();

    const struct {
        FinanceTransaction* item;
        bool paid;
    } cases[] = {
        { thisMonth, true }, { lastMonth, false }, { lastYear, false }, { paidLate, false }, { paidEarly, true }, { yearly, true },
        { oneOff, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vm->isPaidThisPeriod(c.item->id), c.paid) << c.item->title.toStdString();
}

// The filters are applied one after another to the same view model, so the state left by one block
// is the starting point of the next.
TEST_F(RecurringTest, FiltersAndSearch)
{
    auto* food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    series("Renta", 1, at(2026, 1, 5), RecurrenceFrequency::monthly);
    series("Café", 1, at(2026, 1, 6), RecurrenceFrequency::weekly)->category = food;
    series("Cada tres días", 1, at(2026, 1, 7), RecurrenceFrequency::customEvery(3, RecurrenceUnit::day));
    series("Sueldo", 1, at(2026, 1, 8), RecurrenceFrequency::monthly, std::nullopt, TransactionType::income);
    auto* purchase = add(new FinanceTransaction(QStringLiteral("Tele"), 900, at(2026, 6, 2), TransactionType::expense, nullptr, pesos));
    purchase->installments = 3;
    add(new VariableRecurringExpense(QStringLiteral("Luz"), 500, TransactionType::expense));
    add(new VariableRecurringExpense(QStringLiteral("Propinas"), 300, TransactionType::income, food));
    auto vm = open();

    // Joins the recurring expenses and the purchases, in that order, which is why Tele comes last
    // in the expected lists.
    const auto expenses = [&] { return titles(vm->filteredRecurringExpenses()) + titles(vm->filteredInstallments()); };
    EXPECT_EQ(expenses(), QStringList({ "Renta", "Café", "Cada tres días", "Tele" }));
    EXPECT_EQ(titles(vm->filteredRecurringIncomes()), QStringList { "Sueldo" });

    // Frequencies: monthly keeps the purchases, others hide them; a custom frequency matches only itself.
    const struct {
        QString raw;
        QStringList shown;
    } frequencies[] = {
        { QStringLiteral("Mensual"), { "Renta", "Tele" } },
        { QStringLiteral("Semanal"), { "Café" } },
        { QStringLiteral("Diario"), {} },
    };
    // Diario finds nothing although one series repeats in days: a custom step of three days is not
    // the daily frequency.
    for (const auto& f : frequencies) {
        vm->setSelectedFrequencyFilterRaw(f.raw);
        EXPECT_EQ(expenses(), f.shown) << f.raw.toStdString();
    }
    vm->setSelectedFrequencyFilter(RecurrenceFrequency::customEvery(3, RecurrenceUnit::day));
    EXPECT_EQ(expenses(), QStringList { "Cada tres días" });
    // A change of scope drops the frequency filter.
    vm->setScope(RecurringScope::longTerm);
    // Coming back to the monthly scope does not restore the filter, so the searches below run on
    // the unfiltered list.
    vm->setScope(RecurringScope::monthly);
    EXPECT_FALSE(vm->selectedFrequencyFilter());

    // Search: titles or category names in the one name form: trimmed, case and accents folded,
    // canonical forms alike.
    const struct {
        QString text;
        QStringList shown;
        QStringList variables;
    } searches[] = {
        { QStringLiteral("  RENTA \n"), { "Renta" }, {} },
        { QStringLiteral("comida"), { "Café" }, { "Propinas" } },
        { QStringLiteral("cafe"), { "Café" }, {} },
        { QStringLiteral("CAFE"), { "Café" }, {} },
        { QStringLiteral("Cafe\u0301"), { "Café" }, {} },
        { QStringLiteral("cafes"), {}, {} },
        { QStringLiteral("   "), { "Renta", "Café", "Cada tres días", "Tele" }, { "Luz", "Propinas" } },
    };
    // The search text has to occur within the title or category name: "cafes" finds nothing
    // although "Café" is shorter and similar. Blank text trims to nothing and shows the whole
    // list; as the last case, it also leaves no search active for the type filter below.
    for (const auto& s : searches) {
        vm->setSearchText(s.text);
        EXPECT_EQ(expenses(), s.shown) << s.text.toStdString();
        QStringList variables;
        for (const VariableRecurringExpense* v : vm->filteredVariables())
            variables.append(v->name);
        EXPECT_EQ(variables, s.variables) << s.text.toStdString();
    }

    // The type filter leaves variable items alone.
    vm->setSelectedFilter(TransactionType::income);
    EXPECT_EQ(titles(vm->filteredRecurringIncomes()), QStringList { "Sueldo" });
    EXPECT_TRUE(vm->filteredRecurringExpenses().isEmpty());
    // Luz is an expense and Propinas an income, yet both remain under the income filter.
    EXPECT_EQ(vm->filteredVariables().size(), 2);
}

// engineRuns() counts the rebuilds of the summary. View state such as search and filters must
// leave it alone, while changed data, settings, rates or dates must raise it.
TEST_F(RecurringTest, TheCacheRebuildsOnlyWhenAnInputChanges)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly, at(2026, 12, 5));
    auto* other = series("Agua", 100, at(2026, 1, 5), RecurrenceFrequency::monthly);
    auto* occurrence = confirmed(other, at(2026, 6, 5));
    auto vm = open();
    ASSERT_EQ(vm->engineRuns(), 1);
    // The end day is excluded, so January to November give 11 × 1000. After 15 June the
    // occurrences of July to November remain, 5 × 1000.
    EXPECT_EQ(vm->calculateFixedTotals(*rent), (FixedTotals { 11000, 5000 }));

    // Reading, filtering, searching and switching scope reuse the summary.
    vm->checkInputs();
    vm->setSearchText(QStringLiteral("ren"));
    vm->setSelectedFilter(TransactionType::expense);
    vm->setSelectedFrequencyFilterRaw(QStringLiteral("Mensual"));
    vm->setScope(RecurringScope::longTerm);
    vm->setScope(RecurringScope::monthly);
    EXPECT_EQ(vm->engineRuns(), 1);

    // Each input rebuilds once.
    int expected = 1;
    // The count must rise by exactly one, whether the change itself or the following checkInputs()
    // caused the rebuild; a second run for the same change would fail too.
    const auto rebuilds = [&](const char* what, const std::function<void()>& change) {
        change();
        vm->checkInputs();
        EXPECT_EQ(vm->engineRuns(), ++expected) << what;
    };
    rebuilds("long-term switch", [&] { vm->setIncludeLongTermInMonthly(false); });
    rebuilds("base currency", [&] { settings.setBaseCurrencyCode(QStringLiteral("USD")); });
    rebuilds("a one-off title", [&] {
        add(new FinanceTransaction(QStringLiteral("Taxi"), 80, at(2026, 6, 14), TransactionType::expense, nullptr, pesos));
        ASSERT_TRUE(context().save());
    });
    rebuilds("rates", [&] { emit rates.ratesChanged(); });
    EXPECT_TRUE(vm->isPaidThisPeriod(other->id));
    // The number of stored records stays the same here, so the change has to be noticed from the
    // content of the occurrence. The paid mark then moves from Agua to Renta.
    rebuilds("re-parenting", [&] {
        occurrence->parentTransactionID = rent->id;
        ASSERT_TRUE(context().save());
    });
    EXPECT_TRUE(vm->isPaidThisPeriod(rent->id));
    EXPECT_FALSE(vm->isPaidThisPeriod(other->id));
    // The clock advances in seconds; 86400 leads to 16 June. No occurrence falls in between, so
    // the totals stay as they were although a rebuild is due.
    rebuilds("a new day", [&] { Clock::advance(86400); });
    EXPECT_EQ(vm->calculateFixedTotals(*rent), (FixedTotals { 11000, 5000 }));
    // July 6: the 5 July occurrence is past and June's payment no longer counts.
    rebuilds("a new month", [&] { Clock::advance(20 * 86400); });
    EXPECT_EQ(vm->calculateFixedTotals(*rent), (FixedTotals { 11000, 4000 }));
    EXPECT_FALSE(vm->isPaidThisPeriod(rent->id));

    // Masking redraws the amounts, rows included, without a rebuild.
    QSignalSpy figures(vm.get(), &RecurringTransactionsViewModel::figuresChanged);
    Currency::setPrivacyMaskingHook([] { return true; });
    emit privacy.hideMonetaryValuesChanged();
    EXPECT_EQ(figures.count(), 1);
    EXPECT_EQ(vm->currentExpenseText(), Currency::mask);
    // One row is expected because the search for "ren" is still active and hides Agua.
    EXPECT_EQ(vm->expenseRows()->column(QStringLiteral("amountText")), QVariantList { Currency::mask });
    // The hook is not tied to this view model, so it has to be cleared or amounts would stay
    // masked afterwards.
    Currency::setPrivacyMaskingHook({});
    emit privacy.hideMonetaryValuesChanged();
    EXPECT_NE(vm->expenseRows()->column(QStringLiteral("amountText")).first(), Currency::mask);
    vm->checkInputs();
    EXPECT_EQ(vm->engineRuns(), expected);
}

// Returning to the root closes what was opened, clears the search and collapses the section, but
// keeps the chosen scope and type filter.
TEST_F(RecurringTest, BannerAndReturnToRoot)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    auto vm = open();
    // Shortens the view model's delays so that the banner disappears well within the one-second
    // wait below.
    vm->setDelayScale(0.01);
    vm->setIncludeLongTermInMonthly(false);
    EXPECT_TRUE(vm->showLongTermFeedback());
    // The switch is written through to the settings, not just held in the view model.
    EXPECT_FALSE(settings.includeLongTermInRecurringMonthly());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vm->showLongTermFeedback(); }, 1000));
    vm->setIncludeLongTermInMonthly(true);
    vm->setScope(RecurringScope::longTerm);
    // Entering the other scope must leave no banner showing, even directly after the switch was
    // used again.
    EXPECT_FALSE(vm->showLongTermFeedback());

    vm->setSelectedFilter(TransactionType::expense);
    vm->setSearchText(QStringLiteral("ren"));
    vm->openItem(Text::uuidString(rent->id));
    vm->layout()->setWhiteSectionExpanded(true);
    EXPECT_EQ(vm->presentation()->selectedTransaction(), rent);
    // The reset arrives through the notification board, not by a direct call on the view model.
    board.post(Notification { ShellNotifications::resetRecurringToRoot, {}, {} });
    EXPECT_EQ(vm->presentation()->selectedTransaction(), nullptr);
    EXPECT_TRUE(vm->searchText().isEmpty());
    EXPECT_FALSE(vm->layout()->isWhiteSectionExpanded());
    EXPECT_EQ(vm->scope(), RecurringScope::longTerm);
    EXPECT_EQ(vm->selectedFilter(), TransactionType::expense);
}

// Checks the row data first, then loads the real QML on top of it. The view model is declared
// before the loaded view and so outlives it, which matters because QML receives a plain pointer.
TEST_F(RecurringTest, PlainViewLoadsAndShowsTheRows)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly, at(2026, 12, 5));
    confirmed(rent, at(2026, 6, 5));
    series("Sueldo", 20000, at(2026, 1, 1), RecurrenceFrequency::monthly, std::nullopt, TransactionType::income);
    add(new VariableRecurringExpense(QStringLiteral("Luz"), 500, TransactionType::expense));
    auto vm = open();
    // A single value, since the income and the variable item are not among the expense rows.
    EXPECT_EQ(vm->expenseRows()->column(QStringLiteral("isPaid")), QVariantList { true });
    EXPECT_EQ(vm->expenseRows()->column(QStringLiteral("detailLines")).first().toList().size(), 2);

    auto loaded = testing_support::loadQml(QStringLiteral("Recurring/RecurringTransactionsView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) }, { QStringLiteral("width"), 390 },
            { QStringLiteral("height"), 844 } });
    EXPECT_QML_LOADS_CLEANLY(loaded);

    QQuickWindow window;
    window.resize(390, 844);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    // The cast yields null if loading failed or the root is not a visual item, and the next step
    // would dereference it.
    ASSERT_NE(item, nullptr);
    // Sets the visual parent only; the loaded result still owns the object.
    item->setParentItem(window.contentItem());
    window.show();
    // Runs the event loop so that the scene can be drawn before it is grabbed and late QML
    // warnings can reach the check at the end.
    QTest::qWait(200);
    // Saving an image does not create missing folders.
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/recurring-view.png")));
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// An instalment whose date has passed still counts as owed until a confirmation exists, so the row
// reads 0 of 6 with the full 6000 left.
TEST_F(RecurringTest, AnInstalmentWaitingForItsConfirmationIsNotPaidInTheList)
{
    // Cuota 1 of 6 fell on 10 June, after the cut-over, and waits for its confirmation.
    purchase("Refrigerador", 6000, 6, at(2026, 6, 10));
    auto vm = open();
    ASSERT_EQ(vm->installmentRows()->rows().size(), 1);
    const QVariantMap waiting = vm->installmentRows()->rows().first();
    EXPECT_EQ(texts(waiting), (QStringList { QStringLiteral("0 de 6"), QStringLiteral("Total: ") + money(6000), QStringLiteral("Resta: ") + money(6000) }));
    EXPECT_EQ(waiting.value("installmentMark").toString(), QStringLiteral("Cuota 1/6"));

    // Once confirmed it is paid.
    FinanceTransaction* plan = vm->filteredInstallments().first();
    // One instalment is 6000 / 6 = 1000. Confirming it lowers the remainder to 5000, while the
    // total stays 6000.
    confirmed(plan, at(2026, 6, 10), at(2026, 6, 10))->totalAmount = 1000;
    saveSetup();
    // Opens a new view model on the saved data, so the new figures come from the store and not
    // from the earlier rows.
    vm = open();
    EXPECT_EQ(texts(vm->installmentRows()->rows().first()),
        (QStringList { QStringLiteral("1 de 6"), QStringLiteral("Total: ") + money(6000), QStringLiteral("Resta: ") + money(5000) }));
}

/*
 * Checks the figures behind the budgets view and the period picker that selects them.
 * BudgetsFigures stores a mix of movements before each test, and open() saves it and builds a view
 * model whose totals are compared with sums worked out by hand. The period is shared state:
 * changing the month or range recomputes the spending, while searching only filters the list. The
 * picker is also tested alone, with working copies that reach the selected period only through
 * accept() or today(). The last test loads the QML view and reaches the same picker through mouse
 * clicks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestLanguage.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "Support/FormatLocale.h"
#include "Support/QmlTesting.h"
#include "Views/Budgets/BudgetsView/BudgetsViewModel.h"

namespace {

class BudgetsTest : public BudgetsAndRecurringFixture {
protected:
    TransactionCategory* category(const char* name) { return add(new TransactionCategory(QString::fromUtf8(name), TransactionType::expense)); }
    // Uses the peso account unless another is passed, and an expense unless a type is given. The
    // category may be null.
    FinanceTransaction* movement(const char* title, double amount, Date date, TransactionCategory* c,
        TransactionType type = TransactionType::expense, FinanceAccount* account = nullptr)
    {
        return add(new FinanceTransaction(QString::fromUtf8(title), amount, date, type, c, account ? account : pesos));
    }
    // Without a month the view model keeps its own starting period; a month given here is set
    // after construction and keeps its time of day.
    std::unique_ptr<BudgetsViewModel> open(std::optional<Date> month = std::nullopt)
    {
        EXPECT_TRUE(context().save());
        auto vm = std::make_unique<BudgetsViewModel>(engine, ShownDonations(donations), context());
        handInput(*vm);
        if (month)
            vm->setInitialMonth(*month);
        return vm;
    }
    // A budget without a category shows up as "-", so one that slips into a list is visible in the
    // comparison instead of crashing it.
    static QStringList names(const QList<Budget*>& budgets)
    {
        QStringList out;
        for (const Budget* b : budgets)
            out.append(b->category ? b->category->name : QStringLiteral("-"));
        return out;
    }
};

// A store with two budgets sharing a key, a blank and a missing category, and spending of
// every kind in June 2026.
class BudgetsFigures : public BudgetsTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the helpers below use its context and
        // accounts.
        BudgetsTest::SetUp();
        food = category("Comida");
        // Differs from "Comida" only in case and surrounding spaces, so both categories share the
        // key "comida": their spending is added together, but only the first budget counts.
        auto* food2 = category(" comida ");
        transport = category("Transporte");
        auto* blank = category("  ");
        add(new Budget(food, 1000));
        add(new Budget(food2, 500));
        add(new Budget(transport, 800));
        add(new Budget(blank, 300));
        add(new Budget(nullptr, 200));
        movement("Súper", 100, at(2026, 6, 3, 10), food);
        movement("Fonda", 50, at(2026, 6, 4, 14), food2);
        movement("Reembolso", 999, at(2026, 6, 5), food, TransactionType::income);
        movement("Traspaso", 77, at(2026, 6, 5), food, TransactionType::transfer);
        // This title and the next begin with the word "Presupuesto" and are left out of the
        // spending. "Presupuestos" is a different word, so its 5 does count.
        movement("Presupuesto: comida", 40, at(2026, 6, 6), food);
        movement("PRESUPUESTO mensual", 40, at(2026, 6, 6), food);
        movement("Presupuestos", 5, at(2026, 6, 6), food);
        movement("Sin categoría", 60, at(2026, 6, 7), nullptr);
        movement("Uber", 10, at(2026, 6, 8), transport, TransactionType::expense, dollars);
        // A fixed monthly payment dated 20 May. Its later occurrences are worked out, not stored,
        // and count only once their day has come.
        auto* pass = movement("Pase", 30, at(2026, 5, 20), transport);
        pass->isFixed = true;
        pass->setRecurrenceFrequency(RecurrenceFrequency::monthly);
        movement("Julio", 1000, at(2026, 7, 1), food);
    }
    TransactionCategory* food = nullptr;
    TransactionCategory* transport = nullptr;
};

} // namespace

TEST_F(BudgetsFigures, SpendingPerKeyAgainstTheFirstBudgetOfEachCategory)
{
    auto vm = open(at(2026, 6, 17, 15, 30));
    EXPECT_EQ(vm->period()->selectedMonth(), at(2026, 6, 17, 15, 30));
    // The second "comida" budget, the blank one and the one without a category are all dropped.
    EXPECT_EQ(names(vm->uniqueBudgets()), QStringList({ "Comida", "Transporte" }));
    // Food: 100 + 50 + "Presupuestos" 5; transport: 10 USD (200); the pass of 20 June is still to come.
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("comida")), 155);
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("transporte")), 200);
    // Income, the transfer and the expense without a category create no key of their own and add
    // to none.
    EXPECT_EQ(vm->spentByCategory().size(), 2);
    // Only the listed budgets count, 1000 + 800; the 500, 300 and 200 of the dropped ones do not.
    EXPECT_DOUBLE_EQ(vm->totalBudgeted(), 1800);
    EXPECT_DOUBLE_EQ(vm->totalSpent(), 355);
    EXPECT_EQ(vm->rows()->column(QStringLiteral("title")), QVariantList({ "Comida", "Transporte" }));

    const struct {
        QString text;
        QStringList shown;
    } searches[] = {
        { QStringLiteral(" COM "), { "Comida" } },
        { QStringLiteral("comída"), { "Comida" } }, // accents count for nothing
        { QStringLiteral("comidas"), {} },
        { QStringLiteral("   "), { "Comida", "Transporte" } },
    };
    // Searching must not run the engine again, so the count is taken before the searches and
    // compared after them.
    const int runs = vm->engineRuns();
    for (const auto& s : searches) {
        vm->setSearchText(s.text);
        EXPECT_EQ(names(vm->filteredBudgets()), s.shown) << s.text.toStdString();
    }
    EXPECT_EQ(vm->engineRuns(), runs);

    // A saved movement and a new base currency each recompute once.
    movement("Tacos", 45, at(2026, 6, 9), food);
    ASSERT_TRUE(context().save());
    EXPECT_EQ(vm->engineRuns(), runs + 1);
    // 155 + 45 = 200 pesos.
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("comida")), 200);
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    EXPECT_EQ(vm->engineRuns(), runs + 2);
    // At 20 pesos to the dollar, 200 pesos become 10. The transport expense was made in dollars
    // and returns to its own 10.
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("comida")), 10);
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("transporte")), 10);
}

TEST_F(BudgetsFigures, RangesCountTheirFirstDayInEitherOrderWithUnscaledLimits)
{
    auto vm = open();
    PeriodPickerModel& period = *vm->period();
    // Range days keep the time of day they were set at (the moment of creation); a movement from the first
    // day's morning still counts.
    period.openPicker();
    period.setTempIsDateRangeMode(true);
    period.setTempRangeDay(false, 2026, 6, 3);
    period.setTempRangeDay(true, 2026, 6, 8);
    period.accept();
    // The picker gives a day but keeps the current hour, so the range start is not midnight. The
    // spending has to be taken from whole days, or the movement of 3 June at 10:00 could be lost.
    EXPECT_EQ(period.startDate(), at(2026, 6, 3, nowHour()));
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("comida")), 155);
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("transporte")), 200);
    const QHash<QString, double> forward = vm->spentByCategory();

    period.openPicker();
    period.setTempRangeDay(false, 2026, 6, 8);
    period.setTempRangeDay(true, 2026, 6, 3);
    period.accept();
    EXPECT_EQ(period.title(), QStringLiteral("8 Jun - 3 Jun"));
    // The title keeps the order the days were entered in, while the sums treat both orders as the
    // same range.
    EXPECT_EQ(vm->spentByCategory(), forward);

    // Three months: the limits are not scaled; July's movement is still to come.
    period.openPicker();
    period.setTempRangeDay(false, 2026, 5, 1);
    period.setTempRangeDay(true, 2026, 7, 31);
    period.accept();
    // Three months still give 1800, not 5400.
    EXPECT_DOUBLE_EQ(vm->totalBudgeted(), 1800);
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("comida")), 155);
    // May adds the 30 of the pass to the 200 from June; the June and July payments of the pass are
    // not due yet.
    EXPECT_DOUBLE_EQ(vm->spentByCategory().value(QStringLiteral("transporte")), 30 + 200);
}

TEST_F(BudgetsTest, EmptyStoreAndTitles)
{
    auto vm = open();
    EXPECT_TRUE(vm->virtualTransactions().isEmpty());
    EXPECT_TRUE(vm->uniqueBudgets().isEmpty());
    EXPECT_EQ(vm->totalSpent(), 0);
    EXPECT_EQ(vm->period()->selectedMonth(), at(2026, 6, 1));
    EXPECT_EQ(vm->period()->title(), QStringLiteral("Junio 2026"));
    EXPECT_FALSE(vm->isSubpage());
    // The caller's month seeds the period once.
    vm->setInitialMonthSeconds(at(2025, 3, 9).timeIntervalSince1970());
    // The second call is ignored, so the title stays on March 2025. A view that passes its month
    // again cannot undo the user's choice.
    vm->setInitialMonthSeconds(at(2024, 1, 9).timeIntervalSince1970());
    EXPECT_EQ(vm->period()->title(), QStringLiteral("Marzo 2025"));
    appLanguage.setLanguage(AppLanguage::English);
    // The title follows a change of language without the period being set again.
    EXPECT_EQ(vm->period()->title(), QStringLiteral("March 2025"));
}

TEST_F(BudgetsTest, PeriodSelectorAndPickerSheet)
{
    PeriodPickerModel period;
    int changes = 0;
    QObject::connect(&period, &PeriodPickerModel::periodChanged, [&] { ++changes; });

    // Chevrons step calendar months, clamping the day; nothing limits them.
    period.setSelectedMonth(at(2026, 1, 31, 9));
    period.stepMonth(1);
    EXPECT_EQ(period.selectedMonth(), at(2026, 2, 28, 9));
    EXPECT_EQ(period.title(), QStringLiteral("Febrero 2026"));
    period.stepMonth(-1);
    // Stepping back from 28 February gives 28 January, not the 31st: the day cut off on the way is
    // not remembered.
    EXPECT_EQ(period.selectedMonth(), at(2026, 1, 28, 9));
    // 360 steps are 30 years, from January 2026 back to January 1996.
    for (int i = 0; i < 12 * 30; ++i)
        period.stepMonth(-1);
    EXPECT_EQ(period.title(), QStringLiteral("Enero 1996"));

    // Wheels change only the working copies.
    period.setSelectedMonth(at(2024, 10, 15, 18));
    period.openPicker();
    EXPECT_TRUE(period.showingMonthPicker());
    EXPECT_EQ(period.tempMonth(), at(2024, 10, 15, 18));
    period.setTempMonthNumber(3);
    // Turning a wheel moves the working copy to midnight on the first of the month; the 15th and
    // the hour are dropped.
    EXPECT_EQ(period.tempMonth(), at(2024, 3, 1));
    period.setTempYear(2026);
    EXPECT_EQ(period.tempMonth(), at(2026, 3, 1));
    // The choices start at 2021 although the selected month lies in 2024, so the list is not built
    // around the selection.
    EXPECT_EQ(period.yearChoices().first().toInt(), 2021);
    EXPECT_EQ(period.yearChoices().size(), 11);
    EXPECT_EQ(period.selectedMonth(), at(2024, 10, 15, 18));

    // A dismissal commits nothing; reopening shows the committed period again.
    const int before = changes;
    period.dismissPicker();
    EXPECT_FALSE(period.showingMonthPicker());
    EXPECT_EQ(changes, before);
    period.openPicker();
    EXPECT_EQ(period.tempMonth(), at(2024, 10, 15, 18));

    // "Aceptar" commits all four working copies whatever the mode.
    period.setTempMonthNumber(3);
    period.setTempRangeDay(false, 2026, 3, 20);
    period.setTempRangeDay(true, 2026, 3, 5);
    period.accept();
    EXPECT_FALSE(period.showingMonthPicker());
    // The range days are committed although the picker is still in month mode; they take effect
    // once the mode is switched.
    EXPECT_FALSE(period.isDateRangeMode());
    EXPECT_EQ(period.selectedMonth(), at(2024, 3, 1));
    EXPECT_EQ(period.startDate(), at(2026, 3, 20, nowHour()));
    EXPECT_EQ(period.endDate(), at(2026, 3, 5, nowHour()));
    period.openPicker();
    period.setTempIsDateRangeMode(true);
    period.accept();
    EXPECT_EQ(period.title(), QStringLiteral("20 Mar - 5 Mar"));
    // The day range puts the two days in order and widens them to whole days: from midnight on 5
    // March until just before midnight on 21 March.
    EXPECT_EQ(period.dayRange().lowerBound, at(2026, 3, 5));
    EXPECT_LT(period.dayRange().upperBound, at(2026, 3, 21));
    EXPECT_GT(period.dayRange().upperBound, at(2026, 3, 20, 23, 59));

    // "Hoy": month mode on the current moment, committed.
    period.openPicker();
    period.today();
    EXPECT_FALSE(period.showingMonthPicker());
    EXPECT_FALSE(period.isDateRangeMode());
    // Comparing with a fresh Clock::now() works only because the test clock stands still between
    // the calls.
    EXPECT_EQ(period.selectedMonth(), Clock::now());
    EXPECT_EQ(period.startDate(), Clock::now());
    EXPECT_EQ(period.endDate(), Clock::now());
}

TEST_F(BudgetsTest, MonthWheelUsesTheDeviceLocalesStandaloneNames)
{
    testing_support::FormatLocale locale("es_MX");
    PeriodPickerModel period;
    const QStringList names = period.monthNames();
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.first(), QStringLiteral("Enero"));
    EXPECT_EQ(names.last(), QStringLiteral("Diciembre"));
    testing_support::FormatLocale english("en_US");
    // The names are looked up on each call, so the same model follows the new locale. Index 2 is
    // March, counted from 0.
    EXPECT_EQ(period.monthNames().at(2), QStringLiteral("March"));
    // A device without a region names them in the app's language.
    testing_support::FormatLocale posix("en_US_POSIX");
    EXPECT_EQ(period.monthNames().at(2), QStringLiteral("Marzo"));
}

TEST_F(BudgetsFigures, PlainViewAndPickerSheetLoad)
{
    auto vm = open();
    auto loaded = testing_support::loadQml(QStringLiteral("Budgets/BudgetsView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) }, { QStringLiteral("width"), 390 },
            { QStringLiteral("height"), 844 } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    window.resize(390, 844);
    // A loaded item is drawn only once it has a visual parent inside a window.
    item->setParentItem(window.contentItem());
    window.show();
    QTest::qWait(200);
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/budgets-view.png")));

    // A chevron tap steps the month; a title tap opens the sheet.
    const auto tap = [&](const char* name) {
        // The click goes to the middle of the named item, in window coordinates, so it passes
        // through the real mouse handling.
        auto* target = item->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    };
    tap("nextMonth");
    EXPECT_EQ(vm->period()->title(), QStringLiteral("Julio 2026"));
    // Returns to June before the title is tapped.
    tap("previousMonth");
    tap("periodTitle");
    EXPECT_TRUE(vm->period()->showingMonthPicker());
    QTest::qWait(300);
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/budgets-period-picker.png")));
    vm->period()->setTempIsDateRangeMode(true);
    QTest::qWait(100);
    EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/budgets-period-range.png")));
    vm->period()->accept();
    QTest::qWait(100);
    EXPECT_TRUE(vm->period()->isDateRangeMode());
    auto* chevron = item->findChild<QQuickItem*>(QStringLiteral("previousMonth"));
    ASSERT_NE(chevron, nullptr);
    // In range mode there is no single month to step, so the chevrons are hidden.
    EXPECT_FALSE(chevron->isVisible());
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

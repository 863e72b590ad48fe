/*
 * Checks the figures behind the dashboard summary: spending by category, the segments of the
 * category bar, the amount spent against budgets, and the budget bar's progress. The fixture
 * supplies accounts in two currencies, two categories and a fixed exchange rate, and each test
 * adds the movements it needs. Categories are matched by identity throughout, so two with the same
 * name stay apart. Segments, entry recognition and progress are tested without the fixture, as
 * they work on plain values.
 */
#include "Engine/BudgetRules.h"
#include "Models/Budget.h"
#include "Platform/Text.h"
#include "Views/Movements/DashboardDerivedFixture.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Summary/DashboardSummaryFigures.h"

using namespace DashboardSummaryFigures;

// Now is 15 June 2026 in Mexico City; one US dollar is 20 pesos.
class DashboardSummaryFiguresTest : public DashboardDerivedFixture {
protected:
    void SetUp() override
    {
        // Only dollars to pesos is converted. Any other pair returns the amount unchanged, so 10
        // dollars become 200 pesos while pesos stay as they are.
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            if (from == to)
                return amount;
            if (from == QLatin1String("USD") && to == QLatin1String("MXN"))
                return amount * 20;
            return amount;
        });
        debit = account(QStringLiteral("Débito"), AccountType::debit);
        dollars = account(QStringLiteral("Dólares"), AccountType::debit);
        dollars->currencyCode = QStringLiteral("USD");
        food = category(QStringLiteral("Comida"));
        fun = category(QStringLiteral("Ocio"));
        save();
    }
    // Takes the fixed rate off the engine again, so it does not outlast the test that set it.
    void TearDown() override { engine.setCurrencyConverter({}); }

    // The day passed in only picks the month; the movements are read from the store at each call,
    // so they must be saved first.
    QList<CategoryExpenseData> june() { return computeWidgetCategoryExpenses(engine, at(2026, 6, 10), ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN")); }

    FinanceAccount* debit = nullptr;
    FinanceAccount* dollars = nullptr;
    TransactionCategory* food = nullptr;
    TransactionCategory* fun = nullptr;
};

// Each movement stands for one rule: converted, still to come, another year or month, income,
// transfer, unknown type, no category, refund, instalments, and a category with a repeated name.
TEST_F(DashboardSummaryFiguresTest, CategoryFiguresOfTheMonthByIdentityInTheBaseCurrency)
{
    movement(QStringLiteral("Súper"), 300, at(2026, 6, 2), TransactionType::expense, debit, nullptr, food);
    movement(QStringLiteral("Cena"), 10, at(2026, 6, 14, 23, 30), TransactionType::expense, dollars, nullptr, food);
    movement(QStringLiteral("Viaje"), 800, at(2026, 6, 30), TransactionType::expense, debit, nullptr, food); // still to come
    movement(QStringLiteral("Cine"), 120, at(2026, 6, 5), TransactionType::expense, debit, nullptr, fun);
    movement(QStringLiteral("Año pasado"), 999, at(2025, 6, 5), TransactionType::expense, debit, nullptr, fun);
    movement(QStringLiteral("Julio"), 999, at(2026, 7, 1), TransactionType::expense, debit, nullptr, fun);
    movement(QStringLiteral("Sueldo"), 5000, at(2026, 6, 1), TransactionType::income, debit, nullptr, food);
    movement(QStringLiteral("Traspaso"), 700, at(2026, 6, 1), TransactionType::transfer, debit, dollars);
    auto* odd = movement(QStringLiteral("Raro"), 100, at(2026, 6, 3), TransactionType::expense, debit);
    odd->typeRaw = QStringLiteral("Otro");
    movement(QStringLiteral("Sin categoría"), 50, at(2026, 6, 4), TransactionType::expense, debit);
    movement(QStringLiteral("Reembolso"), -25, at(2026, 6, 6), TransactionType::expense, debit);
    // 600 over 12 instalments is 50 a month from 20 May. The June one falls on the 20th, after the
    // current 15 June, so it adds nothing to the 120 of its category in June.
    auto* purchase = movement(QStringLiteral("Tele"), 600, at(2026, 5, 20), TransactionType::expense, debit, nullptr, fun);
    purchase->installments = 12;
    // Carries the same name as the food category but is a separate object, so its 40 must form a
    // group of its own.
    auto* twin = category(QStringLiteral("Comida"));
    movement(QStringLiteral("Otra comida"), 40, at(2026, 6, 9), TransactionType::expense, debit, nullptr, twin);
    save();

    const QList<CategoryExpenseData> data = june();
    // Largest first: 500 for food, 125 without a category, 120 for fun and 40 for the twin. The
    // refund of 25 lowers its group.
    ASSERT_EQ(data.size(), 4);
    EXPECT_EQ(data[0].category, food);
    EXPECT_DOUBLE_EQ(data[0].amount, 300 + 10 * 20);
    EXPECT_EQ(data[1].category, nullptr) << "an unknown type text reads as expense; no category is one group";
    EXPECT_DOUBLE_EQ(data[1].amount, 100 + 50 - 25);
    EXPECT_EQ(data[2].category, fun);
    EXPECT_DOUBLE_EQ(data[2].amount, 120);
    EXPECT_EQ(data[3].category, twin);

    // The instalment purchase counts one instalment in each month it has come due.
    const auto may = computeWidgetCategoryExpenses(engine, at(2026, 5, 1), ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN"));
    ASSERT_EQ(may.size(), 1);
    EXPECT_DOUBLE_EQ(may[0].amount, 50);
    EXPECT_TRUE(computeWidgetCategoryExpenses(engine, at(2024, 1, 1), ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN")).isEmpty());
}

// A share of at least 5 % keeps its own piece, and smaller ones are added into a single piece at
// the end.
TEST(DashboardSummarySegments, GroupsSmallSharesAfterTheOwnPieces)
{
    TransactionCategory a(QStringLiteral("A"), TransactionType::expense, QStringLiteral("#FF0000"));
    TransactionCategory b(QStringLiteral("B"), TransactionType::expense, QStringLiteral("#00FF00"));
    const auto item = [](TransactionCategory* category, double amount) {
        CategoryExpenseData d;
        d.category = category;
        d.amount = amount;
        return d;
    };

    // 100 of 104 is 0.9615 and stands alone. 4 of 104 is 0.0385, below the limit, so it is grouped
    // even though it is the only small share.
    auto segments = makeGroupedSegments({ item(&a, 100), item(&b, 4) }, 104);
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0].id, Text::uuidString(a.id));
    EXPECT_EQ(segments[0].color, QColor(255, 0, 0));
    EXPECT_NEAR(segments[0].ratio, 0.9615, 1e-4);
    EXPECT_EQ(segments[1].id, "others_grouped");
    EXPECT_EQ(segments[1].color, QColor::fromRgbF(0.55f, 0.55f, 0.55f));
    EXPECT_NEAR(segments[1].ratio, 0.0385, 1e-4);

    // Exactly 5 % gets its own piece; just below is grouped.
    segments = makeGroupedSegments({ item(&a, 95), item(&b, 5) }, 100);
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[1].id, Text::uuidString(b.id));
    segments = makeGroupedSegments({ item(&a, 95.01), item(&b, 4.99) }, 100);
    EXPECT_EQ(segments.last().id, "others_grouped");

    // No category: "nocat-" and the amount's shortest text, in grey.
    segments = makeGroupedSegments({ item(nullptr, 250), item(nullptr, 20.25) }, 270.25);
    ASSERT_EQ(segments.size(), 2);
    // A whole amount keeps one decimal in the id, so 250 reads as 250.0, while 20.25 is written as
    // it is. The amount is also what tells these two pieces apart, as neither has a category id.
    EXPECT_EQ(segments[0].id, "nocat-250.0");
    EXPECT_EQ(segments[0].color, QColor(0x8E, 0x8E, 0x93));
    EXPECT_EQ(segments[1].id, "nocat-20.25");

    // Twenty-five equal shares of 4 %: one grouped piece over the whole bar.
    QList<CategoryExpenseData> many;
    for (int i = 0; i < 25; ++i)
        many.append(item(&a, 10));
    segments = makeGroupedSegments(many, 250);
    ASSERT_EQ(segments.size(), 1);
    EXPECT_EQ(segments[0].id, "others_grouped");
    EXPECT_DOUBLE_EQ(segments[0].ratio, 1);
}

// Builds budgets and entries that nearly match, to pin down which entries count towards which
// budget.
TEST_F(DashboardSummaryFiguresTest, BudgetSpentMatchesByCategoryIdentityUncappedAndConverted)
{
    // Differs from the food category only by case and surrounding spaces, which is enough for
    // uniqueBudgets to treat both as the same name and keep the first budget.
    auto* twin = category(QStringLiteral(" comida "));
    auto* budget = ctx().insert(new Budget(food, 1000));
    auto* twinBudget = ctx().insert(new Budget(twin, 5000));
    auto* orphan = ctx().insert(new Budget(nullptr, 300));
    auto* a = movement(QStringLiteral("Súper"), 700, at(2026, 6, 2), TransactionType::expense, debit, nullptr, food);
    auto* b = movement(QStringLiteral("Mercado"), 25, at(2026, 6, 3), TransactionType::expense, dollars, nullptr, food);
    auto* c = movement(QStringLiteral("Gemela"), 80, at(2026, 6, 4), TransactionType::expense, debit, nullptr, twin);
    auto* d = movement(QStringLiteral("Sueldo"), 900, at(2026, 6, 4), TransactionType::income, debit, nullptr, food);
    auto* e = movement(QStringLiteral("Sin categoría"), 60, at(2026, 6, 4), TransactionType::expense, debit);
    save();

    const auto occ = [](FinanceTransaction* m) { return VirtualTransaction(m, m->date, std::nullopt); };
    QList<VirtualTransaction> entries { occ(a), occ(b), occ(c), occ(d), occ(e) };
    auto placeholder = occ(a);
    placeholder.id = QStringLiteral("budget-comida");
    auto capital = occ(a);
    capital.id = QStringLiteral("Budget-comida");
    auto titled = occ(a);
    titled.title = QStringLiteral("PRESUPUESTO Comida");
    auto blankFirst = occ(a);
    blankFirst.title = QStringLiteral(" presupuesto: Comida");

    const QList<Budget*> unique = BudgetRules::uniqueBudgets({ budget, twinBudget, orphan });
    // The twin is dropped as a repeated name and the orphan because it has no category.
    ASSERT_EQ(unique, QList<Budget*>({ budget }));
    EXPECT_DOUBLE_EQ(totalBudgetedAmount(unique), 1000);
    // The income, the twin's purchase and the movement without a category are left out, which
    // leaves 700 and 500 for a limit of 1000.
    EXPECT_DOUBLE_EQ(computeTotalBudgetSpent(engine, unique, entries, ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN")), 700 + 25 * 20) << "over the limit, not capped";
    EXPECT_DOUBLE_EQ(computeTotalBudgetSpent(engine, unique, entries + QList<VirtualTransaction> { placeholder, titled }, ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN")),
        1200);
    // The id prefix is matched with its case and the title from its first character. A capital in
    // the id or a space before the title therefore makes the entry an ordinary movement, and two
    // copies of 700 add 1400.
    EXPECT_DOUBLE_EQ(computeTotalBudgetSpent(engine, unique, entries + QList<VirtualTransaction> { capital, blankFirst }, ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN")),
        1200 + 1400);
    EXPECT_EQ(computeTotalBudgetSpent(engine, {}, entries, ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN")), 0);
    // Passed in directly, the twin's budget finds its own 80. The budget without a category does
    // not pick up the 60 that has none either.
    EXPECT_DOUBLE_EQ(computeTotalBudgetSpent(engine, { twinBudget, orphan }, entries, ctx().fetch<FinanceTransaction>(), QStringLiteral("MXN")), 80);
}

// Budget reserve lines are told by their id or by a title that reads "presupuesto" followed by
// a colon or a space, in any case; every other title is a movement.
TEST(DashboardBudgetEntries, ByIdOrTitle)
{
    // Only there because an occurrence needs a movement behind it. Its id and title are
    // overwritten for each case.
    FinanceTransaction record(QStringLiteral("Renta"), 100, Date::now(), TransactionType::expense);
    const struct {
        const char* id;
        const char* title;
        bool entry;
    } cases[] = {
        { "budget-1", "Renta", true },
        { "a", "Presupuesto: Comida", true },
        { "a", "presupuesto comida", true },
        { "a", "PRESUPUESTO: Ocio", true },
        { "a", "Presupuestos del mes", false },
        { "a", "Pago de luz", false },
        { "a", " presupuesto: Comida", false },
        { "a", "Comida", false },
        { "a", "", false },
        { "a", "\xef\xbc\xb0resupuesto: Comida", false },
    };
    // The word must be followed by a colon or a space, so the plural "Presupuestos del mes" is a
    // movement. The texts are read as UTF-8 because one row holds escaped bytes beyond plain
    // ASCII.
    for (const auto& c : cases) {
        VirtualTransaction occurrence(&record, Date::now(), std::nullopt);
        occurrence.id = QString::fromUtf8(c.id);
        occurrence.title = QString::fromUtf8(c.title);
        EXPECT_EQ(BudgetRules::isBudgetEntry(occurrence), c.entry) << c.title;
    }
}

TEST(DashboardSummaryBudgetBar, ProgressAndOver)
{
    struct Case {
        double budgeted, spent, progress;
        bool over;
    };
    // No budget gives 0 and is never over, which avoids a division by zero. Spending 1200 of 1000
    // stops at 1 and counts as over, while exactly 1000 does not. There is no lower limit: -50 of
    // 1000 gives -0.05.
    const Case cases[] = {
        { 0, 500, 0, false }, { 1000, 250, 0.25, false }, { 1000, 1000, 1, false }, { 1000, 1200, 1, true },
        { 1000, 0, 0, false }, { 1000, -50, -0.05, false },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(budgetProgress(c.budgeted, c.spent), c.progress) << c.budgeted << " " << c.spent;
        EXPECT_EQ(isOverBudget(c.budgeted, c.spent), c.over) << c.budgeted << " " << c.spent;
    }
}

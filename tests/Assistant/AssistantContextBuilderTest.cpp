/*
 * Checks the context snapshot built from the finance records for the assistant, using
 * hand-computed figures. A test fills the fixture's lists through the engine fixture's helpers,
 * calls build(), then looks up entries of the result by title or index. build() reads the lists
 * and the pinned clock at the moment it is called, so a test may edit records or move the clock
 * and build again to compare. Records stay shared between builds of one test, so a later section
 * either clears the lists or counts what the earlier ones left.
 */
#include "Engine/EngineFixture.h"

#include "Assistant/AssistantContextBuilder.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"

namespace {

// The assistant's copy of a small detached store; now is 2026-06-15 12:00 in Mexico City
// unless a test moves it.
class AssistantContextBuilderTest : public EngineTest {
protected:
    // Runs even when a failed ASSERT leaves the test body early, so a converter installed by a
    // test is removed on that path too.
    ~AssistantContextBuilderTest() override { engine.setCurrencyConverter({}); }

    // The lists are copied into the record set at each call, but they hold pointers: a field
    // changed on an account or a transaction shows up in the next build. Totals are asked for in
    // MXN.
    AIContextData build()
    {
        AssistantContextBuilder::Records r;
        r.transactions = transactions;
        r.accounts = accounts;
        r.variableExpenses = variables;
        r.budgets = budgets;
        r.objectives = objectives;
        r.categories = categories;
        return AssistantContextBuilder::buildAIContextData(engine, r, QStringLiteral("MXN"), screen);
    }
    // The reference points into c, so keep the context in a local variable for as long as the
    // entry is used. The first entry with the title wins, which is why titles within a test must
    // differ.
    const AITransactionDTO& dto(const AIContextData& c, const QString& title)
    {
        for (const AITransactionDTO& t : c.transactions)
            if (t.title == title)
                return t;
        // ADD_FAILURE marks the test failed without stopping it, so something must still be
        // returned. The fallback needs a context with at least one transaction.
        ADD_FAILURE() << title.toStdString();
        return c.transactions.first();
    }
    // Unlike dto(), a missing plan gives null and records no failure; callers assert on the
    // pointer before reading through it. The address stays valid only while c lives.
    const AIInstallmentDTO* plan(const AIContextData& c, const QString& title)
    {
        for (const AIInstallmentDTO& i : c.installments)
            if (i.title == title)
                return &i;
        return nullptr;
    }

    QList<FinanceObjective*> objectives;
    QList<TransactionCategory*> categories;
    // Stays empty unless a test sets it, and then has to come back unchanged in the context.
    std::optional<AppScreenContext> screen;
};

} // namespace

TEST_F(AssistantContextBuilderTest, EmptyStore)
{
    screen = AppScreenContext { QStringLiteral("Presupuestos"), 2, QStringLiteral("3 presupuestos"), at(2026, 6, 15) };
    const AIContextData c = build();
    EXPECT_TRUE(c.transactions.isEmpty() && c.accounts.isEmpty() && c.installments.isEmpty() && c.activeDashboardAlerts.isEmpty());
    // With no month of spending to divide by, the average is 0 and not a NaN.
    EXPECT_EQ(c.averageMonthlyHistoricalBurn, 0);
    EXPECT_EQ(c.committedMonthlyBurn, 0);
    EXPECT_EQ(c.totalBudgetedMonthly, 0);
    EXPECT_EQ(c.liquidity, 0);
    EXPECT_TRUE(c.includeLongTermInRecurringMonthly);
    EXPECT_EQ(c.screenContext, screen);
    EXPECT_FALSE(c.summaryString.isEmpty());
}

TEST_F(AssistantContextBuilderTest, ActiveSeriesRule)
{
    // One series and the active flag expected for it. The optional fields keep "not set" apart
    // from false: an unset isActive counts as active, an explicit false does not.
    struct Case {
        const char* title;
        std::optional<bool> isActive;
        std::optional<bool> isCompleted;
        std::optional<Date> endDate;
        bool confirmed;
        bool active;
    };
    // The end date is judged by day, not by hour: at 12:00 on the 15th, a series ending at 20:00
    // that same day is already inactive, while one ending on the 16th is still active. A completed
    // series is inactive even with isActive true.
    const Case cases[] = {
        { "abierta", std::nullopt, std::nullopt, std::nullopt, false, true },
        { "termina hoy", std::nullopt, std::nullopt, at(2026, 6, 15, 20), false, false },
        { "termina mañana", std::nullopt, std::nullopt, at(2026, 6, 16), false, true },
        { "pausada", false, std::nullopt, std::nullopt, false, false },
        { "completada", true, true, std::nullopt, false, false },
        { "ocurrencia", std::nullopt, std::nullopt, std::nullopt, true, false },
    };
    for (const Case& k : cases) {
        FinanceTransaction* s = series(QString::fromUtf8(k.title), 100, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
        s->isActive = k.isActive;
        s->isCompleted = k.isCompleted;
        s->endDate = k.endDate;
        s->isConfirmedOccurrence = k.confirmed;
    }
    // One build covers all the cases, so the rows are also checked for not disturbing one another.
    const AIContextData c = build();
    for (const Case& k : cases)
        EXPECT_EQ(dto(c, QString::fromUtf8(k.title)).isActiveRecurring, k.active) << k.title;
    // A movement's snapshot keeps the whole amount; the instalment amount only for two or more.
    FinanceTransaction* tv = installments(QStringLiteral("Tele"), 300, 3, at(2026, 6, 1), TransactionType::expense, nullptr);
    movement(QStringLiteral("Café"), 50, at(2026, 6, 2), TransactionType::expense);
    const AIContextData d = build();
    EXPECT_EQ(dto(d, tv->title).amount, 300);
    EXPECT_EQ(dto(d, tv->title).installmentAmount, 100);
    EXPECT_FALSE(dto(d, QStringLiteral("Café")).installmentAmount.has_value());
    // A one-off movement still carries a frequency text, so the text alone doesn't tell that an
    // entry recurs.
    EXPECT_EQ(dto(d, QStringLiteral("Café")).recurrenceFrequency, QStringLiteral("Mensual"));
}

TEST_F(AssistantContextBuilderTest, InstalmentProgress)
{
    FinanceAccount* oro = card(QStringLiteral("Oro Crédito"), 10, 25);
    installments(QStringLiteral("Sala"), 600, 6, at(2026, 3, 20), TransactionType::expense, oro);
    installments(QStringLiteral("Bici"), 600, 6, at(2026, 3, 20), TransactionType::expense, oro)->advancedPaymentsTotal = 150.0;
    installments(QStringLiteral("Nueva"), 600, 6, at(2026, 6, 2), TransactionType::expense, oro);
    const AIContextData c = build();
    // Stops here if a plan is missing, since the lines below dereference the pointers.
    ASSERT_TRUE(plan(c, QStringLiteral("Sala")) && plan(c, QStringLiteral("Bici")) && plan(c, QStringLiteral("Nueva")));
    // June is the fourth month counting from March, and the current instalment counts as paid: 4 x
    // 100 = 400 of 600, leaving 200.
    EXPECT_EQ(plan(c, QStringLiteral("Sala"))->currentInstallment, 4);
    EXPECT_EQ(plan(c, QStringLiteral("Sala"))->paidAmount, 400);
    EXPECT_EQ(plan(c, QStringLiteral("Sala"))->remainingAmount, 200);
    // Advance payments come on top of the instalments reached: 400 + 150 = 550, leaving 50.
    EXPECT_EQ(plan(c, QStringLiteral("Bici"))->paidAmount, 550);
    EXPECT_EQ(plan(c, QStringLiteral("Bici"))->remainingAmount, 50);
    EXPECT_EQ(plan(c, QStringLiteral("Nueva"))->currentInstallment, 1);
    // The card lists its plans whatever the accents and case of the plan's account name.
    oro->name = QStringLiteral("oro crédito");
    const AIContextData d = build();
    ASSERT_TRUE(d.accounts[0].activeInstallmentsDescription.has_value());
    EXPECT_TRUE(d.accounts[0].activeInstallmentsDescription->startsWith(QStringLiteral("[Cuenta: oro crédito] Sala (Cuota 4/6): ")));
    // Every running plan adds its monthly amount to the committed figure.
    EXPECT_EQ(d.committedMonthlyBurn, 300);
}

TEST_F(AssistantContextBuilderTest, CardPeriodAroundTheStatementDay)
{
    FinanceAccount* oro = card(QStringLiteral("Oro"), 15, 5);
    FinanceAccount* debit = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
    movement(QStringLiteral("mayo 16"), 100, at(2026, 5, 16, 10), TransactionType::expense, oro);
    movement(QStringLiteral("junio 16"), 10, at(2026, 6, 16, 10), TransactionType::expense, oro);
    installments(QStringLiteral("Tele"), 1200, 12, at(2026, 6, 17, 10), TransactionType::expense, oro);
    series(QStringLiteral("Netflix"), 200, at(2026, 6, 17, 10), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    movement(QStringLiteral("débito"), 7, at(2026, 6, 1, 10), TransactionType::expense, debit);
    struct Case {
        Date now;
        double cardSpent;
    };
    // Past the statement day: from the 16th of this month; on or before it: from the 16th of
    // the previous month. The plan counts its monthly 100, the series record nothing. A purchase
    // dated today is spent from the start of its day.
    for (const Case& k : { Case { at(2026, 6, 20, 12), 110 }, Case { at(2026, 6, 15, 12), 100 }, Case { at(2026, 6, 10, 12), 100 },
             Case { at(2026, 6, 16, 8), 10 } }) {
        // The clock must be pinned before the build, because the period is worked out from the
        // current time. On the 20th the card has 10 + 100 = 110; on the 15th and the 10th only the
        // 100 of 16 May; at 08:00 on the 16th the 10:00 purchase already counts, but the plan of
        // the 17th does not.
        Clock::pin(k.now);
        const AIContextData c = build();
        EXPECT_EQ(c.accounts[0].currentPeriodSpent, k.cardSpent) << k.now.timeIntervalSince1970();
        EXPECT_EQ(c.accounts[1].currentPeriodSpent, k.now > at(2026, 6, 1, 10) ? 7 : 0);
        EXPECT_FALSE(c.accounts[1].debt.has_value());
        EXPECT_TRUE(c.accounts[0].debt.has_value());
    }
    // Statement day 31 seen on the 30th: the previous cut-off is on the 28th.
    oro->statementDay = 31;
    movement(QStringLiteral("mayo 29"), 1000, at(2026, 5, 29, 10), TransactionType::expense, oro);
    Clock::pin(at(2026, 6, 30, 12));
    // The period starts on 29 May, so the purchase of that day is in and the 100 of 16 May is out;
    // the 100 in the sum is the plan's monthly amount.
    EXPECT_EQ(build().accounts[0].currentPeriodSpent, 1000 + 10 + 100);
}

TEST_F(AssistantContextBuilderTest, BudgetsAndCommittedBurnPerFrequency)
{
    TransactionCategory* food = category(QStringLiteral("Comida"));
    TransactionCategory* fun = category(QStringLiteral("Ocio"));
    // A separate category object whose name differs in case and outer spaces: budgets have to
    // match categories by normalised name, not by pointer.
    budget(category(QStringLiteral("  comida ")), 500);
    // A budget of 0 covers nothing, so the recurring expenses in this category are still added one
    // by one.
    budget(fun, 0);
    const auto recurring = [&](const QString& title, RecurrenceFrequency f, TransactionCategory* cat) {
        series(title, 100, at(2026, 1, 10), TransactionType::expense, f)->category = cat;
    };
    recurring(QStringLiteral("semanal"), RecurrenceFrequency::weekly, fun);
    recurring(QStringLiteral("mensual"), RecurrenceFrequency::monthly, nullptr);
    recurring(QStringLiteral("anual"), RecurrenceFrequency::annual, fun);
    recurring(QStringLiteral("trimestral"), RecurrenceFrequency::quarterly, fun);
    recurring(QStringLiteral("cubierta"), RecurrenceFrequency::weekly, food);
    variable(QStringLiteral("Súper"), 800, food);
    variable(QStringLiteral("Propinas"), 40, nullptr, TransactionType::income);
    const AIContextData c = build();
    EXPECT_EQ(c.totalBudgetedMonthly, 500);
    // The 500 budget stands in for "cubierta" and "Súper", which share its category. The rest is
    // added by frequency: weekly by its multiplier, monthly 100, annual 100 / 12, quarterly 100 /
    // 3, plus the 40 of "Propinas".
    const double expected = 500 + 100 * RecurrenceFrequency(RecurrenceFrequency::weekly).monthlyMultiplier() + 100
        + 100 / 12.0 + 100 / 3.0 + 40;
    EXPECT_NEAR(c.committedMonthlyBurn, expected, 1e-9);

    // A budget without a category is "Desconocida": it collects the projected expenses that
    // have none and covers the items of a category of that name.
    budgets.clear();
    transactions.clear();
    variables.clear();
    budget(nullptr, 300);
    movement(QStringLiteral("Sin categoría"), 70, at(2026, 6, 3), TransactionType::expense);
    movement(QStringLiteral("Comida"), 20, at(2026, 6, 3), TransactionType::expense, nullptr, nullptr, food);
    variable(QStringLiteral("Otra"), 90, category(QStringLiteral("DESCONOCIDA")));
    const AIContextData d = build();
    ASSERT_EQ(d.budgets.size(), 1);
    EXPECT_EQ(d.budgets[0].categoryName, QStringLiteral("Desconocida"));
    EXPECT_EQ(d.budgets[0].spent, 70);
    // The 90 of "Otra" falls under the 300 budget, so it isn't added again.
    EXPECT_EQ(d.committedMonthlyBurn, 300);
}

TEST_F(AssistantContextBuilderTest, HistoricalBurnAndASecondCurrency)
{
    // One USD becomes 20 of any other currency; all other pairs keep the amount, which makes
    // converted figures easy to recognise.
    engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
        return from == to ? amount : from == QLatin1String("USD") ? amount * 20 : amount;
    });
    FinanceAccount* debit = account(QStringLiteral("Nómina"), AccountType::debit, 5000);
    movement(QStringLiteral("mayo"), 1200, at(2026, 5, 10), TransactionType::expense, debit);
    EXPECT_EQ(build().averageMonthlyHistoricalBurn, 1200);

    // 300, nothing, 600: the months with spending only.
    transactions.clear();
    movement(QStringLiteral("mayo"), 300, at(2026, 5, 10), TransactionType::expense, debit);
    movement(QStringLiteral("marzo"), 600, at(2026, 3, 10), TransactionType::expense, debit);
    movement(QStringLiteral("ingreso"), 9000, at(2026, 4, 10), TransactionType::income, nullptr, debit);
    // A series record adds nothing; its confirmed occurrence does.
    FinanceTransaction* s = series(QStringLiteral("Renta"), 5000, at(2026, 4, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    child(s, at(2026, 5, 1), at(2026, 5, 1), 0.0);
    // (300 + 600) / 2 = 450. Dividing by three months would give 300, and counting the April
    // income or the 5000 series record would also change the result.
    EXPECT_EQ(build().averageMonthlyHistoricalBurn, 450);

    // A plan counts its monthly amount in each month it runs; a USD account counts converted.
    transactions.clear();
    installments(QStringLiteral("Tele"), 1200, 12, at(2026, 4, 20), TransactionType::expense, debit);
    FinanceAccount* dollars = account(QStringLiteral("Dólares"), AccountType::debit, 100);
    dollars->currencyCode = QStringLiteral("USD");
    movement(QStringLiteral("viaje"), 10, at(2026, 5, 2), TransactionType::expense, dollars);
    const AIContextData c = build();
    // April has the plan's 1200 / 12 = 100; May has 100 plus 10 USD x 20 = 200. The average is
    // 200.
    EXPECT_EQ(c.averageMonthlyHistoricalBurn, (100 + (100 + 200)) / 2.0);
    // The balance stays in the account's own currency: 100 - 10 = 90 USD, not converted.
    EXPECT_EQ(c.accounts[1].balance, 90);
    EXPECT_EQ(c.accounts[1].currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(dto(c, QStringLiteral("viaje")).currencyCode, QStringLiteral("USD"));
}

TEST_F(AssistantContextBuilderTest, ObjectivesAndAlertLines)
{
    auto* trip = new FinanceObjective(QStringLiteral("Viaje"), 1000, 0);
    owned.emplace_back(trip);
    trip->deadline = at(2026, 7, 1, 12);
    objectives.append(trip);
    // The -200 is the latest entry by date, but it is a withdrawal; the last contribution must be
    // the newest positive one, 500 on 1 June, and not the older 300.
    for (const auto& [amount, date] : { std::pair { 500.0, at(2026, 6, 1) }, std::pair { -200.0, at(2026, 6, 5) }, std::pair { 300.0, at(2026, 5, 1) } }) {
        auto* e = new ObjectiveProgressEntry(amount, date, trip);
        owned.emplace_back(e);
        // Keeps an entry from being listed twice if it is already attached to the objective.
        if (!trip->progressEntries.contains(e))
            trip->progressEntries.append(e);
    }
    FinanceAccount* debit = account(QStringLiteral("Nómina"), AccountType::debit, 100);
    movement(QStringLiteral("Café"), 50, at(2026, 6, 1), TransactionType::expense, debit);
    const AIContextData c = build();
    ASSERT_EQ(c.objectives.size(), 1);
    EXPECT_EQ(c.objectives[0].lastContributionAmount, 500);
    EXPECT_EQ(c.objectives[0].lastContributionDate, at(2026, 6, 1));
    // last() needs a non-empty list, so this check has to stop the test first.
    ASSERT_FALSE(c.activeDashboardAlerts.isEmpty());
    EXPECT_TRUE(c.activeDashboardAlerts.last().startsWith(QStringLiteral("[LOW] Meta \"Viaje\" en riesgo")));
}

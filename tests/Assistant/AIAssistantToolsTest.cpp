/*
 * Runs the on-device tools, the search analysis and the emergency plan over hand-built contexts
 * and compares the Spanish text they return, mostly letter for letter. A test fills the fixture's
 * context, lists what was spent when it needs that, and then creates a tool, which works on its
 * own copy of the context. Tags such as ACC1 or TX1 come from a registry that the tools of one
 * test share, so the order of the calls decides the numbers. The pinned clock, the es_MX format
 * and the built-in rates keep dates and amounts fixed.
 */
#include <gtest/gtest.h>

#include "AssistantRecords.h"

#include <memory>
#include <thread>
#include <vector>

#include "Assistant/EmergencyAdviceFallback.h"
#include "Assistant/OnDevice/GetAccountStatusTool.h"
#include "Assistant/OnDevice/GetMonthlyBreakdownTool.h"
#include "Assistant/OnDevice/GetObjectivesAndBudgetsTool.h"
#include "Assistant/OnDevice/SearchTransactionsTool.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/SearchQueryAnalysis.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/RecurrenceFrequency.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

using assistant_records::uuid;
using assistant_records::account;

// Noon by default, which keeps a movement away from the edges of its day. The result is
// dereferenced unchecked, so the parts must form a real date.
Date at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return *Calendar::current().date(year, month, day, hour, minute, second);
}

// An ordinary movement of a cash account. Category, currency, instalments and the review flags
// keep their defaults, and each test changes just what its case is about.
AITransactionDTO movement(int n, const QString& title, double amount, const QString& type, Date date)
{
    AITransactionDTO t;
    t.id = uuid(n);
    t.title = title;
    t.amount = amount;
    t.type = type;
    t.date = date;
    t.accountName = QStringLiteral("Cartera");
    t.accountTypeRaw = QStringLiteral("Efectivo");
    return t;
}

SearchTransactionsArguments searchFor(std::optional<QString> query, std::optional<QString> category = std::nullopt,
    std::optional<QString> accountName = std::nullopt, std::optional<QString> type = std::nullopt,
    std::optional<bool> cashback = std::nullopt)
{
    return { std::move(query), std::move(category), std::move(accountName), std::move(type), cashback };
}

// Tools over one context copy, the built-in rates (20 MXN per USD) and one registry.
class ToolsTest : public ::testing::Test {
protected:
    // Copies the context when called, so later changes to it do not reach a tool that already
    // exists: fill the context first. The registry is shared instead of copied, which is why a
    // second tool gives a known movement the same tag.
    template<typename Tool> Tool tool()
    {
        return Tool(AssistantToolScope { std::make_shared<const AIContextData>(context), registry,
            std::make_shared<const ExchangeRateService::Table>(ExchangeRateService::builtInRates()) });
    }
    QStringList lines(const QString& text) { return text.split(QLatin1Char('\n')); }
    // Every expense of the context has happened: each is what was spent, as the context
    // builder lists it for the search.
    void everyExpenseSpent()
    {
        // Rebuilt from scratch, so it has to run after the transactions are complete and before
        // the tool is created. Movements awaiting review are left out; rewards accounts and zero
        // amounts are not, so dropping those remains the work of the tool under test.
        context.spending.clear();
        for (const AITransactionDTO& t : context.transactions)
            if (Text::foldingCaseAndDiacritics(t.type).contains(QLatin1String("gasto")) && !t.needsAccountReview && !t.needsCategoryReview)
                context.spending.append(t);
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock; // 15 June 2026, Mexico City
    testing_support::FormatLocale locale { "es_MX" };
    AIContextData context;
    // The fixture is new for each test, so the numbering starts again at 1.
    std::shared_ptr<SessionEntityRegistry> registry = std::make_shared<SessionEntityRegistry>();
};

} // namespace

TEST_F(ToolsTest, MonthlyBreakdownCountsTheMonthsOwnMovementsOnly)
{
    context.accounts = { account(1, QStringLiteral("Club Viajes"), QStringLiteral("Cashback / Recompensas"), 10) };
    // The first second of June and, in the last movement, the last second of May: together they
    // show that the month starts exactly at midnight and that neither income slips into the other
    // month.
    AITransactionDTO salary = movement(1, QStringLiteral("Sueldo"), 20000, QStringLiteral("Ingreso"), at(2026, 6, 1, 0, 0, 0));
    AITransactionDTO rentSeries = movement(2, QStringLiteral("Renta"), 8000, QStringLiteral("Gasto"), at(2026, 6, 2));
    rentSeries.isFixed = true;
    // The series and its confirmed occurrence describe the same rent. Counting both would give
    // 16,000 for housing, where 8,000 is right.
    AITransactionDTO rent = rentSeries;
    rent.id = uuid(3);
    rent.isConfirmedOccurrence = true;
    rent.categoryName = QStringLiteral("Vivienda");
    AITransactionDTO laptop = movement(4, QStringLiteral("Laptop"), 12000, QStringLiteral("Gasto"), at(2026, 6, 3));
    laptop.installments = 12;
    AITransactionDTO cashback = movement(5, QStringLiteral("CASHBACK: Amazon"), 50, QStringLiteral("Gasto"), at(2026, 6, 4));
    AITransactionDTO points = movement(6, QStringLiteral("Puntos: canje"), 30, QStringLiteral("Gasto"), at(2026, 6, 4));
    points.categoryName = QStringLiteral("Otros");
    AITransactionDTO onRewards = movement(7, QStringLiteral("Hotel"), 700, QStringLiteral("Gasto"), at(2026, 6, 5));
    // Written in another case than the account's own name, as a movement may carry it.
    onRewards.accountName = QStringLiteral("club viajes");
    AITransactionDTO transfer = movement(8, QStringLiteral("Ahorro"), 1000, QStringLiteral("Transferencia"), at(2026, 6, 6));
    AITransactionDTO lastSecond = movement(9, QStringLiteral("Súper"), 1200.5, QStringLiteral("Gasto"), at(2026, 6, 30, 23, 59, 59));
    lastSecond.categoryName = QStringLiteral("Supermercado");
    AITransactionDTO nextMonth = movement(10, QStringLiteral("Julio"), 999, QStringLiteral("Gasto"), at(2026, 7, 1, 0, 0, 0));
    AITransactionDTO dollars = movement(11, QStringLiteral("Libro"), 100, QStringLiteral("Gasto"), at(2026, 6, 7));
    dollars.currencyCode = QStringLiteral("USD");
    AITransactionDTO tiny = movement(12, QStringLiteral("Redondeo"), 0.001, QStringLiteral("Gasto"), at(2026, 6, 7));
    AITransactionDTO may = movement(13, QStringLiteral("Bono"), 500, QStringLiteral("Ingreso"), at(2026, 5, 31, 23, 59, 59));
    context.transactions = { salary, rentSeries, rent, laptop, cashback, points, onRewards, transfer, lastSecond, nextMonth,
        dollars, tiny, may };
    // What was spent by today (15 June), as the context builder lists it: the rent's occurrence,
    // the points' redemption and the book in pesos; not the series, the plan, nor what is to come.
    AITransactionDTO book = dollars;
    book.amount = 2000;
    book.currencyCode.clear();
    // The breakdown takes its expenses from this list and its income from the transactions. The
    // book stands here as 100 USD x 20 = 2000 with no currency code, which is read as pesos.
    context.spending = { rent, points, book };

    const GetMonthlyBreakdownTool breakdown = tool<GetMonthlyBreakdownTool>();
    const QString june = breakdown.run({});
    // Leaving the offset out means the current month, the same as 0.
    EXPECT_EQ(june, breakdown.run({ 0 }));
    // Expenses are 8000 + 2000 + 30 = 10,030, and 20,000 - 10,030 leaves 9,970. The shares are
    // taken from that total: 8000 / 10,030 is 79.8%. The book has no category and is shown under a
    // name of its own, not skipped.
    EXPECT_EQ(lines(june),
        (QStringList {
            ("[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: Mes: Junio 2026 | Ingresos Totales: $20,000.00 MXN | Gastos Totales: "
             "$10,030.00 MXN | Ahorro Neto del Mes: $9,970.00 MXN."),
            "Top 5 Categorías de Gasto en Junio 2026:",
            "- 1. Vivienda: $8,000.00 MXN (79.8% del gasto total)",
            "- 2. Sin categoría: $2,000.00 MXN (19.9% del gasto total)",
            "- 3. Otros: $30.00 MXN (0.3% del gasto total)",
        }));
    EXPECT_EQ(lines(breakdown.run({ -1 })),
        (QStringList {
            ("[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: Mes: Mayo 2026 | Ingresos Totales: $500.00 MXN | Gastos Totales: $0.00 MXN"
             " | Ahorro Neto del Mes: $500.00 MXN."),
            "Top 5 Categorías de Gasto: Sin gastos registrados en Mayo 2026.",
        }));
    // Nothing of July has been spent yet.
    EXPECT_TRUE(breakdown.run({ 1 }).contains(QStringLiteral("Top 5 Categorías de Gasto: Sin gastos registrados en Julio 2026.")));
    EXPECT_EQ(breakdown.name(), QStringLiteral("GetMonthlyBreakdownTool"));
}

TEST_F(ToolsTest, AccountStatusLinesPerTypeWithStableTags)
{
    // One account of each kind that has its own line format, plus one in dollars and two hidden
    // ones. The hidden cash and the hidden card's debt of 900 must be missing from the totals as
    // well as from the list.
    AIAccountDTO cash = account(1, QStringLiteral("Cartera"), QStringLiteral("Efectivo"), 1500.5);
    cash.currentPeriodSpent = 200;
    AIAccountDTO card = account(2, QStringLiteral("Tarjeta Oro"), QStringLiteral("Tarjeta de Crédito"), -8450);
    card.debt = 8450;
    card.pagoExigible = 6200;
    card.creditLimit = 30000;
    card.statementDay = 31;
    card.paymentDay = 25;
    card.annualInterestRate = 45;
    card.currentPeriodSpent = 3120.5;
    card.activeInstallmentsDescription = QStringLiteral("[Cuenta: Tarjeta Oro] Pantalla (Cuota 3/12): $1,083.25");
    AIAccountDTO club = account(3, QStringLiteral("Club Viajes"), QStringLiteral("Cashback / Recompensas"), 900);
    club.rewardUnitTypeRaw = QStringLiteral("Puntos");
    club.estimatedPointValueInCurrency = 0.07;
    AIAccountDTO digital = account(4, QStringLiteral("Ahorro Digital"), QStringLiteral("Cuenta Digital"), 5000);
    digital.yieldEnabled = true;
    digital.yieldRate = 10.25;
    AIAccountDTO dollars = account(5, QStringLiteral("Dólares"), QStringLiteral("Tarjeta de Débito"), 100);
    dollars.currencyCode = QStringLiteral("USD");
    AIAccountDTO secret = account(6, QStringLiteral("Ahorro secreto"), QStringLiteral("Efectivo"), 50);
    secret.isHidden = true;
    AIAccountDTO oldCard = account(7, QStringLiteral("Vieja"), QStringLiteral("Tarjeta de Crédito"), 0);
    oldCard.debt = 900;
    oldCard.isHidden = true;
    context.accounts = { cash, card, club, digital, dollars, secret, oldCard };

    const GetAccountStatusTool status = tool<GetAccountStatusTool>();
    // This first run hands out ACC1 to ACC5 in list order, and the later checks depend on those
    // numbers.
    const QStringList all = lines(status.run({}));
    // Liquidity is 1500.50 + 5000 + 100 USD x 20 = 8,500.50. The 900 points x 0.07 = 63.00 are
    // stated apart, because they cannot pay a debt. The card's available credit is 30,000 - 8,450
    // = 21,550. The summary shows the yield as 10%, while the account's own line keeps 10.25%.
    EXPECT_EQ(all,
        (QStringList {
            ("[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: Liquidez Real Disponible: [CÁLCULO OFICIAL TALVEN]: $8,500.50 MXN (Cartera: "
             "$1,500.50 | Ahorro Digital: $5,000.00 [Con rendimiento 10%] | Dólares: $100.00 USD) | Deuda Total TDC: $8,450.00 MXN | "
             "Valor en Recompensas (No Líquidas): $63.00 MXN [RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS] (Club Viajes: 900 Puntos = "
             "$63.00)."),
            "- [ACC1] [Cuenta: Cartera] (Efectivo) | Saldo Exacto Calculado: $1,500.50 MXN | Gastado en periodo actual: $200.00 MXN",
            ("- [ACC2] [Cuenta: Tarjeta Oro] (Tarjeta de Crédito) | Deuda Total: $8,450.00 MXN | Pago para no generar intereses: "
             "$6,200.00 MXN | Límite: $30,000.00 MXN | Crédito Disponible: $21,550.00 MXN | Corte: Día 31 de cada mes | Pago: Día 25 "
             "de cada mes | Tasa interés: 45.0% anual | Gastado en periodo actual: $3,120.50 MXN | MSI en esta tarjeta: [Cuenta: "
             "Tarjeta Oro] Pantalla (Cuota 3/12): $1,083.25"),
            ("- [ACC3] [Cuenta: Club Viajes] (Cashback / Recompensas) | Saldo: 900 Puntos (Factor: $0.07/pto = $63.00 MXN) "
             "[RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS]"),
            ("- [ACC4] [Cuenta: Ahorro Digital] (Cuenta Digital) | Saldo Exacto Calculado: $5,000.00 MXN | Tasa rendimiento: 10.25% "
             "anual (incluido en saldo) | Gastado en periodo actual: $0.00 MXN"),
            "- [ACC5] [Cuenta: Dólares] (Tarjeta de Débito) | Saldo Exacto Calculado: $100.00 USD | Gastado en periodo actual: $0.00 USD",
        }));
    // The same text for "todas", a name that matches nothing, blanks; tags stay.
    for (const char* q : { "todas", "ALL", "xyz", "   " })
        EXPECT_EQ(lines(status.run({ QString::fromUtf8(q) })), all) << q;

    // A hidden account is reported for a part of its own name and takes the next tag.
    QStringList secretReport = lines(status.run({ QStringLiteral("secreto") }));
    ASSERT_EQ(secretReport.size(), 2);
    EXPECT_TRUE(secretReport[1].startsWith(QStringLiteral("- [ACC6] [Cuenta: Ahorro secreto] (Efectivo)")));
    EXPECT_EQ(secretReport[0], all[0]);

    struct Case {
        const char* query;
        QStringList tags;
    };
    // A query can match by a name, by part of a longer sentence, by a short form or by the account
    // type: "tarjeta" finds the dollar account only through its type. The hidden card stays out of
    // "tdc" and "tarjeta", since neither is part of its own name.
    const Case cases[] = {
        { "oro", { "ACC2" } },
        { "mi tarjeta oro de siempre", { "ACC2" } },
        { "tdc", { "ACC2" } },
        { "tarjeta", { "ACC2", "ACC5" } },
        { "débito", { "ACC5" } },
        { "Mercado Pago", { "ACC4" } },
        { "mis puntos", { "ACC3" } },
        { "efectivo", { "ACC1" } },
    };
    for (const Case& c : cases) {
        QStringList tags;
        // The first line is the summary and has no tag. In "- [ACC2] ..." the tag begins at index
        // 3 and the bracket closes at 7, so four characters are taken.
        for (const QString& line : lines(status.run({ QString::fromUtf8(c.query) })).mid(1))
            tags.append(line.mid(3, line.indexOf(QLatin1Char(']')) - 3));
        EXPECT_EQ(tags, c.tags) << c.query;
    }
}

TEST_F(ToolsTest, ObjectivesAndBudgetsWithAForeignCurrencyObjective)
{
    // The second objective is in dollars and past its target, and the third has a target of 0, an
    // empty currency and a last contribution without a date.
    context.objectives = {
        { uuid(1), QStringLiteral("Fondo de emergencia"), 30000, 12000, std::nullopt, QStringLiteral("MXN"), std::nullopt, std::nullopt },
        { uuid(2), QStringLiteral("Viaje a Japón"), 2000, 2500, std::nullopt, QStringLiteral("USD"), 150, at(2026, 3, 4) },
        { uuid(3), QStringLiteral("Café diario"), 0, 0, std::nullopt, QString(), 20, std::nullopt },
    };
    context.budgets = { { QStringLiteral("Restaurantes"), 3000, 3250 }, { QStringLiteral("Supermercado"), 0, 80 } };
    const GetObjectivesAndBudgetsTool goals = tool<GetObjectivesAndBudgetsTool>();
    // Totals are in pesos: 12,000 + 2,500 x 20 = 62,000 saved of 30,000 + 2,000 x 20 = 70,000.
    // What is missing never falls below 0 even at 125%. A target or limit of 0 shows 0.0% instead
    // of dividing by it, yet spending 80 against a limit of 0 still counts as exceeded. An amount
    // without a date is reported as no contribution.
    EXPECT_EQ(lines(goals.run({})),
        (QStringList {
            ("[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: 3 objetivos (Ahorrado: $62,000.00 MXN de $70,000.00 MXN) | 2 presupuestos "
             "(Gastado: $3,330.00 MXN de $3,000.00 MXN)."),
            "Objetivos de Ahorro:",
            ("- [OBJ1] Fondo de emergencia | Ahorrado: $12,000.00 MXN de $30,000.00 MXN (40.0% completado) | Falta: $18,000.00 MXN | "
             "Último abono: Sin abonos registrados"),
            ("- [OBJ2] Viaje a Japón | Ahorrado: $2,500.00 USD de $2,000.00 USD (125.0% completado) | Falta: $0.00 USD | Último abono: "
             "$150.00 USD el 4 mar 2026"),
            ("- [OBJ3] Café diario | Ahorrado: $0.00 MXN de $0.00 MXN (0.0% completado) | Falta: $0.00 MXN | Último abono: Sin abonos "
             "registrados"),
            "Presupuestos Mensuales:",
            "- [PRESUPUESTO] Restaurantes | Gastado: $3,250.00 MXN de $3,000.00 MXN (108.3%) | EXCEDIDO por $250.00 MXN",
            "- [PRESUPUESTO] Supermercado | Gastado: $80.00 MXN de $0.00 MXN (0.0%) | EXCEDIDO por $80.00 MXN",
        }));
    // One objective named: every budget stays; one budget named: every objective stays.
    QStringList japan = lines(goals.run({ QStringLiteral("japon") }));
    EXPECT_TRUE(japan[0].contains(QStringLiteral("1 objetivos (Ahorrado: $50,000.00 MXN de $40,000.00 MXN) | 2 presupuestos")));
    // The summary, two headings, one objective and both budgets make six lines.
    EXPECT_EQ(japan.size(), 6);
    QStringList super = lines(goals.run({ QStringLiteral("super") }));
    EXPECT_TRUE(super[0].contains(QStringLiteral("3 objetivos")));
    EXPECT_EQ(super.last(), QStringLiteral("- [PRESUPUESTO] Supermercado | Gastado: $80.00 MXN de $0.00 MXN (0.0%) | EXCEDIDO por $80.00 MXN"));
    // The objective keeps the tag from the first run although it is now alone in its list.
    EXPECT_TRUE(lines(goals.run({ QStringLiteral("Café") }))[2].startsWith(QStringLiteral("- [OBJ3] Café diario")));
    // A name that matches nothing falls back to everything, and the word for "all" is recognised
    // with a stray accent.
    EXPECT_EQ(goals.run({ QStringLiteral("xyz") }), goals.run({ QStringLiteral("tódos") }));

    context.objectives.clear();
    context.budgets.clear();
    // A new tool is needed because the earlier one still holds the filled context. With no
    // budgets, their section disappears entirely, while the objectives keep a line saying there
    // are none.
    EXPECT_EQ(lines(tool<GetObjectivesAndBudgetsTool>().run({})),
        (QStringList { "[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: 0 objetivos (Ahorrado: $0.00 MXN de $0.00 MXN) | 0 presupuestos "
                       "(Gastado: $0.00 MXN de $0.00 MXN).",
            "Objetivos de Ahorro: Sin objetivos registrados." }));
}

TEST(SearchQueryAnalysisTest, TokensStopWordsAndSynonyms)
{
    using namespace SearchQueryAnalysis;
    struct Case {
        const char* query;
        QStringList meaningful;
        QStringList clean;
    };
    // Both lists agree unless stop words are all there is: then the meaningful list is empty and
    // the clean one falls back to the words themselves. Single characters are dropped from both,
    // which is how "Domino's" loses its "s" and "1" vanishes while "10" stays. Repeated words are
    // kept.
    const Case cases[] = {
        { "   ", {}, {} },
        { "¿Cuánto gasté en Starbucks?", { "starbucks" }, { "starbucks" } },
        { "mis gastos", {}, { "mis", "gastos" } },
        { "a y o", {}, {} },
        { "Súper-Mercado", { "super", "mercado" }, { "super", "mercado" } },
        { "uber uber", { "uber", "uber" }, { "uber", "uber" } },
        { "g500 1 10 $%", { "g500", "10" }, { "g500", "10" } },
        { "Año pasado en Domino's", { "domino" }, { "domino" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extractMeaningfulSearchTokens(QString::fromUtf8(c.query)), c.meaningful) << c.query;
        EXPECT_EQ(cleanQueryTokens(QString::fromUtf8(c.query)), c.clean) << c.query;
    }
    // A guard on the size of the list: adding or removing a stop word means changing this number,
    // and also looking again at the cases above.
    EXPECT_EQ(stopWords().size(), 140);
    EXPECT_EQ(normalize(QStringLiteral("  Domino's Pizza\n")), QStringLiteral("domino's pizza"));
    // The normalized word comes first and the whole group follows, so a word that belongs to the
    // group appears twice. A word without a group, like the last one below, returns just itself.
    EXPECT_EQ(synonyms(QStringLiteral("Súper")).mid(0, 3), (QStringList { "super", "super", "despensa" }));
    EXPECT_EQ(synonyms(QStringLiteral("gastos")).mid(0, 3), (QStringList { "gastos", "gas", "gasolina" }));
    EXPECT_EQ(synonyms(QStringLiteral("fitness")).size(), 6);
    EXPECT_EQ(synonyms(QStringLiteral("dominos")), QStringList { "dominos" });
}

TEST(SearchQueryAnalysisTest, ScoreTable)
{
    AITransactionDTO dinner;
    dinner.title = QStringLiteral("Cena");
    dinner.ticketStoreName = QStringLiteral("Domino's Pizza");
    // The same word in title and store shows how fields add up: the whole query scores in both,
    // but the single token counts once, for the title.
    AITransactionDTO same;
    same.title = QStringLiteral("Uber");
    same.ticketStoreName = QStringLiteral("Uber");
    same.categoryName = QStringLiteral("Transporte");
    same.accountName = QStringLiteral("Oro");
    struct Case {
        const AITransactionDTO* movement;
        const char* query;
        qint64 score;
    };
    // The sums name their parts. A whole query found in the title gives 120 and in the store 110;
    // a token gives 40 in the title, 35 in the store and 15 in the account. Another 50 is added
    // when a query of several tokens matches with all of them. "dominos" is not found in
    // "Domino's", so the first case keeps 35 without the extra. A blank query scores 1, which lets
    // every movement through a filter that asks for more than 0.
    const Case cases[] = {
        { &dinner, "pizza dominos", 35 },
        { &dinner, "  ", 1 },
        { &dinner, "pizza", 110 + 35 },
        { &dinner, "nada", 0 },
        { &same, "uber", 120 + 110 + 40 },
        // "taxi" is in no field, but its synonym "uber" is in the title: both tokens match.
        { &same, "uber taxi", 40 + 40 + 50 },
        { &same, "uber oro", 40 + 15 + 50 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchQueryAnalysis::matchScore(*c.movement, QString::fromUtf8(c.query)), c.score) << c.query;
}

TEST_F(ToolsTest, SearchOrdersCapsAndTotalsEveryMatch)
{
    context.accounts = { account(1, QStringLiteral("Cartera"), QStringLiteral("Efectivo"), 0),
        account(2, QStringLiteral("Puntos Club"), QStringLiteral("Cashback / Recompensas"), 0) };
    // Thirty movements, more than the detail list shows, with amounts of 100 to 129 and one day
    // between them, so the newest-first order is fixed.
    for (int i = 0; i < 30; ++i) {
        AITransactionDTO pizza = movement(100 + i, QStringLiteral("Pizza %1").arg(i), 100 + i, QStringLiteral("Gasto"),
            at(2026, 5, 1).addingTimeInterval(86400.0 * i));
        context.transactions.append(pizza);
    }
    AITransactionDTO refund = movement(200, QStringLiteral("Reembolso pizza"), 50, QStringLiteral("Ingreso"), at(2026, 6, 14));
    refund.ticketStoreName = QStringLiteral("  Little Caesars ");
    refund.needsAccountReview = true;
    AITransactionDTO dollars = movement(201, QStringLiteral("Pizza NY"), 10, QStringLiteral("Gasto"), at(2026, 6, 13));
    dollars.currencyCode = QStringLiteral("USD");
    dollars.installments = 3;
    // A purchase on a rewards account and one with amount 0. Both match the word and are in the
    // spending list, so it is the search itself that has to leave them out.
    AITransactionDTO onPoints = movement(202, QStringLiteral("Pizza canje"), 5, QStringLiteral("Gasto"), at(2026, 6, 12));
    onPoints.accountName = QStringLiteral("Puntos Club");
    AITransactionDTO draft = movement(203, QStringLiteral("Pizza borrador"), 0, QStringLiteral("Gasto"), at(2026, 6, 11));
    context.transactions += { refund, dollars, onPoints, draft };

    everyExpenseSpent();
    const QStringList out = lines(tool<SearchTransactionsTool>().run(searchFor(QStringLiteral("pizza"))));
    // 30 pizzas (100..129 = 3435) and one dollar pizza (200 MXN) are expenses; one income.
    EXPECT_EQ(out[0],
        QStringLiteral("[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: 32 movimientos encontrados | Ingreso (1): SUMA EXACTA: $50.00 MXN | "
                       "Promedio: $50.00 MXN | Gasto (31): SUMA EXACTA: $3,635.00 MXN | Promedio: $117.26 MXN."));
    EXPECT_EQ(out[1], QStringLiteral("Detalle (25 de 32 movimientos):"));
    // The totals line, the detail heading and 25 movements. TX1 and TX2 are the refund and the
    // dollar purchase, so Pizza 29 is TX3 and Pizza 7 closes the list as TX25.
    EXPECT_EQ(out.size(), 27);
    // The store name is trimmed, and an account awaiting review is shown as such instead of by the
    // name the movement carries.
    EXPECT_EQ(out[2],
        QStringLiteral("- [TX1] 14 jun 2026 | Reembolso pizza (Comercio: Little Caesars) | $50.00 MXN | Cuenta: Por Revisar | Ingreso"));
    EXPECT_EQ(out[3], QStringLiteral("- [TX2] 13 jun 2026 | Pizza NY | $10.00 USD | Cuenta: Cartera | Gasto [3 MSI]"));
    EXPECT_EQ(out[4], QStringLiteral("- [TX3] 30 may 2026 | Pizza 29 | $129.00 MXN | Cuenta: Cartera | Gasto"));
    EXPECT_EQ(out.last(), QStringLiteral("- [TX25] 8 may 2026 | Pizza 7 | $107.00 MXN | Cuenta: Cartera | Gasto"));

    // One type: one sum and average; the rewards account and zero amounts stay out.
    const QString expenses = tool<SearchTransactionsTool>().run(searchFor(QStringLiteral("pizza"), std::nullopt, std::nullopt, QStringLiteral("gastos")));
    EXPECT_TRUE(expenses.startsWith(QStringLiteral(
        "[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: 31 movimientos encontrados | SUMA EXACTA: $3,635.00 MXN | Promedio: $117.26 MXN.")));
    // Same movements, same tags.
    EXPECT_TRUE(expenses.contains(QStringLiteral("- [TX2] 13 jun 2026 | Pizza NY")));
    // The flag lets the rewards account back in. The check begins after the tag's number, so it
    // does not depend on how many tags were given out before.
    const QString withPoints = tool<SearchTransactionsTool>().run(searchFor(QStringLiteral("canje"), std::nullopt, std::nullopt, std::nullopt, true));
    EXPECT_TRUE(withPoints.contains(QStringLiteral("] 12 jun 2026 | Pizza canje | $5.00 MXN | Cuenta: Puntos Club | Gasto")));
    EXPECT_TRUE(tool<SearchTransactionsTool>().run(searchFor(QStringLiteral("canje"))).endsWith(QStringLiteral(
        "Detalle: No se encontraron movimientos registrados que coincidan con los filtros buscados.")));
}

TEST_F(ToolsTest, SearchCleanUpWordsAreWholeWords)
{
    AITransactionDTO lunch = movement(1, QStringLiteral("Comida"), 120, QStringLiteral("Gasto"), at(2026, 3, 5));
    lunch.categoryName = QStringLiteral("Restaurantes");
    AITransactionDTO draft = movement(2, QStringLiteral("Borrador"), 0, QStringLiteral("Gasto"), at(2026, 3, 6));
    AITransactionDTO review = movement(3, QStringLiteral("Café"), 45, QStringLiteral("Gasto"), at(2026, 3, 7));
    // This one counts as incomplete through its account's name alone; its review flag is not set,
    // so it also gets into the spending list.
    review.accountName = QStringLiteral("Por revisar");
    context.transactions = { lunch, draft, review };
    everyExpenseSpent();
    const SearchTransactionsTool search = tool<SearchTransactionsTool>();
    struct Case {
        const char* query;
        qsizetype found;
    };
    // A clean-up request lists only incomplete movements, whatever the filters.
    const Case cases[] = { { "0", 2 }, { "cero", 2 }, { "gastos de 0", 2 }, { "monto 0", 2 }, { "$0", 2 }, { "sin monto", 2 },
        { "comida de 05/03", 1 }, { "monto 05", 0 }, { "$05", 0 }, { "comida", 1 } };
    for (const Case& c : cases) {
        const QString out = search.run(searchFor(QString::fromUtf8(c.query), QStringLiteral("Restaurantes")));
        // The count has to follow the marker directly, so an expected 2 cannot be satisfied by the
        // end of a larger number.
        EXPECT_TRUE(out.startsWith(OrvikFinancialEngine::verifiedFiguresMarker() + QString::number(c.found)
            + QStringLiteral(" movimientos encontrados")))
            << c.query << " " << out.toStdString();
    }
}

TEST_F(ToolsTest, EmergencyPlanListsSubscriptionsAtTheirMonthlyAmount)
{
    context.liquidity = 1500;
    context.totalCreditDebt = 20000.5;
    // With nothing committed, the plan states the historical average of 9000 as the monthly burn.
    context.committedMonthlyBurn = 0;
    context.averageMonthlyHistoricalBurn = 9000;
    AITransactionDTO netflix = movement(1, QStringLiteral("NETFLIX"), 199, QStringLiteral("Gasto"), at(2026, 6, 1));
    netflix.isActiveRecurring = true;
    AITransactionDTO gym = movement(2, QStringLiteral("Gym semanal"), 100, QStringLiteral("Gasto"), at(2026, 6, 1));
    gym.isActiveRecurring = true;
    // A weekly charge: the plan lists it at 100, the amount of one charge, but its share of the
    // saving is that amount times the weekly multiplier.
    gym.recurrenceFrequency = QStringLiteral("Semanal");
    AITransactionDTO cloud = movement(3, QStringLiteral("iCloud"), 1, QStringLiteral("Gasto"), at(2026, 6, 1));
    cloud.isActiveRecurring = true;
    cloud.currencyCode = QStringLiteral("USD");
    AITransactionDTO income = movement(4, QStringLiteral("Spotify reembolso"), 99, QStringLiteral("Ingreso"), at(2026, 6, 1));
    income.isActiveRecurring = true;
    // The type is written in lower case, and the plan is expected to leave this movement out,
    // unlike the search, which folds case.
    AITransactionDTO lower = movement(5, QStringLiteral("Disney"), 99, QStringLiteral("gasto"), at(2026, 6, 1));
    lower.isActiveRecurring = true;
    AITransactionDTO once = movement(6, QStringLiteral("Netflix regalo"), 99, QStringLiteral("Gasto"), at(2026, 6, 1));
    context.transactions = { netflix, gym, cloud, income, lower, once };
    // A card holder gets the plan's card advice.
    context.accounts.append(account(7, QStringLiteral("Oro"), QStringLiteral("Tarjeta de Crédito"), 0));

    AppSettings settings;
    ExchangeRateService rates { settings };
    const QString plan = buildEmergencyAdviceFallback(context, rates);
    // Computed with the same multiplier and rate service as the plan, so a change of rates does
    // not break the test. What is checked is that the three charges are brought to a month and to
    // pesos before they are added.
    const QString monthly = Currency::format(199 + 100 * RecurrenceFrequency(RecurrenceFrequency::weekly).monthlyMultiplier()
            + rates.convert(1, QStringLiteral("USD"), QStringLiteral("MXN")),
        QStringLiteral("MXN"), true);
    EXPECT_TRUE(plan.startsWith(QStringLiteral("⚠ **PLAN DE ACCIÓN Y CONTINGENCIA FINANCIERA**\n\n**Diagnóstico Actual:**\n• **Liquidez Real:** ")
        + Currency::format(1500, QStringLiteral("MXN"), true)));
    EXPECT_TRUE(plan.contains(QStringLiteral("**Tasa de Consumo Mensual:** ") + Currency::format(9000, QStringLiteral("MXN"), true)
        + QStringLiteral("/mes\n")));
    // The charges are joined in one long text so that their order, the blank lines and the next
    // heading are checked as well. The dollar charge is listed in dollars and converted only for
    // the total.
    EXPECT_TRUE(plan.contains(QStringLiteral("(Recuperación inmediata de liquidez)\n• **NETFLIX** (")
        + Currency::format(199, QStringLiteral("MXN"), true) + QStringLiteral("): Pausar temporalmente.\n• **Gym semanal** (")
        + Currency::format(100, QStringLiteral("MXN"), true) + QStringLiteral("): Pausar temporalmente.\n• **iCloud** (")
        + Currency::format(1, QStringLiteral("USD"), true) + QStringLiteral("): Pausar temporalmente.\n\n\n*Ahorro mensual recuperado estimado:* **")
        + monthly + QStringLiteral("/mes**.\n\n### 2. 🛑 FRENAR")));
    EXPECT_FALSE(plan.contains(QStringLiteral("Disney")));
    EXPECT_FALSE(plan.contains(QStringLiteral("regalo")));
    EXPECT_TRUE(plan.endsWith(QStringLiteral("antes de reactivar compras prescindibles.")));

    // With nothing to pause, the plan gives a general hint and no saving line.
    context.transactions.clear();
    const QString empty = buildEmergencyAdviceFallback(context, rates);
    EXPECT_TRUE(empty.contains(QStringLiteral("liquidez)\n• Revisa tus suscripciones activas de entretenimiento y plataformas para "
                                              "pausarlas este mes.\n\n\n### 2. 🛑 FRENAR")));
    const qsizetype closing = empty.indexOf(QStringLiteral("\n\n### 2."));
    // Counts code points, not UTF-16 units, so an emoji outside the basic plane counts as one. Any
    // change in the wording after the second heading changes this number.
    EXPECT_EQ(empty.mid(closing).toUcs4().size(), 1791);
}

// The plan tells to pause only the charges that are no commitment (housing, a loan, a card's
// payment, by its words or by what it pays), and states no saving that shows as nothing.
TEST_F(ToolsTest, EmergencyPlanPausesOnlyWhatIsNoCommitment)
{
    struct Charge {
        const char* title;
        double amount;
        const char* category = "";
        // Marks a charge that pays a commitment although neither its title nor its category says
        // so.
        bool paysCommitment = false;
    };
    struct Case {
        const char* name;
        QList<Charge> charges;
        // Texts the plan must contain; the list after it holds those that must not appear. The
        // absent ones matter as much, since the plan has to choose one wording and not print both.
        QStringList holds;
        QStringList lacks;
    };
    const QString commitments = QStringLiteral("• Tus cargos recurrentes activos son compromisos");
    const QString review = QStringLiteral("• Revisa tus suscripciones activas");
    // This step and the next are alternatives for the first thirty days: pausing when there is
    // something to pause, freezing the cards when the recurring charges are all commitments.
    const QString pauseStep = QStringLiteral("**Días 1 a 30:** Pausa inmediata de suscripciones prescindibles");
    const QString freezeStep = QStringLiteral("**Días 1 a 30:** Congelar cargos a tarjetas de crédito");
    const QString saving = QStringLiteral("*Ahorro mensual recuperado estimado:*");
    // Together the cases fix the choice. Commitments alone give no pause and no saving; one other
    // charge among them brings both back and hides the rent. The charge of 0.004 can be paused but
    // would show as $0.00, so its saving goes unmentioned. No charge at all gives the general
    // hint, not the remark on commitments.
    const QList<Case> cases {
        { "the rent alone", { { "Renta", 6500 } }, { commitments, freezeStep }, { review, pauseStep, saving, QStringLiteral("Pausar") } },
        { "a mortgage, a loan and a card by their words", { { "Hipoteca", 9000 }, { "Mensualidad", 3000, "Préstamos" }, { "Pago TDC", 2000 } },
            { commitments, freezeStep }, { review, pauseStep, saving, QStringLiteral("Pausar") } },
        { "a loan's payment by what it pays", { { "Abono mensual", 3000, "", true } }, { commitments }, { QStringLiteral("Abono mensual") } },
        { "the rent and the internet", { { "Renta", 6500 }, { "Internet", 500, "Servicios" } },
            { QStringLiteral("• **Internet** ("), pauseStep, saving }, { QStringLiteral("**Renta**"), commitments, review, freezeStep } },
        { "a service that costs nothing", { { "Prueba gratis", 0.004 } }, { QStringLiteral("• **Prueba gratis** ("), pauseStep },
            { saving, QStringLiteral("$0.00/mes**") } },
        { "no recurring charge", {}, { review, pauseStep }, { commitments, saving } },
    };
    AppSettings settings;
    ExchangeRateService rates { settings };
    // A card holder, who is told to freeze the cards.
    context.accounts.append(account(7, QStringLiteral("Oro"), QStringLiteral("Tarjeta de Crédito"), 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The context is shared by the cases, so the charges of the last one must go; the card
        // added above the loop stays for all of them.
        context.transactions.clear();
        int n = 0;
        for (const Charge& charge : c.charges) {
            AITransactionDTO t = movement(++n, QString::fromUtf8(charge.title), charge.amount, QStringLiteral("Gasto"), at(2026, 6, 1));
            t.isActiveRecurring = true;
            if (*charge.category)
                t.categoryName = QString::fromUtf8(charge.category);
            t.paysCommitment = charge.paysCommitment;
            context.transactions.append(t);
        }
        const QString plan = buildEmergencyAdviceFallback(context, rates);
        for (const QString& h : c.holds)
            EXPECT_TRUE(plan.contains(h)) << h.toStdString() << "\n" << plan.toStdString();
        for (const QString& l : c.lacks)
            EXPECT_FALSE(plan.contains(l)) << l.toStdString() << "\n" << plan.toStdString();
        // Whichever wording was chosen, the plan must still run through to its closing sentence.
        EXPECT_TRUE(plan.endsWith(QStringLiteral("antes de reactivar compras prescindibles.")));
    }
}

TEST_F(ToolsTest, ToolsCalledFromSeveralThreadsShareOneRegistry)
{
    // Twenty movements stay below the 25 that a search lists, so every output shows all of them.
    // Their times are an hour apart, which leaves no ties in the order.
    for (int i = 0; i < 20; ++i)
        context.transactions.append(movement(i + 1, QStringLiteral("Uber %1").arg(i), 50 + i, QStringLiteral("Gasto"),
            at(2026, 6, 1).addingTimeInterval(3600.0 * i)));
    everyExpenseSpent();
    const SearchTransactionsTool search = tool<SearchTransactionsTool>();
    // Sized before the threads start, so each one writes to its own element and the list never
    // grows meanwhile.
    QList<QString> outputs(4);
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { outputs[t] = *search.call(GeneratedContent { { { "query", "uber" } }, std::nullopt }).text; });
    for (std::thread& thread : threads)
        thread.join();
    // Whichever thread registered first, every movement has one tag and every text lists it.
    QSet<QUuid> tagged;
    for (int n = 1; n <= 20; ++n)
        tagged.insert(registry->uuidForTransactionTag(QStringLiteral("TX%1").arg(n)).value_or(QUuid()));
    EXPECT_EQ(tagged.size(), 20);
    // A movement registered twice in a race would have pushed the numbering past 20.
    EXPECT_FALSE(registry->uuidForTransactionTag(QStringLiteral("TX21")).has_value());
    for (const QString& out : outputs)
        EXPECT_EQ(out, outputs[0]);
}

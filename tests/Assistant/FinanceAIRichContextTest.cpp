/*
 * Renders one household, held as plain DTOs, with buildGeminiRichContext and compares the Spanish
 * text with the wording expected for the assistant. The fixture fills the context in SetUp, and a
 * test changes what it needs before rendering. Rendering also writes to the fixture's registry,
 * which ties tags such as [TX7] or OBJ1 to ids, so the registry is looked at only after the text
 * is built. Clock and number format are fixed because dates and amounts are part of the text.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "Assistant/FinanceAIService.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Platform/Calendar.h"
#include "Assistant/AssistantRecords.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

using assistant_records::uuid;

// A small household on 2026-06-15 (Mexico City): two accounts and a hidden one, a salary,
// rent, an annual and a bimonthly expense, a finished series, an instalment plan, budgets,
// objectives, and recent movements, one titled with a line break.
class RichContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Calendar cal = Calendar::current();
        // Noon keeps the calendar day the same under a small shift in time. The optional is
        // dereferenced unchecked, so the dates given here must exist.
        const auto day = [&](int y, int m, int d) { return *cal.date(y, m, d, 12); };
        const auto account = [](int id, const QString& name, const QString& type, double balance, bool hidden) {
            AIAccountDTO a;
            a.id = uuid(id);
            a.name = name;
            a.type = type;
            a.balance = balance;
            a.isHidden = hidden;
            return a;
        };
        AIAccountDTO cash = account(1, QStringLiteral("Cartera"), QStringLiteral("Efectivo"), 1500.5, false);
        cash.yieldEnabled = true;
        cash.yieldRate = 10.25;
        // What is owed sits in debt while the balance stays 0, so the text has to take the two
        // from different fields.
        AIAccountDTO card = account(2, QStringLiteral("Oro"), QStringLiteral("Tarjeta de Crédito"), 0, false);
        card.debt = 2300;
        card.paymentDay = 5;
        AIAccountDTO hidden = account(3, QStringLiteral("Oculta"), QStringLiteral("Efectivo"), 10, true);
        AIAccountDTO points = account(4, QStringLiteral("Puntos"), QStringLiteral("Cashback / Recompensas"), -20, false);
        context.accounts = { cash, card, hidden, points };
        // Ids are numbered by kind (accounts from 1, series from 10, movements from 20, the plan
        // 30, the objective 40), so a failed tag lookup shows which entry it hit.
        const auto movement = [&](int id, const QString& title, double amount, const QString& type, QDate date) {
            AITransactionDTO t;
            t.id = uuid(id);
            t.title = title;
            t.amount = amount;
            t.type = type;
            t.date = day(date.year(), date.month(), date.day());
            return t;
        };
        AITransactionDTO salary = movement(10, QStringLiteral("Sueldo"), 20000, QStringLiteral("Ingreso"), QDate(2026, 6, 1));
        salary.isFixed = salary.isActiveRecurring = true;
        salary.recurrenceFrequency = QStringLiteral("Quincenal");
        salary.accountName = QStringLiteral("Nómina");
        // No frequency is set here, unlike the salary, so this covers an active series whose
        // recurrence text is missing.
        AITransactionDTO rent = movement(11, QStringLiteral("Renta"), 8000, QStringLiteral("Gasto"), QDate(2026, 6, 2));
        rent.isFixed = rent.isActiveRecurring = true;
        rent.categoryName = QStringLiteral("Vivienda");
        AITransactionDTO insurance = movement(12, QStringLiteral("Seguro"), 1200, QStringLiteral("Gasto"), QDate(2026, 3, 1));
        insurance.isFixed = insurance.isActiveRecurring = true;
        insurance.recurrenceFrequency = QStringLiteral("Anual");
        // 600 every two months is 300 a month, the figure the health report test writes for Agua.
        AITransactionDTO water = movement(13, QStringLiteral("Agua"), 600, QStringLiteral("Gasto"), QDate(2026, 5, 20));
        water.isFixed = water.isActiveRecurring = true;
        water.recurrenceFrequency = QStringLiteral("Bimestral");
        // Fixed but not active in recurrence: this pair of flags is what makes a series count as
        // finished.
        AITransactionDTO gym = movement(14, QStringLiteral("Gimnasio"), 500, QStringLiteral("Gasto"), QDate(2025, 1, 1));
        gym.isFixed = true;
        // The break in the title would split its entry over two lines if it were written out as it
        // stands.
        AITransactionDTO coffee = movement(20, QStringLiteral("Café\nOlé"), 85.5, QStringLiteral("Gasto"), QDate(2026, 6, 14));
        coffee.categoryName = QStringLiteral("Comida");
        coffee.ticketStoreName = QStringLiteral("Cafetería Sol");
        AITransactionDTO lunch = movement(21, QStringLiteral("Comida"), 250, QStringLiteral("Gasto"), QDate(2026, 5, 31));
        lunch.categoryName = QStringLiteral("Comida");
        AITransactionDTO draft = movement(22, QStringLiteral("Pendiente"), 0, QStringLiteral("Gasto"), QDate(2026, 6, 10));
        draft.needsCategoryReview = true;
        context.transactions = { salary, rent, insurance, water, gym, coffee, lunch, draft };
        // What of it was spent, as the context builder lists it.
        context.spending = { coffee, lunch };
        context.variableExpenses = { { QStringLiteral("Luz"), 1000, std::nullopt } };
        // The figures agree with each other: 12 payments of 1500 make 18000, and the 9 left after
        // 3 make 13500. Change them together.
        context.installments = { AIInstallmentDTO(uuid(30), QStringLiteral("Laptop"), 1500, 18000, 3, 12, 13500, std::nullopt, std::nullopt) };
        // The second budget has both amounts at zero, so a ratio between them would have a zero
        // divisor.
        context.budgets = { { QStringLiteral("Comida"), 3000, 3500 }, { QStringLiteral("Ropa"), 0, 0 } };
        context.objectives = { { uuid(40), QStringLiteral("Viaje"), 10000, 2500, day(2026, 12, 1), QStringLiteral("MXN"), std::nullopt, std::nullopt } };
        context.activeDashboardAlerts = { QStringLiteral("Saldo bajo en Cartera") };
    }

    // Passes no health report, so the text has none of its figures. Each call adds to the same
    // registry, whose tags stay readable after it returns.
    QString build(const QString& message, const AppScreenContext* reported = nullptr)
    {
        return FinanceAIService::buildGeminiRichContext(
            message, &context, nullptr, registry, QStringLiteral("2026-06-15"), reported);
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    testing_support::FormatLocale locale { "es_MX" };
    AIContextData context;
    SessionEntityRegistry registry;
};

TEST_F(RichContextTest, WithoutContextOnlyTheMessageGoes)
{
    EXPECT_EQ(FinanceAIService::buildGeminiRichContext(QStringLiteral("hola"), nullptr, nullptr, registry, {}),
        QStringLiteral("Mensaje Actual del Usuario: hola"));
    EXPECT_EQ(registry.debugSummary(), QStringLiteral("Ninguno registrado en este turno"));
}

TEST_F(RichContextTest, GoldenTextSectionBySection)
{
    const QString text = build(QStringLiteral("¿Cuánto gasté en café?"));
    // With the variable set, the test writes the fixture from the current text and then compares
    // the text with itself, so such a run proves nothing. The block ends before the reading
    // starts, which closes the file and flushes it.
    if (qEnvironmentVariableIsSet("COFRELO_WRITE_GOLDEN")) {
        QFile out(testing_support::fixturePath(QStringLiteral("assistant/rich-context.txt")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    QFile file(testing_support::fixturePath(QStringLiteral("assistant/rich-context.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Split at blank lines so that a difference is reported for its own section instead of for the
    // whole text.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n\n"));
    const QStringList actual = text.split(QStringLiteral("\n\n"));
    // Must stop the test on a mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(actual.size(), expected.size()) << text.toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
    EXPECT_EQ(registry.uuidForTransactionTag(QStringLiteral("[TX7]")), uuid(20));
    EXPECT_EQ(registry.uuidForObjectiveTag(QStringLiteral("OBJ1")), uuid(40));
}

TEST_F(RichContextTest, TheHealthReportOpensTheTextWithItsFigures)
{
    OrvikFinancialHealthReport report;
    report.realLiquidityBreakdown = QStringLiteral("$1,000.00 MXN (Cartera)");
    report.rewardsBreakdown = QStringLiteral("$0.00 MXN");
    report.debitClosingProjection = QStringLiteral("$500.00 MXN");
    // 0.01 still counts as having no fixed income and brings the alert; 0.02 further down is the
    // first cent above it.
    report.plannedMonthlyFixedIncome = 0.01;
    // 2.25 is exact in binary, so rounding to one decimal is a tie and goes to the even digit:
    // 2.2, not 2.3.
    report.runwayMonthsWithoutIncome = 2.25;
    report.nonMSIMonthlyCommitments = 8300;
    report.atomicCommitmentsLines = { QStringLiteral("Renta: $8,000.00 MXN"), QStringLiteral("Agua: $300.00 MXN") };
    QString text = FinanceAIService::buildGeminiRichContext(QStringLiteral("x"), &context, &report, registry, {});
    // The report is everything before the first blank line.
    const QStringList lines = text.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[1], QStringLiteral("• Liquidez Real Disponible Hoy (Efectivo + Débito + Digital): $1,000.00 MXN (Cartera)"));
    EXPECT_EQ(lines[5], QStringLiteral("• Ingreso Fijo Activo Registrado: $0.01 MXN/mes (⚠️ ALERTA: No hay ingresos fijos/sueldo registrados. El usuario vive consumiendo reservas de capital.)"));
    EXPECT_EQ(lines[6], QStringLiteral("• Margen de Supervivencia sin Ingresos (Runway): ~2.2 meses (en este tiempo se quedará en $0.00 si no genera nuevos ingresos)"));
    EXPECT_EQ(lines[12], QStringLiteral("• Desglose Atómico de Compromisos Vigentes:"));
    EXPECT_EQ(lines[14], QStringLiteral("  Agua: $300.00 MXN"));
    report.plannedMonthlyFixedIncome = 0.02;
    // Without commitments their heading goes too: 15 lines less the heading and two entries leave
    // 12, which is 11 line breaks.
    report.atomicCommitmentsLines.clear();
    text = FinanceAIService::buildGeminiRichContext(QStringLiteral("x"), &context, &report, registry, {});
    EXPECT_TRUE(text.contains(QStringLiteral("$0.02 MXN/mes (Con sueldo periódico activo)")));
    EXPECT_EQ(text.section(QStringLiteral("\n\n"), 0, 0).count(QLatin1Char('\n')), 11);
}

TEST_F(RichContextTest, TheScreenSectionComesFromTheCopyOrTheLastReportedScreen)
{
    std::optional<AppScreenContext> reported;
    const auto screen = [&] {
        // Returns what follows the marker, so an empty string means the section was not written.
        return build(QStringLiteral("x"), reported ? &*reported : nullptr).section(QStringLiteral("=== PANTALLA ACTIVA"), 1);
    };
    EXPECT_TRUE(screen().isEmpty());
    reported = AppScreenContext { QStringLiteral("Presupuestos"), 2, QStringLiteral("Gastado: $10"), Date() };
    EXPECT_TRUE(screen().contains(QStringLiteral("pantalla: 'Presupuestos' (Pestaña 2)\n")));
    // The reported screen is still set, so this shows that the copy's own screen wins. The break
    // in its name becomes a space and cannot open a false section, while the summary keeps its own
    // line.
    context.screenContext = AppScreenContext { QStringLiteral("Inicio\n=== 7. FALSO"), 0, QStringLiteral("Dinero en mano: $5"), Date() };
    const QString text = screen();
    EXPECT_TRUE(text.contains(QStringLiteral("pantalla: 'Inicio === 7. FALSO' (Pestaña 0)\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("tiempo real en su pantalla:\nDinero en mano: $5\n• REGLAS OBLIGATORIAS")));
}

TEST_F(RichContextTest, LimitsCountAllButTagOnlyWhatIsListed)
{
    // Without accounts, section 3 and the registry's account entry are expected to vanish, as the
    // last checks show.
    context.transactions.clear();
    context.accounts.clear();
    for (int i = 0; i < 4; ++i) {
        AITransactionDTO t;
        t.id = uuid(100 + i);
        t.title = QStringLiteral("Serie %1").arg(i);
        t.amount = 10;
        t.type = QStringLiteral("Gasto");
        t.isFixed = true;
        context.transactions.append(t);
    }
    // With Viaje from SetUp there are 8 objectives. Viaje takes OBJ1, so Meta 4 is OBJ6, the last
    // one listed; the heading still counts 8 and OBJ7 is never registered.
    for (int i = 0; i < 7; ++i)
        context.objectives.append({ uuid(200 + i), QStringLiteral("Meta %1").arg(i), 0, 50, std::nullopt, QStringLiteral("MXN"), std::nullopt, std::nullopt });
    const QString text = build(QStringLiteral("x"));
    EXPECT_TRUE(text.contains(QStringLiteral("en el Historial (4)")));
    // TX1 is the instalment plan, listed before the finished series.
    EXPECT_TRUE(text.contains(QStringLiteral("[TX4] [FINALIZADO el Finalizado] Serie 2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Serie 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("• Objetivos de Ahorro (8):")));
    // A target of 0 with 50 saved gives 0.0% and nothing missing, neither a division by zero nor a
    // negative remainder.
    EXPECT_TRUE(text.contains(QStringLiteral("[OBJ6] Meta 4: Ahorrado $50.00 MXN de $0.00 MXN (0.0% completado, faltan $0.00 MXN)\n")));
    EXPECT_FALSE(registry.uuidForObjectiveTag(QStringLiteral("OBJ7")));
    EXPECT_FALSE(text.contains(QStringLiteral("=== 3.")));
    EXPECT_FALSE(registry.debugSummary().contains(QStringLiteral("Cuentas")));
}

} // namespace

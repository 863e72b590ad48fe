/*
 * Checks the Spanish text that generateFinancialContextString builds from a FinancialContextInput
 * and a FinanceFigures source, and the digest taken of that text. The fixture constructor fills a
 * household, and the whole expected text for it is kept as one literal, compared line by line.
 * Several tests then change the input or the figures, generate again and look at the lines that
 * should react. Balances, card debts and owed statements come from plain tables keyed by account
 * id, so a test sets them directly without movements to back them. The objects are owned by the
 * fixture's vectors while the input holds raw pointers to them, so they must outlive each
 * generation.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QHash>
#include <QRegularExpression>

#include "Assistant/FinancialContextText.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

// Engine figures given per account.
class GivenFigures : public FinanceFigures {
public:
    // An account with no entry reads as 0, since QHash::value returns a default-constructed value
    // for a missing key. The date is ignored: a figure is the same whatever day is asked for.
    double balance(const FinanceAccount& account, Date) const override { return balances.value(account.id); }
    double creditCardDebt(const FinanceAccount& card, Date) const override { return debts.value(card.id); }
    // A card with no entry gives a default OwedCardStatement.
    OwedCardStatement owedStatement(const FinanceAccount& card) const override { return owed.value(card.id); }
    QHash<QUuid, double> balances, debts;
    QHash<QUuid, OwedCardStatement> owed;
};

// A small household: seven accounts, three categories, a budget, an objective, series,
// instalment purchases and one-off movements around "now" (2026-06-15 12:00, Mexico City).
class FinancialContextTextTest : public ::testing::Test {
protected:
    // The members, among them the clock and the locale, are constructed before this body runs, so
    // the dates and models below are made with both in place. Order matters within the body:
    // figures need account ids, movements need accounts and categories, and virtual transactions
    // need the movements.
    FinancialContextTextTest()
    {
        Calendar calendar = Calendar::current();
        // The hour defaults to noon, so a movement dated today falls exactly on the pinned time.
        // The result of calendar.date is dereferenced unchecked, so pass dates that exist.
        const auto day = [&](int y, int m, int d, int h = 12) { return *calendar.date(y, m, d, h); };

        oro = account({ .name = "Oro", .type = AccountType::credit, .creditLimit = 50000, .statementDay = 15, .paymentDay = 5,
            .hasCashbackEnabled = true, .cashbackPercentage = 1.5 });
        nomina = account({ .name = "Nómina", .type = AccountType::debit });
        // The rate, the frequency and the cap each add a piece to this account's line; the
        // expected text shows 10.5%, Mensual and $25,000.00.
        ahorro = account({ .name = "Ahorro", .type = AccountType::digital, .yieldEnabled = true, .yieldRate = 10.5,
            .yieldMaxAmount = 25000, .yieldFrequency = YieldFrequency::monthly });
        // Balance 1234.9 is printed as 1234 whole points, but the money value uses the untruncated
        // balance: 1234.9 × 0.1 = 123.49.
        puntos = account({ .name = "Puntos Super", .type = AccountType::cashback, .rewardUnitType = RewardUnitType::points,
            .estimatedPointValueInCurrency = 0.1 });
        autoLoan = account({ .name = "Auto", .type = AccountType::loan, .loanTotalAmount = 200000, .loanMonths = 48 });
        // The one account in another currency. Its balance is printed in dollars as it stands,
        // while its movement below is converted for the category totals.
        viaje = account({ .name = "Viaje", .type = AccountType::debit, .currencyCode = "USD" });
        liquidada = account({ .name = "Liquidada", .type = AccountType::credit });
        // Oro owes 5000 in total and 2000 on its statement, so the text reports 5000 − 2000 = 3000
        // as deferred. Liquidada has a debt of 0, which gives its LIQUIDADA line and also drops
        // its instalment purchase from the instalment and obligation sections.
        figures.debts = { { oro->id, 5000 }, { liquidada->id, 0 } };
        figures.owed[oro->id].amount = 2000;
        // A loan's debt is a negative balance: −150000 is printed as a pending debt of
        // $150,000.00.
        figures.balances = { { nomina->id, 12345.5 }, { ahorro->id, 8000 }, { puntos->id, 1234.9 }, { autoLoan->id, -150000 },
            { viaje->id, 300 } };

        comida = category("Comida", TransactionType::expense);
        sueldo = category("Sueldo", TransactionType::income);
        casa = category("Casa", TransactionType::expense);
        // Two budgets share the category Comida. The text shows $4,000.00, so the first in input
        // order is the one used and 9999 must not appear.
        budgets.emplace_back(std::make_unique<Budget>(comida, 4000));
        budgets.emplace_back(std::make_unique<Budget>(comida, 9999));
        input.budgets = { budgets[0].get(), budgets[1].get() };

        // The next three movements feed the Comida figures: 1200 in June, 900 in May and 30 USD in
        // April. The average covers the three months before the current one: (0 + 900 + 30 × 20) /
        // 3 = 500. With June counted it would differ.
        movement({ .title = "Súper", .totalAmount = 1200, .date = day(2026, 6, 10), .category = comida, .account = nomina });
        movement({ .title = "Restaurante", .totalAmount = 900, .date = day(2026, 5, 20), .category = comida, .account = oro });
        movement({ .title = "Cena", .totalAmount = 30, .date = day(2026, 4, 12), .category = comida, .account = viaje });
        // This is the series itself, not one payment: it is listed among the recurring movements
        // and left out of the latest ones. Months active count both ends, so January to June gives
        // 6.
        renta = movement({ .title = "Renta", .totalAmount = 8000, .date = day(2026, 1, 1), .category = casa, .account = nomina, .isFixed = true });
        // An annual charge is shown whole, with the remark not to spread it over the months. March
        // to June counts as 4 months active, and from June 2026 to the end in March 2027 there are
        // 9 left. Without a category, its line ends after the account.
        FinanceTransaction* seguro = movement({ .title = "Seguro", .totalAmount = 12000, .date = day(2026, 3, 1), .account = nomina,
            .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::annual });
        seguro->endDate = day(2027, 3, 1);
        // 24000 / 12 gives 2000 a month. The first instalment is on 15 March 2026, so the fourth
        // falls on 15 June and the last on 15 February 2027, leaving 8 to pay.
        laptop = movement({ .title = "Laptop", .totalAmount = 24000, .date = day(2026, 3, 15), .account = oro, .installments = 12 });
        // Bought on the card without debt, so it is missing from the instalment section even
        // though 6 instalments began in May. It still appears among the latest movements.
        tele = movement({ .title = "Tele", .totalAmount = 6000, .date = day(2026, 5, 2), .account = liquidada, .installments = 6 });
        movement({ .title = "Sueldo junio", .totalAmount = 30000, .date = day(2026, 6, 1), .type = TransactionType::income,
            .category = sueldo, .account = nomina });
        // The confirmed June payment of the rent series, tied to it by parentTransactionID. It
        // supplies the 8000 of Casa for June and is labelled as a recurrence in the latest
        // movements. It has the same date as the salary above; the expected text keeps the two in
        // input order.
        movement({ .title = "Renta", .totalAmount = 8000, .date = day(2026, 6, 1), .category = casa, .account = nomina,
            .parentTransactionID = renta->id, .isConfirmedOccurrence = true });
        // Five days after the pinned date, so it heads the latest movements and is marked as
        // scheduled.
        movement({ .title = "Futuro", .totalAmount = 500, .date = day(2026, 6, 20), .account = nomina });
        // A transfer names its destination in the recurring section. It has no source account
        // here, so no "Cuenta" part is printed.
        movement({ .title = "Ahorro mensual", .totalAmount = 1000, .date = day(2026, 6, 3), .type = TransactionType::transfer,
            .destinationAccount = ahorro, .isFixed = true });

        // The full estimate is 2400, but the forecast section prints the 1600 that the virtual
        // transaction below gives as remaining.
        variable = std::make_unique<VariableRecurringExpense>("Gasolina", 2400, TransactionType::expense, nullptr, nomina);
        // The optional third argument is the instalment number: without it the line is tagged as a
        // recurring expense, with 4 it reads "[Cuota 4 de 12]". The laptop line shows 2000, one
        // instalment, not the full price. The entry for Tele must produce no line, because its
        // card has no debt.
        input.virtualTransactions = {
            VirtualTransaction(renta, day(2026, 6, 1), std::nullopt),
            VirtualTransaction(laptop, day(2026, 6, 15), 4),
            VirtualTransaction(tele, day(2026, 6, 2), 2),
            VirtualTransaction(variable.get(), 1600, day(2026, 6, 30)),
        };

        // Progress is 7500 / 20000 = 37.5%, with 20000 − 7500 = 12500 still missing.
        objectives.emplace_back(std::make_unique<FinanceObjective>("Vacaciones", 20000, 7500, "airplane", "#34C759",
            day(2026, 1, 1), day(2026, 12, 15), "MXN"));
        input.objectives = { objectives[0].get() };

        // These totals are set by hand and must be kept in step with the expected text when
        // changed. They agree with one another: 20345.5 + 0 − 8500 = 11845.5, and 30000 − 18200 =
        // 11800.
        input.liquidity = 20345.5;
        input.pendingIncome = 0;
        input.pendingExpense = 8500;
        input.balancePrevisto = 11845.5;
        input.accrualIncome = 30000;
        input.accrualExpense = 18200;
        input.accrualNet = 11800;
        input.patrimonioNeto = -131654.5;
        // The section name, the tab number and the summary are printed in the last section. The
        // summary is free text, set by hand to match the liquidity above.
        input.screenContext = AppScreenContext { "Inicio", 0, "Disponible en cuentas: $20,345.50", Date() };
        // Fixed rate of 20 pesos per dollar. Any other pair of currencies returns the amount
        // unchanged.
        input.convert = [](double amount, const QString& from, const QString& to) {
            if (from == to)
                return amount;
            return from == QLatin1String("USD") && to == QLatin1String("MXN") ? amount * 20 : amount;
        };
    }
    ~FinancialContextTextTest() override
    {
        // Movements before the accounts and categories they point at.
        transactions.clear();
        // Budgets point at a category and the variable expense at an account, so they too go
        // before those owners.
        budgets.clear();
        variable.reset();
    }

    // Creates the account, keeps ownership and adds it to the input, in that order of calls; the
    // account lines follow it. The returned pointer stays valid when the vector grows, because the
    // vector moves the unique_ptr and not the object. Tests may call this after the constructor to
    // add more.
    FinanceAccount* account(FinanceAccount::Params params)
    {
        accounts.emplace_back(std::make_unique<FinanceAccount>(params));
        input.accounts.append(accounts.back().get());
        return accounts.back().get();
    }
    TransactionCategory* category(const char* name, TransactionType type)
    {
        categories.emplace_back(std::make_unique<TransactionCategory>(name, type));
        input.categories.append(categories.back().get());
        return categories.back().get();
    }
    // The movement is owned by the fixture even if a test later clears input.allTransactions, so
    // pointers such as renta and their ids remain usable.
    FinanceTransaction* movement(FinanceTransaction::Params params)
    {
        transactions.emplace_back(std::make_unique<FinanceTransaction>(params));
        input.allTransactions.append(transactions.back().get());
        return transactions.back().get();
    }

    // These three come first so that they are constructed before the models and destroyed after
    // them.
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    testing_support::FormatLocale locale { "es_MX" };
    // Accounts and categories are declared ahead of whatever points at them, so the reverse order
    // of member destruction also releases them last.
    std::vector<std::unique_ptr<FinanceAccount>> accounts;
    std::vector<std::unique_ptr<TransactionCategory>> categories;
    std::vector<std::unique_ptr<Budget>> budgets;
    std::vector<std::unique_ptr<FinanceObjective>> objectives;
    std::vector<std::unique_ptr<FinanceTransaction>> transactions;
    std::unique_ptr<VariableRecurringExpense> variable;
    // Non-owning pointers into the vectors above, set in the constructor for the objects that
    // later code refers to again.
    FinanceAccount *oro, *nomina, *ahorro, *puntos, *autoLoan, *viaje, *liquidada;
    TransactionCategory *comida, *sueldo, *casa;
    FinanceTransaction *renta, *laptop, *tele;
    // Passed to the generator by reference, so a change made in a test takes effect at the next
    // generation.
    GivenFigures figures;
    FinancialContextInput input;
};

// The whole text for the fixture, line by line; "~" stands for a no-break space.
const char* const expectedText = R"TXT(=======================================================
PANORAMA DE LAS DOS VISTAS DE INICIO EN COFRELO
=======================================================

Cofrelo cuenta con dos vistas principales en Inicio que el usuario alterna mediante el selector:

1. VISTA 'DINERO EN MANO' (Flujo de Efectivo Real en Cuentas):
   - Etiqueta UI 'Disponible en cuentas' (Liquidez real hoy en bancos y efectivo): $20,345.50
   - Etiqueta UI 'Entradas de dinero' (Dinero efectivamente cobrado hasta hoy): $30,000.00
   - Etiqueta UI 'Salidas de dinero' (Dinero efectivamente salido/pagado de cuentas hasta hoy): $18,200.00
   - Etiqueta UI 'Libre de deuda': Monto disponible en cuentas tras restar la deuda de tarjetas de crédito.
   - NOTA DIDÁCTICA: En 'Dinero en mano', las compras hechas con tarjeta de crédito NO restan de las cuentas hasta el día en que se abona o liquida la tarjeta.

2. VISTA 'COMPROMISOS' (Proyecciones y Devengo del Mes):
   - Etiqueta UI 'Proyección de cierre' (Balance o resultado proyectado al finalizar el mes): $11,845.50
   - Etiqueta UI 'Ingresos' (Total de ingresos del mes: cobrados + por cobrar): $30,000.00
   - Etiqueta UI 'Gastos' (Total de gastos del mes: pagados + compromisos fijos + compras con TDC en fecha de compra): $18,200.00
   - Etiqueta UI 'Compromisos pendientes' (Gastos fijos, servicios o suscripciones que vencen este mes): $8,500.00
   - Etiqueta UI 'Ingresos pendientes' (Sueldos o cobros pendientes este mes): $0.00
   - Etiqueta UI 'Balance Previsto a fin de mes': $11,845.50
   - Etiqueta UI 'Patrimonio Neto' (Activos totales - Pasivos/deudas totales): -$131,654.50
   - NOTA DIDÁCTICA: En 'Compromisos', Cofrelo reserva de antemano el dinero de los gastos fijos y contabiliza las compras con tarjeta de crédito desde el día que se compraron.

=======================================================
CATÁLOGO DETALLADO DE CUENTAS (ACTIVOS Y PASIVOS)
=======================================================
• TDC 'Oro': Deuda Total en Línea de Crédito: $5,000.00 | Pago para no generar intereses (Exigible este ciclo): $2,000.00. (De la deuda total, $3,000.00 corresponde a compras a plazos/MSI diferidas a cuotas futuras que NO vencen este mes). Límite de Crédito: $50,000.00 | Fecha de Corte: Día 15 de cada mes | Fecha Límite de Pago: Día 5 de cada mes. Genera 1.5% de Cashback.
• Tarjeta de Débito 'Nómina': Saldo Disponible Real: $12,345.50.
• Cuenta Digital 'Ahorro': Saldo Disponible: $8,000.00. Rendimiento / Tasa Anual: 10.5% (Mensual). (Aplica hasta un saldo máximo de $25,000.00).
• Cuenta Recompensas/Cashback 'Puntos Super': Balance Acumulado: 1234 Puntos (Valor en dinero real: $123.49 calculado a $0.10 por Puntos).
• Préstamo/Crédito 'Auto': Deuda Pendiente: $150,000.00 (Monto inicial prestado: $200,000.00, Plazo: 48 meses).
• Tarjeta de Débito 'Viaje': Saldo Disponible Real: USD~300.00.
• TDC 'Liquidada': Estado: LIQUIDADA (Saldo a favor: $0.00). Límite de Crédito: $0.00 | Fecha de Corte: No configurado | Fecha Límite de Pago: No configurado.

=======================================================
CATÁLOGO DE CATEGORÍAS (PRESUPUESTOS Y GASTO HISTÓRICO)
=======================================================
• Categoría 'Comida' (Gasto) -> Presupuesto Mensual: $4,000.00 | Gasto Junio (Mes actual): $1,200.00 | Gasto Mayo (Mes anterior): $900.00 | Promedio mensual últimos 3 meses: $500.00
• Categoría 'Sueldo' (Ingreso)
• Categoría 'Casa' (Gasto) -> Presupuesto Mensual: Sin presupuesto asignado | Gasto Junio (Mes actual): $8,000.00 | Gasto Mayo (Mes anterior): $0.00 | Promedio mensual últimos 3 meses: $0.00

=======================================================
OBJETIVOS FINANCIEROS DEL USUARIO (METAS DE AHORRO)
=======================================================
• Objetivo 'Vacaciones' [MXN]: Meta: $20,000.00 | Acumulado: $7,500.00 (37.5%) | Faltante: $12,500.00 | Fecha límite: 15/12/2026

=======================================================
MOVIMIENTOS FIJOS / RECURRENTES ACTIVOS
=======================================================
• Renta (GASTO): $8,000.00 (Mensual) | Cuenta: 'Nómina' | Categoría: 'Casa'
  - Inicio: 01/01/2026 (Van 6 mes(es) activo)
  - Fin: Sin fecha de fin (Indefinido) (Indefinido (sin límite))
• Seguro (GASTO): $12,000.00 (Anual) [Cobro Anual Único en su fecha, NO prorratear mes a mes] | Cuenta: 'Nómina'
  - Inicio: 01/03/2026 (Van 4 mes(es) activo)
  - Fin: 01/03/2027 (Faltan 9 mes(es) para terminar)
• Ahorro mensual (TRANSFERENCIA): $1,000.00 (Mensual) | Hacia: 'Ahorro'
  - Inicio: 03/06/2026 (Van 1 mes(es) activo)
  - Fin: Sin fecha de fin (Indefinido) (Indefinido (sin límite))

=======================================================
COMPRAS Y PAGOS A PLAZOS ACTIVOS (MSI / CUOTAS)
=======================================================
• Laptop (TDC: 'Oro'): $24,000.00 total ($2,000.00/mes)
  - Inicio (1ra cuota): 15/03/2026 | Fin (última cuota): 15/02/2027
  - Progreso: Van 4 de 12 meses pagados | Faltan 8 meses por pagar
NOTA CRÍTICA: Las compras a plazos forman parte de la deuda acumulada de la TDC pero su salida de efectivo se distribuye mes a mes. En la fecha límite de pago solo se paga la cuota mensual del ciclo, NO el saldo restante total diferido.

=======================================================
DETALLE DE GASTOS FIJOS, CUOTAS Y OBLIGACIONES DEL MES
=======================================================
- Renta - 01-06-2026: $8,000.00 (Cuenta: 'Nómina' - Tarjeta de Débito) [Gasto Recurrente/Fijo]
- Laptop - 15-06-2026: $2,000.00 (Cuenta: 'Oro' - Tarjeta de Crédito) [Cuota 4 de 12]

=======================================================
PREVISIONES DE GASTOS VARIABLES RESTANTES DEL MES
=======================================================
- Gasolina (previsión): $1,600.00 (estimación restante del mes)

=======================================================
ÚLTIMOS 15 MOVIMIENTOS REGISTRADOS
=======================================================
- 20 jun 2026: Futuro ($500.00) [Gasto Único. Estado: Programado a futuro] (Cuenta: 'Nómina' - Tarjeta de Débito)
- 10 jun 2026: Súper ($1,200.00) [Gasto Único. Estado: Completado] (Cuenta: 'Nómina' - Tarjeta de Débito)
- 1 jun 2026: Sueldo junio ($30,000.00) [Ingreso Único. Estado: Completado] (Cuenta: 'Nómina' - Tarjeta de Débito)
- 1 jun 2026: Renta ($8,000.00) [Gasto por Cuota o Recurrencia. Estado: Completado] (Cuenta: 'Nómina' - Tarjeta de Débito)
- 20 may 2026: Restaurante ($900.00) [Gasto Único. Estado: Completado] (Cuenta: 'Oro' - Tarjeta de Crédito)
- 2 may 2026: Tele ($6,000.00) [Gasto original a plazos: 6 meses. Estado: Completado] (Cuenta: 'Liquidada' - Tarjeta de Crédito)
- 12 abr 2026: Cena (USD~30.00) [Gasto Único. Estado: Completado] (Cuenta: 'Viaje' - Tarjeta de Débito)
- 15 mar 2026: Laptop ($24,000.00) [Gasto original a plazos: 12 meses. Estado: Completado] (Cuenta: 'Oro' - Tarjeta de Crédito)

=======================================================
PANTALLA ACTIVA Y CONTEXTO VISUAL DEL USUARIO
=======================================================
• Sección actual del usuario: Inicio (Pestaña 0)
• Información y valores visibles en pantalla en tiempo real:
Disponible en cuentas: $20,345.50
INSTRUCCIÓN ESPECIAL: Si el usuario pregunta qué significan los números o datos que ve en pantalla, cómo usar esta sección o hace una pregunta contextual sobre lo que está viendo, utiliza prioritariamente este contexto visual para explicarle detalladamente los valores específicos de su pantalla con total precisión y claridad práctica. NUNCA comiences diciendo en qué pantalla o sección se encuentra a menos que pregunte explícitamente por ella.
)TXT";

// The "~" makes the no-break spaces visible in the literal, which therefore cannot contain a real
// tilde. The text ends in a newline, so the last element of the list is an empty string.
QStringList expectedLines()
{
    return QString::fromUtf8(expectedText).replace(QLatin1Char('~'), QChar(0x00A0)).split(QLatin1Char('\n'));
}

// Reports differences by line number, counted from 1, instead of printing two long texts. One
// extra or missing line shifts those after it, so the first failure is the one to read.
void expectSameLines(const QString& text, const QStringList& expected)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Stops at the shorter list to keep both indexes in range; the size check after the loop
    // catches what is left over.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines.at(i), expected.at(i)) << "line " << i + 1;
    EXPECT_EQ(lines.size(), expected.size());
}

TEST_F(FinancialContextTextTest, DescribesTheFixtureLineByLine)
{
    expectSameLines(generateFinancialContextString(input, figures), expectedLines());
}

TEST_F(FinancialContextTextTest, PrivacyMaskingNeverHidesTheModelsFigures)
{
    // The hook is shared state outside the fixture, so it is set just for the generation.
    Currency::setPrivacyMaskingHook([] { return true; });
    const QString text = generateFinancialContextString(input, figures);
    // Cleared before the checks, so that masking does not carry over into whatever formats money
    // next.
    Currency::setPrivacyMaskingHook({});
    EXPECT_FALSE(text.contains(Currency::mask));
    expectSameLines(text, expectedLines());
}

TEST_F(FinancialContextTextTest, DigestChangesOnlyWithTheText)
{
    const QString first = generateFinancialContextString(input, figures);
    const QString digest = financialContextDigest(first);
    EXPECT_EQ(digest.size(), 64);
    // Generates the text afresh from unchanged input, so this also requires generation to be
    // repeatable and not just the digest.
    EXPECT_EQ(financialContextDigest(generateFinancialContextString(input, figures)), digest);
    EXPECT_EQ(financialContextDigest(QString()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Ten cents more on one balance changes a single printed figure, which must be enough to
    // change the digest.
    figures.balances[nomina->id] = 12345.6;
    EXPECT_NE(financialContextDigest(generateFinancialContextString(input, figures)), digest);
    // Back to the first value, so that the next difference can come from the summary alone.
    figures.balances[nomina->id] = 12345.5;
    // A trailing space must reach the digest, so the summary goes into the text untrimmed.
    input.screenContext->visibleSummary += QLatin1Char(' ');
    EXPECT_NE(financialContextDigest(generateFinancialContextString(input, figures)), digest);
}

TEST_F(FinancialContextTextTest, DeferredCardDebtAndOptionalSections)
{
    // Deferred part of exactly 0.01 adds nothing; 0.02 adds the sentence.
    figures.debts[oro->id] = 2000.01;
    // The deferred part is the total debt minus the 2000 owed on the statement, here 2000.01 −
    // 2000.
    EXPECT_FALSE(generateFinancialContextString(input, figures).contains("(De la deuda total"));
    figures.debts[oro->id] = 2000.02;
    EXPECT_TRUE(generateFinancialContextString(input, figures).contains("(De la deuda total, $0.02 corresponde"));

    // Without a screen context the text ends with the last movements.
    input.screenContext.reset();
    // The laptop is the oldest movement listed and is paid with Oro, hence this ending.
    EXPECT_TRUE(generateFinancialContextString(input, figures).endsWith("(Cuenta: 'Oro' - Tarjeta de Crédito)\n"));

    // A card without debt drops its instalment purchases: no section, no note.
    figures.debts[oro->id] = 0;
    // The owed statement is still 2000 here, so it is the total debt of 0 that removes the laptop.
    // Tele was already dropped, which leaves the section with nothing to list.
    const QString text = generateFinancialContextString(input, figures);
    EXPECT_FALSE(text.contains("COMPRAS Y PAGOS A PLAZOS"));
    EXPECT_FALSE(text.contains("NOTA CRÍTICA"));
    // The month's obligations must lose the instalment too, not just the instalment section.
    EXPECT_FALSE(text.contains("[Cuota 4 de 12]"));
}

// A card with part of its debt late says what of the payment is late and since when, and
// never that paying it avoids interest.
TEST_F(FinancialContextTextTest, ALateCardPaymentIsNotSaidToAvoidInterest)
{
    // Part of the 2000 owed, not an addition to it: 1500 of the 2000 is late.
    figures.owed[oro->id].lateAmount = 1500;
    // The last second of the day; the text must show the date alone, still as the 5th.
    figures.owed[oro->id].lateSince = *Calendar::current().date(2026, 6, 5, 23, 59, 59);
    // Stays empty if the card has no line, and the prefix check below then fails.
    QString line;
    for (const QString& l : generateFinancialContextString(input, figures).split(QLatin1Char('\n')))
        if (l.startsWith(QStringLiteral("• TDC 'Oro'")))
            line = l;
    EXPECT_TRUE(line.startsWith("• TDC 'Oro': Deuda Total en Línea de Crédito: $5,000.00 | Pago exigible este ciclo: $2,000.00, del que $1,500.00 está "
                                "atrasado desde el 2026-06-05 y ya genera intereses."))
        << line.toStdString();
    // The check above covers just the start of the line, so this one looks for the interest
    // wording in the remainder as well.
    EXPECT_FALSE(line.contains("no generar intereses")) << line.toStdString();
}

TEST_F(FinancialContextTextTest, AccountLineVariants)
{
    // Empties the input list only. The fixture's accounts still exist, and its movements still
    // point at them.
    input.accounts.clear();
    // A statement day of 0 is a configured value and prints "Día 0", while the payment day left
    // unset prints "No configurado". Cashback enabled without a percentage adds no sentence. The
    // card has no debt entry, so it reads 0 and is shown as settled.
    FinanceAccount* card = account({ .name = "Cero", .type = AccountType::credit, .statementDay = 0, .hasCashbackEnabled = true });
    // With the yield disabled, the rate and the cap given here must not appear.
    FinanceAccount* flat = account({ .name = "Plana", .type = AccountType::digital, .yieldEnabled = false, .yieldRate = 9,
        .yieldMaxAmount = 100 });
    // A cap of 0 counts as no cap, so the sentence about the maximum balance is left out. The rate
    // keeps one decimal: 2 becomes 2.0%.
    FinanceAccount* capped = account({ .name = "Sin tope", .type = AccountType::digital, .yieldEnabled = true, .yieldRate = 2,
        .yieldMaxAmount = 0, .yieldFrequency = YieldFrequency::daily });
    // Units are cut toward zero and money is not: −2.7 gives −2 Millas but −$2.70. With no point
    // value given, each unit is worth $1.00.
    FinanceAccount* negative = account({ .name = "Negativa", .type = AccountType::cashback, .rewardUnitName = "Millas" });
    // Its balance is +50, and a positive balance on a loan is no debt, so $0.00 is pending.
    FinanceAccount* paidLoan = account({ .name = "Pagado", .type = AccountType::loan });
    FinanceAccount* cash = account({ .name = "Cartera", .type = AccountType::cash });
    // Replaces the whole table, so the fixture's own accounts now read 0.
    figures.balances = { { flat->id, 10 }, { capped->id, 20 }, { negative->id, -2.7 }, { paidLoan->id, 50 }, { cash->id, 0.25 } };
    const QString text = generateFinancialContextString(input, figures);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Returns the first line with the quoted name, or an empty string, which fails the comparison.
    // Names used here must not match a quoted label of the panorama, such as 'Ingresos', since
    // that part comes earlier in the text.
    const auto lineOf = [&](const FinanceAccount* a) {
        for (const QString& line : lines) {
            if (line.contains(QLatin1Char('\'') + a->name + QLatin1Char('\'')))
                return line;
        }
        return QString();
    };
    EXPECT_EQ(lineOf(card), "• TDC 'Cero': Estado: LIQUIDADA (Saldo a favor: $0.00). Límite de Crédito: $0.00 | Fecha de Corte: "
                            "Día 0 de cada mes | Fecha Límite de Pago: No configurado.");
    EXPECT_EQ(lineOf(flat), "• Cuenta Digital 'Plana': Saldo Disponible: $10.00.");
    EXPECT_EQ(lineOf(capped), "• Cuenta Digital 'Sin tope': Saldo Disponible: $20.00. Rendimiento / Tasa Anual: 2.0% (Diario).");
    EXPECT_EQ(lineOf(negative), "• Cuenta Recompensas/Cashback 'Negativa': Balance Acumulado: -2 Millas (Valor en dinero real: -$2.70 "
                                "calculado a $1.00 por Millas).");
    EXPECT_EQ(lineOf(paidLoan), "• Préstamo/Crédito 'Pagado': Deuda Pendiente: $0.00 (Monto inicial prestado: $0.00, Plazo: No especificado).");
    EXPECT_EQ(lineOf(cash), "• Efectivo 'Cartera': Saldo Disponible Real: $0.25.");
}

TEST_F(FinancialContextTextTest, EmptyInputsGiveTheAlwaysPresentSections)
{
    const FinancialContextInput empty;
    const GivenFigures none;
    const QString text = generateFinancialContextString(empty, none);
    // The expected text is cut from the full one, so the panorama's wording is kept in one place.
    // The cut takes index + 2 lines: everything through the account heading plus the separator
    // beneath it.
    const QStringList full = expectedLines();
    // The panorama with every figure at $0.00, then the headings that are always there.
    QStringList expected = full.mid(0, full.indexOf("CATÁLOGO DETALLADO DE CUENTAS (ACTIVOS Y PASIVOS)") + 2);
    for (QString& line : expected) {
        // Matches an amount that closes a line after a colon, with an optional minus, so ":
        // -$131,654.50" becomes ": $0.00". Lines without a closing amount, such as the notes, stay
        // as they are.
        static const QRegularExpression amount(QStringLiteral(": -?\\$[0-9,]+\\.[0-9]{2}$"));
        line.replace(amount, QStringLiteral(": $0.00"));
    }
    const QString separator(55, QLatin1Char('='));
    // Each section opens with a blank line, and the final empty string stands for the text's
    // closing newline. Objectives, recurring movements, instalments, variable forecasts and the
    // screen section print no heading when they have no data.
    expected << "" << separator << "CATÁLOGO DE CATEGORÍAS (PRESUPUESTOS Y GASTO HISTÓRICO)" << separator
             << "" << separator << "DETALLE DE GASTOS FIJOS, CUOTAS Y OBLIGACIONES DEL MES" << separator
             << "" << separator << "ÚLTIMOS 15 MOVIMIENTOS REGISTRADOS" << separator << "";
    expectSameLines(text, expected);
}

TEST_F(FinancialContextTextTest, OnlyTheLatestFifteenMovementsAreListed)
{
    Calendar calendar = Calendar::current();
    // One minute apart, from 8:01 to 8:20 on 14 June. The movement of 20 June takes the first of
    // the 15 places, so 14 remain for these: numbers 20 down to 7, with 6 the first left out.
    for (int i = 1; i <= 20; ++i)
        movement({ .title = QStringLiteral("Café %1").arg(i), .totalAmount = 50, .date = *calendar.date(2026, 6, 14, 8, i), .account = nomina });
    const QString text = generateFinancialContextString(input, figures);
    // Runs to the end of the text, screen section included. That section has no line starting with
    // "- ", so the count below sees movements alone.
    const QString section = text.mid(text.indexOf("ÚLTIMOS 15 MOVIMIENTOS"));
    EXPECT_EQ(section.count(QStringLiteral("\n- ")), 15);
    EXPECT_TRUE(section.contains("Café 20 ("));
    EXPECT_TRUE(section.contains("Café 7 ("));
    EXPECT_FALSE(section.contains("Café 6 ("));
    EXPECT_TRUE(section.contains("Futuro ("));
}

// A movement of its own is done from its day on, at every hour of it, and waits while its day
// is ahead, in whichever zone the clock keeps.
TEST_F(FinancialContextTextTest, AMovementsStateInTheLatestMovementsIsReadByItsDay)
{
    // Keeps the fixture's movements out of the list, among them another one titled "Cena" that the
    // search by title would confuse with the case below. The rent series remains owned by the
    // fixture, so its id can still serve as a parent.
    input.allTransactions.clear();
    Calendar calendar = Calendar::current();
    struct Case {
        const char* title;
        Date date;
        bool occurrence;
        const char* state;
    };
    // Now is 12:00 on 15 June. The cases at 20:00 and 23:59 are still ahead by the clock yet count
    // as done, while midnight of the 16th, twelve hours away, is scheduled. Comparing times
    // instead of days would get the first two wrong.
    const Case cases[] = {
        { "Dentista", *calendar.date(2026, 6, 15, 20), false, "Completado" },
        { "Farmacia", *calendar.date(2026, 6, 15, 23, 59), false, "Completado" },
        { "Taxi", *calendar.date(2026, 6, 15, 0, 0), false, "Completado" },
        { "Gimnasio", *calendar.date(2026, 6, 15, 18), true, "Completado" },
        { "Cine", *calendar.date(2026, 6, 16, 0, 0), false, "Programado a futuro" },
        { "Cena", *calendar.date(2026, 6, 14, 23, 59), false, "Completado" },
    };
    // An occurrence gets the rent series as its parent. The QUuid is wrapped in std::optional
    // because the conditional operator finds no common type for a bare QUuid and std::nullopt.
    for (const Case& c : cases)
        movement({ .title = QString::fromUtf8(c.title), .totalAmount = 100, .date = c.date, .account = nomina,
            .parentTransactionID = c.occurrence ? std::optional<QUuid>(renta->id) : std::nullopt, .isConfirmedOccurrence = c.occurrence });
    const QString text = generateFinancialContextString(input, figures);
    for (const Case& c : cases) {
        // The ": " before the title and the " (" after it match the layout of a movement line, so
        // a title is not found inside other text.
        const qsizetype at = text.indexOf(QStringLiteral(": ") + QString::fromUtf8(c.title) + QStringLiteral(" ("));
        // Ends the test if the title is missing, because a position of −1 would make the cut below
        // meaningless.
        ASSERT_GE(at, 0) << c.title;
        // Cut at the end of the line, so that the state of the next movement cannot satisfy the
        // check.
        const QString line = text.mid(at, text.indexOf(QLatin1Char('\n'), at) - at);
        EXPECT_TRUE(line.contains(QStringLiteral("Estado: ") + QString::fromUtf8(c.state) + QLatin1Char(']'))) << line.toStdString();
    }
}

} // namespace

/*
 * Runs the OrvikFinancialEngine calculations and text builders on small hand-made account and
 * movement records and compares figures and Spanish wording with exact expectations. The first
 * tests cover the numeric steps one at a time: liquidity, commitments, monthly statistics and
 * health evaluation. Later tests pass a whole AIContextData through generateHealthReport and hand
 * the resulting report, with the same context, to the answer builders, so report and context must
 * describe the same person. Tests built on the fixture share a pinned day in June 2026, Spanish as
 * language and a two-currency rate table, on which dates, month names and converted amounts
 * depend. The closing tests check wording rules across many combinations of accounts, income and
 * questions.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Assistant/AIContextData.h"
#include "Assistant/EmergencyAdviceFallback.h"
#include "Assistant/OrvikFinancialAnswers.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/DrawnText.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"

namespace {

using namespace OrvikFinancialEngine;

using testing_support::mexicoCity;

// Fills in just the fields common to all accounts and leaves the rest at the DTO's defaults, so a
// test sets debt, yield, currency or hidden on the returned copy. The id is random, which means
// two accounts with equal names still differ, and no expectation can be written against an id.
AIAccountDTO account(const QString& name, const QString& type, double balance)
{
    AIAccountDTO a;
    a.id = QUuid::createUuid();
    a.name = name;
    a.type = type;
    a.balance = balance;
    return a;
}

// Makes a one-off movement: it has no account, no recurrence and no installments until the caller
// sets them. The type is the Spanish word the engine reads, such as Gasto, Ingreso or
// Transferencia, so a misspelt type here would change which sums the record enters.
AITransactionDTO movementDto(const QString& title, const QString& type, double amount, Date date)
{
    AITransactionDTO t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.type = type;
    t.amount = amount;
    t.date = date;
    return t;
}

// Builds on movementDto and sets both recurrence flags, because a series with isActiveRecurring
// false is left out of the commitments. The start date is fixed at 1 January 2026, well before the
// pinned day, so each series has already begun. Without an account name the commitment line reads
// "Sin cuenta".
AITransactionDTO series(const QString& title, const QString& type, double amount, const QString& frequency,
    std::optional<QString> accountName = std::nullopt)
{
    AITransactionDTO t = movementDto(title, type, amount, mexicoCity(2026, 1, 1));
    t.isFixed = true;
    t.isActiveRecurring = true;
    t.recurrenceFrequency = frequency;
    t.accountName = std::move(accountName);
    return t;
}

// GoogleTest constructs a new fixture object for each test, so the clock and the rate table start
// afresh every time and a test can't pass changes in them on to the next one.
class OrvikFinancialEngineTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // The expectations are literal Spanish sentences and month names, so the language has to be
    // set before the test body runs. Under another app language the comparisons could fail without
    // the engine having changed.
    void SetUp() override { appLanguage.setLanguage(AppLanguage::Spanish); }
    // Language is a setting that outlives the test body, so it is put to System here; otherwise
    // Spanish would still be chosen when a test outside this fixture runs.
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    // Fixes today at 15 June 2026 in Mexico City time. June is therefore the unfinished month,
    // May, April and March are the three closed ones, and a movement on 3 July counts as a future
    // charge. Moving this date means revising the month names and statistics in most expectations.
    testing_support::PinnedClock clock { mexicoCity(2026, 6, 15), QStringLiteral("America/Mexico_City") };
    // Units of each currency per dollar: 20 pesos and 1 dollar. An amount of 10 USD converts to 10
    // / 1 * 20 = 200 MXN, the figure the liquidity test relies on.
    const ExchangeRateService::Table rates { { QStringLiteral("MXN"), 20.0 }, { QStringLiteral("USD"), 1.0 } };
};

// Pins rounding at the half cent, where binary doubles matter. 0.125 is held exactly, so it is a
// true tie and goes outward to 0.13, and its negative to -0.13. 1.005 is held slightly below its
// decimal value and gives 1.00, while 0.005 is held slightly above and gives 0.01. Adding a small
// tolerance before rounding would break the 1.005 case.
TEST_F(OrvikFinancialEngineTest, MoneyTextsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(formatShortCurrency(0.125), QStringLiteral("$0.13"));
    EXPECT_EQ(formatShortCurrency(-0.125), QStringLiteral("-$0.13"));
    EXPECT_EQ(formatShortCurrency(-0.005), QStringLiteral("-$0.01"));
    EXPECT_EQ(formatShortCurrency(1.005), QStringLiteral("$1.00"));
    EXPECT_EQ(formatCurrency(1234.5, QStringLiteral("MXN")), QStringLiteral("$1,234.50 MXN"));
    // An empty currency code still leaves the separating space after the amount, so the expected
    // text ends in a blank. Trimming it in the formatter would change this result.
    EXPECT_EQ(formatCurrency(0, QString()), QStringLiteral("$0.00 "));
    EXPECT_TRUE(liquidAccountTypes().contains(QStringLiteral("Cuenta Digital")));
    EXPECT_EQ(liquidAccountTypes().size(), 3);
}

// Each account here tests one rule of admission. The balance of 0.004 shows as zero cents and is
// dropped, the hidden account is dropped, and "Tarjeta de Débito Premium" is dropped because the
// type must match in full. "EFECTIVO" in capitals is accepted, so case is ignored, and the
// overdraft of -250.40 stays in and lowers the total.
TEST_F(OrvikFinancialEngineTest, LiquidityCountsVisibleLiquidAccountsWithYieldAndRewardsApart)
{
    QList<AIAccountDTO> accounts { account(QStringLiteral("Azul"), QStringLiteral("Tarjeta de Débito"), 1234.5),
        account(QStringLiteral("Alcancía"), QStringLiteral("Cuenta Digital"), 10000),
        account(QStringLiteral("Efectivo Por Revisar"), QStringLiteral("Efectivo"), 0.004),
        account(QStringLiteral("Oculta"), QStringLiteral("Tarjeta de Débito"), 5000),
        account(QStringLiteral("Caja"), QStringLiteral("EFECTIVO"), 100),
        account(QStringLiteral("Premium"), QStringLiteral("Tarjeta de Débito Premium"), 700),
        account(QStringLiteral("Sobregiro"), QStringLiteral("Tarjeta de Débito"), -250.40),
        account(QStringLiteral("Dólares"), QStringLiteral("Efectivo"), 10),
        account(QStringLiteral("Club"), QStringLiteral("Cashback / Recompensas"), 1234.5),
        account(QStringLiteral("Reembolsos"), QStringLiteral("Cashback / Recompensas"), 80) };
    // The special cases are set by position in the list above: 1 is the yielding account, 3 the
    // hidden one, 7 the dollar one, 8 and 9 the rewards. Inserting or reordering an account shifts
    // these indexes and quietly gives the attributes to another record.
    accounts[1].yieldEnabled = true;
    accounts[1].yieldRate = 12;
    accounts[3].isHidden = true;
    accounts[7].currencyCode = QStringLiteral("USD");
    accounts[8].rewardUnitTypeRaw = QStringLiteral("Puntos");
    // A reward held in points is worth its balance times this value: 1234.5 points at 0.1 come to
    // 123.45. The other reward, held as money, enters at its balance of 80.
    accounts[8].estimatedPointValueInCurrency = 0.1;
    accounts[9].rewardUnitTypeRaw = QStringLiteral("Dinero");

    // The second argument is the currency in which totals are stated. The dollar account enters
    // the total as 200 MXN but keeps its own line as $10.00 USD, so the parts listed in the
    // breakdown don't add up to the total by plain addition.
    const auto out = computeLiquidityAndRewards(accounts, QStringLiteral("MXN"), rates);
    // 1234.50 + 10000 + 100 − 250.40 + 10 USD at 20 MXN.
    EXPECT_DOUBLE_EQ(out.realLiquidityTotal, 11284.10);
    EXPECT_EQ(out.realLiquidityBreakdown,
        QStringLiteral("[CÁLCULO OFICIAL TALVEN]: $11,284.10 MXN (Azul: $1,234.50 | Alcancía: $10,000.00 [Con rendimiento 12%] | "
                       "Caja: $100.00 | Sobregiro: -$250.40 | Dólares: $10.00 USD)"));
    // 123.45 + 80 = 203.45. The breakdown prints the points as 1235, rounded away from zero, yet
    // their worth comes from the unrounded 1234.5; using the printed number would give 123.50 and
    // a total of 203.50.
    EXPECT_DOUBLE_EQ(out.rewardsTotalInCurrency, 203.45);
    EXPECT_EQ(out.rewardsBreakdown,
        QStringLiteral("$203.45 MXN [RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS] (Club: 1235 Puntos = $123.45 | Reembolsos: $80.00)"));

    // With no accounts the liquidity text says so in its parentheses, whereas the rewards text
    // drops the parentheses altogether. Both still carry their label and a zero total, because the
    // text goes on to be read without the numeric fields beside it.
    const auto none = computeLiquidityAndRewards({}, QStringLiteral("MXN"), rates);
    EXPECT_EQ(none.realLiquidityBreakdown, QStringLiteral("[CÁLCULO OFICIAL TALVEN]: $0.00 MXN (Sin cuentas líquidas activas)"));
    EXPECT_EQ(none.rewardsBreakdown, QStringLiteral("$0.00 MXN [RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS]"));
}

// Follows a mixed list into one line per commitment and then into the separate sums. Records are
// dropped for four different reasons: a one-off expense, an inactive series, a transfer and an
// income series, the last of which feeds plannedMonthlyIncome instead of the lines.
TEST_F(OrvikFinancialEngineTest, CommitmentsSplitLongTermProvisionsPlansAndVariableExpenses)
{
    AITransactionDTO oneOff = movementDto(QStringLiteral("Cena"), QStringLiteral("Gasto"), 900, mexicoCity(2026, 6, 1));
    AITransactionDTO inactive = series(QStringLiteral("Vieja"), QStringLiteral("Gasto"), 50, QStringLiteral("Mensual"));
    inactive.isActiveRecurring = false;
    // The frequencies are chosen to cover each conversion to a monthly amount: 12000 yearly is
    // 12000 / 12 = 1000, 100 weekly is 100 * 52 / 12 = 433.33, 600 every two months is 300 and 250
    // per half month is 500. "cada luna" is not a known frequency, so it is taken as monthly and
    // also printed as Mensual.
    const QList<AITransactionDTO> transactions { series(QStringLiteral("Renta"), QStringLiteral("Gasto"), 8000, QStringLiteral("Mensual"), QStringLiteral("Azul")),
        series(QStringLiteral("Seguro"), QStringLiteral("Gasto"), 12000, QStringLiteral("Anual")),
        series(QStringLiteral("Gym"), QStringLiteral("Gasto"), 100, QStringLiteral("Semanal")),
        series(QStringLiteral("Agua"), QStringLiteral("Gasto"), 600, QStringLiteral("Bimestral")),
        series(QStringLiteral("Luz"), QStringLiteral("Gasto"), 250, QStringLiteral("Quincena (Días 15 y último)")),
        series(QStringLiteral("Raro"), QStringLiteral("Gasto"), 40, QStringLiteral("cada luna")),
        series(QStringLiteral("Sueldo"), QStringLiteral("Ingreso"), 9000, QStringLiteral("Cada 2 semanas")),
        series(QStringLiteral("Ahorro"), QStringLiteral("Transferencia"), 500, QStringLiteral("Mensual")), oneOff, inactive };
    // A plan contributes its monthly amount, the first number, and not its total. The plan with a
    // single installment is a plain purchase and yields no line. A plan without a card name is
    // labelled TDC, where a series without an account is labelled "Sin cuenta".
    const QList<AIInstallmentDTO> plans { AIInstallmentDTO(QUuid::createUuid(), QStringLiteral("Laptop"), 1500, 18000, 3, 12,
                                              std::nullopt, std::nullopt, QStringLiteral("Roja")),
        AIInstallmentDTO(QUuid::createUuid(), QStringLiteral("Tenis"), 999, 999, 1, 1, std::nullopt, std::nullopt, std::nullopt),
        AIInstallmentDTO(QUuid::createUuid(), QStringLiteral("Tele"), 700, 4200, 1, 6, std::nullopt, std::nullopt, std::nullopt) };
    // The second entry has a monthly amount of zero and must leave no line, so the expected list
    // ends with the first one.
    const QList<AIVariableExpenseDTO> variable { { QStringLiteral("Súper"), 3000, std::nullopt }, { QStringLiteral("Nada"), 0, std::nullopt } };

    const auto c = computeAtomicCommitments(transactions, plans, variable, QStringLiteral("MXN"), rates);
    // Order is part of the contract: series in input order, then installment plans, then variable
    // expenses. The summary takes its lines from the front of this list, so a changed order also
    // changes which commitments survive there.
    EXPECT_EQ(c.lines, (QStringList { QStringLiteral("[Cuenta: Azul] Renta (Mensual): $8,000.00/mes"),
                           QStringLiteral("[Cuenta: Sin cuenta] Seguro (Provisión Anual ($12,000.00/año)): $1,000.00/mes"),
                           QStringLiteral("[Cuenta: Sin cuenta] Gym (Semanal): $433.33/mes"),
                           QStringLiteral("[Cuenta: Sin cuenta] Agua (Provisión Bimestral): $300.00/mes"),
                           QStringLiteral("[Cuenta: Sin cuenta] Luz (Quincena x2/mes): $500.00/mes"),
                           QStringLiteral("[Cuenta: Sin cuenta] Raro (Mensual): $40.00/mes"),
                           QStringLiteral("[Cuenta: Roja] Laptop (Cuota 3/12): $1,500.00/mes"),
                           QStringLiteral("[Cuenta: TDC] Tele (Cuota 1/6): $700.00/mes"), QStringLiteral("[Variable] Súper: $3,000.00/mes") }));
    // Monthly and shorter series only: 8000 + 433.33 + 500 + 40 = 8973.33. Each amount is rounded
    // to cents before it is added, and the yearly and two-monthly ones are kept apart in the next
    // sum.
    EXPECT_DOUBLE_EQ(c.fixedMonthlyOnly, 8973.33);
    // The yearly 1000 and the two-monthly 300 form the provision, money to set aside for charges
    // that don't fall due each month.
    EXPECT_DOUBLE_EQ(c.longTermProvisionMonthly, 1300);
    EXPECT_DOUBLE_EQ(c.msiMonthlyOnly, 2200);
    // Fixed 8973.33 plus variable 3000. The provision of 1300 is not in here, despite not being an
    // installment either, so this sum can't be derived as the total less the plans.
    EXPECT_DOUBLE_EQ(c.nonMSIMonthly, 11973.33);
    // 11973.33 + 2200 of plans = 14173.33. Adding the provision of 1300 gives the total of
    // 15473.33 checked next; the summary quotes both figures.
    EXPECT_DOUBLE_EQ(c.directMonthlyWithoutLongTerm, 14173.33);
    EXPECT_DOUBLE_EQ(c.totalMonthly, 15473.33);
    // 9000 every two weeks counts as 26 payments a year: 9000 * 26 / 12 = 19500. Treating it as
    // two payments a month would give 18000.
    EXPECT_DOUBLE_EQ(c.plannedMonthlyIncome, 19500);
    EXPECT_TRUE(c.summary.startsWith(QStringLiteral("[CÁLCULO OFICIAL TALVEN]: Total $15,473.33 MXN/mes considerando provisión a "
                                                    "largo plazo ($14,173.33 MXN/mes directos) -> [Cuenta: Azul] Renta")));
    EXPECT_TRUE(c.summary.endsWith(QStringLiteral("[Variable] Súper: $3,000.00/mes")));

    const auto none = computeAtomicCommitments({}, {}, {}, QStringLiteral("MXN"), rates);
    // Without a single line the summary changes to a fixed sentence, and the total stays a plain
    // zero that later steps can test for.
    EXPECT_EQ(none.summary, QStringLiteral("[CÁLCULO OFICIAL TALVEN]: $0.00 MXN (Sin compromisos fijos ni MSI activos)"));
    EXPECT_DOUBLE_EQ(none.totalMonthly, 0);

    // Only the first nine lines stand in the summary.
    QList<AIVariableExpenseDTO> many;
    for (int i = 1; i <= 12; ++i)
        many.append({ QStringLiteral("V%1").arg(i), double(i), std::nullopt });
    const auto twelve = computeAtomicCommitments({}, {}, many, QStringLiteral("MXN"), rates);
    // The cut applies to the summary alone: all twelve lines remain in the list, since other texts
    // print from it.
    EXPECT_EQ(twelve.lines.size(), 12);
    EXPECT_TRUE(twelve.summary.endsWith(QStringLiteral("[Variable] V9: $9.00/mes")));
}

// The statistics read what was spent as the breakdown counts it (the context's spending list,
// made up to today by the context builder), in half-open month windows.
TEST_F(OrvikFinancialEngineTest, SpendingStatisticsUseHalfOpenMonthWindows)
{
    // The context keeps two lists: transactions holds the stored records and spending holds what
    // counts as spent. This test fills both with differing data, so reading the wrong list shows
    // up as thousands too much in June.
    AIContextData c;
    c.accounts = { account(QStringLiteral("Azul"), QStringLiteral("Tarjeta de Débito"), 0) };
    // Appends an expense straight to the spending list. The occurrence flag decides which side of
    // a month's figures the amount lands on: true means a confirmed payment of a series and counts
    // as recurring, false counts as non-recurring.
    const auto spend = [&](double amount, Date date, bool occurrence = false) {
        AITransactionDTO t = movementDto(QStringLiteral("Compra"), QStringLiteral("Gasto"), amount, date);
        t.isConfirmedOccurrence = occurrence;
        t.accountName = QStringLiteral("Azul");
        c.spending.append(t);
    };
    spend(100, mexicoCity(2026, 5, 31, 23, 59, 59));
    spend(20, mexicoCity(2026, 5, 31, 23, 59, 59).addingTimeInterval(0.5)); // still May
    // The first instant of June belongs to June. Together with the two purchases in the last
    // second of May it tests both sides of the border: an end limit of 23:59:59 would lose the one
    // made half a second later.
    spend(50, mexicoCity(2026, 6, 1, 0, 0, 0));
    spend(200, mexicoCity(2026, 4, 10), true);
    spend(0.01, mexicoCity(2026, 3, 10)); // a month of 0.01 is left out
    // Stored records are no spending: a series and a plan count by their occurrences.
    AITransactionDTO templateRecord = series(QStringLiteral("Renta"), QStringLiteral("Gasto"), 8000, QStringLiteral("Mensual"));
    // The start date is moved from January into June on purpose. If stored series were counted,
    // this record would add 8000 to the current month, which is expected to hold 50.
    templateRecord.date = mexicoCity(2026, 6, 1);
    c.transactions.append(templateRecord);
    AITransactionDTO plan = movementDto(QStringLiteral("Laptop"), QStringLiteral("Gasto"), 12000, mexicoCity(2026, 6, 2));
    // The installment count makes this a plan. Its full price of 12000 lies in June as well, and
    // would swamp the month's 50 if the record itself were treated as spending.
    plan.installments = 12;
    c.transactions.append(plan);

    // The 1000 stands for the monthly commitments already computed by the caller. The estimate
    // adds the non-recurring average to it, so recurring spending found in the months must not be
    // added a second time.
    const auto s = computeHistoricalMonthlySpendingStats(c, 1000, rates);
    EXPECT_EQ(s.currentMonthLabel, QStringLiteral("junio 2026"));
    EXPECT_DOUBLE_EQ(s.currentMonthNonRecurring, 50);
    EXPECT_DOUBLE_EQ(s.currentMonthRecurring, 0);
    EXPECT_DOUBLE_EQ(s.currentMonthTotal, 50);
    // An assertion that stops the test, since the next lines index into the list. March, holding
    // 0.01, is absent, and the list runs from the newest month back.
    ASSERT_EQ(s.closedMonths.size(), 2);
    EXPECT_EQ(s.closedMonths[0].monthLabel, QStringLiteral("mayo"));
    // 100 + 20, the two purchases in the last second of May.
    EXPECT_DOUBLE_EQ(s.closedMonths[0].nonRecurringSpent, 120);
    EXPECT_EQ(s.closedMonths[1].monthLabel, QStringLiteral("abril"));
    EXPECT_DOUBLE_EQ(s.closedMonths[1].recurringSpent, 200);
    // April has no non-recurring spending but still counts as a month: (120 + 0) / 2 = 60. The
    // average of the totals is (120 + 200) / 2 = 160, which includes April's recurring 200.
    EXPECT_DOUBLE_EQ(s.avgNonRecurringMonthly, 60);
    EXPECT_DOUBLE_EQ(s.avgClosedMonthTotal, 160);
    // Commitments of 1000 plus the non-recurring average of 60. Had the average total of 160 been
    // used, the recurring part would be counted twice and the estimate would be 1160.
    EXPECT_DOUBLE_EQ(s.estimatedRealMonthlyTotal, 1060);

    // With no history the average month falls back to the commitments exactly as passed, 1000.004,
    // while the estimate is rounded to cents and becomes 1000. The odd input makes that difference
    // visible.
    const auto empty = computeHistoricalMonthlySpendingStats(AIContextData(), 1000.004, rates);
    EXPECT_TRUE(empty.closedMonths.isEmpty());
    EXPECT_DOUBLE_EQ(empty.avgClosedMonthTotal, 1000.004);
    EXPECT_DOUBLE_EQ(empty.estimatedRealMonthlyTotal, 1000);
}

// A user without fixed income, a card with debt, a future charge, an objective and a draft.
AIContextData strainedUser()
{
    // The figures are tied to the expectations of several tests. The two liquid balances make 5000
    // + 24000 = 29000, the rent of 4000 plus the plan of 1000 make monthly commitments of 5000,
    // and the debts come to 6000.01 after rounding. Changing one amount here means recomputing all
    // of these.
    AIContextData c;
    AIAccountDTO debit = account(QStringLiteral("Cartera Azul"), QStringLiteral("Tarjeta de Débito"), 5000);
    AIAccountDTO digital = account(QStringLiteral("Alcancía"), QStringLiteral("Cuenta Digital"), 24000);
    digital.yieldEnabled = true;
    digital.yieldRate = 10;
    AIAccountDTO card = account(QStringLiteral("Tarjeta Roja"), QStringLiteral("Tarjeta de Crédito"), 0);
    card.debt = 6000;
    // The part of the 6000 that is due in this period. It exceeds the pending cash of 1200 set
    // below, and it is the 1500 that the month's closing projection subtracts.
    card.pagoExigible = 1500;
    card.paymentDay = 20;
    AIAccountDTO clear = account(QStringLiteral("Oro"), QStringLiteral("Tarjeta de Crédito"), 0);
    // A debt just above one cent. Its own line shows $0.00 and calls the card up to date, but it
    // still enters the total: 6000 + 0.011 is rounded to 6000.01.
    clear.debt = 0.011;
    clear.annualInterestRate = 45;
    c.accounts = { debit, digital, card, clear };
    AITransactionDTO flight = movementDto(QStringLiteral("Vuelo"), QStringLiteral("Gasto"), 5000, mexicoCity(2026, 7, 3));
    // Written in lower case while the card is named "Tarjeta Roja". The charge must still be found
    // under that card, so names are compared without regard to case, and texts that quote the
    // charge repeat the spelling used here.
    flight.accountName = QStringLiteral("tarjeta roja");
    // Falls on the pinned day itself, in the evening. It has the same amount as the flight but
    // must not be reported as a future charge; it counts as June spending instead.
    AITransactionDTO today = movementDto(QStringLiteral("Hoy"), QStringLiteral("Gasto"), 5000, mexicoCity(2026, 6, 15, 20));
    // An amount of zero marks a captured purchase that still has to be completed. It changes no
    // sum and surfaces only as a count of drafts in verdicts and answers.
    AITransactionDTO draft = movementDto(QStringLiteral("Compra con Apple Pay"), QStringLiteral("Gasto"), 0, mexicoCity(2026, 6, 10));
    c.transactions = { series(QStringLiteral("Renta"), QStringLiteral("Gasto"), 4000, QStringLiteral("Mensual"), QStringLiteral("Cartera Azul")),
        flight, today, draft };
    // Of those, what was spent up to today.
    c.spending = { today };
    // Installment 10 of 12 is the current one, so 10, 11 and 12 are still owed: 3 * 1000 = 3000,
    // the amount given as remaining. The card name links the plan to the debt line of that card.
    c.installments = { AIInstallmentDTO(QUuid::createUuid(), QStringLiteral("Laptop"), 1000, 12000, 10, 12, 3000, std::nullopt,
        QStringLiteral("Tarjeta Roja")) };
    c.objectives = { { QUuid::createUuid(), QStringLiteral("Viaje"), 4000, 1000, std::nullopt, QStringLiteral("MXN"), std::nullopt, std::nullopt } };
    c.pendingExpenseCash = 1200;
    // Income 2000 less expenses 2500 gives the negative flow of -500. The three fields are set
    // separately, so a test that alters one of them has to know which of them the code under test
    // reads.
    c.accrualIncome = 2000;
    c.accrualExpense = 2500;
    c.accrualNet = -500;
    return c;
}

TEST_F(OrvikFinancialEngineTest, EvaluationWritesFiguresVerdictsAndCardEntries)
{
    const AIContextData c = strainedUser();
    // The numbers are those the earlier steps would produce: liquidity, total commitments,
    // commitments without plans and planned income. An income of 0.01 still counts as none, so the
    // critical alert is expected; 0.02, used further down, counts as an income.
    const auto h = evaluateHealth(c, 29000, 5000, 4000, 0.01, {}, rates);
    EXPECT_DOUBLE_EQ(h.totalCreditDebt, 6000.01);
    // 29000 - 6000.01, using the total debt and not the 1500 due this month. The result may go
    // negative in other data, which the answer builders then describe as a deficit.
    EXPECT_DOUBLE_EQ(h.netFreeLiquidityAfterDebt, 22999.99);
    // 22999.99 / 4000 = 5.749..., which gives 5.7. The single cent of debt on the second card
    // matters here: with exactly 23000 left the quotient would be the tie 5.75. The divisor leaves
    // out installments, because their debt has already been deducted.
    EXPECT_DOUBLE_EQ(h.runwayMonthsWithoutIncome, 5.7);
    // 24000 at 10% a year is 2400, or 200 a month. This is an estimate of yield and is not treated
    // as fixed income, so the alert stays.
    EXPECT_DOUBLE_EQ(h.passiveYieldMonthlyEstimate, 200);
    // The card's debt is broken into plan installments and future charges, and these may add up to
    // more than the debt itself: 3000 + 5000 against 6000. The parts explain the balance; they are
    // not meant to sum to it.
    EXPECT_EQ(h.creditDebtBreakdown,
        QStringLiteral("[Cuenta: Tarjeta Roja] Deuda total: $6,000.00 (3 cuotas pendientes de 'Laptop' a $1,000.00/mes = $3,000.00 + "
                       "cargo futuro 'Vuelo' por $5,000.00 el 3 jul 2026) | [Cuenta: Oro] Deuda actual: $0.00 (al corriente, tasa 45% anual)"));
    // The month closes at 5000 - 1500 = 3500. Covering a full month can't be judged on that
    // closing balance, since 3500 is less than 5000; today's balance of 5000 equals the
    // commitments, and equality is enough.
    EXPECT_EQ(h.debitClosingProjection,
        QStringLiteral("[CÁLCULO OFICIAL TALVEN]: Cierra este mes con $3,500.00 MXN en Cartera Azul ($5,000.00 - $1,500.00 restante de "
                       "este mes). Cubre también un mes completo de compromisos ($5,000.00 MXN/mes)."));
    EXPECT_EQ(h.verdicts,
        (QStringList { QStringLiteral("ALERTA CRÍTICA SIN SUELDO FIJO ACTIVO: No tienes ingresos fijos planeados (solo "
                                      "~$200.00/mes de rendimientos) y flujo del mes negativo (-$500.00). PROHIBIDO recomendar compras grandes."),
            QStringLiteral("LIQUIDEZ NETA TRAS DEUDAS: Liquidez Real $29,000.00 - Deuda Total TDC $6,000.01 = $22,999.99 MXN libres (cubre "
                           "~5.7 meses de gastos fijos sin MSI de $4,000.00/mes)."),
            QStringLiteral("CARGO FUTURO DE ALTO IMPACTO: [Cuenta: tarjeta roja] Vuelo por $5,000.00 el 3 jul 2026."),
            QStringLiteral("OBJETIVOS: 'Viaje': $1,000.00/$4,000.00 (25.0%)."),
            QStringLiteral("BORRADORES EN APP ($0.00): 1 registro(s) ('Compra capturada'/'Transacción') con monto $0.00 pendientes de "
                           "editar o borrar en Cofrelo.") }));

    // With fixed income the critical alert goes; a deficit changes the projection.
    AIContextData short_ = c;
    // Pending cash now exceeds the 1500 due on the card, and the shortfall becomes 7000 - 5000 =
    // 2000. Adding the card payment too would have given 3500, so the larger of the two amounts is
    // used, not their sum.
    short_.pendingExpenseCash = 7000;
    const auto paid = evaluateHealth(short_, 29000, 9000, 4000, 0.02, {}, rates);
    // Income is now 0.02. The list is not empty, since the net liquidity verdict remains, so
    // taking its first element is valid.
    EXPECT_FALSE(paid.verdicts.first().startsWith(QStringLiteral("ALERTA CRÍTICA")));
    EXPECT_EQ(paid.debitClosingProjection,
        QStringLiteral("[CÁLCULO OFICIAL TALVEN]: Déficit este mes en Cartera Azul de $2,000.00 MXN. ATENCIÓN: Un mes completo de "
                       "compromisos exige $9,000.00 MXN/mes, por lo que Cartera Azul ($5,000.00) necesitará transferir desde Alcancía."));

    // A flow above zero is never called negative; one of $0.00, like a yield of $0.00, is left unsaid.
    AIContextData even = c;
    // Leaves 2000 - 1999 = 1.00 of flow. The copied accrualNet is still -500, so the expected
    // $1.00 holds only if the flow is worked out from income and expense rather than read from
    // that field.
    even.accrualExpense = 1999;
    EXPECT_TRUE(evaluateHealth(even, 29000, 5000, 4000, 0, {}, rates).verdicts.first().contains(QStringLiteral(" y flujo del mes de $1.00.")));
    even.accrualExpense = 2000;
    // Removes the one account that yields, which takes the yield clause away, while the flow of
    // exactly zero takes away the other. What remains is the bare alert sentence.
    even.accounts.removeIf([](const AIAccountDTO& a) { return a.yieldEnabled; });
    EXPECT_EQ(evaluateHealth(even, 29000, 5000, 4000, 0, {}, rates).verdicts.first(),
        QStringLiteral("ALERTA CRÍTICA SIN SUELDO FIJO ACTIVO: No tienes ingresos fijos planeados. PROHIBIDO recomendar compras grandes."));

    // With commitments of zero the runway is zero instead of the result of a division by zero.
    // There is no account to name either, so the projection speaks of "tu saldo disponible".
    const auto nothing = evaluateHealth(AIContextData(), 0, 0, 0, 0, {}, rates);
    EXPECT_TRUE(nothing.creditDebtBreakdown.isEmpty());
    EXPECT_DOUBLE_EQ(nothing.runwayMonthsWithoutIncome, 0);
    EXPECT_TRUE(nothing.debitClosingProjection.contains(QStringLiteral("Cierra este mes con $0.00 MXN en tu saldo disponible")));
}

TEST_F(OrvikFinancialEngineTest, VerifiedTextsFollowTheUsersData)
{
    const AIContextData c = strainedUser();
    // The commitment lines are handed in by the caller and reappear word for word in the detailed
    // text's third section, so the wording produced by computeAtomicCommitments shows through
    // here.
    const QStringList lines { QStringLiteral("[Cuenta: Cartera Azul] Renta (Mensual): $4,000.00/mes") };
    const auto h = evaluateHealth(c, 29000, 5000, 4000, 0, lines, rates);
    // The transfer of 1500 is next month's 5000 less the 3500 at which the debit account closes
    // this one. The fourth recommendation appears because there is a draft, and the month named in
    // the first comes from the flight's date of 3 July. The text is compared whole, so any change
    // in wording or line breaks shows.
    EXPECT_EQ(h.verifiedStatusMarkdown,
        QStringLiteral("**No estás en una emergencia hoy, pero sí debes cuidar mucho tu dinero.** Ahora mismo no tienes un ingreso fijo "
                       "activo y estás cubriendo tu día a día con tus ahorros.\n\n### Lo que debes tener en mente\n"
                       "- **Tu margen real es más ajustado de lo que parece:** Aunque ves buen saldo disponible en la app, la mayor parte ya "
                       "está comprometida para cubrir tus tarjetas de crédito (especialmente el cargo programado de **Vuelo** en **tarjeta "
                       "roja** para 3 jul 2026). Descontando eso, el dinero que realmente tienes libre te da un colchón de **alrededor de 5.7 "
                       "meses** de tus gastos fijos actuales.\n"
                       "- **Este mes cierras tranquilo, pero el próximo requiere mover saldo:** Con lo que tienes hoy en **Cartera Azul** "
                       "cubres sin problema lo que resta de este mes, pero para cubrir el mes completo que viene necesitarás pasar unos "
                       "**$1,500.00 MXN** desde **Alcancía**.\n\n### Qué te recomiendo hacer ahora\n"
                       "1. **Mantén intacto tu fondo en Alcancía:** Déjalo generando rendimiento para que respalde tus tarjetas y el cargo "
                       "de julio en tarjeta roja sin descapitalizarte.\n"
                       "2. **Pasa solo lo necesario a Cartera Azul:** A inicios del próximo mes transfiere únicamente lo requerido para tus "
                       "pagos mensuales y deja el resto trabajando en Alcancía.\n"
                       "3. **Pausa compras grandes y metas secundarias:** Evita adquirir nuevas deudas o descapitalizarte hasta que "
                       "reactives una fuente de ingreso fijo.\n"
                       "4. **Detalle rápido en la app:** Tienes **1 movimientos en $0.00** pendientes de ponerles su monto real o borrarlos "
                       "para que tus cuentas estén exactas.\n\n"
                       "*Si quieres ver el desglose exacto con montos y cálculos cuenta por cuenta, solo pídemelo.*"));
    // Sections are separated by blank lines, and none contains one itself, so splitting gives the
    // introduction plus four headed parts. The count is asserted because the checks below use
    // fixed indexes.
    const QStringList sections = h.verifiedDetailedStatusMarkdown.split(QStringLiteral("\n\n"));
    ASSERT_EQ(sections.size(), 5);
    EXPECT_TRUE(sections[0].contains(QStringLiteral("**no tienes un sueldo o ingreso fijo activo registrado**, el flujo "
                                                    "neto de este mes es negativo (**-$500.00 MXN**) y tienes **$6,000.01 MXN** comprometidos")));
    EXPECT_EQ(sections[1],
        QStringLiteral("### 1. Liquidez Real y Margen Libre\n- **Liquidez Real Disponible ($29,000.00 MXN):** **Cartera Azul**: $5,000.00 "
                       "MXN | **Alcancía**: $24,000.00 MXN (generando 10% anual).\n- **Liquidez Neta Libre tras Deudas ($22,999.99 MXN):** "
                       "Lo que te queda realmente libre tras descontar los **$6,000.01 MXN** comprometidos en tarjetas de crédito."));
    EXPECT_TRUE(sections[3].startsWith(QStringLiteral("### 3. Compromisos Mensuales ($5,000.00 MXN/mes) y Cierre en Débito\n- [Cuenta: "
                                                      "Cartera Azul] Renta (Mensual): $4,000.00/mes\n- **Situación en Cartera Azul")));
    // 1000 of 4000 saved is 25.0%, leaving 3000 missing. The section exists because the person has
    // an objective and a draft; the person with neither, further down, gets one section fewer.
    EXPECT_EQ(sections[4],
        QStringLiteral("### 4. Objetivos y Registros Pendientes\n- **Viaje**: **$1,000.00 MXN** ahorrados de $4,000.00 MXN (**25.0%** "
                       "completado, faltan $3,000.00 MXN).\n- **Borradores pendientes en Cofrelo:** Tienes **1 movimientos con monto $0.00** "
                       "pendientes de editar o eliminar."));
    // The advice text reuses the status text's recommendations under its own opening and puts a
    // blank line between the items, where the status text has a single line break.
    EXPECT_TRUE(h.verifiedAdviceMarkdown.startsWith(QStringLiteral(
        "Para cuidar tu tranquilidad financiera hoy, estas son tus **mejores opciones a seguir**:\n\n1. **Mantén intacto")));
    EXPECT_TRUE(h.verifiedAdviceMarkdown.contains(QStringLiteral("sin descapitalizarte.\n\n2. **Pasa solo")));

    // With a fixed income: one advice item, no claim of missing income anywhere.
    AIContextData plain;
    // One account that both pays and saves, with no card, no objective and no draft. Each optional
    // part of the texts should fall away, and the planned income of 20000 removes the warnings.
    plain.accounts = { account(QStringLiteral("Cartera Azul"), QStringLiteral("Tarjeta de Débito"), 9000) };
    const auto paid = evaluateHealth(plain, 9000, 1000, 1000, 20000, {}, rates);
    EXPECT_TRUE(paid.verifiedStatusMarkdown.contains(QStringLiteral("### Qué te recomiendo hacer ahora\n1. **Aparta tu excedente:** Si "
                                                                    "puedes, abre una cuenta de ahorro")));
    EXPECT_FALSE(paid.verifiedStatusMarkdown.contains(QStringLiteral("\n2. ")));
    EXPECT_FALSE(paid.verifiedAdviceMarkdown.contains(QStringLiteral("ingreso fijo")));
    EXPECT_TRUE(paid.verifiedDetailedStatusMarkdown.contains(QStringLiteral("### 2. Deudas en Tarjetas y Cargos Futuros\n- Sin "
                                                                            "deudas en tarjetas de crédito.")));
    // Three blank lines divide four sections, against five for the other person.
    EXPECT_EQ(paid.verifiedDetailedStatusMarkdown.count(QStringLiteral("\n\n")), 3);
}

TEST_F(OrvikFinancialEngineTest, HealthReportAssemblesInstructionsFromCutExcerpts)
{
    AIContextData c = strainedUser();
    // Thirty cash accounts of 10 add 300 to the liquidity, and above all make its breakdown far
    // longer than the 200 characters that the instructions keep.
    for (int i = 0; i < 30; ++i)
        c.accounts.append(account(QStringLiteral("Efectivo número %1").arg(i), QStringLiteral("Efectivo"), 10));
    const OrvikFinancialHealthReport r = generateHealthReport(c, rates);
    EXPECT_EQ(r.dateString, QStringLiteral("15 de junio de 2026"));
    // The summary is the same verdicts joined with a fixed separator, so the two fields can't tell
    // different stories.
    EXPECT_EQ(r.alertsSummary, r.preVerifiedVerdicts.join(QStringLiteral(" || ")));
    EXPECT_EQ(r.preVerifiedVerdicts.size(), 5);
    EXPECT_DOUBLE_EQ(r.realLiquidityTotal, 29300);
    EXPECT_DOUBLE_EQ(r.totalMonthlyCommitments, 5000); // rent 4000 + the laptop plan 1000
    // Makes sure the cut tested below really removes something. With a shorter breakdown the
    // comparison with its first 200 characters would pass even if nothing were cut.
    EXPECT_GT(r.realLiquidityBreakdown.size(), 200);
    const QStringList lines = r.systemInstructions.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Eres el cerebro financiero personal del usuario en Cofrelo. Hoy es 15 de junio de 2026."));
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[7], QStringLiteral("- Liquidez Real: ") + r.realLiquidityBreakdown.left(200));
    // Only this unfinished month holds spending: no average is claimed.
    EXPECT_EQ(r.closedMonthsWithSpending, 0);
    // Commitments of 5000 plus the 5000 spent so far in June. The sentence says that no complete
    // month exists, so that the model reading it doesn't present the figure as an average.
    EXPECT_EQ(lines[9],
        QStringLiteral("- Gasto real mensual estimado (recurrentes + no recurrentes de este mes; aún no hay meses completos para "
                       "promediar): $10,000.00 MXN/mes (No recurrentes de este mes hasta hoy: $5,000.00 MXN)"));
    // The alerts get a longer excerpt, 380 characters, so the critical verdict, which stands
    // first, is kept from its beginning.
    EXPECT_EQ(lines[11], QStringLiteral("- Alertas clave: ") + r.alertsSummary.left(380));
    // Rewards and the card-by-card debt stay out of the instructions; they are available in the
    // report's own fields.
    EXPECT_FALSE(r.systemInstructions.contains(r.rewardsBreakdown));
    EXPECT_FALSE(r.systemInstructions.contains(QStringLiteral("Deuda total:")));
    // One closed month of spending is named; two are averaged.
    c.spending.append(movementDto(QStringLiteral("Mayo"), QStringLiteral("Gasto"), 3000, mexicoCity(2026, 5, 10)));
    const OrvikFinancialHealthReport oneMonth = generateHealthReport(c, rates);
    EXPECT_EQ(oneMonth.closedMonthsWithSpending, 1);
    // Reading by value() returns an empty string if the line is missing, so a wrong line count
    // shows as a failed comparison instead of an access out of range.
    EXPECT_EQ(oneMonth.systemInstructions.split(QLatin1Char('\n')).value(9),
        QStringLiteral("- Gasto real mensual estimado (recurrentes + no recurrentes de mayo 2026, el único mes completo con gastos; aún "
                       "no hay dos meses completos para promediar): $8,000.00 MXN/mes (No recurrentes de mayo 2026: $3,000.00 MXN)"));
    // With two closed months the non-recurring average is (3000 + 1000) / 2 = 2000, and 5000 +
    // 2000 = 7000. From here the text may use the word for average.
    c.spending.append(movementDto(QStringLiteral("Abril"), QStringLiteral("Gasto"), 1000, mexicoCity(2026, 4, 10)));
    const OrvikFinancialHealthReport averaged = generateHealthReport(c, rates);
    EXPECT_EQ(averaged.closedMonthsWithSpending, 2);
    EXPECT_EQ(averaged.systemInstructions.split(QLatin1Char('\n')).value(9),
        QStringLiteral("- Promedio gasto real mensual (recurrentes + no recurrentes): $7,000.00 MXN/mes (No recurrentes promedio: "
                       "$2,000.00 MXN/mes)"));
}

// Texts that name no account, card or month the user does not have.
void expectOnlyOwnNames(const QString& text)
{
    // These words occur nowhere in the data the callers use, so finding one means the answer holds
    // a fixed name instead of one read from the context. Expectations that don't stop the test let
    // a single run report every foreign word in the text.
    for (const char* foreign : { "Banamex", "Mercado Pago", "BBVA", "febrero", "TDD", "Digital Mercado" })
        EXPECT_FALSE(text.contains(QLatin1String(foreign))) << foreign << " in " << text.toStdString();
}

TEST_F(OrvikFinancialEngineTest, TailoredStatusPicksItsAnswerAndNamesTheUsersAccounts)
{
    const AIContextData c = strainedUser();
    const OrvikFinancialHealthReport r = generateHealthReport(c, rates);
    // Stands for an earlier reply in the conversation. It is recognised by this heading, here in
    // capitals although the status text writes it in mixed case, so the comparison must ignore
    // case.
    const QStringList earlier { QStringLiteral("Hola\n### LO QUE DEBES TENER EN MENTE\n...") };
    // A request for detail wins over both the worried wording and the earlier reply, and returns
    // the detailed text from the report unchanged.
    EXPECT_EQ(buildTailoredStatusResponse(QStringLiteral("me preocupa"), earlier, c, r, true, rates), r.verifiedDetailedStatusMarkdown);
    EXPECT_EQ(buildTailoredStatusResponse(QStringLiteral("¿cómo voy?"), {}, c, r, false, rates), r.verifiedStatusMarkdown);
    // The phrase about the cushion is not enough to count as an earlier status reply. The person
    // therefore still receives the full status, the same as with an empty conversation.
    EXPECT_EQ(buildTailoredStatusResponse(QStringLiteral("¿cómo voy?"), { QStringLiteral("un colchón de **alrededor de") }, c, r, false, rates),
        r.verifiedStatusMarkdown);

    // A worried question after an earlier status gets a short reassurance instead of the same
    // status again. It is built from the report's 5.7 months and from the context's accounts, its
    // future charge and its count of drafts.
    const QString a = buildTailoredStatusResponse(QStringLiteral("¿Debo preocuparme?"), earlier, c, r, false, rates);
    EXPECT_TRUE(a.startsWith(QStringLiteral("**En resumen: no tienes que alarmarte")));
    EXPECT_TRUE(a.contains(QStringLiteral("tu fondo en `Alcancía` sigue generando rendimientos")));
    EXPECT_TRUE(a.contains(QStringLiteral("Como ahora mismo no tienes un ingreso fijo activo y en julio vence el cargo retenido en "
                                          "`tarjeta roja`, tu margen libre real es de **~5.7 meses**")));
    EXPECT_TRUE(a.endsWith(QStringLiteral("te muestro los **1 movimientos en $0.00** para que los limpies de una vez.")));
    expectOnlyOwnNames(a);

    // A neutral follow-up after an earlier status takes a third path, which looks at the coming
    // month and the transfer between the two accounts.
    const QString b = buildTailoredStatusResponse(QStringLiteral("¿y el mes que viene?"), earlier, c, r, false, rates);
    EXPECT_TRUE(b.contains(QStringLiteral("tu saldo en `Cartera Azul` alcanza")));
    EXPECT_TRUE(b.contains(QStringLiteral("pasar lo justo desde `Alcancía` a `Cartera Azul`")));
    expectOnlyOwnNames(b);

    // Worry expressed at the start of a conversation has an answer of its own. The keyword is in
    // capitals, so recognising it must not depend on case.
    const QString worried = buildTailoredStatusResponse(QStringLiteral("¿Hay RIESGO?"), {}, c, r, false, rates);
    EXPECT_TRUE(worried.contains(QStringLiteral("tarjetas de crédito (sobre todo el cargo programado en `tarjeta roja`). Descontando eso")));
    EXPECT_TRUE(worried.contains(QStringLiteral("- **No toques tu fondo en `Alcancía`** salvo para pasar a `Cartera Azul`")));
    expectOnlyOwnNames(worried);
    OrvikFinancialHealthReport paid = r;
    // The worried answer speaks of missing income, so a report with planned income goes back to
    // the general status even for the same kind of question. 0.02 is again the smallest amount
    // used here that counts as income.
    paid.plannedMonthlyFixedIncome = 0.02;
    EXPECT_EQ(buildTailoredStatusResponse(QStringLiteral("¿Hay riesgo?"), {}, c, paid, false, rates), r.verifiedStatusMarkdown);

    // Without accounts or charges the sentences that would name them are left out.
    AIContextData bare;
    const OrvikFinancialHealthReport bareReport = generateHealthReport(bare, rates);
    const QString bareA = buildTailoredStatusResponse(QStringLiteral("me preocupa"), earlier, bare, bareReport, false, rates);
    // Account and card names are set between backticks in these answers. Finding no backtick at
    // all is thus a compact way to show that no name was put in, not even an empty pair.
    EXPECT_FALSE(bareA.contains(QLatin1Char('`')));
    EXPECT_FALSE(bareA.contains(QStringLiteral("cargo retenido")));
    // Without a draft the closing offer to list them is missing, and the text ends at the
    // preceding paragraph with its line break.
    EXPECT_TRUE(bareA.endsWith(QStringLiteral("estarás tranquilo.\n")));
    EXPECT_FALSE(buildTailoredStatusResponse(QStringLiteral("¿urgente?"), {}, bare, bareReport, false, rates).contains(QLatin1Char('`')));
}

TEST_F(OrvikFinancialEngineTest, PurchaseViabilityGuessesAmountsAndStatesOnlyTheUsersFacts)
{
    const AIContextData c = strainedUser();
    // A hand-made report with ample free money and no planned income. It separates the two reasons
    // for refusal: with 100000 free, a purchase of 500 is refused because of the missing income
    // and not for lack of money.
    OrvikFinancialHealthReport roomy;
    roomy.netFreeLiquidityAfterDebt = 100000;
    roomy.totalMonthlyCommitments = 1000;
    // A missing, zero or negative amount is replaced by a guess taken from the words of the
    // question, with 5000 where none is recognised. A positive amount is used as given. The last
    // two rows mark the limit without income: 499.99 is accepted and 500 is not.
    const struct {
        QString what;
        std::optional<double> amount;
        double evaluated;
        bool viable;
    } cases[] = {
        { QStringLiteral("MacBook Air"), std::nullopt, 25000, false },
        { QStringLiteral("mi Mac"), 0.0, 12000, false },
        { QStringLiteral("Televisión"), -3.0, 12000, false },
        { QStringLiteral("algo automático"), std::nullopt, 150000, false },
        { QStringLiteral("unos tenis"), std::nullopt, 5000, false },
        { QStringLiteral("un café"), 499.99, 499.99, true },
        { QStringLiteral("una silla"), 500.0, 500, false },
    };
    for (const auto& k : cases) {
        const auto out = buildPurchaseViabilityResponse(k.what, k.amount, 1, false, false, false, c, roomy, rates);
        EXPECT_DOUBLE_EQ(out.evaluatedAmount, k.evaluated) << k.what.toStdString();
        EXPECT_EQ(out.verdictIsViable, k.viable) << k.what.toStdString();
    }
    OrvikFinancialHealthReport paid = roomy;
    // The same chair for 500 that was refused above is accepted once there is a planned income, so
    // the small-purchase limit belongs to the case without one.
    paid.plannedMonthlyFixedIncome = 0.02;
    // The first two flags choose which question the opening sentence replies to. With both set,
    // the reply is to the first, whether the purchase is a bad idea; with just the second set, as
    // below, it is about liquidity.
    EXPECT_TRUE(buildPurchaseViabilityResponse(QStringLiteral("una silla"), 500.0, 1, true, true, true, c, paid, rates).markdown.startsWith(
        QStringLiteral("**No, no es mala idea**")));
    // Exactly twice the commitments left free is not at risk.
    EXPECT_TRUE(buildPurchaseViabilityResponse(QStringLiteral("x"), 98000.0, 1, false, false, false, c, paid, rates).verdictIsViable);

    const OrvikFinancialHealthReport r = generateHealthReport(c, rates);
    // Spread over 12 months, 12000 comes to 1000 each. The text mentions both, but evaluation
    // still uses the full 12000, so paying in installments doesn't make the purchase acceptable.
    const auto detailed = buildPurchaseViabilityResponse(QStringLiteral("una moto"), 12000.0, 12, false, true, true, c, r, rates);
    EXPECT_FALSE(detailed.verdictIsViable);
    EXPECT_TRUE(detailed.markdown.startsWith(QStringLiteral("**Sí, tu liquidez peligraría** si haces el gasto en **una moto**")));
    EXPECT_TRUE(detailed.markdown.contains(QStringLiteral("Cualquier compra de **$12,000.00 MXN** (incluso diferido a 12 meses de $1,000.00/mes) saldría")));
    EXPECT_TRUE(detailed.markdown.contains(QStringLiteral("(solo generas **~$200.00 MXN/mes** de rendimientos en `Alcancía`) y el flujo neto de este mes ya es negativo")));
    EXPECT_TRUE(detailed.markdown.contains(QStringLiteral("tarjetas de crédito:\n   - [Cuenta: Tarjeta Roja] Deuda total")));
    EXPECT_TRUE(detailed.markdown.contains(QStringLiteral("pagos fijos y el cargo programado en `tarjeta roja`.")));
    expectOnlyOwnNames(detailed.markdown);

    // With a planned income the detailed form does not claim there is none.
    OrvikFinancialHealthReport earning = r;
    earning.plannedMonthlyFixedIncome = 5000;
    // 30000 exceeds the 22999.99 left after debts, so the refusal now rests on the money alone.
    // The planned 5000 is stated as a fact in the first reason, and no zero income may be printed.
    const auto tight = buildPurchaseViabilityResponse(QStringLiteral("una moto"), 30000.0, 1, false, false, true, c, earning, rates);
    EXPECT_FALSE(tight.verdictIsViable);
    EXPECT_FALSE(tight.markdown.contains(QStringLiteral("$0.00 MXN/mes")));
    EXPECT_TRUE(tight.markdown.contains(QStringLiteral("1. **Tus ingresos fijos planeados son de $5,000.00 MXN/mes:**")));
    // The short form of the same refusal. It has its own wording, so leaving out the claim of a
    // missing income has to be checked separately from the detailed form.
    const auto brief = buildPurchaseViabilityResponse(QStringLiteral("una moto"), 30000.0, 1, false, false, false, c, earning, rates);
    EXPECT_FALSE(brief.markdown.contains(QStringLiteral("sin un ingreso fijo")));
    EXPECT_TRUE(brief.markdown.contains(QStringLiteral("rendimiento en `Alcancía`")));
}

TEST_F(OrvikFinancialEngineTest, MonthlySpendingNamesTheMovementsBehindEachPart)
{
    AIContextData c;
    // The title ends in a space, and the expected answer shows the name without it, so names are
    // trimmed before they are put between backticks.
    AITransactionDTO internet = series(QStringLiteral("Internet "), QStringLiteral("Gasto"), 500, QStringLiteral("Mensual"));
    AITransactionDTO inactive = series(QStringLiteral("Vieja"), QStringLiteral("Gasto"), 50, QStringLiteral("Mensual"));
    inactive.isActiveRecurring = false;
    // Names are sorted into the groups by frequency: the two-monthly water bill goes to the
    // provision, while "Manual" is listed with the fixed monthly ones. The salary, the inactive
    // series and the plan of one installment must not be named at all.
    c.transactions = { series(QStringLiteral("Renta"), QStringLiteral("Gasto"), 8000, QStringLiteral("Mensual")), internet,
        series(QStringLiteral("Agua"), QStringLiteral("Gasto"), 1200, QStringLiteral("Bimestral")),
        series(QStringLiteral("Lavado"), QStringLiteral("Gasto"), 90, QStringLiteral("Manual")),
        series(QStringLiteral("Sueldo"), QStringLiteral("Ingreso"), 9000, QStringLiteral("Mensual")), inactive };
    c.installments = { AIInstallmentDTO(QUuid::createUuid(), QStringLiteral("Laptop"), 1000, 12000, 3, 12, std::nullopt, std::nullopt, std::nullopt),
        AIInstallmentDTO(QUuid::createUuid(), QStringLiteral("Tenis"), 900, 900, 1, 1, std::nullopt, std::nullopt, std::nullopt) };
    c.spending.append(movementDto(QStringLiteral("Súper"), QStringLiteral("Gasto"), 400, mexicoCity(2026, 5, 20)));
    OrvikFinancialHealthReport r;
    // The report is filled in by hand, since this answer takes its sums from the report and its
    // names from the context. The figures agree with the records: 8000 + 500 + 90 = 8590 fixed,
    // plus 1000 of plans gives 9590, plus 600 of provision gives 10190.
    r.totalMonthlyCommitments = 10190;
    r.directMonthlyCommitmentsWithoutLongTerm = 9590;
    r.fixedMonthlyExpensesOnly = 8590;
    r.msiMonthlyExpensesOnly = 1000;
    r.longTermMonthlyProvision = 600;
    const QString text = buildMonthlySpendingResponse(c, r, rates);
    EXPECT_TRUE(text.contains(QStringLiteral("   - **Gastos fijos mensuales:** **$8,590.00 MXN** (`Renta`, `Internet`, `Lavado`).\n"
                                             "   - **Compras a plazos (MSI):** **$1,000.00 MXN** (`Laptop` (cuota 3/12)).\n"
                                             "   - **Provisión a largo plazo:** **$600.00 MXN/mes** (`Agua` ($1,200.00 bimestral)). *(Sin esta "
                                             "provisión a largo plazo, tus cargos mensuales directos son de **$9,590.00 MXN/mes**)*.\n\n2.")));
    // The only spending is in May, so the current month gets a sentence saying that nothing is
    // recorded, not a line of zeros.
    EXPECT_TRUE(text.contains(QStringLiteral("3. **En el mes actual (junio 2026) aún no llevas gastos registrados.**")));
    // One closed month holds spending: it is named, never called an average.
    EXPECT_TRUE(text.contains(QStringLiteral("en mayo 2026, el único mes completo con gastos de los últimos 3, tuviste **$400.00 MXN en "
                                             "gastos no recurrentes** (despensa, comida fuera, transporte y compras sueltas), y ese mes "
                                             "cerró en **$400.00 MXN** en total.")));
    EXPECT_FALSE(text.contains(QStringLiteral("promedio de")));
    EXPECT_FALSE(text.contains(QStringLiteral("en promedio")));
    // Two closed months are averaged.
    c.spending.append(movementDto(QStringLiteral("Súper"), QStringLiteral("Gasto"), 200, mexicoCity(2026, 4, 20)));
    const QString two = buildMonthlySpendingResponse(c, r, rates);
    // (400 + 200) / 2 = 300. The months behind the average are listed newest first, each with its
    // total and its non-recurring part, which are equal here because no occurrence of a series is
    // present.
    EXPECT_TRUE(two.contains(QStringLiteral("un promedio de **$300.00 MXN/mes en gastos no recurrentes** (despensa, comida fuera, "
                                            "transporte y compras sueltas) (en tus últimos meses cerrados: mayo cerró en **$400.00** "
                                            "($400.00 no recurrentes), abril cerró en **$200.00** ($200.00 no recurrentes)).")));
    EXPECT_TRUE(two.contains(QStringLiteral("en los 2 meses completos con gastos de los últimos 3).")));

    // No closed month holds spending: no average is stated, only what the months hold.
    const QString empty = buildMonthlySpendingResponse(AIContextData(), OrvikFinancialHealthReport(), rates);
    EXPECT_TRUE(empty.contains(QStringLiteral("1. **No tienes gastos recurrentes comprometidos** *(según tu sección de Movimientos "
                                              "Recurrentes considerando gastos a largo plazo)*.\n\n2. **Aún no hay meses cerrados con "
                                              "gastos para sacar un promedio**")));
    EXPECT_TRUE(empty.contains(QStringLiteral("En tus últimos 3 meses completos no hay gastos registrados")));
    EXPECT_FALSE(empty.contains(QStringLiteral("promedio de")));
    EXPECT_FALSE(empty.contains(QStringLiteral("/mes en promedio")));
    EXPECT_TRUE(empty.contains(QStringLiteral("3. **En el mes actual (")));
    EXPECT_FALSE(empty.contains(QStringLiteral("$0.00")));
}

TEST_F(OrvikFinancialEngineTest, AlertSolutionCountsMonthlyEquivalentsByFrequency)
{
    AIContextData c;
    // Of the two visible debit accounts the plan should pay from the one with 900, although the
    // other is listed first. The hidden account, with by far the largest balance, must be neither
    // chosen nor mentioned.
    AIAccountDTO small = account(QStringLiteral("Cartera Chica"), QStringLiteral("Tarjeta de Débito"), 100);
    AIAccountDTO big = account(QStringLiteral("Cartera Grande"), QStringLiteral("Tarjeta de Débito"), 900);
    AIAccountDTO hidden = account(QStringLiteral("Escondida"), QStringLiteral("Cuenta Digital"), 99999);
    hidden.isHidden = true;
    AIAccountDTO owed = account(QStringLiteral("Roja"), QStringLiteral("Tarjeta de Crédito"), 0);
    owed.debt = 3000;
    // More is due than is owed. The plan asks for 3000, the smaller of the two, since a card
    // payment beyond the debt makes no sense. No payment day is set, and the text then gives day
    // 15.
    owed.pagoExigible = 5000;
    AIAccountDTO deferred = account(QStringLiteral("Verde"), QStringLiteral("Tarjeta de Crédito"), 0);
    // Owes 800 with nothing due in this period, which must be told apart from a card without debt:
    // the text asks to keep the money ready rather than to pay it.
    deferred.debt = 800;
    AIAccountDTO clear = account(QStringLiteral("Oro"), QStringLiteral("Tarjeta de Crédito"), 0);
    // A negative balance means that the card is in credit. It counts as up to date even though 90
    // is recorded as due, so the debt is looked at before the payment.
    clear.debt = -4;
    clear.pagoExigible = 90;
    c.accounts = { small, big, hidden, owed, deferred, clear };
    // Covers the frequencies missing from the commitments test. 1200 every four months is 300, 10
    // a day is 10 * 365 / 12 = 304.17, and 100 every two weeks is 100 * 26 / 12 = 216.67. Yearly
    // and four-monthly charges also show their original amount, the shorter ones just the monthly
    // equivalent.
    c.transactions = { series(QStringLiteral("Seguro"), QStringLiteral("Gasto"), 1200, QStringLiteral("Anual")),
        series(QStringLiteral("Predial"), QStringLiteral("Gasto"), 1200, QStringLiteral("Cuatrimestral")),
        series(QStringLiteral("Café"), QStringLiteral("Gasto"), 10, QStringLiteral("Diario")),
        series(QStringLiteral("Clases"), QStringLiteral("Gasto"), 100, QStringLiteral("Cada 2 semanas")),
        series(QStringLiteral("Luz"), QStringLiteral("Gasto"), 100, QStringLiteral("Quincena (Días 15 y último)")),
        series(QStringLiteral("Sueldo"), QStringLiteral("Ingreso"), 100, QStringLiteral("Mensual")) };
    OrvikFinancialHealthReport r;
    // Negative free liquidity is turned around in the text and stated as a deficit of 2500 to be
    // covered.
    r.netFreeLiquidityAfterDebt = -2500;
    r.runwayMonthsWithoutIncome = 3.456;
    r.nonMSIMonthlyCommitments = 1120.84;
    // The alert is found after the fixed heading and between the quotation marks. The words before
    // the heading, those after the closing quote and the blanks inside the quotes must all
    // disappear from the quoted text.
    const QString text = buildAlertSolutionResponse(
        QStringLiteral("Ayuda ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:\n\"  Saldo bajo en débito \" por favor"), c, r, rates);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Analicé a detalle la alerta detectada en tu cuenta:\n> \"Saldo bajo en débito\"\n")));
    // 100 + 300 + 304.17 + 216.67 + 200
    EXPECT_TRUE(text.contains(QStringLiteral("- Tus cargos recurrentes activos son: `Seguro` ($1,200.00 anual, equivale a **$100.00 MXN/mes**), "
                                             "`Predial` ($1,200.00 cuatrimestral, equivale a **$300.00 MXN/mes**), `Café` (**$304.17 MXN/mes**), "
                                             "`Clases` (**$216.67 MXN/mes**), `Luz` (**$200.00 MXN/mes**), que representan **$1,120.84 MXN/mes**")));
    EXPECT_TRUE(text.contains(QStringLiteral("- **`Roja`:** Tu **pago para no generar intereses en este periodo es de $3,000.00 MXN** (fecha límite: día 15)")));
    EXPECT_TRUE(text.contains(QStringLiteral("- **`Verde`:** **No tienes pago exigible en este periodo** (el saldo acumulado de **$800.00 MXN** "
                                             "corresponde a meses futuros o cargos diferidos). Mantén ese respaldo disponible hasta la fecha de corte")));
    EXPECT_TRUE(text.contains(QStringLiteral("- **`Oro`:** Al corriente (nada por pagar).")));
    EXPECT_TRUE(text.contains(QStringLiteral("para cubrir el déficit de **$2,500.00 MXN** sin adquirir deuda cara.")));
    // No account yields and no second account fits: no yield and no transfer.
    EXPECT_TRUE(text.contains(QStringLiteral("Cubre desde **`Cartera Grande`** únicamente los pagos del mes")));
    EXPECT_FALSE(text.contains(QStringLiteral("rendimiento")));
    EXPECT_FALSE(text.contains(QStringLiteral("transfiere")));
    // 3.456 months is shown with one decimal as 3.5.
    EXPECT_TRUE(text.endsWith(QStringLiteral("conservar tu margen libre de **≈ 3.5 meses**.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Escondida")));

    // Without the heading the whole message, trimmed, is taken as the alert. The empty context
    // also checks that each paragraph has a wording for no cards, no accounts and no free money.
    const QString bare = buildAlertSolutionResponse(QStringLiteral("  sin encabezado  "), AIContextData(), OrvikFinancialHealthReport(), rates);
    EXPECT_TRUE(bare.contains(QStringLiteral("> \"sin encabezado\"")));
    EXPECT_TRUE(bare.contains(QStringLiteral("proteger tu saldo.")));
    EXPECT_TRUE(bare.contains(QStringLiteral("**No pidas ningún préstamo.**")));
    EXPECT_TRUE(bare.contains(QStringLiteral("Hoy no debes nada en tarjetas, pero tampoco te queda dinero libre en tus cuentas")));
    EXPECT_FALSE(bare.contains(QStringLiteral("$0.00 MXN")));
}

// The plan keeps the free margin it names only when it shows as more than 0.0 months of
// monthly charges that show in cents.
TEST_F(OrvikFinancialEngineTest, AlertSolutionNamesAFreeMarginOnlyWhenItShows)
{
    // Rows lie on both sides of what one decimal can show: 0.04 would print as 0.0 and is left
    // out, 0.05 prints as 0.1. The last two rows have many months but charges of 0.004 or zero,
    // which show as $0.00, and a number of months measured against nothing would mean nothing.
    const struct {
        double months;
        double monthlyCharges;
        const char* said; // nullptr: the clause is left out
    } cases[] = { { 0, 1000, nullptr }, { 0.04, 1000, nullptr }, { -0.04, 1000, nullptr }, { 0.05, 1000, "0.1" }, { 0.3, 1000, "0.3" },
        { 12, 1000, "12.0" }, { 12, 0.004, nullptr }, { 3500, 0, nullptr } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        // A fresh report for each row keeps all other fields at their defaults, so just the two
        // values from the table can change the ending.
        OrvikFinancialHealthReport r;
        r.runwayMonthsWithoutIncome = c.months;
        r.nonMSIMonthlyCommitments = c.monthlyCharges;
        const QString text = buildAlertSolutionResponse(QStringLiteral("Riesgo"), AIContextData(), r, rates);
        if (c.said)
            EXPECT_TRUE(text.endsWith(QStringLiteral("para no descapitalizarte y conservar tu margen libre de **≈ ")
                + QLatin1String(c.said) + QStringLiteral(" meses**.")))
                << text.toStdString();
        else
            EXPECT_TRUE(text.endsWith(QStringLiteral("Mantén intocable el resto de tu saldo para no descapitalizarte."))) << text.toStdString();
    }
}

// The alert's plan states only what the records hold: an average only over complete months,
// a yield only for an account that has one, a transfer only between two different accounts.
TEST_F(OrvikFinancialEngineTest, AlertSolutionStatesOnlyWhatTheRecordsHold)
{
    // Takes the account by value and returns the changed copy, so the const accounts below can be
    // used with and without a yield in different rows.
    const auto withYield = [](AIAccountDTO a, double rate) {
        a.yieldEnabled = true;
        a.yieldRate = rate;
        return a;
    };
    const AIAccountDTO payroll = account(QStringLiteral("Banco Nómina"), QStringLiteral("Tarjeta de Débito"), 6000);
    const AIAccountDTO cash = account(QStringLiteral("Efectivo"), QStringLiteral("Efectivo"), 200);
    const AIAccountDTO savings = account(QStringLiteral("Ahorro"), QStringLiteral("Cuenta Digital"), 20000);
    // Lies in the unfinished month. A row with this movement alone must speak of what has been
    // spent so far, while adding the one in May gives a single closed month, which is named but
    // still isn't an average.
    const AITransactionDTO thisMonth = movementDto(QStringLiteral("Súper"), QStringLiteral("Gasto"), 1410, mexicoCity(2026, 6, 10));
    const AITransactionDTO lastMonth = movementDto(QStringLiteral("Súper"), QStringLiteral("Gasto"), 900, mexicoCity(2026, 5, 10));
    // Each row lists phrases that must appear and phrases that must not. The second list does the
    // real work, because a sentence about a yield or a transfer reads well even when the records
    // don't support it.
    struct Case {
        const char* name;
        QList<AIAccountDTO> accounts;
        QList<AITransactionDTO> spending;
        QStringList holds;
        QStringList lacks;
    };
    // In the last row the yield is 20000 * 12% / 12 = 200 a month. The second and third rows
    // separate two conditions: a yield on the paying account doesn't make it a savings account,
    // and a savings account without yield is still a source for a transfer.
    const QList<Case> cases {
        { "one paying account, no yield, one unfinished month", { payroll, cash }, { thisMonth },
            { QStringLiteral("este mes llevas **$1,410.00 MXN**"), QStringLiteral("Cubre desde **`Banco Nómina`** únicamente") },
            { QStringLiteral("en promedio"), QStringLiteral("rendimiento"), QStringLiteral("transfiere"), QStringLiteral("fondo principal") } },
        { "the paying account yields alone: still no transfer to itself", { withYield(payroll, 5), cash }, { thisMonth },
            { QStringLiteral("Cubre desde **`Banco Nómina`** únicamente") },
            { QStringLiteral("transfiere a **`Banco Nómina`**"), QStringLiteral("fondo principal en **`Banco Nómina`**") } },
        { "a savings account without yield, one closed month", { payroll, savings }, { thisMonth, lastMonth },
            { QStringLiteral("(que en mayo 2026, el único mes completo con gastos, sumaron **$900.00 MXN**)"),
                QStringLiteral("Conserva tu fondo principal en **`Ahorro`** y transfiere a **`Banco Nómina`**") },
            { QStringLiteral("rendimiento"), QStringLiteral("este mes llevas"), QStringLiteral("en promedio") } },
        { "a savings account with yield", { payroll, withYield(savings, 12) }, { thisMonth },
            { QStringLiteral("fondo principal en **`Ahorro`** produciendo rendimientos (**≈ $200.00 MXN/mes**) y transfiere a **`Banco Nómina`**"),
                QStringLiteral("capital propio generando rendimiento en `Ahorro`") },
            { QStringLiteral("en promedio") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIContextData context;
        context.accounts = c.accounts;
        // The movements are put in both lists, as they are stored records and also count as spent.
        // The recurring series added next goes to the records alone, so it raises the commitments
        // without changing the months' spending.
        context.transactions = c.spending;
        context.spending = c.spending;
        context.transactions.append(series(QStringLiteral("Netflix"), QStringLiteral("Gasto"), 199, QStringLiteral("Mensual")));
        // The report comes from the same context, not from hand-set fields, so this test covers
        // the path from records to finished text.
        const OrvikFinancialHealthReport report = generateHealthReport(context, rates);
        const QString text = buildAlertSolutionResponse(
            QStringLiteral("ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:\n\"Riesgo de liquidez\""), context, report, rates);
        for (const QString& h : c.holds)
            EXPECT_TRUE(text.contains(h)) << h.toStdString() << "\n" << text.toStdString();
        for (const QString& l : c.lacks)
            EXPECT_FALSE(text.contains(l)) << l.toStdString() << "\n" << text.toStdString();
    }
}

// The alert's plan, with its figures and names filled in, and the on-device model's fallback
// plan for an alert are drawn by the app's fonts as they ask.
TEST_F(OrvikFinancialEngineTest, AlertPlansAreDrawnByTheAppsFonts)
{
    // Declared before the service, which is constructed from it, so that the settings are
    // destroyed after it.
    AppSettings settings;
    const ExchangeRateService service { settings };
    // The wording differs with and without a salary, so both variants are generated to bring more
    // of the text, with its symbols, before the font check.
    for (const bool income : { false, true }) {
        SCOPED_TRACE(income ? "with a salary" : "without income");
        AIContextData context = strainedUser();
        if (income)
            context.transactions.append(series(QStringLiteral("Sueldo"), QStringLiteral("Ingreso"), 30000, QStringLiteral("Mensual")));
        const OrvikFinancialHealthReport report = generateHealthReport(context, rates);
        // Two independent builders make an alert plan. The second takes the exchange rate service
        // instead of a table and works without a report, and both must meet the same two
        // conditions.
        const QStringList plans { buildAlertSolutionResponse(QStringLiteral("ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:\n\"Riesgo\""),
                                      context, report, rates),
            buildEmergencyAdviceFallback(context, service) };
        for (const QString& plan : plans) {
            EXPECT_TRUE(plan.contains(QStringLiteral("Hoja de ruta"), Qt::CaseInsensitive));
            // The helper returns the characters that failed, so the assertion is on an empty list
            // and the message prints exactly which ones they were.
            EXPECT_TRUE(testing_support::undrawnCharacters(plan).isEmpty()) << testing_support::undrawnCharacters(plan).join(u' ').toStdString();
        }
    }
}

// The fallback plan for an alert speaks of cards (their debt, their interest, freezing and
// paying them) only to a person who holds one; a hidden card is no card held.
TEST_F(OrvikFinancialEngineTest, TheFallbackPlanGivesCardAdviceOnlyToACardHolder)
{
    AppSettings settings;
    const ExchangeRateService service { settings };
    AIAccountDTO hiddenCard = account(QStringLiteral("Vieja"), QStringLiteral("Tarjeta de Crédito"), 0);
    // The card stays in the account list and is merely marked hidden, which tests that the builder
    // looks at visibility and not just at the presence of a credit card type.
    hiddenCard.isHidden = true;
    const AIAccountDTO debit = account(QStringLiteral("Banco"), QStringLiteral("Tarjeta de Débito"), 5000);
    struct Case {
        const char* name;
        QList<AIAccountDTO> accounts;
        bool card;
    };
    const Case cases[] = {
        { "a debit account only", { debit }, false },
        { "a hidden card beside it", { debit, hiddenCard }, false },
        { "a card with debt", strainedUser().accounts, true },
    };
    // The second dimension decides whether the rent is the sole recurring charge or is joined by a
    // small series of 199, so that both wordings about recurring expenses are checked for card
    // advice.
    for (const bool onlyCommitments : { false, true })
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onlyCommitments ? ", only commitments recurring" : ""));
            AIContextData context = strainedUser();
            // Only the accounts are replaced. The plan and the flight booked on a card remain in
            // the records even in the rows without one, so the plan must not mention cards on the
            // strength of those records either.
            context.accounts = c.accounts;
            if (!onlyCommitments)
                context.transactions.append(series(QStringLiteral("Netflix"), QStringLiteral("Gasto"), 199, QStringLiteral("Mensual")));
            const QString plan = buildEmergencyAdviceFallback(context, service);
            // Case and accents are removed first, so that a capital at the start of a sentence
            // can't hide the word from the search.
            const QString folded = Text::foldingCaseAndDiacritics(plan);
            // Comparing with the expected flag tests both directions: the word must be missing for
            // a person without a visible card and present for one who holds it.
            EXPECT_EQ(folded.contains(QLatin1String("tarjeta")), c.card) << plan.toStdString();
            EXPECT_EQ(plan.contains(QStringLiteral("Deuda en Tarjetas de Crédito")), c.card);
            // Every plan keeps its five sections and its three steps.
            for (const char* heading : { "### 1.", "### 2.", "### 3.", "### 4.", "### 5.", "Días 1 a 30", "Días 31 a 60", "Días 61 a 90" })
                EXPECT_TRUE(plan.contains(QString::fromUtf8(heading))) << heading;
            EXPECT_TRUE(testing_support::undrawnCharacters(plan).isEmpty());
        }
}

// The verified answers say a savings account earns a yield only when it has one.
TEST_F(OrvikFinancialEngineTest, VerifiedAnswersClaimAYieldOnlyForAnAccountThatHasOne)
{
    for (const bool yields : { false, true }) {
        SCOPED_TRACE(yields ? "with a yield" : "without a yield");
        AIContextData context;
        AIAccountDTO savings = account(QStringLiteral("Ahorro"), QStringLiteral("Cuenta Digital"), 20000);
        // The rate of 12 is set in both runs and just the switch changes. A text that looked at
        // the rate alone would claim a yield in the first run and fail.
        savings.yieldEnabled = yields;
        savings.yieldRate = 12;
        context.accounts = { account(QStringLiteral("Banco Nómina"), QStringLiteral("Tarjeta de Débito"), 3000), savings };
        context.transactions = { series(QStringLiteral("Renta"), QStringLiteral("Gasto"), 4000, QStringLiteral("Mensual")) };
        const OrvikFinancialHealthReport report = generateHealthReport(context, rates);
        const QStringList previous = { QStringLiteral("### Lo que debes tener en mente") };
        // These six cover the report's ready-made texts, the worried and the neutral follow-up
        // after an earlier status, and the short and detailed purchase answers, each of which has
        // its own sentence about savings.
        const QStringList texts = { report.verifiedStatusMarkdown, report.verifiedAdviceMarkdown,
            buildTailoredStatusResponse(QStringLiteral("estoy preocupado"), previous, context, report, false, rates),
            buildTailoredStatusResponse(QStringLiteral("¿y luego?"), previous, context, report, false, rates),
            buildPurchaseViabilityResponse(QStringLiteral("un iPhone"), 25000, 1, false, false, false, context, report, rates).markdown,
            buildPurchaseViabilityResponse(QStringLiteral("un iPhone"), 25000, 1, false, false, true, context, report, rates).markdown };
        for (const QString& text : texts) {
            // An equality and not a one-sided check: with the yield switched on each of the six
            // texts has to mention it, so deleting the sentence everywhere would fail too.
            EXPECT_EQ(text.contains(QStringLiteral("rendimiento")), yields) << text.toStdString();
        }
    }
}

// Every answer names only accounts the store holds and never one account as both ends of a
// transfer; without a second account it says what to do without naming one.
TEST_F(OrvikFinancialEngineTest, AnswersNameOnlyTheStoresAccountsAndNeverOneAsBothEnds)
{
    const auto withYield = [](AIAccountDTO a) {
        a.yieldEnabled = true;
        a.yieldRate = 10;
        return a;
    };
    AIAccountDTO card = account(QStringLiteral("Tarjeta Oro"), QStringLiteral("Tarjeta de Crédito"), 0);
    card.debt = 1200;
    const AIAccountDTO payroll = account(QStringLiteral("Banco Nómina"), QStringLiteral("Tarjeta de Débito"), 3000);
    const AIAccountDTO wallet = account(QStringLiteral("Cartera"), QStringLiteral("Efectivo"), 2500);
    const AIAccountDTO piggy = account(QStringLiteral("Guardadito"), QStringLiteral("Cuenta Digital"), 20000);
    const struct {
        const char* name;
        QList<AIAccountDTO> accounts;
    } stores[] = {
        { "one cash account only", { wallet } },
        { "one card only", { card } },
        { "two accounts without yield", { payroll, wallet, card } },
        { "a debit and a digital account without yield", { payroll, piggy } },
        { "the paying account alone yields", { withYield(payroll), wallet } },
        { "a digital account with yield", { payroll, withYield(piggy), card } },
    };
    // Starts with two kinds of account that no store uses as a name. If an answer falls back on
    // such a label for lack of an account, the search below finds it. The loop then adds the names
    // of all stores, so each answer is also checked against the accounts of the others.
    QStringList everyName { QStringLiteral("Cuenta Digital"), QStringLiteral("Débito") };
    for (const auto& store : stores)
        for (const AIAccountDTO& a : store.accounts)
            if (!everyName.contains(a.name))
                everyName.append(a.name);
    const QStringList earlier { QStringLiteral("### Lo que debes tener en mente") };
    // Word stems, so that different forms of the same verb match. They pick out the lines in which
    // money moves and in which two different accounts are to be expected.
    const QRegularExpression transferWords(QStringLiteral("transf|pasa|mover|desde"));
    for (const auto& store : stores) {
        for (const bool income : { false, true }) {
            // A pending amount of 9000 exceeds the 3000 and 2500 in the paying accounts and so
            // brings out the sentences about a shortfall. With 0 the texts take the calm path.
            for (const double pending : { 0.0, 9000.0 }) {
                SCOPED_TRACE(std::string(store.name) + (income ? ", with income" : ", without income")
                    + (pending > 0 ? ", short this month" : ""));
                AIContextData context;
                context.accounts = store.accounts;
                context.pendingExpenseCash = pending;
                context.transactions = { series(QStringLiteral("Renta"), QStringLiteral("Gasto"), 4000, QStringLiteral("Mensual")),
                    movementDto(QStringLiteral("Súper"), QStringLiteral("Gasto"), 900, mexicoCity(2026, 6, 10)) };
                if (income)
                    context.transactions.append(series(QStringLiteral("Sueldo"), QStringLiteral("Ingreso"), 20000, QStringLiteral("Mensual")));
                const OrvikFinancialHealthReport report = generateHealthReport(context, rates);
                // Ten texts are collected for each combination. With six stores, two incomes and
                // two pending amounts this makes 240 answers, so a new sentence that names an
                // account is tried in all of these situations.
                const QStringList answers { report.debitClosingProjection, report.verifiedStatusMarkdown,
                    report.verifiedDetailedStatusMarkdown, report.verifiedAdviceMarkdown,
                    buildTailoredStatusResponse(QStringLiteral("estoy preocupado"), {}, context, report, false, rates),
                    buildTailoredStatusResponse(QStringLiteral("estoy preocupado"), earlier, context, report, false, rates),
                    buildTailoredStatusResponse(QStringLiteral("¿y luego?"), earlier, context, report, false, rates),
                    buildPurchaseViabilityResponse(QStringLiteral("un iPhone"), 25000, 1, false, false, false, context, report, rates).markdown,
                    buildPurchaseViabilityResponse(QStringLiteral("un iPhone"), 25000, 1, false, false, true, context, report, rates).markdown,
                    buildAlertSolutionResponse(QStringLiteral("ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:\n\"Riesgo\""), context, report, rates) };
                QStringList held;
                for (const AIAccountDTO& a : store.accounts)
                    held.append(a.name);
                for (const QString& answer : answers) {
                    // The heading's "Cierre en Débito" names the kind of account, not one.
                    const QString text = QString(answer).remove(QStringLiteral("Cierre en Débito"));
                    for (const QString& name : everyName) {
                        if (!held.contains(name)) {
                            EXPECT_FALSE(text.contains(name)) << name.toStdString() << " in\n" << answer.toStdString();
                        }
                    }
                    // The check goes line by line, since naming the same account in two separate
                    // recommendations is fine; the fault would be one line that takes from and
                    // gives to it.
                    for (const QString& line : text.split(QLatin1Char('\n'))) {
                        if (!line.contains(transferWords))
                            continue;
                        QStringList named;
                        bool repeated = false;
                        for (const QString& name : held) {
                            if (line.contains(name))
                                named.append(name);
                            repeated = repeated || line.count(name) > 1;
                        }
                        // Repeating a name is acceptable when a second account stands in the same
                        // line, as in a sentence that names the source, the target and the
                        // target's balance. A repeated name with no other held account beside it
                        // means that both ends are the same.
                        EXPECT_FALSE(repeated && named.size() == 1) << "one account as both ends in\n" << line.toStdString();
                    }
                }
            }
        }
    }
}

TEST_F(OrvikFinancialEngineTest, AppHelpAnswersByTheQuestionsWords)
{
    // Pairs that share words show which rule comes first. Registering a recurring expense gets the
    // instructions while asking what a fixed one is gets the definition, an expense made with a
    // card is about the expense, and icon or color questions go to the account or, without an
    // account word, to the category.
    const struct {
        const char* question;
        // Position in the list of openings below, counted from 1. An empty question and one that
        // matches no topic both give 15, the general list of functions.
        int answer;
    } cases[] = {
        { "¿Cómo registro un gasto recurrente?", 1 },
        { "¿Qué es un gasto fijo?", 7 },
        { "Agregar un gasto con mi tarjeta", 1 },
        { "¿Cómo agrego una cuenta de débito?", 2 },
        { "Quiero cambiar el ícono de mi tarjeta", 3 },
        { "¿Cómo cambio el color de Comida?", 4 },
        { "¿Cómo edito mi tarjeta de crédito?", 6 },
        { "¿Cómo modifico una categoría?", 5 },
        { "¿Qué es una tarjeta de crédito?", 6 },
        { "¿Cómo creo una nueva categoría?", 15 },
        { "mis metas", 9 },
        { "¿QUÉ ES UN PRESUPUESTO?", 8 },
        { "", 15 },
        { "¿Qué es el modo simulación?", 11 },
        { "configurar Wallet", 12 },
        { "tengo un descuadre", 13 },
        { "escanear un recibo", 14 },
        { "¿Qué significa dinero en mano?", 10 },
    };
    // Just the opening of each help text is kept, enough to tell the answers apart while leaving
    // the rest free to change. The order must match the numbers in the table above.
    const QString openings[] = { QStringLiteral("Para registrar un **movimiento"), QStringLiteral("Para agregar una **nueva cuenta"),
        QStringLiteral("Para **editar el ícono o color de una cuenta"), QStringLiteral("Para **editar el ícono o color de una categoría"),
        QStringLiteral("Para **editar una categoría"), QStringLiteral("Para **editar una cuenta o tarjeta"),
        QStringLiteral("**¿Qué es un Movimiento Recurrente"), QStringLiteral("**¿Qué es un Presupuesto"),
        QStringLiteral("**¿Qué es un Objetivo de Ahorro"), QStringLiteral("En la pantalla de **Inicio** de Cofrelo"),
        QStringLiteral("El **Modo Simulación**"), QStringLiteral("Para registrar tus compras automáticamente"),
        QStringLiteral("**Detectar y ajustar desfases"), QStringLiteral("**Escanear Tickets"), QStringLiteral("Aquí tienes las funciones principales") };
    for (const auto& k : cases)
        EXPECT_TRUE(buildAppHelpResponse(QString::fromUtf8(k.question)).startsWith(openings[k.answer - 1])) << k.question;
    // A single word with neither a question nor a verb is enough to reach an answer. The ending is
    // checked here because the table covers only beginnings.
    EXPECT_TRUE(buildAppHelpResponse(QStringLiteral("recurrente")).endsWith(QStringLiteral("y lo dejaré programado.")));
}

// The help says what exists on this computer: the capture runs from the shortcuts host; no
// answer sends the person to a phone's app or its wallet.
TEST(OrvikFinancialEngine, AppHelpNamesOnlyWhatThisComputerHas)
{
    using OrvikFinancialEngine::buildAppHelpResponse;
    // This test doesn't use the fixture, so neither the language nor the clock is set for it. Some
    // of the questions contain the phone terms themselves, which shows that the answer doesn't
    // repeat them from the question.
    const char* questions[] = { "¿cómo registro mis compras con apple pay?", "configurar un atajo", "¿cómo registro un gasto?",
        "¿qué puedes hacer?", "escanear un recibo", "configurar Wallet" };
    const char* phoneOnly[] = { "iPhone", "Apple Pay", "Atajos (Shortcuts)", "Wallet", "app **Atajos" };
    for (const char* question : questions) {
        const QString answer = buildAppHelpResponse(QString::fromUtf8(question));
        for (const char* name : phoneOnly)
            EXPECT_FALSE(answer.contains(QString::fromUtf8(name))) << question << " names " << name;
    }
    // The command has to appear exactly as it is typed, with the full identifier, since a person
    // copies it from the answer. It is expected both when asking about shortcuts and when simply
    // asking how to record an expense.
    for (const char* question : { "configurar un atajo", "¿cómo registro un gasto?" })
        EXPECT_TRUE(buildAppHelpResponse(QString::fromUtf8(question)).contains(QStringLiteral("cofrelo-shortcuts run RegistrarGastoInteligenteIntent")))
            << question;
}

} // namespace

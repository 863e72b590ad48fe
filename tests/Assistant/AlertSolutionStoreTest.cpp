/*
 * Writes accounts, series and movements into a store under a pinned clock, builds the assistant's
 * Spanish texts from them and checks which phrases appear and which must not. The path is the same
 * throughout: the setup is saved, the records are fetched into a context, a health report is
 * generated from that context, and the text is built from both. Each test walks a table of cases,
 * and the cases of one test share a store, so every loop clears what the previous case left before
 * it writes its own records. The expectations are exact Spanish phrases with their figures, so a
 * change of wording in the answers shows up here as well as a change of arithmetic.
 */
#include "Engine/StoreFixture.h"

#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/EmergencyAdviceFallback.h"
#include "Assistant/FinanceAIService.h"
#include "Assistant/OrvikFinancialAnswers.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/RiskAnalysis.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Platform/AppSettings.h"
#include "Support/TestLanguage.h"

namespace {

// The alert's plan over a real store, as the assistant builds it: now is 2027-01-01 12:00 in
// Mexico City, so December 2026 is the last closed month. "Banco Nómina" (debit, 3,000) and
// "Efectivo" (cash, 500) hold the money at hand.
class AlertSolutionStoreTest : public StoreTest {
protected:
    // The clock and language members are already constructed when this body runs, so both accounts
    // are created under the pinned date. The two balances add up to the 3,500.00 of real liquidity
    // that many expected phrases quote; changing either one means recalculating those figures.
    AlertSolutionStoreTest()
    {
        // The expected phrases are Spanish, so the language is set here and does not depend on the
        // machine that runs the tests.
        appLanguage.setLanguage(AppLanguage::Spanish);
        banco = account(QStringLiteral("Banco Nómina"), AccountType::debit, 3000);
        efectivo = account(QStringLiteral("Efectivo"), AccountType::cash, 500);
    }
    // Puts the language back to the system's, so that the Spanish set for this test does not carry
    // over to a later one.
    ~AlertSolutionStoreTest() override { appLanguage.setLanguage(AppLanguage::System); }

    // Returns the alert's plan for the records the current case has written. It can be called
    // again after the records change, because context and report are built anew on each call.
    QString answer()
    {
        // Comes before the fetch, so that the context is built from the finished setup of the
        // case.
        saveSetup();
        const AIContextData context = AssistantContextBuilder::buildAIContextData(
            engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt);
        // Left empty: no case here supplies an exchange rate, and the context is requested in MXN,
        // the currency of the expected figures.
        const ExchangeRateService::Table rates;
        const OrvikFinancialHealthReport report = OrvikFinancialEngine::generateHealthReport(context, rates);
        return OrvikFinancialEngine::buildAlertSolutionResponse(
            QStringLiteral("ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:\n\"Riesgo de liquidez\""), context, report, rates);
    }
    // Every other verified answer of the local engine over the store, by name, and the texts
    // the models are given.
    std::vector<std::pair<const char*, QString>> verifiedAnswers()
    {
        using namespace OrvikFinancialEngine;
        // One save, one context and one report serve all the texts below, so differences between
        // them come from the builders and not from the data.
        saveSetup();
        const AIContextData c = AssistantContextBuilder::buildAIContextData(
            engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt);
        const ExchangeRateService::Table rates;
        const OrvikFinancialHealthReport r = generateHealthReport(c, rates);
        // Stands for an earlier message of the conversation. The worried question is asked once
        // with no history and once with this heading as history, which gives the two wordings the
        // tests tell apart.
        const QStringList earlier { QStringLiteral("### Lo que debes tener en mente") };
        const QString laptop = QStringLiteral("una laptop");
        SessionEntityRegistry registry;
        // The names are part of the tests: cases look up their required phrases by exact name, and
        // a name that starts with "model" marks a text written for a model, which is excused from
        // the checks meant for a person's answers. Rename an entry here and in the cases together.
        // The names are string literals, so the pointers stay valid after the return.
        return {
            { "status", r.verifiedStatusMarkdown },
            { "detailed status", r.verifiedDetailedStatusMarkdown },
            { "advice", r.verifiedAdviceMarkdown },
            { "worried", buildTailoredStatusResponse(QStringLiteral("¿Debo preocuparme?"), {}, c, r, false, rates) },
            { "worried follow-up", buildTailoredStatusResponse(QStringLiteral("¿Debo preocuparme?"), earlier, c, r, false, rates) },
            { "purchase", buildPurchaseViabilityResponse(laptop, 12000.0, 1, false, true, false, c, r, rates).markdown },
            { "detailed purchase", buildPurchaseViabilityResponse(laptop, 12000.0, 1, false, true, true, c, r, rates).markdown },
            { "monthly spending", buildMonthlySpendingResponse(c, r, rates) },
            { "alert", buildAlertSolutionResponse(QStringLiteral("ALERTA FINANCIERA DETECTADA EN MIS CUENTAS:\n\"Riesgo de liquidez\""), c, r, rates) },
            { "model instructions", r.systemInstructions },
            { "model context", FinanceAIService::buildGeminiRichContext(QStringLiteral("¿cómo voy?"), &c, &r, registry, {}) },
        };
    }
    // The pay goes into the debit account: the sixth argument of series, where the expenses pass
    // their paying account, is null, and the seventh is the destination. The series is returned so
    // that a case can pause it or give it an end date.
    FinanceTransaction* salary(double amount, Date firstPayDay, RecurrenceFrequency frequency = RecurrenceFrequency::monthly)
    {
        FinanceTransaction* s = series(QStringLiteral("Sueldo"), amount, firstPayDay, TransactionType::income, frequency, nullptr, banco);
        // A pay day that has arrived, such as 2027-01-01, thus still waits for its confirmation.
        // That lets a case have a registered salary whose money is not yet in the balance.
        s->requiresManualConfirmation = true;
        return s;
    }
    // First due two days after the pinned now, so it is pending this month and has not touched the
    // balance. Two expected figures follow from it: 3,500 free over 12,000 a month is 0.29, shown
    // as 0.3 months, and 12,000 due against the 3,000 in the paying account leaves 9,000 short.
    // The 500 in cash does not reduce that shortfall.
    void rent() { series(QStringLiteral("Renta"), 12000, at(2027, 1, 3), TransactionType::expense, RecurrenceFrequency::monthly, banco); }
    // Due on the same day as the rent but small enough for the 3,000 in the paying account, so
    // alone it gives a month that is covered. It is also the service that can be paused, next to a
    // rent that cannot.
    void internet() { series(QStringLiteral("Internet"), 500, at(2027, 1, 3), TransactionType::expense, RecurrenceFrequency::monthly, banco); }
    // Opens a new card on each call and charges it with a purchase already made in December, so
    // the amount is owed now. Loops that use it must remove the credit accounts between cases, or
    // the debts of earlier cases would add up.
    void cardDebt(double amount)
    {
        FinanceAccount* oro = account(QStringLiteral("Tarjeta Oro"), AccountType::credit);
        movement(QStringLiteral("Pantalla"), amount, at(2026, 12, 20, 12), TransactionType::expense, oro);
    }
    // A single, non-recurring expense that leaves the debit account at once: spending 2,046 takes
    // its balance from 3,000 to 954.
    void spend(double amount, Date date) { movement(QStringLiteral("Súper"), amount, date, TransactionType::expense, banco); }

    testing_support::TestLanguage appLanguage;
    // As members, the language and the clock are in force before the constructor's body and until
    // after the destructor's. The hour matters too: spending dated 09:00 on this day is already in
    // the past.
    testing_support::PinnedClock newYear { at(2027, 1, 1, 12), QStringLiteral("America/Mexico_City") };
    // Both accounts are set by the constructor and stay in the store for the whole test. The
    // clean-up loops spare them, since the helpers above go on using these pointers from case to
    // case.
    FinanceAccount* banco = nullptr;
    FinanceAccount* efectivo = nullptr;
};

// Looks for plain, case-sensitive substrings. The checks are EXPECT and not ASSERT, so one run
// reports every phrase that is wrong, each with the whole text beside it. Do not pass an empty
// string: a text contains it by definition, so it would check nothing in holds and would fail in
// lacks.
void expectHoldsAndLacks(const QString& text, const QStringList& holds, const QStringList& lacks)
{
    for (const QString& h : holds)
        EXPECT_TRUE(text.contains(h)) << "missing: " << h.toStdString() << "\n" << text.toStdString();
    for (const QString& l : lacks)
        EXPECT_FALSE(text.contains(l)) << "unexpected: " << l.toStdString() << "\n" << text.toStdString();
}

} // namespace

// A registered income series is income, also before its first pay day has been confirmed; a
// paused or ended one is not.
TEST_F(AlertSolutionStoreTest, ARegisteredIncomeSeriesIsTheIncomeThePlanWaitsFor)
{
    const QString noIncome = QStringLiteral("hasta que registres una fuente de ingreso fijo activa");
    // One figure serves all the cases that count: 30,000 once a month, or 15,000 twice a month,
    // which is 2 x 15,000 = 30,000.
    const QString income = QStringLiteral("mientras tu ingreso fijo de **$30,000.00 MXN/mes** repone tu flujo mensual");
    struct Case {
        const char* name;
        std::function<void()> records;
        bool counts;
    };
    // The lambdas only describe the records; they run inside the loop, after the store has been
    // cleared. The ended salary began in June 2026 and stopped on 31 December, the day before the
    // pinned now, so it has a past but no longer counts.
    const std::vector<Case> cases {
        { "no income series", [] {}, false },
        { "a monthly salary whose first pay day is ahead", [this] { salary(30000, at(2027, 1, 15)); }, true },
        { "a salary due today, waiting for its confirmation", [this] { salary(30000, at(2027, 1, 1)); }, true },
        { "a salary paid twice a month", [this] { salary(15000, at(2027, 1, 15), RecurrenceFrequency::semiMonthly); },
            true },
        { "a paused salary", [this] { salary(30000, at(2027, 1, 15))->isActive = false; }, false },
        { "a salary that ended", [this] { salary(30000, at(2026, 6, 15))->endDate = at(2026, 12, 31); },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is built once per test, not once per case. Without this a salary from one
        // case would still be income in the next.
        for (FinanceTransaction* t : all())
            ctx().remove(t);
        // Present in every case, so that the income series is the only thing that varies between
        // them.
        rent();
        c.records();
        const QString text = answer();
        // Without income the forbidden phrase is just the opening of the income clause, so the
        // clause fails with whatever amount it carries.
        if (c.counts)
            expectHoldsAndLacks(text, { income }, { noIncome });
        else
            expectHoldsAndLacks(text, { noIncome }, { QStringLiteral("mientras tu ingreso fijo") });
        // The alert the plan answers reads the same income.
        QStringList alerts;
        // The analysis reads the store itself instead of the context behind the plan, so this
        // compares two separate readings of the same records. The messages are joined because it
        // does not matter which alert carries the phrase: it must be there without income and
        // absent with it.
        for (const LiquidityAlert& alert : FinancialRiskAnalysisEngine::analyzeStore(engine, ctx(), QStringLiteral("MXN")))
            alerts.append(alert.message);
        EXPECT_EQ(alerts.join(u'\n').contains(QStringLiteral("Al no registrar ingresos")), !c.counts) << alerts.join(u'\n').toStdString();
    }
}

// Spending is called an average only over two or more closed months; one closed month is
// named, and without any the month so far is "este mes".
TEST_F(AlertSolutionStoreTest, AnAverageSpansTwoOrMoreClosedMonths)
{
    struct Case {
        const char* name;
        QList<std::pair<double, Date>> spending;
        QString holds; // the figure as said, after the opening that depends on the fixed charges
        QStringList lacks;
    };
    // Shared by two cases and also compared further down, where it marks the cases that need the
    // month named in the opening of the clause.
    const QString oneMonth = QStringLiteral("en diciembre 2026, el único mes completo con gastos, sumaron **$2,046.00 MXN**)");
    // The average divides by the months that had spending: 1,000 and 2,046 give 3,046 / 2 =
    // 1,523.00, also for October and December, where the empty November between them is not
    // counted. The 300 of January never enters a closed month's figure. The January case cannot
    // forbid the bare stem "promedi", because its own expected phrase says there is no "promedio"
    // yet, so it forbids the longer forms.
    const QList<Case> cases {
        { "December alone", { { 2046, at(2026, 12, 10, 12) } }, oneMonth, { QStringLiteral("promedi") } },
        { "December alone, and some of January", { { 2046, at(2026, 12, 10, 12) }, { 300, at(2027, 1, 1, 9) } }, oneMonth,
            { QStringLiteral("promedi"), QStringLiteral("este mes") } },
        { "November and December", { { 1000, at(2026, 11, 5, 12) }, { 2046, at(2026, 12, 10, 12) } },
            QStringLiteral("promedi"), { QStringLiteral("único mes"), QStringLiteral("este mes") } },
        { "October and December", { { 1000, at(2026, 10, 5, 12) }, { 2046, at(2026, 12, 10, 12) } },
            QStringLiteral("**$1,523.00 MXN/mes**)"), { QStringLiteral("único mes"), QStringLiteral("este mes") } },
        { "only January so far", { { 300, at(2027, 1, 1, 9) } },
            QStringLiteral("(este mes llevas **$300.00 MXN**; aún no hay meses completos para sacar un promedio)"),
            { QStringLiteral("en promedio"), QStringLiteral("promedian"), QStringLiteral("sumaron") } },
        { "no spending at all", {}, QString(),
            { QStringLiteral("promedi"), QStringLiteral("sumaron"), QStringLiteral("llevas"), QStringLiteral("$0.00 MXN/mes") } },
    };
    // Every case runs twice, since the plan words its spending clause differently when there are
    // fixed charges. The figures must come out the same both ways: the rent is a recurring charge
    // and stays out of the average.
    for (const bool fixedCharges : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fixedCharges ? ", with a rent" : ", without fixed charges"));
            for (FinanceTransaction* t : all())
                ctx().remove(t);
            if (fixedCharges)
                rent();
            for (const auto& [amount, date] : c.spending)
                spend(amount, date);
            const QString text = answer();
            QStringList holds;
            // The case without spending has no figure to look for; its expectation is added below.
            if (!c.holds.isEmpty())
                holds.append(c.holds);
            // The table holds only the stem for this case, because the full clause depends on the
            // rent. Here it is completed, with the average of 1,523.00 in both wordings.
            if (QString(c.name).startsWith(QLatin1String("November")))
                holds.append(fixedCharges ? QStringLiteral("(que hoy suman en promedio **$1,523.00 MXN/mes**)")
                                          : QStringLiteral("(actualmente promedian **$1,523.00 MXN/mes**)"));
            if (c.holds == oneMonth)
                holds.append(fixedCharges ? QStringLiteral("gastos sueltos no recurrentes (que en diciembre 2026")
                                          : QStringLiteral("gastos variables del día a día (en diciembre 2026"));
            // With no spending the whole parenthesis must go, not just its number. The phrase
            // therefore runs on into what follows, " Con eso" or the line break, and would not
            // match if anything were left between.
            if (c.spending.isEmpty())
                holds.append(fixedCharges ? QStringLiteral("gastos sueltos no recurrentes. Con eso")
                                          : QStringLiteral("gastos variables del día a día.\n"));
            expectHoldsAndLacks(text, holds, c.lacks);
        }
    }
}

// A figure that would read $0.00 or 0.0 months is left out with its clause; the same clause
// with a figure is kept. Rent is a commitment: only services are told to be paused.
TEST_F(AlertSolutionStoreTest, FiguresThatRoundToNothingAreLeftOut)
{
    // The opening of the advice to pause services. The rent alone must not bring it out; the rent
    // with the internet must.
    const QString pause = QStringLiteral("Pausa temporalmente las suscripciones");
    struct Case {
        const char* name;
        std::function<void()> records;
        QStringList holds;
        QStringList lacks;
    };
    // Each case brings one figure to nothing, or keeps it just above. With the rent alone, 3,500 /
    // 12,000 = 0.29 is still shown as 0.3 months, so that clause stays while the card and
    // instalment clauses disappear.
    const std::vector<Case> cases {
        { "card debt takes all the free money",
            [this] {
                FinanceAccount* oro = account(QStringLiteral("Tarjeta Oro"), AccountType::credit);
                oro->statementDay = 5;
                oro->paymentDay = 25;
                // Exactly the 3,000 + 500 at hand, so the free money is zero while the real
                // liquidity is not. The text must then say that it just covers the debt, without
                // quoting a margin.
                movement(QStringLiteral("Pantalla"), 3500, at(2026, 12, 20, 12), TransactionType::expense, oro);
                rent();
            },
            { QStringLiteral("cubrir cada corte puntual sin pagar intereses."), QStringLiteral("(**$12,000.00 MXN/mes** de cargos directos)"),
                QStringLiteral("Hoy tu **Liquidez Real ($3,500.00 MXN)** alcanza justo para tus compromisos en tarjetas (**$3,500.00 MXN**) y "
                               "no te deja dinero libre") },
            { QStringLiteral("margen libre"), QStringLiteral("MSI activos"), QStringLiteral("te deja **") } },
        { "nothing at hand and no card debt",
            [this] {
                // This and the next movement empty both accounts, 3,000 from the debit one and 500
                // from the cash, without creating any debt. Owing nothing and having nothing free
                // are then both true.
                spend(3000, at(2026, 12, 10, 12));
                movement(QStringLiteral("Comida"), 500, at(2026, 12, 11, 12), TransactionType::expense, efectivo);
            },
            { QStringLiteral("Hoy no debes nada en tarjetas, pero tampoco te queda dinero libre en tus cuentas") },
            { QStringLiteral("te deja **"), QStringLiteral("capital propio") } },
        { "a margin of a few tenths of a month", [this] { rent(); },
            { QStringLiteral("Mantén intocable el resto de tu saldo para no descapitalizarte y conservar tu margen libre de **≈ 0.3 meses**."),
                QStringLiteral("hoy no debes nada en tarjetas y tu **Liquidez Real** te deja **$3,500.00 MXN** libres") },
            { QStringLiteral("MSI activos"), QStringLiteral("compromisos en tarjetas (") } },
        { "an instalment plan on a card",
            [this] {
                rent();
                FinanceAccount* oro = account(QStringLiteral("Tarjeta Oro"), AccountType::credit);
                auto* plan = movement(QStringLiteral("Sala"), 6000, at(2026, 12, 8, 12), TransactionType::expense, oro);
                // Turns the purchase into a plan of six payments: 6,000 / 6 = 1,000.00 a month,
                // the figure expected in the instalment clause.
                plan->installments = 6;
            },
            { QStringLiteral("(además de tus MSI activos por **$1,000.00 MXN/mes**)") }, {} },
        { "no fixed charge", [this] { spend(2046, at(2026, 12, 10, 12)); },
            { QStringLiteral("Cubre desde **`Banco Nómina`** únicamente los pagos del mes y conserva intacto el resto de tu saldo.") },
            { QStringLiteral("de cargos directos") } },
        { "the rent alone", [this] { rent(); },
            { QStringLiteral("`Renta` (**$12,000.00 MXN/mes**)"), QStringLiteral("no servicios que puedas pausar") }, { pause } },
        { "the rent and the internet", [this] { rent(); internet(); }, { pause }, { QStringLiteral("no servicios que puedas pausar") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (FinanceTransaction* t : all())
            ctx().remove(t);
        // Some cases open their own card, and one left over would give the next case a card it
        // does not describe. The movements are removed first, so none is left on a card that goes.
        for (FinanceAccount* a : allAccounts())
            if (a->type() == AccountType::credit)
                ctx().remove(a);
        c.records();
        const QString text = answer();
        QStringList lacks = c.lacks;
        // Ways of writing a zero that no case may show. The leading "$" or "≈" keeps them from
        // matching inside larger figures: "$12,000.00 MXN/mes" does not contain "$0.00 MXN/mes".
        lacks << QStringLiteral("$0.00 MXN/mes") << QStringLiteral("≈ 0.0") << QStringLiteral("≈ $0.00") << QStringLiteral("$0.00 MXN**")
              << QStringLiteral("$0.00 de intereses");
        expectHoldsAndLacks(text, c.holds, lacks);
    }
}

// The other verified answers, and the texts the models read, hold to the same rules: spending
// is an average only over two or more closed months (one is named), a figure that shows as
// nothing is left out with its clause, and a registered income series is income.
TEST_F(AlertSolutionStoreTest, TheVerifiedAnswersStateOnlyWhatTheRecordsHold)
{
    struct Case {
        const char* name;
        std::function<void()> records;
        QStringList lacks; // in every text
        QStringList answerLacks; // in the answers a person reads
        std::map<std::string, QStringList> holds; // by answer
    };
    // Phrases that deny a fixed income. The cases with a registered salary forbid them in every
    // text, including those the models read, even while the salary waits for its first
    // confirmation.
    const QStringList noIncome { QStringLiteral("no tienes un ingreso fijo activo"), QStringLiteral("sin un ingreso fijo"),
        QStringLiteral("SIN SUELDO FIJO"), QStringLiteral("ingresos fijos planeados (") };
    // Each case lists what no text may say, what a person's answers may not say, and what
    // particular answers must say. The last list is keyed by the names from verifiedAnswers, so a
    // key has to be spelled exactly as there.
    const std::vector<Case> cases {
        { "December alone",
            [this] {
                rent();
                spend(2046, at(2026, 12, 10, 12));
            },
            { QStringLiteral("en promedio"), QStringLiteral("un promedio de"), QStringLiteral("Promedio gasto"),
                QStringLiteral("Promedio Histórico"), QStringLiteral("recurrentes promedio"), QStringLiteral("promedian") },
            {},
            { { "monthly spending",
                  { QStringLiteral("en diciembre 2026, el único mes completo con gastos de los últimos 3, tuviste **$2,046.00 MXN en gastos "
                                   "no recurrentes**") } },
                { "model instructions",
                    { QStringLiteral("no recurrentes de diciembre 2026, el único mes completo con gastos; aún no hay dos meses completos") } },
                { "model context", { QStringLiteral("diciembre 2026 es el único mes cerrado con gastos") } } } },
        { "November and December",
            [this] {
                // The same 3,046 / 2 = 1,523.00 has to reach the answer a person reads and both
                // model texts, so that a model does not work from another figure.
                rent();
                spend(1000, at(2026, 11, 5, 12));
                spend(2046, at(2026, 12, 10, 12));
            },
            { QStringLiteral("único mes") }, {},
            { { "monthly spending", { QStringLiteral("un promedio de **$1,523.00 MXN/mes en gastos no recurrentes**") } },
                { "model instructions", { QStringLiteral("No recurrentes promedio: $1,523.00 MXN/mes") } },
                { "model context", { QStringLiteral("Gasto variable/no recurrente promedio: $1,523.00 MXN/mes") } } } },
        { "card debt takes all the free money",
            [this] {
                // The debt of 3,500 uses up the 3,500 at hand, so the free money and the months it
                // would last are both zero. The answers must put that in words instead of printing
                // a zero margin beside the 12,000 of monthly obligations.
                rent();
                FinanceAccount* oro = account(QStringLiteral("Tarjeta Oro"), AccountType::credit);
                movement(QStringLiteral("Pantalla"), 3500, at(2026, 12, 20, 12), TransactionType::expense, oro);
            },
            { QStringLiteral("0.0 meses") },
            { QStringLiteral("de margen libre)"), QStringLiteral("colchón de"), QStringLiteral("margen libre real de"),
                QStringLiteral("$0.00 MXN/mes"), QStringLiteral("~$0.00") },
            { { "detailed purchase",
                  { QStringLiteral("**No te queda Liquidez Neta Libre:** tu deuda en tarjetas de crédito (**$3,500.00 MXN**) se lleva toda "
                                   "tu Liquidez Real bruta (**$3,500.00 MXN**)"),
                      QStringLiteral("**No tienes margen de supervivencia:** Sin dinero libre tras deudas no cubres ni un mes de tus "
                                     "obligaciones básicas (**$12,000.00 MXN/mes**).") } },
                { "status", { QStringLiteral("para cubrir tus tarjetas de crédito.\n") } },
                { "detailed status",
                    { QStringLiteral("lo que no te deja **Liquidez Neta Libre** tras tus deudas."),
                        QStringLiteral("- **Liquidez Neta Libre tras Deudas:** No te queda nada realmente libre tras descontar los "
                                       "**$3,500.00 MXN** comprometidos"),
                        QStringLiteral("### 2. Deudas en Tarjetas y Cargos Futuros ($3,500.00 MXN)") } },
                { "alert", { QStringLiteral("no te deja dinero libre") } } } },
        // The rent of 12,000 due this month is more than the 3,000 in the paying account.
        { "a margin of a few tenths of a month, in a month that closes short",
            [this] { rent(); },
            { QStringLiteral("0.0 meses") },
            { QStringLiteral("$0.00 MXN/mes"), QStringLiteral("~$0.00"), QStringLiteral("comprometidos en tarjetas de crédito, lo que deja"),
                QStringLiteral("flujo neto de este mes es de **$0.00"), QStringLiteral("comprometida para cubrir tus tarjetas"),
                QStringLiteral("comprometida para responder por tus tarjetas"), QStringLiteral("te cubre este mes"),
                QStringLiteral("están cubiertos"), QStringLiteral("No tienes una urgencia inmediata"), QStringLiteral("no tienes que alarmarte"),
                QStringLiteral("compromisos futuros en tarjeta"), QStringLiteral("respalde tus tarjetas"), QStringLiteral("respalda tus tarjetas"),
                QStringLiteral("reservado para tus tarjetas") },
            { { "status",
                  { QStringLiteral("sale de tu saldo. Tu dinero libre te da un colchón de **alrededor de 0.3 meses**"),
                      QStringLiteral("Te faltan **$9,000.00 MXN** para cubrir los pagos pendientes de este mes") } },
                { "advice",
                    { QStringLiteral("(alrededor de **0.3 meses** de margen libre)"),
                        QStringLiteral("Porque este mes te faltan **$9,000.00 MXN** para tus pagos pendientes y, al no tener un ingreso fijo "
                                       "activo, mantener") } },
                { "worried",
                    { QStringLiteral("margen libre real de **alrededor de 0.3 meses**"),
                        QStringLiteral("**Este mes te faltan $9,000.00 MXN para tus pagos pendientes") } },
                { "worried follow-up",
                    { QStringLiteral("Te faltan **$9,000.00 MXN** para cubrir tus pagos pendientes de este mes"),
                        QStringLiteral("ni toques tus ahorros") } },
                { "alert", { QStringLiteral("Mantén intocable el resto de tu saldo para no descapitalizarte") } },
                { "detailed status", { QStringLiteral("por lo que cerrarás el mes con **-$9,000.00 MXN** en Banco Nómina") } },
                { "detailed purchase",
                    { QStringLiteral("**Tu Liquidez Neta Libre real es de $3,500.00 MXN:** no tienes deuda en tarjetas de crédito"),
                        QStringLiteral("**Solo cuentas con ~0.3 meses de margen de supervivencia:**") } } } },
        { "no fixed charges: no span of months",
            [this] { spend(2046, at(2026, 12, 10, 12)); },
            { QStringLiteral("3500.0"), QStringLiteral("3,500.0") },
            { QStringLiteral("meses de margen"), QStringLiteral("colchón de"), QStringLiteral("margen libre real"),
                QStringLiteral("comprometida para cubrir tus tarjetas"), QStringLiteral("comprometida para responder por tus tarjetas"),
                QStringLiteral("respalde tus tarjetas"), QStringLiteral("respalda tus tarjetas"), QStringLiteral("reservado para tus tarjetas") },
            { { "status", { QStringLiteral("- **Tu margen depende solo de tus ahorros:** No debes nada en tarjetas de crédito, pero sin un "
                                           "ingreso fijo cada gasto sale de tu saldo.\n") } },
                { "worried", { QStringLiteral("2. **Tu dinero libre es todo tu saldo, pero no se repone:** No debes nada en tarjetas de "
                                              "crédito; sin un ingreso fijo, cada gasto lo reduce.\n") } },
                { "detailed status",
                    { QStringLiteral("### 2. Deudas en Tarjetas y Cargos Futuros\n- Sin deudas en tarjetas de crédito."),
                        QStringLiteral("### 3. Compromisos Mensuales y Cierre en Débito\n- Sin compromisos fijos ni MSI activos.\n- **Situación "
                                       "en Banco Nómina ($954.00 MXN):** Este mes ya no te quedan pagos por cubrir, así que cerrarás el "
                                       "mes con **$954.00 MXN** en Banco Nómina."),
                        QStringLiteral("No debes nada en tarjetas de crédito, así que toda tu Liquidez Real está libre.") } },
                { "monthly spending",
                    { QStringLiteral("1. **No tienes gastos recurrentes comprometidos**"),
                        QStringLiteral("3. **En el mes actual (enero 2027) aún no llevas gastos registrados.**") } } } },
        { "a salary waiting for its first confirmation",
            [this] {
                // The salary is due today but unconfirmed, so the balance is still 3,000 against a
                // rent of 12,000. The status has to state both facts: there is a fixed income, and
                // the balance falls short this month.
                rent();
                salary(30000, at(2027, 1, 1));
            },
            noIncome, { QStringLiteral("bajo control") },
            { { "status", { QStringLiteral("**Tienes un ingreso fijo, pero este mes tu saldo no alcanza para todos tus pagos.**") } },
                { "model context", { QStringLiteral("Ingreso Fijo Activo Registrado: $30,000.00 MXN/mes") } } } },
        { "a salary, and a month the paying account covers",
            [this] {
                // The counterpart of the short month: 500 due against 3,000 in the paying account,
                // no card debt and a salary ahead. Only here is the status required to call the
                // finances stable, with the whole 3,500 free.
                internet();
                salary(30000, at(2027, 1, 15));
            },
            noIncome, {},
            { { "status",
                { QStringLiteral("**Tus finanzas están estables y bajo control**"),
                    QStringLiteral("conservas un colchón sano de **$3,500.00 MXN** completamente libres") } } } },
        { "a salary, and card debt that takes all the free money",
            [this] {
                // A fixed income alone must not bring out the reassuring wording. The card takes
                // all 3,500 at hand, so the status admits the income and still says that nothing
                // is free.
                rent();
                salary(30000, at(2027, 1, 15));
                cardDebt(3500);
            },
            noIncome,
            { QStringLiteral("bajo control"), QStringLiteral("sano"), QStringLiteral("excedente"), QStringLiteral("te deja **") },
            { { "status",
                  { QStringLiteral("**Tienes un ingreso fijo, pero hoy no te queda dinero libre.**"),
                      QStringLiteral("- **No te queda colchón libre:** Lo que debes en tus tarjetas de crédito (**$3,500.00 MXN**) se lleva "
                                     "toda tu liquidez real (**$3,500.00 MXN**)") } },
                { "detailed status", { QStringLiteral("y **ninguna Liquidez Neta Libre** tras tus deudas.") } },
                { "advice", { QStringLiteral("Porque hoy no te queda dinero libre") } } } },
        { "a salary, no fixed charges and some spending this month",
            [this] {
                // With no fixed charge there is no monthly commitment to measure the purchase
                // against. The 300 spent this morning leaves 3,500 - 300 = 3,200 free, the figure
                // the purchase answer must quote.
                salary(30000, at(2027, 1, 15));
                spend(300, at(2027, 1, 1, 9));
            },
            noIncome, {},
            { { "monthly spending",
                  { QStringLiteral("3. **Lo que llevas en el mes actual (enero 2027): $300.00 MXN**\n   - Los **$300.00 MXN** que ves "
                                   "registrados este mes corresponden únicamente a lo que va corrido hasta hoy (**$300.00 MXN** en "
                                   "gastos sueltos), faltando"),
                      QStringLiteral("tu base comprometida más los **$300.00 MXN** en gastos sueltos que llevas este mes") } },
                { "purchase", { QStringLiteral("- **El motivo principal:** Después de la compra te quedaría muy poco margen: hoy tienes "
                                               "**$3,200.00 MXN** libres tras tus deudas.") } },
                { "detailed purchase", { QStringLiteral("No tienes compromisos fijos registrados, así que cualquier compra de "
                                                        "**$12,000.00 MXN** saldría de ese ingreso o de tu saldo.") } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (FinanceTransaction* t : all())
            ctx().remove(t);
        for (FinanceAccount* a : allAccounts())
            if (a->type() == AccountType::credit)
                ctx().remove(a);
        c.records();
        for (const auto& [name, text] : verifiedAnswers()) {
            SCOPED_TRACE(name);
            // A text the case does not mention gets no required phrase, but the forbidden ones
            // still apply to it.
            const auto holds = c.holds.find(name);
            QStringList lacks = c.lacks + QStringList { QStringLiteral("≈ 0.0"), QStringLiteral("~0.0 ") };
            // The texts for the models are excused from these zero forms and from the case's
            // answerLacks; those rules concern the wording a person reads.
            if (!QString::fromLatin1(name).startsWith(QLatin1String("model")))
                lacks << c.answerLacks << QStringLiteral("$0.00 MXN**") << QStringLiteral("($0.00 MXN)");
            expectHoldsAndLacks(text, holds == c.holds.end() ? QStringList() : holds->second, lacks);
        }
    }
}

// The home's subscriptions alert, the alert's plan and the plan written without a model read
// one rule: housing, a loan's payment and a card's payment are commitments, never services to
// pause, whatever their titles; a service beside them still is.
TEST_F(AlertSolutionStoreTest, OnlyWhatIsNoCommitmentIsToldToBePaused)
{
    // An empty subscriptions value means that the alert must not come up at all, and it also
    // selects which advice the plan and the fallback are expected to give.
    struct Case {
        const char* name;
        std::function<void()> records;
        std::optional<QString> subscriptions; // the alert's figure
        bool card = false; // the person holds a credit card
    };
    // All the payments here leave the debit account on 3 January; passing a destination makes one
    // a payment into that account. The series is returned so that a case can link it to a loan
    // afterwards.
    const auto monthly = [this](const QString& title, double amount, FinanceAccount* to = nullptr) {
        return series(title, amount, at(2027, 1, 3), TransactionType::expense, RecurrenceFrequency::monthly, banco, to);
    };
    // The card and loan payments share a title that names neither, so the rule has to work from
    // the records: a destination that is a credit account, a destination that is a loan, or a loan
    // id on a series with no destination.
    const std::vector<Case> cases {
        { "the rent alone", [&] { rent(); }, std::nullopt },
        { "a card's payment", [&] { monthly(QStringLiteral("Abono mensual"), 6500, account(QStringLiteral("Oro"), AccountType::credit)); },
            std::nullopt, true },
        { "a payment into a loan's account",
            [&] { monthly(QStringLiteral("Abono mensual"), 6500, account(QStringLiteral("Auto"), AccountType::loan)); }, std::nullopt },
        { "a loan's planned payment",
            [&] { monthly(QStringLiteral("Abono mensual"), 6500)->loanAccountId = account(QStringLiteral("Auto"), AccountType::loan)->id; },
            std::nullopt },
        { "the rent and a gym",
            [&] {
                // The rent beside the gym shows that commitments are kept out of the total as well
                // as out of the advice: the alert must say 1,200.00, not 13,200.00.
                rent();
                monthly(QStringLiteral("Gimnasio"), 1200);
            },
            QStringLiteral("$1,200.00") },
    };
    // Declared before the service that is constructed from it, so it also outlives it.
    AppSettings settings;
    const ExchangeRateService service { settings };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (FinanceTransaction* t : all())
            ctx().remove(t);
        // Wider than the clean-up in the other tests, because these cases open loan accounts as
        // well as cards.
        for (FinanceAccount* a : allAccounts())
            if (a != banco && a != efectivo)
                ctx().remove(a);
        c.records();
        // Runs before the fallback and the analysis because it also saves the setup that both of
        // them then read.
        const QString plan = answer();
        const QString fallback = buildEmergencyAdviceFallback(
            AssistantContextBuilder::buildAIContextData(engine, AssistantContextBuilder::Records::fetch(ctx()), QStringLiteral("MXN"), std::nullopt),
            service);
        // Stays empty if no alert has the subscriptions template, so an absent alert can be told
        // from one with an amount.
        std::optional<QString> subscriptions;
        for (const LiquidityAlert& alert : FinancialRiskAnalysisEngine::analyzeStore(engine, ctx(), QStringLiteral("MXN")))
            if (alert.templateKey == QLatin1String("subscriptions"))
                subscriptions = Currency::format(alert.arguments.value(0).amount, QStringLiteral("MXN"));
        // Two absent values both become the empty string and compare equal, while an alert on one
        // side only fails. The conversion to std::string keeps a failure message readable.
        EXPECT_EQ(subscriptions.value_or(QString()).toStdString(), c.subscriptions.value_or(QString()).toStdString());
        if (c.subscriptions) {
            expectHoldsAndLacks(plan, { QStringLiteral("Pausa temporalmente las suscripciones") }, { QStringLiteral("no servicios que puedas pausar") });
            expectHoldsAndLacks(fallback, { QStringLiteral("• **Gimnasio** ("), QStringLiteral("Pausa inmediata de suscripciones") },
                { QStringLiteral("**Renta**"), QStringLiteral("son compromisos") });
        } else {
            expectHoldsAndLacks(plan, { QStringLiteral("no servicios que puedas pausar") }, { QStringLiteral("Pausa temporalmente") });
            // Cards are named among the commitments only to a card holder.
            const QString kinds = c.card ? QStringLiteral("vivienda, préstamos o tarjetas") : QStringLiteral("vivienda o préstamos");
            expectHoldsAndLacks(fallback, { QStringLiteral("son compromisos (") + kinds + QStringLiteral("), no servicios que puedas pausar") },
                { QStringLiteral("Pausar temporalmente"), QStringLiteral("suscripciones activas"), QStringLiteral("Pausa inmediata"),
                    QStringLiteral("Ahorro mensual") });
        }
    }
}
// With nothing at hand the answers say so, never that one has "$0.00 of" money.
TEST_F(AlertSolutionStoreTest, NoMoneyAtHandIsSaidAsSuch)
{
    struct Case {
        const char* name;
        bool salary;
        QString holds; // in the detailed status
    };
    // Both cases have the same empty accounts; the salary only changes the sentence in which the
    // detailed status says so.
    const Case cases[] {
        { "no income", false, QStringLiteral("hoy no te queda Liquidez Real en tus cuentas y actualmente **no tienes un sueldo") },
        { "a salary", true,
            QStringLiteral("Hoy no te queda **Liquidez Real disponible** en tus cuentas, así que tampoco tienes **Liquidez Neta Libre**") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (FinanceTransaction* t : all())
            ctx().remove(t);
        // Together with the next movement this takes exactly what the accounts hold, 3,000 and
        // 500, so the money at hand is zero with no debt behind it.
        spend(3000, at(2026, 12, 10, 12));
        movement(QStringLiteral("Comida"), 500, at(2026, 12, 11, 12), TransactionType::expense, efectivo);
        // Its first pay day is two weeks ahead, so it adds a fixed income without putting money in
        // the accounts.
        if (c.salary)
            salary(30000, at(2027, 1, 15));
        for (const auto& [name, text] : verifiedAnswers()) {
            SCOPED_TRACE(name);
            // The rule is about sentences a person reads; the texts for the models are left out of
            // it.
            if (QString::fromLatin1(name).startsWith(QLatin1String("model")))
                continue;
            // The required sentence belongs to the detailed status alone, while the forbidden
            // forms apply to every answer checked. They are all a zero joined to "de", before or
            // after it. The name is turned into a std::string because comparing it directly with
            // the literal would compare pointers.
            expectHoldsAndLacks(text, std::string(name) == "detailed status" ? QStringList { c.holds } : QStringList(),
                { QStringLiteral("$0.00 MXN** de"), QStringLiteral("$0.00 MXN de"), QStringLiteral("de $0.00"), QStringLiteral("de **$0.00") });
        }
    }
}

/*
 * Runs whole requests through the agent and checks the analysis that comes back: category,
 * verdict, brief, verified answer, expected figures, proposal blocks and chosen tools. A message
 * is first turned into a setup with normalised text, amounts and concepts; flags are read from it,
 * a category follows from the flags, and routes fill the analysis before the tool stage adds its
 * part when tools are allowed. A fixture supplies a pinned clock, Mexican formats and a registry
 * shared by the runs of one test. Many expected texts are compared word for word, so a change of
 * wording, rounding or order shows up here. One test near the end goes through the chat service
 * instead.
 */
#include <gtest/gtest.h>

#include "Assistant/AssistantRecords.h"

#include "Assistant/Agent/AgentIntents.h"
#include "Assistant/Agent/AgentSelections.h"
#include "Assistant/Agent/AgentToolStage.h"
#include "Assistant/Agent/AutonomousAgent.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/ExchangeRateService.h"
#include "Language/NetworkMonitor.h"
#include "Models/AIChatMessage.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

using Analysis = FinanceAIService::AutonomousAgentAnalysis;
using Category = FinanceAIService::AIConversationCategory;
using Verdict = Analysis::ViabilityVerdict;

using assistant_records::uuid;
using assistant_records::account;

// An expense from a debit card in June 2026. The number gives a repeatable id that tests can look
// for later, and cases that need another type, month or account kind change the copy afterwards.
AITransactionDTO movement(int n, double amount, const QString& accountName, int day, const QString& title = QStringLiteral("Compra"))
{
    AITransactionDTO t;
    t.id = uuid(n);
    t.title = title;
    t.amount = amount;
    t.type = QStringLiteral("Gasto");
    t.accountName = accountName;
    t.accountTypeRaw = QStringLiteral("Tarjeta de Débito");
    // The day has to exist in June, 1 to 30, because the optional date is unwrapped at once.
    t.date = *Calendar::current().date(2026, 6, day, 10);
    return t;
}

// Gives each test its own home directory, clock, number format and registry. The run helper never
// sets a report, so tests built on it see how the routes behave without one; runWithReport covers
// the others.
class AgentTest : public ::testing::Test {
protected:
    // Context and history are passed as plain pointers and stay the caller's, so they must last
    // until the call returns. A null context means that no financial data is known, which is not
    // the same as an empty context.
    Analysis run(const QString& message, const AIContextData* context = nullptr,
        const QList<AIChatMessage*>& history = {}, bool tools = true)
    {
        AutonomousAgent::Request request;
        request.actualUserMessage = message;
        request.history = history;
        request.context = context;
        // Shared with the fixture, so a test can ask afterwards which movements the run listed.
        request.registry = registry;
        request.cashAccountName = QStringLiteral("Cartera");
        // Has to name the same day as the pinned clock, as the expected deadlines count from it:
        // twelve months on is 2027-06-15.
        request.todayString = QStringLiteral("2026-06-15");
        request.langName = QStringLiteral("Español");
        request.reportedScreen = reportedScreen;
        request.toolsAvailable = tools;
        return AutonomousAgent::run(request);
    }

    // Declared first and so built first and destroyed last: the members after it live within the
    // temporary home.
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    testing_support::FormatLocale locale { "es_MX" };
    std::shared_ptr<SessionEntityRegistry> registry = std::make_shared<SessionEntityRegistry>();
    // Empty unless a test fills it; run copies it into each request.
    std::optional<AppScreenContext> reportedScreen;
};

// The true flags of a message, by short name.
QStringList trueFlags(const AgentIntents::Flags& f)
{
    // The order here is the order in which names appear in the expected lists, so a row must write
    // "detail" before "diagnosis". A flag that is not in this table goes unchecked.
    const std::pair<bool, const char*> named[] = { { f.wantsDetailedNumbers, "detail" }, { f.isAlertSolutionRequest, "alert" },
        { f.isAppHelpQuestion, "help" }, { f.assistantOfferedGoal, "offer" }, { f.isGoalCreationRequest, "goal" },
        { f.isMalaIdeaFramedQuestion, "badIdea" }, { f.isRiskFramedQuestion, "risk" },
        { f.isZeroAmountMovementsQuery, "zero" }, { f.isMonthlySpendingQuery, "monthly" },
        { f.isPurchaseHistoryQuery, "history" }, { f.isPurchaseViabilityQuery, "purchase" },
        { f.isFinancialDiagnosisQuery, "diagnosis" }, { f.isAdviceQuery, "advice" }, { f.isSaveInsteadQuery, "saveInstead" },
        { f.isInstallmentPurchaseQuery, "installment" }, { f.isSpendingReductionQuery, "reduction" },
        { f.isObjectivesQuery, "objectives" }, { f.isAccountStatusQuery, "status" }, { f.isMonthlyBreakdownQuery, "breakdown" },
        { f.isTransactionSearchQuery, "search" }, { f.isMovementRecording, "recording" } };
    QStringList out;
    for (const auto& [on, name] : named)
        if (on)
            out.append(QLatin1String(name));
    return out;
}

TEST_F(AgentTest, SpanishMessagesGetTheirFlagsAndCategory)
{
    // An earlier message that is null is left out of the history altogether. The flags are the
    // complete set, so one flag too many fails a row just as one too few does.
    struct Case {
        const char* message;
        const char* earlierUser; // an earlier user message, or none
        const char* earlierReply; // the assistant's last reply, or none
        bool tools;
        QStringList flags;
        Category category;
    };
    // Several rows differ in one input to show what a flag hangs on. "¿Cuándo compré mi iPhone?"
    // is a history search with the tools and raises no flag without them. "¿Y si lo pago a meses?"
    // says nothing alone but becomes an instalment question after an earlier purchase with its
    // price. "¿Voy a llegar a $0?" is a worry and not a request for the movements in zero.
    const Case cases[] = {
        { "Como creo un presupuesto", nullptr, nullptr, true, { "help" }, Category::appUsageAndHelp },
        // "añado" is not "anade": no registration command, so the opener and "gasto" make it help.
        { "Cómo añado un gasto de $500", nullptr, nullptr, true, { "help" }, Category::appUsageAndHelp },
        { "Crea un gasto de $250 en comida", nullptr, nullptr, false, { "purchase", "recording" }, Category::financialAdvisoryAndDiagnosis },
        // App nouns count in their plural too, after an opening "¿".
        { "¿Dónde puedo ver mis cuentas?", nullptr, nullptr, false, { "help" }, Category::appUsageAndHelp },
        { "Dónde puedo ver mis cuentas", nullptr, nullptr, false, { "help" }, Category::appUsageAndHelp },
        { "Cómo edito mis categorías", nullptr, nullptr, false, { "help" }, Category::appUsageAndHelp },
        { "Cómo funcionan las simulaciones", nullptr, nullptr, false, { "help" }, Category::appUsageAndHelp },
        { "Dónde veo las metas", nullptr, nullptr, false, { "help" }, Category::appUsageAndHelp },
        // A longer word is still no app noun.
        { "Dónde está el metabolismo", nullptr, nullptr, false, {}, Category::financialAdvisoryAndDiagnosis },
        { "sí", nullptr, "¿Quieres que te ayude? Puedo crearte un objetivo.", true, { "offer", "goal" },
            Category::appRegistrationOrAction },
        { "No, gracias", nullptr, "Puedo crearte un objetivo.", true, { "offer" }, Category::financialAdvisoryAndDiagnosis },
        // Whole words: "si" is not in "sin" ("problema" frames a risk).
        { "sin problema", nullptr, "Puedo crearte un objetivo.", false, { "offer", "risk" },
            Category::financialAdvisoryAndDiagnosis },
        { "¿Voy a llegar a $0?", nullptr, nullptr, false, {}, Category::financialAdvisoryAndDiagnosis },
        { "muéstrame los de $0", nullptr, nullptr, true, { "zero", "history" }, Category::databaseSearch },
        { "¿Cuánto gasto al mes?", nullptr, nullptr, false, { "monthly" }, Category::financialAdvisoryAndDiagnosis },
        { "¿Puedo comprar un iPhone?", nullptr, nullptr, false, { "purchase" }, Category::financialAdvisoryAndDiagnosis },
        { "¿Me alcanza con 5000?", nullptr, nullptr, false, { "purchase" }, Category::financialAdvisoryAndDiagnosis },
        { "¿Es buena idea comprar una laptop de $25,000?", nullptr, nullptr, false, { "purchase" },
            Category::financialAdvisoryAndDiagnosis },
        { "¿Sería mala idea comprar una moto?", nullptr, nullptr, false, { "badIdea", "purchase" },
            Category::financialAdvisoryAndDiagnosis },
        { "Dame el desglose de mis cuentas", nullptr, nullptr, false, { "detail", "diagnosis" },
            Category::financialAdvisoryAndDiagnosis },
        { "¿Y si mejor lo ahorro?", nullptr, nullptr, false, { "saveInstead" }, Category::appRegistrationOrAction },
        { "¿Y si lo pago a meses?", nullptr, nullptr, false, {}, Category::financialAdvisoryAndDiagnosis },
        { "¿Y si lo pago a meses?", "Quiero comprar una laptop de 18,000", nullptr, false, { "installment" },
            Category::financialAdvisoryAndDiagnosis },
        // A spending cut is no help question, though "gastos" is the app noun "gasto".
        { "Cómo puedo reducir gastos", nullptr, nullptr, false, { "reduction" }, Category::appRegistrationOrAction },
        { "Cómo puedo editar el gasto", nullptr, nullptr, false, { "help" }, Category::appUsageAndHelp },
        { "¿Cómo puedo reducir gastos?", nullptr, nullptr, false, { "reduction" }, Category::appRegistrationOrAction },
        { "¿Cuánto llevo ahorrado en mi meta?", nullptr, nullptr, false, { "objectives" },
            Category::financialAdvisoryAndDiagnosis },
        { "Resumen del mes pasado", nullptr, nullptr, false, { "breakdown" }, Category::financialAdvisoryAndDiagnosis },
        { "¿Cuál es mi fecha de corte?", nullptr, nullptr, false, { "status" }, Category::financialAdvisoryAndDiagnosis },
        { "Alerta financiera detectada: saldo bajo", nullptr, nullptr, true, { "alert" }, Category::alertEmergencySolution },
        { "Créame una meta para un iPhone", nullptr, nullptr, true, { "goal" }, Category::appRegistrationOrAction },
        { "¿Cuándo compré mi iPhone?", nullptr, nullptr, true, { "history", "search" }, Category::databaseSearch },
        { "¿Cuándo compré mi iPhone?", nullptr, nullptr, false, {}, Category::financialAdvisoryAndDiagnosis },
        // A stem runs on; a whole word does not.
        { "¿Esto compromete mi liquidez?", nullptr, nullptr, false, { "risk", "status" },
            Category::financialAdvisoryAndDiagnosis },
        { "Veo mis metas", nullptr, nullptr, false, { "objectives" }, Category::financialAdvisoryAndDiagnosis },
        // A recording verb and a figure record a movement, never search one.
        { "gasté 200 en comida y 50 en propina", nullptr, nullptr, true, { "recording" }, Category::financialAdvisoryAndDiagnosis },
        { "pagué 2.500 de renta", nullptr, nullptr, true, { "recording" }, Category::financialAdvisoryAndDiagnosis },
        { "deposité 1000 en Ahorro", nullptr, nullptr, true, { "recording" }, Category::financialAdvisoryAndDiagnosis },
        { "¿cuánto gasté en uber?", nullptr, nullptr, true, { "history", "search" }, Category::databaseSearch },
    };
    for (const Case& c : cases) {
        // Both messages are built even when unused, and live until the end of the loop body, since
        // the history keeps their addresses.
        AIChatMessage user(QString::fromUtf8(c.earlierUser ? c.earlierUser : ""), true);
        AIChatMessage reply(QString::fromUtf8(c.earlierReply ? c.earlierReply : ""), false);
        QList<AIChatMessage*> history;
        if (c.earlierUser)
            history.append(&user);
        // Appended after the user's message, so the assistant's reply is the last one in the
        // history, where an offer is looked for.
        if (c.earlierReply)
            history.append(&reply);
        AutonomousAgent::Request request;
        request.actualUserMessage = QString::fromUtf8(c.message);
        request.history = history;
        request.toolsAvailable = c.tools;
        // The setup comes first because the classifier doesn't read the request: it works on the
        // normalised text, tokens, amounts and concepts found here.
        const AgentSetup s = AgentSelections::buildSetup(request);
        // The braces fill the classifier's input by position, so the order of these values
        // matters: the message's own amount and concept come before those of the history.
        const AgentIntents::Flags flags = AgentIntents::classify({ s.normalizedMessage, s.lastAssistantText, s.searchTokens,
            s.queryAmount, s.queryConcept, s.historyAmount, s.historyConcept, s.recordsAMovement });
        EXPECT_EQ(trueFlags(flags), c.flags) << c.message;
        EXPECT_EQ(AgentIntents::categoryFor(flags), c.category) << c.message;
        // The same message through the complete run, with no context or report. The category must
        // come out as the flags gave it, whatever the routes and the tool stage do after.
        EXPECT_EQ(run(request.actualUserMessage, nullptr, history, c.tools).category, c.category) << c.message;
    }
}

TEST(AgentKeywords, MatchWholeWordsAndStems)
{
    // The texts are already in lower case and without accents. A keyword matches whole words, a
    // closing asterisk makes it a stem, and a space or sign inside the keyword counts as part of
    // it: " 0" is found in "ver 0 pesos" but not in "costo 05", and "$0" is found in "$0.00".
    const std::tuple<const char*, const char*, bool> cases[] = { { "sin problema", "si", false }, { "si, claro", "si", true },
        { "mis metas", "meta", false }, { "la meta", "meta", true }, { "lo comprometeria", "compromet*", true },
        { "$0.00 pendientes", "$0", true }, { "ver 0 pesos", " 0", true }, { "costo 05", " 0", false },
        { "a ver ", "ver ", true }, { "llegar a $0", "llegar a $0", true } };
    for (const auto& [text, keyword, expected] : cases)
        EXPECT_EQ(AgentIntents::containsKeyword(QString::fromUtf8(text), QString::fromUtf8(keyword)), expected) << text;
}

TEST_F(AgentTest, AGoalRequestIsAnsweredWithAProposalAndItsFigures)
{
    Analysis a = run(QStringLiteral("Créame una meta para un iPhone"));
    // Stops the test when there is no block, as first() needs a list that isn't empty.
    ASSERT_EQ(a.requiredProposalBlocks.size(), 1);
    const QString block = a.requiredProposalBlocks.first();
    EXPECT_TRUE(block.startsWith(QStringLiteral("```goal_proposals\n[")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("]\n```")));
    EXPECT_TRUE(block.contains(QStringLiteral("\"icon\": \"iphone\"")));
    EXPECT_TRUE(block.contains(QStringLiteral("\"deadline\": \"2027-06-15\"")));
    EXPECT_TRUE(block.contains(QStringLiteral("\"colorHex\": \"#FF9F0A\"")));
    // No price is named, so the target comes from the title's own amount, 25,000 for an iPhone.
    // Spread over 12 months that is 2,083.33. These are the figures a reply would have to contain.
    EXPECT_EQ(a.expectedNumbers, (QStringList { QStringLiteral("$25,000.00 MXN"), QStringLiteral("$2,083.33 MXN") }));
    EXPECT_EQ(a.agentBrief,
        QStringLiteral("[PROPUESTA DE OBJETIVO OFICIAL VERAX]: Se creó la propuesta de meta 'iPhone' por $25,000.00 MXN a 12 "
                       "meses ($2,083.33 MXN/mes)."));
    ASSERT_TRUE(a.verifiedResponse);
    EXPECT_TRUE(a.verifiedResponse->startsWith(QStringLiteral("¡Excelente idea! Crear un objetivo de ahorro específico para tu **iPhone**")));
    EXPECT_TRUE(a.verifiedResponse->contains(QStringLiteral("12 meses (Junio 2027)")));
    // The answer closes with the very block that is also required, so appending missing blocks
    // later finds it present and adds no second one.
    EXPECT_TRUE(a.verifiedResponse->endsWith(QStringLiteral("metas en Cofrelo:\n\n") + block));
    EXPECT_TRUE(a.useStrictVerifiedSynthesis);
    // The request is answered from the message itself, so the tool list holds this marker in place
    // of a tool, though the tools were allowed.
    EXPECT_EQ(a.selectedToolNames, QStringList { QStringLiteral("NoToolsNeeded") });
    EXPECT_EQ(a.verdict, Verdict::notApplicable);
    // The goal's target isn't a purchase under evaluation, so this stays empty even though an
    // amount was worked out.
    EXPECT_FALSE(a.evaluatedAmount);

    // A price in the message goes before the title's: a trip alone would be 20,000, but 30,000 is
    // asked for, and a twelfth of that is 2,500.
    a = run(QStringLiteral("Crea una meta para un viaje de $30,000"));
    EXPECT_EQ(a.expectedNumbers, (QStringList { QStringLiteral("$30,000.00 MXN"), QStringLiteral("$2,500.00 MXN") }));
    EXPECT_TRUE(a.requiredProposalBlocks.first().contains(QStringLiteral("\"icon\": \"airplane\"")));

    // An acceptance with nothing to go on.
    AIChatMessage offer(QStringLiteral("Puedo crearte un objetivo de ahorro."), false);
    // The message accepts an offer without naming a thing or a price, and the offer names none
    // either. Title and target both fall back, to 'Compra Futura' and 15,000.
    a = run(QStringLiteral("sí, créalo"), nullptr, { &offer });
    EXPECT_TRUE(a.agentBrief.contains(QStringLiteral("'Compra Futura' por $15,000.00 MXN")));
}

TEST_F(AgentTest, SpendingCutsRoundToFiftiesOverTheThreeLargestBudgets)
{
    AIContextData context;
    // Four budgets out of size order, so that both the sorting and the limit of three show: Ocio,
    // the smallest, must drop out.
    context.budgets = { { QStringLiteral("Ocio"), 800, 0 }, { QStringLiteral("Comida"), 5000, 0 },
        { QStringLiteral("Ropa"), 1200, 0 }, { QStringLiteral("Renta"), 3000, 0 } };
    // The tools are off, so the brief holds the calculation and nothing after it.
    Analysis a = run(QStringLiteral("Quiero reducir gastos"), &context, {}, false);
    ASSERT_EQ(a.requiredProposalBlocks.size(), 1);
    const QString block = a.requiredProposalBlocks.first();
    EXPECT_TRUE(block.startsWith(QStringLiteral("```budget_proposals\n")));
    EXPECT_TRUE(block.indexOf(QStringLiteral("\"Comida\"")) < block.indexOf(QStringLiteral("\"Renta\"")));
    EXPECT_FALSE(block.contains(QStringLiteral("\"Ocio\"")));
    // Each budget goes to four fifths of its limit, rounded to the nearest 50: 5,000 becomes
    // 4,000, 3,000 becomes 2,400, and 1,200 becomes 960 and then 950. The amount freed is counted
    // from the rounded limits: 1,000 + 600 + 250 = 1,850.
    EXPECT_EQ(a.agentBrief,
        QStringLiteral("[CÁLCULO OFICIAL VERAX - NO RECALCULAR]: Ajustando Comida (a $4,000.00 MXN/mes), Renta (a $2,400.00 "
                       "MXN/mes), Ropa (a $950.00 MXN/mes) liberas $1,850.00 MXN/mes."));
    // A cut is briefed with its figures and its block but gets no verified answer, so there is
    // nothing for the strict path to return either.
    EXPECT_FALSE(a.verifiedResponse);
    EXPECT_FALSE(a.useStrictVerifiedSynthesis);
    EXPECT_TRUE(a.selectedToolNames.isEmpty());

    // Small limits show the edges of the rounding. A goes from 100 to 80 and back up to 100, which
    // frees nothing, so it is left out. B goes from 62.5 to 50. C goes from 31 to 24.8 and then to
    // 0. Freed: 12.50 + 31 = 43.50.
    context.budgets = { { QStringLiteral("A"), 100, 0 }, { QStringLiteral("B"), 62.5, 0 }, { QStringLiteral("C"), 31, 0 } };
    a = run(QStringLiteral("Quiero reducir gastos"), &context, {}, false);
    EXPECT_EQ(a.agentBrief,
        QStringLiteral("[CÁLCULO OFICIAL VERAX - NO RECALCULAR]: Ajustando B (a $50.00 MXN/mes), C (a $0.00 MXN/mes) liberas "
                       "$43.50 MXN/mes."));

    // With the tools the objectives and budgets tool runs and its text follows the brief.
    a = run(QStringLiteral("Quiero reducir gastos"), &context, {}, true);
    EXPECT_EQ(a.selectedToolNames, QStringList { QStringLiteral("GetObjectivesAndBudgetsTool") });
    // A blank line parts the calculation from the tool's text, and the calculation comes first.
    EXPECT_TRUE(a.agentBrief.contains(QStringLiteral("MXN/mes.\n\n[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: 0 objetivos")));
}

TEST_F(AgentTest, ZeroAmountMovementsAreCountedAndTheFifteenNewestListed)
{
    AIContextData context;
    // A rewards account, there so that a movement can be left out by the name of its account.
    context.accounts = { account(900, QStringLiteral("Puntos Oro"), QStringLiteral("Cashback / Recompensas"), 0) };
    for (int i = 1; i <= 20; ++i)
        context.transactions.append(movement(i, 0, QStringLiteral("Nu"), i));
    // Less than half a cent counts as zero; the next movement, with a whole cent, does not.
    context.transactions.append(movement(30, 0.004, QStringLiteral("Nu"), 25));
    context.transactions.append(movement(31, 0.01, QStringLiteral("Nu"), 26));
    // Left out: its account is the rewards account above, and the name matches in spite of the
    // capitals.
    context.transactions.append(movement(32, 0, QStringLiteral("PUNTOS ORO"), 27));
    AITransactionDTO cashback = movement(33, 0, QStringLiteral("Otra"), 28);
    // Left out by the account type on the movement itself, as "Otra" is not among the context's
    // accounts.
    cashback.accountTypeRaw = QStringLiteral("Tarjeta CASHBACK");
    context.transactions.append(cashback);
    AITransactionDTO review = movement(34, 120, QStringLiteral("Nu"), 29);
    // Counted in spite of its 120, because a movement that waits for an account review is pending
    // too.
    review.needsAccountReview = true;
    context.transactions.append(review);

    const Analysis a = run(QStringLiteral("muéstrame los de $0"), &context);
    ASSERT_TRUE(a.verifiedResponse);
    // The total is 20 zeros, the one of 0.004 and the one under review. It counts what was found
    // and not just the fifteen that are listed.
    EXPECT_TRUE(a.verifiedResponse->startsWith(QStringLiteral("Aquí tienes los **22 movimientos en $0.00** pendientes")));
    EXPECT_EQ(a.agentBrief.section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("[BÚSQUEDA OFICIAL VERAX]: 22 movimientos en $0.00 encontrados y listados en las tarjetas inferiores."));
    // Reads back from the shared registry what the run listed as its latest result.
    const QList<QUuid> listed = registry->resolveTransactionIds({}, QString(), true);
    ASSERT_EQ(listed.size(), 15);
    // Newest first: the reviewed movement of the 29th, then the one of the 25th. The excluded ones
    // of the 26th, 27th and 28th would otherwise stand between them.
    EXPECT_EQ(listed.first(), uuid(34));
    EXPECT_EQ(listed[1], uuid(30));
    EXPECT_TRUE(a.allowTransactionPreviews);
    EXPECT_EQ(a.category, Category::databaseSearch);

    // An empty context still allows the search, which then has a definite answer: nothing is
    // pending.
    AIContextData empty;
    const Analysis none = run(QStringLiteral("muéstrame los de $0"), &empty);
    EXPECT_EQ(none.verifiedResponse,
        QStringLiteral("¡Excelente! Ya no tienes ningún movimiento en **$0.00** ni borradores pendientes de revisar en tus cuentas."));
    // Previews stay allowed even when the list is empty.
    EXPECT_TRUE(none.allowTransactionPreviews);
}

TEST_F(AgentTest, ViabilityWithoutAReportFollowsTheLocalRule)
{
    AIContextData context;
    // One debit account and no commitments, so the liquidity is the balance of 6,000 and the sums
    // below can be checked by hand.
    context.accounts = { account(1, QStringLiteral("Azul"), QStringLiteral("Tarjeta de Débito"), 6000) };
    Analysis a = run(QStringLiteral("¿Puedo comprar una tele de $3,000?"), &context, {}, false);
    // 3,000 of 6,000 leaves 3,000, exactly on the edge of the comfortable verdict.
    EXPECT_EQ(a.verdict, Verdict::viableHolgado);
    EXPECT_TRUE(a.isCashPurchaseEvaluation);
    EXPECT_EQ(a.evaluatedAmount, 3000);
    EXPECT_EQ(a.evaluatedConcept, QStringLiteral("Tele"));
    // The liquidity comes first and the price second; the order is part of the comparison.
    EXPECT_EQ(a.expectedNumbers, (QStringList { QStringLiteral("$6,000.00 MXN"), QStringLiteral("$3,000.00 MXN") }));
    EXPECT_EQ(a.verifiedResponse,
        QStringLiteral("Tu liquidez alcanza para cubrir el gasto de $3,000.00 MXN y tus compromisos del mes ($0.00 MXN), "
                       "dejando un margen libre proyectado de $3,000.00 MXN.\n\nActualmente tu Liquidez Real es de $6,000.00 MXN. "
                       "Al descontar $3,000.00 MXN de Azul ($3,000.00 MXN) y cubrir tus compromisos del mes ($0.00 MXN), tu "
                       "saldo libre proyectado queda en $3,000.00 MXN."));
    EXPECT_FALSE(a.useStrictVerifiedSynthesis);
    // The verdict's text goes into the verified answer, and without a report no brief is written
    // for it.
    EXPECT_TRUE(a.agentBrief.isEmpty());
    // One cent past the edge leaves 2,999.99 and the verdict is tight. The next line spends more
    // than there is, which is a liquidity risk.
    EXPECT_EQ(run(QStringLiteral("¿Puedo comprar una tele de $3,000.01?"), &context, {}, false).verdict, Verdict::viableAjustado);
    EXPECT_EQ(run(QStringLiteral("¿Puedo comprar una tele de $7,000?"), &context, {}, false).verdict, Verdict::riesgoLiquidez);

    // In instalments the spend is one instalment; the verdict names the whole price.
    context.accounts.first().balance = 500;
    // The price of 1,000 is twice the balance, yet the verdict isn't a risk: what counts is one
    // instalment, 1,000 / 3 = 333.33, which leaves 166.67 of the 500.
    a = run(QStringLiteral("¿Puedo comprar una bici de $1,000 a 3 meses?"), &context, {}, false);
    EXPECT_FALSE(a.isCashPurchaseEvaluation);
    EXPECT_EQ(a.verdict, Verdict::viableAjustado);
    EXPECT_TRUE(a.verifiedResponse->startsWith(QStringLiteral("Tu liquidez alcanza para cubrir el gasto de $1,000.00 MXN")));
    EXPECT_TRUE(a.verifiedResponse->contains(QStringLiteral("Al descontar $333.33 MXN de Azul ($166.67 MXN)")));

    // Nothing known: only the concept and the payment kind.
    a = run(QStringLiteral("¿Puedo comprar un iPhone?"));
    // This run has no context, so there is no liquidity to judge by, and neither a verdict nor an
    // answer is made up.
    EXPECT_EQ(a.verdict, Verdict::notApplicable);
    EXPECT_EQ(a.evaluatedConcept, QStringLiteral("iPhone"));
    EXPECT_FALSE(a.verifiedResponse);
    EXPECT_EQ(a.selectedToolNames, QStringList { QStringLiteral("NoToolsNeeded") });
}

TEST_F(AgentTest, SavingInsteadProposesASixMonthObjective)
{
    AIContextData context;
    context.accounts = { account(1, QStringLiteral("Azul"), QStringLiteral("Tarjeta de Débito"), 10002) };
    const Analysis a = run(QStringLiteral("¿Y si mejor lo ahorro?"), &context, {}, false);
    // No amount is named, so a quarter of the liquidity is proposed, rounded to whole units:
    // 10,002 / 4 = 2,500.50 gives 2,501.
    EXPECT_EQ(a.evaluatedAmount, 2501);
    EXPECT_EQ(a.evaluatedConcept, QStringLiteral("Ahorro estratégico"));
    ASSERT_EQ(a.requiredProposalBlocks.size(), 1);
    // Six months from the pinned day, against the twelve of an ordinary goal.
    EXPECT_TRUE(a.requiredProposalBlocks.first().contains(QStringLiteral("\"deadline\": \"2026-12-15\"")));
    EXPECT_TRUE(a.requiredProposalBlocks.first().contains(QStringLiteral("\"title\": \"Ahorro estratégico\"")));
    // The money isn't spent, so the projected balance remains the whole 10,002 while the savings
    // rise by the proposed amount.
    EXPECT_EQ(a.agentBrief,
        QStringLiteral("[CÁLCULO OFICIAL VERAX - NO RECALCULAR]: Conservar $2,501.00 MXN mantiene tu saldo libre proyectado en "
                       "$10,002.00 MXN en Azul y elevaría tu ahorro en objetivos de $0.00 MXN a $2,501.00 MXN."));
    // The brackets would name the objectives there already; the context has none, so they are
    // empty. The block follows the text after a blank line.
    EXPECT_TRUE(a.verifiedResponse->contains(QStringLiteral("ahorro en objetivos () hasta $2,501.00 MXN.\n\n```goal_proposals")));
    // Saving spends nothing, so no viability verdict is given although an amount was evaluated.
    EXPECT_EQ(a.verdict, Verdict::notApplicable);
}

TEST_F(AgentTest, TheToolGateDecidesTheSearchAndTheDefaultTools)
{
    AIContextData context;
    context.accounts = { account(1, QStringLiteral("Nu"), QStringLiteral("Tarjeta de Débito"), 1000) };
    // The extra cent shows the rounding: the three add up to 300.01, and their average of 100.0033
    // is written as 100.00.
    context.transactions = { movement(1, 100, QStringLiteral("Nu"), 3, QStringLiteral("Uber")),
        movement(2, 100, QStringLiteral("Nu"), 5, QStringLiteral("Uber")),
        movement(3, 100.01, QStringLiteral("Nu"), 9, QStringLiteral("Uber")) };
    // An income, and a ride of last month: the month's spending counts neither.
    AITransactionDTO refund = movement(4, 500, QStringLiteral("Nu"), 1, QStringLiteral("Uber"));
    refund.type = QStringLiteral("Ingreso");
    AITransactionDTO may = movement(5, 70, QStringLiteral("Nu"), 1, QStringLiteral("Uber"));
    may.date = *Calendar::current().date(2026, 5, 20, 10);
    context.transactions << refund << may;
    // All the expenses have happened: they are what was spent.
    const auto spentSoFar = [&context] {
        // Clearing first lets the helper run again after movements were added without doubling the
        // earlier ones. It has to run after each change, as the spending list is a copy and not a
        // view of the movements.
        context.spending.clear();
        for (const AITransactionDTO& t : context.transactions)
            if (t.type == QLatin1String("Gasto"))
                context.spending.append(t);
    };
    spentSoFar();
    Analysis a = run(QStringLiteral("¿Cuánto gasté en Uber este mes?"), &context);
    // The refund of 500 is an income and the ride of 70 belongs to May, so both are missing from
    // the total and from the count.
    EXPECT_EQ(a.verifiedResponse,
        QStringLiteral("Este mes has gastado un total de **$300.01 MXN** en **Uber** a través de **3 movimientos** (un "
                       "promedio de **$100.00 MXN** por compra). Aquí abajo tienes los **3 registros** que suman ese total:"));
    EXPECT_TRUE(a.allowTransactionPreviews);
    EXPECT_TRUE(a.useStrictVerifiedSynthesis);
    EXPECT_EQ(a.category, Category::databaseSearch);

    a = run(QStringLiteral("¿Cuándo fue la última vez que pedí Uber?"), &context);
    EXPECT_TRUE(a.verifiedResponse->startsWith(QStringLiteral("Tu compra más reciente de **")));
    // A question about the last time names no period and isn't limited to spending, so the refund
    // and the ride of May come in: 300.01 + 500 + 70 = 870.01 over five movements. The newest is
    // the one of 9 June.
    EXPECT_TRUE(a.verifiedResponse->contains(QStringLiteral("** fue el **9 de junio de 2026** por **$100.01 MXN** en `Nu`. En "
                                                            "total tienes **5 movimientos** que suman **$870.01 MXN**.")));

    // A month or a period the question names narrows the search and is no word of what was
    // bought, read as the typed sentences' days are (today is 15 June 2026).
    AITransactionDTO january = movement(6, 40, QStringLiteral("Nu"), 1, QStringLiteral("Café"));
    january.date = *Calendar::current().date(2026, 1, 12, 10);
    AITransactionDTO lastWeek = movement(7, 60, QStringLiteral("Nu"), 9, QStringLiteral("Café"));
    context.transactions << january << lastWeek;
    // The two new purchases have to reach the spending list before the questions below are asked.
    spentSoFar();
    // When a period is the sole subject it gives the label, as with "Enero". Otherwise the thing
    // bought does, written from the normalised text, hence "Cafe" without its accent. The week
    // before 15 June takes in the coffee of the 9th but not the one of January.
    const struct {
        const char* question;
        const char* answer;
    } periods[] = {
        { "¿cuánto gasté en enero?", "Registras **1 movimiento** de **Enero** por **$40.00 MXN**" },
        { "¿Cuánto gasté en café en enero?", "Registras **1 movimiento** de **Cafe** por **$40.00 MXN**" },
        { "¿cuánto gasté en café la semana pasada?", "Registras **1 movimiento** de **Cafe** por **$60.00 MXN**" },
        { "¿cuánto gasté en Uber en mayo?", "Registras **1 movimiento** de **Uber** por **$70.00 MXN**" },
    };
    for (const auto& p : periods) {
        a = run(QString::fromUtf8(p.question), &context);
        // Ends the test here when there is no answer, since the next line dereferences it.
        ASSERT_TRUE(a.verifiedResponse) << p.question;
        EXPECT_TRUE(a.verifiedResponse->startsWith(QString::fromUtf8(p.answer))) << p.question << "\n" << a.verifiedResponse->toStdString();
    }

    // Without the tools nothing is searched and no tool is chosen.
    a = run(QStringLiteral("¿Cuánto gasté en Uber este mes?"), &context, {}, false);
    // The same question as the first one. With the gate closed it leaves no answer, no tool and no
    // brief, so the tests of other routes can switch the tools off to see a route by itself.
    EXPECT_FALSE(a.verifiedResponse);
    EXPECT_TRUE(a.selectedToolNames.isEmpty());
    EXPECT_TRUE(a.agentBrief.isEmpty());

    // A request nobody answers gets the default tools.
    a = run(QStringLiteral("Hola"), &context);
    // No route takes a greeting, so the end of the run picks these three, in this order.
    EXPECT_EQ(a.selectedToolNames,
        (QStringList { QStringLiteral("SearchTransactionsTool"), QStringLiteral("GetAccountStatusTool"),
            QStringLiteral("GetMonthlyBreakdownTool") }));
    EXPECT_TRUE(run(QStringLiteral("Hola"), &context, {}, false).selectedToolNames.isEmpty());
}

TEST_F(AgentTest, SearchAnswersRoundTheirTotalsAndAverages)
{
    AutonomousAgent::Request request;
    request.actualUserMessage = QStringLiteral("en uber");
    // Calls the answer builder directly, without a run before it. The three members after the
    // request and the setup are left empty.
    AgentRun agent { request, AgentSelections::buildSetup(request), {}, {}, {} };
    // An empty list has its own sentence, so no average is ever taken over zero movements.
    EXPECT_EQ(AgentToolStage::searchAnswer(agent, {}, QStringLiteral("Uber")),
        QStringLiteral("No encontré movimientos registrados de **Uber** en tu historial."));
    // A single movement gets the singular form with its date and account in place of a total and
    // an average.
    EXPECT_EQ(AgentToolStage::searchAnswer(agent, { movement(1, 250, QStringLiteral("Nu"), 5) }, QStringLiteral("Uber")),
        QStringLiteral("Registras **1 movimiento** de **Uber** por **$250.00 MXN** el **5 de junio de 2026** (en `Nu`). Aquí "
                       "abajo puedes verlo:"));
    // The average of 0.02 and 0.03 is 0.025, written as 0.03: a half cent is rounded away from
    // zero.
    EXPECT_EQ(AgentToolStage::searchAnswer(
                  agent, { movement(1, 0.02, QStringLiteral("Nu"), 5), movement(2, 0.03, QStringLiteral("Nu"), 4) }, QStringLiteral("X")),
        QStringLiteral("Has gastado un total de **$0.05 MXN** en **X** a través de **2 movimientos** (un promedio de **$0.03 "
                       "MXN** por compra). Aquí abajo tienes los **2 registros** que suman ese total:"));
    // The negative twin of the case above: -0.025 becomes -0.03 and not -0.02, so the rounding is
    // the same on both sides of zero.
    EXPECT_TRUE(AgentToolStage::searchAnswer(
        agent, { movement(1, -0.02, QStringLiteral("Nu"), 5), movement(2, -0.03, QStringLiteral("Nu"), 4) }, QStringLiteral("X"))
            .contains(QStringLiteral("promedio de **-$0.03 MXN**")));
}

TEST_F(AgentTest, TheScreenBlockPrefersTheContextsScreenAndKeepsOneLine)
{
    // Without a context the screen reported in the request is the one described.
    reportedScreen = AppScreenContext { QStringLiteral("Presupuestos"), 2, QStringLiteral("Comida 50%"), Date() };
    Analysis a = run(QStringLiteral("Hola"));
    EXPECT_TRUE(a.agentBrief.startsWith(QStringLiteral(
        "[CONTEXTO VISUAL DE PANTALLA ACTIVA]:\nEl usuario está en: Presupuestos\nValores y vista visibles en pantalla:\nComida 50%\nREGLA: ")));
    // The rule closes the brief: a run without a context adds nothing after the screen block.
    EXPECT_TRUE(a.agentBrief.endsWith(QStringLiteral("en qué pantalla o sección se encuentra.")));
    EXPECT_TRUE(a.agentBrief.contains(QStringLiteral("NUNCA comiences diciendo \"Te encuentras en la sección de inicio\" ni")));

    AIContextData context;
    // The reported screen is still set from above, so this shows which of the two wins. The line
    // break inside the text becomes a space, which keeps the visible values on one line of the
    // block.
    context.screenContext = AppScreenContext { QStringLiteral("Inicio"), 0, QStringLiteral("Disponible\nen cuentas"), Date() };
    a = run(QStringLiteral("Hola"), &context, {}, false);
    EXPECT_TRUE(a.agentBrief.startsWith(QStringLiteral(
        "[CONTEXTO VISUAL DE PANTALLA ACTIVA]:\nEl usuario está en: Inicio\nValores y vista visibles en pantalla:\nDisponible en cuentas\n")));

    // With neither source there is no screen block, and a greeting leaves the brief empty.
    reportedScreen.reset();
    EXPECT_TRUE(run(QStringLiteral("Hola")).agentBrief.isEmpty());
}

} // namespace

namespace {

OrvikFinancialHealthReport reportWith(double liquidity)
{
    // The liquidity is the one figure a test chooses; the debt is fixed at 1,500, so 20,000 leaves
    // 18,500 free. The three short texts differ from each other, so an answer shows which one was
    // picked.
    OrvikFinancialHealthReport r;
    r.realLiquidityTotal = liquidity;
    r.realLiquidityBreakdown = QStringLiteral("Liquidez de prueba");
    r.totalMonthlyCommitments = 4000;
    r.estimatedRealMonthlyTotalExpense = 9000;
    r.currentMonthTotalExpenseSoFar = 2500;
    r.totalCreditDebt = 1500;
    r.netFreeLiquidityAfterDebt = liquidity - 1500;
    r.verifiedStatusMarkdown = QStringLiteral("Estado breve.");
    r.verifiedDetailedStatusMarkdown = QStringLiteral("Estado detallado.");
    r.verifiedAdviceMarkdown = QStringLiteral("Plan de acción.");
    return r;
}

// The counterpart of the fixture's run for requests with a report. History, language name and
// reported screen keep their defaults, so the routes see the message, the context and the report
// alone.
Analysis runWithReport(const QString& message, const AIContextData* context, const OrvikFinancialHealthReport& report,
    const std::shared_ptr<SessionEntityRegistry>& registry, bool tools = true)
{
    AutonomousAgent::Request request;
    request.actualUserMessage = message;
    request.context = context;
    // Keeps the address of the caller's report, which has to last until the run returns.
    request.report = &report;
    request.registry = registry;
    request.cashAccountName = QStringLiteral("Cartera");
    request.todayString = QStringLiteral("2026-06-15");
    request.toolsAvailable = tools;
    return AutonomousAgent::run(request);
}

} // namespace

TEST_F(AgentTest, ReportRoutesAnswerWithTheReportsTextsAndFigures)
{
    const OrvikFinancialHealthReport report = reportWith(20000);
    // A synthesis without a snapshot uses the report's stored status, detailed when asked.
    Analysis a = runWithReport(QStringLiteral("¿Cómo están mis finanzas?"), nullptr, report, registry);
    // The short text for a general question; asking for a breakdown further down picks the
    // detailed one of the same report.
    EXPECT_EQ(a.verifiedResponse, QStringLiteral("Estado breve."));
    // In this order: liquidity, credit debt, what is left after the debt, and the month's
    // commitments.
    EXPECT_EQ(a.expectedNumbers,
        (QStringList { QStringLiteral("$20,000.00 MXN"), QStringLiteral("$1,500.00 MXN"), QStringLiteral("$18,500.00 MXN"),
            QStringLiteral("$4,000.00 MXN") }));
    EXPECT_TRUE(a.agentBrief.startsWith(QStringLiteral("[SÍNTESIS OFICIAL PRE-VERIFICADA POR VERAX")));
    EXPECT_EQ(runWithReport(QStringLiteral("Dame el desglose de mis cuentas"), nullptr, report, registry).verifiedResponse,
        QStringLiteral("Estado detallado."));
    a = runWithReport(QStringLiteral("¿Qué me sugieres?"), nullptr, report, registry);
    EXPECT_EQ(a.agentBrief, QStringLiteral("[PLAN DE ACCIÓN OFICIAL PRE-VERIFICADO POR VERAX - REPRODUCIR CON EXACTITUD]:\nPlan de acción."));
    // Advice has three figures to confirm, against four for the status.
    EXPECT_EQ(a.expectedNumbers.size(), 3);

    // The monthly summary needs the snapshot too; without it the question is a purchase one.
    AIContextData context;
    // An empty context is enough to open this route, and with the tools off its text is all that
    // the brief holds.
    a = runWithReport(QStringLiteral("¿Cuánto gasto al mes?"), &context, report, registry, false);
    EXPECT_TRUE(a.agentBrief.startsWith(QStringLiteral("[RESUMEN OFICIAL DE GASTO MENSUAL PRE-VERIFICADO POR VERAX]:\n")));
    // The commitments, the estimated monthly expense and what the month has cost so far, each
    // straight from the report.
    EXPECT_EQ(a.expectedNumbers,
        (QStringList { QStringLiteral("$4,000.00 MXN"), QStringLiteral("$9,000.00 MXN"), QStringLiteral("$2,500.00 MXN") }));
    EXPECT_TRUE(a.useStrictVerifiedSynthesis);

    // The engine judges a purchase; without an amount nothing is proposed.
    a = runWithReport(QStringLiteral("¿Puedo comprar un iPhone?"), &context, report, registry, false);
    // The exact verdict is left open: there has to be one, and it isn't the tight one.
    EXPECT_NE(a.verdict, Verdict::notApplicable);
    EXPECT_NE(a.verdict, Verdict::viableAjustado);
    EXPECT_TRUE(a.requiredProposalBlocks.isEmpty());
    // Brief and verified answer carry the same text, the brief under a heading, so the model and
    // the fallback can't state different verdicts.
    EXPECT_EQ(QStringLiteral("[EVALUACIÓN DE VIABILIDAD OFICIAL VERAX - PROHIBIDO CONTRADECIR EL VEREDICTO]:\n") + *a.verifiedResponse,
        a.agentBrief);
    // An amount was evaluated although the message names none. It serves the verdict, but it isn't
    // reason enough for a proposal block.
    EXPECT_TRUE(a.evaluatedAmount.has_value());
}

TEST_F(AgentTest, RoutesWithoutTheirInputsLeaveTheRecordToTheTail)
{
    AIContextData context;
    // An alert without a report: nothing answers, the category stays, the tail gives the tools.
    Analysis a = run(QStringLiteral("Alerta financiera detectada: saldo bajo"), &context);
    // The category comes from the flags and stays even though no route answered.
    EXPECT_EQ(a.category, Category::alertEmergencySolution);
    EXPECT_FALSE(a.verifiedResponse);
    // The three default tools, as for a message that raises no flag.
    EXPECT_EQ(a.selectedToolNames.size(), 3);

    // An instalment question without a report ends the chain before the spending cut.
    AIChatMessage earlier(QStringLiteral("Quiero comprar una laptop de 18,000"), true);
    context.budgets = { { QStringLiteral("Comida"), 5000, 0 } };
    // The message is both an instalment question and a wish to spend less, and there is a budget
    // to cut. The instalment route takes it and, having no report, leaves nothing behind; the cut
    // doesn't get its turn, so no block is proposed.
    a = run(QStringLiteral("¿Y si la pago a meses para reducir gastos?"), &context, { &earlier }, false);
    EXPECT_TRUE(a.requiredProposalBlocks.isEmpty());
    EXPECT_TRUE(a.agentBrief.isEmpty());
    EXPECT_EQ(a.verdict, Verdict::notApplicable);
    // The wish to spend less still counts here: the category is read from the flags and not from
    // the route that ran.
    EXPECT_EQ(a.category, Category::appRegistrationOrAction);
}

TEST_F(AgentTest, TheLocalRoadShowsTheVerifiedAnswerWithItsBlock)
{
    // Settings, rates and network are declared before the service and so outlive it, since the
    // service is handed the two latter by reference.
    AppSettings settings;
    const ExchangeRateService rates { settings };
    const NetworkMonitor network;
    FinanceAIService service;
    service.setExchangeRates(rates);
    service.setNetwork(network);
    std::optional<AIChatResult> out;
    // No event loop runs in this test, so the callback has to be called before sendChatMessage
    // returns; the result is checked right after.
    service.sendChatMessage({}, QStringLiteral("Créame una meta para un iPhone"), std::nullopt, QUuid(),
        [&](AIChatResult r) { out = std::move(r); });
    ASSERT_TRUE(out && out->response);
    EXPECT_TRUE(out->response->text.startsWith(QStringLiteral("¡Excelente idea!")));
    // The block travels inside the text of the message, where its fence marks it.
    EXPECT_TRUE(out->response->text.contains(QStringLiteral("```goal_proposals\n")));
    // The brief isn't shown to the user but kept in the debug context, which reveals the route
    // that was taken.
    EXPECT_TRUE(out->response->debugContext.contains(QStringLiteral("[PROPUESTA DE OBJETIVO OFICIAL VERAX]")));
}

TEST_F(AgentTest, ASearchAfterAGoalKeepsTheGoalsAnswerAndBlock)
{
    AIContextData context;
    // The message makes a goal and also leaves words to search for, and with the tools on both
    // stages write to the same analysis.
    const Analysis a = run(QStringLiteral("Crea una meta para un vuelo a Japón"), &context);
    ASSERT_EQ(a.requiredProposalBlocks.size(), 1);
    ASSERT_TRUE(a.verifiedResponse);
    EXPECT_TRUE(a.verifiedResponse->startsWith(QStringLiteral("¡Excelente idea!")));
    // The search adds its sentence after the block and a blank line. It may not replace the
    // answer, or the proposal would be lost from the text.
    EXPECT_TRUE(a.verifiedResponse->contains(a.requiredProposalBlocks.first() + QStringLiteral("\n\nNo encontré movimientos")));
    // Set by the search, while the category below stays that of the goal and doesn't turn into a
    // database search.
    EXPECT_TRUE(a.allowTransactionPreviews);
    EXPECT_EQ(a.category, Category::appRegistrationOrAction);
}

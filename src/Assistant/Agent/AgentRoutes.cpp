/*
 * Fills the record of an agent run for one kind of request. Each route reads the request and the
 * set-up figures, then writes a brief for the model and, in most cases, a verified answer with the
 * figures it must show. Routes that propose a goal, a movement or a budget first append a fenced
 * JSON block to the record, and blockSuffix then repeats it inside the verified text, so that
 * order must hold. The bool routes return false before writing anything when the report or context
 * they need is absent, which leaves the record untouched for the next route.
 */
#include "Assistant/Agent/AgentRoutes.h"
#include "Assistant/Agent/AgentSelections.h"

#include <algorithm>
#include <cmath>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Assistant/Agent/AgentExtraction.h"
#include "Assistant/OnDevice/AssistantToolSupport.h"
#include "Assistant/OrvikFinancialAnswers.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/LocalizationManager.h"
#include "Models/AIProposedBudget.h"
#include "Models/AIProposedGoal.h"
#include "Models/AIProposedTransaction.h"
#include "Platform/AppIdentity.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"

namespace AgentRoutes {

namespace {

using Verdict = FinanceAIService::AutonomousAgentAnalysis::ViabilityVerdict;

// The strict flag makes verifyAndRepairAgentResponse return `answer` in place of the model's text,
// provided it is not empty. The marker goes only into the brief, so the person never sees it.
// Callers add the expected figures themselves.
void answerVerified(AgentRun& run, const QString& marker, const QString& answer)
{
    run.record.useStrictVerifiedSynthesis = true;
    run.record.allowTransactionPreviews = false;
    run.record.selectedToolNames = { QStringLiteral("NoToolsNeeded") };
    run.record.verifiedResponse = answer;
    run.record.agentBrief = marker + answer;
}

// The POSIX locale keeps the date in plain digits whatever the person's language, as the proposal
// records need.
QString dayText(Date date)
{
    return formatDate(date, icu::UnicodeString(u"yyyy-MM-dd"), icu::Locale("en_US_POSIX"));
}

Date monthsFromToday(int months)
{
    return Calendar::current().addingMonths(months, Date::now());
}

} // namespace

// `tag` has to be one of the kinds withRequiredBlocks knows, or the block will not be added to a
// reply that lacks it. An empty array still encodes as "[]" and so yields a block; callers must
// not pass one they don't want shown.
void appendProposalBlock(AgentRun& run, const char* tag, const OrderedJson& records)
{
    QString body;
    try {
        body = QString::fromStdString(records.dump(2));
    } catch (const OrderedJson::exception&) {
        // Text that is not UTF-8: no block, and no requirement for the reply.
        return;
    }
    if (body.isEmpty())
        return;
    run.record.requiredProposalBlocks.append(
        QStringLiteral("```") + QLatin1String(tag) + QLatin1Char('\n') + body + QStringLiteral("\n```"));
}

// Call it after appendProposalBlock. As the verified text then already names the block's kind,
// withRequiredBlocks does not append it a second time.
QString blockSuffix(const AgentRun& run)
{
    return run.record.requiredProposalBlocks.isEmpty() ? QString()
                                                       : QStringLiteral("\n\n") + run.record.requiredProposalBlocks.first();
}

// Needs both the context and the report, and checks them before the first write to the record.
bool alertSolution(AgentRun& run)
{
    if (!run.request.context || !run.request.report)
        return false;
    const OrvikFinancialHealthReport& report = *run.request.report;
    answerVerified(run, QStringLiteral("[PLAN DE SOLUCIÓN DE ALERTA OFICIAL PRE-VERIFICADO POR VERAX]:\n"),
        OrvikFinancialEngine::buildAlertSolutionResponse(
            run.request.actualUserMessage, *run.request.context, report, run.request.rates));
    run.record.expectedNumbers = { run.fmt(report.realLiquidityTotal), run.fmt(report.netFreeLiquidityAfterDebt) };
    return true;
}

// Reads neither context nor report, so it has no way to fail and ends the chain whenever it is
// tried.
bool appHelp(AgentRun& run)
{
    answerVerified(run, QStringLiteral("[GUÍA DE USO DE ") + AppIdentity::name().toUpper() + QStringLiteral("]:\n"),
        OrvikFinancialEngine::buildAppHelpResponse(run.request.actualUserMessage));
    return true;
}

// Unlike answerVerified it turns transaction previews on, because the text points to the cards
// below it. The flags are therefore set by hand here.
bool zeroAmountMovements(AgentRun& run)
{
    if (!run.request.context)
        return false;
    run.record.useStrictVerifiedSynthesis = true;
    run.record.allowTransactionPreviews = true;
    run.record.selectedToolNames = { QStringLiteral("NoToolsNeeded") };
    const QList<AITransactionDTO> movements = AgentSelections::zeroAmountMovements(*run.request.context);
    // The list comes sorted by descending date, so the cap keeps the latest 15. The count in the
    // text covers the full list: with 20 movements it says 20 and 15 are registered. The request
    // must carry a registry whenever there are movements.
    for (const AITransactionDTO& t : movements.mid(0, 15))
        run.request.registry->registerTransaction(t.id, true);
    const QString count = QString::number(movements.size());
    run.record.verifiedResponse = movements.isEmpty()
        ? QStringLiteral("¡Excelente! Ya no tienes ningún movimiento en **$0.00** ni borradores pendientes de revisar en tus cuentas.")
        : QStringLiteral("Aquí tienes los **") + count
            + QStringLiteral(" movimientos en $0.00** pendientes en tus cuentas (creados por el atajo de Apple Pay o como "
                             "borradores rápidos).\n\nPuedes **tocar cualquiera de las tarjetas de abajo** para abrir su "
                             "detalle y ponerle el monto real o eliminarlo, o bien **mantener presionada una tarjeta** para "
                             "eliminarla directamente:");
    run.record.agentBrief = QStringLiteral("[BÚSQUEDA OFICIAL VERAX]: ") + count
        + QStringLiteral(" movimientos en $0.00 encontrados y listados en las tarjetas inferiores.");
    return true;
}

bool financialSynthesis(AgentRun& run)
{
    if (!run.request.report)
        return false;
    const OrvikFinancialHealthReport& report = *run.request.report;
    const bool detailed = run.flags.wantsDetailedNumbers;
    // With a context the answer is built for this message, taking the assistant's earlier replies
    // into account. Without one, the report's ready-made text is used, in its long or short form.
    const QString answer = run.request.context
        ? OrvikFinancialEngine::buildTailoredStatusResponse(run.request.actualUserMessage,
              AgentSelections::previousAssistantTexts(run.request.history), *run.request.context, report, detailed,
              run.request.rates)
        : (detailed ? report.verifiedDetailedStatusMarkdown : report.verifiedStatusMarkdown);
    answerVerified(run,
        QStringLiteral("[SÍNTESIS OFICIAL PRE-VERIFICADA POR VERAX - REPRODUCIR CON EXACTITUD SIN ALTERAR CIFRAS NI INVENTAR "
                       "CARGOS]:\n"),
        answer);
    run.record.expectedNumbers = { run.fmt(report.realLiquidityTotal), run.fmt(report.totalCreditDebt),
        run.fmt(report.netFreeLiquidityAfterDebt), run.fmt(report.totalMonthlyCommitments) };
    return true;
}

// Needs the report alone: the advice text is already written there, so no context is required.
bool actionPlan(AgentRun& run)
{
    if (!run.request.report)
        return false;
    const OrvikFinancialHealthReport& report = *run.request.report;
    answerVerified(run, QStringLiteral("[PLAN DE ACCIÓN OFICIAL PRE-VERIFICADO POR VERAX - REPRODUCIR CON EXACTITUD]:\n"),
        report.verifiedAdviceMarkdown);
    run.record.expectedNumbers = { run.fmt(report.totalCreditDebt), run.fmt(report.netFreeLiquidityAfterDebt),
        run.fmt(report.totalMonthlyCommitments) };
    return true;
}

// Builds the goal record, its block and a verified text from the same title and target, so the
// card and the sentences agree. It does not fail: both the concept and the amount have a fallback.
void goalProposal(AgentRun& run)
{
    const AgentSetup& s = run.setup;
    // A missing concept is turned into an empty string so that one isEmpty test covers both cases.
    // The order is the goal named in the message, the purchase concept of the message, the one
    // from the history, then a fixed title.
    QString conceptText = AgentExtraction::extractGoalConcept(run.request.actualUserMessage, s.historyConcept).value_or(QString());
    if (conceptText.isEmpty())
        conceptText = s.queryConcept.value_or(QString());
    if (conceptText.isEmpty())
        conceptText = s.historyConcept.value_or(QString());
    if (conceptText.isEmpty())
        conceptText = QStringLiteral("Compra Futura");
    const double target = AgentExtraction::goalTargetAmount(s.queryAmount, s.historyAmount, conceptText);
    // The 12 here, the divisor of the monthly figure and the "12 meses" in both texts describe one
    // plan and must change together.
    const Date deadline = monthsFromToday(12);
    const QString monthLabel = AssistantText::capitalisedWords(
        formatDate(deadline, icu::UnicodeString(u"MMMM yyyy"), icu::Locale("es_MX")));

    AIProposedGoal goal;
    goal.title = conceptText;
    goal.targetAmount = target;
    goal.currentAmount = 0.0;
    goal.deadline = dayText(deadline);
    goal.icon = AgentExtraction::goalIconName(conceptText);
    goal.colorHex = QStringLiteral("#FF9F0A");
    // Has to come before blockSuffix is called at the end, which reads the block back from the
    // record.
    appendProposalBlock(run, "goal_proposals", OrderedJson::array({ goal.toJson() }));

    const QString targetText = run.fmt(target);
    // A target of 10,000 over 12 months gives 833.33. The same formatted strings go into the
    // expected figures and the texts, so a text search for them succeeds.
    const QString monthlyText = run.fmt(OrvikFinancialEngine::roundedToCents(target / 12));
    run.record.expectedNumbers = { targetText, monthlyText };
    run.record.useStrictVerifiedSynthesis = true;
    run.record.allowTransactionPreviews = false;
    run.record.selectedToolNames = { QStringLiteral("NoToolsNeeded") };
    run.record.agentBrief = QStringLiteral("[PROPUESTA DE OBJETIVO OFICIAL VERAX]: Se creó la propuesta de meta '") + conceptText
        + QStringLiteral("' por ") + targetText + QStringLiteral(" a 12 meses (") + monthlyText + QStringLiteral("/mes).");
    const QString intro = QStringLiteral("¡Excelente idea! Crear un objetivo de ahorro específico para tu **") + conceptText
        + QStringLiteral("** es la estrategia más inteligente y responsable para poder comprarlo en el futuro sin "
                         "descapitalizarte ni comprometer tus pagos fijos.");
    const QString details = QStringLiteral("Te he preparado la propuesta de tu nuevo objetivo:\n• **Meta de ahorro:** **")
        + targetText + QStringLiteral("**.\n• **Plazo sugerido:** 12 meses (") + monthLabel
        + QStringLiteral(").\n• **Aporte mensual sugerido:** ≈ **") + monthlyText
        + QStringLiteral("/mes** conforme reactives tus ingresos fijos.\n\nToca el botón **'Confirmar y Crear Objetivo'** a "
                         "continuación para agregarlo directamente a tus metas en ") + AppIdentity::name() + QStringLiteral(":");
    run.record.verifiedResponse = intro + QStringLiteral("\n\n") + details + blockSuffix(run);
}

// Sets the strict flag but leaves allowTransactionPreviews as it finds it, which is why it does
// not go through answerVerified.
bool monthlySpending(AgentRun& run)
{
    if (!run.request.context || !run.request.report)
        return false;
    const OrvikFinancialHealthReport& report = *run.request.report;
    const QString summary
        = OrvikFinancialEngine::buildMonthlySpendingResponse(*run.request.context, report, run.request.rates);
    run.record.selectedToolNames = { QStringLiteral("NoToolsNeeded") };
    run.record.useStrictVerifiedSynthesis = true;
    run.record.verifiedResponse = summary;
    run.record.expectedNumbers = { run.fmt(report.totalMonthlyCommitments), run.fmt(report.estimatedRealMonthlyTotalExpense),
        run.fmt(report.currentMonthTotalExpenseSoFar) };
    run.record.agentBrief = QStringLiteral("[RESUMEN OFICIAL DE GASTO MENSUAL PRE-VERIFICADO POR VERAX]:\n") + summary;
    return true;
}

// Works in one of two ways. With context and report, the engine judges the purchase and its text
// is returned strictly. Otherwise the verdict is worked out here from the set-up figures, and only
// if the message holds an amount. The concept and the cash flag are recorded in either case.
void purchaseViability(AgentRun& run)
{
    const AgentSetup& s = run.setup;
    auto& r = run.record;
    r.selectedToolNames = { QStringLiteral("NoToolsNeeded") };
    // The concept of this message wins over the one from the history; a neutral phrase stands in
    // when neither exists, since the texts need a noun.
    const QString conceptText = s.queryConcept.value_or(s.historyConcept.value_or(QStringLiteral("esa compra")));
    r.evaluatedConcept = conceptText;
    const int installments = AgentExtraction::extractInstallmentsCount(run.request.actualUserMessage);
    // The words are unaccented because the message is folded. One of them makes it a cash purchase
    // even with 6 instalments counted, and so does a count below 2. Anything else is an instalment
    // purchase with a count of at least 2.
    const bool paysInCash = s.normalizedMessage.contains(QLatin1String("contado"))
        || s.normalizedMessage.contains(QLatin1String("efectivo")) || s.normalizedMessage.contains(QLatin1String("debito"))
        || installments < 2;
    // needsRepair reads this flag to reject replies that speak of debt for a cash purchase.
    r.isCashPurchaseEvaluation = paysInCash;

    if (run.request.context && run.request.report) {
        const OrvikFinancialHealthReport& report = *run.request.report;
        const OrvikFinancialEngine::PurchaseViability result = OrvikFinancialEngine::buildPurchaseViabilityResponse(conceptText,
            s.queryAmount, installments, run.flags.isMalaIdeaFramedQuestion, run.flags.isRiskFramedQuestion,
            run.flags.wantsDetailedNumbers, *run.request.context, report, run.request.rates);
        // The engine answers yes or no, so the middle verdict, viableAjustado, can only come from
        // the calculation further down.
        r.verdict = result.verdictIsViable ? Verdict::viableHolgado : Verdict::riesgoLiquidez;
        r.useStrictVerifiedSynthesis = true;
        r.evaluatedAmount = result.evaluatedAmount;
        // A movement is proposed only for a viable purchase whose positive amount is in this
        // message; an amount from the history is not enough to offer a record.
        if (result.verdictIsViable && s.queryAmount && *s.queryAmount > 0) {
            AIProposedTransaction movement;
            movement.title = conceptText;
            movement.amount = *s.queryAmount;
            movement.type = QStringLiteral("Gasto");
            movement.categoryName = AgentExtraction::purchaseCategory(conceptText, s.categories, run.request.actualUserMessage);
            // Instalments are charged to the due card if there is one. Cash purchases, and
            // instalments when the person has no credit card, go to the primary account.
            movement.accountName = !paysInCash && s.dueCard ? s.dueCard->name : s.primaryAccountName;
            movement.date = run.request.todayString;
            movement.isFixed = false;
            // Left unset for cash, even if the message mentioned a number of payments.
            if (!paysInCash)
                movement.installments = installments;
            appendProposalBlock(run, "transaction_proposals", OrderedJson::array({ movement.toJson() }));
        }
        // The block is added to the shown text but not to the brief, which carries the engine's
        // text alone.
        r.verifiedResponse = result.markdown + blockSuffix(run);
        r.expectedNumbers = { run.fmt(report.realLiquidityTotal), run.fmt(report.totalCreditDebt),
            run.fmt(report.netFreeLiquidityAfterDebt), run.fmt(report.totalMonthlyCommitments) };
        r.agentBrief = QStringLiteral("[EVALUACIÓN DE VIABILIDAD OFICIAL VERAX - PROHIBIDO CONTRADECIR EL VEREDICTO]:\n")
            + result.markdown;
        return;
    }
    // Without an amount there is nothing to project, so no verdict or verified text is written.
    if (!s.queryAmount)
        return;
    using OrvikFinancialEngine::roundedToCents;
    const double amount = *s.queryAmount;
    r.evaluatedAmount = amount;
    // Only the first payment weighs on this month: 6,000 in 6 instalments counts as 1,000. The
    // division cannot meet a zero, because a count below 2 has already been classed as cash.
    const double spend = paysInCash ? amount : roundedToCents(amount / installments);
    // Two projections run side by side, one for the primary account and one for all liquid money.
    // Each step is rounded to cents so that the amounts printed later add up.
    const double cashAfterPurchase = roundedToCents(s.primaryCash - spend);
    const double liquidityAfterPurchase = roundedToCents(s.realLiquidity - spend);
    const double cashAfterCommitments = roundedToCents(cashAfterPurchase - s.totalCommitments);
    const double liquidityAfterCommitments = roundedToCents(liquidityAfterPurchase - s.totalCommitments);
    // With 8,000 in the primary account, 10,000 liquid in total, a spend of 1,000 and commitments
    // of 5,000, the projections are 2,000 and 4,000. Neither reaches its threshold, but the second
    // is not negative, so the verdict is viableAjustado. A shortfall of 500 gets the same verdict
    // when at least 500 of income is pending.
    if (cashAfterCommitments >= 3000 || liquidityAfterCommitments >= 5000)
        r.verdict = Verdict::viableHolgado;
    else if (liquidityAfterCommitments >= 0 || liquidityAfterCommitments + s.pendingIncome >= 0)
        r.verdict = Verdict::viableAjustado;
    else
        r.verdict = Verdict::riesgoLiquidez;
    // This path does not set the strict flag. If nothing else does, the model's reply is kept when
    // it shows these two figures and passes the phrase checks; otherwise the verified text below,
    // which holds both, replaces it.
    r.expectedNumbers = { run.fmt(s.realLiquidity), run.fmt(cashAfterPurchase) };
    const QString verdictSentence = r.verdict == Verdict::riesgoLiquidez
        ? QStringLiteral("Realizar este gasto de ") + run.fmt(amount)
            + QStringLiteral(" comprometería tu liquidez para cubrir tus compromisos del mes (") + run.fmt(s.totalCommitments)
            + QStringLiteral(").")
        : QStringLiteral("Tu liquidez alcanza para cubrir el gasto de ") + run.fmt(amount)
            + QStringLiteral(" y tus compromisos del mes (") + run.fmt(s.totalCommitments)
            + QStringLiteral("), dejando un margen libre proyectado de ") + run.fmt(liquidityAfterCommitments)
            + QStringLiteral(".");
    // A report can be present without a context, and its breakdown is then preferred to the bare
    // total.
    const QString liquidity = run.request.report ? run.request.report->realLiquidityBreakdown : run.fmt(s.realLiquidity);
    r.verifiedResponse = verdictSentence + QStringLiteral("\n\nActualmente tu Liquidez Real es de ") + liquidity
        + QStringLiteral(". Al descontar ") + run.fmt(spend) + QStringLiteral(" de ") + s.primaryAccountName
        + QStringLiteral(" (") + run.fmt(cashAfterPurchase) + QStringLiteral(") y cubrir tus compromisos del mes (")
        + run.fmt(s.totalCommitments) + QStringLiteral("), tu saldo libre proyectado queda en ")
        + run.fmt(cashAfterCommitments) + QStringLiteral(".");
}

// Treats the money as kept rather than spent: the free balance is shown without deducting the
// target, and the goal total rises by it. It sets a verified text but not the strict flag, so that
// text acts as a fallback for the model's reply.
void saveInstead(AgentRun& run)
{
    const AgentSetup& s = run.setup;
    auto& r = run.record;
    // The message's amount comes first, then the history's. Failing both, the target is a quarter
    // of the primary cash left after commitments, rounded to whole units and never under 2,000:
    // 20,000 less 4,000 gives 4,000, while 6,000 less 4,000 gives 500 and is raised to 2,000.
    const double target = s.queryAmount
        ? *s.queryAmount
        : s.historyAmount ? *s.historyAmount : std::max(2000.0, std::round((s.primaryCash - s.totalCommitments) / 4));
    const QString conceptText = s.queryConcept.value_or(s.historyConcept.value_or(QStringLiteral("Ahorro estratégico")));
    const double freeAfterCommitments = s.primaryCash - s.totalCommitments;
    r.evaluatedAmount = target;
    r.evaluatedConcept = conceptText;
    const QString lower = Text::lowercased(conceptText);
    AIProposedGoal goal;
    // Avoids a doubled meaning in the title: "Ahorro estratégico" stays as it is, while
    // "Bicicleta" becomes "Meta: Bicicleta".
    goal.title = lower.contains(QLatin1String("ahorro")) ? conceptText : QStringLiteral("Meta: ") + conceptText;
    goal.targetAmount = target;
    goal.currentAmount = 0.0;
    goal.deadline = dayText(monthsFromToday(6));
    goal.icon = lower.contains(QLatin1String("vuelo")) || lower.contains(QLatin1String("viaje")) ? QStringLiteral("airplane")
                                                                                                 : QStringLiteral("target");
    goal.colorHex = QStringLiteral("#34C759");
    // Must precede the blockSuffix call that ends the verified text.
    appendProposalBlock(run, "goal_proposals", OrderedJson::array({ goal.toJson() }));
    // The goal total adds the target to what all objectives already hold: 5,000 saved and a target
    // of 3,000 give 8,000.
    r.agentBrief = QStringLiteral("[CÁLCULO OFICIAL VERAX - NO RECALCULAR]: Conservar ") + run.fmt(target)
        + QStringLiteral(" mantiene tu saldo libre proyectado en ") + run.fmt(freeAfterCommitments) + QStringLiteral(" en ")
        + s.primaryAccountName + QStringLiteral(" y elevaría tu ahorro en objetivos de ") + run.fmt(s.objectivesSaved)
        + QStringLiteral(" a ") + run.fmt(target + s.objectivesSaved) + QStringLiteral(".");
    r.verifiedResponse = QStringLiteral("Sí, destinar esos ") + run.fmt(target)
        + QStringLiteral(" al ahorro o a una cuenta con rendimiento es una excelente decisión financiera. Así mantienes tu "
                         "saldo libre proyectado en ")
        + run.fmt(freeAfterCommitments) + QStringLiteral(" en ") + s.primaryAccountName
        + QStringLiteral(" y puedes elevar tu ahorro en objetivos (") + s.objectivesList + QStringLiteral(") hasta ")
        + run.fmt(target + s.objectivesSaved) + QStringLiteral(".") + blockSuffix(run);
}

// Without context or report it returns with the record unchanged, and being void it cannot tell
// the caller so. No movement is proposed here, only an evaluation.
void installmentEvaluation(AgentRun& run)
{
    if (!run.request.context || !run.request.report)
        return;
    const AgentSetup& s = run.setup;
    const OrvikFinancialHealthReport& report = *run.request.report;
    const QString conceptText = s.queryConcept.value_or(s.historyConcept.value_or(QStringLiteral("Compra")));
    const int counted = AgentExtraction::extractInstallmentsCount(run.request.actualUserMessage);
    // A plan needs at least two payments; when the message gives no such count, six are assumed.
    const int plan = counted >= 2 ? counted : 6;
    // Falls back to the history's amount, which purchaseViability does not do, so a follow-up
    // question about instalments can refer to a price given earlier. It may still be empty, and
    // the engine is then called without an amount.
    const std::optional<double> amount = s.queryAmount ? s.queryAmount : s.historyAmount;
    const OrvikFinancialEngine::PurchaseViability result = OrvikFinancialEngine::buildPurchaseViabilityResponse(conceptText,
        amount, plan, run.flags.isMalaIdeaFramedQuestion, run.flags.isRiskFramedQuestion, run.flags.wantsDetailedNumbers,
        *run.request.context, report, run.request.rates);
    run.record.verdict = result.verdictIsViable ? Verdict::viableHolgado : Verdict::riesgoLiquidez;
    run.record.useStrictVerifiedSynthesis = true;
    run.record.verifiedResponse = result.markdown;
    run.record.expectedNumbers = { run.fmt(report.realLiquidityTotal), run.fmt(report.netFreeLiquidityAfterDebt) };
    run.record.agentBrief = QStringLiteral("[EVALUACIÓN MSI OFICIAL VERAX]:\n") + result.markdown;
}

// Proposes lower limits for the largest budgets. It writes a brief and a block but no verified
// text, so the wording of the reply is left to the model and the block is added by
// withRequiredBlocks.
void spendingReduction(AgentRun& run)
{
    QList<AIBudgetDTO> budgets = run.request.context ? run.request.context->budgets : QList<AIBudgetDTO>();
    // Works on a copy, so the context keeps its own order. Budgets with equal limits stay in the
    // order they had.
    std::stable_sort(budgets.begin(), budgets.end(),
        [](const AIBudgetDTO& a, const AIBudgetDTO& b) { return a.monthlyLimit > b.monthlyLimit; });
    QList<AIProposedBudget> proposals;
    // The three are picked before the tests below, so one that is skipped is not replaced by the
    // fourth largest.
    for (const AIBudgetDTO& b : budgets.mid(0, 3)) {
        if (b.monthlyLimit <= 0)
            continue;
        // A cut of 20%, rounded to the nearest 50: a limit of 1,230 gives 984 and becomes 1,000.
        const double proposed = std::round(b.monthlyLimit * 0.8 / 50) * 50;
        // Rounding can undo the cut on a small limit: 100 gives 80, which rounds back to 100, so
        // nothing is proposed.
        if (!(proposed < b.monthlyLimit))
            continue;
        AIProposedBudget p;
        p.categoryName = b.categoryName;
        p.monthlyLimit = proposed;
        p.action = QStringLiteral("update");
        p.previousLimit = b.monthlyLimit;
        p.icon = QStringLiteral("chart.bar.fill");
        p.colorHex = QStringLiteral("#FF9F0A");
        proposals.append(p);
    }
    // An empty array would still be encoded and shown as a block, hence the test.
    if (!proposals.isEmpty()) {
        OrderedJson records = OrderedJson::array();
        for (const AIProposedBudget& p : proposals)
            records.push_back(p.toJson());
        appendProposalBlock(run, "budget_proposals", records);
    }
    QStringList labels;
    // Labels and freed total come from the proposals rather than the budgets, so the brief quotes
    // the same limits as the block.
    for (const AIProposedBudget& p : proposals)
        labels.append(AgentSelections::budgetAdjustmentLabel(p, run));
    run.record.agentBrief = QStringLiteral("[CÁLCULO OFICIAL VERAX - NO RECALCULAR]: Ajustando ") + labels.join(QStringLiteral(", "))
        + QStringLiteral(" liberas ") + run.fmt(AgentSelections::freedPerMonth(proposals)) + QStringLiteral("/mes.");
}

} // namespace AgentRoutes

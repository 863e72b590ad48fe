/*
 * Runs the finance tools whose flags hold for the request and gathers their texts, followed by the
 * visible screen, into the brief for the model. A transaction search goes further: its movements
 * are worded into a finished Spanish answer with sums computed here. Everything passes through the
 * shared AgentRun, whose request, setup and flags are read and whose toolOutputs and record are
 * written. The routes must have finished first, because a proposal they left in the record is kept
 * and the default tools depend on what they selected.
 */
#include "Assistant/Agent/AgentToolStage.h"
#include "Assistant/Agent/AgentSelections.h"

#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Assistant/Agent/AgentExtraction.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Assistant/OnDevice/GetAccountStatusTool.h"
#include "Assistant/OnDevice/GetMonthlyBreakdownTool.h"
#include "Assistant/OnDevice/GetObjectivesAndBudgetsTool.h"
#include "Assistant/OnDevice/SearchTransactionsTool.h"
#include "Assistant/SearchQueryAnalysis.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/DayWords.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"

namespace AgentToolStage {

namespace {

void appendBlock(QString& brief, const QString& block)
{
    brief = brief.isEmpty() ? block : brief + QStringLiteral("\n\n") + block;
}

// Keeps the list free of duplicates, since a route or an earlier step may already have chosen the
// same tool.
void selectTool(AgentRun& run, const QString& name)
{
    if (!run.record.selectedToolNames.contains(name))
        run.record.selectedToolNames.append(name);
}

// Dereferences the context without a test of its own; run checks it before the call.
void searchStep(AgentRun& run, const AssistantToolScope& scope)
{
    auto& r = run.record;
    r.allowTransactionPreviews = true;
    r.useStrictVerifiedSynthesis = true;
    // Replaces whatever the routes selected. Together with the strict flag it keeps run from
    // offering the default tools, while later steps may still append their own names.
    r.selectedToolNames = { QStringLiteral("NoToolsNeeded") };
    const QString& m = run.setup.normalizedMessage;
    // A period the question names ("en enero", "la semana pasada"), read by the day reader, narrows
    // the search and is no word of what was bought.
    const Calendar calendar = Calendar::current();
    const Date now = Date::now();
    // The span is found in the folded text but cut out of the original message, so folding has to
    // keep each character at its position.
    const QString folded = FastActionText::folded(run.request.actualUserMessage);
    const std::optional<DayWords::Span> span = DayWords::findSpan(folded, now, calendar);
    QString searched = run.request.actualUserMessage;
    if (span)
        searched = FastActionText::blanked(searched, span->start, span->length);
    QString tokens = SearchQueryAnalysis::extractMeaningfulSearchTokens(searched).join(QLatin1Char(' '));
    // The looser cleaning is tried only without a period. A question that names just a period
    // searches with an empty query and leaves the narrowing to the date test below.
    if (tokens.isEmpty() && !span)
        tokens = SearchQueryAnalysis::cleanQueryTokens(searched).join(QLatin1Char(' '));
    // Drops the preposition so that the period can stand as the concept: "en enero" is left as
    // "enero".
    static const QRegularExpression lead(QStringLiteral(R"(^(?:en|de|del|in|during)\s+)"), QRegularExpression::CaseInsensitiveOption);
    const QString periodWords
        = span ? Text::trimmed(run.request.actualUserMessage.mid(span->start, span->length)).remove(lead) : QString();
    const QString conceptText = AgentExtraction::smartCapitalizeConcept(!tokens.isEmpty() ? tokens
            : span                                                                        ? periodWords
                                                                                          : QStringLiteral("esos movimientos"));
    SearchTransactionsArguments arguments;
    arguments.query = !tokens.isEmpty() ? tokens : span ? QString() : run.request.actualUserMessage;
    arguments.includeCashback = m.contains(QLatin1String("cashback")) || m.contains(QLatin1String("puntos"))
        || m.contains(QLatin1String("recompensa"));
    run.toolOutputs.append(SearchTransactionsTool(scope).run(arguments));

    // Every match counts, not only the movements listed for the cards; a period named in the
    // wording narrows them to it.
    const bool thisYear = m.contains(QLatin1String("lo que va del ano")) || m.contains(QLatin1String("este ano"));
    QList<AITransactionDTO> matches;
    for (const AITransactionDTO* t : SearchTransactionsTool::matches(*run.request.context, arguments)) {
        // The year wording overrides a detected span and compares calendar years alone. Otherwise
        // the span is half-open: a movement dated exactly at its end is left out.
        if (thisYear && calendar.component(CalendarComponent::Year, t->date) != calendar.component(CalendarComponent::Year, now))
            continue;
        if (!thisYear && span && (t->date < span->first || !(t->date < span->end)))
            continue;
        matches.append(*t);
    }
    const QString answer = searchAnswer(run, matches, conceptText);
    // A route's proposal keeps its answer; the search answer follows it.
    if (!r.requiredProposalBlocks.isEmpty() && r.verifiedResponse && !r.verifiedResponse->isEmpty())
        r.verifiedResponse = *r.verifiedResponse + QStringLiteral("\n\n") + answer;
    else
        r.verifiedResponse = answer;
}

// Gives the model the screen's name and visible values, then the rule for using them. Line breaks
// are taken out of both texts so that each stays within its own line of the block.
QString screenBlock(const AppScreenContext& screen)
{
    return QStringLiteral("[CONTEXTO VISUAL DE PANTALLA ACTIVA]:\nEl usuario está en: ") + Text::withoutLineBreaks(screen.screenName)
        + QStringLiteral("\nValores y vista visibles en pantalla:\n") + Text::withoutLineBreaks(screen.visibleSummary)
        + QStringLiteral(
            "\nREGLA: Si la pantalla activa es una subpantalla ('Transacciones', 'Presupuestos', 'Detalle de Cuenta'), "
            "responde EXCLUSIVAMENTE sobre ella y sus datos visibles, sin hablar del selector de inicio ni de 'Dinero en "
            "mano'/'Compromisos'. Si está en la pantalla principal de Inicio, usa los nombres y etiquetas EXACTOS de la UI "
            "('Disponible en cuentas', 'Entradas de dinero', 'Salidas de dinero', 'Libre de deuda', 'Compromisos "
            "pendientes', 'Proyección de cierre', etc.) y distingue internamente en cuál vista está ('Dinero en mano' vs "
            "'Compromisos') sin mezclar datos. NUNCA comiences diciendo \"Te encuentras en la sección de inicio\" ni "
            "repitiendo qué pantalla está viendo a menos que el usuario pregunte explícitamente en qué pantalla o sección "
            "se encuentra.");
}

} // namespace

// Chooses the wording by the number of matches and the question's own words. The list must come
// newest first, because its first movement is reported as the latest purchase.
QString searchAnswer(const AgentRun& run, const QList<AITransactionDTO>& matches, const QString& searchConcept)
{
    if (matches.isEmpty())
        return QStringLiteral("No encontré movimientos registrados de **") + searchConcept + QStringLiteral("** en tu historial.");
    double sum = 0;
    for (const AITransactionDTO& t : matches)
        sum += t.amount;
    const double total = OrvikFinancialEngine::roundedToCents(sum);
    const qsizetype count = matches.size();
    const QString countText = QString::number(count);
    // The quoted 'de' is literal text in the pattern; without the quotes ICU would read its d as a
    // day field.
    const auto dateText = [](const AITransactionDTO& t) {
        return formatDate(t.date, icu::UnicodeString(u"d 'de' MMMM 'de' yyyy"), icu::Locale("es_MX"));
    };
    // The name lands between backticks inside a sentence, so line breaks are removed; a movement
    // without an account name reads "tu cuenta".
    const auto accountText = [](const AITransactionDTO& t) {
        return Text::withoutLineBreaks(t.accountName.value_or(QStringLiteral("tu cuenta")));
    };
    const AITransactionDTO& first = matches.first();
    // A single match is told the same way whatever was asked and whatever its type, which also
    // lets the recursive call below end here.
    if (count == 1)
        return QStringLiteral("Registras **1 movimiento** de **") + searchConcept + QStringLiteral("** por **") + run.fmt(total)
            + QStringLiteral("** el **") + dateText(first) + QStringLiteral("** (en `") + accountText(first)
            + QStringLiteral("`). Aquí abajo puedes verlo:");
    const QString& m = run.setup.normalizedMessage;
    // Count and sum in this answer cover all matches of whatever type, unlike the spending answer
    // further down.
    if (m.contains(QLatin1String("cuando")) || m.contains(QLatin1String("ultima vez")))
        return QStringLiteral("Tu compra más reciente de **") + searchConcept + QStringLiteral("** fue el **") + dateText(first)
            + QStringLiteral("** por **") + run.fmt(first.amount) + QStringLiteral("** en `") + accountText(first)
            + QStringLiteral("`. En total tienes **") + countText + QStringLiteral(" movimientos** que suman **")
            + run.fmt(total) + QStringLiteral("**. Aquí abajo puedes verlos todos:");
    // What was spent adds expenses only.
    QList<AITransactionDTO> spent;
    std::copy_if(matches.cbegin(), matches.cend(), std::back_inserter(spent),
        [](const AITransactionDTO& t) { return Text::foldingCaseAndDiacritics(t.type).contains(QLatin1String("gasto")); });
    // Calls itself once more with the expenses alone: none gives the not-found text and one gives
    // the single-movement text, so the recursion stops there.
    if (spent.size() < 2)
        return spent.isEmpty() ? searchAnswer(run, {}, searchConcept) : searchAnswer(run, spent, searchConcept);
    double spentSum = 0;
    for (const AITransactionDTO& t : spent)
        spentSum += t.amount;
    const double spentTotal = OrvikFinancialEngine::roundedToCents(spentSum);
    const QString spentCount = QString::number(spent.size());
    // Expenses of 100.00, 50.00 and 25.00 give a total of 175.00 and an average of 58.33, rounded
    // after the division.
    const double average = OrvikFinancialEngine::roundedToCents(spentTotal / double(spent.size()));
    return AgentSelections::spendingLeadPhrase(m) + QStringLiteral(" un total de **") + run.fmt(spentTotal)
        + QStringLiteral("** en **") + searchConcept + QStringLiteral("** a través de **") + spentCount
        + QStringLiteral(" movimientos** (un promedio de **") + run.fmt(average) + QStringLiteral("** por compra). Aquí abajo tienes los **")
        + spentCount + QStringLiteral(" registros** que suman ese total:");
}

void run(AgentRun& run)
{
    auto& r = run.record;
    const AIContextData* context = run.request.context;
    const bool toolStage = run.request.toolsAvailable && context;
    if (toolStage) {
        // The tools get their own copies of the context and the rates, held by shared pointers, so
        // these do not depend on the request's lifetime.
        const AssistantToolScope scope { std::make_shared<const AIContextData>(*context), run.request.registry,
            std::make_shared<const ExchangeRateService::Table>(run.request.rates) };
        const AgentIntents::Flags& f = run.flags;
        // The flags are tested independently, so one message can run several tools. Search goes
        // first because it overwrites the selected names and would wipe out those added by the
        // steps below.
        if (f.isTransactionSearchQuery)
            searchStep(run, scope);
        if (f.isObjectivesQuery || f.isSpendingReductionQuery) {
            selectTool(run, GetObjectivesAndBudgetsTool::toolName());
            run.toolOutputs.append(GetObjectivesAndBudgetsTool(scope).run({}));
        }
        if (f.isAccountStatusQuery) {
            selectTool(run, GetAccountStatusTool::toolName());
            run.toolOutputs.append(GetAccountStatusTool(scope).run({}));
        }
        if (f.isMonthlyBreakdownQuery) {
            selectTool(run, GetMonthlyBreakdownTool::toolName());
            const QString& m = run.setup.normalizedMessage;
            // -1 asks for the month before and 0 for the current one, which is also used when the
            // message has neither phrase.
            const bool previous = m.contains(QLatin1String("mes pasado")) || m.contains(QLatin1String("mes anterior"));
            run.toolOutputs.append(GetMonthlyBreakdownTool(scope).run({ previous ? -1 : 0 }));
        }
        // Holds only when neither a route nor a step above chose a tool and no strict answer was
        // set; the model is then offered these three, with previews off.
        if (r.selectedToolNames.isEmpty() && !r.useStrictVerifiedSynthesis) {
            r.allowTransactionPreviews = false;
            r.selectedToolNames = { SearchTransactionsTool::toolName(), GetAccountStatusTool::toolName(),
                GetMonthlyBreakdownTool::toolName() };
        }
    }
    if (!run.toolOutputs.isEmpty())
        appendBlock(r.agentBrief, run.toolOutputs.join(QStringLiteral("\n\n")));
    // The context's own screen wins over the reported one. This stands outside the tool block, so
    // the screen is described even when the tools cannot run.
    const std::optional<AppScreenContext>& screen
        = context && context->screenContext ? context->screenContext : run.request.reportedScreen;
    if (screen)
        appendBlock(r.agentBrief, screenBlock(*screen));
}

} // namespace AgentToolStage

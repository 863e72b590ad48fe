/*
 * Prepares what the routes work from. buildSetup reads the request once, sorts the visible
 * accounts into groups, derives the cash, debt and savings figures, and mines the current message
 * and the history for an amount and a concept. It copes with a missing context or report by using
 * computed or fixed values instead. The other functions pick or phrase pieces for single routes,
 * such as the movements still to be completed or the money a set of budget cuts frees.
 */
#include "Assistant/Agent/AgentSelections.h"

#include <algorithm>

#include "Assistant/Agent/AgentExtraction.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/OrvikFinancialEngine.h"
#include "Assistant/SearchQueryAnalysis.h"
#include "Models/AIChatMessage.h"
#include "Models/AIProposedBudget.h"
#include "Platform/Text.h"

// Depends on setup.currencyCode, so buildSetup has to run before a route formats anything.
QString AgentRun::fmt(double amount) const
{
    return OrvikFinancialEngine::formatCurrency(amount, setup.currencyCode);
}

namespace AgentSelections {

namespace {

// Compared with the stored account type exactly, accents included.
const QString debitType = QStringLiteral("Tarjeta de Débito");
const QString creditType = QStringLiteral("Tarjeta de Crédito");

// The amount and purchase concept of the earlier messages, newest first: users' messages,
// then the assistant's replies for a concept.
void scanHistory(const QList<AIChatMessage*>& history, AgentSetup& s)
{
    // Runs from the back because the history is stored oldest first, and stops once both values
    // are found. Each is filled separately, so the amount and the concept can come from different
    // messages.
    for (auto it = history.crbegin(); it != history.crend() && !(s.historyAmount && s.historyConcept); ++it) {
        const AIChatMessage* m = *it;
        if (!m->isUser)
            continue;
        if (!s.historyAmount)
            s.historyAmount = AgentExtraction::extractAmountFromQuery(m->text);
        if (!s.historyConcept)
            s.historyConcept = AgentExtraction::extractPurchaseConcept(m->text);
    }
    // Assistant replies are a second choice and supply a concept only. An amount is never taken
    // from them, since their figures may be balances or projections.
    for (auto it = history.crbegin(); it != history.crend() && !s.historyConcept; ++it)
        if (!(*it)->isUser && !(*it)->isSystem)
            s.historyConcept = AgentExtraction::extractPurchaseConcept((*it)->text);
}

} // namespace

AgentSetup buildSetup(const AutonomousAgent::Request& request)
{
    const AIContextData* context = request.context;
    const OrvikFinancialHealthReport* report = request.report;
    AgentSetup s;
    s.currencyCode = context ? context->baseCurrencyCode : QStringLiteral("MXN");
    s.normalizedMessage = AgentIntents::normalizedMessage(request.actualUserMessage);
    if (context) {
        for (const AIAccountDTO& a : context->accounts) {
            if (a.isHidden)
                continue;
            // Hidden accounts are dropped before the grouping, so they enter none of the totals
            // computed from these lists.
            s.visibleAccounts.append(a);
            if (OrvikFinancialEngine::liquidAccountTypes().contains(a.type))
                s.liquidAccounts.append(a);
            if (a.type == creditType)
                s.creditCardAccounts.append(a);
        }
    }
    std::stable_sort(s.liquidAccounts.begin(), s.liquidAccounts.end(),
        [](const AIAccountDTO& a, const AIAccountDTO& b) { return a.balance > b.balance; });
    // A debit card is preferred even when another liquid account holds more: with 500 on the card
    // and 3,000 elsewhere, the card is primary. Among several cards the sort above makes the one
    // with the highest balance win.
    const auto debit = std::find_if(s.liquidAccounts.cbegin(), s.liquidAccounts.cend(),
        [](const AIAccountDTO& a) { return a.type == debitType; });
    if (debit != s.liquidAccounts.cend())
        s.primaryAccount = *debit;
    else if (!s.liquidAccounts.isEmpty())
        s.primaryAccount = s.liquidAccounts.first();
    // Stored names enter the brief on one line.
    s.primaryAccountName = Text::withoutLineBreaks(s.primaryAccount ? s.primaryAccount->name : request.cashAccountName);
    // An overdrawn account counts as zero, so it does not eat into the others: -200 and 1,000 give
    // 1,000.
    s.primaryCash = s.primaryAccount ? std::max(0.0, s.primaryAccount->balance) : 0.0;
    // The primary account is left out by id, as two accounts may share a name.
    for (const AIAccountDTO& a : s.liquidAccounts)
        if (!s.primaryAccount || a.id != s.primaryAccount->id)
            s.otherLiquidTotal += std::max(0.0, a.balance);
    // The report's total takes precedence; the sum of the accounts is used only without a report.
    s.realLiquidity = report ? report->realLiquidityTotal : s.primaryCash + s.otherLiquidTotal;
    s.totalCommitments = report ? report->totalMonthlyCommitments : 0.0;
    for (const AIAccountDTO& card : s.creditCardAccounts) {
        s.totalPagoExigible += card.pagoExigible.value_or(0);
        // The first card with a payment due is kept, in the context's order, while the sum above
        // goes on over the remaining cards.
        if (!s.dueCard && card.pagoExigible.value_or(0) > 0)
            s.dueCard = card;
    }
    // With no payment due, the first card still stands in, so an instalment purchase has an
    // account to be charged to.
    if (!s.dueCard && !s.creditCardAccounts.isEmpty())
        s.dueCard = s.creditCardAccounts.first();
    if (context) {
        QStringList entries;
        for (const AIObjectiveDTO& o : context->objectives) {
            s.objectivesSaved += o.currentAmount;
            entries.append(Text::withoutLineBreaks(o.title) + QStringLiteral(" (") + OrvikFinancialEngine::formatCurrency(o.currentAmount, s.currencyCode)
                + QLatin1Char(')'));
        }
        s.objectivesList = entries.join(QStringLiteral(", "));
        s.pendingIncome = context->pendingIncomeCash;
    }
    scanHistory(request.history, s);
    s.queryAmount = AgentExtraction::extractAmountFromQuery(request.actualUserMessage);
    s.queryConcept = AgentExtraction::extractPurchaseConcept(request.actualUserMessage);
    // Looks for the latest assistant message alone and folds it, because the intent rules compare
    // it with folded keywords.
    for (auto it = request.history.crbegin(); it != request.history.crend(); ++it) {
        if (!(*it)->isUser && !(*it)->isSystem) {
            s.lastAssistantText = AgentIntents::normalizedMessage((*it)->text);
            break;
        }
    }
    s.recordsAMovement
        = FastActionParser::recordsAMovement(request.actualUserMessage, context ? context->accounts : QList<AIAccountDTO>());
    // Left empty when tools are unavailable.
    if (request.toolsAvailable)
        s.searchTokens = SearchQueryAnalysis::extractMeaningfulSearchTokens(request.actualUserMessage);
    if (context) {
        s.categories = context->categories;
    } else {
        for (const char* name : { "Transporte", "Compras", "Entretenimiento", "Despensa" }) {
            AICategoryDTO c;
            c.name = QString::fromUtf8(name);
            c.type = QStringLiteral("Gasto");
            s.categories.append(c);
        }
    }
    return s;
}

// The names are stored as Text::nameKey gives them, so a lookup has to pass its name through the
// same function.
QSet<QString> rewardAccountNames(const QList<AIAccountDTO>& accounts)
{
    QSet<QString> names;
    for (const AIAccountDTO& a : accounts) {
        const QString type = Text::lowercased(a.type);
        if (a.type == QLatin1String("Cashback / Recompensas") || type.contains(QLatin1String("cashback"))
            || type.contains(QLatin1String("recompensa")))
            names.insert(Text::nameKey(a.name));
    }
    return names;
}

// Rewards movements are left out by their own account type or, when they carry none, by the name
// of their account.
QList<AITransactionDTO> zeroAmountMovements(const AIContextData& context)
{
    const QSet<QString> rewards = rewardAccountNames(context.accounts);
    QList<AITransactionDTO> out;
    for (const AITransactionDTO& t : context.transactions) {
        const QString name = Text::nameKey(t.accountName.value_or(QString()));
        const QString kind = Text::lowercased(t.accountTypeRaw.value_or(QString()));
        if (kind.contains(QLatin1String("cashback")) || kind.contains(QLatin1String("recompensa")) || rewards.contains(name))
            continue;
        // Half a cent is the limit for zero, which absorbs floating-point residue: 0.004 counts,
        // 0.01 does not. Movements whose account awaits review are included whatever their amount.
        if (std::abs(t.amount) <= 0.005 || t.needsAccountReview || name.contains(QLatin1String("por revisar")))
            out.append(t);
    }
    // Callers rely on this order when they keep only the first entries.
    std::stable_sort(out.begin(), out.end(), [](const AITransactionDTO& a, const AITransactionDTO& b) { return a.date > b.date; });
    return out;
}

QStringList previousAssistantTexts(const QList<AIChatMessage*>& history)
{
    QStringList texts;
    for (const AIChatMessage* m : history)
        if (!m->isUser && !m->isSystem)
            texts.append(m->text);
    return texts;
}

// The year is tested first, so a message naming both year and month gets the year phrase. "Ano"
// has no tilde because the message is folded.
QString spendingLeadPhrase(const QString& normalizedMessage)
{
    if (normalizedMessage.contains(QLatin1String("lo que va del ano")) || normalizedMessage.contains(QLatin1String("este ano")))
        return QStringLiteral("En lo que va del año has gastado");
    if (normalizedMessage.contains(QLatin1String("este mes")))
        return QStringLiteral("Este mes has gastado");
    return QStringLiteral("Has gastado");
}

double freedPerMonth(const QList<AIProposedBudget>& proposals)
{
    double total = 0;
    // A raised limit, or a proposal with no previous one, adds nothing instead of lowering the
    // total. Cutting 1,230 to 1,000 adds 230.
    for (const AIProposedBudget& p : proposals)
        total += std::max(0.0, p.previousLimit.value_or(0) - p.monthlyLimit);
    return total;
}

QString budgetAdjustmentLabel(const AIProposedBudget& proposal, const AgentRun& run)
{
    return Text::withoutLineBreaks(proposal.categoryName) + QStringLiteral(" (a ") + run.fmt(proposal.monthlyLimit) + QStringLiteral("/mes)");
}

} // namespace AgentSelections

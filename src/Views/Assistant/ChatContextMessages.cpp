/*
 * Builds the financial text for the model from the stored records and engine figures, and caches
 * it with its digest, currency and expiry. Readers go through current(), which rebuilds when the
 * cache is empty, expired or in another currency. checkAndInject() compares the digest with the
 * one the session remembers, so each conversation gets a message only for a text that differs from
 * its last.
 */
#include "Views/Assistant/ChatContextMessages.h"

#include <algorithm>

#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/FinancialContextText.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

ChatContextMessages::ChatContextMessages(const EngineHandle& engine, ModelContext* context)
    : m_engine(engine)
    , m_context(context)
{
}

void ChatContextMessages::storeChanged(const QStringList& entityNames)
{
    static const QStringList chatOnly { QStringLiteral("AIChatMessage"), QStringLiteral("AIChatSession") };
    // One name outside the chat's own is enough to drop the text. Chat records are left out
    // because the text does not read them, and each new message would otherwise force a rebuild.
    if (std::any_of(entityNames.begin(), entityNames.end(), [](const QString& n) { return !chatOnly.contains(n); }))
        m_cache.reset();
}

// Needs a live context, which both public callers check before they reach current().
ChatContextMessages::Cached ChatContextMessages::build(const QString& currency) const
{
    const FinanceManager& engine = m_engine.get();
    const Date now = Clock::now();
    const AssistantContextBuilder::Records records = AssistantContextBuilder::Records::fetch(*m_context);
    const QList<FinanceTransaction*>& transactions = records.transactions;
    const QList<FinanceAccount*>& accounts = records.accounts;
    const auto [cash, accrual] = AssistantContextBuilder::monthDashboards(engine, records, Calendar::current().startOfMonth(now), currency);

    FinancialContextInput input;
    input.allTransactions = transactions;
    input.virtualTransactions = cash.virtualTransactions;
    input.accounts = accounts;
    input.categories = records.categories;
    input.budgets = records.budgets;
    input.objectives = records.objectives;
    input.liquidity = cash.currentLiquidity;
    input.pendingIncome = cash.pending.income;
    input.pendingExpense = cash.pending.expense;
    input.balancePrevisto = cash.balance;
    input.accrualIncome = accrual.total.income;
    input.accrualExpense = accrual.total.expense;
    input.accrualNet = accrual.total.income - accrual.total.expense;
    input.patrimonioNeto = accrual.currentPatrimonio;
    input.baseCurrencyCode = currency;
    // Holds a reference to the engine's rates, so the function must not be kept longer than the
    // engine.
    input.convert = [&rates = engine.exchangeRates()](double amount, const QString& from, const QString& to) {
        return rates.convert(amount, from, to);
    };
    const EngineFinanceFigures figures(engine, transactions, accounts);

    Cached out;
    out.text = generateFinancialContextString(input, figures);
    // The digest covers the text alone: a rebuild that yields the same text gives the same digest
    // and adds no message.
    out.hash = financialContextDigest(out.text);
    out.currency = currency;
    // The figures split past from pending at "now": they hold until the next day begins or the
    // clock reaches the next date of a movement or occurrence.
    Date until = Calendar::current().addingDays(1, Calendar::current().startOfDay(now));
    // Moves the expiry forward to the nearest date still ahead. At 10:00, with dates at 09:00,
    // 15:00 and 18:00, it goes from midnight to 15:00; the past one is ignored.
    const auto reach = [&until, now](const std::optional<Date>& date) {
        if (date && *date > now && *date < until)
            until = *date;
    };
    for (const FinanceTransaction* t : transactions) {
        reach(t->date);
        reach(t->scheduledDate);
        reach(t->endDate);
    }
    // The two dashboards have their own occurrences, so the dates of both count towards the
    // expiry.
    for (const QList<VirtualTransaction>* list : { &cash.virtualTransactions, &accrual.virtualTransactions })
        for (const VirtualTransaction& v : *list) {
            reach(v.date);
            reach(v.scheduledDate);
        }
    out.validUntil = until;
    return out;
}

const ChatContextMessages::Cached& ChatContextMessages::current()
{
    const QString currency = m_engine.get().settings().baseCurrencyCode();
    // The expiry itself is already too late: a text valid until 15:00 is rebuilt at 15:00 sharp.
    if (!m_cache || m_cache->currency != currency || !(Clock::now() < m_cache->validUntil))
        m_cache = build(currency);
    return *m_cache;
}

QString ChatContextMessages::financialContextText()
{
    return m_context ? current().text : QString();
}

bool ChatContextMessages::checkAndInject(AIChatSession& session)
{
    if (!m_context)
        return false;
    // This refers into the cache and is read again after the insert. A store notice naming only
    // chat records does not clear the cache, so the reference survives it.
    const Cached& context = current();
    if (context.hash == session.lastContextHash)
        return false;
    auto* message = m_context->insert(new AIChatMessage(AIChatMessage::Params { context.text, false, true }));
    message->session = &session;
    // Setting the session may already have listed the message there; the check avoids a second
    // entry.
    if (!session.messages.contains(message))
        session.appendMessage(message);
    session.lastContextHash = context.hash;
    return true;
}

/*
 * Passes the records a screen shows to the donation manager, one call per record or, for budgets,
 * one call for the list.
 */
#include "Intents/ShownDonations.h"

#include "Engine/BudgetRules.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Models/Budget.h"
#include "Platform/Store/ModelContext.h"

void ShownDonations::budgets(const FinanceManager& engine, ModelContext& context) const
{
    // Budgets are read from the context at each call; uniqueBudgets() reduces them before any is
    // donated.
    m_donations->donateBudgets(engine, BudgetRules::uniqueBudgets(context.fetch<Budget>()));
}

void ShownDonations::recurring(const QList<const FinanceTransaction*>& series, const QList<const VariableRecurringExpense*>& forecasts) const
{
    for (const FinanceTransaction* transaction : series)
        m_donations->donateRecurringExpense(*transaction);
    for (const VariableRecurringExpense* forecast : forecasts)
        m_donations->donateVariableExpense(*forecast);
}

void ShownDonations::card(FinanceAccount& card) const
{
    m_donations->donateCreditCard(card);
}

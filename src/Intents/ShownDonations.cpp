#include "Intents/ShownDonations.h"

#include "Engine/BudgetRules.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Models/Budget.h"
#include "Platform/Store/ModelContext.h"

namespace ShownDonations {

void budgets(const FinanceManager& engine, ModelContext& context)
{
    FinanceIntentDonationManager::shared().donateBudgets(engine, BudgetRules::uniqueBudgets(context.fetch<Budget>()));
}

void recurring(const QList<const FinanceTransaction*>& series, const QList<const VariableRecurringExpense*>& forecasts)
{
    FinanceIntentDonationManager& donations = FinanceIntentDonationManager::shared();
    for (const FinanceTransaction* transaction : series)
        donations.donateRecurringExpense(*transaction);
    for (const VariableRecurringExpense* forecast : forecasts)
        donations.donateVariableExpense(*forecast);
}

void card(FinanceAccount& card)
{
    FinanceIntentDonationManager::shared().donateCreditCard(card);
}

} // namespace ShownDonations

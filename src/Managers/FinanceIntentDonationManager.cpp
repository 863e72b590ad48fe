/*
 * Appends the id, name and estimated monthly amount of each donated expense to a list held by one
 * shared instance.
 */
#include "Managers/FinanceIntentDonationManager.h"

#include "Models/VariableRecurringExpense.h"

FinanceIntentDonationManager& FinanceIntentDonationManager::shared()
{
    static FinanceIntentDonationManager instance;
    return instance;
}

void FinanceIntentDonationManager::donateVariableExpense(const VariableRecurringExpense& variableExpense)
{
    m_donations.append({ variableExpense.id, variableExpense.name, variableExpense.estimatedMonthlyAmount });
}

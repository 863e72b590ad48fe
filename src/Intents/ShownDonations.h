#pragma once

#include <QList>

class FinanceAccount;
class FinanceIntentDonationManager;
class FinanceManager;
class FinanceTransaction;
class ModelContext;
class VariableRecurringExpense;

// What a screen donates when the person opens it: the records it shows, offered again as
// inquiries. Not a save's follow-up (a save's donations run from the store's notice).
class ShownDonations {
public:
    // Donates through `donations`, which outlives it.
    explicit ShownDonations(FinanceIntentDonationManager& donations)
        : m_donations(&donations)
    {
    }

    // The budgets screen: every budget of the store, one per category, with their month's
    // spending as `engine` sums it.
    void budgets(const FinanceManager& engine, ModelContext& context) const;
    // The recurring screen: the fixed series and variable forecasts it showed, in that order.
    void recurring(const QList<const FinanceTransaction*>& series, const QList<const VariableRecurringExpense*>& forecasts) const;
    // A credit card's month.
    void card(FinanceAccount& card) const;

private:
    FinanceIntentDonationManager* m_donations;
};

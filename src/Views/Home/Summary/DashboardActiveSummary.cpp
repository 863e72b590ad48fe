/*
 * Takes the engine's summary of the selected account and returns it unchanged, unless the account
 * is a credit card touched by a simulation. For such a card the figures are rebuilt from the
 * statement debt and the amount paid.
 */
#include "Views/Home/Summary/DashboardActiveSummary.h"

#include <algorithm>

#include "Engine/FinanceManager.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/FinanceAccount.h"
#include "Platform/Calendar.h"

namespace {

constexpr double kDebtThreshold = 0.001;

} // namespace

ActiveAccountSummary computeActiveSummary(const FinanceManager& engine, const SimulationEnvironment& simulation,
    const ActiveSummaryInput& input, int activeIndex)
{
    if (activeIndex < 0 || activeIndex >= input.accounts.size())
        return {};
    FinanceAccount* account = input.accounts.at(activeIndex);
    const ActiveAccountSummary summary = engine.summaries().computeActiveAccountSummary(account, input.virtualTransactions, input.showVariableEstimates);
    if (account->type() != AccountType::credit)
        return summary;

    const DateComponents parts = Calendar::current().components(input.selectedMonth);
    const int year = parts.year.value_or(0);
    const int month = parts.month.value_or(0);
    const auto cached = input.cachedCardData.constFind(account->id);
    const bool hasCard = cached != input.cachedCardData.constEnd();
    const bool isSimulated = simulation.isAccountAffected(account->id, year, month) || (hasCard && cached->isSimulated);

    double statementDebt = summary.confirmedExpense;
    // The cutoff debt wins while it exceeds the threshold: cutoff 500 and total 800 give 500,
    // cutoff 0 gives 800.
    if (hasCard)
        statementDebt = cached->cutoffDebt > kDebtThreshold ? cached->cutoffDebt : cached->totalDebt;
    const double baseDebt = statementDebt > kDebtThreshold ? statementDebt : summary.confirmedExpense;

    // With a base debt of 500, paying 200 leaves 300 pending; paying 600 leaves 0, since the
    // pending amount never drops below zero.
    const auto withPayment = [baseDebt](double paid) {
        ActiveAccountSummary result;
        result.income = paid;
        result.expense = result.confirmedExpense = result.totalProjectedExpense = baseDebt;
        result.pendingExpense = result.pendingPayment = std::max(0.0, baseDebt - paid);
        return result;
    };
    // Tests whether a payment exists, not its size, so a simulated payment of 0 still leaves the
    // full debt pending.
    if (const std::optional<double> payment = simulation.getPayment(account->id, year, month))
        return withPayment(*payment);
    // Without a simulated payment for this month, the income the engine found counts as paid.
    if (isSimulated)
        return withPayment(summary.income);
    return summary;
}

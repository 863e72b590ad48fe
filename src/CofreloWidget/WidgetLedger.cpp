#include "CofreloWidget/WidgetLedger.h"

#include <algorithm>

#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Managers/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"

std::optional<WidgetLedger> WidgetLedger::load(WidgetStoreRead& records, Date now)
{
    if (!records.isReadable())
        return std::nullopt;
    WidgetLedger ledger;
    ledger.transactions = records.transactions();
    for (FinanceAccount* account : records.accounts()) {
        if (!account->isHidden)
            ledger.visibleAccounts.append(account);
    }
    ledger.variableExpenses = records.variableExpenses();
    ledger.baseCurrencyCode = storedBaseCurrencyCode();
    ledger.basis = storedBasis();
    ledger.now = now;
    return ledger;
}

QString WidgetLedger::storedBaseCurrencyCode()
{
    return FinanceCardTimelineProvider::baseCurrencyCode();
}

AccountingBasis WidgetLedger::storedBasis()
{
    const std::optional<QString> stored = AppSettings::shared().storedText(AppSettings::Key::dashboardAccountingBasis);
    if (!stored)
        return AccountingBasis::cash;
    return AccountingBasis::fromRawValue(*stored).value_or(AccountingBasis::cash);
}

QList<VirtualTransaction> WidgetLedger::occurrences(Date month) const
{
    FinanceManager::DashboardRequest request;
    request.transactions = transactions;
    request.accounts = visibleAccounts;
    request.variableExpenses = variableExpenses;
    request.month = month;
    request.showVariableEstimates = true;
    request.includeVariableIncomeInAccrual = false;
    request.basis = basis;
    request.baseCurrencyCode = baseCurrencyCode;
    return FinanceManager::shared().calculateDashboardData(request).virtualTransactions;
}

double WidgetLedger::cardStatementDue(FinanceAccount* card, Date month) const
{
    const FinanceManager& engine = FinanceManager::shared();
    const double statement = engine.creditCardDebtAtCutoff(card, transactions, month, false);
    const double current = engine.creditCardDebt(card, transactions, now);
    const double remaining = std::min(std::max(0.0, statement), std::max(0.0, current));
    return remaining > 0 ? remaining : statement;
}

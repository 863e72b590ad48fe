/*
 * Gathers one consistent set of records, settings and instant, and answers month, card and loan
 * questions from it through the engine. load() fills everything, including the two maps the debt
 * and balance calls share, so a ledger built any other way lacks the engine pointer that
 * occurrences() dereferences.
 */
#include "CofreloWidget/WidgetLedger.h"

#include <algorithm>

#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"

std::optional<WidgetLedger> WidgetLedger::load(const FinanceManager& engine, WidgetStoreRead& records, Date now)
{
    if (!records.isReadable())
        return std::nullopt;
    WidgetLedger ledger;
    ledger.transactions = records.transactions();
    ledger.accounts = records.accounts();
    for (FinanceAccount* account : ledger.accounts) {
        if (account->isListed())
            ledger.visibleAccounts.append(account);
    }
    ledger.variableExpenses = records.variableExpenses();
    ledger.baseCurrencyCode = storedBaseCurrencyCode(engine.settings());
    ledger.basis = storedBasis(engine.settings());
    ledger.now = now;
    // Kept as a plain pointer: the engine must outlive the ledger and its copies.
    ledger.engine = &engine;
    // Both maps are derived from `transactions` and are not rebuilt later, so changing that list
    // afterwards would leave them out of step.
    ledger.confirmed = EngineOccurrences::getConfirmedOccurrences(ledger.transactions);
    ledger.parents = EngineMovements::referencedParentMap(ledger.transactions);
    return ledger;
}

QString WidgetLedger::storedBaseCurrencyCode(const AppSettings& settings)
{
    return FinanceCardTimelineProvider::baseCurrencyCode(settings);
}

AccountingBasis WidgetLedger::storedBasis(const AppSettings& settings)
{
    const std::optional<QString> stored = settings.storedText(AppSettings::Key::dashboardAccountingBasis);
    if (!stored)
        return AccountingBasis::cash;
    return AccountingBasis::fromRawValue(*stored).value_or(AccountingBasis::cash);
}

QList<VirtualTransaction> WidgetLedger::occurrences(Date month) const
{
    FinanceManager::DashboardRequest request;
    request.transactions = transactions;
    request.accounts = accounts;
    request.variableExpenses = variableExpenses;
    request.month = month;
    // The person's switches, as the home reads them.
    request.showVariableEstimates = engine->settings().showVariableEstimates();
    request.includeVariableIncomeInAccrual = engine->settings().includeVariableIncomeInAccrual();
    request.basis = basis;
    request.baseCurrencyCode = baseCurrencyCode;
    DashboardCalculationResult data = engine->calculateDashboardData(request);
    // The occurrences may point at these movements, so they are kept before the result is handed
    // out. Each call adds its own, which keeps lists from earlier calls valid.
    m_madeMovements += data.ownedTransactions;
    return std::move(data.virtualTransactions);
}

double WidgetLedger::cardStatementDue(FinanceAccount* card, Date month) const
{
    const double statement = CardDebt::creditCardDebtAtCutoff(card, transactions, month, false, nullptr, &confirmed, &parents);
    const double current = cardDebt(card, now);
    // A statement of 300 with 120 owed today gives 120. With nothing owed today it gives 0, and
    // the statement's 300 is returned. A negative statement also gives 0 here and is returned as
    // it is.
    const double remaining = std::min(std::max(0.0, statement), std::max(0.0, current));
    return remaining > 0 ? remaining : statement;
}

double WidgetLedger::cardDebt(FinanceAccount* card, Date upTo) const
{
    return CardDebt::creditCardDebt(card, transactions, upTo, AccountingBasis::cash, &confirmed, &parents);
}

double WidgetLedger::loanBalance(FinanceAccount* loan) const
{
    return FinanceBalances::projectedBalance(loan, transactions, now, true, &confirmed);
}

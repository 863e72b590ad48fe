#pragma once

#include "Engine/Cards/CardDebt.h"
#include "Engine/Dashboard/DashboardRequest.h"
#include "Engine/EngineContext.h"
#include "Engine/FinanceAutomation.h"
#include "Engine/FinanceBalances.h"
#include "Engine/FinanceDiscrepancy.h"
#include "Engine/FinanceModels.h"
#include "Engine/FinanceSummaries.h"

class ExchangeRateService;

// The financial engine: turns stored accounts, movements, variable items, budgets and
// simulated card payments into every figure the app shows. It keeps no financial data;
// each operation works on the records it is given. Main thread only.
//
// The operations live in classes by concern: occurrence rules (EngineOccurrences), movements
// and their rows (EngineMovements), balances (FinanceBalances), projections (Projections/),
// card calendar, debt and statements (Cards/), series (Series/), dashboard figures
// (Dashboard/), summaries, discrepancies and the automatic writers. Each is handed the
// engine's context (EngineContext: the currency converter they share and the save after a
// pass), never this façade, which is that context and hands out the parts over it. Each
// program builds one (App/AppServices) over its exchange rates and hands it to what needs it.
class FinanceManager : public EngineContext {
public:
    explicit FinanceManager(const ExchangeRateService& rates)
        : EngineContext(rates)
    {
    }

    // The parts that convert amounts or save through the engine, made per call.
    FinanceBalances accounts() const { return FinanceBalances(*this); }
    CardDebt cardDebt() const { return CardDebt(*this); }
    FinanceSummaries summaries() const { return FinanceSummaries(*this); }
    FinanceDiscrepancy discrepancies() const { return FinanceDiscrepancy(*this); }
    FinanceAutomation automation() const { return FinanceAutomation(*this); }

    // Dashboard.
    using DashboardRequest = ::DashboardRequest;
    DashboardCalculationResult calculateDashboardData(const DashboardRequest& request) const;
};

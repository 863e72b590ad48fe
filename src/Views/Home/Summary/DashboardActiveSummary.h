#pragma once

#include <QHash>
#include <QList>
#include <QUuid>

#include "Engine/FinanceModels.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceManager;
class SimulationEnvironment;

// The figures of the account the carousel rests on, for the period on screen. A credit card
// under a simulated payment shows its statement debt and what the payment leaves of it.
struct ActiveSummaryInput {
    QList<FinanceAccount*> accounts;
    QList<VirtualTransaction> virtualTransactions;
    bool showVariableEstimates = true;
    Date selectedMonth;
    QHash<QUuid, CardFinancialData> cachedCardData;
};

// All six figures are 0 when activeIndex lies outside the accounts.
ActiveAccountSummary computeActiveSummary(const FinanceManager& engine, const SimulationEnvironment& simulation,
    const ActiveSummaryInput& input, int activeIndex);

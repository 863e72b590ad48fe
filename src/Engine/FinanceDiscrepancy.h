#pragma once

#include <QList>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"

class FinanceAccount;
class EngineContext;
class FinanceTransaction;
class ModelContext;

// What can explain the difference between an account's figure and the bank's: the candidates
// found by each rule and the ones whose amounts add up to it; and the writes that settle it.
// Made per call; main thread only.
class FinanceDiscrepancy {
public:
    explicit FinanceDiscrepancy(const EngineContext& engine) : m_engine(engine) {}

    DiscrepancyAnalysisResult detectCandidates(FinanceAccount* account, const TransactionList& transactions, double discrepancy) const;
    // Records one movement that brings the account's figure now to `targetRealValue`.
    bool applyDirectBalanceAdjustment(FinanceAccount* account, double targetRealValue, const TransactionList& transactions,
        ModelContext& context) const;
    bool resolveCandidates(const QList<DiscrepancyCandidateItem>& candidates, FinanceAccount* account,
        const TransactionList& allTransactions, ModelContext& context) const;

private:
    using Env = EngineState::Env;

    const EngineContext& m_engine;
};

#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "Assistant/LiquidityAlert.h"
#include "Engine/EngineEnv.h"
#include "Engine/FinanceModels.h"
#include "Engine/MovementRows.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

struct AITransactionDTO;
class FinanceAccount;
class FinanceManager;
class FinanceObjective;
class FinanceTransaction;
class ModelContext;
class MovementIndexState;
class VariableRecurringExpense;

// The engine figures the risk rules read; tests give their own.
class RiskFigures {
public:
    virtual ~RiskFigures() = default;
    // The account's balance now, confirmed movements only, in its own currency.
    virtual double balance(FinanceAccount& account) const = 0;
    // The card's debt now on the cash basis, and the statement it asks for now, the one that
    // has cut and is still due (no unconfirmed movements, no simulation); both in the card's
    // currency, not floored.
    virtual double cardDebt(FinanceAccount& card) const = 0;
    virtual double cardDebtAtCutoff(FinanceAccount& card) const = 0;
    virtual RecurringCalculationSummary recurringSummary(bool includeLongTerm) const = 0;
    // Whether the series' occurrence on `date` still counts (not confirmed nor hidden).
    virtual bool countsOccurrence(FinanceTransaction& series, Date date) const = 0;
    virtual double convert(double amount, const QString& from, const QString& to) const = 0;
    // The movements among which are all those dated in the month of the figures' instant, in
    // list order, when the figures know fewer than every movement; else null.
    virtual const QList<FinanceTransaction*>* monthMovements() const { return nullptr; }
};

// RiskFigures from the engine over one list of movements. Balances and card debts already
// computed by the caller for `now` may be handed in; the rest is computed on first use.
// With `kept`, a state that follows the movements' context (MovementIndexState), the figures
// read its grouping of the movements, its confirmed occurrences, its series and plans and the
// walks it keeps, brought up to date by the changes it was told of, rather than every movement.
class EngineRiskFigures : public RiskFigures {
public:
    EngineRiskFigures(const FinanceManager& engine, const QList<FinanceTransaction*>& transactions,
        const QList<VariableRecurringExpense*>& variableExpenses, const QString& baseCurrency, Date now,
        MovementIndexState* kept = nullptr);
    void setPrecalculatedBalances(QHash<QUuid, double> balances) { m_balances = std::move(balances); }
    void setPrecalculatedCardDebts(QHash<QUuid, double> debts, QHash<QUuid, double> cutoffDebts)
    {
        m_debts = std::move(debts);
        m_cutoffDebts = std::move(cutoffDebts);
    }
    void setPrecalculatedConfirmed(const ConfirmedOccurrenceMap* confirmed) { m_confirmedGiven = confirmed; }

    double balance(FinanceAccount& account) const override;
    double cardDebt(FinanceAccount& card) const override;
    double cardDebtAtCutoff(FinanceAccount& card) const override;
    RecurringCalculationSummary recurringSummary(bool includeLongTerm) const override;
    bool countsOccurrence(FinanceTransaction& series, Date date) const override;
    double convert(double amount, const QString& from, const QString& to) const override;
    const QList<FinanceTransaction*>* monthMovements() const override;

private:
    const ConfirmedOccurrenceMap& confirmed() const;
    // Every account's movements, grouped in one pass over them the first time a walk asks, for
    // every walk of the analysis (one pass per account walked them all again), or the kept index's.
    const EngineState::AccountMovements& byAccount() const;
    const EngineState::Env& env() const;
    // The kept state's index of the movements (a whole pass when the state cannot be read);
    // null without a kept state.
    const EngineState::MovementIndex* keptIndex() const;
    EngineState::KeptWalks* keptWalks() const;

    const FinanceManager& m_engine;
    QList<FinanceTransaction*> m_transactions;
    QList<VariableRecurringExpense*> m_variableExpenses;
    QString m_baseCurrency;
    Date m_now;
    mutable QHash<QUuid, double> m_balances;
    mutable QHash<QUuid, double> m_debts;
    mutable QHash<QUuid, double> m_cutoffDebts;
    const ConfirmedOccurrenceMap* m_confirmedGiven = nullptr;
    mutable std::optional<ConfirmedOccurrenceMap> m_confirmed;
    mutable std::optional<EngineState::Env> m_env;
    mutable std::unique_ptr<EngineState::AccountMovements> m_byAccount;
    MovementIndexState* m_kept = nullptr;
    mutable std::unique_ptr<EngineState::MovementIndex> m_index;
};

// The rule-based liquidity risks of the user's money: eight rules over the accounts,
// movements and plans, each alert a Spanish message with the real amounts (never the privacy
// mask) and its template and raw amounts. Pure: every call computes a fresh list.
namespace FinancialRiskAnalysisEngine {

struct Input {
    QList<FinanceAccount*> accounts;
    QList<FinanceTransaction*> transactions;
    QList<VariableRecurringExpense*> variableExpenses;
    QList<FinanceObjective*> objectives;
    QString baseCurrency = QStringLiteral("MXN");
    bool includeLongTerm = true;
    Date now;
    Calendar calendar = Calendar::current();
};

// Ordered high, medium, then the rest; equal severities keep the rules' order. Empty without
// accounts or without anything to analyse (no series, instalments, one-off expense, card debt
// above 0.01 or variable expense).
QList<LiquidityAlert> analyzeAllRisks(const Input& input, const RiskFigures& figures);

// The same over the engine's figures, reading the preference and the clock; `kept` as
// EngineRiskFigures reads it.
QList<LiquidityAlert> analyzeAllRisks(const FinanceManager& engine, const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions,
    const QList<VariableRecurringExpense*>& variableExpenses, const QList<FinanceObjective*>& objectives,
    const QString& baseCurrency, MovementIndexState* kept = nullptr);

// The same over every account, movement, variable expense and objective of `context`, with the
// state that follows it when there is one (MovementIndexState::following()), on its thread.
QList<LiquidityAlert> analyzeStore(const FinanceManager& engine, ModelContext& context, const QString& baseCurrency);

// Whether a recurring charge of this title and category is a commitment (housing, a loan, a
// card's payment) rather than a service one could pause: a whole word of either names one.
bool namesCommitment(const QString& title, const QString& categoryName);
// Whether the series is a commitment by what it moves: a transfer, a loan's payment, or a
// payment into a loan or card account.
bool paysCommitment(const FinanceTransaction& series);
// Either of the two, for a series and for the assistant's copy of one.
bool isCommitment(const FinanceTransaction& series);
bool isCommitment(const AITransactionDTO& charge);

} // namespace FinancialRiskAnalysisEngine

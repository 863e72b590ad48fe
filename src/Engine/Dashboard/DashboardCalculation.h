#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QStringList>
#include <QUuid>

#include "Engine/Dashboard/DashboardDaySums.h"
#include "Engine/Dashboard/DashboardRequest.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/EngineFigures.h"
#include "Models/FinanceAccount.h"

class EngineContext;

// One dashboard request worked out step by step: the period, the budgets, the movement index,
// the projected lists, the card payments, the day sums and what they add up to, the shown
// movements and the accounts' figures. Made, run once and dropped; main thread only.
class DashboardCalculation {
public:
    DashboardCalculation(const EngineContext& engine, const DashboardRequest& request);
    DashboardCalculation(const DashboardCalculation&) = delete;
    DashboardCalculation& operator=(const DashboardCalculation&) = delete;

    DashboardCalculationResult run();

    // The words of the month's income and expense figures: money in and out on the cash basis;
    // on the accrual basis the month's income and expenses, "previstos" until the month is over.
    struct MovementTotalsTitles {
        QString income;
        QString expense;
    };
    static MovementTotalsTitles movementTotalsTitles(AccountingBasis basis, ComparisonResult targetMonth);
    // An account's rank in the list: cards and loans that owe first, then cash and debit
    // accounts that hold money, then the rest.
    static int accountPriority(AccountType type, double value);

private:
    using Env = EngineState::Env;
    using MovementIndex = EngineState::MovementIndex;
    using MovementRows = EngineState::MovementRows;
    using KeptWalks = EngineState::KeptWalks;

    // One account's walk: its balance or, for a card, its debt, at an instant.
    struct WalkKey {
        QUuid account;
        double at;
        bool card;
        bool operator==(const WalkKey&) const = default;
        friend size_t qHash(const WalkKey& key, size_t seed = 0) { return qHashMulti(seed, key.account, key.at, key.card); }
    };

    // The days the request shows and the months it projects.
    struct Period {
        Date rangeLow;
        Date rangeHigh;
        Date targetDate;
        bool estimates = false;
        Date currentMonthStart;
        Date selectedMonthStart;
        Date lowerBound;
        bool notFuture = false;
        // A later month's forecast projects the months from this one up to it: the movements
        // those can place are picked in the same pass as the month's.
        std::optional<DateRange> monthsBefore;
    };
    static Period periodOf(const Env& env, const DashboardRequest& request);

    // The steps, in order.
    void chooseVariableItems();
    void placeBudgets();
    void shareIndex();
    void valueCardStatements();
    void projectLists();
    void listPendingConfirmations();
    void consolidateCardPayments();
    void prepareDaySums();
    void addMovementTotals();
    void reserveBudgetsInTotal();
    void buildForecast();
    void reserveBudgetsInPending();
    void addPendingSums();
    void addCardChargesOwed();
    void listShownMovements();
    void valueAccounts();
    void chooseMainHeader();
    void fillCardData();
    void sortAccounts();
    void rememberAccountBalances();
    void setDisplayFigures();

    // The entry of what the statement due in `month` still asks on its payment day, if anything;
    // its movement is owned by the result.
    std::optional<VirtualTransaction> statementPaymentEntry(FinanceAccount* card, Date month, double cutoffDebt, std::optional<double> simulated);
    // On the cash basis, the statements due from the month of now up to the selected one, not
    // the selected month's own.
    QList<VirtualTransaction> earlierStatementPayments();

    // What the steps read.
    MovementRows accountRows(const FinanceAccount* account) const { return m_index.grouped.rowsOf(account->id); }
    // An account's movements as a list, for the walks that read records; made when first asked.
    const TransactionList& accountMovements(const FinanceAccount* account);
    // An account's walk at one instant is made once per request, however many figures read it.
    double balanceAt(FinanceAccount* account, Date at);
    double cardDebtAt(FinanceAccount* account, Date at);

    const EngineContext& m_engine;
    const DashboardRequest& m_request;
    Env m_env;
    const AccountingBasis m_basis;
    const bool m_accrual;
    const QString& m_base;
    const SimulationEnvironment* const m_simulation;
    const Date m_month;
    DashboardCalculationResult m_result;

    const Period m_period;
    QList<VariableRecurringExpense*> m_variableItems;
    int m_nowMonth = 0;

    // The budgeted categories by key, in order; the first budget of a key wins.
    QList<FinanceSummaries::BudgetedCategory> m_budgeted;
    QStringList m_budgetOrder;
    std::optional<EngineFigures::BudgetPlaces> m_places;

    // Made in place: the kept state recognises its maps by their addresses.
    const MovementIndex m_index;
    QHash<QUuid, TransactionList> m_movementLists;
    QHash<WalkKey, double> m_walks;
    CardDebtMap m_cutoffDebts;
    CardDebtMap m_currentDebts;

    QList<VirtualTransaction> m_projections;
    QList<VirtualTransaction> m_consolidated;
    KeptWalks* m_keptShown = nullptr;
    const KeptWalks::KeptShown* m_lastShown = nullptr;

    EngineDaySpans::DayStart m_dayStart;
    std::optional<DashboardDaySums> m_sums;
    QList<VirtualTransaction> m_forecast;
    double m_cardChargesOwed = 0;
    // The cards' and loans' debt at the valuation, in the base currency as shown.
    double m_debts = 0;

    // The accounts' stage.
    Date m_valuation;
    bool m_isPast = false;
    bool m_isFuture = false;
    QHash<QUuid, double> m_rememberedBalance;
    QHash<QUuid, double> m_ordering;
};

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QStringList>

#include "Engine/EngineDaySpans.h"
#include "Engine/EngineEnv.h"
#include "Engine/EngineFigures.h"
#include "Engine/FinanceSummaries.h"
#include "Engine/KeptWalks.h"

class EngineContext;
class FinanceAccount;
class VariableRecurringExpense;

// A dashboard request's sums over its lists, each list summed a day at a time: a day's sums in
// list order, then the days' sums in order. The days of a kept month list keep their sums while
// their entries and what the sums read stay as they were. Made by one DashboardCalculation,
// which outlives it; main thread only.
class DashboardDaySums {
public:
    using Env = EngineState::Env;
    using KeptWalks = EngineState::KeptWalks;
    using DayBlock = EngineState::DayBlock;

    // What the sums read of the request, its period and its budgets.
    struct Setting {
        const EngineContext& engine;
        const Env& env;
        const QString& base;
        bool accrual = false;
        bool rangeMode = false;
        // The variable estimates count among the totals; `showEstimates`: among the pending sums.
        bool estimates = false;
        bool showEstimates = false;
        bool variableIncomeInAccrual = false;
        // The selected month and the month of now, at their starts.
        Date selectedMonthStart;
        Date currentMonthStart;
        const QList<VariableRecurringExpense*>& variableItems;
        const ParentMap& parents;
        const QList<FinanceSummaries::BudgetedCategory>& budgeted;
        const QStringList& budgetOrder;
        EngineFigures::BudgetPlaces& places;
        const QList<FinanceAccount*>& accounts;
        // The kept state of the index, when it has one.
        KeptWalks* kept = nullptr;
    };

    explicit DashboardDaySums(const Setting& setting);
    DashboardDaySums(const DashboardDaySums&) = delete;
    DashboardDaySums& operator=(const DashboardDaySums&) = delete;

    // Sums the projected list (as the kept month list of `month` stamped its days, when it is
    // that list) and the card payments.
    void sumProjectionsAndPayments(const QList<VirtualTransaction>& projections, Date month, const QList<VirtualTransaction>& payments);
    // Sums the forecast's own days, when it is not the projections'.
    void sumForecast(const QList<VirtualTransaction>& forecast);

    // The totals of the projected list and the payments.
    void addMovementTotals(DashboardCalculationResult& result) const;
    void reserveBudgetsInTotal(DashboardCalculationResult& result) const;
    // The pending sums of the forecast and the payments.
    void reserveBudgetsInPending(DashboardCalculationResult& result) const;
    void addPendingSums(DashboardCalculationResult& result) const;
    // The cards whose unpaid charges the forecast counts: on the commitments basis, for this
    // month or a later one.
    const QList<FinanceAccount*>& owingCards() const { return m_cards; }
    // What the cards' unpaid charges (`unpaidCharges`, by card, CardStatement::unpaidChargesIn())
    // owe beyond those waiting in the lists, converted: each charge on a card counts once in
    // the forecast, waiting or confirmed, until a payment to the card covers it.
    double cardChargesOwed(const CardDebtMap& unpaidCharges) const;

private:
    // What one day's entries add, at these places.
    enum Sum : size_t {
        totalIncomeSum,
        completedIncomeSum,
        devengadoIncomeSum,
        totalExpenseSum,
        completedExpenseSum,
        devengadoExpenseSum,
        variableIncomeSum,
        variableExpenseSum,
        budgetedEstimateSum,
        pendingIncomeSum,
        pendingExpenseSum,
        pendingIncomeAtTodaySum,
        pendingExpenseAtTodaySum,
        // Not zero when an amount was converted at the rates of now: such a day is not kept.
        convertedSum,
        firstBudgetSum,
    };
    // A list's days, each with its sums, in order.
    struct SummedDay {
        double day;
        std::shared_ptr<const std::vector<double>> sums;
    };
    struct SummedList {
        std::vector<SummedDay> days;
    };

    VariableRecurringExpense* variableItem(const std::optional<QUuid>& id) const;
    // Currency of an occurrence: the account its movement counts on.
    QString currencyOf(const VirtualTransaction& v) const;
    bool isWaiting(const VirtualTransaction& v);
    bool upToToday(const VirtualTransaction& v);
    static bool cardLinkedIncome(const VirtualTransaction& v);
    bool cashCardPayment(const VirtualTransaction& v) const;
    bool budgetedEstimate(const VirtualTransaction& v);
    void addEntry(std::vector<double>& sums, const VirtualTransaction& v);
    // The list's days with their sums; `blocks`, when given, are its days as its kept list stamped them.
    SummedList summed(const QList<VirtualTransaction>& list, const std::vector<DayBlock>* blocks);
    // Adds sum `at` of each day, in order, to `into`.
    static void addDays(double& into, size_t at, const SummedList& list);
    const SummedList& forecastDays() const { return m_forecastSums ? *m_forecastSums : m_projected; }
    // The lists the pending sums read: the forecast's days, then the card payments'.
    std::array<const SummedList*, 2> forecastAndPayments() const { return { &forecastDays(), &m_payments }; }

    const EngineContext& m_engine;
    const Env& m_env;
    const QString& m_base;
    const bool m_accrual;
    const bool m_estimates;
    const bool m_showEstimates;
    const Date m_currentMonthStart;
    const Date m_selectedMonthStart;
    const QList<VariableRecurringExpense*>& m_variableItems;
    const ParentMap& m_parents;
    const QList<FinanceSummaries::BudgetedCategory>& m_budgeted;
    const QStringList& m_budgetOrder;
    EngineFigures::BudgetPlaces& m_places;

    EngineDaySpans::DayStart m_dayStart;
    bool m_budgetsRead = false;
    // The cards whose unpaid charges the forecast counts.
    QList<FinanceAccount*> m_cards;
    size_t m_firstCardSum = 0;
    size_t m_sumCount = 0;
    KeptWalks* m_keptSums = nullptr;
    KeptWalks::DaySums* m_daySums = nullptr;
    SummedList m_projected;
    SummedList m_payments;
    std::optional<SummedList> m_forecastSums;
};

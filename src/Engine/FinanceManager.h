#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineAddressTable.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceAutomation.h"
#include "Engine/FinanceBalances.h"
#include "Engine/FinanceDiscrepancy.h"
#include "Engine/FinanceModels.h"
#include "Engine/FinanceSummaries.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class AppSettings;
class Budget;
class ExchangeRateService;
class ModelContext;
class MovementIndexState;
class SimulationEnvironment;
class TransactionCategory;
class VariableRecurringExpense;

// The financial engine: turns stored accounts, movements, variable items, budgets and
// simulated card payments into every figure the app shows. It keeps no financial data;
// each operation works on the records it is given. Main thread only.
//
// The operations live in classes by concern: occurrence rules (EngineOccurrences), movements
// and their rows (EngineMovements), balances (FinanceBalances), projections
// (FinanceProjections), card calendar, debt and statements (Cards/), series (Series/),
// dashboard figures (DashboardCalculation), summaries, discrepancies and the automatic
// writers. This one holds the currency converter they share, and hands out the classes that
// need them. Each program builds one (App/AppServices) over its exchange rates and hands it
// to what needs it.
class FinanceManager {
public:
    explicit FinanceManager(const ExchangeRateService& rates)
        : m_rates(rates)
    {
    }
    FinanceManager(const FinanceManager&) = delete;
    FinanceManager& operator=(const FinanceManager&) = delete;
    // The program's preferences, those its exchange rates are cached in.
    AppSettings& settings() const;

    // The parts that convert amounts or save through the engine, made per call.
    FinanceBalances accounts() const { return FinanceBalances(*this); }
    CardDebt cardDebt() const { return CardDebt(*this); }
    FinanceSummaries summaries() const { return FinanceSummaries(*this); }
    FinanceDiscrepancy discrepancies() const { return FinanceDiscrepancy(*this); }
    FinanceAutomation automation() const { return FinanceAutomation(*this); }

    // Dashboard.
    struct DashboardRequest {
        TransactionList transactions;
        AccountList accounts;
        QList<VariableRecurringExpense*> variableExpenses;
        QList<Budget*> budgets;
        Date month;
        bool isDateRangeMode = false;
        std::optional<Date> startDate;
        std::optional<Date> endDate;
        bool showVariableEstimates = true;
        bool includeVariableIncomeInAccrual = false;
        AccountingBasis basis = AccountingBasis::cash;
        QString baseCurrencyCode = QStringLiteral("MXN");
        const SimulationEnvironment* simulation = nullptr;
        // Also place `month` on the accrual basis without variable estimates.
        bool projectAccrualMonth = false;
        // Also list what pendingConfirmations() lists now, from the same pass.
        bool listPendingConfirmations = false;
        // What the caller keeps of `transactions` between requests, told of every change to
        // them since the last one (none: every movement is read).
        MovementIndexState* movementState = nullptr;
    };
    DashboardCalculationResult calculateDashboardData(const DashboardRequest& request) const;
    // The words of the month's income and expense figures: money in and out on the cash basis;
    // on the accrual basis the month's income and expenses, "previstos" until the month is over.
    struct MovementTotalsTitles {
        QString income;
        QString expense;
    };
    static MovementTotalsTitles movementTotalsTitles(AccountingBasis basis, ComparisonResult targetMonth);
    static int accountPriority(AccountType type, double value);

    // The exchange rates the engine converts with.
    const ExchangeRateService& exchangeRates() const { return m_rates; }
    // Amount conversion between currency codes: the exchange rates' table, unless a converter
    // is set (tests pin rates with one).
    using CurrencyConverter = std::function<double(double amount, const QString& from, const QString& to)>;
    void setCurrencyConverter(CurrencyConverter converter) { m_converter = std::move(converter); }
    double convert(double amount, const QString& from, const QString& to) const;
    // Saves once at the end of a pass; a failed save rolls the context back and is logged.
    bool saveAfterPass(ModelContext& context, const QString& pass) const;

    // Rounds to cents, halves away from zero.
    static double roundToCents(double value);
    static QString categoryKey(const TransactionCategory* category);
    // The place of a category's key among `keys` (-1: none), by category record: each record's
    // key is made once.
    class BudgetPlaces {
    public:
        explicit BudgetPlaces(const QStringList& keys);
        int of(const TransactionCategory* category);

    private:
        QHash<QString, int> m_places;
        EngineAddressTable<int> m_ofRecord;
    };

private:
    const ExchangeRateService& m_rates;
    CurrencyConverter m_converter;
};

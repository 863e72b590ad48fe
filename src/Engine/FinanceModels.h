#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Models/AppScreenContext.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class Calendar;
class FinanceAccount;
class FinanceTransaction;
class TransactionCategory;

// Parent id -> start-of-day instants already covered by confirmed children. Months are kept
// alongside (year * 12 + month - 1) so the month-granular test is a lookup too.
class ConfirmedOccurrenceMap {
public:
    void insert(const QUuid& parentId, Date startOfDay, int monthIndex);
    bool hasEntry(const QUuid& parentId) const { return m_entries.contains(parentId); }
    bool containsDay(const QUuid& parentId, Date startOfDay) const;
    bool containsMonth(const QUuid& parentId, int monthIndex) const;
    QList<Date> days(const QUuid& parentId) const;
    qsizetype size() const { return m_entries.size(); }

    // A parent's confirmed days (starts of day, seconds since 2001) and month indexes.
    struct Entry {
        QSet<double> days;
        QSet<int> months;
    };
    // Null when the parent has no confirmed occurrence.
    const Entry* entry(const QUuid& parentId) const
    {
        const auto it = m_entries.constFind(parentId);
        return it == m_entries.cend() ? nullptr : &*it;
    }

private:
    QHash<QUuid, Entry> m_entries;
};

// id -> movement, for every movement without a parent.
using ParentMap = QHash<QUuid, FinanceTransaction*>;
// Card id -> debt still to be matched against pending instalments.
using CardDebtMap = QHash<QUuid, double>;

// A closed range of instants, both bounds included.
struct DateRange {
    Date lowerBound;
    Date upperBound;
};

enum class ComparisonResult { orderedAscending = -1, orderedSame = 0, orderedDescending = 1 };

// What a card asks to be paid now (CardDebt::owedStatementIn()): the statement that has cut and
// is still due with its payment day, and what of the card's debt is late.
struct OwedCardStatement {
    Date month;
    double amount = 0;
    // The last second of its payment day; none for a card without one.
    std::optional<Date> payDay;
    double lateAmount = 0;
    // The payment day the late amount missed.
    std::optional<Date> lateSince;
    bool isLate() const { return lateAmount > 0.005; }
    // Late past the statement's own payment day, not carried into a later statement.
    bool isLateWhole() const { return isLate() && lateSince == payDay; }
    bool operator==(const OwedCardStatement&) const = default;
};

struct CardFinancialData {
    double balance = 0;
    double totalDebt = 0;
    double available = 0;
    double pagoExigible = 0;
    QString exigibleLabel;
    bool isSimulated = false;
    QString cardHeroLabel;
    std::optional<double> endOfMonthBalance;
    double cutoffDebt = 0;
};

struct SharedCardMetrics {
    double balance = 0;
    double displayBalance = 0;
    double totalDebt = 0;
    double available = 0;
    double creditLimit = 0;
    double pagoExigible = 0;
    QString exigibleLabel;
    bool isSettled = false;
    QString cardHeroLabel;
};

// An income and an expense figure of one kind.
struct IncomeExpense {
    double income = 0;
    double expense = 0;
};

// The header's main line and the income and expense it shows beside it.
struct DashboardHeaderFigures {
    QString mainTitle;
    double mainAmount = 0;
    double incomeAmount = 0;
    double expenseAmount = 0;
    QString incomeTitle;
    QString expenseTitle;
};

struct DashboardCardFigures {
    QHash<QUuid, CardFinancialData> data;
    // Each card's debt now, and the statement it asks for now, the one that has cut and is
    // still due (the cut-off debt without unconfirmed movements or simulated payments),
    // whatever the period shown.
    QHash<QUuid, double> currentDebts;
    QHash<QUuid, double> currentStatementDebts;
    // What each card asks to be paid now and what of it is late.
    QHash<QUuid, OwedCardStatement> currentOwed;
    // Of the pending expense, what the cards' charges not yet paid owe beyond those waiting in
    // the lists (already among the cards' debts in the worth).
    double statementsOwed = 0;
};

struct DashboardCalculationResult {
    Date evaluatedTargetDate = Date::now();
    ComparisonResult targetMonthCompare = ComparisonResult::orderedSame;
    DashboardHeaderFigures header;
    double currentLiquidity = 0;
    double currentPatrimonio = 0;
    double balance = 0;
    double projectedPatrimonio = 0;
    double consumptionLiquidity = 0;
    double libreDeDeudaAmount = 0;
    double deudaAcumuladaTDCs = 0;
    // The period's totals: all of it, what is completed, accrued, pending, and pending by the
    // end of today.
    IncomeExpense total;
    IncomeExpense completed;
    IncomeExpense devengado;
    IncomeExpense pending;
    IncomeExpense pendingAtToday;
    double totalVariableEstimate = 0;
    QList<FinanceAccount*> sortedDashboardAccounts;
    DashboardCardFigures cards;
    QHash<QUuid, double> cachedAccountBalances;
    QList<VirtualTransaction> virtualTransactions;
    // The period's month placed on the accrual basis without variable estimates, when the
    // request asks for it (what was spent in the month).
    std::optional<QList<VirtualTransaction>> accrualMonthOccurrences;
    // The payments due by the end of today that wait for a confirmation, when the request asks.
    std::optional<QList<VirtualTransaction>> pendingConfirmations;
    // Movements made for the figures only (consolidated card payments), never stored; the
    // occurrences above point at them.
    QList<std::shared_ptr<FinanceTransaction>> ownedTransactions;
    // The series and plans the movements name, as the figures read them.
    ParentMap parents;
};

struct RecurringCalculationSummary {
    double monthlyTotalIncome = 0;
    double monthlyTotalExpense = 0;
    double monthlyNet = 0;
    double totalLongTermExpense = 0;
    double totalLongTermIncome = 0;
    double longTermExpensesMonthlyProvision = 0;
    double longTermIncomesMonthlyProvision = 0;
    double longTermNet = 0;
    double totalRecurringIncome = 0;
    double totalRecurringExpense = 0;
    double totalInstallmentExpense = 0;
    double totalInstallmentIncome = 0;
    double totalVariableExpenseEstimate = 0;
    double totalVariableIncomeEstimate = 0;
    QList<FinanceTransaction*> allActiveFixedTransactions;
    QList<FinanceTransaction*> monthlyTransactions;
    QList<FinanceTransaction*> longTermTransactions;
    QList<FinanceTransaction*> installmentTransactions;
    QList<FinanceTransaction*> recurringIncomes;
    QList<FinanceTransaction*> recurringExpenses;
};

struct ActiveAccountSummary {
    double income = 0;
    double expense = 0;
    double confirmedExpense = 0;
    double pendingExpense = 0;
    double totalProjectedExpense = 0;
    double pendingPayment = 0;
};

struct BudgetUnspentItem {
    QString id;
    TransactionCategory* category = nullptr;
    double monthlyLimit = 0;
    double spent = 0;
    double unspent = 0;
};

enum class DiscrepancyActionType { confirmOccurrence, confirmInstallment, deleteUnconfirmedTransaction, applyPendingYield };
QString discrepancyActionRawValue(DiscrepancyActionType type);
std::optional<DiscrepancyActionType> discrepancyActionFromRawValue(const QString& text);

struct InstallmentInfo {
    int current = 0;
    int total = 0;
    bool operator==(const InstallmentInfo&) const = default;
};

struct DiscrepancyCandidateItem {
    QString id;
    QString title;
    double amount = 0;
    Date date;
    TransactionType type = TransactionType::expense;
    QString reason;
    std::optional<QString> categoryName;
    std::optional<QString> categoryIcon;
    std::optional<QString> categoryColorHex;
    FinanceTransaction* parentTransaction = nullptr;
    FinanceTransaction* standaloneTransaction = nullptr;
    std::optional<Date> scheduledDate;
    std::optional<InstallmentInfo> installmentInfo;
    DiscrepancyActionType actionType = DiscrepancyActionType::confirmOccurrence;

    // Candidates are the same candidate when their ids are equal.
    bool operator==(const DiscrepancyCandidateItem& other) const { return id == other.id; }
};
size_t qHash(const DiscrepancyCandidateItem& item, size_t seed = 0);

struct DiscrepancyAnalysisResult {
    QList<DiscrepancyCandidateItem> exactMatches;
    QList<DiscrepancyCandidateItem> combinationMatches;
    QList<DiscrepancyCandidateItem> otherCandidates;
    std::optional<double> pendingYieldAmount;
};

struct TDCPaymentBreakdownItem {
    QString id;
    QString title;
    std::optional<QString> subtitle;
    Date date;
    double amount = 0;
    bool isIncomeOrPayment = false;
    QString categoryIcon;
    QString categoryColorHex;
    FinanceTransaction* originalTransaction = nullptr;

    bool operator==(const TDCPaymentBreakdownItem& other) const;
};
size_t qHash(const TDCPaymentBreakdownItem& item, size_t seed = 0);

struct TDCPaymentBreakdown {
    FinanceAccount* account = nullptr;
    Date targetMonth;
    Date cycleStartDate;
    Date cutoffDate;
    Date paymentDueDate;
    QList<TDCPaymentBreakdownItem> currentPeriodCharges;
    QList<TDCPaymentBreakdownItem> currentPeriodPayments;
    double pastUnpaidBalance = 0;
    double totalCurrentCharges = 0;
    double totalPayments = 0;
    double finalPaymentDue = 0;
    std::optional<double> customSimulatedPayment;

    // Card id, "-", the target month's seconds since 1970 in shortest form.
    QString id() const;
};

struct CreditCardDebtChainResult {
    double cutoffDebt = 0;
    double newInterest = 0;
    double totalInterestDue = 0;
    double pastUnpaidEntering = 0;
};

struct RawUnpaidDebt {
    double currentExpenses = 0;
    double unpaidPast = 0;
    double currentIncomes = 0;
    // The part of currentIncomes dated in the previous calendar month after its due date:
    // the previous statement counted those payments too (same-month rule).
    double currentIncomesInPreviousMonth = 0;
};

struct CreditCardInterest {
    double interest = 0;
    double iva = 0;
    double total = 0;
};

struct CycleRange {
    Date start;
    Date end;
};

#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QUuid>

#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class Budget;
class FinanceAccount;
class SimulationEnvironment;
class VariableRecurringExpense;
enum class DashboardBreakdownType;

// The rules of the home screen's dark header: which card is in front, the pending list the
// account summary block shows, the movements behind the income and expense totals, and the
// hero's and the account summary card's looks. Pure functions over the values given;
// every sort is stable.
namespace DashboardHeaderRules {

// The card in front: the carousel position rounded to the nearest whole number, halves away
// from zero; not clamped. A position that is not finite (or absurdly large) gives -1.
int activeIndex(double carouselProgress);
// The account at the index, or none when the index is outside the list.
FinanceAccount* accountAt(int index, const QList<FinanceAccount*>& accounts);

// A transfer whose destination (the movement's, or the entry's own) is a credit card.
bool isCardPayment(const VirtualTransaction& entry);
// An expense booked on a credit card.
bool isCardChargedExpense(const VirtualTransaction& entry);
// A confirmed occurrence, a member of a series, an instalment or a fixed movement.
bool hasCommitmentMark(const VirtualTransaction& entry);

struct PendingListInput {
    QList<VirtualTransaction> virtualTransactions;
    // The period's variable estimates that pass the movements list's filters.
    QList<VirtualTransaction> filteredVariableEstimates;
    const FinanceAccount* activeAccount = nullptr;
    AccountingBasis basis = AccountingBasis::cash;
    bool includeVariableIncomeInAccrual = false;
};
// The entries the account summary block shows as waiting: under cash, the pending entries due
// by today and every card statement payment, earliest first; under accrual, the variable
// estimates (income first, then larger first), the pending entries in period order, then the
// committed entries newest first.
QList<VirtualTransaction> pendingList(const PendingListInput& in, const Calendar& calendar, Date now);

struct BreakdownInput {
    QList<VirtualTransaction> virtualTransactions;
    double carouselProgress = -1;
    QList<FinanceAccount*> sortedDashboardAccounts;
    AccountingBasis basis = AccountingBasis::cash;
    bool includeVariableIncomeInAccrual = false;
    bool isDateRangeMode = false;
    QList<Budget*> uniqueBudgets;
    QList<VariableRecurringExpense*> variableExpenses;
};
// The period's entries behind the income or the expense total, newest first (ties keep the
// period order). Budget entries are never listed.
QList<VirtualTransaction> movementsForBreakdown(DashboardBreakdownType type, const BreakdownInput& in, const Calendar& calendar, Date now);

// The system colours of the dark header, in their dark-appearance shades.
namespace Colors {
inline constexpr const char* white = "#FFFFFF";
inline constexpr const char* red = "#FF453A";
inline constexpr const char* green = "#30D158";
inline constexpr const char* orange = "#FF9F0A";
inline constexpr const char* yellow = "#FFD60A";
inline constexpr const char* projected = "#FF6B6B";
} // namespace Colors

// --- Hero ---

// "Libre de deuda" in white from 0 up, red below; "Deuda acumulada" red above 0, else white.
const char* debtFreeColor(double amount);
const char* accumulatedDebtColor(double amount);

// 1 at -1, fading to 0 at position 0; 0 while the cards are expanded. Not capped above.
double heroOpacity(double carouselProgress, bool showExpandedCards);
// The hero column's greatest width.
double heroColumnWidth(double containerWidth, AccountingBasis basis);
// A simulated card payment is stored for the month of `selectedMonth` or the month before.
bool isMonthSimulated(const SimulationEnvironment& simulation, Date selectedMonth, const Calendar& calendar);
// The secondary figures row: present in the current month or while the white panel is
// expanded; visible only in the current month.
bool showsHeroFigureRow(ComparisonResult targetMonthCompare, bool isWhiteSectionExpanded);
double heroFigureRowOpacity(ComparisonResult targetMonthCompare);

// --- Account summary card ---

enum class SummaryForm { none, cardPayments, cardMonth, incomeExpense };
// A for a credit card under cash, B for a credit card under accrual, C otherwise; none
// without an account.
SummaryForm summaryForm(const FinanceAccount* account, AccountingBasis basis);
// A credit card whose month (or the month before) carries a simulated payment of its own, or
// whose cached figures say they are simulated.
bool isCardSimulated(const FinanceAccount* account, const SimulationEnvironment& simulation, Date selectedMonth,
    const QHash<QUuid, CardFinancialData>& cachedCardData, const Calendar& calendar);
// "Pagos pendientes": the summary's due payment when simulated or above 0, else the card's
// statement payment, else 0.
double paymentDueFigure(bool simulated, double pendingPayment, const std::optional<CardFinancialData>& cardData);
// -6 in the current month (the card tucks under the hero), 14 otherwise.
double summaryCardTopMargin(ComparisonResult targetMonthCompare);
// The "Transacciones" and "Presupuesto" row: shown unless a card is in front (the position at
// -0.5 or more and an account active).
bool showsSummaryCardsRow(double carouselProgress, bool hasActiveAccount);

} // namespace DashboardHeaderRules

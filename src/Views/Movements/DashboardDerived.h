#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "Engine/FinanceManager.h"
#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class AppAlert;
class FinanceAccount;
class FinanceTransaction;
class TransactionCategory;
class VariableRecurringExpense;

// The home screen's state that its derived figures, texts and flags read. The view-model
// fills it from its own state; the lists and maps are Qt's shared containers, so filling it
// copies no records. Records are the store's pointers and must outlive the call.
struct DashboardDerivedInput {
    // The engine that converts the cards' debts.
    const FinanceManager* engine = nullptr;
    // Period.
    bool isDateRangeMode = false;
    Date selectedMonth;
    Date startDate;
    Date endDate;
    AccountingBasis basis = AccountingBasis::cash;
    // +1 after a step forward, -1 after a step back.
    int monthTransitionDirection = 1;

    // Figures cached by the last recompute.
    double currentLiquidity = 0;
    double currentPatrimonio = 0;
    double pendingIncome = 0;
    double pendingExpense = 0;
    // Of pendingExpense, the card statements owed (the result's cards.statementsOwed).
    double cardStatementsOwed = 0;
    // The cards' and loans' debt (the result's deudaAcumuladaTDCs), in the base currency.
    double debts = 0;
    double completedIncome = 0;
    double completedExpense = 0;
    double totalIncome = 0;
    double totalExpense = 0;
    QHash<QUuid, CardFinancialData> cachedCardData;
    // Each card's debt now as the last recompute found it, while that still holds (none
    // otherwise: readers walk the card's movements).
    QHash<QUuid, double> currentCardDebts;
    // What each card asks to be paid now and what of it is late, while that still holds.
    QHash<QUuid, OwedCardStatement> currentOwed;
    QHash<QUuid, double> cachedAccountBalances;
    // The period's occurrences in the engine's order (ascending date).
    QList<VirtualTransaction> virtualTransactions;
    // The movements the engine made for them (their originals that no store holds), kept as long
    // as the input: a description written later reads them.
    QList<std::shared_ptr<FinanceTransaction>> ownedTransactions;

    // Live queries, unfiltered (the alerts in any order: the context text takes the newest).
    AccountList allAccounts;
    TransactionList allTransactions;
    QList<VariableRecurringExpense*> variableExpenses;
    QList<AppAlert*> storedAlerts;

    // Settings.
    QString baseCurrencyCode = QStringLiteral("MXN");
    // Seconds since 1970 of the user's first financial edit; 0 when none was recorded.
    double firstFinancialActivityDate = 0;

    // Screen state.
    FinanceAccount* activeDashboardAccount = nullptr;
    bool isWhiteSectionExpanded = false;
    bool showExpandedCards = false;
    bool isTabActive = true;
    bool showingCategoryExpenses = false;
    bool showingBudgets = false;
    FinanceAccount* selectedAccountForDetail = nullptr;

    // Tutorials.
    bool hasSeenHomeTutorial = false;
    bool hasSeenPendingSectionTutorial = false;
    bool showingHomeTutorial = false;
    bool showingPendingSectionTutorial = false;
};

namespace DashboardDerived {

// --- Header figures and period texts ---

// The period's calendar month (the range's end in range mode) against the current month,
// read from the clock at each call.
ComparisonResult targetMonthCompare(const DashboardDerivedInput& in);
// currentLiquidity + pendingIncome - pendingExpense, each as shown (to the base currency's
// minor unit), so that the total is the sum of the figures shown to the cent.
double balance(const DashboardDerivedInput& in);
// currentPatrimonio + pendingIncome - pendingExpense, the card statements owed left out (the
// worth already holds the cards' debts), each as shown.
double projectedPatrimonio(const DashboardDerivedInput& in);
QString mainHeaderTitle(const DashboardDerivedInput& in);
double mainHeaderAmount(const DashboardDerivedInput& in);
// The headline figure as shown, in the base currency.
QString mainHeaderAmountText(const DashboardDerivedInput& in);
// "Libre de deuda": the money "Disponible en cuentas" counts less the cards' and loans' debt,
// with a later month's pending figures (the card statements owed left out) as shown.
double libreDeDeudaAmount(const DashboardDerivedInput& in);
// "Deuda acumulada": the cards' and loans' debt.
double deudaAcumuladaTDCs(const DashboardDerivedInput& in);

// "Junio 2026" / "1 jun - 15 jun".
QString currentPeriodDateString(const DashboardDerivedInput& in);
// "JUN 2026" / "1 JUN - 15 JUN".
QString abbreviatedPeriodDateString(const DashboardDerivedInput& in);
// "06/26" / "01/06-15/06".
QString compactPeriodDateString(const DashboardDerivedInput& in);
// The month picker's month text ("MMMM yyyy" in the app language).
QString monthFormatter(Date month);
// The period text slides in from the trailing edge after a step forward (direction 1 or
// more), from the leading edge otherwise.
bool periodSlidesForward(int monthTransitionDirection);
// Seconds since 1970 as the shortest text that reads back the same, always with a fraction.
QString secondsText(Date date);

// First letter of every blank-separated word upper case, the rest lower case.
QString capitalizedWords(const QString& text);

// --- Card and income status flags ---

bool hasAnyCreditCard(const DashboardDerivedInput& in);
// The cards a payment simulation offers: credit cards with a payment day, in the given order.
AccountList simulationCards(const AccountList& accounts);
bool hasActiveCreditCardWithDebt(const DashboardDerivedInput& in);
bool hasAnyCreditCardOverLimit(const DashboardDerivedInput& in);
bool hasAnyCreditCardHighUtilization(const DashboardDerivedInput& in);
bool hasPeriodCreditPaymentShortfall(const DashboardDerivedInput& in);
bool hasEverRegisteredIncome(const DashboardDerivedInput& in);
bool isUserInInitialSetupOrMissingIncome(const DashboardDerivedInput& in);

// --- Pending movements, category occurrences, pending-section tutorial ---

// An occurrence waits for confirmation and counts as pending under the input's basis.
bool countsAsPending(const VirtualTransaction& occurrence, AccountingBasis basis);
bool hasPendingTransactions(const QList<VirtualTransaction>& occurrences, AccountingBasis basis);
bool hasPendingTransactions(const DashboardDerivedInput& in);
// The period's expense occurrences of the category, matched by id; with no category, the
// expense occurrences that have none.
QList<VirtualTransaction> transactionsForCategory(const DashboardDerivedInput& in, const TransactionCategory* category);

// Delay between a passing entry test and the tutorial's start, and its animations.
inline constexpr int pendingSectionTutorialDelayMs = 800;
inline constexpr double pendingSectionShowSpringResponse = 0.35;
inline constexpr double pendingSectionShowSpringDamping = 0.8;

// Entry test of the pending-section tutorial: not seen yet, home tutorial offered and not
// showing, the pending-section tutorial not showing, and something pending. When true, the
// caller schedules the delayed step.
bool shouldTriggerPendingSectionTutorial(const DashboardDerivedInput& in);

} // namespace DashboardDerived

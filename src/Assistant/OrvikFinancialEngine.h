#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "Language/ExchangeRateService.h"

struct AIAccountDTO;
struct AIContextData;
struct AIInstallmentDTO;
struct AITransactionDTO;
struct AIVariableExpenseDTO;

// The figures and verified texts of one assistant request, built once from its context copy
// and never changed afterwards. Amounts are in the context's base currency.
struct OrvikFinancialHealthReport {
    QString dateString;
    double realLiquidityTotal = 0;
    QString realLiquidityBreakdown;
    double rewardsTotalInCurrency = 0;
    QString rewardsBreakdown;
    QStringList atomicCommitmentsLines;
    QString atomicCommitmentsSummary;
    double totalMonthlyCommitments = 0;
    double directMonthlyCommitmentsWithoutLongTerm = 0;
    double fixedMonthlyExpensesOnly = 0;
    double msiMonthlyExpensesOnly = 0;
    double longTermMonthlyProvision = 0;
    double nonMSIMonthlyCommitments = 0;
    double plannedMonthlyFixedIncome = 0;
    double passiveYieldMonthlyEstimate = 0;
    double averageMonthlyNonRecurringExpense = 0;
    // The closed months with spending the averages are over; with none they are the current
    // month's figures so far.
    int closedMonthsWithSpending = 0;
    QString latestClosedMonthLabel; // the most recent of them, "diciembre 2026"; empty with none
    // Spending is called an average only over two or more closed months; one is named.
    bool averagesSpending() const { return closedMonthsWithSpending >= 2; }
    double averageClosedMonthTotalExpense = 0;
    double estimatedRealMonthlyTotalExpense = 0;
    double currentMonthTotalExpenseSoFar = 0;
    double currentMonthRecurringSoFar = 0;
    double currentMonthNonRecurringSoFar = 0;
    double totalCreditDebt = 0;
    QString creditDebtBreakdown;
    double netFreeLiquidityAfterDebt = 0;
    double runwayMonthsWithoutIncome = 0;
    // What the paying account lacks for this month's pending payments; 0 when it covers them.
    double monthShortfall = 0;
    QString debitClosingProjection;
    QStringList preVerifiedVerdicts;
    QString alertsSummary;
    QString verifiedStatusMarkdown;
    QString verifiedDetailedStatusMarkdown;
    QString verifiedAdviceMarkdown;
    QString systemInstructions;
};

// The local engine: every figure the assistant may state about the user's money, computed
// without a model. Pure functions of their arguments, the clock and the user's calendar.
namespace OrvikFinancialEngine {

// The name the texts for a model give this app's own deterministic calculation code, and the
// opening of a line of verified figures: "[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: ".
QString calculationEngineName();
QString verifiedFiguresMarker();

// The stored account-type texts of money at hand: debit, cash and digital accounts.
const QSet<QString>& liquidAccountTypes();

// Money in texts for a model: the amount rounded to cents (halves away from zero), "$",
// the device locale's grouping and decimal separators, two decimals, a blank and the code:
// "$1,234.50 MXN", "-$3.00 USD". Never masked.
QString formatCurrency(double amount, const QString& currencyCode);
// The same with the separators given (for texts that write many amounts).
QString formatCurrency(double amount, const QString& currencyCode, const QString& groupingSeparator,
    const QString& decimalSeparator);

// formatCurrency without the blank and the code ("$1,234.50").
QString formatShortCurrency(double amount);

// A money figure that shows as $0.00, or a count of months that shows as 0.0: the texts leave
// out the clause that would state it.
bool roundsToNoCents(double amount);
bool roundsToNoTenth(double months);
// Whether the texts state the runway: it shows as more than 0.0 months, of monthly commitments
// that show in cents (over none it is no span of time).
bool statesRunway(double runwayMonths, double monthlyCommitments);

// x × 100 rounded half away from zero, divided by 100; 0 for a value that is not finite.
double roundedToCents(double value);
// An amount of a record in `currencyCode` (empty: the base currency) in the base currency.
double inBaseCurrency(double amount, const QString& currencyCode, const QString& baseCurrencyCode,
    const ExchangeRateService::Table& rates);

// Money really at hand (visible cash, debit and digital accounts) and the money value of the
// visible rewards accounts, each with its one-line text. Amounts of accounts in another
// currency count converted with `rates` and are listed in their own currency.
struct LiquidityAndRewards {
    double realLiquidityTotal = 0;
    QString realLiquidityBreakdown;
    double rewardsTotalInCurrency = 0;
    QString rewardsBreakdown;
};
LiquidityAndRewards computeLiquidityAndRewards(const QList<AIAccountDTO>& accounts, const QString& currencyCode,
    const ExchangeRateService::Table& rates);

// Every live fixed expense at its monthly equivalent, every instalment plan of two or more
// instalments and every variable expense, one line each, with the monthly totals by kind and
// the fixed income planned per month. Movements in another currency count converted.
struct AtomicCommitments {
    QStringList lines;
    double totalMonthly = 0;
    double directMonthlyWithoutLongTerm = 0;
    double fixedMonthlyOnly = 0;
    double msiMonthlyOnly = 0;
    double longTermProvisionMonthly = 0;
    double nonMSIMonthly = 0;
    double plannedMonthlyIncome = 0;
    QString summary;
};
AtomicCommitments computeAtomicCommitments(const QList<AITransactionDTO>& transactions,
    const QList<AIInstallmentDTO>& installments, const QList<AIVariableExpenseDTO>& variableExpenses,
    const QString& currencyCode, const ExchangeRateService::Table& rates);

// Registered spending of the current month and of the three closed months before it, split
// into confirmed occurrences (recurring) and the rest. Months are [first instant, first
// instant of the next month).
struct ClosedMonthSpendingBreakdown {
    QString monthLabel; // "mayo"
    QString monthYearLabel; // "mayo 2026"
    double recurringSpent = 0;
    double nonRecurringSpent = 0;
    double totalSpent = 0;
};
struct MonthlySpendingStats {
    QString currentMonthLabel; // "junio 2026"
    double currentMonthTotal = 0;
    double currentMonthRecurring = 0;
    double currentMonthNonRecurring = 0;
    QList<ClosedMonthSpendingBreakdown> closedMonths; // most recent first, months with spending only
    double avgNonRecurringMonthly = 0;
    double avgClosedMonthTotal = 0;
    double estimatedRealMonthlyTotal = 0;
};
MonthlySpendingStats computeHistoricalMonthlySpendingStats(const AIContextData& context, double totalMonthlyCommitments,
    const ExchangeRateService::Table& rates);

// Card debt, free liquidity, runway, yield, the debit account's month-end projection, the
// verdict lines for a model and the three verified answers.
struct HealthEvaluation {
    QStringList verdicts;
    QString debitClosingProjection;
    double totalCreditDebt = 0;
    QString creditDebtBreakdown;
    double netFreeLiquidityAfterDebt = 0;
    double runwayMonthsWithoutIncome = 0;
    double monthShortfall = 0;
    double passiveYieldMonthlyEstimate = 0;
    QString verifiedStatusMarkdown;
    QString verifiedDetailedStatusMarkdown;
    QString verifiedAdviceMarkdown;
};
HealthEvaluation evaluateHealth(const AIContextData& context, double realLiquidityTotal, double totalMonthlyCommitments,
    double nonMSIMonthlyCommitments, double plannedMonthlyFixedIncome, const QStringList& atomicCommitmentsLines,
    const ExchangeRateService::Table& rates);

// The visible accounts whose type is (or folds to a text containing) debit, digital or credit,
// in the context's order: the kinds the evaluation sums and lists.
struct AccountGroups {
    QList<const AIAccountDTO*> debit;
    QList<const AIAccountDTO*> digital;
    QList<const AIAccountDTO*> credit;
};
AccountGroups accountGroups(const QList<AIAccountDTO>& accounts);

// An account that earns a yield: one switched on, at a rate above 0.
bool hasYield(const AIAccountDTO& account);

// The two accounts the advice names, both visible accounts of money at hand: the payer the
// month's payments leave from (the richest debit account, else the richest such account) and
// the reserve kept apart from it (the richest other account with a yield, else the richest
// other digital account). Either is null when the records hold none; they are never the same.
struct AdviceAccounts {
    const AIAccountDTO* payer = nullptr;
    const AIAccountDTO* reserve = nullptr;
    bool reserveYields() const { return reserve && hasYield(*reserve); }
};
AdviceAccounts adviceAccounts(const AIContextData& context, const ExchangeRateService::Table& rates);
// The text under `key`, or under `key` + "NoYield" when the account it names earns none: only
// an account with a yield is said to earn one.
QString yieldAwareText(const char* key, bool accountYields, const QStringList& values);

// Movements that are not fixed, dated after today and above 1000 in the base currency,
// earliest first (the snapshot's order among equal dates).
QList<const AITransactionDTO*> highImpactCharges(const AIContextData& context, const ExchangeRateService::Table& rates);

// Movements waiting for their real amount or account: expenses of $0.00, movements that need
// an account review or whose account name holds "por revisar".
qsizetype draftMovementCount(const AIContextData& context);

// The whole report of one request, with the date text, the alerts summary and the on-device
// model's instructions.
OrvikFinancialHealthReport generateHealthReport(const AIContextData& context, const ExchangeRateService::Table& rates);

} // namespace OrvikFinancialEngine

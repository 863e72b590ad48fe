#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Managers/ExchangeRateService.h"

struct AIAccountDTO;

// The pre-computed figures and verified texts of one assistant request.
struct OrvikFinancialHealthReport {
    QString realLiquidityBreakdown;
    QString rewardsBreakdown;
    QString debitClosingProjection;
    QStringList atomicCommitmentsLines;
    QStringList preVerifiedVerdicts;
    QString systemInstructions;
    double totalCreditDebt = 0;
    double netFreeLiquidityAfterDebt = 0;
    double plannedMonthlyFixedIncome = 0;
    double runwayMonthsWithoutIncome = 0;
    double totalMonthlyCommitments = 0;
    double currentMonthTotalExpenseSoFar = 0;
    double estimatedRealMonthlyTotalExpense = 0;
    double averageClosedMonthTotalExpense = 0;
    double averageMonthlyNonRecurringExpense = 0;
};

namespace OrvikFinancialEngine {

// The name the texts for a model give this app's own deterministic calculation code, and the
// opening of a line of verified figures: "[CÁLCULO OFICIAL TALVEN - NO RECALCULAR]: ".
QString calculationEngineName();
QString verifiedFiguresMarker();

// Money in texts for a model: the amount rounded to cents (halves away from zero), "$",
// the device locale's grouping and decimal separators, two decimals, a blank and the code:
// "$1,234.50 MXN", "-$3.00 USD". Never masked.
QString formatCurrency(double amount, const QString& currencyCode);
// The same with the separators given (for texts that write many amounts).
QString formatCurrency(double amount, const QString& currencyCode, const QString& groupingSeparator,
    const QString& decimalSeparator);

// formatCurrency without the blank and the code ("$1,234.50").
QString formatShortCurrency(double amount);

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

} // namespace OrvikFinancialEngine

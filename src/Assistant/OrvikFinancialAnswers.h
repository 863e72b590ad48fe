#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "Assistant/OrvikFinancialEngine.h"

// The rule-based agent's verified answers: Markdown built from the context copy and its health
// report only, naming the user's own accounts. Pure functions of their arguments and the clock.
namespace OrvikFinancialEngine {

// How the finances stand: the detailed status when the figures are wanted; a follow-up or a
// worried question gets a short plan; otherwise the report's short status.
QString buildTailoredStatusResponse(const QString& query, const QStringList& previousAssistantMessages,
    const AIContextData& context, const OrvikFinancialHealthReport& report, bool wantsDetailedNumbers,
    const ExchangeRateService::Table& rates);

// Whether a purchase fits: the amount given (or a typical price for the purchaseConcept), at risk
// without fixed income from 500 on or when less than two months of commitments stay free.
struct PurchaseViability {
    bool verdictIsViable = false;
    QString markdown;
    double evaluatedAmount = 0;
};
PurchaseViability buildPurchaseViabilityResponse(const QString& purchaseConcept, std::optional<double> explicitAmount,
    int installmentsCount, bool isMalaIdeaFramed, bool isRiskFramed, bool wantsDetailedNumbers,
    const AIContextData& context, const OrvikFinancialHealthReport& report, const ExchangeRateService::Table& rates);

// The month's spending: the committed base by kind with the movements behind it, the real
// monthly total with the closed months, and the current month so far.
QString buildMonthlySpendingResponse(const AIContextData& context, const OrvikFinancialHealthReport& report,
    const ExchangeRateService::Table& rates);

// The action plan for a dashboard alert quoted in the user's message.
QString buildAlertSolutionResponse(const QString& alertPrompt, const AIContextData& context,
    const OrvikFinancialHealthReport& report, const ExchangeRateService::Table& rates);

// One of the fixed how-to answers, chosen by the question's words.
QString buildAppHelpResponse(const QString& query);

} // namespace OrvikFinancialEngine

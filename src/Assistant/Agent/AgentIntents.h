#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "Assistant/FinanceAIService.h"

// How the rule-based agent classifies a Spanish request: keyword lists in one table, matched
// as whole words of the folded message, and the intent flags worked out from them in a fixed
// order, each false when an earlier one excludes it. Pure.
namespace AgentIntents {

// Diacritics folded and lower-cased; punctuation and blanks stay as typed.
QString normalizedMessage(const QString& message);

// Whether `keyword` occurs in `folded` on word boundaries: a keyword end that is a letter or
// digit must not touch another letter or digit ("si" is not in "sin"). A keyword ending in
// "*" is a stem and may run on ("compromet*" is in "comprometeria").
bool containsKeyword(QStringView folded, QStringView keyword);

// What the flags are read from.
struct Inputs {
    QString normalizedMessage;
    QString lastAssistantText; // folded like the message
    QStringList searchTokens;
    std::optional<double> queryAmount;
    std::optional<QString> queryConcept;
    std::optional<double> historyAmount;
    std::optional<QString> historyConcept;
    bool recordsAMovement = false;
};

struct Flags {
    bool wantsDetailedNumbers = false;
    bool isAlertSolutionRequest = false;
    bool isAppHelpQuestion = false;
    bool assistantOfferedGoal = false;
    bool isGoalCreationRequest = false;
    bool isMalaIdeaFramedQuestion = false;
    bool isRiskFramedQuestion = false;
    bool isZeroAmountMovementsQuery = false;
    bool isMonthlySpendingQuery = false;
    bool isPurchaseHistoryQuery = false;
    bool isPurchaseViabilityQuery = false;
    bool isFinancialDiagnosisQuery = false;
    bool isAdviceQuery = false;
    bool isSaveInsteadQuery = false;
    bool isInstallmentPurchaseQuery = false;
    bool isSpendingReductionQuery = false;
    bool isObjectivesQuery = false;
    bool isAccountStatusQuery = false;
    bool isMonthlyBreakdownQuery = false;
    bool isTransactionSearchQuery = false;
    // A recording sentence ("gasté 200 en comida") is never answered as a search.
    bool isMovementRecording = false;
};

Flags classify(const Inputs& in);
FinanceAIService::AIConversationCategory categoryFor(const Flags& flags);

} // namespace AgentIntents

#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "Assistant/Agent/AgentIntents.h"
#include "Assistant/Agent/AutonomousAgent.h"
#include "Assistant/AIContextData.h"

// The working values of one agent run: the set-up figures every route starts from, the
// intent flags and the record the routes and the tail fill in.
struct AgentSetup {
    QString currencyCode;
    QString normalizedMessage;
    QList<AIAccountDTO> visibleAccounts;
    QList<AIAccountDTO> liquidAccounts; // highest balance first
    QList<AIAccountDTO> creditCardAccounts;
    std::optional<AIAccountDTO> primaryAccount;
    QString primaryAccountName;
    double primaryCash = 0;
    double otherLiquidTotal = 0;
    double realLiquidity = 0;
    double totalCommitments = 0;
    std::optional<AIAccountDTO> dueCard;
    double totalPagoExigible = 0;
    double objectivesSaved = 0;
    QString objectivesList;
    double pendingIncome = 0;
    std::optional<double> historyAmount;
    std::optional<QString> historyConcept;
    std::optional<double> queryAmount;
    std::optional<QString> queryConcept;
    QString lastAssistantText;
    QStringList searchTokens;
    // The message records a movement (its verb and a figure, asking nothing), as the sentence
    // reader reads it.
    bool recordsAMovement = false;
    // The person's categories, or the usual expense ones without a context.
    QList<AICategoryDTO> categories;
};

struct AgentRun {
    const AutonomousAgent::Request& request;
    AgentSetup setup;
    AgentIntents::Flags flags;
    FinanceAIService::AutonomousAgentAnalysis record;
    QStringList toolOutputs;

    // Money as every agent text writes it: the run's currency, rounded to cents.
    QString fmt(double amount) const;
};

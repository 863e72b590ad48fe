#pragma once

#include <variant>

#include <QString>

#include "Models/AIProposedAccount.h"
#include "Models/AIProposedBudget.h"
#include "Models/AIProposedGoal.h"
#include "Models/AIProposedTransaction.h"

// One command turned into one proposed record, with its one-line confirmation.
struct FastActionResult {
    std::variant<AIProposedTransaction, AIProposedAccount, AIProposedGoal, AIProposedBudget> proposal;
    QString confirmationText;
};

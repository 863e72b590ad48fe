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

    // The proposed movement; null for the other kinds.
    const AIProposedTransaction* transactionProposal() const { return std::get_if<AIProposedTransaction>(&proposal); }
    // The confirmation, a blank line and the fenced block of a one-object array
    // ("```transaction_proposals" and so on), with no line break after the closing fence.
    QString formattedReply() const;
};

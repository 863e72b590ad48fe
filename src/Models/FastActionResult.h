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
    // The command lacks something only the person can give (a budget's amount): the reply is
    // the question alone, with no proposal block.
    bool asksForDetails = false;
    // What an asking result asks: the kind of movement alone, which day of a span the sentence
    // names ("el mes pasado"), or anything else (a figure left over, which of several accounts,
    // which payment, how much). The movement editor asks the first two itself.
    enum class Question { other, kind, dayOfSpan };
    Question question = Question::other;

    // The proposed movement; null for the other kinds.
    const AIProposedTransaction* transactionProposal() const { return std::get_if<AIProposedTransaction>(&proposal); }
    // The confirmation, a blank line and the fenced block of a one-object array
    // ("```transaction_proposals" and so on), with no line break after the closing fence; the
    // question alone when the result asks for details.
    QString formattedReply() const;
};

#pragma once

#include <QString>
#include <QVariantMap>

#include "Views/Assistant/AIProposalsBlockView/ProposalConfirmation.h"

class Budget;
class FinanceObjective;

// What each card of a proposal block shows, as one map per card (the roles of the block's
// card list): kind, proposalId, icon, defaultIcon, accent (the badge circle), tint and
// borderOpacity (the frame), title, badge, badgeColor, badgeCapsule, detail, detailSeparated, date, note,
// noteLines, amount, amountColor, perPeriod, deleteLabel and problem (why it cannot be
// confirmed). Amounts are in the matched account's currency, else the base currency.
namespace ProposalCards {

struct Context {
    const ProposalRecordLists* records = nullptr;
    QString themeHex;
    QString baseCurrency;
};

QVariantMap transactionCard(const AIProposedTransaction& p, const Context& c);
QVariantMap accountCard(const AIProposedAccount& p, const Context& c);
QVariantMap categoryCard(const AIProposedCategory& p, const Context& c);
QVariantMap goalCard(const AIProposedGoal& p, const Context& c);
QVariantMap budgetCard(const AIProposedBudget& p, const Context& c);

// The cards' own matches of stored records: equal lower-cased names, no trimming.
FinanceAccount* matchedExistingAccount(const AIProposedAccount& p, const ProposalRecordLists& records);
TransactionCategory* matchedExistingCategory(const AIProposedCategory& p, const ProposalRecordLists& records);
FinanceObjective* matchedExistingObjective(const AIProposedGoal& p, const ProposalRecordLists& records);
TransactionCategory* budgetCategory(const AIProposedBudget& p, const ProposalRecordLists& records);
Budget* matchedExistingBudget(const AIProposedBudget& p, const ProposalRecordLists& records);

} // namespace ProposalCards

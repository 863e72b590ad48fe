#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"

class Budget;
class FinanceAutomation;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class ModelContext;
class TransactionCategory;

// Turning one block's proposals into records: movements first (they see only the records
// that existed before), then accounts, categories, objectives and budgets, each list in order.
// Name lookups of the pass include what the pass has made so far. Everything is inserted into
// the context; saving, and undoing a failed save, is the caller's.
namespace ProposalConfirmation {

// Why a movement cannot be stored as proposed, checked as the movement editor checks a save:
// empty when it can. An account the same block proposes counts as the person's.
QString movementProblem(const AIProposedTransaction& p, const ProposalRecordLists& records,
    const QList<AIProposedAccount>& proposedAccounts = {});

// Why an account cannot be created as proposed (it has no name yet): empty when it can.
QString accountProblem(const AIProposedAccount& p);

struct Created {
    QList<FinanceTransaction*> movements;
    // The occurrences of stored series that series payments confirmed.
    QList<FinanceTransaction*> payments;
    QList<FinanceAccount*> accounts;
    QList<FinanceObjective*> objectives;
    // The contributions added to stored objectives, with their amounts.
    struct Contribution {
        FinanceObjective* objective = nullptr;
        double amount = 0;
    };
    QList<Contribution> contributions;
};

// Inserts the block's records (new accounts and objectives in `baseCurrency`). A series payment
// confirms its series' waiting occurrence through `automation` and stores no other movement.
Created apply(ModelContext& context, const FinanceAIParser::DecodedProposals& proposals, const ProposalRecordLists& records,
    const QString& baseCurrency, const FinanceAutomation* automation = nullptr);

// What a confirmation wrote, in one short paragraph said once its save succeeded ("Registré
// tu gasto de Comida por $200.00 en Efectivo."); a movement without an account in `baseCurrency`.
QString appliedText(const FinanceAIParser::DecodedProposals& proposals, const Created& created, const QString& baseCurrency);

} // namespace ProposalConfirmation

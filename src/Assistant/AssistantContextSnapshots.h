#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "Assistant/AIContextData.h"
#include "Engine/FinanceModels.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class Budget;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class TransactionCategory;
class VariableRecurringExpense;

// The plain copies of the stored records that the assistant's context holds, one per record,
// in the order given.
namespace AssistantContextSnapshots {

// The instant one build reads everything at.
struct Moment {
    Date now;
    Calendar calendar = Calendar::current();
    Date monthStart;
};

// Engine figures of each account at `now`, by id: balances (confirmed movements only), card
// debts on the cash basis, this month's statements and what each card asks now with its late part.
struct EngineValues {
    const QHash<QUuid, double>* balances = nullptr;
    const QHash<QUuid, double>* cardDebts = nullptr;
    const QHash<QUuid, double>* cutoffDebts = nullptr;
    const QHash<QUuid, OwedCardStatement>* owed = nullptr;
};

// A live series: fixed and not an occurrence, active unless stored inactive, not completed,
// and with no end date or one after today.
bool isActiveRecurring(const FinanceTransaction& t, const Moment& moment);

QList<AITransactionDTO> transactions(const QList<FinanceTransaction*>& movements, const Moment& moment, const QString& baseCurrency);
// `running` are the engine's active instalment purchases.
QList<AIInstallmentDTO> installments(const QList<FinanceTransaction*>& running, const Moment& moment);
QList<AIAccountDTO> accounts(const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& movements,
    const QList<AIInstallmentDTO>& installments, const Moment& moment, const EngineValues& values);
// Each budget's spending is the month's projected expenses of its category (none: those
// without a category).
QList<AIBudgetDTO> budgets(const QList<Budget*>& budgets, const QList<VirtualTransaction>& monthProjections);
QList<AIVariableExpenseDTO> variableExpenses(const QList<VariableRecurringExpense*>& items);
QList<AIObjectiveDTO> objectives(const QList<FinanceObjective*>& objectives);
QList<AICategoryDTO> categories(const QList<TransactionCategory*>& categories);
// The live series among `movements`, each with the occurrence that waits for its confirmation.
QList<AISeriesDTO> series(const QList<FinanceTransaction*>& movements);

} // namespace AssistantContextSnapshots

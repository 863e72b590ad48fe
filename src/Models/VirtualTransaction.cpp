#include "Models/VirtualTransaction.h"

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"

QString VirtualTransaction::identifier(const QUuid& transactionId, Date date)
{
    QString text;
    text.reserve(64);
    text.resize(36);
    Text::writeUuid(transactionId, text.data());
    text += QLatin1Char('-');
    Text::appendShortestDouble(text, date.timeIntervalSince1970());
    return text;
}

QString VirtualTransaction::variableIdentifier(const QUuid& variableExpenseId, Date date)
{
    return QStringLiteral("var-") + identifier(variableExpenseId, date);
}

VirtualTransaction::VirtualTransaction(FinanceTransaction* transaction, Date date_, std::optional<int> currentInstallment_,
    bool isPendingConfirmation_, std::optional<Date> scheduledDate_)
    : id(identifier(transaction->id, date_))
    , originalTransaction(transaction)
    , title(transaction->title)
    , amount(transaction->installmentAmount())
    , date(date_)
    , type(transaction->type())
    , isFixed(transaction->isFixed)
    , currentInstallment(currentInstallment_)
    , totalInstallments(transaction->installments > 1 ? std::optional<int>(transaction->installments) : std::nullopt)
    , isPendingConfirmation(isPendingConfirmation_)
    , scheduledDate(scheduledDate_.value_or(date_))
{
}

VirtualTransaction::VirtualTransaction(VariableRecurringExpense* variableExpense, double adjustedAmount, Date date_)
    : id(variableIdentifier(variableExpense->id, date_))
    , title(variableExpense->name + QStringLiteral(" (previsión)"))
    , amount(adjustedAmount)
    , date(date_)
    , type(variableExpense->movementType())
    , isVariableEstimate(true)
    , variableExpenseID(variableExpense->id)
    , mockDestinationAccount(variableExpense->account.get())
{
}

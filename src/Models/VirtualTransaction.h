#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;
class VariableRecurringExpense;

// One entry of a period's movement list: a stored movement on one of its dates, a variable
// item's monthly forecast, or an entry the engine builds. Never stored; it refers to the
// records it came from.
struct VirtualTransaction {
    QString id;
    FinanceTransaction* originalTransaction = nullptr;
    QString title;
    double amount = 0;
    Date date;
    TransactionType type = TransactionType::expense;
    bool isFixed = false;
    std::optional<int> currentInstallment;
    std::optional<int> totalInstallments;
    bool isVariableEstimate = false;
    std::optional<QUuid> variableExpenseID;
    bool isPendingConfirmation = false;
    FinanceAccount* mockDestinationAccount = nullptr;
    std::optional<Date> scheduledDate;
    std::optional<Date> targetCutoffMonth;
    // The part of a card instalment that payments made ahead of its statement already settle;
    // `amount` is what still waits. The category's spending is both.
    double settledInAdvance = 0;

    bool operator==(const VirtualTransaction&) const = default;

    // An entry of a stored movement: id "<movement id>-<seconds since 1970>".
    VirtualTransaction(FinanceTransaction* transaction, Date date, std::optional<int> currentInstallment,
        bool isPendingConfirmation = false, std::optional<Date> scheduledDate = std::nullopt);
    // The forecast of a variable item: id "var-<item id>-<seconds since 1970>".
    VirtualTransaction(VariableRecurringExpense* variableExpense, double adjustedAmount, Date date);

    // The identifier texts, for code that must recognise an entry without building one.
    static QString identifier(const QUuid& transactionId, Date date);
    static QString variableIdentifier(const QUuid& variableExpenseId, Date date);
};

#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "Assistant/FastActions/MovementResolution.h"
#include "Models/AIProposedTransaction.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;
class TransactionCategory;
class VariableRecurringExpense;

enum class TransactionSubmenu { date, recurring, installments };

// The values a draft hands back to its opener, in the editor's order.
struct TransactionDraft {
    TransactionType type {};
    double amount = 0;
    QString title {};
    Date date {};
    FinanceAccount* originAccount = nullptr;
    FinanceAccount* destinationAccount = nullptr;
    TransactionCategory* category = nullptr;
    bool isFixed = false;
    int installments = 1;
    std::optional<RecurrenceFrequency> recurrenceFrequency {};
    bool hasEndDate = false;
    std::optional<Date> endDate {};
    std::optional<bool> requiresManualConfirmation {};
    bool hasReminders = false;
    std::optional<bool> countImmediately {};
    bool generatesCashback = false;
    // What was typed, when its currency is not the origin account's (`amount` is the account's).
    std::optional<double> originalAmount {};
    std::optional<QString> originalCurrency {};
};

// A category the opener did not find: offered as the selection and stored only with the
// movement's own save.
struct NewCategoryValues {
    QString name {};
    TransactionType type {};
    QString colorHex {};
    QString icon {};
};

// What opens the movement editor: the record it edits, or the values a new movement starts
// with, and where a draft goes. Every opener fills one (the home's bar, menu and rows, the
// chat's cards, the detail, list and review screens) and the editor takes it as it is; every
// field has the default of a plain "add".
struct TransactionConfig {
    FinanceTransaction* transactionToEdit = nullptr;
    VariableRecurringExpense* variableExpenseToEdit = nullptr;
    TransactionType type = TransactionType::expense;
    // False when the sentence or proposal could not tell the kind: no type is shown chosen and
    // the save waits until the person chooses one.
    bool typeChosen = true;
    double amount = 0;
    // The currency `amount` is in, for a new movement; absent: the origin account's. A save
    // converts it into the account's and keeps it as the original, as for a typed one.
    std::optional<QString> currency {};
    FinanceAccount* destinationAccount = nullptr;
    QString title {};
    FinanceAccount* originAccount = nullptr;
    TransactionCategory* category = nullptr;
    // Used for a new movement when `category` is null.
    std::optional<NewCategoryValues> newCategory {};
    // The values are what a typed sentence says: a category, or a transfer's origin account, it
    // does not give is left to the person, not suggested.
    bool asRead = false;
    // Absent: the moment the editor opens.
    std::optional<Date> date {};
    bool isFixed = false;
    RecurrenceFrequency recurrenceFrequency = RecurrenceFrequency::monthly;
    bool hasEndDate = false;
    // The series' last day.
    std::optional<Date> endDate {};
    bool requiresManualConfirmation = true;
    int installments = 1;
    bool hasReminders = true;
    bool countImmediately = false;
    bool generatesCashback = true;
    bool isDraftMode = false;
    bool isVariableRecurring = false;
    std::optional<TransactionSubmenu> activeSubmenu {};
    std::function<void(const TransactionDraft&)> onSaveDraft {};
    std::function<void()> onSaved {};

    // A proposed movement (the sentence reader's or a model's) as the one resolver read it;
    // what it does not say is left to the person.
    static TransactionConfig read(const AIProposedTransaction& proposal, const MovementResolution::Resolved& reading);
};

/*
 * Declares the stored form of a recurring item with an estimated amount, and the parameter set it
 * can be built from. The enumerations are kept as raw text in stored fields and reached through
 * typed getters and setters, while category and account are links to other records. The field list
 * macro feeds the descriptor, so a stored field has to appear both there and in the class.
 */
#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QUuid>

#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class FinanceAccount;
class TransactionCategory;

// The stored fields of a variable expense's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_VARIABLE_RECURRING_EXPENSE_FIELDS(F, L) \
    F(id, same) \
    F(name, same) \
    F(estimatedMonthlyAmount, same) \
    L(category, categoryId) \
    L(account, accountId) \
    F(colorHex, same) \
    F(icon, same) \
    F(startDate, same) \
    F(endDate, same) \
    F(recurrenceFrequencyRaw, same) \
    F(hasReminders, orAbsent) \
    F(requiresManualConfirmation, orAbsent) \
    F(hiddenMonths, same) \
    F(movementTypeRaw, orAbsent)

// A recurring item whose amount changes month to month; the user gives a monthly estimate.
class VariableRecurringExpense final : public PersistentModel {
public:
    using StoredRecord = VariableRecurringExpense;

    // Arguments of the initialiser, in order, with their defaults.
    struct Params {
        // Designated initialisers must follow declaration order, so moving a field here breaks
        // callers that name them, such as the five-argument constructor.
        QString name {};
        double estimatedMonthlyAmount = 0;
        TransactionType movementType = TransactionType::expense;
        // Null leaves the item without a category; the same goes for the account below.
        TransactionCategory* category = nullptr;
        FinanceAccount* account = nullptr;
        // This colour and the icon below are repeated as defaults of the stored fields. The Params
        // constructor overwrites those, so changing one place alone makes the two ways of building
        // differ.
        QString colorHex = QStringLiteral("#FF9F0A");
        QString icon = QStringLiteral("questionmark.circle.fill");
        std::optional<Date> startDate {};
        std::optional<Date> endDate {};
        RecurrenceFrequency recurrenceFrequency = RecurrenceFrequency::monthly;
        bool hasReminders = false;
        bool requiresManualConfirmation = true;
        std::optional<QStringList> hiddenMonths {};
    };

    VariableRecurringExpense();
    VariableRecurringExpense(const QString& name, double estimatedMonthlyAmount, TransactionType movementType = TransactionType::expense,
        TransactionCategory* category = nullptr, FinanceAccount* account = nullptr);
    // Explicit, so a parameter set never turns into a record by implicit conversion.
    explicit VariableRecurringExpense(const Params& params);

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, name);
    COFRELO_STORED(double, estimatedMonthlyAmount) { 0 };
    ToOne<TransactionCategory> category { this, "category" };
    ToOne<FinanceAccount> account { this, "account" };
    COFRELO_STORED(QString, colorHex) = QStringLiteral("#FF9F0A");
    COFRELO_STORED(QString, icon) = QStringLiteral("questionmark.circle.fill");
    COFRELO_STORED(std::optional<Date>, startDate);
    COFRELO_STORED(std::optional<Date>, endDate);
    // Optional, unlike movementTypeRaw: a record may carry no frequency at all, and
    // recurrenceFrequency() covers that case.
    COFRELO_STORED(std::optional<QString>, recurrenceFrequencyRaw);
    COFRELO_STORED(bool, hasReminders) { false };
    COFRELO_STORED(bool, requiresManualConfirmation) { true };
    // Absent and an empty list are different stored values, so code that reads the months has to
    // allow for both.
    COFRELO_STORED(std::optional<QStringList>, hiddenMonths);
    COFRELO_STORED(QString, movementTypeRaw) = QStringLiteral("Gasto");

    // Exact match of movementTypeRaw; anything else reads as expense.
    TransactionType movementType() const;
    void setMovementType(TransactionType value);
    // Lenient parse of recurrenceFrequencyRaw; absent or unknown reads as monthly.
    RecurrenceFrequency recurrenceFrequency() const;
    void setRecurrenceFrequency(const RecurrenceFrequency& value);
};

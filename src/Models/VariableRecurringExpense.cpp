/*
 * Fills a variable expense from a parameter set, describes it to the store and converts its two
 * enumerations to and from stored text. Both public ways of giving values end in the Params
 * constructor, so a new stored field has to be copied there too. The readers fall back to a
 * default instead of failing on text they can't parse.
 */
#include "Models/VariableRecurringExpense.h"

#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"

VariableRecurringExpense::VariableRecurringExpense() = default;

// Delegates with five fields set; the rest come from the defaults of Params, such as a monthly
// frequency and manual confirmation on.
VariableRecurringExpense::VariableRecurringExpense(const QString& name_, double estimatedMonthlyAmount_, TransactionType movementType_,
    TransactionCategory* category_, FinanceAccount* account_)
    : VariableRecurringExpense(Params { .name = name_,
          .estimatedMonthlyAmount = estimatedMonthlyAmount_,
          .movementType = movementType_,
          .category = category_,
          .account = account_ })
{
}

VariableRecurringExpense::VariableRecurringExpense(const Params& p)
{
    name = p.name;
    estimatedMonthlyAmount = p.estimatedMonthlyAmount;
    movementTypeRaw = p.movementType.rawValue();
    category = p.category;
    account = p.account;
    colorHex = p.colorHex;
    icon = p.icon;
    startDate = p.startDate;
    endDate = p.endDate;
    // The frequency text is set here even when the caller chose none; only a default-constructed
    // record starts without it.
    recurrenceFrequencyRaw = p.recurrenceFrequency.rawValue();
    hasReminders = p.hasReminders;
    requiresManualConfirmation = p.requiresManualConfirmation;
    hiddenMonths = p.hiddenMonths;
}

const EntityDescriptor& VariableRecurringExpense::entityDescriptor()
{
    static const auto entity = EntityBuilder<VariableRecurringExpense>("VariableRecurringExpense")
                                   COFRELO_VARIABLE_RECURRING_EXPENSE_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .build();
    return *entity;
}

TransactionType VariableRecurringExpense::movementType() const
{
    return TransactionType::fromRawValue(movementTypeRaw).value_or(TransactionType::expense);
}

void VariableRecurringExpense::setMovementType(TransactionType value)
{
    movementTypeRaw = value.rawValue();
}

RecurrenceFrequency VariableRecurringExpense::recurrenceFrequency() const
{
    // An absent text is first turned into an empty one so that it can be parsed at all; a failed
    // parse then gives monthly.
    return RecurrenceFrequency::fromRawValue(recurrenceFrequencyRaw.value_or(QString())).value_or(RecurrenceFrequency::monthly);
}

void VariableRecurringExpense::setRecurrenceFrequency(const RecurrenceFrequency& value)
{
    recurrenceFrequencyRaw = value.rawValue();
}

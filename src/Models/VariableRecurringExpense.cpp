#include "Models/VariableRecurringExpense.h"

#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"

VariableRecurringExpense::VariableRecurringExpense() = default;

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
    recurrenceFrequencyRaw = p.recurrenceFrequency.rawValue();
    hasReminders = p.hasReminders;
    requiresManualConfirmation = p.requiresManualConfirmation;
    hiddenMonths = p.hiddenMonths;
}

const EntityDescriptor& VariableRecurringExpense::entityDescriptor()
{
    using V = VariableRecurringExpense;
    static const auto entity = EntityBuilder<V>("VariableRecurringExpense")
                                   .field("id", &V::id)
                                   .field("name", &V::name)
                                   .field("estimatedMonthlyAmount", &V::estimatedMonthlyAmount)
                                   .toOne("category", &V::category)
                                   .toOne("account", &V::account)
                                   .field("colorHex", &V::colorHex)
                                   .field("icon", &V::icon)
                                   .field("startDate", &V::startDate)
                                   .field("endDate", &V::endDate)
                                   .field("recurrenceFrequencyRaw", &V::recurrenceFrequencyRaw)
                                   .field("hasReminders", &V::hasReminders)
                                   .field("requiresManualConfirmation", &V::requiresManualConfirmation)
                                   .field("hiddenMonths", &V::hiddenMonths)
                                   .field("movementTypeRaw", &V::movementTypeRaw)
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
    return RecurrenceFrequency::fromRawValue(recurrenceFrequencyRaw.value_or(QString())).value_or(RecurrenceFrequency::monthly);
}

void VariableRecurringExpense::setRecurrenceFrequency(const RecurrenceFrequency& value)
{
    recurrenceFrequencyRaw = value.rawValue();
}

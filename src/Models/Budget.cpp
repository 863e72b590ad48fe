/*
 * Copies a budget's arguments into its stored fields and builds its entity descriptor from the
 * header's field list, once, on the first call; later calls return that same object.
 */
#include "Models/Budget.h"

#include "Models/TransactionCategory.h"

Budget::Budget() = default;

Budget::Budget(TransactionCategory* category_, double monthlyLimit_, const QString& colorHex_, const QString& icon_)
{
    category = category_;
    monthlyLimit = monthlyLimit_;
    colorHex = colorHex_;
    icon = icon_;
}

const EntityDescriptor& Budget::entityDescriptor()
{
    static const auto entity = EntityBuilder<Budget>("Budget")
                                   COFRELO_BUDGET_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .build();
    return *entity;
}

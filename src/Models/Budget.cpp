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
                                   .field("id", &Budget::id)
                                   .toOne("category", &Budget::category)
                                   .field("monthlyLimit", &Budget::monthlyLimit)
                                   .field("colorHex", &Budget::colorHex)
                                   .field("icon", &Budget::icon)
                                   .build();
    return *entity;
}

/*
 * Builds rules whose pattern is already in one form, and describes their stored fields to the
 * store. Only the three-argument constructor normalizes.
 */
#include "Models/MerchantCategoryRule.h"

#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

MerchantCategoryRule::MerchantCategoryRule() = default;

MerchantCategoryRule::MerchantCategoryRule(const QString& merchantPattern_, TransactionCategory* category_, Date createdAt_)
{
    // " Uber " is stored as "uber"; a later direct assignment to the field skips this step.
    merchantPattern = Text::lowercased(Text::trimmed(merchantPattern_));
    category = category_;
    createdAt = createdAt_;
}

const EntityDescriptor& MerchantCategoryRule::entityDescriptor()
{
    using M = MerchantCategoryRule;
    // Built on the first call and kept, so the returned reference stays valid.
    static const auto entity = EntityBuilder<M>("MerchantCategoryRule")
                                   .field("id", &M::id)
                                   .field("merchantPattern", &M::merchantPattern)
                                   .toOne("category", &M::category)
                                   .field("createdAt", &M::createdAt)
                                   .build();
    return *entity;
}

/*
 * Fills a mapping between a card name and an account and describes its record to the store, field
 * by field instead of through a macro list.
 */
#include "Models/WalletCardMapping.h"

#include "Models/FinanceAccount.h"

WalletCardMapping::WalletCardMapping() = default;

WalletCardMapping::WalletCardMapping(const QString& rawCardName_, FinanceAccount* account_, Date createdAt_)
{
    rawCardName = rawCardName_;
    account = account_;
    createdAt = createdAt_;
}

const EntityDescriptor& WalletCardMapping::entityDescriptor()
{
    using W = WalletCardMapping;
    // Each text here names a stored field, so a new field needs its own line before build().
    static const auto entity = EntityBuilder<W>("WalletCardMapping")
                                   .field("id", &W::id)
                                   .field("rawCardName", &W::rawCardName)
                                   .toOne("account", &W::account)
                                   .field("createdAt", &W::createdAt)
                                   .build();
    return *entity;
}

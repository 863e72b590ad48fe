#pragma once

#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class TransactionCategory;

// Files purchases whose merchant matches a pattern under a category.
class MerchantCategoryRule final : public PersistentModel {
public:
    MerchantCategoryRule();
    // The pattern is stored trimmed and lower-cased.
    MerchantCategoryRule(const QString& merchantPattern, TransactionCategory* category, Date createdAt = Date::now());

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    QUuid id = store::newRecordId();
    QString merchantPattern;
    ToOne<TransactionCategory> category { this, "category" };
    Date createdAt = Date::now();
};

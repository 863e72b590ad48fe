#pragma once

#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class TransactionCategory;

// Files purchases whose merchant matches a pattern under a category.
class MerchantCategoryRule final : public PersistentModel {
public:
    using StoredRecord = MerchantCategoryRule;

    MerchantCategoryRule();
    // The pattern is stored trimmed and lower-cased.
    MerchantCategoryRule(const QString& merchantPattern, TransactionCategory* category, Date createdAt = Date::now());

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, merchantPattern);
    ToOne<TransactionCategory> category { this, "category" };
    COFRELO_STORED(Date, createdAt) = Date::now();
};

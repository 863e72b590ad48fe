#pragma once

#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class FinanceAccount;

// A name under which Wallet purchases arrive, linked to an account (or not yet).
class WalletCardMapping final : public PersistentModel {
public:
    WalletCardMapping();
    WalletCardMapping(const QString& rawCardName, FinanceAccount* account, Date createdAt = Date::now());

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    QUuid id = store::newRecordId();
    QString rawCardName;
    ToOne<FinanceAccount> account { this, "account" };
    Date createdAt = Date::now();
};

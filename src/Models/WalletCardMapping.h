/*
 * Declares the stored link from a raw card name to an account, stamped with its creation time.
 */
#pragma once

#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class FinanceAccount;

// A name under which Wallet purchases arrive, linked to an account (or not yet).
class WalletCardMapping final : public PersistentModel {
public:
    using StoredRecord = WalletCardMapping;

    WalletCardMapping();
    // A null account makes a mapping that isn't linked yet. The default time is taken anew at each
    // call, not once for the program.
    WalletCardMapping(const QString& rawCardName, FinanceAccount* account, Date createdAt = Date::now());

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, rawCardName);
    ToOne<FinanceAccount> account { this, "account" };
    COFRELO_STORED(Date, createdAt) = Date::now();
};

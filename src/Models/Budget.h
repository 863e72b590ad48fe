#pragma once

#include <QString>
#include <QUuid>

#include "Platform/Store/PersistentModel.h"

class TransactionCategory;

// A monthly spending limit for one category, in the base currency.
class Budget final : public PersistentModel {
public:
    Budget();
    Budget(TransactionCategory* category, double monthlyLimit, const QString& colorHex = QStringLiteral("#FF9F0A"),
        const QString& icon = QStringLiteral("chart.pie.fill"));

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    QUuid id = store::newRecordId();
    ToOne<TransactionCategory> category { this, "category" };
    double monthlyLimit = 0;
    QString colorHex = QStringLiteral("#FF9F0A");
    QString icon = QStringLiteral("chart.pie.fill");
};

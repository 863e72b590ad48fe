#pragma once

#include <QString>
#include <QUuid>

#include "Platform/Store/PersistentModel.h"

class TransactionCategory;

// The stored fields of a budget's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_BUDGET_FIELDS(F, L) \
    F(id, same) \
    F(monthlyLimit, same) \
    L(category, categoryId) \
    F(colorHex, same) \
    F(icon, same)

// A monthly spending limit for one category, in the base currency.
class Budget final : public PersistentModel {
public:
    using StoredRecord = Budget;

    Budget();
    Budget(TransactionCategory* category, double monthlyLimit, const QString& colorHex = QStringLiteral("#FF9F0A"),
        const QString& icon = QStringLiteral("chart.pie.fill"));

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    ToOne<TransactionCategory> category { this, "category" };
    COFRELO_STORED(double, monthlyLimit) { 0 };
    COFRELO_STORED(QString, colorHex) = QStringLiteral("#FF9F0A");
    COFRELO_STORED(QString, icon) = QStringLiteral("chart.pie.fill");
};

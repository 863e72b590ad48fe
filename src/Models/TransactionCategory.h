#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "Models/StoredEnumerations.h"
#include "Platform/Store/PersistentModel.h"

class FinanceTransaction;
class Budget;
class VariableRecurringExpense;
class MerchantCategoryRule;

// The stored fields of a category's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_TRANSACTION_CATEGORY_FIELDS(F, L) \
    F(id, same) \
    F(name, same) \
    F(typeRaw, same) \
    F(colorHex, same) \
    F(icon, same)

// A category that movements, budgets, variable items and merchant rules are filed under.
class TransactionCategory final : public PersistentModel {
public:
    using StoredRecord = TransactionCategory;

    TransactionCategory();
    TransactionCategory(const QString& name, TransactionType type, const QString& colorHex = QStringLiteral("#FF9F0A"),
        const QString& icon = QStringLiteral("tag.fill"));

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, name);
    COFRELO_STORED(QString, typeRaw) = QStringLiteral("Gasto");
    COFRELO_STORED(QString, colorHex) = QStringLiteral("#FF9F0A");
    COFRELO_STORED(QString, icon) = QStringLiteral("tag.fill");

    // Relationships (nullify).
    ToMany<FinanceTransaction> transactions { this, "transactions" };
    ToMany<Budget> budgets { this, "budgets" };
    ToMany<VariableRecurringExpense> variableExpenses { this, "variableExpenses" };
    ToMany<MerchantCategoryRule> merchantRules { this, "merchantRules" };

    // Exact match of typeRaw; anything else reads as expense.
    TransactionType type() const;
    void setType(TransactionType value);
    QList<FinanceTransaction*> safeTransactions() const;
};

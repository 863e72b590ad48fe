/*
 * Builds a category record, describes its fields and links to the store, and converts its movement
 * type between enumeration and stored text. The type is held only as text, so setType writes the
 * raw value and type() parses it again on each call.
 */
#include "Models/TransactionCategory.h"

#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/VariableRecurringExpense.h"

TransactionCategory::TransactionCategory() = default;

TransactionCategory::TransactionCategory(const QString& name_, TransactionType type_, const QString& colorHex_, const QString& icon_)
{
    name = name_;
    // The default member initialisers have run before this body, so the record already has its
    // fresh id when these values replace the other defaults.
    typeRaw = type_.rawValue();
    colorHex = colorHex_;
    icon = icon_;
}

const EntityDescriptor& TransactionCategory::entityDescriptor()
{
    using C = TransactionCategory;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. "category" names the link at the other end.
    static const auto entity = EntityBuilder<C>("TransactionCategory")
                                   COFRELO_TRANSACTION_CATEGORY_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .toMany("transactions", &C::transactions, "category", DeleteRule::nullify)
                                       .toMany("budgets", &C::budgets, "category", DeleteRule::nullify)
                                       .toMany("variableExpenses", &C::variableExpenses, "category", DeleteRule::nullify)
                                       .toMany("merchantRules", &C::merchantRules, "category", DeleteRule::nullify)
                                       .build();
    return *entity;
}

TransactionType TransactionCategory::type() const
{
    return TransactionType::fromRawValue(typeRaw).value_or(TransactionType::expense);
}

void TransactionCategory::setType(TransactionType value)
{
    typeRaw = value.rawValue();
}

QList<FinanceTransaction*> TransactionCategory::safeTransactions() const
{
    return transactions.items();
}

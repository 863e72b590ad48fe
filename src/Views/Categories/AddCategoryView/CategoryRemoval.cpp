/*
 * Deletes a category together with its budgets in one save, and extends the confirmation text with
 * the number of budgets that go with it. Both functions read the category's own budget list, so
 * the count announced and the records removed come from the same place.
 */
#include "Views/Categories/AddCategoryView/CategoryRemoval.h"

#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreError.h"
#include "Platform/TextTemplate.h"
#include "Views/Categories/CategoriesLogging.h"

namespace CategoryRemoval {

QString withBudgetNote(const QString& message, const TransactionCategory& category)
{
    const qsizetype budgets = category.budgets.size();
    if (budgets == 0)
        return message;
    if (budgets == 1)
        return message + QLatin1Char(' ') + loc("También se eliminará su presupuesto.");
    return message + QLatin1Char(' ')
        + Text::formatted(loc("También se eliminarán sus %d presupuestos."), { QString::number(budgets) });
}

bool remove(ModelContext& context, const QUuid& id, QString* error)
{
    TransactionCategory* category = context.fetchById<TransactionCategory>(id);
    // `error` stays untouched here, so a caller can tell a category already gone from a save that
    // failed.
    if (!category)
        return false;
    // Copied first: removing a budget takes it out of the category's list.
    const QList<Budget*> budgets = category->budgets.items();
    for (Budget* budget : budgets)
        context.remove(budget);
    context.remove(category);
    StoreError storeError;
    if (!context.save(&storeError)) {
        // Without the rollback the removals would stay pending in the context after the failed
        // save.
        context.rollback();
        qCWarning(lcCategories).noquote() << QStringLiteral("Deleting category: %1").arg(storeError.toString());
        if (error)
            *error = loc("No se pudo eliminar la categoría. Inténtalo de nuevo.");
        return false;
    }
    return true;
}

} // namespace CategoryRemoval

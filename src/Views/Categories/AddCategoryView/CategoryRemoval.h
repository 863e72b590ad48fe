#pragma once

#include <QString>
#include <QUuid>

class ModelContext;
class TransactionCategory;

// Deleting a category, the same way from the list and from the editor: movements, variable
// forecasts and merchant rules stay without a category; its budgets, which nothing shows
// without one, go in the same save. The category is fetched again by id before acting.
namespace CategoryRemoval {

// `message` (already localised) followed by the note on the budgets that go with the category.
QString withBudgetNote(const QString& message, const TransactionCategory& category);
// One save; a failure rolls back, is logged and gives the text to show in `error`. The
// data-changed hook runs after a successful save only. False when the category is gone.
bool remove(ModelContext& context, const QUuid& id, QString* error = nullptr);

} // namespace CategoryRemoval

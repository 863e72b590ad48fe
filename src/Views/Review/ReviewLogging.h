#pragma once

#include <optional>

#include <QLoggingCategory>
#include <QString>

class ModelContext;

// Messages of the review sheets ("cofrelo.review"), written by the app's log handler.
Q_DECLARE_LOGGING_CATEGORY(lcReview)

namespace ReviewLogging {

// A sheet's one save. A failed one is rolled back and logged under `what`; the text the sheet
// shows for it comes back.
std::optional<QString> saveFailure(ModelContext& context, const QString& what);
// The same for a write stopped before its save (`why` is logged).
QString rollBack(ModelContext& context, const QString& what, const QString& why);

} // namespace ReviewLogging

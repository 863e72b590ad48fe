/*
 * Carries out the save of a review sheet and, when it fails, undoes the pending changes, logs the
 * cause and hands back one translated text to show.
 */
#include "Views/Review/ReviewLogging.h"

#include "Language/LocalizationManager.h"
#include "Platform/Store/ModelContext.h"

Q_LOGGING_CATEGORY(lcReview, "cofrelo.review")

namespace ReviewLogging {

std::optional<QString> saveFailure(ModelContext& context, const QString& what)
{
    StoreError error;
    if (context.save(&error))
        return std::nullopt;
    return rollBack(context, what, error.toString());
}

QString rollBack(ModelContext& context, const QString& what, const QString& why)
{
    context.rollback();
    // noquote() keeps the joined text free of quotation marks.
    qCCritical(lcReview).noquote() << what + QStringLiteral(": ") + why;
    return loc("No se pudieron guardar los cambios. Inténtalo de nuevo.");
}

} // namespace ReviewLogging

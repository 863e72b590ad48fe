#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class ObjectiveProgressEntry;

// A savings objective; its contributions go with it when it is deleted.
class FinanceObjective final : public PersistentModel {
public:
    FinanceObjective();
    FinanceObjective(const QString& title, double targetAmount, double currentAmount = 0, const QString& icon = QStringLiteral("target"),
        const QString& colorHex = QStringLiteral("#34C759"), Date creationDate = Date::now(), std::optional<Date> deadline = std::nullopt,
        const QString& currencyCode = QStringLiteral("MXN"));

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    QUuid id = store::newRecordId();
    QString title;
    double targetAmount = 0;
    double currentAmount = 0;
    QString icon = QStringLiteral("target");
    QString colorHex = QStringLiteral("#34C759");
    Date creationDate = Date::now();
    std::optional<Date> deadline;
    QString currencyCode = QStringLiteral("MXN");
    // Relationship (cascade).
    ToMany<ObjectiveProgressEntry> progressEntries { this, "progressEntries" };

    // currentAmount / targetAmount capped at 1; 0 when the target is not above 0.
    double progressPercentage() const;
    // targetAmount - currentAmount, never below 0.
    double remainingAmount() const;
    // Sets currentAmount to the sum of the contributions, floored at 0. Does not save.
    void recalculateCurrentAmount();
};

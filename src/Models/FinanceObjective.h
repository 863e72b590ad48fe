#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class ObjectiveProgressEntry;

// The stored fields of an objective's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_FINANCE_OBJECTIVE_FIELDS(F, L) \
    F(id, same) \
    F(title, same) \
    F(targetAmount, same) \
    F(currentAmount, same) \
    F(icon, same) \
    F(colorHex, same) \
    F(creationDate, same) \
    F(deadline, same) \
    F(currencyCode, orAbsent)

// A savings objective; its contributions go with it when it is deleted.
class FinanceObjective final : public PersistentModel {
public:
    using StoredRecord = FinanceObjective;

    FinanceObjective();
    FinanceObjective(const QString& title, double targetAmount, double currentAmount = 0, const QString& icon = QStringLiteral("target"),
        const QString& colorHex = QStringLiteral("#34C759"), Date creationDate = Date::now(), std::optional<Date> deadline = std::nullopt,
        const QString& currencyCode = QStringLiteral("MXN"));

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, title);
    COFRELO_STORED(double, targetAmount) { 0 };
    COFRELO_STORED(double, currentAmount) { 0 };
    COFRELO_STORED(QString, icon) = QStringLiteral("target");
    COFRELO_STORED(QString, colorHex) = QStringLiteral("#34C759");
    COFRELO_STORED(Date, creationDate) = Date::now();
    COFRELO_STORED(std::optional<Date>, deadline);
    COFRELO_STORED(QString, currencyCode) = QStringLiteral("MXN");
    // Relationship (cascade).
    ToMany<ObjectiveProgressEntry> progressEntries { this, "progressEntries" };

    // currentAmount / targetAmount capped at 1; 0 when the target is not above 0.
    double progressPercentage() const;
    // targetAmount - currentAmount, never below 0.
    double remainingAmount() const;
    // Sets currentAmount to the sum of the contributions, floored at 0. Does not save.
    void recalculateCurrentAmount();
};

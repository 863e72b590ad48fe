#pragma once

#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class FinanceObjective;

// The stored fields of a contribution's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_OBJECTIVE_PROGRESS_ENTRY_FIELDS(F, L) \
    F(id, same) \
    F(amount, same) \
    F(date, same)

// One contribution to a savings objective, in the objective's currency.
class ObjectiveProgressEntry final : public PersistentModel {
public:
    using StoredRecord = ObjectiveProgressEntry;

    ObjectiveProgressEntry();
    ObjectiveProgressEntry(double amount, Date date, FinanceObjective* objective);
    ObjectiveProgressEntry(double amount, FinanceObjective* objective);

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(double, amount) { 0 };
    COFRELO_STORED(Date, date) = Date::now();
    ToOne<FinanceObjective> objective { this, "objective" };
};

#pragma once

#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class FinanceObjective;

// One contribution to a savings objective, in the objective's currency.
class ObjectiveProgressEntry final : public PersistentModel {
public:
    ObjectiveProgressEntry();
    ObjectiveProgressEntry(double amount, Date date, FinanceObjective* objective);
    ObjectiveProgressEntry(double amount, FinanceObjective* objective);

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    QUuid id = store::newRecordId();
    double amount = 0;
    Date date = Date::now();
    ToOne<FinanceObjective> objective { this, "objective" };
};

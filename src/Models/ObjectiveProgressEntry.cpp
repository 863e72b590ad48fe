#include "Models/ObjectiveProgressEntry.h"

#include "Models/FinanceObjective.h"

ObjectiveProgressEntry::ObjectiveProgressEntry() = default;

ObjectiveProgressEntry::ObjectiveProgressEntry(double amount_, Date date_, FinanceObjective* objective_)
{
    amount = amount_;
    date = date_;
    objective = objective_;
}

ObjectiveProgressEntry::ObjectiveProgressEntry(double amount_, FinanceObjective* objective_)
    : ObjectiveProgressEntry(amount_, Date::now(), objective_)
{
}

const EntityDescriptor& ObjectiveProgressEntry::entityDescriptor()
{
    using E = ObjectiveProgressEntry;
    static const auto entity = EntityBuilder<E>("ObjectiveProgressEntry")
                                   .field("id", &E::id)
                                   .field("amount", &E::amount)
                                   .field("date", &E::date)
                                   .toOne("objective", &E::objective)
                                   .build();
    return *entity;
}

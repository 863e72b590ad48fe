/*
 * Builds contribution records and describes them to the store, taking the plain fields from the
 * header's macro list and adding the link to the objective by hand.
 */
#include "Models/ObjectiveProgressEntry.h"

#include "Models/FinanceObjective.h"

ObjectiveProgressEntry::ObjectiveProgressEntry() = default;

ObjectiveProgressEntry::ObjectiveProgressEntry(double amount_, Date date_, FinanceObjective* objective_)
{
    amount = amount_;
    date = date_;
    objective = objective_;
}

// Delegates, so both ways of creating a contribution set the same members; only the date differs.
ObjectiveProgressEntry::ObjectiveProgressEntry(double amount_, FinanceObjective* objective_)
    : ObjectiveProgressEntry(amount_, Date::now(), objective_)
{
}

const EntityDescriptor& ObjectiveProgressEntry::entityDescriptor()
{
    using E = ObjectiveProgressEntry;
    // A plain field added to the macro list reaches this descriptor without an edit here.
    static const auto entity = EntityBuilder<E>("ObjectiveProgressEntry")
                                   COFRELO_OBJECTIVE_PROGRESS_ENTRY_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .toOne("objective", &E::objective)
                                       .build();
    return *entity;
}

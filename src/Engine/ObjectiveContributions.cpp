/*
 * Appends a dated entry to an objective and has its stored amount recomputed, first turning a bare
 * amount into an entry of its own.
 */
#include "Engine/ObjectiveContributions.h"

#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Platform/Store/ModelContext.h"

namespace ObjectiveContributions {

ObjectiveProgressEntry* add(ModelContext& context, FinanceObjective& objective, double amount, Date day)
{
    if (objective.progressEntries.isEmpty() && objective.currentAmount > 0) {
        auto* initial = context.insert(new ObjectiveProgressEntry(objective.currentAmount, objective.creationDate, &objective));
        objective.progressEntries.append(initial);
    }
    auto* entry = context.insert(new ObjectiveProgressEntry(amount, day, &objective));
    objective.progressEntries.append(entry);
    // Comes after both appends: 50 stored without entries, plus 20, gives 70.
    objective.recalculateCurrentAmount();
    return entry;
}

} // namespace ObjectiveContributions

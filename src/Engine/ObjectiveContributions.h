#pragma once

#include "Platform/Date.h"

class FinanceObjective;
class ModelContext;
class ObjectiveProgressEntry;

// A contribution to a savings objective, written the same way by its contributions sheet and
// by a confirmed proposal.
namespace ObjectiveContributions {

// Inserts a contribution of `amount` on `day` and sets the objective's amount to the sum of its
// contributions. An objective with an amount but no contributions first gets one of that
// amount at its creation date, so that its progress is kept. Does not save.
ObjectiveProgressEntry* add(ModelContext& context, FinanceObjective& objective, double amount, Date day);

} // namespace ObjectiveContributions

#pragma once

class ModelContext;
class FinanceTransaction;

namespace MovementDeletion {

// Deletes a movement together with what belongs to it: the confirmed occurrences of a
// series or purchase (records whose parentTransactionID names it) and the cashback
// movement it generated. Does not save. Returns how many records were deleted.
int deleteWithDependents(ModelContext& context, FinanceTransaction* movement);

} // namespace MovementDeletion

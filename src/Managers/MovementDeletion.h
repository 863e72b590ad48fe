#pragma once

#include <QList>
#include <QUuid>

class ModelContext;
class FinanceTransaction;

namespace MovementDeletion {

// Deletes a movement together with what belongs to it: the confirmed occurrences of a
// series or purchase (records whose parentTransactionID names it) and the cashback
// movement it generated. Does not save. Returns how many records were deleted; their ids go
// to `deletedIds` when given (to cancel their reminders after the save).
int deleteWithDependents(ModelContext& context, FinanceTransaction* movement, QList<QUuid>* deletedIds = nullptr);

} // namespace MovementDeletion

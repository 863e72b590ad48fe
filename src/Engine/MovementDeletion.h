#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class ModelContext;
class FinanceTransaction;

namespace MovementDeletion {

// Deletes movements together with what belongs to them: the confirmed occurrences of a
// series or purchase (records whose parentTransactionID names it) and the cashback movement
// that each of them, and each of those occurrences, earned. Records that keep naming a
// deleted cashback movement stop naming it. Does not save. Returns how many records were
// deleted; their ids go to `deletedIds` when given (to cancel their reminders after the save).
int deleteWithDependents(ModelContext& context, const QList<FinanceTransaction*>& movements, QList<QUuid>* deletedIds = nullptr);
int deleteWithDependents(ModelContext& context, FinanceTransaction* movement, QList<QUuid>* deletedIds = nullptr);

// The message of the question asked before deleting `movement` (none: a movement in
// general): that it goes for good, with the payments of a series or the instalments and
// advances of a purchase.
QString confirmationMessage(const FinanceTransaction* movement);

} // namespace MovementDeletion

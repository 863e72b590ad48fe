#pragma once

#include "Platform/Store/StoreError.h"

class FinanceAccount;
class ModelContext;

// The writes on one account shared by the account editor and the accounts list. Each saves
// once; a failed save rolls the context back and returns false with `error` set (the caller
// logs and shows it), and the follow-ups run only after a successful save.
namespace AccountWrites {

// Deletes the account with every movement that leaves it, the confirmed occurrences of
// those series and the cashback movements they earned; transfers from other accounts into
// it stay, with no destination, and other accounts stop naming it as their cashback
// destination. Then removes its search entry, cancels its
// reminders and those of the deleted movements, and calls the data-changed hook.
bool deleteWithMovements(ModelContext& context, FinanceAccount& account, StoreError* error = nullptr);

// Hides the account or shows it again, then updates its search entry and calls the
// data-changed hook. Movements and reminders stay as they are.
bool setHidden(ModelContext& context, FinanceAccount& account, bool hidden, StoreError* error = nullptr);

} // namespace AccountWrites

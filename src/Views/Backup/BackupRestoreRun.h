#pragma once

#include <functional>

#include <QString>

class AppSettings;
class ModelContext;
class QObject;
struct SyncPayload;

// A restore of a parsed backup off the UI thread. The records are replaced on a context and
// connection of their own in one transaction, so a failure leaves the store as it was; back on
// the main thread, and only after success, the follow-ups run (reminders, search entries, the
// data-changed hook). A failure is logged as "Error importing payload: ...".
namespace BackupRestoreRun {

// `done` is called on the receiver's thread with the outcome; not at all when the receiver is
// gone by then. A thread that cannot be started is a failure told at once. The restore forgets
// the liquidity check in `settings` (while they last).
void start(ModelContext& context, AppSettings& settings, const SyncPayload& payload, QObject* receiver,
    std::function<void(bool success, const QString& error)> done);

} // namespace BackupRestoreRun

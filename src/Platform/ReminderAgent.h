#pragma once

#include <QString>

class UserNotificationCenter;

// The small process that delivers due reminders while the app is closed, the way a desktop
// calendar runs its alarm daemon: the app's program in this mode, started at login through
// an autostart entry written once the person allows notifications. One agent per data
// folder; a second one ends at once.
namespace ReminderAgent {

inline const QString argument = QStringLiteral("--reminder-agent");

// The autostart entry's file.
QString autostartPath();
// The entry's text: starts this program (and, when set, with this data folder) in agent mode.
QString autostartEntry(const QString& program);
// Writes the entry when it is missing or differs. False when it cannot be written.
bool installAutostart();

// The lock file one agent holds (owner-only, empty).
QString lockPath();
// The agent: delivers what is due now (overdue requests once, marked late) and then each
// request when it falls due, through `center`. Needs a running QCoreApplication; returns the
// exit status.
int run(UserNotificationCenter& center);

} // namespace ReminderAgent

#pragma once

class FinanceContainerProvider;
class FinanceManager;
class NotificationManager;
struct ShellServices;

// Binds the shell's entries that the program's reminder, search, donation and widget services
// carry out: the store adopted (with its saves' follow-ups and those an earlier run left), the
// cards' reminders, the search entries, the general donations, the widgets' reload and a tapped
// notice's routing, with `engine` for what they compute and `notifications` for the reminders;
// both outlive the bindings. The caller binds the rest.
void bindFollowUpServices(ShellServices& services, FinanceContainerProvider& store, const FinanceManager& engine, NotificationManager& notifications);

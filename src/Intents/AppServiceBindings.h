#pragma once

class AppServices;
struct ShellServices;

// Binds the shell's entries that the program's reminder, search, donation and widget services
// carry out: the store adopted (with its saves' follow-ups and those an earlier run left), the
// cards' reminders, the search entries, the general donations, the widgets' reload and a tapped
// notice's routing, over `services` (the program's store, engine, reminders, search entries,
// donations, watch sync, widgets and message board), which outlive the bindings. The caller
// binds the rest.
void bindFollowUpServices(ShellServices& shell, const AppServices& services);

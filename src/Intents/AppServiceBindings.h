#pragma once

class FinanceIntentDonationManager;
class FinanceContainerProvider;
class FinanceManager;
class NotificationCenter;
class NotificationManager;
class SpotlightManager;
struct ShellServices;
class WidgetCenter;

// Binds the shell's entries that the program's reminder, search, donation and widget services
// carry out: the store adopted (with its saves' follow-ups and those an earlier run left), the
// cards' reminders, the search entries, the general donations, the widgets' reload and a tapped
// notice's routing, with `store` for the app's container, `engine` for what they compute,
// `notifications` for the reminders, `search` for the search entries, `donations` for the
// inquiries, `widgets` for the reloads and `board` for what a tapped notice opens; all outlive
// the bindings. The caller binds the rest.
void bindFollowUpServices(ShellServices& services, FinanceContainerProvider& store, const FinanceManager& engine, NotificationManager& notifications,
    SpotlightManager& search, FinanceIntentDonationManager& donations, WidgetCenter& widgets, NotificationCenter& board);

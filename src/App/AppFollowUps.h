#pragma once

// The program's real follow-ups that the core raises (EditorHooks): the data-changed hook (the
// watch synchroniser's sync and the widgets' reload, raised once per save by SaveFollowUps), the
// engine's cashback writer, the leave to notify an editor asks for and the notice of a chat
// answer given while away. What a save means
// for reminders and search entries is SaveFollowUps'.
class FinanceContainerProvider;
class FinanceManager;
class FinanceSyncManager;
class ModelContext;
class NotificationManager;
class QObject;

namespace AppFollowUps {

// The cashback writer computes with `engine`, the notices go through `notifications`; both
// outlive the wiring.
void wire(const FinanceManager& engine, NotificationManager& notifications);

// Only the leave to notify and the chat's notice (what programs and tests that keep their own
// data-changed hook and cashback writer still need), through `notifications`.
void wireNotices(NotificationManager& notifications);

// An index damaged, reset, replaced or deleted while the app runs is filled again at once from
// the main context of `store`'s container, which outlives the program's run.
void followSearchIndex(const FinanceContainerProvider& store);

// A currency setting changed, by whatever writer (a screen, the launch, another process's write
// read back), reaches the shared suite the widget reads, the watch payload and the widgets'
// reload, once per change. Once per `owner`, which bounds it.
void followCurrencySettings(QObject& owner, FinanceSyncManager& sync);

// Every reminder and search entry withdrawn, then planned again from `context`'s records.
void rebuildRemindersAndSearch(ModelContext& context, NotificationManager& notifications);

} // namespace AppFollowUps

#pragma once

// The program's real follow-ups that the core raises (EditorHooks): the data-changed hook (the
// watch synchroniser's sync and the widgets' reload, raised once per save by SaveFollowUps), the
// engine's cashback writer, the leave to notify an editor asks for and the notice of a chat
// answer given while away. What a save means
// for reminders and search entries is SaveFollowUps'.
class AppSettings;
class FinanceContainerProvider;
class FinanceManager;
class FinanceSyncManager;
class LocalizationManager;
class ModelContext;
class NotificationManager;
class QObject;
class SpotlightManager;
class WidgetCenter;

namespace AppFollowUps {

// The cashback writer computes with `engine`, the notices go through `notifications` and the
// data-changed hook syncs through `sync`; all outlive the wiring.
void wire(const FinanceManager& engine, NotificationManager& notifications, FinanceSyncManager& sync);

// Only the leave to notify and the chat's notice (what programs and tests that keep their own
// data-changed hook and cashback writer still need), through `notifications`.
void wireNotices(NotificationManager& notifications);

// An index damaged, reset, replaced or deleted while the app runs is filled again at once by
// `search` from the main context of `store`'s container. For as long as `search` lives; `store`
// outlives it.
void followSearchIndex(SpotlightManager& search, const FinanceContainerProvider& store);

// A currency setting changed, by whatever writer (a screen, the launch, another process's write
// read back), reaches the shared suite the widget reads, the watch payload and the widgets'
// reload, once per change. Once per `owner`, which bounds it.
// The follower goes with `owner`, `sync` or `widgets`, whichever ends first.
void followCurrencySettings(QObject& owner, AppSettings& settings, FinanceSyncManager& sync, WidgetCenter& widgets);

// A language `language` wrote for the other processes reloads `widgets`, once however often it
// is called; the follow goes with either.
void followLanguage(LocalizationManager& language, WidgetCenter& widgets);

// Every reminder and search entry withdrawn, then planned again from `context`'s records.
void rebuildRemindersAndSearch(ModelContext& context, NotificationManager& notifications, SpotlightManager& search);

} // namespace AppFollowUps

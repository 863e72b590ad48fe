#pragma once

// The program's real follow-ups that the core raises (EditorHooks): the light tap, the leave to
// notify an editor asks for and the notice of a chat answer given while away; and what follows a
// setting, the language or the search index. What a save means beyond the store is SaveFollowUps'.
class AppSettings;
class FinanceContainerProvider;
class FinanceSyncManager;
class LocalizationManager;
class ModelContext;
class NotificationManager;
class QObject;
class SpotlightManager;
class WidgetCenter;

namespace AppFollowUps {

// The light tap does nothing (the app routes it to its shell); the notices go through
// `notifications`, which outlives the wiring.
void wire(NotificationManager& notifications);

// Only the leave to notify and the chat's notice, through `notifications`.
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

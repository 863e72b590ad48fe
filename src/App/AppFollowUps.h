#pragma once

// The program's real follow-ups that the core raises (EditorHooks): the data-changed hook (the
// watch synchroniser's sync and the widgets' reload, raised once per save by SaveFollowUps), the
// engine's cashback writer and the notice of a chat answer given while away. What a save means
// for reminders and search entries is SaveFollowUps'.
class FinanceManager;
class ModelContext;

namespace AppFollowUps {

// The cashback writer computes with `engine`, which outlives the wiring.
void wire(const FinanceManager& engine);

// Only the chat's notice (what programs and tests that keep their own data-changed hook and
// cashback writer still need).
void wireNotices();

// Every reminder and search entry withdrawn, then planned again from `context`'s records.
void rebuildRemindersAndSearch(ModelContext& context);

} // namespace AppFollowUps

#pragma once

// The program's real follow-ups of the core's writes (EditorHooks): the watch synchroniser's sync,
// the engine's cashback writer, and the reminders, search entries and notices that a deleted
// account or a chat answer given while away call for (a restore and a reset are SaveFollowUps').
class ModelContext;

namespace AppFollowUps {

void wire();

// Only the reminders, search entries and notices (what programs and tests that keep their own
// data-changed hook and cashback writer still need).
void wireRemindersAndSearch();

// Every reminder and search entry withdrawn, then planned again from `context`'s records.
void rebuildRemindersAndSearch(ModelContext& context);

} // namespace AppFollowUps

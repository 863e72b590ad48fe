#pragma once

#include <functional>

class FinanceTransaction;
class ModelContext;

// Follow-ups of the editors that belong to services linked in by the app shell: the
// data-changed hook of the watch synchroniser (widgets and watch) and the engine's cashback
// writer. Without an installed handler a call does nothing. Main thread only.
namespace EditorHooks {

void setDataChangedHook(std::function<void()> hook);
void dataChanged();

void setCashbackHandler(std::function<void(FinanceTransaction&, ModelContext&)> handler);
void handleCashback(FinanceTransaction& transaction, ModelContext& context);

} // namespace EditorHooks

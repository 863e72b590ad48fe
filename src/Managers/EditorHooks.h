#pragma once

#include <functional>

class FinanceTransaction;
class ModelContext;

// Follow-ups the editors run after writing: the watch synchroniser's data-changed hook
// (widgets and watch) and the engine's cashback writer. Tests may put their own handler in
// place; without one the shared services run. Main thread only.
namespace EditorHooks {

void setDataChangedHook(std::function<void()> hook);
void dataChanged();

void setCashbackHandler(std::function<void(FinanceTransaction&, ModelContext&)> handler);
void handleCashback(FinanceTransaction& transaction, ModelContext& context);

} // namespace EditorHooks

#pragma once

#include <functional>

class FinanceTransaction;
class ModelContext;

// Follow-ups the editors run after writing: the data-changed hook (widgets and watch) and the
// cashback writer, and the light haptic tap. The program wires them at start-up (wire()); tests put their own in place.
// Running one that was never wired stops the process. Main thread only.
namespace EditorHooks {

void setDataChangedHook(std::function<void()> hook);
void dataChanged();

void setCashbackHandler(std::function<void(FinanceTransaction&, ModelContext&)> handler);
void handleCashback(FinanceTransaction& transaction, ModelContext& context);

// A light tap of the haptic engine (the editors' chips and menus).
void setLightImpactHook(std::function<void()> hook);
void lightImpact();

// The program's real follow-ups: the watch synchroniser's sync and the engine's cashback writer.
void wire();

} // namespace EditorHooks

#pragma once

#include <functional>

#include <QUuid>

class FinanceTransaction;
class ModelContext;

// Follow-ups that the core raises and the layers above carry out: the data-changed hook (widgets
// and watch; raised once per save by the program's SaveFollowUps and by nothing else), the
// cashback writer, the light haptic tap and the chat's notice. The program wires them at start-up
// (AppFollowUps::wire); tests put their own in place. Running one that was never wired stops
// the process. Main thread only.
namespace EditorHooks {

void setDataChangedHook(std::function<void()> hook);
void dataChanged();

// Writes a movement's cashback into the same context before its save, so that both are one
// commit: not a follow-up of the save.
void setCashbackHandler(std::function<void(FinanceTransaction&, ModelContext&)> handler);
void handleCashback(FinanceTransaction& transaction, ModelContext& context);

// A light tap of the haptic engine (the editors' chips and menus).
void setLightImpactHook(std::function<void()> hook);
void lightImpact();

// A chat answer finished while the person was away.
using ChatAnsweredHook = std::function<void(const QUuid& sessionId, const QString& sessionTitle, const QString& answerText)>;
void setChatAnsweredAwayHook(ChatAnsweredHook hook);
void chatAnsweredAway(const QUuid& sessionId, const QString& sessionTitle, const QString& answerText);

} // namespace EditorHooks

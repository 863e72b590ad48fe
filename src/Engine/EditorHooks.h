#pragma once

#include <functional>

#include <QList>
#include <QUuid>

class FinanceAccount;
class FinanceTransaction;
class ModelContext;

// Follow-ups that writes in the core raise and the layers above carry out: the data-changed
// hook (widgets and watch), the cashback writer, the light haptic tap, and what a write means for
// reminders, the search index and the chat's notices. The program wires them at start-up
// (AppFollowUps::wire()); tests put their own in place. Running one that was never wired stops
// the process. Main thread only.
namespace EditorHooks {

void setDataChangedHook(std::function<void()> hook);
void dataChanged();

void setCashbackHandler(std::function<void(FinanceTransaction&, ModelContext&)> handler);
void handleCashback(FinanceTransaction& transaction, ModelContext& context);

// A light tap of the haptic engine (the editors' chips and menus).
void setLightImpactHook(std::function<void()> hook);
void lightImpact();

// An account and the movements that went with it were deleted: their reminders and search
// entries go.
using AccountRemovedHook = std::function<void(const QUuid& accountId, const QList<QUuid>& movementIds)>;
void setAccountRemovedHook(AccountRemovedHook hook);
void accountRemoved(const QUuid& accountId, const QList<QUuid>& movementIds);

// A saved account changed how it is found (hidden or shown again).
void setAccountChangedHook(std::function<void(const FinanceAccount&)> hook);
void accountChanged(const FinanceAccount& account);

// A chat answer finished while the person was away.
using ChatAnsweredHook = std::function<void(const QUuid& sessionId, const QString& sessionTitle, const QString& answerText)>;
void setChatAnsweredAwayHook(ChatAnsweredHook hook);
void chatAnsweredAway(const QUuid& sessionId, const QString& sessionTitle, const QString& answerText);

} // namespace EditorHooks

#pragma once

#include <functional>

#include <QUuid>

// Follow-ups that the core raises and the layers above carry out: the light haptic tap, the leave
// to notify and the chat's notice. The program wires them at start-up (AppFollowUps::wire());
// tests put their own in place. Running one that was never wired stops the process. Main thread
// only. What a save means beyond the store is the program's SaveFollowUps'.
namespace EditorHooks {

// A light tap of the haptic engine (the editors' chips and menus).
void setLightImpactHook(std::function<void()> hook);
void lightImpact();

// Reminders were switched on in an editor: the program asks for leave to notify.
void setNotificationPermissionHook(std::function<void()> hook);
void askNotificationPermission();

// A chat answer finished while the person was away.
using ChatAnsweredHook = std::function<void(const QUuid& sessionId, const QString& sessionTitle, const QString& answerText)>;
void setChatAnsweredAwayHook(ChatAnsweredHook hook);
void chatAnsweredAway(const QUuid& sessionId, const QString& sessionTitle, const QString& answerText);

} // namespace EditorHooks

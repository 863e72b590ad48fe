/*
 * Keeps one replaceable callback per follow-up in a function-local static, which is built on first
 * use, so a setter can run at start-up without depending on the initialisation order of other
 * files.
 */
#include "Engine/EditorHooks.h"

#include "Platform/RequiredService.h"

namespace {
RequiredService<void()>& lightImpactHook()
{
    static RequiredService<void()> hook { "lightImpact" };
    return hook;
}
RequiredService<void()>& notificationPermissionHook()
{
    static RequiredService<void()> hook { "askNotificationPermission" };
    return hook;
}
RequiredService<void(const QUuid&, const QString&, const QString&)>& chatAnsweredAwayHook()
{
    static RequiredService<void(const QUuid&, const QString&, const QString&)> hook { "chatAnsweredAway" };
    return hook;
}
} // namespace

namespace EditorHooks {

void setLightImpactHook(std::function<void()> hook)
{
    // Assigning replaces the callback set before; nothing is chained.
    lightImpactHook() = std::move(hook);
}

void lightImpact()
{
    // The first pair of parentheses fetches the service, the second runs it.
    lightImpactHook()();
}

void setNotificationPermissionHook(std::function<void()> hook)
{
    notificationPermissionHook() = std::move(hook);
}

void askNotificationPermission()
{
    notificationPermissionHook()();
}

void setChatAnsweredAwayHook(ChatAnsweredHook hook)
{
    chatAnsweredAwayHook() = std::move(hook);
}

void chatAnsweredAway(const QUuid& sessionId, const QString& sessionTitle, const QString& answerText)
{
    chatAnsweredAwayHook()(sessionId, sessionTitle, answerText);
}

} // namespace EditorHooks

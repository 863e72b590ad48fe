/*
 * Bridges the message board to QML: changes to name or enabled renew the subscription, and each
 * matching notification comes out as posted().
 */
#include "Views/Styling/NotificationObserver.h"

#include "Views/Styling/ServicesLookup.h"

NotificationObserver::NotificationObserver(QObject* parent)
    : QObject(parent)
{
}

void NotificationObserver::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    resubscribe();
    emit nameChanged();
}

void NotificationObserver::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    resubscribe();
    emit enabledChanged();
}

void NotificationObserver::resubscribe()
{
    // Dropped before the checks, so disabling or clearing the name ends the old subscription too.
    m_token.reset();
    // An empty name would observe everything; here it observes nothing.
    if (!m_enabled || m_name.isEmpty())
        return;
    m_token = ServicesLookup::messageBoard(this).addObserver(m_name, [this](const Notification& n) { emit posted(n.object, n.userInfo); });
}

void NotificationObserver::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    // Posting ignores an empty name but doesn't depend on enabled, which governs only receiving.
    if (!name.isEmpty())
        ServicesLookup::messageBoard(this).post(name, object, userInfo);
}

#include "moc_NotificationObserver.cpp"

/*
 * Reads the active power profile over the system D-Bus and then follows its change signals. The
 * first read and later signals both end in setActiveProfile, which keeps the low-power flag in
 * step with the profile name. The service that answered is remembered, since it decides which
 * signals count.
 */
#include "Platform/PowerState.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

struct Endpoint {
    const char* service;
    const char* path;
};
// The daemon's current name first, then its older one.
constexpr Endpoint endpoints[] = {
    { "org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles" },
    { "net.hadess.PowerProfiles", "/net/hadess/PowerProfiles" },
};
constexpr int callTimeoutMs = 500;

} // namespace

PowerState::PowerState(QObject* parent)
    : QObject(parent)
{
}

bool PowerState::isLowPowerProfile(const QString& profile)
{
    return profile == QLatin1String("power-saver");
}

// The name is stored on each call, but the signal follows the flag: "balanced" to "performance"
// emits nothing, "balanced" to "power-saver" emits once.
void PowerState::setActiveProfile(const QString& profile)
{
    m_profile = profile;
    const bool low = isLowPowerProfile(profile);
    if (low == m_lowPower)
        return;
    m_lowPower = low;
    emit powerStateChanged();
}

void PowerState::connectToSystem()
{
    if (m_connected)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    for (const Endpoint& e : endpoints) {
        const QString service = QString::fromLatin1(e.service);
        const QString path = QString::fromLatin1(e.path);
        QDBusInterface properties(service, path, QStringLiteral("org.freedesktop.DBus.Properties"), bus);
        properties.setTimeout(callTimeoutMs);
        const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), service, QStringLiteral("ActiveProfile"));
        // No valid answer within the timeout means trying the next name; if neither answers, the
        // state stays as it was and a later call may try again.
        if (!reply.isValid())
            continue;
        m_service = service;
        m_connected = bus.connect(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"), this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        setActiveProfile(reply.value().variant().toString());
        return;
    }
}

void PowerState::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    // PropertiesChanged covers every interface on the object path. The daemon's interface has the
    // same name as its service, so m_service serves as the filter.
    if (interface != m_service)
        return;
    const auto it = changed.constFind(QStringLiteral("ActiveProfile"));
    if (it != changed.constEnd())
        setActiveProfile(it->toString());
}

#include "moc_PowerState.cpp"

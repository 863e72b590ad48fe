/*
 * Starts a private bus daemon for a test and plays the desktop notification service on it.
 * handleMessage() records each notice in `shown`, and the notice's position there gives its id,
 * which tellOwner() turns back into the connection that showed it. While replies are held they
 * queue in m_held, under m_mutex, until releaseReplies() sends them. The daemon's address and both
 * connections must exist before anything is served, which SetUp() checks.
 */
#include "Support/DesktopNotificationService.h"

#include <memory>

#include <QDBusArgument>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTest>

#include "Platform/UserNotificationCenter.h"

namespace testing_support {

PrivateBus::PrivateBus()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        return;
    // Without forking, the daemon stays the child that the destructor can kill; it prints its
    // address on standard output, where the constructor reads it.
    m_daemon.start(QStringLiteral("dbus-daemon"), { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    if (!m_daemon.waitForStarted(5000))
        return;
    QElapsedTimer waited;
    waited.start();
    // Waits for a whole line, since a read may bring only part of one. After about 5 s without a
    // line the address stays empty.
    while (!m_daemon.canReadLine() && waited.elapsed() < 5000)
        m_daemon.waitForReadyRead(100);
    address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    // Qt keeps connections by name for the whole process, so these names are freed for the next
    // test's bus.
    for (const QString& name : m_names)
        QDBusConnection::disconnectFromBus(name);
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect(const QString& name)
{
    m_names.append(name);
    return QDBusConnection::connectToBus(address, name);
}

void DesktopBusTest::SetUp()
{
    ASSERT_FALSE(bus.address.isEmpty()) << "no dbus-daemon to start a private bus";
    desktop = bus.connect(QStringLiteral("desktop"));
    app = bus.connect(QStringLiteral("app"));
    ASSERT_TRUE(desktop.isConnected() && app.isConnected());
}

bool DesktopNotificationService::serveOn(QDBusConnection& bus)
{
    // The object comes first: whoever sees the service's name appear finds the object already
    // answering.
    return bus.registerVirtualObject(QString::fromLatin1(path), this) && bus.registerService(QString::fromLatin1(service));
}

QStringList DesktopNotificationService::held() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Held& h : m_held)
        out.append(h.member);
    return out;
}

void DesktopNotificationService::releaseReplies()
{
    QList<Held> waiting;
    {
        QMutexLocker lock(&m_mutex);
        // Taken under the lock, sent outside it, so sending never blocks a call being queued.
        waiting.swap(m_held);
    }
    for (const Held& h : waiting)
        h.connection.send(h.reply);
}

bool DesktopNotificationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    QDBusMessage reply;
    if (message.member() == QLatin1String("GetCapabilities")) {
        reply = message.createReply(QVariant(capabilities));
    } else if (message.member() == QLatin1String("Notify")) {
        const QVariantList a = message.arguments();
        shown.append({ a.value(3).toString(), a.value(4).toString(), a.value(5).toStringList(), qdbus_cast<QVariantMap>(a.value(6)),
            message.service() });
        // The notice is already in the list, so the first gets 41 and the third 43; tellOwner()
        // subtracts 41 to find the entry.
        reply = message.createReply(QVariant::fromValue(uint(40 + shown.size())));
    } else if (message.member() == QLatin1String("CloseNotification")) {
        const uint id = message.arguments().value(0).toUInt();
        closed.append(id);
        reply = message.createReply();
        // The closing signal goes out at once, ahead of the reply, even while replies are held.
        tellOwner(connection, id, QStringLiteral("NotificationClosed"), { id, uint(3) });
    } else {
        return false;
    }
    if (holdReplies) {
        QMutexLocker lock(&m_mutex);
        m_held.append({ reply, message.member(), connection });
        return true;
    }
    connection.send(reply);
    return true;
}

void DesktopNotificationService::tellOwner(const QDBusConnection& bus, uint id, const QString& name, const QVariantList& arguments) const
{
    // Signed, so that an id below 41 gives a negative index and is dropped: 40 becomes -1.
    const qsizetype index = qsizetype(id) - 41;
    if (index < 0 || index >= shown.size())
        return;
    QDBusMessage signal = QDBusMessage::createTargetedSignal(shown[index].owner, QString::fromLatin1(path), QString::fromLatin1(service), name);
    signal.setArguments(arguments);
    bus.send(signal);
}

void DesktopNotificationService::invoke(const QDBusConnection& bus, uint id, const QString& actionKey) const
{
    tellOwner(bus, id, QStringLiteral("ActionInvoked"), { id, actionKey });
}

void DesktopNotificationService::closeByItself(const QDBusConnection& bus, uint id, uint reason) const
{
    tellOwner(bus, id, QStringLiteral("NotificationClosed"), { id, reason });
}

void endDesktopDelivery(DesktopNotificationService& service, UserNotificationCenter& center)
{
    // Turned off first, so calls that arrive during the wait below are answered directly instead
    // of queued.
    service.holdReplies = false;
    service.releaseReplies();
    // Shared: a presentation that outlasts the wait still finds its flag.
    const auto settled = std::make_shared<bool>(false);
    center.afterPresentations([settled] { *settled = true; });
    // Whatever is left after the wait is cleared all the same.
    (void)QTest::qWaitFor([&] { return *settled; });
    center.stopDelivery();
    center.setDesktopBus(std::nullopt);
    center.removeAllPendingRequests();
}

} // namespace testing_support

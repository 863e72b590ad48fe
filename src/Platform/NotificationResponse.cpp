/*
 * Shows a desktop notice from a process of its own and turns the user's answer into a hand-off to
 * the app. `watch` checks its command line, connects its handlers, shows the notice and then stays
 * in the event loop until the notices end or the owner leaves the bus.
 * `NotificationResponseWatcher` listens to the D-Bus signals for one notice number; tap, button,
 * close, service change and timeout all end in `finish`, which lets only the first count.
 * `handOffArguments` and `parse` are the two ends of the hand-off format.
 */
#include "Platform/NotificationResponse.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QTimer>

#include "Platform/SingleInstance.h"
#include "Platform/UserNotificationCenter.h"

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");
const QString defaultAction = QStringLiteral("default");

} // namespace

namespace NotificationResponse {

QStringList handOffArguments(const QString& identifier, const QVariantMap& userInfo)
{
    QByteArray info = UserNotificationCenter::encodeUserInfo(userInfo);
    // A user info too long for one hand-off line keeps only what routes the tap.
    if (info.size() > SingleInstance::maximumArgumentLength)
        info = UserNotificationCenter::encodeUserInfo({ { QStringLiteral("action"), userInfo.value(QStringLiteral("action")) } });
    return { argument, identifier, QString::fromUtf8(info) };
}

std::optional<Response> parse(const QString& identifier, const QString& userInfoJson)
{
    if (identifier.isEmpty())
        return std::nullopt;
    auto info = UserNotificationCenter::decodeUserInfo(userInfoJson.toUtf8());
    if (!info)
        return std::nullopt;
    return Response { identifier, std::move(*info) };
}

int watch(UserNotificationCenter& center, const QStringList& arguments, const ActionHandler& answer)
{
    QStringList rest = arguments;
    QString owner;
    // `value` gives an empty string past the end, so an empty list is fine here. With `--owner
    // :1.7 shown request`, `owner` becomes `:1.7` and two entries remain.
    if (rest.value(0) == ownerArgument) {
        owner = rest.value(1);
        rest = rest.mid(2);
    }
    const auto shown = rest.size() == 2 ? UserNotificationCenter::decodeRequest(rest.at(0).toUtf8()) : std::nullopt;
    const auto request = rest.size() == 2 ? UserNotificationCenter::decodeRequest(rest.at(1).toUtf8()) : std::nullopt;
    // Status 2 means a malformed command line, including an owner marker with an empty name; 1
    // below means no session bus.
    if (!shown || !request || (arguments.value(0) == ownerArgument && owner.isEmpty()))
        return 2;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 1;
    // Queued, because a direct quit before `exec` has started would have no effect; the queued one
    // is handled once the loop runs.
    auto quit = [] { QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection); };
    // The process it ends with: its notice leaves the desktop with it.
    QDBusServiceWatcher ownerWatcher;
    // The watch begins before the check that the owner is still there, so an owner leaving between
    // the two steps is noticed.
    if (!owner.isEmpty()) {
        ownerWatcher.setConnection(bus);
        ownerWatcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        ownerWatcher.addWatchedService(owner);
        QObject::connect(&ownerWatcher, &QDBusServiceWatcher::serviceUnregistered, &center, [&center, quit] {
            center.closeShownOnDesktop();
            quit();
        });
        // Gone before it was watched: nothing to show for it.
        if (!bus.interface() || !bus.interface()->isServiceRegistered(owner))
            return 0;
    }
    // The answer handlers and the quit connection are in place before the notice is shown, so an
    // immediate end is not missed.
    center.answerShownNotices([](const QStringList& handOff) { SingleInstance::openInApp(handOff); }, answer);
    QObject::connect(&center, &UserNotificationCenter::shownNoticesEnded, QCoreApplication::instance(), quit);
    center.showHere(*shown, *request);
    return QCoreApplication::exec();
}

} // namespace NotificationResponse

NotificationResponseWatcher::NotificationResponseWatcher(const QDBusConnection& bus, uint notificationId, QStringList handOff,
    Open open, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_id(notificationId)
    , m_handOff(std::move(handOff))
    , m_open(std::move(open))
{
}

bool NotificationResponseWatcher::start(int maximumWaitMs)
{
    if (!m_bus.isConnected())
        return false;
    // Naming the service makes the bus deliver only what its current owner sends.
    const bool invoked = m_bus.connect(serviceName, servicePath, serviceName, QStringLiteral("ActionInvoked"), this,
        SLOT(actionInvoked(uint, QString)));
    const bool closed = m_bus.connect(serviceName, servicePath, serviceName, QStringLiteral("NotificationClosed"), this,
        SLOT(notificationClosed(uint, uint)));
    if (!invoked || !closed)
        return false;
    // The service gone, or another in its place: the notice is gone too.
    m_service = new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_service, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { finish(false); });
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] { finish(false); });
    m_timeout->start(maximumWaitMs);
    return true;
}

void NotificationResponseWatcher::setActions(const QStringList& keys, Act act)
{
    m_actionKeys = keys;
    m_act = std::move(act);
}

void NotificationResponseWatcher::actionInvoked(uint id, const QString& actionKey)
{
    // The service's signals can concern other notices too, so the number must match.
    if (m_done || id != m_id)
        return;
    if (actionKey == defaultAction) {
        m_open(m_handOff);
    } else if (m_act && m_actionKeys.contains(actionKey)) {
        // Finished first: the answer may take a while and must not be given twice.
        const Act act = m_act;
        finish(true);
        // Called through the local copy, so it does not depend on `m_act` after the receivers of
        // `finished` have run.
        act(actionKey);
        return;
    } else {
        return;
    }
    finish(true);
}

// After a tap `m_done` is already set, so the close that follows cannot turn it into an untapped
// end.
void NotificationResponseWatcher::notificationClosed(uint id, uint)
{
    // The service reports the tap before it closes the notice.
    if (!m_done && id == m_id)
        finish(false);
}

// Ends the watcher for good: `m_done` is set before the clean-up and not cleared again, so
// `finished` is emitted at most once.
void NotificationResponseWatcher::finish(bool tapped)
{
    if (m_done)
        return;
    m_done = true;
    if (m_timeout)
        m_timeout->stop();
    if (m_service)
        m_service->setWatchedServices({});
    // Disconnecting takes the same service, path, interface, signal name and slot as the
    // connection made in `start`.
    m_bus.disconnect(serviceName, servicePath, serviceName, QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    m_bus.disconnect(serviceName, servicePath, serviceName, QStringLiteral("NotificationClosed"), this,
        SLOT(notificationClosed(uint, uint)));
    emit finished(tapped);
}

#include "moc_NotificationResponse.cpp"

#pragma once

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

class UserNotificationCenter;

namespace testing_support {

// A session bus of the test's own, started from the system's bus daemon (scripts/setup installs
// it); `address` stays empty when none could be started.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    QDBusConnection connect(const QString& name);
    QString address;

private:
    QProcess m_daemon;
    QStringList m_names;
};

// A test with a private bus and two connections on it, the desktop's and the app's; it fails
// where no bus daemon can be started.
class DesktopBusTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Declared first: the bus outlives everything that talks on it.
    PrivateBus bus;
    QDBusConnection desktop { QString() };
    QDBusConnection app { QString() };
};

// The desktop notification service, as far as tests need it. With `holdReplies` it answers
// nothing until the test releases what it holds.
class DesktopNotificationService : public QDBusVirtualObject {
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";

    struct Shown {
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        // The unique bus name of the connection that showed it: the only one told of its answer
        // and its close, as a desktop service may do.
        QString owner;
    };
    QList<Shown> shown;
    // The notices asked to close; each is announced closed (reason 3) to its owner.
    QList<uint> closed;
    QStringList capabilities;
    bool holdReplies = false;

    // Registers the object and takes the service's name on `bus`.
    bool serveOn(QDBusConnection& bus);
    // Calls received and not answered yet, by member name.
    QStringList held() const;
    // Answers every held call, in the order they came.
    void releaseReplies();
    // What the service does when the person answers notice `id` (41 is the first shown) or
    // it closes by itself: tells its owner only, over `bus` (the service's own connection).
    void invoke(const QDBusConnection& bus, uint id, const QString& actionKey) const;
    void closeByItself(const QDBusConnection& bus, uint id, uint reason = 1) const;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // Sends the service's signal to the owner of notice `id`.
    void tellOwner(const QDBusConnection& bus, uint id, const QString& name, const QVariantList& arguments) const;
    struct Held {
        QDBusMessage reply;
        QString member;
        QDBusConnection connection;
    };
    mutable QMutex m_mutex;
    QList<Held> m_held;
};

// Answers whatever `service` still holds, waits until `center` has presented what it was
// showing, then stops its delivery, takes it off the bus and clears its pending list.
void endDesktopDelivery(DesktopNotificationService& service, UserNotificationCenter& center);

} // namespace testing_support

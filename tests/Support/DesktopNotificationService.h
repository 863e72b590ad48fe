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

// A session bus of the test's own, started from the system's bus daemon; `address` stays
// empty when none could be started.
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

// A test with a private bus and two connections on it, the desktop's and the app's; skipped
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
    };
    QList<Shown> shown;
    // The notices asked to close; each is announced closed (reason 3) as the service does.
    QList<uint> closed;
    QStringList capabilities;
    bool holdReplies = false;

    // Registers the object and takes the service's name on `bus`.
    bool serveOn(QDBusConnection& bus);
    // Calls received and not answered yet, by member name.
    QStringList held() const;
    // Answers every held call, in the order they came.
    void releaseReplies();

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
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

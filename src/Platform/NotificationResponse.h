#pragma once

#include <functional>
#include <optional>

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class QDBusServiceWatcher;
class QTimer;
struct NotificationRequest;
class UserNotificationCenter;

// A tap on a delivered notice. The process that delivered it may be gone by then, so the
// desktop service's answer is awaited by a small watcher process of the app, which hands
// the response to the running app (starting it when none runs) through the single-instance
// hand-off: `argument`, the request identifier, then the user info as one compact JSON line.
namespace NotificationResponse {

inline const QString argument = QStringLiteral("--notification-response");
// The watcher's own command line: this marker, the desktop service's notice number, then
// the delivered request as one JSON line (UserNotificationCenter::encodeRequest).
inline const QString watchArgument = QStringLiteral("--await-notification-response");
// How long a watcher waits for a tap before it gives up.
constexpr int maximumWaitMs = 12 * 60 * 60 * 1000;

struct Response {
    QString identifier;
    QVariantMap userInfo;
};

// The hand-off arguments of a tap on `identifier`.
QStringList handOffArguments(const QString& identifier, const QVariantMap& userInfo);
// Reads the two values after `argument`; empty when either is not well formed (an empty
// identifier, a user info that is not one JSON object of texts, numbers and Booleans).
std::optional<Response> parse(const QString& identifier, const QString& userInfoJson);

// Answers a button of the notice in the watcher process, without the app coming forward;
// calls `done` once when finished.
using ActionHandler = std::function<void(const NotificationRequest& request, const QString& actionKey, std::function<void()> done)>;

// The watcher process: `arguments` are what follows `watchArgument`. Waits on the session
// bus, hands a tap to the app, answers a button of the request's category (as `center` has
// it registered) through `answer`, and returns the exit status (0 also when nobody tapped).
// Needs a running QCoreApplication.
int watch(const UserNotificationCenter& center, const QStringList& arguments, const ActionHandler& answer);

} // namespace NotificationResponse

// Waits on the session bus for the desktop notification service to report a tap on one
// notice (its default action), then calls `open` with the hand-off arguments once, or a
// button given by setActions(), then calls `act` with its key once. Only signals sent by
// the owner of the service's name count. Ends on the first answer, when the notice is
// closed, when the service leaves the bus (its notices go with it), or after
// NotificationResponse::maximumWaitMs.
class NotificationResponseWatcher : public QObject {
    Q_OBJECT
public:
    using Open = std::function<void(const QStringList& arguments)>;
    using Act = std::function<void(const QString& actionKey)>;

    NotificationResponseWatcher(const QDBusConnection& bus, uint notificationId, QStringList handOff, Open open,
        QObject* parent = nullptr);
    // False when the bus is not connected or the signals cannot be watched.
    bool start(int maximumWaitMs = NotificationResponse::maximumWaitMs);
    // The keys of the notice's buttons (other keys are ignored) and what answers them.
    void setActions(const QStringList& keys, Act act);

signals:
    void finished(bool tapped);

private slots:
    void actionInvoked(uint id, const QString& actionKey);
    void notificationClosed(uint id, uint reason);

private:
    void finish(bool tapped);

    QDBusConnection m_bus;
    uint m_id;
    QStringList m_handOff;
    Open m_open;
    QStringList m_actionKeys;
    Act m_act;
    QTimer* m_timeout = nullptr;
    QDBusServiceWatcher* m_service = nullptr;
    bool m_done = false;
};

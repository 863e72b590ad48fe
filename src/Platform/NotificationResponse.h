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

// A tap on a delivered notice. The desktop service tells only the process that showed a notice
// of its answer, so a program that does not live as long as its notices hands each one to a
// notice process of the app, which shows it, hears its answer and its close, and hands a tap
// to the running app (starting it when none runs) through the single-instance hand-off:
// `argument`, the request identifier, then the user info as one compact JSON line.
namespace NotificationResponse {

inline const QString argument = QStringLiteral("--notification-response");
// The notice process's own command line: this marker, optionally `ownerArgument` and the
// unique bus name of the process it ends with, then the notice as shown and the request as
// stored, each as one JSON line (UserNotificationCenter::encodeRequest).
inline const QString watchArgument = QStringLiteral("--await-notification-response");
inline const QString ownerArgument = QStringLiteral("--owner");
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

// The notice process: `arguments` are what follows `watchArgument`. Shows the notice on the
// session bus, hands a tap to the app, answers a button of the request's category (as
// `center` has it registered) through `answer`, and returns the exit status (0 also when
// nobody tapped) once nothing it showed is on the desktop, or once its owner left the bus.
// Needs a running QCoreApplication.
int watch(UserNotificationCenter& center, const QStringList& arguments, const ActionHandler& answer);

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
    // The notice's number, for a watcher started before its notice was shown (0: none yet).
    void watchNotice(uint notificationId) { m_id = notificationId; }
    uint notificationId() const { return m_id; }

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

#pragma once

#include <functional>
#include <optional>

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include "Platform/Date.h"

class QTimer;

// What a local notice shows.
struct NotificationContent {
    QString title;
    QString subtitle;
    // Plain text; markup is escaped before it reaches a desktop that reads markup.
    QString body;
    bool defaultSound = false;
    // Text, number and Boolean values only.
    QVariantMap userInfo;
};

// A notice due `timeInterval` seconds after it was added.
struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    double timeInterval = 1;
    bool repeats = false;
    // When it falls due; set by add().
    Date fireDate;
};

// Local notices. Pending requests are kept in a file of the app-group container, so that
// every process of the app (the app, the intent host) sees the same list; a request is
// delivered by whichever process is running when it falls due: through the desktop
// notification service on the session bus, or as a log line when none is running.
// Main thread only.
class UserNotificationCenter : public QObject {
    Q_OBJECT
public:
    static UserNotificationCenter& current();

    // Called with an empty text on success, else with the reason.
    using Completion = std::function<void(const QString& error)>;

    // Stores the request (replacing a pending one with the same identifier). Refused: an
    // empty identifier, an interval that is not a finite number above 0, a repeating
    // interval under 60 seconds, a store that cannot be written.
    void add(NotificationRequest request, const Completion& completion = {});
    QList<NotificationRequest> pendingRequests() const;
    void removePendingRequests(const QStringList& identifiers);
    void removeAllPendingRequests();

    // Delivers and removes (or, for a repeating one, moves on) every pending request that
    // is due now. Returns the delivered requests in the order they fell due.
    QList<NotificationRequest> deliverDueRequests();
    // Keeps delivering as requests fall due while this process runs.
    void startDelivery();
    // Requests this process added that are still waiting for delivery.
    int undeliveredCount() const;

    // The file of pending requests.
    static QString storePath();

    // Body text as the desktop service shows it: escaped when it reads markup.
    static QString desktopBody(const QString& body, bool serviceReadsMarkup);
    // Shows the notice through the desktop notification service on `bus`, with a default
    // action so that a tap is reported. The service's number for it, or empty when no
    // service took it.
    static std::optional<uint> showOnDesktop(const QDBusConnection& bus, const NotificationRequest& request);

    // User info as stored and handed over: texts, finite numbers and Booleans. Decoding
    // refuses anything but one JSON object of such values.
    static QByteArray encodeUserInfo(const QVariantMap& userInfo);
    static std::optional<QVariantMap> decodeUserInfo(const QByteArray& json);

signals:
    void delivered(const NotificationRequest& request);

private:
    UserNotificationCenter();
    void scheduleNextDelivery();
    static void present(const NotificationRequest& request);

    QTimer* m_timer = nullptr;
    QSet<QString> m_addedHere;
};

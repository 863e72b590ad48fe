#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include "Platform/Date.h"

class NotificationResponseWatcher;
class QTimer;

// A button of a notice; answered in the background, without the app coming forward.
struct NotificationAction {
    QString identifier;
    QString title;
    // A system symbol name.
    QString icon;
    bool operator==(const NotificationAction&) const = default;
};

// The buttons a notice of this category shows, in order.
struct NotificationCategory {
    QString identifier;
    QList<NotificationAction> actions;
    bool operator==(const NotificationCategory&) const = default;
};

// What a local notice shows.
struct NotificationContent {
    QString title;
    QString subtitle;
    // Plain text; markup is escaped before it reaches a desktop that reads markup.
    QString body;
    // What a late delivery shows instead of `body`, when the body speaks of the day it falls
    // due ("Hoy: …"): a text that names that day. Empty: the body. A notice with one is marked
    // late only on a later day than it fell due: on that day its body still holds.
    QString lateBody;
    bool defaultSound = false;
    // Empty: no buttons.
    QString categoryIdentifier;
    // Text, number and Boolean values only.
    QVariantMap userInfo;
};

// A wall-clock minute in a time zone; fires once.
struct CalendarTrigger {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    QString timeZone;
    bool operator==(const CalendarTrigger&) const = default;
    // The instant it names; empty when the parts or the zone name no instant.
    std::optional<Date> fireDate() const;
    // The minute holding `date` in the zone.
    static CalendarTrigger at(Date date, const QString& timeZone);
};

// A notice due `timeInterval` seconds after it was added, or at its calendar minute.
struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    double timeInterval = 1;
    bool repeats = false;
    std::optional<CalendarTrigger> calendarTrigger;
    // When it falls due; set by add().
    Date fireDate;
};

enum class NotificationAuthorization { notDetermined, denied, authorized };

// Local notices. Pending requests are kept in a file of the app-group container, so that
// every process of the app (the app, the intent host) sees the same list; a request is
// delivered by whichever process is running when it falls due: through the desktop
// notification service on the session bus, or as a log line when none is running.
// The list is kept in memory with the file's stamp and read again only when another process
// changed the file. One per process, built with its services. Main thread only.
class UserNotificationCenter : public QObject {
    Q_OBJECT
public:
    UserNotificationCenter();
    ~UserNotificationCenter() override;

    // With writes in the background, edits of the pending list answer from memory and the
    // file is written on a worker thread (under the same lock, merged with what another
    // process wrote meanwhile); failures are logged. Off by default.
    void setWritesInBackground(bool on);
    // Waits until every edit of the pending list has been written.
    void waitForWrites();

    // Called with an empty text on success, else with the reason.
    using Completion = std::function<void(const QString& error)>;

    // Stores the request (replacing a pending one with the same identifier). Refused: an
    // empty identifier, an interval that is not a finite number above 0, a repeating
    // interval under 60 seconds, a calendar minute that is no instant or has passed, a store
    // that cannot be written.
    void add(NotificationRequest request, const Completion& completion = {});
    // Removes the pending requests of `identifiers`, then adds `requests`, reading and writing
    // the pending list once. Refused requests are left out; the reasons, one line each.
    QStringList replacePendingRequests(const QStringList& identifiers, QList<NotificationRequest> requests);
    QList<NotificationRequest> pendingRequests() const;
    void removePendingRequests(const QStringList& identifiers);
    void removeAllPendingRequests();

    // Delivers and removes (or, for a repeating one, moves on) every pending request that
    // is due now. Returns the delivered requests in the order they fell due. With writes in
    // the background they are taken off on the writer's thread and shown (`delivered`) once
    // that write is done: nothing is returned.
    QList<NotificationRequest> deliverDueRequests();
    // Keeps delivering as requests fall due while this process runs, until stopDelivery().
    void startDelivery();
    void stopDelivery();
    // The bus notices are shown on: the session bus unless set (tests bring their own).
    void setDesktopBus(std::optional<QDBusConnection> bus);
    // Requests this process added that are still waiting for delivery, and delivered ones
    // whose showing the desktop service has not answered yet.
    int undeliveredCount() const;
    // Runs `then` on this thread once no delivered notice waits for the desktop service's
    // answer (at once when none does).
    void afterPresentations(std::function<void()> then);
    // Takes the notices this process showed off the desktop, waiting for the service's answer.
    // For a program that ends.
    void closeShownOnDesktop();

    // The desktop service tells only the connection that showed a notice of its answer and its
    // close, so a notice is answered by the process that showed it: a tap hands `open` the
    // request's hand-off arguments (NotificationResponse::handOffArguments), a button of its
    // category goes to `answer`, which calls `done` once answered. Unset: neither is heard.
    using OpenTap = std::function<void(const QStringList& handOff)>;
    using AnswerButton = std::function<void(const NotificationRequest& request, const QString& actionKey, std::function<void()> done)>;
    void answerShownNotices(OpenTap open, AnswerButton answer);
    // With it on, each notice is handed to a notice process of the app (started with
    // NotificationResponse::watchArgument), which shows it, answers it and ends with it: for a
    // program that does not hear its notices' answers. With `ownedHere`, the notice process also
    // takes its notice off the desktop and ends when this process leaves the session bus.
    void setShowsThroughNoticeProcesses(bool on, bool ownedHere);
    // Shows `shown` in this process at once; its answers come with `request`, the stored copy.
    void showHere(const NotificationRequest& shown, const NotificationRequest& request);
    // Notices this process showed that are on the desktop still, and answers under way.
    int shownCount() const;

    // The file of pending requests.
    static QString storePath();
    // The file of the registered categories and the authorisation.
    static QString settingsPath();

    // Replaces the registered categories (kept in the app-group container, so every
    // process delivers notices with their buttons).
    void setNotificationCategories(const QList<NotificationCategory>& categories);
    QList<NotificationCategory> notificationCategories() const;
    std::optional<NotificationCategory> category(const QString& identifier) const;

    // Nothing asks the person here: asking is their own switch, so it is granted, kept, and
    // the reminder agent is set to start at login. Answers on this thread.
    void requestAuthorization(const std::function<void(bool granted)>& completion);
    NotificationAuthorization authorizationStatus() const;

    // A request due more than this many seconds before it is delivered is overdue: it is
    // checked (setLateCheck()) and marked late, one with a late body only once its day is gone.
    static constexpr double lateAfterSeconds = 120;
    // The title of a late notice, "%@" standing for the notice's own title. Kept beside the
    // categories, so every process marks late notices in the language the app last set; a
    // text without "%@" is refused.
    void setLateTitleFormat(const QString& format);
    // The title a late notice shows.
    QString lateTitle(const QString& title) const;
    // Given the requests that fell due while no process delivered them, answers the
    // identifiers of those that still remind of something; the others are dropped unshown
    // (what they reminded of was settled meanwhile). None set: every one is shown.
    using LateCheck = std::function<QSet<QString>(const QList<NotificationRequest>& overdue)>;
    void setLateCheck(LateCheck check);

    // Body text as the desktop service shows it: escaped when it reads markup.
    static QString desktopBody(const QString& body, bool serviceReadsMarkup);
    // Called on this thread with the service's number for a shown notice, or empty when no
    // service took it.
    using Shown = std::function<void(std::optional<uint> id)>;
    // Shows the notice through the desktop notification service on `bus`, with a default
    // action so that a tap is reported, without waiting: `shown` answers once the service
    // replied or the call timed out. The category's buttons follow the default action as key
    // and label pairs. The service's capabilities are asked once per connection and service
    // owner, also without waiting.
    static void showOnDesktop(const QDBusConnection& bus, const NotificationRequest& request,
        const std::optional<NotificationCategory>& category, Shown shown);

    // A request as one compact JSON object, as stored; decoding refuses anything else.
    static QByteArray encodeRequest(const NotificationRequest& request);
    static std::optional<NotificationRequest> decodeRequest(const QByteArray& json);

    // User info as stored and handed over: texts, finite numbers and Booleans. Decoding
    // refuses anything but one JSON object of such values.
    static QByteArray encodeUserInfo(const QVariantMap& userInfo);
    static std::optional<QVariantMap> decodeUserInfo(const QByteArray& json);

signals:
    // As shown (a late one with its marked title).
    void delivered(const NotificationRequest& request);
    // Nothing this process showed is on the desktop any more, no answer is under way and no
    // notice waits to be shown.
    void shownNoticesEnded();

public:
    // The outcome of one write of the pending list (defined where it is written).
    struct WriteOutcome;

private:
    struct PendingCache;

    // The list as this process knows it: read again when the file's stamp changed and no
    // edit of ours waits to be written.
    const QList<NotificationRequest>& knownPending() const;
    // Applies an edit; false when it changes nothing. Writes at once (under the lock) unless
    // writes are in the background. `error` receives the reason of a failed write.
    bool editPending(const QSet<QString>& removed, const QList<NotificationRequest>& added, bool clearsAll, QString* error);
    void startWrite();
    void finishWrite(const WriteOutcome& outcome);
    void scheduleNextDelivery();
    void scheduleNextDelivery(const QList<NotificationRequest>& pending);
    // Shows what was taken off the list, in the order it fell due, marked late when overdue
    // at its take (its late title, and its late body when it has one); returns it.
    // `stillDue`, when given, is the late check's answer already worked out off this thread.
    QList<NotificationRequest> presentDue(
        QList<std::pair<NotificationRequest, Date>> taken, const std::optional<QSet<QString>>& stillDue = std::nullopt);
    // The late check's answer for what `taken` holds overdue; none when nothing is overdue or no
    // check is set.
    static std::optional<QSet<QString>> checkLate(const LateCheck& check, const QList<std::pair<NotificationRequest, Date>>& taken);
    // Shows `shown`; a watcher answers with `request`, the copy as stored.
    void present(const NotificationRequest& shown, const NotificationRequest& request);

    void presentationEnded();
    // Hands the notice to a notice process.
    void handOver(const NotificationRequest& shown, const NotificationRequest& request);
    // Hears the answers of the notice about to be shown on `bus`; the watcher learns its number
    // once shown.
    NotificationResponseWatcher* watchAnswers(const QDBusConnection& bus, const NotificationRequest& request);
    void noticeEnded();

    QTimer* m_timer = nullptr;
    bool m_delivering = false;
    std::optional<QDBusConnection> m_desktopBus;
    QSet<QString> m_addedHere;
    // The desktop service's numbers of the notices this process showed.
    QList<uint> m_shownOnDesktop;
    OpenTap m_openTap;
    AnswerButton m_answerButton;
    int m_answering = 0;
    bool m_handsOver = false;
    bool m_ownedHere = false;
    int m_presenting = 0;
    QList<std::function<void()>> m_afterPresentations;
    std::unique_ptr<PendingCache> m_cache;
    LateCheck m_lateCheck;
};

/*
 * Keeps a list of notification requests in a JSON file shared by the app's processes, takes them
 * as they fall due and shows them through the desktop's D-Bus service. A change of the list is a
 * PendingEdit, written at once under a lock file or, with background writes on, applied in memory
 * and sent to a writer thread whose outcome finishWrite() takes in. Delivery runs from a timer
 * through deliverDueRequests() and presentDue() to present(). Requests are taken in the file
 * before they are shown, so that two processes do not show the same one. Categories, authorisation
 * and late title sit in a second file.
 */
#include "Platform/UserNotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include <sys/stat.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QCoreApplication>

#include "Platform/AppPaths.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Json.h"
#include "Platform/Log.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/NotificationResponse.h"
#include "Platform/PickedFiles.h"
#include "Platform/ReminderAgent.h"
#include "Platform/SingleInstance.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

using json = OrderedJson;

namespace {

// Bounds the asynchronous calls and also, notice by notice, the blocking call in
// closeShownOnDesktop().
constexpr int dbusTimeoutMs = 2000;
// Longest wait of the delivery timer; a later request is looked at again after it.
constexpr double maxTimerSeconds = 3600;
// Wait before due requests are taken again after a take that could not be written.
constexpr int retryTakeMs = 1000;

std::string utf8(const QString& text) { return text.toStdString(); }
// A member that is missing or of another type reads as empty text; get<std::string>() alone would
// throw on it.
QString qtext(const json& value) { return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString(); }

// Numbers of every listed kind are stored as doubles, so whole numbers are exact up to 2^53. Types
// not listed are stored as whatever QVariant::toString() makes of them.
json userInfoToJson(const QVariantMap& info)
{
    json out = json::object();
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        const QVariant& v = it.value();
        switch (v.typeId()) {
        case QMetaType::Bool:
            out[utf8(it.key())] = v.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            // JSON has no form for NaN or infinity, so such a value leaves its key out.
            if (std::isfinite(v.toDouble()))
                out[utf8(it.key())] = v.toDouble();
            break;
        default:
            out[utf8(it.key())] = utf8(v.toString());
        }
    }
    return out;
}

// The lenient reader: null, arrays and nested objects are skipped and the other members kept.
// Numbers come back as doubles, so an int 5 that went through userInfoToJson() returns as 5.0.
// decodeUserInfo() is the strict counterpart.
QVariantMap userInfoFromJson(const json& value)
{
    QVariantMap out;
    if (!value.is_object())
        return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (it->is_boolean())
            out.insert(key, it->get<bool>());
        else if (it->is_number())
            out.insert(key, it->get<double>());
        else if (it->is_string())
            out.insert(key, qtext(*it));
    }
    return out;
}

// Serves the file, the hand-over to another process and the comparison in
// PendingEdit::keepsContentOf(). A new field of a request has to be written here, or a change of
// it alone counts as no change, and read in fromJson(), or it is lost on the next read.
json toJson(const NotificationRequest& r)
{
    json out { { "identifier", utf8(r.identifier) }, { "title", utf8(r.content.title) }, { "subtitle", utf8(r.content.subtitle) },
        { "body", utf8(r.content.body) }, { "sound", r.content.defaultSound }, { "category", utf8(r.content.categoryIdentifier) },
        { "userInfo", userInfoToJson(r.content.userInfo) }, { "timeInterval", r.timeInterval }, { "repeats", r.repeats },
        { "fireDate", r.fireDate.timeIntervalSinceReferenceDate() } };
    // The two optional members are left out when unset: fromJson() reads a missing "lateBody" as
    // empty, but takes a "calendar" that is there as one that must be readable.
    if (!r.content.lateBody.isEmpty())
        out["lateBody"] = utf8(r.content.lateBody);
    if (const auto& c = r.calendarTrigger)
        out["calendar"] = json { { "year", c->year }, { "month", c->month }, { "day", c->day }, { "hour", c->hour },
            { "minute", c->minute }, { "timeZone", utf8(c->timeZone) } };
    return out;
}

// All five numbers must be present as integers. Their ranges are not looked at here but in
// CalendarTrigger::fireDate(); a missing zone reads as empty, which fireDate() takes as the
// current zone.
std::optional<CalendarTrigger> calendarFromJson(const json& j)
{
    if (!j.is_object())
        return std::nullopt;
    CalendarTrigger c;
    for (auto [key, field] : { std::pair { "year", &c.year }, { "month", &c.month }, { "day", &c.day }, { "hour", &c.hour },
             { "minute", &c.minute } }) {
        // The key is looked for first because operator[] on a const object requires it to exist.
        if (!j.contains(key) || !j[key].is_number_integer())
            return std::nullopt;
        *field = j[key].get<int>();
    }
    c.timeZone = qtext(j.value("timeZone", json()));
    return c;
}

// Needs an identifier and a numeric fire date; the other members fall back to empty texts, false,
// and an interval of 1 second.
std::optional<NotificationRequest> fromJson(const json& j)
{
    if (!j.is_object() || !j.contains("identifier") || !j.contains("fireDate") || !j["fireDate"].is_number())
        return std::nullopt;
    NotificationRequest r;
    r.identifier = qtext(j["identifier"]);
    r.content.title = qtext(j.value("title", json()));
    r.content.subtitle = qtext(j.value("subtitle", json()));
    r.content.body = qtext(j.value("body", json()));
    r.content.lateBody = qtext(j.value("lateBody", json()));
    r.content.defaultSound = j.value("sound", false);
    r.content.categoryIdentifier = qtext(j.value("category", json()));
    // A trigger that cannot be read rejects the whole request: kept without it, the request would
    // pass for one with a plain time interval.
    if (j.contains("calendar")) {
        r.calendarTrigger = calendarFromJson(j["calendar"]);
        if (!r.calendarTrigger)
            return std::nullopt;
    }
    r.content.userInfo = userInfoFromJson(j.value("userInfo", json::object()));
    r.timeInterval = j.value("timeInterval", 1.0);
    r.repeats = j.value("repeats", false);
    // The stored instant is used as it is, not worked out again from the interval or the trigger,
    // so a request keeps its due time when the app restarts.
    r.fireDate = Date(j["fireDate"].get<double>());
    // An identifier that is no string came out of qtext() empty and is refused here.
    if (r.identifier.isEmpty() || !std::isfinite(r.fireDate.timeIntervalSinceReferenceDate()) || !std::isfinite(r.timeInterval))
        return std::nullopt;
    return r;
}

// The stamp of the pending list's file: a write by any process (a save file renamed into
// place) changes it.
struct FileStamp {
    // A file that is not there keeps these defaults, so two absent files compare equal and a file
    // created later differs at least in this member.
    bool exists = false;
    quint64 device = 0;
    // A save renamed into place brings its own inode, which can tell it apart even when size and
    // modification time agree.
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const QString& path)
    {
        // stat() follows a symbolic link, so the stamp is that of the target. Any failure, not
        // just a missing file, gives the stamp of an absent one.
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        // Both times become one count of nanoseconds: 2 s and 5 ns give 2000000005. Two writes
        // within the same second can therefore still differ.
        return { true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec };
    }
};

// The file is replaced whole by every writer, so it is read without the lock.
QList<NotificationRequest> readPendingFile(const QString& path)
{
    QList<NotificationRequest> out;
    QFile file(path);
    // No file yet is an ordinary empty list and is not logged. exists() follows links, so a link
    // to nothing is false there but true for isSymLink(), and goes on to the opening below.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return out;
    QString reason;
    // Stays null when the file cannot be opened, and becomes a discarded value when the text does
    // not parse, since exceptions are turned off. Neither is an array, so both end in the branch
    // below.
    json doc;
    if (PickedFiles::openRegularFile(file, &reason))
        doc = json::parse(file.readAll().toStdString(), nullptr, false);
    if (!doc.is_array()) {
        logLine(QStringLiteral("⚠️ Pending notifications file is unreadable") + (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')'))
            + QStringLiteral("; starting with an empty list"));
        return out;
    }
    // An item that fromJson() refuses is dropped by itself; the rest of the list stays, and the
    // next write leaves the dropped one out of the file.
    for (const json& item : doc)
        if (auto r = fromJson(item))
            out.append(*r);
    return out;
}

// The callers hold a PendingLock around this call, because the whole list is replaced and a change
// made by another process in between would be lost.
bool writePendingFile(const QString& path, const QList<NotificationRequest>& requests)
{
    json doc = json::array();
    for (const auto& r : requests)
        doc.push_back(toJson(r));
    return AppPaths::writeOwnerOnlyFile(path, QByteArray::fromStdString(doc.dump()));
}

// The lock that every process of the app takes around a write of the pending list.
class PendingLock {
public:
    explicit PendingLock(const QString& storePath)
        : m_lock(storePath + QStringLiteral(".lock"))
    {
        // QLockFile may take over a lock older than these 10 seconds, even from a process that
        // still runs, so one hold has to stay well below that.
        m_lock.setStaleLockTime(10000);
        // Blocks the calling thread for up to 5 seconds. The constructor reports no failure
        // itself, so callers have to ask isLocked() before they touch the file.
        m_locked = m_lock.tryLock(5000);
        // The lock file is made with the umask.
        if (m_locked)
            AppPaths::makeOwnerOnlyFile(storePath + QStringLiteral(".lock"));
    }
    bool isLocked() const { return m_locked; }

private:
    // Unlocks in its destructor: the hold lasts exactly as long as the PendingLock's scope.
    QLockFile m_lock;
    bool m_locked = false;
};

// One edit of the pending list: everything goes, or the removed identifiers, then the added
// requests at the end; or the requests due at `takesDueAt` are taken off (a repeating one
// moves on).
struct PendingEdit {
    bool clearsAll = false;
    // To replace a request, its identifier must be listed here as well as the request in `added`;
    // applyTo() does not look for duplicates.
    QSet<QString> removed;
    QList<NotificationRequest> added;
    // When this is set, applyTo() ignores the other three members.
    std::optional<Date> takesDueAt;

    // `taken` receives what a take took, as it was before.
    void applyTo(QList<NotificationRequest>& list, QList<NotificationRequest>* taken = nullptr) const
    {
        // Due means a fire date at or before the instant of the take; later ones are kept in their
        // order.
        if (takesDueAt) {
            const Date now = *takesDueAt;
            QList<NotificationRequest> kept;
            for (NotificationRequest& r : list) {
                if (r.fireDate > now) {
                    kept.append(std::move(r));
                    continue;
                }
                // Copied before the date is moved on below, so the caller gets the fire date that
                // actually fell due.
                if (taken)
                    taken->append(r);
                if (r.repeats) {
                    // Rounds that were missed are skipped, not made up for. With a date of 0 s, an
                    // interval of 60 s and now at 150 s, the date goes 60, 120, 180: the request
                    // was taken once and waits for 180. A date equal to now moves on too.
                    while (r.fireDate <= now)
                        r.fireDate = r.fireDate.addingTimeInterval(r.timeInterval);
                    kept.append(std::move(r));
                }
            }
            list = std::move(kept);
            return;
        }
        if (clearsAll)
            list.clear();
        else if (!removed.isEmpty())
            list.removeIf([&](const NotificationRequest& r) { return removed.contains(r.identifier); });
        // Added after the removal, or a replacement would be removed by its own identifier.
        list.append(added);
    }
    // True when applying it to `list` leaves the same requests (in any order).
    bool keepsContentOf(const QList<NotificationRequest>& list) const
    {
        // Requests are compared by their JSON text, fire date included. Adding the same calendar
        // request again is therefore no change, while one with a time interval gets a new fire
        // date from prepare() and counts as changed.
        std::map<QString, std::string> gone;
        for (const NotificationRequest& r : list)
            if (clearsAll || removed.contains(r.identifier))
                gone[r.identifier] = toJson(r).dump();
        // A new identifier with nothing to replace gives 0 against 1, a change; removing
        // identifiers that are not in the list gives 0 against 0, no change.
        if (gone.size() != size_t(added.size()))
            return false;
        for (const NotificationRequest& r : added) {
            const auto it = gone.find(r.identifier);
            if (it == gone.end() || it->second != toJson(r).dump())
                return false;
            // Each removed request can be matched once, so the same request added twice is seen as
            // a change.
            gone.erase(it);
        }
        return true;
    }
};

// deliverDueRequests() raised m_presenting by one for each take it queued; this is the number of
// times it has to be lowered again.
int takesIn(const QList<PendingEdit>& edits)
{
    return int(std::count_if(edits.begin(), edits.end(), [](const PendingEdit& e) { return e.takesDueAt.has_value(); }));
}

json categoriesToJson(const QList<NotificationCategory>& categories)
{
    json out = json::array();
    for (const auto& category : categories) {
        json actions = json::array();
        for (const auto& a : category.actions)
            actions.push_back({ { "identifier", utf8(a.identifier) }, { "title", utf8(a.title) }, { "icon", utf8(a.icon) } });
        out.push_back({ { "identifier", utf8(category.identifier) }, { "actions", actions } });
    }
    return out;
}

// Entries of the wrong kind are skipped one by one, and the readable ones are kept.
QList<NotificationCategory> categoriesFromJson(const json& value)
{
    QList<NotificationCategory> out;
    if (!value.is_array())
        return out;
    for (const json& item : value) {
        if (!item.is_object())
            continue;
        NotificationCategory category { qtext(item.value("identifier", json())), {} };
        for (const json& a : item.value("actions", json::array()))
            if (a.is_object())
                category.actions.append({ qtext(a.value("identifier", json())), qtext(a.value("title", json())), qtext(a.value("icon", json())) });
        // category() answers an empty identifier with nothing, so a category without one could not
        // be found anyway.
        if (!category.identifier.isEmpty())
            out.append(category);
    }
    return out;
}

// These words go into the settings file and authorizationStatus() compares against the same
// literals, so both places have to change together.
const char* authorizationText(NotificationAuthorization status)
{
    switch (status) {
    case NotificationAuthorization::authorized:
        return "authorized";
    case NotificationAuthorization::denied:
        return "denied";
    case NotificationAuthorization::notDetermined:
        break;
    }
    return "notDetermined";
}

// Looked up by the path of the moment, so it follows when the container changes.
AppPaths::FileWriter& settingsWriter()
{
    return AppPaths::FileWriter::of(UserNotificationCenter::settingsPath(), QStringLiteral("Notification settings"));
}

// What was last written here, even while its write waits for the disk.
json readSettings()
{
    QByteArray bytes;
    if (const auto pending = settingsWriter().pending()) {
        bytes = *pending;
    } else {
        QFile file(UserNotificationCenter::settingsPath());
        // No file yet means no settings and is not worth a log line.
        if (!QFileInfo::exists(file.fileName()))
            return json::object();
        // Anything but a regular file reads as no settings (and is replaced by the next write).
        if (QString reason; !PickedFiles::openRegularFile(file, &reason)) {
            logLine(QStringLiteral("⚠️ Notification settings are unreadable (") + reason + QStringLiteral("); read as none"));
            return json::object();
        }
        bytes = file.readAll();
    }
    // Callers use value() and operator[] with a key, which throw on anything but an object, so
    // unreadable text and other JSON kinds become an empty object.
    json doc = json::parse(bytes.toStdString(), nullptr, false);
    return doc.is_object() ? doc : json::object();
}

// In the background, on the file's own thread: an authorisation or a category never waits for
// the disk.
void writeSettings(const json& doc, bool inBackground)
{
    // The document replaces the whole file. Callers therefore start from readSettings() and change
    // their own key, which carries the other settings over.
    AppPaths::FileWriter& writer = settingsWriter();
    writer.write(QByteArray::fromStdString(doc.dump()));
    if (!inBackground)
        writer.waitForWrites();
}

// Sets the fire date; the reason when the request cannot be kept.
QString prepare(NotificationRequest& request)
{
    if (request.identifier.isEmpty())
        return QStringLiteral("The request has no identifier");
    // A calendar trigger goes before the interval: `timeInterval` is not checked, and `repeats` is
    // switched off.
    if (request.calendarTrigger) {
        const auto fire = request.calendarTrigger->fireDate();
        if (!fire)
            return QStringLiteral("The calendar trigger names no date");
        // An instant equal to now is refused as well.
        if (*fire <= Clock::now())
            return QStringLiteral("The calendar trigger has passed");
        request.repeats = false;
        request.fireDate = *fire;
        return {};
    }
    // Also what lets the catch-up loop of a repeating request end in PendingEdit::applyTo(): an
    // interval of 0 would never move its date past now.
    if (!std::isfinite(request.timeInterval) || request.timeInterval <= 0)
        return QStringLiteral("The time interval must be greater than 0");
    // Exactly 60 seconds is accepted.
    if (request.repeats && request.timeInterval < 60)
        return QStringLiteral("A repeating time interval must be at least 60 seconds");
    // Counted from this call, so adding a request again starts its interval over.
    request.fireDate = Clock::now().addingTimeInterval(request.timeInterval);
    return {};
}

} // namespace

std::optional<Date> CalendarTrigger::fireDate() const
{
    const QString zone = timeZone.isEmpty() ? Clock::timeZoneId() : timeZone;
    // Checked before the calendar is asked, so daysInMonth() gets a month from 1 to 12.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    const Calendar cal(zone);
    // 29 February 2024 passes and 29 February 2023 gives no date, instead of rolling over into
    // March.
    if (day > cal.daysInMonth(year, month))
        return std::nullopt;
    return cal.date(year, month, day, hour, minute, 0);
}

// Keeps whole minutes: 10:15:40 becomes 10:15, an instant 40 seconds earlier, which prepare()
// refuses once that minute has begun. The zone goes along so that fireDate() reads the parts back
// in the same one.
CalendarTrigger CalendarTrigger::at(Date date, const QString& timeZone)
{
    const DateComponents parts = Calendar(timeZone).components(date);
    return { parts.year.value_or(0), parts.month.value_or(0), parts.day.value_or(0), parts.hour.value_or(0), parts.minute.value_or(0),
        timeZone };
}

// Carries the result of a write from the writer's thread to the centre's as a copy, so that the
// job itself never touches the cache.
struct UserNotificationCenter::WriteOutcome {
    // Lets finishWrite() recognise an outcome it has already taken in.
    quint64 sequence = 0;
    QString path;
    bool written = false;
    QString error;
    FileStamp stamp;
    // The file's content after the edits; of use when `written` is true.
    QList<NotificationRequest> list;
    // What the takes among the edits took off the file, each with the instant of its take.
    QList<std::pair<NotificationRequest, Date>> taken;
    // The late check's answer for what was taken overdue, worked out beside the write: it reads the store.
    std::optional<QSet<QString>> stillDue;
};

// What this process knows of the pending list, and the writes on their way to the file.
struct UserNotificationCenter::PendingCache {
    QString path;
    // False makes the next knownPending() read the file whatever its stamp says, unless edits are
    // on their way.
    bool known = false;
    // The file as read or last written here, and its stamp then.
    FileStamp stamp;
    QList<NotificationRequest> file;
    // `file` with `writing` and `queued` applied: what every read answers.
    QList<NotificationRequest> list;
    // The edits handed to the write under way. Not empty means a write is running, and there is at
    // most one at a time.
    QList<PendingEdit> writing;
    // The edits made since, in their order; they go together into the next write.
    QList<PendingEdit> queued;
    bool background = false;
    MemoryAdvice::WorkerThread writer;
    QFuture<WriteOutcome> inFlight;
    // Writes are numbered from 1; `writesFinished` holds the number of the last outcome taken in.
    quint64 writesStarted = 0;
    quint64 writesFinished = 0;

    void apply(const QList<PendingEdit>& edits, QList<NotificationRequest>& to) const
    {
        for (const PendingEdit& edit : edits)
            edit.applyTo(to);
    }
};

namespace {

// Writes `edits` over `baseList`, the list whose stamp was `base`: when another process wrote
// the file since, over what it holds now. Any thread; takes the lock once.
UserNotificationCenter::WriteOutcome writePending(quint64 sequence, const QString& path, const FileStamp& base,
    const QList<NotificationRequest>& baseList, const QList<PendingEdit>& edits)
{
    UserNotificationCenter::WriteOutcome out;
    out.sequence = sequence;
    out.path = path;
    // Held over the stamp, the reading and the writing, so that no other process holding the lock
    // can write between the comparison and the replacement.
    const PendingLock lock(path);
    if (!lock.isLocked()) {
        out.error = QStringLiteral("The pending notifications are locked by another process");
        return out;
    }
    // An unchanged stamp spares parsing the file. Otherwise the edits go over the other process's
    // list: if it added B while this one was adding A, both are in the result.
    out.list = FileStamp::of(path) == base ? baseList : readPendingFile(path);
    QList<NotificationRequest> taken;
    for (const PendingEdit& edit : edits) {
        edit.applyTo(out.list, &taken);
        // Entries are put in `taken` by takes alone, so `takesDueAt` has a value whenever this
        // loop runs.
        for (NotificationRequest& r : taken)
            out.taken.append({ std::move(r), *edit.takesDueAt });
        // The list is shared by all the edits; without this the next one's entries would be mixed
        // with moved-from ones.
        taken.clear();
    }
    // Takes that found nothing due (another process took it first) change nothing.
    const bool onlyTakes = std::all_of(edits.begin(), edits.end(), [](const PendingEdit& e) { return e.takesDueAt.has_value(); });
    if (!(onlyTakes && out.taken.isEmpty()) && !writePendingFile(path, out.list)) {
        out.error = QStringLiteral("The pending notifications could not be written");
        return out;
    }
    out.written = true;
    // Read while the lock is still held, so it belongs to what was just written and not to a later
    // write by another process.
    out.stamp = FileStamp::of(path);
    return out;
}

} // namespace

UserNotificationCenter::UserNotificationCenter()
    : m_cache(std::make_unique<PendingCache>())
{
}

UserNotificationCenter::~UserNotificationCenter()
{
    // The job under way refers to this object, and queued edits exist in memory alone, so both are
    // brought to an end first.
    waitForWrites();
}

void UserNotificationCenter::setWritesInBackground(bool on)
{
    // The direct path reads and writes the file itself, so edits still on their way have to be in
    // it before that path is used.
    if (!on)
        waitForWrites();
    m_cache->background = on;
    // Edits still in memory are written when the application quits. The unique connection lets
    // this method be called repeatedly without connecting twice.
    if (on && QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &UserNotificationCenter::waitForWrites,
            Qt::UniqueConnection);
}

// Returns a reference to the cached list, which changes with the next edit: copy it before editing
// or going back to the event loop.
const QList<NotificationRequest>& UserNotificationCenter::knownPending() const
{
    PendingCache& cache = *m_cache;
    const QString path = storePath();
    if (path != cache.path) {
        // Another container (tests give each their own): what was edited for the last one is
        // written there first.
        const_cast<UserNotificationCenter*>(this)->waitForWrites();
        cache.path = path;
        cache.known = false;
    }
    // The file lags behind while edits are on their way, and reading it now would make them vanish
    // from the answer. Another process's changes come in with the outcome of the write.
    if (!cache.writing.isEmpty() || !cache.queued.isEmpty())
        return cache.list;
    // Taken before the file is read. If it is replaced in between, the older stamp stays in the
    // cache and the next call reads again; the other way round, stale content would pass for
    // current.
    const FileStamp stamp = FileStamp::of(path);
    if (!cache.known || stamp != cache.stamp) {
        cache.file = readPendingFile(path);
        cache.list = cache.file;
        cache.stamp = stamp;
        cache.known = true;
    }
    return cache.list;
}

bool UserNotificationCenter::editPending(const QSet<QString>& removed, const QList<NotificationRequest>& added, bool clearsAll, QString* error)
{
    // True means that the list changed. False stands both for nothing to change and for a failure,
    // and a failure alone sets `error`, so callers have to look at the text to tell them apart.
    PendingEdit edit { clearsAll, removed, added, std::nullopt };
    PendingCache& cache = *m_cache;
    if (cache.background) {
        if (edit.keepsContentOf(knownPending()))
            return false;

        // Readers see the edit at once, before it is in the file.
        edit.applyTo(cache.list);
        cache.queued.append(std::move(edit));
        // With a write already running, finishWrite() starts the next one when that has succeeded.
        if (cache.writing.isEmpty())
            startWrite();
        return true;
    }
    // Called before the lock for its side effects: it moves the cache to the current container,
    // whose path the lock needs, and may write older edits, which takes a lock of its own.
    knownPending();
    // Read and written under one hold of the lock (never taken twice by this process).
    const PendingLock lock(cache.path);
    if (!lock.isLocked()) {
        if (error)
            *error = QStringLiteral("The pending notifications are locked by another process");
        return false;
    }
    // Asked again now that nobody else can write, and copied, so that a failed write does not
    // leave the edit in the cached list.
    QList<NotificationRequest> list = knownPending();
    if (edit.keepsContentOf(list))
        return false;
    edit.applyTo(list);
    if (!writePendingFile(cache.path, list)) {
        if (error)
            *error = QStringLiteral("The pending notifications could not be written");
        // What the file holds after a failed write is uncertain, so the next read goes to the
        // disk.
        cache.known = false;
        return false;
    }
    // Nothing is queued on this path, so the file's list and the answered list are the same.
    cache.file = list;
    cache.list = std::move(list);
    cache.stamp = FileStamp::of(cache.path);
    return true;
}

// Does nothing while another write runs. One write at a time keeps the edits in order and gives
// each write the stamp left by the one before.
void UserNotificationCenter::startWrite()
{
    PendingCache& cache = *m_cache;
    if (cache.queued.isEmpty() || !cache.writing.isEmpty())
        return;
    cache.writing = std::exchange(cache.queued, {});
    const quint64 sequence = ++cache.writesStarted;
    bool ranHere = false;
    // The job gets copies of all it needs from the cache, and of the late check, because this
    // thread may change them while it runs.
    cache.inFlight = cache.writer.run<WriteOutcome>(
        [this, sequence, path = cache.path, base = cache.stamp, baseList = cache.file, edits = cache.writing, lateCheck = m_lateCheck] {
            WriteOutcome out;
            try {
                out = writePending(sequence, path, base, baseList, edits);
                // Asked after writePending() has returned and let go of the lock, so a slow check
                // does not keep other processes waiting.
                if (out.written)
                    out.stillDue = checkLate(lateCheck, out.taken);
            } catch (const std::bad_alloc&) {
                // Running out of memory becomes an ordinary failed outcome. It keeps its number
                // and path, by which finishWrite() recognises it.
                out = WriteOutcome { sequence, path, false, QStringLiteral("There is not enough memory to write the pending notifications"), {}, {}, {}, {} };
            }
            // Queued even when the job ran on this thread, so that finishWrite() comes after
            // startWrite() has stored the future.
            QMetaObject::invokeMethod(this, [this, out] { finishWrite(out); }, Qt::QueuedConnection);
            // The same outcome also goes into the future, for waitForWrites(), which cannot wait
            // for the event loop.
            return out;
        },
        &ranHere);
    if (ranHere)
        logLine(QStringLiteral("⚠️ No room for another thread: the pending notifications were written on this one"));
}

// Takes in one outcome on the centre's thread: replaces the cached list, or puts the edits of a
// failed write back in the queue, then sets the timer and shows what was taken. It is reached
// through the event loop or from waitForWrites(), whichever comes first.
void UserNotificationCenter::finishWrite(const WriteOutcome& outcome)
{
    PendingCache& cache = *m_cache;
    // Already taken in by waitForWrites().
    if (outcome.sequence <= cache.writesFinished)
        return;
    cache.writesFinished = outcome.sequence;
    // Counted now because the branches below empty `writing`, while the presentations are counted
    // down at the end.
    int takes = takesIn(cache.writing);
    // The cache has moved to another container, whose list this outcome must not overwrite.
    if (outcome.path != cache.path) {
        cache.writing.clear();
    } else {
        if (outcome.written) {
            cache.file = outcome.list;
            cache.stamp = outcome.stamp;
            cache.writing.clear();
        } else {
            logLine(QStringLiteral("⚠️ ") + outcome.error + QStringLiteral("; tried again with the next change"));
            // Kept to be written again, before the edits made since; takes are not: what they
            // would have taken is due again and taken by the next delivery.
            cache.queued = std::exchange(cache.writing, {}) + cache.queued;
            // Counts the takes of the failed write and those queued since: the next line drops
            // them all, and each had raised m_presenting.
            takes = takesIn(cache.queued);
            cache.queued.removeIf([](const PendingEdit& e) { return e.takesDueAt.has_value(); });
        }
        // Rebuilt from the file's content, which may now hold another process's changes, with the
        // later edits on top. After a failure this also brings back the requests that the dropped
        // takes had removed.
        cache.list = cache.file;
        cache.apply(cache.queued, cache.list);
        // After a failure nothing is started from here, which would repeat it without pause; the
        // next edit or take sends the queue again.
        if (outcome.written && !cache.queued.isEmpty())
            startWrite();
        if (m_delivering) {
            scheduleNextDelivery(cache.list);
            // Not at once again after a take that failed.
            if (!outcome.written && takes > 0 && m_timer->remainingTime() < retryTakeMs)
                m_timer->start(retryTakeMs);
        }
        // Comes after the cache and the timer are settled, because receivers of delivered() may
        // call back into the centre.
        if (outcome.written)
            presentDue(outcome.taken, outcome.stillDue);
    }
    // A take counted as a presentation until what it took is on its way to the desktop.
    for (int i = 0; i < takes; ++i)
        presentationEnded();
}

void UserNotificationCenter::waitForWrites()
{
    settingsWriter().waitForWrites();
    PendingCache& cache = *m_cache;
    // A finished write starts the next one with the edits made meanwhile.
    while (!cache.writing.isEmpty()) {
        // Blocks until the job is done and takes its result straight from the future. The queued
        // finishWrite() of the same number arrives later and returns at its first check.
        cache.inFlight.waitForFinished();
        finishWrite(cache.inFlight.result());
    }
    // What is still queued (a failed write, edits made meanwhile) is written here, at once.
    if (!cache.queued.isEmpty() && cache.writing.isEmpty()) {
        // Written on the calling thread. The late check is not asked here, so `stillDue` stays
        // empty and presentDue() asks it itself.
        cache.writing = std::exchange(cache.queued, {});
        const WriteOutcome out = writePending(++cache.writesStarted, cache.path, cache.stamp, cache.file, cache.writing);
        if (!out.written) {
            // Given up, as a write at once is: the list is read again.
            logLine(QStringLiteral("⚠️ ") + out.error);
            cache.writesFinished = out.sequence;
            // Nothing will be shown for these takes, so the presentations they counted as end
            // here; otherwise afterPresentations() would wait for ever.
            const int takes = takesIn(std::exchange(cache.writing, {}));
            cache.known = false;
            for (int i = 0; i < takes; ++i)
                presentationEnded();
            return;
        }
        finishWrite(out);
    }
}

// Worked out on each call; knownPending() compares it with the cached path to notice another
// container.
QString UserNotificationCenter::storePath()
{
    return AppPaths::appGroupContainer() + QStringLiteral("/PendingNotifications.json");
}

QString UserNotificationCenter::settingsPath()
{
    return AppPaths::appGroupContainer() + QStringLiteral("/NotificationSettings.json");
}

// `completion` runs before this returns, with an empty text when the request was accepted. With
// background writes that is before it reaches the disk, and a later failure is logged rather than
// reported here.
void UserNotificationCenter::add(NotificationRequest request, const Completion& completion)
{
    // Checked here first so that a refused request leaves the pending one of the same identifier
    // alone: replacePendingRequests() would still remove it.
    const QString refused = prepare(request);
    if (!refused.isEmpty()) {
        if (completion)
            completion(refused);
        return;
    }
    const QStringList errors = replacePendingRequests({ request.identifier }, { request });
    if (completion)
        completion(errors.value(0));
}

// Removal and addition are one edit, so no reader finds the list between the two. A refused
// request adds its reason to the result and is left out, while the others are added and
// `identifiers` are removed all the same.
QStringList UserNotificationCenter::replacePendingRequests(const QStringList& identifiers, QList<NotificationRequest> requests)
{
    QStringList errors;
    QSet<QString> replaced(identifiers.begin(), identifiers.end());
    QList<NotificationRequest> kept;
    for (NotificationRequest& r : requests) {
        const QString refused = prepare(r);
        if (!refused.isEmpty()) {
            errors.append(refused);
            continue;
        }
        // A pending request of the same identifier is replaced even when the caller did not name
        // it.
        replaced.insert(r.identifier);
        kept.append(std::move(r));
    }
    if (replaced.isEmpty())
        return errors;
    QString error;
    // False without an error text means that the list already was as wanted, so there is nothing
    // to track or reschedule.
    if (!editPending(replaced, kept, false, &error)) {
        if (!error.isEmpty())
            return errors << error;
        return errors;
    }
    // Forgotten before the kept ones are noted, since an identifier may be in both lists.
    for (const QString& id : identifiers)
        m_addedHere.remove(id);
    for (const NotificationRequest& r : kept)
        m_addedHere.insert(r.identifier);
    // From the list as edited (the lock is let go by now).
    if (m_delivering && !kept.isEmpty())
        scheduleNextDelivery(m_cache->list);
    return errors;
}

void UserNotificationCenter::setNotificationCategories(const QList<NotificationCategory>& categories)
{
    json doc = readSettings();
    const json wanted = categoriesToJson(categories);
    // Setting the same categories again, as at each start, costs no write.
    if (doc.value("categories", json()) == wanted)
        return;
    doc["categories"] = wanted;
    writeSettings(doc, m_cache->background);
}

QList<NotificationCategory> UserNotificationCenter::notificationCategories() const
{
    return categoriesFromJson(readSettings().value("categories", json::array()));
}

std::optional<NotificationCategory> UserNotificationCenter::category(const QString& identifier) const
{
    if (identifier.isEmpty())
        return std::nullopt;
    for (const auto& c : notificationCategories())
        if (c.identifier == identifier)
            return c;
    return std::nullopt;
}

// Missing or unknown text counts as not determined.
NotificationAuthorization UserNotificationCenter::authorizationStatus() const
{
    const QString text = qtext(readSettings().value("authorization", json()));
    if (text == QLatin1String("authorized"))
        return NotificationAuthorization::authorized;
    if (text == QLatin1String("denied"))
        return NotificationAuthorization::denied;
    return NotificationAuthorization::notDetermined;
}

// Grants without asking anyone: a stored "denied" is overwritten too, and `completion` gets true
// even when the agent could not be set up.
void UserNotificationCenter::requestAuthorization(const std::function<void(bool granted)>& completion)
{
    json doc = readSettings();
    if (qtext(doc.value("authorization", json())) != QLatin1String(authorizationText(NotificationAuthorization::authorized))) {
        doc["authorization"] = authorizationText(NotificationAuthorization::authorized);
        writeSettings(doc, m_cache->background);
    }
    // Reminders fire while the app is closed only when the agent runs.
    if (!ReminderAgent::installAutostart())
        logLine(QStringLiteral("⚠️ The reminder agent could not be set to start at login"));
    if (completion)
        completion(true);
}

void UserNotificationCenter::setLateTitleFormat(const QString& format)
{
    // Without the plain "%@" the title would have no place, so the format is ignored and the
    // stored one stays. lateTitle() applies the same test when reading.
    if (!format.contains(QLatin1String("%@")))
        return;
    json doc = readSettings();
    const json wanted = format.toStdString();
    if (doc.value("lateTitle", json()) == wanted)
        return;
    doc["lateTitle"] = wanted;
    writeSettings(doc, m_cache->background);
}

// A write already started keeps the check it was given. With background writes the check runs on
// the writer's thread, so it must not rely on the centre's.
void UserNotificationCenter::setLateCheck(LateCheck check)
{
    m_lateCheck = std::move(check);
}

QString UserNotificationCenter::lateTitle(const QString& title) const
{
    QString format = qtext(readSettings().value("lateTitle", json()));
    // The fallback turns "Renta" into "Renta (atrasado)".
    if (!format.contains(QLatin1String("%@")))
        format = QStringLiteral("%@ (atrasado)");
    return Text::formatted(format, { title });
}

QList<NotificationRequest> UserNotificationCenter::pendingRequests() const
{
    return knownPending();
}

void UserNotificationCenter::removePendingRequests(const QStringList& identifiers)
{
    editPending(QSet<QString>(identifiers.begin(), identifiers.end()), {}, false, nullptr);
    for (const QString& id : identifiers)
        m_addedHere.remove(id);
}

void UserNotificationCenter::removeAllPendingRequests()
{
    editPending({}, {}, true, nullptr);
    m_addedHere.clear();
}

// Returns the requests shown, as they were when they fell due. With background writes the list is
// always empty, because the showing follows in finishWrite().
QList<NotificationRequest> UserNotificationCenter::deliverDueRequests()
{
    const Date now = Clock::now();
    // The same comparison as in PendingEdit::applyTo(), so both agree on a request due exactly
    // now.
    const auto isDue = [&](const NotificationRequest& r) { return !(r.fireDate > now); };
    const QList<NotificationRequest>& known = knownPending();
    // Ends the common case without taking the lock.
    if (std::none_of(known.begin(), known.end(), isDue))
        return {};
    // Taken off the list and written before they are shown, so that no other process shows
    // them too: the list is read and written under one hold of the lock.
    PendingCache& cache = *m_cache;
    if (cache.background) {
        const PendingEdit take { false, {}, {}, now };
        // Taken after the edits on their way, on the writer's thread; shown when it is done.
        for (const NotificationRequest& r : known)
            if (isDue(r) && !r.repeats)
                m_addedHere.remove(r.identifier);
        // `known` refers to this same list, so it is changed after the loop over it and not
        // before.
        take.applyTo(cache.list);
        cache.queued.append(take);
        // Counted as a presentation already, so that afterPresentations() does not run while the
        // take is still being written.
        ++m_presenting;
        if (cache.writing.isEmpty())
            startWrite();
        return {};
    }
    const PendingLock lock(cache.path);
    if (!lock.isLocked())
        return {};
    // Read again under the lock: another process may have taken the due requests since the look
    // above, in which case `due` stays empty.
    QList<NotificationRequest> pending = knownPending();
    QList<NotificationRequest> due;
    // Due as of when the lock was had.
    const Date takenAt = Clock::now();
    PendingEdit { false, {}, {}, takenAt }.applyTo(pending, &due);
    if (due.isEmpty())
        return due;
    // Nothing is shown when the take could not be written. The requests are still in the file and
    // due for the next delivery; shown now, they would be shown twice.
    if (!writePendingFile(cache.path, pending)) {
        cache.known = false;
        return {};
    }
    cache.file = pending;
    cache.list = std::move(pending);
    cache.stamp = FileStamp::of(cache.path);
    QList<std::pair<NotificationRequest, Date>> taken;
    for (const NotificationRequest& r : due) {
        // A repeating request stays in the list with its next date, so it goes on counting as
        // added here.
        if (!r.repeats)
            m_addedHere.remove(r.identifier);
        taken.append({ r, takenAt });
    }
    return presentDue(taken);
}

namespace {

// Exactly `lateAfterSeconds` after the fire date is not late yet.
bool isLate(const NotificationRequest& r, Date takenAt)
{
    return r.fireDate.addingTimeInterval(UserNotificationCenter::lateAfterSeconds) < takenAt;
}

// Shown as late: overdue, and for a notice whose texts name its day ("today"), on a later day
// than it fell due in its trigger's zone; on its own day its text is still true.
bool showsLate(const NotificationRequest& r, Date takenAt)
{
    // For a notice with a `lateBody`, overdue from 23:00 and taken at 08:00 the next day is shown
    // as late; overdue from 08:00 and taken at 20:00 the same day keeps its own text.
    if (!isLate(r, takenAt))
        return false;
    if (r.content.lateBody.isEmpty())
        return true;
    // The day is counted in the zone the trigger was set in, which may have another midnight than
    // the current one.
    const QString zone = r.calendarTrigger && !r.calendarTrigger->timeZone.isEmpty() ? r.calendarTrigger->timeZone : Clock::timeZoneId();
    const Calendar cal(zone);
    return cal.startOfDay(r.fireDate) < cal.startOfDay(takenAt);
}

} // namespace

// Works on its arguments alone, so the writer's thread can run it. No value means that there was
// no check or nothing late; an empty set means that nothing late is still due.
std::optional<QSet<QString>> UserNotificationCenter::checkLate(const LateCheck& check, const QList<std::pair<NotificationRequest, Date>>& taken)
{
    if (!check)
        return std::nullopt;
    QList<NotificationRequest> late;
    for (const auto& [r, takenAt] : taken)
        if (isLate(r, takenAt))
            late.append(r);
    if (late.isEmpty())
        return std::nullopt;
    return check(late);
}

QList<NotificationRequest> UserNotificationCenter::presentDue(
    QList<std::pair<NotificationRequest, Date>> taken, const std::optional<QSet<QString>>& checked)
{
    // Oldest first; the stable sort keeps the list's order among equal dates.
    std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first.fireDate < b.first.fireDate; });
    // A background write brings the answer along; otherwise the check is asked here, once for all
    // the late requests.
    const QSet<QString> stillDue = checked ? *checked : checkLate(m_lateCheck, taken).value_or(QSet<QString>());
    QList<NotificationRequest> due;
    for (const auto& [r, takenAt] : taken) {
        // The late texts go into a copy. The original is what the answers to the notice and the
        // returned list carry.
        NotificationRequest shown = r;
        // Overdue (no process of the app ran when it fell due): shown once, marked late, when
        // it still reminds of something.
        if (isLate(r, takenAt)) {
            // Without a check, late requests are all shown.
            if (m_lateCheck && !stillDue.contains(r.identifier)) {
                logLine(QStringLiteral("Late reminder dropped, nothing is owed any more: ") + r.identifier);
                continue;
            }
            if (showsLate(r, takenAt)) {
                shown.content.title = lateTitle(shown.content.title);
                if (!shown.content.lateBody.isEmpty())
                    shown.content.body = shown.content.lateBody;
            }
        }
        present(shown, r);
        emit delivered(shown);
        due.append(r);
    }
    return due;
}

// A take still being written counts as one, however many requests it took, until finishWrite() has
// begun to show them.
int UserNotificationCenter::undeliveredCount() const
{
    if (m_addedHere.isEmpty())
        return m_presenting;
    int count = m_presenting;
    // Requests that another process has taken meanwhile are no longer in the list and do not
    // count.
    for (const NotificationRequest& r : pendingRequests())
        count += m_addedHere.contains(r.identifier) ? 1 : 0;
    return count;
}

// Stops the timer alone: edits are still written, and a take already on its way is still shown by
// finishWrite().
void UserNotificationCenter::stopDelivery()
{
    m_delivering = false;
    if (m_timer)
        m_timer->stop();
}

void UserNotificationCenter::setDesktopBus(std::optional<QDBusConnection> bus)
{
    m_desktopBus = std::move(bus);
}

void UserNotificationCenter::startDelivery()
{
    m_delivering = true;
    // Made before the first delivery, since scheduleNextDelivery() uses the timer without asking
    // whether it exists. A second call of startDelivery() keeps it.
    if (!m_timer) {
        m_timer = new QTimer(this);
        // Set anew after each round for the time left until the next request.
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this] {
            deliverDueRequests();
            scheduleNextDelivery();
        });
    }
    // What fell due while nothing was delivering is taken at once, without waiting for the timer.
    deliverDueRequests();
    scheduleNextDelivery();
}

void UserNotificationCenter::scheduleNextDelivery()
{
    scheduleNextDelivery(pendingRequests());
}

void UserNotificationCenter::scheduleNextDelivery(const QList<NotificationRequest>& pending)
{
    if (pending.isEmpty()) {
        // Other processes may add requests; look again now and then.
        m_timer->start(int(maxTimerSeconds * 1000));
        return;
    }
    Date next = pending.first().fireDate;
    for (const auto& r : pending)
        next = std::min(next, r.fireDate);
    // An overdue request gives 0 and fires at the next turn; one due in two hours gives 3600 s,
    // after which the list is looked at again.
    const double seconds = std::clamp(next.timeIntervalSince(Clock::now()), 0.0, maxTimerSeconds);
    // Rounded up, 1.2345 s to 1235 ms: rounded down, the timer could fire just before the request
    // is due and find nothing.
    m_timer->start(int(std::ceil(seconds * 1000)));
}

// For a service that reads markup "a < b" is sent as "a &lt; b"; one that does not would show the
// entity itself.
QString UserNotificationCenter::desktopBody(const QString& body, bool serviceReadsMarkup)
{
    return serviceReadsMarkup ? body.toHtmlEscaped() : body;
}

QByteArray UserNotificationCenter::encodeUserInfo(const QVariantMap& userInfo)
{
    return QByteArray::fromStdString(userInfoToJson(userInfo).dump());
}

std::optional<QVariantMap> UserNotificationCenter::decodeUserInfo(const QByteArray& bytes)
{
    const json value = json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!value.is_object())
        return std::nullopt;
    // Stricter than the file's reader: a single member of another kind rejects the whole map
    // instead of being skipped.
    for (const auto& [key, member] : value.items()) {
        if (!member.is_string() && !member.is_boolean() && !member.is_number())
            return std::nullopt;
    }
    return userInfoFromJson(value);
}

// The same form as an entry of the pending file, so fromJson() reads both.
QByteArray UserNotificationCenter::encodeRequest(const NotificationRequest& request)
{
    return QByteArray::fromStdString(toJson(request).dump());
}

std::optional<NotificationRequest> UserNotificationCenter::decodeRequest(const QByteArray& bytes)
{
    const json value = json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    // The user info goes through the strict reader first, because fromJson() would quietly drop
    // the members it cannot hold.
    if (!value.is_object() || (value.contains("userInfo") && !decodeUserInfo(QByteArray::fromStdString(value["userInfo"].dump()))))
        return std::nullopt;
    return fromJson(value);
}

namespace {

// Also the name of the interface, which is why the method calls pass it twice.
const QString desktopService = QStringLiteral("org.freedesktop.Notifications");
const QString desktopPath = QStringLiteral("/org/freedesktop/Notifications");

// What a connection's notification service said it can do, forgotten when the service's
// owner changes (a new service may read markup differently) or the connection closes.
// Main thread only, like the centre.
struct KnownService {
    // QDBusConnection has no default constructor, so an entry starts with an unconnected one until
    // knownService() sets it. The copy kept here tells whether that connection is still open.
    QDBusConnection bus { QString() };
    std::unique_ptr<QDBusServiceWatcher> ownerWatcher;
    // No value means not asked yet; an empty list is an answer too.
    std::optional<QStringList> capabilities;
};

std::map<QString, KnownService>& knownServices()
{
    // Kept to the end of the process: its watchers must not outlive the application object.
    static auto* known = new std::map<QString, KnownService>();
    return *known;
}

// The entry of `bus`, watching the service's owner (adding the match does not wait for the bus).
KnownService& knownService(const QDBusConnection& bus)
{
    auto& known = knownServices();
    const QString name = bus.name();
    auto it = known.find(name);
    // A connection of that name that has since closed is another bus.
    if (it != known.end() && !it->second.bus.isConnected())
        it = known.erase(it);
    if (it == known.end()) {
        it = known.try_emplace(name).first;
        it->second.bus = bus;
        it->second.ownerWatcher = std::make_unique<QDBusServiceWatcher>(desktopService, bus, QDBusServiceWatcher::WatchForOwnerChange);
        QObject::connect(it->second.ownerWatcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, it->second.ownerWatcher.get(),
            [name] {
                // Looked up by name rather than held by reference, since the entry may have been
                // replaced meanwhile.
                if (auto entry = knownServices().find(name); entry != knownServices().end())
                    entry->second.capabilities.reset();
            });
    }
    return it->second;
}

// Calls `member` without introspection and without waiting; `answered` gets the reply.
void callService(const QDBusConnection& bus, const QString& member, const QVariantList& arguments,
    std::function<void(const QDBusMessage& reply)> answered)
{
    QDBusMessage call = QDBusMessage::createMethodCall(desktopService, desktopPath, desktopService, member);
    call.setArguments(arguments);
    // When the service stays silent the timeout ends the call with an error reply, so `answered`
    // runs then too. The watcher belongs to the application, and the reply still arrives when the
    // centre is gone.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, dbusTimeoutMs), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [answered = std::move(answered)](QDBusPendingCallWatcher* w) {
        const QDBusMessage reply = w->reply();
        // Deleted later because this runs inside the watcher's own signal.
        w->deleteLater();
        answered(reply);
    });
}

} // namespace

void UserNotificationCenter::showOnDesktop(const QDBusConnection& bus, const NotificationRequest& request,
    const std::optional<NotificationCategory>& category, Shown shown)
{
    if (!bus.isConnected()) {
        // Answered as the other outcomes are: after the caller's turn.
        QMetaObject::invokeMethod(qApp, [shown = std::move(shown)] { shown(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    // Notify has one line for the heading, so a subtitle is joined to it: "Title — Subtitle".
    QString summary = request.content.title;
    if (!request.content.subtitle.isEmpty())
        summary += QStringLiteral(" — ") + request.content.subtitle;
    QVariantMap hints;
    if (request.content.defaultSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("cofrelo"));
    // The default action is what a click on the notice runs.
    QStringList actions { QStringLiteral("default"), QStringLiteral("Abrir") };
    // Notify takes the actions as one flat list, key and label in turn, so each button adds two
    // entries. The key is what comes back when the button is pressed.
    if (category)
        for (const NotificationAction& action : category->actions)
            actions << action.identifier << action.title;
    const QString body = request.content.body;
    // Captures copies, because it may run after GetCapabilities has answered, when the request
    // passed in no longer exists.
    auto notify = [bus, summary, body, actions, hints, shown](const QStringList& capabilities) {
        const bool markup = capabilities.contains(QStringLiteral("body-markup"));
        // The argument types must match what Notify expects, hence the explicit uint and int. The
        // 0 replaces no earlier notice, and the -1 leaves the time on screen to the service.
        callService(bus, QStringLiteral("Notify"),
            { QStringLiteral("Cofrelo"), uint(0), QString(), summary, desktopBody(body, markup), actions, hints, int(-1) },
            [shown](const QDBusMessage& reply) {
                const QVariantList values = reply.arguments();
                // A reply counts as shown when it carries an unsigned id; errors, timeouts and
                // other replies are reported as not shown.
                if (reply.type() != QDBusMessage::ReplyMessage || values.isEmpty() || values.first().typeId() != QMetaType::UInt)
                    return shown(std::nullopt);
                shown(values.first().toUInt());
            });
    };
    // Known capabilities save a round trip before each notice.
    if (const auto& known = knownService(bus).capabilities)
        return notify(*known);
    callService(bus, QStringLiteral("GetCapabilities"), {}, [bus, notify = std::move(notify), shown](const QDBusMessage& reply) {
        // Nobody owns the name and none could be started: nothing to show it.
        if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
            return shown(std::nullopt);
        // After any other failure, such as a timeout, the notice is still tried, with an unescaped
        // body. The empty list is not remembered, so the next notice asks again.
        QStringList capabilities;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            capabilities = reply.arguments().first().toStringList();
            knownService(bus).capabilities = capabilities;
        }
        notify(capabilities);
    });
}

void UserNotificationCenter::present(const NotificationRequest& shown, const NotificationRequest& request)
{
    if (m_handsOver)
        return handOver(shown, request);
    showHere(shown, request);
}

void UserNotificationCenter::showHere(const NotificationRequest& shown, const NotificationRequest& request)
{
    // Matched by the presentationEnded() in the callback below, whichever way the showing ends.
    ++m_presenting;
    const QDBusConnection bus = m_desktopBus ? *m_desktopBus : QDBusConnection::sessionBus();
    // Listening before the notice is shown: the service answers the showing before it reports
    // anything of the notice.
    const QPointer<NotificationResponseWatcher> watcher = watchAnswers(bus, request);
    // The service may answer after this centre is gone.
    const QPointer<UserNotificationCenter> self(this);
    showOnDesktop(bus, shown, category(request.content.categoryIdentifier), [self, watcher, request](std::optional<uint> id) {
        if (id) {
            // Recorded for shownCount() and closeShownOnDesktop().
            if (self)
                self->m_shownOnDesktop.append(*id);
            if (watcher)
                watcher->watchNotice(*id);
            // Printed for the person at the console: in the app's language.
            logLine(Text::formatted(loc("Notificación mostrada: %@"), { request.identifier }));
        } else {
            // No notice, so nothing to listen for; deleting a null pointer, when the watcher never
            // started, does nothing.
            delete watcher.data();
            logLine(Text::formatted(loc("Notificación para ahora (no hay servicio de notificaciones del escritorio): %@ | %@ | %@"),
                { request.identifier, request.content.title, request.content.body }));
        }
        // Comes after the id is recorded, so that what waits in afterPresentations() already finds
        // the notice in shownCount().
        if (self)
            self->presentationEnded();
    });
}

NotificationResponseWatcher* UserNotificationCenter::watchAnswers(const QDBusConnection& bus, const NotificationRequest& request)
{
    // Starts with id 0, as the notice has none yet; showHere() sets the real one through
    // watchNotice(). It is a child of the centre and goes with it.
    auto* watcher = new NotificationResponseWatcher(bus, 0, NotificationResponse::handOffArguments(request.identifier, request.content.userInfo),
        [this](const QStringList& handOff) {
            // Looked at when the tap comes, so a handler set after the notice was shown still gets
            // it. The button handler below has to be set before.
            if (m_openTap)
                m_openTap(handOff);
        },
        this);
    if (const auto buttons = category(request.content.categoryIdentifier); buttons && m_answerButton) {
        QStringList keys;
        for (const NotificationAction& action : buttons->actions)
            keys.append(action.identifier);
        watcher->setActions(keys, [this, request](const QString& key) {
            // Keeps shownCount() above zero while the answer is worked on, even if the notice has
            // closed by then.
            ++m_answering;
            // The answer may finish after the centre is gone, hence the guarded pointer.
            m_answerButton(request, key, [self = QPointer<UserNotificationCenter>(this)] {
                if (self) {
                    --self->m_answering;
                    self->noticeEnded();
                }
            });
        });
    }
    connect(watcher, &NotificationResponseWatcher::finished, this, [this, watcher] {
        m_shownOnDesktop.removeOne(watcher->notificationId());
        // Deleted later because it is the sender of the signal being handled.
        watcher->deleteLater();
        noticeEnded();
    });
    if (!watcher->start()) {
        delete watcher;
        return nullptr;
    }
    return watcher;
}

// Starts another process of the app to show the notice and wait for its answer. Nothing is added
// to m_shownOnDesktop here, so shownCount() does not include such a notice.
void UserNotificationCenter::handOver(const NotificationRequest& shown, const NotificationRequest& request)
{
    ++m_presenting;
    const QDBusConnection bus = m_desktopBus ? *m_desktopBus : QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logLine(Text::formatted(loc("Notificación para ahora (no hay servicio de notificaciones del escritorio): %@ | %@ | %@"),
            { request.identifier, request.content.title, request.content.body }));
    } else {
        QStringList arguments { NotificationResponse::watchArgument };
        // The base service is this connection's unique name on the bus, by which the new process
        // can tell who owns the notice.
        if (m_ownedHere && !bus.baseService().isEmpty())
            arguments << NotificationResponse::ownerArgument << bus.baseService();
        // Both forms go along: the first has the texts to show, perhaps the late ones, and the
        // second is the request as it fell due.
        arguments << QString::fromUtf8(encodeRequest(shown)) << QString::fromUtf8(encodeRequest(request));
        if (!SingleInstance::startApp(arguments))
            logLine(loc("⚠️ Tocar la notificación no abrirá la app: no se pudo iniciar el proceso que espera la respuesta"));
    }
    // Answered as a showing is: after the caller's turn.
    QMetaObject::invokeMethod(this, &UserNotificationCenter::presentationEnded, Qt::QueuedConnection);
}

void UserNotificationCenter::answerShownNotices(OpenTap open, AnswerButton answer)
{
    m_openTap = std::move(open);
    m_answerButton = std::move(answer);
}

void UserNotificationCenter::setShowsThroughNoticeProcesses(bool on, bool ownedHere)
{
    m_handsOver = on;
    // Ownership has a meaning only while notices are handed over.
    m_ownedHere = on && ownedHere;
}

int UserNotificationCenter::shownCount() const
{
    return int(m_shownOnDesktop.size()) + m_answering;
}

void UserNotificationCenter::noticeEnded()
{
    // Looked at after the current turn: an answer that begins as its notice ends counts.
    QMetaObject::invokeMethod(this, [this] {
        // Each ending queues its own check, so two in one turn may both find everything at rest
        // and emit twice; receivers have to bear that.
        if (m_presenting == 0 && m_shownOnDesktop.isEmpty() && m_answering == 0)
            emit shownNoticesEnded();
    }, Qt::QueuedConnection);
}

void UserNotificationCenter::closeShownOnDesktop()
{
    const QDBusConnection bus = m_desktopBus ? *m_desktopBus : QDBusConnection::sessionBus();
    // The list is emptied first, so shownCount() no longer includes these notices while they are
    // being closed.
    for (const uint id : std::exchange(m_shownOnDesktop, {})) {
        QDBusMessage call = QDBusMessage::createMethodCall(desktopService, desktopPath, desktopService, QStringLiteral("CloseNotification"));
        call.setArguments({ id });
        // Waits for each answer, so the service has had the request, or the time has run out, when
        // this returns.
        bus.call(call, QDBus::Block, dbusTimeoutMs);
    }
}

void UserNotificationCenter::presentationEnded()
{
    // This only queues its check, which therefore sees m_presenting as lowered on the next line.
    noticeEnded();
    if (--m_presenting > 0)
        return;
    // Taken out before the calls, so that a callback may start a showing or wait again without
    // changing the list being walked.
    const QList<std::function<void()>> waiting = std::exchange(m_afterPresentations, {});
    for (const auto& then : waiting)
        then();
}

// Runs `then` before returning when nothing is being presented; otherwise it runs once, when the
// count next falls to zero.
void UserNotificationCenter::afterPresentations(std::function<void()> then)
{
    if (m_presenting == 0)
        return then();
    m_afterPresentations.append(std::move(then));
}

#include "moc_UserNotificationCenter.cpp"

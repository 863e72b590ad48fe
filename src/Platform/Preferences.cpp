#include "Platform/Preferences.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/AppPaths.h"
#include "Platform/Json.h"
#include "Platform/Log.h"
#include "Platform/PickedFiles.h"

namespace {

constexpr const char* dataTag = "$data";
constexpr const char* asideSuffix = ".bad";
constexpr const char* madeSuffix = ".made";

QVariant toVariant(const OrderedJson& j)
{
    switch (j.type()) {
    case OrderedJson::value_t::boolean: return j.get<bool>();
    case OrderedJson::value_t::number_integer: return QVariant::fromValue<qint64>(j.get<qint64>());
    case OrderedJson::value_t::number_unsigned: return QVariant::fromValue<qint64>(qint64(j.get<quint64>()));
    case OrderedJson::value_t::number_float: return j.get<double>();
    case OrderedJson::value_t::string: return QString::fromStdString(j.get<std::string>());
    case OrderedJson::value_t::array: {
        QVariantList list;
        for (const auto& item : j)
            list.append(toVariant(item));
        return list;
    }
    case OrderedJson::value_t::object: {
        if (j.size() == 1 && j.contains(dataTag) && j[dataTag].is_string())
            return QByteArray::fromBase64(QByteArray::fromStdString(j[dataTag].get<std::string>()));
        QVariantMap map;
        for (auto it = j.begin(); it != j.end(); ++it)
            map.insert(QString::fromStdString(it.key()), toVariant(it.value()));
        return map;
    }
    default: return {};
    }
}

OrderedJson toJson(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return v.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return qint64(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QByteArray: {
        OrderedJson o = OrderedJson::object();
        o[dataTag] = v.toByteArray().toBase64().toStdString();
        return o;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        OrderedJson a = OrderedJson::array();
        for (const QVariant& item : v.toList())
            a.push_back(toJson(item));
        return a;
    }
    case QMetaType::QVariantMap: {
        OrderedJson o = OrderedJson::object();
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            o[it.key().toStdString()] = toJson(it.value());
        return o;
    }
    default:
        if (v.canConvert<QString>())
            return v.toString().toStdString();
        return nullptr;
    }
}

// The deepest nesting of lists and maps in a JSON text, counted without parsing it (strings
// skipped), so that a hostile file never reaches a recursive step.
int nestingDepth(const QByteArray& bytes)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

struct FileRead {
    enum class Outcome { missing, empty, read, damaged } outcome = Outcome::missing;
    QVariantMap values;
    QString reason;
};

FileRead readFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (QString reason; !PickedFiles::openRegularFile(file, &reason))
        return { FileRead::Outcome::damaged, {}, reason };
    if (file.size() > PreferenceSuite::maxFileBytes)
        return { FileRead::Outcome::damaged, {}, QStringLiteral("larger than %1 MiB").arg(PreferenceSuite::maxFileBytes >> 20) };
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return { FileRead::Outcome::damaged, {}, file.errorString() };
    if (bytes.trimmed().isEmpty())
        return { FileRead::Outcome::empty, {}, {} };
    // The document itself is one level.
    if (nestingDepth(bytes) > PreferenceSuite::maxDepth + 1)
        return { FileRead::Outcome::damaged, {}, QStringLiteral("nested too deep") };
    const auto doc = OrderedJson::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return { FileRead::Outcome::damaged, {}, QStringLiteral("not a JSON object") };
    FileRead out { FileRead::Outcome::read, {}, {} };
    for (auto it = doc.begin(); it != doc.end(); ++it)
        out.values.insert(QString::fromStdString(it.key()), toVariant(it.value()));
    return out;
}

// What tells one file beside the suite's from another: a process that keeps a damaged file
// aside (".bad") or makes the file where there was none (".made") replaces it.
QByteArray sideStamp(const QString& path, const char* suffix)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path + QLatin1String(suffix)).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_ino)) + ' ' + QByteArray::number(qlonglong(info.st_ctim.tv_sec)) + ' '
        + QByteArray::number(qlonglong(info.st_ctim.tv_nsec));
}

// One key a line, each value on its line without indentation: the size stays linear in the
// values whatever their nesting.
QByteArray render(const QVariantMap& values)
{
    if (values.isEmpty())
        return QByteArrayLiteral("{}\n");
    std::string text = "{\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        text += "  " + OrderedJson(it.key().toStdString()).dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + ": "
            + toJson(it.value()).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
        text += std::next(it) == values.cend() ? "\n" : ",\n";
    }
    text += "}\n";
    return QByteArray::fromStdString(text);
}

// Keeps a file that could not be read beside the suite's file, replacing an older one.
void keepAside(const QString& path, const QString& reason)
{
    const QString aside = path + QLatin1String(asideSuffix);
    QFile::remove(aside);
    const bool kept = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    logLine(QStringLiteral("⚠️ Preferences: unreadable file ") + QFileInfo(path).fileName() + QStringLiteral(" (") + reason
        + (kept ? QStringLiteral("), kept as ") + QFileInfo(aside).fileName() : QStringLiteral("), could not be kept aside")));
}

// The process's one object per preference file of the current home (two over one file would
// lose each other's writes), reopened when the home changes.
struct SharedSuites {
    std::mutex mutex;
    std::unique_ptr<PreferenceSuite> standard;
    std::unique_ptr<PreferenceSuite> appGroup;
};

SharedSuites& suitesOfTheHome()
{
    static SharedSuites s;
    return s;
}

} // namespace

std::atomic<bool> PreferenceSuite::s_writesInBackground { false };

PreferenceSuite& PreferenceSuite::standard()
{
    auto& s = suitesOfTheHome();
    std::lock_guard lock(s.mutex);
    if (!s.standard)
        s.standard = std::make_unique<PreferenceSuite>(AppPaths::preferencesFolder() + QStringLiteral("/standard.json"));
    return *s.standard;
}

PreferenceSuite& PreferenceSuite::appGroup()
{
    auto& s = suitesOfTheHome();
    std::lock_guard lock(s.mutex);
    if (!s.appGroup)
        s.appGroup = std::make_unique<PreferenceSuite>(AppPaths::appGroupContainer() + QStringLiteral("/Library/Preferences/")
            + QLatin1String(AppPaths::appGroupIdentifier) + QStringLiteral(".json"));
    return *s.appGroup;
}

void PreferenceSuite::resetShared()
{
    auto& s = suitesOfTheHome();
    std::lock_guard lock(s.mutex);
    s.standard.reset();
    s.appGroup.reset();
}

PreferenceSuite::PreferenceSuite(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_path(QFileInfo(filePath).absoluteFilePath())
    , m_writeTimer(new QTimer(this))
{
    if (const QString folder = QFileInfo(m_path).absolutePath(); !QFileInfo::exists(folder))
        AppPaths::makeOwnerOnlyFolder(folder);
    {
        const AppPaths::FileLock lock(m_path + QStringLiteral(".lock"), lockWaitMs);
        const bool locked = lock.isLocked() || !lock.hasFile();
        if (!locked)
            noteLockBusy();
        FileRead read = readFile(m_path);
        // Another process may be writing it: a damaged file is left to it.
        if (read.outcome == FileRead::Outcome::damaged && locked)
            keepAside(m_path, read.reason);
        m_readWhole = read.outcome == FileRead::Outcome::read || read.outcome == FileRead::Outcome::missing;
        m_asideStamp = sideStamp(m_path, asideSuffix);
        m_madeStamp = sideStamp(m_path, madeSuffix);
        m_values = std::move(read.values);
    }
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(deferredWriteDelayMs);
    connect(m_writeTimer, &QTimer::timeout, this, &PreferenceSuite::writeInBackground);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { writeFile(Attempt::last); });
}

PreferenceSuite::~PreferenceSuite()
{
    writeFile(Attempt::last);
}

QString PreferenceSuite::filePath() const
{
    return m_path;
}

bool PreferenceSuite::contains(const QString& key) const
{
    const std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

QVariant PreferenceSuite::value(const QString& key) const
{
    const std::lock_guard lock(m_mutex);
    return m_values.value(key);
}

QStringList PreferenceSuite::keys() const
{
    const std::lock_guard lock(m_mutex);
    return m_values.keys();
}

std::optional<bool> PreferenceSuite::boolValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString s = v.toString().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("0"))
            return false;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<qint64> PreferenceSuite::integerValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: return qint64(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<double> PreferenceSuite::doubleValue(const QString& key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble();
    default: return std::nullopt;
    }
}

std::optional<QString> PreferenceSuite::stringValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

std::optional<QByteArray> PreferenceSuite::dataValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return std::nullopt;
}

std::optional<QVariantList> PreferenceSuite::listValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QVariantList)
        return v.toList();
    return std::nullopt;
}

std::optional<QVariantMap> PreferenceSuite::mapValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    return std::nullopt;
}

void PreferenceSuite::setReadRules(QHash<QString, ReadRule> rules)
{
    bool changed = false;
    QStringList keys;
    {
        const std::lock_guard lock(m_mutex);
        m_readRules = std::move(rules);
        const QVariantMap before = m_values;
        changed = applyReadRules(m_values);
        if (changed)
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                if (m_values.value(it.key()) != *it || !m_values.contains(it.key()))
                    keys.append(it.key());
    }
    if (!changed)
        return;
    // The file loses what was left out with the next write, made soon.
    if (!QAbstractEventDispatcher::instance(thread()))
        writeFile(Attempt::here);
    else
        QMetaObject::invokeMethod(this, [this] {
            if (!m_writeTimer->isActive())
                m_writeTimer->start();
        });
    for (const QString& key : keys)
        emit valueChanged(key);
}

bool PreferenceSuite::applyReadRules(QVariantMap& values, const QVariantMap* held) const
{
    bool changed = false;
    for (auto rule = m_readRules.cbegin(); rule != m_readRules.cend(); ++rule) {
        const auto at = values.find(rule.key());
        if (at == values.end())
            continue;
        if (held) {
            const auto known = held->constFind(rule.key());
            if (known != held->cend() && *known == *at)
                continue;
        }
        QString dropped;
        const QVariant kept = (*rule)(*at, &dropped);
        if (dropped.isEmpty())
            continue;
        changed = true;
        logLine(QStringLiteral("⚠️ Preferences: ") + QFileInfo(m_path).fileName() + QStringLiteral(": ") + rule.key() + QLatin1Char(' ') + dropped);
        if (kept.isValid())
            *at = kept;
        else
            values.erase(at);
    }
    return changed;
}

void PreferenceSuite::setValue(const QString& key, const QVariant& value)
{
    setValues({ { key, value } });
}

void PreferenceSuite::remove(const QString& key)
{
    setValues({ { key, QVariant() } });
}

QStringList PreferenceSuite::apply(const QList<std::pair<QString, QVariant>>& values)
{
    const std::lock_guard lock(m_mutex);
    QStringList changed;
    for (const auto& [key, value] : values) {
        if (!value.isValid() && !m_values.contains(key))
            continue;
        // Stored as it reads back from the file, so in-process and other readers see one type.
        const QVariant stored = value.isValid() ? toVariant(toJson(value)) : QVariant();
        if (stored.isValid())
            m_values.insert(key, stored);
        else
            m_values.remove(key);
        m_unwritten.insert(key, stored);
        changed.append(key);
    }
    return changed;
}

void PreferenceSuite::setValues(const QList<std::pair<QString, QVariant>>& values)
{
    const QStringList changed = apply(values);
    if (changed.isEmpty())
        return;
    // In the app, a person's switch hands the write to the writer at once.
    m_writeTimer->stop();
    if (s_writesInBackground)
        writeInBackground();
    else
        writeChanges(Attempt::here);
    for (const QString& key : changed)
        emit valueChanged(key);
}

void PreferenceSuite::setValuesDeferred(const QList<std::pair<QString, QVariant>>& values)
{
    const QStringList changed = apply(values);
    if (changed.isEmpty())
        return;
    // Without an event loop to wait for, the file is written now.
    if (!QAbstractEventDispatcher::instance(thread()))
        writeFile(Attempt::here);
    else if (!m_writeTimer->isActive())
        m_writeTimer->start();
    for (const QString& key : changed)
        emit valueChanged(key);
}

void PreferenceSuite::synchronize()
{
    writeFile(Attempt::here);
}

void PreferenceSuite::writeFile(Attempt attempt)
{
    m_writeTimer->stop();
    m_writer.waitForDone();
    writeChanges(attempt);
}

void PreferenceSuite::writeInBackground()
{
    // A write waits for the disk (up to a second under load). Changes made before a queued
    // write begins are that write's.
    if (m_writeQueued.exchange(true))
        return;
    m_writer.start([this] {
        m_writeQueued = false;
        writeChanges(Attempt::onWriter);
    });
}

void PreferenceSuite::setWritesInBackground(bool on)
{
    s_writesInBackground = on;
    if (on)
        return;
    auto& s = suitesOfTheHome();
    const std::lock_guard lock(s.mutex);
    for (const auto* owned : { &s.standard, &s.appGroup })
        if (*owned)
            (*owned)->m_writer.waitForDone();
}

void PreferenceSuite::finishSharedWrites()
{
    auto& s = suitesOfTheHome();
    const std::lock_guard lock(s.mutex);
    for (const auto* owned : { &s.standard, &s.appGroup })
        if (*owned)
            (*owned)->writeFile(Attempt::last);
}

void PreferenceSuite::afterSharedWrites(std::function<void()> job)
{
    if (!s_writesInBackground) {
        job();
        return;
    }
    auto& s = suitesOfTheHome();
    const std::lock_guard lock(s.mutex);
    QList<PreferenceSuite*> suites;
    for (const auto* owned : { &s.standard, &s.appGroup })
        if (*owned)
            suites.append(owned->get());
    if (suites.isEmpty()) {
        job();
        return;
    }
    // The last writer to get there runs the job.
    auto remaining = std::make_shared<std::atomic<int>>(int(suites.size()));
    auto task = std::make_shared<std::function<void()>>(std::move(job));
    for (PreferenceSuite* suite : suites)
        suite->m_writer.start([remaining, task] {
            if (--*remaining == 0)
                (*task)();
        });
}

PreferenceSuite::WriteWait PreferenceSuite::writeWait() const
{
    const std::lock_guard lock(m_mutex);
    return m_writeWait;
}

void PreferenceSuite::setWriteWait(WriteWait wait)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_writeWait == wait)
            return;
        m_writeWait = wait;
    }
    QMetaObject::invokeMethod(this, &PreferenceSuite::writeWaitChanged, Qt::QueuedConnection);
}

void PreferenceSuite::noteLockBusy()
{
    if (m_lockBusy.exchange(true))
        return;
    const QString holder = AppPaths::lockHolder(m_path + QStringLiteral(".lock"));
    logLine(QStringLiteral("⚠️ Preferences: %1 has held ").arg(holder.isEmpty() ? QStringLiteral("another process") : holder)
        + QFileInfo(m_path).fileName()
        + QStringLiteral(".lock for %1 s; the file is read without it and changes wait until it is free").arg(lockWaitMs / 1000.0));
}

void PreferenceSuite::writeChanges(Attempt attempt)
{
    // One write at a time; the values stay readable and settable meanwhile.
    const std::lock_guard writing(m_writeMutex);
    QMap<QString, QVariant> changes;
    {
        const std::lock_guard lock(m_mutex);
        changes = m_unwritten;
    }
    // The caller's thread waits for a held lock once; later tries only take a free one.
    const bool waits = attempt == Attempt::onWriter || !m_lockBusy;
    const AppPaths::FileLock fileLock(m_path + QStringLiteral(".lock"), waits ? lockWaitMs : 0);
    // Without a lock file (a read-only folder) there is nothing to wait for.
    const bool locked = fileLock.isLocked() || !fileLock.hasFile();
    if (locked) {
        m_lockBusy = false;
    } else {
        noteLockBusy();
        if (attempt == Attempt::last && !changes.isEmpty())
            logLine(QStringLiteral("⚠️ Preferences: ") + QFileInfo(m_path).fileName()
                + QStringLiteral(" is written without its lock, which another process still holds"));
    }
    FileRead read = readFile(m_path);
    // What the file holds as it is, before the read rules leave out what they refuse.
    const QVariantMap onFile = read.values;
    {
        const std::lock_guard lock(m_mutex);
        applyReadRules(read.values, &m_values);
    }
    // A file this suite read whole that has since gone, or was kept aside as damaged or removed
    // and made again by a process that read nothing: every value known here is written back.
    const bool keptAside = sideStamp(m_path, asideSuffix) != m_asideStamp;
    const bool madeAgain = sideStamp(m_path, madeSuffix) != m_madeStamp;
    const bool replaced = m_readWhole && (read.outcome != FileRead::Outcome::read || keptAside || madeAgain);
    const auto applyTo = [](QVariantMap& values, const QMap<QString, QVariant>& edits) {
        for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
            if (it->isValid())
                values.insert(it.key(), *it);
            else
                values.remove(it.key());
        }
    };
    if (!locked && attempt != Attempt::last) {
        // Read without the lock: what other processes wrote is seen; the changes wait and are
        // tried again on the writer.
        bool waiting = false;
        {
            const std::lock_guard lock(m_mutex);
            if (read.outcome == FileRead::Outcome::read && !replaced) {
                m_values = std::move(read.values);
                applyTo(m_values, m_unwritten);
                m_readWhole = true;
                m_asideStamp = sideStamp(m_path, asideSuffix);
                m_madeStamp = sideStamp(m_path, madeSuffix);
            }
            waiting = !m_unwritten.isEmpty();
        }
        if (waiting) {
            QMetaObject::invokeMethod(this, [this] {
                if (!m_writeTimer->isActive())
                    m_writeTimer->start();
            }, Qt::QueuedConnection);
            setWriteWait(WriteWait::locked);
        }
        return;
    }
    bool mustWrite = !changes.isEmpty();
    QVariantMap merged;
    switch (read.outcome) {
    case FileRead::Outcome::read:
        if (replaced) {
            logLine(QStringLiteral("⚠️ Preferences: ") + QFileInfo(m_path).fileName()
                + (keptAside ? QStringLiteral(" was made again after damage") : QStringLiteral(" was made again after it was removed"))
                + QStringLiteral("; every value this process knows is written back"));
            const std::lock_guard lock(m_mutex);
            merged = m_values;
        }
        // What the other process wrote there is newer than what this one knows.
        for (auto it = read.values.cbegin(); it != read.values.cend(); ++it)
            merged.insert(it.key(), *it);
        break;
    // Nothing to take from the file: what this suite knows is written back. A suite that read
    // nothing keeps an empty file aside first, so that one that knows more writes it back.
    case FileRead::Outcome::empty:
        if (!m_readWhole)
            keepAside(m_path, QStringLiteral("empty"));
        [[fallthrough]];
    case FileRead::Outcome::missing: {
        const std::lock_guard lock(m_mutex);
        merged = m_values;
        mustWrite = mustWrite || !merged.isEmpty();
        break;
    }
    case FileRead::Outcome::damaged: {
        keepAside(m_path, read.reason);
        const std::lock_guard lock(m_mutex);
        merged = m_values;
        mustWrite = true;
        break;
    }
    }
    applyTo(merged, changes);
    // A file that already holds every change is not written again: the launch sets values
    // that are mostly as they were.
    if (read.outcome == FileRead::Outcome::read)
        mustWrite = merged != onFile;
    QString error;
    bool written = !mustWrite;
    if (mustWrite) {
        // Never a file the reader would refuse: the file stays as it was and the changes wait.
        const QByteArray bytes = render(merged);
        if (bytes.size() > maxFileBytes)
            error = QStringLiteral("it would be %1 bytes, larger than the %2 MiB a reader takes").arg(bytes.size()).arg(maxFileBytes >> 20);
        else
            written = AppPaths::writeOwnerOnlyFile(m_path, bytes, &error);
    }
    if (!written)
        logLine(QStringLiteral("⚠️ Preferences: ") + QFileInfo(m_path).fileName() + QStringLiteral(" could not be written: ") + error);
    // A file made where none could be read: the suites that read the one before write back
    // what they know (see `replaced`).
    if (written && mustWrite && read.outcome != FileRead::Outcome::read) {
        QString madeError;
        if (!AppPaths::writeOwnerOnlyFile(m_path + QLatin1String(madeSuffix), QByteArray::number(qint64(::getpid())) + '\n', &madeError,
                AppPaths::FileDurability::signal))
            logLine(QStringLiteral("⚠️ Preferences: the mark of a new ") + QFileInfo(m_path).fileName() + QStringLiteral(" could not be written: ") + madeError);
    }
    WriteWait wait = WriteWait::none;
    {
        const std::lock_guard lock(m_mutex);
        // The changes written are done with, unless set again meanwhile; a failed write keeps them
        // for the next one and the file is as it was.
        if (written) {
            for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                const auto now = m_unwritten.constFind(it.key());
                if (now != m_unwritten.cend() && *now == *it && now->isValid() == it->isValid())
                    m_unwritten.erase(now);
            }
            m_readWhole = true;
        }
        m_asideStamp = sideStamp(m_path, asideSuffix);
        m_madeStamp = sideStamp(m_path, madeSuffix);
        // What other processes wrote, with this suite's changes still to write on top.
        m_values = std::move(merged);
        applyTo(m_values, m_unwritten);
        if (!written)
            wait = WriteWait::failed;
        else if (!locked && !m_unwritten.isEmpty())
            wait = WriteWait::locked;
    }
    setWriteWait(wait);
}

#include "moc_Preferences.cpp"

#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QVariant>

#include "Platform/MemoryAdvice.h"

class QTimer;

// A preference suite: typed values (bool, integer, double, text, data, list, map) kept in
// a JSON file. A missing key reads as empty, distinct from any stored value. Every write is read
// back at once in this process. A write goes to the file at once: on the caller's thread, or,
// with writes in the background (the app), on the suite's own writer thread so the caller never
// waits for the disk; `afterSharedWrites` tells another process (the widget) once it is there. Deferred
// writes reach the file within `deferredWriteDelayMs` on the writer thread, with the next
// immediate write, `synchronize()` or the suite's end, whichever comes first; `synchronize()`
// and the suite's end wait for every write.
// Every write re-reads the file under a lock and merges this suite's changes into it, so the
// keys of other processes are kept; it replaces the file only once the new one is whole on
// disk (a full disk keeps the old file and the changes for the next write). A file that cannot
// be read (damaged, not a regular file, nested deeper than `maxDepth`, larger than
// `maxFileBytes`) is kept aside as "<file>.bad" and logged, and the suite goes on with the
// values it knows; a suite that had read the file whole writes all of them back once it finds
// the file gone or made again after such damage.
// The lock is waited for at most `lockWaitMs` (another process may be stopped holding it): the
// file is then read without it, and the changes wait on the writer thread until it is free, or
// go without it at the suite's end.
class PreferenceSuite : public QObject {
    Q_OBJECT
public:
    // The app's own suite and the suite shared with the widget.
    static PreferenceSuite& standard();
    static PreferenceSuite& appGroup();
    // Forgets the shared suites so that they reopen under the current COFRELO_HOME.
    static void resetShared();

    explicit PreferenceSuite(const QString& filePath, QObject* parent = nullptr);
    ~PreferenceSuite() override;

    QString filePath() const;

    bool contains(const QString& key) const;
    // Invalid QVariant when missing.
    QVariant value(const QString& key) const;
    QStringList keys() const;

    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    // Integers read as doubles too.
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<QVariantList> listValue(const QString& key) const;
    std::optional<QVariantMap> mapValue(const QString& key) const;

    bool boolValue(const QString& key, bool fallback) const { return boolValue(key).value_or(fallback); }
    qint64 integerValue(const QString& key, qint64 fallback) const { return integerValue(key).value_or(fallback); }
    double doubleValue(const QString& key, double fallback) const { return doubleValue(key).value_or(fallback); }
    QString stringValue(const QString& key, const QString& fallback) const { return stringValue(key).value_or(fallback); }

    // Stores a value; an invalid QVariant removes the key.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Stores several values with one write of the file, then reports each key.
    void setValues(const QList<std::pair<QString, QVariant>>& values);
    // Stores several values and reports each key at once; the file is written later, once for
    // every deferred write in between (main thread: the write waits for its event loop).
    void setValuesDeferred(const QList<std::pair<QString, QVariant>>& values);
    // Changes not yet in the file: a deferred write's, or those of a write that failed.
    bool hasUnwrittenValues() const
    {
        const std::lock_guard lock(m_mutex);
        return !m_unwritten.isEmpty();
    }
    // Writes pending changes and picks up changes made by other processes.
    void synchronize();
    // Every suite's immediate writes on its writer thread from now on (off by default); turned
    // off, the writes queued by the shared suites are waited for.
    static void setWritesInBackground(bool on);
    // Writes what the shared suites hold as at their end, for a program that leaves without
    // running its static destructors.
    static void finishSharedWrites();
    // Runs `job` once the writes queued so far by the shared suites are in their files: on the
    // writer thread of one of them, or at once when none is queued that way.
    static void afterSharedWrites(std::function<void()> job);

    // What a key may hold, applied to every value read from the file: it returns the value to
    // keep (an invalid one drops the key) and, when that is not the value read, says in
    // `dropped` what was left out. Rules are pure and may run on any thread.
    using ReadRule = std::function<QVariant(const QVariant& value, QString* dropped)>;
    // The rules of the keys that have one, applied at once to what the suite holds and to each
    // value a later read finds changed; what a rule leaves out is logged and the file is
    // written without it.
    void setReadRules(QHash<QString, ReadRule> rules);

    // Why changes are not yet in the file: the last write failed (the folder cannot be
    // written, the disk is full) or the lock is held by another process. `writeWaitChanged`
    // follows on the suite's thread.
    enum class WriteWait { none, failed, locked };
    WriteWait writeWait() const;

    static constexpr int deferredWriteDelayMs = 1000;
    static constexpr int lockWaitMs = 2000;
    // Nesting of lists and maps a file may hold.
    static constexpr int maxDepth = 64;
    // Far beyond what the app keeps; a larger file would make every write slow.
    static constexpr qint64 maxFileBytes = 2 << 20;

signals:
    void valueChanged(const QString& key);
    void writeWaitChanged();

private:
    // Where a write runs: the caller's thread, the writer thread or the suite's end. The writer
    // waits for a held lock each time, the others only until it was once found held; at the
    // suite's end the changes go without a lock still held.
    enum class Attempt { here, onWriter, last };
    // Applies the values and keeps them for the next write; returns the keys that changed.
    QStringList apply(const QList<std::pair<QString, QVariant>>& values);
    // Re-reads the file and, when there are changes to write (or the file was damaged),
    // writes the merge of the file and the changes.
    void writeFile(Attempt attempt);
    // The same on the suite's writer thread (a deferred write's).
    void writeInBackground();
    // The write itself, on any thread; holds the values' lock only to copy and to take back.
    void writeChanges(Attempt attempt);
    void noteLockBusy();
    // Applies the read rules to values read from the file, logging what they leave out; whether
    // they changed anything. A value the suite already holds as `held` has it is left alone: it
    // was read through the rules before, or written here.
    bool applyReadRules(QVariantMap& values, const QVariantMap* held = nullptr) const;
    void setWriteWait(WriteWait wait);

    QString m_path;
    mutable std::mutex m_mutex;
    // What this suite reads: the file as last read, with this suite's changes.
    QVariantMap m_values;
    QHash<QString, ReadRule> m_readRules;
    // Changes not yet in the file by key, an invalid QVariant for a removal.
    QMap<QString, QVariant> m_unwritten;
    QTimer* m_writeTimer = nullptr;
    // The last read found the file whole (or none), and the stamps then of the aside file and
    // of the mark of a file made anew.
    bool m_readWhole = false;
    QByteArray m_asideStamp;
    QByteArray m_madeStamp;
    std::atomic<bool> m_lockBusy { false };
    WriteWait m_writeWait = WriteWait::none;
    // Writes are made one at a time, the deferred ones on `m_writer`.
    std::mutex m_writeMutex;
    MemoryAdvice::SerialWorker m_writer;
    // A write is queued on `m_writer` and has not begun.
    std::atomic<bool> m_writeQueued { false };
    static std::atomic<bool> s_writesInBackground;
};

#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "Platform/MemoryAdvice.h"

// Where the app keeps its files. Everything lives under $XDG_DATA_HOME/cofrelo/ (or
// $COFRELO_HOME when set, which tests and the widget use); folders are created on demand,
// readable by their owner only (0700) whatever the umask.
namespace AppPaths {

inline constexpr const char* appGroupIdentifier = "group.com.brisota.Cofrelo";

// The root of all app data.
QString home();
// The container the app shares with the widget: store file, app-group preferences, stamps.
QString appGroupContainer();
// The app's private support folder (where older versions kept their store).
QString applicationSupport();
// The folder of the app's own (standard) preferences: the config folder, or under
// $COFRELO_HOME when set.
QString preferencesFolder();
// The app's cache: $XDG_CACHE_HOME/cofrelo (~/.cache/cofrelo), or "Caches" under $COFRELO_HOME.
QString cacheFolder();
// Where the desktop looks for programs to start at login: $XDG_CONFIG_HOME/autostart
// (~/.config/autostart), or "Autostart" under $COFRELO_HOME.
QString autostartFolder();
// Where copies of files the user picks are kept while a screen works on them (owner-only).
QString pickedFilesFolder();
// A folder for sockets and locks that only this user can enter: $XDG_RUNTIME_DIR when it is
// a folder of this user closed to others, else a folder of our own under the temporary
// folder (or the data folder when that name is taken by someone else).
QString runtimeFolder();

// Creates `path` and its missing parents as 0700 and closes an existing `path` to others.
// False when it cannot be made a folder of this user.
bool makeOwnerOnlyFolder(const QString& path);
// Creates or narrows a file to 0600 before anything is written to it, and narrows those of
// `companionSuffixes` (path + suffix) that exist.
bool makeOwnerOnlyFile(const QString& path, const QStringList& companionSuffixes = {});
// Replaces `path` with `bytes` through a save file made 0600 before anything is written: every
// write, the flush and the rename are checked, and on any failure the old file stays as it was.
// `error` gets the reason. A `synced` write reaches the disk before the rename; a `signal` is
// only there to be seen changed (a stamp), so it is renamed in place without waiting for the
// disk, which under load can take a second.
enum class FileDurability { synced, signal };
bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
    FileDurability durability = FileDurability::synced);
// The same, synced, for bytes made piece by piece: `produce` hands each piece to the writer it
// is given (false when the piece could not be written) and says whether it made them all. A
// production that fails or throws leaves the old file as it was.
using PieceWriter = std::function<bool(QByteArrayView)>;
bool writeOwnerOnlyFile(const QString& path, const std::function<bool(const PieceWriter&)>& produce, QString* error = nullptr);

// An exclusive lock between processes on an owner-only lock file (0600 from its creation, its
// content emptied), held for the life of the object. Waits at most `waitMs` for another holder
// (0: takes it only when free); a holder that is stopped or stuck never keeps the caller waiting
// longer. Without a lock file (a read-only folder) nothing is locked and `isLocked()` is false.
class FileLock {
public:
    FileLock(const QString& path, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return m_locked; }
    // The lock file could be opened (false: nothing to wait for, as in a read-only folder).
    bool hasFile() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

// The process that holds a write lock on `path` (any, or one over `byte` when it is not
// negative), as "program (pid N)" from the system's list of locks; empty when none is held by
// another process or it cannot be told. Opens no descriptor of `path`: closing one would let go
// of this process's own locks on it.
QString lockHolder(const QString& path, qint64 byte = -1);

// Writes one file (`writeOwnerOnlyFile`, synced) on a thread of its own, so the caller's
// thread never waits for the disk. Writes reach the file in the order given; one not yet begun
// gives way to a newer one. `pending()` is what the file is to hold while a write is queued, or
// after a failed one (logged, and tried again by the next write or `waitForWrites()`).
class FileWriter {
public:
    FileWriter(const QString& path, const QString& what);
    // Waits for the queued writes.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The one writer of `path` in this process, made on first use and kept to its end, never
    // destroyed (reachable from what ends among the statics at exit): whoever writes through
    // it waits for its writes before it ends.
    static FileWriter& of(const QString& path, const QString& what);

    QString path() const { return m_path; }
    void write(const QByteArray& bytes);
    std::optional<QByteArray> pending() const;
    // Waits for the queued writes and tries a failed one again; true when the file holds the
    // latest bytes given, else `error` gets the reason.
    bool waitForWrites(QString* error = nullptr);

private:
    void writePending();

    QString m_path;
    QString m_what;
    mutable std::mutex m_mutex;
    std::optional<QByteArray> m_pending;
    bool m_queued = false;
    QString m_error;
    // One write at a time, whether on the writer's thread or a waiting caller's.
    std::mutex m_writeMutex;
    MemoryAdvice::SerialWorker m_thread;
};

} // namespace AppPaths

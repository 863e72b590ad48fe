/*
 * Resolves the app's folders from environment variables, creates them closed to other users, and
 * writes, locks and inspects files. A file is replaced either through a synced save file or, for a
 * signal, through a temporary file that is only renamed. FileWriter queues the synced kind on its
 * own worker: one mutex guards the newest bytes and the queued flag, a second lets one disk write
 * run at a time. FileLock keeps processes apart with flock, while lockHolder reads the system's
 * lock list to name another process.
 */
#include "Platform/AppPaths.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Log.h"

namespace {

// Uses lstat, so a symbolic link is refused even when it leads to a suitable folder. Any group or
// other bit fails the mask: 0700 passes, 0750 does not.
bool isOwnerOnlyFolder(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 077) == 0;
}

QString ensured(const QString& path)
{
    // The path comes back whether or not the folder could be made or closed to others.
    AppPaths::makeOwnerOnlyFolder(path);
    return path;
}

// $XDG_CONFIG_HOME, else ~/.config.
QString configBase()
{
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    return base.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : base;
}

} // namespace

namespace AppPaths {

bool makeOwnerOnlyFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        // Parents made here are ours too; existing ones are left as they are.
        const QString parent = QFileInfo(path).absolutePath();
        // The recursion ends at the first parent that exists, or at the root, which is its own
        // parent. Its result is not needed: if a parent is still missing, the mkdir below fails.
        if (parent != path && !QFileInfo::exists(parent))
            makeOwnerOnlyFolder(parent);
        // EEXIST means another process made the folder since the first lstat. It is then looked at
        // again and held to the same checks as one that was there all along.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (::lstat(native.constData(), &info) != 0)
            return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // A shared folder (sticky, like the temporary folder) is never narrowed.
    if ((info.st_mode & S_ISVTX) != 0)
        return false;
    // Only the owner's bits are kept and none are added: 0755 becomes 0700, 0555 becomes 0500.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), info.st_mode & 0700) != 0)
        return false;
    return true;
}

bool makeOwnerOnlyFile(const QString& path, const QStringList& companionSuffixes)
{
    // An existing file is held by an O_PATH descriptor and changed through its /proc name:
    // closing any other descriptor of it would drop every lock this process holds on it (a
    // store and its side files, which SQLite holds open and locked).
    const auto narrow = [](const QString& file, bool create) {
        const QByteArray name = QFile::encodeName(file);
        // The second attempt is for a file that appears between the failed open and the exclusive
        // creation: it is then opened and narrowed like any existing one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // With O_PATH, O_NOFOLLOW opens a symbolic link itself instead of failing, and the
            // S_ISREG test below then rejects it.
            const int fd = ::open(name.constData(), O_PATH | O_CLOEXEC | O_NOFOLLOW);
            if (fd >= 0) {
                struct stat info {};
                // fchmod does not accept an O_PATH descriptor. The /proc name leads to the very
                // file that fstat checked, even if the path has come to name another one
                // meanwhile.
                const QByteArray held = "/proc/self/fd/" + QByteArray::number(fd);
                const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
                    && ((info.st_mode & 077) == 0 || ::chmod(held.constData(), info.st_mode & 0600) == 0);
                ::close(fd);
                return ok;
            }
            if (errno != ENOENT || !create)
                return false;
            // A file made here is held by nobody yet.
            const int made = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (made >= 0) {
                ::close(made);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    };
    bool ok = narrow(path, true);
    for (const QString& suffix : companionSuffixes)
        if (QFileInfo::exists(path + suffix))
            ok = narrow(path + suffix, false) && ok;
    return ok;
}

namespace {

// The bytes written whole to `file`, each write checked.
bool writeAll(QFileDevice& file, QByteArrayView bytes)
{
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped. A result
    // of 0 counts as failure, else it could loop forever.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return file.flush() && file.error() == QFileDevice::NoError;
}

// A file of its own beside `path`, 0600 from its creation, renamed over `path` without a sync.
bool replaceUnsynced(const QString& path, const QByteArray& bytes, QString* error)
{
    // The temporary file shares the folder of `path` because rename cannot cross file systems.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!file.open())
        return failed(file.errorString());
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !writeAll(file, bytes))
        return failed(file.errorString());
    file.close();
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    // Auto-removal stays on until the rename has succeeded, so a failure after opening takes the
    // temporary file away with it.
    file.setAutoRemove(false);
    return true;
}

} // namespace

bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error, FileDurability durability)
{
    if (durability == FileDurability::signal)
        return replaceUnsynced(path, bytes, error);
    // The bytes go through the other overload as one single piece.
    return writeOwnerOnlyFile(path, [&bytes](const PieceWriter& write) { return write(bytes); }, error);
}

bool writeOwnerOnlyFile(const QString& path, const std::function<bool(const PieceWriter&)>& produce, QString* error)
{
    QSaveFile file(path);
    const auto failed = [&] {
        // The reason is taken before cancelWriting, which sets an error text of its own.
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    // Unbuffered: a full disk fails the write itself, not a flush the save file might not check.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failed();
    // If `produce` throws, the QSaveFile is destroyed without a commit, which discards the new
    // content and leaves `path` untouched.
    if (!produce([&file](QByteArrayView piece) { return writeAll(file, piece); }))
        return failed();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// The mode applies only when the file is created, so an existing one is narrowed below. Opening
// for writing is needed to empty it later.
FileLock::FileLock(const QString& path, int waitMs)
    : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
{
    if (m_fd < 0)
        return;
    struct stat info {};
    if (::fstat(m_fd, &info) == 0 && (info.st_mode & 077) != 0)
        ::fchmod(m_fd, info.st_mode & 0600);
    // flock has no timeout: tried again until the bound passes.
    QElapsedTimer waited;
    waited.start();
    // The pause doubles from 1 ms up to 50 ms: 1, 2, 4, 8, 16, 32, 50, 50. With `waitMs` 0 there
    // is one try and no sleep.
    for (int pause = 1;; pause = std::min(pause * 2, 50)) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (waited.elapsed() >= waitMs)
            break;
        // The last sleep is cut to the time left, but is at least 1 ms. With `waitMs` 10, after
        // pauses of 1, 2 and 4 about 3 ms remain, so the next pause is 3 and not 8.
        QThread::msleep(ulong(std::min<qint64>(pause, std::max<qint64>(1, waitMs - waited.elapsed()))));
    }
    // What an older lock file held (a process id, a host name) is nobody's business.
    if (m_locked && info.st_size > 0 && ::ftruncate(m_fd, 0) != 0)
        logLine(QStringLiteral("⚠️ The lock file ") + path + QStringLiteral(" could not be emptied"));
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock. The file itself stays: if it were deleted, one
    // process could hold a lock on the old file while another locks a new one of the same name.
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// The name of the program process `pid` runs: its executable's, else the name it gave itself.
QString programOf(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    const QString executable = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    if (!executable.isEmpty())
        return QFileInfo(executable).fileName();
    // The exe link of another user's process is normally unreadable, while comm can still be read.
    // The kernel shortens that name to 15 characters.
    QFile comm(proc + QStringLiteral("comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readLine(256).trimmed());
    return {};
}

} // namespace

QString lockHolder(const QString& path, qint64 byte)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    // The lock list names a file by device and inode: major and minor in hexadecimal padded to two
    // digits, then the inode in decimal. Major 254, minor 0 and inode 1234 give "fe:00:1234".
    const QByteArray file = QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') + ':' + QByteArray::number(qulonglong(info.st_ino));
    const qint64 self = ::getpid();
    // "1: POSIX  ADVISORY  WRITE 4242 fe:00:1234 120 120"; a waiter's line has "->" after the number.
    for (QByteArray line = locks.readLine(4096); !line.isEmpty(); line = locks.readLine(4096)) {
        // simplified() collapses the padding between columns, so the fields have fixed positions:
        // 3 is the mode, 4 the process, 5 the file, 6 and 7 the first and last byte.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8 || fields.at(1) == "->" || fields.at(3) != "WRITE" || fields.at(5) != file)
            continue;
        bool known = false;
        const qint64 pid = fields.at(4).toLongLong(&known);
        // Locks that belong to an open file description are listed with process -1 and so name
        // nobody.
        if (!known || pid <= 0 || pid == self)
            continue;
        const qint64 start = fields.at(6).toLongLong();
        // Both ends are inclusive: "120 120" covers byte 120 alone. "EOF" means the lock has no
        // upper end.
        const qint64 end = fields.at(7) == "EOF" ? std::numeric_limits<qint64>::max() : fields.at(7).toLongLong();
        if (byte >= 0 && (byte < start || byte > end))
            continue;
        const QString program = programOf(pid);
        return QStringLiteral("%1 (pid %2)").arg(program.isEmpty() ? QStringLiteral("a process") : program).arg(pid);
    }
    return {};
}

FileWriter::FileWriter(const QString& path, const QString& what)
    : m_path(path)
    , m_what(what)
{
}

FileWriter::~FileWriter()
{
    // A write that failed gets one more try here. If that fails as well, its bytes go with the
    // object.
    waitForWrites();
}

FileWriter& FileWriter::of(const QString& path, const QString& what)
{
    // Kept to the end of the process, never destroyed: a service that ends among the statics
    // at exit still waits for its writes here. Whoever writes waits for its writes before it
    // ends (the notification centre does in its destructor).
    static auto* mutex = new std::mutex();
    static auto* writers = new std::map<QString, std::unique_ptr<FileWriter>>();
    const std::lock_guard lock(*mutex);
    // The absolute path is the key, so a relative and an absolute spelling share one writer.
    // Symbolic links are not resolved, and `what` counts only on the call that makes the writer.
    const QString key = QFileInfo(path).absoluteFilePath();
    auto& writer = (*writers)[key];
    if (!writer)
        writer = std::make_unique<FileWriter>(key, what);
    return *writer;
}

void FileWriter::write(const QByteArray& bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = bytes;
        // A queued task has not taken its bytes yet, so it will pick up these. Three calls before
        // it starts lead to one write, of the third call's bytes.
        if (m_queued)
            return;
        m_queued = true;
    }
    m_thread.start([this] { writePending(); });
}

std::optional<QByteArray> FileWriter::pending() const
{
    const std::lock_guard lock(m_mutex);
    return m_pending;
}

void FileWriter::writePending()
{
    // Taken before m_mutex, never while holding it. m_mutex is released during the disk write, so
    // write() and pending() do not wait for the disk.
    const std::lock_guard writing(m_writeMutex);
    QByteArray bytes;
    {
        const std::lock_guard lock(m_mutex);
        // Cleared in the same locked step that copies the bytes: a write() arriving from now on
        // queues a new task, since this one will not see its bytes.
        m_queued = false;
        // A waiting caller may already have written what this task was queued for.
        if (!m_pending)
            return;
        bytes = *m_pending;
    }
    QString error;
    const bool written = writeOwnerOnlyFile(m_path, bytes, &error);
    if (!written)
        logLine(QStringLiteral("⚠️ ") + m_what + QStringLiteral(" could not be written: ") + error);
    const std::lock_guard lock(m_mutex);
    m_error = written ? QString() : error;
    // Bytes given meanwhile are the next write's.
    if (written && m_pending == bytes)
        m_pending.reset();
}

bool FileWriter::waitForWrites(QString* error)
{
    m_thread.waitForDone();
    {
        const std::lock_guard lock(m_mutex);
        if (!m_pending)
            return true;
    }
    // Bytes still pending once the worker is idle usually mean a failed write, so it is tried once
    // more, on the caller's thread.
    writePending();
    const std::lock_guard lock(m_mutex);
    if (error)
        *error = m_error;
    return !m_pending;
}

QString home()
{
    const QString override = qEnvironmentVariable("COFRELO_HOME");
    // The override is the root itself, while the data folder gets "/cofrelo" appended. cleanPath
    // also drops a trailing slash, with which makeOwnerOnlyFolder would take the folder for its
    // own parent.
    if (!override.isEmpty())
        return ensured(QDir::cleanPath(override));
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return ensured(QDir::cleanPath(base + QStringLiteral("/cofrelo")));
}

QString appGroupContainer()
{
    // The "AppGroup" folder in between is created closed to others too, as a missing parent.
    return ensured(home() + QStringLiteral("/AppGroup/") + QLatin1String(appGroupIdentifier));
}

QString applicationSupport()
{
    return ensured(home() + QStringLiteral("/Application Support"));
}

QString preferencesFolder()
{
    if (!qEnvironmentVariable("COFRELO_HOME").isEmpty())
        return ensured(home() + QStringLiteral("/Preferences"));
    return ensured(QDir::cleanPath(configBase() + QStringLiteral("/cofrelo")));
}

QString autostartFolder()
{
    if (!qEnvironmentVariable("COFRELO_HOME").isEmpty())
        return ensured(home() + QStringLiteral("/Autostart"));
    // The desktop's own folder keeps its permissions.
    const QString folder = QDir::cleanPath(configBase() + QStringLiteral("/autostart"));
    // mkpath rather than ensured(), which would narrow a folder that other programs share.
    QDir().mkpath(folder);
    return folder;
}

QString cacheFolder()
{
    if (!qEnvironmentVariable("COFRELO_HOME").isEmpty())
        return ensured(home() + QStringLiteral("/Caches"));
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    return ensured(QDir::cleanPath(base + QStringLiteral("/cofrelo")));
}

QString pickedFilesFolder()
{
    return ensured(cacheFolder() + QStringLiteral("/PickedFiles"));
}

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A runtime folder that is relative, unset, someone else's or open to others is passed over,
    // not repaired.
    if (QDir::isAbsolutePath(runtime) && isOwnerOnlyFolder(QFile::encodeName(runtime)))
        return QDir::cleanPath(runtime);
    // The user id keeps users apart in the shared temporary folder: user 1000 gets
    // "cofrelo-runtime-1000".
    const QString own = QDir::tempPath() + QStringLiteral("/cofrelo-runtime-") + QString::number(::geteuid());
    if (makeOwnerOnlyFolder(own) && isOwnerOnlyFolder(QFile::encodeName(own)))
        return own;
    return ensured(home() + QStringLiteral("/Runtime"));
}

} // namespace AppPaths

/*
 * Keeps one instance per server name and passes a later launch's arguments to it over a local
 * socket. listen() takes an flock on a file beside the socket, then starts the server and a timer
 * that revives it. An accepted connection gathers bytes until a blank line ends the message, which
 * parseMessage checks whole before argumentsReceived is emitted. On the other side sendToRunning
 * filters and encodes the arguments, connects, and waits for the acknowledgement. The lock has to
 * be held before startServer runs, as that unlinks a socket file of this user found at the path.
 */
#include "Platform/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"

namespace {

const QByteArray header = QByteArrayLiteral("cofrelo-handoff 1");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");
// The longest well-formed message is the header line, 16 full lines and the closing newline: 18 +
// 16 * 4097 + 1 = 65571 bytes. This bound, 18 * 4097 = 73746, lies above it, so no valid message
// is refused for its total size.
constexpr qsizetype maximumMessageBytes
    = (SingleInstance::maximumArguments + 2) * (SingleInstance::maximumArgumentLength + 1);

bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// Where the socket file of a name lives (bare names go to the temporary folder, as
// QLocalServer places them).
QByteArray socketPath(const QString& name)
{
    const QString path = QDir::isAbsolutePath(name) ? name : QDir::tempPath() + QLatin1Char('/') + name;
    return QFile::encodeName(path);
}

QByteArray lockPathOf(const QString& name)
{
    return socketPath(name) + ".lock";
}

// Whether an instance holds the lock of `name`. The probe's shared lock is held only for the
// call; a launch that misses the lock because of it tries again (CofreloApp's start).
bool lockIsHeld(const QString& name)
{
    const int fd = ::open(lockPathOf(name).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A shared lock fails with EWOULDBLOCK only while someone holds the exclusive one, so two
    // probes do not mistake each other for an instance. errno is read here because close() may
    // change it.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// The owner of an existing file, or empty when there is none.
std::optional<uid_t> ownerOf(const QByteArray& path)
{
    struct stat info {};
    // lstat looks at the link itself, so a symbolic link counts under its own owner and not its
    // target's.
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return info.st_uid;
}

bool peerIsThisUser(qintptr descriptor)
{
    ucred credentials {};
    socklen_t length = sizeof credentials;
    return descriptor >= 0
        && ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
        && length == sizeof credentials && credentials.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_name(serverName)
{
}

SingleInstance::~SingleInstance()
{
    // The server goes while the lock is still held: closing it removes the socket file, and with
    // the lock already free that could be the file of an instance that has just started.
    delete m_server;
    releaseLock();
}

QString SingleInstance::defaultServerName()
{
    // The zero byte keeps the two parts apart: without it user 1 with folder "0/a" and user 10
    // with "/a" would hash the same text.
    const QByteArray scope = QByteArray::number(qulonglong(::geteuid())) + '\0' + AppPaths::home().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(scope, QCryptographicHash::Sha256).toHex().left(20);
    return AppPaths::runtimeFolder() + QStringLiteral("/cofrelo-") + QString::fromLatin1(digest);
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

// Closing the descriptor drops the flock. The file stays on disk: if it were unlinked, one process
// could hold the old file while another locked a new one of the same name.
void SingleInstance::releaseLock()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

bool SingleInstance::lock()
{
    if (m_lockFd < 0) {
        const QByteArray lockPath = lockPathOf(m_name);
        // Close-on-exec keeps the lock from passing to programs started from here, which would
        // otherwise hold it after this process ends.
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
            logLine(QStringLiteral("⚠️ Single instance: the lock ") + QFile::decodeName(lockPath)
                + QStringLiteral(" cannot be taken or belongs to another user"));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false; // another instance runs
        }
        m_lockFd = fd;
    }
    return true;
}

bool SingleInstance::listen()
{
    if (isListening())
        return true;
    if (!lock())
        return false;
    if (!startServer()) {
        // A lock kept without a server would make later launches wait for an instance that does
        // not listen.
        releaseLock();
        return false;
    }
    if (!m_watchdog) {
        // QLocalServer closes for good when accepting fails (descriptors ran out); listen again.
        m_watchdog = new QTimer(this);
        m_watchdog->setInterval(relistenIntervalMs);
        connect(m_watchdog, &QTimer::timeout, this, [this] {
            // Also when the socket file went away (a cleaner of temporary files): nobody could reach us.
            const auto owner = ownerOf(socketPath(m_name));
            // A failed restart keeps the lock, so the next tick, 500 ms later, tries again.
            // Without the lock the timer does nothing, since the name may belong to another
            // instance by then.
            if (m_lockFd >= 0 && (!isListening() || !owner || *owner != ::geteuid())) {
                logLine(QStringLiteral("⚠️ Single instance: the server stopped; listening again"));
                startServer();
            }
        });
        m_watchdog->start();
    }
    return true;
}

bool SingleInstance::startServer()
{
    // Holding the lock, any socket file of ours is a leftover; one of another user is refused.
    const QByteArray path = socketPath(m_name);
    if (const auto owner = ownerOf(path)) {
        if (*owner != ::geteuid()) {
            logLine(QStringLiteral("⚠️ Single instance: ") + m_name + QStringLiteral(" belongs to another user; refused"));
            return false;
        }
        ::unlink(path.constData());
    }
    // The old server must be gone before the new one listens, because closing it removes the file
    // at this path. Its accepted sockets are its children and die with it, which lowers m_open
    // again.
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(maximumConnections);
    if (!m_server->listen(m_name)) {
        logLine(QStringLiteral("⚠️ Single instance: cannot listen on ") + m_name + QStringLiteral(": ") + m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The test comes before the count, so a refused peer takes no place: with 8 open, a ninth
        // is aborted and m_open stays 8.
        if (m_open >= maximumConnections || !peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        // Counted on destruction, which happens once per socket, whether the peer leaves, the
        // message is refused or the timer fires.
        connect(socket, &QObject::destroyed, this, [this] { --m_open; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // A peer that does not finish its message in time is cut off.
        QTimer::singleShot(idleTimeoutMs, socket, [socket] {
            // The 2000 ms run from the accept, so bytes trickling in do not extend them. The
            // socket is the timer's context, so its earlier destruction cancels the call.
            socket->abort();
            socket->deleteLater();
        });
    }
}

void SingleInstance::onReadyRead(QLocalSocket* socket)
{
    QByteArray buffer = socket->property("handoffBuffer").toByteArray();
    buffer += socket->readAll();
    // Tested before the end is looked for, so a peer that never sends the blank line cannot make
    // the kept buffer grow past the limit.
    if (buffer.size() > maximumMessageBytes) {
        logLine(QStringLiteral("⚠️ Single instance: hand-off too large, ignored"));
        socket->abort();
        return;
    }
    if (!buffer.endsWith("\n\n")) {
        socket->setProperty("handoffBuffer", buffer);
        return;
    }
    socket->setProperty("handoffBuffer", QByteArray());
    const auto arguments = parseMessage(buffer);
    if (!arguments) {
        logLine(QStringLiteral("⚠️ Single instance: malformed hand-off ignored"));
        socket->abort();
        return;
    }
    // The answer leaves before the signal, so the sender does not wait on whatever the signal's
    // receivers do.
    socket->write(acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    emit argumentsReceived(*arguments);
}

std::optional<QStringList> SingleInstance::parseMessage(const QByteArray& bytes)
{
    if (bytes.size() > maximumMessageBytes || !bytes.endsWith("\n\n"))
        return std::nullopt;
    // Cutting the two final newlines leaves just the lines: header, "a", "b" for a message with
    // two arguments, and the header alone for one with none. A blank line in the middle shows up
    // as an empty entry and is refused below.
    QList<QByteArray> lines = bytes.chopped(2).split('\n');
    if (lines.isEmpty() || lines.takeFirst() != header)
        return std::nullopt;
    if (lines.size() > maximumArguments)
        return std::nullopt;
    QStringList arguments;
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.size() > maximumArgumentLength)
            return std::nullopt;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoding runs when the result becomes a QString, so hasError() has its answer only
        // after this line. Stateless makes a sequence cut off at the line's end an error instead
        // of a remainder kept for later.
        const QString text = decoder.decode(line);
        if (decoder.hasError() || hasControlCharacters(text))
            return std::nullopt;
        arguments.append(text);
    }
    return arguments;
}

// Checks nothing itself: an argument with a newline would turn into two, so sendToRunning filters
// them first.
QByteArray SingleInstance::encodeMessage(const QStringList& arguments)
{
    QByteArray bytes = header + '\n';
    for (const QString& argument : arguments)
        bytes += argument.toUtf8() + '\n';
    bytes += '\n';
    return bytes;
}

bool SingleInstance::sendToRunning(const QString& serverName, const QStringList& arguments, int timeoutMs)
{
    QStringList sendable;
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.size() > maximumArgumentLength || hasControlCharacters(argument))
            continue;
        sendable.append(argument);
    }
    if (sendable.size() > maximumArguments)
        sendable = sendable.mid(0, maximumArguments);
    // Links carry account ids: never hand them to a socket of another user.
    if (const auto owner = ownerOf(socketPath(serverName)); owner && *owner != ::geteuid())
        return false;
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Tried again after 20 ms while the lock is held and time is left; with no lock holder the
        // first failure ends the call.
        socket.connectToServer(serverName);
        if (socket.waitForConnected(timeoutMs))
            break;
        // No socket yet, or one left by a crashed instance: an instance holding the lock is
        // starting and listens soon.
        if (waited.elapsed() >= timeoutMs || !lockIsHeld(serverName))
            return false;
        socket.abort();
        QThread::msleep(20);
    }
    // The file's owner was checked by path; this checks the process at the other end, before a
    // byte is written.
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    socket.write(encodeMessage(sendable));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    // The answer may come in pieces, such as "o" and then "k" with its newline. A timeout or a
    // closed connection leaves it short, and the comparison below fails.
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    return answer == acknowledgement;
}

QString SingleInstance::appProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : { here.filePath(QStringLiteral("cofrelo")), here.filePath(QStringLiteral("../cofrelo")) })
        if (QFileInfo(candidate).isFile() && QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    const QString found = QStandardPaths::findExecutable(QStringLiteral("cofrelo"));
    // The bare name is the last resort, so the result is never empty; starting it may then fail.
    return found.isEmpty() ? QStringLiteral("cofrelo") : found;
}

bool SingleInstance::openInApp(const QStringList& arguments)
{
    if (sendToRunning(defaultServerName(), arguments))
        return true;
    if (startApp(arguments))
        return true;
    logLine(QStringLiteral("⚠️ The app could not be started"));
    return false;
}

bool SingleInstance::startApp(const QStringList& arguments)
{
    QProcess app;
    app.setProgram(appProgram());
    app.setArguments(arguments);
    app.setStandardInputFile(QProcess::nullDevice());
    app.setStandardOutputFile(QProcess::nullDevice());
    app.setStandardErrorFile(QProcess::nullDevice());
    return app.startDetached();
}

#include "moc_SingleInstance.cpp"

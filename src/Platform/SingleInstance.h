#pragma once

#include <optional>

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One running app per data folder. The first launch holds a lock beside its socket and
// listens on the socket; a later launch hands its arguments (a "cofrelo://" link, a search
// result) to it and exits. The lock, not the socket, decides who runs: a second instance
// never starts while the first holds it, even when the socket is gone.
//
// Only processes of the same user are served or served to: the socket lives in the user's
// runtime folder, a name or lock file owned by another user is refused, and the peer's user
// id is checked on every connection, on both sides.
//
// Wire format, UTF-8: the line "cofrelo-handoff 1", then one argument per line, then an
// empty line. The receiver answers "ok" once it has read a well-formed message. Anything
// else (another header, more than `maximumArguments` lines, a line longer than
// `maximumArgumentLength`, control characters, invalid UTF-8) is dropped whole. At most
// `maximumConnections` peers are served at once (later ones are closed at once), and a peer
// that has not finished its message within `idleTimeoutMs` is cut off.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int maximumArguments = 16;
    static constexpr int maximumArgumentLength = 4096;
    static constexpr int maximumConnections = 8;
    static constexpr int idleTimeoutMs = 2000;
    // How often a server that stopped listening (for instance when descriptors ran out) is
    // started again.
    static constexpr int relistenIntervalMs = 500;

    // `serverName` is a socket path, or a bare name placed in the temporary folder.
    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket path for the current user and data folder (AppPaths::home()), inside
    // AppPaths::runtimeFolder().
    static QString defaultServerName();

    // Takes the lock and starts listening. False when another instance holds the lock or
    // the name belongs to another user; a socket left behind by a crashed instance is
    // taken over.
    bool listen();
    // Takes only the lock, as listen() does first: from then on a later launch waits for this
    // one to listen instead of starting.
    bool lock();
    bool isListening() const;
    QString serverName() const { return m_name; }
    // Peers being served right now.
    int openConnections() const { return m_open; }

    // Hands `arguments` to the instance listening on `serverName`. True once it has
    // acknowledged them; false when none is listening, it did not answer in time, or it
    // does not run as this user. An instance that holds the lock but does not listen yet (it
    // is starting) is waited for, up to `timeoutMs`.
    static bool sendToRunning(const QString& serverName, const QStringList& arguments, int timeoutMs = 3000);
    // Hands `arguments` to the app running for this data folder, or starts the app with
    // them. False when neither worked.
    static bool openInApp(const QStringList& arguments);
    // Starts the app's program with `arguments`, detached and holding none of this process's
    // standard streams: a reader of our output waits for them to close, and they may close
    // long before the app ends.
    static bool startApp(const QStringList& arguments);
    // The app's program: the one beside this program or one folder up (the build tree keeps
    // the intent host and the widget in folders of their own), else the one on the search path.
    static QString appProgram();

    // Parses one complete message; empty when it is not a well-formed hand-off.
    static std::optional<QStringList> parseMessage(const QByteArray& bytes);
    static QByteArray encodeMessage(const QStringList& arguments);

signals:
    // A later launch handed over its arguments (possibly none: it only asks to be shown).
    void argumentsReceived(const QStringList& arguments);

private:
    bool startServer();
    void releaseLock();
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
    QTimer* m_watchdog = nullptr;
    int m_lockFd = -1;
    int m_open = 0;
};

#pragma once

#include <optional>

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running app per data folder. The first launch listens on a local socket; a later
// launch hands its arguments (a "cofrelo://" link, a search result) to it and exits.
//
// Wire format, UTF-8: the line "cofrelo-handoff 1", then one argument per line, then an
// empty line. The receiver answers "ok" once it has read a well-formed message. Anything
// else (another header, more than `maximumArguments` lines, a line longer than
// `maximumArgumentLength`, control characters, invalid UTF-8) is dropped whole.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int maximumArguments = 16;
    static constexpr int maximumArgumentLength = 4096;

    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name for the current user and data folder (AppPaths::home()).
    static QString defaultServerName();

    // Starts listening. False when another live instance already holds the name; a name
    // left behind by a crashed instance is taken over.
    bool listen();
    bool isListening() const;
    QString serverName() const { return m_name; }

    // Hands `arguments` to the instance listening on `serverName`. True once it has
    // acknowledged them; false when none is listening or it did not answer in time.
    static bool sendToRunning(const QString& serverName, const QStringList& arguments, int timeoutMs = 3000);

    // Parses one complete message; empty when it is not a well-formed hand-off.
    static std::optional<QStringList> parseMessage(const QByteArray& bytes);
    static QByteArray encodeMessage(const QStringList& arguments);

signals:
    // A later launch handed over its arguments (possibly none: it only asks to be shown).
    void argumentsReceived(const QStringList& arguments);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};

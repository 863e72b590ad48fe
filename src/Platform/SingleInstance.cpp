#include "Platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

#include <unistd.h>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"

namespace {

const QByteArray header = QByteArrayLiteral("cofrelo-handoff 1");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");
constexpr qsizetype maximumMessageBytes
    = (SingleInstance::maximumArguments + 2) * (SingleInstance::maximumArgumentLength + 1);
constexpr int readTimeoutMs = 5000;

bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

} // namespace

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_name(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    const QByteArray scope = QByteArray::number(qulonglong(::getuid())) + '\0' + AppPaths::home().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(scope, QCryptographicHash::Sha256).toHex().left(20);
    return QStringLiteral("cofrelo-") + QString::fromLatin1(digest);
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::listen()
{
    if (isListening())
        return true;
    {
        // A live instance answers a connection; a stale socket file does not.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            return false;
        }
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            logLine(QStringLiteral("⚠️ Single instance: cannot listen on ") + m_name + QStringLiteral(": ") + m_server->errorString());
            delete m_server;
            m_server = nullptr;
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // A peer that never finishes its message is cut off.
        QTimer::singleShot(readTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void SingleInstance::onReadyRead(QLocalSocket* socket)
{
    QByteArray buffer = socket->property("handoffBuffer").toByteArray();
    buffer += socket->readAll();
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
    socket->write(acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    emit argumentsReceived(*arguments);
}

std::optional<QStringList> SingleInstance::parseMessage(const QByteArray& bytes)
{
    if (bytes.size() > maximumMessageBytes || !bytes.endsWith("\n\n"))
        return std::nullopt;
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
        const QString text = decoder.decode(line);
        if (decoder.hasError() || hasControlCharacters(text))
            return std::nullopt;
        arguments.append(text);
    }
    return arguments;
}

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
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeMessage(sendable));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    return answer == acknowledgement;
}

#include "moc_SingleInstance.cpp"

/*
 * Answers HTTP requests on the loopback interface, so that network code can be tested without
 * leaving the machine. Each connection gathers its request in dynamic properties of its own socket
 * until it is complete; the request is then recorded and counted, and only after that is a reply
 * chosen. All of this runs in signal handlers, so a test must keep the event loop turning to get
 * an answer.
 */
#include "Support/LocalHttpServer.h"

#include <QTcpSocket>

namespace testing_support {

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, which baseAddress() reads back, so tests running
    // side by side do not collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Moves the socket from m_server to this object, which deletes it at the latest when
            // it goes itself, as for a stalled connection that never closes.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LocalHttpServer::setReply(const QString& path, int status, const QByteArray& body, const QByteArray& contentType)
{
    m_replies.insert(path, Reply { status, body, contentType, Behaviour::answer });
}

void LocalHttpServer::queueReply(const QString& path, const Reply& reply) { m_queued[path].push_back(reply); }

LocalHttpServer::Reply LocalHttpServer::replyFor(const QString& target, const QString& path)
{
    // Both the queue and the fixed reply of the full target come before anything set for the path:
    // a fixed reply for "/v1?x=1" wins over one queued for "/v1".
    for (const QString& key : { target, path }) {
        auto queued = m_queued.find(key);
        if (queued != m_queued.end() && !queued->empty()) {
            Reply reply = queued->front();
            queued->pop_front();
            return reply;
        }
        if (m_replies.contains(key))
            return m_replies.value(key);
    }
    return Reply { 404, "not found", "text/plain", Behaviour::answer };
}

void LocalHttpServer::serve(QTcpSocket* socket)
{
    if (socket->property("served").toBool())
        return;
    // TCP may deliver a request in pieces, so the bytes so far are kept on the socket and parsed
    // again from the start at each read.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request captured;
    const QList<QByteArray> lines = request.left(headerEnd).split('\n');
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        captured.headers.insert(name, line.mid(colon + 1).trimmed());
        if (name == "content-length")
            contentLength = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the length of the blank line's "\r\n\r\n": with headerEnd at 100 and a content
    // length of 20, it waits for 124 bytes.
    if (request.size() - headerEnd - 4 < contentLength)
        return;
    socket->setProperty("served", true);
    const QList<QByteArray> firstLine = lines.first().trimmed().split(' ');
    captured.method = firstLine.value(0);
    captured.target = QString::fromLatin1(firstLine.value(1));
    captured.path = captured.target.section(QLatin1Char('?'), 0, 0);
    captured.body = request.mid(headerEnd + 4, contentLength);
    captured.received = std::chrono::steady_clock::now();
    m_requests.append(captured);
    m_counts[captured.target] += 1;
    // A target without a query equals its path and would otherwise be counted twice.
    if (captured.path != captured.target)
        m_counts[captured.path] += 1;

    const Reply reply = replyFor(captured.target, captured.path);
    if (reply.behaviour == Behaviour::stall)
        return;
    if (reply.behaviour == Behaviour::drop) {
        socket->abort();
        return;
    }
    const QByteArray body = reply.behaviour == Behaviour::truncate ? reply.body.left(reply.body.size() / 2) : reply.body;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    response += "Content-Type: " + reply.contentType + "\r\n";
    // The full size is announced even when truncating: a 10-byte body sends 5 bytes under a length
    // of 10.
    response += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += body;
    socket->write(response);
    // Unlike abort() above, this sends what is still buffered before closing.
    socket->disconnectFromHost();
}

} // namespace testing_support

#pragma once

#include <chrono>
#include <deque>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

namespace testing_support {

// A tiny HTTP/1.1 server on 127.0.0.1 with canned replies per path; every connection gets
// one reply and is closed. Unknown paths answer 404. A reply is looked up by the request
// target ("/v1?x=1") and then by its path alone ("/v1"). Queued replies answer in order
// before the path's fixed reply; they can also stall, cut the body short or drop the
// connection. Every request is kept with its headers and body.
class LocalHttpServer : public QObject {
public:
    enum class Behaviour {
        answer,
        // Reads the request and never answers.
        stall,
        // Announces the whole body, sends half of it and closes.
        truncate,
        // Closes the connection without answering.
        drop,
    };
    struct Reply {
        int status = 404;
        QByteArray body;
        QByteArray contentType = "application/json";
        Behaviour behaviour = Behaviour::answer;
    };
    struct Request {
        QByteArray method;
        QString target;
        QString path;
        // Header names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
        // When the whole request had arrived.
        std::chrono::steady_clock::time_point received;
    };

    LocalHttpServer();

    // "http://127.0.0.1:<port>"
    QString baseAddress() const;
    void setReply(const QString& path, int status, const QByteArray& body,
        const QByteArray& contentType = "application/json");
    void queueReply(const QString& path, const Reply& reply);
    // Requests per target, and per path for targets with a query.
    int requestCount(const QString& path) const { return m_counts.value(path); }
    const QList<Request>& requests() const { return m_requests; }

private:
    void serve(QTcpSocket* socket);
    Reply replyFor(const QString& target, const QString& path);

    QTcpServer m_server;
    QHash<QString, Reply> m_replies;
    QHash<QString, std::deque<Reply>> m_queued;
    QHash<QString, int> m_counts;
    QList<Request> m_requests;
};

} // namespace testing_support

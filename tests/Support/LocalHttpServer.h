#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

namespace testing_support {

// A tiny HTTP/1.1 server on 127.0.0.1 with canned replies per path; every connection gets
// one reply and is closed. Unknown paths answer 404.
class LocalHttpServer : public QObject {
public:
    LocalHttpServer();

    // "http://127.0.0.1:<port>"
    QString baseAddress() const;
    void setReply(const QString& path, int status, const QByteArray& body,
        const QByteArray& contentType = "application/json");
    int requestCount(const QString& path) const { return m_counts.value(path); }

private:
    struct Reply {
        int status = 404;
        QByteArray body;
        QByteArray contentType;
    };
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, Reply> m_replies;
    QHash<QString, int> m_counts;
};

} // namespace testing_support

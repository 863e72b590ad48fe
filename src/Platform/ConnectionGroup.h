#pragma once

#include <QList>
#include <QObject>

// Connections to one source, dropped together when the source is replaced or the owner goes.
class ConnectionGroup {
public:
    ConnectionGroup() = default;
    ConnectionGroup(const ConnectionGroup&) = delete;
    ConnectionGroup& operator=(const ConnectionGroup&) = delete;
    ~ConnectionGroup() { reset(); }

    // Disconnects the held connections and keeps `next` instead.
    void reset(QList<QMetaObject::Connection> next = {})
    {
        for (const QMetaObject::Connection& c : std::as_const(m_connections))
            QObject::disconnect(c);
        m_connections = std::move(next);
    }

private:
    QList<QMetaObject::Connection> m_connections;
};

#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <QLocalSocket>

namespace testing_support {

// Plays the companion watch over a local socket: reports a pairing state, records what the
// phone sends and sends messages, data and user info of its own.
struct WatchPeerState {
    bool paired = true;
    bool installed = true;
    bool reachable = true;
};

class WatchTestPeer : public QObject {
public:
    using State = WatchPeerState;

    explicit WatchTestPeer(State state = {});
    ~WatchTestPeer() override;

    QString socketName() const { return m_server.fullServerName(); }
    bool isConnected() const { return m_client != nullptr; }

    void setState(State state);
    // Returns the reply id to wait for.
    qint64 sendMessage(const QVariantMap& message, bool wantsReply);
    void sendMessageData(const QByteArray& data);
    void sendUserInfo(const QVariantMap& userInfo);
    void sendRawBytes(const QByteArray& bytes);
    void deactivate();

    const QList<QVariantMap>& applicationContexts() const { return m_contexts; }
    const QList<QByteArray>& messageData() const { return m_messageData; }
    bool hasReply(qint64 replyId) const { return m_replies.contains(replyId); }
    QVariantMap reply(qint64 replyId) const { return m_replies.value(replyId); }

private:
    void sendFrame(const QVariantMap& map);
    void readFrames();

    QLocalServer m_server;
    QPointer<QLocalSocket> m_client;
    QByteArray m_buffer;
    State m_state;
    qint64 m_nextReplyId = 1;
    QList<QVariantMap> m_contexts;
    QList<QByteArray> m_messageData;
    QMap<qint64, QVariantMap> m_replies;
};

// Runs the event loop until `condition` holds or `timeoutMs` passes; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
// Runs the event loop for `ms` milliseconds.
void spinFor(int ms);

} // namespace testing_support

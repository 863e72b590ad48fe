/*
 * Stands in for the watch end of the phone's socket link. The phone side connects to a uniquely
 * named local server, and frames then go both ways: the send methods wrap a map with WatchWire and
 * write it, while readFrames sorts what arrives into lists and replies a test can look at.
 * Everything arrives through signals, so a test must run the event loop, with waitUntil or
 * spinFor, before it looks.
 */
#include "Support/WatchTestPeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>
#include <QUuid>

#include "Platform/WatchSession.h"

namespace testing_support {

WatchTestPeer::WatchTestPeer(State state)
    : m_state(state)
{
    // Set before listen, as the option applies when the socket is created.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(QStringLiteral("cofrelo-watch-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections; the last one taken becomes the
        // client.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            m_client = socket;
            connect(socket, &QLocalSocket::readyRead, this, [this] { readFrames(); });
        }
    });
}

WatchTestPeer::~WatchTestPeer()
{
    if (m_client)
        m_client->abort();
    m_server.close();
}

void WatchTestPeer::setState(State state)
{
    // Kept even when nobody is connected: the frame is then dropped, but the phone's hello fetches
    // the stored state.
    m_state = state;
    sendFrame({ { "kind", "state" }, { "paired", state.paired }, { "installed", state.installed }, { "reachable", state.reachable } });
}

qint64 WatchTestPeer::sendMessage(const QVariantMap& message, bool wantsReply)
{
    QVariantMap frame { { "kind", "message" }, { "message", message } };
    // An id is used up either way. After a first message without a reply, the second call returns
    // 2, and only an id sent in the frame can be matched to an answer.
    const qint64 id = m_nextReplyId++;
    if (wantsReply)
        frame.insert("replyId", id);
    sendFrame(frame);
    return id;
}

void WatchTestPeer::sendMessageData(const QByteArray& data) { sendFrame({ { "kind", "messageData" }, { "data", data } }); }

void WatchTestPeer::sendUserInfo(const QVariantMap& userInfo) { sendFrame({ { "kind", "userInfo" }, { "userInfo", userInfo } }); }

void WatchTestPeer::deactivate() { sendFrame({ { "kind", "deactivate" } }); }

// Bytes go out unframed, so a test can send broken or partial frames. Without a client they are
// dropped silently.
void WatchTestPeer::sendRawBytes(const QByteArray& bytes)
{
    if (m_client) {
        m_client->write(bytes);
        m_client->flush();
    }
}

void WatchTestPeer::sendFrame(const QVariantMap& map) { sendRawBytes(WatchWire::frame(map)); }

void WatchTestPeer::readFrames()
{
    if (!m_client)
        return;
    // A read may end inside a frame or hold several, so leftover bytes stay in the buffer for the
    // next one.
    m_buffer += m_client->readAll();
    QVariantMap map;
    QString error;
    while (WatchWire::takeFrame(m_buffer, map, &error)) {
        const QString kind = map.value("kind").toString();
        if (kind == "hello")
            setState(m_state);
        else if (kind == "applicationContext")
            m_contexts.append(map.value("context").toMap());
        else if (kind == "messageData")
            m_messageData.append(map.value("data").toByteArray());
        else if (kind == "reply")
            m_replies.insert(map.value("replyId").toLongLong(), map.value("reply").toMap());
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Returns early when no events wait; the short sleep then keeps the loop from taking a
        // whole processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Runs its full time with no early end, which suits checking that something does not happen.
void spinFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

} // namespace testing_support

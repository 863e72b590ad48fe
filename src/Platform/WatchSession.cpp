/*
 * Carries dictionaries between the app and a watch peer over a local socket, each as a
 * length-prefixed frame. The session's public methods run on the caller's thread and post their
 * work to a link object on a thread of its own, which alone touches the socket. Incoming frames
 * are split, told apart by their "kind" and passed to the delegate on that link thread, so a
 * delegate must expect calls off its own thread. Pairing and reachability come from the peer's
 * "state" frame and are cleared when the link drops.
 */
#include "Platform/WatchSession.h"

#include <QDataStream>
#include <QIODevice>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QtEndian>

#include "Platform/Log.h"
#include "Platform/MemoryAdvice.h"

namespace WatchWire {

// The body length goes first as four big-endian bytes: a 258-byte body starts with 00 00 01 02,
// and the frame is 262 bytes long.
QByteArray frame(const QVariantMap& map)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        // Must match the version set in takeFrame(), and the peer's: the encoding of a map depends
        // on it.
        out.setVersion(QDataStream::Qt_6_4);
        out << map;
    }
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), bytes.data());
    return bytes + body;
}

// Takes one frame off the front of `buffer`. False with `error` untouched means more bytes are
// needed; false with `error` set means the stream cannot be followed further. `out` is written
// only on success.
bool takeFrame(QByteArray& buffer, QVariantMap& out, QString* error)
{
    if (buffer.size() < 4)
        return false;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    // Checked before waiting for the body; otherwise a huge announced length would let the buffer
    // grow while the rest is awaited.
    if (size > maxFrameSize) {
        if (error)
            *error = QStringLiteral("frame of %1 bytes exceeds the limit").arg(size);
        return false;
    }
    // With a 10-byte body, 13 buffered bytes are left as they are; of 20, the first 14 are taken
    // and 6 stay for the next call.
    if (quint64(buffer.size()) < 4ull + size)
        return false;
    const QByteArray body = buffer.mid(4, qsizetype(size));
    buffer.remove(0, 4 + qsizetype(size));
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_4);
    QVariantMap map;
    in >> map;
    // Bytes left over after the map count as malformed too.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        if (error)
            *error = QStringLiteral("malformed frame");
        return false;
    }
    out = map;
    return true;
}

} // namespace WatchWire

// Lives on the session's thread and owns the socket to the peer.
class WatchLink : public QObject {
public:
    explicit WatchLink(WatchSession* session) : m_session(session) {}

    void activate()
    {
        // Without a peer name there is nothing to connect to: activation completes at once and no
        // socket is made.
        if (m_session->m_peerName.isEmpty()) {
            completeActivation();
            return;
        }
        // Made here rather than in the constructor, because this runs on the link's thread and the
        // socket must belong to it.
        if (!m_socket) {
            m_socket = new QLocalSocket(this);
            connect(m_socket, &QLocalSocket::connected, this, [this] { send({ { QStringLiteral("kind"), QStringLiteral("hello") } }); });
            connect(m_socket, &QLocalSocket::readyRead, this, [this] { readFrames(); });
            // A failed connection reports an error without ever disconnecting, while a dropped one
            // may report both; lostPeer() can run twice without harm.
            connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) { lostPeer(); });
            connect(m_socket, &QLocalSocket::disconnected, this, [this] { lostPeer(); });
        }
        if (m_socket->state() == QLocalSocket::UnconnectedState)
            m_socket->connectToServer(m_session->m_peerName);
    }

    void send(const QVariantMap& map)
    {
        if (m_socket && m_socket->state() == QLocalSocket::ConnectedState)
            m_socket->write(WatchWire::frame(map));
    }

    // `errorHandler` runs on the link's thread, and only on failure; a write the socket accepts is
    // not confirmed.
    void sendMessageData(const QByteArray& data, const std::function<void(const QString&)>& errorHandler)
    {
        if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState || !m_session->isReachable()) {
            if (errorHandler)
                errorHandler(QStringLiteral("The watch is not reachable."));
            return;
        }
        if (m_socket->write(WatchWire::frame({ { QStringLiteral("kind"), QStringLiteral("messageData") }, { QStringLiteral("data"), data } })) < 0
            && errorHandler)
            errorHandler(m_socket->errorString());
    }

private:
    // Calls `call` with the delegate, if any, holding it until the call returns.
    template<class Call>
    void withDelegate(Call call)
    {
        // Held during the callback, so setDelegate() on another thread waits until the callback
        // has returned.
        const std::lock_guard lock(m_session->m_delegateMutex);
        if (WatchSessionDelegate* d = m_session->m_delegate.load())
            call(*d);
    }

    void completeActivation()
    {
        // One completion per activation: later "state" frames or a lost peer change the flags
        // without telling the delegate again.
        if (m_activated)
            return;
        m_activated = true;
        m_session->m_state = WatchActivationState::Activated;
        withDelegate([this](WatchSessionDelegate& d) { d.activationDidComplete(*m_session, WatchActivationState::Activated, QString()); });
    }

    void lostPeer()
    {
        m_session->m_paired = false;
        m_session->m_installed = false;
        m_session->m_reachable = false;
        // A peer that cannot be reached means no watch; activation still completes.
        completeActivation();
    }

    void readFrames()
    {
        // One read may bring part of a frame or several; the loop handles every whole one and
        // keeps the rest for the next read.
        m_buffer += m_socket->readAll();
        for (;;) {
            QVariantMap map;
            QString error;
            if (!WatchWire::takeFrame(m_buffer, map, &error)) {
                if (!error.isEmpty()) {
                    logLine(QStringLiteral("⚠️ Watch link: ") + error + QStringLiteral("; closing the link"));
                    // After a bad frame no later frame boundary can be relied on, so the remaining
                    // bytes go with the connection.
                    m_buffer.clear();
                    m_socket->abort();
                }
                return;
            }
            handle(map);
        }
    }

    void handle(const QVariantMap& map)
    {
        const QString kind = map.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("state")) {
            // The flags are set before activation completes, so the delegate already finds them
            // current in its callback.
            m_session->m_paired = map.value(QStringLiteral("paired")).toBool();
            m_session->m_installed = map.value(QStringLiteral("installed")).toBool();
            m_session->m_reachable = map.value(QStringLiteral("reachable")).toBool();
            completeActivation();
        } else if (kind == QLatin1String("message")) {
            const QVariantMap message = map.value(QStringLiteral("message")).toMap();
            if (map.contains(QStringLiteral("replyId"))) {
                const qint64 replyId = map.value(QStringLiteral("replyId")).toLongLong();
                QPointer<WatchLink> self(this);
                // Shared by all copies of the reply function: the first call sends the reply, any
                // further one is ignored, whichever threads they come from.
                auto replied = std::make_shared<std::atomic<bool>>(false);
                withDelegate([&](WatchSessionDelegate& d) {
                    d.didReceiveMessageWithReply(*m_session, message, [self, replyId, replied](const QVariantMap& reply) {
                        if (replied->exchange(true) || !self)
                            return;
                        // The delegate may reply later and from another thread; the write has to
                        // happen on the link's thread.
                        QMetaObject::invokeMethod(self.data(), [self, replyId, reply] {
                        if (self)
                            self->send({ { QStringLiteral("kind"), QStringLiteral("reply") }, { QStringLiteral("replyId"), replyId },
                                { QStringLiteral("reply"), reply } });
                    }, Qt::QueuedConnection);
                    });
                });
            } else {
                withDelegate([&](WatchSessionDelegate& d) { d.didReceiveMessage(*m_session, message); });
            }
        } else if (kind == QLatin1String("messageData")) {
            withDelegate([&](WatchSessionDelegate& d) { d.didReceiveMessageData(*m_session, map.value(QStringLiteral("data")).toByteArray()); });
        } else if (kind == QLatin1String("userInfo")) {
            withDelegate([&](WatchSessionDelegate& d) { d.didReceiveUserInfo(*m_session, map.value(QStringLiteral("userInfo")).toMap()); });
        } else if (kind == QLatin1String("deactivate")) {
            m_session->m_state = WatchActivationState::Inactive;
            withDelegate([this](WatchSessionDelegate& d) { d.sessionDidBecomeInactive(*m_session); });
            m_session->m_state = WatchActivationState::NotActivated;
            // Lets the next "state" frame or activate() complete an activation again.
            m_activated = false;
            withDelegate([this](WatchSessionDelegate& d) { d.sessionDidDeactivate(*m_session); });
        }
    }

    WatchSession* m_session;
    QLocalSocket* m_socket = nullptr;
    QByteArray m_buffer;
    bool m_activated = false;
};

bool WatchSession::isSupported() { return true; }

// Created on first use and never destroyed. With the variable unset the peer name is empty, and
// the session activates with no watch.
WatchSession& WatchSession::defaultSession()
{
    static WatchSession* session = new WatchSession(qEnvironmentVariable("COFRELO_WATCH_PEER"));
    return *session;
}

// The link has no parent, since an object with one cannot be moved to another thread. It is
// deleted as its thread finishes.
WatchSession::WatchSession(const QString& peerName, QObject* parent)
    : QObject(parent)
    , m_peerName(peerName)
    , m_thread(new QThread)
    , m_link(new WatchLink(this))
{
    m_thread->setObjectName(QStringLiteral("WatchSession"));
    m_link->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_link, &QObject::deleteLater);
    startLink();
}

// Called again before each post to the link, so a start put off for lack of room is retried then.
// A finished thread is not restarted, as its link is gone.
void WatchSession::startLink()
{
    // A thread started without the room for it ends the process as it sets itself up: until
    // there is room, what is sent waits for the link in its queue.
    if (!m_thread->isRunning() && !m_thread->isFinished() && MemoryAdvice::roomForThreads(1, MemoryAdvice::threadStackBytes))
        m_thread->start();
}

WatchSession::~WatchSession()
{
    // Comes first: it waits out a running callback and keeps further ones from the delegate while
    // the thread winds down.
    setDelegate(nullptr);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void WatchSession::setDelegate(WatchSessionDelegate* delegate)
{
    const std::lock_guard lock(m_delegateMutex);
    m_delegate = delegate;
}

WatchSessionDelegate* WatchSession::delegate() const { return m_delegate.load(); }

void WatchSession::activate()
{
    startLink();
    QMetaObject::invokeMethod(m_link, [link = m_link] { link->activate(); }, Qt::QueuedConnection);
}

// True means the context was kept and queued for the link, not that the watch received it. A
// refused update leaves the previously kept context in place.
bool WatchSession::updateApplicationContext(const QVariantMap& context, QString* error)
{
    if (activationState() != WatchActivationState::Activated) {
        if (error)
            *error = QStringLiteral("The session is not activated.");
        return false;
    }
    if (!isPaired()) {
        if (error)
            *error = QStringLiteral("No watch is paired.");
        return false;
    }
    {
        std::lock_guard lock(m_contextMutex);
        m_context = context;
    }
    startLink();
    QMetaObject::invokeMethod(m_link, [link = m_link, context] {
        link->send({ { QStringLiteral("kind"), QStringLiteral("applicationContext") }, { QStringLiteral("context"), context } });
    }, Qt::QueuedConnection);
    return true;
}

QVariantMap WatchSession::applicationContext() const
{
    std::lock_guard lock(m_contextMutex);
    return m_context;
}

// Returns at once; not being connected or reachable is found out on the link's thread and told to
// `errorHandler` there.
void WatchSession::sendMessageData(const QByteArray& data, std::function<void(const QString&)> errorHandler)
{
    startLink();
    QMetaObject::invokeMethod(m_link, [link = m_link, data, errorHandler = std::move(errorHandler)] {
        link->sendMessageData(data, errorHandler);
    }, Qt::QueuedConnection);
}

#include "moc_WatchSession.cpp"

#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QThread;
class WatchSession;
class WatchLink;

enum class WatchActivationState { NotActivated, Inactive, Activated };

// Receives what the watch sends. The session calls these on its own thread, never on the
// main thread; a receiver moves any real work to the main thread itself.
class WatchSessionDelegate {
public:
    using ReplyHandler = std::function<void(const QVariantMap&)>;
    virtual ~WatchSessionDelegate() = default;

    virtual void activationDidComplete(WatchSession& session, WatchActivationState state, const QString& error) = 0;
    virtual void sessionDidBecomeInactive(WatchSession& session) = 0;
    virtual void sessionDidDeactivate(WatchSession& session) = 0;
    // A message that waits for exactly one reply (the handler may be called from any thread).
    virtual void didReceiveMessageWithReply(WatchSession& session, const QVariantMap& message, ReplyHandler reply) = 0;
    virtual void didReceiveMessage(WatchSession& session, const QVariantMap& message) = 0;
    virtual void didReceiveMessageData(WatchSession& session, const QByteArray& data) = 0;
    virtual void didReceiveUserInfo(WatchSession& session, const QVariantMap& userInfo) = 0;
};

// The link to a companion watch. There is no watch on this system: the default session
// activates and reports no paired watch. When COFRELO_WATCH_PEER names a local socket, the
// session talks to whatever listens there (the tests' watch peer) with the frames of
// `WatchWire`.
class WatchSession : public QObject {
    Q_OBJECT
public:
    static bool isSupported();
    // The process's session (created on first use; peer from COFRELO_WATCH_PEER).
    static WatchSession& defaultSession();

    // An empty peer name means no watch.
    explicit WatchSession(const QString& peerName = {}, QObject* parent = nullptr);
    ~WatchSession() override;

    // Not owned. Returns once no call into the delegate it replaces is under way, so that
    // delegate may go at once.
    void setDelegate(WatchSessionDelegate* delegate);
    WatchSessionDelegate* delegate() const;
    void activate();

    WatchActivationState activationState() const { return m_state.load(); }
    bool isPaired() const { return m_paired.load(); }
    bool isWatchAppInstalled() const { return m_installed.load(); }
    bool isReachable() const { return m_reachable.load(); }

    // Hands the latest context to the watch. False with a reason when the session is not
    // activated or no watch is paired.
    bool updateApplicationContext(const QVariantMap& context, QString* error = nullptr);
    QVariantMap applicationContext() const;
    // Sends bytes to a reachable watch; the error handler runs (on any thread) when it fails.
    void sendMessageData(const QByteArray& data, std::function<void(const QString&)> errorHandler = {});

private:
    friend class WatchLink;
    void startLink();
    QString m_peerName;
    QThread* m_thread = nullptr;
    WatchLink* m_link = nullptr;
    std::atomic<WatchSessionDelegate*> m_delegate { nullptr };
    // Held by the link's thread while it calls the delegate (a delegate may set another).
    std::recursive_mutex m_delegateMutex;
    std::atomic<WatchActivationState> m_state { WatchActivationState::NotActivated };
    std::atomic<bool> m_paired { false };
    std::atomic<bool> m_installed { false };
    std::atomic<bool> m_reachable { false };
    mutable std::mutex m_contextMutex;
    QVariantMap m_context;
};

// Frames on the local socket: a 32-bit big-endian length, then a QDataStream-encoded map
// whose "kind" says what it is ("hello", "state", "applicationContext", "messageData",
// "message", "reply", "userInfo", "deactivate").
namespace WatchWire {
inline constexpr quint32 maxFrameSize = 32u * 1024u * 1024u;
QByteArray frame(const QVariantMap& map);
// Takes one complete frame from the front of `buffer`. False when none is complete yet;
// sets `error` (and returns false) when the stream is not a valid frame sequence.
bool takeFrame(QByteArray& buffer, QVariantMap& out, QString* error);
} // namespace WatchWire

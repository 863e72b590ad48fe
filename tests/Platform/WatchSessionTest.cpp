/*
 * Exercises a WatchSession with no watch, with a delegate removed in mid-callback and with a test
 * peer on a local socket, then checks the wire framing by itself. Callbacks arrive on the
 * session's own thread, so a recording delegate stores what it saw and the test body polls it with
 * waitUntil before asserting. In the peer test, traffic runs both ways: session calls show up in
 * the peer's lists, and peer calls show up in the delegate.
 */
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "Platform/WatchSession.h"
#include "Support/WatchTestPeer.h"

using testing_support::waitUntil;
using testing_support::WatchTestPeer;

namespace {

// Shared between the session's thread, which writes, and the test thread, which reads. The plain
// lastData and lastUserInfo are assigned before the atomic received is incremented, so a test that
// has seen the new count can read them; incrementing first would let it read a value still being
// written.
struct RecordingDelegate : WatchSessionDelegate {
    std::atomic<int> activations { 0 };
    std::atomic<int> deactivations { 0 };
    std::atomic<bool> offMainThread { true };
    QVariantMap lastUserInfo;
    QByteArray lastData;
    std::atomic<int> received { 0 };

    // Latches: the flag starts true, and a single callback on the main thread turns it false for
    // good, so one check late in a test covers the callbacks noted before it.
    void note() { offMainThread = offMainThread && QThread::currentThread() != QCoreApplication::instance()->thread(); }
    void activationDidComplete(WatchSession&, WatchActivationState, const QString&) override { note(); ++activations; }
    void sessionDidBecomeInactive(WatchSession&) override { note(); }
    // Reactivates from inside the callback, so activations can rise again after a deactivation; a
    // wait for activations == 1 belongs before that point.
    void sessionDidDeactivate(WatchSession& s) override { note(); ++deactivations; s.activate(); }
    void didReceiveMessageWithReply(WatchSession&, const QVariantMap& m, ReplyHandler reply) override
    {
        note();
        reply({ { "echo", m.value("type") } });
        // A second call on the same handler, with a different value, so the peer's stored reply
        // shows which one was sent.
        reply({ { "echo", "twice" } });
    }
    void didReceiveMessage(WatchSession&, const QVariantMap&) override { note(); ++received; }
    void didReceiveMessageData(WatchSession&, const QByteArray& d) override { note(); lastData = d; ++received; }
    void didReceiveUserInfo(WatchSession&, const QVariantMap& u) override { note(); lastUserInfo = u; ++received; }
};

} // namespace

TEST(WatchSession, WithoutAWatchItActivatesAndReportsNoPairedWatch)
{
    WatchSession session;
    RecordingDelegate delegate;
    session.setDelegate(&delegate);
    session.activate();
    ASSERT_TRUE(waitUntil([&] { return delegate.activations == 1; }));
    EXPECT_EQ(session.activationState(), WatchActivationState::Activated);
    EXPECT_FALSE(session.isPaired());
    EXPECT_FALSE(session.isReachable());
    QString error;
    EXPECT_FALSE(session.updateApplicationContext({ { "a", 1 } }, &error));
    EXPECT_FALSE(error.isEmpty());
    std::atomic<bool> failed { false };
    // The second argument is the failure callback; with no watch to reach, the error arrives
    // through it and has to be waited for.
    session.sendMessageData("x", [&](const QString&) { failed = true; });
    EXPECT_TRUE(waitUntil([&] { return failed.load(); }));
}

// A delegate taken off the session may go at once: taking it off waits for a call into it that
// the link's thread has under way.
TEST(WatchSession, ADelegateTakenOffIsCalledNoMore)
{
    struct SlowDelegate : RecordingDelegate {
        std::atomic<bool> entered { false };
        std::atomic<bool> left { false };
        void activationDidComplete(WatchSession&, WatchActivationState, const QString&) override
        {
            entered = true;
            // Holds the callback open so that setDelegate(nullptr) runs while it is still in
            // progress. Since left is set after the sleep, finding it true straight afterwards
            // shows that the call waited.
            QThread::msleep(300);
            left = true;
        }
    };
    WatchSession session;
    auto delegate = std::make_unique<SlowDelegate>();
    session.setDelegate(delegate.get());
    session.activate();
    ASSERT_TRUE(waitUntil([&] { return delegate->entered.load(); }));
    session.setDelegate(nullptr);
    EXPECT_TRUE(delegate->left) << "the delegate was taken off while the session was still calling it";
    delegate.reset();
}

TEST(WatchSession, TalksToAPeerOverALocalSocket)
{
    // Declared before the session, which needs its socket name, and so destroyed after it.
    WatchTestPeer peer({ true, true, true });
    WatchSession session(peer.socketName());
    RecordingDelegate delegate;
    session.setDelegate(&delegate);
    session.activate();
    ASSERT_TRUE(waitUntil([&] { return delegate.activations == 1 && session.isPaired(); }));
    EXPECT_TRUE(session.isWatchAppInstalled());
    EXPECT_TRUE(session.isReachable());

    EXPECT_TRUE(session.updateApplicationContext({ { "payload", QByteArray("{}") } }));
    session.sendMessageData("bytes");
    ASSERT_TRUE(waitUntil([&] { return peer.applicationContexts().size() == 1 && peer.messageData().size() == 1; }));
    EXPECT_EQ(peer.applicationContexts()[0].value("payload").toByteArray(), QByteArray("{}"));
    EXPECT_EQ(peer.messageData()[0], QByteArray("bytes"));

    const qint64 id = peer.sendMessage({ { "type", "request_sync" } }, true);
    ASSERT_TRUE(waitUntil([&] { return peer.hasReply(id); }));
    EXPECT_EQ(peer.reply(id).value("echo").toString(), "request_sync") << "only the first reply goes out";

    peer.sendMessageData("cmd");
    peer.sendUserInfo({ { "action", QByteArray("a") } });
    // Counts the data and the user info, 1 + 1 = 2; the earlier request_sync went to the reply
    // overload, which leaves received alone.
    ASSERT_TRUE(waitUntil([&] { return delegate.received == 2; }));
    EXPECT_EQ(delegate.lastData, QByteArray("cmd"));
    // Compares the stored type because toByteArray() would also convert a string and hide a type
    // lost on the way.
    EXPECT_EQ(delegate.lastUserInfo.value("action").typeId(), QMetaType::QByteArray);

    peer.deactivate();
    ASSERT_TRUE(waitUntil([&] { return delegate.deactivations == 1; }));
    EXPECT_TRUE(delegate.offMainThread) << "callbacks come on the session's own thread";

    // Drops just the third flag: reachability goes while pairing stays.
    peer.setState({ true, true, false });
    ASSERT_TRUE(waitUntil([&] { return !session.isReachable(); }));
    EXPECT_TRUE(session.isPaired());
}

TEST(WatchSession, WireRejectsOversizedAndMalformedFrames)
{
    QByteArray buffer = WatchWire::frame({ { "kind", "hello" } });
    QVariantMap map;
    QString error;
    // Copied before the full buffer is parsed, since a successful takeFrame removes the frame's
    // bytes from its buffer.
    QByteArray partial = buffer.left(buffer.size() - 1);
    EXPECT_FALSE(WatchWire::takeFrame(partial, map, &error));
    EXPECT_TRUE(error.isEmpty()) << "an incomplete frame waits for more bytes";
    EXPECT_TRUE(WatchWire::takeFrame(buffer, map, &error));
    EXPECT_EQ(map.value("kind").toString(), "hello");
    EXPECT_TRUE(buffer.isEmpty());

    QByteArray huge("\xff\xff\xff\xff", 4);
    EXPECT_FALSE(WatchWire::takeFrame(huge, map, &error));
    EXPECT_FALSE(error.isEmpty());

    // Still holds the message from the oversized frame, which would satisfy the last check by
    // itself.
    error.clear();
    // The explicit size of 7 (4 + 3) keeps the leading zero bytes; without it the array would end
    // at the first one and be empty.
    QByteArray junk("\x00\x00\x00\x03" "abc", 7);
    EXPECT_FALSE(WatchWire::takeFrame(junk, map, &error));
    EXPECT_FALSE(error.isEmpty());
}

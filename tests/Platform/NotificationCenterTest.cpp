#include <optional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include "Platform/NotificationCenter.h"

TEST(NotificationCenter, DeliversByNameWithObjectAndUserInfo)
{
    NotificationCenter center;
    QStringList seen;
    auto token = center.addObserver(QStringLiteral("OpenAccountFromWidget"), [&](const Notification& n) {
        seen << n.name + QLatin1Char(':') + n.object.toString() + QLatin1Char(':') + n.userInfo.value(QStringLiteral("id")).toString();
    });
    auto all = center.addObserver(QString(), [&](const Notification& n) { seen << QStringLiteral("any:") + n.name; });

    center.post(QStringLiteral("OpenAccountFromWidget"), QStringLiteral("obj"), { { QStringLiteral("id"), QStringLiteral("A1") } });
    center.post(QStringLiteral("ResetDashboardToRoot"));

    EXPECT_EQ(seen, (QStringList { QStringLiteral("OpenAccountFromWidget:obj:A1"), QStringLiteral("any:OpenAccountFromWidget"),
                        QStringLiteral("any:ResetDashboardToRoot") }));
}

TEST(NotificationCenter, TokensEndObservation)
{
    NotificationCenter center;
    int calls = 0;
    {
        auto token = center.addObserver(QStringLiteral("X"), [&](const Notification&) { ++calls; });
        center.post(QStringLiteral("X"));
        ObserverToken moved = std::move(token);
        // The moved-from token is what is checked: it no longer ends the observation.
        EXPECT_FALSE(token.isActive()); // NOLINT(bugprone-use-after-move)
        center.post(QStringLiteral("X"));
    }
    center.post(QStringLiteral("X"));
    EXPECT_EQ(calls, 2);

    // A handler may remove another observer during delivery; the removed one is not called.
    ObserverToken second;
    auto first = center.addObserver(QStringLiteral("Y"), [&](const Notification&) { second.reset(); });
    second = center.addObserver(QStringLiteral("Y"), [&](const Notification&) { ++calls; });
    center.post(QStringLiteral("Y"));
    EXPECT_EQ(calls, 2);
}

TEST(NotificationCenter, PostsFromOtherThreadsArriveOnTheMainThread)
{
    NotificationCenter center;
    QThread* deliveredOn = nullptr;
    bool delivered = false;
    auto token = center.addObserver(QStringLiteral("AIChatResponseReceived"), [&](const Notification&) {
        deliveredOn = QThread::currentThread();
        delivered = true;
    });
    std::unique_ptr<QThread> worker(QThread::create([&] { center.post(QStringLiteral("AIChatResponseReceived")); }));
    worker->start();
    worker->wait();
    EXPECT_FALSE(delivered); // queued until the main loop runs
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

// A centre is no longer the process's: a token may outlive it. Here a new centre takes the old
// one's place in memory, so a token still pointing at the old one would reach the new one.
TEST(NotificationCenter, ATokenOutlivingItsCentreDoesNothing)
{
    std::optional<NotificationCenter> center(std::in_place);
    ObserverToken reset = center->addObserver(QStringLiteral("X"), [](const Notification&) {});
    auto destroyed = std::make_unique<ObserverToken>(center->addObserver(QStringLiteral("X"), [](const Notification&) {}));
    center.reset();
    center.emplace();
    int calls = 0;
    auto first = center->addObserver(QStringLiteral("X"), [&](const Notification&) { ++calls; });
    auto second = center->addObserver(QStringLiteral("X"), [&](const Notification&) { ++calls; });

    reset.reset();
    destroyed.reset();
    EXPECT_FALSE(reset.isActive());
    center->post(QStringLiteral("X"));
    EXPECT_EQ(calls, 2) << "the new centre's observers are untouched";
}

// A post from another thread and a delayed post wait for the main loop; a centre gone by then
// delivers neither, and nothing reaches the centre that took its place.
TEST(NotificationCenter, DeferredPostsEndWithTheirCentre)
{
    std::optional<NotificationCenter> center(std::in_place);
    center->postLater(0, { QStringLiteral("X"), {}, {} });
    std::unique_ptr<QThread> worker(QThread::create([&] { center->post(QStringLiteral("X")); }));
    worker->start();
    worker->wait();
    center.reset();
    center.emplace();
    int calls = 0;
    auto token = center->addObserver(QStringLiteral("X"), [&](const Notification&) { ++calls; });
    QTest::qWait(50);
    EXPECT_EQ(calls, 0);

    // While it lives, a delayed post arrives after its delay.
    center->postLater(20, { QStringLiteral("X"), {}, {} });
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 2000));
}

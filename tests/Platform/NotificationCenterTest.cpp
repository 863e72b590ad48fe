#include <gtest/gtest.h>

#include <QCoreApplication>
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
        EXPECT_FALSE(token.isActive());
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

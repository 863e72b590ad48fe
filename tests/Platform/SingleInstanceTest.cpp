#include <future>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>

#include "Platform/SingleInstance.h"

namespace {

QString uniqueName()
{
    return QStringLiteral("cofrelo-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Runs `work` on another thread while this thread keeps serving events.
template <typename T>
T whileServing(std::function<T()> work)
{
    auto future = std::async(std::launch::async, std::move(work));
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return future.get();
}

QByteArray sendRaw(const QString& name, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(2000))
        return "no connection";
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    QByteArray answer;
    while (socket.waitForReadyRead(1000))
        answer += socket.readAll();
    return answer;
}

} // namespace

TEST(SingleInstance, SecondInstanceHandsItsArgumentsToTheFirst)
{
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    SingleInstance second(name);
    EXPECT_FALSE(second.listen()) << "a live instance holds the name";

    QSignalSpy spy(&first, &SingleInstance::argumentsReceived);
    const QStringList args { QStringLiteral("cofrelo://overview?filter=accrual"), QStringLiteral("--search-item"), QStringLiteral("acc_x ñ") };
    const bool sent = whileServing<bool>([&] { return SingleInstance::sendToRunning(name, args); });
    EXPECT_TRUE(sent);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(), args);

    // A launch without arguments only asks to be shown.
    const bool bare = whileServing<bool>([&] { return SingleInstance::sendToRunning(name, {}); });
    EXPECT_TRUE(bare);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(1).at(0).toStringList().isEmpty());
}

TEST(SingleInstance, NobodyListeningMeansTheLaunchRunsItself)
{
    EXPECT_FALSE(SingleInstance::sendToRunning(uniqueName(), { QStringLiteral("cofrelo://budgets") }, 300));
}

TEST(SingleInstance, StaleNameOfACrashedInstanceIsTakenOver)
{
    const QString name = uniqueName();
    {
        SingleInstance crashed(name);
        ASSERT_TRUE(crashed.listen());
    }
    SingleInstance next(name);
    EXPECT_TRUE(next.listen());
}

TEST(SingleInstance, MalformedHandOffsAreDroppedWhole)
{
    const QString name = uniqueName();
    SingleInstance server(name);
    ASSERT_TRUE(server.listen());
    QSignalSpy spy(&server, &SingleInstance::argumentsReceived);

    QByteArray tooMany = "cofrelo-handoff 1\n";
    for (int i = 0; i <= SingleInstance::maximumArguments; ++i)
        tooMany += "cofrelo://budgets\n";
    tooMany += "\n";
    const QList<QByteArray> bad {
        "hello\ncofrelo://budgets\n\n",
        "cofrelo-handoff 2\ncofrelo://budgets\n\n",
        "cofrelo-handoff 1\ncofrelo://bud\xff\xfegets\n\n",
        "cofrelo-handoff 1\ncofrelo://bud\x01gets\n\n",
        "cofrelo-handoff 1\n" + QByteArray(SingleInstance::maximumArgumentLength + 1, 'a') + "\n\n",
        tooMany,
        QByteArray(200000, 'x') + "\n\n",
    };
    for (const QByteArray& bytes : bad) {
        const QByteArray answer = whileServing<QByteArray>([&] { return sendRaw(name, bytes); });
        EXPECT_NE(answer, "ok\n") << bytes.left(40).toStdString();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);

    EXPECT_EQ(SingleInstance::parseMessage(SingleInstance::encodeMessage({ QStringLiteral("cofrelo://objectives") })),
        QStringList { QStringLiteral("cofrelo://objectives") });
}

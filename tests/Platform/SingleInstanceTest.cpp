#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/AppPaths.h"
#include "Platform/SingleInstance.h"
#include "Support/TestEnvironment.h"

using testing_support::serveUntil;

namespace {

// A socket path in a folder of this test run.
QString uniqueName()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("cofrelo-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// Restores an environment variable when the test ends.
struct ScopedEnv {
    ScopedEnv(const char* name, const QByteArray& value, bool set = true)
        : name(name), old(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        set ? qputenv(name, value) : qunsetenv(name);
    }
    ~ScopedEnv() { had ? qputenv(name, old) : qunsetenv(name); }
    const char* name;
    QByteArray old;
    bool had;
};

constexpr uid_t otherUser = 65534;

// Runs `work` in a child process as another user; returns its exit status.
// True once every other thread of this process has been asleep for a few looks in a row: a
// thread still setting itself up (a writer's, under load) would need a descriptor.
bool otherThreadsSettle(int timeoutMs)
{
    const QString self = QString::number(::gettid());
    QElapsedTimer timer;
    timer.start();
    int quietLooks = 0;
    while (timer.elapsed() < timeoutMs) {
        bool quiet = true;
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::NoDotAndDotDot | QDir::Dirs)) {
            if (task == self)
                continue;
            QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const qsizetype close = line.lastIndexOf(')');
            const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'R';
            if (state != 'S' && state != 'D')
                quiet = false;
        }
        quietLooks = quiet ? quietLooks + 1 : 0;
        if (quietLooks >= 5)
            return true;
        QCoreApplication::processEvents();
        ::usleep(10000);
    }
    return false;
}

int asOtherUser(const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
            ::_exit(90);
        ::_exit(work());
    }
    int status = 0;
    serveUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int rawSocket(const QByteArray& path, bool bindIt)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const int r = bindIt ? ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address)
                         : ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (r != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Runs `work` on another thread while this thread keeps serving events.
template<typename T>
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
    {
        SingleInstance next(name);
        EXPECT_TRUE(next.listen());
    }

    // A killed instance leaves its socket file behind.
    const int leftover = rawSocket(QFile::encodeName(name), true);
    ASSERT_GE(leftover, 0);
    ::close(leftover);
    ASSERT_TRUE(QFileInfo::exists(name));
    SingleInstance afterCrash(name);
    EXPECT_TRUE(afterCrash.listen());
    const bool sent = whileServing<bool>([&] { return SingleInstance::sendToRunning(name, { QStringLiteral("cofrelo://budgets") }); });
    EXPECT_TRUE(sent);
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

TEST(SingleInstance, SocketLivesInAFolderOnlyThisUserCanEnter)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    {
        ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        EXPECT_EQ(QFileInfo(SingleInstance::defaultServerName()).absolutePath(), runtime.path());
    }
    const auto expectOwnerOnly = [](const QString& name) {
        const QString folder = QFileInfo(name).absolutePath();
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0) << folder.toStdString();
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_EQ(info.st_mode & 077, 0u) << folder.toStdString();
    };
    {
        ScopedEnv env("XDG_RUNTIME_DIR", {}, false);
        expectOwnerOnly(SingleInstance::defaultServerName());
    }
    {
        // A runtime folder others can write to is not used.
        ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0777), 0);
        ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QString name = SingleInstance::defaultServerName();
        EXPECT_NE(QFileInfo(name).absolutePath(), runtime.path());
        expectOwnerOnly(name);
    }
}

TEST(SingleInstance, NamesAndPeersOfAnotherUserAreRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // Where the other user can reach it.
    QTemporaryDir shared(testing_support::machineTempPath() + QStringLiteral("/cofrelo-shared-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);

    // A socket name taken first by another user: no listening on it, no links handed to it.
    const QString taken = shared.filePath(QStringLiteral("taken"));
    const QByteArray takenPath = QFile::encodeName(taken);
    const pid_t holder = ::fork();
    if (holder == 0) {
        if (::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
            ::_exit(90);
        const int fd = rawSocket(takenPath, true);
        if (fd < 0 || ::listen(fd, 8) != 0)
            ::_exit(91);
        ::chmod(takenPath.constData(), 0777);
        pollfd wait { fd, POLLIN, 0 };
        if (::poll(&wait, 1, 3000) <= 0)
            ::_exit(0);
        const int peer = ::accept(fd, nullptr, nullptr);
        char byte = 0;
        ::_exit(peer >= 0 && ::read(peer, &byte, 1) > 0 ? 1 : 0);
    }
    ASSERT_TRUE(serveUntil([&] { return QFileInfo(taken).exists(); }, 3000));
    EXPECT_FALSE(SingleInstance::sendToRunning(taken, { QStringLiteral("cofrelo://account?id=acc_1") }, 500));
    SingleInstance squatted(taken);
    EXPECT_FALSE(squatted.listen());
    EXPECT_TRUE(QFileInfo::exists(taken)) << "another user's socket is left alone";
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's socket received bytes";

    // A peer of another user that reaches our socket is not served.
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0711), 0);
    const QString ours = shared.filePath(QStringLiteral("ours"));
    SingleInstance server(ours);
    ASSERT_TRUE(server.listen());
    ASSERT_EQ(::chmod(QFile::encodeName(ours).constData(), 0777), 0);
    QSignalSpy spy(&server, &SingleInstance::argumentsReceived);
    const QByteArray ourPath = QFile::encodeName(ours);
    const QByteArray message = SingleInstance::encodeMessage({ QStringLiteral("cofrelo://budgets") });
    const int answered = asOtherUser([&] {
        const int fd = rawSocket(ourPath, false);
        if (fd < 0)
            return 92;
        // A server that drops the peer before the message is written has refused it too.
        if (::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL) != message.size())
            return errno == EPIPE || errno == ECONNRESET ? 0 : 93;
        pollfd wait { fd, POLLIN, 0 };
        char answer[8] = {};
        if (::poll(&wait, 1, 3000) <= 0)
            return 0;
        return ::read(fd, answer, sizeof answer) > 0 && answer[0] == 'o' ? 1 : 0;
    });
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST(SingleInstance, FloodOfIdleConnectionsIsCappedAndDropped)
{
    const QString name = uniqueName();
    SingleInstance server(name);
    ASSERT_TRUE(server.listen());

    std::vector<std::unique_ptr<QLocalSocket>> flood;
    int mostServed = 0;
    for (int i = 0; i < 300; ++i) {
        flood.push_back(std::make_unique<QLocalSocket>());
        flood.back()->connectToServer(name);
        if (i % 20 == 0)
            QCoreApplication::processEvents();
        mostServed = std::max(mostServed, server.openConnections());
    }
    EXPECT_LE(mostServed, SingleInstance::maximumConnections);
    // Peers beyond the cap are closed at once: they are gone while the first ones served, cut off
    // only by their idle timeout, all still hold (on a slow machine too).
    const auto stillConnected = [&] {
        return std::count_if(flood.begin(), flood.end(),
            [](const auto& s) { return s->state() == QLocalSocket::ConnectedState; });
    };
    ASSERT_TRUE(serveUntil([&] { return stillConnected() <= SingleInstance::maximumConnections; }, 4 * SingleInstance::idleTimeoutMs))
        << stillConnected();
    EXPECT_EQ(stillConnected(), SingleInstance::maximumConnections);
    EXPECT_EQ(server.openConnections(), SingleInstance::maximumConnections);

    // Idle peers are cut off, and the next launch is served.
    EXPECT_TRUE(serveUntil([&] { return stillConnected() == 0 && server.openConnections() == 0; },
        SingleInstance::idleTimeoutMs + 2000));
    QSignalSpy spy(&server, &SingleInstance::argumentsReceived);
    EXPECT_TRUE(whileServing<bool>([&] { return SingleInstance::sendToRunning(name, { QStringLiteral("cofrelo://budgets") }); }));
    EXPECT_EQ(spy.count(), 1);
}

TEST(SingleInstance, ServerThatStopsListensAgainAndNoSecondInstanceStartsMeanwhile)
{
    const QString name = uniqueName();
    SingleInstance server(name);
    ASSERT_TRUE(server.listen());

    // Descriptors run out just as a peer connects: the server cannot accept it and closes.
    // Threads started before (the settings' writers) are set up first: one that set itself up
    // while descriptors were out would end the process.
    ASSERT_TRUE(otherThreadsSettle(20000));
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    int highest = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        highest = std::max(highest, entry.toInt());
    rlimit low = old;
    low.rlim_cur = rlim_t(highest + 64);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> burnt;
    for (int fd = ::dup(0); fd >= 0; fd = ::dup(0))
        burnt.push_back(fd);
    ASSERT_FALSE(burnt.empty());
    ::close(burnt.back());
    burnt.pop_back();
    // Plain system calls only while descriptors are out (the sanitizers need some for their
    // own checks of object types).
    const int peer = rawSocket(QFile::encodeName(name), false);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    if (peer >= 0)
        ::close(peer);
    for (const int fd : burnt)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);

    // The lock, not the socket, says an instance runs.
    QFile::remove(name);
    SingleInstance second(name);
    EXPECT_FALSE(second.listen());

    EXPECT_TRUE(serveUntil([&] { return server.isListening() && QFileInfo::exists(name); }, 3000));
    QSignalSpy spy(&server, &SingleInstance::argumentsReceived);
    EXPECT_TRUE(whileServing<bool>([&] { return SingleInstance::sendToRunning(name, { QStringLiteral("cofrelo://budgets") }); }));
    EXPECT_EQ(spy.count(), 1);
}

// Two launches at the same moment: the one that missed the lock waits for the other, which
// holds it but does not listen yet, and its link arrives; with no lock held nobody waits.
TEST(SingleInstance, ALaunchThatMissedTheLockWaitsForTheWinnerToListen)
{
    const QString name = uniqueName();
    SingleInstance winner(name);
    ASSERT_TRUE(winner.lock());
    SingleInstance loser(name);
    EXPECT_FALSE(loser.listen());
    QSignalSpy spy(&winner, &SingleInstance::argumentsReceived);
    const QStringList link { QStringLiteral("cofrelo://objectives") };
    auto sent = std::async(std::launch::async, [&] { return SingleInstance::sendToRunning(name, link, 10000); });
    EXPECT_EQ(sent.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout) << "gave up before the winner listened";
    ASSERT_TRUE(winner.listen());
    EXPECT_TRUE(serveUntil([&] { return sent.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_TRUE(sent.get());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(), link);

    // The winner has gone: a hand-off fails at once, and the next launch runs itself.
    const QString gone = uniqueName();
    {
        SingleInstance ended(gone);
        ASSERT_TRUE(ended.lock());
    }
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(SingleInstance::sendToRunning(gone, link, 5000));
    EXPECT_LT(timer.elapsed(), 1000);
    SingleInstance next(gone);
    EXPECT_TRUE(next.listen());
}

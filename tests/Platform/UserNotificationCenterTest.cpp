/*
 * Tests placeholder filling, workers that fall back to the caller's thread when address space runs
 * out, and the notification centre with its reminder agent. The centre's tests share a temporary
 * home and a pinned clock: a test adds requests, moves the time by hand, then asks for delivery.
 * Requests rest in a JSON list file that several processes may write. With background writes on,
 * an edit shows in memory at once and reaches the file later, so tests call waitForWrites or serve
 * the event loop before they look at the file or the signals.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include "Platform/Clock.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/ReminderAgent.h"
#include "Platform/SlowDisk.h"
#include "Platform/TextTemplate.h"
#include "Platform/UserNotificationCenter.h"
#include "Platform/AppPaths.h"
#include "Support/ChildUnderLimit.h"
#include "Support/Faults.h"
#include "Support/TestEnvironment.h"

namespace {

// The table pins these rules: plain placeholders take the values in order, %@ and %d alike; a
// numbered one such as %2$@ picks by position, counting from 1; a placeholder without a value and
// a lone % stay as written.
TEST(TextTemplate, FillsPlaceholdersInOnePass)
{
    struct Case {
        QString format;
        QStringList values;
        QString expected;
    };
    const Case cases[] = {
        { QStringLiteral("%@ por %@."), { QStringLiteral("Café"), QStringLiteral("$5") }, QStringLiteral("Café por $5.") },
        { QStringLiteral("Cada %d %@"), { QStringLiteral("3"), QStringLiteral("días") }, QStringLiteral("Cada 3 días") },
        { QStringLiteral("%2$@ de %1$@"), { QStringLiteral("A"), QStringLiteral("B") }, QStringLiteral("B de A") },
        // A value that looks like a placeholder is never filled again.
        { QStringLiteral("%@ y %@"), { QStringLiteral("%@%1"), QStringLiteral("x") }, QStringLiteral("%@%1 y x") },
        { QStringLiteral("100%% de %@"), { QStringLiteral("ti") }, QStringLiteral("100% de ti") },
        { QStringLiteral("%@ y %@"), { QStringLiteral("uno") }, QStringLiteral("uno y %@") },
        { QStringLiteral("%3$@ %"), { QStringLiteral("a") }, QStringLiteral("%3$@ %") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::formatted(c.format, c.values), c.expected) << c.format.toStdString();
}

// An address-space limit a little above what this process holds: room for small allocations,
// none for another thread's stack. Lifted again on leaving.
struct NoRoomForThreads {
    NoRoomForThreads()
    {
        // Saved before anything changes, since the destructor puts this limit back.
        getrlimit(RLIMIT_AS, &before);
        // The hard limit is copied unchanged and just the soft one is lowered, which lets an
        // ordinary process raise the soft limit again afterwards.
        rlimit tight = before;
        // 6 << 20 is 6 MiB, so a process with 200 MiB mapped gets a limit of 206 MiB.
        tight.rlim_cur = rlim_t(testing_support::statusBytes("VmSize")) + (rlim_t(6) << 20);
        set = setrlimit(RLIMIT_AS, &tight) == 0;
    }
    ~NoRoomForThreads() { setrlimit(RLIMIT_AS, &before); }
    rlimit before {};
    // Tells whether the limit took hold. Tests assert it first, because without the limit a thread
    // would start as usual and the fallback would go untested.
    bool set = false;
};

TEST(WorkerThread, RunsOnAThreadOfItsOwnOrHereWhenTheLimitLeavesNoRoom)
{
    MemoryAdvice::WorkerThread worker;
    const auto here = QThread::currentThread();
    // Starts as the opposite of what the first run should report, so a flag left untouched fails
    // the check.
    bool ranHere = true;
    QFuture<QThread*> away = worker.run<QThread*>([] { return QThread::currentThread(); }, &ranHere);
    EXPECT_FALSE(ranHere);
    // result() blocks until the work has ended, so the two thread pointers are compared once the
    // value is there.
    EXPECT_NE(away.result(), here);
    // What the work throws reaches whoever reads the result.
    QFuture<int> thrown = worker.run<int>([]() -> int { throw std::runtime_error("refused"); });
    // The exception is stored in the future on the worker's side and thrown again here, on the
    // reading thread.
    EXPECT_THROW(thrown.result(), std::runtime_error);
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    // Declared outside the block so that it outlives the limit: the result is read once there is
    // room again.
    QFuture<QThread*> inline_;
    {
        const NoRoomForThreads limit;
        ASSERT_TRUE(limit.set);
        // Checks the premise of this part: under the limit there is no room for even one thread's
        // stack.
        ASSERT_FALSE(MemoryAdvice::roomForThreads(1, MemoryAdvice::threadStackBytes));
        inline_ = worker.run<QThread*>([] { return QThread::currentThread(); }, &ranHere);
    }
    EXPECT_TRUE(ranHere);
    // Checked ahead of result(), which would block for good on a future that never finishes.
    ASSERT_TRUE(inline_.isFinished()) << "a future whose thread did not start never hangs";
    EXPECT_EQ(inline_.result(), here);
#endif
}

// Under a limit that leaves a program room to start, its threads allocate from one heap: each
// one started takes its stack of the address space, however many run at once (with an arena of
// its own each reserved 64 MiB, and a thread started later found no room for its stack).
TEST(RoomToStart, UnderALimitEveryThreadAllocatesFromOneHeap)
{
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    // A process of its own, whose C library has not made arenas for earlier tests' threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 2 if the limit or roomToStart fails, with 1 if the threads took too
    // much, and with 0 otherwise; the parent also wants the printed line on its stderr. The bound
    // is six times a stack plus 1 MiB: with stacks of 8 MiB that would be 54 MiB, less than a
    // single 64 MiB arena, so one extra arena would fail the test.
    EXPECT_EXIT(
        {
            rlimit room {};
            getrlimit(RLIMIT_AS, &room);
            room.rlim_cur = rlim_t(testing_support::statusBytes("VmSize")) + (rlim_t(1) << 30);
            if (setrlimit(RLIMIT_AS, &room) != 0 || !MemoryAdvice::roomToStart("test", 0))
                std::_Exit(2);
            constexpr int threads = 6;
            const qint64 before = testing_support::statusBytes("VmSize");
            std::atomic<int> started { 0 };
            std::atomic<bool> done { false };
            std::vector<std::thread> running;
            running.reserve(threads);
            for (int i = 0; i < threads; ++i) {
                running.emplace_back([&] {
                    // A thread's first malloc is what would give it an arena of its own. The
                    // volatile pointer keeps the compiler from dropping an allocation that nothing
                    // reads.
                    void* volatile kept = std::malloc(64);
                    // Counted after the allocation, so that once the count reaches six the size
                    // measured includes what each thread allocated.
                    ++started;
                    // The thread stays alive until the size has been taken. If it ended early, its
                    // stack could be reused by the next one and the growth would come out too
                    // small.
                    while (!done)
                        std::this_thread::yield();
                    std::free(kept);
                });
            }
            while (started < threads)
                std::this_thread::yield();
            const qint64 grown = testing_support::statusBytes("VmSize") - before;
            done = true;
            for (std::thread& thread : running)
                thread.join();
            std::fprintf(stderr, "%d threads took %lld MiB\n", threads, static_cast<long long>(grown >> 20));
            const qint64 stacks = threads * (qint64(MemoryAdvice::threadStackBytes) + (qint64(1) << 20));
            std::_Exit(grown < stacks ? 0 : 1);
        },
        testing::ExitedWithCode(0), "threads took");
#endif
}

// The writers' queue: jobs in order on a thread of its own, one queued by a job included; where
// the limit leaves no room for a thread, the caller runs them, so waiting for them never hangs.
TEST(SerialWorker, RunsInOrderOnItsThreadOrHereWhenTheLimitLeavesNoRoom)
{
    const auto here = QThread::currentThread();
    // Neither list has a lock: the jobs run one after another, and this thread reads the lists
    // after waitForDone or after the worker has ended.
    std::vector<int> order;
    std::vector<QThread*> threads;
    {
        // The block ends the worker's life before the last check on the order, which is how the
        // wait in its destructor is tested.
        MemoryAdvice::SerialWorker worker;
        // The first job queues its own only once the caller has queued all forty, however soon
        // the worker starts it.
        std::atomic<bool> allQueued { false };
        for (int i = 0; i < 40; ++i)
            worker.start([&, i] {
                // The number is captured by value, since the loop has usually moved on by the time
                // the job runs.
                order.push_back(i);
                threads.push_back(QThread::currentThread());
                if (i == 0) {
                    // If jobs ran inside start, allQueued could not turn true while this one
                    // waits. The cap of ten seconds turns such a hang into a failed check.
                    QElapsedTimer waited;
                    waited.start();
                    while (!allQueued.load() && waited.elapsed() < 10000)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    // Queued from the worker's own thread, behind the 39 jobs still waiting, so
                    // 100 must come out last.
                    worker.start([&] { order.push_back(100); });
                }
            });
        allQueued = true;
        worker.waitForDone();
        // Forty jobs and the one queued by the first make 41, so waitForDone also covers work that
        // a running job adds.
        ASSERT_EQ(order.size(), 41u);
        EXPECT_EQ(order.front(), 0);
        EXPECT_EQ(order.back(), 100) << "a job queued by a job runs after those queued before it";
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(order[size_t(i)], i);
        for (QThread* thread : threads)
            EXPECT_NE(thread, here);
        // Its end waits for what is still queued.
        worker.start([&] {
            // The pause makes it likely that the destructor starts while this job is still
            // running; without a wait there, 200 would be missing below.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            order.push_back(200);
        });
    }
    EXPECT_EQ(order.back(), 200);
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    // A new worker that has run nothing yet, so no thread from earlier jobs is there to take
    // these.
    MemoryAdvice::SerialWorker worker;
    // Drops the pointers recorded by the first part, which would spoil the count of three below.
    threads.clear();
    {
        const NoRoomForThreads limit;
        ASSERT_TRUE(limit.set);
        for (int i = 0; i < 3; ++i)
            worker.start([&] { threads.push_back(QThread::currentThread()); });
        // The jobs have already run inside start by now; the call must still return instead of
        // waiting for a thread that never began.
        worker.waitForDone();
    }
    ASSERT_EQ(threads.size(), 3u);
    for (QThread* thread : threads)
        EXPECT_EQ(thread, here);
    // With room again, the next jobs have their thread.
    worker.start([&] { threads.push_back(QThread::currentThread()); });
    worker.waitForDone();
    // Having run jobs on the caller's thread does not tie the worker to it: the next job is tried
    // on a thread again.
    EXPECT_NE(threads.back(), here);
#endif
}

// Gives each test a centre of its own on an empty data folder with a clock that stands still, so
// fire dates can be compared exactly.
class UserNotificationCenterTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the list is emptied while the temporary home still
    // exists.
    ~UserNotificationCenterTest() override { center.removeAllPendingRequests(); }
    // Builds a request due the given number of seconds after it is added. The body holds markup
    // characters, and userInfo holds a string, a number and a flag, so that a round trip through
    // the file shows up a lost type or a broken escape.
    NotificationRequest request(const QString& id, double interval = 1)
    {
        NotificationRequest r;
        r.identifier = id;
        r.content.title = QStringLiteral("Título");
        r.content.body = QStringLiteral("<b>Cuerpo</b> & más");
        r.content.userInfo = { { QStringLiteral("action"), QStringLiteral("x") }, { QStringLiteral("amount"), 12.5 },
            { QStringLiteral("flag"), true } };
        r.timeInterval = interval;
        return r;
    }
    // Returns the centre's answer: an empty text when the request was accepted, otherwise the
    // error.
    QString add(const NotificationRequest& r)
    {
        // Stays in place if the callback has not run by the time add returns, so comparing the
        // result with an empty string also proves that the answer came at once.
        QString result = QStringLiteral("not called");
        center.add(r, [&](const QString& error) { result = error; });
        return result;
    }

    // The order of these members matters. The home and the clock must be in place before the
    // centre is built, and since members are destroyed in reverse, the centre goes first and never
    // outlives them.
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    UserNotificationCenter center;
};

TEST_F(UserNotificationCenterTest, RequestsPersistAndAreDeliveredWhenDue)
{
    // b goes in first although it falls due later. The pending list keeps the order of adding, so
    // a is at index 1, while delivery sorts by due time and puts a at index 0.
    EXPECT_EQ(add(request(QStringLiteral("b"), 5)), QString());
    EXPECT_EQ(add(request(QStringLiteral("a"), 1)), QString());
    ASSERT_TRUE(QFile::exists(UserNotificationCenter::storePath()));
    // Masks out all but the read bits for group and others, which must both be off.
    EXPECT_EQ(QFile::permissions(UserNotificationCenter::storePath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    auto pending = center.pendingRequests();
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[1].content.userInfo, request(QStringLiteral("a")).content.userInfo) << "values keep their types";
    // The fire date is fixed when the request is added, as the time then plus the interval.
    // Equality is exact because the pinned clock has not moved.
    EXPECT_EQ(pending[1].fireDate, Clock::now().addingTimeInterval(1));
    // Counts the requests still pending here; after delivery the same count covers those handed to
    // the desktop and not yet answered.
    EXPECT_EQ(center.undeliveredCount(), 2);

    // With the clock still at the time of adding, neither request is due.
    EXPECT_TRUE(center.deliverDueRequests().isEmpty());
    // The spy has to exist before the delivery, as it records just the signals sent after it
    // connects.
    QSignalSpy delivered(&center, &UserNotificationCenter::delivered);
    Clock::advance(10);
    const auto due = center.deliverDueRequests();
    ASSERT_EQ(due.size(), 2);
    EXPECT_EQ(due[0].identifier, QStringLiteral("a")) << "in the order they fell due";
    EXPECT_EQ(delivered.count(), 2);
    EXPECT_TRUE(center.pendingRequests().isEmpty());
    // Shown once the desktop service (none here) has answered.
    EXPECT_TRUE(testing_support::serveUntil([&] { return center.undeliveredCount() == 0; }));
}

TEST_F(UserNotificationCenterTest, SameIdentifierReplacesAndRemovalWorks)
{
    add(request(QStringLiteral("a")));
    auto changed = request(QStringLiteral("a"), 30);
    changed.content.title = QStringLiteral("Otro");
    add(changed);
    add(request(QStringLiteral("b")));
    auto pending = center.pendingRequests();
    // Three adds leave two entries, because the identifier is the key and the second a takes the
    // place of the first.
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[0].identifier, QStringLiteral("a"));
    EXPECT_EQ(pending[0].content.title, QStringLiteral("Otro"));
    center.removePendingRequests({ QStringLiteral("a") });
    ASSERT_EQ(center.pendingRequests().size(), 1);
    EXPECT_EQ(center.pendingRequests()[0].identifier, QStringLiteral("b"));
}

TEST_F(UserNotificationCenterTest, RefusedRequestsAreNotStored)
{
    EXPECT_FALSE(add(request(QString())).isEmpty());
    // An interval of zero is refused, so a request has to lie in the future.
    EXPECT_FALSE(add(request(QStringLiteral("z"), 0)).isEmpty());
    // NaN is false in each ordered comparison, so a plain test for zero or less would let it
    // through.
    EXPECT_FALSE(add(request(QStringLiteral("z"), std::numeric_limits<double>::quiet_NaN())).isEmpty());
    // Thirty seconds is accepted for a single notice but refused for a repeating one; a later test
    // repeats every 60 seconds and is accepted.
    auto repeating = request(QStringLiteral("z"), 30);
    repeating.repeats = true;
    EXPECT_FALSE(add(repeating).isEmpty());
    EXPECT_TRUE(center.pendingRequests().isEmpty());
}

TEST_F(UserNotificationCenterTest, UnreadableFileCountsAsEmpty)
{
    add(request(QStringLiteral("a")));
    QFile file(UserNotificationCenter::storePath());
    // Replaces the valid list with text that does not parse, while the file itself stays in place.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{not json");
    file.close();
    EXPECT_TRUE(center.pendingRequests().isEmpty());
    EXPECT_EQ(add(request(QStringLiteral("b"))), QString());
    // One entry and not two: the write started from an empty list, so a is gone for good.
    EXPECT_EQ(center.pendingRequests().size(), 1);
}

// Identifiers in list order, and the file's identity (a writer replaces the file whole).
QStringList identifiers(const QList<NotificationRequest>& requests)
{
    QStringList out;
    for (const NotificationRequest& r : requests)
        out.append(r.identifier);
    return out;
}

// The inode changes when a file is replaced by a rename, and the modification time when it is
// rewritten in place. A file that cannot be read by stat gives a pair of zeros.
std::pair<quint64, qint64> fileIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005.
    return { quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
}

// What another process of the app does: the list read and written again whole, with `added`.
void writeAsAnotherProcess(const QList<NotificationRequest>& added)
{
    // Takes no lock itself: the callers either hold the list's lock or have no write of their own
    // under way. With an empty list the content stays the same but the file is still replaced,
    // which makes the centre read it again.
    QFile in(UserNotificationCenter::storePath());
    QByteArray doc = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("[]");
    in.close();
    for (const NotificationRequest& r : added) {
        // Cuts the closing bracket, adds the entry and closes the array again. The comma is left
        // out straight after the opening bracket: [] becomes [x], then [x,y].
        doc.chop(1);
        doc += (doc.endsWith('[') ? "" : ",") + UserNotificationCenter::encodeRequest(r) + ']';
    }
    // QSaveFile writes a temporary file and renames it over the old one on commit, so readers see
    // the old list or the new one, never half of it.
    QSaveFile out(UserNotificationCenter::storePath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(doc);
    ASSERT_TRUE(out.commit());
}

TEST_F(UserNotificationCenterTest, TheListIsReadAgainOnlyWhenTheFileChangedAndWrittenOnlyWhenItsContentDid)
{
    add(request(QStringLiteral("a"), 30));
    const auto written = fileIdentity(UserNotificationCenter::storePath());
    // The same request planned again leaves the file alone.
    EXPECT_EQ(add(request(QStringLiteral("a"), 30)), QString());
    // Removes and adds the same request in one call. Since the outcome equals the list on file,
    // there is nothing to write.
    center.replacePendingRequests({ QStringLiteral("a") }, { request(QStringLiteral("a"), 30) });
    center.removePendingRequests({ QStringLiteral("missing") });
    EXPECT_EQ(fileIdentity(UserNotificationCenter::storePath()), written);

    auto other = request(QStringLiteral("z"), 50);
    // Set by hand because this request goes straight to the file, past add, which would have
    // worked out the date from the interval.
    other.fireDate = Clock::now().addingTimeInterval(50);
    writeAsAnotherProcess({ other });
    EXPECT_EQ(identifiers(center.pendingRequests()), (QStringList { QStringLiteral("a"), QStringLiteral("z") })) << "another process's write is seen";
    // b must land behind z: the edit starts from the list as the other process left it, not from
    // an older copy in memory.
    add(request(QStringLiteral("b")));
    EXPECT_EQ(identifiers(center.pendingRequests()), (QStringList { QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("b") }));
}

TEST_F(UserNotificationCenterTest, BackgroundWritesAnswerAtOnceAndMergeWhatAnotherProcessWroteMeanwhile)
{
    center.setWritesInBackground(true);
    add(request(QStringLiteral("a"), 30));
    add(request(QStringLiteral("b"), 40));
    // Read before any wait, so this shows the edits held in memory whether or not the writer has
    // finished.
    EXPECT_EQ(identifiers(center.pendingRequests()), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    center.waitForWrites();
    EXPECT_EQ(QFile::permissions(UserNotificationCenter::storePath()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
    const auto written = fileIdentity(UserNotificationCenter::storePath());
    add(request(QStringLiteral("b"), 40));
    center.waitForWrites();
    EXPECT_EQ(fileIdentity(UserNotificationCenter::storePath()), written) << "an unchanged list is not written";

    // Another process holds the lock and writes while this one's edit waits for the lock.
    auto other = request(QStringLiteral("z"), 50);
    other.fireDate = Clock::now().addingTimeInterval(50);
    {
        // The centre's writer uses the same lock file, so its edits stay queued until this block
        // ends. The lock must be released before waitForWrites below, which waits for that writer.
        QLockFile lock(UserNotificationCenter::storePath() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.tryLock(1000));
        center.removePendingRequests({ QStringLiteral("a") });
        add(request(QStringLiteral("c"), 60));
        // The caller already sees a removed and c added, although the file still holds a and b.
        EXPECT_EQ(identifiers(center.pendingRequests()), (QStringList { QStringLiteral("b"), QStringLiteral("c") }));
        writeAsAnotherProcess({ other });
    }
    center.waitForWrites();
    // The queued edits are applied to what the file holds once the lock is free: a, b, z loses a
    // and then gains c at the end, which gives b, z, c.
    const QStringList merged { QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("c") };
    EXPECT_EQ(identifiers(center.pendingRequests()), merged);
    center.setWritesInBackground(false);
    // Read back from the file alone.
    writeAsAnotherProcess({});
    EXPECT_EQ(identifiers(center.pendingRequests()), merged);
}

// In the app a grant or a title format waits for the settings file's sync on that file's
// writer: the caller goes on and reads what it set, and nothing set meanwhile is lost.
TEST_F(UserNotificationCenterTest, BackgroundSettingsWritesNeverHoldTheCallerAndLoseNothing)
{
    center.setWritesInBackground(true);
    // Written before the slow disk starts, so this entry does not count towards the timed part.
    ReminderAgent::installAutostart();
    const QList<NotificationCategory> categories { { QStringLiteral("C"), { { QStringLiteral("OK"), QStringLiteral("Confirmar"), QString() } } } };
    center.setNotificationCategories(categories);
    center.waitForWrites();

    {
        // The delay is longer than the 1000 ms allowed to the caller below, so waiting for even
        // one sync here would show.
        const testing_support::SlowDisk disk(1500);
        QElapsedTimer caller;
        caller.start();
        center.requestAuthorization({});
        center.setLateTitleFormat(QStringLiteral("%@ (tarde)"));
        EXPECT_LT(caller.elapsed(), 1000) << "the caller's thread waited for the disk";
        // Elapsed time alone might pass by luck. The count shows that no sync ran on the thread
        // that created the disk object, which is this one.
        EXPECT_EQ(disk.syncsOnCreatingThread(), 0);
        EXPECT_EQ(center.authorizationStatus(), NotificationAuthorization::authorized);
        EXPECT_EQ(center.lateTitle(QStringLiteral("Pago")), QStringLiteral("Pago (tarde)"));
        // Waits inside the block, so the writes themselves run against the slow disk.
        center.waitForWrites();
    }
    QFile file(UserNotificationCenter::settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray onFile = file.readAll();
    // The grant, the title format and the categories were set by separate calls but share one
    // file, so each write has to keep what the others put there.
    EXPECT_TRUE(onFile.contains("\"authorization\":\"authorized\"")) << onFile.constData();
    EXPECT_TRUE(onFile.contains("(tarde)")) << onFile.constData();
    EXPECT_TRUE(onFile.contains("Confirmar")) << "the categories were lost";
}

TEST_F(UserNotificationCenterTest, BackgroundDeliveryNeverWaitsForTheListAndShowsEachDueRequestOnce)
{
    center.setWritesInBackground(true);
    auto repeating = request(QStringLiteral("rep"), 60);
    repeating.repeats = true;
    add(request(QStringLiteral("late"), 60));
    add(repeating);
    add(request(QStringLiteral("b"), 90));
    add(request(QStringLiteral("later"), 3600));
    center.waitForWrites();
    const Date start = Clock::now();
    // late and rep were due at 60 and are now overdue by one second more than lateAfterSeconds, so
    // they are marked late. b was due at 90, 30 seconds after them, and stays within the limit.
    // later is not due yet.
    Clock::advance(60 + UserNotificationCenter::lateAfterSeconds + 1);
    QSignalSpy delivered(&center, &UserNotificationCenter::delivered);
    // The callback holds its own share of the flag, so the flag stays valid even if an assertion
    // ends the test before the callback runs.
    const auto settled = std::make_shared<bool>(false);
    {
        // Another process holds the list's lock: the writer waits for it, this thread does not.
        QLockFile lock(UserNotificationCenter::storePath() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.tryLock(1000));
        QElapsedTimer elapsed;
        elapsed.start();
        // Nothing is returned here because the due requests still have to be taken off the file;
        // they arrive later through the delivered signal.
        EXPECT_TRUE(center.deliverDueRequests().isEmpty());
        EXPECT_LT(elapsed.elapsed(), 2000) << "returned without waiting for the lock";
        EXPECT_EQ(delivered.count(), 0) << "shown only once taken off the file";
        // In memory the take has already happened: late and b are gone, while rep stays because it
        // repeats.
        EXPECT_EQ(identifiers(center.pendingRequests()), (QStringList { QStringLiteral("rep"), QStringLiteral("later") }));
        center.afterPresentations([settled] { *settled = true; });
        EXPECT_FALSE(*settled) << "a take on its way still waits to be shown";
        // A second call while the first take is still waiting must not pick up the same requests
        // again.
        EXPECT_TRUE(center.deliverDueRequests().isEmpty());
    }
    // The signals and the callback need this thread's event loop, so it is served until both have
    // come or ten seconds have passed.
    ASSERT_TRUE(testing_support::serveUntil([&] { return delivered.count() == 3 && *settled; }, 10000));
    QStringList titles;
    for (const auto& args : delivered)
        titles << args[0].value<NotificationRequest>().identifier + QStringLiteral(": ") + args[0].value<NotificationRequest>().content.title;
    // late and rep fell due at the same moment and keep the order in which they were added.
    EXPECT_EQ(titles, (QStringList { QStringLiteral("late: Título (atrasado)"), QStringLiteral("rep: Título (atrasado)"), QStringLiteral("b: Título") }))
        << "in the order they fell due, overdue ones marked late";
    EXPECT_TRUE(center.deliverDueRequests().isEmpty());
    center.waitForWrites();
    EXPECT_EQ(delivered.count(), 3);

    // Read back from the file alone: the repeating one moved on.
    center.setWritesInBackground(false);
    writeAsAnotherProcess({});
    const auto pending = center.pendingRequests();
    ASSERT_EQ(identifiers(pending), (QStringList { QStringLiteral("rep"), QStringLiteral("later") }));
    // The repeats at 120 and 180 seconds have passed as well. They are skipped rather than shown
    // one by one, and the next date is four intervals after the start.
    EXPECT_EQ(pending[0].fireDate, start.addingTimeInterval(240));
    center.setWritesInBackground(true);

    // Another process delivers the due request while this one's take waits for the lock: it is
    // not shown here too.
    add(request(QStringLiteral("c"), 30));
    center.waitForWrites();
    Clock::advance(30);
    {
        QLockFile lock(UserNotificationCenter::storePath() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.tryLock(1000));
        EXPECT_TRUE(center.deliverDueRequests().isEmpty());
        *settled = false;
        center.afterPresentations([settled] { *settled = true; });
        QSaveFile other(UserNotificationCenter::storePath());
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // The other process leaves an empty list, so c is no longer there to be taken when the
        // lock is released. rep and later go with it, which is why nothing is pending at the end.
        other.write("[]");
        ASSERT_TRUE(other.commit());
    }
    // The callback still comes although nothing was shown: a take that finds its request gone
    // counts as settled.
    ASSERT_TRUE(testing_support::serveUntil([&] { return *settled; }, 10000));
    // Still the three from the first part, so c was not shown here.
    EXPECT_EQ(delivered.count(), 3);
    EXPECT_TRUE(center.pendingRequests().isEmpty());
}

// The late check reads the store: with background writes it runs beside the write, never on the
// delivering thread, and what it answers settled is still dropped unshown.
TEST_F(UserNotificationCenterTest, ABackgroundDeliveryChecksItsLateRequestsOffThisThread)
{
    center.setWritesInBackground(true);
    QThread* const here = QThread::currentThread();
    // Shared with the check, which runs on another thread. The list is read after waitForWrites,
    // when the check has ended.
    const auto checkedOn = std::make_shared<QList<QThread*>>();
    // The check receives the overdue requests and returns the identifiers that are still to be
    // shown; one left out of the set is dropped without a signal.
    center.setLateCheck([checkedOn](const QList<NotificationRequest>& overdue) {
        checkedOn->append(QThread::currentThread());
        QSet<QString> owed;
        for (const NotificationRequest& r : overdue)
            if (r.identifier != QLatin1String("settled"))
                owed.insert(r.identifier);
        return owed;
    });
    add(request(QStringLiteral("settled"), 60));
    add(request(QStringLiteral("owed"), 60));
    center.waitForWrites();
    // Both requests are now overdue by one second more than the limit, so both go through the late
    // check.
    Clock::advance(60 + UserNotificationCenter::lateAfterSeconds + 1);
    QSignalSpy delivered(&center, &UserNotificationCenter::delivered);
    EXPECT_TRUE(center.deliverDueRequests().isEmpty());
    ASSERT_TRUE(testing_support::serveUntil([&] { return delivered.count() == 1; }, 10000));
    center.waitForWrites();
    // Looked at again after the writes, in case the settled request followed behind the first
    // signal.
    EXPECT_EQ(delivered.count(), 1);
    EXPECT_EQ(delivered[0][0].value<NotificationRequest>().identifier, QStringLiteral("owed"));
    // One call covers both overdue requests, rather than one call for each.
    ASSERT_EQ(checkedOn->size(), 1);
    EXPECT_NE(checkedOn->first(), here);
}

TEST_F(UserNotificationCenterTest, ABackgroundWriteWithNoRoomForItsThreadIsWrittenOnThisOne)
{
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    center.setWritesInBackground(true);
    // Done before the limit is set, so that this first read is not part of what runs under it.
    center.pendingRequests();
    {
        const NoRoomForThreads limit;
        ASSERT_TRUE(limit.set);
        add(request(QStringLiteral("a"), 30));
        // On the file already, before any wait.
        QFile file(UserNotificationCenter::storePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Found without calling waitForWrites, so add wrote the file before it returned.
        EXPECT_TRUE(file.readAll().contains("\"a\""));
    }
    center.waitForWrites();
    // With room again, a later background write must add to the list written under the limit and
    // not replace it.
    add(request(QStringLiteral("b"), 40));
    center.waitForWrites();
    center.setWritesInBackground(false);
    // Read back from the file alone.
    writeAsAnotherProcess({});
    EXPECT_EQ(identifiers(center.pendingRequests()), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
#endif
}

TEST_F(UserNotificationCenterTest, CalendarTriggersKeepTheirWallClockAcrossADaylightSavingChange)
{
    // Clocks in New York go forward on 8 March 2026; the reminder stays at 09:00 local.
    testing_support::PinnedClock newYork(Date::fromTimeIntervalSince1970(1772902800), QStringLiteral("America/New_York")); // 7 March 12:00
    NotificationRequest r = request(QStringLiteral("finance-1"));
    r.content.categoryIdentifier = QStringLiteral("FINANCE_EXPENSE_REMINDER");
    // The request also carries an interval of one second, but the calendar trigger decides: the
    // pending fire date is the one expected below.
    r.calendarTrigger = CalendarTrigger { 2026, 3, 9, 9, 0, QStringLiteral("America/New_York") };
    EXPECT_EQ(add(r), QString());
    // From 7 March 12:00 to 9 March 09:00 is 45 hours on the wall clock, but one of them is
    // skipped on 8 March, so the two timestamps lie 158400 seconds, or 44 hours, apart.
    const Date expected = Date::fromTimeIntervalSince1970(1773061200); // 9 March 13:00 UTC
    EXPECT_EQ(r.calendarTrigger->fireDate(), expected);
    // The way back from the moment to the wall clock gives the same trigger, so either form can be
    // rebuilt from the other.
    EXPECT_EQ(CalendarTrigger::at(expected, QStringLiteral("America/New_York")), *r.calendarTrigger);

    // What another process (or this one after a restart) reads back.
    const auto pending = center.pendingRequests();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].fireDate, expected);
    EXPECT_EQ(pending[0].calendarTrigger, r.calendarTrigger);
    EXPECT_EQ(pending[0].content.categoryIdentifier, r.content.categoryIdentifier);
    // Encodes the request as it was read from the file, so that a loss in a second round trip
    // would show too.
    const auto copy = UserNotificationCenter::decodeRequest(UserNotificationCenter::encodeRequest(pending[0]));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->calendarTrigger, r.calendarTrigger);
    EXPECT_EQ(copy->content.userInfo, r.content.userInfo);
    // An array is not accepted as a userInfo value, and the whole request is refused rather than
    // kept without it.
    EXPECT_FALSE(UserNotificationCenter::decodeRequest("{\"identifier\":\"x\",\"fireDate\":1,\"userInfo\":{\"a\":[1]}}"));

    // Not yet due one hour before 09:00 local; due at it.
    Clock::pin(expected.addingTimeInterval(-3600));
    EXPECT_TRUE(center.deliverDueRequests().isEmpty());
    Clock::pin(expected);
    // A request is due at its exact fire date, not just after it.
    EXPECT_EQ(center.deliverDueRequests().size(), 1);

    auto passed = r;
    passed.calendarTrigger = CalendarTrigger { 2026, 3, 1, 9, 0, QStringLiteral("America/New_York") };
    EXPECT_FALSE(add(passed).isEmpty()) << "a minute that has passed never fires";
    passed.calendarTrigger = CalendarTrigger { 2026, 2, 30, 9, 0, QStringLiteral("America/New_York") };
    EXPECT_FALSE(add(passed).isEmpty()) << "no such day";
}

TEST_F(UserNotificationCenterTest, AnOverdueRequestIsDeliveredOnceMarkedLate)
{
    add(request(QStringLiteral("a"), 60));
    QSignalSpy delivered(&center, &UserNotificationCenter::delivered);
    // Overdue by one second more than the limit, the first whole second at which a notice counts
    // as late.
    Clock::advance(60 + UserNotificationCenter::lateAfterSeconds + 1);
    ASSERT_EQ(center.deliverDueRequests().size(), 1);
    ASSERT_EQ(delivered.count(), 1);
    EXPECT_EQ(delivered[0][0].value<NotificationRequest>().content.title, QStringLiteral("Título (atrasado)")) << "unset: the default text";
    EXPECT_TRUE(center.deliverDueRequests().isEmpty());

    // The text the app last set is the one every process marks late notices with.
    center.setLateTitleFormat(QStringLiteral("%@ (late)"));
    // The refused format must leave the previous one in place, which the last title in this test
    // shows.
    center.setLateTitleFormat(QStringLiteral("late")); // no place for the title: refused
    add(request(QStringLiteral("b"), 60));
    Clock::advance(60 + UserNotificationCenter::lateAfterSeconds + 1);
    ASSERT_EQ(center.deliverDueRequests().size(), 1);
    // Index 1 is the second signal: the spy still holds the one from the first delivery.
    EXPECT_EQ(delivered[1][0].value<NotificationRequest>().content.title, QStringLiteral("Título (late)"));
}

// A centre that ends while the desktop has not answered a delivered notice hears nothing of that
// answer: what waited for the presentations is not called on a centre gone.
TEST_F(UserNotificationCenterTest, ACentreGoneBeforeTheDesktopAnswersIsNotCalled)
{
    // A separate centre, since it has to be destroyed in the middle of the test while the
    // fixture's centre lives on with the same data folder.
    auto gone = std::make_unique<UserNotificationCenter>();
    // No bus: the answer comes after this turn of the event loop.
    gone->setDesktopBus(QDBusConnection(QStringLiteral("no-bus")));
    gone->add(request(QStringLiteral("a"), 1));
    Clock::advance(5);
    ASSERT_EQ(gone->deliverDueRequests().size(), 1);
    bool calledAfterGone = false;
    gone->afterPresentations([&calledAfterGone] { calledAfterGone = true; });
    // Destroyed before the event loop has had a turn, so the answer is still outstanding.
    gone.reset();
    // Gives a late answer the chance to arrive; a callback that outlived its centre would run
    // here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(calledAfterGone);
    // The other centre took the request off the shared list when it delivered it, so this one has
    // nothing left to show.
    EXPECT_EQ(center.undeliveredCount(), 0);
}

TEST_F(UserNotificationCenterTest, CategoriesAndTheGrantAreKeptForEveryProcess)
{
    const QList<NotificationCategory> categories { { QStringLiteral("C"),
        { { QStringLiteral("OK"), QStringLiteral("Confirmar"), QStringLiteral("checkmark") }, { QStringLiteral("LATER"), QStringLiteral("Luego"), QString() } } } };
    center.setNotificationCategories(categories);
    EXPECT_EQ(center.notificationCategories(), categories);
    EXPECT_EQ(center.category(QStringLiteral("C"))->actions.size(), 2);
    EXPECT_FALSE(center.category(QStringLiteral("D")));

    EXPECT_EQ(center.authorizationStatus(), NotificationAuthorization::notDetermined);
    // Captured by reference and checked straight after the call, so the answer has to come before
    // requestAuthorization returns.
    bool granted = false;
    center.requestAuthorization([&](bool g) { granted = g; });
    EXPECT_TRUE(granted);
    EXPECT_EQ(center.authorizationStatus(), NotificationAuthorization::authorized);
    // The grant and the categories share the settings file, so writing one has to carry the other
    // along.
    EXPECT_EQ(center.notificationCategories(), categories) << "the grant keeps the categories";

    // The agent starts at login with this data folder.
    QFile entry(ReminderAgent::autostartPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" --reminder-agent\n")));
    // The entry hands the data folder over in the environment, so an agent started at login uses
    // the same home as this process.
    EXPECT_TRUE(text.contains(QStringLiteral("\"COFRELO_HOME=") + home.path() + QLatin1Char('"')));
    // The path is quoted because of its space, and the quotes and the dollar sign inside it each
    // get a backslash, so the command line is not split or expanded.
    EXPECT_TRUE(ReminderAgent::autostartEntry(QStringLiteral("/opt/my \"apps\"/$cofrelo"))
            .contains(QStringLiteral("\"/opt/my \\\"apps\\\"/\\$cofrelo\" --reminder-agent")));
}

// A named pipe at the pending list or the settings (another process's mistake, a hostile
// file) reads as nothing at once, is logged, and the next write puts a file in its place.
TEST_F(UserNotificationCenterTest, APipeInPlaceOfASideFileReadsAsNothingAndTheNextWriteReplacesIt)
{
    // Each round puts the pipe in place of one file and leaves the other as a normal path, then
    // does the same reads and writes.
    for (const QString& path : { UserNotificationCenter::storePath(), UserNotificationCenter::settingsPath() }) {
        SCOPED_TRACE(path.toStdString());
        center.removeAllPendingRequests();
        ASSERT_TRUE(testing_support::makePipe(path));
        std::atomic<bool> done { false };
        testing::internal::CaptureStderr();
        // Opening a pipe for reading normally waits for a writer, so the work gets five seconds.
        // The second function frees readers that are stuck, so a failure ends the test instead of
        // hanging it.
        const bool ended = testing_support::endsWithin(
            5000,
            [&] {
                EXPECT_TRUE(center.pendingRequests().isEmpty());
                EXPECT_EQ(center.authorizationStatus(), NotificationAuthorization::notDetermined);
                EXPECT_EQ(center.lateTitle(QStringLiteral("Pago")), QStringLiteral("Pago (atrasado)"));
                EXPECT_EQ(add(request(QStringLiteral("a"), 60)), QString());
                center.requestAuthorization({});
                center.waitForWrites();
                done = true;
            },
            [&] { testing_support::unblockPipeReaders(path, done); });
        // Set again here for the case where the work did not reach its own last line in time.
        done = true;
        // Collected before the assertion below, since leaving the test with the capture still on
        // would swallow the output of later tests.
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended) << "reading a pipe in place of a side file waited for a writer";
        EXPECT_NE(log.find("unreadable"), std::string::npos) << log;
        // isFile is false for a pipe, so this shows that the write put a regular file in its
        // place.
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(center.pendingRequests().size(), 1);
        EXPECT_EQ(center.authorizationStatus(), NotificationAuthorization::authorized);
        // The first round leaves a settings file with the grant in it. The second expects the
        // status to be undetermined and needs the path for its pipe.
        QFile::remove(UserNotificationCenter::settingsPath());
    }
}

// The agent's lock is the data folder's alone: owner-only and empty, even where an older agent
// left one open to all with its process and host; a second agent ends at once.
TEST_F(UserNotificationCenterTest, TheReminderAgentsLockIsOwnerOnlyAndHoldsNothing)
{
    const QString lock = ReminderAgent::lockPath();
    {
        QFile older(lock);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Stands for a lock left behind by an earlier agent: it has content and can be read by
        // everyone, so both the size and the mode have to be corrected.
        older.write("4194303\ncofrelo\nsomehost\n");
        older.close();
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0644), 0);
    }
    struct stat whileRunning {};
    bool stated = false;
    // Runs in the event loop that the agent below starts, so the file is examined while that agent
    // holds the lock.
    QTimer::singleShot(0, [&] {
        stated = ::stat(QFile::encodeName(lock).constData(), &whileRunning) == 0;
        {
            testing::internal::CaptureStderr();
            // A second agent in the same folder finds the lock taken, says so and returns 0
            // without an event loop of its own.
            EXPECT_EQ(ReminderAgent::run(center), 0);
            EXPECT_NE(testing::internal::GetCapturedStderr().find("already running"), std::string::npos);
        }
        // Ends the event loop of the first agent; without it the outer run would not return.
        QCoreApplication::quit();
    });
    EXPECT_EQ(ReminderAgent::run(center), 0);
    center.stopDelivery();
    // Shows that the timer fired and stat succeeded; otherwise the checks below would read a
    // structure that is still zero.
    ASSERT_TRUE(stated);
    // The older file had mode 0644, so the agent has to tighten a file that exists and not just
    // create new ones properly.
    EXPECT_EQ(whileRunning.st_mode & 0777, 0600u);
    EXPECT_EQ(whileRunning.st_size, 0) << "the lock tells its process and host";
    QFile::remove(lock);
}

TEST(UserNotificationMarkup, BodiesAreEscapedForMarkupReaders)
{
    const QString body = QStringLiteral("<b>Oro</b> & \"Co\"");
    // Each character is escaped once: the ampersand from the text becomes &amp;, while those
    // brought in by &lt; and &quot; are not escaped again.
    EXPECT_EQ(UserNotificationCenter::desktopBody(body, true), QStringLiteral("&lt;b&gt;Oro&lt;/b&gt; &amp; &quot;Co&quot;"));
    // For a desktop that does not read markup the body goes through unchanged, or the reader would
    // see the escapes.
    EXPECT_EQ(UserNotificationCenter::desktopBody(body, false), body);
}

} // namespace

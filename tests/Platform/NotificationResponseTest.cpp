/*
 * Checks how the answer to a desktop notice finds its way back: as command-line arguments, as
 * signals of the notification service, and through the app's own program. The bus tests use a
 * private bus on which a fake service, living in its own thread, answers on the connection
 * `desktop` while the code under test speaks through `app`. The agent tests add real child
 * processes that share this bus and a temporary data folder with the test. Since answers arrive as
 * events, a test serves events until a condition holds, and serves them for a fixed time to show
 * that nothing more happens.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>

#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/NotificationResponse.h"
#include "Platform/ReminderAgent.h"
#include "Platform/SingleInstance.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/DesktopNotificationService.h"
#include "Support/TestEnvironment.h"

using testing_support::serveUntil;

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

TEST(NotificationResponse, HandOffArgumentsReadBackAndBadOnesAreRefused)
{
    // Quotes, a letter outside ASCII, a line break and markup in one value, with a number and a
    // boolean beside it: the whole map must compare equal after the round trip.
    const QVariantMap info { { QStringLiteral("action"), QStringLiteral("link_wallet_card") },
        { QStringLiteral("cardName"), QStringLiteral("Oro \"Ñu\"\n<b>") }, { QStringLiteral("amount"), 12.5 },
        { QStringLiteral("flag"), true } };
    const QStringList args = NotificationResponse::handOffArguments(QStringLiteral("wallet_new_card_1"), info);
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0], NotificationResponse::argument);
    EXPECT_FALSE(args[2].contains(QLatin1Char('\n'))) << "one hand-off line";
    const auto back = NotificationResponse::parse(args[1], args[2]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->identifier, QStringLiteral("wallet_new_card_1"));
    EXPECT_EQ(back->userInfo, info);

    // Too long for a hand-off line: only the action travels.
    const QStringList longArgs = NotificationResponse::handOffArguments(QStringLiteral("n"),
        { { QStringLiteral("action"), QStringLiteral("link_wallet_card") },
            { QStringLiteral("merchant"), QString(SingleInstance::maximumArgumentLength, QLatin1Char('m')) } });
    // The merchant alone is as long as the limit, so with the action and the JSON around it the
    // full map cannot fit.
    EXPECT_LE(longArgs[2].size(), SingleInstance::maximumArgumentLength);
    EXPECT_EQ(NotificationResponse::parse(longArgs[1], longArgs[2])->userInfo,
        (QVariantMap { { QStringLiteral("action"), QStringLiteral("link_wallet_card") } }));

    // Refused are an empty text, a top level that is not an object, an action that is a list, an
    // object or null, and a text cut short.
    const char* bad[] = { "", "[]", "3", "{\"action\":[1]}", R"({"action":{"a":1}})", "{\"action\":null}", "{\"a\":1" };
    for (const char* text : bad)
        EXPECT_FALSE(NotificationResponse::parse(QStringLiteral("id"), QString::fromUtf8(text))) << text;
    EXPECT_FALSE(NotificationResponse::parse(QString(), QStringLiteral("{}"))) << "no identifier";
}

// The processes of the app's program started for a notice over the data folder `home`.
QList<qint64> noticeProcesses(const QString& home)
{
    QList<qint64> out;
    const QByteArray marker = NotificationResponse::watchArgument.toUtf8();
    const QByteArray homeEntry = QByteArrayLiteral("COFRELO_HOME=") + home.toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        // A process that ended since the listing, or that belongs to another user, cannot be read
        // and is passed over.
        if (!cmdline.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly))
            continue;
        // The kernel separates the arguments with NUL bytes. Index 1 is the first argument after
        // the program's name, and value() gives an empty array where there is none, as for kernel
        // threads.
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        // The environment entry is compared whole, so a data folder whose path only begins with
        // `home` does not match.
        if (arguments.value(1) == marker && environ.readAll().split('\0').contains(homeEntry))
            out.append(pid);
    }
    return out;
}

using testing_support::DesktopNotificationService;
using testing_support::PrivateBus;
using FakeNotificationService = DesktopNotificationService;

// Shows `request` and serves until the service answered; false when it never did.
std::optional<std::optional<uint>> show(const QDBusConnection& bus, const NotificationRequest& request,
    const std::optional<NotificationCategory>& category = std::nullopt)
{
    // Two levels: the outer one is empty while no answer came, the inner one when the answer was
    // that the notice was not shown. Otherwise it holds the service's number for the notice.
    std::optional<std::optional<uint>> answer;
    UserNotificationCenter::showOnDesktop(bus, request, category, [&](std::optional<uint> id) { answer = id; });
    EXPECT_FALSE(answer) << "answered after the caller's turn";
    serveUntil([&] { return answer.has_value(); }, 10000);
    return answer;
}

// Emits a signal of the service from whichever connection is given, so a test can also play a
// sender that does not own the service's name.
void sendSignal(const QDBusConnection& bus, const QString& name, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createSignal(path, service, name);
    message.setArguments(arguments);
    bus.send(message);
}

// Holds the private bus, the fake service and the two connections. Members are destroyed in
// reverse order, so the fake goes before its thread and the bus goes last.
class NotificationResponseBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address.isEmpty()) << "no dbus-daemon to start a private bus";
        desktop = bus.connect(QStringLiteral("desktop"));
        ASSERT_TRUE(desktop.isConnected());
        ASSERT_TRUE(fake.serveOn(desktop));
        // The service answers from its own thread while the caller waits for the reply.
        fake.moveToThread(&serviceThread);
        serviceThread.start();
        app = bus.connect(QStringLiteral("app"));
        ASSERT_TRUE(app.isConnected());
    }
    void TearDown() override
    {
        if (desktop.isConnected())
            desktop.unregisterObject(path);
        // The thread has to end before the members are destroyed, since destroying a running
        // QThread aborts the program. Both calls are harmless when SetUp stopped before starting
        // it.
        serviceThread.quit();
        serviceThread.wait();
    }
    PrivateBus bus;
    QThread serviceThread;
    FakeNotificationService fake;
    // SetUp assigns both connections; a QDBusConnection has no default constructor, so each needs
    // a name here.
    QDBusConnection desktop { QString() };
    QDBusConnection app { QString() };
};

TEST_F(NotificationResponseBusTest, NoticesCarryADefaultActionAndEscapedBodies)
{
    NotificationRequest request;
    request.identifier = QStringLiteral("wallet_pending_1");
    request.content.title = QStringLiteral("Gasto pendiente");
    request.content.subtitle = QStringLiteral("Café");
    request.content.body = QStringLiteral("<b>$5</b> & más");
    fake.capabilities = { QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions") };
    const auto id = show(app, request);
    ASSERT_TRUE(id && *id);
    // The fake numbers its notices from 41, which the tests below count on when they name the
    // first one.
    EXPECT_EQ(**id, 41u);
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].summary, QStringLiteral("Gasto pendiente — Café"));
    // Escaped because the service said it reads markup in bodies; without that the tags would be
    // taken as formatting.
    EXPECT_EQ(fake.shown[0].body, QStringLiteral("&lt;b&gt;$5&lt;/b&gt; &amp; más"));
    ASSERT_GE(fake.shown[0].actions.size(), 2);
    EXPECT_EQ(fake.shown[0].actions[0], QStringLiteral("default"));

    // Asked once: the same service keeps its answer.
    fake.capabilities = { QStringLiteral("body") };
    // value_or folds "never answered" into "answered without a number", so the assertion fails for
    // both.
    ASSERT_TRUE(show(app, request).value_or(std::nullopt));
    // The body is still escaped although the service now offers plain bodies only: the answer to
    // the first question is still in use.
    EXPECT_EQ(fake.shown[1].body, fake.shown[0].body);

    // Another owner of the name is asked again.
    ASSERT_TRUE(desktop.unregisterService(service));
    ASSERT_TRUE(desktop.registerService(service));
    // Leaves time for the change of owner to arrive on `app`, so that the next notice asks for the
    // capabilities anew.
    serveUntil([] { return false; }, 300);
    ASSERT_TRUE(show(app, request).value_or(std::nullopt));
    EXPECT_EQ(fake.shown[2].body, request.content.body) << "plain text stays as written";

    desktop.unregisterService(service);
    // With nobody owning the name the callback still runs, only without a number, so a caller is
    // not left waiting.
    const auto none = show(app, request);
    ASSERT_TRUE(none) << "answered";
    EXPECT_FALSE(*none) << "no service: the caller logs it";
}

// A service that holds its replies keeps nobody waiting: the call returns before the service
// answered anything, the capabilities are asked once, and a due notice counts as undelivered
// until the service took it.
TEST_F(NotificationResponseBusTest, AServiceThatHoldsItsRepliesKeepsNobodyWaiting)
{
    NotificationRequest request;
    request.identifier = QStringLiteral("finance-held");
    request.content.title = QStringLiteral("Recordatorio de Pago");
    request.content.body = QStringLiteral("<i>Renta</i>");
    fake.capabilities = { QStringLiteral("body-markup") };
    fake.holdReplies = true;

    std::optional<std::optional<uint>> answer;
    // Called directly, since show() would serve events until an answer came and here the replies
    // are held back.
    UserNotificationCenter::showOnDesktop(app, request, std::nullopt, [&](std::optional<uint> id) { answer = id; });
    // Notify is sent only after this reply, because the form of the body depends on the
    // capabilities.
    ASSERT_TRUE(serveUntil([&] { return fake.held() == QStringList { QStringLiteral("GetCapabilities") }; }));
    EXPECT_FALSE(answer);
    fake.releaseReplies();
    ASSERT_TRUE(serveUntil([&] { return fake.held() == QStringList { QStringLiteral("Notify") }; }));
    EXPECT_FALSE(answer) << "answered only once the service took it";
    fake.releaseReplies();
    ASSERT_TRUE(serveUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->value_or(0), 41u);
    EXPECT_EQ(fake.shown[0].body, QStringLiteral("&lt;i&gt;Renta&lt;/i&gt;"));

    // Through the centre: delivery does not wait for the service either.
    testing_support::TempHome home;
    // The pinned clock moves only when told to: the request is due after 1 second, and advancing
    // by 5 makes it overdue without waiting.
    const testing_support::PinnedClock clock;
    UserNotificationCenter center;
    center.setDesktopBus(app);
    request.timeInterval = 1;
    center.add(request);
    Clock::advance(5);
    // The request counts as delivered by the centre at once, while undeliveredCount() keeps it
    // until the service replies.
    ASSERT_EQ(center.deliverDueRequests().size(), 1);
    ASSERT_TRUE(serveUntil([&] { return fake.held() == QStringList { QStringLiteral("Notify") }; })) << "capabilities asked once";
    EXPECT_EQ(center.undeliveredCount(), 1) << "shown once the service answered";
    bool settled = false;
    center.afterPresentations([&] { settled = true; });
    // Serves events for 200 ms to show that the callback waits for the held reply and does not
    // simply run on the next turn.
    serveUntil([] { return false; }, 200);
    EXPECT_FALSE(settled);
    fake.releaseReplies();
    ASSERT_TRUE(serveUntil([&] { return settled; }));
    EXPECT_EQ(center.undeliveredCount(), 0);
    center.setDesktopBus(std::nullopt);
}

TEST_F(NotificationResponseBusTest, ATapOnItsNoticeHandsTheResponseOverOnce)
{
    const QStringList handOff = NotificationResponse::handOffArguments(QStringLiteral("wallet_pending_1"),
        { { QStringLiteral("action"), QStringLiteral("open_pending_wallet_reviews") } });
    QList<QStringList> opened;
    // The watcher needs no notice to have been shown: it listens for signals that carry its
    // number, so 42 can be picked freely.
    NotificationResponseWatcher watcher(app, 42, handOff, [&](const QStringList& a) { opened.append(a); });
    QSignalSpy finished(&watcher, &NotificationResponseWatcher::finished);
    ASSERT_TRUE(watcher.start());

    // Another notice, another action, and a sender that does not own the service's name.
    sendSignal(desktop, QStringLiteral("ActionInvoked"), { uint(7), QStringLiteral("default") });
    sendSignal(desktop, QStringLiteral("ActionInvoked"), { uint(42), QStringLiteral("snooze") });
    // The stranger sends the right number and the right action, so the sender is the one thing
    // left to refuse it by.
    QDBusConnection stranger = bus.connect(QStringLiteral("stranger"));
    sendSignal(stranger, QStringLiteral("ActionInvoked"), { uint(42), QStringLiteral("default") });
    serveUntil([] { return false; }, 300);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(finished.count(), 0);

    sendSignal(desktop, QStringLiteral("ActionInvoked"), { uint(42), QStringLiteral("default") });
    // The close comes right behind the tap. It must not make the watcher finish a second time, nor
    // turn its result into "not opened".
    sendSignal(desktop, QStringLiteral("NotificationClosed"), { uint(42), uint(2) });
    ASSERT_TRUE(serveUntil([&] { return finished.count() > 0; }));
    serveUntil([] { return false; }, 200);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], handOff);
    ASSERT_EQ(finished.count(), 1);
    // finished carries true when the response was handed over, and false when the watcher ended
    // without one.
    EXPECT_TRUE(finished[0][0].toBool());
}

TEST_F(NotificationResponseBusTest, ButtonsAreShownAsKeyAndLabelPairsAndAnsweredOnce)
{
    NotificationRequest request;
    request.identifier = QStringLiteral("finance-1");
    request.content.title = QStringLiteral("Recordatorio de Pago");
    // Each action has a key, a label and a symbol name. Only key and label travel to the service,
    // as a flat list in which they alternate, behind the pair for a tap on the notice itself.
    const NotificationCategory category { QStringLiteral("FINANCE_EXPENSE_REMINDER"),
        { { QStringLiteral("ACTION_CONFIRM_PAYMENT"), QStringLiteral("Confirmar pago"), QStringLiteral("checkmark.circle.fill") },
            { QStringLiteral("ACTION_SNOOZE_1H"), QStringLiteral("Recordar en 1 hora"), QStringLiteral("clock.arrow.circlepath") } } };
    ASSERT_TRUE(show(app, request, category).value_or(std::nullopt));
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].actions,
        (QStringList { QStringLiteral("default"), QStringLiteral("Abrir"), QStringLiteral("ACTION_CONFIRM_PAYMENT"), QStringLiteral("Confirmar pago"),
            QStringLiteral("ACTION_SNOOZE_1H"), QStringLiteral("Recordar en 1 hora") }));

    QStringList answered;
    int opened = 0;
    NotificationResponseWatcher watcher(app, 42, {}, [&](const QStringList&) { ++opened; });
    // Set before start(). The watcher answers only to the keys listed here, which is why
    // ACTION_CONFIRM_CHARGE below is ignored although it carries the right number.
    watcher.setActions({ QStringLiteral("ACTION_CONFIRM_PAYMENT"), QStringLiteral("ACTION_SNOOZE_1H") },
        [&](const QString& key) { answered.append(key); });
    QSignalSpy finished(&watcher, &NotificationResponseWatcher::finished);
    ASSERT_TRUE(watcher.start());
    // A key the notice does not offer, another notice, and a sender that does not own the name.
    sendSignal(desktop, QStringLiteral("ActionInvoked"), { uint(42), QStringLiteral("ACTION_CONFIRM_CHARGE") });
    sendSignal(desktop, QStringLiteral("ActionInvoked"), { uint(41), QStringLiteral("ACTION_SNOOZE_1H") });
    QDBusConnection stranger = bus.connect(QStringLiteral("stranger"));
    sendSignal(stranger, QStringLiteral("ActionInvoked"), { uint(42), QStringLiteral("ACTION_CONFIRM_PAYMENT") });
    serveUntil([] { return false; }, 300);
    EXPECT_TRUE(answered.isEmpty());

    sendSignal(desktop, QStringLiteral("ActionInvoked"), { uint(42), QStringLiteral("ACTION_SNOOZE_1H") });
    // A second button pressed right after the first: the watcher answers the first one only, so
    // one notice cannot both snooze and confirm.
    sendSignal(desktop, QStringLiteral("ActionInvoked"), { uint(42), QStringLiteral("ACTION_CONFIRM_PAYMENT") });
    ASSERT_TRUE(serveUntil([&] { return finished.count() > 0; }));
    serveUntil([] { return false; }, 200);
    EXPECT_EQ(answered, QStringList { QStringLiteral("ACTION_SNOOZE_1H") });
    EXPECT_EQ(opened, 0) << "a button never brings the app forward";
}

TEST_F(NotificationResponseBusTest, AClosedOrForgottenNoticeEndsTheWatcherWithoutOpening)
{
    int opened = 0;
    NotificationResponseWatcher closed(app, 5, { NotificationResponse::argument, QStringLiteral("a"), QStringLiteral("{}") },
        [&](const QStringList&) { ++opened; });
    QSignalSpy closedDone(&closed, &NotificationResponseWatcher::finished);
    ASSERT_TRUE(closed.start());
    sendSignal(desktop, QStringLiteral("NotificationClosed"), { uint(5), uint(2) });
    ASSERT_TRUE(serveUntil([&] { return closedDone.count() > 0; }));
    EXPECT_FALSE(closedDone[0][0].toBool());

    NotificationResponseWatcher forgotten(app, 6, { NotificationResponse::argument, QStringLiteral("b"), QStringLiteral("{}") },
        [&](const QStringList&) { ++opened; });
    QSignalSpy forgottenDone(&forgotten, &NotificationResponseWatcher::finished);
    // The argument limits the wait to 50 ms. No signal is sent for notice 6, so the finish can
    // come only from that limit.
    ASSERT_TRUE(forgotten.start(50));
    ASSERT_TRUE(serveUntil([&] { return forgottenDone.count() > 0; }));
    EXPECT_EQ(opened, 0);

    // On a connection that was never made there is nothing to listen to, so start() reports
    // failure.
    EXPECT_FALSE(NotificationResponseWatcher(QDBusConnection(QStringLiteral("none")), 1, {}, [](const QStringList&) {}).start());
}

// The notices a program showed leave the desktop when it ends (closeShownOnDesktop), and the
// watchers waiting for their answers end with them; a watcher also ends when the service that
// holds its notice leaves the bus.
TEST_F(NotificationResponseBusTest, WatchersEndWithTheProgramsNoticesAndWithTheService)
{
    testing_support::TempHome home;
    const testing_support::PinnedClock clock;
    UserNotificationCenter center;
    center.setDesktopBus(app);
    NotificationRequest request;
    request.identifier = QStringLiteral("wallet_pending_1");
    request.content.title = QStringLiteral("Gasto capturado");
    request.timeInterval = 1;
    center.add(request);
    Clock::advance(5);
    ASSERT_EQ(center.deliverDueRequests().size(), 1);
    bool settled = false;
    center.afterPresentations([&] { settled = true; });
    // The centre can close a notice only once it knows the service's number for it, so the
    // presentation has to settle first.
    ASSERT_TRUE(serveUntil([&] { return settled; }));
    ASSERT_EQ(fake.shown.size(), 1);

    int opened = 0;
    NotificationResponseWatcher watcher(app, 41, {}, [&](const QStringList&) { ++opened; });
    QSignalSpy finished(&watcher, &NotificationResponseWatcher::finished);
    ASSERT_TRUE(watcher.start());
    center.closeShownOnDesktop();
    // Read without serving events in between, so the close must have reached the service before
    // the call returned. The fake can take it meanwhile because it runs in its own thread.
    EXPECT_EQ(fake.closed, QList<uint> { 41 });
    ASSERT_TRUE(serveUntil([&] { return finished.count() > 0; })) << "the watcher outlived its notice";
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_EQ(opened, 0);
    center.closeShownOnDesktop();
    EXPECT_EQ(fake.closed, QList<uint> { 41 }) << "closed once";
    center.setDesktopBus(std::nullopt);

    NotificationResponseWatcher orphan(app, 42, {}, [&](const QStringList&) { ++opened; });
    QSignalSpy orphanDone(&orphan, &NotificationResponseWatcher::finished);
    ASSERT_TRUE(orphan.start());
    // Shows that the watcher is still waiting, so the finish below comes from the service leaving
    // the bus and not from a limit of its own.
    serveUntil([] { return false; }, 200);
    EXPECT_EQ(orphanDone.count(), 0);
    desktop.unregisterService(QString::fromLatin1(FakeNotificationService::service));
    ASSERT_TRUE(serveUntil([&] { return orphanDone.count() > 0; })) << "the watcher outlived the service";
    EXPECT_EQ(opened, 0);
}

// The app's program in its login agent mode, on the test's own bus and data folder.
class ReminderAgentTest : public NotificationResponseBusTest {
protected:
    void SetUp() override
    {
        NotificationResponseBusTest::SetUp();
        // A failed assertion in the base SetUp only returns from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << "the app's program is not built";
        fake.capabilities = { QStringLiteral("body"), QStringLiteral("actions") };
        center.setNotificationCategories(NotificationManager::categories());
    }
    void TearDown() override
    {
        // Closing every notice ends the watchers the processes left behind.
        for (uint id = 41; id <= 40 + uint(fake.shown.size()); ++id)
            sendSignal(desktop, QStringLiteral("NotificationClosed"), { id, uint(2) });
        // Gives the processes time to receive the signals and end while the bus is still there;
        // the base TearDown comes last for the same reason.
        serveUntil([] { return false; }, 500);
        agent.kill();
        agent.waitForFinished(5000);
        NotificationResponseBusTest::TearDown();
    }
    // Adds `request` as due a while ago, while nothing of the app ran, and starts the agent.
    bool startAgentWithOverdue(NotificationRequest request)
    {
        addOverdue(std::move(request));
        // True only once a first notice has reached the fake, so callers may index `fake.shown`
        // straight away.
        return startApp(agent, { ReminderAgent::argument }) && serveUntil([&] { return !fake.shown.isEmpty(); }, 15000);
    }
    // Presses the button of the first notice, telling only the process that showed it, until
    // `done`.
    bool press(const QString& key, const std::function<bool()>& done)
    {
        // The press is repeated every 200 ms because the process that showed the notice may not be
        // listening yet when the notice appears. A test that uses this therefore also shows that
        // repeated presses do no harm.
        return serveUntil([&] {
            fake.invoke(desktop, 41, key);
            serveUntil([] { return false; }, 200);
            return done();
        }, 15000);
    }

    // Started like the agent, on the test's bus and data folder.
    bool startApp(QProcess& process, const QStringList& arguments, const QString& platform = {})
    {
        QProcessEnvironment env = testing_support::childEnvironment();
        // A process takes its bus address from the environment as it starts, so this keeps the
        // child off the desktop's real bus; the next entry does the same for the data folder.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
        env.insert(QStringLiteral("COFRELO_HOME"), home.path());
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        return process.waitForStarted(5000);
    }
    // Adds `request` as due a while ago, while nothing of the app ran.
    void addOverdue(NotificationRequest request)
    {
        // The clock's state is kept and put back below, so that a test may call this with or
        // without a pinned clock.
        const bool wasPinned = Clock::isPinned();
        const Date before = Clock::now();
        const QString zone = Clock::timeZoneId();
        // Pinned 1000 seconds before the real time, with an interval of 1 second: the request fell
        // due 999 seconds ago by the real clock, which the child process goes by.
        Clock::pin(Date::fromTimeIntervalSince1970(double(QDateTime::currentSecsSinceEpoch()) - 1000));
        // Without this a request that came with a calendar date, such as the one for a
        // transaction, would keep a time of its own.
        request.calendarTrigger.reset();
        request.timeInterval = 1;
        center.add(request);
        if (wasPinned) {
            Clock::pin(before);
        } else {
            // Unpinning forgets the zone too: the test's days stay in the one it had.
            Clock::unpin();
            Clock::pinTimeZone(zone);
        }
    }

    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/cofrelo");
    // Declared before `center`, so the temporary folder is there for as long as the centre lives.
    testing_support::TempHome home;
    UserNotificationCenter center;
    QProcess agent;
};

// An overdue reminder is shown once, marked late, with its buttons; the watcher it leaves
// behind answers the snooze button by itself.
TEST_F(ReminderAgentTest, AnOverdueReminderIsShownLateAndItsSnoozeIsAnsweredWithoutTheApp)
{
    NotificationRequest reminder;
    reminder.identifier = QStringLiteral("finance-overdue");
    reminder.content.title = QStringLiteral("Recordatorio de Pago");
    reminder.content.body = QStringLiteral("Hoy: Renta");
    reminder.content.categoryIdentifier = NotificationCategories::expenseReminder;
    reminder.content.userInfo = { { QStringLiteral("notificationType"), QStringLiteral("financeTransaction") } };
    ASSERT_TRUE(startAgentWithOverdue(reminder));
    EXPECT_EQ(fake.shown[0].summary, center.lateTitle(QStringLiteral("Recordatorio de Pago")));
    // mid(2) skips the key and label of the tap on the notice itself.
    EXPECT_EQ(fake.shown[0].actions.mid(2),
        (QStringList { NotificationActions::confirmPayment, QStringLiteral("Confirmar pago"), NotificationActions::snooze1Hour,
            QStringLiteral("Recordar en 1 hora") }));

    EXPECT_TRUE(press(NotificationActions::snooze1Hour, [&] {
        // The snooze is carried out in another process. It shows up here because both read the
        // pending requests from the same data folder, under the first identifier with "-snooze"
        // added.
        for (const auto& r : center.pendingRequests())
            if (r.identifier == QStringLiteral("finance-overdue-snooze"))
                return true;
        return false;
    }));
    EXPECT_EQ(fake.shown.size(), 1) << "delivered once";
}

// The confirm button books the movement in the store from the watcher's own context and
// announces it.
TEST_F(ReminderAgentTest, AConfirmButtonWritesTheStoreFromTheWatcher)
{
    const QString storePath = AppPaths::appGroupContainer() + QLatin1Char('/') + FinanceContainerProvider::storeFileName();
    QUuid id;
    std::optional<NotificationRequest> reminder;
    {
        // This container is closed at the end of the block, before the agent starts, so the change
        // found later was written by the other process.
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("test"), storePath });
        ASSERT_TRUE(container);
        auto* concert = container->mainContext().insert(new FinanceTransaction(QStringLiteral("Concierto"), 900,
            Clock::now().addingTimeInterval(5 * 86400), TransactionType::expense));
        concert->hasReminders = true;
        ASSERT_TRUE(container->mainContext().save());
        id = concert->id;
        // Built while the container is open, since the transaction belongs to its context. The
        // time it carries does not matter: addOverdue() replaces it.
        reminder = NotificationManager::financeRequest(*concert, Clock::now(), std::nullopt, std::nullopt);
    }
    ASSERT_TRUE(reminder);
    ASSERT_TRUE(startAgentWithOverdue(*reminder));
    // The second notice is the announcement of the payment, so its arrival marks the button as
    // handled.
    EXPECT_TRUE(press(NotificationActions::confirmPayment, [&] { return fake.shown.size() >= 2; }));
    ASSERT_GE(fake.shown.size(), 2);
    EXPECT_EQ(fake.shown[1].summary, QStringLiteral("✓ Pago Confirmado"));
    // Only the start is compared, leaving the way the amount is written open.
    EXPECT_TRUE(fake.shown[1].body.startsWith(QStringLiteral("Se registró el pago de Concierto por ")));
    // A fresh container reads the store file again, so the cleared reminder flag below comes from
    // what was saved and not from an object still in memory.
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("test"), storePath });
    ASSERT_TRUE(container);
    const FinanceTransaction* stored = container->mainContext().fetchById<FinanceTransaction>(id);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->hasReminders);
}

// The desktop service tells only the process that showed a notice of its close. The notice's
// own process shows it, so a notice the service closes by itself, or one the person dismisses,
// leaves no process behind; one that lasts keeps its process, and no other.
TEST_F(ReminderAgentTest, ANoticeClosedOnTheDesktopLeavesNoProcessBehind)
{
    // The numbers are the reasons that the desktop notification specification gives for a close: 1
    // for a notice that expired, 2 for one dismissed by the person.
    struct Case {
        const char* what;
        uint reason;
    } cases[] = { { "expired", 1 }, { "dismissed", 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each round from an empty list, because startAgentWithOverdue() waits for it to
        // fill and would otherwise return on the previous notice.
        fake.shown.clear();
        NotificationRequest notice;
        notice.identifier = QStringLiteral("finance-closed-") + QString::fromLatin1(c.what);
        notice.content.title = QStringLiteral("Recordatorio de Pago");
        notice.content.categoryIdentifier = NotificationCategories::expenseReminder;
        ASSERT_TRUE(startAgentWithOverdue(notice));
        ASSERT_TRUE(serveUntil([&] { return noticeProcesses(home.path()).size() == 1; }, 10000));
        // Half a second more, in which a second process for the same notice would show up.
        serveUntil([] { return false; }, 500);
        EXPECT_EQ(noticeProcesses(home.path()).size(), 1) << "one process, for as long as its notice lasts";
        fake.closeByItself(desktop, 41, c.reason);
        EXPECT_TRUE(serveUntil([&] { return noticeProcesses(home.path()).isEmpty(); }, 10000)) << "a process outlived its notice";
        // The agent is not among the counted processes, as its first argument is a different one.
        // It is ended so that the next round can start it again through the same QProcess.
        agent.kill();
        agent.waitForFinished(5000);
    }
}

// The app's notices, and the processes that answer them, end with the app however it ends.
TEST_F(ReminderAgentTest, TheAppsNoticesAndTheirProcessesEndWithTheApp)
{
    NotificationRequest notice;
    notice.identifier = QStringLiteral("wallet_pending_review_ends");
    notice.content.title = QStringLiteral("Gasto capturado");
    addOverdue(notice);
    // Hides the fixture's connection of the same name: in this test `app` is the running program.
    QProcess app;
    // No arguments start the app itself and not the agent; the offscreen platform lets it run
    // without a display.
    ASSERT_TRUE(startApp(app, {}, QStringLiteral("offscreen")));
    const bool shown = serveUntil([&] { return !fake.shown.isEmpty() && !noticeProcesses(home.path()).isEmpty(); }, 60000);
    // The process is ended before the assertion, which leaves the test, so that its error output
    // is complete when the message is put together.
    if (!shown) {
        app.kill();
        app.waitForFinished(5000);
    }
    ASSERT_TRUE(shown) << app.readAllStandardError().toStdString();
    serveUntil([] { return false; }, 300);
    EXPECT_TRUE(fake.closed.isEmpty()) << "on the desktop while the app runs";

    // Asks the program to end, and kills it only if it has not done so within ten seconds; the
    // checks below hold for both ways.
    app.terminate();
    if (!app.waitForFinished(10000)) {
        app.kill();
        app.waitForFinished(5000);
    }
    // `closed` records what the service was asked to close, so the notice has to be taken down
    // from the app's side and not just forgotten.
    EXPECT_TRUE(serveUntil([&] { return fake.closed.contains(41u); }, 10000)) << "the notice outlived the app";
    EXPECT_TRUE(serveUntil([&] { return noticeProcesses(home.path()).isEmpty(); }, 10000)) << "a process outlived the app";
}

} // namespace

/*
 * Exercises FinanceSyncManager and SyncPayloadStore against real stores opened in a temporary
 * folder. The fixture opens a writable store, SampleData fills it, and a WatchTestPeer reached
 * through a named socket plays the watch where a session is needed. Local changes go through
 * syncToWatch, a delayed run, and then a snapshot for the peer; watch commands arrive as encoded
 * WatchAction bytes or go straight to handleWatchAction. Much of this work finishes on the event
 * loop, so tests wait for a condition first and then spin a little longer to show that nothing
 * extra follows. Widget reloads and runs are counted, and the last tests cover backup files and
 * the sync that follows activation.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Support/TestEnvironment.h"
#include "Support/WatchTestPeer.h"
#include "Sync/FinanceSyncManager.h"
#include "Sync/SyncPayloadStore.h"

using testing_support::PinnedClock;
using testing_support::spinFor;
using testing_support::TempHome;
using testing_support::waitUntil;
using testing_support::WatchPeerState;
using testing_support::WatchTestPeer;
using SyncJson::Json;

namespace {

// Opens a store file in the given folder. A failure is reported with the store's error text but
// does not stop the caller, which receives a null container and has to check it before use. A
// second name gives an independent store beside the first; allowsSave set to false gives a store
// whose saves fail.
std::unique_ptr<ModelContainer> openStore(const QString& folder, const QString& name = QStringLiteral("Cofrelo.sqlite"), bool allowsSave = true)
{
    StoreError error;
    auto container = ModelContainer::open(FinanceContainerProvider::schema(),
        ModelConfiguration { QStringLiteral("test"), folder + QLatin1Char('/') + name, allowsSave, false }, &error);
    EXPECT_TRUE(container) << error.toString().toStdString();
    return container;
}

// Malformed text yields a null QUuid rather than an error, so a typing mistake in a literal would
// go unnoticed here.
QUuid uuid(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// A small store with every record type and the cases the snapshot must carry exactly.
struct SampleData {
    // These pointers are kept for later checks and edits; the struct has no destructor and deletes
    // none of them. They refer to objects of the context passed to the constructor, so they must
    // not be used once that context is gone.
    TransactionCategory* food = nullptr;
    FinanceAccount* debit = nullptr;
    FinanceAccount* card = nullptr;
    FinanceTransaction* coffee = nullptr;
    FinanceTransaction* transfer = nullptr;
    FinanceTransaction* series = nullptr;
    FinanceObjective* trip = nullptr;
    FinanceObjective* emptyObjective = nullptr;

    // The order of the inserts matters. Tests address snapshot records by position: transactions
    // are coffee, transfer, series and occurrence at 0 to 3, the card is account 1, and the
    // objective without entries is objective 1. Insert new samples after the existing ones of
    // their type, and update the expected counts.
    explicit SampleData(ModelContext& ctx)
    {
        food = ctx.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF3B30"), QStringLiteral("🍔")));
        debit = ctx.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 1000));
        card = ctx.insert(new FinanceAccount({ .name = QStringLiteral("Oro"), .type = AccountType::credit, .initialBalance = -250.5,
            .creditLimit = 20000, .statementDay = 20, .paymentDay = 10, .currencyCode = QStringLiteral("USD") }));
        // A text that matches no known account type. The snapshot has to carry it unchanged, while
        // a restore from backup replaces it.
        card->typeRaw = QStringLiteral("Tarjeta Rara");
        // The fractional second is deliberate: a later check compares the decoded date exactly, so
        // any rounding on the way to JSON would show. No category is given, which lets the
        // snapshot test see an absent optional field.
        coffee = ctx.insert(new FinanceTransaction(QStringLiteral("Café"), 45.5, Date(787000000.123), TransactionType::expense));
        coffee->account = debit;
        coffee->importHash = QStringLiteral("hash");
        coffee->rawMerchantName = QStringLiteral("CAFE SA");
        coffee->currencyCode = QStringLiteral("MXN");
        transfer = ctx.insert(new FinanceTransaction(QStringLiteral("Pago tarjeta"), 500, Date(787100000), TransactionType::transfer, food, debit, card));
        // The two accounts differ in currency, so the amount that arrives (28.75) is stored apart
        // from the amount that leaves (500).
        transfer->destinationAmount = 28.75;
        series = ctx.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 9000, .date = Date(780000000),
            .category = food, .account = debit, .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly }));
        series->hiddenDates = QStringList { QStringLiteral("2025-06-01") };
        // A confirmed occurrence points at its series through parentTransactionID, not through an
        // object link. Deleting the series has to find it by that id.
        auto* occurrence = ctx.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 9000, .date = Date(782000000),
            .account = debit, .parentTransactionID = series->id, .isConfirmedOccurrence = true, .scheduledDate = Date(782000000) }));
        Q_UNUSED(occurrence);
        trip = ctx.insert(new FinanceObjective(QStringLiteral("Viaje"), 10000, 80, QStringLiteral("airplane"), QStringLiteral("#007AFF"),
            Date(700000000), Date(900000000), QStringLiteral("EUR")));
        // The two entries add up to the objective's current amount, 30 + 50 = 80. The contribution
        // test relies on that, since it expects the total to equal the sum of the entries after
        // one more is added.
        ctx.insert(new ObjectiveProgressEntry(30, Date(700000100), trip));
        ctx.insert(new ObjectiveProgressEntry(50, Date(700000200), trip));
        // Has no entries on purpose, to show that the snapshot writes an empty array instead of
        // leaving the key out.
        emptyObjective = ctx.insert(new FinanceObjective(QStringLiteral("Nada"), 100));
        ctx.insert(new Budget(food, 3000));
        auto* light = ctx.insert(new VariableRecurringExpense({ .name = QStringLiteral("Luz"), .estimatedMonthlyAmount = 450,
            .category = food, .account = debit, .hiddenMonths = QStringList {} }));
        light->movementTypeRaw = QStringLiteral("Otro");
        // EXPECT is used because the ASSERT macros return from the enclosing function, which does
        // not compile in a constructor. A failed save therefore marks the test as failed but lets
        // it go on.
        EXPECT_TRUE(ctx.save());
    }
};

// Shared setup for all tests here. Members are destroyed in reverse order, so the container closes
// before the temporary folder it lives in goes away, and the widgets and settings handed to
// managers outlive the managers that tests create locally.
class FinanceSyncManagerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests may use the context without
    // a null check.
    void SetUp() override
    {
        container = openStore(home.path());
        ASSERT_TRUE(container);
        context = &container->mainContext();
    }

    // A manager whose session talks to `peer`, with its activation settled.
    std::unique_ptr<FinanceSyncManager> managerWith(WatchTestPeer& peer, std::unique_ptr<WatchSession>& session, bool withContext = true)
    {
        // The session is handed back through the caller's pointer because the manager gets just a
        // raw pointer to it. Callers declare the session before the manager, so that the manager
        // is destroyed first.
        session = std::make_unique<WatchSession>(peer.socketName());
        auto manager = std::make_unique<FinanceSyncManager>(session.get(), widgets, settings);
        // Keeps the activation's own sync out of the counts of these tests.
        manager->setActivationSyncDelay(60000);
        if (withContext)
            manager->setModelContext(context);
        // Activated does not yet mean that the peer's state has arrived. Tests that depend on
        // pairing or reachability wait for those separately.
        EXPECT_TRUE(waitUntil([&] { return session->activationState() == WatchActivationState::Activated; }));
        return manager;
    }

    // A running total, so tests compare it with a value taken beforehand instead of with a fixed
    // number.
    int reloads() const { return widgets.reloadRequestCount(); }

    TempHome home;
    WidgetCenter widgets;
    AppSettings settings;
    PinnedClock clock;
    std::unique_ptr<ModelContainer> container;
    // Belongs to the container and is valid as long as that is open.
    ModelContext* context = nullptr;
};

// Gives the raw document instead of a SyncPayload, so that a test can tell a missing key from a
// default value.
Json decodeJson(const QByteArray& bytes) { return Json::parse(bytes.toStdString()); }

QByteArray command(const WatchAction& action) { return action.encoded(); }

// The smallest record that is accepted as an expense: id, title, amount, date and type. Everything
// else keeps the DTO's defaults, so a test sets only the field it is about. Used for an edit, the
// fields left empty count too: see the currency check in the command test.
TransactionDTO movementRecord(const QUuid& id, const QString& title, double amount)
{
    TransactionDTO r;
    r.id = id;
    r.title = title;
    r.totalAmount = amount;
    r.date = Date(787000000);
    r.typeRaw = QStringLiteral("Gasto");
    return r;
}

} // namespace

TEST_F(FinanceSyncManagerTest, HookCoalescesBurstsIntoOneRun)
{
    // Runs are counted and widgets reloaded without any session, which keeps the timing checks
    // free of peer traffic.
    FinanceSyncManager manager(nullptr, widgets, settings);
    manager.setModelContext(context);
    const int before = reloads();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10; ++i) {
        manager.syncToWatch();
        spinFor(10);
    }
    EXPECT_EQ(manager.runCount(), 0) << "nothing runs inside the burst";
    ASSERT_TRUE(waitUntil([&] { return manager.runCount() == 1; }));
    // Shows that the delay restarts with each call. The tenth call comes after nine waits of 10
    // ms, so the run is due no sooner than 90 ms plus the delay after the start; 20 ms are allowed
    // for timer inaccuracy. Were the delay counted from the first call, the run would come about
    // 90 ms too early.
    EXPECT_GE(timer.elapsed(), 90 + FinanceSyncManager::debounceMilliseconds - 20);
    // Waiting for a count of 1 cannot reveal a late second run, so the loop spins on before the
    // count is checked again.
    spinFor(500);
    EXPECT_EQ(manager.runCount(), 1);
    EXPECT_EQ(reloads(), before + 1);

    // Two calls 0.5 s apart are two runs.
    manager.syncToWatch();
    spinFor(500);
    manager.syncToWatch();
    spinFor(500);
    // One run from the burst plus one for each of the two spaced calls makes 3, with a widget
    // reload for every run.
    EXPECT_EQ(manager.runCount(), 3);
    EXPECT_EQ(reloads(), before + 3);
}

TEST_F(FinanceSyncManagerTest, SendsOneSnapshotPerBurstToAPairedWatch)
{
    SampleData data(*context);
    // The second flag says whether the watch app is installed and the third whether the watch is
    // reachable, as the state changes further down show.
    WatchTestPeer peer(WatchPeerState { true, true, true });
    std::unique_ptr<WatchSession> session;
    auto manager = managerWith(peer, session);
    ASSERT_TRUE(waitUntil([&] { return session->isPaired(); }));

    for (int i = 0; i < 10; ++i)
        manager->syncToWatch();
    // Both channels are awaited together, since the context and the message data may arrive at
    // different moments.
    ASSERT_TRUE(waitUntil([&] { return peer.applicationContexts().size() == 1 && peer.messageData().size() == 1; }));
    // Leaves time for a second run to deliver before the counts are checked.
    spinFor(450);
    EXPECT_EQ(peer.applicationContexts().size(), 1);
    // Fatal on failure, because the lines below index the first message.
    ASSERT_EQ(peer.messageData().size(), 1);
    const QVariantMap appContext = peer.applicationContexts()[0];
    EXPECT_EQ(appContext.value("payload").toByteArray(), peer.messageData()[0]) << "the same bytes on both channels";
    EXPECT_EQ(appContext.value("appThemeColor").toString(), "#34C759");
    EXPECT_EQ(appContext.value("baseCurrencyCode").toString(), Currency::deviceCurrencyCode());

    const Json doc = decodeJson(peer.messageData()[0]);
    EXPECT_FALSE(doc.contains("chatSessions"));
    EXPECT_EQ(doc["appThemeColor"], "#34C759");
    EXPECT_TRUE(doc["timestamp"].is_number());
    ASSERT_EQ(doc["transactions"].size(), 4u);
    const Json& coffee = doc["transactions"][0];
    // An absent optional is left out of the document rather than written as null. The next two
    // keys are different: the coffee record has both values set, and the snapshot still does not
    // carry them.
    EXPECT_FALSE(coffee.contains("categoryId"));
    EXPECT_FALSE(coffee.contains("importHash"));
    EXPECT_FALSE(coffee.contains("rawMerchantName"));
    EXPECT_EQ(coffee["currencyCode"], "MXN");
    EXPECT_EQ(coffee["date"].get<double>(), 787000000.123);
    const Json& transfer = doc["transactions"][1];
    // Accounts travel as ids in the text form of SyncJson::uuidText, so the check uses the same
    // function instead of QUuid's own formatting.
    EXPECT_EQ(transfer["accountId"], SyncJson::uuidText(data.debit->id).toStdString());
    EXPECT_EQ(transfer["destinationAccountId"], SyncJson::uuidText(data.card->id).toStdString());
    EXPECT_EQ(doc["accounts"][1]["typeRaw"], "Tarjeta Rara") << "unknown raw texts travel unchanged";
    EXPECT_EQ(doc["objectives"][0]["entries"].size(), 2u);
    EXPECT_TRUE(doc["objectives"][1]["entries"].is_array());
    EXPECT_TRUE(doc["objectives"][1]["entries"].empty());
    EXPECT_EQ(doc["variableExpenses"][0]["movementTypeRaw"], "Otro");
    EXPECT_TRUE(doc["variableExpenses"][0].contains("requiresManualConfirmation"));

    // Stored preferences win, also an empty text.
    PreferenceSuite::standard().setValue("appThemeColor", QString());
    PreferenceSuite::standard().setValue("baseCurrencyCode", "EUR");
    // Reachable no more: the context is updated, no message data goes out.
    peer.setState({ true, true, false });
    ASSERT_TRUE(waitUntil([&] { return !session->isReachable(); }));
    manager->syncToWatch();
    ASSERT_TRUE(waitUntil([&] { return peer.applicationContexts().size() == 2; }));
    spinFor(100);
    EXPECT_EQ(peer.messageData().size(), 1);
    EXPECT_EQ(peer.applicationContexts()[1].value("appThemeColor").toString(), "");
    EXPECT_EQ(peer.applicationContexts()[1].value("baseCurrencyCode").toString(), "EUR");

    // No companion app: widgets only.
    peer.setState({ true, false, false });
    ASSERT_TRUE(waitUntil([&] { return !session->isWatchAppInstalled(); }));
    // Taken as a base because the earlier syncs have already raised the count.
    const int runs = manager->runCount();
    manager->syncToWatch();
    ASSERT_TRUE(waitUntil([&] { return manager->runCount() == runs + 1; }));
    spinFor(100);
    // Still the two contexts from before: the run took place but sent none.
    EXPECT_EQ(peer.applicationContexts().size(), 2);
}

// A context behind the store lists nothing: the watch is sent no snapshot built from that.
TEST_F(FinanceSyncManagerTest, AContextBehindTheStoreSendsNoSnapshot)
{
    SampleData data(*context);
    ASSERT_EQ(context->fetch<FinanceTransaction>().size(), 4);
    WatchTestPeer peer(WatchPeerState { true, true, true });
    std::unique_ptr<WatchSession> session;
    auto manager = managerWith(peer, session);
    {
        // A second context on the same container saves a fifth movement, which leaves the main
        // context behind the store until it merges that change.
        auto writer = container->makeContext();
        writer->insert(new FinanceTransaction(QStringLiteral("Otro"), 30, Date(787000000.0), TransactionType::expense, nullptr, nullptr));
        ASSERT_TRUE(writer->save());
    }
    // Makes the coming merge fail before it takes in a row; processEvents then lets that merge
    // happen. The setting is static and not tied to one context, so it has to be armed after the
    // writer's save and cleared again below.
    ModelContext::failNextMergeAfterRows(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(context->isBehindStore());
    EXPECT_FALSE(manager->buildPayloadData());

    // Clears the forced failure, after which the refresh can succeed and a payload is built again:
    // four sample movements plus the writer's one make 5.
    ModelContext::failNextMergeAfterRows(-1);
    ASSERT_TRUE(context->refreshIfStoreChanged());
    const std::optional<QByteArray> payload = manager->buildPayloadData();
    ASSERT_TRUE(payload);
    EXPECT_EQ(decodeJson(*payload)["transactions"].size(), 5u);
}

TEST_F(FinanceSyncManagerTest, WithoutModelContextRunsOnlyReloadWidgets)
{
    WatchTestPeer peer(WatchPeerState { true, true, true });
    std::unique_ptr<WatchSession> session;
    // The manager gets no model context, while the fixture's own context stays open so the test
    // can look into the store.
    auto manager = managerWith(peer, session, false);
    ASSERT_TRUE(waitUntil([&] { return session->isPaired(); }));
    EXPECT_FALSE(manager->buildPayloadData());
    const int before = reloads();
    manager->syncToWatch();
    ASSERT_TRUE(waitUntil([&] { return reloads() == before + 1; }));
    spinFor(100);
    EXPECT_TRUE(peer.applicationContexts().isEmpty());

    // A sync request with reply is answered with an error; commands are dropped.
    const qint64 id = peer.sendMessage({ { "type", "request_sync" } }, true);
    ASSERT_TRUE(waitUntil([&] { return peer.hasReply(id); }));
    EXPECT_EQ(peer.reply(id), (QVariantMap { { "status", "error" } }));
    // A well-formed command, so the empty store afterwards shows that the missing context stopped
    // it and not its contents.
    peer.sendMessageData(command(WatchAction::addTransaction(movementRecord(QUuid::createUuid(), "x", 10))));
    spinFor(200);
    EXPECT_TRUE(context->fetch<FinanceTransaction>().isEmpty());
}

TEST_F(FinanceSyncManagerTest, AnswersWatchMessagesByChannel)
{
    SampleData data(*context);
    // The watch counts as unreachable throughout, yet its own messages are still answered and
    // snapshots go out as application contexts.
    WatchTestPeer peer(WatchPeerState { true, true, false });
    std::unique_ptr<WatchSession> session;
    auto manager = managerWith(peer, session);
    ASSERT_TRUE(waitUntil([&] { return session->isPaired(); }));

    const qint64 ok = peer.sendMessage({ { "type", "request_sync" } }, true);
    ASSERT_TRUE(waitUntil([&] { return peer.hasReply(ok); }));
    const QVariantMap reply = peer.reply(ok);
    // QVariantMap keeps its keys sorted, so the expected list is in alphabetical order.
    EXPECT_EQ(reply.keys(), (QStringList { "appThemeColor", "baseCurrencyCode", "payload" }));
    EXPECT_EQ(SyncPayload::decode(reply.value("payload").toByteArray()).accounts.size(), 2);
    // The reply is followed by a run of the hook.
    ASSERT_TRUE(waitUntil([&] { return peer.applicationContexts().size() == 1; }));

    const QByteArray addCoffee = command(WatchAction::addTransaction(movementRecord(QUuid::createUuid(), "nuevo", 10)));
    // The type is compared with exact case and has to be the expected text. A valid command under
    // "action" is also unknown on this channel, although the same bytes are applied when they come
    // as user info.
    for (const QVariantMap& message : { QVariantMap { { "type", "REQUEST_SYNC" } }, QVariantMap { { "type", 7 } }, QVariantMap {},
             QVariantMap { { "action", addCoffee } } }) {
        const qint64 id = peer.sendMessage(message, true);
        ASSERT_TRUE(waitUntil([&] { return peer.hasReply(id); }));
        EXPECT_EQ(peer.reply(id), (QVariantMap { { "status", "unknown" } }));
    }
    const int runs = manager->runCount();
    // Sent without asking for a reply, a sync request still triggers a run and an unknown type
    // does not. Two messages therefore raise the count by one.
    peer.sendMessage({ { "type", "request_sync" } }, false);
    peer.sendMessage({ { "type", "other" } }, false);
    ASSERT_TRUE(waitUntil([&] { return manager->runCount() == runs + 1; }));
    spinFor(450);
    EXPECT_EQ(manager->runCount(), runs + 1);

    // User info: a sync request wins over an action; an action as text is ignored.
    peer.sendUserInfo({ { "type", "request_sync" }, { "action", addCoffee } });
    peer.sendUserInfo({ { "action", QString::fromUtf8(addCoffee) } });
    ASSERT_TRUE(waitUntil([&] { return manager->runCount() == runs + 2; }));
    spinFor(200);
    EXPECT_EQ(context->fetch<FinanceTransaction>().size(), 4) << "no command was applied";

    peer.sendUserInfo({ { "action", addCoffee } });
    ASSERT_TRUE(waitUntil([&] { return context->fetch<FinanceTransaction>().size() == 5; }));
    // Neither a command of the wrong shape nor bytes that are not JSON may disturb the store, so
    // the count stays at 5.
    peer.sendMessageData("{\"addTransaction\": 5}");
    peer.sendMessageData("junk");
    spinFor(200);
    EXPECT_EQ(context->fetch<FinanceTransaction>().size(), 5);
}

TEST_F(FinanceSyncManagerTest, AppliesWatchCommandsInOrderAndCoalescesTheirSnapshots)
{
    SampleData data(*context);
    WatchTestPeer peer(WatchPeerState { true, true, true });
    std::unique_ptr<WatchSession> session;
    auto manager = managerWith(peer, session);
    ASSERT_TRUE(waitUntil([&] { return session->isReachable(); }));

    // Known in advance, the id lets the test find the stored movement afterwards.
    TransactionDTO added = movementRecord(uuid("AAAAAAAA-0000-0000-0000-000000000001"), QStringLiteral("Tacos"), 120);
    added.categoryId = data.food->id;
    added.accountId = data.debit->id;
    // With no frequency given, the stored movement gets the default "Mensual", checked below.
    added.recurrenceFrequencyRaw.reset();
    added.currencyCode = QStringLiteral("USD");
    added.scheduledDate = Date(1); // not applied
    TransactionDTO edit = movementRecord(data.coffee->id, QStringLiteral("Café grande"), 60);
    edit.typeRaw = QStringLiteral("Ingreso");
    edit.accountId = data.card->id;
    edit.installments = 3;

    // Sent back to back so that both fall within one delay. The single snapshot has to show the
    // result of both, with the edited coffee still at position 0 and the new movement at the end,
    // position 4.
    peer.sendMessageData(command(WatchAction::addTransaction(added)));
    peer.sendMessageData(command(WatchAction::editTransaction(edit)));
    ASSERT_TRUE(waitUntil([&] { return peer.messageData().size() == 1; }));
    spinFor(450);
    ASSERT_EQ(peer.messageData().size(), 1) << "two quick commands give one snapshot";
    const SyncPayload snapshot = SyncPayload::decode(peer.messageData()[0]);
    ASSERT_EQ(snapshot.transactions.size(), 5);
    EXPECT_EQ(snapshot.transactions[0].title, "Café grande");
    EXPECT_EQ(snapshot.transactions[4].title, "Tacos");

    FinanceTransaction* tacos = nullptr;
    for (FinanceTransaction* t : context->fetch<FinanceTransaction>())
        if (t->id == added.id)
            tacos = t;
    ASSERT_TRUE(tacos);
    EXPECT_EQ(tacos->category.get(), data.food);
    EXPECT_EQ(tacos->account.get(), data.debit);
    EXPECT_EQ(tacos->recurrenceFrequencyRaw, QStringLiteral("Mensual"));
    EXPECT_TRUE(tacos->generatesCashback);
    EXPECT_EQ(tacos->currencyCode, QStringLiteral("USD"));
    EXPECT_FALSE(tacos->scheduledDate);
    EXPECT_EQ(data.coffee->title, "Café grande");
    EXPECT_EQ(data.coffee->totalAmount, 60.0);
    EXPECT_EQ(data.coffee->typeRaw, "Ingreso");
    EXPECT_EQ(data.coffee->category.get(), nullptr);
    EXPECT_EQ(data.coffee->account.get(), data.card);
    EXPECT_EQ(data.coffee->installments, 3);
    // The coffee had "MXN" and the edit carries no currency, so the edit clears it. An empty
    // optional in an edit means "remove", not "leave as it was"; fields the record has no place
    // for are the ones that stay.
    EXPECT_FALSE(data.coffee->currencyCode);
    EXPECT_EQ(data.coffee->importHash, QStringLiteral("hash")) << "fields the edit does not carry stay";
}

TEST_F(FinanceSyncManagerTest, RefusesBadCommandsAndChangesNothing)
{
    SampleData data(*context);
    FinanceSyncManager manager(nullptr, widgets, settings);
    manager.setModelContext(context);
    const auto count = [&] { return context->fetch<FinanceTransaction>().size(); };
    const qsizetype start = count();

    // Adds: a duplicate id, an unknown type, bad amounts, counts, dates and texts.
    std::vector<std::pair<const char*, TransactionDTO>> bad;
    bad.push_back({ "duplicate id", movementRecord(data.coffee->id, "dup", 10) });
    // Starts from an acceptable record with a fresh id and spoils one field, so a refusal can be
    // put down to that field. The name is shown when a check fails.
    auto with = [&](const char* name, const std::function<void(TransactionDTO&)>& change) {
        TransactionDTO r = movementRecord(QUuid::createUuid(), "x", 10);
        change(r);
        bad.push_back({ name, r });
    };
    // Differs from the accepted "Gasto" by its first letter alone, so the match has to respect
    // case.
    with("unknown type", [](TransactionDTO& r) { r.typeRaw = "gasto"; });
    with("zero amount", [](TransactionDTO& r) { r.totalAmount = 0; });
    with("negative amount", [](TransactionDTO& r) { r.totalAmount = -5; });
    with("huge amount", [](TransactionDTO& r) { r.totalAmount = 1e300; });
    with("no instalments", [](TransactionDTO& r) { r.installments = 0; });
    with("too many instalments", [](TransactionDTO& r) { r.installments = 100000; });
    with("ancient date", [](TransactionDTO& r) { r.date = Date(-1e11); });
    with("far date", [](TransactionDTO& r) { r.date = Date(1e11); });
    with("unknown recurrence", [](TransactionDTO& r) { r.recurrenceFrequencyRaw = "cada luna llena"; });
    with("bad currency", [](TransactionDTO& r) { r.currencyCode = "pesos"; });
    for (const auto& [name, record] : bad) {
        EXPECT_FALSE(manager.handleWatchAction(WatchAction::addTransaction(record), *context)) << name;
        EXPECT_EQ(count(), start) << name;
        // A refusal must leave nothing pending in the context, or the next unrelated save would
        // store it.
        EXPECT_FALSE(context->hasChanges()) << name;
    }

    // Contributions must be positive and finite.
    for (double amount : { 0.0, -30.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
        EXPECT_FALSE(manager.handleWatchAction(WatchAction::addObjectiveProgress(data.trip->id, amount), *context)) << amount;
    EXPECT_EQ(data.trip->currentAmount, 80.0);
    EXPECT_EQ(data.trip->progressEntries.size(), 2);

    // An edit naming a category or account that is not there changes nothing.
    TransactionDTO edit = movementRecord(data.coffee->id, "otro", 99);
    edit.categoryId = QUuid::createUuid();
    EXPECT_FALSE(manager.handleWatchAction(WatchAction::editTransaction(edit), *context));
    // The category is cleared again so that the second refusal can come only from the unknown
    // account.
    edit.categoryId.reset();
    edit.accountId = QUuid::createUuid();
    EXPECT_FALSE(manager.handleWatchAction(WatchAction::editTransaction(edit), *context));
    // The title was part of both refused edits. That it is unchanged shows the references are
    // checked before a field is kept.
    EXPECT_EQ(data.coffee->title, "Café");
    EXPECT_EQ(data.coffee->account.get(), data.debit);
    EXPECT_FALSE(context->hasChanges());
    // Outlasts the delay of the hook, so a run started by a refused command would have been
    // counted by now.
    spinFor(450);
    EXPECT_EQ(manager.runCount(), 0) << "refused commands call no hook";

    // An edit or delete of an unknown movement saves nothing new but still calls the hook.
    EXPECT_TRUE(manager.handleWatchAction(WatchAction::deleteTransaction(QUuid::createUuid()), *context));
    EXPECT_EQ(count(), start);
    ASSERT_TRUE(waitUntil([&] { return manager.runCount() == 1; }));
}

TEST_F(FinanceSyncManagerTest, WatchTitlesAreStoredWithoutBidirectionalControls)
{
    SampleData data(*context);
    FinanceSyncManager manager(nullptr, widgets, settings);
    manager.setModelContext(context);
    const QString title = QStringLiteral("Café con pan 2");
    for (const char16_t mark : { u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C', u'\u202A',
             u'\u202B', u'\u202C', u'\u202D' }) {
        // The control at the start, inside and at the end of the title.
        const QString marked = QChar(mark) + title.left(4) + QChar(mark) + title.mid(4) + QChar(mark);
        const TransactionDTO added = movementRecord(QUuid::createUuid(), marked, 10);
        // The character is printed as a number on failure, since the control itself would be
        // invisible in the output.
        ASSERT_TRUE(manager.handleWatchAction(WatchAction::addTransaction(added), *context)) << int(mark);
        FinanceTransaction* stored = context->fetchById<FinanceTransaction>(added.id);
        ASSERT_TRUE(stored) << int(mark);
        EXPECT_EQ(stored->title.get(), title) << int(mark);

        // Edits take their own path to the stored title, so they are checked as well as adds. The
        // amount repeats the coffee's 45.5.
        ASSERT_TRUE(manager.handleWatchAction(WatchAction::editTransaction(movementRecord(data.coffee->id, marked, 45.5)), *context))
            << int(mark);
        EXPECT_EQ(data.coffee->title.get(), title) << int(mark);
    }
}

TEST_F(FinanceSyncManagerTest, ContributionsAndDeletesUseTheAppsOwnRules)
{
    SampleData data(*context);
    FinanceSyncManager manager(nullptr, widgets, settings);
    manager.setModelContext(context);

    ASSERT_TRUE(manager.handleWatchAction(WatchAction::addObjectiveProgress(data.trip->id, 25.5), *context));
    EXPECT_EQ(data.trip->progressEntries.size(), 3);
    EXPECT_EQ(data.trip->progressEntries.at(2)->amount, 25.5);
    // The total is 105.5, again the sum of all entries.
    EXPECT_EQ(data.trip->currentAmount, 30 + 50 + 25.5);
    EXPECT_FALSE(context->hasChanges()) << "saved";

    // Deleting a series takes its confirmed occurrences and its cashback movement along.
    auto* cashback = context->insert(new FinanceTransaction(QStringLiteral("Cashback"), 90, Date(780000001), TransactionType::income));
    // The link to the cashback movement is an id, as with occurrences. It is saved first so that
    // the delete works on stored data.
    data.series->linkedCashbackTransactionId = cashback->id;
    ASSERT_TRUE(context->save());
    const qsizetype before = context->fetch<FinanceTransaction>().size();
    ASSERT_TRUE(manager.handleWatchAction(WatchAction::deleteTransaction(data.series->id), *context));
    // Five movements go down to two: the series, its occurrence and the linked cashback are
    // removed, while coffee and transfer stay.
    EXPECT_EQ(context->fetch<FinanceTransaction>().size(), before - 3);
    for (FinanceTransaction* t : context->fetch<FinanceTransaction>()) {
        EXPECT_NE(t->parentTransactionID, std::optional<QUuid>(data.series->id));
        EXPECT_NE(t->id, cashback->id);
    }
}

TEST_F(FinanceSyncManagerTest, AFailedSaveRollsBackAndSendsNothing)
{
    {
        // Saved through the writable store; the object itself is not needed afterwards, just the
        // rows it leaves in the file.
        SampleData data(*context);
    }
    // The same file opened a second time with saving turned off. The command is valid, so it is
    // the save that fails, after the movement was created.
    auto readOnly = openStore(home.path(), QStringLiteral("Cofrelo.sqlite"), false);
    ASSERT_TRUE(readOnly);
    ModelContext& ro = readOnly->mainContext();
    FinanceSyncManager manager(nullptr, widgets, settings);
    manager.setModelContext(&ro);
    const qsizetype before = ro.fetch<FinanceTransaction>().size();
    EXPECT_FALSE(manager.handleWatchAction(WatchAction::addTransaction(movementRecord(QUuid::createUuid(), "x", 10)), ro));
    EXPECT_EQ(ro.fetch<FinanceTransaction>().size(), before);
    // Without the rollback the new movement would stay pending in the context and appear in later
    // fetches.
    EXPECT_FALSE(ro.hasChanges());
    spinFor(450);
    EXPECT_EQ(manager.runCount(), 0);
}

TEST_F(FinanceSyncManagerTest, BackupRoundTripRestoresAnEqualStore)
{
    SampleData data(*context);
    // Fills optional fields that the sample leaves empty, since a field lost in the round trip
    // would go unnoticed if it had no value. Flags are given explicit values for the same reason.
    data.coffee->originalAmount = 2.5;
    data.coffee->originalCurrency = QStringLiteral("USD");
    data.coffee->exchangeRateUsed = 18.2;
    data.coffee->fxFee = 0.3;
    data.coffee->endDate = Date(800000000.5);
    data.coffee->isActive = true;
    data.coffee->isCompleted = false;
    data.coffee->advancedPaymentsTotal = 12;
    data.coffee->ticketID = QUuid::createUuid();
    data.coffee->ticketStoreName = QStringLiteral("Tienda");
    data.coffee->countImmediately = true;
    data.coffee->requiresManualConfirmation = false;
    data.coffee->generatesCashback = false;
    data.card->loanStartDate = Date(123.456);
    data.card->rewardUnitTypeRaw = QStringLiteral("Puntos");
    data.card->cashbackDestinationAccountId = data.debit->id;
    ASSERT_TRUE(context->save());

    SyncPayloadStore::BuildOptions options;
    // Fixed, and used for both payloads, so that the time of building does not make them differ.
    options.timestamp = Date(787654321.987);
    const SyncPayload original = SyncPayloadStore::buildPayload(*context, options);
    const QString path = home.path() + QStringLiteral("/backup.json");
    QString error;
    ASSERT_TRUE(SyncPayloadStore::writeBackupFile(original, path, &error)) << error.toStdString();
    // The backup holds the user's finances: group and others must have neither read nor write
    // permission.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const SyncPayload read = SyncPayload::decodeBackup(file.readAll());

    // A new, empty store under another name, so the restored records do not meet the originals and
    // their ids.
    auto other = openStore(home.path(), QStringLiteral("Restored.sqlite"));
    ModelContext& restored = other->mainContext();
    const auto counts = SyncPayloadStore::insertPayloadRecords(read, restored);
    EXPECT_EQ(counts.transactions, 4);
    EXPECT_EQ(counts.progressEntries, 2);
    ASSERT_TRUE(restored.save());
    // Read back from the file so that nothing is compared from memory.
    auto reopened = openStore(home.path(), QStringLiteral("Restored.sqlite"));
    const SyncPayload again = SyncPayloadStore::buildPayload(reopened->mainContext(), options);

    // Differences the restore rules make on purpose: unknown account kinds become debit.
    SyncPayload expected = original;
    expected.accounts[1].typeRaw = QStringLiteral("Tarjeta de Débito");
    // The same rule for recurring expenses: the unknown "Otro" comes back as "Gasto".
    expected.variableExpenses[0].movementTypeRaw = QStringLiteral("Gasto");
    // Compared as indented text, which covers every field the payload writes and makes a
    // difference easy to find in the failure output.
    EXPECT_EQ(again.toJson().dump(2), expected.toJson().dump(2));
}

TEST_F(FinanceSyncManagerTest, MalformedBackupsChangeNothing)
{
    SampleData data(*context);
    const qsizetype before = context->fetch<FinanceTransaction>().size();
    SyncPayloadStore::BuildOptions options;
    const QByteArray good = SyncPayloadStore::buildPayload(*context, options).encodedForBackup();
    // Three kinds of damage: a document cut in half, a number turned into text, and an object
    // without the expected keys. The replacement depends on the encoder writing exactly one space
    // after the colon; with other spacing it would change nothing, and the intact backup would be
    // accepted and fail the test.
    for (const QByteArray& bad : { good.left(good.size() / 2), QByteArray(good).replace("\"installments\": 1", R"("installments": "1")"),
             QByteArray("{}") }) {
        // Decoding and inserting stand together as a real restore would use them. The error has to
        // come before any record is left in the context, which the two checks below confirm.
        EXPECT_THROW(
            {
                const SyncPayload p = SyncPayload::decodeBackup(bad);
                SyncPayloadStore::insertPayloadRecords(p, *context);
            },
            SyncJson::DecodeError);
        EXPECT_EQ(context->fetch<FinanceTransaction>().size(), before);
        EXPECT_FALSE(context->hasChanges());
    }
}

TEST_F(FinanceSyncManagerTest, ActivationIsFollowedBySyncTwoSecondsLater)
{
    WatchSession session;
    // Built directly instead of through managerWith, which would replace the activation delay
    // under test with a long one.
    FinanceSyncManager manager(&session, widgets, settings);
    ASSERT_TRUE(waitUntil([&] { return session.activationState() == WatchActivationState::Activated; }));
    // Stops 200 ms short of the delay to show that the sync does not come early. The wait below
    // then allows up to 1500 ms for it to arrive, which leaves room on a slow machine.
    spinFor(FinanceSyncManager::activationSyncDelayMilliseconds - 200);
    EXPECT_EQ(manager.runCount(), 0);
    EXPECT_TRUE(waitUntil([&] { return manager.runCount() == 1; }, 1500));
}

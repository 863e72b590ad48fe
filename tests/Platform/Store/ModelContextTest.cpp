#include <gtest/gtest.h>
#include <csignal>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/WalletCardMapping.h"
#include "Platform/Store/LiveQueryModel.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Text.h"
#include "Support/StoreSchemaCounts.h"
#include "Support/TestEnvironment.h"

namespace {

class StoreTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Cofrelo.sqlite")); }
    // The store file with its log and shared memory.
    void removeStore() const
    {
        for (const QString& suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
            QFile::remove(path() + suffix);
    }

    std::unique_ptr<ModelContainer> open(bool readOnly = false)
    {
        ModelConfiguration config;
        config.filePath = path();
        config.allowsSave = !readOnly;
        StoreError error;
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
        EXPECT_TRUE(container) << error.toString().toStdString();
        return container;
    }

    template<class T>
    static QList<T*> all(ModelContext& context)
    {
        return context.fetch<T>();
    }

    void execSql(const char* sql) const
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    int countIn(const char* table) const
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet(std::string("SELECT COUNT(*) FROM ") + table).getInt();
    }

    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Runs StoreChildProcess.DISABLED_<name> of this program on the same store file.
    bool startChild(QProcess& child, const char* name) const
    {
        QProcessEnvironment env = testing_support::childEnvironment();
        env.insert(QStringLiteral("COFRELO_STORE_CHILD_FILE"), path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=StoreChildProcess.DISABLED_%1").arg(QLatin1String(name)), QStringLiteral("--gtest_also_run_disabled_tests") });
        return child.waitForStarted(10000);
    }

    // Checks that the store file is whole; the accounts of `names` it does not hold.
    QStringList missingFromWholeStore(const QStringList& names)
    {
        {
            SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
            EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        }
        QSet<QString> stored;
        const auto reader = open();
        for (auto* account : reader->mainContext().fetch<FinanceAccount>())
            stored.insert(account->name);
        QStringList missing;
        for (const QString& name : names)
            if (!stored.contains(name))
                missing.append(name);
        return missing;
    }

    QTemporaryDir m_dir;
};

TEST_F(StoreTest, BothSidesOfEachRelationshipStayInStep)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* debit = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    auto* savings = context.insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::digital));
    auto* food = context.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    auto* tx = new FinanceTransaction(QStringLiteral("Tacos"), 120, Date::now(), TransactionType::expense, food, debit);
    EXPECT_EQ(tx->modelContext(), &context) << "linking to a record of the context brings the new one in";
    EXPECT_TRUE(debit->transactions.contains(tx));
    EXPECT_TRUE(food->transactions.contains(tx));

    tx->account = savings;
    EXPECT_FALSE(debit->transactions.contains(tx));
    EXPECT_TRUE(savings->transactions.contains(tx));
    tx->destinationAccount = debit;
    EXPECT_TRUE(debit->incomingTransfers.contains(tx));
    tx->destinationAccount = savings;
    EXPECT_FALSE(debit->incomingTransfers.contains(tx));
    EXPECT_TRUE(savings->incomingTransfers.contains(tx));

    auto* mapping = new WalletCardMapping(QStringLiteral("Visa"), nullptr);
    debit->walletCardMappings.append(mapping);
    EXPECT_EQ(mapping->account.get(), debit);
    EXPECT_EQ(mapping->modelContext(), &context);
    auto* budget = new Budget(food, 1500);
    EXPECT_TRUE(food->budgets.contains(budget));
    auto* objective = context.insert(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    auto* entry = new ObjectiveProgressEntry(100, objective);
    EXPECT_TRUE(objective->progressEntries.contains(entry));
    auto* session = context.insert(new AIChatSession(QStringLiteral("Chat")));
    auto* message = new AIChatMessage(QStringLiteral("hola"), true);
    session->appendMessage(message);
    EXPECT_EQ(message->session.get(), session);
    ASSERT_TRUE(context.save());

    context.remove(tx);
    EXPECT_FALSE(savings->transactions.contains(tx));
    EXPECT_FALSE(savings->incomingTransfers.contains(tx));
    EXPECT_FALSE(food->transactions.contains(tx));
    EXPECT_TRUE(tx->isMarkedDeleted());
    ASSERT_TRUE(context.save());

    container.reset();
    container = open();
    ModelContext& reopened = container->mainContext();
    const auto accounts = all<FinanceAccount>(reopened);
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0]->name, QStringLiteral("Débito"));
    EXPECT_EQ(accounts[0]->walletCardMappings.size(), 1);
    EXPECT_TRUE(all<FinanceTransaction>(reopened).isEmpty());
    EXPECT_EQ(all<TransactionCategory>(reopened).first()->budgets.size(), 1);
    EXPECT_EQ(all<AIChatSession>(reopened).first()->messages.size(), 1);
    EXPECT_EQ(all<FinanceObjective>(reopened).first()->progressEntries.size(), 1);
}

TEST_F(StoreTest, TheNoticeOfInsertsAndDeletesNamesEveryTypeTheyTouched)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    QList<QStringList> notices;
    QObject::connect(&context, &ModelContext::objectsDidChange, [&notices](QStringList names) {
        names.sort();
        notices.append(names);
    });
    // Runs of one type, broken by others and coming back after them.
    auto* debit = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    for (int i = 0; i < 3; ++i)
        context.insert(new FinanceTransaction(QStringLiteral("Tacos %1").arg(i), 10 + i, Date(3600.0 * i), TransactionType::expense, nullptr, debit));
    auto* food = context.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    context.insert(new FinanceTransaction(QStringLiteral("Tortas"), 20, Date(7200.0), TransactionType::expense, food, debit));
    context.insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::digital));
    QCoreApplication::processEvents();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.front(), (QStringList { QStringLiteral("FinanceAccount"), QStringLiteral("FinanceTransaction"), QStringLiteral("TransactionCategory") }));

    // Once that notice is out, the next change of the type named last is told again.
    notices.clear();
    context.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, (QList<QStringList> { { QStringLiteral("FinanceAccount") } }));
    notices.clear();
    context.remove(food);
    QCoreApplication::processEvents();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front().contains(QStringLiteral("TransactionCategory")));
}

TEST_F(StoreTest, DeletingACategoryNullifiesItOnEveryRecordThatNamesIt)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* category = context.insert(new TransactionCategory(QStringLiteral("Súper"), TransactionType::expense));
    auto* account = context.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
    new FinanceTransaction(QStringLiteral("Leche"), 30, Date::now(), TransactionType::expense, category, account);
    new FinanceTransaction(QStringLiteral("Pan"), 20, Date::now(), TransactionType::expense, category, account);
    new Budget(category, 2000);
    new VariableRecurringExpense(QStringLiteral("Despensa"), 3000, TransactionType::expense, category, account);
    new MerchantCategoryRule(QStringLiteral("walmart"), category);
    new WalletCardMapping(QStringLiteral("Visa"), account);
    ASSERT_TRUE(context.save());

    context.remove(category);
    context.remove(account);
    ASSERT_TRUE(context.save());
    container.reset();

    container = open();
    ModelContext& reopened = container->mainContext();
    EXPECT_TRUE(all<TransactionCategory>(reopened).isEmpty());
    const auto movements = all<FinanceTransaction>(reopened);
    ASSERT_EQ(movements.size(), 2);
    for (auto* tx : movements) {
        EXPECT_EQ(tx->category.get(), nullptr);
        EXPECT_EQ(tx->account.get(), nullptr);
    }
    ASSERT_EQ(all<Budget>(reopened).size(), 1);
    EXPECT_EQ(all<Budget>(reopened).first()->category.get(), nullptr);
    ASSERT_EQ(all<VariableRecurringExpense>(reopened).size(), 1);
    EXPECT_EQ(all<VariableRecurringExpense>(reopened).first()->category.get(), nullptr);
    EXPECT_EQ(all<VariableRecurringExpense>(reopened).first()->account.get(), nullptr);
    ASSERT_EQ(all<MerchantCategoryRule>(reopened).size(), 1);
    EXPECT_EQ(all<MerchantCategoryRule>(reopened).first()->category.get(), nullptr);
    ASSERT_EQ(all<WalletCardMapping>(reopened).size(), 1);
    EXPECT_EQ(all<WalletCardMapping>(reopened).first()->account.get(), nullptr);
}

TEST_F(StoreTest, DeletingAnObjectiveOrAConversationDeletesWhatHangsFromIt)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* keep = context.insert(new FinanceObjective(QStringLiteral("Casa"), 100000));
    auto* drop = context.insert(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    for (double amount : { 100.0, 200.0, 300.0 })
        new ObjectiveProgressEntry(amount, drop);
    auto* kept1 = new ObjectiveProgressEntry(1, keep);
    auto* removed = new ObjectiveProgressEntry(2, keep);
    new ObjectiveProgressEntry(3, keep);
    auto* session = context.insert(new AIChatSession(QStringLiteral("Chat")));
    session->appendMessage(new AIChatMessage(QStringLiteral("a"), true));
    session->appendMessage(new AIChatMessage(QStringLiteral("b"), false));
    ASSERT_TRUE(context.save());

    context.remove(drop);
    context.remove(removed);
    context.remove(session);
    EXPECT_EQ(keep->progressEntries.size(), 2);
    EXPECT_TRUE(keep->progressEntries.contains(kept1));
    ASSERT_TRUE(context.save());
    container.reset();

    container = open();
    ModelContext& reopened = container->mainContext();
    ASSERT_EQ(all<FinanceObjective>(reopened).size(), 1);
    EXPECT_EQ(all<ObjectiveProgressEntry>(reopened).size(), 2);
    EXPECT_EQ(all<FinanceObjective>(reopened).first()->progressEntries.size(), 2);
    EXPECT_TRUE(all<AIChatSession>(reopened).isEmpty());
    EXPECT_TRUE(all<AIChatMessage>(reopened).isEmpty());
}

TEST_F(StoreTest, AFailedSaveChangesNothingOnDisk)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    context.insert(new FinanceTransaction(QStringLiteral("Antes"), 10, Date(0), TransactionType::expense, nullptr, account));
    ASSERT_TRUE(context.save());
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    account->name = QStringLiteral("Cambiada");
    context.insert(new FinanceTransaction(QStringLiteral("Bien"), 20, Date(0), TransactionType::expense, nullptr, account));
    context.insert(new FinanceTransaction(QStringLiteral("boom"), 30, Date(0), TransactionType::expense, nullptr, account));
    StoreError error;
    EXPECT_FALSE(context.save(&error));
    EXPECT_TRUE(error.description.contains(QStringLiteral("refused by test"))) << error.toString().toStdString();
    EXPECT_TRUE(context.hasChanges());

    {
        auto other = open();
        ModelContext& fresh = other->mainContext();
        ASSERT_EQ(all<FinanceTransaction>(fresh).size(), 1);
        EXPECT_EQ(all<FinanceTransaction>(fresh).first()->title, QStringLiteral("Antes"));
        EXPECT_EQ(all<FinanceAccount>(fresh).first()->name, QStringLiteral("Débito"));
    }

    context.rollback();
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(account->name, QStringLiteral("Débito"));
    EXPECT_EQ(all<FinanceTransaction>(context).size(), 1);
    EXPECT_EQ(account->transactions.size(), 1);

    // Once the cause is gone the same kind of save goes through.
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TRIGGER refuse");
    }
    context.insert(new FinanceTransaction(QStringLiteral("Después"), 20, Date(0), TransactionType::expense, nullptr, account));
    ASSERT_TRUE(context.save(&error)) << error.toString().toStdString();
    auto other = open();
    EXPECT_EQ(all<FinanceTransaction>(other->mainContext()).size(), 2);
}

TEST_F(StoreTest, RollbackRestoresFieldsLinksAndDeletedRecords)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* category = context.insert(new TransactionCategory(QStringLiteral("Casa"), TransactionType::expense));
    auto* tx = context.insert(new FinanceTransaction(QStringLiteral("Luz"), 500, Date(0), TransactionType::expense, category));
    ASSERT_TRUE(context.save());
    EXPECT_FALSE(context.hasChanges());

    tx->title = QStringLiteral("Agua");
    tx->hiddenDates = QStringList { QStringLiteral("2025-03-07") };
    context.remove(category);
    EXPECT_EQ(tx->category.get(), nullptr);
    auto* extra = context.insert(new TransactionCategory(QStringLiteral("Nueva"), TransactionType::income));
    EXPECT_TRUE(context.hasChanges());
    context.rollback();

    EXPECT_EQ(tx->title, QStringLiteral("Luz"));
    EXPECT_FALSE(tx->hiddenDates.has_value());
    EXPECT_EQ(tx->category.get(), category);
    EXPECT_TRUE(category->transactions.contains(tx));
    EXPECT_FALSE(category->isMarkedDeleted());
    EXPECT_TRUE(extra->isMarkedDeleted());
    EXPECT_EQ(all<TransactionCategory>(context), QList<TransactionCategory*> { category });
    EXPECT_FALSE(context.hasChanges());
}

TEST_F(StoreTest, FieldsSurviveReopeningAndIdsAreNotUnique)
{
    QUuid sharedId = QUuid::createUuid();
    {
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* a = context.insert(new FinanceAccount({ .name = QStringLiteral("Oro"),
            .type = AccountType::credit,
            .creditLimit = 25000.5,
            .statementDay = 3,
            .cashbackDestinationAccountId = sharedId }));
        a->id = sharedId;
        auto* b = context.insert(new FinanceAccount(QStringLiteral("Gemela"), AccountType::cash));
        b->id = sharedId;
        auto* tx = new FinanceTransaction({ .title = QStringLiteral("Pantalla"),
            .totalAmount = 12000,
            .date = Date(123456.789),
            .type = TransactionType::expense,
            .account = b,
            .installments = 12,
            .recurrenceFrequency = RecurrenceFrequency::customEvery(2, RecurrenceUnit::week),
            .countImmediately = false });
        tx->hiddenDates = QStringList { QStringLiteral("2025-03-07"), QStringLiteral("2025-04-07") };
        tx->originalAmount = 0.0;
        for (int i = 0; i < 3; ++i)
            context.insert(new AppAlert(QStringLiteral("t%1").arg(i), QStringLiteral("m")));
        ASSERT_TRUE(context.save());
    }
    auto container = open();
    ModelContext& context = container->mainContext();
    const auto accounts = all<FinanceAccount>(context);
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0]->name, QStringLiteral("Oro"));
    EXPECT_EQ(accounts[1]->name, QStringLiteral("Gemela"));
    EXPECT_EQ(accounts[0]->id, accounts[1]->id);
    EXPECT_EQ(accounts[0]->creditLimit, 25000.5);
    EXPECT_EQ(accounts[0]->statementDay, 3);
    EXPECT_FALSE(accounts[0]->paymentDay.has_value());
    EXPECT_EQ(accounts[0]->cashbackDestinationAccountId, sharedId);
    EXPECT_EQ(accounts[0]->typeRaw, QStringLiteral("Tarjeta de Crédito"));
    const auto movements = all<FinanceTransaction>(context);
    ASSERT_EQ(movements.size(), 1);
    FinanceTransaction* tx = movements.first();
    EXPECT_EQ(tx->account.get(), accounts[1]) << "the link keeps its own record although the ids are shared";
    EXPECT_TRUE(accounts[0]->transactions.isEmpty());
    EXPECT_EQ(tx->date, Date(123456.789));
    EXPECT_EQ(tx->installments, 12);
    EXPECT_EQ(tx->recurrenceFrequencyRaw, QStringLiteral("custom_2_week"));
    EXPECT_EQ(tx->countImmediately, false);
    EXPECT_EQ(tx->originalAmount, 0.0);
    EXPECT_FALSE(tx->scheduledDate.has_value());
    EXPECT_EQ(tx->hiddenDates, (QStringList { QStringLiteral("2025-03-07"), QStringLiteral("2025-04-07") }));
    EXPECT_EQ(tx->needsAccountReview, false);
    const auto alerts = all<AppAlert>(context);
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts[2]->title, QStringLiteral("t2"));
    EXPECT_FALSE(context.hasChanges());
}

// Repeated texts are read into shared strings: editing one record's text must not reach the
// others, and a column with more distinct texts than are shared still reads every text exactly.
TEST_F(StoreTest, RepeatedAndDistinctTextsReadBackExactly)
{
    constexpr int count = 6000;
    const auto titleOf = [](int i) {
        if (i % 3 == 0)
            return QStringLiteral("Café %1").arg(i % 7);
        if (i % 3 == 1)
            return QStringLiteral("Único %1").arg(i);
        return QStringLiteral("Un texto largo que no cabe entre los compartidos, número %1 de la lista").arg(i % 5);
    };
    {
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
        for (int i = 0; i < count; ++i)
            new FinanceTransaction(titleOf(i), i, Date(double(i)), TransactionType::expense, nullptr, account);
        ASSERT_TRUE(context.save());
    }
    const auto readBack = [&](ModelContext& context) {
        const auto movements = all<FinanceTransaction>(context);
        EXPECT_EQ(movements.size(), count);
        return movements;
    };
    {
        auto container = open();
        ModelContext& context = container->mainContext();
        const auto movements = readBack(context);
        ASSERT_EQ(movements.size(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(movements[i]->title, titleOf(i)) << i;
            ASSERT_EQ(movements[i]->account.get(), all<FinanceAccount>(context).first()) << i;
        }
        movements[0]->title.edit()[0] = QLatin1Char('K');
        movements[3]->typeRaw.edit().append(QLatin1Char('!'));
        EXPECT_EQ(movements[21]->title, titleOf(21)) << "a shared text edited in one record stays in the others";
        EXPECT_EQ(movements[4]->typeRaw, QStringLiteral("Gasto"));
        ASSERT_TRUE(context.save());
    }
    auto container = open();
    const auto movements = readBack(container->mainContext());
    ASSERT_EQ(movements.size(), count);
    EXPECT_EQ(movements[0]->title, QStringLiteral("Kafé 0"));
    EXPECT_EQ(movements[21]->title, titleOf(21));
    EXPECT_EQ(movements[3]->typeRaw, QStringLiteral("Gasto!"));
    EXPECT_EQ(movements[4]->typeRaw, QStringLiteral("Gasto"));
    EXPECT_EQ(movements[count - 2]->title, titleOf(count - 2));
    EXPECT_EQ(QSet<QUuid>({ movements[0]->id, movements[1]->id, movements[2]->id }).size(), 3) << "each row keeps its own id";
    const FinanceTransaction fresh;
    EXPECT_FALSE(fresh.id.isNull()) << "a record made after a load draws a new id";
    EXPECT_EQ(fresh.id.data3 >> 12, 7) << "a time-ordered id";
    EXPECT_EQ(fresh.id.variant(), QUuid::DCE);
    QSet<QUuid> ids;
    QString last = Text::uuidString(fresh.id);
    for (int i = 0; i < 1000; ++i) {
        const QUuid id = FinanceTransaction().id;
        ids.insert(id);
        const QString text = Text::uuidString(id);
        ASSERT_GT(text, last) << "records made one after another have ids that sort in that order";
        last = text;
    }
    EXPECT_EQ(ids.size(), 1000);
    // The ids an import gives its movements come after those made before, in order.
    const std::vector<QUuid> batch = store::newRecordIds(5000);
    for (const QUuid& id : batch) {
        const QString text = Text::uuidString(id);
        ASSERT_GT(text, last);
        last = text;
    }
}

// A row is read straight into the record's members: a value of another storage class than its
// column's (an older or damaged file) reads as decoding that value would.
TEST_F(StoreTest, ValuesOfAnotherStorageClassReadAsTheirDecodedValue)
{
    {
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
        new FinanceTransaction(QStringLiteral("Uno"), 1, Date(1), TransactionType::expense, nullptr, account);
        ASSERT_TRUE(context.save());
    }
    const QUuid known = QUuid::fromString(QStringLiteral("{8d4f5c2e-1a3b-4c5d-9e6f-7a8b9c0d1e2f}"));
    struct Case {
        const char* column;
        const char* sql;
        std::function<void(const FinanceTransaction&)> check;
    };
    const std::vector<Case> cases {
        { "title", "42", [](const auto& tx) { EXPECT_EQ(tx.title, QStringLiteral("42")); } },
        { "title", "2.5", [](const auto& tx) { EXPECT_EQ(tx.title, QStringLiteral("2.5")); } },
        { "title", "NULL", [](const auto& tx) { EXPECT_TRUE(tx.title.isEmpty()); } },
        { "title", "X'436166C3A9'", [](const auto& tx) { EXPECT_EQ(tx.title, QStringLiteral("Café")); } },
        { "totalAmount", "'doce'", [](const auto& tx) { EXPECT_EQ(tx.totalAmount, 0.0); } },
        { "totalAmount", "7", [](const auto& tx) { EXPECT_EQ(tx.totalAmount, 7.0); } },
        { "installments", "3.9", [](const auto& tx) { EXPECT_EQ(tx.installments, 3); } },
        { "installments", "99999999999", [](const auto& tx) { EXPECT_EQ(tx.installments, std::numeric_limits<int>::max()); } },
        { "installments", "1e300", [](const auto& tx) { EXPECT_EQ(tx.installments, 0); } },
        { "isFixed", "'sí'", [](const auto& tx) { EXPECT_FALSE(tx.isFixed); } },
        { "isFixed", "2", [](const auto& tx) { EXPECT_TRUE(tx.isFixed); } },
        { "date", "NULL", [](const auto& tx) { EXPECT_EQ(tx.date, Date(0)); } },
        { "date", "5", [](const auto& tx) { EXPECT_EQ(tx.date, Date(5)); } },
        { "scheduledDate", "5", [](const auto& tx) { EXPECT_EQ(tx.scheduledDate, Date(5)); } },
        { "countImmediately", "0", [](const auto& tx) { EXPECT_EQ(tx.countImmediately, false); } },
        { "countImmediately", "NULL", [](const auto& tx) { EXPECT_FALSE(tx.countImmediately.has_value()); } },
        { "hiddenDates", "'not json'", [](const auto& tx) { EXPECT_EQ(tx.hiddenDates, QStringList()); } },
        { "id", "'8D4F5C2E-1A3B-4C5D-9E6F-7A8B9C0D1E2F'", [&known](const auto& tx) { EXPECT_EQ(tx.id, known); } },
        { "id", "'8d4f5c2e-1a3b-4c5d-9e6f-7a8b9c0d1e2f'", [&known](const auto& tx) { EXPECT_EQ(tx.id, known); } },
        { "id", "' 8D4F5C2E-1A3B-4C5D-9E6F-7A8B9C0D1E2F '", [&known](const auto& tx) { EXPECT_EQ(tx.id, known); } },
        { "id", "'{8D4F5C2E-1A3B-4C5D-9E6F-7A8B9C0D1E2F}'", [](const auto& tx) { EXPECT_TRUE(tx.id.isNull()); } },
        { "id", "'8D4F5C2E-1A3B-4C5D-9E6F-7A8B9C0D1E2G'", [](const auto& tx) { EXPECT_TRUE(tx.id.isNull()); } },
        { "id", "'8D4F5C2E+1A3B-4C5D-9E6F-7A8B9C0D1E2F'", [](const auto& tx) { EXPECT_TRUE(tx.id.isNull()); } },
        { "id", "12", [](const auto& tx) { EXPECT_TRUE(tx.id.isNull()); } },
        { "parentTransactionID", "'8D4F5C2E-1A3B-4C5D-9E6F-7A8B9C0D1E2F'", [&known](const auto& tx) { EXPECT_EQ(tx.parentTransactionID, known); } },
        { "parentTransactionID", "'x'", [](const auto& tx) { EXPECT_EQ(tx.parentTransactionID, QUuid()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.sql);
        {
            SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
            db.exec(std::string("UPDATE FinanceTransaction SET \"") + c.column + "\" = " + c.sql);
        }
        auto container = open();
        ModelContext& context = container->mainContext();
        const auto movements = all<FinanceTransaction>(context);
        ASSERT_EQ(movements.size(), 1);
        c.check(*movements.first());
        EXPECT_EQ(movements.first()->account.get(), all<FinanceAccount>(context).first());
        EXPECT_FALSE(context.hasChanges());
    }
}

TEST_F(StoreTest, TextsOfEveryScriptAndEmptyTextsReadBackExactly)
{
    const QStringList titles { QStringLiteral("Ahorro 🐷 año"), QStringLiteral("東京の寿司"), QString(), QStringLiteral("a\u0301 ǅ 👩‍👩‍👧") };
    {
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Tarjeta 💳 Ñandú"), AccountType::debit));
        for (const QString& title : titles)
            new FinanceTransaction(title, 1, Date(0), TransactionType::expense, nullptr, account);
        ASSERT_TRUE(context.save());
    }
    auto container = open();
    ModelContext& context = container->mainContext();
    EXPECT_EQ(all<FinanceAccount>(context).first()->name, QStringLiteral("Tarjeta 💳 Ñandú"));
    const auto movements = all<FinanceTransaction>(context);
    ASSERT_EQ(movements.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(movements[i]->title, titles[i].isNull() ? QString(QLatin1String("")) : titles[i]) << i;
}

TEST_F(StoreTest, FetchFiltersSortsAndLimits)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    for (const auto& [title, amount] : std::vector<std::pair<const char*, double>> { { "c", 3 }, { "a", 1 }, { "d", 4 }, { "b", 2 } })
        context.insert(new FinanceTransaction(QString::fromLatin1(title), amount, Date(amount), TransactionType::expense));
    FetchDescriptor<FinanceTransaction> descriptor;
    descriptor.predicate = [](const FinanceTransaction& t) { return t.totalAmount > 1; };
    descriptor.sortBy = { SortDescriptor<FinanceTransaction>::by(&FinanceTransaction::date, SortOrder::reverse) };
    descriptor.fetchLimit = 2;
    const auto found = context.fetch(descriptor);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]->title, QStringLiteral("d"));
    EXPECT_EQ(found[1]->title, QStringLiteral("c"));
    EXPECT_EQ(context.fetchCount<FinanceTransaction>(), 4);
    ASSERT_TRUE(context.save());
    QStringList order;
    for (auto* t : context.fetch<FinanceTransaction>())
        order.append(t->title);
    EXPECT_EQ(order, (QStringList { QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b") }));
}

// Several keys, each record's key worked out once: the order is the one comparing the keys in
// turn gives, ties in insertion order, forward and reverse.
TEST_F(StoreTest, FetchSortsBySeveralKeysKeepingTies)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    for (int i = 0; i < 60; ++i)
        context.insert(new FinanceTransaction(QStringLiteral("m%1").arg(i % 7), double(i % 5), Date(double(i % 3)),
            i % 2 ? TransactionType::income : TransactionType::expense));
    const auto inserted = context.fetch<FinanceTransaction>();
    using Sort = SortDescriptor<FinanceTransaction>;
    const auto byComparing = [](const Sort& sort) { return Sort { sort.compare, {} }; };
    const std::vector<QList<Sort>> cases {
        { Sort::by(&FinanceTransaction::date) },
        { Sort::by(&FinanceTransaction::date, SortOrder::reverse), Sort::by(&FinanceTransaction::title) },
        { Sort::by(&FinanceTransaction::totalAmount, SortOrder::reverse), Sort::by(&FinanceTransaction::date),
            Sort::byKey(std::function<QString(const FinanceTransaction&)>([](const FinanceTransaction& t) { return t.typeRaw.get(); })) },
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        FetchDescriptor<FinanceTransaction> keyed;
        keyed.sortBy = cases[c];
        FetchDescriptor<FinanceTransaction> compared;
        for (const Sort& sort : cases[c])
            compared.sortBy.append(byComparing(sort));
        const auto expected = context.fetch(compared);
        ASSERT_EQ(expected.size(), 60);
        EXPECT_EQ(context.fetch(keyed), expected) << c;
        for (qsizetype i = 1; i < expected.size(); ++i) {
            const auto* a = expected[i - 1];
            const auto* b = expected[i];
            bool tied = true;
            for (const Sort& sort : cases[c]) {
                const int order = sort.compare(*a, *b);
                ASSERT_LE(order, 0) << c << " at " << i;
                if (order < 0) {
                    tied = false;
                    break;
                }
            }
            if (tied) {
                EXPECT_LT(inserted.indexOf(a), inserted.indexOf(b)) << c << " at " << i;
            }
        }
    }
}

TEST_F(StoreTest, OpeningAnOlderFileAddsMissingTablesAndColumns)
{
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE FinanceAccount (_pk INTEGER PRIMARY KEY, id TEXT, name TEXT, typeRaw TEXT)");
        db.exec("INSERT INTO FinanceAccount (_pk, id, name, typeRaw) VALUES (1, '3F2504E0-4F89-11D3-9A0C-0305E82C3301', 'Vieja', 'Préstamo')");
    }
    auto container = open();
    ModelContext& context = container->mainContext();
    const auto accounts = all<FinanceAccount>(context);
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0]->name, QStringLiteral("Vieja"));
    EXPECT_EQ(accounts[0]->type(), AccountType::loan);
    EXPECT_EQ(accounts[0]->colorHex, QStringLiteral("#34C759"));
    EXPECT_EQ(accounts[0]->currencyCode, QStringLiteral("MXN"));
    EXPECT_FALSE(accounts[0]->yieldEnabled);
    EXPECT_FALSE(accounts[0]->creditLimit.has_value());
    // A column the open added takes what the record holds.
    accounts[0]->creditLimit = 5000;
    context.insert(new FinanceTransaction(QStringLiteral("Pago"), 100, Date(0), TransactionType::expense, nullptr, accounts[0]));
    ASSERT_TRUE(context.save());
    container.reset();
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), ModelContainer::storeFormatVersion);
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(db.execAndGet("SELECT account FROM FinanceTransaction").getString(), "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    EXPECT_EQ(db.execAndGet("SELECT creditLimit FROM FinanceAccount").getDouble(), 5000);
}

TEST_F(StoreTest, AnOpenWritesOnlyWhatTheFileLacks)
{
    const struct {
        const char* what;
        // Takes from a whole file what this case lacks.
        const char* change;
        // The schema object the open makes again; none when nothing lacks.
        const char* made;
        // Whether `made` is a table filled from the rows.
        bool filled;
    } cases[] = {
        { "nothing lacking", nullptr, nullptr, false },
        { "a declared index", "DROP INDEX FinanceTransaction_plainDate", "FinanceTransaction_plainDate", false },
        { "an id index", "DROP INDEX Budget_id", "Budget_id", false },
        { "the sums table", "DROP TABLE FinanceTransaction_plainSums", "FinanceTransaction_plainSums", true },
        { "an older format number", "PRAGMA user_version = 0", nullptr, false },
    };
    for (const auto& c : cases) {
        removeStore();
        {
            auto container = open();
            ModelContext& context = container->mainContext();
            auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
            for (int i = 0; i < 30; ++i)
                context.insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), 10 + i, Date(double(i) * 86400), TransactionType::expense, nullptr, account));
            ASSERT_TRUE(context.save()) << c.what;
        }
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        if (c.change)
            db.exec(c.change);
        const qint64 version = db.execAndGet("PRAGMA schema_version").getInt64();
        const bool lacks = c.change != nullptr;
        // A file that lacks nothing opens while another connection holds the write lock.
        if (!lacks)
            db.exec("BEGIN IMMEDIATE");
        QElapsedTimer opening;
        opening.start();
        auto container = open();
        ASSERT_TRUE(container) << c.what;
        EXPECT_LT(opening.elapsed(), 2000) << c.what;
        EXPECT_EQ(all<FinanceTransaction>(container->mainContext()).size(), 30) << c.what;
        if (!lacks)
            db.exec("ROLLBACK");
        EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), ModelContainer::storeFormatVersion) << c.what;
        if (c.made) {
            EXPECT_NE(db.execAndGet("PRAGMA schema_version").getInt64(), version) << c.what;
            SQLite::Statement found(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = ?");
            found.bind(1, c.made);
            ASSERT_TRUE(found.executeStep());
            EXPECT_EQ(found.getColumn(0).getInt(), 1) << c.what;
        } else {
            EXPECT_EQ(db.execAndGet("PRAGMA schema_version").getInt64(), version) << c.what;
        }
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << c.what;
        if (c.filled) {
            EXPECT_GT(db.execAndGet("SELECT COUNT(*) FROM " + std::string(c.made)).getInt(), 0) << c.what;
        }
    }
}

TEST_F(StoreTest, ASaveOnAnotherThreadReachesTheMainContext)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* account = main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(main.save());
    LiveQuery<FinanceTransaction> query(&main);
    query.addRole("title", [](const FinanceTransaction& t) { return QVariant(t.title); });
    EXPECT_EQ(query.count(), 0);

    bool saved = false;
    std::thread worker([&] {
        auto context = container->makeContext();
        ASSERT_TRUE(context);
        auto accounts = context->fetch<FinanceAccount>();
        ASSERT_EQ(accounts.size(), 1);
        accounts[0]->name = QStringLiteral("Débito importada");
        for (int i = 0; i < 3; ++i)
            context->insert(new FinanceTransaction(QStringLiteral("Importada %1").arg(i), 10, Date(i), TransactionType::expense, nullptr, accounts[0]));
        saved = context->save();
    });
    worker.join();
    ASSERT_TRUE(saved);

    ASSERT_TRUE(waitFor([&] { return main.fetchCount<FinanceTransaction>() == 3; }));
    EXPECT_EQ(account->name, QStringLiteral("Débito importada"));
    EXPECT_EQ(account->transactions.size(), 3);
    EXPECT_EQ(query.count(), 3);
    EXPECT_EQ(query.data(query.index(2), Qt::UserRole + 1).toString(), QStringLiteral("Importada 2"));
    EXPECT_FALSE(main.hasChanges());
}

// A save listener follows the contexts of its own store, on any thread, and no other store's;
// it stops when its handle goes, which may outlive the store.
TEST_F(StoreTest, ASaveListenerHearsItsOwnStoreOnly)
{
    auto container = open();
    ModelConfiguration otherConfig;
    otherConfig.filePath = m_dir.filePath(QStringLiteral("Otra.sqlite"));
    auto other = ModelContainer::open(FinanceContainerProvider::schema(), otherConfig);
    ASSERT_TRUE(other);
    ModelContext& main = container->mainContext();

    struct Heard {
        const ModelContext* from = nullptr;
        size_t inserted = 0;
    };
    std::vector<Heard> heard;
    std::mutex heardMutex;
    std::unique_ptr<ModelContext::SaveListening> listening = main.addSaveListener([&](ModelContext& from, const RecordChanges& changes) {
        const std::lock_guard lock(heardMutex);
        heard.push_back({ &from, changes.inserted.size() });
    });

    struct Case {
        const char* what;
        std::function<bool()> save;
        size_t heard;
    };
    const ModelContext* worker = nullptr;
    const std::vector<Case> cases {
        { "the other store's main context", [&] {
             other->mainContext().insert(new FinanceAccount(QStringLiteral("Ajena"), AccountType::debit));
             return other->mainContext().save();
         }, 0 },
        { "another context of the other store, on another thread", [&] {
             bool saved = false;
             std::thread([&] {
                 auto context = other->makeContext();
                 context->insert(new FinanceAccount(QStringLiteral("Ajena 2"), AccountType::debit));
                 saved = context->save();
             }).join();
             return saved;
         }, 0 },
        { "its own main context", [&] {
             main.insert(new FinanceAccount(QStringLiteral("Propia"), AccountType::debit));
             return main.save();
         }, 1 },
        { "another context of its store, on another thread", [&] {
             bool saved = false;
             std::thread([&] {
                 auto context = container->makeContext();
                 worker = context.get();
                 context->insert(new FinanceAccount(QStringLiteral("Propia 2"), AccountType::debit));
                 context->insert(new FinanceAccount(QStringLiteral("Propia 3"), AccountType::debit));
                 saved = context->save();
             }).join();
             return saved;
         }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        ASSERT_TRUE(c.save());
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.size(), c.heard);
    }
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].from, worker);
    EXPECT_EQ(heard[0].inserted, 2U);

    // Gone with its handle.
    listening.reset();
    heard.clear();
    main.insert(new FinanceAccount(QStringLiteral("Después"), AccountType::debit));
    ASSERT_TRUE(main.save());
    EXPECT_TRUE(heard.empty());
    // A handle that outlives its store lets go without it.
    listening = main.addSaveListener([](ModelContext&, const RecordChanges&) {});
    container.reset();
    listening.reset();
}

TEST_F(StoreTest, LiveQueriesFollowInsertsDeletesAndRollbacks)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    FetchDescriptor<TransactionCategory> incomeOnly;
    incomeOnly.predicate = [](const TransactionCategory& c) { return c.type() == TransactionType::income; };
    LiveQuery<TransactionCategory> query(&context, incomeOnly);
    query.addRole("name", [](const TransactionCategory& c) { return QVariant(c.name); });
    EXPECT_EQ(query.roleNames().value(Qt::UserRole + 1), QByteArray("name"));
    auto* salary = context.insert(new TransactionCategory(QStringLiteral("Sueldo"), TransactionType::income));
    context.insert(new TransactionCategory(QStringLiteral("Renta"), TransactionType::expense));
    ASSERT_TRUE(waitFor([&] { return query.count() == 1; }));
    EXPECT_EQ(query.at(0), salary);
    context.rollback();
    EXPECT_EQ(query.count(), 0);
    context.insert(new TransactionCategory(QStringLiteral("Bono"), TransactionType::income));
    ASSERT_TRUE(context.save());
    EXPECT_EQ(query.count(), 1);
    context.remove(query.at(0));
    ASSERT_TRUE(waitFor([&] { return query.count() == 0; }));
}

TEST_F(StoreTest, AContextLimitedToSomeTypesReadsThemAndTheirLinksTargetsOnly)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* card = main.insert(new FinanceAccount(QStringLiteral("Tarjeta"), AccountType::credit));
    auto* food = main.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    main.insert(new FinanceTransaction(QStringLiteral("Tacos"), 120, Date::now(), TransactionType::expense, food, card));
    main.insert(new Budget(food, 1500));
    main.insert(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    ASSERT_TRUE(main.save());

    auto limited = container->makeContext();
    limited->limitReadsTo({ &FinanceTransaction::entityDescriptor() });
    const auto movements = limited->fetch<FinanceTransaction>();
    ASSERT_EQ(movements.size(), 1);
    ASSERT_TRUE(movements[0]->account.get()) << "the account's table comes with the movements that link to it";
    EXPECT_EQ(movements[0]->account.get()->name, QStringLiteral("Tarjeta"));
    ASSERT_TRUE(movements[0]->category.get());
    EXPECT_EQ(movements[0]->category.get()->name, QStringLiteral("Comida"));
    EXPECT_EQ(limited->fetch<FinanceAccount>().first()->transactions.size(), 1);
    EXPECT_TRUE(limited->fetch<Budget>().isEmpty());
    EXPECT_TRUE(limited->fetch<FinanceObjective>().isEmpty());

    // Another context's save reaches the limited one for its own types only.
    main.insert(new FinanceTransaction(QStringLiteral("Pan"), 30, Date::now(), TransactionType::expense, food, card));
    main.insert(new FinanceObjective(QStringLiteral("Auto"), 9000));
    ASSERT_TRUE(main.save());
    QCoreApplication::processEvents();
    EXPECT_EQ(limited->fetch<FinanceTransaction>().size(), 2);
    EXPECT_TRUE(limited->fetch<FinanceObjective>().isEmpty());

    // It never writes: what it holds is not the whole store.
    limited->fetch<FinanceTransaction>().first()->title = QStringLiteral("Cambiado");
    StoreError error;
    EXPECT_FALSE(limited->save(&error));
    EXPECT_FALSE(error.isNull());
    EXPECT_EQ(container->makeContext()->fetch<FinanceTransaction>().first()->title.get(), QStringLiteral("Tacos"));
    EXPECT_EQ(container->makeContext()->fetch<Budget>().size(), 1);
}

TEST_F(StoreTest, AContextThatOnlyWroteFollowsOtherContextsChangesAndDeletes)
{
    // Whether the other context's notice arrives before or after the writer's first read.
    for (const bool noticeFirst : { true, false }) {
        SCOPED_TRACE(noticeFirst ? "notice before the first read" : "first read before the notice");
        QTemporaryDir dir;
        ModelConfiguration config;
        config.filePath = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
        ASSERT_TRUE(container);
        auto writer = container->makeContext();
        auto* gone = writer->insert(new FinanceAccount(QStringLiteral("Borrada"), AccountType::cash));
        auto* kept = writer->insert(new FinanceAccount(QStringLiteral("Vieja"), AccountType::debit));
        ASSERT_TRUE(writer->save());

        ModelContext& main = container->mainContext();
        for (auto* account : main.fetch<FinanceAccount>()) {
            if (account->name == QStringLiteral("Borrada"))
                main.remove(account);
            else
                account->name = QStringLiteral("Renombrada");
        }
        ASSERT_TRUE(main.save());
        if (noticeFirst) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(gone->isMarkedDeleted()) << "merged without a read";
            EXPECT_EQ(kept->name, QStringLiteral("Renombrada"));
        }

        EXPECT_EQ(writer->fetch<FinanceAccount>(), QList<FinanceAccount*> { kept });
        EXPECT_TRUE(gone->isMarkedDeleted());
        EXPECT_EQ(kept->name, QStringLiteral("Renombrada"));
        EXPECT_FALSE(writer->hasChanges());
        QCoreApplication::processEvents();
        EXPECT_EQ(writer->fetch<FinanceAccount>(), QList<FinanceAccount*> { kept });
    }
}

TEST_F(StoreTest, ASaveWritesExactlyTheRowsThatChanged)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    auto* other = context.insert(new FinanceAccount(QStringLiteral("Otra"), AccountType::cash));
    auto* category = context.insert(new TransactionCategory(QStringLiteral("Casa"), TransactionType::expense));
    QList<FinanceTransaction*> movements;
    for (int i = 0; i < 12; ++i) {
        auto* tx = new FinanceTransaction(QStringLiteral("Mov %1").arg(i), 10 + i, Date(i), TransactionType::expense, category, account);
        tx->hiddenDates = QStringList { QStringLiteral("2025-01-01") };
        movements.append(tx);
    }
    ASSERT_TRUE(context.save());
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE updates (n INTEGER)");
        db.exec("INSERT INTO updates VALUES (0)");
        db.exec("CREATE TRIGGER count_updates AFTER UPDATE ON FinanceTransaction BEGIN UPDATE updates SET n = n + 1; END");
    }
    const auto updatesSoFar = [&] {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT n FROM updates").getInt();
    };

    struct Case {
        const char* name;
        std::function<void()> change;
        int rowsWritten;
    };
    const std::vector<Case> cases {
        { "nothing changed", [] {}, 0 },
        { "same value assigned again", [&] { movements[0]->title = QString(movements[0]->title); }, 0 },
        { "changed and changed back", [&] { movements[0]->totalAmount = 99; movements[0]->totalAmount = 10; }, 0 },
        { "title edited in place", [&] { movements[1]->title.edit()[0] = QLatin1Char('X'); }, 1 },
        { "list element edited in place", [&] { (*movements[2]->hiddenDates.edit())[0] = QStringLiteral("2025-02-02"); }, 1 },
        { "optional set", [&] { movements[3]->scheduledDate = Date(42); }, 1 },
        { "link moved", [&] { movements[4]->account = other; }, 1 },
        { "link cleared", [&] { movements[5]->category = nullptr; }, 1 },
        { "two records", [&] { movements[6]->isFixed = true; movements[7]->installments = 3; }, 2 },
        { "id of a linked record", [&] { other->id = QUuid::createUuid(); }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = updatesSoFar();
        c.change();
        EXPECT_EQ(context.hasChanges(), c.rowsWritten > 0);
        ASSERT_TRUE(context.save());
        EXPECT_FALSE(context.hasChanges());
        EXPECT_EQ(updatesSoFar() - before, c.rowsWritten);
    }

    auto reopened = open();
    const auto stored = reopened->mainContext().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), movements.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i]->title, movements[i]->title);
        EXPECT_EQ(stored[i]->hiddenDates, movements[i]->hiddenDates);
        EXPECT_EQ(stored[i]->scheduledDate, movements[i]->scheduledDate);
        EXPECT_EQ(stored[i]->isFixed, movements[i]->isFixed);
        EXPECT_EQ(stored[i]->installments, movements[i]->installments);
        EXPECT_EQ(stored[i]->account ? stored[i]->account->id : QUuid(), movements[i]->account ? movements[i]->account->id : QUuid());
        EXPECT_EQ(stored[i]->category.get() != nullptr, movements[i]->category.get() != nullptr);
    }
}

// A new file gets every index its schema declares from its first save, whether it writes a
// few rows (indexed as they go in) or fills a table in bulk (indexed after the rows), and
// makes each object of the file once: SQLite counts every change of the schema. The next open
// finds nothing to make, and a first read of the new file before any save finds no rows.
TEST_F(StoreTest, ANewFileGetsEveryIndexFromItsFirstSaveAndMakesEachOnce)
{
    const int declared = declaredIndexCount(FinanceContainerProvider::schema());
    const auto schemaOf = [&] { return schemaChangesObjectsAndIndexes(path()); };
    for (const int count : { 1, 40, 600 }) {
        SCOPED_TRACE(count);
        removeStore();
        {
            auto container = open();
            ModelContext& context = container->mainContext();
            EXPECT_TRUE(context.fetch<FinanceTransaction>().isEmpty());
            EXPECT_TRUE(context.readError().isNull());
            auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
            for (int i = 0; i < count; ++i)
                context.insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), 10 + i, Date(700000000.0 + i * 600.0), TransactionType::expense,
                    nullptr, account));
            ASSERT_TRUE(context.save());
        }
        const auto [changes, objects, indexes] = schemaOf();
        EXPECT_EQ(changes, objects) << "an object of the file was made more than once";
        EXPECT_EQ(indexes, declared);
        auto reopened = open();
        EXPECT_EQ(reopened->mainContext().fetch<FinanceTransaction>().size(), count);
        EXPECT_EQ(schemaOf(), std::make_tuple(changes, objects, indexes)) << "the open changed the schema";
    }
}

TEST_F(StoreTest, ALargeFirstSaveIndexesItsRowsAndFailsAsAWhole)
{
    // A file opened before holds its indexes when the save begins; a new one gets them from
    // its first save, after the rows. A save that fails leaves either as it was.
    for (const bool newFile : { false, true }) {
        SCOPED_TRACE(newFile ? "a new file" : "a file opened before");
        removeStore();
        if (!newFile)
            open();
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
        {
            SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
            db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'boom' "
                    "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        }
        constexpr int count = 2000;
        FinanceTransaction* boom = nullptr;
        for (int i = 0; i < count; ++i) {
            auto* tx = new FinanceTransaction(QStringLiteral("Mov %1").arg(i), i, Date(i), TransactionType::expense, nullptr, account);
            if (i == count - 10)
                boom = tx;
        }
        boom->title = QStringLiteral("boom");
        // Rows of movements and accounts, and the indexes of both tables.
        const auto describe = [&] {
            SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
            return std::make_tuple(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt(),
                db.execAndGet("SELECT COUNT(*) FROM FinanceAccount").getInt(),
                db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('FinanceTransaction', 'FinanceAccount')")
                    .getInt());
        };
        const auto before = describe();
        EXPECT_EQ(before, std::make_tuple(0, 0, newFile ? 0 : 6));
        EXPECT_FALSE(context.save());
        EXPECT_EQ(describe(), before) << "no row written and the indexes as they were";

        boom->title = QStringLiteral("fine");
        ASSERT_TRUE(context.save());
        EXPECT_EQ(describe(), std::make_tuple(count, 1, 6));
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction WHERE id = '" + Text::uuidString(boom->id).toStdString() + "'").getInt(), 1);

        auto reopened = open();
        const auto stored = reopened->mainContext().fetch<FinanceTransaction>();
        ASSERT_EQ(stored.size(), count);
        EXPECT_EQ(stored.last()->account->name, QStringLiteral("Débito"));
        EXPECT_EQ(stored.last()->account->transactions.size(), count);
    }
}

// A save binds each member straight from the record: what it binds is what the field's
// codec encodes, for every field of every record type and values of each storage class.
TEST(StoreFields, EveryFieldPutsWhatItsCodecEncodes)
{
    struct Collect final : store::RowSink {
        std::vector<StoreValue> values;
        void null() override { values.emplace_back(); }
        void integer(qint64 v) override { values.emplace_back(v); }
        void real(double v) override { values.emplace_back(v); }
        void text(const QString& v) override { values.emplace_back(v); }
        void uuid(const QUuid& v) override { values.emplace_back(Text::uuidString(v)); }
    };
    const std::vector<StoreValue> samples = { std::monostate {}, qint64(0), qint64(-7), 2.5, QString(), QStringLiteral("Débito"),
        QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"), QStringLiteral(R"(["2024-01-01","b"])") };
    const auto schema = FinanceContainerProvider::schema();
    for (const EntityDescriptor* entity : schema.entities()) {
        const std::unique_ptr<PersistentModel> record(entity->create());
        const auto* base = reinterpret_cast<const char*>(record.get());
        for (const FieldDescriptor& f : entity->fields) {
            for (size_t n = 0; n <= samples.size(); ++n) {
                // First the record's default, then each sample as the field decodes it.
                if (n > 0)
                    f.write(*record, samples[n - 1]);
                Collect out;
                f.putAt(base + f.offset, out);
                ASSERT_EQ(out.values.size(), 1u) << entity->name.toStdString() << "." << f.name.toStdString();
                EXPECT_EQ(out.values[0], f.read(*record)) << entity->name.toStdString() << "." << f.name.toStdString() << ", sample " << n;
            }
        }
    }
}

// A bulk save hashes each record's fields while it binds them: the values handed over and
// the hash are those of each field's putAt() and hashAt() in turn, for every record type and
// odd values (NaN, -0, extremes, texts outside the BMP, empty and absent values).
TEST(StoreFields, PuttingEveryFieldHashesItAsEachFieldDoes)
{
    struct Collect final : store::RowSink {
        std::vector<StoreValue> values;
        int held = 0;
        void null() override { values.emplace_back(); }
        void integer(qint64 v) override { values.emplace_back(v); }
        void real(double v) override { values.emplace_back(v); }
        void text(const QString& v) override { values.emplace_back(v); }
        void heldText(const QString& v) override
        {
            ++held;
            text(v);
        }
        void uuid(const QUuid& v) override { values.emplace_back(Text::uuidString(v)); }
    };
    const std::vector<StoreValue> samples = { std::monostate {}, qint64(std::numeric_limits<qint64>::min()), qint64(-1),
        std::numeric_limits<double>::quiet_NaN(), -0.0, 1e300, QString(), QStringLiteral("Caf\u00e9 \U0001F600"),
        QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), QStringLiteral(R"(["2024-01-01",""])"), qint64(1) };
    const auto schema = FinanceContainerProvider::schema();
    for (const EntityDescriptor* entity : schema.entities()) {
        const std::unique_ptr<PersistentModel> record(entity->create());
        const auto* base = reinterpret_cast<const char*>(record.get());
        for (size_t round = 0; round <= samples.size(); ++round) {
            // First every default, then the samples spread over the fields, a new mix each round.
            for (size_t j = 0; round > 0 && j < entity->fields.size(); ++j)
                entity->fields[j].write(*record, samples[(round + j) % samples.size()]);
            Collect each;
            store::RowHasher eachHash;
            for (const FieldDescriptor& f : entity->fields) {
                f.putAt(base + f.offset, each);
                f.hashAt(base + f.offset, eachHash);
            }
            Collect all;
            store::RowHasher allHash;
            store::putFields(entity->fields, base, all, &allHash);
            const std::string where = entity->name.toStdString() + ", round " + std::to_string(round);
            ASSERT_EQ(all.values.size(), entity->fields.size()) << where;
            for (size_t j = 0; j < all.values.size(); ++j) {
                const auto* real = std::get_if<double>(&all.values[j]);
                if (real && std::isnan(*real))
                    EXPECT_TRUE(std::isnan(std::get<double>(each.values[j]))) << where << ", field " << j;
                else
                    EXPECT_EQ(all.values[j], each.values[j]) << where << ", field " << j;
            }
            EXPECT_EQ(all.held, each.held) << where;
            EXPECT_EQ(allHash.result(), eachHash.result()) << where;
            Collect unhashed;
            store::putFields(entity->fields, base, unhashed);
            EXPECT_EQ(unhashed.values.size(), all.values.size()) << where;
        }
    }
}

// A bulk save converts a text that repeats down a column once and binds it where it is
// kept: the rows still read back value for value when repeated texts share one string or
// not, mix with distinct ones, change between saves, or come and go per row (the JSON of a
// list is made for each row); and the records it wrote are clean, their hash taken while
// binding equal to the one a later check takes.
TEST_F(StoreTest, ABulkSaveOfRepeatedTextsReadsBackExactlyAndLeavesItsRecordsClean)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    QList<FinanceAccount*> accounts;
    for (const char* name : { "Débito", "Efectivo", "Crédito" })
        accounts.append(context.insert(new FinanceAccount(QString::fromUtf8(name), AccountType::debit)));
    const QStringList shops = { QStringLiteral("Café"), QStringLiteral("Súper"), QStringLiteral("Renta"), QStringLiteral("Cine") };
    const QStringList currencies = { QStringLiteral("MXN"), QStringLiteral("USD") };
    QList<FinanceTransaction*> written;
    const auto addRows = [&](int count, int salt) {
        for (int i = 0; i < count; ++i) {
            const bool distinct = (i + salt) % 5 == 0;
            // Shared strings, distinct strings and equal texts in strings of their own.
            const QString title = distinct ? QStringLiteral("Mov %1").arg(i + salt)
                : i % 7 == 1               ? QString(shops[i % 4].constData(), shops[i % 4].size())
                                           : shops[(i + salt) % 4];
            auto* tx = context.insert(new FinanceTransaction(title, i * 0.5, Date(i * 3600.0),
                i % 3 ? TransactionType::expense : TransactionType::income, nullptr, accounts[(i * 7 + salt) % 3]));
            if (i % 4 != 3)
                tx->currencyCode = currencies[(i / 3 + salt) % 2];
            if (i % 2)
                tx->hiddenDates = QStringList { QStringLiteral("2024-01-0%1").arg((i + salt) % 10) };
            if (i % 11 == 0)
                tx->rawMerchantName = QString();
            written.append(tx);
        }
    };
    addRows(700, 0);
    ASSERT_TRUE(context.save());
    EXPECT_FALSE(context.hasChanges());
    // A second bulk save: the same strings again, a changed one and new rows.
    QStringList renamed = shops;
    renamed[2] = QStringLiteral("Luz");
    for (int i = 0; i < 50; ++i)
        written[i]->title = renamed[i % 4];
    addRows(500, 3);
    accounts[1]->name = QStringLiteral("Ahorro");
    ASSERT_TRUE(context.save());
    EXPECT_FALSE(context.hasChanges());

    auto reopened = open();
    const QList<FinanceTransaction*> stored = reopened->mainContext().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), written.size());
    const EntityDescriptor& entity = FinanceTransaction::entityDescriptor();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        for (const FieldDescriptor& f : entity.fields)
            if (f.read(*stored[i]) != f.read(*written[i]))
                FAIL() << "row " << i << ", " << f.name.toStdString();
        ASSERT_TRUE(stored[i]->account) << i;
        EXPECT_EQ(stored[i]->account->id, written[i]->account->id) << i;
    }
}

// New rows take the keys after the largest one the table held when the save began, whether
// they follow its last row or the save deleted that row first, in bulk or a few at a time.
TEST_F(StoreTest, NewRowsTakeTheKeysAfterTheLargestWhenTheSaveBegan)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    const auto add = [&context](int count, int from) {
        QList<FinanceTransaction*> added;
        for (int i = from; i < from + count; ++i)
            added.append(context.insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), i, Date(i), TransactionType::expense, nullptr, nullptr)));
        return added;
    };
    const auto keys = [this] {
        std::vector<std::pair<qint64, std::string>> rows;
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement select(db, "SELECT _pk, title FROM FinanceTransaction ORDER BY _pk");
        while (select.executeStep())
            rows.emplace_back(select.getColumn(0).getInt64(), select.getColumn(1).getString());
        return rows;
    };
    const QList<FinanceTransaction*> first = add(300, 1);
    ASSERT_TRUE(context.save());
    context.remove(first.last());
    add(300, 301);
    ASSERT_TRUE(context.save());
    add(3, 601);
    ASSERT_TRUE(context.save());
    context.remove(context.fetch<FinanceTransaction>().last());
    add(2, 604);
    ASSERT_TRUE(context.save());

    const auto rows = keys();
    ASSERT_EQ(rows.size(), size_t(299 + 300 + 2 + 2));
    for (const auto& [key, title] : rows) {
        // Mov 300 and Mov 603 (keys 300 and 603) were deleted; every other movement kept the key
        // of its number.
        EXPECT_NE(key, 300);
        EXPECT_NE(key, 603);
        EXPECT_EQ(title, "Mov " + std::to_string(key)) << key;
    }
    auto reopened = open();
    EXPECT_EQ(reopened->mainContext().fetch<FinanceTransaction>().size(), qsizetype(rows.size()));
}

// A large save writes its rows several to a statement: every value, NULL or not, lands in
// its own row and column, including the rows after the last full batch.
TEST_F(StoreTest, RowsWrittenSeveralToAStatementReadBackValueForValue)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* debit = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    constexpr int count = 3 * 32 + 7;
    for (int i = 0; i < count; ++i) {
        auto* tx = context.insert(new FinanceTransaction(QStringLiteral("Mov %1 ").arg(i) + QString(i % 7, u'é'), i * 1.25,
            Date(i * 86400.0), i % 2 ? TransactionType::expense : TransactionType::income, nullptr, nullptr));
        if (i % 3)
            tx->account = debit;
        if (i % 5 == 0)
            tx->recurrenceFrequencyRaw = QStringLiteral("Mensual");
        if (i % 4 == 1)
            tx->destinationAmount = -i * 0.5;
        if (i % 6 == 2)
            tx->hiddenDates = QStringList { QStringLiteral("2024-01-0%1").arg(i % 9) };
        if (i % 3 == 0)
            tx->countImmediately = i % 2 == 0;
        if (i % 7 == 3)
            tx->parentTransactionID = QUuid::createUuid();
        if (i == 40)
            context.insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit));
    }
    const QList<FinanceTransaction*> written = context.fetch<FinanceTransaction>();
    ASSERT_EQ(written.size(), count);
    ASSERT_TRUE(context.save());

    auto reopened = open();
    const QList<FinanceTransaction*> stored = reopened->mainContext().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), count);
    const EntityDescriptor& entity = FinanceTransaction::entityDescriptor();
    for (int i = 0; i < count; ++i) {
        for (const FieldDescriptor& f : entity.fields)
            EXPECT_EQ(f.read(*stored[i]), f.read(*written[i])) << "row " << i << ", " << f.name.toStdString();
        EXPECT_EQ(stored[i]->account ? stored[i]->account->id : QUuid(), written[i]->account ? written[i]->account->id : QUuid()) << i;
    }
    EXPECT_EQ(reopened->mainContext().fetch<FinanceAccount>().size(), 2);
}

// The first read merges rows around what the context already holds: records it saved (some
// with keys above the rows another context added since) and records not saved yet.
TEST_F(StoreTest, AFirstReadListsRowsInKeyOrderThenUnsavedRecords)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    const auto add = [](ModelContext& c, const QString& title) {
        return c.insert(new FinanceTransaction(title, 1, Date(0), TransactionType::expense, nullptr, nullptr));
    };
    add(context, QStringLiteral("1"));
    ASSERT_TRUE(context.save());
    {
        auto other = open();
        add(other->mainContext(), QStringLiteral("2"));
        add(other->mainContext(), QStringLiteral("3"));
        ASSERT_TRUE(other->mainContext().save());
    }
    add(context, QStringLiteral("4"));
    ASSERT_TRUE(context.save());
    add(context, QStringLiteral("unsaved"));

    QStringList titles;
    for (const FinanceTransaction* tx : context.fetch<FinanceTransaction>())
        titles.append(tx->title);
    EXPECT_EQ(titles, QStringList({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("unsaved") }));
}

TEST_F(StoreTest, ALargeSaveIntoAFilledTableKeepsItsIndexAndOrder)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    constexpr int stored = 600;
    constexpr int added = 1000;
    for (int i = 0; i < stored; ++i)
        context.insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), i, Date(i), TransactionType::expense, nullptr, nullptr));
    ASSERT_TRUE(context.save());
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    QList<FinanceTransaction*> batch;
    for (int i = stored; i < stored + added; ++i)
        batch.append(context.insert(
            new FinanceTransaction(QStringLiteral("Mov %1").arg(i), i, Date(i), TransactionType::expense, nullptr, nullptr)));
    batch[added / 2]->title = QStringLiteral("boom");
    const auto describe = [&] {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        return std::make_pair(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt(),
            db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN"
                          " ('FinanceTransaction_id', 'FinanceTransaction_plain', 'FinanceTransaction_notPlain')")
                .getInt());
    };
    // Where the movements' sums table and its index start in the file: one made again (over
    // the rows the save did not write too) starts elsewhere.
    const auto roots = [&] {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        std::map<std::string, int> out;
        SQLite::Statement pages(db, "SELECT name, rootpage FROM sqlite_master WHERE tbl_name = ?");
        pages.bind(1, FinanceTransaction::plainSumsTable);
        while (pages.executeStep())
            out[pages.getColumn(0).getString()] = pages.getColumn(1).getInt();
        return out;
    };
    const auto kept = roots();
    EXPECT_FALSE(context.save());
    EXPECT_EQ(describe(), std::make_pair(stored, 3)) << "the stored rows and their indexes as they were";

    batch[added / 2]->title = QStringLiteral("Mov %1").arg(stored + added / 2);
    ASSERT_TRUE(context.save());
    EXPECT_EQ(describe(), std::make_pair(stored + added, 3));
    ASSERT_EQ(kept.size(), size_t(FinanceTransaction::entityDescriptor().derivedTables.front().create.size()));
    EXPECT_EQ(roots(), kept) << "the sums were written into, not made again";
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement plan(db, "EXPLAIN QUERY PLAN SELECT * FROM FinanceTransaction WHERE id = ?");
        ASSERT_TRUE(plan.executeStep());
        EXPECT_NE(std::string(plan.getColumn(3).getText()).find("FinanceTransaction_id"), std::string::npos);
        for (const FinanceTransaction* tx : { context.fetch<FinanceTransaction>().first(), batch.last() }) {
            SQLite::Statement byId(db, "SELECT title FROM FinanceTransaction WHERE id = ?");
            byId.bind(1, Text::uuidString(tx->id).toStdString());
            ASSERT_TRUE(byId.executeStep());
            EXPECT_EQ(QString::fromStdString(byId.getColumn(0).getString()), tx->title);
        }
    }

    auto reopened = open();
    const auto all = reopened->mainContext().fetch<FinanceTransaction>();
    ASSERT_EQ(all.size(), stored + added);
    for (int i = 0; i < stored + added; ++i)
        if (all[i]->title != QStringLiteral("Mov %1").arg(i))
            FAIL() << "store order broken at " << i;
}

// Counts the files SQLite opens for statement journals while it is the default VFS.
class StatementJournalCounter {
public:
    StatementJournalCounter() : m_base(sqlite3_vfs_find(nullptr))
    {
        m_vfs = *m_base;
        m_vfs.zName = "statement-journal-counter";
        m_vfs.pAppData = this;
        m_vfs.xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
            auto* self = static_cast<StatementJournalCounter*>(vfs->pAppData);
            if (flags & SQLITE_OPEN_SUBJOURNAL)
                ++self->opened;
            return self->m_base->xOpen(self->m_base, name, file, flags, out);
        };
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~StatementJournalCounter()
    {
        sqlite3_vfs_register(m_base, 1);
        sqlite3_vfs_unregister(&m_vfs);
    }
    StatementJournalCounter(const StatementJournalCounter&) = delete;
    StatementJournalCounter& operator=(const StatementJournalCounter&) = delete;

    std::atomic<int> opened { 0 };

private:
    sqlite3_vfs* m_base;
    sqlite3_vfs m_vfs {};
};

// A bulk save builds the indexes after its rows only where the table ends up holding no
// other rows (a first save, or one that replaces every row); into a table that keeps rows
// the new ones go into the kept indexes, and no statement copies the index pages it touches
// into a journal of its own. Either way every index holds every row.
TEST_F(StoreTest, ABulkSaveRebuildsIndexesOnlyOverATableItEmptiesOrFills)
{
    const struct {
        int stored;
        int deleted;
        int added;
        bool rebuilt;
    } cases[] = {
        { 0, 0, 1000, true },
        { 600, 0, 1000, false },
        { 600, 0, 100, false },
        { 600, 600, 1000, true },
        { 2000, 2000, 1000, true },
        { 2000, 1999, 1000, false },
        { 2000, 0, 600, false },
    };
    // Before any connection opens: each keeps the VFS it opened with.
    StatementJournalCounter journals;
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.stored) + " stored, " + std::to_string(c.deleted) + " deleted, "
            + std::to_string(c.added) + " added";
        removeStore();
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
        QList<FinanceTransaction*> old;
        // Dates out of order, so that rows land all over the date indexes.
        for (int i = 0; i < c.stored; ++i)
            old.append(context.insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), i, Date(double(i * 7919 % 3001) * 86400),
                TransactionType::expense, nullptr, account)));
        ASSERT_TRUE(context.save()) << where;
        const auto schemaVersion = [this] {
            SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
            return db.execAndGet("PRAGMA schema_version").getInt64();
        };
        const qint64 version = schemaVersion();
        for (int i = 0; i < c.deleted; ++i)
            context.remove(old[i]);
        for (int i = 0; i < c.added; ++i)
            context.insert(new FinanceTransaction(QStringLiteral("Nuevo %1").arg(i), i, Date(double(i * 104729 % 2999) * 86400),
                TransactionType::expense, nullptr, account));
        journals.opened = 0;
        ASSERT_TRUE(context.save()) << where;
        if (!c.rebuilt) {
            EXPECT_EQ(journals.opened, 0) << where;
        }
        EXPECT_EQ(schemaVersion() != version, c.rebuilt) << where;

        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << where;
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('FinanceTransaction_id',"
                                " 'FinanceTransaction_plain', 'FinanceTransaction_plainDate', 'FinanceTransaction_notPlain')")
                      .getInt(),
            4)
            << where;
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction INDEXED BY FinanceTransaction_plainDate WHERE "
                        + std::string(FinanceTransaction::plainOneOffSql) + " AND date > -1e12")
                      .getInt(),
            c.stored - c.deleted + c.added)
            << where;
    }
}

// Room reserved for many records is made ready on a thread of its own: records built there,
// before and after what they did not take is given back, save as others do, and a context that
// goes while that thread still runs ends cleanly.
TEST_F(StoreTest, RecordsBuiltInReservedRoomSaveAndTheContextEndsWhileTheRoomIsMadeReady)
{
    for (const int made : { 0, 3000 }) {
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito %1").arg(made), AccountType::debit));
        context.reserveRecords(FinanceTransaction::entityDescriptor(), 200000);
        for (int i = 0; i < made; ++i) {
            if (i == made / 2)
                context.releaseReservedRoom();
            context.make<FinanceTransaction>(QStringLiteral("Mov %1").arg(i), i, Date(i), TransactionType::expense, nullptr, account);
        }
        ASSERT_TRUE(context.save()) << made;
    }
    auto reopened = open();
    const auto stored = reopened->mainContext().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), 3000);
    EXPECT_EQ(stored.last()->title, QStringLiteral("Mov 2999"));
    EXPECT_EQ(stored.last()->account->name, QStringLiteral("Débito 3000"));
}

// Records built in the context's own storage (restore, import) save, roll back, fail and
// reach other contexts as records made with `new` do, and their later edits are seen.
TEST_F(StoreTest, RecordsMadeInTheContextsStorageSaveTrackAndMergeAsOthers)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* seed = main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(main.save());
    LiveQuery<FinanceTransaction> query(&main);
    ASSERT_EQ(query.count(), 0);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE updates (n INTEGER)");
        db.exec("INSERT INTO updates VALUES (0)");
        db.exec("CREATE TRIGGER count_updates AFTER UPDATE ON FinanceTransaction BEGIN UPDATE updates SET n = n + 1; END");
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    const auto rows = [&](const char* sql) {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getInt();
    };

    auto writer = container->makeContext();
    auto* account = writer->fetch<FinanceAccount>().first();
    // More than one block of storage, so records also land on blocks made after a seal.
    constexpr int count = 3000;
    const auto makeAll = [&] {
        QList<FinanceTransaction*> made;
        for (int i = 0; i < count; ++i) {
            FinanceTransaction::Params params;
            params.title = QStringLiteral("Mov %1").arg(i);
            params.totalAmount = i;
            params.date = Date(i);
            params.account = account;
            made.append(writer->make<FinanceTransaction>(params));
        }
        return made;
    };

    QList<FinanceTransaction*> made = makeAll();
    EXPECT_EQ(made[7]->modelContext(), writer.get());
    EXPECT_EQ(account->transactions.size(), count);
    writer->rollback();
    EXPECT_TRUE(made[7]->isMarkedDeleted());
    EXPECT_EQ(account->transactions.size(), 0);
    EXPECT_TRUE(writer->fetch<FinanceTransaction>().isEmpty());

    made = makeAll();
    made[count - 5]->title = QStringLiteral("boom");
    EXPECT_FALSE(writer->save());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM FinanceTransaction"), 0);
    EXPECT_EQ(made[count - 5]->persistentRowKey(), 0);
    made[count - 5]->title = QStringLiteral("Mov %1").arg(count - 5);
    ASSERT_TRUE(writer->save());
    EXPECT_FALSE(writer->hasChanges());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM FinanceTransaction"), count);

    // The other context takes in the whole run of new rows, with their links.
    ASSERT_TRUE(waitFor([&] { return query.count() == count; }));
    const auto merged = main.fetch<FinanceTransaction>();
    EXPECT_EQ(merged.last()->title, made.last()->title);
    EXPECT_EQ(merged.last()->account.get(), seed);
    EXPECT_EQ(seed->transactions.size(), count);

    // Edits after the save are found and written, one row each.
    made[0]->title = QStringLiteral("Primero");
    made[count - 1]->totalAmount = 1e6;
    EXPECT_TRUE(writer->hasChanges());
    ASSERT_TRUE(writer->save());
    EXPECT_EQ(rows("SELECT n FROM updates"), 2);
    ASSERT_TRUE(waitFor([&] { return main.fetch<FinanceTransaction>().first()->title == QStringLiteral("Primero"); }));
    writer.reset();

    auto reopened = open();
    const auto stored = reopened->mainContext().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), count);
    EXPECT_EQ(stored.first()->title, QStringLiteral("Primero"));
    EXPECT_EQ(stored.last()->totalAmount, 1e6);
    EXPECT_EQ(stored[1234]->title, QStringLiteral("Mov 1234"));
    EXPECT_EQ(stored[1234]->account->name, QStringLiteral("Débito"));
}

// A save written in parts shows the other contexts nothing before its commit: after each part,
// with every notice served and the store read again, they hold none of its rows; a rollback or
// a failed save after parts leaves them none; the commit brings every row in, each linked, from
// the copies the save hands them rather than read back; a context that came to hold the store
// between the parts reads them.
TEST_F(StoreTest, ASaveInPartsShowsTheOtherContextsNothingBeforeItsCommit)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* seed = main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(main.save());
    execSql("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    LiveQuery<FinanceTransaction> query(&main);
    const auto storedRows = [&] { return countIn("FinanceTransaction"); };
    // What the other context shows once it has taken in every notice and read the store again.
    const auto shown = [&] {
        QCoreApplication::processEvents();
        main.refreshIfStoreChanged();
        QCoreApplication::processEvents();
        EXPECT_EQ(query.count(), main.fetch<FinanceTransaction>().size());
        EXPECT_EQ(seed->transactions.size(), query.count());
        return query.count();
    };

    auto writer = container->makeContext();
    auto* account = writer->fetch<FinanceAccount>().first();
    constexpr int part = 700;
    constexpr int parts = 3;
    constexpr int total = parts * part + 1;
    // Parts of new movements into the writer's transaction, then one more kept for the save.
    const auto writeParts = [&](const QString& lastTitle, const std::function<void()>& afterFirstPart = {}) {
        for (int p = 0; p < parts; ++p) {
            if (p == 1 && afterFirstPart)
                afterFirstPart();
            for (int i = 0; i < part; ++i) {
                FinanceTransaction::Params params;
                params.title = QStringLiteral("Mov %1").arg(p * part + i);
                params.totalAmount = i;
                params.date = Date(i);
                params.account = account;
                writer->make<FinanceTransaction>(params);
            }
            writer->writeInsertedPart(FinanceTransaction::entityDescriptor(), ModelContext::PartRows::handedOver);
            ASSERT_TRUE(writer->canWriteParts());
            EXPECT_EQ(account->transactions.size(), 0) << "the part's records are in the transaction and let go";
            EXPECT_TRUE(writer->hasChanges());
            EXPECT_EQ(shown(), 0) << "after part " << p;
        }
        FinanceTransaction::Params params;
        params.title = lastTitle;
        params.account = account;
        writer->make<FinanceTransaction>(params);
        EXPECT_EQ(shown(), 0);
    };

    writeParts(QStringLiteral("Último"));
    writer->rollback();
    EXPECT_EQ(shown(), 0) << "rolled back";
    EXPECT_EQ(storedRows(), 0);

    writeParts(QStringLiteral("boom"));
    EXPECT_FALSE(writer->save());
    EXPECT_EQ(shown(), 0) << "failed after its parts";
    EXPECT_FALSE(writer->save()) << "a save that failed after parts fails again until rolled back";
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(storedRows(), 0);
    writer->rollback();

    // With a context that first reads the store after the first part.
    std::unique_ptr<ModelContext> late;
    writeParts(QStringLiteral("Último"), [&] {
        late = container->makeContext();
        EXPECT_EQ(late->fetch<FinanceTransaction>().size(), 0);
    });
    ASSERT_TRUE(writer->save());
    // Another program's change to the rows before the notices are served: a context that reads
    // the rows back shows it, one handed the save's copies does not (until its next refresh).
    execSql("UPDATE FinanceTransaction SET title = 'Leído'");
    ASSERT_TRUE(waitFor([&] { return query.count() == total && late->fetch<FinanceTransaction>().size() == total; }));
    EXPECT_EQ(storedRows(), total);
    const auto merged = main.fetch<FinanceTransaction>();
    EXPECT_EQ(merged.first()->title, QStringLiteral("Mov 0")) << "read back from the store";
    EXPECT_EQ(merged[part + 3]->title, QStringLiteral("Mov %1").arg(part + 3)) << "read back from the store";
    EXPECT_EQ(merged.last()->title, QStringLiteral("Último"));
    EXPECT_EQ(merged[part + 3]->account.get(), seed);
    EXPECT_EQ(seed->transactions.size(), total);
    EXPECT_EQ(late->fetch<FinanceTransaction>()[part + 3]->title, QStringLiteral("Leído")) << "lacks the first part's copies";
    // The copies match their rows: changed and changed back, none is a change.
    for (FinanceTransaction* copy : { merged.first(), merged[part + 3], merged.last() }) {
        const QString title = copy->title;
        copy->title = QStringLiteral("Otro");
        copy->title = title;
    }
    EXPECT_EQ(main.writtenRecordCount(), 3u);
    EXPECT_FALSE(main.hasChanges());
    EXPECT_EQ(shown(), total);
}

// The writing context itself shows nothing of its parts before their commit either: a first
// read or a refresh between parts lists none of their rows as stored, and after a rollback it
// holds nothing that the store does not.
TEST_F(StoreTest, TheContextThatWritesPartsReadsNoneOfTheirRowsBeforeTheCommit)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(main.save());
    for (const bool loaded : { false, true }) {
        auto writer = container->makeContext();
        if (loaded) {
            ASSERT_EQ(writer->fetch<FinanceTransaction>().size(), 0);
        }
        for (int i = 0; i < 700; ++i) {
            FinanceTransaction::Params params;
            params.title = QStringLiteral("Mov %1").arg(i);
            writer->make<FinanceTransaction>(params);
        }
        writer->writeInsertedPart(FinanceTransaction::entityDescriptor());
        ASSERT_TRUE(writer->canWriteParts());
        int storedTitles = 0;
        ASSERT_TRUE(writer->readStoredFields(
            FinanceTransaction::entityDescriptor(), { QStringLiteral("title") }, [&storedTitles](const StoreRowReader&) { ++storedTitles; }));
        EXPECT_EQ(storedTitles, 0);
        writer->refreshIfStoreChanged();
        EXPECT_EQ(writer->fetch<FinanceTransaction>().size(), 0) << (loaded ? "refreshed" : "first read");
        EXPECT_EQ(writer->fetch<FinanceAccount>().size(), 1);
        writer->rollback();
        EXPECT_EQ(writer->fetch<FinanceTransaction>().size(), 0);
        FinanceTransaction::Params params;
        params.title = QStringLiteral("Guardado");
        writer->make<FinanceTransaction>(params);
        ASSERT_TRUE(writer->save());
        EXPECT_EQ(countIn("FinanceTransaction"), 1);
        EXPECT_EQ(writer->fetch<FinanceTransaction>().size(), 1);
        auto reader = container->makeContext();
        EXPECT_EQ(reader->fetch<FinanceTransaction>().size(), 1);
        execSql("DELETE FROM FinanceTransaction");
        writer.reset();
    }
}

// A part's rows keep their links to records made beside them and not yet saved (an account
// and a category before the first part, a category between parts) as well as to stored ones:
// the store's rows name each target's own row, and a fresh context reads every link back.
TEST_F(StoreTest, APartsRowsLinkToNewRecordsMadeBeforeOrBetweenParts)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    main.insert(new FinanceAccount(QStringLiteral("Guardada"), AccountType::debit));
    ASSERT_TRUE(main.save());
    auto writer = container->makeContext();
    FinanceAccount* stored = writer->fetch<FinanceAccount>().first();
    auto* made = writer->insert(new FinanceAccount(QStringLiteral("Nueva"), AccountType::cash));
    auto* food = writer->insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    const auto makeMovements = [&](const QString& title, FinanceAccount* account, TransactionCategory* category) {
        for (int i = 0; i < 300; ++i) {
            FinanceTransaction::Params params;
            params.title = title;
            params.account = account;
            params.category = category;
            writer->make<FinanceTransaction>(params);
        }
        writer->writeInsertedPart(FinanceTransaction::entityDescriptor());
    };
    makeMovements(QStringLiteral("A"), made, food);
    auto* home = writer->insert(new TransactionCategory(QStringLiteral("Casa"), TransactionType::expense));
    makeMovements(QStringLiteral("B"), made, home);
    makeMovements(QStringLiteral("C"), stored, nullptr);
    makeMovements(QStringLiteral("D"), stored, food);
    ASSERT_TRUE(writer->save());

    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    const auto linked = [&db](const char* title, const char* account, const char* category) {
        SQLite::Statement q(db, "SELECT COUNT(*) FROM FinanceTransaction t JOIN FinanceAccount a ON a._pk = t._account_pk "
                                "LEFT JOIN TransactionCategory c ON c._pk = t._category_pk "
                                "WHERE t.title = ? AND a.name = ? AND a.id = t.account AND c.name IS ? AND c.id IS t.category");
        q.bind(1, title);
        q.bind(2, account);
        if (category)
            q.bind(3, category);
        return q.executeStep() ? q.getColumn(0).getInt() : -1;
    };
    EXPECT_EQ(linked("A", "Nueva", "Comida"), 300);
    EXPECT_EQ(linked("B", "Nueva", "Casa"), 300);
    EXPECT_EQ(linked("C", "Guardada", nullptr), 300);
    EXPECT_EQ(linked("D", "Guardada", "Comida"), 300);

    auto reader = container->makeContext();
    QHash<QString, int> read;
    for (const FinanceTransaction* t : reader->fetch<FinanceTransaction>())
        ++read[t->title + u'/' + (t->account ? t->account->name : QString()) + u'/' + (t->category ? t->category->name : QString())];
    EXPECT_EQ(read, (QHash<QString, int> { { QStringLiteral("A/Nueva/Comida"), 300 }, { QStringLiteral("B/Nueva/Casa"), 300 },
                        { QStringLiteral("C/Guardada/"), 300 }, { QStringLiteral("D/Guardada/Comida"), 300 } }));
}

// Parts written ahead: each part's rows go into the store while the next part's records are
// made. Every row lands once with its links (a stored account, a category made between parts),
// a record made and removed before its part is not stored, the holder of the store is handed
// every row, and the rooms are used again part after part. A part the store refuses fails the
// save and stores nothing, found whether the next part or the save waits for it; after a
// rollback the same writer saves again.
TEST_F(StoreTest, PartsWrittenAheadStoreEachRowOnceOrFailTheSave)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(main.save());
    ASSERT_EQ(main.fetch<FinanceTransaction>().size(), 0);
    auto writer = container->makeContext();
    FinanceAccount* account = writer->fetch<FinanceAccount>().first();
    const EntityDescriptor& entity = FinanceTransaction::entityDescriptor();
    constexpr int perPart = 400;
    const auto make = [&](const QString& title, TransactionCategory* category = nullptr) {
        FinanceTransaction::Params params;
        params.title = title;
        params.account = account;
        params.category = category;
        return writer->make<FinanceTransaction>(params);
    };
    const auto writeAhead = [&] { writer->writeInsertedPart(entity, ModelContext::PartRows::handedOver, ModelContext::PartWrite::ahead); };

    writer->reservePartRooms(entity, perPart);
    std::vector<const void*> firstOfPart;
    TransactionCategory* home = nullptr;
    for (int part = 0; part < 5; ++part) {
        for (int i = 0; i < perPart; ++i) {
            FinanceTransaction* made = make(QStringLiteral("P%1").arg(part), home);
            if (i == 0)
                firstOfPart.push_back(made);
        }
        if (part == 3)
            writer->remove(make(QStringLiteral("Quitado")));
        writeAhead();
        if (part == 1)
            home = writer->insert(new TransactionCategory(QStringLiteral("Casa"), TransactionType::expense));
    }
    for (int i = 0; i < 50; ++i)
        make(QStringLiteral("Resto"), home);
    ASSERT_TRUE(writer->save());
    // The rooms take turns: a part's records are made where the part before the last one was.
    EXPECT_EQ(firstOfPart[2], firstOfPart[0]);
    EXPECT_EQ(firstOfPart[3], firstOfPart[1]);

    SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
    const auto titled = [&db](const char* title, const char* category) {
        SQLite::Statement q(db, "SELECT COUNT(*) FROM FinanceTransaction t JOIN FinanceAccount a ON a._pk = t._account_pk AND a.id = t.account "
                                "LEFT JOIN TransactionCategory c ON c._pk = t._category_pk AND c.id = t.category "
                                "WHERE t.title = ? AND a.name = 'Débito' AND c.name IS ?");
        q.bind(1, title);
        if (category)
            q.bind(2, category);
        return q.executeStep() ? q.getColumn(0).getInt() : -1;
    };
    EXPECT_EQ(titled("P0", nullptr), perPart);
    EXPECT_EQ(titled("P1", nullptr), perPart);
    for (const char* title : { "P2", "P3", "P4" })
        EXPECT_EQ(titled(title, "Casa"), perPart) << title;
    EXPECT_EQ(titled("Resto", "Casa"), 50);
    EXPECT_EQ(countIn("FinanceTransaction"), 5 * perPart + 50);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(DISTINCT id) FROM FinanceTransaction").getInt(), 5 * perPart + 50);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    ASSERT_TRUE(waitFor([&] { return main.fetch<FinanceTransaction>().size() == 5 * perPart + 50; }));
    QHash<QString, int> shown;
    for (const FinanceTransaction* t : main.fetch<FinanceTransaction>())
        ++shown[t->title + u'/' + (t->category ? t->category->name : QString())];
    EXPECT_EQ(shown, (QHash<QString, int> { { QStringLiteral("P0/"), perPart }, { QStringLiteral("P1/"), perPart },
                         { QStringLiteral("P2/Casa"), perPart }, { QStringLiteral("P3/Casa"), perPart },
                         { QStringLiteral("P4/Casa"), perPart }, { QStringLiteral("Resto/Casa"), 50 } }));

    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'Falla' "
            "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    // The refused part is the last one written ahead (the save finds it) or the one before.
    int stored = 5 * perPart + 50;
    for (const int refused : { 1, 2 }) {
        auto failing = container->makeContext();
        account = failing->fetch<FinanceAccount>().first();
        writer = std::move(failing);
        writer->reservePartRooms(entity, perPart);
        for (int part = 0; part < 3; ++part) {
            for (int i = 0; i < perPart; ++i)
                make(part == refused && i == perPart / 2 ? QStringLiteral("Falla") : QStringLiteral("Nuevo"));
            if (part < 2 || refused == 1)
                writeAhead();
        }
        StoreError error;
        EXPECT_FALSE(writer->save(&error)) << refused;
        EXPECT_TRUE(error.description.contains(QStringLiteral("refused by test"))) << error.toString().toStdString();
        EXPECT_EQ(countIn("FinanceTransaction"), stored) << refused;
        writer->rollback();
        EXPECT_TRUE(writer->canWriteParts());
        EXPECT_FALSE(writer->hasChanges());
        make(QStringLiteral("Después"));
        EXPECT_TRUE(writer->save()) << refused;
        EXPECT_EQ(countIn("FinanceTransaction"), ++stored) << refused;
    }
}

// A large write into a table that keeps its rows and indexes binds each statement's rows from
// values made ahead, rebinding only the columns that change within a stretch: every row reads
// back as written, whether a column changes at every row, between stretches only, for a few rows
// in the middle of one, at a stretch's last row, or never.
TEST_F(StoreTest, ALargeWriteStoresEveryColumnOfEveryRowAsWritten)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* account = main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    main.insert(new FinanceTransaction(QStringLiteral("Guardado"), 1, Date(0), TransactionType::expense, nullptr, account));
    ASSERT_TRUE(main.save());
    constexpr int rows = 5000;
    const auto sourceOf = [](int i) -> std::optional<QString> {
        if (i >= 2100 && i < 2110)
            return QStringLiteral("otro archivo");
        return i % 1024 == 1023 ? std::nullopt : std::optional<QString>(QStringLiteral("banco.csv"));
    };
    const auto storeOf = [](int i) -> std::optional<QString> { return i == 3333 ? std::optional<QString>(QStringLiteral("Tienda")) : std::nullopt; };
    for (int i = 0; i < rows; ++i) {
        const int stretch = i / 1024;
        auto* t = main.insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), stretch + 0.5, Date(86400.0 * (i % 7)),
            i % 1000 == 999 ? TransactionType::income : TransactionType::expense, nullptr, account));
        t->importSource = sourceOf(i);
        t->ticketStoreName = storeOf(i);
    }
    ASSERT_TRUE(main.save());

    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT title, totalAmount, date, typeRaw, importSource, ticketStoreName FROM FinanceTransaction "
                            "WHERE title LIKE 'Mov %' ORDER BY _pk");
    int i = 0;
    int wrong = 0;
    for (; q.executeStep(); ++i) {
        const auto text = [&q](int column) {
            return q.getColumn(column).isNull() ? std::nullopt : std::optional<QString>(QString::fromStdString(q.getColumn(column).getString()));
        };
        const int stretch = i / 1024;
        const bool right = text(0) == QStringLiteral("Mov %1").arg(i) && q.getColumn(1).getDouble() == stretch + 0.5
            && q.getColumn(2).getDouble() == Date(86400.0 * (i % 7)).timeIntervalSinceReferenceDate()
            && text(3) == (i % 1000 == 999 ? TransactionType(TransactionType::income) : TransactionType(TransactionType::expense)).rawValue()
            && text(4) == sourceOf(i) && text(5) == storeOf(i);
        if (!right && ++wrong <= 5)
            ADD_FAILURE() << "row " << i << " reads " << q.getColumn(0).getString() << " " << q.getColumn(1).getDouble() << " "
                          << q.getColumn(4).getString() << " " << q.getColumn(5).getString();
    }
    EXPECT_EQ(i, rows);
    EXPECT_EQ(wrong, 0);
}

// A commit that lands and then reports an error (as SQLite reports one its log hook returns) is
// told saved, whatever it wrote: its parts alone, an edit alone, new records or a removal. The
// store holds it, the other contexts show it, and a next save writes nothing again.
TEST_F(StoreTest, ACommitThatLandsButReportsAnErrorIsToldSaved)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* seed = main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    for (int i = 0; i < 3; ++i)
        main.insert(new FinanceTransaction(QStringLiteral("Guardado %1").arg(i), i, Date(i), TransactionType::expense, nullptr, seed));
    ASSERT_TRUE(main.save());
    LiveQuery<FinanceTransaction> query(&main);
    auto writer = container->makeContext();
    auto* account = writer->fetch<FinanceAccount>().first();
    const auto makeMovements = [&](int count, const QString& title) {
        for (int i = 0; i < count; ++i) {
            FinanceTransaction::Params params;
            params.title = title;
            params.account = account;
            writer->make<FinanceTransaction>(params);
        }
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        // The movements the store holds after it, and how many are titled "Nuevo".
        int stored;
        int titled;
    };
    const std::vector<Case> cases {
        { "parts alone", [&] {
             for (int p = 0; p < 2; ++p) {
                 makeMovements(600, QStringLiteral("Nuevo"));
                 writer->writeInsertedPart(FinanceTransaction::entityDescriptor());
             }
         },
            1203, 1200 },
        { "an edit alone", [&] { writer->fetch<FinanceTransaction>().first()->title = QStringLiteral("Nuevo"); }, 1203, 1201 },
        { "new records", [&] { makeMovements(2, QStringLiteral("Nuevo")); }, 1205, 1203 },
        { "a removal", [&] { writer->remove(writer->fetch<FinanceTransaction>().last()); }, 1204, 1202 },
    };
    for (const Case& c : cases) {
        c.change();
        ASSERT_TRUE(writer->hasChanges()) << c.what;
        StoreConnection::failCommitsAfterLandingForTesting(true);
        StoreError error;
        const bool saved = writer->save(&error);
        StoreConnection::failCommitsAfterLandingForTesting(false);
        EXPECT_TRUE(saved) << c.what << ": " << error.toString().toStdString();
        EXPECT_FALSE(writer->hasChanges()) << c.what;
        EXPECT_TRUE(writer->canWriteParts()) << c.what;
        EXPECT_EQ(countIn("FinanceTransaction"), c.stored) << c.what;
        EXPECT_TRUE(writer->save()) << c.what;
        EXPECT_EQ(countIn("FinanceTransaction"), c.stored) << c.what << ": written twice";
        const auto titledInMain = [&] {
            const auto shown = main.fetch<FinanceTransaction>();
            return std::count_if(shown.cbegin(), shown.cend(), [](const FinanceTransaction* t) { return t->title == QStringLiteral("Nuevo"); });
        };
        EXPECT_TRUE(waitFor([&] { return query.count() == c.stored && titledInMain() == c.titled; }))
            << c.what << ": " << query.count() << " shown, " << titledInMain() << " titled";
        EXPECT_EQ(writer->fetch<FinanceTransaction>().size(), c.stored) << c.what;
    }
}

// A context that holds the store takes in another's bulk save from the copies of its records
// the save hands it: each merged row links to a record it held before and to one the same save
// inserted, every merged record matches its row, and the context goes on editing and saving.
TEST_F(StoreTest, ABulkSaveMergedIntoAContextThatHoldsTheStoreLinksItsRowsAndLeavesThemClean)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* food = main.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF9F0A"), QStringLiteral("cart.fill")));
    ASSERT_TRUE(main.save());
    LiveQuery<FinanceTransaction> query(&main);
    ASSERT_EQ(query.count(), 0);

    constexpr int count = 20000;
    auto writer = container->makeContext();
    writer->reserveRecords(FinanceTransaction::entityDescriptor(), count);
    auto* card = writer->make<FinanceAccount>(QStringLiteral("Tarjeta"), AccountType::credit);
    auto* category = writer->fetch<TransactionCategory>().first();
    for (int i = 0; i < count; ++i) {
        FinanceTransaction::Params params;
        params.title = QStringLiteral("Mov %1").arg(i);
        params.totalAmount = i;
        params.date = Date(i);
        params.account = card;
        params.category = i % 2 ? category : nullptr;
        writer->make<FinanceTransaction>(params);
    }
    ASSERT_TRUE(writer->save());
    writer->releaseReservedRoom();

    ASSERT_TRUE(waitFor([&] { return query.count() == count; }));
    const auto accounts = main.fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0]->transactions.size(), count);
    EXPECT_EQ(food->transactions.size(), count / 2);
    const auto merged = main.fetch<FinanceTransaction>();
    EXPECT_EQ(merged[1]->account.get(), accounts[0]);
    EXPECT_EQ(merged[1]->category.get(), food);
    EXPECT_EQ(merged[2]->category.get(), nullptr);
    EXPECT_EQ(merged[count - 1]->title, QStringLiteral("Mov %1").arg(count - 1));
    EXPECT_FALSE(main.hasChanges());
    EXPECT_EQ(main.writtenRecordCount(), 0u);

    // The context goes on making and saving records after its room was given back.
    merged[5]->title = QStringLiteral("Editado");
    main.insert(new FinanceTransaction(QStringLiteral("Nuevo"), 1, Date(1), TransactionType::expense, nullptr, accounts[0]));
    ASSERT_TRUE(main.save());
    auto reopened = open();
    const auto stored = reopened->mainContext().fetch<FinanceTransaction>();
    ASSERT_EQ(stored.size(), count + 1);
    EXPECT_EQ(stored[5]->title, QStringLiteral("Editado"));
    EXPECT_EQ(stored.last()->account->name, QStringLiteral("Tarjeta"));
}

// Values records work out from their texts (a movement's type, an account's type, whether a
// title names an instalment) are remembered without writing the record: reading them after a
// save lists no record for the next one, and a changed text is parsed again.
TEST_F(StoreTest, ReadingDerivedValuesAfterASaveWritesNoRecord)
{
    {
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
        for (int i = 0; i < 500; ++i)
            context.insert(new FinanceTransaction(i % 3 ? QStringLiteral("Mov %1").arg(i) : QStringLiteral("Cuota %1/12").arg(i), i, Date(i),
                i % 2 ? TransactionType::income : TransactionType::expense, nullptr, account));
        ASSERT_TRUE(context.save());
    }
    // Records read from the store live in its bulk storage; a made record is saved through
    // the same path.
    auto container = open();
    ModelContext& context = container->mainContext();
    const auto movements = context.fetch<FinanceTransaction>();
    const auto accounts = context.fetch<FinanceAccount>();
    ASSERT_EQ(movements.size(), 500);
    movements[1]->totalAmount = -1;
    FinanceTransaction::Params made;
    made.title = QStringLiteral("msi 3");
    made.type = TransactionType::income;
    made.account = accounts.first();
    auto* fresh = context.make<FinanceTransaction>(made);
    ASSERT_TRUE(context.save());

    EXPECT_EQ(context.writtenRecordCount(), 0u);
    int installments = 0;
    for (const FinanceTransaction* tx : movements) {
        installments += tx->titleNamesInstallment() ? 1 : 0;
        EXPECT_EQ(tx->type(), tx->totalAmount == -1 || int(tx->totalAmount) % 2 ? TransactionType::income : TransactionType::expense);
    }
    EXPECT_TRUE(fresh->titleNamesInstallment());
    EXPECT_EQ(fresh->type(), TransactionType::income);
    EXPECT_EQ(accounts.first()->type(), AccountType::debit);
    EXPECT_EQ(installments, 167);
    EXPECT_EQ(context.writtenRecordCount(), 0u) << "reading a derived value wrote its record";
    EXPECT_FALSE(context.hasChanges());

    // A write lists its record, and a changed text is parsed again.
    movements[4]->typeRaw = TransactionType(TransactionType::income).rawValue();
    EXPECT_EQ(context.writtenRecordCount(), 1u);
    EXPECT_EQ(movements[4]->type(), TransactionType::income);
    EXPECT_TRUE(context.hasChanges());
}

// A context that runs out of memory while it merges another context's save (a restore that
// replaced every record) never lists part old, part new records: it lists nothing and says why
// until it has read the store again, which it does by itself once memory is back.
// The main context reads the store again only for commits it is not told of: the saves of its
// store's other contexts (an import's, on another thread) reach it in their notices, so the next
// refresh reads nothing; a commit of another connection (another process, a writer that keeps
// no commit counter, another store over the same file) is read.
TEST_F(StoreTest, ARefreshReadsOnlyCommitsItWasNotToldOf)
{
    auto container = open();
    ModelContext& main = container->mainContext();
    auto* account = main.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(main.save());
    ASSERT_EQ(all<FinanceAccount>(main).size(), 1);
    int announced = 0;
    QObject::connect(&main, &ModelContext::objectsDidChange, [&announced] { ++announced; });
    // Reads nothing when nothing is to be read: any row read runs out of memory and leaves the
    // context behind the store.
    const auto refreshReadsNothing = [&main] {
        ModelContext::failNextMergeAfterRows(0);
        const bool merged = main.refreshIfStoreChanged();
        ModelContext::failNextMergeAfterRows(-1);
        return !merged && !main.isBehindStore();
    };

    const auto workerSaves = [&](const QString& name) {
        bool saved = false;
        std::thread([&] {
            auto context = container->makeContext();
            context->insert(new FinanceAccount(name, AccountType::debit));
            saved = context->save();
        }).join();
        return saved;
    };
    ASSERT_TRUE(workerSaves(QStringLiteral("Importada")));
    ASSERT_TRUE(waitFor([&] { return main.fetchCount<FinanceAccount>() == 2; }));
    announced = 0;
    EXPECT_TRUE(refreshReadsNothing());
    // Its own save and another worker's after it, and a refresh before the notice arrives.
    account->name = QStringLiteral("Débito principal");
    ASSERT_TRUE(main.save());
    ASSERT_TRUE(workerSaves(QStringLiteral("Importada 2")));
    EXPECT_TRUE(refreshReadsNothing());
    ASSERT_TRUE(waitFor([&] { return main.fetchCount<FinanceAccount>() == 3; }));
    EXPECT_TRUE(refreshReadsNothing());

    struct Case {
        const char* what;
        std::function<void()> commit;
    };
    const std::vector<Case> cases {
        { "another process's save, counted", [&] {
             SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
             other.exec("BEGIN IMMEDIATE");
             other.exec(R"(UPDATE "FinanceAccount" SET "name" = 'Otro proceso' WHERE "name" = 'Importada')");
             other.exec(R"(UPDATE "_StoreCommits" SET "count" = "count" + 1)");
             other.exec("COMMIT");
         } },
        { "a writer that keeps no counter", [&] {
             SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
             other.exec(R"(UPDATE "FinanceAccount" SET "name" = 'Sin contador' WHERE "name" = 'Importada 2')");
         } },
        { "another store over the same file", [&] {
             auto second = open();
             second->mainContext().insert(new FinanceAccount(QStringLiteral("Otra tienda"), AccountType::debit));
             ASSERT_TRUE(second->mainContext().save());
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        announced = 0;
        c.commit();
        EXPECT_TRUE(main.refreshIfStoreChanged());
        EXPECT_EQ(announced, 1);
        EXPECT_TRUE(refreshReadsNothing());
    }
    QStringList names;
    for (const FinanceAccount* a : all<FinanceAccount>(main))
        names.append(a->name);
    EXPECT_EQ(names, (QStringList { QStringLiteral("Débito principal"), QStringLiteral("Otro proceso"), QStringLiteral("Sin contador"),
                         QStringLiteral("Otra tienda") }));
}

TEST_F(StoreTest, AContextThatCannotMergeASaveListsNoMixAndCatchesUpOnItsOwn)
{
    auto container = open();
    ModelContext& screens = container->mainContext();
    // The accounts, the movements and how many of those name the listed account.
    const auto picture = [&screens] {
        QStringList names;
        for (const FinanceAccount* a : screens.fetch<FinanceAccount>())
            names.append(a->name);
        const QList<FinanceTransaction*> movements = screens.fetch<FinanceTransaction>();
        const auto linked = std::count_if(movements.cbegin(), movements.cend(),
            [&names](const FinanceTransaction* m) { return m->account && names == QStringList { m->account->name }; });
        return QStringLiteral("%1|%2|%3").arg(names.join(QLatin1Char(','))).arg(movements.size()).arg(linked);
    };
    // Generation `g` of the data: one account and 150 + g movements, which a writer puts in
    // place of everything in one save.
    const auto expected = [](int g) { return QStringLiteral("Gen %1|%2|%2").arg(g).arg(150 + g); };
    const auto replaceWith = [&](int g) {
        auto writer = container->makeContext();
        for (auto* m : writer->fetch<FinanceTransaction>())
            writer->remove(m);
        for (auto* a : writer->fetch<FinanceAccount>())
            writer->remove(a);
        auto* account = writer->insert(new FinanceAccount(QStringLiteral("Gen %1").arg(g), AccountType::debit));
        for (int i = 0; i < 150 + g; ++i)
            writer->insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), 1 + i, Date(3600.0 * i), TransactionType::expense, nullptr, account));
        EXPECT_TRUE(writer->save());
    };
    replaceWith(0);
    ASSERT_EQ(picture(), expected(0));

    int notices = 0;
    QObject::connect(&screens, &ModelContext::objectsDidChange, [&notices](const QStringList& names) {
        if (names.contains(QStringLiteral("FinanceTransaction")))
            ++notices;
    });
    // Rows the merge reads before memory runs out: in the account's table, at the first
    // movement, amid the movements; the last leaves room enough.
    const struct {
        int rows;
        bool fallsBehind;
    } cases[] = { { 0, true }, { 1, true }, { 2, true }, { 90, true }, { 100000, false } };
    int g = 0;
    for (const auto& c : cases) {
        const std::string at = "after " + std::to_string(c.rows) + " rows";
        ++g;
        replaceWith(g);
        notices = 0;
        ModelContext::failNextMergeAfterRows(c.rows);
        // The save's news is merged on the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(screens.isBehindStore(), c.fallsBehind) << at;
        EXPECT_GE(notices, 1) << at << ": those who hold records were not told to fetch again";
        if (c.fallsBehind) {
            EXPECT_EQ(picture(), QStringLiteral("|0|0")) << at;
            EXPECT_TRUE(screens.fetch<TransactionCategory>().isEmpty()) << at;
            EXPECT_TRUE(screens.readError().description.contains(QStringLiteral("out of memory"))) << at;
            // While memory stays short it keeps trying, and keeps listing nothing.
            waitFor([] { return false; }, 500);
            EXPECT_TRUE(screens.isBehindStore()) << at;
            EXPECT_EQ(picture(), QStringLiteral("|0|0")) << at;
        }
        // Memory is back: without being asked, it reads the store whole again and says so.
        ModelContext::failNextMergeAfterRows(-1);
        notices = 0;
        EXPECT_TRUE(waitFor([&] { return !screens.isBehindStore(); })) << at;
        if (c.fallsBehind) {
            EXPECT_TRUE(waitFor([&] { return notices > 0; })) << at;
        }
        EXPECT_TRUE(screens.readError().isNull()) << at;
        EXPECT_EQ(picture(), expected(g)) << at;
    }

    // A context behind the store also reads it again right after one of its own saves.
    ++g;
    replaceWith(g);
    ModelContext::failNextMergeAfterRows(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(screens.isBehindStore());
    ModelContext::failNextMergeAfterRows(-1);
    screens.insert(new TransactionCategory(QStringLiteral("Nueva"), TransactionType::expense));
    ASSERT_TRUE(screens.save());
    QCoreApplication::processEvents();
    EXPECT_FALSE(screens.isBehindStore());
    EXPECT_EQ(picture(), expected(g));
    EXPECT_EQ(screens.fetch<TransactionCategory>().size(), 1);
}

TEST_F(StoreTest, ARefreshNeverSeesHalfOfAnotherProcesssSave)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    auto* first = context.insert(new FinanceAccount(QStringLiteral("Cuenta"), AccountType::debit));
    context.insert(new FinanceTransaction(QStringLiteral("Mov"), 1, Date(0), TransactionType::expense, nullptr, first));
    ASSERT_TRUE(context.save());

    // The other process replaces the account and its movement in one save, again and again.
    QProcess child;
    ASSERT_TRUE(startChild(child, "PairWriter"));

    int refreshes = 0;
    int orphans = 0;
    while (child.state() != QProcess::NotRunning && refreshes < 400) {
        if (!context.refreshIfStoreChanged()) {
            child.waitForFinished(1);
            continue;
        }
        ++refreshes;
        for (auto* tx : context.fetch<FinanceTransaction>())
            if (!tx->account)
                ++orphans;
    }
    child.write("quit\n");
    EXPECT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_GE(refreshes, 50);
    EXPECT_EQ(orphans, 0) << "movements seen without their account in " << refreshes << " refreshes";
}

// A context that cannot be had (memory ran out) is empty with the reason, which is logged; the
// next one, with memory again, reads the store.
TEST_F(StoreTest, AContextThatCannotBeHadIsEmptyWithItsReason)
{
    auto container = open();
    container->mainContext().insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
    ASSERT_TRUE(container->mainContext().save());
    ModelContainer::failContextsForTesting(true);
    testing::internal::CaptureStderr();
    StoreError error;
    const std::unique_ptr<ModelContext> none = container->makeContext(&error);
    const std::string log = testing::internal::GetCapturedStderr();
    ModelContainer::failContextsForTesting(false);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(error.code, SQLITE_NOMEM);
    EXPECT_EQ(error.description, QStringLiteral("out of memory"));
    EXPECT_NE(log.find("Store: could not open a context: out of memory"), std::string::npos) << log;
    const std::unique_ptr<ModelContext> context = container->makeContext(&error);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->fetch<FinanceAccount>().size(), 1);
}

TEST_F(StoreTest, AReadOnlySecondProcessSeesTheAppsWrites)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    context.insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
    ASSERT_TRUE(context.save());

    QProcess child;
    ASSERT_TRUE(startChild(child, "ReadOnlyReader"));

    QByteArray output;
    const auto ask = [&](const QByteArray& command) -> QString {
        child.write(command + "\n");
        while (true) {
            const int end = output.indexOf("\n", output.indexOf("answer:"));
            if (output.contains("answer:") && end >= 0) {
                const int start = output.indexOf("answer:");
                const QString line = QString::fromUtf8(output.mid(start + 7, end - start - 7));
                output.remove(0, end + 1);
                return line;
            }
            if (!child.waitForReadyRead(10000))
                return QStringLiteral("<no answer>");
            output += child.readAllStandardOutput();
        }
    };
    EXPECT_EQ(ask("check"), QStringLiteral("Primera"));
    context.insert(new FinanceAccount(QStringLiteral("Segunda"), AccountType::debit));
    ASSERT_TRUE(context.save());
    EXPECT_EQ(ask("check"), QStringLiteral("Primera,Segunda"));
    context.remove(context.fetch<FinanceAccount>().first());
    ASSERT_TRUE(context.save());
    EXPECT_EQ(ask("check"), QStringLiteral("Segunda"));
    EXPECT_EQ(ask("save"), QStringLiteral("refused"));
    child.write("quit\n");
    EXPECT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
}

// The store's log file deleted under the app (a cleaner, a hand at the shell): each save by
// another program after that is read all the same, with one line in the log for it all.
TEST_F(StoreTest, ARefreshAfterTheLogFileWasDeletedReadsWhatTheStoreHolds)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    context.insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
    ASSERT_TRUE(context.save());
    ASSERT_EQ(context.fetch<FinanceAccount>().size(), 1);
    // The log folded into the file first, as a checkpoint leaves it: what the app saved is
    // all in the file.
    SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    ASSERT_TRUE(QFile::remove(path() + QStringLiteral("-wal")));

    testing::internal::CaptureStderr();
    QStringList expected { QStringLiteral("Primera") };
    for (const char* name : { "Segunda", "Tercera", "Cuarta" }) {
        QProcess child;
        qputenv("COFRELO_STORE_CHILD_NAME", name);
        ASSERT_TRUE(startChild(child, "AccountAdder"));
        ASSERT_TRUE(child.waitForFinished(20000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        expected.append(QLatin1String(name));
        context.refreshIfStoreChanged();
        context.refreshIfStoreChanged();
        QStringList names;
        for (auto* account : context.fetch<FinanceAccount>())
            names.append(account->name);
        EXPECT_EQ(names, expected);
    }
    const QString log = QString::fromStdString(testing::internal::GetCapturedStderr());
    qunsetenv("COFRELO_STORE_CHILD_NAME");
    EXPECT_EQ(log.count(QLatin1Char('\n')), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("opened again"))) << log.toStdString();

    // The app's own saves go on too, and another opener sees them.
    context.insert(new FinanceAccount(QStringLiteral("Quinta"), AccountType::cash));
    ASSERT_TRUE(context.save());
    EXPECT_EQ(open()->mainContext().fetch<FinanceAccount>().size(), 5);
}

// Side files deleted under a writer that nobody else opens meanwhile: its saves go on, another
// opener sees each of them while the writer still holds the store, and the file is whole.
TEST_F(StoreTest, AWritersSavesReachOtherOpenersAfterItsSideFilesWereDeleted)
{
    const QStringList cases[] = { { QStringLiteral("-wal") }, { QStringLiteral("-shm") }, { QStringLiteral("-wal"), QStringLiteral("-shm") } };
    for (const QStringList& deleted : cases) {
        SCOPED_TRACE(deleted.join(QLatin1Char(' ')).toStdString());
        removeStore();
        auto container = open();
        ModelContext& context = container->mainContext();
        for (int i = 0; i < 30; ++i) {
            if (i == 10) {
                for (const QString& side : deleted) {
                    ASSERT_TRUE(QFile::remove(path() + side));
                }
            }
            context.insert(new FinanceAccount(QStringLiteral("Cuenta %1").arg(i), AccountType::cash));
            ASSERT_TRUE(context.save()) << i;
        }
        EXPECT_EQ(countIn("FinanceAccount"), 30);
        container.reset();
        EXPECT_EQ(countIn("FinanceAccount"), 30);
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
}

// The store's shared memory deleted under the running app, which holds it mapped: what another
// program saves after that is read at the next refresh, and the app's own next save reaches
// every later opener.
TEST_F(StoreTest, ARefreshAfterTheSharedMemoryWasDeletedReadsWhatAnotherProgramSaved)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    context.insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
    ASSERT_TRUE(context.save());
    ASSERT_TRUE(QFile::remove(path() + QStringLiteral("-shm")));

    QProcess child;
    qputenv("COFRELO_STORE_CHILD_NAME", "Segunda");
    ASSERT_TRUE(startChild(child, "AccountAdder"));
    ASSERT_TRUE(child.waitForFinished(20000));
    qunsetenv("COFRELO_STORE_CHILD_NAME");
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    context.refreshIfStoreChanged();
    QStringList names;
    for (auto* account : context.fetch<FinanceAccount>())
        names.append(account->name);
    EXPECT_EQ(names, (QStringList { QStringLiteral("Primera"), QStringLiteral("Segunda") }));

    context.insert(new FinanceAccount(QStringLiteral("Tercera"), AccountType::cash));
    ASSERT_TRUE(context.save());
    container.reset();
    EXPECT_EQ(countIn("FinanceAccount"), 3);
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

// A side file deleted under this program while it saves, and another program adding beside
// it, each add opening the store anew: every save either side reported done is in the store
// afterwards, and the file is whole. A few rounds of each, as the two fall in step differently.
TEST_F(StoreTest, NoSaveReportedDoneIsLostWhenASideFileIsDeletedUnderTheWriter)
{
    for (int run = 0; run < 6; ++run) {
        const char* side = run % 2 == 0 ? "-shm" : "-wal";
        SCOPED_TRACE(QStringLiteral("%1, round %2").arg(QLatin1String(side)).arg(run / 2 + 1).toStdString());
        removeStore();
        QStringList reported;
        int refused = 0;
        QByteArray said;
        {
            auto container = open();
            ModelContext& context = container->mainContext();
            context.insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
            ASSERT_TRUE(context.save());
            reported.append(QStringLiteral("Primera"));
            QProcess child;
            ASSERT_TRUE(startChild(child, "AccountsAdder"));
            bool deleted = false;
            int afterChild = 0;
            for (int i = 0; afterChild < 20 && i < 5000; ++i) {
                const QString name = QStringLiteral("App %1").arg(i);
                context.insert(new FinanceAccount(name, AccountType::cash));
                if (context.save()) {
                    reported.append(name);
                } else {
                    ++refused;
                    context.rollback();
                }
                said += child.readAllStandardOutput();
                if (!deleted && said.count("saved:") >= 5) {
                    ASSERT_TRUE(QFile::remove(path() + QLatin1String(side)));
                    deleted = true;
                }
                if (child.state() == QProcess::NotRunning)
                    ++afterChild;
                else
                    child.waitForFinished(2);
            }
            ASSERT_TRUE(child.state() == QProcess::NotRunning || child.waitForFinished(20000));
            said += child.readAllStandardOutput();
            ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
            ASSERT_TRUE(deleted) << said.toStdString();
        }
        for (const QByteArray& line : said.split('\n'))
            if (line.startsWith("saved:"))
                reported.append(QString::fromUtf8(line.mid(6)));

        const QStringList missing = missingFromWholeStore(reported);
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << reported.size() << " saves reported done are missing, "
                                       << refused << " refused: " << missing.join(QLatin1String(", ")).toStdString();
        EXPECT_GE(reported.size(), 40);
    }
}

// The -wal deleted under the writer, and another program opening the store just as the writer
// moves the deleted log into it: the other may be refused, but it cannot begin the shared
// memory afresh from the empty log that now bears the name, and every save either reported
// done is in the store afterwards.
TEST_F(StoreTest, AnOpenerWhileTheWriterMovesItsDeletedLogLeavesEverySaveReportedDone)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    QStringList reported;
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("Cuenta %1").arg(i);
        context.insert(new FinanceAccount(name, AccountType::cash));
        ASSERT_TRUE(context.save());
        reported.append(name);
    }
    ASSERT_TRUE(QFile::remove(path() + QStringLiteral("-wal")));

    QByteArray said;
    int opened = 0;
    StoreConnection::beforeHeldLogIsMovedForTesting([&] {
        ++opened;
        QProcess child;
        qputenv("COFRELO_STORE_CHILD_ADDS", "1");
        const bool started = startChild(child, "AccountsAdder");
        qunsetenv("COFRELO_STORE_CHILD_ADDS");
        ASSERT_TRUE(started);
        ASSERT_TRUE(child.waitForFinished(20000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        said += child.readAllStandardOutput();
    });
    context.insert(new FinanceAccount(QStringLiteral("Sexta"), AccountType::cash));
    const bool saved = context.save();
    StoreConnection::beforeHeldLogIsMovedForTesting(nullptr);
    ASSERT_TRUE(saved);
    reported.append(QStringLiteral("Sexta"));
    EXPECT_EQ(opened, 1);
    int answers = 0;
    for (const QByteArray& line : said.split('\n')) {
        if (line.startsWith("saved:"))
            reported.append(QString::fromUtf8(line.mid(6)));
        answers += line.startsWith("saved:") || line.startsWith("refused:") ? 1 : 0;
    }
    EXPECT_EQ(answers, 1) << said.toStdString();

    // Further saves, and the writer's closing, keep them all.
    context.insert(new FinanceAccount(QStringLiteral("Septima"), AccountType::cash));
    ASSERT_TRUE(context.save());
    reported.append(QStringLiteral("Septima"));
    container.reset();
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
    QStringList stored;
    const auto reader = open();
    for (auto* account : reader->mainContext().fetch<FinanceAccount>())
        stored.append(account->name);
    std::sort(reported.begin(), reported.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, reported);
}

// Runs the child that adds one account named `name` to the store and ends; whether it saved.
bool addFromAnotherProgram(const std::function<bool(QProcess&, const char*)>& start, const char* name)
{
    QProcess child;
    qputenv("COFRELO_STORE_CHILD_NAME", name);
    const bool started = start(child, "AccountAdder");
    qunsetenv("COFRELO_STORE_CHILD_NAME");
    const bool ended = started && child.waitForFinished(20000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!ended)
        ADD_FAILURE() << name << " was not saved: " << child.readAllStandardOutput().toStdString() << child.readAllStandardError().toStdString();
    return ended;
}

// The side files deleted under a writer that holds the store between two saves, and another
// program saving before the writer's next one: every save the writer was told was done is in
// the store afterwards, or the writer's context told of it as lost, with when and what. Idle
// for a second, the writer has moved its saves into the file and loses none; deleted at once,
// its saves may be lost, and then it tells of each of them.
TEST_F(StoreTest, EverySaveReportedDoneSurvivesDeletedSideFilesOrIsToldAsLost)
{
    struct Case {
        QStringList deleted;
        bool idleFirst;
    };
    const QStringList both { QStringLiteral("-wal"), QStringLiteral("-shm") };
    const Case cases[] = { { both, true }, { both, false }, { both, true }, { both, false }, { { QStringLiteral("-shm") }, false },
        { both, true } };
    const auto start = [this](QProcess& child, const char* name) { return startChild(child, name); };
    int round = 0;
    for (const Case& c : cases) {
        ++round;
        SCOPED_TRACE(QStringLiteral("round %1: %2%3").arg(round).arg(c.deleted.join(QLatin1Char(' ')), c.idleFirst ? ", idle first" : "").toStdString());
        removeStore();
        QStringList reported;
        QStringList writersSaves;
        std::vector<StoreLoss> told;
        {
            auto container = open();
            ModelContext& context = container->mainContext();
            QObject::connect(&context, &ModelContext::savesLost, [&told](const StoreLoss& loss) { told.push_back(loss); });
            const Date before = Date::now();
            for (int i = 0; i < 3; ++i) {
                const QString name = QStringLiteral("App %1").arg(i);
                context.insert(new FinanceAccount(name, AccountType::cash));
                ASSERT_TRUE(context.save());
                reported.append(name);
                writersSaves.append(name);
            }
            // Within about a second of its last save the file holds them.
            if (c.idleFirst) {
                QElapsedTimer idle;
                idle.start();
                ASSERT_TRUE(StoreConnection::waitForIdleCheckpoints(1500));
                EXPECT_LT(idle.elapsed(), 1500);
            }
            for (const QString& side : c.deleted)
                ASSERT_TRUE(QFile::remove(path() + side));
            ASSERT_TRUE(addFromAnotherProgram(start, "Otra"));
            reported.append(QStringLiteral("Otra"));
            context.insert(new FinanceAccount(QStringLiteral("App después"), AccountType::cash));
            if (context.save()) {
                reported.append(QStringLiteral("App después"));
                writersSaves.append(QStringLiteral("App después"));
            } else {
                context.rollback();
            }
            // The losses told are of this round's saves, each with its time and what it wrote.
            for (const StoreLoss& loss : told) {
                EXPECT_EQ(loss.fileName, QStringLiteral("Cofrelo.sqlite"));
                EXPECT_GE(loss.foundAt, before);
                for (const StoreLoss::Save& save : loss.saves) {
                    EXPECT_GE(save.at, before);
                    EXPECT_LE(save.at, loss.foundAt);
                    EXPECT_EQ(save.entities, QStringList { QStringLiteral("FinanceAccount") });
                    EXPECT_EQ(save.rows, 1);
                }
            }
        }
        const QStringList missing = missingFromWholeStore(reported);
        qsizetype toldSaves = 0;
        for (const StoreLoss& loss : told)
            toldSaves += qsizetype(loss.saves.size());
        // The other program's save is never the one lost, and each save of the writer that is
        // missing was told.
        EXPECT_FALSE(missing.contains(QStringLiteral("Otra")));
        EXPECT_EQ(toldSaves, missing.size()) << "missing: " << missing.join(QLatin1String(", ")).toStdString();
        for (const QString& name : missing)
            EXPECT_TRUE(writersSaves.contains(name)) << name.toStdString();
        if (c.idleFirst) {
            EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1String(", ")).toStdString();
            EXPECT_TRUE(told.empty());
        }
    }
}

// Both side files deleted just as a save commits, and another program saving over the file
// before the writer looks again: the save is not in the store, so it fails with that reason
// rather than being reported done, and the writer's next save goes on.
TEST_F(StoreTest, ASaveWhoseLogIsDeletedAsItCommitsIsNotReportedDone)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    std::vector<StoreLoss> told;
    QObject::connect(&context, &ModelContext::savesLost, [&told](const StoreLoss& loss) { told.push_back(loss); });
    context.insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
    ASSERT_TRUE(context.save());
    ASSERT_TRUE(StoreConnection::waitForIdleCheckpoints(1500));

    const auto start = [this](QProcess& child, const char* name) { return startChild(child, name); };
    bool otherSaved = false;
    bool fired = false;
    StoreConnection::afterEachCommitForTesting([&] {
        if (std::exchange(fired, true))
            return;
        EXPECT_TRUE(QFile::remove(path() + QStringLiteral("-wal")));
        EXPECT_TRUE(QFile::remove(path() + QStringLiteral("-shm")));
        otherSaved = addFromAnotherProgram(start, "Otra");
    });
    context.insert(new FinanceAccount(QStringLiteral("Segunda"), AccountType::cash));
    StoreError error;
    const bool saved = context.save(&error);
    StoreConnection::afterEachCommitForTesting(nullptr);
    ASSERT_TRUE(otherSaved);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.description.contains(QStringLiteral("the store does not hold it"))) << error.description.toStdString();
    // Told as the save's failure, not again as a loss.
    EXPECT_TRUE(told.empty());
    context.rollback();

    context.insert(new FinanceAccount(QStringLiteral("Tercera"), AccountType::cash));
    ASSERT_TRUE(context.save(&error)) << error.toString().toStdString();
    container.reset();
    EXPECT_EQ(missingFromWholeStore({ QStringLiteral("Primera"), QStringLiteral("Otra"), QStringLiteral("Tercera") }), QStringList {});
    EXPECT_EQ(missingFromWholeStore({ QStringLiteral("Segunda") }), QStringList { QStringLiteral("Segunda") });
}

// The shared memory deleted under the running program while another of its connections (a
// worker's, idle on its own thread) holds the store too: every connection of the process maps
// the one shared memory, so all of them close and open again. The program reads what another
// program saved after that and saves its own within a few seconds, and the worker reads on.
TEST_F(StoreTest, ADeletedSharedMemoryHealsUnderEveryConnectionOfTheProgram)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    context.insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
    ASSERT_TRUE(context.save());
    ASSERT_EQ(context.fetch<FinanceAccount>().size(), 1);

    std::mutex mutex;
    std::condition_variable wake;
    int step = 0;
    qsizetype workerSaw = -1;
    std::thread worker([&] {
        auto own = container->makeContext();
        const qsizetype first = own ? own->fetch<FinanceAccount>().size() : -1;
        std::unique_lock lock(mutex);
        workerSaw = first;
        step = 1;
        wake.notify_all();
        wake.wait(lock, [&] { return step == 2; });
        lock.unlock();
        own->refreshIfStoreChanged();
        const qsizetype later = own->fetch<FinanceAccount>().size();
        lock.lock();
        workerSaw = later;
        step = 3;
        wake.notify_all();
    });
    const auto workerStep = [&](int wanted) {
        std::unique_lock lock(mutex);
        return wake.wait_for(lock, std::chrono::seconds(10), [&] { return step >= wanted; });
    };
    ASSERT_TRUE(workerStep(1));
    EXPECT_EQ(workerSaw, 1);

    ASSERT_TRUE(QFile::remove(path() + QStringLiteral("-shm")));
    const auto start = [this](QProcess& child, const char* name) { return startChild(child, name); };
    ASSERT_TRUE(addFromAnotherProgram(start, "Segunda"));
    const auto names = [&context] {
        QStringList out;
        for (auto* account : context.fetch<FinanceAccount>())
            out.append(account->name);
        return out;
    };
    QElapsedTimer healed;
    healed.start();
    context.setAutomaticRefreshInterval(100);
    EXPECT_TRUE(waitFor([&] { return names().contains(QStringLiteral("Segunda")); }, 5000)) << names().join(QLatin1Char(',')).toStdString();
    context.insert(new FinanceAccount(QStringLiteral("Tercera"), AccountType::cash));
    StoreError error;
    EXPECT_TRUE(context.save(&error)) << error.toString().toStdString();
    EXPECT_LT(healed.elapsed(), 5000);

    // Another program sees the save, and this one sees the other's next one.
    ASSERT_TRUE(addFromAnotherProgram(start, "Cuarta"));
    EXPECT_TRUE(waitFor([&] { return names().contains(QStringLiteral("Cuarta")); }, 5000)) << names().join(QLatin1Char(',')).toStdString();
    context.setAutomaticRefreshInterval(0);
    {
        std::lock_guard lock(mutex);
        step = 2;
    }
    wake.notify_all();
    EXPECT_TRUE(workerStep(3));
    worker.join();
    EXPECT_EQ(workerSaw, 4);
    container.reset();
    EXPECT_EQ(countIn("FinanceAccount"), 4);
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

// Another process stopped while it holds the store's write lock (a debugger, SIGSTOP): a save
// here waits out the busy timeout and fails with a reason that names that process.
TEST_F(StoreTest, ASaveBlockedByAStoppedWriterNamesIt)
{
    auto container = open();
    ModelContext& context = container->mainContext();
    context.insert(new FinanceAccount(QStringLiteral("Primera"), AccountType::cash));
    ASSERT_TRUE(context.save());

    QProcess child;
    ASSERT_TRUE(startChild(child, "StoppedWriter"));
    const qint64 pid = child.processId();
    const auto stopped = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
    };
    QByteArray said;
    ASSERT_TRUE(waitFor([&] { return (said += child.readAllStandardOutput()).contains("holding") && stopped(); }, 20000))
        << child.readAllStandardError().toStdString();

    context.insert(new FinanceAccount(QStringLiteral("Segunda"), AccountType::cash));
    StoreError error;
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(context.save(&error));
    EXPECT_LT(waited.elapsed(), 30000);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(error.description.contains(QStringLiteral("%1 (pid %2) holds the store's write lock").arg(program).arg(pid)))
        << error.description.toStdString();
    context.rollback();

    // Once it is gone, the same save goes through.
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    context.insert(new FinanceAccount(QStringLiteral("Segunda"), AccountType::cash));
    ASSERT_TRUE(context.save(&error)) << error.toString().toStdString();
    EXPECT_EQ(open()->mainContext().fetch<FinanceAccount>().size(), 2);
}

// Runs only in the child process started above: takes the store's write lock halfway through
// a write and stops itself there.
TEST(StoreChildProcess, DISABLED_StoppedWriter)
{
    const QString file = qEnvironmentVariable("COFRELO_STORE_CHILD_FILE");
    ASSERT_FALSE(file.isEmpty());
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
    db.exec("BEGIN IMMEDIATE");
    std::cout << "holding" << std::endl;
    ::raise(SIGSTOP);
}

// Runs only in the child process started above: a read-only opener of the same file.
TEST(StoreChildProcess, DISABLED_ReadOnlyReader)
{
    const QString file = qEnvironmentVariable("COFRELO_STORE_CHILD_FILE");
    ASSERT_FALSE(file.isEmpty());
    ModelConfiguration config;
    config.filePath = file;
    config.allowsSave = false;
    StoreError error;
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
    ASSERT_TRUE(container) << error.toString().toStdString();
    ModelContext& context = container->mainContext();
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "quit")
            break;
        if (command == "save") {
            context.fetch<FinanceAccount>().first()->name = QStringLiteral("x");
            std::cout << "answer:" << (context.save() ? "saved" : "refused") << std::endl;
            context.rollback();
            continue;
        }
        context.refreshIfStoreChanged();
        QStringList names;
        for (auto* account : context.fetch<FinanceAccount>())
            names.append(account->name);
        std::cout << "answer:" << names.join(QLatin1Char(',')).toStdString() << std::endl;
    }
}

// The store a child process is started on, opened for writing; none (logged) when it cannot
// be.
std::unique_ptr<ModelContainer> openChildStore()
{
    ModelConfiguration config;
    config.filePath = qEnvironmentVariable("COFRELO_STORE_CHILD_FILE");
    StoreError error;
    auto container = config.filePath.isEmpty() ? nullptr : ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
    if (!container)
        std::cerr << "the child's store cannot be opened: " << error.toString().toStdString() << std::endl;
    return container;
}

// Runs only in the child process started above: adds one account named by
// COFRELO_STORE_CHILD_NAME and ends.
TEST(StoreChildProcess, DISABLED_AccountAdder)
{
    const auto container = openChildStore();
    ASSERT_TRUE(container);
    ModelContext& context = container->mainContext();
    context.insert(new FinanceAccount(qEnvironmentVariable("COFRELO_STORE_CHILD_NAME"), AccountType::cash));
    StoreError error;
    ASSERT_TRUE(context.save(&error)) << error.toString().toStdString();
}

// Runs only in the child process started above: adds accounts one by one (40, or
// COFRELO_STORE_CHILD_ADDS), opening the store anew for each as a program started for one add
// would, and says which were saved; a store that cannot be opened refuses that add.
TEST(StoreChildProcess, DISABLED_AccountsAdder)
{
    const int adds = qEnvironmentVariableIsSet("COFRELO_STORE_CHILD_ADDS") ? qEnvironmentVariableIntValue("COFRELO_STORE_CHILD_ADDS") : 40;
    for (int i = 0; i < adds; ++i) {
        const QString name = QStringLiteral("Otra %1").arg(i);
        if (const auto container = openChildStore()) {
            ModelContext& context = container->mainContext();
            context.insert(new FinanceAccount(name, AccountType::cash));
            std::cout << (context.save() ? "saved:" : "refused:") << name.toStdString() << std::endl;
        } else {
            std::cout << "refused:" << name.toStdString() << std::endl;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Runs only in the child process started above: a writer that replaces the account and
// its movement in one save until told to stop (or for a while at most).
TEST(StoreChildProcess, DISABLED_PairWriter)
{
    const auto container = openChildStore();
    ASSERT_TRUE(container);
    ModelContext& context = container->mainContext();
    std::atomic<bool> stop = false;
    std::thread reader([&stop] {
        std::string line;
        while (std::getline(std::cin, line) && line != "quit") {
        }
        stop = true;
    });
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; !stop && timer.elapsed() < 15000; ++i) {
        for (auto* tx : context.fetch<FinanceTransaction>())
            context.remove(tx);
        for (auto* account : context.fetch<FinanceAccount>())
            context.remove(account);
        auto* account = context.insert(new FinanceAccount(QStringLiteral("Cuenta %1").arg(i), AccountType::debit));
        context.insert(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), 1, Date(i), TransactionType::expense, nullptr, account));
        ASSERT_TRUE(context.save());
    }
    reader.join();
}

} // namespace

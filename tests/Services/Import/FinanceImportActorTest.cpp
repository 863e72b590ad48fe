/*
 * Runs FinanceImportActor against SQLite files in a temporary directory and checks what reaches
 * the file, what the result reports and what the main context shows. Two roads are driven:
 * importRecords takes records made of field texts, importTransactions takes movements whose values
 * are already read. A test usually builds its input with the fixture's helpers, waits on the
 * returned QFuture, lets queued events run with settle() and then reads the file through a fresh
 * connection. That order matters, because the end of the future tells that the write is over,
 * while the follow-ups on the main thread run only when its events are served. Longer runs take
 * their sizes from the writer's own constants, so that they still cross its slice and part
 * boundaries when those change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include "App/SpotlightManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Intents/SaveFollowUps.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Persistence/ImportRecordWriter.h"
#include "Services/Import/Persistence/ImportWriteError.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Services/Import/Validation/ImportValueRules.h"
#include "Support/DueEvents.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"
#include "Platform/WidgetCenter.h"
#include "Sync/FinanceSyncManager.h"

namespace {

using Field = ImportableField;

// GoogleTest builds a new object of this class for each test, so every test starts with its own
// directory, an empty store and a sync counter of 0. Members are built in the order declared and
// destroyed in reverse, and several take a reference to one above them, so moving a declaration
// can hand a service an object that does not exist yet.
class ImportActorTest : public ::testing::Test {
protected:
    // The engine and the notices the code under test is handed.
    AppSettings settings;
    // Takes settings by reference, as search and sync do, so settings has to stay declared above
    // them. The engine below depends on this member in the same way.
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };
    UserNotificationCenter notificationCenter;
    testing_support::TestLanguage appLanguage;
    NotificationManager notifications { notificationCenter, appLanguage };
    SpotlightManager search { settings };
    FinanceIntentDonationManager donations;
    WidgetCenter widgets;
    FinanceSyncManager sync { nullptr, widgets, settings };

protected:
    void SetUp() override
    {
        // Connected before the store is opened, so a sync request is counted from the first save
        // on. Tests that save through the main context themselves set the counter back to 0
        // afterwards.
        QObject::connect(&sync, &FinanceSyncManager::syncRequested, [this] { ++m_watchSyncs; });
        m_container = open();
        // A fatal assertion returns from SetUp, so a null container is not dereferenced below, and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(m_container);
        // The program's follow-ups of every save of the store, the actor's included.
        new SaveFollowUps(engine, notifications, search, donations, sync, m_container->mainContext());
    }

    void TearDown() override
    {
        // Events still queued at the end of a test run here, while the services and the container
        // they may reach are still alive. After TearDown the members are destroyed.
        settle();
    }

    // The one file that m_container, the readers of stored() and the raw SQL of the tests share.
    // It is inside m_dir, so it goes when the directory is removed.
    QString path() const { return m_dir.filePath(QStringLiteral("Cofrelo.sqlite")); }

    // Each call makes another container over the same file, with the schema the fixture uses
    // throughout. A failure is recorded with the store's error text and gives back null, since
    // EXPECT_TRUE does not leave the function; SetUp checks for that itself.
    std::unique_ptr<ModelContainer> open()
    {
        ModelConfiguration config;
        config.filePath = path();
        StoreError error;
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
        EXPECT_TRUE(container) << error.toString().toStdString();
        return container;
    }

    // What a fresh connection reads from the file.
    template<class T>
    QList<T*> stored()
    {
        // The container is kept in m_readers until the test ends, so the objects handed out stay
        // valid after this function returns. Every call opens a new one, so what it reads comes
        // from the file and not from a context's memory. Objects of two calls are therefore
        // different instances: compare pointers within the result of one call, and values across
        // calls.
        m_readers.push_back(open());
        return m_readers.back()->mainContext().fetch<T>();
    }

    // Works on the file behind the back of the contexts, through a connection that lasts for this
    // call only. Tests use it to plant triggers that refuse a row, to hide a table or to change
    // rows as another program would. SQLiteCpp throws when a statement fails, so a mistyped one
    // ends the test.
    void execSql(const char* sql)
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }

    // Lets queued follow-ups (the watch sync) run.
    static void settle() { QCoreApplication::processEvents(); }
    // An import of `records` whose future is cancelled from the progress report of `processed`
    // rows, waited for.
    static QFuture<ImportWriteResult> importCancelledAt(FinanceImportActor& actor, const QList<ImportedRecord>& records, int processed)
    {
        // Starts at zero, so the callback blocks in acquire() until release() is called below. The
        // callback may run before the assignment to `future` is done, and cancel() would then
        // reach an empty future instead of the run. It has to come on another thread than the
        // caller's: on the same one acquire() would wait for a release that comes after it.
        QSemaphore started;
        QFuture<ImportWriteResult> future;
        future = actor.importRecords(records, {}, [&](int done, int) {
            // The comparison is exact: a count that is never reported cancels nothing, and the
            // future then ends as usual. Reports come after each 250 rows and at the end, so 250
            // of 750 falls inside the run and 300 of 300 is its last report.
            if (done == processed) {
                started.acquire();
                future.cancel();
            }
        });
        started.release();
        // The callback holds references to `started` and `future`, so the function must not return
        // while the run can still call it.
        future.waitForFinished();
        settle();
        return future;
    }

    static ImportedRecord record(ImportEntityType type, ImportFieldValues values, int row = 1)
    {
        // The fingerprint text is the row number followed by every value, for example
        // "1|Sueldo|..." in the order the map iterates. The same row with the same values gives
        // the same fingerprint and counts as already stored when imported again, although the
        // record's id is new each time. Records meant to be new must differ in row or in text. The
        // text is put together before `values` is moved into the record.
        QString hashText = QString::number(row);
        for (const auto& [field, text] : values)
            hashText += QLatin1Char('|') + text;
        return ImportedRecord { QUuid::createUuid(), type, std::move(values), row, TransactionHasher().hashString(hashText) };
    }

    // Makes `count` valid movements of 10 on one and the same day, titled "Compra 0", "Compra 1"
    // and so on, with row numbers from 1. Two calls with the same tag repeat each other's
    // fingerprints, so movements(3) are the first three of movements(750). A second batch that
    // should be written into the same store needs a tag of its own.
    static QList<ImportedRecord> movements(int count, const QString& tag = {})
    {
        QList<ImportedRecord> out;
        for (int i = 0; i < count; ++i)
            out.append(record(ImportEntityType::transaction,
                { { Field::title, QStringLiteral("Compra %1").arg(i) + tag }, { Field::amount, QStringLiteral("10") },
                    { Field::date, QStringLiteral("2026-03-01T00:00:00Z") } },
                i + 1));
        return out;
    }

    static ImportWriteResult run(FinanceImportActor& actor, const QList<ImportedRecord>& records, const ImportBatch& batch = {})
    {
        // result() blocks until the run ends and rethrows an ImportWriteError the run ended with.
        // The main thread's queued events are not served here, so a test that looks at syncs,
        // signals or the search index calls settle() after it.
        auto future = actor.importRecords(records, batch);
        return future.result();
    }

    // Declared before the containers, hence destroyed after them: the SQLite connections are
    // closed before the directory and the file in it are deleted.
    QTemporaryDir m_dir;
    testing_support::PinnedClock m_clock;
    // The store under test, shared by the actor and the main context. It comes after the services
    // in the declaration order, so it is destroyed while the engine, the search and the sync
    // handed to the follow-ups still exist.
    std::unique_ptr<ModelContainer> m_container;
    std::vector<std::unique_ptr<ModelContainer>> m_readers;
    // Number of syncRequested signals seen. Tests reset it or compare differences, as the saves
    // they make to prepare the store may add to it.
    int m_watchSyncs = 0;
};

// Four rows show what a movement takes from its texts and what it gets when they say nothing. Rows
// 1 and 2 share an account through two spellings, rows 3 and 4 through an accent, and row 3
// borrows the category row 1 made.
TEST_F(ImportActorTest, MovementRecordsTakeTheirFieldsDefaultsAndLinks)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    ImportBatch batch;
    batch.source = QStringLiteral("CSV");
    const QList<ImportedRecord> records {
        record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("Sueldo") }, { Field::amount, QStringLiteral("-250") },
                { Field::date, QStringLiteral("2026-03-01T12:00:00Z") }, { Field::type, QStringLiteral("Ingreso") },
                { Field::accountName, QStringLiteral("  Nómina ") }, { Field::categoryName, QStringLiteral("Salario") },
                { Field::currencyCode, QStringLiteral("USD") }, { Field::isFixed, QStringLiteral("true") },
                { Field::installments, QStringLiteral("3") } },
            1),
        record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("Pago renta") }, { Field::amount, QStringLiteral("100") },
                { Field::date, QStringLiteral("2026-03-02") }, { Field::type, QStringLiteral("Transferencia") },
                { Field::accountName, QStringLiteral("NÓMINA") }, { Field::destinationAccountName, QStringLiteral("Banco Azul") } },
            2),
        record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("Café") }, { Field::amount, QStringLiteral("45.5") }, { Field::date, QStringLiteral("2026-03-03") },
                { Field::accountName, QStringLiteral("Credito") }, { Field::categoryName, QStringLiteral("salario") } },
            3),
        record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("Abono") }, { Field::amount, QStringLiteral("5") }, { Field::date, QStringLiteral("2026-03-04") },
                { Field::type, QStringLiteral("Abono en cuenta") }, { Field::accountName, QStringLiteral("Crédito") } },
            4),
    };
    const ImportWriteResult result = run(actor, records, batch);
    EXPECT_EQ(result.written, 4);
    EXPECT_TRUE(result.skipped.isEmpty());

    const auto moves = stored<FinanceTransaction>();
    ASSERT_EQ(moves.size(), 4);
    const FinanceTransaction* salary = moves[0];
    EXPECT_EQ(salary->title, QStringLiteral("Sueldo"));
    // The text was "-250" and the type text "Ingreso": the amount is stored without its sign, and
    // the direction is held by the type alone.
    EXPECT_EQ(salary->totalAmount, 250);
    EXPECT_EQ(salary->type(), TransactionType::income);
    // 2026-03-01 at 12:00 UTC. Tests on the reviewed road use the same number wherever any valid
    // day will do.
    EXPECT_EQ(salary->date.timeIntervalSince1970(), 1772366400.0);
    EXPECT_TRUE(salary->isFixed);
    EXPECT_EQ(salary->installments, 3);
    EXPECT_EQ(salary->currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(salary->importHash, records[0].importHash);
    EXPECT_EQ(salary->importSource, QStringLiteral("CSV"));
    EXPECT_EQ(salary->importBatchID, batch.id);
    EXPECT_FALSE(salary->hasReminders);
    EXPECT_TRUE(salary->generatesCashback);
    EXPECT_EQ(salary->recurrenceFrequencyRaw, QStringLiteral("Mensual"));
    ASSERT_TRUE(salary->account.get());
    EXPECT_EQ(salary->account->name, QStringLiteral("Nómina"));
    // The row gives an account name but no type, so the type is worked out from the name. "Nómina"
    // belongs to no group of names and becomes cash, while "Banco Azul" further down becomes debit
    // and "Credito" credit; colour and icon follow the type.
    EXPECT_EQ(salary->account->type(), AccountType::cash);
    // An account made by a row starts in that row's currency. Row 2 names none, so its destination
    // "Banco Azul" below is made in the base currency, MXN.
    EXPECT_EQ(salary->account->currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(salary->account->colorHex, QStringLiteral("#007AFF"));
    EXPECT_EQ(salary->account->icon, QStringLiteral("banknote.fill"));
    ASSERT_TRUE(salary->category.get());
    EXPECT_EQ(salary->category->type(), TransactionType::income);
    EXPECT_EQ(salary->category->colorHex, QStringLiteral("#34C759"));

    EXPECT_EQ(moves[1]->type(), TransactionType::transfer);
    EXPECT_EQ(moves[1]->account.get(), salary->account.get()) << "one name key, one account";
    ASSERT_TRUE(moves[1]->destinationAccount.get());
    EXPECT_EQ(moves[1]->destinationAccount->type(), AccountType::debit);
    EXPECT_EQ(moves[1]->destinationAccount->currencyCode, QStringLiteral("MXN"));
    // The base currency goes to the account the row makes, not to the movement: a movement without
    // a currency text keeps its own currency unset.
    EXPECT_FALSE(moves[1]->currencyCode.has_value());
    EXPECT_EQ(moves[1]->installments, 1);
    EXPECT_FALSE(moves[1]->isFixed);

    // Row 3 has a positive amount, 45.5, and no type text. On this road a missing type means an
    // expense whatever the sign is.
    EXPECT_EQ(moves[2]->type(), TransactionType::expense);
    EXPECT_EQ(moves[2]->category.get(), salary->category.get()) << "an income category is reused by name";
    // Being used by an expense does not change the type of the category it found.
    EXPECT_EQ(moves[2]->category->type(), TransactionType::income);
    EXPECT_EQ(moves[2]->account->type(), AccountType::credit);
    EXPECT_EQ(moves[2]->account->colorHex, QStringLiteral("#8A05BE"));
    // The text is "Abono en cuenta" rather than the plain "Ingreso", so the type is recognised
    // from other wordings too.
    EXPECT_EQ(moves[3]->type(), TransactionType::income);
    // A file's names compare as every name does: case and accents folded.
    EXPECT_EQ(moves[3]->account.get(), moves[2]->account.get()) << "Credito and Crédito are one name";
    EXPECT_EQ(moves[3]->account->name, QStringLiteral("Credito")) << "the first spelling read names the account";
    // Nómina, Banco Azul and Credito: six account texts, five of them distinct spellings, come
    // down to three name keys.
    EXPECT_EQ(stored<FinanceAccount>().size(), 3);
}

// The rows' account and category texts come again and again: spelled apart or alike, each lands
// on the account its name key names at that row, also once the batch's new account takes the
// name of one a row made before it.
TEST_F(ImportActorTest, RepeatedAccountTextsFollowTheAccountTheirKeyNamesAtEachRow)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    ImportBatch batch;
    // Rows that name no account go to the account the batch makes. Its name has the same key as
    // the text of row 1, which is what brings about the change of owner of that key in the middle
    // of the run.
    batch.newAccountName = QStringLiteral("Nueva");
    // Builds one row of the run. The day is "2026-03-0" plus the row number, so this works for
    // rows 1 to 9 and puts them in date order, which lets moves[i] below stand for row i + 1.
    const auto movement = [](int row, std::optional<QString> account, QString category) {
        ImportFieldValues values { { Field::title, QStringLiteral("Fila %1").arg(row) }, { Field::amount, QStringLiteral("10") },
            { Field::date, QStringLiteral("2026-03-0%1").arg(row) }, { Field::categoryName, category } };
        if (account)
            values.emplace(Field::accountName, *account);
        return record(ImportEntityType::transaction, std::move(values), row);
    };
    // Row 1 makes an account from " nueva ", stored as "nueva", and row 2 finds it by its key. Row
    // 3 has no account, so the batch's "Nueva" is made and takes the key over. Rows 4 and 5 repeat
    // the texts of rows 1 and 2 but now reach the batch's account, so an account remembered by its
    // text must not outlive that change.
    const QList<ImportedRecord> records {
        movement(1, QStringLiteral(" nueva "), QStringLiteral("Renta")),
        movement(2, QStringLiteral("NUEVA"), QStringLiteral("renta")),
        movement(3, std::nullopt, QStringLiteral(" Renta")),
        movement(4, QStringLiteral(" nueva "), QStringLiteral("Renta")),
        movement(5, QStringLiteral("NUEVA"), QStringLiteral("RENTA ")),
    };
    ASSERT_EQ(run(actor, records, batch).written, 5);
    const auto moves = stored<FinanceTransaction>();
    ASSERT_EQ(moves.size(), 5);
    const FinanceAccount* first = moves[0]->account.get();
    const FinanceAccount* batchAccount = moves[2]->account.get();
    // Guards the dereferences below; a movement without an account would otherwise crash the test
    // instead of failing it.
    ASSERT_TRUE(first && batchAccount);
    EXPECT_EQ(first->name, QStringLiteral("nueva"));
    EXPECT_EQ(batchAccount->name, QStringLiteral("Nueva"));
    EXPECT_NE(first, batchAccount);
    EXPECT_EQ(moves[1]->account.get(), first) << "two spellings of one name key";
    EXPECT_EQ(moves[3]->account.get(), batchAccount) << "the text of row 1 now names the batch's account";
    EXPECT_EQ(moves[4]->account.get(), batchAccount);
    for (const FinanceTransaction* move : moves)
        EXPECT_EQ(move->category.get(), moves[0]->category.get()) << move->title.toStdString();
    EXPECT_EQ(stored<FinanceAccount>().size(), 2);
    // "Renta", "renta", " Renta" and "RENTA " are one key, so a single category was made.
    EXPECT_EQ(stored<TransactionCategory>().size(), 1);
}

TEST_F(ImportActorTest, AccountTypesFromNamesFollowTheFirstMatchingGroup)
{
    // A name can hold words of two groups, and then the order of the groups decides: "Tarjeta
    // débito" comes out as credit, not debit. "Ahorros" fits none and gives back the fallback
    // passed in, which is cash for every case here.
    const struct {
        const char* name;
        AccountType expected;
    } cases[] = {
        { "Tarjeta débito", AccountType::credit },
        { "Banco Azul", AccountType::debit },
        { "Mi PAYPAL", AccountType::digital },
        { "Ahorros", AccountType::cash },
        { "Checking", AccountType::debit },
    };
    // The function is given a name key, not a raw name, so the case and accents of the samples are
    // folded before the groups are compared. The samples hold accented letters, hence fromUtf8.
    for (const auto& c : cases)
        EXPECT_EQ(ImportRecordWriter::accountTypeFromName(Text::nameKey(QString::fromUtf8(c.name)), AccountType::cash), c.expected) << c.name;
}

TEST_F(ImportActorTest, AccountRecordsUpdateByNameAndKeepWhatTheyDoNotName)
{
    {
        // The card is stored through the main context before the actor exists, so the import has
        // to find it in the store rather than among accounts it made itself.
        ModelContext& main = m_container->mainContext();
        FinanceAccount::Params card;
        card.name = QStringLiteral("Oro");
        card.type = AccountType::credit;
        card.initialBalance = 700;
        card.statementDay = 5;
        card.colorHex = QStringLiteral("#111111");
        main.insert(new FinanceAccount(card));
        ASSERT_TRUE(main.save());
    }
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // The first record finds the stored "Oro" through " oro " and names five fields, of which just
    // the currency and the payment day change anything. The other two find nothing under their
    // names and make new accounts.
    const ImportWriteResult result = run(actor,
        {
            record(ImportEntityType::account,
                { { Field::accountName, QStringLiteral(" oro ") }, { Field::accountType, QStringLiteral("Visa") },
                    { Field::initialBalance, QStringLiteral("0") }, { Field::currencyCode, QStringLiteral("USD") },
                    { Field::paymentDay, QStringLiteral("20") } }),
            record(ImportEntityType::account,
                { { Field::accountName, QStringLiteral("Nueva") }, { Field::accountType, QStringLiteral("Tarjeta de Crédito") },
                    { Field::initialBalance, QStringLiteral("1500") }, { Field::currencyCode, QStringLiteral("MXN") },
                    { Field::statementDay, QStringLiteral("15") } },
                2),
            record(ImportEntityType::account,
                { { Field::accountName, QStringLiteral("Préstamo auto") }, { Field::accountType, QStringLiteral("loan") },
                    { Field::initialBalance, QStringLiteral("-3000") }, { Field::currencyCode, QStringLiteral("MXN") } },
                3),
        });
    EXPECT_EQ(result.written, 3);

    const auto accounts = stored<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 3);
    const FinanceAccount* gold = accounts[0];
    EXPECT_EQ(gold->name, QStringLiteral("Oro"));
    EXPECT_EQ(gold->type(), AccountType::credit) << "a type text that names no type leaves the stored type";
    EXPECT_EQ(gold->initialBalance, 700) << "a zero balance does not overwrite";
    EXPECT_EQ(gold->statementDay, 5);
    EXPECT_EQ(gold->paymentDay, 20);
    // The currency is replaced while the balance above stays at 700: an account record relabels
    // the balance and does not convert it.
    EXPECT_EQ(gold->currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(gold->colorHex, QStringLiteral("#111111"));

    const FinanceAccount* fresh = accounts[1];
    EXPECT_EQ(fresh->type(), AccountType::credit);
    EXPECT_EQ(fresh->initialBalance, 1500);
    EXPECT_EQ(fresh->statementDay, 15);
    // The record gave a statement day of 15 and no payment day. The missing one stays unset
    // instead of being derived from the other.
    EXPECT_FALSE(fresh->paymentDay.has_value());
    EXPECT_EQ(fresh->colorHex, QStringLiteral("#8A05BE"));
    EXPECT_EQ(fresh->icon, QStringLiteral("creditcard.fill"));
    // For a new account the type text decides: "loan" makes a loan, and the name "Préstamo auto"
    // is not needed for it.
    EXPECT_EQ(accounts[2]->type(), AccountType::loan);
    EXPECT_EQ(accounts[2]->initialBalance, -3000) << "balances keep their sign";
    EXPECT_EQ(accounts[2]->icon, QStringLiteral("dollarsign.circle.fill"));
}

TEST_F(ImportActorTest, CategoriesObjectivesBudgetsAndVariableItems)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // The order of the rows matters. Row 3 finds the category of row 1 under "sueldos" and changes
    // it, the budget in row 6 makes the category "Super", and the variable item in row 7 finds
    // that one.
    const ImportWriteResult result = run(actor,
        {
            record(ImportEntityType::category, { { Field::categoryName, QStringLiteral("Sueldos") }, { Field::categoryType, QStringLiteral("Ingresos") } }, 1),
            record(ImportEntityType::category, { { Field::categoryName, QStringLiteral("Ahorro") }, { Field::type, QStringLiteral("transferencia") } }, 2),
            record(ImportEntityType::category,
                { { Field::categoryName, QStringLiteral("sueldos") }, { Field::categoryType, QStringLiteral("gasto") }, { Field::colorHex, QStringLiteral("#123456") } }, 3),
            record(ImportEntityType::objective, { { Field::title, QStringLiteral("Viaje") }, { Field::targetAmount, QStringLiteral("5000") } }, 4),
            record(ImportEntityType::objective,
                { { Field::title, QStringLiteral("Viaje") }, { Field::targetAmount, QStringLiteral("5000") }, { Field::currentAmount, QStringLiteral("250") },
                    { Field::deadline, QStringLiteral("2026-12-31T00:00:00Z") }, { Field::currencyCode, QStringLiteral("EUR") } },
                5),
            record(ImportEntityType::budget, { { Field::categoryName, QStringLiteral("Super") }, { Field::monthlyLimit, QStringLiteral("3000") } }, 6),
            record(ImportEntityType::variableExpense,
                { { Field::title, QStringLiteral("Luz") }, { Field::estimatedMonthlyAmount, QStringLiteral("400") }, { Field::categoryName, QStringLiteral("Super") } },
                7),
        });
    // Counts records, not stored objects: row 3 updates the category of row 1 and is still
    // counted, so seven records leave three categories, two objectives, one budget and one item.
    EXPECT_EQ(result.written, 7);

    const auto categories = stored<TransactionCategory>();
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories[0]->type(), TransactionType::expense) << "the later record updates the type";
    EXPECT_EQ(categories[0]->colorHex, QStringLiteral("#123456"));
    EXPECT_EQ(categories[0]->icon, QStringLiteral("tag.fill"));
    // This record carried its type in Field::type instead of Field::categoryType; a category
    // accepts either field.
    EXPECT_EQ(categories[1]->type(), TransactionType::transfer);
    // No category record named "Super". It was made for the budget, and its colour and icon differ
    // from the plain tag of the categories above.
    EXPECT_EQ(categories[2]->name, QStringLiteral("Super"));
    EXPECT_EQ(categories[2]->colorHex, QStringLiteral("#FF9F0A"));
    EXPECT_EQ(categories[2]->icon, QStringLiteral("cart.fill"));

    const auto objectives = stored<FinanceObjective>();
    ASSERT_EQ(objectives.size(), 2) << "objectives are never matched within a run";
    EXPECT_EQ(objectives[0]->icon, QStringLiteral("target"));
    // Without a currency an objective takes the base currency, while the second one keeps the EUR
    // it names.
    EXPECT_EQ(objectives[0]->currencyCode, QStringLiteral("MXN"));
    EXPECT_FALSE(objectives[0]->deadline.has_value());
    EXPECT_EQ(objectives[1]->currentAmount, 250);
    EXPECT_EQ(objectives[1]->currencyCode, QStringLiteral("EUR"));
    ASSERT_TRUE(objectives[1]->deadline.has_value());

    const auto budgets = stored<Budget>();
    ASSERT_EQ(budgets.size(), 1);
    EXPECT_EQ(budgets[0]->monthlyLimit, 3000);
    EXPECT_EQ(budgets[0]->icon, QStringLiteral("chart.pie.fill"));
    ASSERT_TRUE(budgets[0]->category.get());
    EXPECT_EQ(budgets[0]->category->name, QStringLiteral("Super"));

    const auto items = stored<VariableRecurringExpense>();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->name, QStringLiteral("Luz"));
    // The row gave neither a type nor an account: the item becomes an expense that waits for
    // manual confirmation, and no account is made up for it.
    EXPECT_EQ(items[0]->movementType(), TransactionType::expense);
    EXPECT_TRUE(items[0]->requiresManualConfirmation);
    EXPECT_FALSE(items[0]->account.get());
    EXPECT_EQ(items[0]->category->name, QStringLiteral("Super"));
}

// What the import makes for a row that names no currency is in the app's base currency, on
// both roads: accounts named by movements or by account rows, objectives, and the file's new
// account when no currency was chosen for it; a currency the row names stays its own.
TEST_F(ImportActorTest, WhatARowMakesWithoutACurrencyIsInTheBaseCurrency)
{
    // Both rounds write into the same store. The tag keeps their names apart, " EUR" in one and "
    // USD" in the other; without it the second round would find the first round's accounts and see
    // their currency instead of making its own.
    for (const QString& base : { QStringLiteral("EUR"), QStringLiteral("USD") }) {
        SCOPED_TRACE(base.toStdString());
        settings.setBaseCurrencyCode(base);
        const QString tag = QLatin1Char(' ') + base;
        FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
        // Row 1 makes two accounts without a currency, row 2 one in GBP. Rows 3 and 4 do the same
        // through account records, and row 5 adds an objective without a currency.
        const ImportWriteResult result = run(actor,
            {
                record(ImportEntityType::transaction,
                    { { Field::title, QStringLiteral("Pan") }, { Field::amount, QStringLiteral("-4.5") },
                        { Field::date, QStringLiteral("2026-03-01T00:00:00Z") }, { Field::accountName, QStringLiteral("Nómina") + tag },
                        { Field::destinationAccountName, QStringLiteral("Ahorro") + tag } },
                    1),
                record(ImportEntityType::transaction,
                    { { Field::title, QStringLiteral("Hotel") }, { Field::amount, QStringLiteral("-90") },
                        { Field::date, QStringLiteral("2026-03-02T00:00:00Z") }, { Field::accountName, QStringLiteral("Viajes") + tag },
                        { Field::currencyCode, QStringLiteral("GBP") } },
                    2),
                record(ImportEntityType::account, { { Field::accountName, QStringLiteral("Efectivo") + tag } }, 3),
                record(ImportEntityType::account,
                    { { Field::accountName, QStringLiteral("Yenes") + tag }, { Field::currencyCode, QStringLiteral("JPY") } }, 4),
                record(ImportEntityType::objective, { { Field::title, QStringLiteral("Viaje") + tag }, { Field::targetAmount, QStringLiteral("900") } }, 5),
            });
        EXPECT_EQ(result.written, 5);

        ImportBatch batch;
        // The new account is named but its currency is left open, which is the case where the base
        // currency has to step in on the reviewed road.
        batch.newAccountName = QStringLiteral("Cuenta Importada") + tag;
        // The fingerprint is taken from the base currency's code, so it differs between the
        // rounds. With the same one the second movement would count as already stored and no
        // account would be made for it.
        const auto movement = ImportedTransaction { Date::fromTimeIntervalSince1970(1772366400), ImportDecimal("12"), QStringLiteral("Café"),
            std::nullopt, std::nullopt, QStringLiteral("Gasto"), std::nullopt, 1, TransactionHasher().hashString(base) };
        EXPECT_EQ(actor.importTransactions({ movement }, batch).result().written, 1);

        QHash<QString, QString> currencies;
        // Holds the accounts of the rounds so far, keyed by full name with the tag. An account
        // that was not made gives an empty text in the lookup below, so it fails the comparison
        // and is not passed over.
        for (const FinanceAccount* account : stored<FinanceAccount>())
            currencies.insert(account->name, account->currencyCode);
        const QList<std::pair<QString, QString>> expected {
            { QStringLiteral("Nómina"), base },
            { QStringLiteral("Ahorro"), base },
            { QStringLiteral("Viajes"), QStringLiteral("GBP") },
            { QStringLiteral("Efectivo"), base },
            { QStringLiteral("Yenes"), QStringLiteral("JPY") },
            { QStringLiteral("Cuenta Importada"), base },
        };
        for (const auto& [name, currency] : expected)
            EXPECT_EQ(currencies.value(name + tag), currency) << name.toStdString();
        // The loop would pass without checking anything if the objective were missing; the flag
        // turns that into a failure.
        bool found = false;
        for (const FinanceObjective* objective : stored<FinanceObjective>())
            if (objective->title == QStringLiteral("Viaje") + tag) {
                found = true;
                EXPECT_EQ(objective->currencyCode, base);
            }
        EXPECT_TRUE(found);
    }
}

// Files of accounts, objectives and movements write their currencies as people do ("€", "eur",
// "dólares", "$"): each is stored as the code it names, "$" alone as the base currency, and a
// cell that names no currency leaves its row out with a message naming the row.
TEST_F(ImportActorTest, CurrencyCellsOfRecordFilesAreStoredAsTheirCodes)
{
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    // Takes a file the whole way of the mapped road: write it, analyse it, apply the suggested
    // mapping without changes, then import the records. The type detected is checked first,
    // because a file taken for another type would be mapped to other fields and fail later in a
    // less telling way.
    const auto importFile = [&](const QString& name, const QByteArray& bytes, ImportEntityType expectedType) {
        const QString file = m_dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        const ImportPipeline pipeline(testing_support::importCrew());
        const UniversalAnalysisResult analysis = pipeline.analyzeFile(file);
        EXPECT_EQ(analysis.detectedEntityType, expectedType) << name.toStdString();
        FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
        const auto mapped = pipeline.applyMapping(
            analysis.dataRows, { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config }, actor.fetchExistingHashes().result());
        // The mapping lets an unknown currency through without an issue. It is the writer that
        // leaves the row out, which is why the message is looked for in result.skipped below.
        EXPECT_TRUE(mapped.issues.isEmpty()) << name.toStdString();
        return actor.importRecords(mapped.records, {}).result();
    };

    // The currencies stored of each kind, by name: of movements, their accounts'.
    const auto storedCurrencies = [&](ImportEntityType type) {
        // Built from everything stored of the kind, not only from what the last file wrote, so an
        // account made for a left-out row would show up as an extra entry.
        QHash<QString, QString> currencies;
        if (type == ImportEntityType::objective)
            for (const FinanceObjective* objective : stored<FinanceObjective>())
                currencies.insert(objective->title, objective->currencyCode);
        else
            for (const FinanceAccount* account : stored<FinanceAccount>())
                currencies.insert(account->name, account->currencyCode);
        return currencies;
    };
    // The cases share one store, so their order counts: the accounts file updates "Viajes" from
    // the movements file and still expects its "Efectivo". That makes five rows written but six
    // accounts. Row numbers count the lines after the header from 1, so "fichas" in the third
    // movement is row 3. "Casino" is expected nowhere, as its row was left out.
    const struct {
        const char* file;
        QByteArray bytes;
        ImportEntityType type;
        int written;
        QString unread;
        int unreadRow;
        // Every one stored of the kind after the file.
        QHash<QString, QString> currencies;
    } cases[] {
        { "movimientos.csv",
            "fecha,monto,descripcion,cuenta,moneda\n"
            "2026-03-01,-10,Pan,Efectivo,$\n"
            "2026-03-02,-20,Hotel,Viajes,eur\n"
            "2026-03-03,-5,Fichas,Casino,fichas\n",
            ImportEntityType::transaction, 2, QStringLiteral("fichas"), 3,
            { { QStringLiteral("Efectivo"), QStringLiteral("MXN") }, { QStringLiteral("Viajes"), QStringLiteral("EUR") } } },
        { "cuentas.csv",
            "cuenta,tipo_cuenta,saldo_inicial,moneda\n"
            "Viajes,Débito,100,€\n"
            "Ahorro,Ahorro,200,eur\n"
            "Nueva York,Efectivo,50,Dólares\n"
            "Caja,Efectivo,10,$\n"
            "Puntos,Efectivo,5,puntos\n"
            "Londres,Débito,7, GBP \n",
            ImportEntityType::account, 5, QStringLiteral("puntos"), 5,
            { { QStringLiteral("Efectivo"), QStringLiteral("MXN") }, { QStringLiteral("Viajes"), QStringLiteral("EUR") },
                { QStringLiteral("Ahorro"), QStringLiteral("EUR") }, { QStringLiteral("Nueva York"), QStringLiteral("USD") }, { QStringLiteral("Caja"), QStringLiteral("MXN") },
                { QStringLiteral("Londres"), QStringLiteral("GBP") } } },
        { "objetivos.csv",
            "nombre,monto_objetivo,monto_actual,moneda\n"
            "Viaje,5000,250,euros\n"
            "Casa,90000,1000,usd\n"
            "Coche,3000,0,£\n"
            "Fichas,100,0,fichas\n",
            ImportEntityType::objective, 3, QStringLiteral("fichas"), 4,
            { { QStringLiteral("Viaje"), QStringLiteral("EUR") }, { QStringLiteral("Casa"), QStringLiteral("USD") },
                { QStringLiteral("Coche"), QStringLiteral("GBP") } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ImportWriteResult result = importFile(QString::fromLatin1(c.file), c.bytes, c.type);
        EXPECT_EQ(result.written, c.written);
        // Fatal, because the lines below read element 0.
        ASSERT_EQ(result.skipped.size(), 1);
        EXPECT_EQ(result.skipped[0].message, QStringLiteral("Moneda desconocida: ") + c.unread);
        EXPECT_EQ(result.skipped[0].sourceRowNumber, c.unreadRow);
        EXPECT_EQ(storedCurrencies(c.type), c.currencies);
    }
}

TEST_F(ImportActorTest, RecordsWithUnreadableValuesAreLeftOutAndNamedByRow)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    QList<ImportedRecord> records = movements(2);
    // The bad rows are numbered 7 to 11 although the list holds seven records, so the issues must
    // carry each record's own row number and not its place in the list.
    records.append(record(ImportEntityType::transaction,
        { { Field::title, QStringLiteral("Mala") }, { Field::amount, QStringLiteral("abc") }, { Field::date, QStringLiteral("2026-03-01") } }, 7));
    // The shape of the date is readable, but February has no 31st day. It must be refused and not
    // rolled over into March.
    records.append(record(ImportEntityType::transaction,
        { { Field::title, QStringLiteral("Sin fecha") }, { Field::amount, QStringLiteral("5") }, { Field::date, QStringLiteral("31/02/2026") } }, 8));
    records.append(record(ImportEntityType::transaction,
        { { Field::title, QStringLiteral("Plazos") }, { Field::amount, QStringLiteral("5") }, { Field::date, QStringLiteral("2026-03-01") },
            { Field::installments, QStringLiteral("400") } },
        9));
    // One record with two faults, to show that checking goes on after the first and reports both
    // under row 10.
    records.append(record(ImportEntityType::account,
        { { Field::accountName, QStringLiteral("Cuenta") }, { Field::statementDay, QStringLiteral("32") }, { Field::initialBalance, QStringLiteral("1e13") } },
        10));
    // Two million millions are digits that read well but lie beyond the amounts accepted. The row
    // also names an account nobody else does, so a link made before the amount is checked would
    // leave a trace in the store.
    records.append(record(ImportEntityType::transaction,
        { { Field::title, QStringLiteral("Enorme") }, { Field::amount, QStringLiteral("2000000000000") }, { Field::date, QStringLiteral("2026-03-01") },
            { Field::accountName, QStringLiteral("Nunca creada") } },
        11));

    const ImportWriteResult result = run(actor, records);
    EXPECT_EQ(result.written, 2);
    QList<int> rows;
    for (const ImportIssue& issue : result.skipped) {
        // A missing row number becomes -1, which no record here has, so it shows up as a
        // difference in the list below.
        rows.append(issue.sourceRowNumber.value_or(-1));
        EXPECT_EQ(issue.severity, ImportIssueSeverity::error);
    }
    // Row 10 has two faults: a statement day of 32 and a balance in exponent notation, which
    // is no amount (read with its letter dropped it would be 113).
    EXPECT_EQ(rows, (QList<int> { 7, 8, 9, 10, 10, 11 }));
    // Row 10 has two issues, so the one about the balance is looked up by its text instead of by
    // position, which leaves their order within the row open.
    const auto exponent = std::find_if(result.skipped.cbegin(), result.skipped.cend(),
        [](const ImportIssue& issue) { return issue.sourceRowNumber == 10 && issue.message.contains(QStringLiteral("1e13")); });
    ASSERT_NE(exponent, result.skipped.cend());
    EXPECT_TRUE(exponent->message.startsWith(QStringLiteral("Valor numérico inválido"))) << exponent->message.toStdString();
    // The message names the field by its label, "Monto", and quotes the text of the cell. Position
    // 0 is row 7 and position 2 is row 9, as rows 7 to 9 have one issue each.
    EXPECT_EQ(result.skipped[0].message, QStringLiteral("Valor numérico inválido para Monto: abc"));
    EXPECT_EQ(result.skipped[2].message, QStringLiteral("Valor fuera de rango para Plazos / Meses: 400"));
    EXPECT_EQ(stored<FinanceTransaction>().size(), 2);
    EXPECT_TRUE(stored<FinanceAccount>().isEmpty()) << "a left-out row creates no linked account";
}

TEST_F(ImportActorTest, ProgressFollowsBatchesAndTheLastReportFollowsTheCommit)
{
    // A report comes after every full 250 rows and one at the end. For 251 rows that is 250 and
    // 251; for exactly 250 the two fall together and are told once. An empty run reports nothing.
    const struct {
        int count;
        QList<std::pair<int, int>> expected;
    } cases[] = {
        { 0, {} },
        { 250, { { 250, 250 } } },
        { 251, { { 250, 251 }, { 251, 251 } } },
        { 600, { { 250, 600 }, { 500, 600 }, { 600, 600 } } },
    };
    for (const auto& c : cases) {
        FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
        QList<std::pair<int, int>> calls;
        QList<std::pair<int, int>> signalled;
        // The signal is gathered apart from the callback, since the two arrive differently:
        // `calls` is complete when the future ends, `signalled` only after settle() has served the
        // queued events.
        QObject::connect(&actor, &FinanceImportActor::progressChanged, [&](int p, int t) { signalled.append({ p, t }); });
        // The counter runs on over the cases, so each compares with the value it started from.
        const int syncsBefore = m_watchSyncs;
        // The tag holds the count. Without it the first 250 rows of the 251 case would have the
        // fingerprints of the case before and be found already stored instead of written.
        const QList<ImportedRecord> records = movements(c.count, QStringLiteral(" de %1").arg(c.count));
        auto future = actor.importRecords(records, {}, [&](int p, int t) { calls.append({ p, t }); });
        EXPECT_EQ(future.result().written, c.count);
        settle();
        EXPECT_EQ(calls, c.expected) << c.count;
        EXPECT_EQ(signalled, c.expected) << "the signal reaches the main thread queued";
        EXPECT_EQ(m_watchSyncs - syncsBefore, c.count > 0 ? 1 : 0) << "one watch sync per commit";
    }
    EXPECT_EQ(stored<FinanceTransaction>().size(), 250 + 251 + 600);
}

TEST_F(ImportActorTest, CancellingDuringTheRunWritesNothing)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // The cancel arrives with the first report, when 250 of the 750 rows are through and nothing
    // has been committed.
    const QFuture<ImportWriteResult> future = importCancelledAt(actor, movements(750), 250);
    EXPECT_TRUE(future.isCanceled());
    EXPECT_TRUE(stored<FinanceTransaction>().isEmpty());
    EXPECT_EQ(m_watchSyncs, 0);

    // The actor goes on working after a cancelled run.
    EXPECT_EQ(run(actor, movements(3)).written, 3);
    // These three have the same fingerprints as the first three rows of the cancelled run. That
    // they are written, and not told as already stored, shows that the run left no fingerprints
    // behind in the actor either.
    EXPECT_EQ(stored<FinanceTransaction>().size(), 3);
}

// A cancel that lands after the commit, before the result reaches the future, drops the result
// from the future; what was written is still there to tell.
TEST_F(ImportActorTest, ACancelAfterTheCommitKeepsWhatWasWritten)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // The last report comes after the commit.
    const QFuture<ImportWriteResult> future = importCancelledAt(actor, movements(300), 300);
    // 300 rows give two reports, 250 and 300, and the cancel hangs on the second. The caller
    // therefore sees a cancelled future although the rows are in the store.
    EXPECT_TRUE(future.isCanceled());
    // No result was kept, so there is nothing to read from this future; lastCommitted() below is
    // the way to learn what was written.
    EXPECT_EQ(future.resultCount(), 0);
    EXPECT_EQ(stored<FinanceTransaction>().size(), 300);
    EXPECT_EQ(actor.lastCommitted().written, 300);
}

// The import saves and stops; its saves' follow-ups run on the main thread as any writer's: the
// imported accounts are found in the search, once each save has reached the main context.
TEST_F(ImportActorTest, ImportedAccountsAreSearchable)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    m_container->mainContext().fetch<FinanceAccount>();
    EXPECT_EQ(run(actor, { record(ImportEntityType::account, { { Field::accountName, QStringLiteral("Nómina") } }) }).written, 1);
    // The search index is filled by a follow-up on the main thread, so it can be asked only after
    // the queued events have run.
    settle();
    const QList<FinanceAccount*> accounts = stored<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    // The id comes from a fresh read of the file, which ties the entry in the index to the row
    // really stored.
    EXPECT_TRUE(search.isAccountIndexed(accounts[0]->id));
    EXPECT_EQ(m_watchSyncs, 1);
}

TEST_F(ImportActorTest, AFailedSaveLeavesTheStoreAsItWas)
{
    {
        ModelContext& main = m_container->mainContext();
        main.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        ASSERT_TRUE(main.save());
        // What the test counts is the actor's data-changed follow-up.
        m_watchSyncs = 0;
    }
    // movements(601) are numbered from 0, so "Compra 600" is the last of them. They share one day
    // and keep their order, which means the 600 before it have already been inserted when SQLite
    // refuses this one; an empty table afterwards shows that they were taken back.
    execSql("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'Compra 600' "
            "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    QList<ImportedRecord> records = movements(601);
    // Changes a stored account, and the record after it adds a new one. Both have to be undone
    // along with the movements, so the failed run must not leave "Nómina" as a credit account with
    // a balance of 9.
    records.append(record(ImportEntityType::account,
        { { Field::accountName, QStringLiteral("Nómina") }, { Field::accountType, QStringLiteral("crédito") }, { Field::initialBalance, QStringLiteral("9") } }, 700));
    records.append(record(ImportEntityType::account, { { Field::accountName, QStringLiteral("Otra") } }, 701));
    auto future = actor.importRecords(records, {});
    try {
        // Waiting rethrows the error of the run. ADD_FAILURE is reached only when nothing was
        // thrown; without it a save that wrongly succeeds would go unnoticed here.
        future.waitForFinished();
        ADD_FAILURE() << "the save should fail";
    } catch (const ImportWriteError& error) {
        EXPECT_EQ(error.kind(), ImportWriteError::Kind::saveFailed);
        EXPECT_TRUE(error.storeError().description.contains(QStringLiteral("refused by test")));
        EXPECT_FALSE(error.errorDescription().isEmpty());
    }
    // Gives a sync that was wrongly queued the chance to run, as the count of 0 would otherwise
    // prove nothing.
    settle();
    EXPECT_EQ(m_watchSyncs, 0);
    EXPECT_TRUE(stored<FinanceTransaction>().isEmpty());
    const auto accounts = stored<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0]->type(), AccountType::debit);
    EXPECT_EQ(accounts[0]->initialBalance, 0);
}

// The actor gets no context of its own (memory ran out): it says so, and each of its operations
// fails with the memory's text instead of writing or reading anything.
TEST_F(ImportActorTest, AnActorWithoutAContextFailsEachOperationWithItsReason)
{
    // The switch belongs to the class and not to one container, so it is on just while the actor
    // is built. It has to be off again before stored() opens a container of its own at the end.
    // The operations run after that and still fail: the actor does not try again for a context
    // later.
    ModelContainer::failContextsForTesting(true);
    testing::internal::CaptureStderr();
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    const std::string log = testing::internal::GetCapturedStderr();
    ModelContainer::failContextsForTesting(false);
    EXPECT_NE(log.find("Import: the store cannot be written: out of memory"), std::string::npos) << log;
    // Taken from the error class itself, so the test compares with the text a user would be shown
    // without writing it out a second time.
    const QString outOfMemory = ImportWriteError(ImportWriteError::Kind::outOfMemory, {}).errorDescription();
    // Each entry waits on its own future, as the error comes out of waiting and not out of the
    // call that starts the operation.
    const std::function<void()> operations[] = {
        [&] { actor.importRecords(movements(3), {}).waitForFinished(); },
        [&] { actor.fetchExistingHashes().waitForFinished(); },
        [&] { actor.sanitizeNegativeAmounts().waitForFinished(); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "an operation without a context should fail";
        } catch (const ImportWriteError& error) {
            EXPECT_EQ(error.kind(), ImportWriteError::Kind::outOfMemory);
            EXPECT_EQ(error.errorDescription(), outOfMemory);
        }
    }
    settle();
    EXPECT_TRUE(stored<FinanceTransaction>().isEmpty());
}

TEST_F(ImportActorTest, AStoreThatCannotBeReadAbortsBeforeCreatingAnything)
{
    {
        ModelContext& main = m_container->mainContext();
        main.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        ASSERT_TRUE(main.save());
    }
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // Done after the actor has its context, so the import meets the failure while it reads the
    // accounts and not while the store is opened. The row names an account that is stored but
    // cannot be read now; taking it for missing would make a second "Nómina".
    execSql("ALTER TABLE FinanceAccount RENAME TO Hidden");
    auto future = actor.importRecords(
        { record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("x") }, { Field::amount, QStringLiteral("1") }, { Field::date, QStringLiteral("2026-01-01") },
                { Field::accountName, QStringLiteral("Nómina") } }) },
        {});
    EXPECT_THROW(future.waitForFinished(), ImportWriteError);
    // The fingerprints live in the movements' table alone, which reads.
    EXPECT_TRUE(actor.fetchExistingHashes().result().isEmpty());
    // The table gets its name back before stored() opens the file with the full schema.
    execSql("ALTER TABLE Hidden RENAME TO FinanceAccount");
    EXPECT_EQ(stored<FinanceAccount>().size(), 1);
    EXPECT_TRUE(stored<FinanceTransaction>().isEmpty());

    // Without the movements' table neither road nor the fingerprints can go on.
    execSql("ALTER TABLE FinanceTransaction RENAME TO Hidden");
    // The same trick with the other table: this time the fingerprints, the sign repair and the
    // reviewed road are cut off from what they read.
    EXPECT_THROW(actor.fetchExistingHashes().waitForFinished(), ImportWriteError);
    EXPECT_THROW(actor.sanitizeNegativeAmounts().waitForFinished(), ImportWriteError);
    ImportedTransaction reviewed { Date::fromTimeIntervalSince1970(1772366400), ImportDecimal("1"), QStringLiteral("x"), std::nullopt,
        std::nullopt, QStringLiteral("Gasto"), std::nullopt, 1, QString(64, QLatin1Char('b')) };
    EXPECT_THROW(actor.importTransactions({ reviewed }, {}).waitForFinished(), ImportWriteError);
    execSql("ALTER TABLE Hidden RENAME TO FinanceTransaction");
    EXPECT_TRUE(stored<FinanceTransaction>().isEmpty());
}

TEST_F(ImportActorTest, ImportingTheSameRecordsAgainAddsNothing)
{
    // Row 1 makes the account "Banco" that row 6 names again, and the budget in row 3 makes the
    // category that row 5 names. So the counts at the end cover repeats within one run as well as
    // between two.
    const QList<ImportedRecord> records {
        record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("Renta") }, { Field::amount, QStringLiteral("100") }, { Field::date, QStringLiteral("2026-03-01") },
                { Field::accountName, QStringLiteral("Banco") } }),
        record(ImportEntityType::objective, { { Field::title, QStringLiteral("Viaje") }, { Field::targetAmount, QStringLiteral("5000") } }, 2),
        record(ImportEntityType::budget, { { Field::categoryName, QStringLiteral("Super") }, { Field::monthlyLimit, QStringLiteral("3000") } }, 3),
        record(ImportEntityType::variableExpense, { { Field::title, QStringLiteral("Luz") }, { Field::estimatedMonthlyAmount, QStringLiteral("400") } }, 4),
        record(ImportEntityType::category, { { Field::categoryName, QStringLiteral("Super") } }, 5),
        record(ImportEntityType::account, { { Field::accountName, QStringLiteral("banco") }, { Field::accountType, QStringLiteral("debit") } }, 6),
    };
    // The fingerprint is set by hand and is the same in both rounds, which is how the second round
    // knows this movement again.
    ImportedTransaction reviewed { Date::fromTimeIntervalSince1970(1772366400), ImportDecimal("42.5"), QStringLiteral("Tacos"), std::nullopt,
        std::nullopt, QStringLiteral("Gasto"), std::nullopt, 1, QString(64, QLatin1Char('a')) };
    // A new actor in each round has no memory of the last one, so what it recognises must come
    // from the store.
    for (int round = 0; round < 2; ++round) {
        FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
        const ImportWriteResult mapped = run(actor, records);
        const ImportWriteResult reviewedResult = actor.importTransactions({ reviewed }, {}).result();
        // In the second round four of the six records are told as already stored: the movement,
        // the objective, the budget and the variable item. The category and the account are found
        // by their names and updated, so they do not count here.
        EXPECT_EQ(mapped.alreadyStored, round == 0 ? 0 : 4) << round;
        EXPECT_EQ(reviewedResult.alreadyStored, round) << round;
    }
    EXPECT_EQ(stored<FinanceTransaction>().size(), 2);
    EXPECT_EQ(stored<FinanceAccount>().size(), 1);
    EXPECT_EQ(stored<TransactionCategory>().size(), 1);
    EXPECT_EQ(stored<FinanceObjective>().size(), 1);
    EXPECT_EQ(stored<Budget>().size(), 1);
    EXPECT_EQ(stored<VariableRecurringExpense>().size(), 1);
}

TEST_F(ImportActorTest, ReviewedMovementsAreWrittenUnlinkedWithTheirStamps)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    ImportBatch batch;
    batch.source = QStringLiteral("CSV");
    // Each movement names "Banco" as its account, yet the batch below names neither a stored
    // account nor a new one. On this road the name alone links nothing and makes nothing.
    const auto movement = [](const char* type, const char* amount, int row) {
        return ImportedTransaction { Date::fromTimeIntervalSince1970(1772366400), ImportDecimal(amount), QStringLiteral("Fila %1").arg(row),
            QStringLiteral("USD"), QStringLiteral("Banco"), QString::fromUtf8(type), QStringLiteral("ext-%1").arg(row), row,
            TransactionHasher().hashString(QString::number(row)) };
    };
    // "Otro" names no type and is stored as an expense. The amount 1e13 in row 4 is too large, so
    // that row is left out and the three before it are still written.
    const ImportWriteResult result = actor
                                         .importTransactions({ movement("Ingreso", "-150.5", 1), movement("Transferencia", "10", 2),
                                                                 movement("Otro", "1", 3), movement("Gasto", "1e13", 4) },
                                             batch)
                                         .result();
    EXPECT_EQ(result.written, 3);
    ASSERT_EQ(result.skipped.size(), 1);
    EXPECT_EQ(result.skipped[0].sourceRowNumber, 4);

    const auto moves = stored<FinanceTransaction>();
    ASSERT_EQ(moves.size(), 3);
    // The sign goes here too: "-150.5" with "Ingreso" is stored as an income of 150.5.
    EXPECT_EQ(moves[0]->totalAmount, 150.5);
    EXPECT_EQ(moves[0]->type(), TransactionType::income);
    EXPECT_EQ(moves[1]->type(), TransactionType::transfer);
    EXPECT_EQ(moves[2]->type(), TransactionType::expense);
    for (const FinanceTransaction* m : moves) {
        EXPECT_FALSE(m->account.get());
        EXPECT_FALSE(m->category.get());
        EXPECT_EQ(m->importSource, QStringLiteral("CSV"));
        EXPECT_EQ(m->importBatchID, batch.id);
        EXPECT_EQ(m->currencyCode, QStringLiteral("USD"));
    }
    EXPECT_EQ(moves[0]->externalTransactionID, QStringLiteral("ext-1"));
    EXPECT_TRUE(stored<FinanceAccount>().isEmpty());
}

TEST_F(ImportActorTest, ExistingHashesAndTheSignRepair)
{
    FinanceImportActor empty(*m_container, rates, testing_support::importCrew());
    // Fetching the fingerprints also repairs stored negative amounts, so this call can write. With
    // no movements there is nothing to repair, and the counter below must stay at 0.
    EXPECT_TRUE(empty.fetchExistingHashes().result().isEmpty());
    settle();
    EXPECT_EQ(m_watchSyncs, 0) << "nothing to repair, nothing saved";
    {
        ModelContext& main = m_container->mainContext();
        // Three movements share one fingerprint and the first has an amount of -20. The two added
        // after the loop have no fingerprint and cover an amount of zero and a negative income.
        for (int i = 0; i < 3; ++i) {
            auto* m = main.insert(new FinanceTransaction(QStringLiteral("h"), i == 0 ? -20 : 5, Date(0), TransactionType::expense));
            m->importHash = QStringLiteral("abc");
        }
        main.insert(new FinanceTransaction(QStringLiteral("sin"), 0, Date(0), TransactionType::income));
        main.insert(new FinanceTransaction(QStringLiteral("sin"), -7, Date(0), TransactionType::income));
        ASSERT_TRUE(main.save());
        // What the test counts is the actor's data-changed follow-up.
        m_watchSyncs = 0;
    }
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // Three equal fingerprints make one entry, and movements without one add nothing, not even an
    // empty text.
    EXPECT_EQ(actor.fetchExistingHashes().result(), QSet<QString> { QStringLiteral("abc") });
    settle();
    // The one sync comes from the save of the repair that went along with the fetch.
    EXPECT_EQ(m_watchSyncs, 1);
    const auto moves = stored<FinanceTransaction>();
    // Position 0 went from -20 to 20 and position 4 from -7 to 7; zero stays as it is. The type is
    // left alone, so the repaired income is still an income.
    EXPECT_EQ(moves[0]->totalAmount, 20);
    EXPECT_EQ(moves[3]->totalAmount, 0);
    EXPECT_EQ(moves[4]->totalAmount, 7);
    EXPECT_EQ(moves[4]->type(), TransactionType::income);

    actor.sanitizeNegativeAmounts().waitForFinished();
    settle();
    EXPECT_EQ(m_watchSyncs, 1) << "nothing negative left: no save";
}

// The write takes the fingerprints its fetch read only while the store is where it was then:
// a commit of another connection in between, counted or not, or of another context of the
// same store, has them read again; the sign repair's own save does not.
TEST_F(ImportActorTest, TheWriteReadsTheStoredFingerprintsAgainAfterAnyCommitSinceTheirFetch)
{
    // One way for the incoming fingerprint to get into the store. In every case the write has to
    // find it there, so each expects 0 written and 1 already stored.
    struct Case {
        const char* name;
        // Stored before the fetch: a movement with a negative amount for the repair to save.
        bool negative;
        // Between the fetch and the write, the store comes to hold the incoming fingerprint:
        // how. Without one, the store held it before the fetch.
        std::function<void(const QString&)> between;
    };
    // ASSERT_TRUE can be used here because the lambda returns nothing; it ends the lambda, not the
    // test.
    const auto storeIn = [](ModelContext& context, const QString& hash) {
        auto* m = context.insert(new FinanceTransaction(QStringLiteral("Compra"), 12.5, Date(0), TransactionType::expense));
        m->importHash = hash;
        ASSERT_TRUE(context.save());
    };
    const std::vector<Case> cases {
        { "another connection's commit", false, [&](const QString& hash) { storeIn(m_readers.emplace_back(open())->mainContext(), hash); } },
        { "an uncounted commit", false,
            [&](const QString& hash) {
                // Plain SQL changes the row without touching the store's count of commits, so a
                // check of that count alone would miss it. The first case left a row with 'antes'
                // too, so two rows take the incoming fingerprint; alreadyStored is still 1, since
                // it counts incoming movements and not matches.
                execSql(qPrintable(QStringLiteral("UPDATE FinanceTransaction SET importHash = '%1' WHERE importHash = 'antes'").arg(hash)));
            } },
        { "another context of the store", false, [&](const QString& hash) { storeIn(m_container->mainContext(), hash); } },
        { "after the sign repair", true, [&](const QString& hash) { storeIn(m_container->mainContext(), hash); } },
        { "nothing, the fetch's own", false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made from the case's name, so what earlier cases left in the shared store cannot answer
        // for this one.
        const QString incoming = TransactionHasher().hashString(QString::fromUtf8(c.name));
        {
            ModelContext& main = m_container->mainContext();
            auto* before = main.insert(new FinanceTransaction(QStringLiteral("Antes"), c.negative ? -3 : 3, Date(0), TransactionType::expense));
            // With a `between` step the store starts with 'antes' and receives the incoming
            // fingerprint later. Without one it has to hold the incoming one from the start, or
            // the write would rightly store the movement.
            before->importHash = c.between ? QStringLiteral("antes") : incoming;
            ASSERT_TRUE(main.save());
        }
        FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
        // From here on the actor has read the fingerprints once. In the cases with a step this
        // reading lacks the incoming one, and a write that relied on it would store a second
        // movement.
        EXPECT_TRUE(actor.fetchExistingHashes().result().contains(c.between ? QStringLiteral("antes") : incoming));
        settle();
        // Calling an empty std::function throws, and the last case has no step.
        if (c.between)
            c.between(incoming);
        const ImportedTransaction movement { Date::fromTimeIntervalSince1970(1772366400), ImportDecimal("12.5"), QStringLiteral("Compra"),
            std::nullopt, std::nullopt, QStringLiteral("Gasto"), std::nullopt, 1, incoming };
        const ImportWriteResult result = actor.importTransactions({ movement }, {}).result();
        EXPECT_EQ(result.written, 0);
        EXPECT_EQ(result.alreadyStored, 1);
        settle();
    }
}

TEST_F(ImportActorTest, TheSignRepairReportsAFailedSave)
{
    {
        ModelContext& main = m_container->mainContext();
        main.insert(new FinanceTransaction(QStringLiteral("neg"), -7, Date(0), TransactionType::expense));
        ASSERT_TRUE(main.save());
    }
    // Refuses updates only, so the row can be read but its repaired amount cannot be saved.
    execSql("CREATE TRIGGER refuse BEFORE UPDATE ON FinanceTransaction BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    EXPECT_THROW(actor.sanitizeNegativeAmounts().waitForFinished(), ImportWriteError);
    // The amount is still negative in the file. The fetch after it meets the same refusal but does
    // not throw, unlike the repair when asked for directly; its result is empty because this
    // movement has no fingerprint.
    EXPECT_EQ(stored<FinanceTransaction>()[0]->totalAmount, -7);
    // The hashes still come back when their repair cannot be saved.
    EXPECT_TRUE(actor.fetchExistingHashes().result().isEmpty());
}

TEST_F(ImportActorTest, AFileImportedTwiceOnEitherRoadAddsNothingTheSecondTime)
{
    const QString csv = m_dir.filePath(QStringLiteral("banco.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two good rows and a third whose amount is "abc": the third can be neither selected nor
        // mapped in either round.
        file.write("Fecha,Concepto,Monto,Cuenta\n2026-03-01,Tacos,-50,Banco Azul\n2026-03-02,Sueldo,9000,Banco Azul\n2026-03-03,Mala,abc,Banco Azul\n");
    }
    const ImportPipeline pipeline(testing_support::importCrew());
    for (int round = 0; round < 2; ++round) {
        FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
        // Read again in each round: empty in the first, two entries in the second. The pipeline
        // then leaves the known movements unselected, and the import below is handed an empty
        // list.
        const QSet<QString> hashes = actor.fetchExistingHashes().result();
        const auto processed = pipeline.process(csv, hashes);
        QList<ImportedTransaction> selected;
        for (const auto& state : processed.states)
            if (state.isSelected)
                selected.append(state.transaction);
        EXPECT_EQ(selected.size(), round == 0 ? 2 : 0) << round;
        actor.importTransactions(selected, {}).waitForFinished();

        // The mapped road gives the same movements the same fingerprints: nothing is new.
        const UniversalAnalysisResult analysis = pipeline.analyzeFile(csv);
        EXPECT_EQ(analysis.detectedEntityType, ImportEntityType::transaction);
        MappingConfiguration mapping { ImportEntityType::transaction, analysis.suggestedMappings, analysis.config };
        // The fingerprints are fetched after the reviewed import, so already in round 0 the
        // mapping finds both movements stored. Duplicates are dropped without an issue, which
        // leaves the unreadable amount in row 3 as the single one.
        const auto mapped = pipeline.applyMapping(analysis.dataRows, mapping, actor.fetchExistingHashes().result());
        EXPECT_EQ(mapped.records.size(), 0) << round;
        ASSERT_EQ(mapped.issues.size(), 1);
        EXPECT_EQ(mapped.issues[0].sourceRowNumber, 3);
        EXPECT_EQ(actor.importRecords(mapped.records, {}).result().written, mapped.records.size());
    }
    EXPECT_EQ(stored<FinanceTransaction>().size(), 2);
}

// The amount and date the mapping keeps of a movement are what the writer reads from its texts:
// the records as mapped and the same records with their texts alone are stored alike.
TEST_F(ImportActorTest, MappedMovementsAreStoredAsTheirTextsRead)
{
    const QString csv = m_dir.filePath(QStringLiteral("tarjeta.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The amounts are chosen for the way they are read: -50, 9000.125 and 0 are kept as read
        // values by the mapping, while -0.1234567 with seven decimals and -999999999999.99 are
        // not. Two rows have no account.
        file.write("Fecha,Concepto,Monto,Cuenta\n2026-03-01,Tacos,-50,Banco Azul\n2026-03-02,Sueldo,9000.125,Banco Azul\n"
                   "2026-03-03,Comision,-0.1234567,\n2026-03-04,Cero,0,\n2026-02-28,Renta,-999999999999.99,Banco Azul\n");
    }
    const ImportPipeline pipeline(testing_support::importCrew());
    const UniversalAnalysisResult analysis = pipeline.analyzeFile(csv);
    const auto mapped = pipeline.applyMapping(
        analysis.dataRows, MappingConfiguration { ImportEntityType::transaction, analysis.suggestedMappings, analysis.config }, {});
    ASSERT_EQ(mapped.records.size(), 5);
    // A copy with its own elements: clearing `read` below leaves mapped.records untouched, so the
    // first list is written from the kept values and the second from texts alone.
    QList<ImportedRecord> fromTexts = mapped.records;
    for (ImportedRecord& record : fromTexts)
        record.read.reset();
    // The amount of seven decimals, and the one no double holds exactly as millionths, are read
    // from their texts on both.
    EXPECT_EQ(std::count_if(mapped.records.begin(), mapped.records.end(), [](const ImportedRecord& r) { return r.read.has_value(); }), 3);

    // A second store in the same directory. In one store the second import would find every
    // fingerprint of the first and write nothing.
    ModelConfiguration config;
    config.filePath = m_dir.filePath(QStringLiteral("Textos.sqlite"));
    auto other = ModelContainer::open(FinanceContainerProvider::schema(), config);
    ASSERT_TRUE(other);
    // Reads the columns straight from the file, so the comparison does not pass through the
    // models. The LEFT JOIN keeps movements without an account, 17 significant digits tell any two
    // doubles apart, and ordering by title makes the lists comparable, as the five titles differ.
    const auto rows = [](const QString& file) {
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement read(db,
            "SELECT t.title, t.totalAmount, t.date, t.typeRaw, t.currencyCode, a.name FROM FinanceTransaction t "
            "LEFT JOIN FinanceAccount a ON a.id = t.account ORDER BY t.title");
        QStringList out;
        while (read.executeStep())
            out.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(QString::fromStdString(read.getColumn(0).getString()))
                    .arg(read.getColumn(1).getDouble(), 0, 'g', 17)
                    .arg(read.getColumn(2).getDouble(), 0, 'f', 3)
                    .arg(QString::fromStdString(read.getColumn(3).getString()), QString::fromStdString(read.getColumn(4).getString()),
                        QString::fromStdString(read.getColumn(5).getString())));
        return out;
    };
    {
        FinanceImportActor mappedActor(*m_container, rates, testing_support::importCrew());
        FinanceImportActor textActor(*other, rates, testing_support::importCrew());
        EXPECT_EQ(mappedActor.importRecords(mapped.records, {}).result().written, 5);
        EXPECT_EQ(textActor.importRecords(fromTexts, {}).result().written, 5);
    }
    settle();
    const QStringList stored = rows(path());
    // Checked before the comparison, because two empty lists would be equal as well.
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored, rows(config.filePath));
}

// Movements stored before fingerprints kept the sign carry an expense's amount without its
// minus: importing the same file again on either road writes none of them twice, whether
// the fingerprint named an account or not; a charge beside a stored refund of the same day,
// amount and title is still new.
TEST_F(ImportActorTest, FingerprintsWithoutTheSignAreStillRecognised)
{
    const QString file = m_dir.filePath(QStringLiteral("legacy.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Fecha,Concepto,Monto,Cuenta\n"
                  "2024-03-05,Super La Comer,-845.30,\n"
                  "2024-03-06,Gasolina,-650.00,Banco\n"
                  "2024-03-07,Reembolso,120.00,\n");
    }
    const TransactionHasher hasher;
    ModelContext& context = m_container->mainContext();
    // Only the Gasolina row names this account, so the stored fingerprints include one made with
    // an account name and two made without.
    auto* banco = context.make<FinanceAccount>(QStringLiteral("Banco"), AccountType::debit);
    const ImportPipeline pipeline(testing_support::importCrew());
    // Read without any known fingerprints, so that all three movements come back to be stored by
    // hand.
    const auto read = pipeline.process(file, {});
    ASSERT_EQ(read.result.transactions.size(), 3);
    // As the earlier version stored them: an absolute amount in every fingerprint.
    for (const ImportedTransaction& movement : read.result.transactions) {
        auto* stored = context.make<FinanceTransaction>(movement.title, decimalToDouble(movement.amount), movement.date,
            *TransactionType::fromRawValue(movement.transactionType), nullptr, movement.accountName ? banco : nullptr);
        stored->importHash = hasher.hash(movement.date, movement.amount, movement.title, movement.currencyCode, movement.accountName, std::nullopt);
    }
    ASSERT_TRUE(context.save());

    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    const QSet<QString> hashes = actor.fetchExistingHashes().result();
    const auto again = pipeline.process(file, hashes);
    ASSERT_EQ(again.states.size(), 3);
    EXPECT_EQ(again.states[0].duplicateStatus, DuplicateStatus::exactDuplicate);
    EXPECT_EQ(again.states[1].duplicateStatus, DuplicateStatus::exactDuplicate);
    EXPECT_EQ(again.states[2].duplicateStatus, DuplicateStatus::exactDuplicate);

    // Takes every movement, also those not selected as duplicates, so that the writer has to
    // recognise them itself and does not lean on the pipeline's choice.
    QList<ImportedTransaction> all;
    for (const auto& state : again.states)
        all.append(state.transaction);
    EXPECT_EQ(actor.importTransactions(all, {}).result().written, 0);
    const UniversalAnalysisResult analysis = pipeline.analyzeFile(file);
    // Given an empty set of fingerprints, the mapping drops nothing and passes all three records
    // on. What is tested is the writer's own look into the store.
    const auto mapped = pipeline.applyMapping(analysis.dataRows, { analysis.detectedEntityType, analysis.suggestedMappings, analysis.config }, {});
    const ImportWriteResult written = actor.importRecords(mapped.records, {}).result();
    EXPECT_EQ(written.written, 0);
    EXPECT_EQ(written.alreadyStored, 3);
    EXPECT_EQ(stored<FinanceTransaction>().size(), 3);

    // The charge that the stored refund gave back is no duplicate of it.
    const QString charge = m_dir.filePath(QStringLiteral("charge.csv"));
    {
        QFile out(charge);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Day, title and amount are those of the stored Reembolso and only the minus differs. Its
        // fingerprint without the sign would match the stored one, so the match also has to
        // consider which way the money went.
        out.write("Fecha,Concepto,Monto\n2024-03-07,Reembolso,-120.00\n");
    }
    EXPECT_EQ(pipeline.process(charge, hashes).states.value(0).duplicateStatus, DuplicateStatus::unique);
}

} // namespace

// An import into a store that holds movements writes its rows into the store's indexes, on
// both roads, rather than making the indexes again over every row; its ids ascend with its
// rows, so that they join the index of ids in order.
TEST_F(ImportActorTest, AnImportIntoAStoreWithMovementsWritesOnlyItsRowsIntoTheIndexes)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // Fills the store first: what is tested holds for a store with movements, and the rows here
    // also give the indexes something that would have to be built again.
    ASSERT_EQ(run(actor, movements(600, QStringLiteral(" guardada"))).written, 600);
    // SQLite raises this number with every change of the schema, and dropping or creating an index
    // is one. An equal value before and after means that no index was dropped and made again.
    const auto schemaVersion = [this] {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("PRAGMA schema_version").getInt64();
    };
    // The ids of the rows written since row key `after`, in the order of their keys. The tests
    // here rely on keys that go up by one per movement in a store where none was removed.
    const auto newIds = [this](qint64 after) {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement ids(db, "SELECT id FROM FinanceTransaction WHERE _pk > ? ORDER BY _pk");
        ids.bind(1, int64_t(after));
        std::vector<std::string> out;
        while (ids.executeStep())
            out.push_back(ids.getColumn(0).getString());
        return out;
    };
    QList<ImportedTransaction> reviewed;
    // The days jump back and forth: 7 days further back with each row, starting over within 900,
    // so row 129 is 3 days back after row 128 was 896. The rows have to be sorted for their ids to
    // ascend with their keys.
    for (int i = 0; i < 1500; ++i)
        reviewed.append({ Date::fromTimeIntervalSince1970(1772366400 - 86400.0 * (i * 7 % 900)), ImportDecimal("12.5"),
            QStringLiteral("Revisada %1").arg(i), std::nullopt, std::nullopt, QStringLiteral("Gasto"), std::nullopt, i + 1,
            TransactionHasher().hashString(QStringLiteral("revisada %1").arg(i)) });
    const std::function<int()> roads[] = {
        [&] { return run(actor, movements(1500, QStringLiteral(" nueva"))).written; },
        [&] { return actor.importTransactions(reviewed, {}).result().written; },
    };
    qint64 before = 600;
    for (size_t road = 0; road < std::size(roads); ++road) {
        const qint64 version = schemaVersion();
        ASSERT_EQ(roads[road](), 1500) << road;
        EXPECT_EQ(schemaVersion(), version) << "no index was dropped or made again, road " << road;
        const std::vector<std::string> ids = newIds(before);
        ASSERT_EQ(ids.size(), 1500u) << road;
        // Looks for the first neighbour pair where the left id is greater than or equal to the
        // right one. Reaching the end means strictly ascending, which rules out repeated ids too.
        EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end())
            << "the new rows' ids ascend, road " << road;
        before += 1500;
    }
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    // SQLite's own check, which among other things compares the entries of the indexes with the
    // rows of their tables.
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    // INDEXED BY makes SQLite refuse the query if it cannot use this index, so the count is taken
    // through the index and not by a scan of the table. The bound on the date lies below every
    // date used here and leaves none out.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction INDEXED BY FinanceTransaction_plainDate WHERE "
                    + std::string(FinanceTransaction::plainOneOffSql) + " AND date > -1e12")
                  .getInt(),
        600 + 3000);
}

// Movements are stored by date, a day's in the order read, on both roads and whatever the
// file's order: shuffled, descending or already in order, with days before the reference date,
// a day given as -0 and as 0, fractions of a second and many rows on one day.
TEST_F(ImportActorTest, ImportedMovementsAreStoredByDateADaysInTheOrderRead)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // Listed in ascending order, so that the position in the list stands for the position in time.
    // -0.0 and 0 compare equal and count as one day.
    const std::vector<double> days { -3.5e8, -86400.5, -1, -0.0, 0, 0.25, 1, 86400, 7.7e8, 7.7e8 + 0.5, 1e9 };
    // Picks a day for row i. Order 0 mixes them: 7919 leaves 10 when divided by 11, so rows 0, 1,
    // 2 take positions 0, 10, 9. Order 1 descends and order 2 ascends in equal stretches: with 40
    // rows, row 39 gives 39 * 11 / 40 = 10, the last position, and in order 1 that is 0.
    const auto dayOf = [&](int i, int order, int rows) {
        switch (order) {
        case 0:
            return days[size_t(i * 7919 % 11)];
        case 1:
            return days[size_t(10 - i * 11 / rows)];
        default:
            return days[size_t(i * 11 / rows)];
        }
    };
    const auto storedTitles = [this](qint64 after) {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement titles(db, "SELECT title FROM FinanceTransaction WHERE _pk > ? ORDER BY _pk");
        titles.bind(1, int64_t(after));
        QStringList out;
        while (titles.executeStep())
            out.append(QString::fromStdString(titles.getColumn(0).getString()));
        return out;
    };
    qint64 before = 0;
    // The longest run is ordered in stretches side by side, merged after.
    for (const int rows : { 40, 3000, 3 * int(ImportRecordWriter::checkSliceMovements) + 17 })
        for (int order = 0; order < 3; ++order)
            for (int road = 0; road < 2; ++road) {
                // Size, order and road together are different for each of the 18 runs, so neither
                // titles nor fingerprints repeat in the shared store.
                const QString tag = QStringLiteral("%1-%2-%3 ").arg(rows).arg(order).arg(road);
                std::vector<std::pair<double, QString>> expected;
                QList<ImportedTransaction> reviewed;
                QList<ImportedRecord> records;
                for (int i = 0; i < rows; ++i) {
                    const double day = dayOf(i, order, rows);
                    const QString title = tag + QString::number(i);
                    expected.emplace_back(day, title);
                    reviewed.append({ Date(day), ImportDecimal("3.5"), title, std::nullopt, std::nullopt, QStringLiteral("Gasto"),
                        std::nullopt, i + 1, TransactionHasher().hashString(title) });
                    // The records get their day as ISO text, while the reviewed movements above
                    // carry the exact value. That is why the expected days of road 0 are read back
                    // from the same text before sorting: 0 and 0.25, for instance, become ties.
                    records.append(record(ImportEntityType::transaction,
                        { { Field::title, title }, { Field::amount, QStringLiteral("3.5") }, { Field::date, SyncJson::iso8601Text(Date(day)) } },
                        i + 1));
                }
                // The records' texts hold whole seconds.
                if (road == 0)
                    for (auto& [day, title] : expected)
                        day = SyncJson::parseIso8601(SyncJson::iso8601Text(Date(day)))->timeIntervalSinceReferenceDate();
                // Has to be stable: rows of equal days stay in reading order, which is exactly
                // what the store is expected to do. A plain sort could put them in any order.
                std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                QStringList expectedTitles;
                for (const auto& [day, title] : expected)
                    expectedTitles.append(title);
                const int written = road == 0 ? run(actor, records).written : actor.importTransactions(reviewed, {}).result().written;
                ASSERT_EQ(written, rows) << tag.toStdString();
                // `before` is the number of rows of the earlier runs, so only the titles of this
                // run are read.
                EXPECT_EQ(storedTitles(before), expectedTitles) << tag.toStdString();
                before += rows;
            }
}

// The screens' context, which holds the store, takes in what an import wrote as the store has
// it: every movement with its amount, type and account, into a stored account and into one the
// import made; none twice when it read the store meanwhile, none another context removed before
// it took them in; and its own edits of them save afterwards.
TEST_F(ImportActorTest, TheScreensContextTakesInEveryImportedMovementAsStoredAndSavesItsEditsAfter)
{
    ModelContext& screens = m_container->mainContext();
    auto* debit = screens.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    // Gives the context one movement before the imports, so the counts below all begin with 1.
    screens.insert(new FinanceTransaction(QStringLiteral("Antes"), 5, Date::fromTimeIntervalSince1970(1772366400), TransactionType::expense, nullptr, debit));
    ASSERT_TRUE(screens.save());
    ASSERT_EQ(screens.fetch<FinanceTransaction>().size(), 1);
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    constexpr int rows = 3000;
    const auto reviewed = [](const QString& tag) {
        QList<ImportedTransaction> out;
        // 400 days and 700 amounts repeat over 3000 rows, and every third row is an income, so a
        // value put on the wrong row shows. The quarter in amounts such as 1.25 is exact in a
        // double.
        for (int i = 0; i < rows; ++i)
            out.append({ Date::fromTimeIntervalSince1970(1772366400 + 86400.0 * (i % 400)), ImportDecimal(std::to_string(1 + i % 700) + ".25"),
                QStringLiteral("%1 %2").arg(tag).arg(i), std::nullopt, std::nullopt, QLatin1String(i % 3 ? "Gasto" : "Ingreso"), std::nullopt, i + 1,
                TransactionHasher().hashString(tag + QString::number(i)) });
        return out;
    };
    // Each movement as the store has it, by row key, and as the screens' context holds it.
    const auto picture = [](const QList<FinanceTransaction*>& movements) {
        QStringList lines;
        // One line per movement, made of values and not of pointers, because the two sides are
        // objects of different contexts. The row key comes first, so a movement bound to the wrong
        // row differs even when the rest agrees.
        for (const FinanceTransaction* m : movements)
            lines.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(m->persistentRowKey())
                    .arg(m->title)
                    .arg(double(m->totalAmount), 0, 'f', 2)
                    .arg(m->typeRaw)
                    .arg(m->date.get().timeIntervalSinceReferenceDate(), 0, 'f', 0)
                    .arg(m->account ? m->account->name.get() : QString())
                    .arg(m->importHash.value_or(QString())));
        return lines;
    };
    const auto holdsAsStored = [&](int count, const std::string& at) {
        // The news of the save, sent before its future finished, is taken in on the event loop.
        QElapsedTimer waited;
        waited.start();
        // Serves events at least once and stops when the expected number is held or after ten
        // seconds. A run that never gets there fails in the comparison below and does not hang.
        do
            testing_support::serveDueEvents();
        while (screens.fetch<FinanceTransaction>().size() != count && waited.elapsed() < 10000);
        const QList<FinanceTransaction*> held = screens.fetch<FinanceTransaction>();
        EXPECT_EQ(picture(held), picture(stored<FinanceTransaction>())) << at;
        // Each account lists exactly its movements, and each movement names the account held.
        for (FinanceAccount* account : screens.fetch<FinanceAccount>()) {
            // Checks the link from both sides: the account's own list must be as long as the
            // number of movements pointing at this very account object.
            const auto own = std::count_if(held.begin(), held.end(), [account](const FinanceTransaction* m) { return m->account.get() == account; });
            EXPECT_EQ(account->transactions.size(), own) << at << " " << account->name.get().toStdString();
        }
        // Taking in what the store holds must not count as an edit, or the next save would write
        // thousands of unchanged rows back.
        EXPECT_FALSE(screens.hasChanges()) << at;
        EXPECT_EQ(screens.writtenRecordCount(), 0u) << at;
    };

    ImportBatch intoStored;
    intoStored.accountID = debit->id;
    // The result is awaited but no events are served until holdsAsStored(), so the news of the
    // save is still on its way when it starts.
    ASSERT_EQ(actor.importTransactions(reviewed(QStringLiteral("Tienda")), intoStored).result().written, rows);
    holdsAsStored(1 + rows, "into a stored account");
    EXPECT_EQ(debit->transactions.size(), 1 + rows);

    // Into an account the import makes; the context reads the store whole (another process
    // committed too) before the news of the save reaches it.
    ImportBatch intoNew;
    intoNew.newAccountName = QStringLiteral("Tarjeta nueva");
    intoNew.newAccountType = AccountType::credit;
    ASSERT_EQ(actor.importTransactions(reviewed(QStringLiteral("Cargo")), intoNew).result().written, rows);
    {
        SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
        other.exec("BEGIN IMMEDIATE");
        // Sets the name to itself and raises the commit count by hand, all in one transaction. No
        // value changes, yet the store looks as if another process had committed, which is what
        // refreshIfStoreChanged() must notice.
        other.exec(R"(UPDATE "FinanceAccount" SET "name" = "name")");
        other.exec(R"(UPDATE "_StoreCommits" SET "count" = "count" + 1)");
        other.exec("COMMIT");
    }
    ASSERT_TRUE(screens.refreshIfStoreChanged());
    // 1 + 2 * 3000 = 6001. The refresh has already read the new rows from the file; the news of
    // the save arrives afterwards and must not add them a second time.
    holdsAsStored(1 + 2 * rows, "read whole meanwhile");
    ASSERT_EQ(screens.fetch<FinanceAccount>().size(), 2);

    // Another context removes some of the new rows before this one hears of the save.
    ImportBatch third;
    third.accountID = debit->id;
    ASSERT_EQ(actor.importTransactions(reviewed(QStringLiteral("Retiro")), third).result().written, rows);
    {
        // Removed before the screens' events are served: the copies announced by the save include
        // two rows that are no longer stored. 1 + 9000 - 2 gives the 8999 expected below.
        auto other = m_container->makeContext();
        for (FinanceTransaction* m : other->fetch<FinanceTransaction>())
            if (m->title == QStringLiteral("Retiro 7") || m->title == QStringLiteral("Retiro 2999"))
                other->remove(m);
        ASSERT_TRUE(other->save());
    }
    holdsAsStored(3 * rows - 1, "rows removed by another context meanwhile");

    // The context's own edits of the movements it took in are saved.
    QList<FinanceTransaction*> held = screens.fetch<FinanceTransaction>();
    // The list starts with "Antes", then come 3000 "Tienda" and 3000 "Cargo". So position 3010 is
    // a Cargo on the new card, 6020 a Retiro on the debit account, and 3 a Tienda. One is edited,
    // one moved and one removed.
    FinanceTransaction* edited = held[rows + 10];
    const QString editedTitle = edited->title + QStringLiteral(" editada");
    edited->title = editedTitle;
    edited->totalAmount = 99.5;
    FinanceAccount* card = screens.fetch<FinanceAccount>()[1];
    FinanceTransaction* moved = held[2 * rows + 20];
    moved->account = card;
    screens.remove(held[3]);
    ASSERT_TRUE(screens.save());
    const QList<FinanceTransaction*> saved = stored<FinanceTransaction>();
    // One fewer than before, through the removal; the edit and the move must not add rows.
    ASSERT_EQ(saved.size(), 3 * rows - 2);
    EXPECT_EQ(picture(screens.fetch<FinanceTransaction>()), picture(saved));
    const auto find = [&saved](qint64 key) {
        return *std::find_if(saved.begin(), saved.end(), [key](const FinanceTransaction* m) { return m->persistentRowKey() == key; });
    };
    EXPECT_EQ(find(edited->persistentRowKey())->title, editedTitle);
    EXPECT_EQ(find(edited->persistentRowKey())->totalAmount, 99.5);
    EXPECT_EQ(find(moved->persistentRowKey())->account->name, QStringLiteral("Tarjeta nueva"));
    // The 3000 Cargo and the Retiro moved to it. The edited movement was on this card already and
    // stays there.
    EXPECT_EQ(card->transactions.size(), rows + 1);
}

// The movements of both roads, the reviewed ones and the mapped records, are stored in date
// order, a day's rows in the file's order, so that they join the store's date indexes one after
// the other; their ids still ascend with their rows, and the lines left out are told in the
// file's order.
TEST_F(ImportActorTest, MovementsOfEitherRoadAreStoredInDateOrderAndSkippedLinesToldInFileOrder)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    ASSERT_EQ(run(actor, movements(300, QStringLiteral(" guardada"))).written, 300);
    // Days out of order, several rows a day, and every 50th row on a day no store takes.
    constexpr int rows = 1200;
    // Rows 7, 57, 107 and so on get a day that is refused, 24 out of 1200. The others spread over
    // 97 days in mixed order, about twelve to a day, so ties are common.
    const auto day = [](int i) {
        return i % 50 == 7 ? Date::distantPast() : Date::fromTimeIntervalSince1970(1772366400 - 86400.0 * (i * 37 % 97));
    };
    // Both road names have four letters, so the number starts at character 5 of the title. The
    // reading below cuts it out with mid(5), so a longer name here would break that.
    const auto title = [](const char* road, int i) { return QStringLiteral("%1 %2").arg(QLatin1String(road)).arg(i); };
    const std::function<ImportWriteResult()> roads[] = {
        [&] {
            QList<ImportedTransaction> reviewed;
            for (int i = 0; i < rows; ++i)
                reviewed.append({ day(i), ImportDecimal("3.25"), title("Fila", i), std::nullopt, std::nullopt, QStringLiteral("Gasto"),
                    std::nullopt, i + 1, TransactionHasher().hashString(title("fila", i)) });
            return actor.importTransactions(reviewed, {}).result();
        },
        [&] {
            QList<ImportedRecord> mapped;
            for (int i = 0; i < rows; ++i)
                mapped.append(record(ImportEntityType::transaction,
                    { { Field::title, title("Mapa", i) }, { Field::amount, QStringLiteral("-3.25") },
                        { Field::date, SyncJson::iso8601Text(day(i)) } },
                    i + 1));
            return run(actor, mapped);
        },
    };
    qint64 before = 300;
    for (size_t road = 0; road < std::size(roads); ++road) {
        const ImportWriteResult written = roads[road]();
        ASSERT_EQ(written.written, rows - 24) << road;
        std::vector<int> skippedRows;
        for (const ImportIssue& issue : written.skipped)
            skippedRows.push_back(issue.sourceRowNumber.value_or(-1));
        // The issues are expected as rows 8, 58, 108 and so on, i + 1 in the file's order,
        // although the writer goes through the movements by date.
        std::vector<int> expectedSkipped;
        for (int i = 7; i < rows; i += 50)
            expectedSkipped.push_back(i + 1);
        EXPECT_EQ(skippedRows, expectedSkipped) << road;

        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement read(db, "SELECT date, title, id FROM FinanceTransaction WHERE _pk > ? ORDER BY _pk");
        read.bind(1, int64_t(before));
        std::vector<std::pair<double, int>> stored;
        std::vector<std::string> ids;
        while (read.executeStep()) {
            stored.emplace_back(read.getColumn(0).getDouble(), QString::fromStdString(read.getColumn(1).getString()).mid(5).toInt());
            ids.push_back(read.getColumn(2).getString());
        }
        std::vector<std::pair<double, int>> expected;
        for (int i = 0; i < rows; ++i)
            if (i % 50 != 7)
                expected.emplace_back(day(i).timeIntervalSinceReferenceDate(), i);
        // Sorts by day and, within a day, by the row's number in the file, since the pairs compare
        // their second part on equal days. No stable sort is needed here, as no two pairs are
        // equal.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected) << "by day, then by the file's order, road " << road;
        EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end()) << "the ids ascend with the rows, road " << road;
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        // Left-out rows take no row key, so the next road begins right after the 1176 written
        // ones.
        before += rows - 24;
    }
}

// A long reviewed run is checked in slices side by side: each row comes out as it would alone
// (stored before, an amount or a day no store takes, a currency the account cannot take), the
// left-out rows told in the file's order, the rest stored once each.
TEST_F(ImportActorTest, AReviewedRunCheckedInSlicesTellsEveryRowAsItWouldAlone)
{
    ModelContext& screens = m_container->mainContext();
    auto* debit = screens.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(screens.save());
    ImportBatch batch;
    batch.accountID = debit->id;
    const auto hash = [](int i) { return TransactionHasher().hashString(QStringLiteral("fila %1").arg(i)); };
    // The fingerprint depends on the row number alone and not on day, amount or currency. A row of
    // the long run is therefore known from the earlier one even though its amount differs.
    const auto movement = [&](int i, Date day, const char* amount, std::optional<QString> currency) {
        return ImportedTransaction { day, ImportDecimal(amount), QStringLiteral("Fila %1").arg(i), std::move(currency), std::nullopt,
            QStringLiteral("Gasto"), std::nullopt, i + 1, hash(i) };
    };
    const Date day = Date::fromTimeIntervalSince1970(1772366400);
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // Every 1000th row of the run is stored before it.
    QList<ImportedTransaction> earlier;
    // Three full slices and 17 rows, so the check runs over several slices, the last of them
    // short.
    const int rows = int(3 * ImportRecordWriter::checkSliceMovements + 17);
    // Stored with an amount of 1, while the long run offers the same rows with 2.5. Counting the
    // rows with 2.5 at the end shows that none of these was overwritten or stored twice.
    for (int i = 0; i < rows; i += 1000)
        earlier.append(movement(i, day, "1", std::nullopt));
    ASSERT_EQ(actor.importTransactions(earlier, batch).result().written, earlier.size());

    enum class Kind { stored, badAmount, badDay, noRate, written };
    // The first test that fits decides. Row 1000, for one, would also leave 3 when divided by 997,
    // but counts as stored and so gets a good amount. The builder and the expectations both ask
    // this function, so they cannot disagree on such a row.
    const auto kind = [](int i) {
        if (i % 1000 == 0)
            return Kind::stored;
        if (i % 997 == 3)
            return Kind::badAmount;
        if (i % 1009 == 5)
            return Kind::badDay;
        if (i % 1013 == 7)
            return Kind::noRate;
        return Kind::written;
    };
    QList<ImportedTransaction> reviewed;
    std::vector<std::pair<int, QString>> expectedSkipped;
    int expectedWritten = 0;
    for (int i = 0; i < rows; ++i) {
        switch (kind(i)) {
        case Kind::stored:
        case Kind::written:
            // Odd rows carry " mxn " and even rows no currency. Both are to be taken as the
            // account's own currency, so the first must be trimmed and its case ignored, or it
            // would be left out for want of a rate.
            reviewed.append(movement(i, day, "2.5", i % 2 ? std::optional(QStringLiteral(" mxn ")) : std::nullopt));
            expectedWritten += kind(i) == Kind::written ? 1 : 0;
            break;
        case Kind::badAmount:
            reviewed.append(movement(i, day, "1e13", std::nullopt));
            // The message writes the amount out in full, not as the "1e13" it was made from.
            expectedSkipped.emplace_back(i + 1, QStringLiteral("Monto inválido: 10000000000000"));
            break;
        case Kind::badDay:
            reviewed.append(movement(i, Date::distantPast(), "2.5", std::nullopt));
            expectedSkipped.emplace_back(i + 1, QStringLiteral("No se pudo interpretar la fecha de la fila."));
            break;
        case Kind::noRate:
            reviewed.append(movement(i, day, "2.5", QStringLiteral("XYZ")));
            expectedSkipped.emplace_back(i + 1, ImportValueRules::missingRateMessage(QStringLiteral("XYZ"), QStringLiteral("MXN")));
            break;
        }
    }
    const ImportWriteResult result = actor.importTransactions(reviewed, batch).result();
    EXPECT_EQ(result.written, expectedWritten);
    EXPECT_EQ(result.alreadyStored, earlier.size());
    std::vector<std::pair<int, QString>> skipped;
    for (const ImportIssue& issue : result.skipped)
        skipped.emplace_back(issue.sourceRowNumber.value_or(-1), issue.message);
    // Compares row numbers and messages in order: slices that finish out of turn must not mix up
    // the issues.
    EXPECT_EQ(skipped, expectedSkipped);

    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt(), earlier.size() + expectedWritten);
    // As many different fingerprints as rows, so no movement was stored twice by two slices.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(DISTINCT importHash) FROM FinanceTransaction").getInt(), earlier.size() + expectedWritten);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction WHERE totalAmount = 2.5").getInt(), expectedWritten);

    // The same run again into a new account writes nothing, and makes no account for it.
    ImportBatch intoNew;
    intoNew.newAccountName = QStringLiteral("Viajes");
    intoNew.newAccountCurrency = QStringLiteral("USD");
    const ImportWriteResult again = actor.importTransactions(reviewed, intoNew).result();
    EXPECT_EQ(again.written, 0);
    // The rows written a moment ago are now known as well, and together with the earlier ones they
    // make up all the valid rows.
    EXPECT_EQ(again.alreadyStored, earlier.size() + expectedWritten);
    EXPECT_EQ(again.skipped.size(), result.skipped.size());
    // Only "Débito". The new account is made when a movement needs it, not when the batch names
    // it.
    EXPECT_EQ(stored<FinanceAccount>().size(), 1);
}

// A record of another type after movements is written once they are made: an account record
// that changes an account's currency does not convert the movements read before it.
TEST_F(ImportActorTest, MovementsAreMadeBeforeTheRecordsThatFollowThem)
{
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    // Row 1 makes "Viajes" in USD, row 2 turns the account to EUR, and row 3 adds a movement in
    // EUR. Were all movements put off until the other records are through, the 100 USD would meet
    // an account in EUR and be converted.
    const QList<ImportedRecord> records {
        record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("Hotel") }, { Field::amount, QStringLiteral("100") },
                { Field::date, QStringLiteral("2026-03-02T00:00:00Z") }, { Field::accountName, QStringLiteral("Viajes") },
                { Field::currencyCode, QStringLiteral("USD") } },
            1),
        record(ImportEntityType::account, { { Field::accountName, QStringLiteral("Viajes") }, { Field::currencyCode, QStringLiteral("EUR") } }, 2),
        record(ImportEntityType::transaction,
            { { Field::title, QStringLiteral("Taxi") }, { Field::amount, QStringLiteral("20") },
                { Field::date, QStringLiteral("2026-03-01T00:00:00Z") }, { Field::accountName, QStringLiteral("Viajes") },
                { Field::currencyCode, QStringLiteral("EUR") } },
            3),
    };
    ASSERT_EQ(run(actor, records).written, 3);
    const auto moves = stored<FinanceTransaction>();
    ASSERT_EQ(moves.size(), 2);
    // Hotel is of March 2 and Taxi of March 1, yet Hotel is stored first: the account record
    // between them ends a stretch of movements, and sorting by date works within a stretch.
    EXPECT_EQ(moves[0]->title, QStringLiteral("Hotel"));
    EXPECT_EQ(moves[0]->totalAmount, 100) << "made in the account's currency of its time, USD";
    EXPECT_EQ(moves[1]->title, QStringLiteral("Taxi"));
    EXPECT_EQ(moves[1]->totalAmount, 20);
    EXPECT_EQ(moves[1]->account->currencyCode, QStringLiteral("EUR"));
}

// A run whose every movement went into the transaction in parts, none left for the save itself:
// the save still commits them, and the screens' context shows none of them until then and all
// of them after.
TEST_F(ImportActorTest, ARunWrittenWhollyInPartsIsCommittedAndShownOnlyWhole)
{
    ModelContext& screens = m_container->mainContext();
    auto* debit = screens.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(screens.save());
    ASSERT_EQ(screens.fetch<FinanceTransaction>().size(), 0);
    // Sized in whole parts beyond the length from which a run is written in parts, so no remainder
    // is left for the save. The next test adds 123 rows to have one.
    const int rows = int(ImportRecordWriter::partedRunMovements + 2 * ImportRecordWriter::partMovements);
    QList<ImportedTransaction> reviewed;
    reviewed.reserve(rows);
    for (int i = 0; i < rows; ++i)
        reviewed.append({ Date::fromTimeIntervalSince1970(1772366400 - 60.0 * i), ImportDecimal("3.25"), QStringLiteral("Fila %1").arg(i),
            std::nullopt, std::nullopt, QStringLiteral("Gasto"), std::nullopt, i + 1, TransactionHasher().hashString(QStringLiteral("fila %1").arg(i)) });
    ImportBatch batch;
    batch.accountID = debit->id;
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    actor.prepareWrite();
    const QFuture<ImportWriteResult> written = actor.importTransactions(reviewed, batch);
    // Every number of movements the screens showed while the run was under way, gathered for the
    // check at the end.
    QSet<qsizetype> shown;
    QElapsedTimer waited;
    waited.start();
    // Goes on until the run is over and the screens hold all of it, for a minute at most. Each
    // round serves the events and also asks the store for changes, so a half-written run would be
    // caught whichever way it reached the context.
    while ((!written.isFinished() || screens.fetch<FinanceTransaction>().size() != rows) && waited.elapsed() < 60000) {
        testing_support::serveDueEvents();
        screens.refreshIfStoreChanged();
        shown.insert(screens.fetch<FinanceTransaction>().size());
    }
    ASSERT_EQ(written.result().written, rows);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt(), rows);
    }
    EXPECT_EQ(screens.fetch<FinanceTransaction>().size(), rows);
    EXPECT_EQ(debit->transactions.size(), rows);
    // Nothing and everything are the two allowed sizes. Whatever is left after removing them is a
    // partial view. The message calls first() on the set, which is fine because GoogleTest
    // evaluates it only when the check has failed.
    shown.remove(0);
    shown.remove(rows);
    EXPECT_TRUE(shown.isEmpty()) << "the screens showed part of the run: " << shown.values().first();
}

// A run of reviewed movements too long to hold at once goes into the store in parts and keeps
// what a run saved at once keeps: a row the store refuses in a later part leaves nothing
// written; then every movement is stored in date order with ascending ids, the screens'
// context takes each one in as stored, and the writer, working on a context of its own again,
// knows them all the next time.
TEST_F(ImportActorTest, AReviewedRunWrittenInPartsIsStoredAsOneRunAndAllOrNothing)
{
    ModelContext& screens = m_container->mainContext();
    auto* debit = screens.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    screens.insert(new FinanceTransaction(QStringLiteral("Antes"), 5, Date::fromTimeIntervalSince1970(1772366400), TransactionType::expense, nullptr, debit));
    ASSERT_TRUE(screens.save());
    ASSERT_EQ(screens.fetch<FinanceTransaction>().size(), 1);

    // One part and 123 rows more than the length from which a run is written in parts, so the save
    // itself has a remainder to write. The second refusal below aims at that remainder.
    const int rows = int(ImportRecordWriter::partedRunMovements + ImportRecordWriter::partMovements + 123);
    const auto day = [](int i) { return Date::fromTimeIntervalSince1970(1772366400 - 86400.0 * (i * 37 % 997)); };
    QList<ImportedTransaction> reviewed;
    reviewed.reserve(rows);
    for (int i = 0; i < rows; ++i)
        reviewed.append({ day(i), ImportDecimal("3.25"), QStringLiteral("Fila %1").arg(i), std::nullopt, std::nullopt, QStringLiteral("Gasto"),
            std::nullopt, i + 1, TransactionHasher().hashString(QStringLiteral("fila %1").arg(i)) });
    ImportBatch batch;
    batch.accountID = debit->id;
    FinanceImportActor actor(*m_container, rates, testing_support::importCrew());
    actor.prepareWrite();

    // The rows as they are made: by day, then by the file's order.
    std::vector<std::pair<double, int>> expected;
    expected.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i)
        expected.emplace_back(day(i).timeIntervalSinceReferenceDate(), i);
    std::sort(expected.begin(), expected.end());
    // Refused in the second part, and in what the save writes after the parts.
    for (const size_t made : { ImportRecordWriter::partMovements + 5, size_t(rows) - 1 }) {
        execSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction WHEN NEW.title = 'Fila %1' "
                               "BEGIN SELECT RAISE(ABORT, 'refused by test'); END")
                .arg(expected[made].second)
                .toUtf8()
                .constData());
        try {
            actor.importTransactions(reviewed, batch).waitForFinished();
            ADD_FAILURE() << "the save should fail, row made " << made;
        } catch (const ImportWriteError& error) {
            EXPECT_EQ(error.kind(), ImportWriteError::Kind::saveFailed) << made;
        }
        settle();
        // Asks the store directly as well as serving the events, so rows of the failed run would
        // be seen on either way in.
        screens.refreshIfStoreChanged();
        settle();
        EXPECT_EQ(screens.fetch<FinanceTransaction>().size(), 1) << "the screens show nothing of the failed run, row made " << made;
        EXPECT_EQ(debit->transactions.size(), 1);
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        // The one movement is "Antes". Parts already sent to the store must go with the
        // transaction they belong to.
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt(), 1) << "nothing of the failed run is stored, row made " << made;
        // Removed before the next round plants its own trigger under the same name, and so that
        // the run after the loop can succeed.
        execSql("DROP TRIGGER refuse");
    }

    // The same actor that has just failed twice writes the whole run now, so neither failure may
    // leave it with half a run or with fingerprints of rows that were never stored.
    ASSERT_EQ(actor.importTransactions(reviewed, batch).result().written, rows);
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement read(db, "SELECT date, title, id, _account_pk FROM FinanceTransaction WHERE _pk > 1 ORDER BY _pk");
        std::vector<std::pair<double, int>> stored;
        // Empty at first, and so smaller than any id; the first row passes the comparison.
        std::string previousId;
        bool idsAscend = true;
        bool linked = true;
        while (read.executeStep()) {
            stored.emplace_back(read.getColumn(0).getDouble(), QString::fromStdString(read.getColumn(1).getString()).mid(5).toInt());
            const std::string id = read.getColumn(2).getString();
            idsAscend = idsAscend && id > previousId;
            previousId = id;
            linked = linked && read.getColumn(3).getInt64() == debit->persistentRowKey();
        }
        // Uses EXPECT_TRUE on the comparison, so a failure prints the message alone and not two
        // lists of this length.
        EXPECT_TRUE(stored == expected) << "by day, then by the file's order";
        EXPECT_TRUE(idsAscend);
        EXPECT_TRUE(linked) << "every row names its account's row";
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
    // The screens take the run from the copies its save hands them, not by reading it back: a
    // change another program makes to the rows before they are served is not what they show.
    execSql("UPDATE FinanceTransaction SET title = 'Leído' WHERE _pk > 1");
    QElapsedTimer waited;
    waited.start();
    // The news of the save has waited in the queue since the run ended, because no events were
    // served in between; the titles were changed in the file in that gap. From here the screens
    // take the run in.
    do
        testing_support::serveDueEvents();
    while (screens.fetch<FinanceTransaction>().size() != 1 + rows && waited.elapsed() < 60000);
    ASSERT_EQ(screens.fetch<FinanceTransaction>().size(), 1 + rows);
    EXPECT_EQ(debit->transactions.size(), 1 + rows);
    EXPECT_FALSE(screens.hasChanges());
    const auto shown = screens.fetch<FinanceTransaction>();
    EXPECT_TRUE(std::none_of(shown.cbegin(), shown.cend(), [](const FinanceTransaction* t) { return t->title == QStringLiteral("Leído"); }))
        << "the screens read the run back";

    // The titles in the file now read 'Leído', but the fingerprints were left as they were, and
    // they are what the writer recognises the movements by.
    const ImportWriteResult again = actor.importTransactions(reviewed, batch).result();
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.alreadyStored, rows);
}

/*
 * Checks which records a store context counts as changed and what its change notices name, using a
 * real SQLite file. One fixture writes a small ledger, reopens it, runs a list of edits with a
 * save after each, and compares the rows an SQL trigger saw updated with the number the edit
 * promises. A second container then reads the file afresh to confirm the values. The last two
 * tests listen to recordsChanged instead: one for the records that saved links left, the other for
 * what a context reports when it merges another context's save. Edits within a test share one
 * store, so later ones build on earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

namespace {

// Changes made to records read back from the file, each field type on its own: the save
// writes exactly the changed rows and a reopened store reads the new values.
class StoreChangesTest : public ::testing::Test {
protected:
    // The containers and the raw SQLite connections all use this one path, which is how a test can
    // inspect the file beside an open context.
    QString path() const { return m_dir.filePath(QStringLiteral("Cofrelo.sqlite")); }

    // A failed open is recorded as a test failure with the store's reason, and the null pointer is
    // still returned.
    std::unique_ptr<ModelContainer> open()
    {
        ModelConfiguration config;
        config.filePath = path();
        StoreError error;
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
        EXPECT_TRUE(container) << error.toString().toStdString();
        return container;
    }

    // `count` movements over two accounts and two categories, saved, with a trigger that
    // counts the movement rows each later save rewrites.
    void writeStore(int count)
    {
        // The container is local, so it is gone when this returns and runCases() has to read its
        // records from the file.
        auto container = open();
        ModelContext& context = container->mainContext();
        auto* debit = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
        context.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash));
        auto* food = context.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        context.insert(new TransactionCategory(QStringLiteral("Casa"), TransactionType::expense));
        for (int i = 0; i < count; ++i) {
            // The movement is not inserted explicitly: linking it to an account and a category of
            // the context brings it in. Movement 3, for example, is "Mov 3" with amount 13 and
            // date 3000, on Débito and Comida.
            auto* tx = new FinanceTransaction(QStringLiteral("Mov %1").arg(i), 10 + i, Date(1000.0 * i), TransactionType::expense, food, debit);
            // These two optionals are given values so that the in-place edits, which go through
            // edit() to the value inside, have one to work on.
            tx->currencyCode = QStringLiteral("MXN");
            tx->hiddenDates = QStringList { QStringLiteral("2025-01-01"), QStringLiteral("2025-02-01") };
        }
        ASSERT_TRUE(context.save());
        // The counter is set up after the save over a separate connection. The trigger is stored
        // in the file, so it fires for updates from later connections too, once per updated
        // movement row; inserts, deletes and rows of other tables do not count.
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE updates (n INTEGER)");
        db.exec("INSERT INTO updates VALUES (0)");
        db.exec("CREATE TRIGGER count_updates AFTER UPDATE ON FinanceTransaction BEGIN UPDATE updates SET n = n + 1; END");
    }

    // The total is never reset, so callers take the difference between two readings. Reading
    // through its own connection shows what has been committed, not what a context holds in
    // memory.
    int updatesSoFar() const
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT n FROM updates").getInt();
    }

    // Flattens a movement into values that can be compared across two contexts. Links are pointers
    // to different objects in each context, so the linked record's name stands for it, and an
    // empty value for no link.
    static std::vector<StoreValue> storedValues(const FinanceTransaction& tx)
    {
        std::vector<StoreValue> out;
        for (const auto& f : tx.entity().fields)
            out.push_back(f.read(tx));
        out.emplace_back(tx.account ? StoreValue(tx.account->name) : StoreValue {});
        out.emplace_back(tx.destinationAccount ? StoreValue(tx.destinationAccount->name) : StoreValue {});
        out.emplace_back(tx.category ? StoreValue(tx.category->name) : StoreValue {});
        return out;
    }

    struct Case {
        const char* name;
        // Changes the movements (in store order); returns how many rows the save rewrites.
        std::function<int(const QList<FinanceTransaction*>&, ModelContext&)> change;
        // How many records the save looks at, when checked: the written ones alone.
        int visited = -1;
    };

    // Runs every case on one store of `count` movements, checking the saved rows each time and
    // the values read back by a fresh container at the end.
    void runCases(int count, const std::vector<Case>& cases)
    {
        // The trigger is in place from here on, and the records fetched below come from the file,
        // not from the objects that were inserted.
        writeStore(count);
        auto container = open();
        ModelContext& context = container->mainContext();
        // These pointers are used by all the cases and again in the final comparison, so the
        // container must stay open to the end.
        const auto movements = context.fetch<FinanceTransaction>();
        ASSERT_EQ(movements.size(), count);
        EXPECT_FALSE(context.hasChanges()) << "records read from the file start clean";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const int before = updatesSoFar();
            // The save of the case before must have emptied the list of written records; otherwise
            // its leftovers would be added to this case's count.
            EXPECT_EQ(context.writtenRecordCount(), 0u);
            const int expected = c.change(movements, context);
            // Read before the save, which empties the list. The default of -1 skips the check.
            if (c.visited >= 0) {
                EXPECT_EQ(context.writtenRecordCount(), size_t(c.visited));
            }
            // An edit that returns 0 may have assigned fields, but it must leave the context
            // without changes. The save still has to succeed then and update no row.
            EXPECT_EQ(context.hasChanges(), expected > 0);
            ASSERT_TRUE(context.save());
            EXPECT_FALSE(context.hasChanges());
            EXPECT_EQ(updatesSoFar() - before, expected);
        }
        // The first container is still open, so the file's contents are compared with the edited
        // records in memory, in the same store order. This catches a row that was rewritten with a
        // wrong value, which the counter cannot see.
        auto reopened = open();
        const auto stored = reopened->mainContext().fetch<FinanceTransaction>();
        ASSERT_EQ(stored.size(), movements.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(storedValues(*stored[i]), storedValues(*movements[i]));
        }
    }

    // Each test gets a fixture object of its own, and so an empty directory, which is removed with
    // its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Finds an account by name in the given context, so the result can be linked to that context's
// records. The name is decoded as UTF-8 because of the accent in "Débito"; null when no account
// matches.
FinanceAccount* account(ModelContext& context, const char* name)
{
    for (auto* a : context.fetch<FinanceAccount>())
        if (a->name == QString::fromUtf8(name))
            return a;
    return nullptr;
}

// Optional fields are taken from absent to a plain value and back, because absent and false, or
// absent and 0.0, are different stored values and each step must rewrite the row.
TEST_F(StoreChangesTest, EveryFieldTypeChangedOnALoadedRecordIsSaved)
{
    using List = QList<FinanceTransaction*>;
    // The order of the cases matters. All 8 movements start on Débito, "link moved" takes number 4
    // to Efectivo, and the later change of Débito's id therefore rewrites 7 rows: a movement's row
    // holds the id of its account. Moving that case before "link moved" would make it 8.
    runCases(8,
        {
            { "number", [](const List& m, ModelContext&) { m[0]->totalAmount += 0.01; return 1; } },
            { "integer", [](const List& m, ModelContext&) { m[0]->installments = 12; return 1; } },
            { "flag", [](const List& m, ModelContext&) { m[0]->isFixed = true; return 1; } },
            { "date", [](const List& m, ModelContext&) { m[0]->date = Date(m[0]->date.timeIntervalSinceReferenceDate() + 1); return 1; } },
            { "id", [](const List& m, ModelContext&) { m[0]->id = QUuid::createUuid(); return 1; } },
            { "absent flag set to false", [](const List& m, ModelContext&) { m[1]->isActive = false; return 1; } },
            { "optional flag back to absent", [](const List& m, ModelContext&) { m[1]->isActive = std::nullopt; return 1; } },
            { "optional number set", [](const List& m, ModelContext&) { m[1]->fxFee = 0.0; return 1; } },
            { "optional number cleared", [](const List& m, ModelContext&) { m[1]->fxFee = std::nullopt; return 1; } },
            { "optional date set", [](const List& m, ModelContext&) { m[1]->endDate = Date(5); return 1; } },
            { "optional id set", [](const List& m, ModelContext&) { m[1]->ticketID = QUuid::createUuid(); return 1; } },
            { "text appended in place", [](const List& m, ModelContext&) { m[2]->title.edit().append(QLatin1Char('!')); return 1; } },
            { "text letter replaced in place", [](const List& m, ModelContext&) { m[2]->title.edit()[0] = QLatin1Char('m'); return 1; } },
            { "optional text appended in place", [](const List& m, ModelContext&) { m[2]->currencyCode.edit()->append(QLatin1Char('X')); return 1; } },
            { "optional text letter replaced in place", [](const List& m, ModelContext&) { (*m[2]->currencyCode.edit())[0] = QLatin1Char('U'); return 1; } },
            { "optional text set from absent", [](const List& m, ModelContext&) { m[2]->importHash = QString(); return 1; } },
            { "text list element appended in place", [](const List& m, ModelContext&) { (*m[3]->hiddenDates.edit())[1].append(QLatin1Char('Z')); return 1; } },
            { "text list grown", [](const List& m, ModelContext&) { m[3]->hiddenDates.edit()->append(QStringLiteral("2025-03-01")); return 1; } },
            { "text list elements swapped", [](const List& m, ModelContext&) { m[3]->hiddenDates.edit()->swapItemsAt(0, 1); return 1; } },
            { "link set", [](const List& m, ModelContext& c) { m[4]->destinationAccount = account(c, "Efectivo"); return 1; } },
            { "link moved", [](const List& m, ModelContext& c) { m[4]->account = account(c, "Efectivo"); return 1; } },
            { "link cleared", [](const List& m, ModelContext&) { m[4]->category = nullptr; return 1; } },
            { "linked record's id changed", [](const List&, ModelContext& c) { account(c, "Débito")->id = QUuid::createUuid(); return 7; } },
            { "several records", [](const List& m, ModelContext&) { m[5]->title.edit().clear(); m[6]->totalAmount = -1; m[7]->fxFee = 1; return 3; } },
        });
}

// One write through each kind of field of one movement among many, after a save: the next save
// looks at that movement alone and writes its row, and a fresh container reads the value back.
TEST_F(StoreChangesTest, AWriteThroughEachFieldKindIsSavedAndOnlyItsRecordIsVisited)
{
    using List = QList<FinanceTransaction*>;
    // The cases that edit a movement use different ones, among them the first (0) and the last
    // (2999). The to-many case appends to the account's list, yet the record counted and the row
    // written are those of movement 502, whose link changes. The last case shows that an untouched
    // context gives the save nothing to visit.
    runCases(3000,
        {
            { "number", [](const List& m, ModelContext&) { m[10]->totalAmount = 99.5; return 1; }, 1 },
            { "number added to", [](const List& m, ModelContext&) { m[11]->installments += 2; return 1; }, 1 },
            { "text", [](const List& m, ModelContext&) { m[1200]->title = QStringLiteral("Renta"); return 1; }, 1 },
            { "text changed in place", [](const List& m, ModelContext&) { m[1201]->title.edit().prepend(QLatin1Char('#')); return 1; }, 1 },
            { "optional", [](const List& m, ModelContext&) { m[2999]->fxFee = 1.25; return 1; }, 1 },
            { "optional cleared", [](const List& m, ModelContext&) { m[2998]->currencyCode = std::nullopt; return 1; }, 1 },
            { "date", [](const List& m, ModelContext&) { m[0]->date = Date(123456.0); return 1; }, 1 },
            { "raw value of a case", [](const List& m, ModelContext&) { m[500]->setType(TransactionType::income); return 1; }, 1 },
            { "to-one link", [](const List& m, ModelContext& c) { m[501]->account = account(c, "Efectivo"); return 1; }, 1 },
            { "to-many list", [](const List& m, ModelContext& c) { account(c, "Efectivo")->transactions.append(m[502]); return 1; }, 1 },
            { "list of texts", [](const List& m, ModelContext&) { m[503]->hiddenDates = QStringList { QStringLiteral("2026-01-01") }; return 1; }, 1 },
            { "list of texts grown in place", [](const List& m, ModelContext&) { m[504]->hiddenDates.edit()->append(QStringLiteral("2026-02-01")); return 1; }, 1 },
            { "nothing", [](const List&, ModelContext&) { return 0; }, 0 },
        });
}

// Assigning a field is not enough to make a change: the value has to differ from the saved one
// when the context is asked.
TEST_F(StoreChangesTest, EqualValuesAreNoChange)
{
    using List = QList<FinanceTransaction*>;
    runCases(3,
        {
            { "texts copied into fresh storage", [](const List& m, ModelContext&) {
                 // Built from the characters, the new string has its own buffer, so equality has
                 // to be found by comparing contents and not by shared storage.
                 m[0]->title = QString(m[0]->title.constData(), m[0]->title.size());
                 // Appending to the copy separates it from the original; "MXN" becomes "MXN " and
                 // is trimmed back to "MXN".
                 m[0]->currencyCode = QString(*m[0]->currencyCode).append(QLatin1Char(' ')).trimmed();
                 // The list is new, while its texts are copies of the old elements.
                 m[0]->hiddenDates = QStringList(m[0]->hiddenDates->cbegin(), m[0]->hiddenDates->cend());
                 // Three fields were assigned, and still no row may be written.
                 return 0;
             } },
            { "optional set and cleared", [](const List& m, ModelContext&) { m[1]->fxFee = 3; m[1]->fxFee = std::nullopt; m[1]->isActive = true; m[1]->isActive = std::nullopt; return 0; } },
            { "link moved and moved back", [](const List& m, ModelContext& c) { m[2]->account = account(c, "Efectivo"); m[2]->account = account(c, "Débito"); return 0; } },
            { "number changed and changed back", [](const List& m, ModelContext&) { const double was = m[2]->totalAmount; m[2]->totalAmount = 0; m[2]->totalAmount = was; return 0; } },
        });
}

// In a large context, changes in every part of the range are found, and nothing else is
// written.
TEST_F(StoreChangesTest, ALargeContextFindsChangesAnywhereAndOnlyThose)
{
    using List = QList<FinanceTransaction*>;
    // With 40000 movements, "first and last" covers both ends of the range (0 and 39999), and the
    // flag flipped twice on movement 20000 must end as no change.
    runCases(40000,
        {
            { "nothing changed", [](const List&, ModelContext&) { return 0; } },
            { "first and last", [](const List& m, ModelContext&) { m.first()->totalAmount = 1; m.last()->title.edit()[0] = QLatin1Char('x'); return 2; } },
            { "one in each stretch", [](const List& m, ModelContext&) {
                 // Touches movements 1, 998, 1995 and so on, up to 39881, with an edit inside the
                 // optional text.
                 for (qsizetype i = 1; i < m.size(); i += 997)
                     m[i]->currencyCode.edit()->append(QLatin1Char('-'));
                 // Counts the loop's steps: for 40000 movements, 39998 / 997 is 40 in whole
                 // numbers, plus one for the first, so 41 rows.
                 return int((m.size() - 2) / 997 + 1);
             } },
            { "changed and changed back", [](const List& m, ModelContext&) { m[20000]->isFixed = !m[20000]->isFixed; m[20000]->isFixed = !m[20000]->isFixed; return 0; } },
        });
}

// A save's notice names the records its stored records' links left, once each: a movement's
// former accounts and category, a deleted movement's; new records and edits undone leave none.
TEST_F(StoreChangesTest, ASavesNoticeNamesTheRecordsItsRecordsLinksLeft)
{
    // All four movements start on Débito and Comida, which is where the expected former links
    // below come from.
    writeStore(4);
    auto container = open();
    ModelContext& context = container->mainContext();
    const auto movements = context.fetch<FinanceTransaction>();
    ASSERT_EQ(movements.size(), 4);
    FinanceAccount* debit = account(context, "Débito");
    FinanceAccount* cash = account(context, "Efectivo");
    TransactionCategory* food = movements[0]->category;
    TransactionCategory* home = nullptr;
    // The store has two categories, so the one that is not the movements' own is Casa.
    for (auto* category : context.fetch<TransactionCategory>())
        if (category != food)
            home = category;
    std::vector<const PersistentModel*> unlinked;
    QObject::connect(&context, &ModelContext::recordsChanged, [&unlinked](const RecordChanges& changes) {
        // Notices that are not known in detail or that list no record are skipped, so they cannot
        // overwrite the list a real save delivered.
        if (changes.known && !(changes.inserted.empty() && changes.updated.empty() && changes.deleted.empty()))
            unlinked = changes.unlinked;
    });
    using Left = std::vector<const PersistentModel*>;
    struct Case {
        const char* what;
        std::function<void()> change;
        // The records expected in the notice; the order does not matter, but a repeated one would
        // fail the comparison.
        Left left;
    };
    // Each case works on a movement no other case touches, so the links left in one cannot show up
    // in another.
    const std::vector<Case> cases {
        { "moved to another account", [&] { movements[0]->account = cash; }, { debit } },
        { "moved twice and a field", [&] {
             movements[1]->account = cash;
             // The movement goes from Débito through Efectivo to no account before the save. Both
             // accounts are expected, although the file never held the link to Efectivo.
             movements[1]->account = nullptr;
             // The category left is Comida; Casa is the one arrived at and is not named. The
             // amount below adds nothing to the list.
             movements[1]->category = home;
             movements[1]->totalAmount = 7;
         }, { debit, cash, food } },
        { "a field alone", [&] { movements[2]->totalAmount = 8; }, {} },
        { "deleted", [&] { context.remove(movements[3]); }, { debit, food } },
        { "a new movement linked", [&] {
             // The movement is created on Débito and moved to Efectivo before its first save. It
             // had no stored links, so neither account nor the category counts as left.
             context.insert(new FinanceTransaction(QStringLiteral("Nuevo"), 5, Date(0), TransactionType::expense, food, debit))->account = cash;
         }, {} },
    };
    // In any order.
    const auto sorted = [](Left left) {
        // Takes a copy, sorts it by address and keeps duplicates, so a record named twice makes
        // the lists differ.
        std::sort(left.begin(), left.end());
        return left;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A marker that the notice must replace. Without it, a case expecting an empty list would
        // also pass if no notice came. No events are processed between the save and the check, so
        // the notice has to arrive during save().
        unlinked = { cash };
        c.change();
        ASSERT_TRUE(context.save());
        EXPECT_EQ(sorted(unlinked), sorted(c.left));
    }
    // An edit rolled back leaves nothing for the next save.
    movements[2]->account = cash;
    // Undoes the move to Efectivo. The amount edit that follows gives the next save something to
    // write, and so a notice that the filter above lets through; its list must be empty.
    context.rollback();
    movements[2]->totalAmount = 9;
    unlinked = { cash };
    ASSERT_TRUE(context.save());
    EXPECT_EQ(unlinked, Left());
}

} // namespace

namespace {

// Another context's save reaches a loaded context as a merge whose notice names the records it
// read in, changed and let go there, by the entity they are of.
TEST_F(StoreChangesTest, AMergesNoticeNamesTheRecordsItChanged)
{
    writeStore(4);
    auto container = open();
    ModelContext& main = container->mainContext();
    // Reading the movements first makes this a context that already holds the store, so the other
    // context's saves have to be merged into it.
    ASSERT_EQ(main.fetch<FinanceTransaction>().size(), 4);
    std::unique_ptr<ModelContext> other = container->makeContext();
    ASSERT_TRUE(other);
    using Names = std::vector<QString>;
    struct Told {
        bool merged = false;
        Names inserted, updated, deleted;
    };
    // Turns records into sorted texts such as "FinanceTransaction:Mov 0" while the notice is being
    // delivered, so later checks need no record pointers, deleted ones included. What is not a
    // movement is read as an account, so the cases below may insert, change or delete records of
    // these two types alone.
    const auto names = [](const std::vector<const PersistentModel*>& records) {
        Names out;
        for (const PersistentModel* record : records)
            out.push_back(record->entity().name + QLatin1Char(':')
                + (record->entity().name == QLatin1String("FinanceTransaction") ? QString(static_cast<const FinanceTransaction*>(record)->title)
                                                                                : QString(static_cast<const FinanceAccount*>(record)->name)));
        std::sort(out.begin(), out.end());
        return out;
    };
    // Empty means that no notice has arrived since the last reset; a later notice replaces an
    // earlier one.
    std::optional<Told> told;
    QObject::connect(&main, &ModelContext::recordsChanged, [&](const RecordChanges& changes) {
        told = Told { changes.merged, names(changes.inserted), names(changes.updated), names(changes.deleted) };
    });
    // Looks the movement up in the writing context on each call, since records of the main context
    // belong to another context. The cases rely on the titles "Mov 0" to "Mov 3" being unique.
    const auto movement = [&other](int i) {
        for (auto* t : other->fetch<FinanceTransaction>())
            if (t->title == QStringLiteral("Mov %1").arg(i))
                return t;
        // The cast gives both return statements the same type, which the deduced return type of a
        // lambda requires.
        return static_cast<FinanceTransaction*>(nullptr);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        Names inserted, updated, deleted;
    };
    Names many;
    for (int i = 0; i < 300; ++i)
        many.push_back(QStringLiteral("FinanceTransaction:Lote %1").arg(i));
    // Sorted as text, like the names in the notice: "Lote 10" comes before "Lote 2".
    std::sort(many.begin(), many.end());
    // Only the records a case itself inserts, edits or removes are expected. The account that
    // gains or loses a movement is not listed as updated, although its list of movements changes.
    const std::vector<Case> cases {
        { "an amount", [&] { movement(0)->totalAmount = 99; }, {}, { "FinanceTransaction:Mov 0" }, {} },
        { "a new movement", [&] {
             other->insert(new FinanceTransaction(QStringLiteral("Nuevo"), 5, Date(0), TransactionType::expense, nullptr, movement(0)->account));
         }, { "FinanceTransaction:Nuevo" }, {}, {} },
        { "another account", [&] {
             // The account is inserted first because account() on the next line has to find it by
             // name, before any save.
             other->insert(new FinanceAccount(QStringLiteral("Tarjeta"), AccountType::credit));
             movement(1)->account = account(*other, "Tarjeta");
         }, { "FinanceAccount:Tarjeta" }, { "FinanceTransaction:Mov 1" }, {} },
        { "deleted", [&] { other->remove(movement(2)); }, {}, {}, { "FinanceTransaction:Mov 2" } },
        { "many new ones", [&] {
             for (int i = 0; i < 300; ++i)
                 other->insert(new FinanceTransaction(QStringLiteral("Lote %1").arg(i), 1, Date(0), TransactionType::expense, nullptr, nullptr));
         }, many, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the change, so a notice left from the previous case cannot satisfy this
        // one.
        told.reset();
        c.change();
        ASSERT_TRUE(other->save());
        // The merge reaches this context through the event loop. Up to 20 passes of at most about
        // 20 ms each are made, ending as soon as a notice is recorded.
        for (int i = 0; i < 20 && !told; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Stops the test here when nothing arrived, since the checks below read the optional's
        // value.
        ASSERT_TRUE(told);
        EXPECT_TRUE(told->merged);
        EXPECT_EQ(told->inserted, c.inserted);
        EXPECT_EQ(told->updated, c.updated);
        EXPECT_EQ(told->deleted, c.deleted);
    }
    // Of the first 4 movements one was deleted, then "Nuevo" and the 300 "Lote" ones came in: 304.
    // The count shows that the merges changed the context itself and not just the notices.
    EXPECT_EQ(main.fetch<FinanceTransaction>().size(), 4 - 1 + 1 + 300);
}

} // namespace

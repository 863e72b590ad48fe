/*
 * Tests that a list model fed by a store query follows the store with as few row signals as
 * possible, so that views keep what they already show. The fixture opens a store in a temporary
 * directory, and the query and the changes share its main context. A test builds the query,
 * changes records, calls save(), which also runs pending events, and only then looks at the
 * result. That result is judged by the logged signals, by a fresh fetch with the same descriptor,
 * or by the delegates of a real ListView. A new descriptor is tried as well, which needs no save.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "Models/FinanceContainerProvider.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/LiveQueryModel.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

namespace {

// Expense categories by name, showing name and icon (not the colour).
FetchDescriptor<TransactionCategory> expensesByName()
{
    FetchDescriptor<TransactionCategory> descriptor;
    // The type decides membership, so setType() alone can bring a record into the query or take it
    // out.
    descriptor.predicate = [](const TransactionCategory& c) { return c.type() == TransactionType::expense; };
    descriptor.sortBy.append(SortDescriptor<TransactionCategory>::by(&TransactionCategory::name));
    return descriptor;
}

class LiveQueryTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ModelConfiguration config;
        config.filePath = m_dir.filePath(QStringLiteral("Cofrelo.sqlite"));
        config.allowsSave = true;
        container = ModelContainer::open(FinanceContainerProvider::schema(), config);
        ASSERT_NE(container, nullptr);
    }

    ModelContext& context() { return container->mainContext(); }

    TransactionCategory* add(const QString& name, TransactionType type = TransactionType::expense)
    {
        return context().insert(new TransactionCategory(name, type));
    }
    // Looks through both types by current name, so a renamed record is found only under its new
    // name. Gives null when there is none, and the tests use the result unchecked, so the name has
    // to exist.
    TransactionCategory* named(const QString& name)
    {
        for (auto* c : context().fetch<TransactionCategory>())
            if (c->name == name)
                return c;
        return nullptr;
    }
    // Only the expense categories "A" to "E", saved.
    void seedAToE()
    {
        // The table of cases runs on one store, so records left by the case before, income ones
        // included, have to go first.
        for (auto* existing : context().fetch<TransactionCategory>())
            context().remove(existing);
        for (const char* name : { "A", "B", "C", "D", "E" })
            add(QString::fromLatin1(name));
        save();
    }
    void save()
    {
        ASSERT_TRUE(context().save());
        // Runs what the save may have queued, so that the query is up to date before a test reads
        // its rows or signals.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<LiveQuery<TransactionCategory>> makeQuery()
    {
        auto query = std::make_unique<LiveQuery<TransactionCategory>>(&context(), expensesByName());
        // The order of these calls matters: the checks read name at Qt::UserRole + 1 and icon at
        // Qt::UserRole + 2. The colour gets no role, so a change to it should give no signal.
        query->addRole("name", [](const TransactionCategory& c) { return QVariant(c.name); });
        query->addRole("icon", [](const TransactionCategory& c) { return QVariant(c.icon); });
        return query;
    }

    // The model holds exactly what a fresh fetch gives, with current values.
    void expectMatchesAFreshFetch(const LiveQuery<TransactionCategory>& query)
    {
        const auto fresh = context().fetch(expensesByName());
        // A different count ends this helper, not the test, and keeps the loop from reading past
        // the end of the shorter list.
        ASSERT_EQ(query.count(), fresh.size());
        for (int row = 0; row < fresh.size(); ++row) {
            // Compares the objects themselves, not just their values. Records with equal names,
            // which the random test can make, must therefore also come in the order the fetch
            // gives.
            EXPECT_EQ(query.at(row), fresh.at(row)) << "row " << row;
            EXPECT_EQ(query.data(query.index(row), Qt::UserRole + 1).toString(), fresh.at(row)->name);
            EXPECT_EQ(query.data(query.index(row), Qt::UserRole + 2).toString(), fresh.at(row)->icon);
        }
    }

    // Declared before the container and so destroyed after it: the store is closed before its
    // directory is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<ModelContainer> container;
};

// The row signals of a model as short texts.
struct ModelLog {
    QStringList events;
    // The connections keep a pointer to this log, so it must stay where it is for as long as the
    // model sends signals.
    explicit ModelLog(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            events.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            events.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
        });
        // Qt gives the target as the row to insert before, counted before the move. The first of
        // five rows going to the end is therefore "move 0->5", though it lands at row 4.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, [this](const QModelIndex&, int from, int, const QModelIndex&, int to) {
            events.append(QStringLiteral("move %1->%2").arg(from).arg(to));
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
            QStringList names;
            // Any role but name is logged as icon, as the queries here have just these two. An
            // empty role list, Qt's way of saying that all may have changed, leaves no name in the
            // text and so matches none of the expected ones.
            for (int role : roles)
                names.append(role == Qt::UserRole + 1 ? QStringLiteral("name") : QStringLiteral("icon"));
            events.append(QStringLiteral("change %1-%2 %3").arg(a.row()).arg(b.row()).arg(names.join(u',')));
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { events.append(QStringLiteral("reset")); });
    }
};

} // namespace

TEST_F(LiveQueryTest, EachStoreChangeGivesTheFewestRowSignals)
{
    struct Case {
        const char* what;
        std::function<void(LiveQueryTest&)> change;
        QStringList expected;
    };
    // Cases start with A to E at rows 0 to 4. Their changes are saved together, so G and F, added
    // in that order, still arrive as the single "insert 5-6".
    const Case cases[] = {
        { "one inserted", [](LiveQueryTest& t) { t.add(QStringLiteral("Bb")); }, { "insert 2-2" } },
        { "two neighbours inserted", [](LiveQueryTest& t) { t.add(QStringLiteral("G")); t.add(QStringLiteral("F")); },
            { "insert 5-6" } },
        { "one removed", [](LiveQueryTest& t) { t.context().remove(t.named(QStringLiteral("B"))); }, { "remove 1-1" } },
        { "two neighbours removed",
            [](LiveQueryTest& t) { t.context().remove(t.named(QStringLiteral("C"))); t.context().remove(t.named(QStringLiteral("B"))); },
            { "remove 1-2" } },
        { "a shown value changed in place", [](LiveQueryTest& t) { t.named(QStringLiteral("C"))->icon = QStringLiteral("cart.fill"); },
            { "change 2-2 icon" } },
        { "a value nobody shows changed", [](LiveQueryTest& t) { t.named(QStringLiteral("C"))->colorHex = QStringLiteral("#000000"); },
            {} },
        { "a record the predicate leaves out", [](LiveQueryTest& t) { t.add(QStringLiteral("Aa"), TransactionType::income); }, {} },
        { "renamed to the top", [](LiveQueryTest& t) { t.named(QStringLiteral("E"))->name = QStringLiteral("0"); },
            { "move 4->0", "change 0-0 name" } },
        { "renamed to the end", [](LiveQueryTest& t) { t.named(QStringLiteral("A"))->name = QStringLiteral("Z"); },
            { "move 0->5", "change 4-4 name" } },
        { "left the predicate", [](LiveQueryTest& t) { t.named(QStringLiteral("D"))->setType(TransactionType::income); },
            { "remove 3-3" } },
        { "removed, inserted and moved at once",
            [](LiveQueryTest& t) {
                // Rows are counted on the list as the signal before left it. Without B it is A C D
                // E; D moves from 2 to 1 and gives A D C E; Ca goes in at 3; last, row 1 shows its
                // new name, Aa.
                t.context().remove(t.named(QStringLiteral("B")));
                t.add(QStringLiteral("Ca"));
                t.named(QStringLiteral("D"))->name = QStringLiteral("Aa");
            },
            { "remove 1-1", "move 2->1", "insert 3-3", "change 1-1 name" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded before the query and the log exist, so that only the signals of the case itself
        // are recorded.
        seedAToE();
        auto query = makeQuery();
        // Checks the model's signals against its rows as they arrive and aborts on a mismatch, so
        // a wrong range is caught even when the final rows are right.
        QAbstractItemModelTester tester(query.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ModelLog log(*query);

        c.change(*this);
        save();
        EXPECT_EQ(log.events, c.expected);
        expectMatchesAFreshFetch(*query);
    }
}

TEST_F(LiveQueryTest, AnyRunOfChangesEndsEqualToAFreshFetchWithoutResets)
{
    auto query = makeQuery();
    QAbstractItemModelTester tester(query.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelLog log(*query);
    // A fixed seed repeats the same changes on every run, so a step that fails can be reached
    // again.
    QRandomGenerator random(20261217);
    // Gives "00" to "99", few enough for names to repeat and so to try rows that sort as equal.
    const auto someName = [&random] { return QString::number(random.bounded(100)).rightJustified(2, u'0'); };
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const auto all = context().fetch<TransactionCategory>();
        const int changes = 1 + random.bounded(4);
        for (int k = 0; k < changes; ++k) {
            // With no records the only possible change is an insertion, so the other kinds never
            // meet a null record.
            const int kind = all.isEmpty() ? 0 : random.bounded(5);
            TransactionCategory* some = all.isEmpty() ? nullptr : all.at(random.bounded(int(all.size())));
            // The list was fetched before this step's changes, so a record removed earlier in the
            // step is still in it and must not be changed or removed again.
            if (some && some->isMarkedDeleted())
                continue;
            switch (kind) {
            case 0: add(someName(), random.bounded(4) == 0 ? TransactionType::income : TransactionType::expense); break;
            case 1: context().remove(some); break;
            case 2: some->name = someName(); break;
            case 3: some->icon = some->icon == QLatin1String("tag.fill") ? QStringLiteral("cart.fill") : QStringLiteral("tag.fill"); break;
            default: some->setType(some->type() == TransactionType::income ? TransactionType::expense : TransactionType::income); break;
            }
        }
        save();
        expectMatchesAFreshFetch(*query);
    }
    EXPECT_FALSE(log.events.contains(QStringLiteral("reset")));
    // Makes sure the comparison did not end on two empty lists.
    EXPECT_GT(query->count(), 0);
}

TEST_F(LiveQueryTest, AViewKeepsTheDelegatesOfRowsThatStayed)
{
    for (const char* name : { "Agua", "Comida", "Luz", "Renta" })
        add(QString::fromLatin1(name));
    save();
    auto query = makeQuery();

    // Made after the query and so destroyed before it, because the view uses the query as its
    // model without owning it.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("categories"), query.get());
    QQmlComponent component(&engine);
    // Five rows of 20 take 100 of the 400 in height, so all of them have delegates. The counter
    // only goes up, so a delegate that is built again shows as an extra one.
    component.setData("import QtQuick\n"
                      "ListView {\n"
                      "  width: 200; height: 400\n"
                      "  property int created: 0\n"
                      "  model: categories\n"
                      "  delegate: Item {\n"
                      "    required property string name\n"
                      "    width: 200; height: 20\n"
                      "    Component.onCompleted: ListView.view.created++\n"
                      "  }\n"
                      "}\n",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    auto* list = qobject_cast<QQuickItem*>(object.get());
    // ListView puts off model changes until its next layout, and no window drives one here, so it
    // is asked for before the delegates are looked at.
    const auto layout = [list] { QMetaObject::invokeMethod(list, "forceLayout"); };
    const auto itemAt = [list](int row) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
        return item;
    };
    layout();
    ASSERT_EQ(list->property("created").toInt(), 4);
    QQuickItem* first = itemAt(0);
    QQuickItem* third = itemAt(2);
    ASSERT_NE(first, nullptr);

    // Another row's value changes: every delegate stays, the changed one shows the new value.
    named(QStringLiteral("Luz"))->icon = QStringLiteral("bolt.fill");
    // The new name still sorts last, so no row moves.
    named(QStringLiteral("Renta"))->name = QStringLiteral("Renta casa");
    save();
    layout();
    EXPECT_EQ(list->property("created").toInt(), 4);
    EXPECT_EQ(itemAt(0), first);
    EXPECT_EQ(itemAt(2), third);
    EXPECT_EQ(itemAt(3)->property("name").toString(), QStringLiteral("Renta casa"));

    // An insertion creates one delegate; a removal destroys only its own.
    add(QStringLiteral("Bici"));
    save();
    layout();
    EXPECT_EQ(list->property("created").toInt(), 5);
    EXPECT_EQ(itemAt(0), first);
    // Bici went in at row 1 and pushed Luz from row 2 to 3, delegate and all; removing Agua below
    // brings it back to 2.
    EXPECT_EQ(itemAt(3), third);
    context().remove(named(QStringLiteral("Agua")));
    save();
    layout();
    EXPECT_EQ(list->property("created").toInt(), 5);
    EXPECT_EQ(itemAt(2), third);
}

TEST_F(LiveQueryTest, ANewDescriptorFiltersByRowsAndANewSortOrderResets)
{
    seedAToE();
    auto query = makeQuery();
    QAbstractItemModelTester tester(query.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelLog log(*query);

    auto narrower = expensesByName();
    narrower.predicate = [](const TransactionCategory& c) { return c.name != QLatin1String("B") && c.name != QLatin1String("E"); };
    query->setDescriptor(narrower);
    // The signals are there without a save. E goes first, from the end, so B is still at row 1;
    // with C and D between them, the two cannot share one signal.
    EXPECT_EQ(log.events, (QStringList { QStringLiteral("remove 4-4"), QStringLiteral("remove 1-1") }));

    log.events.clear();
    auto reversed = narrower;
    reversed.sortBy = { SortDescriptor<TransactionCategory>::by(&TransactionCategory::name, SortOrder::reverse) };
    query->setDescriptor(reversed);
    // Another sort order gives one reset instead of a series of moves, even though the same three
    // records stay.
    EXPECT_EQ(log.events, QStringList { QStringLiteral("reset") });
    const auto fresh = context().fetch(reversed);
    ASSERT_EQ(query->count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(query->at(row), fresh.at(row));
    // A, C and D are left, so in reverse D comes first.
    EXPECT_EQ(query->data(query->index(0), Qt::UserRole + 1).toString(), QStringLiteral("D"));
}

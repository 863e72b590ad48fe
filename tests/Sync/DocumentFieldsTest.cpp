#include <gtest/gtest.h>

#include <QFile>

#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/FinanceSyncManager.h"
#include "Sync/SyncPayload.h"
#include "Sync/SyncPayloadStore.h"

// The documents written for a store that fills every field each record has in them: texts
// long, empty and escaped, numbers at the edges of their written form, dates of Mexico City's
// days, optionals present, empty and absent. The committed files are what the writers gave.
namespace {

class DocumentFieldsTest : public ::testing::Test {
protected:
    std::unique_ptr<ModelContainer> open(const QString& name)
    {
        StoreError error;
        auto c = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { name, home.path() + QLatin1Char('/') + name }, &error);
        EXPECT_TRUE(c) << error.toString().toStdString();
        return c;
    }

    // A fresh store holding the records of the backup file at `fixture`.
    std::unique_ptr<ModelContainer> restored(const char* fixture, const QString& name)
    {
        auto c = open(name);
        QString error;
        const QString path = testing_support::fixturePath(QString::fromLatin1(fixture));
        EXPECT_TRUE(SyncPayloadStore::restoreBackupFile(path, c->mainContext(), nullptr, &error)) << fixture << ": " << error.toStdString();
        return c;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    static QByteArray fixture(const char* name) { return bytesOf(testing_support::fixturePath(QString::fromLatin1(name))); }

    QByteArray exported(ModelContext& context)
    {
        const auto path = FinanceBackupManager::exportData(context, BackupPeriodOption::all);
        EXPECT_TRUE(path);
        return path ? bytesOf(*path) : QByteArray();
    }

    testing_support::TempHome home;
    testing_support::PinnedClock clock;
};

// Every stored value of every record of type T, by record id: the records of two stores
// compare equal when each field and each link holds the same.
template<class T>
QMap<QString, QList<StoreValue>> storedValues(ModelContext& context)
{
    QMap<QString, QList<StoreValue>> out;
    const EntityDescriptor& entity = T::entityDescriptor();
    for (T* record : context.fetch<T>()) {
        QList<StoreValue> values;
        for (const FieldDescriptor& f : entity.fields)
            values.append(f.read(*record));
        for (const auto& link : entity.links) {
            const PersistentModel* target = link->access(*record).targetBase();
            values.append(target ? StoreValue(target->entity().fields[target->entity().idFieldIndex()].read(*target)) : StoreValue());
        }
        out.insert(record->id.get().toString(), values);
    }
    return out;
}

template<class... T>
void expectSameRecords(ModelContext& a, ModelContext& b)
{
    (
        [&] {
            const auto left = storedValues<T>(a);
            EXPECT_FALSE(left.isEmpty()) << qPrintable(T::entityDescriptor().name);
            EXPECT_TRUE(left == storedValues<T>(b)) << qPrintable(T::entityDescriptor().name);
        }(),
        ...);
}

} // namespace

TEST_F(DocumentFieldsTest, TheEveryFieldStoreWritesTheCommittedBackupAndSnapshot)
{
    auto container = restored("every-field/store.json", QStringLiteral("Cofrelo.sqlite"));
    ModelContext& context = container->mainContext();
    EXPECT_EQ(exported(context), fixture("every-field/backup.json"));

    WidgetCenter widgets;
    const AppSettings settings;
    FinanceSyncManager sync(nullptr, widgets, settings);
    sync.setModelContext(&context);
    const std::optional<QByteArray> snapshot = sync.buildPayloadData();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(*snapshot, fixture("every-field/snapshot.json"));
}

// The committed backup restores into records equal field by field to those it was written
// from, and writes itself again.
TEST_F(DocumentFieldsTest, TheCommittedBackupReadsBackIntoTheSameRecords)
{
    auto original = restored("every-field/store.json", QStringLiteral("Original.sqlite"));
    auto back = restored("every-field/backup.json", QStringLiteral("Back.sqlite"));
    expectSameRecords<FinanceAccount, TransactionCategory, FinanceTransaction, FinanceObjective, ObjectiveProgressEntry, Budget,
        VariableRecurringExpense>(original->mainContext(), back->mainContext());
    EXPECT_EQ(exported(back->mainContext()), fixture("every-field/backup.json"));
}

// Every stored field goes into the documents under its own name and every link they write as
// its target's id ("<link>Id"), except what a record's description keeps in the store only
// and the links to the record a document nests it in; a document holds no other key but its
// nested lists. A field left out by mistake would be lost in every backup.
TEST(DocumentFields, EveryStoredFieldHasItsDocumentKey)
{
    const auto keysOf = [](auto fields) {
        QStringList out;
        for (const auto& f : fields)
            out.append(QString::fromLatin1(f.key, qsizetype(f.keyLength)));
        return out;
    };
    const struct {
        const EntityDescriptor& entity;
        QStringList keys;
        QStringList storeOnly;
        QStringList nested;
    } cases[] = {
        { FinanceAccount::entityDescriptor(), keysOf(AccountDTO::fields()), {}, {} },
        { TransactionCategory::entityDescriptor(), keysOf(CategoryDTO::fields()), {}, {} },
        { FinanceTransaction::entityDescriptor(), keysOf(TransactionDTO::fields()), {}, {} },
        { ObjectiveProgressEntry::entityDescriptor(), keysOf(ObjectiveProgressEntryDTO::fields()), { "objective" }, {} },
        { FinanceObjective::entityDescriptor(), keysOf(ObjectiveDTO::fields()), {}, { "entries" } },
        { Budget::entityDescriptor(), keysOf(BudgetDTO::fields()), {}, {} },
        { VariableRecurringExpense::entityDescriptor(), keysOf(VariableExpenseDTO::fields()), {}, {} },
        { AIChatMessage::entityDescriptor(), keysOf(AIChatMessageDTO::fields()),
            { "referencedTransactionIdsString", "referencedObjectiveIdsString", "debugPrompt", "debugSystemPrompt", "debugContext", "session" }, {} },
        { AIChatSession::entityDescriptor(), keysOf(AIChatSessionDTO::fields()), {}, { "messages" } },
    };
    for (const auto& c : cases) {
        QStringList expected = c.nested;
        for (const FieldDescriptor& f : c.entity.fields)
            if (!c.storeOnly.contains(f.name))
                expected.append(f.name);
        for (const auto& link : c.entity.links)
            if (!c.storeOnly.contains(link->name))
                expected.append(link->name + QStringLiteral("Id"));
        QStringList keys = c.keys;
        keys.sort();
        expected.sort();
        EXPECT_EQ(keys, expected) << qPrintable(c.entity.name);
    }
}

#include <gtest/gtest.h>

#include <QFile>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/FinanceSyncManager.h"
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
        EXPECT_TRUE(SyncPayloadStore::restoreBackupFile(testing_support::fixturePath(QString::fromLatin1(fixture)), c->mainContext(), nullptr, &error))
            << fixture << ": " << error.toStdString();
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
        const auto path = FinanceBackupManager::shared().exportData(context, BackupPeriodOption::all);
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

    FinanceSyncManager sync(nullptr);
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

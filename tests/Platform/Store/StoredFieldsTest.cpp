/*
 * Saves two transactions, leaves later changes unsaved, and reads two named fields back from the
 * store rather than from the objects in memory. The same lambda reads through the main context and
 * through a second one made by the container, before and after the next save, so a difference
 * comes from what was saved. A last read passes a name that is no field and expects a failure with
 * its error set.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreConnection.h"

namespace {

// The hash is optional so that a null in the store stays distinct from an empty string.
struct StoredFieldsRow {
    qint64 key = 0;
    std::optional<QString> hash;
    double amount = 0;
    bool operator==(const StoredFieldsRow&) const = default;
};

// Reading named fields gives what the file holds, in key order, on any context of the file,
// and leaves out what no save wrote.
TEST(StoredFieldsTest, NamedFieldsOfTheSavedRowsInKeyOrder)
{
    QTemporaryDir dir;
    ModelConfiguration config;
    config.filePath = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
    ASSERT_TRUE(container);
    ModelContext& main = container->mainContext();
    auto* first = main.insert(new FinanceTransaction(QStringLiteral("a"), -20, Date(0), TransactionType::expense));
    first->importHash = QStringLiteral("abc");
    main.insert(new FinanceTransaction(QStringLiteral("b"), 7.5, Date(0), TransactionType::income));
    ASSERT_TRUE(main.save());
    // The 99 and the third row stay in memory until the save further down, so the reads before it
    // must still give -20 and two rows.
    first->totalAmount = 99;
    main.insert(new FinanceTransaction(QStringLiteral("c"), 1, Date(0), TransactionType::income))->importHash = QStringLiteral("new");

    // An empty optional stands for a failed read, so a refusal cannot pass for a list without
    // rows.
    const auto read = [](ModelContext& context, const QStringList& fields, StoreError* error = nullptr) {
        QList<StoredFieldsRow> rows;
        const bool ok = context.readStoredFields(
            FinanceTransaction::entityDescriptor(), fields,
            [&rows](const StoreRowReader& row) {
                // Columns come in the order of the names asked for: 0 is importHash, 1 is
                // totalAmount.
                rows.append({ row.key(),
                    row.kind(0) == StoreRowReader::Kind::null ? std::nullopt : std::optional(QString::fromUtf8(row.bytes(0))),
                    row.real(1) });
            },
            error);
        return ok ? std::optional(rows) : std::nullopt;
    };
    const QList<StoredFieldsRow> saved { { 1, QStringLiteral("abc"), -20 }, { 2, std::nullopt, 7.5 } };
    const QStringList fields { QStringLiteral("importHash"), QStringLiteral("totalAmount") };
    EXPECT_EQ(read(main, fields), saved) << "unsaved changes are not read";
    auto other = container->makeContext();
    EXPECT_EQ(read(*other, fields), saved);

    ASSERT_TRUE(main.save());
    const QList<StoredFieldsRow> after { { 1, QStringLiteral("abc"), 99 }, { 2, std::nullopt, 7.5 }, { 3, QStringLiteral("new"), 1 } };
    EXPECT_EQ(read(*other, fields), after);

    // A name that is no stored field is refused, not spliced into the query.
    StoreError error;
    EXPECT_EQ(read(*other, { QStringLiteral("importHash\" FROM sqlite_master --"), QStringLiteral("totalAmount") }, &error), std::nullopt);
    EXPECT_FALSE(error.isNull());
}

} // namespace

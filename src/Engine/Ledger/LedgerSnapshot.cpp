#include "Engine/Ledger/LedgerSnapshot.h"

#include <algorithm>
#include <optional>

#include "Engine/Ledger/LedgerSnapshotReader.h"
#include "Engine/Ledger/LedgerSummingRead.h"

#include "Platform/Log.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/SqlStatement.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Store/StoreValue.h"

const QStringList& LedgerSnapshot::skippedMovementFields()
{
    static const QStringList fields { QStringLiteral("originalAmount"), QStringLiteral("exchangeRateUsed"), QStringLiteral("fxFee"),
        QStringLiteral("hasReminders"), QStringLiteral("ticketID"), QStringLiteral("ticketStoreName"), QStringLiteral("isAutomated"),
        QStringLiteral("linkedCashbackTransactionId"), QStringLiteral("generatesCashback"), QStringLiteral("importHash"),
        QStringLiteral("importSource"), QStringLiteral("importBatchID"), QStringLiteral("externalTransactionID"),
        QStringLiteral("rawCardName"), QStringLiteral("rawMerchantName"), QStringLiteral("loanAccountId") };
    return fields;
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::read(const QString& filePath, FileAccess access)
{
    return readWith(filePath, &readAll, access);
}

void LedgerSnapshot::readAllButMovements(Reader& reader, LedgerSnapshot& out)
{
    reader.read(TransactionCategory::entityDescriptor());
    for (PersistentModel* m : reader.read(FinanceAccount::entityDescriptor()).rows)
        out.m_accounts.append(static_cast<FinanceAccount*>(m));
    for (PersistentModel* m : reader.read(VariableRecurringExpense::entityDescriptor()).rows)
        out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
    for (PersistentModel* m : reader.read(Budget::entityDescriptor()).rows)
        out.m_budgets.append(static_cast<Budget*>(m));
}

void LedgerSnapshot::readAll(Reader& reader, LedgerSnapshot& out)
{
    readAllButMovements(reader, out);
    for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields()).rows)
        out.m_transactions.append(static_cast<FinanceTransaction*>(m));
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSummingSettled(const QString& filePath, Date before, FileAccess access)
{
    return readSumming(filePath, before, false, std::nullopt, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSummingForBalances(const QString& filePath, Date before, FileAccess access)
{
    return readSumming(filePath, before, true, std::nullopt, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSummingSettledAndCards(const QString& filePath, Date before, Date cardsBefore,
    FileAccess access)
{
    return readSumming(filePath, before, false, std::min(before, cardsBefore), access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSumming(const QString& filePath, Date before, bool cardsAndLoansToo,
    std::optional<Date> cardsBefore, FileAccess access)
{
    return readWith(filePath, [before, cardsAndLoansToo, cardsBefore](Reader& reader, LedgerSnapshot& out) {
        SummingRead(reader, out, before, cardsAndLoansToo, cardsBefore).run();
    }, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readMovementsWhere(const QString& filePath, const QString& where,
    const std::function<void(store::SqlStatement&)>& bind, FileAccess access)
{
    return readWith(filePath, [&](Reader& reader, LedgerSnapshot& out) {
        readAllButMovements(reader, out);
        SnapshotRows::ReadQuery query;
        query.where = where;
        query.bind = bind;
        for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields(), query).rows)
            out.m_transactions.append(static_cast<FinanceTransaction*>(m));
    }, access);
}

namespace {

// Binds `id` as the store writes it (upper-case text) to ?1, or NULL.
std::function<void(store::SqlStatement&)> bindingId(const std::optional<QUuid>& id)
{
    const StoreValue stored = id ? store::Codec<QUuid>::encode(*id) : StoreValue {};
    const QByteArray text = std::holds_alternative<QString>(stored) ? std::get<QString>(stored).toUtf8() : QByteArray();
    return [text](store::SqlStatement& statement) {
        if (text.isEmpty())
            statement.bindNull(1);
        else
            statement.bindText(1, text);
    };
}

} // namespace

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSeries(const QString& filePath, const std::optional<QUuid>& id, FileAccess access)
{
    return readMovementsWhere(filePath, QStringLiteral("COALESCE(\"isFixed\" = 1 OR \"installments\" > 1 OR UPPER(\"id\") = ?1, 0)"), bindingId(id), access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readAccount(const QString& filePath, const QUuid& account, FileAccess access)
{
    // From or to the account (by its id, or by its row key alone), and what the engine's
    // occurrence and parent tables take from every account: the series, the instalment
    // purchases and the occurrences.
    const QString ofAccount = QStringLiteral(
        "UPPER(\"%1\") = ?1 OR (\"%1\" IS NULL AND \"_%1_pk\" IN (SELECT \"_pk\" FROM \"FinanceAccount\" WHERE UPPER(\"id\") = ?1))");
    return readMovementsWhere(filePath,
        QStringLiteral("COALESCE(%1 OR %2 OR \"isFixed\" = 1 OR \"installments\" > 1 OR \"isConfirmedOccurrence\" = 1"
                       " OR \"parentTransactionID\" IS NOT NULL, 0)")
            .arg(ofAccount.arg(QStringLiteral("account")), ofAccount.arg(QStringLiteral("destinationAccount"))),
        bindingId(account), access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readMonthsFrom(const QString& filePath, Date from, FileAccess access)
{
    // Every movement but the plain one-offs dated before `from` that nothing names.
    return readWith(filePath, [from](Reader& reader, LedgerSnapshot& out) {
        readAllButMovements(reader, out);
        for (PersistentModel* m : reader.readMovements(reader.unsummed(from).keys).rows)
            out.m_transactions.append(static_cast<FinanceTransaction*>(m));
    }, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readObjectives(const QString& filePath)
{
    return readWith(filePath, [](Reader& reader, LedgerSnapshot& out) {
        for (PersistentModel* m : reader.read(FinanceObjective::entityDescriptor()).rows)
            out.m_objectives.append(static_cast<FinanceObjective*>(m));
        reader.read(ObjectiveProgressEntry::entityDescriptor());
    });
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readWith(const QString& filePath,
    const std::function<void(Reader&, LedgerSnapshot&)>& tables, FileAccess access)
{
    std::unique_ptr<LedgerSnapshot> out(new LedgerSnapshot());
    // Reads the file; false, with nothing read, when `orMake` and it lacks the indexes.
    const auto readFile = [&](bool orMake) {
        // Used by this thread alone. Pages are copied unless asked mapped: a pass over every row
        // of a mapped file keeps the whole file in the process's resident memory.
        const std::unique_ptr<store::SqlDatabase> opened = store::SqlDatabase::openForReading(filePath);
        store::SqlDatabase& db = *opened;
        // A mapped read takes its pages from the map: a small cache of copies is enough.
        if (access == FileAccess::mapped)
            db.execute("PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -256");
        // One read transaction: every table as of the same moment.
        store::SqlReadTransaction snapshot(db);
        Reader reader(db, *out);
        if (orMake && reader.lacksMovementIndexes())
            return false;
        tables(reader, *out);
        reader.roundConverted();
        return true;
    };
    try {
        // A file no writer of today has opened lacks the indexes the reads go through: the first
        // reader makes them, once its own read has ended, and reads the file again.
        if (!readFile(true)) {
            // Without them each pass walks every row: through copied pages, or the whole file
            // would stay resident.
            if (!makeMovementIndexes(filePath))
                access = FileAccess::copied;
            readFile(false);
        }
    } catch (const std::exception& e) {
        qCWarning(lcCore) << "the store could not be read directly:" << e.what();
        return nullptr;
    }
    return out;
}

bool LedgerSnapshot::makeMovementIndexes(const QString& filePath)
{
    try {
        StoreConnection connection(filePath, false);
        connection.makeMissingIndexes(FinanceContainerProvider::schema());
        return true;
    } catch (const std::exception& e) {
        // A file this process may not write (or held by a writer past the wait) is read as it is.
        qCWarning(lcCore) << "the store's indexes could not be made:" << e.what();
        return false;
    }
}

LedgerSnapshot::~LedgerSnapshot()
{
    // Link targets go first: their lists let go of the records linking to them, so that
    // those have nothing left to unlink.
    for (auto& record : m_records)
        record.reset();
}

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "Platform/Date.h"

class Budget;
namespace store {
class SqlStatement;
}
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class PersistentModel;
class VariableRecurringExpense;

// What a one-shot reader (a widget entry, an inquiry) takes from the store file in one read
// transaction of its own read-only connection: the accounts, categories, budgets and variable
// recurring expenses whole, and the movements with every field the engine, the account choice
// and the next commitment's currency read (import, ticket, reminder and foreign-amount
// bookkeeping but the entered currency is left at its default). The records stand outside
// any model context, linked to each other as in the store, and live as long as the snapshot.
// Lists keep the store's order. Read-only: nothing is ever written back.
class LedgerSnapshot {
public:
    // How a read takes the file's pages: copied (the process keeps only what it reads into
    // records) or mapped (faster, but every page a pass walks stays in the process's resident
    // memory while the read lasts).
    enum class FileAccess { copied, mapped };
    // Empty when the file cannot be read as a store of this schema (the caller then reads
    // through a model context).
    static std::unique_ptr<LedgerSnapshot> read(const QString& filePath, FileAccess access = FileAccess::copied);
    // As read(), but the settled movements dated before `before` between accounts that are
    // neither cards nor loans come summed: one movement for each set of equal fields (but
    // ids, titles, amounts and dates), the first of them in its place in the list, standing
    // for them all with their amounts summed, dated at the latest of them. The engine's
    // balances, debts and month figures from `before` on come out as from read(). A file
    // without the store's indexes of movements (that the read could not make) is summed the
    // same, walking the whole table once a pass.
    static std::unique_ptr<LedgerSnapshot> readSummingSettled(const QString& filePath, Date before, FileAccess access = FileAccess::copied);
    // As readSummingSettled(), but the settled movements from or to cards and loans come summed
    // too: only the figures that add up every one-off movement dated before `before` whatever
    // its day (every account's balance, a card's debt up to a month from `before` on) come
    // out as from read(); a card's cycles do not. A summed movement stands for movements
    // of equal accounts and type only.
    static std::unique_ptr<LedgerSnapshot> readSummingForBalances(const QString& filePath, Date before, FileAccess access = FileAccess::copied);
    // As readSummingSettled(), but the plain movements from or to cards dated before
    // `cardsBefore` (no later than `before`) come summed too, each set between two consecutive
    // dates of the plans and series of the card it comes from (a movement on such a date is
    // read whole). A card's statements, debts and payments from `before` on come out as from
    // read() as long as no movement dated before `cardsBefore` falls in one of them but as a
    // past charge or payment: a few months between the two dates hold every cycle's reach.
    static std::unique_ptr<LedgerSnapshot> readSummingSettledAndCards(const QString& filePath, Date before, Date cardsBefore,
        FileAccess access = FileAccess::copied);
    // The accounts, budgets and variable expenses whole, and of the movements only the series and
    // instalment purchases and the one with `id` (when given).
    static std::unique_ptr<LedgerSnapshot> readSeries(const QString& filePath, const std::optional<QUuid>& id,
        FileAccess access = FileAccess::copied);
    // The accounts, budgets and variable expenses whole, and of the movements those from or to
    // `account` and every series, instalment purchase and occurrence: what the engine's figures
    // of that one card or account read.
    static std::unique_ptr<LedgerSnapshot> readAccount(const QString& filePath, const QUuid& account, FileAccess access = FileAccess::copied);
    // As read(), but without the plain one-off movements dated before `from` that no other
    // movement names: what the month figures (projections, spending) from `from` on read,
    // but no balance.
    static std::unique_ptr<LedgerSnapshot> readMonthsFrom(const QString& filePath, Date from, FileAccess access = FileAccess::copied);
    // Only the savings objectives and their contributions.
    static std::unique_ptr<LedgerSnapshot> readObjectives(const QString& filePath);
    ~LedgerSnapshot();
    LedgerSnapshot(const LedgerSnapshot&) = delete;
    LedgerSnapshot& operator=(const LedgerSnapshot&) = delete;

    const QList<FinanceAccount*>& accounts() const { return m_accounts; }
    const QList<FinanceTransaction*>& transactions() const { return m_transactions; }
    const QList<VariableRecurringExpense*>& variableExpenses() const { return m_variableExpenses; }
    const QList<Budget*>& budgets() const { return m_budgets; }
    const QList<FinanceObjective*>& objectives() const { return m_objectives; }

    // How many stored movements each summed movement stands for (none but after
    // readSummingSettled()).
    const QHash<const FinanceTransaction*, qint64>& summedCounts() const { return m_summedCounts; }

    // Movement fields no widget figure depends on, not read.
    static const QStringList& skippedMovementFields();

private:
    LedgerSnapshot() = default;
    class Reader;
    class SummedSets;
    class CardRuns;
    class SummingRead;
    static void readAll(Reader& reader, LedgerSnapshot& out);
    // `cardsBefore`: as readSummingSettledAndCards() (cardsAndLoansToo false only).
    static std::unique_ptr<LedgerSnapshot> readSumming(const QString& filePath, Date before, bool cardsAndLoansToo,
        std::optional<Date> cardsBefore, FileAccess access);
    // The categories, accounts, variable expenses and budgets.
    static void readAllButMovements(Reader& reader, LedgerSnapshot& out);
    // The movements matching the SQL condition `where`, its parameters bound by `bind`.
    static std::unique_ptr<LedgerSnapshot> readMovementsWhere(const QString& filePath, const QString& where,
        const std::function<void(store::SqlStatement&)>& bind, FileAccess access);
    // Under the store's write lock, makes the indexes and sums a file written before them lacks;
    // false when the file cannot be written.
    static bool makeMovementIndexes(const QString& filePath);
    static std::unique_ptr<LedgerSnapshot> readWith(const QString& filePath,
        const std::function<void(Reader&, LedgerSnapshot&)>& tables, FileAccess access = FileAccess::copied);
    QList<FinanceAccount*> m_accounts;
    QList<FinanceTransaction*> m_transactions;
    QList<VariableRecurringExpense*> m_variableExpenses;
    QList<Budget*> m_budgets;
    QList<FinanceObjective*> m_objectives;
    QHash<const FinanceTransaction*, qint64> m_summedCounts;
    struct BlockDeleter {
        size_t alignment = alignof(std::max_align_t);
        void operator()(std::byte* block) const { ::operator delete(static_cast<void*>(block), std::align_val_t { alignment }); }
    };
    // Storage of the records, freed after every record in it was destroyed.
    std::vector<std::unique_ptr<std::byte, BlockDeleter>> m_blocks;
    // Every record, in the order they go: link targets before the records linking to them.
    std::vector<std::unique_ptr<PersistentModel, void (*)(PersistentModel*)>> m_records;
};

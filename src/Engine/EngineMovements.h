#pragma once

#include <memory>
#include <vector>

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include "Engine/EngineAddressTable.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Engine/MovementRows.h"
#include "Models/VirtualTransaction.h"

class FinanceAccount;
class FinanceTransaction;

// The movements as every walk reads them: their series, their effective accounts, their rows
// and the rows grouped by account.
class EngineMovements {
public:
    using MovementRow = EngineState::MovementRow;
    using MovementRows = EngineState::MovementRows;
    using AccountMovements = EngineState::AccountMovements;

    // A movement waiting for its account or category to be reviewed: it counts nowhere, in no
    // balance, opening figure or projection, until it is reviewed.
    static bool waitsForReview(const FinanceTransaction* transaction);
    static ParentMap buildParentMap(const TransactionList& transactions);
    // The parent map limited to the movements some child names: for look-ups by a child's
    // parent id (the effective accounts, balances, debts) it answers as the full map does.
    static ParentMap referencedParentMap(const TransactionList& transactions);

    // Effective accounts: the movement's own, else its parent's (one level).
    static FinanceAccount* effectiveAccount(FinanceTransaction* transaction, const TransactionList& allTransactions);
    static FinanceAccount* effectiveDestinationAccount(FinanceTransaction* transaction, const TransactionList& allTransactions);
    // The movement's own accounts, else its parent's (looked up in the parent map).
    struct EffectiveAccounts {
        FinanceAccount* origin = nullptr;
        FinanceAccount* destination = nullptr;
    };
    static EffectiveAccounts effectiveAccounts(const FinanceTransaction* transaction, const ParentMap& parents);
    // The same with the movement's series already looked up (none for a movement of its own).
    static EffectiveAccounts effectiveAccounts(const FinanceTransaction* transaction, const FinanceTransaction* parent);

    // The row of a movement, for the kept index.
    static MovementRow rowOf(FinanceTransaction* transaction, const FinanceTransaction* parent);
    // The rows of the movements whose effective origin or destination is `account`, in list order.
    static std::vector<MovementRow> movementRows(const TransactionList& transactions, const ParentMap& parents, const FinanceAccount* account);
    // The movements of the rows, in their order.
    static TransactionList movementsOf(const MovementRows& rows);
    static AccountMovements groupByAccount(const TransactionList& transactions, const ParentMap& parents);
    // Account id -> the movements whose own origin or destination is that account, in list order.
    static QHash<QUuid, TransactionList> directTransactionsByAccount(const TransactionList& transactions);
    // Stable by date, as std::stable_sort by date orders them; each date is read once.
    static void sortByDate(QList<VirtualTransaction>& list);

    // The cards movements name as their own origin or destination: the first record of each
    // id, in the order the movements name them. Each account record is looked at once.
    class NamedCards {
    public:
        // Notes a movement's own origin or destination.
        void note(FinanceAccount* account)
        {
            // A record seen before adds nothing: its type and id are what they were then.
            if (account && !m_seen.find(account))
                noteFirstSight(account);
        }
        QList<FinanceAccount*> take() { return std::move(m_cards); }

    private:
        void noteFirstSight(FinanceAccount* account);
        EngineAddressTable<bool> m_seen;
        QSet<QUuid> m_ids;
        QList<FinanceAccount*> m_cards;
    };
    // Groups the movements' rows by account: note() each movement in list order, then
    // finish() once their series are known. Each row is made once, in its account's place.
    class MovementGrouping {
    public:
        explicit MovementGrouping(qsizetype movements);
        ~MovementGrouping();
        MovementGrouping(const MovementGrouping&) = delete;
        MovementGrouping& operator=(const MovementGrouping&) = delete;
        // Defined in EngineMovementGrouping.h.
        inline void note(FinanceTransaction* transaction);
        // `movements` are the movements noted, in order; `parents` resolve the occurrences'
        // series; only the named cards' rows when `namedCardsOnly`.
        AccountMovements finish(const TransactionList& movements, const ParentMap& parents, bool namedCardsOnly);

    private:
        struct State;
        std::unique_ptr<State> m;
    };

private:
    // Defined inline where the rows are made.
    static inline MovementRow movementRow(FinanceTransaction* transaction, const FinanceTransaction* parent);
};

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QUuid>
#include <QtGlobal>

#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;

// The movements as the engine's balance and debt walks read them.
namespace EngineState {

// A movement as the balance and debt walks read it: its effective accounts and the fields
// every walk tests, taken once, so that a walk reads no record for a one-off movement.
struct MovementRow {
    FinanceTransaction* transaction = nullptr;
    FinanceAccount* origin = nullptr;
    FinanceAccount* destination = nullptr;
    Date date;
    double amount = 0;
    // What a transfer puts into its destination.
    double destinationAmount = 0;
    TransactionType type = TransactionType::expense;
    // Neither a series nor an instalment plan.
    bool oneOff = false;
    // Waits for an account or category review: no walk counts it.
    bool inReview = false;
    // A confirmed occurrence of an instalment plan.
    bool planOccurrence = false;
    bool countsImmediately = false;
};
// Rows held elsewhere, read in order: an account's rows in AccountMovements, or a list of
// rows that outlives the view (a view of a temporary list is not made).
class MovementRows {
public:
    MovementRows() = default;
    MovementRows(const MovementRow* first, qsizetype count) : m_begin(first), m_end(first + count) {}
    MovementRows(const std::vector<MovementRow>& rows) : m_begin(rows.data()), m_end(rows.data() + rows.size()) {}
    MovementRows(std::vector<MovementRow>&&) = delete;
    const MovementRow* begin() const { return m_begin; }
    const MovementRow* end() const { return m_end; }
    qsizetype size() const { return m_end - m_begin; }
    bool isEmpty() const { return m_begin == m_end; }

private:
    const MovementRow* m_begin = nullptr;
    const MovementRow* m_end = nullptr;
};
// What one row moves in a balance: `out` taken and `in` put in, in the walk's order. For a
// card's debt: what it adds to the charges and the credits, in `steps` additions.
struct BalanceEffect {
    double out = 0;
    double in = 0;
    bool takes = false;
    bool gives = false;
    bool inFirst = false;
    int steps = 0;
    bool operator==(const BalanceEffect&) const = default;
    void applyTo(double& running) const
    {
        if (gives && inFirst)
            running += in;
        if (takes)
            running -= out;
        if (gives && !inFirst)
            running += in;
    }
};

struct KeptWalks;
struct AccountMovements {
    AccountMovements() = default;
    AccountMovements(AccountMovements&&) = default;
    AccountMovements& operator=(AccountMovements&&) = default;
    // The ranges point into `rows`: not copied.
    AccountMovements(const AccountMovements&) = delete;
    AccountMovements& operator=(const AccountMovements&) = delete;
    // Every account's rows back to back: the rows of the movements whose effective origin
    // or destination is that account, in list order (a transfer's row is under both).
    // Empty when the rows are kept elsewhere (MovementIndexState).
    std::vector<MovementRow> rows;
    // Account id -> its rows.
    QHash<QUuid, MovementRows> ranges;
    // The cards some movement names as its own origin or destination, the first record of
    // each id, in the order the movements name them.
    QList<FinanceAccount*> namedCards;
    // From a kept state: what it keeps of these rows.
    KeptWalks* kept = nullptr;
    // The account's rows (none when no movement names it); valid while this is unchanged.
    MovementRows rowsOf(const QUuid& account) const
    {
        return ranges.value(account);
    }
};
// The movements among a month's candidates that its kept list does not place, with their places.
// Null when value-initialised ({}).
struct MonthOthers {
    const TransactionList* movements;
    const std::vector<quint64>* seqs;
};
// What one request reads of the movements, gathered in one pass over them:
// the confirmed occurrences, the parents, each account's movements and the movements that
// can fall in the month of `month` (series, instalment plans, one-off movements near it),
// in list order.
struct MovementIndex {
    ConfirmedOccurrenceMap confirmed;
    ParentMap parents;
    AccountMovements grouped;
    // The series and instalment plans, in list order.
    TransactionList spread;
    TransactionList monthCandidates;
    // The movements that can fall in the months of `candidateRange`, when one was given.
    TransactionList rangeCandidates;
    // From a kept state: per basis (cash, accrual), the movements that can fall in the month
    // on that basis, in list order; a subset of what monthCandidates would hold (empty then).
    std::optional<std::array<TransactionList, 2>> basisCandidates;
    // Their places in the kept index, in the same order (shared with the kept state).
    std::array<std::shared_ptr<const std::vector<quint64>>, 2> basisCandidateSeqs;
    const TransactionList& monthCandidatesOn(AccountingBasis basis) const
    {
        return basisCandidates ? (*basisCandidates)[basis == AccountingBasis::accrual ? 1 : 0] : monthCandidates;
    }
    // Null without a kept state.
    const std::vector<quint64>* monthCandidateSeqsOn(AccountingBasis basis) const
    {
        return basisCandidates ? basisCandidateSeqs[basis == AccountingBasis::accrual ? 1 : 0].get() : nullptr;
    }
    // From a kept state: of those, the ones a month's kept list leaves to place (all but the
    // one-offs of finite date), with their places; null without one.
    std::optional<std::array<TransactionList, 2>> basisOthers;
    std::array<std::vector<quint64>, 2> basisOtherSeqs;
    MonthOthers monthOthersOn(AccountingBasis basis) const
    {
        const size_t b = basis == AccountingBasis::accrual ? 1 : 0;
        return basisOthers ? MonthOthers { &(*basisOthers)[b], &basisOtherSeqs[b] } : MonthOthers {};
    }
};
} // namespace EngineState

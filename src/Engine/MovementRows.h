#pragma once

#include <vector>

#include <QtGlobal>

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
    MovementRows(const MovementRow* first, qsizetype count) : m_begin(first), m_end(first + count) { }
    MovementRows(const std::vector<MovementRow>& rows) : m_begin(rows.data()), m_end(rows.data() + rows.size()) { }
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

} // namespace EngineState

#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QUuid>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Engine/MovementRows.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class MovementIndexState;
class VariableRecurringExpense;

// The occurrences a month or a range of days holds: every movement, series occurrence,
// instalment, card payment and variable estimate placed on its day in either basis, and the
// ones of them that wait for a confirmation.
class FinanceProjections {
public:
    using Env = EngineState::Env;
    using AccountMovements = EngineState::AccountMovements;
    using MovementIndex = EngineState::MovementIndex;
    using MovementRows = EngineState::MovementRows;
    using MonthOthers = EngineState::MonthOthers;

    // The accrual basis' occurrence of each one-off movement of `oneOffs` (neither a series nor
    // a plan) whose day is before `before`, as a month's projection places it: the movement on
    // its own day, none for one waiting for its review or confirmed away in `confirmed`. A long
    // history read without walking its months.
    static QList<VirtualTransaction> oneOffOccurrencesBefore(const TransactionList& oneOffs, Date before, const ConfirmedOccurrenceMap& confirmed);
    static QList<VirtualTransaction> generateProjections(const TransactionList& transactions, const DateRange& dateRange,
        const QList<VariableRecurringExpense*>& variableExpenses = {}, bool includeVariableEstimates = true,
        AccountingBasis basis = AccountingBasis::cash);
    static QList<VirtualTransaction> generateProjections(const TransactionList& transactions, Date month,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
        const ConfirmedOccurrenceMap* precalculatedConfirmed, const CardDebtMap* precalculatedDebts);
    // This month's occurrences of every account, in either basis, that wait for a confirmation
    // and fall due by the end of today (in `cal`), after the earlier instalments still waiting
    // (earlierInstalmentsAwaiting()), oldest first: what the bell and the pending widget list.
    static QList<VirtualTransaction> pendingConfirmations(const TransactionList& transactions, Date now, const Calendar& cal);
    // Those of the occurrences a projection of the month of `now` placed on the accrual basis.
    static QList<VirtualTransaction> dueConfirmations(const QList<VirtualTransaction>& monthOccurrences, Date now, const Calendar& cal);
    // The instalments of plans that fell before the month of the operation's now and still wait
    // for their confirmation, oldest first: owed all the same, they wait until confirmed, and
    // pendingConfirmations() lists them before the month's. `spread`, when given, holds the
    // series and plans among `transactions` (MovementIndex::spread): only those are looked at.
    static QList<VirtualTransaction> earlierInstalmentsAwaiting(const Env& env, const TransactionList& transactions,
        const ConfirmedOccurrenceMap& confirmed, const TransactionList* spread = nullptr);
    static double adjustedVariableAmount(VariableRecurringExpense* item, const QList<VirtualTransaction>& realTransactions);
    // Whether the entry counts as spending of a variable estimate of the category and type.
    static bool countsTowardEstimate(const VirtualTransaction& v, const QUuid& category, TransactionType type);
    // Whether a month's list on the cash basis leaves the entry out: a card's own income or expense.
    static bool leavesCashList(const VirtualTransaction& v);
    // Whether the entry is a payment into a card from money at hand (cash, debit, a digital
    // account, or no account: a statement's expected payment): on the cash basis it is money
    // leaving the person's accounts, counted as an expense by every reader.
    static bool paysCardFromCash(const VirtualTransaction& v);

    // `cardRowsOnly`: `grouped` holds only the named cards' rows (all that card debts read).
    // `state`, when given and usable, is brought up to date and read instead of every movement.
    static MovementIndex indexMovements(const Env& env, const TransactionList& transactions, Date month, bool cardRowsOnly = false,
        const std::optional<DateRange>& candidateRange = std::nullopt, MovementIndexState* state = nullptr);
    // `grouped`, when given, is EngineMovements::groupByAccount(transactions, parents).
    static CardDebtMap buildCardDebts(const Env& env, const TransactionList& transactions, const ConfirmedOccurrenceMap& confirmed,
        const ParentMap& parents, const AccountMovements* grouped = nullptr);
    // `candidates`, when given, are the movements of `transactions` to place, in list order: a
    // subset holding every movement that can fall in the month. `grouped`, when given, is the
    // grouping of `transactions`: a card's movements are read from it. `candidateSeqs`, when
    // given with a kept grouping, are the candidates' places in its index (MovementIndex::
    // monthCandidateSeqsOn() for this month): the month's list is kept and patched.
    static QList<VirtualTransaction> projectMonth(const Env& env, const TransactionList& transactions, Date month,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
        const ConfirmedOccurrenceMap& confirmed, CardDebtMap debts, const TransactionList* candidates = nullptr,
        const AccountMovements* grouped = nullptr, const std::vector<quint64>* candidateSeqs = nullptr, MonthOthers others = {});
    // The months of the range, each with the card debts as they stand now, keeping the
    // entries whose day lies in the range. `candidates`, when given, are the movements that can
    // fall in the range's months, as MovementIndex::rangeCandidates holds them.
    static QList<VirtualTransaction> projectRange(const Env& env, const TransactionList& transactions, const DateRange& dateRange,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
        const ConfirmedOccurrenceMap& confirmed, const CardDebtMap& debts, const TransactionList* candidates = nullptr,
        const AccountMovements* grouped = nullptr);

    // The dates of the one-off movements that can be placed in a month from `monthStart` to
    // `nextMonthStart`: a movement's effective date lies at most two months before its date
    // and seven after it (a card statement's payment day).
    class OneOffWindow {
    public:
        OneOffWindow(Date monthStart, Date nextMonthStart)
            : m_from(monthStart.addingTimeInterval(-220 * 86400.0))
            , m_before(nextMonthStart.addingTimeInterval(62 * 86400.0))
        {
        }
        bool holds(Date date) const { return date < m_before && !(date < m_from); }
        // The dates held: from `from()` to before `before()`.
        Date from() const { return m_from; }
        Date before() const { return m_before; }

    private:
        Date m_from;
        Date m_before;
    };

private:
    // The index from `state` (MovementIndexState.cpp); false when the state cannot be read.
    static bool indexFromState(const Env& env, MovementIndexState& state, const TransactionList& transactions, Date month,
        const std::optional<DateRange>& candidateRange, MovementIndex& index);
};

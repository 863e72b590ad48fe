#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QList>
#include <QUuid>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/EngineMovements.h"
#include "Engine/KeptWalks.h"
#include "Models/FinanceTransaction.h"

// One month's projected entries on one basis: the candidates' instalments, one-off movements
// and series occurrences placed on their effective dates, the month's variable estimates, and
// the list ordered by date (merged with the month's kept list when there is one). Made, run
// once and dropped.
class MonthProjection {
public:
    struct Request {
        const TransactionList& transactions;
        Date month;
        const QList<VariableRecurringExpense*>& variableExpenses;
        bool includeVariableEstimates = true;
        AccountingBasis basis = AccountingBasis::cash;
        const ConfirmedOccurrenceMap& confirmed;
        CardDebtMap debts;
        const TransactionList* candidates = nullptr;
        const EngineState::AccountMovements* grouped = nullptr;
        const std::vector<quint64>* candidateSeqs = nullptr;
        EngineState::MonthOthers others {};
    };
    MonthProjection(const EngineState::Env& env, Request request);
    MonthProjection(const MonthProjection&) = delete;
    MonthProjection& operator=(const MonthProjection&) = delete;

    QList<VirtualTransaction> run();

private:
    using Env = EngineState::Env;
    using KeptWalks = EngineState::KeptWalks;
    using KeptMonth = EngineState::KeptMonth;
    using KeptMonthEntry = EngineState::KeptMonthEntry;
    using KeptPlacement = EngineState::KeptPlacement;
    using MovementRow = EngineState::MovementRow;

    // The steps, in order.
    void noteEstimatedCategories();
    void chooseMonthList();
    void placeCandidates();
    void finishMonthList();
    void placeEstimates();
    QList<VirtualTransaction> ordered();

    bool inTarget(Date d) const { return m_monthStart <= d && d < m_nextMonthStart; }
    // A card's movements: those naming it as their own origin or destination, in list order.
    // The grouping's rows of the card hold them and, besides, occurrences that name it only
    // through their series; every reader below tests the movement's own accounts.
    const TransactionList& cardMovements(const FinanceAccount* card);
    bool paidOff(const FinanceTransaction* purchase, const FinanceAccount* card);
    // The pending instalments of a card's purchases from the first onwards: the amount each
    // still bills, or empty when it does not wait (before the cut-over, confirmed, paid in advance).
    std::optional<std::pair<Date, double>> pendingInstallment(const FinanceTransaction* t, qint64 k) const;
    // The card debt of now holds the purchases dated up to the end of this month and those
    // that count at once; a later purchase owes nothing yet, so no payment can have gone ahead
    // of it and no debt limits it.
    bool inCurrentDebt(const FinanceTransaction* t) const { return t->date < m_debtEnd || t->countImmediately.value_or(false); }
    // On the accrual basis a card's payments beyond what is owed of its purchases made so far
    // settle the earliest of their pending instalments first, as the next statement does: what
    // is left of that advance for this month's instalments, per card.
    double& advanceFor(FinanceAccount* card);
    void addPendingInstallments(const FinanceTransaction* t, FinanceAccount* card, double& pending, double& earlier);
    void placeInstallment(FinanceTransaction* t, qint64 k, std::optional<int> number);
    void placeSeries(FinanceTransaction* s, Date d, bool monthGranular);
    // On the cash basis a card's own one-off income or expense leaves the list at the end;
    // before that only a variable estimate of its category and type reads it.
    bool readByEstimates(const FinanceTransaction* t) const;
    // A series' occurrences that can fall in the month, placed on their own dates; the month is
    // `distance` months after the series' own.
    void placeOccurrences(FinanceTransaction* t, int distance);
    // A one-off movement or a series placed on its own dates places the same entries in this
    // month while it, the calendar and the confirmed occurrences stay as they were: what it
    // placed is kept with the rows.
    template<class Place>
    void placeKept(FinanceTransaction* t, bool keepsDates, const Place& place);
    static bool underReview(const FinanceTransaction* t)
    {
        return EngineMovements::waitsForReview(t);
    }
    // Places a one-off movement on its own date into the month's list at `seq`.
    void placeInList(FinanceTransaction* t, quint64 seq, std::vector<KeptMonthEntry>& into);
    // A variable estimate of the month: what is left of it once its category and type spent,
    // summed in list order.
    std::optional<double> estimateInMonth(const VariableRecurringExpense* item);
    // On the cash basis a card's own income or expense leaves the list.
    bool leaves(const VirtualTransaction& v) const;

    const Env& m_env;
    Request m_request;
    const AccountingBasis m_basis;
    const ConfirmedOccurrenceMap& m_confirmed;
    const EngineState::AccountMovements* const m_grouped;

    const Date m_monthStart;
    const Date m_nextMonthStart;
    const int m_target;
    const FinanceProjections::OneOffWindow m_near;
    const Date m_tomorrow;
    const Date m_debtEnd;
    std::optional<QHash<QUuid, TransactionList>> m_byCard;
    // Card id -> purchase id -> paid off; kept between requests with the card's rows when they are.
    QHash<QUuid, QHash<QUuid, bool>> m_ownPaidOff;
    QHash<QUuid, QHash<QUuid, bool>>& m_paidOffMemo;
    QHash<QUuid, double> m_advances;
    QList<std::pair<QUuid, TransactionType>> m_estimated;
    QList<VirtualTransaction> m_result;

    KeptWalks* const m_kept;
    const quint64 m_stamp;
    const double m_keptMonth;
    // With the candidates' places, the entries of the one-offs come from the month's kept list;
    // `m_result` holds the others, `m_placedSeqs` their places.
    KeptMonth* m_monthList = nullptr;
    std::vector<quint64> m_placedSeqs;
    std::vector<KeptMonthEntry> m_built;
    // The entries of `m_result` that count toward an estimate, by place, once asked.
    struct EstimateEntry {
        qsizetype at;
        QUuid category;
        TransactionType type;
    };
    std::optional<std::vector<EstimateEntry>> m_estimateEntries;
};

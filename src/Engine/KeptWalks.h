#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Engine/FinanceModels.h"
#include "Engine/MovementRows.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Calendar.h"

class FinanceAccount;
class FinanceTransaction;

// What the engine keeps of its walks, statements and month lists between requests, while the
// movements they read stay as they were.
namespace EngineState {

// A balance walk of an account's rows, kept while the rows stay as they were: it answers
// for another instant when no one-off row's date lies between the two and every other row
// moves the balance as it did (those are worked out again: they read their series).
struct KeptWalk {
    // A card's debt walk, else a balance walk.
    bool debt = false;
    double initial = 0;
    bool card = false;
    bool includeUnconfirmed = false;
    // The one-off rows' dates around the walk's instant: the latest before it, the first from it.
    double lastBefore = 0;
    double firstFrom = 0;
    // The rows that are not one-off movements, by place, and what each moved.
    std::vector<qsizetype> spreadAt;
    std::vector<BalanceEffect> spread;
    double result = 0;
    // The instant its other rows were last worked out for, under KeptWalks::stamp.
    double checkedAt = 0;
    quint64 checkedStamp = 0;
    // A balance walk's running figure before the row at each multiple of
    // EngineKeptWalks::markEvery, from the first row on.
    std::vector<double> marks;
    // The rows from this place on may have changed since: the walk answers for none, but a
    // walk of the changed rows starts at its last mark (none: every row is as walked).
    qsizetype changedFrom = -1;
};
// What a card's one-off rows add to its statement for a month: they read nothing but their
// own fields and the month's cut-off and payment dates. The other rows read their series,
// the confirmed occurrences and the calendar: their part is kept under KeptWalks::stamp.
struct KeptStatement {
    const MovementRow* rows = nullptr;
    qsizetype count = 0;
    QString zone;
    // The cut-offs (plain, then instalment style), this month's and the previous one's, and
    // the two payment dates.
    std::array<double, 6> dates {};
    int monthIndex = 0;
    int previousMonthIndex = 0;
    // currentCharges, pastCharges, pastPayments, currentPayments, currentPaymentsInPreviousMonth.
    std::array<double, 5> oneOff {};
    // The rows that are not one-off movements, by place.
    std::vector<qsizetype> spreadAt;
    // What those rows added (same order as `oneOff`), worked out under `spreadStamp` (0: not
    // kept), with projected occurrences counted or not.
    quint64 spreadStamp = 0;
    bool spreadProjected = false;
    std::array<double, 5> spread {};
};
// What a card's rows add to its unpaid charges (CardStatement::unpaidChargesIn()) before
// `chargesBefore`, as charges and credits. Its series' and plans' charges and its series'
// credits (`byDay`) read their records, the confirmed occurrences, the calendar and the day,
// kept under `stamp`; the other rows (`byInstant`) compare their dates with an instant too,
// and answer for any instant after `lastBefore` and up to `firstFrom`.
struct KeptUnpaid {
    const MovementRow* rows = nullptr;
    qsizetype count = 0;
    quint64 stamp = 0;
    QString zone;
    double chargesBefore = 0;
    double today = 0;
    std::array<double, 2> byDay {};
    std::array<double, 2> byInstant {};
    double lastBefore = -std::numeric_limits<double>::infinity();
    double firstFrom = std::numeric_limits<double>::infinity();
    bool sameWalk(const KeptUnpaid& other) const
    {
        return rows == other.rows && count == other.count && stamp == other.stamp && zone == other.zone
            && chargesBefore == other.chargesBefore && today == other.today;
    }
};
// The entries a one-off movement or a series placed on its own dates put in a month's list:
// they read the movement's own fields, the month, the calendar and the confirmed occurrences.
struct KeptPlacement {
    quint64 stamp = 0;
    double month = 0;
    QList<VirtualTransaction> placed;
};
// The entries of one day in a list, from `from` on, kept under `stamp` (0: not kept).
struct DayBlock {
    double day = 0;
    qsizetype from = 0;
    qsizetype count = 0;
    quint64 stamp = 0;
};
// One entry a one-off movement put in a month's list, with the movement's place in the kept index.
struct KeptMonthEntry {
    double date = 0;
    quint64 seq = 0;
    VirtualTransaction placed;
    // Whether the cash basis' list leaves it out, as its movement stood when placed: once the
    // movement changes, its own fields no longer say so.
    bool leavesCash = false;
};
// The entries the one-off movements put in one month's list on one basis (on the cash basis
// a card's own ones too, on its payment day, though the list leaves them out), by date and
// then by place (as the list orders them), kept under `stamp`: a request places only the
// movements changed since and the others.
struct KeptMonth {
    double month = 0;
    bool accrual = false;
    quint64 stamp = 0;
    bool built = false;
    std::vector<KeptMonthEntry> entries;
    // Movement -> its entry's date.
    QHash<const FinanceTransaction*, double> dateOf;
    // The movements changed since, with their places: placed again at the next request.
    std::vector<std::pair<FinanceTransaction*, quint64>> pending;
    // Category id and type -> the places and amounts of the entries that count toward a
    // variable estimate of them, by place; made when first read, dropped when entries change.
    QHash<std::pair<QUuid, int>, std::vector<std::pair<quint64, double>>> estimateShares;
    const std::vector<std::pair<quint64, double>>& sharesOf(const QUuid& category, TransactionType type);
    // The last list made of the entries and the month's other entries (those, in order, with
    // their places): handed out again, shared, while both are as they were.
    struct Merged {
        QList<VirtualTransaction> others;
        std::vector<quint64> otherSeqs;
        QList<VirtualTransaction> list;
        // The list's days in order: each day's entries, and a stamp no other content of a
        // day has had (0: the day's sums are not kept).
        std::vector<DayBlock> days;
    };
    std::optional<Merged> merged;
    // What the days of the last merged list were, and what changed since: the dates of
    // entries that came or went and the movements told of; everything after a reset.
    struct Days {
        QList<VirtualTransaction> others;
        std::vector<quint64> otherSeqs;
        QHash<double, quint64> stamps;
    };
    Days days;
    std::vector<Date> changedDates;
    QSet<const FinanceTransaction*> changedMovements;
    bool allChanged = true;
    // Stamps the days of `made`, a new merged list, keeping the stamp of each day whose
    // entries are as they were.
    void stampDays(const Calendar& calendar, Merged& made);
    // On the cash basis the cards whose one-offs the entries place on a payment day, with
    // the days they were placed by: the list is made again when one of those days moves.
    struct CardDays {
        const FinanceAccount* card = nullptr;
        std::optional<int> statementDay;
        std::optional<int> paymentDay;
    };
    std::vector<CardDays> cardDays;
    void noteCardDays(const FinanceAccount* card);
    bool cardDaysMoved() const;
    // The entries changed: what was made of them goes; the merged list only when an entry
    // it shows changed.
    void entriesChanged(bool shown = true)
    {
        estimateShares.clear();
        if (shown)
            merged.reset();
    }
    // Empties the list, to be made again.
    void reset();
    // Drops the movement's entry; placed again at `seq`, or gone (none).
    void forget(FinanceTransaction* movement, std::optional<quint64> seq);
    void insert(KeptMonthEntry&& entry);
};
// What is kept of each account's rows between requests; an account's entries go when its
// rows change, a movement's placements when it changes.
struct KeptWalks {
    // Account id -> its kept walks, newest last.
    QHash<QUuid, std::vector<KeptWalk>> walks;
    // Card id -> purchase id -> whether the card's movements paid the purchase off.
    QHash<QUuid, QHash<QUuid, bool>> paidOff;
    // Card id -> its kept statements, newest last.
    QHash<QUuid, std::vector<KeptStatement>> statements;
    // Card id -> the part of its unpaid charges last worked out.
    QHash<QUuid, KeptUnpaid> unpaid;
    // The last month's displayed list, made of a projected list (held here, so the very same
    // list is recognised by its data) and the card payments on the day `today`.
    struct KeptShown {
        double month = 0;
        double today = 0;
        bool accrual = false;
        QList<VirtualTransaction> from;
        QList<VirtualTransaction> payments;
        // The movements the payments were made of.
        QList<std::shared_ptr<FinanceTransaction>> paymentMovements;
        QList<VirtualTransaction> shown;
    };
    std::optional<KeptShown> shown;
    // The occurrences waiting for confirmation taken of a month's list (held here, so the very
    // same list is recognised by its data) between the month's start and `tomorrow`.
    struct KeptDue {
        QList<VirtualTransaction> from;
        double monthStart = 0;
        double tomorrow = 0;
        QList<VirtualTransaction> due;
    };
    std::optional<KeptDue> due;
    // Records other than movements told of (accounts, categories, budgets and the rest).
    quint64 recordChanges = 0;
    // What the dashboard's sums of a kept day read besides the day's entries.
    struct DaySumsKey {
        quint64 recordChanges = 0;
        double today = 0;
        double currentMonth = 0;
        QString zone;
        QString base;
        int flags = 0;
        QStringList budgets;
        QList<QUuid> cards;
        bool operator==(const DaySumsKey&) const = default;
    };
    // The dashboard's sums of the days of kept month lists, by the days' stamps, per key
    // (the few latest).
    using DaySums = QHash<quint64, std::shared_ptr<const std::vector<double>>>;
    std::vector<std::pair<DaySumsKey, DaySums>> daySums;
    DaySums& daySumsFor(const DaySumsKey& key);
    // How many days' sums were taken as kept.
    int reusedDaySums = 0;
    // Movement -> its placements in `placedMonths`, kept under `stamp`.
    QHash<const FinanceTransaction*, std::vector<KeptPlacement>> placements;
    // The starts of the twelve months listed last, the latest last: the home and its
    // sections list several at each recompute.
    std::vector<double> placedMonths;
    // The kept lists of the months in `placedMonths`, per basis.
    std::vector<KeptMonth> months;
    // Notes a month listed now; the placements of the month listed longest ago go.
    void notePlacedMonth(double month);
    // The kept list of the month on the basis, emptied when kept under another stamp.
    KeptMonth& monthFor(double month, AccountingBasis basis, quint64 stamp);
    // Besides their own records, the rows that are not one-off movements read the calendar
    // and the confirmed occurrences (`confirmed`, this request's map): a new stamp when either
    // changed. A walk checked at an instant under this stamp answers for it unchecked.
    quint64 stamp = 0;
    const ConfirmedOccurrenceMap* confirmed = nullptr;
    // The stamp a walk of rows read with `used` is checked under, or 0.
    quint64 stampFor(const ConfirmedOccurrenceMap& used) const { return &used == confirmed ? stamp : 0; }
    // The account's rows changed from `place` on: its balance walks keep their marks before it.
    void forgetFrom(const QUuid& account, qsizetype place);
    // A changed movement, at its place `seq`, or gone (none).
    void forgetMovement(FinanceTransaction* movement, std::optional<quint64> seq)
    {
        placements.remove(movement);
        for (KeptMonth& month : months)
            month.forget(movement, seq);
    }
    void clear()
    {
        months.clear();
        walks.clear();
        paidOff.clear();
        statements.clear();
        unpaid.clear();
        placements.clear();
        placedMonths.clear();
        shown.reset();
        due.reset();
        daySums.clear();
    }
};

} // namespace EngineState

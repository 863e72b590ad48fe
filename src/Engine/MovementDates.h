#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QUuid>

#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;

namespace EngineState {

// What the state took of a movement when it last read it.
struct IndexEntry {
    quint64 seq = 0;
    QUuid id;
    std::optional<QUuid> parentId;
    // The account lists its row is under (-1: none).
    std::array<int, 2> lists { -1, -1 };
    // Its own accounts, counted in ownUses.
    FinanceAccount* origin = nullptr;
    FinanceAccount* destination = nullptr;
    double date = 0;
    bool spread = false;
    bool confirmedOccurrence = false;
    // A one-off income or expense of a card: the cash basis places it on a payment day.
    bool shifted = false;
};

// The movement index's movements by date: the one-offs by date, the series and plans, the
// one-offs of no finite date, and the months' one-offs picked last. Part of the kept index.
struct MovementDates {
    using Placed = std::pair<quint64, FinanceTransaction*>;
    struct DateKey {
        double date;
        quint64 seq;
        FinanceTransaction* movement;
        bool operator<(const DateKey& o) const { return date < o.date || (date == o.date && seq < o.seq); }
    };

    // One-off movements by date (finite dates), series and plans, and one-offs of no finite date;
    // the shifted one-offs apart.
    std::vector<DateKey> oneOffs;
    std::vector<DateKey> shiftedOneOffs;
    std::vector<Placed> spread;
    // Counts the changes of `spread`.
    quint64 spreadChanges = 0;
    std::vector<Placed> oddDates;
    // A month's one-offs of finite date picked last, in list order, per basis (cash, accrual):
    // those dated in the month, and the shifted ones dated in its window on the cash basis.
    // Patched by `changedSeqs` (a movement at its place, or gone: null) at the next use.
    struct PickedMonth {
        double from = 0;
        double before = 0;
        double windowFrom = 0;
        double windowBefore = 0;
        // Per basis (cash, accrual).
        std::array<std::vector<Placed>, 2> picked;
        // The candidates last handed out per basis, made of `picked` and the series and plans
        // as they were at `spreadChanges`; none while some one-off has no finite date.
        struct Handed {
            quint64 spreadChanges = 0;
            TransactionList list;
            std::shared_ptr<const std::vector<quint64>> seqs;
        };
        std::array<std::optional<Handed>, 2> handed;
    };
    std::vector<PickedMonth> pickedMonths;
    std::vector<Placed> changedSeqs;

    static void insertPlaced(std::vector<Placed>& list, quint64 seq, FinanceTransaction* t)
    {
        list.insert(std::lower_bound(list.begin(), list.end(), Placed { seq, nullptr }), Placed { seq, t });
    }
    static void erasePlaced(std::vector<Placed>& list, quint64 seq)
    {
        const auto at = std::lower_bound(list.begin(), list.end(), Placed { seq, nullptr });
        if (at != list.end() && at->first == seq)
            list.erase(at);
    }
    void addDate(FinanceTransaction* t, const IndexEntry& e);
    // Whether the two readings of a movement sit at the same place among the dates.
    static bool sameDatePlace(const IndexEntry& a, const IndexEntry& b);
    void removeDate(const IndexEntry& e);
    static bool earlier(const Placed& a, const Placed& b) { return a.first < b.first; }
    // Adds to `picked` the movements of `list` dated from `from` to before `before`.
    static void pick(std::vector<Placed>& picked, const std::vector<DateKey>& list, Date from, Date before);

    // Patches the months picked last with the movements changed since (as `entries` reads them now).
    void patchPickedMonths(const QHash<FinanceTransaction*, IndexEntry>& entries);
    // The month spanning `monthSpan` (half open) with its window from `windowFrom` to before
    // `windowBefore`, as picked last; picked now when it is not among the few kept.
    PickedMonth& pickedMonth(const DateRange& monthSpan, Date windowFrom, Date windowBefore);
};

} // namespace EngineState

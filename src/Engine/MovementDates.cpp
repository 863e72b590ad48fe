/*
 * Keeps movements sorted into lists by kind of date and caches the one-offs picked for a few
 * months. addDate and removeDate edit the sorted lists but leave the cached months alone, so a
 * change reaches those only through changedSeqs, which patchPickedMonths applies and then empties.
 * pickedMonth returns a cached month or builds one with pick.
 */
#include "Engine/MovementDates.h"

#include <algorithm>
#include <cmath>

namespace EngineState {

void MovementDates::addDate(FinanceTransaction* t, const IndexEntry& e)
{
    // The spread flag is tested first, so a series or plan never reaches the date lists, whatever
    // its date. Non-finite dates stay out of them too, since a NaN would break the ordering that
    // lower_bound relies on.
    if (e.spread) {
        insertPlaced(spread, e.seq, t);
        ++spreadChanges;
    } else if (!std::isfinite(e.date))
        insertPlaced(oddDates, e.seq, t);
    else {
        std::vector<DateKey>& list = e.shifted ? shiftedOneOffs : oneOffs;
        const DateKey key { e.date, e.seq, t };
        list.insert(std::lower_bound(list.begin(), list.end(), key), key);
    }
}

bool MovementDates::sameDatePlace(const IndexEntry& a, const IndexEntry& b)
{
    // The sequence number is part of the sort key in all the lists, so a new one means a new place
    // even on the same date.
    if (a.seq != b.seq || a.spread != b.spread)
        return false;
    if (a.spread)
        return true;
    const bool finite = std::isfinite(a.date);
    if (finite != bool(std::isfinite(b.date)))
        return false;
    // Two non-finite dates count as the same place even if they differ, because oddDates is
    // ordered by sequence number alone.
    return !finite || (a.date == b.date && a.shifted == b.shifted);
}

// Needs the entry as it was when added: its flags choose the list and its date finds the row, so a
// newer reading would miss it.
void MovementDates::removeDate(const IndexEntry& e)
{
    if (e.spread) {
        erasePlaced(spread, e.seq);
        ++spreadChanges;
    } else if (!std::isfinite(e.date))
        erasePlaced(oddDates, e.seq);
    else {
        std::vector<DateKey>& list = e.shifted ? shiftedOneOffs : oneOffs;
        const DateKey key { e.date, e.seq, nullptr };
        const auto at = std::lower_bound(list.begin(), list.end(), key);
        if (at != list.end() && at->seq == e.seq && at->date == e.date)
            list.erase(at);
    }
}

void MovementDates::pick(std::vector<Placed>& picked, const std::vector<DateKey>& list, Date from, Date before)
{
    const double end = before.timeIntervalSinceReferenceDate();
    // Sequence 0 sorts before or level with any movement on the same date, so those dated exactly
    // at the start are included.
    const auto first = std::lower_bound(list.begin(), list.end(), DateKey { from.timeIntervalSinceReferenceDate(), 0, nullptr });
    for (auto it = first; it != list.end() && it->date < end; ++it)
        picked.push_back({ it->seq, it->movement });
}

void MovementDates::patchPickedMonths(const QHash<FinanceTransaction*, IndexEntry>& entries)
{
    for (PickedMonth& m : pickedMonths) {
        for (const Placed& changed : changedSeqs) {
            for (size_t basis = 0; basis < 2; ++basis) {
                std::vector<Placed>& list = m.picked[basis];
                const auto at = std::lower_bound(list.begin(), list.end(), changed, earlier);
                if (at != list.end() && at->first == changed.first) {
                    list.erase(at);
                    m.handed[basis].reset();
                }
            }
            // The old place is already erased above. A null movement is gone, and one whose
            // sequence number has changed is not put back under the old one.
            const auto found = changed.second ? entries.constFind(changed.second) : entries.cend();
            if (found == entries.cend() || found->seq != changed.first || found->spread || !std::isfinite(found->date))
                continue;
            const double date = found->date;
            const bool inMonth = m.from <= date && date < m.before;
            const bool inWindow = m.windowFrom <= date && date < m.windowBefore;
            for (int basis = 0; basis < 2; ++basis) {
                // With a month of 31 to 59 and a window of 0 to 31, a shifted movement dated 40 is
                // listed for accrual (basis 1) but not for cash (basis 0).
                if (!(found->shifted && basis == 0 ? inWindow : inMonth))
                    continue;
                std::vector<Placed>& list = m.picked[size_t(basis)];
                list.insert(std::lower_bound(list.begin(), list.end(), changed, earlier), changed);
                m.handed[size_t(basis)].reset();
            }
        }
    }
    changedSeqs.clear();
}

MovementDates::PickedMonth& MovementDates::pickedMonth(const DateRange& monthSpan, Date windowFrom, Date windowBefore)
{
    const double spanFrom = monthSpan.lowerBound.timeIntervalSinceReferenceDate();
    const double spanBefore = monthSpan.upperBound.timeIntervalSinceReferenceDate();
    const auto known = std::find_if(
        pickedMonths.begin(), pickedMonths.end(), [&](const PickedMonth& m) { return m.from == spanFrom && m.before == spanBefore; });
    if (known != pickedMonths.end())
        return *known;
    // At most four months are kept, and the one added first goes. Erasing or adding moves the
    // elements, so references returned earlier do not survive it.
    if (pickedMonths.size() >= 4)
        pickedMonths.erase(pickedMonths.begin());
    PickedMonth m;
    m.from = spanFrom;
    m.before = spanBefore;
    m.windowFrom = windowFrom.timeIntervalSinceReferenceDate();
    m.windowBefore = windowBefore.timeIntervalSinceReferenceDate();
    std::vector<Placed> keeping;
    pick(keeping, oneOffs, monthSpan.lowerBound, monthSpan.upperBound);
    for (int basis = 0; basis < 2; ++basis) {
        std::vector<Placed>& list = m.picked[size_t(basis)];
        list = keeping;
        if (basis == 1)
            pick(list, shiftedOneOffs, monthSpan.lowerBound, monthSpan.upperBound);
        else
            pick(list, shiftedOneOffs, windowFrom, windowBefore);
        // pick appends in date order, while patching searches these lists by sequence number.
        std::sort(list.begin(), list.end(), earlier);
    }
    pickedMonths.push_back(std::move(m));
    return pickedMonths.back();
}

} // namespace EngineState

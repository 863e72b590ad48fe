#pragma once

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include <QtGlobal>

// The bookkeeping of kept balance and debt walks (EngineState::KeptWalk), shared by both walks.
namespace EngineKeptWalks {

// A balance walk marks its running figure before every this many rows.
inline constexpr qsizetype markEvery = 32;

// The kept walk of `rows` that answers at `at`, or null: the same kind and inputs, no one-off
// row dated between its instant and `oneOffAt` (the instant one-off rows are counted before,
// noted with note()), and every other row moving what it moved (`effectOf(row)`).
// Those rows are not worked out again when the walk was checked at `at` under `stamp` (0: none).
template<class Walk, class Rows, class EffectOf>
const Walk* reusable(std::vector<Walk>& walks, bool debt, double initial, bool card, bool includeUnconfirmed, double at,
    double oneOffAt, const Rows& rows, EffectOf effectOf, quint64 stamp)
{
    for (auto it = walks.rbegin(); it != walks.rend(); ++it) {
        if (it->changedFrom >= 0 || it->debt != debt || it->initial != initial || it->card != card
            || it->includeUnconfirmed != includeUnconfirmed || !(it->lastBefore < oneOffAt && oneOffAt <= it->firstFrom))
            continue;
        if (stamp != 0 && it->checkedStamp == stamp && it->checkedAt == at)
            return &*it;
        bool same = true;
        for (size_t k = 0; same && k < it->spreadAt.size(); ++k)
            same = effectOf(rows.begin()[it->spreadAt[k]]) == it->spread[k];
        if (same) {
            it->checkedAt = at;
            it->checkedStamp = stamp;
            return &*it;
        }
    }
    return nullptr;
}

// The balance walk of `rows`, of which some rows changed, whose rows before its last mark answer
// at `at` as they did (the same tests as reusable(), over those rows), or end.
template<class Walk, class Rows, class EffectOf>
typename std::vector<Walk>::iterator resumable(std::vector<Walk>& walks, double initial, bool card, bool includeUnconfirmed,
    double at, double oneOffAt, const Rows& rows, EffectOf effectOf, quint64 stamp)
{
    for (auto it = walks.end(); it != walks.begin();) {
        --it;
        const qsizetype from = (qsizetype(it->marks.size()) - 1) * markEvery;
        if (it->changedFrom < 0 || it->debt || it->initial != initial || it->card != card || it->includeUnconfirmed != includeUnconfirmed
            || !(it->lastBefore < oneOffAt && oneOffAt <= it->firstFrom) || from <= 0 || from > it->changedFrom || from > rows.size())
            continue;
        bool same = true;
        if (!(stamp != 0 && it->checkedStamp == stamp && it->checkedAt == at))
            for (size_t k = 0; same && k < it->spreadAt.size() && it->spreadAt[k] < from; ++k)
                same = effectOf(rows.begin()[it->spreadAt[k]]) == it->spread[k];
        if (same)
            return it;
    }
    return walks.end();
}

// Keeps of `walk` what holds while its rows from `place` on changed: a balance walk's marks
// and other rows before it. False when nothing worth keeping is left.
template<class Walk>
bool keepBefore(Walk& walk, qsizetype place)
{
    if (walk.debt)
        return false;
    walk.changedFrom = walk.changedFrom < 0 ? place : std::min(walk.changedFrom, place);
    walk.marks.resize(std::min(walk.marks.size(), size_t(walk.changedFrom / markEvery + 1)));
    const auto kept = std::lower_bound(walk.spreadAt.begin(), walk.spreadAt.end(), walk.changedFrom) - walk.spreadAt.begin();
    walk.spreadAt.resize(size_t(kept));
    walk.spread.resize(size_t(kept));
    return walk.marks.size() >= 2;
}

// A walk about to be recorded.
template<class Walk>
Walk started(bool debt, double initial, bool card, bool includeUnconfirmed)
{
    Walk walk;
    walk.debt = debt;
    walk.initial = initial;
    walk.card = card;
    walk.includeUnconfirmed = includeUnconfirmed;
    walk.lastBefore = -std::numeric_limits<double>::infinity();
    walk.firstFrom = std::numeric_limits<double>::infinity();
    return walk;
}

// One row of the walk whose one-off rows count before `at`, at `place`: a one-off row's date (none when it counts at once),
// else the row's place and `effectOf(row)`.
template<class Walk, class Row, class EffectOf>
void note(Walk& walk, const Row& row, qsizetype place, double at, EffectOf effectOf)
{
    if (!row.oneOff) {
        walk.spreadAt.push_back(place);
        walk.spread.push_back(effectOf(row));
    } else if (!row.countsImmediately) {
        const double date = row.date.timeIntervalSinceReferenceDate();
        if (date < at)
            walk.lastBefore = std::max(walk.lastBefore, date);
        else
            walk.firstFrom = std::min(walk.firstFrom, date);
    }
}

// Keeps the finished walk at `at`, made under `stamp`; an account keeps its few latest.
template<class Walk>
void keep(std::vector<Walk>& walks, Walk&& walk, double result, double at, quint64 stamp)
{
    walk.result = result;
    walk.checkedAt = at;
    walk.checkedStamp = stamp;
    if (walks.size() >= 4)
        walks.erase(walks.begin());
    walks.push_back(std::move(walk));
}

} // namespace EngineKeptWalks

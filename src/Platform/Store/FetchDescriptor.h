#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QList>

#include "Platform/Store/StoredField.h"

enum class SortOrder { forward, reverse };

// One sort key of a fetch. Ties keep the store's order (insertion order).
template<class T>
struct SortDescriptor {
    // Negative, zero or positive as a sorts before, with or after b.
    std::function<int(const T&, const T&)> compare;
    // Sorts the records stably by this key alone, working out each record's key once. Absent
    // for a descriptor made of a comparison only.
    std::function<void(QList<T*>&)> sortStably;

    template<class M>
    static SortDescriptor by(M T::*member, SortOrder order = SortOrder::forward)
    {
        using V = store::StoredValueOf<M>;
        return byKey(std::function<V(const T&)>([member](const T& r) -> V { return r.*member; }), order);
    }

    template<class V>
    static SortDescriptor byKey(std::function<V(const T&)> key, SortOrder order = SortOrder::forward)
    {
        SortDescriptor descriptor;
        descriptor.compare = [key, order](const T& a, const T& b) {
            const V ka = key(a);
            const V kb = key(b);
            const int c = ka < kb ? -1 : (kb < ka ? 1 : 0);
            return order == SortOrder::forward ? c : -c;
        };
        descriptor.sortStably = [key, order](QList<T*>& records) {
            std::vector<std::pair<V, T*>> keyed;
            keyed.reserve(size_t(records.size()));
            for (T* record : std::as_const(records))
                keyed.emplace_back(key(*record), record);
            if (order == SortOrder::forward)
                std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            else
                std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
            for (qsizetype i = 0; i < records.size(); ++i)
                records[i] = keyed[size_t(i)].second;
        };
        return descriptor;
    }
};

// What to fetch: a predicate, sort keys, an offset and a limit. Without sort keys the
// records come in the order they were inserted.
template<class T>
struct FetchDescriptor {
    std::function<bool(const T&)> predicate;
    QList<SortDescriptor<T>> sortBy;
    std::optional<qsizetype> fetchLimit;
    qsizetype fetchOffset = 0;
};

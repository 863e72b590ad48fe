#pragma once

#include <functional>
#include <optional>

#include <QList>

#include "Platform/Store/StoredField.h"

enum class SortOrder { forward, reverse };

// One sort key of a fetch. Ties keep the store's order (insertion order).
template<class T>
struct SortDescriptor {
    // Negative, zero or positive as a sorts before, with or after b.
    std::function<int(const T&, const T&)> compare;
    template<class M>
    static SortDescriptor by(M T::*member, SortOrder order = SortOrder::forward)
    {
        using V = store::StoredValueOf<M>;
        return byKey(std::function<V(const T&)>([member](const T& r) -> V { return r.*member; }), order);
    }

    template<class V>
    static SortDescriptor byKey(std::function<V(const T&)> key, SortOrder order = SortOrder::forward)
    {
        return { [key, order](const T& a, const T& b) {
            const V ka = key(a);
            const V kb = key(b);
            const int c = ka < kb ? -1 : (kb < ka ? 1 : 0);
            return order == SortOrder::forward ? c : -c;
        } };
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

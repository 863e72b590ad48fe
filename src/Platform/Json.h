/*
 * Stores the members of a JSON object in a vector, with an open-addressed hash table of their
 * positions beside it once there are twelve. Lookups go through locate(), which scans the vector
 * while the table is empty and probes the table otherwise. Additions append and then call
 * indexLast(); removals close the gap and rebuild the table, because positions shift. The vector
 * base is public, so code that adds or removes members must use the methods defined here, or the
 * table no longer matches the vector.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The members of a JSON object in the order they were added, as nlohmann's ordered_map keeps
// them, with the same answers (a key added again finds the first one), but found through a hash
// index once an object has more than a few members: an object of n keys is read, looked up
// and filled in time linear in n.
template<class Key, class T, class IgnoredLess = std::less<Key>, class Allocator = std::allocator<std::pair<const Key, T>>>
struct JsonObjectMap : std::vector<std::pair<const Key, T>, Allocator> {
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<const Key, T>, Allocator>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    // Keeps the templated overloads to arguments that can be compared with a key, so an iterator
    // passed to erase() does not select the key version.
    template<class K>
    using usableKey = nlohmann::detail::enable_if_t<nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value, int>;

    JsonObjectMap() noexcept(noexcept(Container())) : Container {} {}
    explicit JsonObjectMap(const Allocator& alloc) noexcept(noexcept(Container(alloc))) : Container { alloc } {}
    // Takes the members as given, duplicates included; lookups then find the first of them.
    template<class It>
    JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : Container { first, last, alloc }
    {
        reindex();
    }
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Container { init, alloc }
    {
        reindex();
    }

    template<class K = key_type>
    std::pair<iterator, bool> emplace(K&& key, T&& value)
    {
        // Looked up before the key is forwarded, since the append may move from it. When the key
        // exists, the stored value stays and the given one is not used.
        if (const size_type at = locate(key); at != this->size())
            return { this->begin() + std::ptrdiff_t(at), false };
        Container::emplace_back(std::forward<K>(key), std::forward<T>(value));
        indexLast();
        return { std::prev(this->end()), true };
    }

    // Adds a default value under a missing key, where the const versions throw std::out_of_range
    // instead.
    T& operator[](const key_type& key) { return emplace(key, T {}).first->second; }
    template<class K, usableKey<K> = 0>
    T& operator[](K&& key)
    {
        return emplace(std::forward<K>(key), T {}).first->second;
    }
    const T& operator[](const key_type& key) const { return at(key); }
    template<class K, usableKey<K> = 0>
    const T& operator[](K&& key) const
    {
        return at(std::forward<K>(key));
    }

    T& at(const key_type& key) { return found(locate(key)); }
    template<class K, usableKey<K> = 0>
    T& at(K&& key)
    {
        return found(locate(key));
    }
    const T& at(const key_type& key) const { return const_cast<JsonObjectMap*>(this)->found(locate(key)); }
    template<class K, usableKey<K> = 0>
    const T& at(K&& key) const
    {
        return const_cast<JsonObjectMap*>(this)->found(locate(key));
    }

    size_type erase(const key_type& key) { return eraseAt(locate(key)); }
    template<class K, usableKey<K> = 0>
    size_type erase(K&& key)
    {
        return eraseAt(locate(key));
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last)
    {
        if (first == last)
            return first;
        const auto removed = std::distance(first, last);
        const auto offset = std::distance(Container::begin(), first);
        // Keys are const: the members after the range are made again in place, in order.
        for (auto it = first; std::next(it, removed) != Container::end(); ++it) {
            // Erasing b from a, b, c, d builds c in b's place and d in c's, and resize() then
            // drops the last one. The key is const, so it is copied while the value is moved.
            it->~value_type();
            new (&*it) value_type { std::move(*std::next(it, removed)) };
        }
        Container::resize(this->size() - size_type(removed));
        reindex();
        return Container::begin() + offset;
    }

    size_type count(const key_type& key) const { return locate(key) != this->size() ? 1 : 0; }
    template<class K, usableKey<K> = 0>
    size_type count(K&& key) const
    {
        return locate(key) != this->size() ? 1 : 0;
    }

    // Without a match locate() gives size(), so the result is end().
    iterator find(const key_type& key) { return this->begin() + std::ptrdiff_t(locate(key)); }
    template<class K, usableKey<K> = 0>
    iterator find(K&& key)
    {
        return this->begin() + std::ptrdiff_t(locate(key));
    }
    const_iterator find(const key_type& key) const { return this->begin() + std::ptrdiff_t(locate(key)); }
    template<class K, usableKey<K> = 0>
    const_iterator find(K&& key) const
    {
        return this->begin() + std::ptrdiff_t(locate(key));
    }

    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value)
    {
        if (const size_type at = locate(value.first); at != this->size())
            return { this->begin() + std::ptrdiff_t(at), false };
        Container::push_back(value);
        indexLast();
        return { std::prev(this->end()), true };
    }
    template<class InputIt,
        class = std::enable_if_t<std::is_convertible_v<typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last)
    {
        for (auto it = first; it != last; ++it)
            insert(*it);
    }

    void clear() noexcept
    {
        Container::clear();
        // Left in place, the old positions would point past the end.
        m_slots.clear();
    }

private:
    // Objects this small are searched member by member.
    static constexpr size_type indexedFrom = 12;

    // Names the base operator, as the one of this type takes keys, not positions.
    const value_type& entry(size_type at) const { return Container::operator[](at); }

    // Hashes the characters through a view, so the same text starts at the same slot whatever type
    // its key comes in.
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view> {}(key); }

    // The position of the first member under `key`, or size() when there is none.
    template<class K>
    size_type locate(const K& key) const
    {
        const std::string_view wanted(key);
        if (m_slots.empty()) {
            for (size_type i = 0; i < this->size(); ++i)
                if (std::string_view(entry(i).first) == wanted)
                    return i;
            return this->size();
        }
        // The table's width is a power of two, so the mask takes the remainder.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hashOf(wanted) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t at = m_slots[slot];
            // A free slot ends the search: entries are never taken out one by one, so no gap can
            // open between a key's first slot and its entry.
            if (at == 0)
                return this->size();
            if (std::string_view(entry(at - 1).first) == wanted)
                return at - 1;
        }
    }

    T& found(size_type at)
    {
        if (at == this->size())
            throw std::out_of_range("key not found");
        return Container::operator[](at).second;
    }

    size_type eraseAt(size_type at)
    {
        if (at == this->size())
            return 0;
        erase(this->begin() + std::ptrdiff_t(at));
        return 1;
    }

    // Slots hold a member's position plus one (0 is free) and stay at most half full.
    void place(size_type at)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = hashOf(std::string_view(entry(at).first)) & mask;
        // Steps past taken slots without comparing keys. Members are placed in order, so of two
        // equal keys locate() meets the earlier one first.
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = std::uint32_t(at + 1);
    }

    void indexLast()
    {
        if (this->size() < indexedFrom)
            return;
        // The twelfth member finds no table and makes one of 64 slots. That lasts until the 33rd,
        // where 64 is less than 66 and the rebuild takes 256, so rebuilds grow rare and adding n
        // members stays linear.
        if (m_slots.size() < 2 * this->size()) {
            reindex();
            return;
        }
        place(this->size() - 1);
    }

    void reindex()
    {
        // Below twelve members the table stays empty, which tells locate() to scan: erasing one of
        // twelve returns the object to that state.
        m_slots.clear();
        if (this->size() < indexedFrom)
            return;
        std::size_t width = 32;
        while (width < 4 * this->size())
            width *= 2;
        m_slots.assign(width, 0);
        for (size_type i = 0; i < this->size(); ++i)
            place(i);
    }

    // Positions, not pointers, so they outlast a reallocation of the vector and hold in a copy of
    // the object.
    std::vector<std::uint32_t> m_slots;
};

// The one JSON value type of the code: objects keep their members in the order read or
// written (files and the backup rely on it), and finding a member takes constant time.
using OrderedJson = nlohmann::basic_json<JsonObjectMap>;

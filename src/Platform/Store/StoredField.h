#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

class PersistentModel;

namespace store {

template<class T, class Place, bool = std::is_class_v<T>>
class Stored;

template<class T>
constexpr bool isOptional = false;
template<class T>
constexpr bool isOptional<std::optional<T>> = true;

// The value type of a record member: T for a Stored<T>, the member's own type otherwise.
template<class M>
struct StoredValue {
    using type = M;
};
template<class T, class Place, bool isClass>
struct StoredValue<Stored<T, Place, isClass>> {
    using type = T;
};
template<class M>
using StoredValueOf = typename StoredValue<M>::type;

// The stored value itself, for the store's own reads and writes: no write is noted.
template<class T, class Place, bool isClass>
T& rawValue(Stored<T, Place, isClass>& field)
{
    return field.raw();
}
template<class T, class Place, bool isClass>
const T& rawValue(const Stored<T, Place, isClass>& field)
{
    return field.raw();
}

// Notes a write to one of the record's stored fields (see PersistentModel::noteWrite()).
inline void noteWrite(PersistentModel& record);

// A stored field of a number or truth value. It reads as its value; assigning a different
// value notes the write in its record, which its context then saves. It holds nothing but the
// value: the record is found from where the field sits in it (Place, see COFRELO_STORED).
template<class T, class Place>
class Stored<T, Place, false> {
public:
    Stored() = default;
    explicit Stored(T value) : m_value(value) {}
    Stored(const Stored&) = delete;
    Stored& operator=(const Stored& other) { return *this = other.m_value; }
    Stored& operator=(T value)
    {
        if (!(m_value == value)) {
            noteWrite(*Place::owner(this));
            m_value = value;
        }
        return *this;
    }

    operator T() const { return m_value; }
    T get() const { return m_value; }

    template<class V>
    Stored& operator+=(V v) { return *this = T(m_value + v); }
    template<class V>
    Stored& operator-=(V v) { return *this = T(m_value - v); }
    template<class V>
    Stored& operator*=(V v) { return *this = T(m_value * v); }
    template<class V>
    Stored& operator/=(V v) { return *this = T(m_value / v); }
    Stored& operator++() { return *this = T(m_value + 1); }
    Stored& operator--() { return *this = T(m_value - 1); }
    T operator++(int)
    {
        const T before = m_value;
        ++*this;
        return before;
    }
    T operator--(int)
    {
        const T before = m_value;
        --*this;
        return before;
    }

private:
    template<class U, class P, bool c>
    friend U& rawValue(Stored<U, P, c>&);
    template<class U, class P, bool c>
    friend const U& rawValue(const Stored<U, P, c>&);
    T& raw() { return m_value; }
    const T& raw() const { return m_value; }

    T m_value {};
};

// A stored field of a class type (a text, an id, a date, an optional, a list of texts). It is
// its value for every read; assigning a different value notes the write in its record. What
// changes the value in place is not offered: edit() notes the write and hands out the value to
// change, and the members that would change it unnoticed are deleted.
template<class T, class Place>
class Stored<T, Place, true> : public T {
public:
    Stored() = default;
    Stored(const T& value) : T(value) {}
    Stored(T&& value) : T(std::move(value)) {}
    template<class V>
        requires(!std::is_same_v<std::remove_cvref_t<V>, Stored> && !std::is_same_v<std::remove_cvref_t<V>, T>
            && std::is_constructible_v<T, V &&>)
    Stored(V&& value) : T(std::forward<V>(value))
    {
    }
    Stored(const Stored&) = delete;

    Stored& operator=(const Stored& other) { return assign(T(other.get())); }
    Stored& operator=(const T& value) { return assign(T(value)); }
    Stored& operator=(T&& value) { return assign(std::move(value)); }
    template<class V>
        requires(!std::is_same_v<std::remove_cvref_t<V>, Stored> && !std::is_same_v<std::remove_cvref_t<V>, T>
            && std::is_constructible_v<T, V &&>)
    Stored& operator=(V&& value)
    {
        return assign(T(std::forward<V>(value)));
    }
    template<class V>
    Stored& operator+=(V&& value)
    {
        edit() += std::forward<V>(value);
        return *this;
    }

    const T& get() const { return *this; }
    // Two optionals of one field compare as their values (std::optional's own comparisons
    // would each take one of them for a value).
    template<class A, class B>
        requires(std::is_same_v<A, Stored> && std::is_same_v<B, Stored> && isOptional<T>)
    friend bool operator==(const A& a, const B& b)
    {
        return a.get() == b.get();
    }
    // Notes the write, then hands out the value to change in place.
    T& edit()
    {
        noteWrite(*Place::owner(this));
        return *this;
    }

    // Reads only, also on a record that is not const.
    template<class I, class U = T>
    auto operator[](I&& i) const -> decltype(std::declval<const U&>()[std::forward<I>(i)]) { return get()[std::forward<I>(i)]; }
    template<class U = T>
    auto operator*() const -> decltype(*std::declval<const U&>()) { return *get(); }
    template<class U = T>
    auto operator->() const -> decltype(std::declval<const U&>().operator->()) { return get().operator->(); }
    template<class... A, class U = T>
    auto value(A&&... a) const -> decltype(std::declval<const U&>().value(std::forward<A>(a)...)) { return get().value(std::forward<A>(a)...); }
    template<class U = T>
    auto begin() const -> decltype(std::declval<const U&>().begin()) { return get().begin(); }
    template<class U = T>
    auto end() const -> decltype(std::declval<const U&>().end()) { return get().end(); }
    template<class U = T>
    auto rbegin() const -> decltype(std::declval<const U&>().rbegin()) { return get().rbegin(); }
    template<class U = T>
    auto rend() const -> decltype(std::declval<const U&>().rend()) { return get().rend(); }
    template<class U = T>
    auto data() const -> decltype(std::declval<const U&>().data()) { return get().data(); }
    template<class U = T>
    auto front() const -> decltype(std::declval<const U&>().front()) { return get().front(); }
    template<class U = T>
    auto back() const -> decltype(std::declval<const U&>().back()) { return get().back(); }
    template<class... A, class U = T>
    auto first(A&&... a) const -> decltype(std::declval<const U&>().first(std::forward<A>(a)...)) { return get().first(std::forward<A>(a)...); }
    template<class... A, class U = T>
    auto last(A&&... a) const -> decltype(std::declval<const U&>().last(std::forward<A>(a)...)) { return get().last(std::forward<A>(a)...); }

#define COFRELO_STORED_CHANGES_IN_PLACE(name) \
    template<class... A>                      \
    void name(A&&...) = delete;
    COFRELO_STORED_CHANGES_IN_PLACE(append)
    COFRELO_STORED_CHANGES_IN_PLACE(prepend)
    COFRELO_STORED_CHANGES_IN_PLACE(insert)
    COFRELO_STORED_CHANGES_IN_PLACE(remove)
    COFRELO_STORED_CHANGES_IN_PLACE(removeAt)
    COFRELO_STORED_CHANGES_IN_PLACE(removeAll)
    COFRELO_STORED_CHANGES_IN_PLACE(removeOne)
    COFRELO_STORED_CHANGES_IN_PLACE(removeFirst)
    COFRELO_STORED_CHANGES_IN_PLACE(removeLast)
    COFRELO_STORED_CHANGES_IN_PLACE(removeIf)
    COFRELO_STORED_CHANGES_IN_PLACE(removeDuplicates)
    COFRELO_STORED_CHANGES_IN_PLACE(takeAt)
    COFRELO_STORED_CHANGES_IN_PLACE(takeFirst)
    COFRELO_STORED_CHANGES_IN_PLACE(takeLast)
    COFRELO_STORED_CHANGES_IN_PLACE(replace)
    COFRELO_STORED_CHANGES_IN_PLACE(clear)
    COFRELO_STORED_CHANGES_IN_PLACE(resize)
    COFRELO_STORED_CHANGES_IN_PLACE(fill)
    COFRELO_STORED_CHANGES_IN_PLACE(chop)
    COFRELO_STORED_CHANGES_IN_PLACE(truncate)
    COFRELO_STORED_CHANGES_IN_PLACE(push_back)
    COFRELO_STORED_CHANGES_IN_PLACE(push_front)
    COFRELO_STORED_CHANGES_IN_PLACE(pop_back)
    COFRELO_STORED_CHANGES_IN_PLACE(pop_front)
    COFRELO_STORED_CHANGES_IN_PLACE(emplace)
    COFRELO_STORED_CHANGES_IN_PLACE(emplace_back)
    COFRELO_STORED_CHANGES_IN_PLACE(emplaceBack)
    COFRELO_STORED_CHANGES_IN_PLACE(erase)
    COFRELO_STORED_CHANGES_IN_PLACE(reset)
    COFRELO_STORED_CHANGES_IN_PLACE(swap)
    COFRELO_STORED_CHANGES_IN_PLACE(sort)
    COFRELO_STORED_CHANGES_IN_PLACE(move)
    COFRELO_STORED_CHANGES_IN_PLACE(setNum)
    COFRELO_STORED_CHANGES_IN_PLACE(setUnicode)
    COFRELO_STORED_CHANGES_IN_PLACE(setUtf16)
    COFRELO_STORED_CHANGES_IN_PLACE(setRawData)
#undef COFRELO_STORED_CHANGES_IN_PLACE

private:
    template<class U, class P, bool c>
    friend U& rawValue(Stored<U, P, c>&);
    template<class U, class P, bool c>
    friend const U& rawValue(const Stored<U, P, c>&);
    T& raw() { return *this; }
    const T& raw() const { return *this; }

    Stored& assign(T&& value)
    {
        if (get() == value)
            return *this;
        noteWrite(*Place::owner(this));
        T::operator=(std::move(value));
        return *this;
    }
};

} // namespace store

// Declares the stored field `name` of type `Type` in a record class that names itself
// StoredRecord (`using StoredRecord = FinanceTransaction;`). A default follows as usual:
// `COFRELO_STORED(QString, title) = QStringLiteral("…");`, and `{ 1 }` for numbers.
#define COFRELO_STORED(Type, name)                                                                                                \
    struct name##Place {                                                                                                          \
        static PersistentModel* owner(void* field)                                                                                \
        {                                                                                                                         \
            _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") return reinterpret_cast<      \
                StoredRecord*>(static_cast<char*>(field) - offsetof(StoredRecord, name));                                         \
            _Pragma("GCC diagnostic pop")                                                                                         \
        }                                                                                                                         \
    };                                                                                                                            \
    store::Stored<Type, name##Place> name

#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include <QList>
#include <QString>

#include "Platform/SyncJson.h"

// Lenient reading. Documents a language model wrote (proposals, parsed receipts and statements)
// go through the one reader and error type of SyncJson.h, member by member from a list
// (`lenientFields()`, built with `lenientField<&R::member, Rule>("key")`), under these rules:
//  - a member is looked up under its key, then under its alternative keys in order; the first
//    key whose value the member's rule takes gives the member its value;
//  - a rule returns nothing for a value it does not take (null, another type, a blank text ...):
//    that key counts as absent; a rule may instead throw for a value that is plainly wrong;
//  - a repeated key counts with its last value; unknown keys are skipped;
//  - a member no key gives a value to keeps its initial value, takes its fallback, or, when
//    required, fails with the key's path;
//  - anything but an object where a record is expected is a type mismatch, null included.
// A record may name a reading context (`using LenientContext = ...`) that rules can ask for.
namespace SyncJson {

struct NoContext {};

template<class R>
struct LenientContextOf {
    using type = NoContext;
};
template<class R>
    requires requires { typename R::LenientContext; }
struct LenientContextOf<R> {
    using type = typename R::LenientContext;
};

template<class R, class C = typename LenientContextOf<R>::type>
struct LenientField {
    const char* key;
    const char* const* alternatives;
    std::size_t alternativeCount;
    bool required;
    // Reads the value under the key (rank 0) or alternative rank - 1; false when not taken.
    bool (*read)(R&, Reader&, std::size_t rank, const C&);
    // Gives the member its value when no key did; null keeps the initial value.
    void (*fallback)(R&);
    // Null for members the writer cannot write as they are.
    void (*write)(const R&, const char*, ObjectWriter&);

    const char* keyAt(std::size_t rank) const { return rank == 0 ? key : alternatives[rank - 1]; }
};

template<class T>
struct IsList : std::false_type {};
template<class T>
struct IsList<QList<T>> : std::true_type {};

// Fallback of a member that must have a value.
struct Required {};
inline constexpr Required required {};

namespace detail {
template<class C, auto Rule>
auto applyRule(Reader& in, const C& context)
{
    if constexpr (std::is_invocable_v<decltype(Rule), Reader&, const C&>)
        return Rule(in, context);
    else
        return Rule(in);
}
} // namespace detail

// The lenient field of record `R` for member `M` under `key` and `alternatives`; `M` may be a
// member of a base of `R`. `Rule` reads the value under the key, `AlternativeRule` the values
// under the alternatives; each is a function `std::optional<V>(Reader&)` or
// `std::optional<V>(Reader&, const Context&)`. `Fallback` is nullptr (keep the initial value),
// `required`, or a function giving the member's value.
template<class R, auto M, auto Rule, auto Fallback = nullptr, auto AlternativeRule = Rule>
constexpr auto lenientFieldOf(const char* key, std::span<const char* const> alternatives = {})
{
    using T = decltype(detail::memberOf(M));
    using C = typename LenientContextOf<R>::type;
    using F = std::remove_cvref_t<decltype(Fallback)>;
    constexpr bool isRequired = std::is_same_v<F, Required>;
    void (*fallback)(R&) = nullptr;
    if constexpr (!std::is_same_v<F, std::nullptr_t> && !isRequired)
        fallback = [](R& r) { r.*M = Fallback(); };
    // Lists of records are left to the record's own writer.
    void (*write)(const R&, const char*, ObjectWriter&) = nullptr;
    if constexpr (!IsList<T>::value && requires(ObjectWriter& out, const T& value) { out.set("", value); })
        write = [](const R& r, const char* k, ObjectWriter& out) { out.set(k, r.*M); };
    return LenientField<R, C> {
        key,
        alternatives.data(),
        alternatives.size(),
        isRequired,
        [](R& r, Reader& in, std::size_t rank, const C& context) -> bool {
            auto value = rank == 0 ? detail::applyRule<C, Rule>(in, context) : detail::applyRule<C, AlternativeRule>(in, context);
            if (!value)
                return false;
            if constexpr (IsOptional<T>::value)
                r.*M = std::move(value);
            else
                r.*M = std::move(*value);
            return true;
        },
        fallback,
        write,
    };
}

// The same for a member that `R` declares itself: `lenientField<&R::member, Rule>("key")`.
template<auto M, auto Rule, auto Fallback = nullptr, auto AlternativeRule = Rule>
constexpr auto lenientField(const char* key, std::span<const char* const> alternatives = {})
{
    return lenientFieldOf<decltype(detail::recordOf(M)), M, Rule, Fallback, AlternativeRule>(key, alternatives);
}

// The fields of `first`, then those of `second`, in one list.
template<class R, class C, std::size_t N, std::size_t K>
constexpr std::array<LenientField<R, C>, N + K> joinedFields(
    const std::array<LenientField<R, C>, N>& first, const std::array<LenientField<R, C>, K>& second)
{
    std::array<LenientField<R, C>, N + K> out {};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = first[i];
    for (std::size_t i = 0; i < K; ++i)
        out[N + i] = second[i];
    return out;
}

// Value rules shared by lenient records.
namespace lenient {
// A string; nothing for any other value.
std::optional<QString> text(Reader& in);
// A string that is not blank (white space and line breaks only); nothing otherwise.
std::optional<QString> filledText(Reader& in);
// Any number; nothing for any other value. A number too large for a double is an error.
std::optional<double> number(Reader& in);
// A number holding a whole value in the signed 64-bit range; nothing for other values. A whole
// literal above that range that still fits 64 unsigned bits is an error, never a wrapped value.
std::optional<qint64> wholeNumber(Reader& in);
// A whole number, else a text holding only one ("3", "+3", "-2") inside the 64-bit range.
std::optional<qint64> wholeNumberOrText(Reader& in);
// Only the literals true and false.
std::optional<bool> boolean(Reader& in);
// The strict reading of an optional value: null is nothing, another type is an error.
template<class T>
std::optional<T> present(Reader& in)
{
    if (in.takeNull())
        return std::nullopt;
    return readValue<T>(in, DateForm::Seconds);
}
} // namespace lenient

// Starts a lenient record: a type mismatch (never "value not found") for anything but an object.
void beginLenientObject(Reader& in);

template<class R, class C = typename LenientContextOf<R>::type>
R readLenientRecord(Reader& in, const C& context = {})
{
    const std::span<const LenientField<R, C>> fields = R::lenientFields();
    std::size_t slotCount = 0;
    for (const auto& f : fields)
        slotCount += 1 + f.alternativeCount;
    // One slot per key, field by field (key, then alternatives): where the last value under
    // that key starts, -1 when the key is absent.
    std::vector<qsizetype> at(slotCount, -1);
    const auto slotOf = [&fields](std::string_view name) -> qsizetype {
        qsizetype slot = 0;
        for (const auto& f : fields)
            for (std::size_t rank = 0; rank <= f.alternativeCount; ++rank, ++slot)
                if (name == f.keyAt(rank))
                    return slot;
        return -1;
    };
    beginLenientObject(in);
    bool first = true;
    std::string_view key;
    while (in.nextMember(first, key)) {
        if (const qsizetype slot = slotOf(key); slot >= 0)
            at[std::size_t(slot)] = in.offset();
        in.skipValue();
    }
    const qsizetype end = in.offset();
    R record;
    std::size_t base = 0;
    for (const auto& f : fields) {
        bool taken = false;
        bool present = false;
        for (std::size_t rank = 0; rank <= f.alternativeCount && !taken; ++rank) {
            if (at[base + rank] < 0)
                continue;
            present = true;
            in.seek(at[base + rank]);
            try {
                taken = f.read(record, in, rank, context);
            } catch (DecodeError& e) {
                e.prependKey(f.keyAt(rank));
                throw;
            }
        }
        base += 1 + f.alternativeCount;
        if (taken)
            continue;
        if (f.required) {
            if (present)
                throw DecodeError(DecodeError::Kind::ValueNotFound, QString::fromLatin1(f.key), QStringLiteral("the required value is null or not usable"));
            throw DecodeError(DecodeError::Kind::KeyNotFound, QString::fromLatin1(f.key), QStringLiteral("the required key is missing"));
        }
        if (f.fallback)
            f.fallback(record);
    }
    in.seek(end);
    return record;
}

// A list of records each read by `readOne`; nothing for null; anything but an array is an error.
template<class E, class C, E (*ReadOne)(Reader&, const C&)>
std::optional<QList<E>> lenientList(Reader& in, const C& context)
{
    if (in.takeNull())
        return std::nullopt;
    in.beginArray();
    QList<E> out;
    bool first = true;
    qsizetype index = 0;
    while (in.nextElement(first)) {
        try {
            out.append(ReadOne(in, context));
        } catch (DecodeError& e) {
            e.prependIndex(index);
            throw;
        }
        ++index;
    }
    return out;
}

// The members the writer can write, in list order; optional members are left out when empty.
template<class R>
Json writeLenientRecord(const R& record)
{
    ObjectWriter out;
    for (const auto& f : R::lenientFields())
        if (f.write)
            f.write(record, f.key, out);
    return out.take();
}

// Runs `read` over the compact text of a document tree, with readDocument's error rules.
void readJsonValue(const Json& value, const std::function<void(Reader&)>& read);

// One record read leniently out of a document tree by `readOne`.
template<class R, class F>
R readLenientValue(const Json& value, F readOne)
{
    std::optional<R> out;
    readJsonValue(value, [&](Reader& in) { out.emplace(readOne(in)); });
    return std::move(*out);
}

} // namespace SyncJson

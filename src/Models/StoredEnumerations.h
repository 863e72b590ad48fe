#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

#include "Platform/Json.h"

// The fixed choices of the data model. Each case has one stored text (rawValue), kept byte
// for byte in records, preferences, backups and the watch payload. Parsing a text is exact
// (canonically equivalent accents count as equal); callers pick their own fallback.

class AccountType {
public:
    enum Value { cash, debit, credit, loan, digital, cashback };
    constexpr AccountType(Value value = cash) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<AccountType> fromRawValue(const QString& text);
    static QList<AccountType> allCases();
    // The stored text in the app's language.
    QString localizedName() const;

private:
    Value m_value;
};

class TransactionType {
public:
    enum Value { income, expense, transfer };
    constexpr TransactionType(Value value = expense) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<TransactionType> fromRawValue(const QString& text);
    static QList<TransactionType> allCases();

private:
    Value m_value;
};

class AccountingBasis {
public:
    enum Value { cash, accrual };
    constexpr AccountingBasis(Value value = cash) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<AccountingBasis> fromRawValue(const QString& text);
    static QList<AccountingBasis> allCases();

private:
    Value m_value;
};

class RewardUnitType {
public:
    enum Value { currency, points };
    constexpr RewardUnitType(Value value = currency) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<RewardUnitType> fromRawValue(const QString& text);
    static QList<RewardUnitType> allCases();

private:
    Value m_value;
};

class YieldFrequency {
public:
    enum Value { daily, monthly };
    constexpr YieldFrequency(Value value = daily) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<YieldFrequency> fromRawValue(const QString& text);
    static QList<YieldFrequency> allCases();

private:
    Value m_value;
};

class RecurringScope {
public:
    enum Value { monthly, longTerm };
    constexpr RecurringScope(Value value = monthly) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    static std::optional<RecurringScope> fromRawValue(const QString& text);
    static QList<RecurringScope> allCases();
    QString localizedName() const;

private:
    Value m_value;
};

inline size_t qHash(AccountType v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(TransactionType v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(AccountingBasis v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(RewardUnitType v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(YieldFrequency v, size_t seed = 0) { return ::qHash(int(v), seed); }
inline size_t qHash(RecurringScope v, size_t seed = 0) { return ::qHash(int(v), seed); }

// JSON: one string holding the stored text; any other string or type is a DecodingError.
void to_json(OrderedJson& json, AccountType value);
void from_json(const OrderedJson& json, AccountType& value);
void to_json(OrderedJson& json, TransactionType value);
void from_json(const OrderedJson& json, TransactionType& value);
void to_json(OrderedJson& json, AccountingBasis value);
void from_json(const OrderedJson& json, AccountingBasis& value);
void to_json(OrderedJson& json, RewardUnitType value);
void from_json(const OrderedJson& json, RewardUnitType& value);
void to_json(OrderedJson& json, YieldFrequency value);
void from_json(const OrderedJson& json, YieldFrequency& value);

// A value worked out from a stored text, worked out again only when the text changes. The
// remembered copy shares the text's data, so an unchanged text keeps the same data pointer and
// any edit of the field detaches or replaces it.
template<typename T>
class TextDerivedCache {
public:
    explicit TextDerivedCache(T initial = T()) : m_value(initial) {}

    template<typename Compute>
    T read(const QString& raw, Compute&& compute) const
    {
        if (!m_known || raw.constData() != m_raw.constData() || raw.size() != m_raw.size()) {
            m_value = compute(raw);
            m_raw = raw;
            m_known = true;
        }
        return m_value;
    }

private:
    mutable QString m_raw;
    mutable T m_value;
    mutable bool m_known = false;
};

// E::fromRawValue(text). Records mostly share one string per case (texts read from the store
// or a backup are shared): the cases of the last few shared texts this thread parsed are known
// by their data. The copies kept hold that data, so it cannot change or be freed and its place
// be reused.
template<typename E>
std::optional<E> parsedRawValue(const QString& text)
{
    struct Known {
        QString text;
        std::optional<E> value;
    };
    thread_local std::array<Known, 4> known;
    thread_local std::size_t next = 0;
    const auto dataOf = [](const QString& s) -> const void* { return const_cast<QString&>(s).data_ptr().d_ptr(); };
    const void* data = dataOf(text);
    if (!data)
        return E::fromRawValue(text);
    for (const Known& k : known)
        if (dataOf(k.text) == data && k.text.constData() == text.constData() && k.text.size() == text.size())
            return k.value;
    Known& slot = known[next];
    next = (next + 1) % known.size();
    slot.value = E::fromRawValue(text);
    slot.text = text;
    return slot.value;
}

// The case read from a stored text, parsed again only when the text changes.
template<typename E>
class RawValueCache {
public:
    explicit RawValueCache(E fallback) : m_cache(fallback), m_fallback(fallback) {}

    E read(const QString& raw) const
    {
        return m_cache.read(raw, [this](const QString& text) { return parsedRawValue<E>(text).value_or(m_fallback); });
    }

private:
    TextDerivedCache<E> m_cache;
    E m_fallback;
};

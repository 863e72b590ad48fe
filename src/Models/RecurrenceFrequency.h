#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

#include "Platform/Json.h"

// The unit of a custom frequency.
class RecurrenceUnit {
public:
    enum Value { day, week, month, year };
    constexpr RecurrenceUnit(Value value = day) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    // Exactly "day", "week", "month" or "year".
    static std::optional<RecurrenceUnit> fromRawValue(const QString& text);
    static QList<RecurrenceUnit> allCases();
    QString singularLocalized() const;
    QString pluralLocalized() const;
    // Singular for exactly 1, plural otherwise (0 and negatives included).
    QString localized(qint64 count) const;

private:
    Value m_value;
};

// The calendar step between two occurrences.
struct RecurrenceInterval {
    enum class Kind { days, months, semiMonthly };
    Kind kind = Kind::months;
    qint64 value = 1; // the step for days and months; 0 for semiMonthly

    static RecurrenceInterval days(qint64 n) { return { Kind::days, n }; }
    static RecurrenceInterval months(qint64 n) { return { Kind::months, n }; }
    static RecurrenceInterval semiMonthly() { return { Kind::semiMonthly, 0 }; }
    bool operator==(const RecurrenceInterval&) const = default;
};

// How often a series, an instalment purchase or a variable item repeats: ten named
// frequencies, or every `count` units. Equal exactly when the stored texts are equal.
class RecurrenceFrequency {
public:
    enum Kind { daily, weekly, biweekly, semiMonthly, monthly, bimonthly, quarterly, everyFourMonths, biannual, annual, custom };

    // A named frequency. (`custom` here means every 1 day; use customEvery for others.)
    constexpr RecurrenceFrequency(Kind kind = monthly)
        : m_kind(kind), m_count(kind == custom ? 1 : 0) {}
    static RecurrenceFrequency customEvery(qint64 count, RecurrenceUnit unit);

    Kind kind() const { return m_kind; }
    bool isCustom() const { return m_kind == custom; }
    // The payload of a custom frequency (0 and `day` for named ones).
    qint64 count() const { return m_count; }
    RecurrenceUnit unit() const { return m_unit; }

    // The stored text: "Mensual", "custom_3_week", ...
    QString rawValue() const;
    // The lenient parse: stored texts, Spanish and English synonyms, any case, outer blanks,
    // missing accents. Empty when nothing matches.
    static std::optional<RecurrenceFrequency> fromRawValue(const QString& text);

    QString localizedName() const;
    QString shortDisplayName() const;
    QString frequencyTitle() const;
    // Average number of occurrences in a month.
    double monthlyMultiplier() const;
    bool isLongTerm() const;
    // The step between occurrences. Custom counts whose product with 7 or 12 leaves the
    // 64-bit range saturate instead of overflowing.
    RecurrenceInterval interval() const;

    static QList<RecurrenceFrequency> allCases();
    static QList<RecurrenceFrequency> cleanEssentialCases();

    bool operator==(const RecurrenceFrequency& other) const;

private:
    Kind m_kind;
    qint64 m_count = 0;
    RecurrenceUnit m_unit = RecurrenceUnit::day;
};

size_t qHash(const RecurrenceFrequency& frequency, size_t seed = 0);
inline size_t qHash(RecurrenceUnit v, size_t seed = 0) { return ::qHash(int(v), seed); }

// JSON: the stored text; decoding applies the lenient parse and throws DecodingError when
// nothing matches.
void to_json(OrderedJson& json, const RecurrenceFrequency& value);
void from_json(const OrderedJson& json, RecurrenceFrequency& value);
void to_json(OrderedJson& json, RecurrenceUnit value);
void from_json(const OrderedJson& json, RecurrenceUnit& value);

/*
 * Converts repeat frequencies between their stored texts, display names, monthly averages and
 * calendar steps. The ten named frequencies take their answers from one table indexed by kind,
 * while a custom one computes them from its count and unit. Parsing tries the stored texts first,
 * then the "custom_" form, then synonyms. JSON, equality and hashing all follow the stored text,
 * so a change to one affects saved data and hash lookups alike.
 */
#include "Models/RecurrenceFrequency.h"

#include <array>
#include <limits>

#include "Platform/DecodingError.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"

namespace {

// This array and the three below are indexed by RecurrenceUnit::Value, so their order must stay
// day, week, month, year.
constexpr std::array<const char*, 4> unitTexts { "day", "week", "month", "year" };
constexpr std::array<const char*, 4> unitSingular { "Día", "Semana", "Mes", "Año" };
constexpr std::array<const char*, 4> unitPlural { "Días", "Semanas", "Meses", "Años" };
constexpr std::array<const char*, 4> unitTitleOfOne { "Cada día", "Cada semana", "Cada mes", "Cada año" };

// One named frequency with the answers that the custom kind has to compute.
struct NamedCase {
    // Serves both as the stored text and as the key for localizedName(), so an edit here changes
    // what is written to JSON.
    const char* raw;
    const char* shortName;
    const char* title;
    // Average occurrences per month: weekly is 52 / 12, about 4.33, and every two months is 0.5.
    double multiplier;
    // True for the rows that step by two months or more.
    bool longTerm;
    RecurrenceInterval interval;
};

// Rows stand in the order of RecurrenceFrequency::Kind, because callers index with the kind
// itself. Kind custom has the value 10, one past the last row, so each caller must handle it
// before indexing.
const std::array<NamedCase, 10>& namedCases()
{
    static const std::array<NamedCase, 10> cases { {
        { "Diario", "Diario", "Cada día", 365.0 / 12.0, false, RecurrenceInterval::days(1) },
        { "Semanal", "Semanal", "Cada semana", 52.0 / 12.0, false, RecurrenceInterval::days(7) },
        { "Cada 2 semanas", "Cada 2 semanas", "Cada 2 semanas", 26.0 / 12.0, false, RecurrenceInterval::days(14) },
        { "Quincena (Días 15 y último)", "Quincena", "Cada quincena", 2.0, false, RecurrenceInterval::semiMonthly() },
        { "Mensual", "Mensual", "Cada mes", 1.0, false, RecurrenceInterval::months(1) },
        { "Bimestral", "Bimestral", "Cada 2 meses", 0.5, true, RecurrenceInterval::months(2) },
        { "Trimestral", "Trimestral", "Cada 3 meses", 1.0 / 3.0, true, RecurrenceInterval::months(3) },
        { "Cuatrimestral", "Cuatrimestral", "Cada 4 meses", 0.25, true, RecurrenceInterval::months(4) },
        { "Semestral", "Semestral", "Cada 6 meses", 1.0 / 6.0, true, RecurrenceInterval::months(6) },
        { "Anual", "Anual", "Cada año", 1.0 / 12.0, true, RecurrenceInterval::months(12) },
    } };
    return cases;
}

QString utf8(const char* text) { return QString::fromUtf8(text); }

// The stored texts of the named cases, made once: every record built with a frequency
// copies one (a shared string, no allocation).
const QStringList& namedRawTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (const auto& c : namedCases())
            list.append(utf8(c.raw));
        return list;
    }();
    return texts;
}

// A decimal whole number with an optional sign, digits only, within 64 bits.
std::optional<qint64> parseCount(const QString& piece)
{
    qsizetype i = 0;
    bool negative = false;
    if (!piece.isEmpty() && (piece[0] == QLatin1Char('+') || piece[0] == QLatin1Char('-'))) {
        negative = piece[0] == QLatin1Char('-');
        i = 1;
    }
    // Catches an empty text as well as a lone sign.
    if (i >= piece.size())
        return std::nullopt;
    // Accumulate as a negative number so that the most negative value fits.
    qint64 value = 0;
    for (; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // The builtins report overflow instead of wrapping silently. For "12" the value goes 0,
        // -1, -12 and is negated at the end.
        if (__builtin_mul_overflow(value, qint64(10), &value) || __builtin_sub_overflow(value, qint64(c - u'0'), &value))
            return std::nullopt;
    }
    if (negative)
        return value;
    // The positive counterpart, 9223372036854775808, does not fit in 64 bits, so it is refused
    // here; with a minus sign the same digits were already returned above.
    if (value == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -value;
}

// Clamps to the 64-bit limit on the side of the true product: operands of different sign give the
// minimum, others the maximum.
qint64 saturatingMultiply(qint64 a, qint64 b)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return out;
}

// Compares whole texts, unlike Text::containsAny. Callers pass k already lowercased and without
// accents, so the words must be written that way too.
bool equalsAny(const QString& k, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (k == QLatin1String(w))
            return true;
    return false;
}

} // namespace

// MARK: RecurrenceUnit

QString RecurrenceUnit::rawValue() const { return QString::fromLatin1(unitTexts[size_t(m_value)]); }

std::optional<RecurrenceUnit> RecurrenceUnit::fromRawValue(const QString& text)
{
    // The index found is cast straight to Value, which holds only while the texts keep the enum's
    // order.
    for (size_t i = 0; i < unitTexts.size(); ++i)
        if (text == QLatin1String(unitTexts[i]))
            return RecurrenceUnit(Value(i));
    return std::nullopt;
}

QList<RecurrenceUnit> RecurrenceUnit::allCases() { return { day, week, month, year }; }
QString RecurrenceUnit::singularLocalized() const { return loc(utf8(unitSingular[size_t(m_value)])); }
QString RecurrenceUnit::pluralLocalized() const { return loc(utf8(unitPlural[size_t(m_value)])); }
QString RecurrenceUnit::localized(qint64 count) const { return count == 1 ? singularLocalized() : pluralLocalized(); }

// MARK: RecurrenceFrequency

RecurrenceFrequency RecurrenceFrequency::customEvery(qint64 count, RecurrenceUnit unit)
{
    // The count is stored as given, even 0 or negative, so that it survives a round trip through
    // the text. monthlyMultiplier() and interval() raise it to 1 when they use it.
    RecurrenceFrequency f(custom);
    f.m_count = count;
    f.m_unit = unit;
    return f;
}

QString RecurrenceFrequency::rawValue() const
{
    // A negative count gives a text such as "custom_-2_day", which parseCount() reads back.
    if (m_kind == custom)
        return QStringLiteral("custom_%1_%2").arg(QString::number(m_count), m_unit.rawValue());
    return namedRawTexts()[qsizetype(m_kind)];
}

std::optional<RecurrenceFrequency> RecurrenceFrequency::fromRawValue(const QString& text)
{
    // Stored texts are by far the most common input and each reaches its own case.
    if (const qsizetype exact = namedRawTexts().indexOf(text); exact >= 0)
        return RecurrenceFrequency(Kind(exact));
    // The custom form is read from t, which keeps its case, so "Custom_3_week" is not accepted.
    // The synonyms are compared with k, where case and accents are gone.
    const QString t = Text::trimmed(text);
    const QString k = Text::lowercased(Text::foldingDiacritics(t));

    if (t.startsWith(QLatin1String("custom_"))) {
        const QStringList pieces = t.split(QLatin1Char('_'), Qt::SkipEmptyParts);
        // Empty pieces were dropped, so "custom__3_week" also yields three. A bad count or unit
        // does not fail at once but falls through to the synonyms.
        if (pieces.size() == 3) {
            const auto count = parseCount(pieces[1]);
            const auto unit = RecurrenceUnit::fromRawValue(pieces[2]);
            if (count && unit)
                return customEvery(*count, *unit);
        }
    }
    if (equalsAny(k, { "diario", "daily" }))
        return RecurrenceFrequency(daily);
    if (equalsAny(k, { "semanal", "weekly" }))
        return RecurrenceFrequency(weekly);
    if (Text::containsAny(k, { "catorcenal", "cada 14", "cada 2 semanas", "bi-weekly" }) || k == QLatin1String("biweekly"))
        return RecurrenceFrequency(biweekly);
    // A fragment search lets "quincena (dias 15 y ultimo)", the folded form of the stored text,
    // match when its case or accents differ.
    if (Text::containsAny(k, { "quincena", "quincenal", "semi-monthly", "semimonthly" }))
        return RecurrenceFrequency(semiMonthly);
    if (equalsAny(k, { "mensual", "monthly" }))
        return RecurrenceFrequency(monthly);
    // In this parser "bimonthly" means every two months; twice a month is "semimonthly".
    if (equalsAny(k, { "bimestral", "bimonthly" }))
        return RecurrenceFrequency(bimonthly);
    if (equalsAny(k, { "trimestral", "quarterly" }))
        return RecurrenceFrequency(quarterly);
    if (equalsAny(k, { "cuatrimestral", "everyfourmonths" }))
        return RecurrenceFrequency(everyFourMonths);
    if (equalsAny(k, { "semestral", "biannual", "semiannual" }))
        return RecurrenceFrequency(biannual);
    if (equalsAny(k, { "anual", "annual", "yearly" }))
        return RecurrenceFrequency(annual);
    return std::nullopt;
}

QString RecurrenceFrequency::localizedName() const
{
    // The placeholders are filled after translation, so a translated text may put them in another
    // order. Three weeks give "Cada 3 semanas" before translation.
    if (m_kind == custom)
        return loc(QStringLiteral("Cada %d %@"))
            .replace(QLatin1String("%d"), QString::number(m_count))
            .replace(QLatin1String("%@"), Text::lowercased(m_unit.localized(m_count)));
    return loc(utf8(namedCases()[size_t(m_kind)].raw));
}

QString RecurrenceFrequency::shortDisplayName() const
{
    if (m_kind == custom)
        return QString::number(m_count) + QLatin1Char(' ') + Text::lowercased(m_unit.localized(m_count));
    return loc(utf8(namedCases()[size_t(m_kind)].shortName));
}

QString RecurrenceFrequency::frequencyTitle() const
{
    if (m_kind == custom) {
        // Says "Cada mes" rather than "Cada 1 mes". Other counts, 0 included, take the plural
        // below.
        if (m_count == 1)
            return loc(utf8(unitTitleOfOne[size_t(RecurrenceUnit::Value(m_unit))]));
        return loc(QStringLiteral("Cada %d %@"))
            .replace(QLatin1String("%d"), QString::number(m_count))
            .replace(QLatin1String("%@"), Text::lowercased(m_unit.pluralLocalized()));
    }
    return loc(utf8(namedCases()[size_t(m_kind)].title));
}

double RecurrenceFrequency::monthlyMultiplier() const
{
    if (m_kind != custom)
        return namedCases()[size_t(m_kind)].multiplier;
    // Raising the count to 1 prevents a division by zero. Two weeks give 4.33 / 2, about 2.17, the
    // same as the named biweekly row.
    const double m = std::max(1.0, double(m_count));
    switch (m_unit) {
    case RecurrenceUnit::day:
        return (365.0 / 12.0) / m;
    case RecurrenceUnit::week:
        return (52.0 / 12.0) / m;
    case RecurrenceUnit::month:
        return 1.0 / m;
    case RecurrenceUnit::year:
        return 1.0 / (12.0 * m);
    }
    return 1.0;
}

bool RecurrenceFrequency::isLongTerm() const
{
    if (m_kind != custom)
        return namedCases()[size_t(m_kind)].longTerm;
    switch (m_unit) {
    case RecurrenceUnit::year:
        return true;
    case RecurrenceUnit::month:
        // One month gives 1.0 and is not long term; two months give 0.5 and are. Day and week
        // units are never long term, however large the count.
        return monthlyMultiplier() < 1.0;
    default:
        return false;
    }
}

RecurrenceInterval RecurrenceFrequency::interval() const
{
    if (m_kind != custom)
        return namedCases()[size_t(m_kind)].interval;
    switch (m_unit) {
    case RecurrenceUnit::day:
        return RecurrenceInterval::days(std::max<qint64>(1, m_count));
    case RecurrenceUnit::week:
        // Three weeks become 21 days. A negative count, even one saturated to the minimum, ends up
        // as a step of 1 day.
        return RecurrenceInterval::days(std::max<qint64>(1, saturatingMultiply(m_count, 7)));
    case RecurrenceUnit::month:
        return RecurrenceInterval::months(std::max<qint64>(1, m_count));
    case RecurrenceUnit::year:
        // Years are expressed in months, so two years become 24, since RecurrenceInterval has no
        // year kind.
        return RecurrenceInterval::months(std::max<qint64>(1, saturatingMultiply(m_count, 12)));
    }
    return RecurrenceInterval::months(1);
}

QList<RecurrenceFrequency> RecurrenceFrequency::allCases()
{
    // Custom is left out because it stands for any count and unit, not one case.
    return { daily, weekly, biweekly, semiMonthly, monthly, bimonthly, quarterly, everyFourMonths, biannual, annual };
}

QList<RecurrenceFrequency> RecurrenceFrequency::cleanEssentialCases()
{
    return { daily, weekly, semiMonthly, monthly, annual };
}

bool RecurrenceFrequency::operator==(const RecurrenceFrequency& other) const
{
    if (m_kind != other.m_kind)
        return false;
    // Count and unit matter only for custom. Monthly and a custom 1 month are unequal although
    // their steps match, because their stored texts differ.
    return m_kind != custom || (m_count == other.m_count && m_unit == other.m_unit);
}

size_t qHash(const RecurrenceFrequency& frequency, size_t seed)
{
    // Hashing the stored text agrees with operator==, as equal frequencies have equal texts.
    return qHash(frequency.rawValue(), seed);
}

void to_json(OrderedJson& json, const RecurrenceFrequency& value) { json = value.rawValue().toStdString(); }

void from_json(const OrderedJson& json, RecurrenceFrequency& value)
{
    if (!json.is_string())
        throw DecodingError(QStringLiteral("RecurrenceFrequency: expected a string"));
    const QString text = QString::fromStdString(json.get<std::string>());
    const auto parsed = RecurrenceFrequency::fromRawValue(text);
    if (!parsed)
        throw DecodingError(QStringLiteral("RecurrenceFrequency: unknown value \"%1\"").arg(text));
    // Assigned only after a successful parse, so a throw leaves the target untouched.
    value = *parsed;
}

void to_json(OrderedJson& json, RecurrenceUnit value) { json = value.rawValue().toStdString(); }

void from_json(const OrderedJson& json, RecurrenceUnit& value)
{
    if (!json.is_string())
        throw DecodingError(QStringLiteral("RecurrenceUnit: expected a string"));
    // Units have no synonyms or trimming: "Week" or " week" is an error here.
    const auto parsed = RecurrenceUnit::fromRawValue(QString::fromStdString(json.get<std::string>()));
    if (!parsed)
        throw DecodingError(QStringLiteral("RecurrenceUnit: unknown value"));
    value = *parsed;
}

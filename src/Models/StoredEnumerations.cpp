/*
 * Maps the fixed choices of the data model to their stored texts and back. Each enumeration has an
 * array of texts whose positions equal its enum values, and one macro generates its conversions
 * over a Table built from that array. The JSON functions go through those same conversions, so
 * reordering an array or changing a text alters the meaning of data already saved.
 */
#include "Models/StoredEnumerations.h"

#include "Platform/DecodingError.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"

namespace {

// The stored texts of one enumeration, made once.
class Table {
public:
    // Taking the array by reference lets the compiler deduce its length, so no separate count can
    // fall out of step.
    template<size_t N>
    explicit Table(const char* const (&texts)[N])
    {
        for (const char* t : texts)
            m_texts.append(QString::fromUtf8(t));
    }

    // The index must be a valid position, so a table needs a text for each enum value that can
    // reach it.
    QString raw(int index) const { return m_texts.at(index); }
    int size() const { return int(m_texts.size()); }

    // Returns the position, which callers cast to the enum. The exact pass covers the whole table
    // before the slower accent comparison begins, so "Préstamo" typed with a separate combining
    // accent is found only in the second pass.
    std::optional<int> parse(const QString& text) const
    {
        for (int i = 0; i < m_texts.size(); ++i)
            if (text == m_texts.at(i))
                return i;
        // A decomposed accent is the same text.
        for (int i = 0; i < m_texts.size(); ++i)
            if (Text::canonicallyEqual(text, m_texts.at(i)))
                return i;
        return std::nullopt;
    }

private:
    QStringList m_texts;
};

template<class E>
QList<E> casesOf(const Table& table)
{
    QList<E> out;
    // Relies on enum values running from 0 without gaps; the list follows the table's order.
    for (int i = 0; i < table.size(); ++i)
        out.append(E(typename E::Value(i)));
    return out;
}

// Shared decoder for the from_json functions below. The type name serves only the error messages,
// and the value is set only once parsing has succeeded.
template<class E>
void decodeJson(const OrderedJson& json, E& value, const char* typeName)
{
    if (!json.is_string())
        throw DecodingError(QStringLiteral("%1: expected a string").arg(QLatin1String(typeName)));
    const QString text = QString::fromStdString(json.get<std::string>());
    const auto parsed = E::fromRawValue(text);
    if (!parsed)
        throw DecodingError(QStringLiteral("%1: unknown value \"%2\"").arg(QLatin1String(typeName), text));
    value = *parsed;
}

// Position is meaning here: "Tarjeta de Débito" at 1 is AccountType::debit. A new text has to go
// where its enum value stands.
const char* const accountTypeTexts[] { "Efectivo", "Tarjeta de Débito", "Tarjeta de Crédito", "Préstamo",
    "Cuenta Digital", "Cashback / Recompensas" };
const char* const transactionTypeTexts[] { "Ingreso", "Gasto", "Transferencia" };
const char* const accountingBasisTexts[] { "Caja", "Devengado" };
const char* const rewardUnitTexts[] { "Dinero", "Puntos" };
const char* const yieldFrequencyTexts[] { "Diario", "Mensual" };
const char* const recurringScopeTexts[] { "Mensuales", "A largo plazo" };

} // namespace

// The table is a static local, built on first use and kept for the program's life. Pasting the
// type name into the function name gives each enumeration its own table.
#define COFRELO_STORED_ENUM(Type, texts)                                                                   \
    static const Table& Type##Table()                                                                    \
    {                                                                                                    \
        static const Table table(texts);                                                                 \
        return table;                                                                                    \
    }                                                                                                    \
    QString Type::rawValue() const { return Type##Table().raw(int(m_value)); }                           \
    std::optional<Type> Type::fromRawValue(const QString& text)                                         \
    {                                                                                                    \
        const auto index = Type##Table().parse(text);                                                    \
        return index ? std::optional<Type>(Type(Value(*index))) : std::nullopt;                          \
    }                                                                                                    \
    QList<Type> Type::allCases() { return casesOf<Type>(Type##Table()); }

// Each line pairs a type with its own array; the compiler cannot notice a wrong pairing, since all
// the arrays hold plain texts.
COFRELO_STORED_ENUM(AccountType, accountTypeTexts)
COFRELO_STORED_ENUM(TransactionType, transactionTypeTexts)
COFRELO_STORED_ENUM(AccountingBasis, accountingBasisTexts)
COFRELO_STORED_ENUM(RewardUnitType, rewardUnitTexts)
COFRELO_STORED_ENUM(YieldFrequency, yieldFrequencyTexts)
COFRELO_STORED_ENUM(RecurringScope, recurringScopeTexts)

#undef COFRELO_STORED_ENUM

QString AccountType::localizedName() const
{
    // The stored text doubles as the translation key, so rewording it also requires new
    // translations.
    return loc(rawValue());
}

QString RecurringScope::localizedName() const
{
    return loc(rawValue());
}

// Writing uses the stored text and never the localized name, which keeps saved data independent of
// the app's language.
void to_json(OrderedJson& json, AccountType value) { json = value.rawValue().toStdString(); }
void from_json(const OrderedJson& json, AccountType& value) { decodeJson(json, value, "AccountType"); }
void to_json(OrderedJson& json, TransactionType value) { json = value.rawValue().toStdString(); }
void from_json(const OrderedJson& json, TransactionType& value) { decodeJson(json, value, "TransactionType"); }
void to_json(OrderedJson& json, AccountingBasis value) { json = value.rawValue().toStdString(); }
void from_json(const OrderedJson& json, AccountingBasis& value) { decodeJson(json, value, "AccountingBasis"); }
void to_json(OrderedJson& json, RewardUnitType value) { json = value.rawValue().toStdString(); }
void from_json(const OrderedJson& json, RewardUnitType& value) { decodeJson(json, value, "RewardUnitType"); }
void to_json(OrderedJson& json, YieldFrequency value) { json = value.rawValue().toStdString(); }
void from_json(const OrderedJson& json, YieldFrequency& value) { decodeJson(json, value, "YieldFrequency"); }

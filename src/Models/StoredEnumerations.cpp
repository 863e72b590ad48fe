#include "Models/StoredEnumerations.h"

#include <array>

#include "Managers/LocalizationManager.h"
#include "Models/DecodingError.h"
#include "Platform/Text.h"

namespace {

template<size_t N>
QString rawIn(const std::array<const char*, N>& table, int index)
{
    return QString::fromUtf8(table[size_t(index)]);
}

template<size_t N>
std::optional<int> parseIn(const std::array<const char*, N>& table, const QString& text)
{
    for (size_t i = 0; i < N; ++i) {
        const QString raw = QString::fromUtf8(table[i]);
        if (text == raw || Text::canonicallyEqual(text, raw))
            return int(i);
    }
    return std::nullopt;
}

template<class E, size_t N>
QList<E> casesOf(const std::array<const char*, N>&)
{
    QList<E> out;
    for (size_t i = 0; i < N; ++i)
        out.append(E(typename E::Value(i)));
    return out;
}

template<class E>
void decodeJson(const nlohmann::ordered_json& json, E& value, const char* typeName)
{
    if (!json.is_string())
        throw DecodingError(QStringLiteral("%1: expected a string").arg(QLatin1String(typeName)));
    const QString text = QString::fromStdString(json.get<std::string>());
    const auto parsed = E::fromRawValue(text);
    if (!parsed)
        throw DecodingError(QStringLiteral("%1: unknown value \"%2\"").arg(QLatin1String(typeName), text));
    value = *parsed;
}

constexpr std::array<const char*, 6> accountTypeTexts { "Efectivo", "Tarjeta de Débito", "Tarjeta de Crédito", "Préstamo",
    "Cuenta Digital", "Cashback / Recompensas" };
constexpr std::array<const char*, 3> transactionTypeTexts { "Ingreso", "Gasto", "Transferencia" };
constexpr std::array<const char*, 2> accountingBasisTexts { "Caja", "Devengado" };
constexpr std::array<const char*, 2> rewardUnitTexts { "Dinero", "Puntos" };
constexpr std::array<const char*, 2> yieldFrequencyTexts { "Diario", "Mensual" };
constexpr std::array<const char*, 2> recurringScopeTexts { "Mensuales", "A largo plazo" };

} // namespace

#define COFRELO_STORED_ENUM(Type, table)                                                                   \
    QString Type::rawValue() const { return rawIn(table, int(m_value)); }                                \
    std::optional<Type> Type::fromRawValue(const QString& text)                                         \
    {                                                                                                    \
        const auto index = parseIn(table, text);                                                         \
        return index ? std::optional<Type>(Type(Value(*index))) : std::nullopt;                          \
    }                                                                                                    \
    QList<Type> Type::allCases() { return casesOf<Type>(table); }

COFRELO_STORED_ENUM(AccountType, accountTypeTexts)
COFRELO_STORED_ENUM(TransactionType, transactionTypeTexts)
COFRELO_STORED_ENUM(AccountingBasis, accountingBasisTexts)
COFRELO_STORED_ENUM(RewardUnitType, rewardUnitTexts)
COFRELO_STORED_ENUM(YieldFrequency, yieldFrequencyTexts)
COFRELO_STORED_ENUM(RecurringScope, recurringScopeTexts)

#undef COFRELO_STORED_ENUM

QString AccountType::localizedName() const
{
    return loc(rawValue());
}

QString RecurringScope::localizedName() const
{
    return loc(rawValue());
}

void to_json(nlohmann::ordered_json& json, AccountType value) { json = value.rawValue().toStdString(); }
void from_json(const nlohmann::ordered_json& json, AccountType& value) { decodeJson(json, value, "AccountType"); }
void to_json(nlohmann::ordered_json& json, TransactionType value) { json = value.rawValue().toStdString(); }
void from_json(const nlohmann::ordered_json& json, TransactionType& value) { decodeJson(json, value, "TransactionType"); }
void to_json(nlohmann::ordered_json& json, AccountingBasis value) { json = value.rawValue().toStdString(); }
void from_json(const nlohmann::ordered_json& json, AccountingBasis& value) { decodeJson(json, value, "AccountingBasis"); }
void to_json(nlohmann::ordered_json& json, RewardUnitType value) { json = value.rawValue().toStdString(); }
void from_json(const nlohmann::ordered_json& json, RewardUnitType& value) { decodeJson(json, value, "RewardUnitType"); }
void to_json(nlohmann::ordered_json& json, YieldFrequency value) { json = value.rawValue().toStdString(); }
void from_json(const nlohmann::ordered_json& json, YieldFrequency& value) { decodeJson(json, value, "YieldFrequency"); }

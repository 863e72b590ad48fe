#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Models/StoredEnumerations.h"

// The movement kinds an intent can record ("Tipo de Movimiento"): expense or income, never
// a transfer.
class TransactionTypeEnum {
public:
    enum Value { gasto, ingreso };
    constexpr TransactionTypeEnum(Value value = gasto) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    static QString typeDisplayName() { return QStringLiteral("Tipo de Movimiento"); }
    static QList<TransactionTypeEnum> allCases() { return { gasto, ingreso }; }
    // "Gasto" or "Ingreso"; also the display text.
    QString rawValue() const { return m_value == gasto ? QStringLiteral("Gasto") : QStringLiteral("Ingreso"); }
    // Exactly "Gasto" or "Ingreso".
    static std::optional<TransactionTypeEnum> fromRawValue(const QString& text)
    {
        if (text == QLatin1String("Gasto"))
            return gasto;
        if (text == QLatin1String("Ingreso"))
            return ingreso;
        return std::nullopt;
    }
    TransactionType transactionType() const { return m_value == gasto ? TransactionType::expense : TransactionType::income; }

private:
    Value m_value;
};

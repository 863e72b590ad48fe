#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "Services/Import/Models/ImportEntityType.h"

// One field a column can feed. The raw value is the field's generic Spanish label (also the
// name validators use in their messages); conversion from text is exact, so a display name
// converts to nothing.
class ImportableField {
public:
    enum Value {
        title,
        amount,
        date,
        colorHex,
        iconName,
        currencyCode,
        type,
        categoryName,
        accountName,
        destinationAccountName,
        isFixed,
        installments,
        accountType,
        initialBalance,
        creditLimit,
        statementDay,
        paymentDay,
        categoryType,
        targetAmount,
        currentAmount,
        deadline,
        monthlyLimit,
        estimatedMonthlyAmount,
        // The two sides of a statement that keeps charges and deposits in separate columns.
        debitAmount,
        creditAmount,
    };
    static constexpr int caseCount = 25;

    constexpr ImportableField(Value value = title) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    static std::optional<ImportableField> fromRawValue(const QString& text);
    static QList<ImportableField> allCases();

    bool isNumeric() const;
    bool isDate() const;
    bool isBoolean() const { return m_value == isFixed; }

    // The label the import screens show for this field under `entityType`, through loc.
    QString displayName(ImportEntityType entityType) const;
    // A short hint under the field, through loc; empty for most fields.
    std::optional<QString> helperHint(ImportEntityType entityType) const;

private:
    Value m_value;
};

inline size_t qHash(ImportableField field, size_t seed = 0) noexcept
{
    return std::hash<int>()(int(field)) ^ seed;
}

template<>
struct std::hash<ImportableField> {
    size_t operator()(ImportableField field) const noexcept { return std::hash<int>()(int(field)); }
};

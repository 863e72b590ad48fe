#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

class ImportableField;

// The kinds of record an import file can bring in. The raw value is the Spanish display
// name and also the identifier; conversion from text is exact.
class ImportEntityType {
public:
    enum Value { transaction, account, category, objective, budget, variableExpense };
    constexpr ImportEntityType(Value value = transaction) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    QString id() const { return rawValue(); }
    static std::optional<ImportEntityType> fromRawValue(const QString& text);
    static QList<ImportEntityType> allCases();

    // System symbol name shown next to the kind.
    QString icon() const;
    QList<ImportableField> availableFields() const;
    QList<ImportableField> requiredFields() const;
    // The required fields that `mapped` leaves without a column. A movement's amount may come
    // from a charge or deposit column instead of the amount column.
    QList<ImportableField> missingRequiredFields(const QList<ImportableField>& mapped) const;
    // A field of the kind holds a date.
    bool hasDateField() const;

private:
    Value m_value;
};

inline size_t qHash(ImportEntityType type, size_t seed = 0) noexcept
{
    return std::hash<int>()(int(type)) ^ seed;
}

template<>
struct std::hash<ImportEntityType> {
    size_t operator()(ImportEntityType type) const noexcept { return std::hash<int>()(int(type)); }
};

/*
 * Answers, for each kind of record, how it is named and drawn, which fields its columns may be
 * mapped to and which of those a mapping must cover. Name and icon come from one table indexed by
 * the enum value, the field lists from switches over the same value. The date check and the check
 * for missing fields are worked out from those lists, so a change to a list reaches them too.
 */
#include "Services/Import/Models/ImportEntityType.h"

#include <algorithm>

#include "Services/Import/Models/ImportableField.h"
#include "Services/Import/Models/RawValueCase.h"

namespace {

struct EntityRow {
    const char* raw;
    const char* icon;
};

// The enum value is the index, so the rows must keep the order of ImportEntityType::Value: budget
// is 4 and reads the fifth row, "Presupuestos". A new kind needs its row at the matching position.
constexpr EntityRow entityRows[] {
    { "Movimientos", "arrow.left.arrow.right" },
    { "Cuentas", "creditcard" },
    { "Categorías", "tag" },
    { "Objetivos", "target" },
    { "Presupuestos", "chart.pie" },
    { "Gastos Variables", "questionmark.circle" },
};

using F = ImportableField;

} // namespace

QString ImportEntityType::rawValue() const
{
    // The table holds UTF-8 bytes, and "Categorías" has a letter outside ASCII.
    return QString::fromUtf8(entityRows[m_value].raw);
}

std::optional<ImportEntityType> ImportEntityType::fromRawValue(const QString& text)
{
    return caseWithRawValue<ImportEntityType>(text);
}

QList<ImportEntityType> ImportEntityType::allCases()
{
    return { transaction, account, category, objective, budget, variableExpense };
}

QString ImportEntityType::icon() const
{
    return QString::fromUtf8(entityRows[m_value].icon);
}

QList<ImportableField> ImportEntityType::availableFields() const
{
    switch (m_value) {
    case transaction:
        return { F::title, F::amount, F::date, F::type, F::categoryName, F::accountName, F::destinationAccountName,
            F::isFixed, F::installments, F::currencyCode, F::debitAmount, F::creditAmount };
    case account:
        return { F::accountName, F::accountType, F::currencyCode, F::initialBalance, F::creditLimit, F::statementDay,
            F::paymentDay, F::colorHex, F::iconName };
    case category:
        return { F::categoryName, F::categoryType, F::colorHex, F::iconName };
    case objective:
        return { F::title, F::targetAmount, F::currentAmount, F::deadline, F::currencyCode, F::colorHex, F::iconName };
    case budget:
        return { F::categoryName, F::monthlyLimit, F::colorHex, F::iconName };
    case variableExpense:
        return { F::title, F::estimatedMonthlyAmount, F::categoryName, F::colorHex, F::iconName };
    }
    return {};
}

QList<ImportableField> ImportEntityType::requiredFields() const
{
    switch (m_value) {
    case transaction:
        return { F::title, F::amount, F::date };
    case account:
        return { F::accountName, F::accountType, F::currencyCode, F::initialBalance };
    case category:
        return { F::categoryName };
    case objective:
        return { F::title, F::targetAmount };
    case budget:
        return { F::monthlyLimit };
    case variableExpense:
        return { F::title, F::estimatedMonthlyAmount };
    }
    return {};
}

bool ImportEntityType::hasDateField() const
{
    const QList<ImportableField> fields = availableFields();
    return std::any_of(fields.begin(), fields.end(), [](ImportableField field) { return field.isDate(); });
}

QList<ImportableField> ImportEntityType::missingRequiredFields(const QList<ImportableField>& mapped) const
{
    // Either half of the pair is enough to stand in for the amount: a transaction mapped to title,
    // date and debitAmount misses nothing, while title and debitAmount alone still miss date.
    // Other kinds get no such exception.
    const bool paired = m_value == transaction && (mapped.contains(F::debitAmount) || mapped.contains(F::creditAmount));
    QList<ImportableField> missing;
    // Walking the required list keeps its order in the result, and a field mapped twice changes
    // nothing.
    for (ImportableField field : requiredFields())
        if (!mapped.contains(field) && !(paired && field == F::amount))
            missing.append(field);
    return missing;
}

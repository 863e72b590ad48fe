/*
 * Ties each import field to two separate texts: a fixed Spanish label that converts back to the
 * field, and a label passed through loc that can vary with the kind of record. The fixed labels
 * sit in one table indexed by the enumeration's value, so the table, the enumeration and caseCount
 * have to change together. No state is kept; isNumeric and isDate sort the fields by the value
 * their text holds, and helperHint adds an optional explanation.
 */
#include "Services/Import/Models/ImportableField.h"

#include "Language/LocalizationManager.h"

namespace {

// Entry i belongs to the enumerator of value i: title is 0 and reads "Título / Nombre",
// creditAmount is 24 and takes the last place. An enumerator inserted midway without its text at
// the same place here shifts the later labels, and a list that is too short still compiles,
// leaving null pointers at its end.
constexpr const char* rawValues[ImportableField::caseCount] {
    "Título / Nombre",
    "Monto",
    "Fecha",
    "Color (Hex)",
    "Ícono",
    "Moneda",
    "Tipo (Ingreso/Gasto)",
    "Categoría",
    "Cuenta",
    "Cuenta Destino",
    "Es Fijo",
    "Plazos / Meses",
    "Tipo de Cuenta",
    "Saldo Inicial",
    "Límite de Crédito",
    "Día de Corte",
    "Día de Pago",
    "Tipo de Categoría",
    "Monto Objetivo",
    "Monto Actual",
    "Fecha Límite",
    "Límite Mensual",
    "Monto Estimado Mensual",
    "Cargo (Salida)",
    "Abono (Entrada)",
};

} // namespace

QString ImportableField::rawValue() const
{
    return QString::fromUtf8(rawValues[m_value]);
}

std::optional<ImportableField> ImportableField::fromRawValue(const QString& text)
{
    // Case and accents count: "Monto" gives amount, "monto" gives nothing. The first match wins,
    // so two fields with one label would both convert to the earlier one.
    for (int i = 0; i < caseCount; ++i)
        if (text == QString::fromUtf8(rawValues[i]))
            return ImportableField(Value(i));
    return std::nullopt;
}

QList<ImportableField> ImportableField::allCases()
{
    QList<ImportableField> cases;
    for (int i = 0; i < caseCount; ++i)
        cases.append(ImportableField(Value(i)));
    return cases;
}

bool ImportableField::isNumeric() const
{
    // A field not listed counts as non-numeric, so a new number field has to be added here.
    switch (m_value) {
    case amount:
    case installments:
    case initialBalance:
    case creditLimit:
    case statementDay:
    case paymentDay:
    case targetAmount:
    case currentAmount:
    case monthlyLimit:
    case estimatedMonthlyAmount:
    case debitAmount:
    case creditAmount:
        return true;
    default:
        return false;
    }
}

bool ImportableField::isDate() const
{
    // The statement and payment days are left out because they hold a day of the month, not a
    // whole date.
    return m_value == date || m_value == deadline;
}

QString ImportableField::displayName(ImportEntityType entityType) const
{
    // There is no default: each enumerator returns inside the switch, and the raw label after it
    // serves a value without a case.
    switch (m_value) {
    case title:
        if (entityType == ImportEntityType::objective)
            return loc("Nombre del Objetivo");
        if (entityType == ImportEntityType::variableExpense)
            return loc("Nombre del Gasto");
        return loc("Descripción");
    case amount:
        return loc("Monto");
    case date:
        return loc("Fecha");
    case colorHex:
        return loc("Color");
    case iconName:
        return loc("Ícono");
    case currencyCode:
        return loc("Moneda");
    case type:
        return loc("Tipo (Gasto/Ingreso)");
    case categoryName:
        return entityType == ImportEntityType::category ? loc("Nombre de la Categoría") : loc("Categoría");
    // A movement can also name a destination account, hence the origin here; in an account record
    // this field is the record's own name.
    case accountName:
        if (entityType == ImportEntityType::transaction)
            return loc("Cuenta de Origen");
        if (entityType == ImportEntityType::account)
            return loc("Nombre de la Cuenta");
        return loc("Cuenta");
    case destinationAccountName:
        return loc("Cuenta de Destino");
    case isFixed:
        return loc("Gasto Fijo");
    case installments:
        return loc("Plazos / Meses");
    case accountType:
        return loc("Tipo de Cuenta");
    case initialBalance:
        return loc("Saldo Inicial");
    case creditLimit:
        return loc("Límite de Crédito");
    case statementDay:
        return loc("Día de Corte");
    case paymentDay:
        return loc("Día de Pago");
    case categoryType:
        return loc("Tipo de Categoría");
    case targetAmount:
        return loc("Monto Objetivo");
    case currentAmount:
        return loc("Monto Actual");
    case deadline:
        return loc("Fecha Límite");
    case monthlyLimit:
        return loc("Límite Mensual");
    case estimatedMonthlyAmount:
        return loc("Monto Estimado Mensual");
    case debitAmount:
        return loc("Cargo (Salida)");
    case creditAmount:
        return loc("Abono (Entrada)");
    }
    return rawValue();
}

std::optional<QString> ImportableField::helperHint(ImportEntityType) const
{
    switch (m_value) {
    case currencyCode:
        return loc("Ej. MXN, USD, EUR");
    case initialBalance:
        return loc("Saldo con el que inicia la cuenta");
    case creditLimit:
        return loc("Límite disponible para tarjeta de crédito");
    case statementDay:
        return loc("Día del mes (1-31)");
    case paymentDay:
        return loc("Día límite de pago (1-31)");
    case targetAmount:
        return loc("Meta de ahorro total");
    case currentAmount:
        return loc("Monto que ya llevas ahorrado");
    case deadline:
        return loc("Fecha para cumplir el objetivo");
    case monthlyLimit:
        return loc("Presupuesto máximo asignado al mes");
    default:
        return std::nullopt;
    }
}

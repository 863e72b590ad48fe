/*
 * Looks up the field values of an imported record, and converts issue severities and duplicate
 * states to text and back.
 */
#include "Services/Import/Models/ImportRecords.h"

#include "Services/Import/Models/RawValueCase.h"

std::optional<QString> ImportedRecord::value(ImportableField field) const
{
    const auto it = fieldValues.find(field);
    // An absent field and an empty text both give nullopt, so a returned value has at least one
    // character, though it may be just a space. The end test comes first because the end iterator
    // has no value to read.
    if (it == fieldValues.end() || it->second.isEmpty())
        return std::nullopt;
    return it->second;
}

QString ImportIssueSeverity::rawValue() const
{
    return m_value == warning ? QStringLiteral("warning") : QStringLiteral("error");
}

std::optional<ImportIssueSeverity> ImportIssueSeverity::fromRawValue(const QString& text)
{
    return caseWithRawValue<ImportIssueSeverity>(text);
}

QList<ImportIssueSeverity> ImportIssueSeverity::allCases()
{
    return { warning, error };
}

QString DuplicateStatus::rawValue() const
{
    switch (m_value) {
    case unique:
        return QStringLiteral("unique");
    case potentialDuplicate:
        return QStringLiteral("potentialDuplicate");
    case exactDuplicate:
        // Leaves the switch for the final return, so every path returns a text.
        break;
    }
    return QStringLiteral("exactDuplicate");
}

std::optional<DuplicateStatus> DuplicateStatus::fromRawValue(const QString& text)
{
    return caseWithRawValue<DuplicateStatus>(text);
}

QList<DuplicateStatus> DuplicateStatus::allCases()
{
    return { unique, potentialDuplicate, exactDuplicate };
}

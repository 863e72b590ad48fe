#pragma once

#include <optional>

#include <QList>
#include <QStringList>

#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportRecords.h"

namespace import_fixture {

// A mapping that feeds column i into columns[i] (absent: not imported).
inline MappingConfiguration mappingOf(ImportEntityType type, const QList<std::optional<ImportableField>>& columns, bool decimalComma = false)
{
    MappingConfiguration mapping;
    mapping.entityType = type;
    mapping.importConfig.isDecimalComma = decimalComma;
    for (int i = 0; i < columns.size(); ++i)
        mapping.fieldMappings.append(FieldMapping { QUuid::createUuid(), i, QStringLiteral("c%1").arg(i), columns[i], false });
    return mapping;
}

// "row: message" per issue, for comparing whole lists.
inline QStringList messages(const QList<ImportIssue>& issues)
{
    QStringList out;
    for (const ImportIssue& issue : issues)
        out.append(QStringLiteral("%1: %2").arg(issue.sourceRowNumber.value_or(-1)).arg(issue.message));
    return out;
}

} // namespace import_fixture

#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportEntityType.h"
#include "Services/Import/Models/ImportableField.h"

// One source column assigned to at most one field.
struct FieldMapping {
    QUuid id = QUuid::createUuid();
    // Position in the header row, from 0.
    int sourceColumnIndex = 0;
    QString sourceColumnName {};
    // Absent: the column is not imported.
    std::optional<ImportableField> targetField {};
    // Column inference proposed the target (false when the user assigned it).
    bool isAutoDetected = false;
};

// Everything needed to read one table as records of one entity type.
struct MappingConfiguration {
    ImportEntityType entityType = ImportEntityType::transaction;
    // One per column, in column order, as inference builds them.
    QList<FieldMapping> fieldMappings {};
    ImportConfig importConfig {};
};

#pragma once

#include <optional>

#include <QList>
#include <QStringList>

#include "Services/Import/Inference/DetectedColumns.h"
#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportEntityType.h"
#include "Services/Import/Models/ImportTable.h"

// Finds which column of a table holds which field (header names first, then the shape of
// the first values) and which kind of record the table most likely holds.
class ColumnDetector {
public:
    // Rows the data completion looks at.
    static constexpr int dataSampleSize = 10;

    DetectedColumns detect(const QStringList& headers) const;
    // Completes the date, amount and title columns from the first rows.
    DetectedColumns detectFromData(const ImportRows& rows, const DetectedColumns& existing) const;
    ImportEntityType detectEntityType(const QStringList& headers, const DetectedColumns& columns) const;
    // One mapping per header, in header order.
    QList<FieldMapping> generateMappings(const QStringList& headers, const DetectedColumns& columns,
        ImportEntityType entityType) const;

private:
    static std::optional<ImportableField> matchColumnToField(int columnIndex, const DetectedColumns& columns,
        ImportEntityType entityType);
};

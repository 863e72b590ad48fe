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
    // Amounts at or past this size are identifiers, not money.
    static constexpr double plausibleAmount = 1e9;

    DetectedColumns detect(const QStringList& headers) const;
    // Checks the amount, debit/credit, title and account columns against the first rows
    // values and completes the date, amount and title columns from them.
    DetectedColumns detectFromData(const ImportRows& rows, const DetectedColumns& existing) const;
    ImportEntityType detectEntityType(const QStringList& headers, const DetectedColumns& columns) const;
    // One mapping per header, in header order.
    QList<FieldMapping> generateMappings(const QStringList& headers, const DetectedColumns& columns,
        ImportEntityType entityType) const;

private:
    static std::optional<ImportableField> matchColumnToField(int columnIndex, const DetectedColumns& columns,
        ImportEntityType entityType);
};

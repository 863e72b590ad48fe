#pragma once

#include <QList>
#include <QStringList>

#include "Services/Import/Inference/DetectedColumns.h"
#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportEntityType.h"
#include "Services/Import/Models/ImportTable.h"
#include "Services/Import/Parsing/FileDecoder.h"

// A decoded file read as tables, with its settings and the proposed mapping of its
// primary table.
struct FileAnalysisResult {
    ImportConfig config;
    // The primary table's header row, unchanged.
    QStringList headers;
    // Every data row of the primary table; never empty.
    ImportRows dataRows;
    ImportEntityType detectedEntityType;
    // One per header, in header order.
    QList<FieldMapping> suggestedMappings;
    // Never empty.
    ImportEntityTables availableEntityTables;
};

class ImportCrew;

// From a decoded import file to tables: the reader that fits the format, the header row,
// the date and decimal conventions of the first rows, the kind of record and the columns.
class FormatAnalyzer {
public:
    // Its long runs go side by side on `crew`, the program's.
    explicit FormatAnalyzer(ImportCrew& crew) : m_crew(crew) {}
    // Rows the date and decimal analyses look at.
    static constexpr int sampleRows = 50;
    // Signed amounts whose direction no column or word tells read as a statement of spending
    // with a few deposits only when the positive ones are clearly fewer: at most one for every
    // `fewerPositivesRatio` negative ones (half). Otherwise the direction is asked.
    static constexpr int fewerPositivesRatio = 2;
    static constexpr bool positivesClearlyFewer(qsizetype positive, qsizetype negative)
    {
        return positive * fewerPositivesRatio <= negative;
    }

    struct DelimitedAnalysis {
        ImportConfig config;
        // The header row, or "Columna 1", "Columna 2"... for a file without one.
        QStringList headers;
        DetectedColumns columns;
        ImportRows dataRows;
    };

    // Reads the text as delimited text; never fails.
    DelimitedAnalysis analyze(const QString& text) const;
    // Throws the JSON or XML reader's error, or ImportPipelineError::emptyFile when the
    // primary table has no data rows.
    FileAnalysisResult analyzeUniversal(const DecodedFile& decoded) const;

private:
    DelimitedAnalysis analyzeDelimited(const QString& text, QStringList* headers) const;

    ImportCrew& m_crew;
};

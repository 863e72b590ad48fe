#include "Services/Import/Inference/FormatAnalyzer.h"

#include "Services/Import/Inference/ColumnDetector.h"
#include "Services/Import/Models/ImportPipelineError.h"
#include "Services/Import/Parsing/CSVTokenizer.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/JSONFileParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Parsing/XMLFileParser.h"

namespace {

// The cells of the first rows at `column`; shorter rows give nothing, empty cells count.
QStringList sampleColumn(const ImportRows& rows, int column)
{
    QStringList cells;
    const qsizetype count = qMin<qsizetype>(rows.size(), FormatAnalyzer::sampleRows);
    for (qsizetype i = 0; i < count; ++i)
        if (column < rows[i].size())
            cells.append(rows[i][column]);
    return cells;
}

} // namespace

FormatAnalyzer::DelimitedAnalysis FormatAnalyzer::analyzeDelimited(const QString& text, QStringList* headers) const
{
    const QChar delimiter = CSVStructureAnalyzer().analyze(text).delimiter;
    ImportRows rows = CSVTokenizer().tokenize(text, delimiter);
    DelimitedAnalysis result;
    if (rows.isEmpty())
        return result;

    QStringList headerRow = rows.takeFirst();
    const ColumnDetector detector;
    result.columns = detector.detectFromData(rows, detector.detect(headerRow));
    if (result.columns.dateIndex) {
        const auto dates = DateParser().analyzeAmbiguity(sampleColumn(rows, *result.columns.dateIndex));
        result.config.dateFormats = dates.suggestedFormats;
        result.config.isDateAmbiguous = dates.isAmbiguous;
    }
    if (result.columns.amountIndex)
        result.config.isDecimalComma
            = NumberParser().analyzeDecimalSeparator(sampleColumn(rows, *result.columns.amountIndex)).isDecimalComma;
    result.config.expectedDelimiter = delimiter;
    result.config.fileFormat = FileFormat::csv;
    result.dataRows = std::move(rows);
    if (headers)
        *headers = std::move(headerRow);
    return result;
}

FormatAnalyzer::DelimitedAnalysis FormatAnalyzer::analyze(const QString& text) const
{
    return analyzeDelimited(text, nullptr);
}

FileAnalysisResult FormatAnalyzer::analyzeUniversal(const DecodedFile& decoded) const
{
    FileAnalysisResult result;
    std::optional<ImportEntityType> entityType;
    DetectedColumns columns;
    bool columnsKnown = false;

    if (decoded.format == FileFormat::json) {
        ParsedJSONData parsed = JSONFileParser().parseRich(decoded.text);
        result.headers = std::move(parsed.primaryHeaders);
        result.dataRows = std::move(parsed.primaryRows);
        result.availableEntityTables = std::move(parsed.entityTables);
        entityType = parsed.primaryEntity;
        result.config.fileFormat = FileFormat::json;
    } else if (decoded.format == FileFormat::xml) {
        ImportTable table = XMLFileParser().parse(decoded.text);
        result.headers = std::move(table.headers);
        result.dataRows = std::move(table.rows);
        result.config.fileFormat = FileFormat::xml;
    } else {
        // The delimited road detects the columns on the way; they are the same again.
        DelimitedAnalysis delimited = analyzeDelimited(decoded.text, &result.headers);
        result.config = delimited.config;
        result.dataRows = std::move(delimited.dataRows);
        columns = delimited.columns;
        columnsKnown = true;
    }
    if (result.dataRows.isEmpty())
        throw ImportPipelineError::emptyFile();

    const ColumnDetector detector;
    if (!columnsKnown)
        columns = detector.detectFromData(result.dataRows, detector.detect(result.headers));
    result.detectedEntityType = entityType ? *entityType : detector.detectEntityType(result.headers, columns);
    result.suggestedMappings = detector.generateMappings(result.headers, columns, result.detectedEntityType);
    if (result.availableEntityTables.empty())
        result.availableEntityTables.emplace(result.detectedEntityType, ImportTable { result.headers, result.dataRows });
    return result;
}

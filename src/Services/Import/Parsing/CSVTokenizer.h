#pragma once

#include <QChar>
#include <QString>

#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportTable.h"

class ImportCrew;

// Splits delimited text into rows of values: double-quoted values may hold delimiters,
// doubled quotes and line breaks; CR, LF and CR LF each end a row.
class CSVTokenizer {
public:
    // Its long runs go side by side on `crew`, the program's.
    explicit CSVTokenizer(ImportCrew& crew) : m_crew(crew) {}
    ImportRows tokenize(const QString& text, QChar delimiter) const;
    // The text without a leading byte-order mark.
    static QString sanitizeBOM(const QString& text);
    // True when a quoted section is still open at the end of the text, whatever the
    // delimiter (a stray quote that would swallow every later row into one value).
    static bool endsInsideQuotes(const QString& text);

private:
    ImportCrew& m_crew;
};

struct CSVStructureAnalysis {
    QChar delimiter = QLatin1Char(',');
    int columnCount = 0;
    int analyzedRows = 0;
    ImportConfidence confidence = ImportConfidence::low;
};

// Guesses the delimiter among comma, semicolon and tab from the first rows.
class CSVStructureAnalyzer {
public:
    static constexpr int defaultSampleSize = 50;

    CSVStructureAnalysis analyze(const QString& text, int sampleSize = defaultSampleSize) const;
};

#include "Services/Import/Parsing/CSVTokenizer.h"

#include <QStringView>

namespace {

constexpr QChar bom(0xFEFF);
constexpr QChar quote = QLatin1Char('"');
constexpr QChar cr = QLatin1Char('\r');
constexpr QChar lf = QLatin1Char('\n');

QStringView withoutBom(const QString& text)
{
    QStringView view(text);
    if (!view.isEmpty() && view.front() == bom)
        view = view.mid(1);
    return view;
}

// Tokenizes at most `maxRows` rows (all when negative).
ImportRows tokenizeRows(QStringView text, QChar delimiter, qsizetype maxRows)
{
    ImportRows rows;
    QStringList row;
    QString value;
    bool quoted = false;
    const qsizetype size = text.size();
    const QChar* data = text.data();

    const auto endRow = [&] {
        row.append(value);
        value.clear();
        rows.append(std::move(row));
        row = QStringList();
    };

    for (qsizetype i = 0; i < size; ++i) {
        if (maxRows >= 0 && rows.size() >= maxRows)
            return rows;
        const QChar c = data[i];
        if (c == quote) {
            if (quoted && i + 1 < size && data[i + 1] == quote) {
                value.append(quote);
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == delimiter) {
            if (quoted) {
                value.append(c);
            } else {
                row.append(value);
                value.clear();
            }
        } else if (c == cr) {
            if (quoted)
                value.append(c);
            else if (!(i + 1 < size && data[i + 1] == lf))
                endRow();
        } else if (c == lf) {
            if (quoted)
                value.append(c);
            else
                endRow();
        } else {
            // Copy the run of plain characters in one go.
            qsizetype end = i + 1;
            while (end < size) {
                const QChar next = data[end];
                if (next == quote || next == delimiter || next == cr || next == lf)
                    break;
                ++end;
            }
            value.append(QStringView(data + i, end - i));
            i = end - 1;
        }
    }
    if (maxRows >= 0 && rows.size() >= maxRows)
        return rows;
    if (!value.isEmpty())
        row.append(value);
    else if (!row.isEmpty() && size > 0 && data[size - 1] == delimiter)
        row.append(value);
    if (!row.isEmpty())
        rows.append(std::move(row));
    return rows;
}

} // namespace

QString CSVTokenizer::sanitizeBOM(const QString& text)
{
    if (!text.isEmpty() && text.front() == bom)
        return text.mid(1);
    return text;
}

bool CSVTokenizer::endsInsideQuotes(const QString& text)
{
    bool quoted = false;
    const QStringView view = withoutBom(text);
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (view[i] != quote)
            continue;
        if (quoted && i + 1 < view.size() && view[i + 1] == quote)
            ++i;
        else
            quoted = !quoted;
    }
    return quoted;
}

ImportRows CSVTokenizer::tokenize(const QString& text, QChar delimiter) const
{
    return tokenizeRows(withoutBom(text), delimiter, -1);
}

CSVStructureAnalysis CSVStructureAnalyzer::analyze(const QString& text, int sampleSize) const
{
    CSVStructureAnalysis result;
    int bestScore = -1;
    const QStringView view = withoutBom(text);
    for (QChar candidate : { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') }) {
        // Only the sampled rows are scored, so only they are split.
        const ImportRows sample = tokenizeRows(view, candidate, qMax(sampleSize, 0));
        if (sample.isEmpty())
            continue;
        qsizetype columnMax = 0;
        for (const QStringList& row : sample)
            columnMax = qMax(columnMax, row.size());
        qsizetype consistent = 0;
        for (const QStringList& row : sample)
            consistent += row.size() == columnMax;
        const double consistency = double(consistent) / double(sample.size());
        const int score = int(columnMax) * 10 + int(consistency * 100.0);
        if (score > bestScore && columnMax > 1) {
            bestScore = score;
            result.delimiter = candidate;
            result.columnCount = int(columnMax);
            result.analyzedRows = int(sample.size());
            if (consistency > 0.9 && columnMax > 2)
                result.confidence = ImportConfidence::certain;
            else if (consistency > 0.7)
                result.confidence = ImportConfidence::high;
            else if (consistency > 0.5)
                result.confidence = ImportConfidence::medium;
            else
                result.confidence = ImportConfidence::low;
        }
    }
    return result;
}

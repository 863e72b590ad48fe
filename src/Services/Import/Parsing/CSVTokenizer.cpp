#include "Services/Import/Parsing/CSVTokenizer.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include <QStringView>

#include "Services/Import/Validation/ImportSlices.h"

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

// How many values each row holds: all the delimiter's choice looks at.
using RowWidths = std::vector<qsizetype>;

// Tokenizes at most `maxRows` rows (all when negative), into their values (ImportRows) or
// only their widths (RowWidths).
template<class Rows>
Rows tokenizeRows(QStringView text, QChar delimiter, qsizetype maxRows)
{
    constexpr bool keep = std::is_same_v<Rows, ImportRows>;
    Rows rows;
    QStringList row;
    // The values of the row so far, when only they are counted.
    qsizetype width = 0;
    // The value being read. Most values are one unbroken stretch of the text, which is then
    // copied once when the value ends; `value` gathers only values made of several pieces
    // (a doubled quote, text around a quoted part).
    QString value;
    const QChar* pieceStart = nullptr;
    qsizetype pieceLength = 0;
    bool gathering = false;
    qsizetype columns = 0;
    bool quoted = false;
    const qsizetype size = text.size();
    const QChar* data = text.data();
    const auto rowCount = [&] { return qsizetype(rows.size()); };

    const auto addPiece = [&](const QChar* start, qsizetype length) {
        if (length == 0)
            return;
        if constexpr (!keep) {
            pieceLength += length;
        } else if (gathering) {
            value.append(QStringView(start, length));
        } else if (pieceLength == 0) {
            pieceStart = start;
            pieceLength = length;
        } else if (pieceStart + pieceLength == start) {
            pieceLength += length;
        } else {
            value.resize(0);
            value.append(QStringView(pieceStart, pieceLength));
            value.append(QStringView(start, length));
            gathering = true;
        }
    };
    const auto endValue = [&] {
        if constexpr (!keep)
            ++width;
        else if (gathering)
            row.append(QString(value.constData(), value.size()));
        else if (pieceLength > 0)
            row.append(QString(pieceStart, pieceLength));
        else
            row.append(QString());
        gathering = false;
        pieceLength = 0;
    };
    const auto endRow = [&] {
        endValue();
        if constexpr (keep) {
            columns = row.size();
            rows.append(std::move(row));
            row = QStringList();
            row.reserve(columns);
        } else {
            rows.push_back(width);
            width = 0;
        }
    };

    for (qsizetype i = 0; i < size; ++i) {
        if (maxRows >= 0 && rowCount() >= maxRows)
            return rows;
        const QChar c = data[i];
        if (c == quote) {
            if (quoted && i + 1 < size && data[i + 1] == quote) {
                addPiece(data + i, 1);
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == delimiter) {
            if (quoted)
                addPiece(data + i, 1);
            else
                endValue();
        } else if (c == cr) {
            if (quoted)
                addPiece(data + i, 1);
            else if (!(i + 1 < size && data[i + 1] == lf))
                endRow();
        } else if (c == lf) {
            if (quoted)
                addPiece(data + i, 1);
            else
                endRow();
        } else {
            // Take the run of plain characters in one go.
            qsizetype end = i + 1;
            while (end < size) {
                const QChar next = data[end];
                if (next == quote || next == delimiter || next == cr || next == lf)
                    break;
                ++end;
            }
            addPiece(data + i, end - i);
            i = end - 1;
        }
    }
    if (maxRows >= 0 && rowCount() >= maxRows)
        return rows;
    const bool valuePending = gathering ? !value.isEmpty() : pieceLength > 0;
    const bool rowStarted = keep ? !row.isEmpty() : width > 0;
    if (valuePending)
        endValue();
    else if (rowStarted && size > 0 && data[size - 1] == delimiter)
        endValue();
    if constexpr (keep) {
        if (!row.isEmpty())
            rows.append(std::move(row));
    } else if (width > 0) {
        rows.push_back(width);
    }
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

namespace {

// Where a long text is cut into pieces of whole rows, each read on its own thread: just after
// a line feed outside quotes, near every `count`-th part of the text. A quote opens or closes
// a quoted value or, doubled, stands for itself, so a place is outside quotes when an even
// number of quotes comes before it. Starts with 0 and ends with the text's size.
std::vector<qsizetype> rowCuts(QStringView text, qsizetype count)
{
    std::vector<qsizetype> cuts { 0 };
    const qsizetype size = text.size();
    const QChar* data = text.data();
    bool quoted = false;
    for (qsizetype i = 0, piece = 1; i < size && piece < count; ++i) {
        const QChar c = data[i];
        if (c == quote)
            quoted = !quoted;
        else if (c == lf && !quoted && i + 1 >= size * piece / count) {
            if (i + 1 < size)
                cuts.push_back(i + 1);
            ++piece;
        }
    }
    cuts.push_back(size);
    return cuts;
}

} // namespace

ImportRows CSVTokenizer::tokenize(const QString& text, QChar delimiter) const
{
    const QStringView view = withoutBom(text);
    // Rows do not depend on each other once it is known where they start.
    constexpr qsizetype pieceMinimum = qsizetype(1) << 20;
    const std::vector<qsizetype> cuts = rowCuts(view, ImportSlices::countFor(view.size(), pieceMinimum));
    const qsizetype pieces = qsizetype(cuts.size()) - 1;
    if (pieces < 2)
        return tokenizeRows<ImportRows>(view, delimiter, -1);
    const auto piece = [&](qsizetype i) { return view.mid(cuts[size_t(i)], cuts[size_t(i) + 1] - cuts[size_t(i)]); };
    QList<ImportRows> parts = ImportSlices::run<ImportRows>(
        m_crew, pieces, [&](qsizetype i) { return tokenizeRows<ImportRows>(piece(i), delimiter, -1); },
        [&](qsizetype i) { tokenizeRows<ImportRows>(piece(i), delimiter, 1); });
    qsizetype total = 0;
    for (const ImportRows& part : std::as_const(parts))
        total += part.size();
    ImportRows rows;
    rows.reserve(total);
    for (ImportRows& part : parts)
        rows.append(std::move(part));
    return rows;
}

CSVStructureAnalysis CSVStructureAnalyzer::analyze(const QString& text, int sampleSize) const
{
    CSVStructureAnalysis result;
    int bestScore = -1;
    const QStringView view = withoutBom(text);
    for (QChar candidate : { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') }) {
        // Only the sampled rows are scored, so only they are split.
        const RowWidths sample = tokenizeRows<RowWidths>(view, candidate, qMax(sampleSize, 0));
        if (sample.empty())
            continue;
        const qsizetype columnMax = *std::max_element(sample.begin(), sample.end());
        const auto consistent = std::count(sample.begin(), sample.end(), columnMax);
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

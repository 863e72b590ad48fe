#include "Services/Import/Parsing/CSVTokenizer.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include <QStringView>

#include "Platform/Text.h"
#include "Services/Import/Models/TextBlocks.h"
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

// A row's cells as texts in `blocks`, where each is followed by a terminating null: the cells
// of a few hundred rows share one allocation. `line` holds the cells' characters one after
// another, `cells` where each starts and how long it is. Empty cells are null texts.
QStringList sharedCells(TextBlocks& blocks, const QString& line, const std::vector<std::pair<qsizetype, qsizetype>>& cells)
{
    QStringList row;
    row.reserve(qsizetype(cells.size()));
    QChar* begin = nullptr;
    if (!line.isEmpty()) {
        begin = blocks.room(line.size());
        std::copy(line.cbegin(), line.cend(), begin);
    }
    for (const auto& [start, length] : cells)
        row.append(length == 0 ? QString() : blocks.text(begin + start, length));
    return row;
}

// Tokenizes at most `maxRows` rows (all when negative), into their values (ImportRows) or
// only their widths (RowWidths).
template<class Rows>
Rows tokenizeRows(QStringView text, QChar delimiter, qsizetype maxRows)
{
    constexpr bool keep = std::is_same_v<Rows, ImportRows>;
    Rows rows;
    // The row so far when its values are kept: their characters, each value's followed by a
    // null, and where each value starts and how long it is. Both keep their room from row to
    // row.
    QString line;
    std::vector<std::pair<qsizetype, qsizetype>> cells;
    qsizetype valueStart = 0;
    // Where the kept values go, many rows to a block.
    TextBlocks blocks;
    // The values of the row so far and the length of the value being read, when only they
    // are counted.
    qsizetype width = 0;
    qsizetype pieceLength = 0;
    bool quoted = false;
    const qsizetype size = text.size();
    const QChar* data = text.data();
    const auto rowCount = [&] { return qsizetype(rows.size()); };

    const auto addPiece = [&](const QChar* start, qsizetype length) {
        if constexpr (keep)
            line.append(QStringView(start, length));
        else
            pieceLength += length;
    };
    const auto valuePending = [&] {
        if constexpr (keep)
            return line.size() > valueStart;
        else
            return pieceLength > 0;
    };
    const auto endValue = [&] {
        if constexpr (keep) {
            const qsizetype length = line.size() - valueStart;
            cells.emplace_back(valueStart, length);
            if (length > 0)
                line.append(QChar(0));
            valueStart = line.size();
        } else {
            ++width;
            pieceLength = 0;
        }
    };
    const auto addRow = [&] {
        if constexpr (keep) {
            rows.append(sharedCells(blocks, line, cells));
            line.resize(0);
            cells.clear();
            valueStart = 0;
        } else {
            rows.push_back(width);
            width = 0;
        }
    };
    const auto endRow = [&] {
        endValue();
        addRow();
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
    const bool rowStarted = keep ? !cells.empty() : width > 0;
    if (valuePending())
        endValue();
    else if (rowStarted && size > 0 && data[size - 1] == delimiter)
        endValue();
    if (keep ? !cells.empty() : width > 0)
        addRow();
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
    const auto nextMark = [&](qsizetype from) { return Text::indexOfAny(text, from, u'"', u'\n', u'\n'); };
    for (qsizetype i = nextMark(0), piece = 1; i < size && piece < count; i = nextMark(i + 1)) {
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
    // Rows do not depend on each other once it is known where they start: a long text is read
    // in pieces side by side, joined in order as they are read.
    constexpr qsizetype pieceMinimum = qsizetype(1) << 20;
    const qsizetype slices = ImportSlices::countFor(view.size(), pieceMinimum);
    const std::vector<qsizetype> cuts = rowCuts(view, slices < 2 ? 1 : ImportSlices::stretchesFor(view.size(), slices, pieceMinimum));
    const qsizetype pieces = qsizetype(cuts.size()) - 1;
    if (pieces < 2)
        return tokenizeRows<ImportRows>(view, delimiter, -1);
    const auto piece = [&](qsizetype i) { return view.mid(cuts[size_t(i)], cuts[size_t(i) + 1] - cuts[size_t(i)]); };
    std::vector<ImportRows> parts(static_cast<size_t>(pieces));
    ImportRows rows;
    ImportSlices::inStretches(
        m_crew, std::min(slices, pieces), pieces, [&](qsizetype i) { parts[size_t(i)] = tokenizeRows<ImportRows>(piece(i), delimiter, -1); },
        [&](qsizetype i) {
            // The pieces are of about the same length: room for as many rows in each as the first.
            if (i == 0)
                rows.reserve(parts[0].size() * pieces + pieces);
            rows.append(std::move(parts[size_t(i)]));
            parts[size_t(i)] = {};
        },
        [&](qsizetype i) { tokenizeRows<ImportRows>(piece(i), delimiter, 1); });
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

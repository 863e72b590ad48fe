#include "Services/Import/Inference/FormatAnalyzer.h"

#include "Services/Import/Inference/ColumnDetector.h"
#include "Services/Import/Models/ImportPipelineError.h"
#include "Services/Import/Models/TextBlocks.h"
#include "Services/Import/Parsing/CSVTokenizer.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/JSONFileParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Parsing/XMLFileParser.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Services/Import/Validation/ImportValueRules.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QHash>

#include "Platform/Text.h"

namespace {

// The cells of the first rows at `column`; shorter rows give nothing, empty cells count.
QStringList sampleColumn(const ImportRows& rows, int column, qsizetype limit = FormatAnalyzer::sampleRows)
{
    QStringList cells;
    const qsizetype count = qMin<qsizetype>(rows.size(), limit);
    cells.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        if (column < rows[i].size())
            cells.append(rows[i][column]);
    return cells;
}

bool isBlankRow(const QStringList& row)
{
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return QStringView(cell).trimmed().isEmpty(); });
}

// read(first, end) over consecutive stretches of the rows side by side on `crew`, the results
// in the rows' order: a look at every row of a long file is a look at a million lists.
template<class Result, class Read>
QList<Result> inSlices(ImportCrew& crew, const ImportRows& rows, const Read& read)
{
    constexpr qsizetype sliceMinimum = 16384;
    const qsizetype count = rows.size();
    const qsizetype slices = ImportSlices::countFor(count, sliceMinimum);
    const qsizetype length = (count + slices - 1) / slices;
    return ImportSlices::run<Result>(
        crew, slices, [&](qsizetype slice) { return read(std::min(count, slice * length), std::min(count, slice * length + length)); },
        [](qsizetype) {});
}

// Whether any row `matches`.
template<class Predicate>
bool anyRow(ImportCrew& crew, const ImportRows& rows, const Predicate& matches)
{
    const QList<bool> found = inSlices<bool>(
        crew, rows, [&](qsizetype first, qsizetype end) { return std::any_of(rows.cbegin() + first, rows.cbegin() + end, matches); });
    return found.contains(true);
}

// The number of cells most rows have.
qsizetype usualWidth(const ImportRows& rows)
{
    QHash<qsizetype, int> counts;
    for (qsizetype i = 0; i < qMin<qsizetype>(rows.size(), 200); ++i)
        ++counts[rows[i].size()];
    qsizetype width = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.key() > 1 && (width == 0 || it.value() > counts.value(width) || (it.value() == counts.value(width) && it.key() > width)))
            width = it.key();
    return width;
}

// A row of values rather than of names: a date, or mostly numbers. `dated` tells which.
bool looksLikeData(const QStringList& row, bool* dated = nullptr)
{
    const DateParser dates;
    const NumberParser numbers;
    int filled = 0;
    int numeric = 0;
    if (dated)
        *dated = false;
    for (const QString& cell : row) {
        const QString trimmed = Text::trimmed(cell);
        if (trimmed.isEmpty())
            continue;
        ++filled;
        if (dates.parse(trimmed, {}).isSuccess()) {
            if (dated)
                *dated = true;
            return true;
        }
        numeric += numbers.parse(trimmed, false).has_value();
    }
    return filled > 0 && numeric * 2 > filled;
}

// Where the header row is: bank exports put lines about the account before it. The header
// is the first row as wide as the table whose cells are mostly filled and hold names, not
// values; a table whose first full-width row already holds values has no header (-1). A
// summary line of figures without a date ("Saldo disponible, 1,234.56") before a row of
// names is no data.
qsizetype headerRowIndex(const ImportRows& rows)
{
    constexpr qsizetype preambleLimit = 30;
    const qsizetype width = usualWidth(rows);
    if (width < 2)
        return 0;
    const qsizetype scanned = qMin(rows.size(), preambleLimit);
    // Each row of the table's width is looked at once, when first asked about.
    struct Look {
        bool data = false;
        bool dated = false;
    };
    std::vector<std::optional<Look>> looks(static_cast<size_t>(scanned));
    const auto look = [&](qsizetype i) {
        std::optional<Look>& known = looks[size_t(i)];
        if (!known) {
            known.emplace();
            known->data = looksLikeData(rows[i], &known->dated);
        }
        return *known;
    };
    const auto namesColumns = [&](qsizetype i) {
        const QStringList& row = rows[i];
        if (row.size() < width || look(i).data)
            return false;
        const auto filled = std::count_if(row.begin(), row.end(), [](const QString& cell) { return !Text::trimmed(cell).isEmpty(); });
        return filled * 2 > row.size();
    };
    for (qsizetype i = 0; i < scanned; ++i) {
        if (rows[i].size() < width)
            continue;
        if (const Look row = look(i); row.data) {
            bool namesFollow = false;
            for (qsizetype k = i + 1; !row.dated && !namesFollow && k < scanned; ++k)
                namesFollow = namesColumns(k);
            if (namesFollow)
                continue;
            return i == 0 || rows[i - 1].size() < width ? -1 : i - 1;
        }
        if (namesColumns(i))
            return i;
    }
    return 0;
}

// The words of a line, folded, each between single spaces (" credit card ").
QString foldedWords(const QString& line)
{
    const QStringList words = Text::words(Text::foldingCaseAndDiacritics(line));
    return QLatin1Char(' ') + words.join(QLatin1Char(' ')) + QLatin1Char(' ');
}

// Whether the lines before the header or the header itself say the file is a card's
// statement. Whole words only: "Kartenzahlung" (a card payment on a checking account) is no
// card statement; a column naming the card each row was paid with is.
bool namesCardAccount(const QStringList& lead, const QStringList& header)
{
    // Each between single spaces, as foldedWords writes words.
    const auto spaced = [](std::initializer_list<const char*> words) {
        QStringList out;
        for (const char* word : words)
            out.append(QLatin1Char(' ') + QLatin1String(word) + QLatin1Char(' '));
        return out;
    };
    static const QStringList phrases = spaced({ "credit card", "creditcard", "card member", "cardmember", "card number",
        "card no", "tarjeta de credito", "numero de tarjeta", "kreditkarte", "kreditkartennummer", "kartennummer",
        "kreditni karta", "hitelkartya" });
    static const QStringList cardColumns = spaced({ "card", "card used", "tarjeta", "karte" });
    const auto hasPhrase = [](const QString& words) {
        return std::any_of(phrases.begin(), phrases.end(), [&](const QString& phrase) { return words.contains(phrase); });
    };
    // Every phrase and name holds one of these: a text without them names no card.
    const auto mayName = [](const QString& text) {
        return Text::containsAny(Text::foldingCaseAndDiacritics(text), { "card", "tarjeta", "kart" });
    };
    for (const QString& line : lead)
        if (mayName(line) && hasPhrase(foldedWords(line)))
            return true;
    for (const QString& cell : header) {
        if (!mayName(cell))
            continue;
        const QString words = foldedWords(cell);
        if (hasPhrase(words) || cardColumns.contains(words))
            return true;
    }
    return false;
}

// How many filled cells of the column carry a sign of their own (a minus, parentheses) and
// how many none; a zero counts for neither.
struct SignCount {
    qsizetype positive = 0;
    qsizetype negative = 0;
};

// The signed and unsigned amounts in `column` of the rows from `first` to `end`.
SignCount countSigns(const ImportRows& rows, qsizetype first, qsizetype end, int column)
{
    SignCount count;
    for (qsizetype i = first; i < end; ++i) {
        const QStringList& row = rows[i];
        if (column >= row.size())
            continue;
        bool negative = false;
        bool nonZero = false;
        for (const QChar c : row[column]) {
            negative = negative || c == QLatin1Char('-') || c == QLatin1Char('(') || c == QChar(0x2212);
            nonZero = nonZero || (c.isDigit() && c != QLatin1Char('0'));
        }
        if (nonZero)
            ++(negative ? count.negative : count.positive);
    }
    return count;
}

SignCount countSigns(ImportCrew& crew, const ImportRows& rows, int column)
{
    const QList<SignCount> counts
        = inSlices<SignCount>(crew, rows, [&rows, column](qsizetype first, qsizetype end) { return countSigns(rows, first, end, column); });
    SignCount count;
    for (const SignCount& slice : counts) {
        count.negative += slice.negative;
        count.positive += slice.positive;
    }
    return count;
}

// A line with empty date and amount cells that only carries text continues the row before
// it: its text joins that row's title and the line goes, so no cell moves between rows.
void joinContinuationLines(ImportCrew& crew, ImportRows& rows, const DetectedColumns& columns)
{
    if (!columns.dateIndex || !columns.titleIndex)
        return;
    const auto blank = [](const QStringList& row, const std::optional<int>& index) {
        return !index || *index >= row.size() || QStringView(row[*index]).trimmed().isEmpty();
    };
    const auto continues = [&](const QStringList& row) {
        return blank(row, columns.dateIndex) && blank(row, columns.amountIndex) && blank(row, columns.debitIndex)
            && blank(row, columns.creditIndex);
    };
    if (!anyRow(crew, rows, continues))
        return;
    const int title = *columns.titleIndex;
    ImportRows joined;
    joined.reserve(rows.size());
    for (QStringList& row : rows) {
        if (!continues(row) || joined.isEmpty()) {
            joined.append(std::move(row));
            continue;
        }
        QStringList words;
        for (const QString& cell : std::as_const(row))
            if (const QString text = Text::trimmed(cell); !text.isEmpty())
                words.append(text);
        QStringList& previous = joined.last();
        if (title < previous.size() && !words.isEmpty())
            previous[title] = Text::trimmed(previous[title]) + QLatin1Char(' ') + words.join(QLatin1Char(' '));
    }
    rows = std::move(joined);
}

// English column names with the decimal point: the month-first order is the likelier one.
bool looksMonthFirst(const QStringList& headers, bool decimalComma)
{
    if (decimalComma)
        return false;
    const QString text = Text::foldingCaseAndDiacritics(headers.join(QLatin1Char(' ')));
    return Text::containsAny(text, { "date", "amount", "description", "payee", "posted", "memo" })
        && !Text::containsAny(text, { "fecha", "datum", "importe", "monto", "betrag" });
}

} // namespace

FormatAnalyzer::DelimitedAnalysis FormatAnalyzer::analyzeDelimited(const QString& text, QStringList* headers) const
{
    const QChar delimiter = CSVStructureAnalyzer().analyze(text).delimiter;
    ImportRows rows = CSVTokenizer(m_crew).tokenize(text, delimiter);
    // Blank lines (CR CR LF endings, a closing empty line) hold nothing.
    if (anyRow(m_crew, rows, isBlankRow))
        rows.removeIf(isBlankRow);
    DelimitedAnalysis result;
    if (rows.isEmpty())
        return result;

    const qsizetype headerAt = headerRowIndex(rows);
    QStringList lead;
    for (qsizetype i = 0; i < std::max<qsizetype>(headerAt, 0); ++i)
        lead.append(rows[i].join(QLatin1Char(' ')));
    const bool headed = headerAt >= 0;
    QStringList headerRow;
    if (headerAt < 0) {
        // No header: the columns are found from their values alone.
        const qsizetype width = usualWidth(rows);
        for (qsizetype i = 0; i < width; ++i)
            headerRow.append(QStringLiteral("Columna %1").arg(i + 1));
        result.config.hasHeaderRow = false;
    } else {
        rows.remove(0, headerAt);
        headerRow = rows.takeFirst();
        // The names outlive the data rows, whose cells share blocks with them: a block of their own.
        TextBlocks names;
        for (QString& name : headerRow)
            name = names.copy(name);
    }
    const ColumnDetector detector;
    result.columns = detector.detectFromData(rows, detector.detect(headerRow));
    for (const DetectedColumns::Index column : { result.columns.amountIndex, result.columns.debitIndex, result.columns.creditIndex })
        if (column && *column < headerRow.size() && !result.columns.amountCurrency && result.config.hasHeaderRow)
            result.columns.amountCurrency = ImportValueRules::currencyOfHeader(headerRow[*column]);
    joinContinuationLines(m_crew, rows, result.columns);
    const std::optional<int> amountColumn = result.columns.amountIndex ? result.columns.amountIndex : result.columns.debitIndex;
    if (amountColumn) {
        QStringList amounts = sampleColumn(rows, *amountColumn);
        if (result.columns.creditIndex)
            amounts += sampleColumn(rows, *result.columns.creditIndex);
        result.config.isDecimalComma = NumberParser().analyzeDecimalSeparator(amounts).isDecimalComma;
    }
    if (result.columns.dateIndex) {
        // Every date of the column: one day past 12 anywhere settles the order.
        const auto dates
            = DateParser().analyzeAmbiguity(rows, *result.columns.dateIndex, looksMonthFirst(headerRow, result.config.isDecimalComma));
        result.config.dateFormats = dates.suggestedFormats;
        result.config.alternativeDateFormats = dates.alternativeFormats;
        result.config.isDateAmbiguous = dates.isAmbiguous;
    }
    const bool card = namesCardAccount(lead, headed ? headerRow : QStringList {});
    result.config.positiveIsCharge = card;
    result.config.namesCard = card;
    // No column tells the direction and most amounts carry the sign of most rows of any
    // statement, spending: positive amounts are charges until the person says otherwise. A
    // card word already says so, unless no amount has a sign at all. Whenever the file alone
    // cannot tell, and its positive amounts are not clearly the few deposits of a statement
    // of spending, the person is asked.
    if (result.columns.amountIndex && !result.columns.typeIndex && !(result.columns.debitIndex && result.columns.creditIndex)) {
        const SignCount signs = countSigns(m_crew, rows, *result.columns.amountIndex);
        const bool allPositive = signs.negative == 0 && signs.positive > 0;
        if (allPositive || (!card && signs.positive > signs.negative)) {
            result.config.amountsMostlyPositive = true;
            result.config.positiveIsCharge = true;
        }
        result.config.asksAmountDirection = allPositive || (!card && !positivesClearlyFewer(signs.positive, signs.negative));
    }
    result.config.expectedDelimiter = delimiter;
    result.config.fileFormat = FileFormat::csv;
    result.dataRows = std::move(rows);
    if (headers)
        *headers = headerRow;
    result.headers = std::move(headerRow);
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
    result.config.textEncoding = FileDecoder::encodingName(decoded.encoding);

    const ColumnDetector detector;
    if (!columnsKnown)
        columns = detector.detectFromData(result.dataRows, detector.detect(result.headers));
    result.detectedEntityType = entityType ? *entityType : detector.detectEntityType(result.headers, columns);
    result.suggestedMappings = detector.generateMappings(result.headers, columns, result.detectedEntityType);
    if (result.availableEntityTables.empty())
        result.availableEntityTables.emplace(result.detectedEntityType, ImportTable { result.headers, result.dataRows });
    return result;
}

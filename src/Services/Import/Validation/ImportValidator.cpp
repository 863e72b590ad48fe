#include "Services/Import/Validation/ImportValidator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "Platform/MemoryAdvice.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Models/TextBlocks.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Services/Import/Validation/ImportValueRules.h"

namespace {

std::optional<QString> cell(const QStringList& row, std::optional<int> index)
{
    if (!index || *index < 0 || *index >= row.size())
        return std::nullopt;
    return Text::trimmed(row[*index]);
}

} // namespace

ImportValidator::Result ImportValidator::validate(
    const ImportRows& rows, const DetectedColumns& columns, const ImportConfig& config, int startIndex) const
{
    // Rows do not depend on each other: a long file is read in stretches on the thread pool,
    // joined back in row order. Movements are large values: every list is sized up front.
    constexpr qsizetype sliceMinimum = 8192;
    const qsizetype slices = ImportSlices::countFor(rows.size(), sliceMinimum);
    std::optional<QString> blankType;
    if (columns.typeIndex) {
        ImportValueRules::BlankTypeReader reader;
        for (const QStringList& row : rows)
            reader.add(*columns.typeIndex < row.size() ? row[*columns.typeIndex] : QString());
        blankType = reader.blankType();
    }
    // The whole list is sized while empty (Qt's reserve() of a list that holds items cannot
    // fail safely).
    Result result;
    result.transactions.reserve(rows.size());
    if (slices < 2) {
        validateRange(rows, 0, rows.size(), columns, config, startIndex, blankType, result);
        return result;
    }
    // The first stretch is read straight into the whole list; the others are joined to it,
    // each into the room it readies there.
    const qsizetype stretches = ImportSlices::stretchesFor(rows.size(), slices, sliceMinimum);
    const qsizetype length = (rows.size() + stretches - 1) / stretches;
    ImportedTransaction* const room = result.transactions.data();
    std::vector<Result> parts(static_cast<size_t>(stretches));
    ImportSlices::inStretches(
        m_crew, slices, stretches,
        [&](qsizetype stretch) {
            const qsizetype begin = std::min(rows.size(), stretch * length);
            const qsizetype end = std::min(rows.size(), begin + length);
            if (stretch == 0) {
                validateRange(rows, begin, end, columns, config, startIndex, blankType, result);
                return;
            }
            Result& part = parts[size_t(stretch)];
            part.transactions.reserve(end - begin);
            validateRange(rows, begin, end, columns, config, startIndex, blankType, part);
            MemoryAdvice::readyPages(room + begin, part.transactions.size() * qsizetype(sizeof(ImportedTransaction)));
        },
        [&](qsizetype stretch) {
            Result& part = parts[size_t(stretch)];
            result.transactions.append(std::move(part.transactions));
            result.issues.append(std::move(part.issues));
            part = {};
        },
        [&](qsizetype) {
            // A row, as a small piece of the work before the run.
            Result warmup;
            validateRange(rows, 0, 1, columns, config, startIndex, blankType, warmup);
        });
    return result;
}

void ImportValidator::validateRange(const ImportRows& rows, qsizetype from, qsizetype to, const DetectedColumns& columns,
    const ImportConfig& config, int startIndex, const std::optional<QString>& blankType, Result& result)
{
    const NumberParser numbers;
    const DateParser dates;
    // What the movements keep of their rows (titles, currencies, accounts, fingerprints), many
    // rows to a block and none in the rows' blocks, which go with the file's cells.
    TextBlocks kept;
    const TransactionHasher hasher(&kept);
    const QString expense = QStringLiteral("Gasto");

    for (qsizetype p = from; p < to; ++p) {
        const QStringList& row = rows[p];
        const int rowNumber = startIndex + int(p);
        const auto reject = [&](const QString& message) {
            result.issues.append(ImportIssue { Text::newUuid(), rowNumber, message, ImportIssueSeverity::error });
        };

        const bool paired = columns.debitIndex && columns.creditIndex;
        if (!columns.dateIndex || !(columns.amountIndex || paired) || !columns.titleIndex) {
            reject(QStringLiteral("Faltan columnas requeridas (fecha, monto, título)."));
            continue;
        }
        const int dateIndex = *columns.dateIndex;
        const int titleIndex = *columns.titleIndex;
        const int amountEnd = paired ? std::max(*columns.debitIndex, *columns.creditIndex) : *columns.amountIndex;
        if (dateIndex >= row.size() || amountEnd >= row.size() || titleIndex >= row.size()) {
            reject(QStringLiteral("La fila tiene menos columnas que la cabecera."));
            continue;
        }
        const QString& dateCell = row[dateIndex];

        const auto parsedDate = dates.parse(dateCell, config.dateFormats);
        if (parsedDate.kind() == DateParser::DateParserResult::Kind::isAmbiguous) {
            reject(QStringLiteral("Fecha ambigua sin resolver: ") + dateCell);
            continue;
        }
        if (!parsedDate.isSuccess() || !SyncJson::isPlausibleDate(parsedDate.date())) {
            reject(QStringLiteral("No se pudo interpretar la fecha: ") + dateCell);
            continue;
        }
        const Date date = parsedDate.date();

        // A debit/credit pair is one signed amount; an empty side is no error.
        std::optional<ImportDecimal> amount;
        // The same amount as millionths when its text is that exact: fingerprinted without
        // the decimal type's arithmetic.
        std::optional<Millionths> units;
        QString failedAmount;
        if (paired) {
            const QString& debitCell = row[*columns.debitIndex];
            const QString& creditCell = row[*columns.creditIndex];
            const auto debit = Text::trimmed(debitCell).isEmpty() ? std::nullopt : numbers.parse(debitCell, config.isDecimalComma);
            const auto credit = Text::trimmed(creditCell).isEmpty() ? std::nullopt : numbers.parse(creditCell, config.isDecimalComma);
            if (!Text::trimmed(debitCell).isEmpty() && !debit)
                failedAmount = debitCell;
            else if (!Text::trimmed(creditCell).isEmpty() && !credit)
                failedAmount = creditCell;
            else if (debit || credit)
                amount = ImportValueRules::pairAmount(debit, credit);
            else
                failedAmount = QStringLiteral("(cargo y abono vacíos)");
        } else {
            const QString& amountCell = row[*columns.amountIndex];
            if (const std::optional<std::string> text = NumberParser::numberText(amountCell, config.isDecimalComma)) {
                amount = decimalFromText(*text);
                units = millionthsFromText(*text);
            }
            failedAmount = Text::trimmed(amountCell).isEmpty() ? QStringLiteral("(celda de monto vacía)") : amountCell;
        }
        if (!amount || !ImportValueRules::isStorableAmount(*amount)) {
            // The cell's own text names the fault; a pair's amount out of range has no cell of its own.
            reject(QStringLiteral("Monto inválido: ") + (amount && failedAmount.isEmpty() ? ImportValueRules::plainDecimalText(*amount) : failedAmount));
            continue;
        }

        // The type column decides; without one (or when it names neither), the sign.
        const auto typeCell = cell(row, columns.typeIndex);
        const std::optional<QString> named = !typeCell ? std::nullopt
            : typeCell->isEmpty()                      ? blankType
                                                       : ImportValueRules::movementTypeNamed(*typeCell);
        QString type = named.value_or(ImportValueRules::movementTypeOfSign(*amount, config.positiveIsCharge && !paired));
        if (*amount < 0)
            *amount = -*amount;

        const auto keptCell = [&](std::optional<int> index) {
            std::optional<QString> value = cell(row, index);
            if (value)
                *value = kept.copy(*value);
            return value;
        };
        const std::optional<QString> currency = keptCell(columns.currencyIndex);
        const std::optional<QString> account = keptCell(columns.accountIndex);
        const QString title = ImportValueRules::titleText(row[titleIndex], kept);
        const long long magnitude = units ? std::abs(units->units) : 0;
        QStringList formerHashes;
        QString hash = units
            ? hasher.fingerprints(date, Millionths { type == expense ? -magnitude : magnitude }, title, currency, account, std::nullopt, formerHashes)
            : hasher.fingerprints(date, type == expense ? ImportDecimal(-*amount) : *amount, title, currency, account, std::nullopt, formerHashes);
        // An amount written with its currency's sign ("-12,50 €") is in that currency, else in
        // the one the amounts' header names ("Importe (€)"); a sign that does not tell is left open.
        ImportValueRules::AmountCurrency written;
        if (!currency || currency->isEmpty()) {
            const QString& amountCell = !paired                         ? row[*columns.amountIndex]
                : Text::trimmedView(row[*columns.debitIndex]).isEmpty() ? row[*columns.creditIndex]
                                                                        : row[*columns.debitIndex];
            written = ImportValueRules::amountCurrency(amountCell, columns.amountCurrency);
        }
        result.transactions.append(ImportedTransaction { date, std::move(*amount), title, written.code ? written.code : currency, account,
            type, std::nullopt, rowNumber, std::move(hash), !named && !paired, written.code.has_value(), std::move(formerHashes),
            std::move(written.sign), written.againstHeader });
    }
}

namespace {

void rehash(ImportedTransaction& movement, const TransactionHasher& hasher)
{
    const bool expense = movement.transactionType == QLatin1String("Gasto");
    const std::optional<QString> currency = movement.currencyFromAmount ? std::nullopt : movement.currencyCode;
    // An amount of whole millionths, as nearly all are, is fingerprinted without the decimal
    // type's arithmetic, to the same text.
    const std::optional<Millionths> exact = millionthsOf(movement.amount);
    const long long magnitude = exact ? std::abs(exact->units) : 0;
    movement.formerHashes.clear();
    movement.importHash = exact ? hasher.fingerprints(movement.date, Millionths { expense ? -magnitude : magnitude }, movement.title,
                                      currency, movement.accountName, std::nullopt, movement.formerHashes)
                                : hasher.fingerprints(movement.date, expense ? ImportDecimal(-movement.amount) : movement.amount,
                                      movement.title, currency, movement.accountName, std::nullopt, movement.formerHashes);
}

// `change(movement)` for every movement, side by side in slices on a long list.
template<class Change>
void changeEach(ImportCrew& crew, QList<ImportedTransaction>& movements, const Change& change)
{
    constexpr qsizetype sliceMinimum = 8192;
    const qsizetype count = movements.size();
    const qsizetype slices = ImportSlices::countFor(count, sliceMinimum);
    const qsizetype length = (count + slices - 1) / slices;
    // Detached once here, before the slices write to their own parts.
    ImportedTransaction* data = movements.data();
    const auto range = [&](qsizetype slice, qsizetype rows) {
        const qsizetype end = std::min({ count, slice * length + length, slice * length + rows });
        for (qsizetype i = std::min(count, slice * length); i < end; ++i)
            change(i, data[i]);
        return true;
    };
    ImportSlices::run<bool>(crew, slices, [&](qsizetype slice) { return range(slice, length); }, [](qsizetype) {});
}

} // namespace

QList<ImportedTransaction> ImportValidator::turnedAround(QList<ImportedTransaction> movements) const
{
    const TransactionHasher hasher;
    const QString expense = QStringLiteral("Gasto");
    const QString income = QStringLiteral("Ingreso");
    changeEach(m_crew, movements, [&](qsizetype, ImportedTransaction& movement) {
        if (!movement.signTellsType)
            return;
        movement.transactionType = movement.transactionType == expense ? income : expense;
        rehash(movement, hasher);
    });
    return movements;
}

QList<Date> ImportValidator::datesReadAs(
    const QList<ImportedTransaction>& movements, const ImportRows& rows, int dateColumn, const QStringList& formats, int startIndex)
{
    const DateParser parser;
    QList<Date> dates;
    dates.reserve(movements.size());
    for (const ImportedTransaction& movement : movements) {
        const qsizetype at = movement.sourceRowNumber - startIndex;
        std::optional<Date> read;
        if (at >= 0 && at < rows.size() && dateColumn < rows[at].size()) {
            const auto parsed = parser.parse(rows[at][dateColumn], formats);
            if (parsed.isSuccess() && SyncJson::isPlausibleDate(parsed.date()))
                read = parsed.date();
        }
        dates.append(read.value_or(movement.date));
    }
    return dates;
}

QList<ImportedTransaction> ImportValidator::redated(QList<ImportedTransaction> movements, QList<Date>& dates) const
{
    const TransactionHasher hasher;
    const qsizetype count = std::min(movements.size(), dates.size());
    Date* other = dates.data();
    changeEach(m_crew, movements, [&](qsizetype i, ImportedTransaction& movement) {
        if (i >= count)
            return;
        std::swap(movement.date, other[i]);
        rehash(movement, hasher);
    });
    return movements;
}

#include "Services/Import/Validation/ImportValidator.h"

#include <algorithm>
#include <array>

#include <QFuture>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Validation/ImportValueRules.h"

namespace {

const QString expense = QStringLiteral("Gasto");
const QString income = QStringLiteral("Ingreso");

bool containsAny(const QString& text, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* word : words)
        if (text.contains(QStringView(word)))
            return true;
    return false;
}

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
    // Rows do not depend on each other: a long file is read in slices on the thread pool,
    // joined back in row order. The first slice is read here, straight into the whole list.
    // Movements are large values: every list is sized up front.
    constexpr qsizetype sliceMinimum = 8192;
    const qsizetype slices = std::min<qsizetype>(QThreadPool::globalInstance()->maxThreadCount(), rows.size() / sliceMinimum);
    Result result;
    result.transactions.reserve(rows.size());
    if (slices < 2) {
        validateRange(rows, 0, rows.size(), columns, config, startIndex, result);
        return result;
    }
    QList<QFuture<Result>> pending;
    // Slices still running when this one throws must not go on reading rows that are gone.
    const auto join = qScopeGuard([&pending] {
        for (QFuture<Result>& slice : pending) {
            // A slice whose result was taken has nothing left to wait for.
            if (!slice.isValid())
                continue;
            try {
                slice.waitForFinished();
            } catch (...) {
            }
        }
    });
    const qsizetype length = (rows.size() + slices - 1) / slices;
    for (qsizetype begin = length; begin < rows.size(); begin += length) {
        const qsizetype end = std::min(rows.size(), begin + length);
        pending.append(QtConcurrent::run([=, &rows, &columns, &config] {
            Result part;
            part.transactions.reserve(end - begin);
            validateRange(rows, begin, end, columns, config, startIndex, part);
            return part;
        }));
    }
    validateRange(rows, 0, length, columns, config, startIndex, result);
    for (QFuture<Result>& slice : pending) {
        Result part = slice.takeResult();
        result.transactions.append(std::move(part.transactions));
        result.issues.append(std::move(part.issues));
    }
    return result;
}

void ImportValidator::validateRange(const ImportRows& rows, qsizetype from, qsizetype to, const DetectedColumns& columns,
    const ImportConfig& config, int startIndex, Result& result)
{
    const NumberParser numbers;
    const DateParser dates;
    const TransactionHasher hasher;

    for (qsizetype p = from; p < to; ++p) {
        const QStringList& row = rows[p];
        const int rowNumber = startIndex + int(p);
        const auto reject = [&](const QString& message) {
            result.issues.append(ImportIssue { QUuid::createUuid(), rowNumber, message, ImportIssueSeverity::error });
        };

        if (!columns.dateIndex || !columns.amountIndex || !columns.titleIndex) {
            reject(QStringLiteral("Faltan columnas requeridas (fecha, monto, título)."));
            continue;
        }
        const int dateIndex = *columns.dateIndex;
        const int amountIndex = *columns.amountIndex;
        const int titleIndex = *columns.titleIndex;
        if (dateIndex >= row.size() || amountIndex >= row.size() || titleIndex >= row.size() || dateIndex < 0 || amountIndex < 0
            || titleIndex < 0) {
            reject(QStringLiteral("La fila tiene menos columnas que la cabecera."));
            continue;
        }
        const QString& dateCell = row[dateIndex];
        const QString& amountCell = row[amountIndex];
        const QString& title = row[titleIndex];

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

        auto amount = numbers.parse(amountCell, config.isDecimalComma);
        if (!amount || !ImportValueRules::isStorableAmount(*amount)) {
            reject(QStringLiteral("Monto inválido: ") + amountCell);
            continue;
        }

        QString type = *amount < 0 ? expense : income;
        if (const auto typeCell = cell(row, columns.typeIndex)) {
            const QString lower = Text::lowercased(*typeCell);
            if (containsAny(lower, { u"gasto", u"expense", u"egreso", u"cargo", u"debit", u"débito", u"compra", u"pago" }))
                type = expense;
            else if (containsAny(lower, { u"ingreso", u"income", u"abono", u"credit", u"crédito", u"deposito", u"depósito" }))
                type = income;
        }
        if (*amount < 0)
            *amount = -*amount;

        const std::optional<QString> currency = cell(row, columns.currencyIndex);
        const std::optional<QString> account = cell(row, columns.accountIndex);
        QString hash = hasher.hash(date, *amount, title, currency, account, std::nullopt);
        result.transactions.append(ImportedTransaction { date, std::move(*amount), title, currency, account, type, std::nullopt, rowNumber, std::move(hash) });
    }
}

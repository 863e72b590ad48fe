#include "Services/Import/Validation/ImportValidator.h"

#include <array>

#include "Managers/SyncJson.h"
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
    Result result;
    const NumberParser numbers;
    const DateParser dates;
    const TransactionHasher hasher;
    // Movements are large values that a growing list would copy over and over.
    result.transactions.reserve(rows.size());

    for (qsizetype p = 0; p < rows.size(); ++p) {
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
        const QString hash = hasher.hash(date, *amount, title, currency, account, std::nullopt);
        result.transactions.append(ImportedTransaction { date, *amount, title, currency, account, type, std::nullopt, rowNumber, hash });
    }
    return result;
}

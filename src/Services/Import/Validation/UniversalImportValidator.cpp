#include "Services/Import/Validation/UniversalImportValidator.h"

#include <cmath>

#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Services/Import/Validation/ImportValueRules.h"

namespace {

bool isYes(const QString& text)
{
    const QString lower = Text::lowercased(text);
    return lower == QLatin1String("true") || lower == QLatin1String("1") || lower == QLatin1String("si") || lower == QStringLiteral("sí")
        || lower == QLatin1String("yes");
}

// A number read from a cell: exact millionths when it fits them, as amounts nearly always
// do, else the decimal type.
struct CellNumber {
    std::optional<Millionths> exact;
    ImportDecimal decimal {};

    static CellNumber of(const std::string& number)
    {
        CellNumber read { millionthsFromText(number), {} };
        if (!read.exact)
            read.decimal = decimalFromText(number);
        return read;
    }
    static std::optional<CellNumber> read(QStringView text, bool decimalComma)
    {
        const std::optional<std::string> number = NumberParser::numberText(text, decimalComma);
        return number ? std::optional<CellNumber>(of(*number)) : std::nullopt;
    }

    ImportDecimal toDecimal() const { return exact ? decimalFromText(decimalTextShortest(*exact)) : decimal; }
    int sign() const
    {
        if (exact)
            return exact->units < 0 ? -1 : exact->units > 0 ? 1 : 0;
        return decimal < 0 ? -1 : decimal > 0 ? 1 : 0;
    }
    CellNumber magnitude() const
    {
        if (exact)
            return { Millionths { exact->units < 0 ? -exact->units : exact->units }, {} };
        return { std::nullopt, abs(decimal) };
    }
    QString plainText() const
    {
        return exact ? QString::fromLatin1(decimalTextShortest(*exact)) : ImportValueRules::plainDecimalText(decimal);
    }
    // Millionths lie below 10^12, within the amount limit.
    bool isStorable() const { return exact || ImportValueRules::isStorableAmount(decimal); }
};

// The numbers a row's amount, debit and credit cells were read as.
struct AmountCells {
    std::optional<CellNumber> amount;
    std::optional<CellNumber> debit;
    std::optional<CellNumber> credit;

    std::optional<CellNumber>* of(ImportableField field)
    {
        if (field == ImportableField::amount)
            return &amount;
        if (field == ImportableField::debitAmount)
            return &debit;
        return field == ImportableField::creditAmount ? &credit : nullptr;
    }
};

// One signed amount from the two sides of a debit/credit pair, as ImportValueRules::pairAmount
// gives it.
CellNumber pairedAmount(const std::optional<CellNumber>& debit, const std::optional<CellNumber>& credit)
{
    if ((!debit || debit->exact) && (!credit || credit->exact)) {
        // Both sides lie below 10^12: so does their difference.
        const long long deposits = credit ? credit->magnitude().exact->units : 0;
        const long long charges = debit ? debit->magnitude().exact->units : 0;
        return { Millionths { deposits - charges }, {} };
    }
    const auto decimalOf = [](const std::optional<CellNumber>& side) {
        return side ? std::optional<ImportDecimal>(side->toDecimal()) : std::nullopt;
    };
    return { std::nullopt, ImportValueRules::pairAmount(decimalOf(debit), decimalOf(credit)) };
}

// A movement's amount and type as the movements-only road decides them: a debit/credit pair
// is one signed amount; the type column decides when it names a type (a transfer stays a
// transfer), else the sign. The amount is kept without its sign, and returned.
std::optional<CellNumber> settleMovement(
    ImportFieldValues& values, AmountCells& cells, bool positiveIsCharge, const std::optional<QString>& blankType)
{
    using F = ImportableField;
    const auto read = [&](F field) -> std::optional<CellNumber> {
        const auto it = values.find(field);
        if (it == values.end() || it->second.isEmpty())
            return std::nullopt;
        // A cell read as millionths is not read again from its text.
        if (const std::optional<CellNumber>* cell = cells.of(field); cell && *cell && (*cell)->exact)
            return **cell;
        return CellNumber::read(it->second, false);
    };
    std::optional<CellNumber> amount = read(F::amount);
    const bool paired = !amount && (read(F::debitAmount) || read(F::creditAmount));
    if (paired)
        amount = pairedAmount(read(F::debitAmount), read(F::creditAmount));
    if (!amount)
        return std::nullopt;
    const auto typeText = values.find(F::type);
    const bool transfer = typeText != values.end() && Text::lowercased(typeText->second).contains(u"transfer");
    if (!transfer) {
        const auto named = typeText == values.end() ? blankType : ImportValueRules::movementTypeNamed(typeText->second);
        values[F::type] = named.value_or(ImportValueRules::movementTypeOfSign(ImportDecimal(amount->sign()), positiveIsCharge && !paired));
    }
    const CellNumber magnitude = amount->magnitude();
    QString& amountText = values[F::amount];
    // The cell's own plain text, read as millionths, is the magnitude's once its minus goes.
    if (!paired && amount->exact && amount->exact->units < 0)
        amountText.remove(0, 1);
    else if (paired || !amount->exact)
        amountText = magnitude.plainText();
    return magnitude;
}

// The fingerprints the movements-only road gives the same movement, so that a file read on
// either road is written once: the current version's, and the earlier ones' into `earlier`.
QString movementHash(
    const ImportFieldValues& values, Date date, const std::optional<CellNumber>& settled, QStringList& earlier, TextBlocks& kept)
{
    using F = ImportableField;
    const auto text = [&](F field) -> std::optional<QString> {
        const auto it = values.find(field);
        return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    const CellNumber amount = settled.value_or(CellNumber { Millionths {}, {} });
    const bool expense = text(F::type) == QStringLiteral("Gasto");
    const QString title = text(F::title).value_or(QString());
    const std::optional<QString> currency = text(F::currencyCode);
    if (amount.exact)
        return TransactionHasher(&kept).fingerprints(date, Millionths { expense ? -amount.exact->units : amount.exact->units }, title,
            currency, text(F::accountName), std::nullopt, earlier);
    const auto decimal = decimalFromText(text(F::amount).value_or(QStringLiteral("0")).toStdString());
    return TransactionHasher(&kept).fingerprints(
        date, expense ? ImportDecimal(-decimal) : decimal, title, currency, text(F::accountName), std::nullopt, earlier);
}

// The movement's amount and date as its texts read, when both are plain: an exact amount
// the stored number holds exactly, and a plausible date to the second.
std::optional<ReadMovement> readMovement(const std::optional<CellNumber>& settled, const std::optional<Date>& date)
{
    if (!settled || !settled->exact || !date)
        return std::nullopt;
    const std::optional<double> amount = decimalToDouble(*settled->exact);
    // The date's text keeps whole seconds.
    const Date second = Date::fromTimeIntervalSince1970(std::floor(date->timeIntervalSince1970()));
    if (!amount || !SyncJson::isPlausibleDate(second))
        return std::nullopt;
    return ReadMovement { *settled->exact, *amount, second };
}

} // namespace

std::optional<QString> UniversalImportValidator::amountHeaderCurrency(const MappingConfiguration& mapping)
{
    if (mapping.entityType != ImportEntityType::transaction || !mapping.importConfig.hasHeaderRow)
        return std::nullopt;
    for (const FieldMapping& fieldMapping : mapping.fieldMappings)
        if (fieldMapping.targetField == ImportableField::amount || fieldMapping.targetField == ImportableField::debitAmount
            || fieldMapping.targetField == ImportableField::creditAmount)
            if (std::optional<QString> code = ImportValueRules::currencyOfHeader(fieldMapping.sourceColumnName))
                return code;
    return std::nullopt;
}

UniversalImportValidator::Result UniversalImportValidator::validate(const ImportRows& rows, const MappingConfiguration& mapping) const
{
    const std::optional<QString> headerCurrency = amountHeaderCurrency(mapping);
    std::optional<QString> blankType;
    if (mapping.entityType == ImportEntityType::transaction)
        for (const FieldMapping& fieldMapping : mapping.fieldMappings)
            if (fieldMapping.targetField == ImportableField::type && fieldMapping.sourceColumnIndex >= 0) {
                ImportValueRules::BlankTypeReader reader;
                for (const QStringList& row : rows)
                    reader.add(fieldMapping.sourceColumnIndex < row.size() ? row[fieldMapping.sourceColumnIndex] : QString());
                blankType = reader.blankType();
            }
    if (rows.size() <= chunkRows)
        return validateRange(rows, 0, rows.size(), mapping, blankType, headerCurrency);
    // Rows are read independently: a long table is read in slices side by side and the
    // slices joined in row order.
    const qsizetype slices = ImportSlices::countFor(rows.size(), chunkRows);
    const qsizetype length = (rows.size() + slices - 1) / slices;
    const auto range = [&](qsizetype slice, qsizetype rowsRead) {
        const qsizetype first = std::min(rows.size(), slice * length);
        return validateRange(rows, first, std::min({ rows.size(), first + length, first + rowsRead }), mapping, blankType, headerCurrency);
    };
    QList<Result> parts = ImportSlices::run<Result>(
        m_crew, slices, [&](qsizetype slice) { return range(slice, length); }, [&](qsizetype slice) { range(slice, 1); });
    Result result;
    result.records.reserve(rows.size());
    for (Result& part : parts) {
        result.records.append(std::move(part.records));
        result.issues.append(std::move(part.issues));
    }
    return result;
}

UniversalImportValidator::Result UniversalImportValidator::validateRange(
    const ImportRows& rows, qsizetype first, qsizetype last, const MappingConfiguration& mapping,
    const std::optional<QString>& blankType, const std::optional<QString>& headerCurrency) const
{
    Result result;
    const DateParser dates;
    // What the records keep of their rows, many rows to a block and none in the rows' blocks.
    TextBlocks kept;
    const QList<ImportableField> required = mapping.entityType.requiredFields();
    const bool decimalComma = mapping.importConfig.isDecimalComma;

    for (qsizetype p = first; p < last; ++p) {
        const QStringList& row = rows[p];
        const int rowNumber = int(p) + 1;
        ImportFieldValues values;
        AmountCells amountCells;
        // The first amount cell's text, whose sign may name the currency.
        QString amountText;
        std::optional<Date> movementDate;
        bool rowFailed = false;
        const auto issue = [&](const QString& message, ImportIssueSeverity severity) {
            if (severity == ImportIssueSeverity::error)
                rowFailed = true;
            result.issues.append(ImportIssue { Text::newUuid(), rowNumber, message, severity });
        };

        for (const FieldMapping& fieldMapping : mapping.fieldMappings) {
            if (!fieldMapping.targetField || fieldMapping.sourceColumnIndex < 0 || fieldMapping.sourceColumnIndex >= row.size())
                continue;
            const ImportableField field = *fieldMapping.targetField;
            const QString text = Text::trimmed(row[fieldMapping.sourceColumnIndex]);
            if (text.isEmpty())
                continue;

            if (field.isDate()) {
                const auto parsed = dates.parse(text, mapping.importConfig.dateFormats);
                if (parsed.isSuccess() && SyncJson::isPlausibleDate(parsed.date())) {
                    values[field] = SyncJson::iso8601Text(parsed.date());
                    if (field == ImportableField::date)
                        movementDate = parsed.date();
                } else if (parsed.kind() == DateParser::DateParserResult::Kind::isAmbiguous) {
                    issue(QStringLiteral("Fecha ambigua: ") + text, ImportIssueSeverity::warning);
                    // The writer reads no date from it: the row cannot be written as it stands.
                    rowFailed = true;
                    values[field] = text;
                } else {
                    issue(ImportValueRules::invalidDateMessage(text), ImportIssueSeverity::error);
                    values[field] = text;
                }
            } else if (field.isNumeric()) {
                const std::optional<CellNumber> parsed = CellNumber::read(text, decimalComma);
                if (!parsed) {
                    issue(ImportValueRules::invalidNumberMessage(field, text), ImportIssueSeverity::error);
                    values[field] = text;
                    continue;
                }
                const QString plain = parsed->plainText();
                const auto range = ImportValueRules::wholeNumberRange(field);
                const auto whole = range ? ImportValueRules::wholeNumber(plain) : std::nullopt;
                const bool inRange = range ? (whole && *whole >= range->first && *whole <= range->second)
                                           : parsed->isStorable();
                if (!inRange)
                    issue(ImportValueRules::outOfRangeMessage(field, text), ImportIssueSeverity::error);
                values[field] = plain;
                if (std::optional<CellNumber>* cell = amountCells.of(field)) {
                    *cell = parsed;
                    if (amountText.isEmpty())
                        amountText = text;
                }
            } else if (field.isBoolean()) {
                values[field] = isYes(text) ? QStringLiteral("true") : QStringLiteral("false");
            } else {
                values[field] = field == ImportableField::title ? ImportValueRules::titleText(text, kept) : kept.copy(text);
            }
        }

        const bool movement = mapping.entityType == ImportEntityType::transaction;
        const std::optional<CellNumber> settled
            = movement && !rowFailed ? settleMovement(values, amountCells, mapping.importConfig.positiveIsCharge, blankType) : std::nullopt;

        QStringList missing;
        for (const ImportableField& field : required) {
            const auto it = values.find(field);
            if (it == values.end() || it->second.isEmpty())
                missing.append(field.rawValue());
        }
        if (!missing.isEmpty()) {
            issue(QStringLiteral("Campos requeridos faltantes: ") + missing.join(QStringLiteral(", ")), ImportIssueSeverity::error);
            continue;
        }
        if (rowFailed)
            continue;
        QString hash;
        QStringList formerHashes;
        if (movement && movementDate) {
            hash = movementHash(values, *movementDate, settled, formerHashes, kept);
        } else {
            QStringList hashParts;
            for (const ImportableField& field : required)
                hashParts.append(values.at(field));
            hash = TransactionHasher::hashString(hashParts.join(QLatin1Char('|')));
        }
        // An amount written with its currency's sign ("-12,50 €") is in that currency, else in
        // the one the amounts' header names ("Importe (€)"); the fingerprint, of the cells alone,
        // leaves it out as the movements-only road does. A sign that does not tell is left open.
        ImportValueRules::AmountCurrency written;
        if (movement && !values.contains(ImportableField::currencyCode)) {
            written = ImportValueRules::amountCurrency(amountText, headerCurrency);
            if (written.code)
                values[ImportableField::currencyCode] = *written.code;
        }
        result.records.append(ImportedRecord { Text::newUuid(), mapping.entityType, std::move(values), rowNumber, std::move(hash),
            readMovement(settled, movementDate), std::move(formerHashes), std::move(written.sign), written.againstHeader });
    }
    return result;
}

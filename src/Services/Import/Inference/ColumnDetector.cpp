#include "Services/Import/Inference/ColumnDetector.h"

#include <functional>
#include <vector>

#include <QRegularExpression>
#include <QSet>

#include "Platform/Text.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"

namespace {

using Member = DetectedColumns::Member;

struct HeaderPattern {
    Member index;
    QRegularExpression pattern;
};

// Whole-header synonyms, in the order they are tried.
const std::vector<HeaderPattern>& headerPatterns()
{
    static const std::vector<HeaderPattern> patterns = [] {
        const std::pair<Member, const char*> table[] {
            { &DetectedColumns::dateIndex,
                "(?i)^(date|fecha|timestamp|d[ií]a|operaci[oó]n|hora|created|created_at|creado)$" },
            { &DetectedColumns::amountIndex,
                "(?i)^(amount|monto|importe|valor|total|cargo|abono|cantidad|precio|gasto|debito|d[eé]bito|credito|"
                "cr[eé]dito|costo)$" },
            { &DetectedColumns::currencyIndex, "(?i)^(currency|moneda|divisa|currency_code|iso_currency)$" },
            { &DetectedColumns::destinationAccountIndex,
                "(?i)^(destination_account|destination_account_name|destination_account_id|cuenta_destino|"
                "cuenta_receptora|to_account|target_account|hacia_cuenta|destino)$" },
            { &DetectedColumns::accountIndex,
                "(?i)^(account|account_name|account_id|cuenta|cuenta_origen|banco|tarjeta|source_account|"
                "from_account|wallet|billetera)$" },
            { &DetectedColumns::categoryIndex,
                "(?i)^(category|category_name|category_id|categor[ií]a|categor[ií]a_nombre|rubro|etiqueta|tag)$" },
            { &DetectedColumns::categoryTypeIndex, "(?i)^(category_type|tipo_categor[ií]a|tipo_categoria)$" },
            { &DetectedColumns::accountTypeIndex, "(?i)^(account_type|tipo_cuenta|tipo_de_cuenta|card_type)$" },
            { &DetectedColumns::typeIndex,
                "(?i)^(tipo|type|movimiento_tipo|nature|naturaleza|transaction_type|tipo_movimiento)$" },
            { &DetectedColumns::titleIndex,
                "(?i)^(title|t[ií]tulo|name|nombre|description|descripci[oó]n|concept|concepto|merchant|payee|"
                "beneficiario|destinatario|establecimiento|comercio|detalle|movimiento|glosa|referencia|nota|notas|"
                "notes|note|item)$" },
            { &DetectedColumns::initialBalanceIndex,
                "(?i)^(initial_balance|saldo_inicial|saldo|balance|opening_balance)$" },
            { &DetectedColumns::creditLimitIndex, "(?i)^(credit_limit|l[ií]mite_cr[eé]dito|l[ií]mite|limit)$" },
            { &DetectedColumns::statementDayIndex, "(?i)^(statement_day|d[ií]a_corte|corte|cutoff)$" },
            { &DetectedColumns::paymentDayIndex, "(?i)^(payment_day|d[ií]a_pago|pago|due_date)$" },
            { &DetectedColumns::targetAmountIndex,
                "(?i)^(target_amount|monto_objetivo|objetivo|meta|target|goal)$" },
            { &DetectedColumns::currentAmountIndex, "(?i)^(current_amount|monto_actual|actual|progress|avance)$" },
            { &DetectedColumns::deadlineIndex,
                "(?i)^(deadline|fecha_l[ií]mite|fecha_limite|target_date|meta_fecha|vencimiento|due|plazo)$" },
            { &DetectedColumns::monthlyLimitIndex,
                "(?i)^(monthly_limit|l[ií]mite_mensual|presupuesto|budget|budget_limit|limit_amount)$" },
            { &DetectedColumns::estimatedAmountIndex,
                "(?i)^(estimated_amount|monto_estimado|estimado|estimated|estimated_monthly_amount)$" },
            { &DetectedColumns::isFixedIndex, "(?i)^(is_fixed|fijo|es_fijo|fixed|recurrente|recurring)$" },
            { &DetectedColumns::installmentsIndex, "(?i)^(installments|plazos|meses|cuotas|payments)$" },
            { &DetectedColumns::colorHexIndex, "(?i)^(color|color_hex|colour|hex)$" },
            { &DetectedColumns::iconIndex, "(?i)^(icon|[ií]cono|icon_name|symbol)$" },
        };
        std::vector<HeaderPattern> out;
        for (const auto& [index, pattern] : table)
            out.push_back({ index,
                QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::UseUnicodePropertiesOption) });
        return out;
    }();
    return patterns;
}

bool isDateShaped(const QString& cell, const DateParser& parser)
{
    const QString trimmed = Text::trimmed(cell);
    return !trimmed.isEmpty() && parser.parse(trimmed, {}).isSuccess();
}

bool isAmountShaped(const QString& cell, const NumberParser& parser)
{
    return parser.parse(cell, false) || parser.parse(cell, true);
}

// The first column (not skipped) whose sampled cells pass `shaped` in at least 70 % of rows.
std::optional<int> scanColumns(const ImportRows& sample, int width, std::initializer_list<std::optional<int>> skip,
    const std::function<bool(const QString&)>& shaped)
{
    for (int column = 0; column < width; ++column) {
        if (std::find(skip.begin(), skip.end(), std::optional<int>(column)) != skip.end())
            continue;
        int collected = 0;
        int matching = 0;
        for (const QStringList& row : sample) {
            if (column >= row.size())
                continue;
            ++collected;
            matching += shaped(row[column]);
        }
        if (collected > 0 && double(matching) / double(collected) >= 0.7)
            return column;
    }
    return std::nullopt;
}

} // namespace

DetectedColumns ColumnDetector::detect(const QStringList& headers) const
{
    DetectedColumns columns;
    for (int column = 0; column < headers.size(); ++column) {
        const QString header = Text::trimmed(headers[column]);
        for (const HeaderPattern& entry : headerPatterns()) {
            if ((columns.*entry.index).has_value())
                continue;
            if (entry.pattern.match(header).hasMatch()) {
                columns.*entry.index = column;
                break;
            }
        }
    }
    for (int column = 0; column < headers.size(); ++column) {
        const QString header = Text::lowercased(Text::trimmed(headers[column]));
        if (!columns.dateIndex && Text::containsAny(header, { "fecha", "date" }))
            columns.dateIndex = column;
        else if (!columns.monthlyLimitIndex && Text::containsAny(header, { "presupuesto", "budget", "limit_amount" }))
            columns.monthlyLimitIndex = column;
        else if (!columns.targetAmountIndex && Text::containsAny(header, { "target_amount", "monto_objetivo" }))
            columns.targetAmountIndex = column;
        else if (!columns.amountIndex && Text::containsAny(header, { "monto", "amount", "importe", "total", "precio" }))
            columns.amountIndex = column;
        else if (!columns.categoryIndex && Text::containsAny(header, { "categor", "rubro" }))
            columns.categoryIndex = column;
        else if (!columns.accountIndex && columns.destinationAccountIndex != column
            && Text::containsAny(header, { "cuenta", "account", "banco" }))
            columns.accountIndex = column;
        else if (!columns.titleIndex
            && Text::containsAny(header, { "descripci", "concept", "nombre", "title", "description", "payee" }))
            columns.titleIndex = column;
    }
    return columns;
}

DetectedColumns ColumnDetector::detectFromData(const ImportRows& rows, const DetectedColumns& existing) const
{
    if (rows.isEmpty())
        return existing;
    const ImportRows sample = rows.mid(0, dataSampleSize);
    int width = 0;
    for (const QStringList& row : sample)
        width = qMax(width, int(row.size()));
    if (width == 0)
        return existing;

    DetectedColumns result = existing;
    const DateParser dates;
    const NumberParser numbers;
    if (!result.dateIndex)
        result.dateIndex = scanColumns(sample, width, { existing.amountIndex, existing.titleIndex },
            [&](const QString& cell) { return isDateShaped(cell, dates); });
    if (!result.amountIndex)
        result.amountIndex = scanColumns(sample, width, { result.dateIndex, existing.titleIndex },
            [&](const QString& cell) { return isAmountShaped(cell, numbers); });
    if (!result.titleIndex) {
        for (int column = 0; column < width && !result.titleIndex; ++column) {
            if (column == result.dateIndex || column == result.amountIndex)
                continue;
            for (const QStringList& row : sample) {
                if (column < row.size() && Text::characterCount(Text::trimmed(row[column])) > 1) {
                    result.titleIndex = column;
                    break;
                }
            }
        }
    }
    return result;
}

ImportEntityType ColumnDetector::detectEntityType(const QStringList& headers, const DetectedColumns& c) const
{
    QSet<QString> names;
    for (const QString& header : headers)
        names.insert(Text::lowercased(Text::trimmed(header)));

    int scores[6] = {};
    bool scored[6] = {};
    const auto add = [&](ImportEntityType type, bool signal, int points) {
        if (!signal)
            return;
        scores[type] += points;
        scored[type] = true;
    };
    using E = ImportEntityType;
    add(E::transaction, c.dateIndex.has_value(), 3);
    add(E::transaction, c.amountIndex.has_value(), 2);
    add(E::transaction, c.typeIndex.has_value(), 2);
    add(E::transaction, c.installmentsIndex.has_value(), 3);
    add(E::transaction, c.isFixedIndex.has_value(), 2);
    add(E::transaction, c.categoryIndex && c.amountIndex, 3);
    add(E::transaction, c.destinationAccountIndex.has_value(), 3);
    add(E::account, c.accountTypeIndex.has_value(), 4);
    add(E::account, c.initialBalanceIndex.has_value(), 3);
    add(E::account, c.creditLimitIndex.has_value(), 3);
    add(E::account, c.statementDayIndex.has_value(), 3);
    add(E::account, c.paymentDayIndex.has_value(), 3);
    add(E::category, c.categoryTypeIndex.has_value(), 4);
    add(E::category,
        (names.contains(QStringLiteral("category")) || names.contains(QStringLiteral("categoría"))
            || names.contains(QStringLiteral("categoria")))
            && !c.amountIndex && !c.dateIndex,
        3);
    add(E::objective, c.targetAmountIndex.has_value(), 4);
    add(E::objective, c.currentAmountIndex.has_value(), 3);
    add(E::objective, c.deadlineIndex.has_value(), 2);
    add(E::budget, c.monthlyLimitIndex.has_value(), 5);
    add(E::variableExpense, c.estimatedAmountIndex.has_value(), 5);

    // Equal scores go to the kind declared first.
    std::optional<ImportEntityType> best;
    for (ImportEntityType type : ImportEntityType::allCases())
        if (scored[type] && (!best || scores[type] > scores[*best]))
            best = type;
    if (!best || scores[*best] < 3)
        return E::transaction;
    return *best;
}

std::optional<ImportableField> ColumnDetector::matchColumnToField(int columnIndex, const DetectedColumns& columns,
    ImportEntityType entityType)
{
    const QList<ImportableField> offered = entityType.availableFields();
    for (const auto& [member, field] : DetectedColumns::fieldOrder)
        if (columns.*member == columnIndex && offered.contains(field))
            return ImportableField(field);
    using E = ImportEntityType;
    using F = ImportableField;
    const auto fallback = [&](E type, const DetectedColumns::Index& index, F field) {
        return entityType == type && index == columnIndex && offered.contains(field);
    };
    if (fallback(E::account, columns.titleIndex, F::accountName))
        return F::accountName;
    if (fallback(E::category, columns.titleIndex, F::categoryName))
        return F::categoryName;
    if (fallback(E::budget, columns.titleIndex, F::categoryName))
        return F::categoryName;
    if (fallback(E::account, columns.typeIndex, F::accountType))
        return F::accountType;
    if (fallback(E::category, columns.typeIndex, F::categoryType))
        return F::categoryType;
    return std::nullopt;
}

QList<FieldMapping> ColumnDetector::generateMappings(const QStringList& headers, const DetectedColumns& columns,
    ImportEntityType entityType) const
{
    QList<FieldMapping> mappings;
    mappings.reserve(headers.size());
    for (int column = 0; column < headers.size(); ++column) {
        const auto field = matchColumnToField(column, columns, entityType);
        mappings.append(FieldMapping { QUuid::createUuid(), column, headers[column], field, field.has_value() });
    }
    return mappings;
}

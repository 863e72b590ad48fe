#include "Services/Import/Inference/ColumnDetector.h"

#include <functional>
#include <optional>
#include <vector>

#include <QRegularExpression>
#include <QSet>

#include "Platform/Text.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Validation/ImportValueRules.h"

namespace {

using Member = DetectedColumns::Member;

struct HeaderPattern {
    Member index;
    QRegularExpression pattern;
};

struct HeaderPatterns {
    std::vector<HeaderPattern> each;
    // All of them in one, each in a group of its own: a header it does not match matches none,
    // and the group that holds the match names the first pattern that does.
    QRegularExpression any;
    std::vector<int> groups;

    // The first pattern that matches the header, or none.
    std::optional<size_t> firstMatch(const QString& header) const
    {
        const QRegularExpressionMatch match = any.match(header);
        if (!match.hasMatch())
            return std::nullopt;
        for (size_t i = 0; i < groups.size(); ++i)
            if (match.capturedStart(groups[i]) >= 0)
                return i;
        return std::nullopt;
    }
};

// Whole-header synonyms, in the order they are tried.
const HeaderPatterns& headerPatterns()
{
    static const HeaderPatterns patterns = [] {
        const std::pair<Member, const char*> table[] {
            { &DetectedColumns::dateIndex,
                "(?i)^(date|fecha|timestamp|d[ií]a|operaci[oó]n|hora|created|created_at|creado|datum|buchungstag|valuta|"
                "wertstellung|d[aá]tum|(buchungs|transaktions|umsatz)datum)$" },
            { &DetectedColumns::amountIndex,
                "(?i)^(amount|monto|importe|valor|total|cantidad|precio|gasto|costo|betrag|bedrag|umsatz|[čc][aá]stka|"
                "[oö]sszeg)$" },
            { &DetectedColumns::currencyIndex,
                "(?i)^(currency|moneda|divisa|currency_code|iso_currency|w[aä]hrung|m[eě]na|p[eé]nznem|valuta \\(iso\\)|"
                "posted currency)$" },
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
                "(?i)^(tipo|type|movimiento_tipo|nature|naturaleza|transaction[ _]type|tipo_movimiento|tipo de movimiento)$" },
            { &DetectedColumns::titleIndex,
                "(?i)^(title|t[ií]tulo|name|nombre|description|descripci[oó]n|concept|concepto|merchant|payee|"
                "beneficiario|destinatario|establecimiento|comercio|detalle|movimiento|glosa|referencia|nota|notas|"
                "notes|note|item|memo|narrative|particulars|verwendungszweck|buchungstext|beschreibung|omschrijving|"
                "naam / omschrijving|naam|popis|zpr[aá]va|k[oö]zlem[eé]ny|megnevez[eé]s|payee name|counterparty|merchant name)$" },
            { &DetectedColumns::initialBalanceIndex,
                "(?i)^(initial_balance|saldo_inicial|saldo|balance|opening_balance|kontostand|z[uů]statek|egyenleg|"
                "running balance|saldo disponible)$" },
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
        HeaderPatterns out;
        QStringList alternatives;
        int group = 1;
        for (const auto& [index, pattern] : table) {
            const QString text = QString::fromUtf8(pattern);
            out.each.push_back({ index, QRegularExpression(text, QRegularExpression::UseUnicodePropertiesOption) });
            alternatives.append(QLatin1Char('(') + text.mid(int(qstrlen("(?i)"))) + QLatin1Char(')'));
            out.groups.push_back(group);
            group += 1 + out.each.back().pattern.captureCount();
        }
        out.any = QRegularExpression(QStringLiteral("(?i)") + alternatives.join(QLatin1Char('|')), QRegularExpression::UseUnicodePropertiesOption);
        return out;
    }();
    return patterns;
}

// The name a flattened member column (account.name, amount.currency) is matched by: the
// member, or the object where the member is a generic one; an identifier member matches
// nothing.
QString memberHeader(const QString& header)
{
    if (!header.contains(QLatin1Char('.')))
        return header;
    const QString last = header.section(QLatin1Char('.'), -1);
    if (last.isEmpty())
        return header;
    const QString lower = Text::lowercased(Text::trimmed(last));
    if (lower == u"id" || lower == u"uuid" || lower == u"key")
        return {};
    for (const char16_t* generic : { u"name", u"nombre", u"title", u"label", u"value", u"valor", u"amount", u"text", u"description" })
        if (lower == QStringView(generic))
            return header.section(QLatin1Char('.'), -2, -2);
    return last;
}

// The words of a header, folded to lower case without diacritics.
QStringList headerWords(const QString& header)
{
    return Text::words(Text::foldingCaseAndDiacritics(Text::trimmed(header)));
}

bool hasAnyWord(const QStringList& words, std::initializer_list<const char*> list)
{
    for (const char* word : list)
        if (words.contains(QLatin1String(word)))
            return true;
    return false;
}

// Which side of a debit/credit pair a header names: -1 charges, +1 deposits, 0 neither,
// 2 both (a column that says which side each row is on).
int pairSide(const QStringList& words)
{
    // Headers about something else that happen to hold a side's word.
    if (hasAnyWord(words, { "card", "tarjeta", "number", "numero", "limit", "limite", "account", "cuenta", "date", "fecha", "datum" }))
        return 0;
    const QString whole = words.join(QLatin1Char(' '));
    const bool debit = hasAnyWord(words,
                           { "cargo", "cargos", "retiro", "retiros", "debit", "debits", "debito", "debitos", "debe", "withdrawal",
                               "withdrawals", "soll", "af", "ausgang", "salida", "salidas", "debet", "vydaj", "terheles",
                               "lastschrift", "belastung" })
        || whole == u"paid out" || whole == u"money out" || whole == u"out";
    const bool credit = hasAnyWord(words,
                            { "abono", "abonos", "deposito", "depositos", "credit", "credits", "credito", "creditos", "haber",
                                "deposit", "deposits", "haben", "bij", "eingang", "entrada", "entradas", "prijem", "jovairas",
                                "gutschrift" })
        || whole == u"paid in" || whole == u"money in" || whole == u"in";
    const bool shortCodes = (words.contains(u"dr") && words.contains(u"cr")) || (words.contains(u"d") && words.contains(u"c"))
        || (words.contains(u"s") && words.contains(u"h"));
    if ((debit && credit) || shortCodes)
        return 2;
    return debit ? -1 : credit ? 1 : 0;
}

bool namesAmount(const QStringList& words)
{
    if (hasAnyWord(words, { "saldo", "balance", "kontostand", "zustatek", "egyenleg", "date", "fecha", "datum", "limit", "limite" }))
        return false;
    return hasAnyWord(words,
        { "amount", "monto", "importe", "valor", "total", "cantidad", "betrag", "bedrag", "umsatz", "castka", "osszeg", "amt",
            "suma" });
}

// What a cell looks like, for telling money from identifiers, dates and text.
enum class CellShape { empty, money, date, identifier, text };

CellShape shapeOf(const QString& cell, const DateParser& dates, const NumberParser& numbers)
{
    const QString trimmed = Text::trimmed(cell);
    if (trimmed.isEmpty())
        return CellShape::empty;
    QString compact = trimmed;
    compact.remove(QLatin1Char(' '));
    static const QRegularExpression iban(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{10,30}$"));
    static const QRegularExpression bic(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    // Both open with two capital letters and take eight characters at least.
    const auto capital = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    const bool coded = compact.size() >= 8 && capital(compact[0]) && capital(compact[1]);
    if (coded && iban.match(compact).hasMatch())
        return CellShape::identifier;
    if (coded && bic.match(compact).hasMatch() && std::any_of(compact.begin(), compact.end(), [](QChar c) { return c.isDigit(); }))
        return CellShape::identifier;
    if (dates.parse(trimmed, {}).isSuccess())
        return CellShape::date;

    int digits = 0;
    int letters = 0;
    int longestRun = 0;
    int run = 0;
    // The longest run of letters: a word, not a currency code or a CR/DR mark.
    int longestWord = 0;
    int word = 0;
    bool foreign = false;
    bool innerMinus = false;
    // Zeros that pad an amount to a fixed width ("-0000000000012.34") are no digits of it;
    // a reference number without decimals ("0045812736") keeps them.
    bool leading = compact.contains(QLatin1Char('.')) || compact.contains(QLatin1Char(','));
    for (qsizetype i = 0; i < compact.size(); ++i) {
        const QChar c = compact[i];
        if (c.isDigit()) {
            word = 0;
            if (leading && c == QLatin1Char('0') && i + 1 < compact.size() && compact[i + 1].isDigit())
                continue;
            leading = false;
            ++digits;
            longestRun = std::max(longestRun, ++run);
            continue;
        }
        if (digits > 0)
            leading = false;
        run = 0;
        word = c.isLetter() ? word + 1 : 0;
        longestWord = std::max(longestWord, word);
        if (c.isLetter())
            ++letters;
        else if (c == QLatin1Char('-'))
            // After a currency's code the minus is the amount's sign ("CHF -12.00").
            innerMinus = innerMinus || (i > 0 && i + 1 < compact.size() && !ImportValueRules::isCurrencyCell(compact.left(i)));
        else if (!(c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('+') || c == QLatin1Char('(')
                     || c == QLatin1Char(')') || c == QLatin1Char('\'') || c.isSpace() || c.category() == QChar::Symbol_Currency))
            foreign = true;
    }
    if (digits == 0)
        return CellShape::text;
    // Long digit runs without separators, masked or dashed numbers: account, card and
    // reference numbers.
    // Words around a long number ("PAGO NOMINA / REF 4815162342") are text that quotes it.
    if ((longestRun >= 9 || digits >= 13) && longestWord < 3)
        return CellShape::identifier;
    if (foreign || innerMinus || letters > 4)
        return digits >= 4 && letters <= 4 ? CellShape::identifier : CellShape::text;
    // A short word with a number ("OXXO 123", "Fila 1") names something.
    if (longestWord >= 4)
        return CellShape::text;
    auto value = numbers.parse(trimmed, false);
    if (!value)
        value = numbers.parse(trimmed, true);
    if (!value)
        return CellShape::text;
    return abs(*value) < ImportDecimal(ColumnDetector::plausibleAmount) ? CellShape::money : CellShape::identifier;
}

struct ColumnProfile {
    int collected = 0;
    int filled = 0;
    int money = 0;
    int dates = 0;
    int identifiers = 0;
    int longText = 0;
    // Cells longer than a short code ("POS", "EUR").
    int words = 0;
    QSet<QString> distinct;
    bool wholeNumbersOnly = true;

    // Values that read as money on most rows, and not one whole number repeated on every row
    // (an account or branch number).
    bool isMoney() const
    {
        if (collected == 0 || double(money) / double(collected) < 0.7)
            return false;
        return !(filled >= 3 && distinct.size() == 1 && wholeNumbersOnly);
    }
    // Mostly neither money, dates nor identifiers.
    bool isMostlyText() const { return filled > 0 && (money + dates + identifiers) * 2 < filled; }
    // Mostly identifiers or dates: no amount, whatever the header says.
    bool isMostlyOther() const { return (identifiers + dates) * 2 > filled; }
    // Free text that names movements: filled on most rows, with words longer than a letter.
    bool isText() const { return isMostlyText() && filled * 2 >= collected && longText > 0; }
};

ColumnProfile profileOf(const ImportRows& sample, int column, const DateParser& dates, const NumberParser& numbers)
{
    ColumnProfile profile;
    for (const QStringList& row : sample) {
        if (column >= row.size())
            continue;
        ++profile.collected;
        const QString trimmed = Text::trimmed(row[column]);
        const CellShape shape = shapeOf(trimmed, dates, numbers);
        if (shape == CellShape::empty)
            continue;
        ++profile.filled;
        profile.distinct.insert(trimmed);
        profile.money += shape == CellShape::money;
        profile.dates += shape == CellShape::date;
        profile.identifiers += shape == CellShape::identifier;
        const int characters = Text::characterCount(trimmed);
        profile.longText += characters > 1;
        profile.words += characters > 4;
        if (trimmed.contains(QLatin1Char('.')) || trimmed.contains(QLatin1Char(',')))
            profile.wholeNumbersOnly = false;
    }
    return profile;
}

// Whether the column's sampled values are a small set of direction words (Debit/Credit,
// DR/CR, Cargo/Abono, Soll/Haben, S/H, Af/Bij...): the column that says which way each row's
// money goes. Lone letters count only when both sides appear.
bool isDirectionColumn(const ImportRows& sample, int column)
{
    const auto set = [](std::initializer_list<const char*> words) {
        QSet<QString> out;
        for (const char* word : words)
            out.insert(QString::fromLatin1(word));
        return out;
    };
    static const QSet<QString> charges = set({ "debit", "debits", "debito", "dr", "d", "cargo", "cargos", "gasto", "egreso",
        "retiro", "withdrawal", "expense", "soll", "s", "af", "uscita", "lastschrift", "belastung", "outflow", "out", "salida",
        "debit note", "nota de debito", "nota debito" });
    static const QSet<QString> deposits = set({ "credit", "credits", "credito", "cr", "c", "abono", "abonos", "ingreso",
        "deposito", "deposit", "income", "haben", "h", "bij", "entrata", "gutschrift", "inflow", "in", "entrada", "credit note",
        "nota de credito", "nota credito" });
    QSet<QString> seen;
    bool charge = false;
    bool deposit = false;
    bool word = false;
    for (const QStringList& row : sample) {
        if (column >= row.size())
            continue;
        const QString value = Text::foldingCaseAndDiacritics(Text::trimmed(row[column]));
        if (value.isEmpty())
            continue;
        const bool isCharge = charges.contains(value);
        if (!isCharge && !deposits.contains(value))
            return false;
        charge = charge || isCharge;
        deposit = deposit || !isCharge;
        word = word || value.size() > 1;
        seen.insert(value);
    }
    return !seen.isEmpty() && seen.size() <= 4 && (word || (charge && deposit));
}

// Whether every sampled cell of the column that holds anything is a currency's code or symbol.
bool isCurrencyColumn(const ImportRows& sample, int column)
{
    int filled = 0;
    for (const QStringList& row : sample) {
        if (column >= row.size() || Text::trimmed(row[column]).isEmpty())
            continue;
        if (!ImportValueRules::isCurrencyCell(row[column]))
            return false;
        ++filled;
    }
    return filled > 0;
}

bool isDateShaped(const QString& cell, const DateParser& parser)
{
    const QString trimmed = Text::trimmed(cell);
    return !trimmed.isEmpty() && parser.parse(trimmed, {}).isSuccess();
}

// The first column, not skipped, that `accept` takes.
std::optional<int> scanColumns(int width, const QSet<int>& skip, const std::function<bool(int)>& accept)
{
    for (int column = 0; column < width; ++column)
        if (!skip.contains(column) && accept(column))
            return column;
    return std::nullopt;
}

// Whether the column's sampled cells pass `shaped` in at least 70 % of rows.
bool mostCellsPass(const ImportRows& sample, int column, const std::function<bool(const QString&)>& shaped)
{
    int collected = 0;
    int matching = 0;
    for (const QStringList& row : sample) {
        if (column >= row.size())
            continue;
        ++collected;
        matching += shaped(row[column]);
    }
    return collected > 0 && double(matching) / double(collected) >= 0.7;
}

// Every column some field already holds.
QSet<int> assignedColumns(const DetectedColumns& columns)
{
    QSet<int> taken;
    for (const auto& [member, field] : DetectedColumns::fieldOrder)
        if (const auto index = columns.*member)
            taken.insert(*index);
    return taken;
}

} // namespace

DetectedColumns ColumnDetector::detect(const QStringList& fileHeaders) const
{
    QStringList headers;
    headers.reserve(fileHeaders.size());
    for (const QString& header : fileHeaders)
        headers.append(memberHeader(header));
    DetectedColumns columns;
    const HeaderPatterns& patterns = headerPatterns();
    for (int column = 0; column < headers.size(); ++column) {
        const QString header = Text::trimmed(headers[column]);
        const std::optional<size_t> first = patterns.firstMatch(header);
        if (!first)
            continue;
        for (size_t i = *first; i < patterns.each.size(); ++i) {
            const HeaderPattern& entry = patterns.each[i];
            if ((columns.*entry.index).has_value())
                continue;
            if (i == *first || entry.pattern.match(header).hasMatch()) {
                columns.*entry.index = column;
                if (entry.index == &DetectedColumns::titleIndex)
                    columns.titleNamed = !hasAnyWord(headerWords(header),
                        { "referencia", "reference", "nota", "notas", "note", "notes", "memo", "item", "movimiento" });
                break;
            }
        }
    }
    for (int column = 0; column < headers.size(); ++column) {
        const QString header = Text::foldingCaseAndDiacritics(Text::trimmed(headers[column]));
        if (!columns.dateIndex && Text::containsAny(header, { "fecha", "date", "datum" }))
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
            && Text::containsAny(header, { "descripci", "concept", "nombre", "title", "description", "payee" })) {
            columns.titleIndex = column;
            columns.titleNamed = true;
        }
    }

    // Amount words the tables above miss, and the two sides of a debit/credit pair.
    std::optional<int> debit;
    std::optional<int> credit;
    for (int column = 0; column < headers.size(); ++column) {
        const QStringList words = headerWords(headers[column]);
        const int side = pairSide(words);
        if (side == 2 && !columns.typeIndex && columns.amountIndex != column)
            columns.typeIndex = column;
        else if (side == -1 && !debit)
            debit = column;
        else if (side == 1 && !credit)
            credit = column;
        else if (side == 0 && !columns.amountIndex && namesAmount(words) && !assignedColumns(columns).contains(column))
            columns.amountIndex = column;
    }
    if (debit && credit) {
        columns.debitIndex = debit;
        columns.creditIndex = credit;
        // "Debit Amount" named an amount before the pair was seen.
        if (columns.amountIndex == debit || columns.amountIndex == credit)
            columns.amountIndex.reset();
    } else if (!columns.amountIndex) {
        // One side alone holds every movement's amount.
        columns.amountIndex = debit ? debit : credit;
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
    std::vector<ColumnProfile> profiles;
    profiles.reserve(size_t(width));
    for (int column = 0; column < width; ++column)
        profiles.push_back(profileOf(sample, column, dates, numbers));
    // A column a header names past every sampled row's last cell holds nothing.
    static const ColumnProfile emptyColumn;
    const auto profile = [&](int column) -> const ColumnProfile& {
        return column < width ? profiles[size_t(column)] : emptyColumn;
    };

    // A header names a column; its values must still read as what it names.
    const auto keepIf = [&](DetectedColumns::Index& index, const std::function<bool(const ColumnProfile&)>& holds) {
        if (index && *index < width && !holds(profile(*index)))
            index.reset();
    };
    // A named amount holding unreadable text stays, so its rows say what failed.
    keepIf(result.amountIndex, [](const ColumnProfile& p) { return !p.isMostlyOther(); });
    keepIf(result.debitIndex, [](const ColumnProfile& p) { return !p.isMostlyOther(); });
    keepIf(result.creditIndex, [](const ColumnProfile& p) { return !p.isMostlyOther(); });
    if (!result.debitIndex || !result.creditIndex) {
        if (!result.amountIndex)
            result.amountIndex = result.debitIndex ? result.debitIndex : result.creditIndex;
        result.debitIndex.reset();
        result.creditIndex.reset();
    } else {
        // Both sides read: the pair gives the amount.
        result.amountIndex.reset();
    }
    // A column of currency codes is the currency column whatever its header says ("Devise",
    // "Valuta", "Pénznem"): a field its header named gives it up.
    if (!result.currencyIndex) {
        for (int column = 0; column < width; ++column) {
            if (!isCurrencyColumn(sample, column))
                continue;
            for (const auto& [member, field] : DetectedColumns::fieldOrder)
                if (result.*member == column)
                    (result.*member).reset();
            result.currencyIndex = column;
            break;
        }
    }
    // The free text with the most different values names the movements best, words before
    // short codes; a named title column wins ties, and stays when it is the only text.
    // A column of direction words is the type column, never the title or a category.
    QSet<int> directionColumns;
    for (int column = 0; column < width; ++column)
        if (isDirectionColumn(sample, column))
            directionColumns.insert(column);
    for (int column = 0; column < width; ++column) {
        if (result.typeIndex || !directionColumns.contains(column))
            continue;
        if (assignedColumns(result).contains(column) && result.titleIndex != column && result.categoryIndex != column)
            continue;
        result.typeIndex = column;
        if (result.titleIndex == column)
            result.titleIndex.reset();
        if (result.categoryIndex == column)
            result.categoryIndex.reset();
    }
    if (result.titleIndex && directionColumns.contains(*result.titleIndex))
        result.titleIndex.reset();
    result.titleNamed = result.titleNamed && result.titleIndex;
    const DetectedColumns::Index namedTitle = result.titleIndex;
    if (!result.titleNamed)
        keepIf(result.titleIndex, [](const ColumnProfile& p) { return p.isMostlyText() && p.filled * 2 >= p.collected; });
    // An account named by numbers is an account number, not a name to file movements under.
    keepIf(result.accountIndex, [](const ColumnProfile& p) { return (p.identifiers + p.money) * 2 < p.filled; });

    if (!result.dateIndex)
        result.dateIndex = scanColumns(width, assignedColumns(result), [&](int column) {
            return mostCellsPass(sample, column, [&](const QString& cell) { return isDateShaped(cell, dates); });
        });
    if (!result.amountIndex && !result.debitIndex)
        result.amountIndex = scanColumns(width, assignedColumns(result), [&](int column) { return profile(column).isMoney(); });
    {
        const QSet<int> taken = assignedColumns(result);
        for (int column = 0; column < width; ++column) {
            if (taken.contains(column) || directionColumns.contains(column) || !profile(column).isText())
                continue;
            const auto rank = [&](int at) { return std::pair(profile(at).words > 0, profile(at).distinct.size()); };
            if (!result.titleIndex || rank(column) > rank(*result.titleIndex))
                result.titleIndex = column;
        }
        // A named title that is mostly blank still beats none.
        if (!result.titleIndex && namedTitle && profile(*namedTitle).isMostlyText())
            result.titleIndex = namedTitle;
    }
    result.titleNamed = result.titleNamed && result.titleIndex == namedTitle;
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
        mappings.append(FieldMapping { Text::newUuid(), column, headers[column], field, field.has_value() });
    }
    return mappings;
}

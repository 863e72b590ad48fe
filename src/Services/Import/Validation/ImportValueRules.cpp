/*
 * Decides what single imported cells mean: whether a number can be stored, which movement type a
 * word or a sign stands for, which currency an amount is in, and what message goes with a refused
 * value. Two collectors gather facts across rows: BlankTypeReader the type names met,
 * CurrencyQuestions the open signs and the codes in use. amountCurrency settles what cell and
 * header tell together, or hands back the sign it could not settle. Such a sign, once added to
 * CurrencyQuestions, becomes a question with candidates, which settledCurrency resolves from the
 * answers given, the account or the file.
 */
#if defined(__GNUC__) && !defined(__clang__)
// At -O3, GCC 12 sees impossible lengths in the libstdc++ string code that the decimal
// type's conversions inline, and warns about copies that cannot happen.
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "Services/Import/Validation/ImportValueRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "Engine/InputBounds.h"
#include "Language/Currency.h"
#include "Language/CurrencyWords.h"
#include "Language/ExchangeRateService.h"
#include "Platform/Text.h"

namespace ImportValueRules {

bool isStorableAmount(const ImportDecimal& value)
{
    // Built on the first call only, even when slices validate rows on several threads at once. The
    // limit itself is storable, with either sign.
    static const ImportDecimal limit(maximumAmount);
    return abs(value) <= limit;
}

std::optional<double> storableAmount(const ImportDecimal& value)
{
    // The range is checked on the exact decimal, before the conversion to double can round a value
    // just over the limit onto it.
    if (!isStorableAmount(value))
        return std::nullopt;
    const double number = decimalToDouble(value);
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<std::pair<int, int>> wholeNumberRange(ImportableField field)
{
    switch (field) {
    case ImportableField::statementDay:
    case ImportableField::paymentDay:
        return std::pair { 1, 31 };
    case ImportableField::installments:
        return std::pair { 1, 360 };
    // No range is kept here for the other fields, so a caller has to test the result before
    // reading bounds from it.
    default:
        return std::nullopt;
    }
}

// Takes an optional sign and ASCII digits, nothing else: "+12" gives 12, while "", "-", " 12" and
// "12.0" give nullopt.
std::optional<int> wholeNumber(const QString& text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')))
        i = 1;
    // Covers both an empty text (0 of 0) and a sign with no digits after it (1 of 1).
    if (i == text.size())
        return std::nullopt;
    // toLongLong() would skip spaces around the number; this check refuses them first.
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    // Read in 64 bits so that a value too large for int, such as 3000000000, is seen and refused
    // rather than cut down. `ok` turns false for digits that overflow even that.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QString plainDecimalText(const ImportDecimal& value)
{
    return QString::fromStdString(decimalTextShortest(value));
}

QString titleText(const QString& given, TextBlocks& kept)
{
    // Bidirectional controls would show a title other than the one stored.
    const QString cell = InputBounds::withoutBidirectionalControls(given);
    // True when simplified() would change nothing: no white space at either end, and inside only
    // single plain spaces. "Café  Sol" fails at its second space and is stored as "Café Sol"; a
    // tab inside fails too. The first character is tested here, so the loop can start at 1 and
    // look back one.
    bool clean = !cell.isEmpty() && !cell.front().isSpace() && !cell.back().isSpace();
    for (qsizetype i = 1; clean && i < cell.size(); ++i)
        clean = !(cell[i].isSpace() && (cell[i] != QLatin1Char(' ') || cell[i - 1].isSpace()));
    // A title outlives its row: in the kept texts rather than its row's block (CSVTokenizer).
    return kept.copy(clean || cell.isEmpty() ? cell : cell.simplified());
}

std::optional<QString> movementTypeNamed(const QString& cell)
{
    static const QString expense = QStringLiteral("Gasto");
    static const QString income = QStringLiteral("Ingreso");
    // Only case is folded here, not accents, which is why the lists below hold both "débito" and
    // "debito".
    const QString lower = Text::lowercased(Text::trimmed(cell));
    if (lower.isEmpty())
        return std::nullopt;
    const auto containsAny = [&](std::initializer_list<const char16_t*> words) {
        for (const char16_t* word : words)
            if (lower.contains(QStringView(word)))
                return true;
        return false;
    };
    // Found anywhere in the cell, and expense words are tried before income words, so the order
    // decides a cell that holds both: "Pago tarjeta de crédito" matches "pago" and is an expense,
    // although "crédito" is in the next list.
    if (containsAny({ u"gasto", u"expense", u"egreso", u"cargo", u"debit", u"débito", u"debito", u"compra", u"pago", u"retiro",
            u"withdrawal", u"uscita", u"lastschrift", u"belastung", u"outflow", u"salida" }))
        return expense;
    if (containsAny({ u"ingreso", u"income", u"abono", u"credit", u"crédito", u"credito", u"deposit", u"depósito", u"entrata",
            u"gutschrift", u"inflow", u"entrada" }))
        return income;
    // Codes this short must be the whole cell: looked for inside it, "s" or "d" would match nearly
    // any word.
    for (const char16_t* code : { u"dr", u"d", u"af", u"s", u"soll", u"out", u"-" })
        if (lower == QStringView(code))
            return expense;
    for (const char16_t* code : { u"cr", u"c", u"bij", u"h", u"haben", u"in", u"+" })
        if (lower == QStringView(code))
            return income;
    return std::nullopt;
}

QString movementTypeOfSign(const ImportDecimal& amount, bool positiveIsCharge)
{
    // A zero follows the file's convention: with charges positive it is a charge.
    const bool expense = positiveIsCharge ? amount >= 0 : amount < 0;
    // Under the usual convention 0 < 0 is false, so there a zero is income.
    return expense ? QStringLiteral("Gasto") : QStringLiteral("Ingreso");
}

std::optional<QString> BlankTypeReader::blankType() const
{
    // A blank gets a meaning only when blanks were met and exactly one type was named; it then
    // stands for the other type. Cells "Cargo", "", "Cargo" leave m_named holding just "Gasto", so
    // the blank one reads as "Ingreso".
    if (!m_blank || m_named.size() != 1)
        return std::nullopt;
    return *m_named.begin() == QStringLiteral("Gasto") ? QStringLiteral("Ingreso") : QStringLiteral("Gasto");
}

void BlankTypeReader::add(const QString& cell)
{
    if (m_mixed)
        return;
    const QString trimmed = Text::trimmed(cell);
    if (trimmed.isEmpty()) {
        m_blank = true;
        return;
    }
    // The word search runs once for each distinct spelling, not for each row; "Cargo" and "CARGO"
    // count as two.
    if (m_seen.contains(trimmed))
        return;
    m_seen.insert(trimmed);
    const std::optional<QString> named = movementTypeNamed(trimmed);
    if (!named) {
        m_mixed = true;
        return;
    }
    m_named.insert(*named);
    // Once both types are named blankType() can only give nullopt, so the cells that follow need
    // no reading.
    m_mixed = m_named.size() > 1;
}

ImportDecimal pairAmount(const std::optional<ImportDecimal>& debit, const std::optional<ImportDecimal>& credit)
{
    // Each side counts by its column, not by its own sign: a debit written as 50 or as -50 gives
    // -50 either way. With both filled the result is the net, so debit 20 and credit 100 give 80.
    // Two empty sides would give 0, which is why the validator rejects that row before calling.
    ImportDecimal amount(0);
    if (credit)
        amount += abs(*credit);
    if (debit)
        amount -= abs(*debit);
    return amount;
}

QString invalidNumberMessage(ImportableField field, const QString& text)
{
    return QStringLiteral("Valor numérico inválido para ") + field.rawValue() + QStringLiteral(": ") + text;
}

QString outOfRangeMessage(ImportableField field, const QString& text)
{
    return QStringLiteral("Valor fuera de rango para ") + field.rawValue() + QStringLiteral(": ") + text;
}

QString invalidDateMessage(const QString& text)
{
    return QStringLiteral("Fecha inválida: ") + text;
}

std::optional<QString> currencyCode(const std::optional<QString>& cell, const QString& baseCurrency)
{
    if (!cell)
        return std::nullopt;
    const QString trimmed = Text::trimmed(*cell);
    if (trimmed.isEmpty())
        return std::nullopt;
    // Text that names no known currency is kept in capitals instead of dropped ("xyz" gives
    // "XYZ"), so nullopt means a missing or blank cell, not an unknown one.
    return CurrencyWords::codeOf(trimmed, baseCurrency).value_or(trimmed.toUpper());
}

namespace {

// The sign an amount cell writes beside its number, read once per cell: most are a plain
// number, or one with "$" alone, which need no look into the currency tables.
std::optional<CurrencyWords::Mention> amountSign(QStringView cell)
{
    bool dollar = false;
    const bool plain = std::all_of(cell.begin(), cell.end(), [&dollar](QChar c) {
        dollar = dollar || c == u'$';
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+' || c == u'(' || c == u')' || c == u' '
            || c == u'$';
    });
    // One character outside the plain set, a letter or "€" for example, is enough to send the
    // whole cell to the full search.
    if (!plain)
        return CurrencyWords::findSign(cell);
    if (!dollar)
        return std::nullopt;
    static const QStringList dollars = CurrencyWords::currenciesOfSign(u"$");
    // "$" alone does not name one currency, so the code stays empty and the currencies that use it
    // go along as candidates.
    return CurrencyWords::Mention { QString(), 0, 0, 1, dollars };
}

QString signText(QStringView cell, const CurrencyWords::Mention& mention)
{
    static const QString dollar = QStringLiteral("$");
    // A mention of length zero points at no text in the cell, so the sign has to be supplied here.
    return mention.length == 0 ? dollar : cell.mid(mention.start, mention.length).toString();
}

} // namespace

std::optional<QString> currencyOfAmount(QStringView cell)
{
    const std::optional<CurrencyWords::Mention> mention = amountSign(cell);
    // A sign shared by several currencies has an empty code and counts as no answer here.
    return mention && !mention->code.isEmpty() ? std::optional(mention->code) : std::nullopt;
}

AmountCurrency amountCurrency(QStringView cell, const std::optional<QString>& headerCurrency)
{
    const std::optional<CurrencyWords::Mention> mention = amountSign(cell);
    if (!mention)
        return { headerCurrency, {}, false };
    // A sign that names one currency stands unless the header names another. "12 €" under a header
    // in USD is a contradiction: neither wins, and the sign is returned marked as against the
    // header.
    if (!mention->code.isEmpty()) {
        if (!headerCurrency || *headerCurrency == mention->code)
            return { mention->code, {}, false };
        return { std::nullopt, signText(cell, *mention), true };
    }
    if (!headerCurrency)
        return { std::nullopt, signText(cell, *mention), false };
    // The header narrows a shared sign: "$" under a header whose currency is among its candidates
    // takes that currency. Under any other header the two disagree, and the sign stays open below.
    if (mention->candidates.contains(*headerCurrency))
        return { headerCurrency, {}, false };
    return { std::nullopt, signText(cell, *mention), true };
}

CurrencyQuestion currencyQuestion(const QString& sign, bool againstHeader, const std::optional<QString>& headerCurrency,
    const QSet<QString>& fileCodes)
{
    CurrencyQuestion question { sign, {}, againstHeader, {} };
    const std::optional<QString> named = CurrencyWords::codeOf(sign);
    const QStringList fits = named ? QStringList { *named } : CurrencyWords::currenciesOfSign(sign);
    // Goes first, so the header's currency leads the candidates; the loop below then skips it if
    // the sign fits it too.
    if (againstHeader && headerCurrency)
        question.candidates.append(*headerCurrency);
    for (const QString& code : fits)
        if (!question.candidates.contains(code))
            question.candidates.append(code);
    // The file's other codes give a hint only if exactly one candidate is among them; with two
    // there is no telling which. A sign that contradicts its header gets no hint.
    if (!againstHeader) {
        QStringList inFile;
        for (const QString& code : std::as_const(question.candidates))
            if (fileCodes.contains(code))
                inFile.append(code);
        if (inFile.size() == 1)
            question.fileHint = inFile.first();
    }
    return question;
}

std::optional<QString> settledCurrency(const CurrencyQuestion& question, const QString& accountCurrency, const QHash<QString, QString>& answers)
{
    // An explicit answer comes before everything else; an empty one counts as not answered.
    if (const auto answer = answers.constFind(question.sign); answer != answers.constEnd() && !answer->isEmpty())
        return *answer;
    // Sign and header disagree, so neither the account nor the file may settle it: only an answer
    // does.
    if (question.againstHeader)
        return std::nullopt;
    // The account's currency is used only if the sign can mean it. It comes before the file's
    // hint.
    if (!accountCurrency.isEmpty() && question.candidates.contains(accountCurrency))
        return accountCurrency;
    if (!question.fileHint.isEmpty())
        return question.fileHint;
    return std::nullopt;
}

void CurrencyQuestions::add(const QString& sign, bool againstHeader, const std::optional<QString>& currency)
{
    // Done before the return below, because rows without an open sign also carry codes, and those
    // are what the file hint is drawn from.
    if (currency && !currency->isEmpty())
        m_codes.insert(*currency);
    if (sign.isEmpty())
        return;
    // Few signs per file: the last one met is nearly always the row's.
    if (!m_signs.isEmpty() && m_signs.back().first == sign)
        return;
    for (const auto& known : std::as_const(m_signs))
        if (known.first == sign)
            return;
    // Signs keep the order in which they were met, and the first row with a sign fixes its
    // againstHeader: later rows return above without changing it.
    m_signs.append({ sign, againstHeader });
}

QList<CurrencyQuestion> CurrencyQuestions::asked() const
{
    QList<CurrencyQuestion> out;
    // Questions are built here rather than in add(), so the hint counts the codes of rows that
    // came after the sign as well as before it.
    for (const auto& [sign, againstHeader] : m_signs)
        out.append(currencyQuestion(sign, againstHeader, m_header, m_codes));
    return out;
}

QString openCurrencyMessage(const CurrencyQuestion& question)
{
    // Both values go in with one arg() call, so a "%2" inside the sign would be left as text.
    return QStringLiteral("No se sabe en qué moneda están los montos con «%1»: puede ser %2. Elige la moneda antes de importarlos.")
        .arg(question.sign, question.candidates.join(QStringLiteral(", ")));
}

std::optional<QString> currencyOfHeader(QStringView header)
{
    const QString text = Text::trimmed(header.toString());
    // A name in brackets is read whole ("Monto (dólares)").
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(')'), open);
    // Without a bracket both are -1, and for "()" close is just open + 1; neither passes, so the
    // slice below is never empty. A bracket that names no currency falls through to the tokens.
    if (close > open + 1)
        if (std::optional<QString> code = CurrencyWords::codeOf(QStringView(text).mid(open + 1, close - open - 1)))
            return code;
    static const QRegularExpression separators(QStringLiteral("[\\s()\\[\\]{}/_:;,|-]+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList tokens = text.split(separators, Qt::SkipEmptyParts);
    // Tokens are tried from left to right and the first that names a currency wins.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        if (!std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.isLetter(); })) {
            // A symbol ("€", "US$").
            if (std::optional<QString> code = CurrencyWords::codeOf(token))
                return code;
            continue;
        }
        // A code in capitals; a word ("total", "real") may be something else.
        if (token.size() == 3 && token == token.toUpper()) {
            if (std::optional<QString> code = CurrencyWords::codeOf(token))
                return code;
            continue;
        }
        const QString before = i > 0 ? Text::lowercased(tokens[i - 1]) : QString();
        // Other words count only after "en" or "in": "Monto en pesos" reads "pesos", while "Total
        // pesos" gives nothing.
        if (before != u"en" && before != u"in")
            continue;
        // The two-word name is tried first: in "Monto en pesos mexicanos" the word "pesos" alone
        // would lose what "mexicanos" adds.
        if (i + 1 < tokens.size())
            if (std::optional<QString> code = CurrencyWords::codeOf(QString(token + u' ' + tokens[i + 1])))
                return code;
        if (std::optional<QString> code = CurrencyWords::codeOf(token))
            return code;
    }
    return std::nullopt;
}

bool isCurrencyCell(const QString& cell)
{
    const QString trimmed = Text::trimmed(cell);
    // A code or a symbol, not a word ("sol", "real") that may name something else.
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return false;
    if (std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isLetter(); })) {
        const QStringList& codes = Currency::commonCodes();
        // The binary search relies on commonCodes() being in ascending order; out of order, codes
        // would be missed without any error. Capitals are applied first, so "eur" is looked up as
        // "EUR".
        return std::binary_search(codes.cbegin(), codes.cend(), trimmed.toUpper());
    }
    return CurrencyWords::codeOf(trimmed).has_value();
}

std::optional<QString> soleCurrency(const QStringList& cells)
{
    std::optional<QString> sole;
    for (const QString& cell : cells) {
        const std::optional<QString> code = currencyCode(cell);
        if (!code)
            continue;
        // Blank cells are skipped, but a second currency ends the search: "EUR", "", "USD" gives
        // nullopt at the third cell. A list with no currency at all gives nullopt too, so the
        // result does not tell the two cases apart.
        if (sole && *sole != *code)
            return std::nullopt;
        sole = code;
    }
    return sole;
}

bool hasRate(const std::map<QString, double>& rates, const QString& from, const QString& to)
{
    // Converts one unit only to learn whether a conversion exists; the converted value is dropped.
    return ExchangeRateService::tryConvert(rates, 1, from, to).has_value();
}

QString missingRateMessage(const QString& from, const QString& to)
{
    return QStringLiteral("No hay tipo de cambio de %1 a %2 para hoy: el movimiento no se puede guardar en la cuenta.").arg(from, to);
}

} // namespace ImportValueRules

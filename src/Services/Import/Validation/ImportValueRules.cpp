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
    static const ImportDecimal limit(maximumAmount);
    return abs(value) <= limit;
}

std::optional<double> storableAmount(const ImportDecimal& value)
{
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
    default:
        return std::nullopt;
    }
}

std::optional<int> wholeNumber(const QString& text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QString plainDecimalText(const ImportDecimal& value)
{
    return QString::fromStdString(decimalTextShortest(value));
}

QString titleText(const QString& given)
{
    // Bidirectional controls would show a title other than the one stored.
    const QString cell = InputBounds::withoutBidirectionalControls(given);
    bool clean = !cell.isEmpty() && !cell.front().isSpace() && !cell.back().isSpace();
    for (qsizetype i = 1; clean && i < cell.size(); ++i)
        clean = !(cell[i].isSpace() && (cell[i] != QLatin1Char(' ') || cell[i - 1].isSpace()));
    return clean || cell.isEmpty() ? cell : cell.simplified();
}

std::optional<QString> movementTypeNamed(const QString& cell)
{
    static const QString expense = QStringLiteral("Gasto");
    static const QString income = QStringLiteral("Ingreso");
    const QString lower = Text::lowercased(Text::trimmed(cell));
    if (lower.isEmpty())
        return std::nullopt;
    const auto containsAny = [&](std::initializer_list<const char16_t*> words) {
        for (const char16_t* word : words)
            if (lower.contains(QStringView(word)))
                return true;
        return false;
    };
    if (containsAny({ u"gasto", u"expense", u"egreso", u"cargo", u"debit", u"débito", u"debito", u"compra", u"pago", u"retiro",
            u"withdrawal", u"uscita", u"lastschrift", u"belastung", u"outflow", u"salida" }))
        return expense;
    if (containsAny({ u"ingreso", u"income", u"abono", u"credit", u"crédito", u"credito", u"deposit", u"depósito", u"entrata",
            u"gutschrift", u"inflow", u"entrada" }))
        return income;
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
    return expense ? QStringLiteral("Gasto") : QStringLiteral("Ingreso");
}

std::optional<QString> BlankTypeReader::blankType() const
{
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
    if (m_seen.contains(trimmed))
        return;
    m_seen.insert(trimmed);
    const std::optional<QString> named = movementTypeNamed(trimmed);
    if (!named) {
        m_mixed = true;
        return;
    }
    m_named.insert(*named);
    m_mixed = m_named.size() > 1;
}

ImportDecimal pairAmount(const std::optional<ImportDecimal>& debit, const std::optional<ImportDecimal>& credit)
{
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
    return CurrencyWords::codeOf(trimmed, baseCurrency).value_or(trimmed.toUpper());
}

std::optional<QString> currencyOfAmount(QStringView cell)
{
    // Most amount cells are a plain number, or one with "$" alone: nothing to look for.
    const bool plain = std::all_of(cell.begin(), cell.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+' || c == u'(' || c == u')' || c == u' '
            || c == u'$';
    });
    if (plain)
        return std::nullopt;
    const std::optional<CurrencyWords::Mention> mention = CurrencyWords::find(cell);
    return mention ? std::optional(mention->code) : std::nullopt;
}

std::optional<QString> currencyOfHeader(QStringView header)
{
    const QString text = Text::trimmed(header.toString());
    // A name in brackets is read whole ("Monto (dólares)").
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(')'), open);
    if (close > open + 1)
        if (std::optional<QString> code = CurrencyWords::codeOf(QStringView(text).mid(open + 1, close - open - 1)))
            return code;
    static const QRegularExpression separators(QStringLiteral("[\\s()\\[\\]{}/_:;,|-]+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList tokens = text.split(separators, Qt::SkipEmptyParts);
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
        if (before != u"en" && before != u"in")
            continue;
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
        if (sole && *sole != *code)
            return std::nullopt;
        sole = code;
    }
    return sole;
}

bool hasRate(const std::map<QString, double>& rates, const QString& from, const QString& to)
{
    return ExchangeRateService::tryConvert(rates, 1, from, to).has_value();
}

QString missingRateMessage(const QString& from, const QString& to)
{
    return QStringLiteral("No hay tipo de cambio de %1 a %2 para hoy: el movimiento no se puede guardar en la cuenta.").arg(from, to);
}

} // namespace ImportValueRules

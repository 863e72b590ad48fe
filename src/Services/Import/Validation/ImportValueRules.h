#pragma once

#include <map>
#include <optional>
#include <utility>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "Services/Import/Models/ImportDecimal.h"
#include "Services/Import/Models/ImportRecords.h"
#include "Services/Import/Models/ImportableField.h"
#include "Services/Import/Models/TextBlocks.h"

// Limits every imported value must keep, shared by the validators and the import writer,
// and the messages that name a value breaking them.
namespace ImportValueRules {

// Largest amount accepted, in either sign.
inline constexpr double maximumAmount = 1e12;

// An amount read from a file as a stored number: empty when it is not finite or too large.
std::optional<double> storableAmount(const ImportDecimal& value);
// Whether a decimal read from a file lies within the amount limit.
bool isStorableAmount(const ImportDecimal& value);

// The closed range of a whole-number field (card days 1-31, instalments 1-360); empty for
// every other field.
std::optional<std::pair<int, int>> wholeNumberRange(ImportableField field);
// The whole text as a decimal integer with an optional sign; empty for anything else (a
// fraction, a unit, inner spaces) and for numbers past the int range.
std::optional<int> wholeNumber(const QString& text);

// Plain decimal text of a decimal: optional "-", the digits, a point before any fraction
// digits; no grouping, no exponent, no trailing fraction zeros ("250", "12.5", "-0.25").
QString plainDecimalText(const ImportDecimal& value);

// The movement type a type cell names, "Gasto" or "Ingreso": expense words, then income
// words, as parts of the lower-cased text, or a whole short code of a debit/credit column
// ("DR", "CR", "Af", "Bij", "S", "H"); empty when it names neither.
// A title as stored: trimmed, with runs of white space (fixed-width exports) as one space and
// no bidirectional controls; made in `kept`, the blocks of the texts a row's record keeps.
QString titleText(const QString& cell, TextBlocks& kept);

std::optional<QString> movementTypeNamed(const QString& cell);
// The type of a signed amount: below zero an expense, else an income; reversed (zero and
// above a charge) for a file that counts charges as positive.
QString movementTypeOfSign(const ImportDecimal& amount, bool positiveIsCharge);

// What the blank cells of a type column mean. A flag column writes one word on the rows of
// one side ("CR" on payments) and leaves the others blank: those are the other side. Any
// other column (both sides named, words that name neither, no blank) gives its blanks no type.
class BlankTypeReader {
public:
    void add(const QString& cell);
    std::optional<QString> blankType() const;

private:
    QSet<QString> m_seen;
    QSet<QString> m_named;
    bool m_blank = false;
    bool m_mixed = false;
};
// One signed amount from the two sides of a debit/credit pair: deposits minus charges,
// whatever sign the charge column writes.
ImportDecimal pairAmount(const std::optional<ImportDecimal>& debit, const std::optional<ImportDecimal>& credit);

QString invalidNumberMessage(ImportableField field, const QString& text);
QString outOfRangeMessage(ImportableField field, const QString& text);
QString invalidDateMessage(const QString& text);

// A currency cell as a code: the currency it names by code, symbol or name ("€", "euros" and
// "eur" are "EUR"; "$" alone is `baseCurrency`, when given), else its trimmed text in capitals;
// empty for a blank cell.
std::optional<QString> currencyCode(const std::optional<QString>& cell, const QString& baseCurrency = {});
// The currency an amount cell writes beside its number ("-12,50 €", "£3.20", "EUR 15",
// "125,00 zł"); empty for a plain number and for a sign several currencies share ("kr", "$").
std::optional<QString> currencyOfAmount(QStringView cell);

// A row's currency as its amount cell and the amounts' header give it.
struct AmountCurrency {
    // The one currency they give; empty for none or while it is left open.
    std::optional<QString> code;
    // The cell's sign, when it leaves the currency open: several currencies fit it and the
    // header names none of them, or it names another than the header. Empty otherwise.
    QString sign;
    bool againstHeader = false;
};
// The cell's sign decides where it names one currency the header does not contradict, the
// header where it names one of those the sign fits ("kr" under "Belopp (SEK)"), or where the
// cell names none; a sign against the header, or shared with no header, is left open.
AmountCurrency amountCurrency(QStringView cell, const std::optional<QString>& headerCurrency);
// The question an open sign of a file asks: the currencies it may be, the header's first when
// the sign names another, and for a shared sign under no header the one of them that
// `fileCodes` (the currencies the file's other amounts and currency cells name) holds.
CurrencyQuestion currencyQuestion(const QString& sign, bool againstHeader, const std::optional<QString>& headerCurrency,
    const QSet<QString>& fileCodes);
// The currency the amounts of an open sign are in: the answer `answers` holds for it; else, for
// a shared sign under no header, the account's currency when it is one of the candidates, else
// the file's hint; empty while nothing tells.
std::optional<QString> settledCurrency(const CurrencyQuestion& question, const QString& accountCurrency,
    const QHash<QString, QString>& answers);
// The questions a file's open signs ask, one per sign in the order first met, from its rows.
class CurrencyQuestions {
public:
    explicit CurrencyQuestions(std::optional<QString> headerCurrency) : m_header(std::move(headerCurrency)) {}
    // A row: its open sign (empty for none) and the currency it is in (empty for none).
    void add(const QString& sign, bool againstHeader, const std::optional<QString>& currency);
    QList<CurrencyQuestion> asked() const;

private:
    std::optional<QString> m_header;
    QList<std::pair<QString, bool>> m_signs;
    QSet<QString> m_codes;
};
// What the writer says of a row whose sign stayed open.
QString openCurrencyMessage(const CurrencyQuestion& question);
// The currency an amount column's header names ("Importe (€)", "Amount (USD)", "Betrag CHF",
// "Importe en euros", "Částka (Kč)"): a code in capitals, a symbol, or a name in brackets or
// after "en"/"in"; empty for any other header and for "$" alone.
std::optional<QString> currencyOfHeader(QStringView header);
// Whether a cell names a currency by its code or symbol ("EUR", "usd", "€"), as a currency
// column's cells do.
bool isCurrencyCell(const QString& cell);
// The one currency a file's currency cells name, blanks aside; empty when they name none or
// several.
std::optional<QString> soleCurrency(const QStringList& cells);
// Whether `rates` (units per US dollar) convert an amount from `from` to `to`.
bool hasRate(const std::map<QString, double>& rates, const QString& from, const QString& to);
// A row in `from` that no rate of the day turns into its account's `to`.
QString missingRateMessage(const QString& from, const QString& to);

} // namespace ImportValueRules

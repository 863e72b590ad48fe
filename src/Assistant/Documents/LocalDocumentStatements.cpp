// The local statement reader: line dates and amounts, concepts, types, totals and reconciliation.
#include "Assistant/Documents/LocalDocumentParser.h"

#include <cmath>
#include <unordered_map>

#include "Assistant/Documents/LocalDocumentText.h"
#include "Engine/InputBounds.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

using namespace local_document;

namespace {

// A printed total of at most one cent counts as zero. That is different from a total that was not
// read, which proves nothing about either side.
constexpr double zeroTolerance = 0.01;

// Built on the first call and shared afterwards. Lookup is by whole word, and the keys are
// lower-case, so callers must lower-case the word first: "MAR" is found as "mar", while "OXXO"
// finds nothing and so is no month.
const std::unordered_map<QString, int>& statementMonthMap()
{
    static const std::unordered_map<QString, int> map = [] {
        const std::pair<const char*, int> entries[] { { "ene", 1 }, { "enero", 1 }, { "jan", 1 }, { "january", 1 },
            { "feb", 2 }, { "febrero", 2 }, { "february", 2 }, { "mar", 3 }, { "marzo", 3 }, { "march", 3 }, { "abr", 4 },
            { "abril", 4 }, { "apr", 4 }, { "april", 4 }, { "may", 5 }, { "mayo", 5 }, { "jun", 6 }, { "junio", 6 },
            { "june", 6 }, { "jul", 7 }, { "julio", 7 }, { "july", 7 }, { "ago", 8 }, { "agosto", 8 }, { "aug", 8 },
            { "august", 8 }, { "sep", 9 }, { "sept", 9 }, { "set", 9 }, { "septiembre", 9 }, { "setiembre", 9 },
            { "september", 9 }, { "oct", 10 }, { "octubre", 10 }, { "october", 10 }, { "nov", 11 }, { "noviembre", 11 },
            { "november", 11 }, { "dic", 12 }, { "diciembre", 12 }, { "dec", 12 }, { "december", 12 } };
        std::unordered_map<QString, int> out;
        for (const auto& [name, month] : entries)
            out.emplace(QString::fromLatin1(name), month);
        return out;
    }();
    return map;
}

// Serves two readers. The skip test blanks these phrases out before it looks for "intereses", and
// the type test uses them to stop "abono" from counting as money received. Entries must be
// lower-case, since they are compared with the output of key().
constexpr const char16_t* instalmentPhrases[] { u"compra en abonos", u"compra a abonos", u"plan de abonos",
    u"abonos fijos", u"abonos chiquitos", u"abonos mensuales", u"pago en abonos", u"pago a abonos",
    u"meses sin intereses", u"msi", u"cuotas" };

// A substring test, not a word test, so a short entry also matches inside a longer word. The text
// must already have gone through key(), and the entries must be written in that form.
template<typename Words> bool containsAnyOf(const QString& k, const Words& words)
{
    for (const char16_t* w : words)
        if (k.contains(QStringView(w)))
            return true;
    return false;
}

// Two digits: 2000 plus the number; otherwise the number itself; unreadable: the default.
int yearFrom(const QString& group, int defaultYear)
{
    // An optional year group that took no part in the match arrives as empty text, which is how a
    // date printed without a year gets the statement's year.
    if (group.isEmpty())
        return defaultYear;
    bool ok = false;
    const int n = group.toInt(&ok);
    if (!ok)
        return defaultYear;
    return group.size() == 2 ? 2000 + n : n;
}

// Removes one match only. Text with two dates or two figures needs a second cut, which is why the
// concept cleaner applies several in a row.
QString cutFirst(const QString& text, const QRegularExpression& re)
{
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return text;
    QString out = text;
    return out.remove(m.capturedStart(), m.capturedLength());
}

// A total as written; none beyond the amount limit, a run of digits no statement totals.
std::optional<double> totalFigure(const QString& text)
{
    const std::optional<double> total = decimal(text);
    if (!total || !InputBounds::isAmountInRange(*total))
        return std::nullopt;
    return total;
}

// The pattern must hold the figure in its first group. Commas go first because decimal() refuses
// them: "12,345.60" becomes "12345.60" and reads as 12345.6. Only the first match is tried, so an
// unreadable figure there gives no total.
std::optional<double> totalFrom(const QString& lowered, const QRegularExpression& re)
{
    const QRegularExpressionMatch m = re.match(lowered);
    if (!m.hasMatch())
        return std::nullopt;
    QString figure = m.captured(1);
    return totalFigure(figure.remove(QLatin1Char(',')).trimmed());
}

} // namespace

// Looks at no more than the first 15 lines and accepts 2020 to 2039. The first match in reading
// order wins, and the word boundaries keep four digits inside a longer number from passing as a
// year.
std::optional<int> LocalDocumentParser::extractYear(const QStringList& lines)
{
    static const QRegularExpression re = documentPattern(R"(\b(20[2-3][0-9])\b)");
    for (qsizetype i = 0; i < std::min<qsizetype>(15, lines.size()); ++i)
        if (const QRegularExpressionMatch m = re.match(lines[i]); m.hasMatch())
            return m.captured(1).toInt();
    return std::nullopt;
}

// Tries three date shapes in turn and returns the first that makes a real date. A shape that
// matches but fails its range or calendar check falls through to the next. ISO has to come first:
// in "2024-03-05" the numeric pattern would find "03-05" and read 3 May instead of 5 March.
std::optional<LocalDocumentParser::StatementDate> LocalDocumentParser::extractStatementDateInfo(const QString& line, int defaultYear)
{
    static const QRegularExpression iso = documentPattern(R"(\b(20[2-3][0-9])[/-](\d{1,2})[/-](\d{1,2})\b)");
    static const QRegularExpression named = documentPattern(
        R"(\b(\d{1,2})[\s\-\/.]([A-Za-z]{3,10})(?:[\s\-\/.](20[2-3][0-9]|[2-3][0-9]))?\b)");
    static const QRegularExpression numeric = documentPattern(R"(\b(\d{1,2})[\/\-\.](\d{1,2})(?:[\/\-\.](\d{2,4}))?\b)");
    const Calendar calendar = Calendar::current();
    auto answer = [&](const QRegularExpressionMatch& m, int year, int month, int day) -> std::optional<StatementDate> {
        const std::optional<Date> date = calendar.date(year, month, day);
        if (!date)
            return std::nullopt;
        // The position and length refer to this exact line, so they may only be used to cut the
        // date out of the same, unaltered text.
        return StatementDate { *date, m.capturedStart(), m.capturedLength() };
    };
    if (const QRegularExpressionMatch m = iso.match(line); m.hasMatch()) {
        const int month = m.captured(2).toInt();
        const int day = m.captured(3).toInt();
        if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
            if (auto found = answer(m, m.captured(1).toInt(), month, day))
                return found;
    }
    // The pattern accepts any word of three to ten letters after a number, so the month table
    // decides. In "12 OXXO 05/03" the match is "12 OXXO", no month is found, and the numeric shape
    // below then reads 5 March.
    if (const QRegularExpressionMatch m = named.match(line); m.hasMatch()) {
        const int day = m.captured(1).toInt();
        const auto month = statementMonthMap().find(m.captured(2).toLower());
        if (day >= 1 && day <= 31 && month != statementMonthMap().end())
            if (auto found = answer(m, yearFrom(m.captured(3), defaultYear), month->second, day))
                return found;
    }
    // Day comes before month: "05/03/24" is 5 March 2024. The two are not exchanged when the month
    // is out of range, so "03/15" gives no date.
    if (const QRegularExpressionMatch m = numeric.match(line); m.hasMatch()) {
        const int day = m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
            if (auto found = answer(m, yearFrom(m.captured(3), defaultYear), month, day))
                return found;
    }
    return std::nullopt;
}

// Returns the first usable figure on the line, so a movement followed by a running balance yields
// the movement. The amount is always a magnitude; direction survives only in the flag, set by "+"
// or "CR", and in the raw text, where the classifier looks for "-".
std::optional<LocalDocumentParser::StatementAmount> LocalDocumentParser::extractStatementAmount(const QString& line)
{
    // A figure needs thousands commas, two decimals or a dollar sign to count. "1,234", "150.00"
    // and "$500" are amounts, while a bare 12345 is left alone as it may be a reference number.
    static const QRegularExpression re = documentPattern(
        R"(([+-]?\s*\$?\s*[0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]{2})?|[+-]?\s*\$?\s*[0-9]+(?:\.[0-9]{2})|\$[0-9]+(?:\.[0-9]{2})?)(?:\s+(?:CR|DR)\b|\s*[+-])?)");
    QRegularExpressionMatchIterator it = re.globalMatch(line);
    while (it.hasNext()) {
        const QString raw = it.next().captured(0);
        QString value = raw;
        for (const char* mark : { "+", "-", "$", ",", "CR", "DR" })
            value.remove(QLatin1String(mark));
        const std::optional<double> amount = decimal(value.trimmed());
        // Zero and anything from 50 million up are passed over and the search goes on, so "0.00
        // 150.00" gives 150. The raw text is returned untouched because the concept cleaner
        // searches the line for exactly that text.
        if (amount && *amount > 0 && *amount < 50'000'000)
            return StatementAmount { *amount, raw.contains(QLatin1Char('+')) || raw.contains(QLatin1String("CR")), raw };
    }
    return std::nullopt;
}

// Reduces a line to its description by cutting out what is known to be something else. "05/03
// 06/03 OXXO CENTRO 150.00 2,350.00" loses its date, the second date, the amount and the balance,
// leaving "OXXO CENTRO" to be capitalised. The result can be empty, so callers check its length.
QString LocalDocumentParser::cleanStatementConcept(const QString& line, std::optional<StatementDate> dateRange, const QString& amountText)
{
    static const QRegularExpression leadingDate = documentPattern(
        R"(^\s*(?:\d{1,2}[\/\-\.]\d{1,2}([\/\-\.]\d{2,4})?|\d{1,2}[\s\-\/.][A-Za-z]{3,10}([\s\-\/.](20[2-3][0-9]|[2-3][0-9]))?)\s*)");
    static const QRegularExpression anyDate = documentPattern(
        R"(\b(?:\d{1,2}[\/\-\.]\d{1,2}([\/\-\.]\d{2,4})?|\d{1,2}[\s\-\/.][A-Za-z]{3,10}([\s\-\/.](20[2-3][0-9]|[2-3][0-9]))?)\b)");
    static const QRegularExpression bareAmount = documentPattern(R"(\$?[0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]{2})?|\$?[0-9]+(?:\.[0-9]{2}))");
    static const QRegularExpression reference = documentPattern(R"(\b(AUT|REF|FOLIO|OP|CVE|RASTREO)\s*[:#]?[0-9]+\b)");
    QString text = line;
    // This cut must come first, because the offsets describe the line before anything else was
    // removed. Without offsets, only a date at the very start is taken here.
    if (dateRange)
        text.remove(dateRange->start, dateRange->length);
    else
        text = cutFirst(text, leadingDate);
    text = cutFirst(text, anyDate);
    // An empty amount text means that the figure stands on another line. If the raw text is no
    // longer found, the general amount cut below still removes the first figure.
    if (!amountText.isEmpty())
        if (const qsizetype at = text.indexOf(amountText); at >= 0)
            text.remove(at, amountText.size());
    text = cutFirst(text, bareAmount);
    // Matches upper-case marks directly tied to digits, such as "REF:12345" or "FOLIO 887". The
    // same word without a number stays in the description.
    text = cutFirst(text, reference);
    return capitalized(trimToLettersAndNumbers(text));
}

// Tells balance, limit and summary lines from movements, so that their figures never become items.
// Accented and plain spellings are both listed because key() lower-cases and composes but keeps
// accents.
bool LocalDocumentParser::isStatementSkipLine(const QString& line)
{
    static constexpr const char16_t* phrases[] { u"saldo anterior", u"saldo actual", u"saldo al corte", u"pago minimo",
        u"pago mínimo", u"pago para no generar", u"limite de credito", u"límite de crédito", u"credito disponible",
        u"crédito disponible", u"total de cargos", u"total de abonos", u"iva cobrado", u"cat promedio", u"subtotal",
        u"resumen de movimientos" };
    const QString k = key(line);
    if (containsAnyOf(k, phrases))
        return true;
    // "intereses" inside an instalment phrase ("3 meses sin intereses") still names a purchase.
    QString outsideInstalments = k;
    // The blank keeps the words on either side from joining. "compra 3 meses sin intereses" has no
    // "intereses" left and is kept, while "intereses del periodo" is skipped.
    for (const char16_t* phrase : instalmentPhrases)
        outsideInstalments.replace(QStringView(phrase).toString(), QStringLiteral(" "));
    return outsideInstalments.contains(u"intereses");
}

// Weighs the evidence in a fixed order: transfer phrases, then a minus sign or charge word, then
// printed totals of zero, and last a plus, "CR" or credit word. With no evidence at all the
// movement is an expense. Moving a test changes the result for lines that satisfy several.
TransactionType LocalDocumentParser::classifyStatementType(const QString& conceptText, const StatementAmount& amountInfo,
    const QString& line, const std::optional<StatementTotals>& totals)
{
    static constexpr const char16_t* transferPhrases[] { u"pago de tarjeta", u"pago tarjeta", u"pago tdc",
        u"pago a tarjeta", u"su pago gracias", u"pago recibido", u"transferencia a", u"traspaso a",
        u"transferencia entre cuentas", u"traspaso entre cuentas", u"traspaso propio" };
    // The store's web billing domain is "apple.com/bill".
    static constexpr const char16_t* chargeKeywords[] { u"cargo", u"compra", u"retiro", u"disposicion", u"disposición",
        u"consumo", u"pago en", u"pago de servicio", u"pago servicio", u"comision", u"comisión", u"iva", u"anualidad",
        u"interes", u"intereses", u"membresia", u"membresía", u"seguro", u"spei enviado", u"transferencia enviada",
        u"envio spei", u"supermercado", u"farmacia", u"restaurante", u"gasolinera", u"oxxo", u"walmart", u"costco",
        u"sams", u"sam's", u"chedraui", u"soriana", u"heb", u"uber", u"didi", u"amazon", u"mercado libre",
        u"mercadolibre", u"netflix", u"spotify", u"apple.com/bill", u"google", u"cfe", u"telmex", u"telcel", u"att",
        u"at&t", u"totalplay", u"izzy", u"starbucks", u"vips", u"toks", u"liverpool", u"palacio de hierro", u"sears",
        u"zara" };
    static constexpr const char16_t* creditKeywords[] { u"deposito", u"depósito", u"spei recibido", u"recepcion spei",
        u"recepción spei", u"transferencia recibida", u"nomina", u"nómina", u"sueldo", u"salario", u"honorarios",
        u"rendimiento", u"rendimientos", u"intereses ganados", u"premio", u"cashback", u"devolucion", u"devolución",
        u"bonificacion", u"bonificación" };
    static constexpr const char16_t* refundWords[] { u"devolucion", u"devolución", u"bonificacion", u"bonificación" };

    // The full line is searched along with the concept, because cleaning may have cut away words
    // that tell the type.
    const QString search = key(conceptText + QLatin1Char(' ') + line);
    const QString sign = key(amountInfo.rawString);
    // True only when the total was read and is zero. A missing total leaves the flag false, so it
    // never decides a type.
    const bool noCredits = totals && totals->totalAbonos && *totals->totalAbonos <= zeroTolerance;
    const bool noCharges = totals && totals->totalCargos && *totals->totalCargos <= zeroTolerance;
    if (!noCredits && containsAnyOf(search, transferPhrases))
        return TransactionType::transfer;
    const bool hasCharge = containsAnyOf(search, chargeKeywords);
    const bool hasInstalment = containsAnyOf(search, instalmentPhrases);
    // "plan de abonos" contains "abono" yet names a purchase, so the bare word counts as a credit
    // only when no instalment phrase is present.
    const bool hasCredit = containsAnyOf(search, creditKeywords) || (!hasInstalment && search.contains(u"abono"));
    // A charge word outranks a plus sign and credit words. The exception is a refund: "DEVOLUCION
    // COMPRA" contains "compra" but is income, unless the statement prints zero credits.
    if (sign.contains(QLatin1Char('-')) || hasCharge)
        return containsAnyOf(search, refundWords) && !noCredits ? TransactionType::income : TransactionType::expense;
    if (noCredits)
        return TransactionType::expense;
    if (noCharges)
        return TransactionType::income;
    return amountInfo.isPositive || hasCredit ? TransactionType::income : TransactionType::expense;
}

// Reads the facts that hold for the whole page first, then walks the lines and makes one item from
// each dated movement, which may span one line or two. Lines that give no date, amount or usable
// description are passed over without an error, so an unreadable page returns a result with no
// items.
ParsedStatementResult LocalDocumentParser::parseStatement(const QString& recognizedText, const QStringList& existingCategories,
    const QStringList& existingAccounts)
{
    // The recognised text is outside input: its titles never hold bidirectional controls.
    const QString rawText = InputBounds::withoutBidirectionalControls(recognizedText);
    const QStringList all = lines(rawText);
    ParsedStatementResult result;
    result.documentType = detectDocumentType(rawText);
    // One year serves every date printed without its own. When the top lines show none, the
    // current year is used.
    const int year = extractYear(all).value_or(Calendar::current().component(CalendarComponent::Year, Clock::now()));
    // Must be read before the walk, since each item's type depends on whether a side's total is
    // zero.
    const StatementTotals totals = extractStatementTotals(rawText);
    result.statementTotalCargos = totals.totalCargos;
    result.statementTotalAbonos = totals.totalAbonos;
    result.accountName = statementAccountName(rawText, existingAccounts);
    result.isCardStatement = isCardStatement(rawText);

    // The concept alone chooses category and account, while the type also sees the full source
    // text, which is both lines joined for a two-line movement.
    auto append = [&](const QString& conceptText, const StatementAmount& amount, Date date, const QString& lineText) {
        const TransactionType type = classifyStatementType(conceptText, amount, lineText, totals);
        result.items.append(ParsedStatementItem(conceptText, amount.amount, date, type,
            matchCategory(conceptText, existingCategories), matchAccount(conceptText, existingAccounts)));
    };

    qsizetype i = 0;
    // The index is advanced by hand because a movement uses up one line or two.
    while (i < all.size()) {
        const QString& line = all[i];
        if (isStatementSkipLine(line)) {
            ++i;
            continue;
        }
        const std::optional<StatementDate> date = extractStatementDateInfo(line, year);
        if (date) {
            if (const std::optional<StatementAmount> amount = extractStatementAmount(line)) {
                const QString conceptText = cleanStatementConcept(line, date, amount->rawString);
                // A description under two characters does not end the attempt: the line is then
                // tried together with the one after it.
                if (Text::characterCount(conceptText) >= 2) {
                    append(conceptText, *amount, date->date, line);
                    ++i;
                    continue;
                }
            }
            // Handles a movement whose amount is printed below its date: "05 MAR OXXO CENTRO"
            // followed by "$150.00" becomes one item of 150 dated 5 March.
            if (i + 1 < all.size()) {
                const QString& next = all[i + 1];
                // A balance or summary line below is never used as the amount, although it holds a
                // figure.
                const std::optional<StatementAmount> nextAmount
                    = isStatementSkipLine(next) ? std::nullopt : extractStatementAmount(next);
                if (nextAmount) {
                    QString conceptText = cleanStatementConcept(line, date, {});
                    // With little more than a date on the first line, the description comes from
                    // the second. No date position is passed, as the offsets belong to the first
                    // line and would cut the wrong characters here.
                    if (Text::characterCount(conceptText) < 3)
                        conceptText = cleanStatementConcept(next, std::nullopt, nextAmount->rawString);
                    if (Text::characterCount(conceptText) >= 2) {
                        append(conceptText, *nextAmount, date->date, line + QLatin1Char(' ') + next);
                        // Steps over both lines so that the second is not read again as a movement
                        // of its own.
                        i += 2;
                        continue;
                    }
                }
            }
        }
        ++i;
    }
    return result;
}

// Makes two passes over the accounts, because a printed number identifies an account more closely
// than a name does. Within each pass the first account in list order wins.
std::optional<QString> LocalDocumentParser::statementAccountName(const QString& rawText, const QStringList& existingAccounts)
{
    static const QRegularExpression trailingDigits = documentPattern(R"(([0-9]{4,})\s*$)");
    const QString page = key(rawText);
    for (const QString& name : existingAccounts) {
        const QRegularExpressionMatch digits = trailingDigits.match(Text::trimmed(name));
        if (!digits.hasMatch())
            continue;
        // Printed whole, not inside a longer number.
        const QString last = digits.captured(1).right(4);
        const QRegularExpression printed(QStringLiteral("(?<![0-9])") + last + QStringLiteral("(?![0-9])"));
        if (page.contains(printed))
            return name;
    }
    for (const QString& name : existingAccounts) {
        const QString k = key(Text::trimmed(name));
        // Names under three characters are ignored, as they would turn up inside ordinary words on
        // almost any page.
        if (Text::characterCount(k) >= 3 && page.contains(k))
            return name;
    }
    return std::nullopt;
}

bool LocalDocumentParser::isCardStatement(const QString& rawText)
{
    // Accents are folded away here, unlike in key(), so one plain spelling of each phrase is
    // enough. A single phrase anywhere on the page decides.
    const QString page = Text::foldingCaseAndDiacritics(rawText);
    return containsAny(page, { u"tarjeta de credito", u"pago minimo", u"limite de credito", u"fecha limite de pago",
        u"su pago gracias", u"credit card", u"minimum payment", u"credit limit" });
}

// First looks for a label followed by its figure, then for a heading row with the figures beneath
// it. Either total may stay empty, which callers must treat as unknown and not as zero.
LocalDocumentParser::StatementTotals LocalDocumentParser::extractStatementTotals(const QString& text)
{
    // The comma-grouped form stands before the plain one on purpose: with the order reversed,
    // "12,345.60" would match as just 12. The gap after the label may include a line break, so a
    // figure on the next line is found as well.
    static const QRegularExpression charges = documentPattern(
        R"((?:total\s*(?:de\s*)?cargos?|cargos?\s*del\s*periodo|total\s*(?:de\s*)?retiros?|total\s*(?:de\s*)?compras?|total\s*charges?|total\s*debits?|purchases?\s*(?:and|y)?\s*debits?)[\s:]*[$]?\s*([0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]{1,2})?|[0-9]+(?:\.[0-9]{1,2})?))",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression credits = documentPattern(
        R"((?:total\s*(?:de\s*)?abonos?|abonos?\s*del\s*periodo|total\s*(?:de\s*)?dep[oó]sitos?|total\s*(?:de\s*)?pagos?(?:\s*y\s*abonos)?|total\s*credits?|total\s*deposits?|payments?\s*(?:and|y)?\s*credits?)[\s:]*[$]?\s*([0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]{1,2})?|[0-9]+(?:\.[0-9]{1,2})?))",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column = documentPattern(R"([$]?\s*([0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]{1,2})?|[0-9]+(?:\.[0-9]{1,2})?))");

    const QString lowered = key(text);
    StatementTotals totals { totalFrom(lowered, charges), totalFrom(lowered, credits) };
    if (totals.totalCargos && totals.totalAbonos)
        return totals;
    const QStringList all = lines(text);
    // Stops one line early because the figures are read from the line below the heading.
    for (qsizetype i = 0; i + 1 < all.size(); ++i) {
        const QString k = key(all[i]);
        // A heading must name both sides; a row naming one of them gives no pair of columns to
        // read.
        if (!containsAny(k, { u"cargo", u"retiro" }) || !containsAny(k, { u"abono", u"deposito", u"depósito" }))
            continue;
        // The first figure is taken as charges and the second as credits: "1,500.00 0.00" gives
        // 1500 and 0. With fewer than two the row is ignored, since a lone figure could belong to
        // either side.
        QRegularExpressionMatchIterator it = column.globalMatch(all[i + 1]);
        QStringList figures;
        while (it.hasNext() && figures.size() < 2)
            figures.append(it.next().captured(1).remove(QLatin1Char(',')));
        if (figures.size() < 2)
            continue;
        // Fills only what is still empty, so a total found by its label or under an earlier
        // heading is kept.
        if (!totals.totalCargos)
            totals.totalCargos = totalFigure(figures[0]);
        if (!totals.totalAbonos)
            totals.totalAbonos = totalFigure(figures[1]);
    }
    return totals;
}

// Corrects item types against the printed totals, working on a copy so that the input stays as it
// was. Only expense and income are ever exchanged; transfers keep their type, and amounts and
// dates are not touched.
ParsedStatementResult LocalDocumentParser::reconcileStatementResult(const ParsedStatementResult& input, const QString& rawText)
{
    ParsedStatementResult result = input;
    const StatementTotals read = extractStatementTotals(rawText);
    // Totals already in the result take precedence, and the text only fills the gaps.
    if (!result.statementTotalCargos)
        result.statementTotalCargos = read.totalCargos;
    if (!result.statementTotalAbonos)
        result.statementTotalAbonos = read.totalAbonos;
    const std::optional<double> charges = result.statementTotalCargos;
    const std::optional<double> credits = result.statementTotalAbonos;
    // A statement that printed zero credits cannot hold income, so such items become expenses. The
    // next step does the reverse for zero charges.
    if (credits && *credits <= zeroTolerance)
        for (ParsedStatementItem& item : result.items)
            if (item.type == TransactionType::income)
                item.type = TransactionType::expense;
    if (charges && *charges <= zeroTolerance)
        for (ParsedStatementItem& item : result.items)
            if (item.type == TransactionType::expense)
                item.type = TransactionType::income;
    if (charges && credits && (*charges > 0 || *credits > 0)) {
        // Summed after the steps above, so the sums reflect any types they changed. Transfers are
        // in neither sum.
        double presentCharges = 0;
        double presentCredits = 0;
        for (const ParsedStatementItem& item : result.items) {
            if (item.type == TransactionType::expense)
                presentCharges += item.amount;
            else if (item.type == TransactionType::income)
                presentCredits += item.amount;
        }
        // Measures how far the items are from the totals as typed, and how far if every type were
        // reversed. With charges 1000 and credits 200, items summing to 200 expense and 1000
        // income give 1600 as typed and 0 reversed, so all are exchanged.
        const double present = std::abs(presentCharges - *charges) + std::abs(presentCredits - *credits);
        const double swapped = std::abs(presentCredits - *charges) + std::abs(presentCharges - *credits);
        // Both limits are needed. With totals of 500.00 and 500.50 and items that already agree,
        // the reversed difference is only 1.0, and it is the second test, on a present difference
        // of 0, that prevents the exchange.
        if (swapped < 2.0 && present > 10.0)
            for (ParsedStatementItem& item : result.items) {
                if (item.type == TransactionType::expense)
                    item.type = TransactionType::income;
                else if (item.type == TransactionType::income)
                    item.type = TransactionType::expense;
            }
    }
    return result;
}

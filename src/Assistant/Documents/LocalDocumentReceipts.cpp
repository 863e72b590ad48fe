// The local receipt reader: line amounts, item titles, store name, date and instalments.
#include "Assistant/Documents/LocalDocumentParser.h"

#include <algorithm>

#include "Assistant/Documents/LocalDocumentText.h"
#include "Engine/InputBounds.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

using namespace local_document;

namespace {

// A plain prefix test with no word boundary: "hora" also covers "horario". The line must already
// have gone through key(), since the word lists are lower-case.
template<typename Words> bool startsWithAny(const QString& k, const Words& words)
{
    for (const char16_t* w : words)
        if (k.startsWith(QStringView(w)))
            return true;
    return false;
}

// Marks lines that must not become items, such as payment, tax and address lines. parseTicket has
// to look for totals before calling this, because "total" and "subtotal" are in the list too.
bool isSkipLine(const QString& k)
{
    static constexpr const char16_t* words[] { u"subtotal", u"total", u"iva", u"cambio", u"efectivo",
        u"tarjeta", u"visa", u"mastercard", u"amex", u"propina", u"descuento", u"ahorro", u"redondeo", u"donativo",
        u"cajero", u"caja", u"folio", u"serie", u"transaccion", u"autorizacion", u"cliente", u"gracias", u"visitenos",
        u"rfc", u"direccion", u"domicilio", u"articulos", u"artículos", u"pzas", u"piezas", u"unidades", u"saldo",
        u"pago con", u"vuelto", u"atendido por", u"sucursal", u"tienda", u"hora", u"fecha", u"tel", u"ticket",
        u"factura", u"forma de pago", u"importe con letra", u"regimen", u"simplificada", u"expedido en" };
    if (startsWithAny(k, words))
        return true;
    // Looks again behind a leading asterisk, so "* iva 16%" is skipped like "iva 16%".
    return k.startsWith(u"* ") && startsWithAny(k.mid(2), words);
}

// "subtotal" does not pass the first test because the line must begin with "total"; the other
// phrases may stand anywhere in the line.
bool isTotalLine(const QString& k)
{
    return k.startsWith(u"total") || k.startsWith(u"neto a pagar") || k.contains(u"total a pagar")
        || k.contains(u"total m.n.") || k.contains(u"importe total");
}

bool isQuantityLine(const QString& k)
{
    return containsAny(k, { u" x ", u" pz", u" kg", u" =" });
}

// A figure beyond the amount limit is a misread code or run of digits, not a price.
std::optional<double> amountOf(const QString& matched)
{
    // The match may carry a dollar sign, thousands commas and one closing letter, all of which
    // have to go before the number is read: "$1,234.50 A" becomes "1234.50 A", then "1234.50".
    QString text = matched;
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    text = text.trimmed();
    if (!text.isEmpty() && text.back().isLetter())
        text = text.chopped(1).trimmed();
    const std::optional<double> amount = decimal(text);
    if (!amount || !InputBounds::isAmountInRange(*amount))
        return std::nullopt;
    return amount;
}

// Cuts by position, so the same characters elsewhere in the text stay. The match must come from
// this very text, otherwise its offsets point at the wrong place.
QString removeMatch(const QString& text, const QRegularExpressionMatch& m)
{
    QString out = text;
    out.remove(m.capturedStart(), m.capturedLength());
    return Text::trimmed(out);
}

} // namespace

// Two decimals are required, so counts and codes are not read as prices: "PAN 30" has no amount,
// and "2 x 15.00 30.00" gives 30.00 because only the last figure reaches the end of the line.
std::optional<double> LocalDocumentParser::extractLastAmount(const QString& line)
{
    static const QRegularExpression atEnd = documentPattern(
        R"((?:\$|\b)([0-9]{1,4}(?:,[0-9]{3})*(?:\.[0-9]{2})|[0-9]+(?:\.[0-9]{2}))(?:\s*[A-Za-z])?$)");
    static const QRegularExpression withDollar = documentPattern(
        R"(\$\s*([0-9]{1,4}(?:,[0-9]{3})*(?:\.[0-9]{2})|[0-9]+(?:\.[0-9]{2})))");
    // A figure at the end settles the result: if amountOf refuses it, the line has no amount and
    // the "$" pattern is not tried.
    if (const QRegularExpressionMatch m = atEnd.match(line); m.hasMatch())
        return amountOf(m.captured(0));
    // Reached when other text follows the price, as in "$25.00 c/u".
    if (const QRegularExpressionMatch m = withDollar.match(line); m.hasMatch())
        return amountOf(m.captured(0));
    return std::nullopt;
}

std::optional<double> LocalDocumentParser::extractHighestAmount(const QStringList& lines)
{
    std::optional<double> highest;
    for (const QString& line : lines) {
        const std::optional<double> amount = extractLastAmount(line);
        // Comparing with 0 at the start keeps zero amounts out. A figure of 1,000,000 or more is
        // passed over without ending the search, so 999.00 and 2,500,000.00 give 999.00.
        if (amount && *amount > highest.value_or(0) && *amount < 1e6)
            highest = amount;
    }
    return highest;
}

QString LocalDocumentParser::extractTitle(const QString& line)
{
    // Looser than the amount patterns, as decimals are not needed here: it cuts the closing run of
    // digits, commas and dots with its "$" and optional letter, so "PAN BLANCO $45.50" leaves "PAN
    // BLANCO".
    static const QRegularExpression trailing = documentPattern(R"((?:\$|\b)[0-9,.]+(?:\s*[A-Za-z])?$)");
    const QRegularExpressionMatch m = trailing.match(line);
    return cleanTitle(m.hasMatch() ? line.left(m.capturedStart()) : line);
}

QString LocalDocumentParser::cleanTitle(const QString& input)
{
    // The first unit that fits is taken and no word boundary follows it, so a longer spelling must
    // stand before its own beginning: with "pz" ahead of "pza", "2 PZA PAN" would leave "A PAN".
    static const QRegularExpression quantity = documentPattern(
        R"(^[0-9]+(?:[.,][0-9]+)?\s*(?:piezas|unidad|gramos|litros|kilos|pieza|gramo|litro|kilo|pzas|unid|caja|lts|pza|kgs|grs|paq|cja|bot|bca|pz|kg|lt|gr|pq|x)\s*[x*\-]?\s*)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression longNumber = documentPattern(R"(^\d{3,14}\s+)");
    // Catches short numbers with a leading zero, such as "01 ", which are below the three digits
    // that longNumber asks for.
    static const QRegularExpression zeroNumber = documentPattern(R"(^0\d*\s+)");
    // The lookahead demands a letter next but does not consume it: "2 PAN" becomes "PAN", while "2
    // 45" stays whole.
    static const QRegularExpression count = documentPattern(R"(^[0-9]{1,2}\s*(?:x|-)?\s+(?=[A-Za-zÁÉÍÓÚÑáéíóúñ]))");
    // Needs a blank before the mark, so it takes the "T" from "LECHE ENTERA T" but never the last
    // letter of a word.
    static const QRegularExpression trailingMark = documentPattern(R"(\s+(?:[A-Za-z*#]|\([A-Za-z0-9]+\))$)");

    QString text = Text::trimmed(input);
    // Leading signs go first because the number patterns are anchored to the start of the text:
    // "** 2 PAN" would match none of them.
    while (!text.isEmpty() && QStringLiteral("#*-.:/ ").contains(text.front()))
        text = Text::trimmed(text.mid(1));
    if (const QRegularExpressionMatch m = quantity.match(text); m.hasMatch())
        text = removeMatch(text, m);
    // Names that begin with digits are checked after the quantity is cut, so one that follows "2
    // pz" is still recognised. Without this exception the loop below could strip the number that
    // belongs to the name.
    const QString lowered = Text::lowercased(text);
    static constexpr const char16_t* digitBrands[] { u"7up", u"7 up", u"3m", u"400 conejos", u"43 ", u"licor 43",
        u"100% ", u"v8 " };
    const bool digitBrand = startsWithAny(lowered, digitBrands);
    if (!digitBrand) {
        // Two passes, because numbers can be stacked: for "001 7501 2 PAN" the first pass removes
        // "001", the second removes "7501" and then the count "2", leaving "PAN".
        for (int pass = 0; pass < 2; ++pass)
            for (const QRegularExpression* re : { &longNumber, &zeroNumber, &count })
                if (const QRegularExpressionMatch m = re->match(text); m.hasMatch())
                    text = removeMatch(text, m);
    }
    if (const QRegularExpressionMatch m = trailingMark.match(text); m.hasMatch())
        text = text.left(m.capturedStart());
    return capitalized(trimToLettersAndNumbers(text));
}

// Turns away what is left of lines holding only numbers and signs, including an empty title; at
// least two letters are needed.
bool LocalDocumentParser::isValidItemTitle(const QString& title)
{
    return letterCount(title) > 1;
}

QString LocalDocumentParser::extractStoreName(const QStringList& lines)
{
    // The merchant is named in the receipt's header, before the first line with an amount:
    // an item or a total ("TOTAL 245.00") names no store.
    qsizetype header = 0;
    // Stops at the first line with an amount. If that is the very first line, header is 0, neither
    // search below runs and the result is "Comercio".
    while (header < lines.size() && !extractLastAmount(lines[header]))
        ++header;
    // The brand search covers all its lines before any plain name is considered, so a brand on the
    // sixth line beats a usable name on the first.
    for (qsizetype i = 0; i < std::min<qsizetype>(8, header); ++i)
        if (std::optional<QString> brand = brandName(key(lines[i])))
            return *brand;
    for (qsizetype i = 0; i < std::min<qsizetype>(5, header); ++i) {
        const QString k = key(lines[i]);
        const bool skip = containsAny(k, { u"ticket", u"recibo", u"factura", u"bienvenido", u"sucursal", u"rfc", u"caja",
            u"cajero", u"folio", u"fecha", u"hora", u"tel", u"calle", u"av.", u"col.", u"c.p.", u"tienda", u"operadora",
            u"regimen", u"simplificada", u"expedido en", u"mexico", u"s.a.", u"de c.v.", u"sociedad anonima" });
        // Returns the first header line that looks like a name; prices, "---" rules and lines with
        // fewer than three letters are passed over.
        if (!skip && letterCount(lines[i]) > 2 && !k.contains(QLatin1Char('$')) && !k.contains(u"---"))
            return capitalized(lines[i]);
    }
    return QStringLiteral("Comercio");
}

std::optional<Date> LocalDocumentParser::extractDate(const QStringList& lines)
{
    static const QRegularExpression iso = documentPattern(R"(\b(\d{4})[/-](\d{1,2})[/-](\d{1,2})\b)");
    static const QRegularExpression dayFirst = documentPattern(R"(\b(\d{1,2})[/-](\d{1,2})[/-](\d{4})\b)");
    // The closing \b keeps this from reading the first half of a four-digit year as a two-digit
    // one.
    static const QRegularExpression shortYear = documentPattern(R"(\b(\d{1,2})[/-](\d{1,2})[/-](\d{2})\b)");
    const Calendar calendar = Calendar::current();
    // Two-digit years fall in the hundred years that begin 80 years before today.
    const int windowStart = calendar.component(CalendarComponent::Year, Clock::now()) - 80;
    // Strict: a day, month or year out of range is no date.
    auto strictDate = [&](int year, int month, int day) -> std::optional<Date> {
        // The day is tested last because daysInMonth needs a month already known to be valid. A
        // refused candidate does not end the search; the next pattern or line is tried.
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > calendar.daysInMonth(year, month))
            return std::nullopt;
        return calendar.date(year, month, day);
    };
    for (const QString& line : lines) {
        if (const QRegularExpressionMatch m = iso.match(line); m.hasMatch())
            if (auto d = strictDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()))
                return d;
        if (const QRegularExpressionMatch m = dayFirst.match(line); m.hasMatch())
            if (auto d = strictDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()))
                return d;
        if (const QRegularExpressionMatch m = shortYear.match(line); m.hasMatch()) {
            const int yy = m.captured(3).toInt();
            // Places the year in the century where the window begins, then moves it on if it falls
            // before the window. With a window starting in 1945, 24 gives 1924 and becomes 2024,
            // while 60 stays 1960.
            int year = windowStart - (windowStart % 100) + yy;
            if (year < windowStart)
                year += 100;
            if (auto d = strictDate(year, m.captured(2).toInt(), m.captured(1).toInt()))
                return d;
        }
    }
    return std::nullopt;
}

int LocalDocumentParser::extractInstallments(const QString& rawText)
{
    static const QRegularExpression re = documentPattern(R"(\b(\d{1,2})\s*(msi|meses sin intereses|plazos|mensualidades)\b)",
        QRegularExpression::CaseInsensitiveOption);
    // Only the first match in the whole text is considered. If its number is outside 2 to 48, the
    // result is 1, the same as for no match.
    const QRegularExpressionMatch m = re.match(key(rawText));
    if (!m.hasMatch())
        return 1;
    const int n = m.captured(1).toInt();
    return n >= 2 && n <= 48 ? n : 1;
}

// Works from the title alone. Without a loyalty or cashback word the item is an expense with no
// account; with one it is income if the title says it was earned, otherwise a transfer, whether or
// not an account is found.
LocalDocumentParser::ItemKind LocalDocumentParser::classifyItemType(const QString& title, const QStringList& existingAccounts)
{
    const QString k = key(title);
    if (!containsAny(k, { u"puntos", u"monedero", u"cashback", u"canje" }))
        return {};
    const std::optional<QString> account = matchAccount(title, existingAccounts);
    if (containsAny(k, { u"ganado", u"acumulado", u"bonificacion" }))
        return { TransactionType::income, account };
    return { TransactionType::transfer, account };
}

// Goes through the lines once, collecting items and noting total and subtotal on the way; these
// two figures are used only if no item was found. Date and instalments are read once and shared by
// every item. The list may come back empty when the text holds no amount above 0.
ParsedTicketResult LocalDocumentParser::parseTicket(const QString& recognizedText, const QStringList& existingCategories,
    const QStringList& existingAccounts)
{
    // The recognised text is outside input: its titles and store name never hold bidirectional controls.
    const QString rawText = InputBounds::withoutBidirectionalControls(recognizedText);
    const QStringList all = lines(rawText);
    ParsedTicketResult result;
    result.documentType = detectDocumentType(rawText);
    result.storeName = extractStoreName(all);
    // Without a readable date, the items carry the current moment.
    const Date date = extractDate(all).value_or(Clock::now());
    const int installments = extractInstallments(rawText);

    auto append = [&](const QString& title, double amount) {
        const ItemKind kind = classifyItemType(title, existingAccounts);
        ParsedTransaction item;
        item.title = title;
        item.amount = amount;
        item.date = date;
        item.type = kind.type;
        item.categoryName = matchCategory(title, existingCategories);
        item.linkedAccountName = kind.account;
        item.installments = installments;
        result.items.append(item);
    };

    std::optional<double> total;
    std::optional<double> subtotal;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString& line = all[i];
        const QString k = key(line);
        // Totals and subtotals must be tested before isSkipLine, which would drop them with their
        // figures. The last total line that has an amount wins; "TOTAL ARTICULOS 5" has none, so
        // it leaves an earlier total standing.
        if (isTotalLine(k)) {
            if (auto amount = extractLastAmount(line))
                total = amount;
            continue;
        }
        if (k.startsWith(u"subtotal")) {
            if (auto amount = extractLastAmount(line))
                subtotal = amount;
            continue;
        }
        if (isSkipLine(k))
            continue;
        const std::optional<double> amount = extractLastAmount(line);
        if (amount) {
            const QString title = extractTitle(line);
            if (isValidItemTitle(title)) {
                append(title, *amount);
                continue;
            }
        }
        // Handles an item spread over two lines: "LECHE ENTERA" followed by "2 x 15.00 30.00"
        // becomes "Leche Entera" at 30.00. The loop still visits the second line, but its title is
        // stripped to "15.00", has no letters and adds nothing.
        if (i + 1 < all.size() && isQuantityLine(key(all[i + 1]))) {
            if (const std::optional<double> next = extractLastAmount(all[i + 1])) {
                const QString title = cleanTitle(line);
                if (isValidItemTitle(title))
                    append(title, *next);
            }
        }
    }

    if (result.items.isEmpty()) {
        // A total is preferred even when it is 0; the next step then replaces it with the largest
        // amount on the page, not with the subtotal.
        std::optional<double> whole = total ? total : subtotal;
        if (!whole || *whole <= 0)
            whole = extractHighestAmount(all);
        if (whole && *whole > 0) {
            ParsedTransaction item;
            item.title = QStringLiteral("Compra en ") + result.storeName;
            item.amount = *whole;
            item.date = date;
            item.type = TransactionType::expense;
            // With no item title to go by, the category is looked up from the store name.
            item.categoryName = matchCategory(result.storeName, existingCategories);
            item.installments = installments;
            result.items.append(item);
        }
    }
    return result;
}

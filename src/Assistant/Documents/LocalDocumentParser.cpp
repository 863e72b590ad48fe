/*
 * Tells statements from receipts and supplies the lookups and text helpers the receipt reader
 * builds on: cutting text into lines, casing titles, and finding a category, an account or a brand
 * in a text. The three lookups return the first entry that fits, so the order of the tables and of
 * the caller's lists decides the result, and a miss is an empty optional. Categories are compared
 * after foldKey on both sides and accounts after key(), while brandName expects a line that is
 * already lower-cased. Removing bidirectional controls edits a finished reading in place.
 */
#include "Assistant/Documents/LocalDocumentParser.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "Assistant/Documents/LocalDocumentText.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Engine/InputBounds.h"

using namespace local_document;

namespace {

// Searched as substrings of the text after key(), which is why several phrases stand here both
// with and without accents. Each entry counts by itself in detectDocumentType.
constexpr std::array<const char16_t*, 25> statementMarkers {
    u"estado de cuenta", u"bank statement", u"resumen de cuenta", u"tarjeta de credito", u"tarjeta de crédito",
    u"fecha de corte", u"fecha limite de pago", u"fecha límite de pago", u"pago para no generar intereses",
    u"saldo anterior", u"saldo al corte", u"saldo insoluto", u"pagos y creditos", u"pagos y créditos",
    u"compras y cargos", u"cuenta clabe", u"clave interbancaria", u"cat promedio", u"costo anual total",
    u"intereses devengados", u"linea de credito", u"límite de crédito", u"comisiones cobradas", u"spei recibido",
    u"spei enviado",
};

struct Brand {
    const char16_t* key;
    const char16_t* name;
};

// Longer keys first, so that a line naming "oxxo gas" is not read as "oxxo".
const std::vector<Brand>& brands()
{
    // The lambda runs once, on the first call, so the sort is paid for once and every later call
    // gets the same sorted table.
    static const std::vector<Brand> table = [] {
        std::vector<Brand> list {
            { u"oxxo", u"OXXO" }, { u"7-eleven", u"7-Eleven" }, { u"7 eleven", u"7-Eleven" },
            { u"seven eleven", u"7-Eleven" }, { u"circle k", u"Circle K" }, { u"tiendas 3b", u"Tiendas 3B" },
            { u"tiendas neto", u"Tiendas Neto" }, { u"walmart", u"Walmart" }, { u"bodega aurrera", u"Bodega Aurrera" },
            { u"aurrera", u"Bodega Aurrera" }, { u"superama", u"Walmart Express" },
            { u"walmart express", u"Walmart Express" }, { u"sam's club", u"Sam's Club" }, { u"sams club", u"Sam's Club" },
            { u"costco", u"Costco Wholesale" }, { u"soriana", u"Soriana" }, { u"chedraui", u"Chedraui" },
            { u"la comer", u"La Comer" }, { u"fresko", u"Fresko" }, { u"city market", u"City Market" },
            { u"h-e-b", u"HEB" }, { u"heb", u"HEB" }, { u"casa ley", u"Casa Ley" },
            { u"farmacias guadalajara", u"Farmacias Guadalajara" }, { u"farmacias del ahorro", u"Farmacias del Ahorro" },
            { u"farmacias similares", u"Farmacias Similares" }, { u"farmacias san pablo", u"Farmacias San Pablo" },
            { u"farmacias benavides", u"Farmacias Benavides" }, { u"starbucks", u"Starbucks" },
            { u"mcdonald", u"McDonald's" }, { u"burger king", u"Burger King" }, { u"carl's jr", u"Carl's Jr" },
            { u"subway", u"Subway" }, { u"domino's", u"Domino's Pizza" }, { u"little caesars", u"Little Caesars" },
            { u"kfc", u"KFC" }, { u"kentucky", u"KFC" }, { u"vips", u"Vips" }, { u"toks", u"Toks" },
            { u"sanborns", u"Sanborns" }, { u"italianni", u"Italianni's" }, { u"chili's", u"Chili's" },
            { u"liverpool", u"Liverpool" }, { u"palacio de hierro", u"El Palacio de Hierro" }, { u"sears", u"Sears" },
            { u"suburbia", u"Suburbia" }, { u"coppel", u"Coppel" }, { u"elektra", u"Elektra" }, { u"zara", u"Zara" },
            { u"bershka", u"Bershka" }, { u"pull&bear", u"Pull&Bear" }, { u"h&m", u"H&M" }, { u"shein", u"Shein" },
            { u"amazon", u"Amazon" }, { u"mercado libre", u"Mercado Libre" }, { u"apple", u"Apple Store" },
            { u"pemex", u"Pemex" }, { u"oxxo gas", u"OXXO Gas" }, { u"shell", u"Shell" }, { u"bp ", u"BP" },
            { u"mobil", u"Mobil" }, { u"g500", u"G500" }, { u"petro-7", u"Petro-7" }, { u"total ", u"Total Gasolinera" },
        };
        // The sort is stable, so keys of equal length keep the order they have in the list above.
        // Length counts every UTF-16 unit, including the trailing blank that some keys carry.
        std::stable_sort(list.begin(), list.end(), [](const Brand& a, const Brand& b) {
            return std::char_traits<char16_t>::length(a.key) > std::char_traits<char16_t>::length(b.key);
        });
        return list;
    }();
    return table;
}

struct CategoryRow {
    std::vector<const char16_t*> keywords;
    const char16_t* categoryName;
};

// Row order is priority: matchCategory takes the first row with a hit, even if a later row holds a
// longer keyword. Keywords are compared with text that went through foldKey, so a new one must be
// written lower-case and without accents.
const std::vector<CategoryRow>& categoryKeywords()
{
    static const std::vector<CategoryRow> rows {
        { { u"leche", u"huevo", u"pan", u"agua", u"queso", u"cereal", u"galletas", u"jamon", u"yogurt", u"refresco",
              u"carne", u"pollo", u"verdura", u"fruta", u"jitomate", u"cebolla", u"arroz", u"frijol", u"aceite", u"atun",
              u"pasta", u"azucar", u"sal", u"jabon", u"papel", u"papel higienico", u"shampoo", u"servilletas",
              u"limpiador", u"cloro", u"fabuloso", u"pinol", u"suavitel", u"ariel", u"despensa", u"abarrotes",
              u"supermercado", u"super", u"frutas", u"verduras", u"carniceria", u"salchichoneria" },
            u"Despensa" },
        { { u"pizza", u"hamburguesa", u"taco", u"tacos", u"sushi", u"torta", u"comida", u"cena", u"almuerzo",
              u"desayuno", u"combo", u"frappe", u"latte", u"capuchino", u"expresso", u"pastel", u"dona", u"cerveza",
              u"vino", u"licor", u"restaurante", u"cafeteria", u"bar", u"cocina", u"antojo", u"alitas", u"boneless" },
            u"Restaurantes" },
        { { u"farmacia", u"medicina", u"jarabe", u"aspirina", u"paracetamol", u"ibuprofeno", u"gasas", u"curitas",
              u"pastillas", u"capsulas", u"vitaminas", u"doctor", u"consulta", u"dental", u"optica", u"laboratorio",
              u"analisis", u"salud" },
            u"Salud" },
        { { u"gasolina", u"magna", u"premium", u"diesel", u"litro", u"litros", u"estacionamiento", u"caseta", u"peaje",
              u"uber", u"didi", u"taxi", u"afinacion", u"aceite motor", u"llanta", u"transporte" },
            u"Transporte" },
        { { u"luz", u"cfe", u"agua potable", u"gas lp", u"gas natural", u"internet", u"telmex", u"izzi", u"totalplay",
              u"telcel", u"at&t", u"renta", u"mantenimiento", u"ferreteria", u"tornillo", u"pintura", u"hogar",
              u"servicios" },
            u"Servicios" },
        { { u"cine", u"cinemex", u"cinepolis", u"boleto", u"entrada", u"netflix", u"spotify", u"juego", u"playstation",
              u"nintendo", u"xbox", u"concierto", u"entretenimiento" },
            u"Entretenimiento" },
        { { u"playera", u"pantalon", u"camisa", u"blusa", u"vestido", u"zapatos", u"tenis", u"calcetines", u"ropa",
              u"moda", u"bolsa" },
            u"Ropa" },
        { { u"nomina", u"sueldo", u"honorarios", u"salario", u"quincena", u"aguinaldo", u"bono" }, u"Sueldo" },
        { { u"rendimiento", u"interes", u"intereses", u"cashback", u"ganancia", u"inversion" }, u"Inversiones" },
    };
    return rows;
}

// Both sides of a category comparison must go through here, or a name that differs only in case or
// accents would not match.
QString foldKey(const QString& text)
{
    return Text::normalized(Text::foldingCaseAndDiacritics(text));
}

// The range covers line feed, vertical tab, form feed and carriage return; the rest are the
// Unicode next-line, line-separator and paragraph-separator characters.
bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Takes the part that receipt and statement lines share, so both public overloads clean the same
// three fields.
void dropLineControls(ParsedDocumentLine& line)
{
    InputBounds::dropBidirectionalControls(line.title);
    InputBounds::dropBidirectionalControls(line.categoryName);
    InputBounds::dropBidirectionalControls(line.linkedAccountName);
}

} // namespace

void LocalDocumentParser::dropBidirectionalControls(ParsedTicketResult& reading)
{
    InputBounds::dropBidirectionalControls(reading.storeName);
    for (ParsedTransaction& line : reading.items)
        dropLineControls(line);
}

void LocalDocumentParser::dropBidirectionalControls(ParsedStatementResult& reading)
{
    InputBounds::dropBidirectionalControls(reading.accountName);
    for (ParsedStatementItem& line : reading.items)
        dropLineControls(line);
}

QString LocalDocumentParser::detectDocumentType(const QString& rawText)
{
    const QString lowered = key(rawText);
    // Counts how many different markers occur, not how often: "saldo anterior" printed five times
    // is still 1, while "saldo anterior" plus "fecha de corte" is 2.
    const auto count = std::count_if(statementMarkers.begin(), statementMarkers.end(),
        [&](const char16_t* marker) { return lowered.contains(QStringView(marker)); });
    // The two phrases that name a statement outright are enough alone, although each adds only 1
    // to the count.
    if (count >= 2 || lowered.contains(u"estado de cuenta") || lowered.contains(u"bank statement"))
        return QStringLiteral("statement");
    return QStringLiteral("ticket");
}

// Tries the user's own category names first, then the keyword rows. The keyword result may be a
// name that is not in existingCategories, so a caller must not assume it already exists.
std::optional<QString> LocalDocumentParser::matchCategory(const QString& text, const QStringList& existingCategories)
{
    const QString k = foldKey(text);
    for (const QString& name : existingCategories) {
        const QString folded = foldKey(name);
        // Every string contains the empty string, so a blank category name would otherwise match
        // any text.
        if (folded.isEmpty())
            continue;
        // Looks both ways: "ropa de bebe" contains a category "Ropa", and the text "ropa" lies
        // inside a category "Ropa y calzado". The emptiness check keeps an empty text from
        // matching the first name in the list.
        if (k.contains(folded) || (!k.isEmpty() && folded.contains(k)))
            return name;
    }
    for (const CategoryRow& row : categoryKeywords()) {
        const bool hit = std::any_of(row.keywords.begin(), row.keywords.end(),
            [&](const char16_t* keyword) { return k.contains(QStringView(keyword)); });
        if (!hit)
            continue;
        // Maps the row back to the user's wording: "laboratorio" hits the row "Salud", and an
        // existing "Salud y bienestar" is returned because its folded name contains "salud". The
        // row's own name is used only when no existing category contains it.
        const QString rowKey = foldKey(QString::fromUtf16(row.categoryName));
        for (const QString& name : existingCategories)
            if (foldKey(name).contains(rowKey))
                return name;
        return QString::fromUtf16(row.categoryName);
    }
    // No name or keyword fits: no guess, the review asks for the category.
    return std::nullopt;
}

// List order decides when several names fit: with "Nomina" listed before "Nomina 2", the text
// "nomina 2" gives "Nomina".
std::optional<QString> LocalDocumentParser::matchAccount(const QString& text, const QStringList& existingAccounts)
{
    const QString k = key(text);
    for (const QString& name : existingAccounts) {
        const QString accountKey = key(name);
        // An empty key would be found in any text, so a blank account name is passed over.
        if (!accountKey.isEmpty() && k.contains(accountKey))
            return name;
    }
    return std::nullopt;
}

// The table runs from the longest key to the shortest, so the longest key present wins wherever it
// stands in the line. Keys are trimmed before the search, so a trailing blank in the table affects
// only the sort.
std::optional<QString> LocalDocumentParser::brandName(const QString& lowercasedLine)
{
    // Whole words: "total" is no brand inside "subtotal", "bp" none inside "bpm".
    for (const Brand& brand : brands())
        if (FastActionText::containsWord(lowercasedLine, QStringView(brand.key).trimmed(), true))
            return QString::fromUtf16(brand.name);
    return std::nullopt;
}

QStringList LocalDocumentParser::lines(const QString& rawText)
{
    QStringList out;
    qsizetype start = 0;
    // Runs one step past the last character so that a final piece without a line break is also
    // added. "A\r\n B" gives "A", an empty piece between the two break characters, which is
    // dropped, and "B".
    for (qsizetype i = 0; i <= rawText.size(); ++i) {
        // The bounds test must come first, because rawText[i] is not valid when i equals the size.
        if (i < rawText.size() && !isLineBreak(rawText[i]))
            continue;
        const QString piece = Text::trimmed(rawText.mid(start, i - start));
        if (!piece.isEmpty())
            out.append(piece);
        start = i + 1;
    }
    return out;
}

// Works on whole code points, so a character stored as a surrogate pair is cased as one. Capitals
// inside a word are lost: "IVA" becomes "Iva".
QString LocalDocumentParser::capitalized(const QString& text)
{
    QList<uint> ucs4 = text.toUcs4();
    bool wordStart = true;
    for (uint& c : ucs4) {
        const char32_t ch = char32_t(c);
        // Code points above 0xFFFF are replaced by 0 before the narrowing; cut to 16 bits, U+1000A
        // would turn into a line feed and start a new word.
        if (ch == U' ' || ch == U'\t' || isLineBreak(QChar(char16_t(ch <= 0xFFFF ? ch : 0)))) {
            wordStart = true;
            continue;
        }
        // Any character other than a blank, tab or line break uses up the word start, digits and
        // signs included: "2KG" becomes "2kg" and "pan-dulce" becomes "Pan-dulce".
        c = wordStart ? uint(QChar::toUpper(ch)) : uint(QChar::toLower(ch));
        wordStart = false;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()), ucs4.size());
}

/*
 * Checks how LocalDocumentParser reads the text of receipts and bank statements, mostly by running
 * tables of short inputs through one static function and comparing the result. The earlier tests
 * cover kind, category, account, amount, title and date on their own; later ones pass whole texts
 * to parseTicket or parseStatement and look at the items that come out. Statements have a further
 * step, reconcileStatementResult, which takes an existing reading and its text and may change the
 * direction of items. The tests share a pinned clock and two helpers, one for UTF-8 text and one
 * for expected dates.
 */
#include <gtest/gtest.h>

#include "Assistant/Documents/LocalDocumentParser.h"
#include "Platform/Calendar.h"
#include "Support/TestEnvironment.h"

namespace {

using P = LocalDocumentParser;

// Reads the literal as UTF-8, so an accented letter such as the first one in "Ñu" becomes one
// character. A Latin-1 reading would make two of it and break the title and marker comparisons.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The optional is dereferenced unchecked, so pass only days that exist. The tables call this
// inside test bodies, while the fixture's clock is pinned.
Date day(int y, int m, int d)
{
    return *Calendar::current().date(y, m, d);
}

class LocalDocumentParserTest : public ::testing::Test {
protected:
    testing_support::PinnedClock clock;
};

} // namespace

TEST_F(LocalDocumentParserTest, DocumentKindCountsEachMarkerOnce)
{
    struct Case {
        const char* text;
        const char* kind;
    };
    // One general marker is not enough: a credit card mention repeated in another case still
    // counts once and leaves a ticket. The spellings with and without the accent are separate
    // markers, so both together reach two and make a statement. "Estado de cuenta" and "bank
    // statement" decide alone, and empty text is a ticket.
    const Case cases[] = {
        { "TARJETA DE CRÉDITO\ntarjeta de crédito", "ticket" },
        { "tarjeta de credito / tarjeta de crédito", "statement" },
        { "SALDO ANTERIOR 10\nFECHA DE CORTE", "statement" },
        { "Estado de Cuenta", "statement" },
        { "bank statement", "statement" },
        { "limite de credito\nOXXO", "ticket" },
        { "fecha limite de pago y fecha límite de pago", "statement" },
        { "", "ticket" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::detectDocumentType(s(c.text)), s(c.kind)) << c.text;
    // A decomposed accent is the same marker.
    EXPECT_EQ(P::detectDocumentType(QStringLiteral("tarjeta de cre\u0301dito tarjeta de credito")), QStringLiteral("statement"));
}

TEST_F(LocalDocumentParserTest, CategoryAndAccountMatching)
{
    struct Case {
        const char* text;
        QStringList categories;
        std::optional<QString> expected;
    };
    // A listed category named in the text comes first: "Super Leche" gives "Super", not the
    // groceries category that milk leads to. Otherwise a word leads to a built-in name, exchanged
    // for a listed one that contains it, as "Despensa" becomes "Despensa y Hogar". With no such
    // entry the built-in name is returned even if the list lacks it, as with "Restaurantes".
    const Case cases[] = {
        { "Tacos al pastor", { s("Comida") }, s("Restaurantes") },
        { "Leche Entera", { s("Despensa y Hogar") }, s("Despensa y Hogar") },
        { "Cargo Varios", { s("Otros"), s("Salud") }, std::nullopt },
        { "Regalo Sorpresa", { s("Alimentos"), s("Sueldo") }, std::nullopt },
        { "Cargo Varios", {}, std::nullopt },
        { "Super Leche", { s("Super") }, s("Super") },
        { "Pantalon Mezclilla", {}, s("Despensa") },
        { "Aceite Motor", {}, s("Despensa") },
        { "Agua Potable", {}, s("Despensa") },
        { "Atún en lata", {}, s("Despensa") },
        { "Consulta médica", { s("Otros"), s("Salud y Bienestar") }, s("Salud y Bienestar") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::matchCategory(s(c.text), c.categories), c.expected) << c.text;

    // Case is ignored and a name may lie inside a longer word, so "Nu" is found in "Nueva".
    // statementAccountName is stricter and does not look for two-letter names.
    const QStringList accounts { s("BBVA"), s("Nu") };
    EXPECT_EQ(P::matchAccount(s("Spei Recibido Bbva Nomina"), accounts), s("BBVA"));
    EXPECT_EQ(P::matchAccount(s("Tarjeta Nueva"), accounts), s("Nu"));
    EXPECT_EQ(P::matchAccount(s("Spei Recibido"), {}), std::nullopt);
}

TEST_F(LocalDocumentParserTest, ReceiptAmountsAndTitles)
{
    struct Case {
        const char* line;
        std::optional<double> amount;
        const char* title;
    };
    // A price needs two decimals and stands at the end. A single letter may follow it, but "MXN"
    // may do so just when a dollar sign comes first. A minus sign is dropped. Titles lose bar
    // codes, small counts with their units and a lone last letter, so "2 PZAS LECHE 36.00" leaves
    // "Leche"; the three-digit 400 stays as part of the name. An amount of exactly 1e12 is still a
    // price, a cent more is not.
    const Case cases[] = {
        { "LECHE ENTERA 25.50 A", 25.50, "Leche Entera" },
        { "JUGO $25.00", 25.00, "Jugo" },
        { "PAGO 150.00 MXN", std::nullopt, "Pago 150.00 Mxn" },
        { "TOTAL: $ 1,234.50 MXN", 1234.50, "Total: $ 1,234.50 Mxn" },
        { "PRECIO 12.5", std::nullopt, "Precio" },
        { "PRECIO 150", std::nullopt, "Precio" },
        { "DESC -15.00", 15.00, "Desc" },
        { "7501055300075 COCA COLA 18.50", 18.50, "Coca Cola" },
        { "01 SALCHICHA 25.00", 25.00, "Salchicha" },
        { "12 HUEVO 45.00", 45.00, "Huevo" },
        { "2 PZAS LECHE 36.00", 36.00, "Leche" },
        { "1 KILOS PAPA 20.00", 20.00, "Papa" },
        { "2 X COCA COLA 30.00", 30.00, "Coca Cola" },
        { "400 CONEJOS MEZCAL 450.00", 450.00, "400 Conejos Mezcal" },
        { "VITAMINA C 120.00", 120.00, "Vitamina" },
        { "PAN BIMBO (16) 45.00", 45.00, "Pan Bimbo" },
        { "## LECHE 20.00", 20.00, "Leche" },
        { "1,234.50", 1234.50, "" },
        // Beyond the amount limit: a misread code, no price.
        { "CODIGO 7501055300075.00", std::nullopt, "Codigo" },
        { "1,000,000,000,000.00", 1e12, "" },
        { "$1,000,000,000,000.01", std::nullopt, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::extractLastAmount(s(c.line)), c.amount) << c.line;
        EXPECT_EQ(P::extractTitle(s(c.line)), s(c.title)) << c.line;
    }
    EXPECT_FALSE(P::isValidItemTitle(s("X")));
    EXPECT_TRUE(P::isValidItemTitle(s("Ñu")));
    // This search has a lower ceiling than extractLastAmount: 1,000,000.00 is passed over here, so
    // 999,999.99 wins. Zeros do not count as amounts, and a list holding nothing else gives no
    // value.
    EXPECT_EQ(P::extractHighestAmount({ s("1,234.50"), s("999,999.99"), s("1,000,000.00") }), 999999.99);
    EXPECT_EQ(P::extractHighestAmount({ s("0.00"), s("A 0.00") }), std::nullopt);
}

TEST_F(LocalDocumentParserTest, ReceiptDatesAndInstalments)
{
    struct Case {
        const char* line;
        std::optional<Date> date;
    };
    // Day comes before month unless the year leads, so 03/15/2024 asks for month 15 and fails.
    // 31/02 is refused rather than rolled into March. Separators may be mixed, and two-digit years
    // can land in either century: 24 is 2024, 99 is 1999.
    const Case cases[] = {
        { "FECHA: 15/03/2024 14:32", day(2024, 3, 15) },
        { "03/15/2024", std::nullopt },
        { "2024-03-15", day(2024, 3, 15) },
        { "2024/03/15", day(2024, 3, 15) },
        { "15-03-24", day(2024, 3, 15) },
        { "31/02/2024", std::nullopt },
        { "5-3/99", day(1999, 3, 5) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::extractDate({ s(c.line) }), c.date) << c.line;
    // The first line with a real date wins.
    EXPECT_EQ(P::extractDate({ s("13/13/2024"), s("01/02/2025") }), day(2025, 2, 1));

    EXPECT_EQ(P::extractInstallments(s("PAGO 6 MSI")), 6);
    EXPECT_EQ(P::extractInstallments(s("1 MSI")), 1);
    // A count of 60 is not accepted and comes back as 1, the same value as a single payment.
    EXPECT_EQ(P::extractInstallments(s("60 MENSUALIDADES")), 1);
    EXPECT_EQ(P::extractInstallments(s("12 meses sin intereses")), 12);
}

TEST_F(LocalDocumentParserTest, ReceiptItemsQuantitiesAndRewards)
{
    // A line with no price looks to the next one for it. "COCA COLA" takes 30.00 from "2 X 15.00 =
    // 30.00", which gives no item itself; the heading "FRUTAS Y VERDURAS" takes 45.00 from the
    // line below, which still yields "Manzana". Tax and total lines yield nothing.
    const QString text = s("SORIANA HIPER\nFECHA 15/03/2024\n6 MSI\nLECHE ENTERA 25.50 A\nCOCA COLA\n2 X 15.00 = 30.00\n"
                           "FRUTAS Y VERDURAS\n1 KG MANZANA 45.00\nIVA 20.69\n* IVA 3.00\nIVANOVA CHAMPU 50.00\n"
                           "PUNTOS GANADOS 12.00\nCANJE DE PUNTOS 50.00\nSUBTOTAL 129.31\nTOTAL 150.00");
    const ParsedTicketResult r = P::parseTicket(text, { s("Despensa") }, { s("Puntos") });
    EXPECT_EQ(r.storeName, s("Soriana"));
    EXPECT_EQ(r.documentType, s("ticket"));
    QStringList titles;
    for (const ParsedTransaction& t : r.items) {
        titles << t.title;
        EXPECT_EQ(t.date, day(2024, 3, 15));
        EXPECT_EQ(t.installments, 6);
    }
    EXPECT_EQ(titles, (QStringList { s("Leche Entera"), s("Coca Cola"), s("Frutas Y Verduras"), s("Manzana"),
                          s("Puntos Ganados"), s("Canje De Puntos") }));
    ASSERT_EQ(r.items.size(), 6);
    EXPECT_EQ(r.items[1].amount, 30.0);
    EXPECT_EQ(r.items[2].amount, 45.0);
    EXPECT_EQ(r.items[0].categoryName, s("Despensa"));
    // Earned points come in as income, while redeeming them is a transfer. Both link to the
    // account "Puntos" because the list holds that name; the last check, with an empty list, finds
    // the item but no link.
    EXPECT_EQ(r.items[4].type, TransactionType::income);
    EXPECT_EQ(r.items[4].linkedAccountName, s("Puntos"));
    EXPECT_EQ(r.items[5].type, TransactionType::transfer);
    EXPECT_EQ(r.items[5].linkedAccountName, s("Puntos"));
    EXPECT_EQ(P::parseTicket(s("CANJE DE PUNTOS 50.00"), {}, {}).items[0].linkedAccountName, std::nullopt);
}

TEST_F(LocalDocumentParserTest, ReceiptWithoutItemsTakesTheTotal)
{
    struct Case {
        const char* text;
        const char* store;
        std::optional<double> amount;
    };
    // With no item read, the receipt becomes one expense titled after its store. The total of
    // 150.00 is taken over the subtotal of 129.31, a lone subtotal will do, and with neither the
    // highest amount is used: 5,000,000.00 is past that search's limit, so 1,234.50 remains. An
    // unrecognised store is "Comercio".
    const Case cases[] = {
        { "TICKET DE VENTA\nABARROTES LA ESPERANZA\n-\n-\n-\n-\n-\n-\nSUBTOTAL 129.31\nTOTAL 150.00", "Abarrotes La Esperanza",
            150.0 },
        // A total line names no store: the brand "Total" only counts in the header, as a whole word.
        { "TOTAL 100.00\nTOTAL 150.00", "Comercio", 150.0 },
        { "SUBTOTAL 129.31", "Comercio", 129.31 },
        { "SUPER LA ESQUINA\nTOTAL 85.50", "Super La Esquina", 85.50 },
        { "GASOLINERA TOTAL\nTOTAL 500.00", "Total Gasolinera", 500.0 },
        { "1,234.50\n5,000,000.00", "Comercio", 1234.50 },
        { "", "Comercio", std::nullopt },
        { "OXXO TIENDA 1234\nTOTAL $80.00", "OXXO", 80.0 },
        { "Hotel Los Pinos\nTOTAL:$80.00", "Comercio", 80.0 },
    };
    for (const Case& c : cases) {
        const ParsedTicketResult r = P::parseTicket(s(c.text), {}, {});
        EXPECT_EQ(r.storeName, s(c.store)) << c.text;
        if (!c.amount) {
            EXPECT_TRUE(r.items.isEmpty()) << c.text;
            continue;
        }
        ASSERT_EQ(r.items.size(), 1) << c.text;
        EXPECT_EQ(r.items[0].title, s("Compra en ") + s(c.store));
        EXPECT_EQ(r.items[0].amount, *c.amount);
        EXPECT_EQ(r.items[0].type, TransactionType::expense);
    }
    // Totals are ignored once items exist.
    const ParsedTicketResult withItem = P::parseTicket(s("LECHE 20.00\nTOTAL 999.00"), {}, {});
    ASSERT_EQ(withItem.items.size(), 1);
    EXPECT_EQ(withItem.items[0].amount, 20.0);
    EXPECT_EQ(P::parseTicket(s("ESTADO DE CUENTA\nOXXO 10.00"), {}, {}).documentType, s("statement"));
}

TEST_F(LocalDocumentParserTest, StatementDatesYearsAndAmounts)
{
    EXPECT_EQ(P::extractYear({ s("Banco"), s("Periodo del 01/01/2026 al 31/01/2026") }), 2026);
    QStringList late(15, s("x"));
    late << s("2027");
    EXPECT_EQ(P::extractYear(late), std::nullopt);
    // 2019 is too early to be accepted, and the 2025 inside 12025 is not a number of its own.
    EXPECT_EQ(P::extractYear({ s("2019 12025") }), std::nullopt);

    struct DateCase {
        const char* line;
        std::optional<Date> date;
        int start, length;
    };
    // The passed year 2025 fills in where the line has none. In "15 ENE 19" the 19 is not taken as
    // a year, so the match ends after six characters and the date falls in 2025, while "15 ENE 24"
    // uses all nine. A figure such as 12.05 passes as 12 May; 12.50 does not, as there is no month
    // 50.
    const DateCase dates[] = {
        { "2025-03-07 OXXO", day(2025, 3, 7), 0, 10 },
        { "2025/3/7 OXXO", day(2025, 3, 7), 0, 8 },
        { "07/03/25", day(2025, 3, 7), 0, 8 },
        { "07-03-2026", day(2026, 3, 7), 0, 10 },
        { "07.03", day(2025, 3, 7), 0, 5 },
        { "15 ENE 24", day(2024, 1, 15), 0, 9 },
        { "15-Sept-2026", day(2026, 9, 15), 0, 12 },
        { "3 dic", day(2025, 12, 3), 0, 5 },
        { "15 ENERO 2026 OXXO", day(2026, 1, 15), 0, 13 },
        { "15 ENE 19", day(2025, 1, 15), 0, 6 },
        { "01 PAGO 15/03", day(2025, 3, 15), 8, 5 },
        { "13/25", std::nullopt, 0, 0 },
        { "40 ENE", std::nullopt, 0, 0 },
        { "PAGO 12.05", day(2025, 5, 12), 5, 5 },
        { "PAGO 12.50", std::nullopt, 0, 0 },
    };
    for (const DateCase& c : dates) {
        const auto info = P::extractStatementDateInfo(s(c.line), 2025);
        ASSERT_EQ(info.has_value(), c.date.has_value()) << c.line;
        if (!info)
            continue;
        EXPECT_EQ(info->date, *c.date) << c.line;
        EXPECT_EQ(info->start, c.start) << c.line;
        EXPECT_EQ(info->length, c.length) << c.line;
    }

    struct AmountCase {
        const char* line;
        std::optional<double> amount;
        bool positive;
        // The matched characters exactly as they stand, with sign, "CR" or a leading blank,
        // because this text is later removed from the line to get the concept.
        const char* raw;
    };
    // Unlike a receipt, a statement line gives its first figure: "12.50 1,000.00" is 12.50. Whole
    // numbers need a grouping comma or a dollar sign directly before them, so "1,000" and "$500"
    // count but "500" and "$ 500" do not. A capital "CR" or a leading plus marks money in;
    // lower-case "cr" is left outside the match.
    const AmountCase amounts[] = {
        { "1,234.56", 1234.56, false, "1,234.56" },
        { "1,234.56 CR", 1234.56, true, "1,234.56 CR" },
        { "+500.00", 500, true, "+500.00" },
        { "500.00-", 500, false, "500.00-" },
        { "$500", 500, false, "$500" },
        { "1,000", 1000, false, "1,000" },
        { "500", std::nullopt, false, "" },
        { "$ 500", std::nullopt, false, "" },
        { "0.00", std::nullopt, false, "" },
        { "50,000,000.00", std::nullopt, false, "" },
        { "12.50 1,000.00", 12.50, false, "12.50" },
        { "500.00 cr", 500, false, "500.00" },
        { "OXXO 123.45", 123.45, false, " 123.45" },
    };
    for (const AmountCase& c : amounts) {
        const auto info = P::extractStatementAmount(s(c.line));
        ASSERT_EQ(info.has_value(), c.amount.has_value()) << c.line;
        if (!info)
            continue;
        EXPECT_DOUBLE_EQ(info->amount, *c.amount) << c.line;
        EXPECT_EQ(info->isPositive, c.positive) << c.line;
        EXPECT_EQ(info->rawString, s(c.raw)) << c.line;
    }
}

TEST_F(LocalDocumentParserTest, StatementMovements)
{
    struct Case {
        const char* text;
        const char* title;
        double amount;
        Date date;
        TransactionType type;
    };
    // A mark on the amount or a word in the concept sets the type, and a plain line is an expense:
    // "MOVIMIENTO 1,250.00" is one, the same line with "CR" is income. Words count whole, so
    // "ABONO" is income but "ABONOS" is not, and "PRIVADA" is not taken for the tax "IVA". A
    // capital "REF" goes with its number; cut from the middle it leaves two blanks in the title.
    // When the dated line lacks a concept or a figure, the next line completes it.
    const Case cases[] = {
        { "15/01 OXXO INSURGENTES 123.45", "Oxxo Insurgentes", 123.45, day(2025, 1, 15), TransactionType::expense },
        { "05 FEB SPEI RECIBIDO NOMINA 15,000.00", "Spei Recibido Nomina", 15000, day(2025, 2, 5), TransactionType::income },
        { "10 MAR PAGO TDC GRACIAS 2,000.00", "Pago Tdc Gracias", 2000, day(2025, 3, 10), TransactionType::transfer },
        { "12 ABR DEVOLUCION COMPRA AMAZON 350.00", "Devolucion Compra Amazon", 350, day(2025, 4, 12), TransactionType::income },
        { "20 ABR ABONO A CUENTA 500.00", "Abono A Cuenta", 500, day(2025, 4, 20), TransactionType::income },
        { "20 ABR COMPRA EN ABONOS 500.00", "Compra En Abonos", 500, day(2025, 4, 20), TransactionType::expense },
        { "08 MAY MOVIMIENTO 1,250.00-", "Movimiento", 1250, day(2025, 5, 8), TransactionType::expense },
        { "08 MAY MOVIMIENTO 1,250.00 CR", "Movimiento", 1250, day(2025, 5, 8), TransactionType::income },
        { "08 MAY MOVIMIENTO 1,250.00", "Movimiento", 1250, day(2025, 5, 8), TransactionType::expense },
        { "08 MAY CALLE PRIVADA 10.00", "Calle Privada", 10, day(2025, 5, 8), TransactionType::expense },
        { "OXXO 123.45 2025-01-15", "Oxxo", 123.45, day(2025, 1, 15), TransactionType::expense },
        { "15/01 PAGO SERVICIO CFE REF 123456 845.00", "Pago Servicio Cfe", 845, day(2025, 1, 15), TransactionType::expense },
        { "15/01 PAGO SERVICIO CFE ref 123456 845.00", "Pago Servicio Cfe Ref 123456", 845, day(2025, 1, 15), TransactionType::expense },
        { "15/01 PAGO REF 123 LUZ 845.00", "Pago  Luz", 845, day(2025, 1, 15), TransactionType::expense },
        // Two-line forms.
        { "15 ENE\nOXXO 123.45", "Oxxo", 123.45, day(2025, 1, 15), TransactionType::expense },
        { "15 ENE OXXO\n16 ENE WALMART 500.00", "Oxxo", 500, day(2025, 1, 15), TransactionType::expense },
        { "15/01 1,234.00\nOXXO 50.00", "Oxxo", 50, day(2025, 1, 15), TransactionType::expense },
        // An instalment phrase is a purchase even though it says "intereses".
        { "12 ENE COMPRA 3 MESES SIN INTERESES 1,200.00", "Compra  Sin Intereses", 1200, day(2025, 1, 12), TransactionType::expense },
    };
    for (const Case& c : cases) {
        const ParsedStatementResult r = P::parseStatement(s("Periodo 2025\n") + s(c.text), {}, {});
        ASSERT_EQ(r.items.size(), 1) << c.text;
        EXPECT_EQ(r.items[0].title, s(c.title)) << c.text;
        EXPECT_DOUBLE_EQ(r.items[0].amount, c.amount) << c.text;
        EXPECT_EQ(r.items[0].date, c.date) << c.text;
        EXPECT_EQ(r.items[0].type, c.type) << c.text;
    }
    // Balances, subtotals and interest charges are no movements, and a concept of one letter is
    // too short to be a title.
    for (const char* skipped : { "15/01 SALDO ANTERIOR 1,000.00", "15/01 SUBTOTAL 10.00", "15/01 INTERESES 50.00",
             "15/01 X 10.00" })
        EXPECT_TRUE(P::parseStatement(s("2025\n") + s(skipped), {}, {}).items.isEmpty()) << skipped;
    EXPECT_EQ(P::parseStatement(s("Periodo 2025\n15/01 OXXO 10.00"), { s("Comida") }, { s("Oxxo") }).items[0].linkedAccountName,
        s("Oxxo"));
}

TEST_F(LocalDocumentParserTest, StatementTypeFollowsThePrintedTotals)
{
    struct Case {
        const char* line;
        // No value means the total was not printed; 0.0 means it was printed as nothing, and that
        // changes the type.
        std::optional<double> cargos, abonos;
        TransactionType type;
    };
    // Printed credits of 0.0 rule out money coming in, so a refund or a card payment that its
    // words would make income or a transfer ends as an expense. Charges of 0.0 turn the plain
    // movement, otherwise an expense, into income.
    const Case cases[] = {
        { "10 MAR PAGO TDC GRACIAS 2,000.00", std::nullopt, 0.0, TransactionType::expense },
        { "12 ABR DEVOLUCION COMPRA AMAZON 350.00", std::nullopt, 0.0, TransactionType::expense },
        { "08 MAY MOVIMIENTO 1,250.00", 0.0, 100.0, TransactionType::income },
        { "05 FEB SPEI RECIBIDO 15.00", std::nullopt, 0.0, TransactionType::expense },
    };
    for (const Case& c : cases) {
        const QString line = s(c.line);
        const auto amount = P::extractStatementAmount(line);
        ASSERT_TRUE(amount);
        const auto date = P::extractStatementDateInfo(line, 2025);
        // The amount and date must be found first, since their text is what gets taken out of the
        // line here.
        const QString conceptText = P::cleanStatementConcept(line, date, amount->rawString);
        EXPECT_EQ(P::classifyStatementType(conceptText, *amount, line, P::StatementTotals { c.cargos, c.abonos }), c.type) << c.line;
    }
    // "no credits" read from the statement's own text.
    const ParsedStatementResult r
        = P::parseStatement(s("ESTADO DE CUENTA 2025\nTotal de abonos 0.00\n10 MAR PAGO TDC GRACIAS 2,000.00"), {}, {});
    ASSERT_EQ(r.items.size(), 1);
    EXPECT_EQ(r.items[0].type, TransactionType::expense);
    // Must hold 0.0 and not be empty: the printed zero is what turned the payment into an expense.
    EXPECT_EQ(r.statementTotalAbonos, 0.0);
}

TEST_F(LocalDocumentParserTest, StatementTotals)
{
    struct Case {
        const char* text;
        std::optional<double> cargos, abonos;
    };
    // The first labelled figure stands: 100.00 is kept over a later 900.00. A heading line with
    // both columns needs two figures below it, so a lone 1,234.00 fills neither, and it adds just
    // what the labels left open, as in 10.00 with 567.00. In the last row the labelled
    // 10000000000000.00 is refused, which leaves room for the column's 1,234.00.
    const Case cases[] = {
        { "TOTAL DE CARGOS: $12,345.67", 12345.67, std::nullopt },
        { "Total de abonos 1,000.00", std::nullopt, 1000.0 },
        { "Cargos del periodo 300", 300.0, std::nullopt },
        { "Total pagos y abonos $500.5", std::nullopt, 500.5 },
        { "Total de depósitos 20", std::nullopt, 20.0 },
        { "Total de cargos 100.00\nTotal de cargos 900.00", 100.0, std::nullopt },
        { "Cargos Abonos\n1,234.00 567.00", 1234.0, 567.0 },
        { "Depósitos Retiros\n500.00 300.00", 500.0, 300.0 },
        { "Cargos Abonos\n1,234.00", std::nullopt, std::nullopt },
        { "Total de cargos 10.00\nCargos Abonos\n1,234.00 567.00", 10.0, 567.0 },
        // A figure beyond the amount limit is no total.
        { "Total de cargos 10000000000000.00\nCargos Abonos\n1,234.00 99999999999999", 1234.0, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto totals = P::extractStatementTotals(s(c.text));
        EXPECT_EQ(totals.totalCargos, c.cargos) << c.text;
        EXPECT_EQ(totals.totalAbonos, c.abonos) << c.text;
    }
}

TEST_F(LocalDocumentParserTest, ReconciliationFillsTotalsAndFixesDirections)
{
    // Builds a reading by hand, so that directions and totals can be combined freely without a
    // text that yields them. Title and date play no part.
    auto reading = [](std::initializer_list<std::pair<TransactionType, double>> items, std::optional<double> cargos = {},
                       std::optional<double> abonos = {}) {
        ParsedStatementResult r;
        for (const auto& [type, amount] : items)
            r.items.append(ParsedStatementItem(QStringLiteral("x"), amount, Date(), type, {}, {}));
        r.statementTotalCargos = cargos;
        r.statementTotalAbonos = abonos;
        return r;
    };
    auto types = [](const ParsedStatementResult& r) {
        QList<TransactionType> out;
        for (const auto& i : r.items)
            out << i.type;
        return out;
    };
    using T = TransactionType;
    struct Case {
        ParsedStatementResult in;
        const char* text;
        QList<TransactionType> expected;
    };
    // A printed zero settles the direction: no credits makes 100 of income an expense, no charges
    // makes expenses income. When both are zero the charges rule prevails, and transfers keep
    // their type. Crossed sums also flip the items: income 1000 and expense 200 against charges
    // 1000 and credits 200. With 205 instead of 200 the match is too loose, and sums as small as 6
    // and 2 stay as read.
    const Case cases[] = {
        { reading({ { T::income, 100 }, { T::expense, 50 } }), "Total de abonos 0.00", { T::expense, T::expense } },
        { reading({ { T::income, 100 }, { T::expense, 50 } }), "Total de cargos 0.00\nTotal de abonos 9", { T::income, T::income } },
        { reading({ { T::income, 100 }, { T::expense, 50 }, { T::transfer, 5 } }), "Total de cargos 0\nTotal de abonos 0",
            { T::income, T::income, T::transfer } },
        { reading({ { T::income, 1000 }, { T::expense, 200 } }), "Total de cargos 1000\nTotal de abonos 200", { T::expense, T::income } },
        { reading({ { T::income, 1000 }, { T::expense, 205 } }), "Total de cargos 1000\nTotal de abonos 200", { T::income, T::expense } },
        { reading({ { T::income, 6 }, { T::expense, 2 } }), "Total de cargos 6\nTotal de abonos 2", { T::income, T::expense } },
        // A reading's own totals win over the text's.
        { reading({ { T::income, 100 } }, std::nullopt, 50.0), "Total de abonos 0.00", { T::income } },
        { reading({ { T::income, 100 } }), "", { T::income } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(types(P::reconcileStatementResult(c.in, s(c.text))), c.expected) << c.text;
    const auto filled = P::reconcileStatementResult(reading({}, 7.0), s("Total de cargos 1\nTotal de abonos 3"));
    EXPECT_EQ(filled.statementTotalCargos, 7.0);
    EXPECT_EQ(filled.statementTotalAbonos, 3.0);
}

TEST_F(LocalDocumentParserTest, StatementsNameTheirAccountAndKind)
{
    // An account can be recognised by its name or by the digits in it: 4321 after a word or after
    // asterisks leads to "Oro 4321".
    const QStringList accounts { s("Efectivo"), s("BBVA Azul"), s("Oro 4321"), s("Nu") };
    const struct {
        const char* text;
        std::optional<QString> account;
        bool card;
    } cases[] = {
        { "ESTADO DE CUENTA\nTarjeta de Crédito terminación 4321\nPago mínimo $500.00", s("Oro 4321"), true },
        { "Tarjeta ****4321\nSu Pago Gracias 3,000.00", s("Oro 4321"), true },
        { "Cuenta 143210\nSaldo anterior", std::nullopt, false }, // inside a longer number
        { "BBVA AZUL\nFECHA LIMITE DE PAGO 20/06", s("BBVA Azul"), true },
        { "Estado de cuenta de débito\nRetiro en efectivo 200.00", s("Efectivo"), false },
        { "Nueva cuenta\nDepósito 100.00", std::nullopt, false }, // a two-letter name is never looked for
    };
    for (const auto& c : cases) {
        EXPECT_EQ(P::statementAccountName(s(c.text), accounts), c.account) << c.text;
        EXPECT_EQ(P::isCardStatement(s(c.text)), c.card) << c.text;
    }
    const ParsedStatementResult read = P::parseStatement(s("Tarjeta de crédito 4321\n03/06 OXXO 85.00"), {}, accounts);
    EXPECT_EQ(read.accountName, s("Oro 4321"));
    EXPECT_TRUE(read.isCardStatement);
}

TEST_F(LocalDocumentParserTest, RecognizedTextGivesTitlesWithoutBidirectionalControls)
{
    // Each control placed inside the store's name, an item's title and a statement line.
    const QString ticket = s("SORIANA HIPER\nFECHA 15/03/2024\nLECHE ENTERA 25.50 A\nCOCA COLA\n2 X 15.00 = 30.00\nTOTAL 55.50");
    const QString statement = s("Periodo 2025\n15/01 OXXO INSURGENTES 123.45\n05 FEB SPEI RECIBIDO NOMINA 15,000.00");
    // Takes the text by value, so the original stays unmarked for comparison. The mark goes after
    // the second letter: "COLA" becomes "CO", mark, "LA". A word the text lacks changes nothing.
    const auto marked = [](QString text, char16_t mark) {
        for (const char* word : { "SORIANA", "ENTERA", "COLA", "OXXO", "NOMINA" })
            text.replace(QLatin1String(word), QLatin1String(word).left(2) + QChar(mark) + QLatin1String(word).mid(2));
        return text;
    };
    const auto ticketTexts = [](const ParsedTicketResult& r) {
        QStringList texts { r.storeName };
        for (const ParsedTransaction& t : r.items)
            texts << t.title + QLatin1Char('|') + QString::number(t.amount) + QLatin1Char('|') + t.categoryName.value_or(QString());
        return texts;
    };
    const auto statementTexts = [](const ParsedStatementResult& r) {
        QStringList texts { r.accountName.value_or(QString()) };
        for (const ParsedStatementItem& t : r.items)
            texts << t.title + QLatin1Char('|') + QString::number(t.amount) + QLatin1Char('|') + t.categoryName.value_or(QString());
        return texts;
    };
    const QStringList categories { s("Despensa") };
    const QStringList accounts { s("Oxxo") };
    const QStringList cleanTicket = ticketTexts(P::parseTicket(ticket, categories, accounts));
    const QStringList cleanStatement = statementTexts(P::parseStatement(statement, categories, accounts));
    // One store and two items, or one account and two movements. Without this check two empty
    // readings would compare equal and prove nothing.
    ASSERT_EQ(cleanTicket.size(), 3);
    ASSERT_EQ(cleanStatement.size(), 3);
    for (const char16_t mark : { u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C', u'\u202A',
             u'\u202B', u'\u202C', u'\u202D' }) {
        const QString markedTicket = marked(ticket, mark);
        // Makes sure the mark really went in; otherwise the comparison below would hold for the
        // wrong reason.
        ASSERT_NE(markedTicket, ticket);
        EXPECT_EQ(ticketTexts(P::parseTicket(markedTicket, categories, accounts)), cleanTicket) << int(mark);
        EXPECT_EQ(statementTexts(P::parseStatement(marked(statement, mark), categories, accounts)), cleanStatement) << int(mark);
    }
}

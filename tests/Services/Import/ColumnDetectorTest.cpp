/*
 * Checks how import columns are matched to fields, first from the header texts and then from the
 * cells below them. Header detection gives at most one position per field; the entity type is
 * chosen from that result and the headers, and the mappings then hold one entry per column for
 * that type. Detection from data takes an earlier result and completes or corrects it from the
 * rows. The later tests run the two detections in that order, because a header's claim can be
 * kept, moved or dropped by what its cells hold. An empty DetectedColumns stands for rows without
 * a header.
 */
#include <gtest/gtest.h>

#include "Services/Import/Inference/ColumnDetector.h"

namespace {

using E = ImportEntityType;
using F = ImportableField;
using Index = DetectedColumns::Index;

TEST(ColumnDetectorTest, HeaderPatternsAndFallbacks)
{
    const ColumnDetector detector;
    // The expected fields are pointers to members, so a case lists only the positions it is about
    // and says nothing of the rest. One column may serve two fields: in the objective table column
    // 1 is both the target amount and the amount, and column 3 both the deadline and the date.
    const struct {
        const char* label;
        QStringList headers;
        std::vector<std::pair<DetectedColumns::Member, Index>> expected;
    } cases[] {
        { "plain movement", { "Fecha", "Concepto", "Monto" },
            { { &DetectedColumns::dateIndex, 0 }, { &DetectedColumns::titleIndex, 1 },
                { &DetectedColumns::amountIndex, 2 } } },
        { "blanks and capitals", { " Fecha ", "FECHA" }, { { &DetectedColumns::dateIndex, 0 } } },
        { "accented capitals", { "CATEGORÍA", "movimiento" },
            { { &DetectedColumns::categoryIndex, 0 }, { &DetectedColumns::titleIndex, 1 } } },
        { "limits and due", { "limit", "límite_mensual", "due" },
            { { &DetectedColumns::creditLimitIndex, 0 }, { &DetectedColumns::monthlyLimitIndex, 1 },
                { &DetectedColumns::deadlineIndex, 2 } } },
        { "due_date is payment day and date", { "due_date" },
            { { &DetectedColumns::paymentDayIndex, 0 }, { &DetectedColumns::dateIndex, 0 } } },
        { "tipo_cuenta is account type and account", { "tipo_cuenta" },
            { { &DetectedColumns::accountTypeIndex, 0 }, { &DetectedColumns::typeIndex, std::nullopt },
                { &DetectedColumns::accountIndex, 0 } } },
        { "fecha fallback", { "Fecha de operación" }, { { &DetectedColumns::dateIndex, 0 } } },
        { "cuenta destino with a blank", { "Cuenta destino" },
            { { &DetectedColumns::accountIndex, 0 }, { &DetectedColumns::destinationAccountIndex, std::nullopt } } },
        { "destination account is never the account", { "cuenta_destino" },
            { { &DetectedColumns::destinationAccountIndex, 0 }, { &DetectedColumns::accountIndex, std::nullopt } } },
        { "objective table", { "nombre", "monto_objetivo", "monto_actual", "fecha_limite" },
            { { &DetectedColumns::titleIndex, 0 }, { &DetectedColumns::targetAmountIndex, 1 },
                { &DetectedColumns::currentAmountIndex, 2 }, { &DetectedColumns::deadlineIndex, 3 },
                { &DetectedColumns::amountIndex, 1 }, { &DetectedColumns::dateIndex, 3 } } },
    };
    for (const auto& c : cases) {
        const DetectedColumns columns = detector.detect(c.headers);
        // An expected std::nullopt is compared like any position, so a case can also demand that a
        // field stays unset.
        for (const auto& [member, index] : c.expected)
            EXPECT_EQ(columns.*member, index) << c.label;
    }
    // A second "Fecha" gets nothing.
    const auto twice = detector.detect({ "Fecha", "Fecha" });
    // The repeated header still has its entry at position 1, which keeps the entries in step with
    // the columns; only its target is empty.
    EXPECT_EQ(detector.generateMappings({ "Fecha", "Fecha" }, twice, E::transaction)[1].targetField, std::nullopt);
}

TEST(ColumnDetectorTest, AmountsPairsAndTypeColumnsFromHeaders)
{
    const ColumnDetector detector;
    // All four positions are written out in every case, so a field filled besides the right one
    // fails too. Cargo next to Abono gives debit 2 and credit 3 with no amount, while Cargo alone
    // becomes the amount at 1.
    const struct {
        QStringList headers;
        Index amount, debit, credit, type;
    } cases[] {
        { { "Fecha", "Concepto", "Cargo", "Abono", "Saldo" }, std::nullopt, 2, 3, std::nullopt },
        { { "Date", "Withdrawal Amount", "Deposit Amount" }, std::nullopt, 1, 2, std::nullopt },
        { { "Buchungstag", "Soll", "Haben" }, std::nullopt, 1, 2, std::nullopt },
        // One side alone holds every amount; a header naming both sides says which side a row is on.
        { { "Fecha", "Cargo" }, 1, std::nullopt, std::nullopt, std::nullopt },
        { { "Date", "Amount", "Debit/Credit" }, 1, std::nullopt, std::nullopt, 2 },
        { { "Datum", "Af Bij", "Bedrag (EUR)" }, 2, std::nullopt, std::nullopt, 1 },
        // Words of other fields: a card number, a balance, a value date.
        { { "Credit Card Number", "Fecha Valor", "Saldo", "Importe" }, 3, std::nullopt, std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        const DetectedColumns columns = detector.detect(c.headers);
        const std::string label = c.headers.join(',').toStdString();
        EXPECT_EQ(columns.amountIndex, c.amount) << label;
        EXPECT_EQ(columns.debitIndex, c.debit) << label;
        EXPECT_EQ(columns.creditIndex, c.credit) << label;
        EXPECT_EQ(columns.typeIndex, c.type) << label;
    }
}

TEST(ColumnDetectorTest, EntityTypeScores)
{
    const ColumnDetector detector;
    // Headers that match nothing, such as foo and bar, fall back to transaction, and so does a
    // lone deadline. A category header alone gives category, but next to Presupuesto it gives
    // budget.
    const struct {
        QStringList headers;
        E expected;
    } cases[] {
        { { "Fecha", "Concepto", "Monto" }, E::transaction },
        { { "nombre", "monto_objetivo", "monto_actual", "fecha_limite" }, E::objective },
        { { "category" }, E::category },
        { { "Categoría", "Presupuesto" }, E::budget },
        { { "deadline" }, E::transaction },
        { { "foo", "bar" }, E::transaction },
        { { "nombre", "tipo_cuenta", "saldo_inicial", "moneda" }, E::account },
        { { "nombre", "estimated_amount" }, E::variableExpense },
    };
    for (const auto& c : cases)
        EXPECT_EQ(detector.detectEntityType(c.headers, detector.detect(c.headers)), c.expected)
            << c.headers.join(',').toStdString();
}

TEST(ColumnDetectorTest, MappingsFollowTheEntityType)
{
    const ColumnDetector detector;
    const QStringList objective { "nombre", "monto_objetivo", "monto_actual", "fecha_limite" };
    const auto mappings = detector.generateMappings(objective, detector.detect(objective), E::objective);
    ASSERT_EQ(mappings.size(), 4);
    // For these headers the amount and date positions also point at columns 1 and 3, as the header
    // cases above show, so it is the objective type that makes the mapping choose targetAmount and
    // deadline.
    const QList<std::optional<ImportableField>> fields { F::title, F::targetAmount, F::currentAmount, F::deadline };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mappings[i].targetField, fields[i]);
        EXPECT_TRUE(mappings[i].isAutoDetected);
        EXPECT_EQ(mappings[i].sourceColumnIndex, i);
        EXPECT_EQ(mappings[i].sourceColumnName, objective[i]);
    }

    // The leading blank does not keep nombre from matching, yet the source name is kept as
    // written. Two columns may map to the same field: nombre and cuenta both become accountName.
    const QStringList accounts { " nombre", "cuenta", "tipo", "color" };
    const auto accountMappings = detector.generateMappings(accounts, detector.detect(accounts), E::account);
    EXPECT_EQ(accountMappings[0].targetField, F(F::accountName));
    EXPECT_EQ(accountMappings[0].sourceColumnName, QStringLiteral(" nombre"));
    EXPECT_EQ(accountMappings[1].targetField, F(F::accountName));
    EXPECT_EQ(accountMappings[2].targetField, F(F::accountType));
    EXPECT_EQ(accountMappings[3].targetField, F(F::colorHex));

    // An account maps color to colorHex, but a transaction gives it no target, and an entry
    // without a target does not count as detected automatically.
    const QStringList movements { "fecha", "monto", "color" };
    const auto movementMappings = detector.generateMappings(movements, detector.detect(movements), E::transaction);
    EXPECT_EQ(movementMappings[2].targetField, std::nullopt);
    EXPECT_FALSE(movementMappings[2].isAutoDetected);
}

TEST(ColumnDetectorTest, DataCompletion)
{
    const ColumnDetector detector;
    // Column 1 holds dates in the first rows and a word in the others; i % 9 + 1 keeps the day to
    // one digit from 1 to 9. The sum table(6, 10) + table(20, 20) has 26 dates in 30 rows, yet
    // only 6 in its first ten.
    const auto table = [](int dates, int total) {
        ImportRows rows;
        for (int i = 0; i < total; ++i)
            rows.append({ "x", i < dates ? "2024-01-0" + QString::number(i % 9 + 1) : "pendiente", "$1,200.50" });
        return rows;
    };
    // Seven dates in ten cells are enough to find the column and six, tested below, are not, so
    // the limit lies between the two.
    const DetectedColumns seven = detector.detectFromData(table(7, 10), {});
    EXPECT_EQ(seven.dateIndex, 1);
    EXPECT_EQ(seven.amountIndex, 2);
    EXPECT_EQ(seven.titleIndex, std::nullopt) << "single-character cells are no title";
    EXPECT_EQ(detector.detectFromData(table(6, 10), {}).dateIndex, std::nullopt);
    // Rows beyond the tenth are not looked at.
    EXPECT_EQ(detector.detectFromData(table(6, 10) + table(20, 20), {}).dateIndex, std::nullopt);

    // Shorter rows are left out of the count; a column of currency codes is the currency
    // column, never the title.
    const ImportRows mixed { { "MXN", "15/03/2024", "1.234,50" }, { "USD", "16/03/2024" }, { "EUR" } };
    // Column 1 is judged on the two rows that reach it and column 2 on the one that does, so a
    // single readable amount is enough here.
    const DetectedColumns completed = detector.detectFromData(mixed, {});
    EXPECT_EQ(completed.dateIndex, 1);
    EXPECT_EQ(completed.amountIndex, 2);
    EXPECT_EQ(completed.currencyIndex, 0);
    EXPECT_EQ(completed.titleIndex, std::nullopt);

    // Without rows there is nothing to judge, so positions found earlier come back unchanged, even
    // one that no cell confirms.
    DetectedColumns existing;
    existing.currencyIndex = 4;
    EXPECT_EQ(detector.detectFromData({}, existing), existing);

    // A named amount of identifiers or dates is dropped; a pair with one side unreadable
    // leaves the other side as the amount.
    DetectedColumns named;
    // Column 0 holds account identifiers, so the header's claim is withdrawn and column 2, with
    // its signed decimals, takes the field.
    named.amountIndex = 0;
    const ImportRows ibans { { "DE89370400440532013000", "Miete", "-850.00" }, { "DE89370400440532013000", "Strom", "-60.00" } };
    EXPECT_EQ(detector.detectFromData(ibans, named).amountIndex, 2);
    DetectedColumns pair;
    // The credit column holds dates, so the pair breaks up: column 0 moves from debit to amount,
    // and its blank second cell does not cost it the place.
    pair.debitIndex = 0;
    pair.creditIndex = 1;
    const ImportRows oneSide { { "12.00", "2024-03-01", "Pan" }, { "", "2024-03-02", "Leche" } };
    const DetectedColumns settled = detector.detectFromData(oneSide, pair);
    EXPECT_EQ(settled.amountIndex, 0);
    EXPECT_EQ(settled.debitIndex, std::nullopt);

    // A named title past every row's last cell holds nothing: a text column of the rows wins.
    DetectedColumns pastTheRows;
    pastTheRows.titleIndex = 5;
    const ImportRows narrow { { "2024-03-01", "Pan dulce", "12.00" }, { "2024-03-02", "Leche", "20.00" } };
    EXPECT_EQ(detector.detectFromData(narrow, pastTheRows).titleIndex, 1);
}

// A column whose cells are currency codes or signs is the currency column whatever its header
// says, in any language; a field its header named ("Valuta" is a German value date) gives it up.
TEST(ColumnDetectorTest, ACurrencyColumnUnderAnyHeader)
{
    const ColumnDetector detector;
    // Only the currency and date positions are listed, since the title and the amount follow the
    // date by one and two columns in every case.
    const struct {
        const char* label;
        QStringList headers;
        QStringList currencies;
        int currency;
        int date;
    } cases[] {
        { "French", { "Date", "Libellé", "Montant", "Devise" }, { "EUR", "EUR", "eur" }, 3, 0 },
        { "Czech", { "Datum", "Popis", "Částka", "Kód měny" }, { "CZK", "CZK", "EUR" }, 3, 0 },
        { "Hungarian", { "Dátum", "Közlemény", "Összeg", "Devizanem" }, { "HUF", "HUF", "HUF" }, 3, 0 },
        { "Dutch", { "Datum", "Omschrijving", "Bedrag", "Valuta" }, { "EUR", "EUR", "EUR" }, 3, 0 },
        { "Dutch, the currency first", { "Valuta", "Datum", "Omschrijving", "Bedrag" }, { "EUR", "EUR", "EUR" }, 0, 1 },
        { "signs", { "Fecha", "Concepto", "Monto", "Signo" }, { "€", "€", "£" }, 3, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList titles { "Albert Heijn 1234", "Salaris januari", "NS Reizigers" };
        const QStringList amounts { "-23,45", "2150,00", "-12,80" };
        ImportRows rows;
        for (int i = 0; i < 3; ++i) {
            QStringList row { "15.01.2025", titles[i], amounts[i] };
            // In front, the currency cell pushes the others right, so the date is expected at 1,
            // the title at 2 and the amount at 3; at the end it leaves them at 0, 1 and 2.
            row.insert(c.currency == 0 ? 0 : 3, c.currencies[i]);
            rows.append(row);
        }
        const DetectedColumns columns = detector.detectFromData(rows, detector.detect(c.headers));
        EXPECT_EQ(columns.currencyIndex, c.currency);
        EXPECT_EQ(columns.dateIndex, c.date);
        EXPECT_EQ(columns.titleIndex, c.date + 1);
        EXPECT_EQ(columns.amountIndex, c.date + 2);
    }
    // Words that only may name a currency, and text, are no currency column.
    const ImportRows words { { "2025-01-15", "Sol", "12.00" }, { "2025-01-16", "Real", "3.00" } };
    EXPECT_EQ(detector.detectFromData(words, {}).currencyIndex, std::nullopt);
}

// Amounts as banks write them, a currency's code before or after a signed number and
// apostrophes grouping thousands, are an amount column under a header and without one; a code
// before a dash and digits that is no currency stays a reference.
TEST(ColumnDetectorTest, AmountsWithTheirCurrencyCodeAndApostropheGrouping)
{
    const ColumnDetector detector;
    const struct {
        const char* label;
        QStringList amounts;
        bool money;
    } cases[] {
        { "code before a signed number", { "CHF -12.00", "CHF -8.50", "CHF -23.40", "CHF 5'400.00" }, true },
        { "signed code", { "-CHF 12.00", "-CHF 8.50", "-CHF 23.40", "CHF 5'400.00" }, true },
        { "code after", { "-12.00 CHF", "-8.50 CHF", "-23.40 CHF", "5'400.00 CHF" }, true },
        { "apostrophes alone", { "-12.00", "-1'250.50", "-23.40", "5'400.00" }, true },
        { "euro code before a comma amount", { "EUR -12,00", "EUR -8,50", "EUR -23,40", "EUR 1.250,00" }, true },
        { "references", { "ABX-1204", "ABX-1377", "ABX-1502", "ABX-1699" }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList titles { "MIGROS BERN", "SBB MOBILE TICKET", "COOP PRONTO", "LOHN APRIL" };
        ImportRows rows;
        for (int i = 0; i < 4; ++i)
            rows.append({ "03.04.2026", titles[i], c.amounts[i] });
        // The same rows are read twice, here under a header that claims the amount and below with
        // no header. For the references both readings must end empty, so the word Betrag alone
        // cannot hold the field.
        EXPECT_EQ(detector.detectFromData(rows, detector.detect({ "Datum", "Buchungstext", "Betrag" })).amountIndex,
            c.money ? Index(2) : Index());
        EXPECT_EQ(detector.detectFromData(rows, {}).amountIndex, c.money ? Index(2) : Index());
    }
}

// A column of two direction words is the type column, under any header, never the title.
TEST(ColumnDetectorTest, DirectionWordsMakeTheTypeColumn)
{
    const ColumnDetector detector;
    const std::pair<const char*, const char*> pairs[] = { { "Outflow", "Inflow" }, { "out", "in" }, { "Salida", "Entrada" },
        { "Egreso", "Ingreso" }, { "Débito", "Crédito" }, { "Lastschrift", "Gutschrift" }, { "Nota de débito", "Nota de crédito" },
        { "Debit note", "Credit note" } };
    for (const auto& [charge, deposit] : pairs) {
        // Three rows with two different words are enough to recognise directions. The header cases
        // above read movimiento as a title, so the data has to take that position away and give
        // the title to the places in column 2.
        const ImportRows rows { { "2024-03-01", charge, "Super Aki", "412.80" }, { "2024-03-02", deposit, "Nómina", "18500.00" },
            { "2024-03-03", charge, "Telcel", "200.00" } };
        const DetectedColumns columns
            = detector.detectFromData(rows, detector.detect({ "Fecha", "Movimiento", "Lugar", "Monto" }));
        EXPECT_EQ(columns.typeIndex, 1) << charge;
        EXPECT_EQ(columns.titleIndex, 2) << charge;
    }
}

// A header that names the title keeps its column whatever its cells hold; words around a
// long number are text under any header. A reference column stays no title.
TEST(ColumnDetectorTest, TitlesThatQuoteReferences)
{
    const ColumnDetector detector;
    // The last cell is a reference with no words around it, and one such cell in three does not
    // cost the column its place.
    const ImportRows quoting { { "01/04/2024", "PAGO NOMINA / REF 4815162342 QUINCENA", "15000.00" },
        { "03/04/2024", "SPEI ENVIADO / REF 2718281828 RENTA", "-8500.00" }, { "18/04/2024", "REF4815162342", "-85.50" } };
    EXPECT_EQ(detector.detectFromData(quoting, detector.detect({ "Fecha", "DESCRIPCIÓN", "Importe" })).titleIndex, 1);
    EXPECT_EQ(detector.detectFromData(quoting, detector.detect({ "Fecha", "Texto", "Importe" })).titleIndex, 1);

    // Column 1 holds bare twelve-digit numbers and column 2 plain words. Descripción keeps the
    // title on column 1 in spite of that, while under Referencia the title goes to column 2.
    const ImportRows codes { { "01/04/2024", "123456789012", "Pan" }, { "02/04/2024", "123456789013", "Leche" } };
    EXPECT_EQ(detector.detectFromData(codes, detector.detect({ "Fecha", "Descripción", "Nota" })).titleIndex, 1)
        << "the named title, though it holds numbers";
    EXPECT_EQ(detector.detectFromData(codes, detector.detect({ "Fecha", "Referencia", "Texto" })).titleIndex, 2);
}

} // namespace

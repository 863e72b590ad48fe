/*
 * Feeds small files written in the code to FormatAnalyzer and compares what it infers: delimiter,
 * decimal sign, date order, columns, rows, amount direction and kind of entity. Delimited text
 * goes straight to analyze, while analyzeUniversal takes a DecodedFile of a stated or unknown
 * format and reports unusable input by throwing. Calls build their own analyzer from importCrew,
 * so no result depends on an earlier one. The last test measures how time grows with size instead
 * of checking inferred values alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "Services/Import/Inference/FormatAnalyzer.h"
#include "Services/Import/Models/ImportPipelineError.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/JSONFileParser.h"
#include "Support/TestEnvironment.h"

namespace {

using E = ImportEntityType;
using F = ImportableField;

// The encoding is fixed at UTF-8, which the textEncoding check relies on; the format is passed
// through, so a test may give unknown and leave the analyzer to settle it.
DecodedFile decoded(const QString& text, FileFormat format)
{
    return DecodedFile { text, TextEncoding::utf8, format };
}

// True only for an ImportPipelineError of kind emptyFile. Another kind, or no throw at all, gives
// false, and an exception of an unrelated type passes through to fail the calling test.
bool isEmptyFileError(const DecodedFile& file)
{
    try {
        FormatAnalyzer(testing_support::importCrew()).analyzeUniversal(file);
    } catch (const ImportPipelineError& error) {
        return error.kind() == ImportPipelineError::Kind::emptyFile;
    }
    return false;
}

TEST(FormatAnalyzerTest, DelimitedText)
{
    // Both dates, 05/03 and 11/04, have two parts of at most 12, so neither order can be ruled
    // out. In 1.234,50 the comma comes last, after a grouping dot, which marks it as the decimal
    // sign.
    const auto result = FormatAnalyzer(testing_support::importCrew()).analyze("fecha;concepto;importe\n05/03/2024;Café;1.234,50\n"
                                                 "11/04/2024;Renta;12,00\n");
    EXPECT_EQ(result.config.expectedDelimiter, QLatin1Char(';'));
    EXPECT_TRUE(result.config.isDecimalComma);
    EXPECT_TRUE(result.config.isDateAmbiguous);
    // An ambiguous order keeps both sets of formats: day first leads here, and the alternative
    // list holds the same sets swapped.
    EXPECT_EQ(result.config.dateFormats, DateParser::orderFormats(false, u'/') + DateParser::orderFormats(true, u'/'));
    EXPECT_EQ(result.config.alternativeDateFormats, DateParser::orderFormats(true, u'/') + DateParser::orderFormats(false, u'/'));
    EXPECT_EQ(result.config.fileFormat, FileFormat::csv);
    EXPECT_EQ(result.columns.dateIndex, 0);
    EXPECT_EQ(result.columns.titleIndex, 1);
    EXPECT_EQ(result.columns.amountIndex, 2);
    EXPECT_EQ(result.dataRows.size(), 2);

    // analyze answers empty text with an empty result, whereas analyzeUniversal, below, throws
    // emptyFile for the same input.
    const auto empty = FormatAnalyzer(testing_support::importCrew()).analyze("");
    EXPECT_FALSE(empty.config.expectedDelimiter);
    EXPECT_EQ(empty.columns, DetectedColumns());
    EXPECT_TRUE(empty.dataRows.isEmpty());

    // Columns are still detected from a header with no rows under it, but analyzeUniversal treats
    // such a file as empty.
    const auto headerOnly = FormatAnalyzer(testing_support::importCrew()).analyze("fecha,monto\n");
    EXPECT_EQ(headerOnly.columns.dateIndex, 0);
    EXPECT_TRUE(headerOnly.dataRows.isEmpty());
    EXPECT_TRUE(isEmptyFileError(decoded("fecha,monto\n", FileFormat::csv)));
    EXPECT_TRUE(isEmptyFileError(decoded("", FileFormat::csv)));

    // With no date column there are no formats to choose between, so the order must not be
    // reported as ambiguous.
    const auto noDates = FormatAnalyzer(testing_support::importCrew()).analyze("nombre,color\nComida,rojo\n");
    EXPECT_TRUE(noDates.config.dateFormats.isEmpty());
    EXPECT_FALSE(noDates.config.isDateAmbiguous);
    EXPECT_FALSE(noDates.config.isDecimalComma);
}

TEST(FormatAnalyzerTest, TheWholeDateColumnSettlesTheOrder)
{
    QString text = "fecha,concepto,monto\n";
    // The first 150 rows read either way; only the last 50 hold 25, which cannot be a month.
    // Looking at just the opening rows would leave the order ambiguous.
    for (int i = 0; i < 200; ++i)
        text += i < 150 ? "05/03/2024,x,1.00\n" : "03/25/2024,x,1.00\n";
    const auto result = FormatAnalyzer(testing_support::importCrew()).analyze(text);
    EXPECT_FALSE(result.config.isDateAmbiguous);
    EXPECT_EQ(result.config.dateFormats, DateParser::orderFormats(true, u'/'));
    EXPECT_EQ(result.dataRows.size(), 200);
}

// The direction is asked whenever the file alone cannot tell it and its positive amounts are
// not clearly fewer (at most half) than its negative ones; it is read as charges by default
// only when positives are the more, or a card word says so.
TEST(FormatAnalyzerTest, TheDirectionIsAskedWhenTheFileCannotTellIt)
{
    // The two expectations are independent: a file may be asked about and still be read as charges
    // by default.
    struct Case {
        const char* name;
        QString text;
        bool asks;
        bool charges;
    };
    // Each %1 is filled by the same number, so the first positive row is "2024-03-10,Compra
    // 10,100.50". Days start at 10, so more than 22 positive or 21 negative rows would run past
    // the end of the month. Rows always have three cells, even when the header names a fourth
    // column.
    const auto signedFile = [](const QString& header, int positive, int negative) {
        QString text = header + "\n";
        for (int i = 0; i < positive; ++i)
            text += QStringLiteral("2024-03-%1,Compra %1,%2.50\n").arg(10 + i).arg(100 + i);
        for (int i = 0; i < negative; ++i)
            text += QStringLiteral("2024-04-%1,Pago %1,-%2.00\n").arg(10 + i).arg(200 + i);
        return text;
    };
    const QString plain = QStringLiteral("Fecha,Concepto,Importe");
    // Two positives against three negatives exceed half of three, so the direction is asked; one
    // against two is exactly half, so it is not. In the last three cases the type column, the flag
    // or the separate charge and deposit columns tell the direction, so a tie or all-positive
    // amounts raise no question.
    const QList<Case> cases = {
        { "one positive, one negative", signedFile(plain, 1, 1), true, false },
        { "a tie of three", signedFile(plain, 3, 3), true, false },
        { "positives fewer, not clearly", signedFile(plain, 2, 3), true, false },
        { "positives at half the negatives", signedFile(plain, 1, 2), false, false },
        { "a few deposits among spending", signedFile(plain, 2, 9), false, false },
        { "no positive amount", signedFile(plain, 0, 2), false, false },
        { "more positives", signedFile(plain, 3, 1), true, true },
        { "every amount positive", signedFile(plain, 3, 0), true, true },
        { "a card word and a tie", signedFile(QStringLiteral("Fecha,Concepto,Importe,Card Member"), 1, 1), false, true },
        { "a card word, every amount positive", signedFile(QStringLiteral("Fecha,Concepto,Importe,Tarjeta"), 2, 0), true, true },
        { "a type column and a tie", QStringLiteral("Fecha,Concepto,Importe,Tipo\n2024-03-05,Comida,350.00,Cargo\n2024-03-15,Pago,-2000.00,Abono\n"),
            false, false },
        { "a flag column", QStringLiteral("Fecha,Concepto,Importe,Indicador\n2024-03-05,Comida,350.00,\n2024-03-15,Pago,2000.00,CR\n"), false,
            false },
        { "a charge/deposit pair", QStringLiteral("Fecha,Concepto,Cargo,Abono\n2024-03-05,Comida,350.00,\n2024-03-15,Pago,,2000.00\n"), false,
            false },
    };
    for (const Case& c : cases) {
        const auto result = FormatAnalyzer(testing_support::importCrew()).analyze(c.text);
        EXPECT_EQ(result.config.asksAmountDirection, c.asks) << c.name;
        EXPECT_EQ(result.config.positiveIsCharge, c.charges) << c.name;
    }
    // No amounts at all count as clearly fewer, and exactly half still does; 6 of 11 does not,
    // since twice 6 is 12.
    EXPECT_TRUE(FormatAnalyzer::positivesClearlyFewer(0, 0));
    EXPECT_TRUE(FormatAnalyzer::positivesClearlyFewer(5, 10));
    EXPECT_FALSE(FormatAnalyzer::positivesClearlyFewer(6, 11));
}

// A file long enough to be looked over in slices side by side reads as it would row by row:
// a blank line and a continuation line near its end are found, and the direction weighs the
// signs of every row, the first and last stretches' positives against the negatives between.
TEST(FormatAnalyzerTest, ALongFileIsReadWholeWhereverItsLinesFall)
{
    // Each end stretch is wholly positive, so a verdict drawn from the first or last slice alone
    // would be charges.
    constexpr int stretch = 15000;
    constexpr int negatives = 70000;
    QString text = QStringLiteral("Fecha,Concepto,Importe\n");
    // Numbering restarts at 0 on each call, and the remainder by 18 keeps the days between 10 and
    // 27.
    const auto add = [&text](int count, const char* sign) {
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("2024-03-%1,Compra %2,%3%4.50\n").arg(10 + i % 18).arg(i).arg(QLatin1String(sign)).arg(100 + i % 900);
    };
    add(stretch, "");
    add(negatives, "-");
    add(stretch, "");
    // The first line has text but no date or amount, so it continues the row before it; the second
    // has only blank cells and is dropped.
    text += QStringLiteral(",sucursal centro,\n, ,\n");
    add(2, "");
    const auto result = FormatAnalyzer(testing_support::importCrew()).analyze(text);
    // Neither of the two odd lines adds a row: 15,000 + 70,000 + 15,000 + 2 makes 100,002. The
    // check must stop the test on failure because the rows are indexed next.
    ASSERT_EQ(result.dataRows.size(), 2 * stretch + negatives + 2);
    // Index 99,999, the last row of the third stretch, whose own number is 14,999.
    const qsizetype joined = 2 * stretch + negatives - 1;
    EXPECT_EQ(result.dataRows[joined].value(1), QStringLiteral("Compra %1 sucursal centro").arg(stretch - 1));
    EXPECT_EQ(result.dataRows[joined + 1].value(1), QStringLiteral("Compra 0"));
    // 30,000 positives are clearly fewer than 70,000 negatives: neither asked nor charges.
    EXPECT_FALSE(result.config.asksAmountDirection);
    EXPECT_FALSE(result.config.positiveIsCharge);
}

TEST(FormatAnalyzerTest, OneFileOfEachFormat)
{
    // The format is given as unknown, so csv has to be inferred. The quoted amount contains the
    // delimiter and must stay one cell, without its quotes.
    const auto csv = FormatAnalyzer(testing_support::importCrew()).analyzeUniversal(
        decoded("Fecha,Concepto,Monto,color\n2024-03-15,Café,\"1,200.50\",rojo\n", FileFormat::unknown));
    EXPECT_EQ(csv.config.fileFormat, FileFormat::csv);
    EXPECT_EQ(csv.headers, (QStringList { "Fecha", "Concepto", "Monto", "color" }));
    EXPECT_EQ(csv.dataRows, (ImportRows { { "2024-03-15", "Café", "1,200.50", "rojo" } }));
    EXPECT_EQ(csv.detectedEntityType, E::transaction);
    EXPECT_EQ(csv.config.dateFormats.mid(0, 2), (QStringList { "yyyy-MM-dd", "yyyy/MM/dd" }));
    EXPECT_EQ(csv.config.textEncoding, QStringLiteral("UTF-8"));
    // There is one suggestion per header, in header order; a column that matches no field, such as
    // color, keeps its place with no target.
    ASSERT_EQ(csv.suggestedMappings.size(), 4);
    EXPECT_EQ(csv.suggestedMappings[0].targetField, F(F::date));
    EXPECT_EQ(csv.suggestedMappings[2].targetField, F(F::amount));
    EXPECT_EQ(csv.suggestedMappings[3].targetField, std::nullopt);
    ASSERT_EQ(csv.availableEntityTables.size(), 1u);
    EXPECT_EQ(csv.availableEntityTables.at(E::transaction).rows.size(), 1);

    // The JSON reader's kind wins even where the columns would score otherwise.
    const auto json = FormatAnalyzer(testing_support::importCrew()).analyzeUniversal(
        decoded(R"({"categorias":[{"nombre":"Comida","presupuesto":"100"}]})", FileFormat::json));
    EXPECT_EQ(json.detectedEntityType, E::category);
    EXPECT_EQ(json.config.fileFormat, FileFormat::json);
    EXPECT_FALSE(json.config.expectedDelimiter);
    EXPECT_TRUE(json.config.dateFormats.isEmpty());
    EXPECT_FALSE(json.config.isDecimalComma);
    EXPECT_EQ(json.suggestedMappings[0].targetField, F(F::categoryName));

    const auto xml = FormatAnalyzer(testing_support::importCrew()).analyzeUniversal(decoded(
        "<cuentas><c><nombre>BBVA</nombre><tipo_cuenta>Débito</tipo_cuenta><saldo>10</saldo></c></cuentas>",
        FileFormat::xml));
    EXPECT_EQ(xml.detectedEntityType, E::account);
    EXPECT_EQ(xml.config.fileFormat, FileFormat::xml);
    ASSERT_EQ(xml.availableEntityTables.size(), 1u);
    EXPECT_EQ(xml.availableEntityTables.begin()->first, E::account);

    // An empty array is an empty file, but an array holding a bare number is a parser error.
    EXPECT_TRUE(isEmptyFileError(decoded("[]", FileFormat::json)));
    EXPECT_THROW(FormatAnalyzer(testing_support::importCrew()).analyzeUniversal(decoded("[1]", FileFormat::json)), JSONParserError);
}

} // namespace

// A JSON object of many keys is analysed in time linear in its size, beside the movements and
// inside one, where each key becomes a column: sixteen times the keys take at most twice
// sixteen times as long (work growing as n^1.35 in a part of it takes 42 times).
TEST(FormatAnalyzerTest, AWideJSONObjectIsAnalysedInLinearTime)
{
    // Yields members such as "clave0":0,"clave1":1 without enclosing braces, so the caller can
    // place them in either object.
    const auto wide = [](int keys) {
        QString text;
        for (int i = 0; i < keys; ++i)
            text += QStringLiteral("%1\"clave%2\":%2").arg(i ? QStringLiteral(",") : QString()).arg(i);
        return text;
    };
    for (const bool inside : { false, true }) {
        // The texts are built before the measurement, so their construction does not count in the
        // timing.
        std::map<int, QString> texts;
        for (const int keys : { 2'500, 40'000 }) {
            texts[keys] = inside ? QStringLiteral(R"({"movimientos":[{"fecha":"2024-03-15","concepto":"Café","monto":"12.50","extra":{)")
                    + wide(keys) + QStringLiteral("}}]}")
                                 : QStringLiteral("{") + wide(keys)
                    + QStringLiteral(R"(,"movimientos":[{"fecha":"2024-03-15","concepto":"Café","monto":"12.50"}]})");
        }
        // Returns nothing because the ASSERT macros need a void function. Keys inside the movement
        // each add a header to its own three; keys beside it add none.
        const auto analyse = [&texts, inside](int keys) {
            const auto result = FormatAnalyzer(testing_support::importCrew()).analyzeUniversal(decoded(texts.at(keys), FileFormat::json));
            ASSERT_EQ(result.detectedEntityType, E::transaction);
            ASSERT_EQ(result.dataRows.size(), 1);
            ASSERT_EQ(result.headers.size(), inside ? keys + 3 : 3);
        };
        // 40,000 is sixteen times 2,500, so linear work gives a factor near 16 and the limit of 32
        // leaves room for noise; quadratic work would give about 256.
        const double factor = testing_support::growthFactor(2'500, 40'000, analyse, 32);
        EXPECT_LT(factor, 32) << (inside ? "inside" : "beside") << " a movement, sixteen times the keys took " << factor
                              << " times as long";
    }
}

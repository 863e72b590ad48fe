/*
 * Checks how JSON and XML text become tables of string cells, and which error a document gets when
 * it cannot. Each test passes literal text straight to a parser, with no file or decoder involved,
 * and compares headers, rows and entity types. Both parsers give sorted headers and fill a missing
 * field with an empty cell, so the expected rows follow header order and not the order in the
 * document. Error tests go through small helpers that reduce an exception to its kind, or catch it
 * themselves when the row, field or message matters.
 */
#include <gtest/gtest.h>

#include "Services/Import/Parsing/JSONFileParser.h"
#include "Services/Import/Parsing/XMLFileParser.h"

namespace {

using E = ImportEntityType;

// The error type is given explicitly, since it cannot be deduced from the call. Returns nullopt
// when nothing is thrown, and lets exceptions of other types through to fail the test.
template<class Error>
std::optional<typename Error::Kind> failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

// Drops the parsed data, so nullopt here says the text was accepted and nothing about the result.
std::optional<JSONParserError::Kind> jsonFailure(const QString& text)
{
    return failure<JSONParserError>([&] { JSONFileParser().parseRich(text); });
}

std::optional<XMLParserError::Kind> xmlFailure(const QString& text)
{
    return failure<XMLParserError>([&] { XMLFileParser().parse(text); });
}

TEST(JSONFileParserTest, CollectionsAreFoundTypedAndResolved)
{
    const ParsedJSONData data = JSONFileParser().parseRich(R"({
        "cuentas": [ { "id": "a1", "name": "BBVA" }, { "id": 5, "name": "Efectivo" } ],
        "movimientos": [
            { "monto": 1500, "account_id": "a1", "title": "Renta", "ok": true },
            { "monto": 12.5, "account_id": 5, "title": "  ", "payee": "", "notes": "Café", "extra": null }
        ]
    })");
    // Movements are the primary table although the accounts come first in the document.
    EXPECT_EQ(data.primaryEntity, E::transaction);
    ASSERT_EQ(data.entityTables.size(), 2u);
    EXPECT_EQ(data.entityTables.at(E::account).rows.size(), 2);
    // The account column is in no movement; it is added to hold the account name found through
    // account_id.
    EXPECT_EQ(data.primaryHeaders,
        (QStringList { "account", "account_id", "extra", "monto", "notes", "ok", "payee", "title" }));
    ASSERT_EQ(data.primaryRows.size(), 2);
    // The text reference resolves; the numeric one does not, though the lookup holds "5".
    EXPECT_EQ(data.primaryRows[0], (QStringList { "BBVA", "a1", "", "1500", "", "true", "", "Renta" }));
    // The title of the second movement is only spaces and its payee is empty, so the title is
    // filled from notes and both cells read Café. The null extra becomes an empty cell, as does
    // the absent ok.
    EXPECT_EQ(data.primaryRows[1], (QStringList { "", "5", "", "12.5", "Café", "", "", "Café" }));
}

TEST(JSONFileParserTest, ShapesAndKinds)
{
    const auto parse = [](const char* text) { return JSONFileParser().parseRich(QString::fromUtf8(text)); };

    const auto empty = parse("[]");
    EXPECT_EQ(empty.primaryEntity, E::transaction);
    EXPECT_TRUE(empty.primaryHeaders.isEmpty() && empty.primaryRows.isEmpty() && empty.entityTables.empty());

    // A top-level array is always movements.
    EXPECT_EQ(parse(R"([{"account_type":"Débito","saldo_inicial":1}])").entityTables.count(E::transaction), 1u);

    const struct {
        const char* key;
        E type;
    } keys[] { { "percentage", E::category }, { "metadata", E::objective }, { "accountTransactions", E::transaction },
        { "variableExpenses", E::variableExpense }, { "presupuestos", E::budget } };
    // Every collection holds the same row {"x": 1}, so the type can come only from the key.
    for (const auto& k : keys) {
        const auto data = parse(("{\"" + std::string(k.key) + R"(": [{"x": 1}]})").c_str());
        EXPECT_EQ(data.entityTables.begin()->first, k.type) << k.key;
    }

    // Three levels below the root is found; four is a nested document, refused by name.
    EXPECT_EQ(parse(R"({"a":{"b":{"c":{"gastos":[{"x":1}]}}}})").primaryHeaders, QStringList { "x" });
    // With one more level, gastos sits under a, b, c and d, and the document is refused instead of
    // being read as an empty one.
    EXPECT_EQ(jsonFailure(R"({"a":{"b":{"c":{"d":{"gastos":[{"x":1}]}}}}})"), JSONParserError::Kind::nestedDocument);

    // A member object becomes columns of its own; no cell holds an object.
    const auto members = parse(R"([{"account":{"id":"a1","name":"Nómina"},"amount":{"value":"-5.50","currency":"EUR"}}])");
    EXPECT_EQ(members.primaryHeaders, (QStringList { "account.id", "account.name", "amount.currency", "amount.value" }));
    // The amount keeps its trailing zero because it is a JSON string and is copied as text.
    EXPECT_EQ(members.primaryRows[0], (QStringList { "a1", "Nómina", "EUR", "-5.50" }));

    // Nested arrays stay one cell of compact JSON.
    const auto nested = parse(R"({"accounts":[{"name":"A","transactions":[{"m":1}]}]})");
    // The movements inside the account do not become a table of their own; they stay a cell of its
    // row.
    EXPECT_EQ(nested.primaryEntity, E::account);
    EXPECT_EQ(nested.primaryRows[0], (QStringList { "A", R"([{"m":1}])" }));

    // Scalars only: one row typed from the member names.
    const auto single = parse(R"({"fecha":"2024-01-01","monto":"5"})");
    EXPECT_EQ(single.primaryRows.size(), 1);
    // An empty object still gives one row, with no columns, whereas the empty array above gives no
    // rows at all.
    const auto bare = parse("{}");
    ASSERT_EQ(bare.primaryRows.size(), 1);
    EXPECT_TRUE(bare.primaryHeaders.isEmpty());

    // Two movement collections merge over sorted headers.
    const auto merged = parse(R"({"gastos":[{"b":"1"}],"income":[{"a":"2","b":"3"}]})");
    EXPECT_EQ(merged.primaryHeaders, (QStringList { "a", "b" }));
    // The gastos row has no a, so its first cell is empty. Its row stays ahead of the income row.
    EXPECT_EQ(merged.primaryRows, (ImportRows { { "", "1" }, { "2", "3" } }));

    const auto sorted = parse(R"([{"amount":1,"Amount":2,"_id":3}])");
    // The sort goes by character code and respects case: A is 65, the underscore 95 and a is 97.
    EXPECT_EQ(sorted.primaryHeaders, (QStringList { "Amount", "_id", "amount" }));

    // Budgets find their category by the first of category_ids, else by category_id.
    const auto budgets = parse(R"({"categories":[{"id":"c1","name":"Comida"},{"id":"c2","name":"Casa"}],
        "budgets":[{"category_ids":["zz"],"category_id":"c2"},{"category_ids":["c1"]}]})");
    EXPECT_EQ(budgets.primaryEntity, E::category);
    const ImportTable& budgetTable = budgets.entityTables.at(E::budget);
    EXPECT_EQ(budgetTable.headers, (QStringList { "category", "category_id", "category_ids" }));
    // The id zz matches no category, so the lookup falls back to category_id c2, which is Casa.
    // The second budget finds c1 directly.
    EXPECT_EQ(budgetTable.rows[0][0], QStringLiteral("Casa"));
    EXPECT_EQ(budgetTable.rows[1][0], QStringLiteral("Comida"));
}

TEST(JSONFileParserTest, BadDocumentsGetTheirErrors)
{
    using K = JSONParserError::Kind;
    EXPECT_EQ(jsonFailure("[1,2]"), K::unsupportedStructure);
    // One item that is not an object refuses the whole array; the good row before it is not kept.
    EXPECT_EQ(jsonFailure("[{\"a\":1}, 3]"), K::unsupportedStructure);
    EXPECT_EQ(jsonFailure("\"texto\""), K::unsupportedStructure);
    EXPECT_EQ(jsonFailure("42"), K::unsupportedStructure);
    EXPECT_EQ(jsonFailure("{\"a\": [1,}"), K::invalidSyntax);
    // The brackets are balanced, so depth alone is the reason, and it has its own kind apart from
    // bad syntax.
    EXPECT_EQ(jsonFailure(QString(200, '[') + QString(200, ']')), K::nestingTooDeep);
    // Brackets inside strings are no nesting.
    EXPECT_EQ(jsonFailure("[{\"a\":\"" + QString(200, '[') + "\"}]"), std::nullopt);
    EXPECT_TRUE(JSONParserError(K::invalidSyntax, "x").errorDescription().startsWith("El archivo JSON no es válido"));
}

TEST(JSONFileParserTest, ValuesTheReaderCannotHoldNameTheirRowAndField)
{
    using K = JSONParserError::Kind;
    // This is 1e400 written out in full, beyond the largest double of about 1.8e308, so a number
    // can be out of range without an exponent.
    const QString longNumber = QStringLiteral("1") + QString(400, '0');
    // Rows count from 1 within their collection, and a field inside a member object is named by
    // its dotted path, such as importe.valor. An empty field means the array item itself is the
    // bad value. A null text stands for longNumber, which is built at run time.
    const struct {
        QString json;
        K kind;
        int row;
        const char* field;
        const char* text;
    } cases[] {
        { R"([{"fecha":"2024-03-05","monto":1e999}])", K::numberOutOfRange, 1, "monto", "1e999" },
        { R"({"movimientos":[{"monto":1},{"monto":2},{"concepto":"x","monto":-1E+400}]})", K::numberOutOfRange, 3, "monto", "-1E+400" },
        { R"({"a":{"gastos":[{"x":1},{"importe":{"valor":2e999}}]}})", K::numberOutOfRange, 2, "importe.valor", "2e999" },
        { R"([{"etiquetas":[1,5e500]}])", K::numberOutOfRange, 1, "etiquetas", "5e500" },
        { "[{\"saldo\":" + longNumber + "}]", K::numberOutOfRange, 1, "saldo", nullptr },
        { R"({"monto":1e999})", K::numberOutOfRange, 1, "monto", "1e999" },
        { R"([{"x":1}, 1e999])", K::numberOutOfRange, 2, "", "1e999" },
        { R"([{"x":1},{"x":2},{"monto": NaN}])", K::notANumber, 3, "monto", "NaN" },
        { R"({"cuentas":[{"saldo":Infinity,"nombre":"A"}]})", K::notANumber, 1, "saldo", "Infinity" },
        { R"([{"monto":-Infinity}])", K::notANumber, 1, "monto", "-Infinity" },
        { R"([{"monto":nan}])", K::notANumber, 1, "monto", "nan" },
        { R"([{"monto":inf}])", K::notANumber, 1, "monto", "inf" },
    };
    for (const auto& c : cases) {
        try {
            JSONFileParser().parseRich(c.json);
            // Reached only when the parser accepts the text. It records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.json.toStdString();
        } catch (const JSONParserError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.json.toStdString();
            EXPECT_EQ(error.row(), c.row) << c.json.toStdString();
            EXPECT_EQ(error.field(), QString::fromUtf8(c.field)) << c.json.toStdString();
            const QString text = c.text ? QString::fromUtf8(c.text) : longNumber;
            // The field part is added only when the name is not empty: row 3 with monto gives "la
            // fila 3, campo «monto»", and the bare number in row 2 gives just "la fila 2".
            const QString where = QStringLiteral("la fila %1").arg(c.row) + (*c.field ? QStringLiteral(", campo «%1»").arg(c.field) : QString());
            EXPECT_TRUE(error.errorDescription().contains(where)) << error.errorDescription().toStdString();
            // The value is quoted as the document spells it, so -1E+400 keeps its capital E and
            // plus sign.
            EXPECT_TRUE(error.errorDescription().endsWith(": " + text + ".")) << error.errorDescription().toStdString();
        }
    }
    // Values the reader holds stay cells, whatever their type; reading them is left to validation.
    const auto held = JSONFileParser().parseRich(R"([{"monto":1e308},{"monto":true},{"monto":[1,2]},{"monto":"NaN"},{"monto":5e-324}])");
    ASSERT_EQ(held.primaryRows.size(), 5);
    // Numbers are written without an exponent: 1e308 is a 1 and 308 more digits, 309 characters in
    // all. Just the first 16 are compared below.
    EXPECT_EQ(held.primaryRows[0][0].size(), 309);
    EXPECT_TRUE(held.primaryRows[0][0].startsWith("1000000000000000"));
    EXPECT_EQ(held.primaryRows[1][0], QStringLiteral("true"));
    EXPECT_EQ(held.primaryRows[2][0], QStringLiteral("[1,2]"));
    // NaN inside quotes is an ordinary string and is kept, unlike the bare word refused above.
    EXPECT_EQ(held.primaryRows[3][0], QStringLiteral("NaN"));
    EXPECT_TRUE(held.primaryRows[4][0].startsWith("0.000")) << held.primaryRows[4][0].toStdString();
    // Other broken text is still a syntax error.
    EXPECT_EQ(jsonFailure(R"([{"monto": Nada}])"), K::invalidSyntax);
}

TEST(XMLFileParserTest, RecordsFromTheRepeatingElement)
{
    const ImportTable items = XMLFileParser().parse(R"(<?xml version="1.0"?>
        <movimientos>
          <item><fecha>2024-01-01</fecha><monto> 10.5 </monto><concepto>Café  central</concepto></item>
          <item><fecha>2024-01-02</fecha><monto>20</monto><concepto>Renta</concepto></item>
          <item><fecha>2024-01-03</fecha><monto>30</monto><concepto><![CDATA[Luz & agua]]></concepto></item>
        </movimientos>)");
    EXPECT_EQ(items.headers, (QStringList { "concepto", "fecha", "monto" }));
    ASSERT_EQ(items.rows.size(), 3);
    // Outer spaces are trimmed, so the amount is 10.5, but the double space inside the concept is
    // kept.
    EXPECT_EQ(items.rows[0], (QStringList { "Café  central", "2024-01-01", "10.5" }));
    EXPECT_EQ(items.rows[2][0], QStringLiteral("Luz & agua"));

    const ImportTable attributes = XMLFileParser().parse(R"(<r><row a=" 1 " b="2"/><row a="3" b="4"><b>x</b></row></r>)");
    EXPECT_EQ(attributes.headers, (QStringList { "a", "b" }));
    // Attribute values keep their spaces, unlike element text. In the second row the child element
    // b replaces the attribute of the same name, giving x and not 4.
    EXPECT_EQ(attributes.rows, (ImportRows { { " 1 ", "2" }, { "3", "x" } }));

    const ImportTable header = XMLFileParser().parse(
        "<r><header><version>2</version></header><item><m>1</m></item><item><m>2</m></item></r>");
    EXPECT_EQ(header.headers, (QStringList { "m", "version" }));
    // The header has a child element, so it becomes a record too and adds its version column, left
    // empty in the item rows.
    EXPECT_EQ(header.rows, (ImportRows { { "", "2" }, { "1", "" }, { "2", "" } }));

    const ImportTable abbab = XMLFileParser().parse(
        "<r><a><f>a1</f></a><b><f>b1</f></b><b><f>b2</f></b><a><f>a2</f></a><b><f>b3</f></b></r>");
    // All three b elements become rows, in document order, but only the first of the two a
    // elements does: a2 is absent.
    EXPECT_EQ(abbab.rows, (ImportRows { { "a1" }, { "b1" }, { "b2" }, { "b3" } }));

    const ImportTable nested = XMLFileParser().parse(
        "<r><i><importe> <valor>10</valor> <moneda>MXN</moneda> </importe><vacio/></i></r>");
    EXPECT_EQ(nested.headers, (QStringList { "importe", "vacio" }));
    // A field that has children of its own is flattened to its text, with the space between them
    // kept, so there are no valor or moneda columns. JSON differs here, as it splits such members
    // into columns.
    EXPECT_EQ(nested.rows, (ImportRows { { "10 MXN", "" } }));

    const ImportTable prefixed = XMLFileParser().parse("<r><x:i><x:a>1</x:a></x:i></r>");
    // The prefix stays part of the column name, and the document is read although x is never
    // declared.
    EXPECT_EQ(prefixed.headers, QStringList { "x:a" });
}

TEST(XMLFileParserTest, BadDocumentsGetTheirErrors)
{
    using K = XMLParserError::Kind;
    // The repeated elements hold text but no child elements or attributes, so there are no fields
    // to make a record from.
    EXPECT_EQ(xmlFailure("<r><i>texto</i><i>más</i></r>"), K::noRecordsFound);
    EXPECT_EQ(xmlFailure("<r/>"), K::noRecordsFound);
    EXPECT_EQ(xmlFailure("<r><i><a>1</a></i>"), K::parseFailed);
    // Both documents with a type declaration are well formed, so the refusal is for the
    // declaration itself, whether it defines an entity inline or names an outside file.
    EXPECT_EQ(xmlFailure(R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY e "boom">]><r><i><a>&e;</a></i></r>)"),
        K::documentTypeNotAllowed);
    EXPECT_EQ(xmlFailure(R"(<!DOCTYPE r SYSTEM "file:///etc/passwd"><r><i><a>1</a></i></r>)"),
        K::documentTypeNotAllowed);
    try {
        XMLFileParser().parse("<r><i><a>1</a></i>");
        // Fails the test if the parser returns normally; without it, a missing exception would
        // pass unnoticed.
        FAIL();
    } catch (const XMLParserError& error) {
        // Only the prefix is compared, which leaves the wording of the detail after the colon
        // free.
        EXPECT_TRUE(error.errorDescription().startsWith("Error al analizar el XML: "));
    }
}

} // namespace

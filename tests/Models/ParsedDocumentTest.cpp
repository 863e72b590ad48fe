/*
 * Covers how ticket and statement lines become typed records and how both documents are written
 * back. Tests build small JSON objects from one valid base line, change one member, and check the
 * decoded value or the DecodingError. The two kinds of line infer their type by different rules,
 * so each has its own table. Ids are made on reading and not written, which is why round trips
 * compare JSON rather than records.
 */
#include <gtest/gtest.h>

#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"
#include "Platform/DecodingError.h"
#include "Support/TestEnvironment.h"

namespace {

using json = OrderedJson;
using testing_support::PinnedClock;

// Builds a line with the three required members. Leaving the type out omits the key, while
// json(nullptr) writes an explicit null, so the tables can tell the two apart.
json line(const char* title, std::optional<json> type = std::nullopt)
{
    json j { { "title", title }, { "amount", 28.5 }, { "date", "2026-05-29" } };
    if (type)
        j["type"] = *type;
    return j;
}

TEST(ParsedTicket, LineTypesAreInferred)
{
    PinnedClock clock;
    struct Case {
        const char* title;
        std::optional<json> type;
        TransactionType expected;
    };
    // Without a type the title can decide, as "Canje de puntos del mes" does for transfer. A title
    // can also overrule a stated type: "Puntos ganados" with "Gasto" reads as income. The same
    // words as the type mean transfer, so title and type go through separate rules. The spelling
    // of a title counts: "Bonificacion" changes "Gasto" to income, the accented form leaves it.
    const std::vector<Case> cases {
        { "Leche", std::nullopt, TransactionType::expense },
        { "Leche", json("Gasto"), TransactionType::expense },
        { "Leche", json("gasto"), TransactionType::expense },
        { "Leche", json("Ingreso"), TransactionType::income },
        { "Leche", json("INCOME"), TransactionType::income },
        { "Leche", json("Transferencia"), TransactionType::transfer },
        { "Leche", json("transferencia"), TransactionType::transfer },
        { "Leche", json("Pago con puntos"), TransactionType::transfer },
        { "Leche", json("Puntos ganados"), TransactionType::transfer },
        { "Leche", json("Bonificación"), TransactionType::income },
        { "Leche", json(nullptr), TransactionType::expense },
        { "Canje de puntos del mes", std::nullopt, TransactionType::transfer },
        { "Puntos ganados", json("Gasto"), TransactionType::income },
        { "Pago con puntos", json("Ingreso"), TransactionType::income },
        { "Bonificación", json("Gasto"), TransactionType::expense },
        { "Bonificacion", json("Gasto"), TransactionType::income },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsedTransaction::fromJson(line(c.title, c.type)).type, c.expected) << c.title << " " << (c.type ? c.type->dump() : "-");
}

TEST(ParsedTicket, DefaultsFailuresAndIdentity)
{
    PinnedClock clock;
    const auto plain = ParsedTransaction::fromJson(line("Leche"));
    EXPECT_EQ(plain.title, QStringLiteral("Leche"));
    EXPECT_EQ(plain.amount, 28.5);
    EXPECT_EQ(plain.date, *Calendar::current().date(2026, 5, 29));
    EXPECT_FALSE(plain.isFixed);
    EXPECT_EQ(plain.installments, 1);
    EXPECT_FALSE(plain.categoryName.has_value() || plain.linkedAccountName.has_value());

    json j = line("Tele");
    // An explicit zero is kept and not replaced by the default of 1, while a null flag reads as
    // false.
    j["installments"] = 0;
    j["isFixed"] = nullptr;
    j["id"] = "ignored";
    const auto zero = ParsedTransaction::fromJson(j);
    EXPECT_EQ(zero.installments, 0);
    EXPECT_FALSE(zero.isFixed);
    // The same JSON read twice gives two different ids, and the "id" member has no say in it.
    EXPECT_NE(zero.id, ParsedTransaction::fromJson(j).id);

    // One bad line rejects the whole receipt: the first is valid, the second has a number as its
    // type.
    const json receipt { { "storeName", "Súper" }, { "items", json::array({ line("a"), line("b", json(3)) }) } };
    EXPECT_THROW(ParsedTicketResult::fromJson(receipt), DecodingError);
    for (const char* missing : { "title", "amount", "date" }) {
        json broken = line("a");
        broken.erase(missing);
        EXPECT_THROW(ParsedTransaction::fromJson(broken), DecodingError) << missing;
    }
    // Both dates fail for different reasons: the first has the wrong layout, the second the right
    // layout but a day that does not exist. It must not roll over into March.
    json badDate = line("a");
    badDate["date"] = "29/05/2026";
    EXPECT_THROW(ParsedTransaction::fromJson(badDate), DecodingError);
    badDate["date"] = "2026-02-30";
    EXPECT_THROW(ParsedTransaction::fromJson(badDate), DecodingError);
    // An empty item list does not excuse a missing store name.
    EXPECT_THROW(ParsedTicketResult::fromJson(json { { "items", json::array() } }), DecodingError);

    const auto ok = ParsedTicketResult::fromJson(json { { "storeName", "Súper" }, { "items", json::array({ line("a") }) } });
    EXPECT_FALSE(ok.documentType.has_value());
    // Absent optional members are left out instead of written as null. The type was inferred, not
    // given, yet it is written out.
    const json encoded = ok.items.first().toJson();
    EXPECT_FALSE(encoded.contains("categoryName"));
    EXPECT_FALSE(encoded.contains("id"));
    EXPECT_EQ(encoded["date"], "2026-05-29");
    EXPECT_EQ(encoded["type"], "Gasto");
}

TEST(ParsedStatement, LineTypesAndTotals)
{
    PinnedClock clock;
    // Statement types are searched for words, ignoring case, accents and surrounding space. Income
    // words win over transfer words, so "Transferencia recibida (abono)" is income. Unlike on a
    // ticket, a type that is a number is tolerated and read as expense.
    const std::vector<std::pair<std::optional<json>, TransactionType>> cases {
        { json("Abono"), TransactionType::income },
        { json("Depósito en efectivo"), TransactionType::income },
        { json("DEPOSITO"), TransactionType::income },
        { json("Traspaso"), TransactionType::transfer },
        { json("Transferencia SPEI"), TransactionType::transfer },
        { json("Transferencia recibida (abono)"), TransactionType::income },
        { json("Cargo"), TransactionType::expense },
        { json(""), TransactionType::expense },
        { std::nullopt, TransactionType::expense },
        { json(3), TransactionType::expense },
        { json("  Ingreso \n"), TransactionType::income },
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(ParsedStatementItem::fromJson(line("x", type)).type, expected) << (type ? type->dump() : "-");

    json bad = line("x");
    // The tolerance for odd types does not extend to other members: a number as category name
    // still throws.
    bad["categoryName"] = 5;
    EXPECT_THROW(ParsedStatementItem::fromJson(bad), DecodingError);

    const auto statement = ParsedStatementResult::fromJson(json { { "items", json::array({ line("x") }) }, { "bankName", "B" } });
    EXPECT_EQ(statement.items.size(), 1);
    EXPECT_FALSE(statement.statementTotalCargos.has_value());
    EXPECT_FALSE(statement.statementTotalAbonos.has_value());
    // A total of 0 is a present value, distinct from the absent totals above, and an empty item
    // list is accepted.
    const auto totals = ParsedStatementResult::fromJson(json { { "items", json::array() }, { "statementTotalCargos", 10.5 }, { "statementTotalAbonos", 0 } });
    EXPECT_EQ(totals.statementTotalCargos, 10.5);
    EXPECT_EQ(totals.statementTotalAbonos, 0.0);
}

// Both documents write their own members around the shared ones in one fixed order, and read
// back what they write.
TEST(ParsedDocuments, WriteTheirMembersInOrderAndReadThemBack)
{
    PinnedClock clock;
    const Date day = parsed_document::dayDecoder()(json("2026-05-29"));

    ParsedTicketResult ticket;
    ticket.storeName = QStringLiteral("Súper");
    ticket.documentType = QStringLiteral("ticket");
    ParsedTransaction milk;
    milk.title = QStringLiteral("Leche");
    milk.amount = 28.5;
    milk.date = day;
    milk.categoryName = QStringLiteral("Comida");
    milk.installments = 3;
    ticket.items = { milk };
    // Compares the exact text, so a change in member order, in number format or in which members
    // are written fails here. The item leaves out its unset linked account but does write isFixed
    // as false.
    EXPECT_EQ(ticket.toJson().dump(),
        R"({"storeName":"Súper","items":[{"title":"Leche","amount":28.5,"date":"2026-05-29","type":"Gasto","categoryName":"Comida","isFixed":false,"installments":3}],"documentType":"ticket"})");
    EXPECT_EQ(ParsedTicketResult::fromJson(ticket.toJson()).toJson(), ticket.toJson());

    ParsedStatementResult statement;
    // The empty fifth argument is the category and the last one the linked account, as the
    // expected text below shows.
    statement.items = { ParsedStatementItem(QStringLiteral("SPEI"), 100, day, TransactionType::income, std::nullopt, QStringLiteral("Nómina")) };
    statement.statementTotalAbonos = 100;
    EXPECT_EQ(statement.toJson().dump(),
        R"({"items":[{"title":"SPEI","amount":100.0,"date":"2026-05-29","type":"Ingreso","linkedAccountName":"Nómina"}],"statementTotalAbonos":100.0})");
    const ParsedStatementResult readBack = ParsedStatementResult::fromJson(statement.toJson());
    EXPECT_EQ(readBack.toJson(), statement.toJson());
    // A line read back is a new line: equality and hashing follow the id alone.
    EXPECT_NE(readBack.items.first(), statement.items.first());
    // A copy keeps the id, so it stays equal after its title changes. The hash must agree with
    // that equality, or a hashed container would lose the record.
    ParsedStatementItem same = readBack.items.first();
    same.title = QStringLiteral("otro");
    EXPECT_EQ(same, readBack.items.first());
    EXPECT_EQ(qHash(same), qHash(readBack.items.first()));
}

} // namespace

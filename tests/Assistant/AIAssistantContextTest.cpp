/*
 * Checks the records and guided types that pass between the assistant and its models. Account and
 * instalment records are built with awkward amounts, and what the constructor stored is compared
 * with exact doubles. The guided argument and output types are then taken through the stages they
 * meet in use: schema, decoding from JSON, writing back to JSON, and reading a reply that is still
 * incomplete. The tests share no state, and the two small builders only spare them long
 * constructor calls.
 */
#include <gtest/gtest.h>

#include "Assistant/AIContextData.h"
#include "Assistant/OnDevice/AssistantGuidedTypes.h"

namespace {

// One balance fills the balance, the initial balance and the amount spent in the period, and one
// debt fills both debt fields, so a single call exercises five rounded amounts. The limit, the two
// rates and the point value get 1234.567, whose third decimal shows whether anything rounded them.
AIAccountDTO accountWith(double balance, std::optional<double> debt = std::nullopt)
{
    return AIAccountDTO(QUuid::createUuid(), QStringLiteral("Oro"), QStringLiteral("Tarjeta de Crédito"), balance, balance,
        false, 1234.567, debt, 5, 25, debt, std::nullopt, std::nullopt, 1234.567, true, 1234.567, std::nullopt,
        std::nullopt, 1234.567, balance);
}

} // namespace

TEST(AssistantContextRecords, AccountAmountsRoundHalvesAwayFromZero)
{
    struct Case {
        double given;
        // The expected value is the double nearest to two decimals, so the exact comparisons below
        // hold without a tolerance. 0.125 has an exact binary form and is a true tie: it must give
        // 0.13, where rounding to even would give 0.12.
        double stored;
    };
    // 1.005 is just below 1.005 in binary, so it goes down.
    for (const Case c : { Case { 0.125, 0.13 }, Case { -0.125, -0.13 }, Case { 1.005, 1.0 }, Case { 2.5, 2.5 },
             Case { 1234.567, 1234.57 } }) {
        const AIAccountDTO a = accountWith(c.given, c.given);
        EXPECT_EQ(a.balance, c.stored) << c.given;
        EXPECT_EQ(a.initialBalance, c.stored) << c.given;
        EXPECT_EQ(a.currentPeriodSpent, c.stored) << c.given;
        EXPECT_EQ(a.debt, c.stored) << c.given;
        EXPECT_EQ(a.pagoExigible, c.stored) << c.given;
    }
    // Rates, the limit and the point value keep their full precision, since rounding is for money
    // amounts that are reported. An absent debt has to stay absent, and the last check shows that
    // a debt of 0.0 is a different thing from no debt.
    const AIAccountDTO a = accountWith(10);
    EXPECT_EQ(a.creditLimit, 1234.567);
    EXPECT_EQ(a.annualInterestRate, 1234.567);
    EXPECT_EQ(a.yieldRate, 1234.567);
    EXPECT_EQ(a.estimatedPointValueInCurrency, 1234.567);
    EXPECT_FALSE(a.debt.has_value());
    EXPECT_FALSE(a.futureInstallmentsDebt.has_value());
    EXPECT_EQ(accountWith(10, 0.0).debt, 0.0);
}

TEST(AssistantContextRecords, InstalmentsDerivePaidAndRemaining)
{
    struct Case {
        double monthly, total;
        qint64 current, count;
        // Empty means the record must work the amount out itself; a value means the caller already
        // knows it.
        std::optional<double> remaining, paid;
        double storedMonthly, storedPaid, storedRemaining;
    };
    // The paid amount is the rounded monthly amount times the current instalment, and the
    // remainder is the total less that: 1083.25 x 3 = 3249.75, and 12999 - 3249.75 = 9749.25. In
    // the second case 214.29 x 7 = 1500.03 exceeds 1500, so the derived remainder stops at 0. A
    // given remainder has no such floor, as the last case keeps -5.56.
    const Case cases[] = {
        { 1083.25, 12999, 3, 12, std::nullopt, std::nullopt, 1083.25, 3249.75, 9749.25 },
        // The rounded monthly amount pays slightly more than the total: nothing remains.
        { 1500.0 / 7, 1500, 7, 7, std::nullopt, std::nullopt, 214.29, 1500.03, 0 },
        { 100, 1200.004, 0, 12, std::nullopt, std::nullopt, 100, 0, 1200 },
        // Given amounts are taken (rounded), even when they disagree with the plan.
        { 100, 1200, 2, 12, -5.555, 777.777, 100, 777.78, -5.56 },
    };
    for (const Case& c : cases) {
        const AIInstallmentDTO i(QUuid::createUuid(), QStringLiteral("Pantalla"), c.monthly, c.total, c.current, c.count,
            c.remaining, c.paid, QStringLiteral("Oro"));
        EXPECT_EQ(i.monthlyAmount, c.storedMonthly) << c.monthly;
        EXPECT_EQ(i.paidAmount, c.storedPaid) << c.monthly;
        EXPECT_EQ(i.remainingAmount, c.storedRemaining) << c.monthly;
    }
}

namespace {

// The content carries no generation id, which the partial readings further down rely on to be
// given a fresh one.
GeneratedContent parsed(const char* json)
{
    return { OrderedJson::parse(json), std::nullopt };
}

} // namespace

TEST(AssistantGuidedTypes, SchemasListThePropertiesInOrderWithKindAndOptionality)
{
    const GenerationSchema output = Guided::schema<OrvikAssistantOutput>();
    const OrderedJson json = output.jsonSchema();
    // The comparison covers order as well as names, so moving a property in the type's list fails
    // here.
    EXPECT_EQ(json["required"], OrderedJson({ "responseMarkdown", "referencedTransactionTags", "referencedObjectiveTags" }));
    EXPECT_EQ(json["properties"]["referencedTransactionTags"]["type"], "array");
    EXPECT_EQ(json["properties"]["responseMarkdown"]["description"],
        "Respuesta en español, directa y clara en Markdown. Usa EXCLUSIVAMENTE los montos y sumas exactas entregadas por TALVEN.");

    const GenerationSchema search = Guided::schema<SearchTransactionsArguments>();
    QStringList names;
    for (const auto& p : search.properties) {
        names.append(p.name);
        // With every argument optional, the required list checked below has to be empty.
        EXPECT_TRUE(p.optional) << p.name.toStdString();
    }
    EXPECT_EQ(names, (QStringList { "query", "categoryName", "accountName", "type", "includeCashback" }));
    EXPECT_EQ(search.properties.last().kind, GenerationSchema::Kind::boolean);
    EXPECT_TRUE(search.jsonSchema()["required"].empty());
    const GenerationSchema month = Guided::schema<GetMonthlyBreakdownArguments>();
    EXPECT_EQ(month.jsonSchema()["properties"]["monthOffset"]["type"], "integer");
}

TEST(AssistantGuidedTypes, DecodingTable)
{
    struct Case {
        const char* json;
        // Empty means that decoding must succeed; otherwise the message must match to the letter.
        std::optional<QString> error;
    };
    // A missing list is an error although an empty one is accepted, and one number among the texts
    // spoils the whole list.
    const Case outputs[] = {
        { R"({"responseMarkdown":"Hola","referencedTransactionTags":["TX1"],"referencedObjectiveTags":[]})", std::nullopt },
        { R"({"responseMarkdown":"Hola","referencedTransactionTags":["TX1"]})",
            QStringLiteral("Missing required property \"referencedObjectiveTags\".") },
        { R"({"responseMarkdown":5,"referencedTransactionTags":[],"referencedObjectiveTags":[]})",
            QStringLiteral("Property \"responseMarkdown\" is not a text.") },
        { R"({"responseMarkdown":"x","referencedTransactionTags":["TX1",2],"referencedObjectiveTags":[]})",
            QStringLiteral("Property \"referencedTransactionTags\" is not a list of texts.") },
    };
    for (const Case& c : outputs) {
        const auto d = Guided::decode<OrvikAssistantOutput>(parsed(c.json));
        // Value and error exclude each other: a failed decoding yields no half-filled object.
        EXPECT_EQ(d.value.has_value(), !c.error) << c.json;
        EXPECT_EQ(d.error ? std::optional<QString>(d.error->message) : std::nullopt, c.error) << c.json;
    }

    // The offset is optional, so an empty object decodes. A number in quotes is not converted and
    // 1.5 is not cut to 1; both are refused.
    const Case months[] = {
        { R"({"monthOffset":-1})", std::nullopt },
        { R"({})", std::nullopt },
        { R"({"monthOffset":"-1"})", QStringLiteral("Property \"monthOffset\" is not a whole number.") },
        { R"({"monthOffset":1.5})", QStringLiteral("Property \"monthOffset\" is not a whole number.") },
    };
    for (const Case& c : months) {
        const auto d = Guided::decode<GetMonthlyBreakdownArguments>(parsed(c.json));
        EXPECT_EQ(d.error ? std::optional<QString>(d.error->message) : std::nullopt, c.error) << c.json;
    }
    EXPECT_EQ(Guided::decode<GetMonthlyBreakdownArguments>(parsed(R"({"monthOffset":-1})")).value->monthOffset, -1);

    // Missing is absent, not false; unknown names are ignored; a number is no truth value.
    auto search = Guided::decode<SearchTransactionsArguments>(parsed(R"({"query":"pizza","otro":1})"));
    ASSERT_TRUE(search.value);
    EXPECT_EQ(search.value->query, QStringLiteral("pizza"));
    EXPECT_FALSE(search.value->includeCashback.has_value());
    search = Guided::decode<SearchTransactionsArguments>(parsed(R"({"includeCashback":1})"));
    EXPECT_FALSE(search.value);
    EXPECT_EQ(search.error->domain, Guided::decodingErrorDomain());
}

TEST(AssistantGuidedTypes, ContentRoundTripsAndLeavesAbsentPropertiesOut)
{
    // Required properties are written even when they hold nothing, while unset optional ones leave
    // no key behind, not even a null.
    const OrvikAssistantOutput empty;
    EXPECT_EQ(Guided::content(empty).properties.dump(),
        R"({"responseMarkdown":"","referencedTransactionTags":[],"referencedObjectiveTags":[]})");
    EXPECT_EQ(Guided::content(SearchTransactionsArguments {}).properties.dump(), "{}");
    SearchTransactionsArguments onlyQuery;
    onlyQuery.query = QStringLiteral("uber");
    EXPECT_EQ(Guided::content(onlyQuery).properties.dump(), R"({"query":"uber"})");

    const OrvikAssistantOutput output { QStringLiteral("Gastaste **$5**"), { "TX1", "tx 9" }, { "OBJ1" } };
    EXPECT_EQ(Guided::decode<OrvikAssistantOutput>(Guided::content(output)).value, output);
    // The flag is set to false on purpose: it must survive the round trip as false and not be
    // dropped as if it were unset.
    SearchTransactionsArguments all { "a", "b", "c", "Gasto", false };
    EXPECT_EQ(Guided::decode<SearchTransactionsArguments>(Guided::content(all)).value, all);
    EXPECT_EQ(Guided::content(all).properties["includeCashback"], false);
    EXPECT_EQ(Guided::decode<GetAccountStatusArguments>(Guided::content(GetAccountStatusArguments { "Oro" })).value->accountName, "Oro");
    EXPECT_EQ(Guided::decode<GetObjectivesAndBudgetsArguments>(Guided::content(GetObjectivesAndBudgetsArguments {})).value,
        GetObjectivesAndBudgetsArguments {});
}

TEST(AssistantGuidedTypes, PartialFormsTakeWhatArrivedAndKeepTheGeneration)
{
    // A reply still missing required properties is a partial form, not an error.
    auto partial = Guided::decodePartial<OrvikAssistantOutput>(parsed(R"({"responseMarkdown":"Gast"})"));
    ASSERT_TRUE(partial.value);
    EXPECT_EQ(partial.value->value.responseMarkdown, QStringLiteral("Gast"));
    // One flag per property, in schema order. They tell a text that came empty from one that has
    // not come yet, which the value alone cannot show.
    EXPECT_EQ(partial.value->arrived, (QList<bool> { true, false, false }));
    EXPECT_FALSE(partial.value->id.isNull());

    // Without a generation of its own, each reading gets a new one; with one, it is kept.
    const auto other = Guided::decodePartial<OrvikAssistantOutput>(parsed("{}"));
    ASSERT_TRUE(other.value);
    // Two readings of unrelated content must not share an id, or they would pass for stages of the
    // same reply.
    EXPECT_NE(other.value->id, partial.value->id);
    EXPECT_EQ(other.value->arrived, (QList<bool> { false, false, false }));
    const QUuid generation = QUuid::createUuid();
    const auto kept = Guided::decodePartial<GetMonthlyBreakdownArguments>(
        GeneratedContent { OrderedJson::parse(R"({"monthOffset":-1})"), generation });
    ASSERT_TRUE(kept.value);
    EXPECT_EQ(kept.value->id, generation);
    EXPECT_EQ(kept.value->value.monthOffset, -1);

    // A present property of another kind fails, with the same error as the full form.
    const auto wrong = Guided::decodePartial<SearchTransactionsArguments>(parsed(R"({"query":"uber","includeCashback":"si"})"));
    EXPECT_FALSE(wrong.value);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->message, QStringLiteral("Property \"includeCashback\" is not a truth value."));
    // Checked while compiling, so the alias inside the type cannot drift away from the generic
    // partial form.
    static_assert(std::is_same_v<SearchTransactionsArguments::PartiallyGenerated, Guided::Partial<SearchTransactionsArguments>>);
}

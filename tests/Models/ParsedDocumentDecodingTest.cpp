/*
 * Exercises the strict reading of parsed tickets and statements, where a bad value ends the read
 * with a DecodingError. It covers the range of accepted dates, the kind and path each error
 * carries, and reading directly from bytes. The day decoder checked on its own in the first test
 * is the one handed to the ticket reader in the last.
 */
#include <gtest/gtest.h>

#include "Models/ParsedDocumentDecoding.h"
#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"
#include "Platform/DecodingError.h"
#include "Support/TestEnvironment.h"

// Read dates of parsed documents stay inside the plausible years.
TEST(ParsedDocumentDecoding, DayTextsOutsideThePlausibleYearsAreRefused)
{
    testing_support::PinnedClock clock;
    const JsonDateDecoder decode = parsed_document::dayDecoder();
    // The first two lie one day outside each end of the range; the others are well formed but far
    // away.
    for (const char* text : { "1899-12-31", "2201-01-01", "0001-01-01", "9999-12-31" }) {
        try {
            decode(OrderedJson(text));
            ADD_FAILURE() << "read " << text;
        } catch (const DecodingError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("1900 to 2200"))) << e.what();
        }
    }
    // Both ends of the range are accepted, and writing the decoded day gives back the same text.
    for (const char* text : { "1900-01-01", "2200-12-31", "2026-05-29" })
        EXPECT_EQ(parsed_document::dayText(decode(OrderedJson(text))), QString::fromLatin1(text));
}

// Parsed documents read through the lenient reader: a bad value is named by its path.
TEST(ParsedDocumentDecoding, ErrorsNameTheFirstBadValue)
{
    testing_support::PinnedClock clock;
    struct Case {
        const char* json;
        DecodingError::Kind kind;
        const char* path;
    };
    // The kind tells what went wrong: a missing key, a null where a value is required, a value of
    // another type, or the right type with unusable content. So a date given as 20260529 is a type
    // mismatch, while "29/05/2026" is corrupt data. Three thousand million is a whole number but
    // exceeds the 32-bit maximum of 2147483647. Array positions in paths start at zero.
    const QList<Case> cases = {
        { R"({"items":[]})", DecodingError::Kind::KeyNotFound, "storeName" },
        { R"({"storeName":null,"items":[]})", DecodingError::Kind::ValueNotFound, "storeName" },
        { R"({"storeName":"S","items":{}})", DecodingError::Kind::TypeMismatch, "items" },
        { R"({"storeName":"S","items":[{"title":"a","amount":1,"date":"2026-05-29"},{"title":"b","amount":1,"date":"2026-05-29","type":3}]})",
            DecodingError::Kind::TypeMismatch, "items[1].type" },
        { R"({"storeName":"S","items":[{"title":"a","amount":1,"date":"29/05/2026"}]})", DecodingError::Kind::DataCorrupted, "items[0].date" },
        { R"({"storeName":"S","items":[{"title":"a","amount":1,"date":20260529}]})", DecodingError::Kind::TypeMismatch, "items[0].date" },
        { R"({"storeName":"S","items":[{"title":"a","amount":"1","date":"2026-05-29"}]})", DecodingError::Kind::TypeMismatch, "items[0].amount" },
        { R"({"storeName":"S","items":[{"title":"a","amount":1,"date":"2026-05-29","installments":2.5}]})", DecodingError::Kind::DataCorrupted,
            "items[0].installments" },
        { R"({"storeName":"S","items":[{"title":"a","amount":1,"date":"2026-05-29","installments":3000000000}]})",
            DecodingError::Kind::DataCorrupted, "items[0].installments" },
        { R"({"storeName":"S","items":[{"amount":1,"date":"2026-05-29"}]})", DecodingError::Kind::KeyNotFound, "items[0].title" },
        { R"({"storeName":"S","items":[null]})", DecodingError::Kind::TypeMismatch, "items[0]" },
        { R"({"storeName":"S","items":[],"documentType":1})", DecodingError::Kind::TypeMismatch, "documentType" },
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped because only the exception matters; a decode that succeeds
            // reaches the failure below, and the loop goes on.
            ParsedTicketResult::fromJson(OrderedJson::parse(c.json));
            ADD_FAILURE() << "decoded " << c.json;
        } catch (const DecodingError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.json << " " << e.what();
            EXPECT_EQ(e.path(), QString::fromLatin1(c.path)) << c.json << " " << e.what();
        }
    }
    try {
        // The item is valid, so the text in the total is the only thing left to complain about.
        ParsedStatementResult::fromJson(OrderedJson::parse(R"({"items":[{"title":"a","amount":1,"date":"2026-05-29"}],"statementTotalAbonos":"x"})"));
        ADD_FAILURE() << "decoded a text total";
    } catch (const DecodingError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("typeMismatch at statementTotalAbonos: expected a number but found a string"));
    }
    // Straight from the bytes, a repeated key counts with its last value; unknown keys are skipped.
    std::optional<ParsedTicketResult> read;
    // The nested "items" inside "extra" must be skipped with its parent, or the number 1 would be
    // taken for the item list. "storeName" goes from A to B and the amount from 1 to 2.5.
    SyncJson::readDocument(QByteArray(R"({"storeName":"A","extra":{"items":1},"items":[{"title":"x","amount":1,"amount":2.5,"date":"2026-05-29"}],"storeName":"B"})"),
        [&](SyncJson::Reader& in) { read = ParsedTicketResult::read(in, parsed_document::dayDecoder()); });
    // Guards the dereference that follows, as the size check guards first().
    ASSERT_TRUE(read);
    const ParsedTicketResult& ticket = *read;
    EXPECT_EQ(ticket.storeName, QStringLiteral("B"));
    ASSERT_EQ(ticket.items.size(), 1);
    EXPECT_EQ(ticket.items.first().amount, 2.5);
}

#include <gtest/gtest.h>

#include "Models/DecodingError.h"
#include "Models/ParsedDocumentDecoding.h"
#include "Support/TestEnvironment.h"

// Read dates of parsed documents stay inside the plausible years.
TEST(ParsedDocumentDecoding, DayTextsOutsideThePlausibleYearsAreRefused)
{
    testing_support::PinnedClock clock;
    const JsonDateDecoder decode = parsed_document::dayDecoder();
    for (const char* text : { "1899-12-31", "2201-01-01", "0001-01-01", "9999-12-31" }) {
        try {
            decode(nlohmann::ordered_json(text));
            ADD_FAILURE() << "read " << text;
        } catch (const DecodingError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("1900 to 2200"))) << e.what();
        }
    }
    for (const char* text : { "1900-01-01", "2200-12-31", "2026-05-29" })
        EXPECT_EQ(parsed_document::dayText(decode(nlohmann::ordered_json(text))), QString::fromLatin1(text));
}

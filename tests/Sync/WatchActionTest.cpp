/*
 * Pins down how JSON commands become WatchAction values and back, and which DecodeError comes out
 * when a command is refused. Good input is decoded, encoded and decoded again, and the two JSON
 * dumps are compared. Bad input goes through one helper that turns the thrown error into a return
 * value, so its kind, detail and path can be checked with plain expectations. The last test fixes
 * the order of the checks: commands are counted before a payload is read.
 */
#include <gtest/gtest.h>

#include "Sync/WatchAction.h"

using SyncJson::DecodeError;

namespace {

// A complete transaction object with its own closing brace. Tests place it after `"_0":` and
// append `}}` to close the command and the outer object. The accented title and the half second in
// the date must survive decoding exactly.
const char* movement = R"({"id":"33333333-2222-3333-4444-555555555555","title":"Café","totalAmount":45.5,"date":787000000.5,"typeRaw":"Gasto",
    "isFixed":false,"installments":1,"hasReminders":false,"isConfirmedOccurrence":false,"isAutomated":false})";

// Only DecodeError is caught, so another exception type would end the test as a failure. If
// decoding succeeds, ADD_FAILURE marks the test failed and lets the function go on to return a
// value, which FAIL could not do in a non-void function.
DecodeError decodeFailure(const std::string& text)
{
    try {
        WatchAction::decode(QByteArray::fromStdString(text));
    } catch (const DecodeError& e) {
        return e;
    }
    ADD_FAILURE() << "decoded: " << text;
    return DecodeError(DecodeError::Kind::DataCorrupted, {}, {});
}

} // namespace

TEST(WatchAction, DecodesEachCommandAndRoundTrips)
{
    // The explicit QByteArray makes `+` join text; two plain character pointers could not be
    // added.
    const WatchAction add = WatchAction::decode(QByteArray(R"({"addTransaction":{"_0":)") + movement + "}}");
    EXPECT_EQ(add.kind, WatchAction::Kind::addTransaction);
    EXPECT_EQ(add.transaction.title, QStringLiteral("Café"));
    EXPECT_EQ(add.transaction.date, Date(787000000.5));

    // Arguments are keyed by position: the id is `_0`, the amount `_1`. The JSON integer 50 has to
    // compare equal to 50.0.
    const WatchAction progress = WatchAction::decode(R"({"addObjectiveProgress":{"_0":"77777777-2222-3333-4444-555555555555","_1":50}})");
    EXPECT_EQ(progress.kind, WatchAction::Kind::addObjectiveProgress);
    EXPECT_EQ(progress.amount, 50.0);

    const WatchAction del = WatchAction::decode(R"({"deleteTransaction":{"_0":"33333333-2222-3333-4444-555555555555"},"other":1})");
    EXPECT_EQ(del.kind, WatchAction::Kind::deleteTransaction) << "a member of another name does not count";

    // The edit command is built by its factory instead of parsed, so all four kinds are covered.
    // Comparing dumps checks whatever toJson writes without an expectation for each field.
    for (const WatchAction& a : { add, progress, del, WatchAction::editTransaction(add.transaction) }) {
        const WatchAction back = WatchAction::decode(a.encoded());
        EXPECT_EQ(back.kind, a.kind);
        EXPECT_EQ(back.toJson().dump(), a.toJson().dump());
    }
}

TEST(WatchAction, RejectsMalformedCommands)
{
    // No known command, a single unknown name and two known commands all give the same message,
    // because only known names are counted.
    EXPECT_EQ(decodeFailure("{}").detail(), "Invalid number of keys found, expected one.");
    EXPECT_EQ(decodeFailure(R"({"nothing":1})").detail(), "Invalid number of keys found, expected one.");
    EXPECT_EQ(decodeFailure(std::string(R"({"deleteTransaction":{"_0":"33333333-2222-3333-4444-555555555555"},"addTransaction":{"_0":)") + movement + "}}")
                  .detail(),
        "Invalid number of keys found, expected one.");
    // Each payload fault has its own kind: a missing `_1` is KeyNotFound, a string that is no UUID
    // is DataCorrupted, null is ValueNotFound, and text in place of a number is TypeMismatch.
    EXPECT_EQ(decodeFailure(R"({"addObjectiveProgress":{"_0":"77777777-2222-3333-4444-555555555555"}})").kind(), DecodeError::Kind::KeyNotFound);
    EXPECT_EQ(decodeFailure(R"({"deleteTransaction":{"_0":"nope"}})").kind(), DecodeError::Kind::DataCorrupted);
    EXPECT_EQ(decodeFailure(R"({"deleteTransaction":{"_0":null}})").kind(), DecodeError::Kind::ValueNotFound);
    EXPECT_EQ(decodeFailure(R"({"addObjectiveProgress":{"_0":"77777777-2222-3333-4444-555555555555","_1":"5"}})").kind(),
        DecodeError::Kind::TypeMismatch);
    // The id is present, so the title is the first thing missing. The path runs from the command
    // name through the argument key to the field.
    EXPECT_EQ(decodeFailure(R"({"editTransaction":{"_0":{"id":"33333333-2222-3333-4444-555555555555"}}})").path(), "editTransaction._0.title");
    EXPECT_EQ(decodeFailure(R"({"editTransaction":[1]})").kind(), DecodeError::Kind::TypeMismatch);
    EXPECT_EQ(decodeFailure("not json").kind(), DecodeError::Kind::DataCorrupted);
}

TEST(WatchAction, CountsTheCommandsBeforeReadingAny)
{
    // These are bare members without outer braces, so the cases can join them in either order.
    const std::string del = R"("deleteTransaction":{"_0":"33333333-2222-3333-4444-555555555555"})";
    const std::string badProgress = R"("addObjectiveProgress":{"_0":"nope"})";
    const std::string badEdit = R"("editTransaction":{"_0":{"id":"33333333-2222-3333-4444-555555555555"}})";
    struct Case {
        std::string text;
        QString detail;
    };
    // Every text names two known commands. Reading the first payload straight away would report
    // the bad UUID or the missing title instead of the count. In the last case null and 7 are
    // useless payloads, yet both names still count.
    const Case cases[] = {
        { "{" + badProgress + "," + del + "}", "Invalid number of keys found, expected one." },
        { "{" + badEdit + "," + del + "}", "Invalid number of keys found, expected one." },
        { "{" + del + "," + badProgress + "}", "Invalid number of keys found, expected one." },
        { "{" + badProgress + R"(,"other":1,)" + badEdit + "}", "Invalid number of keys found, expected one." },
        { R"({"addTransaction":null,"deleteTransaction":7})", "Invalid number of keys found, expected one." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DecodeError e = decodeFailure(c.text);
        EXPECT_EQ(e.kind(), DecodeError::Kind::TypeMismatch);
        EXPECT_EQ(e.detail(), c.detail);
        // The path is empty because the error belongs to the outermost object, not to a command
        // inside it.
        EXPECT_EQ(e.path(), "");
    }

    // One command named twice is one command: the later member is the one read.
    const WatchAction repeated = WatchAction::decode(QByteArray::fromStdString(
        R"({"deleteTransaction":{"_0":"nope"},"deleteTransaction":{"_0":"44444444-2222-3333-4444-555555555555"}})"));
    // The first payload, "nope", would throw if it were read.
    EXPECT_EQ(repeated.kind, WatchAction::Kind::deleteTransaction);
    EXPECT_EQ(repeated.id, QUuid(QStringLiteral("44444444-2222-3333-4444-555555555555")));
    // A lone bad payload still reports itself, at its own path.
    EXPECT_EQ(decodeFailure("{" + badEdit + R"(,"other":1})").path(), "editTransaction._0.title");
    // The text breaks off after the comma, so it fails as JSON although a known command was
    // already complete.
    EXPECT_EQ(decodeFailure("{" + del + ",").kind(), DecodeError::Kind::DataCorrupted);
}

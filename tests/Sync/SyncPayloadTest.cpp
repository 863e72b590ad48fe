/*
 * Exercises the JSON form of a finance payload from several sides: the compact and the backup
 * writer, the strict reader and the one that falls back to ISO dates, the low-level Reader, and
 * restoring into a store. Most tests start from the sample built by fullPayload(), change a few
 * fields and compare results through toJson(). Tests of bad input splice raw JSON together with
 * movementWith() and catch the error with failureOf(), so that its path and kind can be checked.
 * The store tests close a container and open its file again, which makes them see what was saved
 * and not what was in memory.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>
#include <functional>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Sync/SyncPayload.h"
#include "Sync/SyncPayloadStore.h"
#include "Sync/WatchAction.h"

using SyncJson::DateForm;
using SyncJson::DecodeError;
using SyncJson::Json;

namespace {

// QUuid::fromString gives a null identifier for malformed text instead of reporting it, so a
// mistyped literal shows up only as a failed comparison later on.
QUuid uuid(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// Returns the keys in the order the object iterates. The order checks need Json to keep keys as
// they were inserted; a type that sorts its keys would make them fail.
QStringList keysOf(const Json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// A payload with every record type and every optional field filled, with dates that need
// all 53 bits.
SyncPayload fullPayload()
{
    // The values here are tied to the fixture backup-every-field.json, which must decode to
    // exactly this payload, and to checks that name single fields, such as the second progress
    // entry being 23.45. A change here has to be carried to both.
    SyncPayload p;
    AccountDTO a;
    a.id = uuid("11111111-2222-3333-4444-555555555555");
    a.name = QStringLiteral("Tarjeta Oro ñ");
    a.typeRaw = QStringLiteral("Tarjeta de Crédito");
    a.initialBalance = -250.75;
    a.creditLimit = 50000;
    a.statementDay = 20;
    a.paymentDay = 10;
    a.annualInterestRate = 45.5;
    a.colorHex = QStringLiteral("#FF9F0A");
    a.icon = QStringLiteral("creditcard.fill");
    a.isDefault = true;
    a.isHidden = true;
    a.currencyCode = QStringLiteral("USD");
    a.loanTotalAmount = 120000.5;
    a.loanMonths = 36;
    // Dates count seconds from 2001-01-01 UTC. 757382400 is 8766 days, which is the start of 2025,
    // and the fraction uses up the remaining bits of the double.
    a.loanStartDate = Date(757382400.123456789);
    a.yieldEnabled = true;
    a.yieldRate = 10.25;
    a.yieldMaxAmount = 25000;
    a.yieldFrequencyRaw = QStringLiteral("Mensual");
    // A negative value with a fraction stands for a moment before the reference date: 365 days and
    // half a second before it is 2000-01-01T23:59:59.5Z.
    a.lastYieldCalculationDate = Date(-31536000.5);
    a.rewardUnitTypeRaw = QStringLiteral("Puntos");
    a.rewardUnitName = QStringLiteral("Puntos Oro");
    a.estimatedPointValueInCurrency = 0.1;
    a.hasCashbackEnabled = false;
    a.cashbackPercentage = 1.5;
    // No account in the payload has this identifier. Its letters also serve the key test, which
    // expects identifiers written in upper case although this one is given in lower case.
    a.cashbackDestinationAccountId = uuid("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
    a.notifyStatementAndPayment = true;
    p.accounts = { a };

    p.categories = { CategoryDTO { uuid("22222222-2222-3333-4444-555555555555"), QStringLiteral("Comida"), QStringLiteral("Gasto"),
        QStringLiteral("#FF3B30"), QStringLiteral("🍔") } };

    TransactionDTO t;
    t.id = uuid("33333333-2222-3333-4444-555555555555");
    t.title = QStringLiteral("Laptop 3/12");
    t.totalAmount = 1234.565;
    // Doubles of this size lie about 1.2e-7 apart, so this literal becomes the very next double
    // after 788918400. A writer that drops the last bit would return the whole number, and the
    // round-trip test would notice.
    t.date = Date(788918400.0000001);
    t.scheduledDate = Date(788918401.5);
    t.typeRaw = QStringLiteral("Gasto");
    t.categoryId = p.categories[0].id;
    t.accountId = a.id;
    // The sample has a single account, so the movement names it as source and as destination; both
    // links then have a record to point to.
    t.destinationAccountId = a.id;
    t.originalAmount = 60;
    t.originalCurrency = QStringLiteral("USD");
    t.exchangeRateUsed = 17.123456789;
    t.fxFee = 2.5;
    t.destinationAmount = 1000;
    t.isFixed = true;
    t.installments = 12;
    t.hasReminders = true;
    t.recurrenceFrequencyRaw = QStringLiteral("custom_3_week");
    t.endDate = Date(800000000);
    t.isActive = true;
    t.isCompleted = false;
    t.hiddenDates = QStringList { QStringLiteral("2026-01-15"), QStringLiteral("2026-02-15") };
    t.parentTransactionID = uuid("44444444-2222-3333-4444-555555555555");
    t.advancedPaymentsTotal = 250;
    t.ticketID = uuid("55555555-2222-3333-4444-555555555555");
    t.ticketStoreName = QStringLiteral("Tienda");
    t.isConfirmedOccurrence = true;
    t.countImmediately = true;
    t.isAutomated = true;
    t.linkedCashbackTransactionId = uuid("66666666-2222-3333-4444-555555555555");
    t.generatesCashback = false;
    t.requiresManualConfirmation = true;
    t.currencyCode = QStringLiteral("MXN");
    p.transactions = { t };

    ObjectiveDTO o;
    o.id = uuid("77777777-2222-3333-4444-555555555555");
    o.title = QStringLiteral("Viaje");
    o.targetAmount = 10000;
    o.currentAmount = 123.45;
    o.icon = QStringLiteral("airplane");
    o.colorHex = QStringLiteral("#007AFF");
    o.creationDate = Date(700000000.25);
    o.deadline = Date(900000000);
    o.currencyCode = QStringLiteral("EUR");
    // The two entries add up to the objective's currentAmount: 100 + 23.45 = 123.45. Their order
    // matters to tests that address them by index.
    o.entries = QList<ObjectiveProgressEntryDTO> { { uuid("88888888-2222-3333-4444-555555555555"), 100, Date(700000001) },
        { uuid("99999999-2222-3333-4444-555555555555"), 23.45, Date(700000002) } };
    p.objectives = { o };

    p.budgets = { BudgetDTO { uuid("aaaaaaaa-2222-3333-4444-555555555555"), 3000, p.categories[0].id, QStringLiteral("#5856D6"),
        QStringLiteral("cart") } };

    VariableExpenseDTO v;
    v.id = uuid("bbbbbbbb-2222-3333-4444-555555555555");
    v.name = QStringLiteral("Luz");
    v.estimatedMonthlyAmount = 450.5;
    v.categoryId = p.categories[0].id;
    v.accountId = a.id;
    v.colorHex = QStringLiteral("#FF9F0A");
    v.icon = QStringLiteral("bolt");
    v.startDate = Date(760000000);
    v.endDate = Date(860000000);
    v.recurrenceFrequencyRaw = QStringLiteral("Bimestral");
    v.hasReminders = true;
    v.requiresManualConfirmation = false;
    // Set but empty, which is not the same as unset: it has to be written as an empty array and
    // come back as a list holding nothing.
    v.hiddenMonths = QStringList {};
    v.movementTypeRaw = QStringLiteral("Gasto");
    p.variableExpenses = { v };

    AIChatSessionDTO s;
    s.id = uuid("cccccccc-2222-3333-4444-555555555555");
    s.title = QStringLiteral("Charla");
    s.createdAt = Date(1);
    s.updatedAt = Date(2);
    s.lastContextHash = QString(64, QLatin1Char('a'));
    s.messages = { AIChatMessageDTO { uuid("dddddddd-2222-3333-4444-555555555555"), QStringLiteral("hola"), true, Date(3), false, true,
        QStringLiteral("a|||b"), false, QStringLiteral("modelo") } };
    p.chatSessions = QList<AIChatSessionDTO> { s };
    p.appThemeColor = QStringLiteral("#34C759");
    p.baseCurrencyCode = QStringLiteral("MXN");
    p.timestamp = Date(787000000.987654321);
    return p;
}

// Field-by-field comparison through the compact writer: both sides in one canonical form.
void expectSame(const SyncPayload& a, const SyncPayload& b) { EXPECT_EQ(a.toJson().dump(), b.toJson().dump()); }

Json parsed(const char* text) { return Json::parse(text); }

// The macro must expand to a string literal, because it is joined with the slash at compile time.
// A file that can't be opened records a failure without stopping the test, and the caller gets
// empty bytes.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(COFRELO_TEST_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

} // namespace

// Output of both writers goes through decodeBackup(), so compact and indented text must be
// readable by the same reader. The numbers are written as seconds, which the reader tries before
// ISO texts.
TEST(SyncPayload, RoundTripsEveryRecordThroughBothWriters)
{
    const SyncPayload original = fullPayload();
    for (const QByteArray& bytes : { original.encodedCompact(), original.encodedForBackup() }) {
        const SyncPayload back = SyncPayload::decodeBackup(bytes);
        expectSame(original, back);
        // Dates exact to the bit.
        EXPECT_EQ(back.transactions[0].date.timeIntervalSinceReferenceDate(), 788918400.0000001);
        // These compare doubles with == on purpose. The text form must carry enough digits to give
        // back the same double, and a tolerance would hide a lost bit.
        EXPECT_EQ(back.accounts[0].loanStartDate->timeIntervalSinceReferenceDate(), 757382400.123456789);
        EXPECT_EQ(back.timestamp->timeIntervalSinceReferenceDate(), 787000000.987654321);
        // The assertion has to come before the next line, which dereferences the optional.
        ASSERT_TRUE(back.variableExpenses[0].hiddenMonths.has_value());
        EXPECT_TRUE(back.variableExpenses[0].hiddenMonths->isEmpty());
        EXPECT_EQ(back.objectives[0].entries->size(), 2);
        EXPECT_EQ(back.objectives[0].entries->at(1).amount, 23.45);
    }
}

// Files written by an earlier version of the writers read back and write out byte for byte.
TEST(SyncPayload, FixtureDocumentsRewriteByteForByte)
{
    // Two properties are checked: the text survives a read and a write unchanged, and its content
    // is the sample. The first alone would also pass for a fixture that had fallen behind the
    // sample.
    const QByteArray backup = fixture("backup-every-field.json");
    const SyncPayload fromBackup = SyncPayload::decodeBackup(backup);
    EXPECT_EQ(fromBackup.encodedForBackup(), backup);
    expectSame(fromBackup, fullPayload());

    // The snapshot takes the other pair of functions, the strict decode() and the compact writer,
    // so both written forms are pinned by a stored file.
    const QByteArray snapshot = fixture("snapshot-every-field.json");
    EXPECT_EQ(SyncPayload::decode(snapshot).encodedCompact(), snapshot);
}

TEST(SyncPayload, WritesTheDeclaredKeysInOrderAndSortsThemForBackups)
{
    SyncPayload p = fullPayload();
    const Json doc = Json::parse(p.encodedCompact().toStdString());
    EXPECT_EQ(keysOf(doc),
        QStringList({ "accounts", "categories", "transactions", "objectives", "budgets", "variableExpenses", "chatSessions", "appThemeColor",
            "baseCurrencyCode", "timestamp" }));
    // 28 and 33 are the numbers of fields fullPayload() sets on an account and on a movement. A
    // new optional field has to be set there and the number raised here, or the new key goes
    // unchecked.
    EXPECT_EQ(keysOf(doc["accounts"][0]).size(), 28);
    EXPECT_EQ(keysOf(doc["transactions"][0]).size(), 33);
    EXPECT_EQ(keysOf(doc["transactions"][0]).first(), "id");
    EXPECT_EQ(keysOf(doc["transactions"][0]).last(), "currencyCode");
    EXPECT_EQ(QString::fromStdString(doc["accounts"][0]["id"].get<std::string>()), "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(QString::fromStdString(doc["accounts"][0]["cashbackDestinationAccountId"].get<std::string>()),
        "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
    // The timestamp must be a JSON number. An ISO text in its place would be refused by the strict
    // reader.
    EXPECT_TRUE(doc["timestamp"].is_number_float());

    // Backup: no chat, theme or currency in what the app writes; keys ascending everywhere.
    p.chatSessions.reset();
    p.appThemeColor.reset();
    p.baseCurrencyCode.reset();
    const QByteArray backup = p.encodedForBackup();
    EXPECT_TRUE(backup.contains("\n  \"accounts\""));
    // nlohmann::json sorts keys by itself, so this tree can only tell whether a key is present.
    // The order in the written text is read through Json below, which keeps it.
    const nlohmann::json sorted = nlohmann::json::parse(backup.toStdString());
    std::vector<std::string> top;
    const Json ordered = Json::parse(backup.toStdString());
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        top.push_back(it.key());
    EXPECT_EQ(top, (std::vector<std::string> { "accounts", "budgets", "categories", "objectives", "timestamp", "transactions", "variableExpenses" }));
    std::vector<std::string> accountKeys;
    for (auto it = ordered["accounts"][0].begin(); it != ordered["accounts"][0].end(); ++it)
        accountKeys.push_back(it.key());
    EXPECT_TRUE(std::is_sorted(accountKeys.begin(), accountKeys.end()));
    EXPECT_FALSE(sorted.contains("chatSessions"));
}

// Optionals that were never set must leave no key behind, not a null. The lists pin both which
// keys are required and the order they are written in.
TEST(SyncPayload, MinimalRecordsWriteOnlyTheirRequiredKeys)
{
    AccountDTO a;
    a.id = QUuid::createUuid();
    // currencyCode is in this list although the test never sets it. Reading is different: a
    // document without that key leaves the field unset, as the lenient reading test checks.
    EXPECT_EQ(keysOf(a.toJson()),
        QStringList({ "id", "name", "typeRaw", "initialBalance", "colorHex", "icon", "isDefault", "isHidden", "currencyCode", "yieldEnabled",
            "notifyStatementAndPayment" }));
    TransactionDTO t;
    t.id = QUuid::createUuid();
    EXPECT_EQ(keysOf(t.toJson()),
        QStringList({ "id", "title", "totalAmount", "date", "typeRaw", "isFixed", "installments", "hasReminders", "isConfirmedOccurrence",
            "isAutomated" }));
    // An optional list has two empty states that must stay apart: unset writes no key, set and
    // empty writes []. The same is checked for an objective's entries below.
    t.hiddenDates = QStringList();
    EXPECT_TRUE(t.toJson()["hiddenDates"].is_array());
    ObjectiveDTO o;
    EXPECT_FALSE(o.toJson().contains("entries"));
    o.entries = QList<ObjectiveProgressEntryDTO>();
    EXPECT_TRUE(o.toJson()["entries"].is_array());
    BudgetDTO b;
    EXPECT_EQ(keysOf(b.toJson()), QStringList({ "id", "monthlyLimit", "colorHex", "icon" }));
}

// Covers input that is unusual but acceptable: null for an optional, a missing optional key, whole
// numbers where a double is stored, 3.0 for an integer, a type text outside the usual ones, and
// unknown keys holding arrays or objects.
TEST(SyncPayload, ReadsOptionalsLenientlyAndIgnoresUnknownKeys)
{
    const SyncPayload p = SyncPayload::decode(R"({
        "accounts": [{"id":"11111111-2222-3333-4444-55555555555a","name":"A","typeRaw":"Otra cosa","initialBalance":-250,
                      "colorHex":"#000000","icon":"x","isDefault":false,"statementDay":15,"paymentDay":null,"extra":[1,2]}],
        "categories": [], "objectives": [], "budgets": [], "variableExpenses": [],
        "transactions": [{"id":"33333333-2222-3333-4444-555555555555","title":"t","totalAmount":100,"date":0,"typeRaw":"Gasto",
                          "isFixed":false,"installments":3.0,"hasReminders":false,"isConfirmedOccurrence":false,"isAutomated":false,
                          "ticketID":null,"importHash":"abc"}],
        "chatSessions": null, "somethingElse": {"a": 1}
    })");
    ASSERT_EQ(p.accounts.size(), 1);
    // The document has the last digit as a lower-case a and this literal has it in upper case.
    // They compare equal because identifiers are compared by value, not as text.
    EXPECT_EQ(p.accounts[0].id, QUuid::fromString(QLatin1String("11111111-2222-3333-4444-55555555555A")));
    EXPECT_EQ(p.accounts[0].statementDay, 15);
    EXPECT_FALSE(p.accounts[0].paymentDay);
    EXPECT_FALSE(p.accounts[0].currencyCode) << "no default is put in place of a missing key";
    EXPECT_FALSE(p.accounts[0].isHidden);
    EXPECT_EQ(p.accounts[0].initialBalance, -250.0);
    EXPECT_EQ(p.transactions[0].installments, 3);
    EXPECT_EQ(p.transactions[0].totalAmount, 100.0);
    EXPECT_EQ(p.transactions[0].date, Date(0));
    EXPECT_FALSE(p.transactions[0].ticketID);
    EXPECT_FALSE(p.chatSessions);
    EXPECT_FALSE(p.timestamp);
}

TEST(SyncPayload, MalformedDocumentsFailWithThePathOfTheBadValue)
{
    const char* base = R"({"accounts":[],"categories":[],"transactions":[],"objectives":[],"budgets":[],"variableExpenses":[]})";
    // Shows that the base document is valid before the cases start, so that each failure below
    // comes from the one thing its case changes.
    ASSERT_NO_THROW(SyncPayload::decode(base));

    struct Case {
        const char* name;
        std::string document;
        DecodeError::Kind kind;
        const char* path;
    };
    // The closing brace is left off so that withTx() can add members. When the extra text repeats
    // a key, as with installments, the object holds it twice, and the reader has to look at the
    // second one to find the bad value.
    const std::string tx = R"({"id":"33333333-2222-3333-4444-555555555555","title":"t","totalAmount":1,"date":1,"typeRaw":"Gasto","isFixed":false,"installments":1,"hasReminders":false,"isConfirmedOccurrence":false,"isAutomated":false)";
    auto withTx = [&](const std::string& extra) {
        return std::string(R"({"accounts":[],"categories":[],"objectives":[],"budgets":[],"variableExpenses":[],"transactions":[)") + tx
            + extra + "}]}";
    };
    // An empty path means that the fault concerns the document as a whole, either its top-level
    // type or its syntax. The truncated case keeps 40 characters of the base, which ends inside
    // the key of the transactions list.
    const std::vector<Case> cases = {
        { "not an object", "[1,2]", DecodeError::Kind::TypeMismatch, "" },
        { "missing list", R"({"accounts":[],"categories":[],"transactions":[],"objectives":[],"budgets":[]})", DecodeError::Kind::KeyNotFound,
            "variableExpenses" },
        { "null list", R"({"accounts":null,"categories":[],"transactions":[],"objectives":[],"budgets":[],"variableExpenses":[]})",
            DecodeError::Kind::ValueNotFound, "accounts" },
        { "fractional integer", withTx(R"(,"installments":2.5)"), DecodeError::Kind::DataCorrupted, "transactions[0].installments" },
        { "boolean as number", withTx(R"(,"isActive":1)"), DecodeError::Kind::TypeMismatch, "transactions[0].isActive" },
        { "empty identifier", withTx(R"(,"ticketID":"")"), DecodeError::Kind::DataCorrupted, "transactions[0].ticketID" },
        { "short identifier", withTx(R"(,"parentTransactionID":"33333333-2222-3333-4444-55555555555")"), DecodeError::Kind::DataCorrupted,
            "transactions[0].parentTransactionID" },
        { "hidden dates not texts", withTx(R"(,"hiddenDates":[1])"), DecodeError::Kind::TypeMismatch, "transactions[0].hiddenDates[0]" },
        { "text date", withTx(R"(,"endDate":"2024-01-01T00:00:00Z")"), DecodeError::Kind::TypeMismatch, "transactions[0].endDate" },
        { "chat message without isSystem",
            R"({"accounts":[],"categories":[],"transactions":[],"objectives":[],"budgets":[],"variableExpenses":[],"chatSessions":[{"id":"33333333-2222-3333-4444-555555555555","title":"c","createdAt":0,"updatedAt":0,"messages":[{"id":"33333333-2222-3333-4444-555555555555","text":"x","isUser":true,"date":0}]}]})",
            DecodeError::Kind::KeyNotFound, "chatSessions[0].messages[0].isSystem" },
        { "truncated", std::string(base).substr(0, 40), DecodeError::Kind::DataCorrupted, "" },
        { "not json", "garbage", DecodeError::Kind::DataCorrupted, "" },
    };
    for (const Case& c : cases) {
        // ADD_FAILURE only records the problem, so a document that reads without error doesn't
        // stop the remaining cases. An exception of another type isn't caught here and fails the
        // test.
        try {
            SyncPayload::decode(QByteArray::fromStdString(c.document));
            ADD_FAILURE() << c.name << ": read without error";
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.path(), QString::fromLatin1(c.path)) << c.name << ": " << e.what();
            EXPECT_EQ(e.kind(), c.kind) << c.name << ": " << e.what();
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(SyncPayload, DateReaderTable)
{
    struct Case {
        const char* json;
        DateForm form;
        std::optional<double> expected;
    };
    // Expected values are written as Unix seconds less Date::unixOffset, which turns them into
    // seconds from 2001. A zone offset is taken off to reach UTC: 10:00 at +01:00 is 09:00Z, so
    // 1709287200 becomes 1709283600, while -06:00 adds 21600 and gives 1709308800.
    const std::vector<Case> cases = {
        { "0", DateForm::Seconds, 0.0 },
        { "-86400.5", DateForm::Seconds, -86400.5 },
        { "757382400", DateForm::Seconds, 757382400.0 },
        { "1.0e9", DateForm::Seconds, 1e9 },
        { R"("2001-01-01T00:00:00Z")", DateForm::Iso8601, 0.0 },
        { R"("2024-03-01T10:00:00Z")", DateForm::Iso8601, 1709287200.0 - Date::unixOffset },
        { R"("2024-03-01T10:00:00+01:00")", DateForm::Iso8601, 1709283600.0 - Date::unixOffset },
        { R"("2024-03-01T10:00:00-06:00")", DateForm::Iso8601, 1709308800.0 - Date::unixOffset },
        { R"("2000-02-29T23:59:59Z")", DateForm::Iso8601, 951868799.0 - Date::unixOffset },
        { R"("1969-12-31T23:59:59Z")", DateForm::Iso8601, -1.0 - Date::unixOffset },
        // Junk.
        { R"("2024-03-01T10:00:00.5Z")", DateForm::Iso8601, std::nullopt },
        { R"("2024-03-01 10:00:00Z")", DateForm::Iso8601, std::nullopt },
        { R"("2024-03-01T10:00:00")", DateForm::Iso8601, std::nullopt },
        { R"("2023-02-29T10:00:00Z")", DateForm::Iso8601, std::nullopt },
        { R"("2024-13-01T10:00:00Z")", DateForm::Iso8601, std::nullopt },
        { R"("2024-03-01T24:00:00Z")", DateForm::Iso8601, std::nullopt },
        { R"("yesterday")", DateForm::Iso8601, std::nullopt },
        { "757382400", DateForm::Iso8601, std::nullopt },
        { R"("757382400")", DateForm::Seconds, std::nullopt },
        { "true", DateForm::Seconds, std::nullopt },
        { "null", DateForm::Seconds, std::nullopt },
    };
    for (const Case& c : cases) {
        const Json value = parsed(c.json);
        // The two forms don't mix: a number is refused when ISO text is asked for, and a text is
        // refused when seconds are asked for, even if it holds digits only.
        if (c.expected) {
            EXPECT_EQ(SyncJson::readDate(value, "d", c.form).timeIntervalSinceReferenceDate(), *c.expected) << c.json;
        } else {
            EXPECT_THROW(SyncJson::readDate(value, "d", c.form), DecodeError) << c.json;
        }
    }
    EXPECT_EQ(SyncJson::iso8601Text(Date(0)), "2001-01-01T00:00:00Z");
    // Seconds are cut toward the past; years outside 0-9999 keep their own width.
    EXPECT_EQ(SyncJson::iso8601Text(Date(787000000.75)), "2025-12-09T19:06:40Z");
    // Shows why the fraction must be cut downward and not toward zero: -0.5 lies in the last
    // second of 2000, while cutting toward zero would give 2001-01-01T00:00:00Z.
    EXPECT_EQ(SyncJson::iso8601Text(Date(-0.5)), "2000-12-31T23:59:59Z");
    EXPECT_EQ(SyncJson::iso8601Text(Date::fromTimeIntervalSince1970(253402300799)), "9999-12-31T23:59:59Z");
    // One second after the last moment of year 9999 the year takes five digits; it must not be cut
    // to four or wrap around.
    EXPECT_EQ(SyncJson::iso8601Text(Date::fromTimeIntervalSince1970(253402300800)), "10000-01-01T00:00:00Z");
    EXPECT_EQ(SyncJson::iso8601Text(Date::fromTimeIntervalSince1970(-62135596800)), "0001-01-01T00:00:00Z");
    // The way through text and back is exact only for whole seconds, since the ISO text has no
    // fraction. The value tested here has none.
    EXPECT_EQ(SyncJson::parseIso8601(SyncJson::iso8601Text(Date(-123456789))), Date(-123456789));
}

// The internet form of a date: seconds, then Z or an offset with or without its colon; one line
// break may end the text, and anything else off the form, or a field out of range, reads as none.
TEST(SyncPayload, IsoDateTextTable)
{
    struct Case {
        const char* text;
        std::optional<double> unix;
    };
    // A positive offset means local time is ahead of UTC, so it is subtracted: +02:30 is 9000
    // seconds and comes off, while -0130 adds 5400. The row with full-width digits guards against
    // a Unicode digit test, which would accept them where only ASCII digits may pass.
    const Case cases[] = {
        { "2021-03-04T05:06:07Z", 1614834367 },
        { "2021-03-04T05:06:07Z\n", 1614834367 },
        { "2021-03-04T05:06:07+02:30", 1614834367 - 9000 },
        { "2021-03-04T05:06:07-0130", 1614834367 + 5400 },
        { "2024-02-29T23:59:59Z", 1709251199 },
        { "0000-01-01T00:00:00Z", -62167219200 },
        { "2023-02-29T00:00:00Z", std::nullopt },
        { "2021-13-01T00:00:00Z", std::nullopt },
        { "2021-00-01T00:00:00Z", std::nullopt },
        { "2021-03-04T24:00:00Z", std::nullopt },
        { "2021-03-04T05:60:00Z", std::nullopt },
        { "2021-03-04T05:06:60Z", std::nullopt },
        { "2021-03-04T05:06:07+24:00", std::nullopt },
        { "2021-03-04T05:06:07+02:60", std::nullopt },
        { "2021-03-04T05:06:07", std::nullopt },
        { "2021-03-04 05:06:07Z", std::nullopt },
        { "2021-03-04T05:06:07z", std::nullopt },
        { "2021-03-04T05:06:07.5Z", std::nullopt },
        { "2021-03-04T05:06:07Z ", std::nullopt },
        { " 2021-03-04T05:06:07Z", std::nullopt },
        { "2021-03-04T05:06:07Z\n\n", std::nullopt },
        { "2021-03-04T05:06:07+02:3", std::nullopt },
        { "2021-03-04T05:06:07+2:30", std::nullopt },
        { "2021-03-04T05:06:07+02-30", std::nullopt },
        { "2021-3-04T05:06:07Z", std::nullopt },
        { "20a1-03-04T05:06:07Z", std::nullopt },
        { "２０２１-03-04T05:06:07Z", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases) {
        const std::optional<Date> read = SyncJson::parseIso8601(QString::fromUtf8(c.text));
        // This has to be an assertion that stops the test: if the text read but no value was
        // expected, the check below would dereference an empty optional.
        ASSERT_EQ(read.has_value(), c.unix.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(read->timeIntervalSince1970(), *c.unix) << c.text;
        }
    }
}

// The date form is chosen for a document as a whole. decodeBackup() first reads dates as seconds
// and, when that fails, reads the document again with ISO texts, whereas decode() makes no second
// attempt.
TEST(SyncPayload, BackupReaderFallsBackToIsoDatesForTheWholeDocument)
{
    const char* iso = R"({"accounts":[],"categories":[],"objectives":[{"id":"77777777-2222-3333-4444-555555555555","title":"o","targetAmount":1,
        "currentAmount":0,"icon":"i","colorHex":"#000000","creationDate":"2024-03-01T10:00:00Z","entries":[]}],"budgets":[],"variableExpenses":[],
        "transactions":[],"timestamp":"2025-01-01T00:00:00Z"})";
    const SyncPayload p = SyncPayload::decodeBackup(iso);
    EXPECT_EQ(p.objectives[0].creationDate, Date::fromTimeIntervalSince1970(1709287200));
    EXPECT_EQ(*p.timestamp, Date::fromTimeIntervalSince1970(1735689600));
    EXPECT_THROW(SyncPayload::decode(iso), DecodeError) << "the strict reader takes numbers only";

    // Mixed forms fail both attempts; the error is the second attempt's.
    const char* mixed = R"({"accounts":[],"categories":[],"objectives":[],"budgets":[],"variableExpenses":[],"transactions":[],
        "timestamp":"2025-01-01T00:00:00Z","chatSessions":[{"id":"77777777-2222-3333-4444-555555555555","title":"c","createdAt":5,
        "updatedAt":"2025-01-01T00:00:00Z","messages":[]}]})";
    try {
        SyncPayload::decodeBackup(mixed);
        ADD_FAILURE() << "mixed dates read";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.path(), "chatSessions[0].createdAt");
    }
}

// The backup is written from the records as their tree prints with its keys sorted: every
// record kind, empty and absent lists, a record with no member, texts that need escapes and
// numbers at the edges of their written form, whatever the size of the pieces handed on.
TEST(SyncPayload, TheBackupIsWrittenAsItsSortedTreePrints)
{
    SyncPayload p = fullPayload();
    // The texts cover the short escapes, a slash, control characters, the delete character, the
    // line separator U+2028, characters outside ASCII, a byte order mark inside a text, and a null
    // QString.
    const QString texts[] = { QStringLiteral("\"\\/\b\f\n\r\t"), QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F) + QChar(0x2028),
        QStringLiteral("ñ 🍔 ✈ \uFEFF"), QString() };
    // These include negative zero, the smallest and the largest double, and powers of ten of very
    // different size, where a number printer has to choose between plain and exponent notation.
    const double numbers[] = { 0.0, -0.0, 0.1, 1e-7, 1e21, 1e15, 123456789012345678.0, 5e-324, 1.7976931348623157e308, -1234.565, 100.0,
        0.30000000000000004 };
    const TransactionDTO model = p.transactions[0];
    for (int i = 0; i < int(std::size(numbers)); ++i) {
        TransactionDTO t = model;
        t.id = QUuid::createUuid();
        t.title = texts[i % std::size(texts)];
        t.totalAmount = numbers[i];
        // Dividing by 1e300 keeps dates small even for the largest amount: 1.7976931348623157e308
        // becomes about 1.8e8 seconds. The other amounts give zero or a tiny fraction, which tests
        // dates with large negative exponents.
        t.date = Date(numbers[i] / 1e300);
        t.installments = i * 100000;
        // Runs through the three states of the list: absent for i = 0, 3, 6, 9, empty for 1, 4, 7,
        // 10, and one text for the rest, where i % 2 alternates between the first two sample
        // texts.
        t.hiddenDates = i % 3 == 0 ? std::optional<QStringList>() : i % 3 == 1 ? QStringList() : QStringList { texts[i % 2] };
        t.fxFee.reset();
        p.transactions.append(t);
    }
    p.objectives[0].entries = QList<ObjectiveProgressEntryDTO>();
    p.backupPeriod = QStringLiteral("month");
    // Builds the reference independently of the backup writer: the compact document is parsed into
    // nlohmann::json, which sorts its keys, and printed with an indent of two and a final line
    // break.
    const auto treePrint = [](const SyncPayload& payload) {
        return nlohmann::json::parse(payload.toJson().dump()).dump(2) + '\n';
    };
    const std::string expected = treePrint(p);
    EXPECT_EQ(p.encodedForBackup().toStdString(), expected);
    // The piece size may only change how the text is cut up, not the text. The callback appends
    // each view to a string at once, so nothing depends on the view staying valid after the call.
    for (const std::size_t pieceBytes : { std::size_t(1), std::size_t(7), std::size_t(4096) }) {
        std::string written;
        SyncJson::PrettyWriter out([&](std::string_view piece) { written += piece; }, pieceBytes);
        out.document(p);
        EXPECT_EQ(written, expected) << pieceBytes;
    }
    EXPECT_EQ(SyncPayload().encodedForBackup().toStdString(), treePrint(SyncPayload()));
}

// JSON has no notation for NaN or infinity, so the writers must throw and not put out a null or a
// broken number. The compact writer is tried with the first and the backup writer with the second.
TEST(SyncPayload, NonFiniteNumbersFailTheWholeEncoding)
{
    SyncPayload p = fullPayload();
    p.transactions[0].fxFee = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(p.encodedCompact(), SyncJson::EncodeError);
    // Removes the NaN before the next check; left in place, it could be reported instead of the
    // infinite amount whose path is being tested.
    p.transactions[0].fxFee.reset();
    p.objectives[0].entries->last().amount = std::numeric_limits<double>::infinity();
    try {
        p.encodedForBackup();
        ADD_FAILURE() << "infinite amount written";
    } catch (const SyncJson::EncodeError& e) {
        EXPECT_EQ(e.path(), "objectives[0].entries[1].amount");
    }
}

// QUuid's own parser also takes identifiers in braces, so the strict one is tested for refusing
// them along with leading spaces, moved hyphens and letters beyond f. Either case is read, but the
// text written is upper case.
TEST(SyncPayload, StrictIdentifierTexts)
{
    EXPECT_TRUE(SyncJson::parseStrictUuid("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    EXPECT_FALSE(SyncJson::parseStrictUuid("{e621e1f8-c36c-495a-93fc-0c247a3e6e5f}"));
    EXPECT_FALSE(SyncJson::parseStrictUuid(" e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    // This text has 36 characters like a good one: the first hyphen is missing and a digit was
    // added at the end. A check of the length alone would let it pass.
    EXPECT_FALSE(SyncJson::parseStrictUuid("e621e1f8c36c-495a-93fc-0c247a3e6e5f0"));
    EXPECT_FALSE(SyncJson::parseStrictUuid("g621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    EXPECT_EQ(SyncJson::uuidText(*SyncJson::parseStrictUuid("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

namespace {

// A fragment without the outer braces and without transactions; callers add both. It comes
// directly after the opening brace, so whatever follows it has to begin with a comma.
const char* emptyLists = R"("accounts":[],"categories":[],"objectives":[],"budgets":[],"variableExpenses":[])";

// A movement with its required keys; `extra` adds keys or replaces the date.
std::string movementWith(const std::string& extra, int index = 3)
{
    // Only the date is left out when the extra text brings its own. Another repeated key, such as
    // title or installments, appears twice in the object, and tests count on the later one being
    // the value read. The index must be a single digit, or the identifier would no longer have 36
    // characters.
    const bool ownDate = extra.find("\"date\":") != std::string::npos;
    return R"({"id":"33333333-2222-3333-4444-55555555555)" + std::to_string(index) + R"(","title":"t","totalAmount":1,)"
        + (ownDate ? "" : R"("date":1,)")
        + R"("typeRaw":"Gasto","isFixed":false,"installments":1,"hasReminders":false,"isConfirmedOccurrence":false,"isAutomated":false)" + extra
        + "}";
}

// Turns an expected exception into a value that can be checked. If nothing is thrown, it records a
// failure and returns a stand-alone error, so the caller can still ask for path and kind.
// Exceptions of other types pass through.
DecodeError failureOf(const std::function<void()>& decode)
{
    try {
        decode();
    } catch (const DecodeError& e) {
        return e;
    }
    ADD_FAILURE() << "read without error";
    return DecodeError(DecodeError::Kind::DataCorrupted, QString(), QString());
}

} // namespace

TEST(SyncPayload, DatesOutsideThePlausibleYearsAreRefusedByName)
{
    struct Case {
        const char* name;
        std::function<void()> decode;
        const char* path;
    };
    // Returns a closure that decodes later, inside failureOf(). The document is captured by value
    // because the local string is gone by the time the closure runs.
    auto backup = [](const std::string& movementExtra, const std::string& top = {}) {
        const std::string doc = std::string("{") + emptyLists + R"(,"transactions":[)" + movementWith(movementExtra) + "]" + top + "}";
        return [doc] { SyncPayload::decodeBackup(QByteArray::fromStdString(doc)); };
    };
    // The limits run from the start of 1900 to the end of 2200. The 1899 case is one second below
    // the lower limit, -3187296001 against -3187296000, and 6311390400 is noon on the first day of
    // 2201. The ISO case shows that the range applies to both date forms, and the watch case that
    // it applies outside backups too.
    const std::vector<Case> cases = {
        { "series start far in the past", backup(R"(,"date":-1e15)"), "transactions[0].date" },
        { "end date far ahead", backup(R"(,"endDate":1e13)"), "transactions[0].endDate" },
        { "year 1899 as seconds", backup(R"(,"scheduledDate":-3187296001)"), "transactions[0].scheduledDate" },
        { "export time in 2201", backup("", R"(,"timestamp":6311390400)"), "timestamp" },
        { "ISO date in year 1800", backup(R"(,"date":"1800-01-01T00:00:00Z")"), "transactions[0].date" },
        { "watch command", [] { WatchAction::decode(QByteArray::fromStdString(R"({"addTransaction":{"_0":)" + movementWith(R"(,"date":-1e15)") + "}}")); },
            "addTransaction._0.date" },
    };
    for (const Case& c : cases) {
        const DecodeError e = failureOf(c.decode);
        EXPECT_EQ(e.path(), QString::fromLatin1(c.path)) << c.name << ": " << e.what();
        EXPECT_EQ(e.kind(), DecodeError::Kind::DataCorrupted) << c.name;
        EXPECT_TRUE(e.detail().contains(QStringLiteral("1900 to 2200"))) << c.name << ": " << e.what();
    }
    // The edges themselves are fine.
    const double first1900 = -3187296000.0;
    // 6311347200 is 73048 days after 2001-01-01, the first moment of 2201, so one second less is
    // the last that is allowed. std::to_string writes these values without an exponent and with
    // six decimals, and the final parentheses run the returned closure.
    const double last2200 = 6311347200.0 - 1;
    EXPECT_NO_THROW(backup(",\"date\":" + std::to_string(first1900) + ",\"endDate\":" + std::to_string(last2200))());
}

TEST(SyncPayload, BackupErrorsNameTheFirstRealFault)
{
    // Dates as numbers, a text where a count belongs in the third movement: the ISO retry
    // stops at the first date, the first reading got to the real fault.
    const std::string doc = std::string("{") + emptyLists + R"(,"transactions":[)" + movementWith("", 1) + "," + movementWith("", 2) + ","
        + movementWith(R"(,"installments":"1")", 3) + "]}";
    DecodeError e = failureOf([&] { SyncPayload::decodeBackup(QByteArray::fromStdString(doc)); });
    // Had the ISO attempt's error been returned, the path would be transactions[0].date, because
    // that reading refuses the very first numeric date. The error from the reading that got
    // further is the useful one.
    EXPECT_EQ(e.path(), "transactions[2].installments") << e.what();
    EXPECT_EQ(e.kind(), DecodeError::Kind::TypeMismatch);

    // ISO dates with a bad identifier later on: the ISO reading's error.
    const std::string iso = std::string("{") + emptyLists + R"(,"transactions":[)" + movementWith(R"(,"date":"2024-03-01T10:00:00Z")", 1) + ","
        + movementWith(R"(,"date":"2024-03-01T10:00:00Z","accountId":"nope")", 2) + "]}";
    e = failureOf([&] { SyncPayload::decodeBackup(QByteArray::fromStdString(iso)); });
    // Here the roles are reversed: reading dates as seconds stops at the first movement's ISO
    // date, and the ISO reading reaches the bad account in the second.
    EXPECT_EQ(e.path(), "transactions[1].accountId") << e.what();

    // Bytes that are not JSON further on outrank a bad value before them.
    e = failureOf([&] { SyncPayload::decodeBackup(QByteArray::fromStdString(doc.substr(0, doc.size() - 2))); });
    // Leaving off the last two characters removes the closing bracket and brace. The text in
    // installments still comes earlier in the document, yet the broken syntax is what must be
    // reported, with an empty path.
    EXPECT_TRUE(e.isSyntax()) << e.what();
    EXPECT_EQ(e.path(), "");
}

TEST(SyncPayload, StreamingReaderTable)
{
    // The movement already has a title, and this one is added after it, so the function returns
    // what the reader made of the second.
    auto titleOf = [](const std::string& title) {
        const std::string doc = std::string("{") + emptyLists + R"(,"transactions":[)" + movementWith(",\"title\":" + title) + "]}";
        return SyncPayload::decode(QByteArray::fromStdString(doc)).transactions[0].title;
    };
    EXPECT_EQ(titleOf(R"("a\"b\\c\/d\n\t")"), QStringLiteral("a\"b\\c/d\n\t"));
    // The two escapes form one character: 0xD83C and 0xDF54 give 0x10000 + (0x3C << 10) + 0x354 =
    // 0x1F354, the hamburger. Each half alone is an error, as the first two cases below show.
    EXPECT_EQ(titleOf(R"("caf\u00e9 \ud83c\udf54")"), QStringLiteral("café 🍔"));
    EXPECT_EQ(titleOf("\"Crédito 🍔\""), QStringLiteral("Crédito 🍔"));

    struct Bad {
        const char* name;
        std::string title;
    };
    // Each title breaks the string syntax itself. C0 AF is a slash spelled with two bytes, ED A0
    // 80 spells the surrogate U+D800, and C3 needs a continuation byte that 28 is not. The
    // unterminated text swallows the closing brackets and runs to the end of the input.
    const std::vector<Bad> syntax = {
        { "lone high surrogate", R"("\ud83c")" },
        { "lone low surrogate", R"("\udf54x")" },
        { "bad escape", R"("\x")" },
        { "raw control character", "\"a\tb\"" },
        { "ill-formed UTF-8", "\"\xC3\x28\"" },
        { "overlong UTF-8", "\"\xC0\xAF\"" },
        { "encoded surrogate", "\"\xED\xA0\x80\"" },
        { "unterminated", "\"abc" },
    };
    for (const Bad& b : syntax) {
        const DecodeError e = failureOf([&] { titleOf(b.title); });
        EXPECT_TRUE(e.isSyntax()) << b.name << ": " << e.what();
    }

    const QByteArray base = QByteArray("{") + emptyLists + R"(,"transactions":[]})";
    // A byte order mark before the document and white space after it are accepted. A second value
    // after it is not, even though the first one is complete.
    EXPECT_NO_THROW(SyncPayload::decode("\xEF\xBB\xBF" + base + " \n"));
    EXPECT_TRUE(failureOf([&] { SyncPayload::decode(base + "{}"); }).isSyntax());
    EXPECT_TRUE(failureOf([&] { SyncPayload::decode(R"({"accounts":[],})"); }).isSyntax());
    EXPECT_TRUE(failureOf([&] { SyncPayload::decode(R"({"accounts":[1 2]})"); }).isSyntax());
    EXPECT_TRUE(failureOf([&] { SyncPayload::decode(R"({"x":01})"); }).isSyntax());
    // Deep nesting under an unknown key is skipped without recursion.
    const QByteArray deep = QByteArray("{\"deep\":") + QByteArray(200000, '[') + QByteArray(200000, ']') + "," + base.mid(1);
    // base.mid(1) drops the opening brace, so the required lists follow the nested value in the
    // same object. With 200000 levels, one function call per level could exhaust the stack. The
    // next line leaves the brackets open, and that must end as a syntax error.
    EXPECT_NO_THROW(SyncPayload::decode(deep));
    EXPECT_TRUE(failureOf([&] { SyncPayload::decode(QByteArray("{\"deep\":") + QByteArray(200000, '[')); }).isSyntax());

    // Numbers: huge values are refused, tiny ones read as zero, integers keep their range.
    const std::string withAmount = std::string("{") + emptyLists + R"(,"transactions":[)";
    auto amount = [&](const char* text) {
        return SyncPayload::decode(QByteArray::fromStdString(withAmount + movementWith(std::string(",\"totalAmount\":") + text) + "]}"))
            .transactions[0]
            .totalAmount;
    };
    EXPECT_EQ(amount("1e-400"), 0.0);
    EXPECT_EQ(amount("-12.5E1"), -125.0);
    // 9007199254740993 is 2^53 + 1, halfway between two doubles; it rounds to the even neighbour,
    // 2^53.
    EXPECT_EQ(amount("9007199254740993"), 9007199254740992.0);
    // A value too large for a double is refused by name, unlike 1e-400 above, which is too small
    // to store and reads as zero.
    EXPECT_EQ(failureOf([&] { amount("1e400"); }).path(), "transactions[0].totalAmount");
    auto count = [&](const char* text) {
        return SyncPayload::decode(QByteArray::fromStdString(withAmount + movementWith(std::string(",\"installments\":") + text) + "]}"))
            .transactions[0]
            .installments;
    };
    EXPECT_EQ(count("-0"), 0);
    EXPECT_EQ(count("2147483647"), 2147483647);
    // These lie outside the 32-bit range and must not be narrowed: 18446744073709551615 is 2^64 -
    // 1 and would turn into -1 if its low bits were simply kept. 1e10 is a whole number, but still
    // too large.
    for (const char* text : { "2147483648", "18446744073709551615", "1e10", "-2147483649" })
        EXPECT_EQ(failureOf([&] { count(text); }).kind(), DecodeError::Kind::DataCorrupted) << text;
}

// Strings are scanned many bytes at a time: every case reads the same wherever its special
// bytes fall, including the last bytes of the input.
TEST(SyncPayload, StringsReadTheSameAtEveryAlignment)
{
    struct Case {
        const char* name;
        std::string json; // between the quotes
        std::optional<QString> text; // empty for a syntax error
    };
    // Two spellings here matter. The NUL case passes a length, because a string built from the
    // literal alone would end at the NUL. "D\xC3\xA9" is kept apart from "bito" because the b
    // would otherwise be read as another digit of the hex escape.
    const std::vector<Case> cases = {
        { "plain", "Tarjeta de D", QStringLiteral("Tarjeta de D") },
        { "delete character is plain", "x\x7Fy", QString::fromLatin1("x\x7Fy") },
        { "escapes", R"(a\"b\\c\/d\n\t\b\f\r)", QStringLiteral("a\"b\\c/d\n\t\b\f\r") },
        { "escape then raw UTF-8", "\\n\xC3\xA9", QStringLiteral("\né") },
        { "\\u escapes", R"(D\u00e9bito \ud83c\udf54)", QStringLiteral("Débito 🍔") },
        { "two-byte UTF-8", "D\xC3\xA9" "bito", QStringLiteral("Débito") },
        { "three-byte UTF-8", "\xE2\x82\xAC", QStringLiteral("€") },
        { "four-byte UTF-8", "\xF0\x9F\x8D\x94", QStringLiteral("🍔") },
        { "NUL", std::string("a\0b", 3), std::nullopt },
        { "raw tab", "a\tb", std::nullopt },
        { "unit separator", "a\x1F", std::nullopt },
        { "control after an escape", "\\n\x01", std::nullopt },
        { "lone continuation byte", "a\x80", std::nullopt },
        { "ill-formed pair", "\xC3\x28", std::nullopt },
        { "overlong", "\xC0\xAF", std::nullopt },
        { "encoded surrogate", "\xED\xA0\x80", std::nullopt },
        { "above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt },
        { "cut sequence", "\xE2\x82", std::nullopt },
        { "ill-formed after an escape", "\\t\xFF", std::nullopt },
        { "lone high surrogate", R"(\ud83cx)", std::nullopt },
        { "lone low surrogate", R"(\udf54)", std::nullopt },
        { "bad escape", R"(\x)", std::nullopt },
    };
    for (const Case& c : cases) {
        // The filler moves the special bytes through 34 starting places, enough to reach past two
        // blocks of 16, and the text after them ends just before, at and just past a block of 16.
        // A fault in a block scan or in its handling of the last bytes shows up in some of these
        // positions only.
        for (int before = 0; before <= 33; ++before) {
            for (int after : { 0, 1, 15, 16, 17 }) {
                std::string json(1, '"');
                json.append(std::size_t(before), 'a').append(c.json).append(std::size_t(after), 'b').push_back('"');
                SyncJson::Reader in(json.data(), json.data() + json.size());
                const std::string where = std::string(c.name) + " after " + std::to_string(before) + " bytes, " + std::to_string(after) + " before the end";
                // A good text must come back with its filler intact, and finish() must find
                // nothing left after the closing quote. A bad one must be a syntax error wherever
                // it stands.
                if (c.text) {
                    EXPECT_EQ(in.string(), QString(before, u'a') + *c.text + QString(after, u'b')) << where;
                    EXPECT_NO_THROW(in.finish()) << where;
                } else {
                    EXPECT_TRUE(failureOf([&] { in.string(); }).isSyntax()) << where;
                }
            }
        }
    }
    // The input ends inside the string: nothing is read past it.
    for (int length = 0; length <= 40; ++length) {
        for (const std::string tail : { "", "\\", "\\u00", "\xC3" }) {
            const std::string json = "\"" + std::string(std::size_t(length), 'a') + tail;
            SyncJson::Reader in(json.data(), json.data() + json.size());
            EXPECT_TRUE(failureOf([&] { in.string(); }).isSyntax()) << length << " bytes then '" << tail << "'";
        }
    }
}

TEST(SyncPayload, WhiteSpaceOfEveryLengthSeparatesValues)
{
    for (int spaces = 0; spaces <= 20; ++spaces) {
        for (const std::string lead : { "", "\n", "\r\n\t" }) {
            // The same gap goes before the first token, between tokens and after the last.
            // Starting it with nothing, a line break or three mixed characters shifts the run of
            // spaces, so scans by blocks meet it at different offsets.
            const std::string gap = lead + std::string(std::size_t(spaces), ' ');
            std::string json = gap;
            for (const char* token : { "[", "1", ",", "{", "\"k\"", ":", "true", "}", "]" })
                json.append(token).append(gap);
            SyncJson::Reader in(json.data(), json.data() + json.size());
            // The flag tells nextElement() whether a comma is due, so it has to be true at the
            // start of a container and keep its value between calls. The nested object needs its
            // own flag, and must be read to its end before the array goes on.
            bool first = true;
            in.beginArray();
            ASSERT_TRUE(in.nextElement(first));
            EXPECT_EQ(in.integer(), 1);
            ASSERT_TRUE(in.nextElement(first));
            bool firstMember = true;
            std::string_view key;
            in.beginObject();
            ASSERT_TRUE(in.nextMember(firstMember, key));
            EXPECT_EQ(key, "k");
            EXPECT_TRUE(in.boolean());
            EXPECT_FALSE(in.nextMember(firstMember, key));
            EXPECT_FALSE(in.nextElement(first));
            EXPECT_NO_THROW(in.finish()) << spaces;
        }
    }
    // A byte below the space that is not white space is no separator.
    const std::string vertical = "[1,\v2]";
    // The vertical tab has code 0x0B, below the space, but isn't among the four white space
    // characters of JSON. A test for bytes up to 0x20 would skip it. The comma itself is fine, so
    // nextElement() still succeeds and reading the number fails.
    SyncJson::Reader in(vertical.data(), vertical.data() + vertical.size());
    bool first = true;
    in.beginArray();
    ASSERT_TRUE(in.nextElement(first));
    in.integer();
    ASSERT_TRUE(in.nextElement(first));
    EXPECT_TRUE(failureOf([&] { in.integer(); }).isSyntax());
}

TEST(SyncPayload, IdentifierTextsWithOneWrongCharacterAreRefused)
{
    const std::string good = "e621E1f8-c36c-495a-93FC-0c247a3e6e5f";
    // Mixed upper and lower case must read as the same identifier. This also shows that the text
    // is good before single characters in it are replaced.
    ASSERT_EQ(SyncJson::parseStrictUuidUtf8(good), uuid("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
    for (std::size_t i = 0; i < good.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        for (const char wrong : { 'g', 'G', '-', '0', ' ', '/', ':', '@', '`', '\0', '\xC3' }) {
            if ((wrong == '-') == hyphen)
                continue;
            std::string text = good;
            text[i] = wrong;
            EXPECT_FALSE(SyncJson::parseStrictUuidUtf8(text)) << text;
        }
    }
}

TEST(SyncPayload, HugeBackupsAreRefusedBeforeTheyAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: no disk or memory is spent on the size.
    ASSERT_TRUE(file.resize(SyncJson::maxDocumentBytes + 1));
    file.close();
    QString error;
    EXPECT_FALSE(SyncPayloadStore::readBackupFile(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("larger than %1 MiB").arg(SyncJson::maxDocumentBytes >> 20))) << error.toStdString();

    const QByteArray small = fullPayload().encodedForBackup();
    // Opening for writing only empties the file, so the small backup replaces the huge one at the
    // same path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(small);
    file.close();
    const auto read = SyncPayloadStore::readBackupFile(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    expectSame(*read, fullPayload());

    // readBackup() takes bytes and reports through the error text and an empty result, where the
    // decoders throw.
    EXPECT_FALSE(SyncPayloadStore::readBackup("{\"accounts\":", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("dataCorrupted"))) << error.toStdString();
}

TEST(SyncPayload, RestoreWritesEverythingWithOneSaveOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    // Opens the same file with or without permission to save. Each container below lives in its
    // own block and is closed before the next one opens.
    auto open = [&](bool allowsSave) {
        ModelConfiguration config;
        config.filePath = path;
        config.allowsSave = allowsSave;
        return ModelContainer::open(FinanceContainerProvider::schema(), config);
    };
    SyncPayload payload = fullPayload();
    payload.chatSessions.reset();
    {
        // Creates the store file first, so that the container opened without saving has a store to
        // open.
        auto created = open(true);
        ASSERT_TRUE(created);
    }
    {
        // A store that cannot be written: nothing is left behind in the context.
        auto readOnly = open(false);
        QString error;
        // The restore can only fail when it saves, after records have been put into the context.
        // It must report an error and undo them, or a later save of the same context could write
        // half a restore.
        EXPECT_FALSE(SyncPayloadStore::restorePayload(payload, readOnly->mainContext(), nullptr, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(readOnly->mainContext().hasChanges());
        EXPECT_TRUE(readOnly->mainContext().fetch<FinanceTransaction>().isEmpty());
    }
    {
        auto store = open(true);
        SyncPayloadStore::RestoreCounts counts;
        QString error;
        ASSERT_TRUE(SyncPayloadStore::restorePayload(payload, store->mainContext(), &counts, &error)) << error.toStdString();
        // The counts come from the sample: one movement, and two progress entries inside its
        // single objective. No changes may be pending afterwards, since the restore does its own
        // save.
        EXPECT_EQ(counts.transactions, 1);
        EXPECT_EQ(counts.progressEntries, 2);
        EXPECT_FALSE(store->mainContext().hasChanges());
    }
    auto reopened = open(true);
    // Reads through a newly opened container, so these records come from the file and not from the
    // context that restored them.
    EXPECT_EQ(reopened->mainContext().fetch<FinanceTransaction>().size(), 1);
    EXPECT_EQ(reopened->mainContext().fetch<FinanceAccount>().size(), 1);
}

// A reading that runs out of memory fails like a bad document instead of ending the process.
TEST(SyncPayload, RunningOutOfMemoryWhileReadingIsAReadError)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    // Four million one-letter texts: 16 MB of JSON, several hundred MB once read.
    QByteArray list = "[\"a\"";
    // Each further item takes four bytes, so the list ends at 16,000,001 bytes and fits in the 16
    // MiB reserved; the buffer doesn't have to grow while it is filled.
    list.reserve(16 * 1024 * 1024);
    for (int i = 1; i < 4000000; ++i)
        list += ",\"a\"";
    list += ']';
    // chopped(1) takes off the movement's closing brace so that the long list can become one more
    // member. The brace is put back at the end together with the closers of the list and the
    // document.
    const QByteArray doc = QByteArray("{") + emptyLists + R"(,"transactions":[)" + QByteArray::fromStdString(movementWith("")).chopped(1)
        + ",\"hiddenDates\":" + list + "}]}";
    // Runs in the child process of the death test and ends with _Exit, so the limit on memory
    // doesn't touch the test program itself.
    auto readWithLittleRoom = [&doc] {
        // Room for what is loaded now and 128 MB more.
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            std::_Exit(2);
        // The first number in statm is the whole size of the process in pages. RLIMIT_AS is given
        // in bytes, so it is multiplied by the page size before 128 MB, 134217728 bytes, are
        // added.
        const rlim_t pages = rlim_t(statm.readAll().split(' ').value(0).toULongLong());
        const rlim_t limit = pages * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(128) << 20);
        rlimit room {};
        room.rlim_cur = limit;
        room.rlim_max = limit;
        setrlimit(RLIMIT_AS, &room);
        QString error;
        const bool read = SyncPayloadStore::readBackup(doc, &error).has_value();
        std::fprintf(stderr, "%s\n", qPrintable(error));
        // Exit code 0 means that the reading failed and that the error speaks of memory. A
        // document that reads, or one that fails for another reason, gives 1, and failing to open
        // statm gives 2.
        std::_Exit(!read && error.contains(QStringLiteral("memory")) ? 0 : 1);
    };
    // In this style the child starts the test program afresh and runs this test up to the
    // statement, so it builds the long document again before the limit is set. EXPECT_EXIT also
    // matches the child's standard error, which is why the error text is printed there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readWithLittleRoom(), ::testing::ExitedWithCode(0), "not enough memory");
#endif
}

TEST(SyncPayload, LongListsReadEveryRecordPastTheRoomPlannedForThem)
{
    // Long movements first, then many short ones: the room a long list gets from its first
    // records is too small here, and the list has to grow past it.
    constexpr int longOnes = 1100;
    // 1100 movements with titles of over 500 characters are followed by 38900 short ones. Room
    // estimated from the size of the first records is therefore far too small for the number that
    // follows.
    constexpr int total = 40000;
    // The index is part of the title, so a record that is lost, repeated or out of place is found
    // by comparing titles.
    auto titleOf = [](int i) { return std::string(i < longOnes ? 500 : 1, i < longOnes ? 'x' : 'm').append(std::to_string(i)); };
    auto movement = [&](int i, const std::string& installments) {
        char id[40];
        // The index fills the last twelve digits with leading zeros, which makes a valid
        // identifier of 36 characters; with its final NUL it fits the buffer. It is read back
        // below by turning those digits into a number.
        std::snprintf(id, sizeof id, "33333333-2222-3333-4444-%012d", i);
        return std::string(R"({"id":")") + id + R"(","title":")" + titleOf(i) + R"(","totalAmount":)" + std::to_string(i) + R"(.25,"date":1,)"
            + R"("typeRaw":"Gasto","isFixed":false,"installments":)" + installments
            + R"(,"hasReminders":false,"isConfirmedOccurrence":false,"isAutomated":false})";
    };
    std::string doc = std::string("{") + emptyLists + R"(,"transactions":[)";
    for (int i = 0; i < total; ++i)
        doc.append(i ? "," : "").append(movement(i, "1"));
    const std::string tail = "]}";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(doc + tail));
    file.close();
    QString error;
    const auto read = SyncPayloadStore::readBackupFile(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    ASSERT_EQ(read->transactions.size(), total);
    // Mismatches are counted and checked once, so a shifted list gives one failure and not tens of
    // thousands. The amounts end in .25, which a double holds exactly, so they can be compared
    // with !=.
    int wrong = 0;
    for (int i = 0; i < total; ++i) {
        const TransactionDTO& t = read->transactions[i];
        wrong += t.title.toStdString() != titleOf(i) || t.totalAmount != i + 0.25 || t.id.toString(QUuid::WithoutBraces).right(12).toInt() != i;
    }
    EXPECT_EQ(wrong, 0);

    // A bad value in the last movement is still named by its place.
    const std::string bad = doc.substr(0, doc.rfind(",{")) + "," + movement(total - 1, "\"1\"") + tail;
    const DecodeError e = failureOf([&] { SyncPayload::decodeBackup(QByteArray::fromStdString(bad)); });
    EXPECT_EQ(e.path(), "transactions[39999].installments") << e.what();
}

namespace {

// The payload's document with the given lists first, in that order, then the other keys.
QByteArray listedFirst(const SyncPayload& payload, std::initializer_list<const char*> first)
{
    // Relies on Json keeping the order of insertion: the named lists go in first, then the keys
    // not yet present. at() throws for a name the payload doesn't have, so a misspelled list can't
    // pass unnoticed.
    const Json all = payload.toJson();
    Json out = Json::object();
    for (const char* key : first)
        out[key] = all.at(key);
    for (auto it = all.begin(); it != all.end(); ++it)
        if (!out.contains(it.key()))
            out[it.key()] = it.value();
    return QByteArray::fromStdString(out.dump());
}

} // namespace

// A file restore builds the records while it reads; whatever order the file lists them in,
// the store ends as a restore of the whole list leaves it.
TEST(SyncPayload, RestoringAFileAsItIsReadEqualsRestoringTheList)
{
    SyncPayload payload = fullPayload();
    payload.chatSessions.reset();
    // A second account under the first one's identifier, and movements that name it: links
    // go to the first record of an identifier.
    AccountDTO twin = payload.accounts[0];
    // Only the name differs from the first account, so the name tells which of the two a movement
    // was linked to.
    twin.name = QStringLiteral("Gemela");
    payload.accounts.append(twin);
    TransactionDTO second = payload.transactions[0];
    second.id = uuid("33333333-2222-3333-4444-000000000002");
    second.destinationAccountId.reset();
    // Points to a category that doesn't exist, so the restored movement must end up without one,
    // while the first movement keeps its own.
    second.categoryId = uuid("22222222-2222-3333-4444-000000000404"); // held by no category
    payload.transactions.append(second);

    QTemporaryDir dir;
    // Each store gets a file of its own, so a restore starts empty and can't find records left by
    // the one before.
    auto storeAt = [&](const QString& name) {
        ModelConfiguration config;
        config.filePath = dir.filePath(name);
        return ModelContainer::open(FinanceContainerProvider::schema(), config);
    };
    SyncPayloadStore::BuildOptions whole;
    whole.keepBackupFields = true;
    auto fromList = storeAt(QStringLiteral("list.sqlite"));
    ASSERT_TRUE(SyncPayloadStore::restorePayload(payload, fromList->mainContext()));
    // The reference is what a store gives back after a restore from the list, not the payload
    // itself, because a link to a missing record can't survive in a store. Both sides go through
    // the same steps and differ only in how the records came in.
    const std::string expected = SyncPayloadStore::buildPayload(fromList->mainContext(), whole).toJson().dump(1);

    // The second order puts movements ahead of the accounts and categories they name. Their links
    // can't be resolved when they are read and must be made once those records are known.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        { "backup order", payload.encodedForBackup() },
        { "movements before their accounts and categories",
            listedFirst(payload, { "transactions", "variableExpenses", "budgets", "objectives", "categories", "accounts" }) },
    };
    int n = 0;
    for (const auto& file : files) {
        const QString path = dir.filePath(QStringLiteral("backup.json"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file.bytes);
        out.close();
        const QString store = QStringLiteral("streamed%1.sqlite").arg(n++);
        {
            // The container closes at the end of this block. What is compared below is read again
            // from the file, so records that were linked but not saved would be missing.
            auto streamed = storeAt(store);
            SyncPayloadStore::RestoreCounts counts;
            QString error;
            ASSERT_TRUE(SyncPayloadStore::restoreBackupFile(path, streamed->mainContext(), &counts, &error)) << file.name << error.toStdString();
            EXPECT_EQ(counts.accounts, 2) << file.name;
            EXPECT_EQ(counts.transactions, 2) << file.name;
            EXPECT_EQ(counts.budgets, 1) << file.name;
            EXPECT_EQ(counts.progressEntries, 2) << file.name;
        }
        auto reopened = storeAt(store);
        EXPECT_EQ(SyncPayloadStore::buildPayload(reopened->mainContext(), whole).toJson().dump(1), expected) << file.name;
        const auto movements = reopened->mainContext().fetch<FinanceTransaction>();
        // The size is asserted before indexing. The checks that follow take the second movement of
        // the payload at index 1, so they count on fetch() giving the movements in that order.
        ASSERT_EQ(movements.size(), 2) << file.name;
        ASSERT_TRUE(movements[1]->account.get()) << file.name;
        // Both accounts have the same identifier, and the link must go to the first. The other one
        // is called Gemela, so a link to the last match would fail here.
        EXPECT_EQ(movements[1]->account->name, payload.accounts[0].name) << file.name;
        EXPECT_FALSE(movements[1]->category.get()) << file.name;
        EXPECT_TRUE(movements[0]->category.get()) << file.name;
    }
}

TEST(SyncJson, NumbersReadAsTheirCorrectlyRoundedDouble)
{
    // Each literal must give the double from_chars gives, bit for bit: plain decimals of few
    // digits take a shorter way, which must not change a single bit.
    std::vector<std::string> literals = { "0", "-0", "-0.0", "0.0", "1", "-1", "0.1", "0.2", "0.3", "2.5", "-2.5", "1536.47",
        "631195204", "631195204.5", "101.74", "0.000001", "0.30000000000000004", "1.0000000000000002", "0.1000000000000000055511151231257827",
        "9007199254740992", "9007199254740993", "9007199254740992.5", "4503599627370496.5", "4503599627370497.5",
        "123456789012345678", "1234567890123456789", "12345678901234567890", "99999999999999999999", "1.2345678901234567",
        "12345678.123456789", "0.0000000000000000000001", "0.00000000000000000000001", "123.4560000000000000000",
        "17976931348623157.0", "1e5", "1E-5", "-12.5e+2", "5e-324", "2.2250738585072014e-308", "1.7976931348623157e308",
        "8.98846567431158e307", "1e23", "8.5", "-9007199254740991.25", "3.14159265358979323846", "1e-400" };
    // Amounts with two decimals and dates with a fraction, as backups hold them, and values that
    // need all 17 digits.
    std::mt19937_64 random(20240301);
    // The seed is fixed, so a literal that fails turns up again on the next run. Each pass adds
    // three kinds: an amount with two decimals, negative on even passes, a value printed with 17
    // digits, and a date with six decimals.
    for (int i = 0; i < 4000; ++i) {
        char text[64];
        const double amount = double(random() % 100000000000ull) / 100.0;
        std::snprintf(text, sizeof text, "%.2f", i % 2 ? amount : -amount);
        literals.emplace_back(text);
        // Shifting by 11 leaves 53 random bits, which a double holds exactly, and ldexp only
        // changes the exponent. Seventeen digits are enough to tell any two doubles apart, so the
        // literal names exactly this value.
        std::snprintf(text, sizeof text, "%.17g", std::ldexp(double(random() >> 11), -int(random() % 80)));
        literals.emplace_back(text);
        std::snprintf(text, sizeof text, "%.6f", double(random() % 10000000000ull) / 1000.0);
        literals.emplace_back(text);
    }
    for (const std::string& literal : literals) {
        double expected = 0;
        const auto parsed = std::from_chars(literal.data(), literal.data() + literal.size(), expected);
        // from_chars leaves its output untouched when the value is out of range. In this list that
        // is 1e-400, which the reader must give as zero.
        if (parsed.ec == std::errc::result_out_of_range)
            expected = 0;
        SyncJson::Reader in(literal.data(), literal.data() + literal.size());
        const double read = in.number();
        // Bits are compared because == treats 0.0 and -0.0 as equal, and the sign of "-0" has to
        // be kept.
        std::uint64_t readBits = 0;
        std::uint64_t expectedBits = 0;
        std::memcpy(&readBits, &read, sizeof read);
        std::memcpy(&expectedBits, &expected, sizeof expected);
        EXPECT_EQ(readBits, expectedBits) << literal;
        EXPECT_NO_THROW(in.finish()) << literal << ": the whole literal is read";
    }
}

TEST(SyncPayload, StreamedMovementsReadTheirOwnMembersWhateverTheLayout)
{
    // Movements read one by one into one record: members the one before held and this one
    // leaves out read empty, whatever order, spacing and unknown members the document has.
    std::vector<Json> records;
    for (int i = 0; i < 40; ++i) {
        Json r = Json::object();
        r["id"] = QString::asprintf("%08X-2222-3333-4444-555555555555", i).toStdString();
        // Most titles repeat after a few records, while those at multiples of seven carry their
        // own index. The reader meets both texts it has seen before and new ones.
        r["title"] = std::string(1, 't').append(std::to_string(i % 7 == 0 ? i : i % 5));
        r["totalAmount"] = i * 10.25;
        r["date"] = 631195204 + i;
        r["typeRaw"] = i % 3 ? "Gasto" : "Ingreso";
        r["isFixed"] = i % 4 == 0;
        r["installments"] = 1 + i % 3;
        r["hasReminders"] = false;
        r["isConfirmedOccurrence"] = false;
        r["isAutomated"] = i % 2 == 1;
        // The optional members come and go at different steps: categoryId in even records, the
        // next group at 1, 6, 11 and so on, endDate at 2, 8, 14. Record 2 follows one with
        // hiddenDates and has none itself, so a value left over from record 1 would show in it.
        if (i % 2 == 0)
            r["categoryId"] = "E0344A5E-B91B-4B63-B0E2-8F8C3E8FB731";
        if (i % 5 == 1) {
            r["destinationAmount"] = 12.5;
            r["ticketStoreName"] = "Tienda";
            r["hiddenDates"] = Json::array({ "2024-01", "2024-02" });
        }
        if (i % 6 == 2)
            r["endDate"] = 700000000.5;
        records.push_back(std::move(r));
    }
    std::string list = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        Json written = records[i];
        // Four layouts take turns by i % 4: indented, reversed and indented, compact, and indented
        // with extra spaces after the colons. Neighbouring records therefore differ in layout, and
        // a reader that expects the previous one's layout must cope with the change.
        if (i % 4 == 1) {
            // Keys in reverse order, a member no reader knows among them.
            Json reversed = Json::object();
            std::vector<std::string> keys;
            for (auto it = written.begin(); it != written.end(); ++it)
                keys.push_back(it.key());
            for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
                reversed[*k] = written[*k];
                // The unknown key begins like a known one, so matching by prefix would take it for
                // the title. Its nested value also has to be skipped as a whole.
                if (*k == "title")
                    reversed["titleX"] = Json::object({ { "a", Json::array({ 1, "b" }) } });
            }
            written = reversed;
        }
        // The indent varies between two and four, so even records with the same key order don't
        // have the same spacing.
        std::string text = i % 4 == 2 ? written.dump() : written.dump(int(2 + i % 3));
        if (i % 4 == 3) {
            // More than one space after the colons.
            for (std::size_t at = text.find("\": "); at != std::string::npos; at = text.find("\": ", at + 4))
                text.insert(at + 2, 1, ' ');
        }
        list.append(i ? ",\n" : "").append(text);
    }
    list += "]";
    const QByteArray document = QByteArray::fromStdString(
        R"({"accounts":[],"budgets":[],"categories":[],"objectives":[],"transactions":)" + list + R"(,"variableExpenses":[]})");

    // Collects the movements and ignores the other kinds, whose lists are empty in this document.
    // append() stores a copy, which is needed because the reference may be to a record that is
    // filled again for the next movement.
    struct Sink final : SyncPayloadSink {
        void account(const AccountDTO&) override {}
        void category(const CategoryDTO&) override {}
        void transaction(const TransactionDTO& r) override { movements.append(r); }
        void objective(const ObjectiveDTO&) override {}
        void budget(const BudgetDTO&) override {}
        void variableExpense(const VariableExpenseDTO&) override {}
        QList<TransactionDTO> movements;
    } sink;
    // The same bytes are read one record at a time and as a whole payload. Both must agree with
    // the source records, so a fault in only one of the two ways is told apart.
    SyncPayload::decodeEach(document, DateForm::Seconds, sink);
    const SyncPayload whole = SyncPayload::decode(document);
    ASSERT_EQ(sink.movements.size(), qsizetype(records.size()));
    ASSERT_EQ(whole.transactions.size(), qsizetype(records.size()));
    // Parsing into nlohmann::json sorts the keys, so order doesn't count in the comparison, and
    // whole numbers equal the same value written with a fraction. A member left over from an
    // earlier record is an extra key and makes the two differ.
    const auto normal = [](const Json& value) { return nlohmann::json::parse(value.dump()); };
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(normal(sink.movements[qsizetype(i)].toJson()), normal(records[i])) << "movement " << i;
        EXPECT_EQ(normal(whole.transactions[qsizetype(i)].toJson()), normal(records[i])) << "movement " << i;
    }
}

TEST(SyncJson, RepeatedTextsReadAsWritten)
{
    // Texts of every short length, texts that differ only in their middle byte (their first
    // and last bytes alike), and longer ones, each read more than once.
    std::vector<std::string> texts;
    for (std::size_t length = 1; length <= 48; ++length)
        for (const char middle : { 'a', 'b', 'c' }) {
            // Length 1 gives just the middle letter. From length 3 on, the texts of one length
            // begin and end with x and differ at length / 2 only, so a lookup that compares length
            // and ends alone would confuse them.
            std::string text(length, 'x');
            text[length / 2] = middle;
            texts.push_back(text);
        }
    for (int i = 0; i < 600; ++i)
        texts.push_back("Tienda " + std::to_string(i));
    texts.push_back("Devolución de compra");
    texts.push_back("");
    Json list = Json::array();
    // Three rounds of 746 texts give 2238 entries. Each text comes back only after the other 745,
    // so a store of known texts must stay right after many others have passed through it.
    for (int round = 0; round < 3; ++round)
        for (const std::string& text : texts)
            list.push_back(text);
    const std::string document = list.dump();
    SyncJson::Reader in(document.data(), document.data() + document.size());
    // The list is read by a single Reader, so anything it keeps from one text to the next is in
    // play for the whole document.
    const QStringList read = in.stringList();
    ASSERT_EQ(read.size(), qsizetype(list.size()));
    for (qsizetype i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].toStdString(), list[std::size_t(i)].get<std::string>()) << "text " << i;
}

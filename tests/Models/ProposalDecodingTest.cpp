/*
 * Tests the lenient reading of proposals for transactions, goals, budgets, categories and
 * accounts, and the text form of the AI provider. A proposal is decoded from a small JSON text and
 * either fills gaps with fallbacks and synonyms or throws a DecodingError; how much it forgives
 * differs by record. Each decode gives a new id, so round-trip checks copy the id over before
 * comparing. Transaction tests share a fixture with a pinned clock, because a missing date becomes
 * today. The closing tests cover number limits and compare reading from bytes with reading from a
 * parsed tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "Language/LocalizationManager.h"
#include "Models/AIProposedAccount.h"
#include "Models/AIProposedBudget.h"
#include "Models/AIProposedCategory.h"
#include "Models/AIProposedGoal.h"
#include "Models/AIProposedTransaction.h"
#include "Models/AIProvider.h"
#include "Platform/Preferences.h"
#include "Support/TestEnvironment.h"

using ProposalJson::DecodingError;
using ProposalJson::Json;

namespace {

Json parse(const char* text)
{
    return Json::parse(text);
}

// The description of the decoding error `decode` throws, or "" when it succeeds.
template<typename F>
QString errorOf(F decode)
{
    // Only DecodingError is caught; another exception leaves this helper and fails the calling
    // test.
    try {
        decode();
    } catch (const DecodingError& error) {
        return error.description();
    }
    // Since success gives an empty text, comparing the result with an expected message also fails
    // when nothing was thrown.
    return {};
}

// Runs one record type against an array, a text, a number, null and a boolean at the top level.
// Even records that accept an empty object must refuse these.
template<typename T>
void expectTypeMismatchForNonObjects()
{
    for (const char* text : { "[1]", "\"text\"", "3", "null", "true" }) {
        try {
            T::fromJson(parse(text));
            ADD_FAILURE() << "decoded " << text;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch) << text;
        }
    }
}

// GoogleTest builds a new fixture for each test, so the clock is pinned before the body runs and
// stays so until it ends.
class ProposedTransactionTest : public ::testing::Test {
protected:
    testing_support::PinnedClock clock; // 2026-06-15 in Mexico City
};

TEST_F(ProposedTransactionTest, EmptyObjectTakesEveryFallback)
{
    const auto p = AIProposedTransaction::fromJson(parse("{}"));
    EXPECT_EQ(p.title, "Movimiento");
    EXPECT_EQ(p.amount, 0);
    EXPECT_EQ(p.type, "Gasto");
    EXPECT_EQ(p.date, "2026-06-15");
    // Tests presence, not value: an optional flag holding false would still count as set and fail
    // this line.
    EXPECT_FALSE(p.categoryName || p.accountName || p.destinationAccountName || p.isFixed || p.recurrenceFrequency
        || p.endDate || p.requiresManualConfirmation || p.installments || p.hasReminders || p.countImmediately
        || p.generatesCashback || p.reason);
    expectTypeMismatchForNonObjects<AIProposedTransaction>();
}

TEST_F(ProposedTransactionTest, SynonymsAndAmountRules)
{
    struct Case {
        const char* json;
        QString title;
        double amount;
    };
    // A blank title gives way to a synonym, yet an accepted one keeps its spaces. "amount" has the
    // first say: a text there settles the matter, so "abc" gives 0 and "monto" is not consulted,
    // whereas null or true lets the synonyms try. A synonym must be above zero to count, so
    // "monto" -30 ends at 0 while "amount" -30 is kept. In "$1,234.50" the comma groups thousands;
    // in "12,50" it is the decimal mark.
    const QList<Case> cases = {
        { R"({"concepto":"Cena","monto":"250"})", "Cena", 250 },
        { R"({"title":"   ","nombre":"Renta","precio":"$1,234.50"})", "Renta", 1234.5 },
        { R"({"title":" Café ","amount":12})", " Café ", 12 },
        { R"({"title":5,"detalle":"Taxi"})", "Taxi", 0 },
        { R"({"title":null})", "Movimiento", 0 },
        { R"({"amount":-30})", "Movimiento", -30 },
        { R"({"monto":-30})", "Movimiento", 0 },
        { R"({"monto":0,"precio":45})", "Movimiento", 45 },
        { R"({"amount":"abc","monto":80})", "Movimiento", 0 },
        { R"({"amount":null,"monto":80})", "Movimiento", 80 },
        { R"({"amount":true,"total":"1.5"})", "Movimiento", 1.5 },
        { R"({"Amount":80})", "Movimiento", 0 },
        { R"({"amount":"inf","monto":80})", "Movimiento", 0 },
        { R"({"monto":"nan","valor":"12,50"})", "Movimiento", 12.5 },
    };
    for (const Case& c : cases) {
        const auto p = AIProposedTransaction::fromJson(parse(c.json));
        EXPECT_EQ(p.title, c.title) << c.json;
        // Allows the few units of rounding that parsing a decimal text may bring.
        EXPECT_DOUBLE_EQ(p.amount, c.amount) << c.json;
    }
}

TEST_F(ProposedTransactionTest, TextsTypesDatesAndCounts)
{
    // Strings that are empty meet different rules here: an empty "type" passes the turn to "tipo",
    // but an empty "categoryName" is kept. Flags must be real booleans, so "true" and 1 both read
    // as absent, while a count may arrive as text.
    auto p = AIProposedTransaction::fromJson(parse(R"({"type":"","tipo":"Ingreso","categoryName":"","metodo_pago":"Efectivo",
        "destinationAccountName":7,"date":"  ","installments":"3","isFixed":"true","hasReminders":1,"countImmediately":false})"));
    EXPECT_EQ(p.type, "Ingreso");
    EXPECT_EQ(p.categoryName, "");
    EXPECT_EQ(p.accountName, "Efectivo");
    EXPECT_FALSE(p.destinationAccountName);
    EXPECT_EQ(p.date, "  ");
    EXPECT_EQ(p.installments, 3);
    EXPECT_FALSE(p.isFixed);
    EXPECT_FALSE(p.hasReminders);
    // Comparing with false demands a value that is present and false; an absent flag would not
    // pass.
    EXPECT_EQ(p.countImmediately, false);

    // An empty category under the synonym is dropped, unlike one under the main key. An empty date
    // becomes today, whereas the two spaces above were kept.
    p = AIProposedTransaction::fromJson(parse(R"({"type":"ingreso","categoria":"","date":"","installments":"3 meses"})"));
    EXPECT_EQ(p.type, "ingreso");
    EXPECT_FALSE(p.categoryName);
    EXPECT_EQ(p.date, "2026-06-15");
    EXPECT_FALSE(p.installments);

    // A number with no fraction counts as whole, so 3.0 gives 3, but the text "3.5" and the number
    // 3.5 give nothing. A text may carry one sign. Values too large for a qint64 read as absent in
    // these two forms instead of being cut down.
    const QList<std::pair<const char*, std::optional<qint64>>> counts = {
        { R"({"installments":3})", 3 }, { R"({"installments":3.0})", 3 }, { R"({"installments":"3.5"})", std::nullopt },
        { R"({"installments":3.5})", std::nullopt }, { R"({"installments":"+4"})", 4 }, { R"({"installments":"-2"})", -2 },
        { R"({"installments":"99999999999999999999"})", std::nullopt }, { R"({"installments":1e300})", std::nullopt },
    };
    for (const auto& [json, expected] : counts)
        EXPECT_EQ(AIProposedTransaction::fromJson(parse(json)).installments, expected) << json;
    // A date in another layout is passed through as text, neither refused nor converted.
    EXPECT_EQ(AIProposedTransaction::fromJson(parse(R"({"date":"15/06/2026"})")).date, "15/06/2026");
}

TEST_F(ProposedTransactionTest, IdsAreNewAndEncodingRoundTrips)
{
    const Json json = parse(R"({"id":"X","title":"Cena","amount":250,"type":"Gasto","categoryName":"Comida",
        "date":"2026-06-01","isFixed":true,"recurrenceFrequency":"Mensual","installments":6,"reason":"Porque sí"})");
    // Two reads of the same JSON differ although it carries an "id", because that member is
    // ignored.
    const auto a = AIProposedTransaction::fromJson(json);
    const auto b = AIProposedTransaction::fromJson(json);
    EXPECT_NE(a, b);
    auto c = b;
    // With the id copied, the remaining members are equal as well.
    c.id = a.id;
    EXPECT_EQ(a, c);
    auto back = AIProposedTransaction::fromJson(a.toJson());
    back.id = a.id;
    EXPECT_EQ(back, a);

    AIProposedTransaction minimal;
    minimal.title = "Cena";
    minimal.amount = 250;
    minimal.type = "Gasto";
    minimal.date = "2026-06-01";
    // Optional members that are unset do not appear, and the amount keeps its ".0" because it is
    // stored as a double.
    EXPECT_EQ(minimal.toJson().dump(), R"({"title":"Cena","amount":250.0,"type":"Gasto","date":"2026-06-01"})");
}

TEST(ProposedGoalTest, DecodingRules)
{
    auto g = AIProposedGoal::fromJson(parse(R"({"title":"Viaje","targetAmount":5000})"));
    EXPECT_EQ(g.title, "Viaje");
    EXPECT_EQ(g.targetAmount, 5000);
    EXPECT_EQ(g.icon, "🎯");
    EXPECT_FALSE(g.currentAmount || g.deadline || g.colorHex || g.reason);

    // The comma in "120,000" is followed by three digits and groups thousands, giving 120000. A
    // deadline that is not a date is kept as written.
    g = AIProposedGoal::fromJson(parse(R"({"nombre":"Auto","monto":"120,000","currentAmount":300,"deadline":"pronto"})"));
    EXPECT_EQ(g.title, "Auto");
    EXPECT_EQ(g.targetAmount, 120000);
    EXPECT_EQ(g.currentAmount, 300);
    EXPECT_EQ(g.deadline, "pronto");
    EXPECT_EQ(AIProposedGoal::fromJson(parse(R"({"title":"  ","meta":"Casa","targetAmount":1})")).title, "Casa");
    EXPECT_EQ(AIProposedGoal::fromJson(parse(R"({"title":" Casa ","targetAmount":1})")).title, " Casa ");
    // A null target counts as missing and lets "monto" supply the 9.
    EXPECT_EQ(AIProposedGoal::fromJson(parse(R"({"title":"Casa","targetAmount":null,"monto":9})")).targetAmount, 9);
    // Only the target may be written as text; a current amount of "5" is dropped without an error.
    EXPECT_FALSE(AIProposedGoal::fromJson(parse(R"({"title":"Casa","targetAmount":1,"currentAmount":"5"})")).currentAmount);

    // The title is checked before the amount, so an empty object reports the title. A target that
    // is present but unusable, such as "mucho" or 0, is final: the valid "monto" beside it does
    // not rescue the goal.
    const QList<std::pair<const char*, QString>> failures = {
        { R"({"meta":5,"targetAmount":10})", "AIProposedGoal requires a valid non-empty title" },
        { R"({})", "AIProposedGoal requires a valid non-empty title" },
        { R"({"title":"Casa","targetAmount":"mucho","monto":50})", "AIProposedGoal requires targetAmount > 0" },
        { R"({"title":"Casa","targetAmount":0,"monto":50})", "AIProposedGoal requires targetAmount > 0" },
        { R"({"title":"Casa","targetAmount":-5})", "AIProposedGoal requires targetAmount > 0" },
        { R"({"title":"Casa"})", "AIProposedGoal requires targetAmount > 0" },
    };
    for (const auto& [json, message] : failures) {
        // A structured binding cannot be captured by a lambda before C++20, so the lambda captures
        // this plain reference instead.
        const auto& document = json;
        EXPECT_EQ(errorOf([&] { AIProposedGoal::fromJson(parse(document)); }), message) << json;
    }
    expectTypeMismatchForNonObjects<AIProposedGoal>();
}

TEST(ProposedGoalTest, IconNormalisation)
{
    // Symbol names match in any case and become an emoji; an unknown name, an empty text or no
    // icon gives the target emoji. Text that already holds an emoji stays, trimmed of outer
    // spaces. The bare U+2328 does not count as one. The watch and star results end in U+FE0F,
    // which asks for the coloured form.
    const QList<std::pair<std::optional<QString>, QString>> cases = {
        { "car.fill", "🚗" }, { "CAR.FILL", "🚗" }, { "  🚗  ", "🚗" }, { "rocket.fill", "🎯" }, { "", "🎯" },
        { std::nullopt, "🎯" }, { "viaje ✈️", "viaje ✈️" }, { "☕", "☕" }, { QStringLiteral("\u2328"), "🎯" },
        { "target", "🎯" }, { "applewatch", QStringLiteral("\u231A\uFE0F") }, { "star", QStringLiteral("\u2B50\uFE0F") },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(AIProposedGoal::normalizeGoalEmojiIcon(input), expected) << input.value_or("<absent>").toStdString();
    // Every emoji of the table stays as it is.
    for (const char* symbol : { "iphone", "applewatch", "display", "airplane", "building.columns", "shield", "sparkles",
             "stethoscope", "bag", "heart", "star", "dollarsign" }) {
        // The first call turns a name into its emoji and the second must return it unchanged;
        // otherwise a goal's icon could alter each time the goal is saved and read.
        const QString emoji = AIProposedGoal::normalizeGoalEmojiIcon(QString::fromLatin1(symbol));
        EXPECT_EQ(AIProposedGoal::normalizeGoalEmojiIcon(emoji), emoji) << symbol;
    }
    // The constructor normalises the icon too, so a goal built in code obeys the same rule as a
    // decoded one.
    const AIProposedGoal built("Casa", 10, std::nullopt, std::nullopt, QStringLiteral("target"), std::nullopt, std::nullopt);
    EXPECT_EQ(built.icon, "🎯");
    const AIProposedGoal noIcon("Casa", 10, 2.5, "2027-01-01", std::nullopt, "#34C759", "Ahorro");
    EXPECT_EQ(noIcon.icon, "🎯");
    auto back = AIProposedGoal::fromJson(noIcon.toJson());
    back.id = noIcon.id;
    EXPECT_EQ(back, noIcon);
}

TEST(ProposedBudgetTest, DecodingNeverRejectsAnObject)
{
    auto b = AIProposedBudget::fromJson(parse("{}"));
    EXPECT_EQ(b.categoryName, "General");
    EXPECT_EQ(b.monthlyLimit, 0);
    EXPECT_FALSE(b.action || b.previousLimit || b.icon || b.colorHex || b.reason);
    // A null or a number falls back to "General", but an empty text is a text and stays empty.
    EXPECT_EQ(AIProposedBudget::fromJson(parse(R"({"categoryName":null})")).categoryName, "General");
    EXPECT_EQ(AIProposedBudget::fromJson(parse(R"({"categoryName":4})")).categoryName, "General");
    EXPECT_EQ(AIProposedBudget::fromJson(parse(R"({"categoryName":""})")).categoryName, "");

    // The same "2,500" is read for the monthly limit and ignored for the previous one, which takes
    // numbers only. The action and icon are kept as sent, without a check of their spelling.
    b = AIProposedBudget::fromJson(parse(R"({"monthlyLimit":"2,500","previousLimit":"2,500","action":"UPDATE","icon":"cart.fill"})"));
    EXPECT_EQ(b.monthlyLimit, 2500);
    EXPECT_FALSE(b.previousLimit);
    EXPECT_EQ(b.action, "UPDATE");
    EXPECT_EQ(b.icon, "cart.fill");
    EXPECT_EQ(AIProposedBudget::fromJson(parse(R"({"monthlyLimit":"nada"})")).monthlyLimit, 0);
    EXPECT_FALSE(AIProposedBudget::fromJson(parse(R"({"action":3})")).action);

    // The values are positional and start with the id, so reordering the members would shift them.
    AIProposedBudget full { QUuid::createUuid(), "Comida", 3000, "update", 3500, "fork.knife", "#FF0000", "Gastas menos" };
    auto back = AIProposedBudget::fromJson(full.toJson());
    back.id = full.id;
    EXPECT_EQ(back, full);
    expectTypeMismatchForNonObjects<AIProposedBudget>();
}

TEST(ProposedCategoryTest, NameRules)
{
    auto c = AIProposedCategory::fromJson(parse(R"({"name":"Mascotas"})"));
    EXPECT_EQ(c.type, "Gasto");
    EXPECT_FALSE(c.icon || c.colorHex || c.reason);
    // Blank, missing or non-text names are refused, and so is the exact placeholder "Nueva
    // Categoría". Keys respect case, so "Name" is the same as no name.
    for (const char* json : { R"({"name":" \n\t"})", R"({"name":""})", R"({"name":5})", R"({"name":null})", R"({})",
             R"({"name":"Nueva Categoría"})", R"({"Name":"Mascotas"})" })
        EXPECT_EQ(errorOf([&] { AIProposedCategory::fromJson(parse(json)); }), "AIProposedCategory requires a valid name") << json;
    // The placeholder is compared letter by letter: a leading space or a lower-case first letter
    // already makes it an ordinary name.
    EXPECT_EQ(AIProposedCategory::fromJson(parse(R"({"name":" Nueva Categoría"})")).name, " Nueva Categoría");
    EXPECT_EQ(AIProposedCategory::fromJson(parse(R"({"name":"nueva categoría"})")).name, "nueva categoría");
    // A type that is no text falls back to "Gasto"; an empty text is kept.
    EXPECT_EQ(AIProposedCategory::fromJson(parse(R"({"name":"A","type":3})")).type, "Gasto");
    EXPECT_EQ(AIProposedCategory::fromJson(parse(R"({"name":"A","type":""})")).type, "");
    c = AIProposedCategory::fromJson(parse(R"({"name":"A","type":"Ingreso","icon":4,"colorHex":"#00FF00"})"));
    EXPECT_EQ(c.type, "Ingreso");
    EXPECT_FALSE(c.icon);
    EXPECT_EQ(c.colorHex, "#00FF00");
    auto back = AIProposedCategory::fromJson(c.toJson());
    back.id = c.id;
    EXPECT_EQ(back, c);
    // Writing does not check the name, so an edited record with a blank one can be encoded but not
    // read back.
    c.name = "  ";
    EXPECT_EQ(errorOf([&] { AIProposedCategory::fromJson(c.toJson()); }), "AIProposedCategory requires a valid name");
    expectTypeMismatchForNonObjects<AIProposedCategory>();
}

TEST(ProposedAccountTest, NameTypeAndOptionalFields)
{
    auto a = AIProposedAccount::fromJson(parse(R"({"name":"Nómina","type":"Tarjeta de Débito"})"));
    EXPECT_FALSE(a.initialBalance || a.creditLimit || a.statementDay || a.annualInterestRate || a.reason);

    // The placeholder is refused even though a blank name is accepted, so the two must not be
    // treated alike.
    EXPECT_EQ(errorOf([&] { AIProposedAccount::fromJson(parse(R"({"name":"Nueva Cuenta","type":"Efectivo"})")); }),
        "AIProposedAccount requires a valid name");
    // A blank or missing name is left for the person to write on the card.
    for (const char* json : { R"({"name":"  ","type":"Efectivo"})", R"({"name":"","type":"Efectivo"})",
             R"({"name":null,"type":"Efectivo"})", R"({"type":"Efectivo"})" })
        EXPECT_EQ(AIProposedAccount::fromJson(parse(json)).name, QString()) << json;
    // Neither object has a type, and that is what the error names, even where the name is a
    // number.
    for (const char* json : { R"({"name":1})", R"({})" })
        EXPECT_EQ(errorOf([&] { AIProposedAccount::fromJson(parse(json)); }), "AIProposedAccount requires a valid type") << json;
    // Accounts have no fallback type, in contrast to categories: missing, null, numeric and blank
    // ones throw.
    for (const char* json : { R"({"name":"A"})", R"({"name":"A","type":null})", R"({"name":"A","type":3})", R"({"name":"A","type":"  "})" })
        EXPECT_EQ(errorOf([&] { AIProposedAccount::fromJson(parse(json)); }), "AIProposedAccount requires a valid type") << json;
    // The trailing space keeps this name clear of the placeholder, and a type as arbitrary as "X"
    // passes, since only blankness is checked.
    EXPECT_EQ(AIProposedAccount::fromJson(parse(R"({"name":"Nueva Cuenta ","type":"X"})")).name, "Nueva Cuenta ");

    // Values are checked for their JSON type, not for their sense: day 45, -3 months and 150
    // percent are kept. A limit or day written as text is dropped, as are flags given as "true" or
    // 1.
    a = AIProposedAccount::fromJson(parse(R"({"name":"Oro","type":"Tarjeta de Crédito","initialBalance":100,"creditLimit":"5000",
        "statementDay":45,"paymentDay":"5","loanMonths":-3,"cashbackPercentage":150,"yieldEnabled":"true",
        "hasCashbackEnabled":1,"yieldFrequency":"Semanal","annualInterestRate":42.5,"id":"X"})"));
    EXPECT_EQ(a.initialBalance, 100.0);
    EXPECT_FALSE(a.creditLimit);
    EXPECT_EQ(a.statementDay, 45);
    EXPECT_FALSE(a.paymentDay);
    EXPECT_EQ(a.loanMonths, -3);
    EXPECT_EQ(a.cashbackPercentage, 150.0);
    EXPECT_FALSE(a.yieldEnabled);
    EXPECT_FALSE(a.hasCashbackEnabled);
    EXPECT_EQ(a.yieldFrequency, "Semanal");
    // The interest rate the model sends is kept and survives an edit.
    EXPECT_EQ(a.annualInterestRate, 42.5);
    auto back = AIProposedAccount::fromJson(a.toJson());
    back.id = a.id;
    EXPECT_EQ(back, a);
    // The id stays out of the JSON, which is why the copy above needed it assigned.
    EXPECT_FALSE(a.toJson().contains("id"));

    // Encoding takes the placeholder name as it is; only reading it back throws.
    AIProposedAccount placeholder;
    placeholder.name = "Nueva Cuenta";
    placeholder.type = "Efectivo";
    EXPECT_EQ(placeholder.toJson().dump(), R"({"name":"Nueva Cuenta","type":"Efectivo"})");
    EXPECT_EQ(errorOf([&] { AIProposedAccount::fromJson(placeholder.toJson()); }), "AIProposedAccount requires a valid name");
    expectTypeMismatchForNonObjects<AIProposedAccount>();
}

TEST(AIProviderTest, RawValuesNamesAndCoding)
{
    EXPECT_EQ(AIProviders::allCases(), (QList<AIProvider> { AIProvider::Apple, AIProvider::Gemini }));
    EXPECT_EQ(AIProviders::rawValue(AIProvider::Apple), "apple");
    // Raw values match exactly, so other capitals or a leading space give no provider instead of a
    // default.
    for (const char* raw : { "Gemini", "GEMINI", " gemini", "" })
        EXPECT_FALSE(AIProviders::fromRawValue(QString::fromLatin1(raw))) << raw;
    EXPECT_EQ(AIProviders::fromRawValue("gemini"), AIProvider::Gemini);
    EXPECT_EQ(AIProviders::toJson(AIProvider::Gemini).dump(), R"("gemini")");
    EXPECT_EQ(AIProviders::fromJson(parse(R"("gemini")")), AIProvider::Gemini);
    // Decoding turns the same mismatch into an error that quotes the offending text.
    EXPECT_EQ(errorOf([] { AIProviders::fromJson(parse(R"("Gemini")")); }),
        "Cannot initialize AIProvider from invalid String value Gemini");
    EXPECT_EQ(AIProviders::modelBadgeName(AIProvider::Gemini), "Google Gemini (Flash)");
    // Compared through loc() because the name is looked up for the current language; the badge
    // above is compared with a fixed text.
    EXPECT_EQ(AIProviders::displayName(AIProvider::Apple), loc("Apple LLM"));
}

} // namespace

// Numbers a reply cannot mean and years no plan spans are refused instead of read wrapped.
TEST_F(ProposedTransactionTest, OutOfRangeCountsAndYearsAreDecodeErrors)
{
    struct Case {
        const char* json;
        const char* key;
    };
    // 18446744073709551615 is the largest unsigned 64-bit value and would wrap to -1 as a signed
    // count; 9223372036854775808 is one past the signed maximum and would wrap to the minimum.
    // Both are errors, whereas an oversized number in quotes only reads as absent.
    const QList<Case> refused = {
        { R"({"installments":18446744073709551615})", "installments" },
        { R"({"installments":9223372036854775808})", "installments" },
        { R"({"date":"2500-01-01"})", "date" },
        { R"({"date":"99999-01-01"})", "date" },
        { R"({"endDate":"1899-12-31"})", "endDate" },
    };
    for (const Case& c : refused) {
        try {
            AIProposedTransaction::fromJson(parse(c.json));
            ADD_FAILURE() << "decoded " << c.json;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted) << c.json;
            // The description must open with the key, so that a reader of the error knows which
            // value to look at.
            EXPECT_TRUE(error.description().startsWith(QLatin1String(c.key))) << error.description().toStdString();
        }
    }
    // The largest signed value itself is still accepted, and the line below does the same for the
    // first and last allowed years.
    EXPECT_EQ(AIProposedTransaction::fromJson(parse(R"({"installments":9223372036854775807})")).installments, 9223372036854775807LL);
    EXPECT_EQ(AIProposedTransaction::fromJson(parse(R"({"date":"2200-12-31","endDate":"1900-01-01"})")).date, "2200-12-31");

    EXPECT_FALSE(errorOf([] { AIProposedAccount::fromJson(parse(R"({"name":"Tarjeta","statementDay":18446744073709551615})")); }).isEmpty());
    // A deadline with a year out of range throws, while a text that is no date, like "pronto", is
    // kept.
    EXPECT_FALSE(errorOf([] { AIProposedGoal::fromJson(parse(R"({"title":"Viaje","targetAmount":100,"deadline":"3026-01-01"})")); }).isEmpty());
}

// The lenient reader's rules as proposals meet them: key order of preference, repeated keys,
// values of another type, numbers written as text, and errors that name the bad value.
TEST_F(ProposedTransactionTest, LenientReaderRulesTable)
{
    // Expected result of one document; an empty optional means the member must read as absent.
    struct Case {
        const char* json;
        QString title;
        double amount;
        std::optional<qint64> installments;
        std::optional<QString> accountName;
    };
    // Synonym order comes from the rule, not the document: "nombre" beats "detalle" though it
    // stands second. When "amount" is "9" and then true, the last value counts, is not a number,
    // and leaves "monto" to give 4. One below the smallest qint64 is only representable as a
    // double, which rounds to that smallest value, so it is accepted. Twenty nines exceed even the
    // unsigned range and read as absent, without the error 18446744073709551615 causes.
    const QList<Case> cases = {
        // The key wins over its synonyms wherever they stand; synonyms keep their own order.
        { R"({"nombre":"B","concepto":"A","title":"T"})", "T", 0, {}, {} },
        { R"({"detalle":"D","nombre":"N"})", "N", 0, {}, {} },
        { R"({"gasto":5,"monto":7})", "Movimiento", 7, {}, {} },
        // A repeated key counts with its last value, even one the rule does not take.
        { R"({"title":"A","title":"B"})", "B", 0, {}, {} },
        { R"({"title":"A","concepto":"C","title":5})", "C", 0, {}, {} },
        { R"({"amount":"9","amount":true,"monto":4})", "Movimiento", 4, {}, {} },
        // Values of another type read as absent, nested ones included.
        { R"({"title":{"a":[1,{"b":2}]},"amount":[250],"installments":{"n":3},"accountName":false,"cuenta":"Caja"})", "Movimiento", 0, {},
            "Caja" },
        // Whole numbers as numbers or text.
        { R"({"installments":-9223372036854775808})", "Movimiento", 0, std::numeric_limits<qint64>::min(), {} },
        { R"({"installments":-9223372036854775809})", "Movimiento", 0, std::numeric_limits<qint64>::min(), {} },
        { R"({"installments":99999999999999999999})", "Movimiento", 0, {}, {} },
        { R"({"installments":2e3})", "Movimiento", 0, 2000, {} },
        { R"({"installments":"-0"})", "Movimiento", 0, 0, {} },
        { R"({"installments":"+-2"})", "Movimiento", 0, {}, {} },
        { R"({"installments":" 3"})", "Movimiento", 0, {}, {} },
        { R"({"installments":"3\n"})", "Movimiento", 0, {}, {} },
        { R"({"installments":"9223372036854775808"})", "Movimiento", 0, {}, {} },
        // Escaped key names and texts read as their characters.
        { R"({"ti\u0074le":"Caf\u00e9 \ud83c\udf54","\u0061mount":"12"})", QStringLiteral("Café 🍔"), 12, {}, {} },
    };
    // Straight from the bytes (repeated keys reach the reader) and from a document tree.
    const auto fromBytes = [](const char* json) {
        // The record is produced inside the callback, so it waits in an optional until the read
        // returns.
        std::optional<AIProposedTransaction> p;
        SyncJson::readDocument(QByteArray(json), [&](SyncJson::Reader& in) { p = SyncJson::readLenientRecord<AIProposedTransaction>(in); });
        return *p;
    };
    for (const Case& c : cases) {
        // Adds the document to failure messages from this pass, since the checks below do not
        // print it.
        SCOPED_TRACE(c.json);
        // Both routes must agree, including on repeated keys, where the tree holds one value per
        // key and the byte reader meets each of them.
        for (const auto& p : { fromBytes(c.json), AIProposedTransaction::fromJson(parse(c.json)) }) {
            EXPECT_EQ(p.title, c.title);
            EXPECT_DOUBLE_EQ(p.amount, c.amount);
            EXPECT_EQ(p.installments, c.installments);
            EXPECT_EQ(p.accountName, c.accountName);
        }
    }

    struct Failure {
        const char* json;
        DecodingError::Kind kind;
        const char* message;
    };
    // The path "(document)" stands for the top-level value, which has no key to name. In the
    // second row the valid title does not save the record from its bad end date.
    const QList<Failure> failures = {
        { R"({"installments":18446744073709551615})", DecodingError::Kind::DataCorrupted,
            "dataCorrupted at installments: 18446744073709551615 does not fit a whole number" },
        { R"({"title":"A","endDate":"1850-01-01"})", DecodingError::Kind::DataCorrupted,
            "dataCorrupted at endDate: the year 1850 is outside 1900 to 2200" },
        { R"(["title"])", DecodingError::Kind::TypeMismatch, "typeMismatch at (document): expected an object but found an array" },
        { "null", DecodingError::Kind::TypeMismatch, "typeMismatch at (document): expected an object but found null" },
    };
    for (const Failure& f : failures) {
        // The two lambdas have different types, so std::function gives them a common one to loop
        // over.
        for (const auto& decode : { std::function<void()>([&] { fromBytes(f.json); }), std::function<void()>([&] { AIProposedTransaction::fromJson(parse(f.json)); }) }) {
            try {
                decode();
                ADD_FAILURE() << "decoded " << f.json;
            } catch (const DecodingError& error) {
                EXPECT_EQ(error.kind(), f.kind) << f.json;
                // The whole message is compared for both routes, so they may not differ even in
                // wording.
                EXPECT_EQ(error.message(), QString::fromUtf8(f.message)) << f.json;
            }
        }
    }
}

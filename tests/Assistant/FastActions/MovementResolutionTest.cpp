/*
 * Checks how the texts of a money movement become types, days and records. The first tests need no
 * records: they decide whether a sentence is an order, then map texts to enum values and dates.
 * The later ones use a fixture that builds accounts and categories in memory and passes them as
 * lists to the lookups. The last test runs whole proposals through `resolve`, where those text
 * readings and lookups meet. Throughout, a null pointer or an empty optional means that nothing
 * was chosen, and callers must not take it for a default.
 */
#include <gtest/gtest.h>

#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"

namespace {

namespace M = MovementResolution;

// The home bar takes as an order only what the one sentence reader reads as one; the rest
// goes to a conversation.
TEST(MovementResolutionTest, WhatTheReaderDoesNotTakeAsAnOrderIsAConversation)
{
    struct Case {
        const char* text;
        // True when the sentence must not be taken as an order, so the loop compares it with the
        // negation of `order`.
        bool conversation;
    };
    const Case cases[] = {
        { "¿Cuánto llevo?", true },
        { "cuánto llevo gastado", true },
        { "gasté 200 en tacos", false },
        { "Gasté en tacos", true }, // no amount: nothing to record
        { "hola", true },
        { "gracias", true },
        { "buen día", true },
        { "dime el total de 300", true }, // a conversation word goes before figures
        { "¿pagué la tarjeta?", true },
        { "   pagué 350 de luz  ", false },
        { "presupuesto comida", true }, // a budget without its amount is asked in the chat
        { "", true },
        { "pagué ٣٥٠", true }, // no figure the reader reads
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // A sentence is an order only if it passes both gates: it does not read as a question, and
        // the parser returns a result. With no accounts or categories, a fixed cash name and a
        // fixed day, the outcome rests on the words alone and not on stored data or the clock.
        const bool order = !FastActionParser::readsAsQuestion(text, {})
            && FastActionParser::tryParse(text, {}, {}, {}, QStringLiteral("Cartera"), QStringLiteral("2026-06-15"));
        EXPECT_EQ(!order, c.conversation) << c.text;
    }
}

// The texts of a proposal, the reader's or a model's, in either language and any case; a type no
// text tells is left to the person.
TEST(MovementResolutionTest, TypeTextsFollowTheirKeywordTables)
{
    // An unknown text must give an empty optional here and not a default kind: "compra" suggests
    // spending, yet it stays undecided.
    const std::pair<const char*, std::optional<TransactionType>> movements[] = {
        { "Ingreso", TransactionType::income }, { "transferencia", TransactionType::transfer }, { "Gasto", TransactionType::expense },
        { "INCOME", TransactionType::income }, { "Transfer", TransactionType::transfer }, { "expense", TransactionType::expense },
        { "ingresos", TransactionType::income }, { "", std::nullopt }, { "compra", std::nullopt },
    };
    for (const auto& [text, type] : movements)
        EXPECT_EQ(M::movementType(QString::fromUtf8(text)), type) << text;

    // Unlike the movement type, an account type is always given: the empty text falls back to
    // debit.
    const std::pair<const char*, AccountType> accounts[] = {
        { "Tarjeta de Crédito", AccountType::credit }, { "tdc", AccountType::credit }, { "Préstamo", AccountType::loan },
        { "Cuenta Digital", AccountType::digital }, { "Efectivo", AccountType::cash }, { "Tarjeta de Débito", AccountType::debit },
        { "Cashback / Recompensas", AccountType::cashback }, { "", AccountType::debit },
    };
    for (const auto& [text, type] : accounts)
        EXPECT_EQ(M::accountType(QString::fromUtf8(text)), type) << text;

    // Every frequency the reader writes, as stored, and the words a model writes.
    const std::pair<std::optional<QString>, RecurrenceFrequency> frequencies[] = {
        { QStringLiteral("Semanal"), RecurrenceFrequency::weekly }, { QStringLiteral("catorcenal"), RecurrenceFrequency::biweekly },
        { QStringLiteral("Cada 2 semanas"), RecurrenceFrequency::biweekly },
        { QStringLiteral("Quincenal"), RecurrenceFrequency::semiMonthly },
        { QStringLiteral("Quincena (Días 15 y último)"), RecurrenceFrequency::semiMonthly },
        { QStringLiteral("bimestral"), RecurrenceFrequency::bimonthly },
        { QStringLiteral("Cuatrimestral"), RecurrenceFrequency::everyFourMonths }, { QStringLiteral("Trimestral"), RecurrenceFrequency::quarterly },
        { QStringLiteral("Semestral"), RecurrenceFrequency::biannual }, { QStringLiteral("anual"), RecurrenceFrequency::annual },
        { QStringLiteral("Diario"), RecurrenceFrequency::daily }, { QStringLiteral("weekly"), RecurrenceFrequency::weekly },
        { std::nullopt, RecurrenceFrequency::monthly }, { QStringLiteral("Mensual"), RecurrenceFrequency::monthly },
    };
    // A missing frequency reads as monthly. "Cuatrimestral" contains "trimestral", so a plain
    // substring search that tried quarterly first would return the wrong value for it.
    for (const auto& [text, frequency] : frequencies)
        EXPECT_EQ(M::frequency(text), frequency) << text.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(MovementResolutionTest, ReadsOnlyRealDays)
{
    EXPECT_TRUE(M::day(QStringLiteral("2026-06-10")));
    // The right shape is not enough: "2026-02-30" and "2026-13-01" name no day. "1800-01-01" is a
    // real date but too early to be accepted, and "2026-6-1" fails for lack of zero padding.
    for (const char* bad : { "ayer", "2026-02-30", "2026-13-01", "10/06/2026", "", "1800-01-01", "2026-6-1" })
        EXPECT_FALSE(M::day(QString::fromUtf8(bad))) << bad;
}

// Records that no context owns: the lookups only read names and types.
class CommandRecordsTest : public ::testing::Test {
protected:
    // Stores the record in `owned` and its raw pointer in `accounts`, in call order. The returned
    // pointer stays valid as more are added, because the vector moves the owners and not the
    // records.
    FinanceAccount* account(const char* name, AccountType type = AccountType::debit)
    {
        owned.push_back(std::make_unique<FinanceAccount>(QString::fromUtf8(name), type));
        return accounts.emplace_back(owned.back().get());
    }
    TransactionCategory* category(const char* name, TransactionType type = TransactionType::expense)
    {
        ownedCategories.push_back(std::make_unique<TransactionCategory>(QString::fromUtf8(name), type));
        return categories.emplace_back(ownedCategories.back().get());
    }
    FinanceAccount* matchAccount(const char* query) { return M::accountNamed(QString::fromUtf8(query), accounts); }
    TransactionCategory* matchCategory(std::optional<const char*> named, std::optional<const char*> description,
        TransactionType type = TransactionType::expense)
    {
        // Keeps an absent text apart from an empty one. The name reaches `categoryFor` as an
        // optional, while an absent description becomes an empty string.
        auto text = [](std::optional<const char*> t) { return t ? std::optional<QString>(QString::fromUtf8(*t)) : std::nullopt; };
        return M::categoryFor(text(named), text(description).value_or(QString()), type, categories);
    }

    // The owners are declared before the pointer lists, so the lists are destroyed first and never
    // outlive the records they point to.
    std::vector<std::unique_ptr<FinanceAccount>> owned;
    std::vector<std::unique_ptr<TransactionCategory>> ownedCategories;
    QList<FinanceAccount*> accounts;
    QList<TransactionCategory*> categories;
};

TEST_F(CommandRecordsTest, AccountsMatchWithoutTheirGenericWords)
{
    FinanceAccount* azul = account("Banco Azul");
    FinanceAccount* bare = account("Cuenta");
    FinanceAccount* family = account("Ahorro Familia");
    FinanceAccount* gold = account("Tarjeta de débito Oro");
    // The account was created as debit, yet "TDC" in the query does not rule it out: the
    // distinctive words decide.
    EXPECT_EQ(matchAccount("TDC Banco Azul"), azul);
    EXPECT_EQ(matchAccount("mi tarjeta de crédito banco azul"), azul);
    EXPECT_EQ(matchAccount("cuenta"), bare);
    EXPECT_EQ(matchAccount("familia"), family);
    EXPECT_EQ(matchAccount("mi débito oro"), gold);
    // Nothing is left of "mi cuenta" once cleaned: only containment finds "Cuenta".
    EXPECT_EQ(matchAccount("Mi cuenta"), bare);
    // A blank query must match nothing. An empty string is contained in every name, so a
    // containment test without a guard would return some account.
    EXPECT_EQ(matchAccount("   "), nullptr);
    EXPECT_EQ(M::accountNamed(std::nullopt, accounts), nullptr);
}

TEST_F(CommandRecordsTest, CategoriesMatchByNameThenByKeywordBuckets)
{
    TransactionCategory* transport = category("Transporte");
    TransactionCategory* foodAndDrinks = category("Comida y bebidas");
    TransactionCategory* salary = category("Sueldo", TransactionType::income);
    EXPECT_EQ(matchCategory("Comida", std::nullopt), foodAndDrinks);
    // "Uber" alone would suggest transport, but food wins while a food category exists. Once that
    // category is removed below, the same text falls through to transport.
    EXPECT_EQ(matchCategory(std::nullopt, "Uber Eats pizza"), foodAndDrinks);
    // A transfer takes no category, even when both the name and the description equal an existing
    // one.
    EXPECT_EQ(matchCategory("Sueldo", "Sueldo", TransactionType::transfer), nullptr);
    EXPECT_EQ(matchCategory("sueldo", std::nullopt, TransactionType::income), salary);
    EXPECT_EQ(matchCategory(std::nullopt, std::nullopt), nullptr);
    // Only the list entry goes; the record stays in `ownedCategories`, so the pointer is still
    // good.
    categories.removeOne(foodAndDrinks);
    EXPECT_EQ(matchCategory(std::nullopt, "Uber Eats pizza"), transport);
    // An income with no income categories looks at every category.
    categories.removeOne(salary);
    EXPECT_EQ(matchCategory(std::nullopt, "taxi", TransactionType::income), transport);
    // A word inside another word names nothing: "bar" is not in "Barbería".
    category("Entretenimiento");
    EXPECT_EQ(matchCategory(std::nullopt, "Barbería centro"), nullptr);
}

// Both roads take the same account as cash: never a cashback account, whatever the order.
TEST_F(CommandRecordsTest, TheCashAccountIsNeverACashbackAccount)
{
    account("Cashback", AccountType::cashback);
    EXPECT_EQ(M::cashAccount(accounts), nullptr);
    // With no usable account the name falls back to "Cartera", although the record lookup gives
    // null.
    EXPECT_EQ(M::cashAccountName(M::readerAccounts(accounts)), QStringLiteral("Cartera"));
    // This account has the default debit type, so a cash type is not required to be picked.
    FinanceAccount* wallet = account("Mi Cartera");
    EXPECT_EQ(M::cashAccount(accounts), wallet);
    EXPECT_EQ(M::cashAccountName(M::readerAccounts(accounts)), QStringLiteral("Mi Cartera"));
    // Added last, yet it replaces "Mi Cartera": an account of cash type goes before one that only
    // stands in for it.
    FinanceAccount* cash = account("Billetes", AccountType::cash);
    EXPECT_EQ(M::cashAccount(accounts), cash);
    EXPECT_EQ(M::cashAccountName(M::readerAccounts(accounts)), QStringLiteral("Billetes"));
}

// A model's proposal resolves as the reader's does: names without accents or in capitals, no
// account named is cash, a transfer without an origin asks, a name two accounts fit picks none.
TEST_F(CommandRecordsTest, AProposalResolvesAgainstTheRecordsOnce)
{
    account("Cashback / Recompensas", AccountType::cashback);
    FinanceAccount* payroll = account("Banco Nómina");
    FinanceAccount* cash = account("Efectivo", AccountType::cash);
    FinanceAccount* gold = account("Tarjeta Oro");
    account("Tarjeta Nómina");
    TransactionCategory* food = category("Alimentos");
    struct Case {
        const char* type;
        std::optional<const char*> account;
        std::optional<const char*> destination;
        const char* title;
        // Null means the origin is left open. "nomina" fits both "Banco Nómina" and "Tarjeta
        // Nómina", so its row expects null and not the cash account, which is used only when an
        // expense names no account.
        FinanceAccount* origin;
        FinanceAccount* to;
        TransactionCategory* category;
    };
    const Case cases[] = {
        { "Gasto", "banco nomina", {}, "Tacos", payroll, nullptr, food },
        { "Gasto", "BANCO NOMINA", {}, "Tacos", payroll, nullptr, food },
        { "Gasto", "nomina", {}, "Tacos", nullptr, nullptr, food },
        { "Gasto", {}, {}, "Libros", cash, nullptr, nullptr },
        { "Transferencia", {}, "Efectivo", "Retiro", nullptr, cash, nullptr },
        { "Transferencia", "banco nómina", "efectivo", "Retiro", payroll, cash, nullptr },
        { "Gasto", "Tarjeta", {}, "Tacos", nullptr, nullptr, food },
        { "Gasto", "oro", {}, "Comida", gold, nullptr, food },
    };
    for (const Case& c : cases) {
        // A new proposal for each row keeps the optional names unset unless the row gives them, so
        // no name carries over from the row before.
        AIProposedTransaction p;
        p.type = QString::fromUtf8(c.type);
        p.title = QString::fromUtf8(c.title);
        p.amount = 10;
        p.date = QStringLiteral("2027-01-05");
        if (c.account)
            p.accountName = QString::fromUtf8(*c.account);
        if (c.destination)
            p.destinationAccountName = QString::fromUtf8(*c.destination);
        const M::Resolved r = M::resolve(p, accounts, categories);
        SCOPED_TRACE(c.account.value_or("(none)"));
        EXPECT_EQ(r.account, c.origin);
        EXPECT_EQ(r.destination, c.to);
        // The category comes from the title, as no row sets a category name: "Tacos" and "Comida"
        // lead to "Alimentos", "Libros" to none, and the transfers to none.
        EXPECT_EQ(r.category, c.category);
        EXPECT_EQ(r.day, M::day(QStringLiteral("2027-01-05")));
    }
}

} // namespace

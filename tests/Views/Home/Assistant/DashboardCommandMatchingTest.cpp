/*
 * Checks how words typed or dictated in Spanish are turned into orders, types, days and stored
 * records. The first tests feed tables of phrases to the order reader and to the keyword and day
 * readers, and need no records. The later ones fill a fixture with accounts and categories and
 * pass its lists to the lookups, which answer with a pointer from the list, null, or a name.
 * Several of these tests add or remove records between checks, so the order of their lines is part
 * of what they prove.
 */
#include <gtest/gtest.h>

#include "Assistant/FastActions/FastActionParser.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Views/Home/Assistant/DashboardCommandMatching.h"

namespace {

namespace M = DashboardCommandMatching;

// The home bar takes as an order only what the one sentence reader reads as one; the rest
// goes to a conversation.
TEST(DashboardCommandMatchingTest, WhatTheReaderDoesNotTakeAsAnOrderIsAConversation)
{
    struct Case {
        const char* text;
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
        // Both halves must agree before a text counts as an order. A text read as a question never
        // reaches tryParse, so "¿pagué la tarjeta?" is settled by the first half, while "Gasté en
        // tacos" has to fail in the second for want of an amount.
        const bool order = !FastActionParser::readsAsQuestion(text, {})
            && FastActionParser::tryParse(text, {}, {}, {}, QStringLiteral("Cartera"), QStringLiteral("2026-06-15"));
        EXPECT_EQ(!order, c.conversation) << c.text;
    }
}

TEST(DashboardCommandMatchingTest, TypeTextsFollowTheirKeywordTables)
{
    // The case of the text must not matter: "Ingreso" and "transferencia" both find their type.
    // Text that names no type falls back to expense.
    EXPECT_EQ(M::movementType(QStringLiteral("Ingreso")), TransactionType::income);
    EXPECT_EQ(M::movementType(QStringLiteral("transferencia")), TransactionType::transfer);
    EXPECT_EQ(M::movementType(QStringLiteral("Gasto")), TransactionType::expense);
    EXPECT_EQ(M::movementType(QString()), TransactionType::expense);

    // "Tarjeta" appears in both a credit and a debit row, so that word alone cannot decide the
    // type. "Cashback / Recompensas" begins with the letters of "cash" and must still come out as
    // debit, neither cash nor cashback.
    const std::pair<const char*, AccountType> accounts[] = {
        { "Tarjeta de Crédito", AccountType::credit }, { "tdc", AccountType::credit }, { "Préstamo", AccountType::loan },
        { "Cuenta Digital", AccountType::digital }, { "Efectivo", AccountType::cash }, { "Tarjeta de Débito", AccountType::debit },
        { "Cashback / Recompensas", AccountType::debit }, { "", AccountType::debit },
    };
    for (const auto& [text, type] : accounts)
        EXPECT_EQ(M::accountType(QString::fromUtf8(text)), type) << text;

    // Near neighbours are kept apart: "catorcenal" is every fourteen days, "Quincenal" twice a
    // month. An unlisted word such as "diario" and a missing text both end as monthly.
    const std::pair<std::optional<QString>, RecurrenceFrequency> frequencies[] = {
        { QStringLiteral("Semanal"), RecurrenceFrequency::weekly }, { QStringLiteral("catorcenal"), RecurrenceFrequency::biweekly },
        { QStringLiteral("Quincenal"), RecurrenceFrequency::semiMonthly }, { QStringLiteral("bimestral"), RecurrenceFrequency::bimonthly },
        { QStringLiteral("Cuatrimestral"), RecurrenceFrequency::quarterly }, { QStringLiteral("Semestral"), RecurrenceFrequency::biannual },
        { QStringLiteral("anual"), RecurrenceFrequency::annual }, { QStringLiteral("diario"), RecurrenceFrequency::monthly },
        { std::nullopt, RecurrenceFrequency::monthly },
    };
    for (const auto& [text, frequency] : frequencies)
        EXPECT_EQ(M::recurrence(text), frequency) << text.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(DashboardCommandMatchingTest, ReadsOnlyRealDays)
{
    // A day must be written year-month-day with two-digit month and day, so "2026-6-1" fails on
    // its shape alone. "2026-02-30" has the right shape but is not in the calendar, and
    // "1800-01-01" is a real date that is refused all the same.
    EXPECT_TRUE(M::readDay(QStringLiteral("2026-06-10")));
    for (const char* bad : { "ayer", "2026-02-30", "2026-13-01", "10/06/2026", "", "1800-01-01", "2026-6-1" })
        EXPECT_FALSE(M::readDay(QString::fromUtf8(bad))) << bad;
}

// Records that no context owns: the lookups only read names and types.
class CommandRecordsTest : public ::testing::Test {
protected:
    // Returns the bare pointer so that a test can compare it with what a lookup finds. It stays
    // valid as more accounts are added, because growing the vector moves the unique_ptrs and not
    // the accounts they hold.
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
    FinanceAccount* matchAccount(const char* query) { return M::findMatchingAccount(QString::fromUtf8(query), accounts); }
    TransactionCategory* matchCategory(std::optional<const char*> named, std::optional<const char*> description,
        TransactionType type = TransactionType::expense)
    {
        // Keeps "no text given" apart from text that is present: nullopt stays nullopt and is not
        // turned into an empty string.
        auto text = [](std::optional<const char*> t) { return t ? std::optional<QString>(QString::fromUtf8(*t)) : std::nullopt; };
        return M::findMatchingCategory(text(named), text(description), type, categories);
    }

    // The owning vectors are separate from the lists handed to the lookups. A test can therefore
    // take a record out of a list while the object, and any pointer to it, lives on until the
    // fixture goes.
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
    // "TDC" is dropped and "Banco Azul" decides. The account was created with the default debit
    // type, so a credit word in the query does not rule it out.
    EXPECT_EQ(matchAccount("TDC Banco Azul"), azul);
    EXPECT_EQ(matchAccount("mi tarjeta de crédito banco azul"), azul);
    EXPECT_EQ(matchAccount("cuenta"), bare);
    EXPECT_EQ(matchAccount("familia"), family);
    EXPECT_EQ(matchAccount("mi débito oro"), gold);
    // Nothing is left of "mi cuenta" once cleaned: only containment finds "Cuenta".
    EXPECT_EQ(matchAccount("Mi cuenta"), bare);
    // Blank text has to be refused before any containment check, since every name contains the
    // empty string.
    EXPECT_EQ(matchAccount("   "), nullptr);
    EXPECT_EQ(M::findMatchingAccount(std::nullopt, accounts), nullptr);
}

TEST_F(CommandRecordsTest, CategoriesMatchByNameThenByKeywordBuckets)
{
    // Transport is listed before food on purpose. "Uber Eats pizza" must pick food although it
    // holds "Uber", so the answer cannot come from list order.
    TransactionCategory* transport = category("Transporte");
    TransactionCategory* foodAndDrinks = category("Comida y bebidas");
    TransactionCategory* salary = category("Sueldo", TransactionType::income);
    EXPECT_EQ(matchCategory("Comida", std::nullopt), foodAndDrinks);
    EXPECT_EQ(matchCategory(std::nullopt, "Uber Eats pizza"), foodAndDrinks);
    // The name and the description both equal an existing category, but that one is for income and
    // a transfer gets no category at all.
    EXPECT_EQ(matchCategory("Sueldo", "Sueldo", TransactionType::transfer), nullptr);
    EXPECT_EQ(matchCategory("sueldo", std::nullopt, TransactionType::income), salary);
    EXPECT_EQ(matchCategory(std::nullopt, std::nullopt), nullptr);
    // With food out of the list, the same description falls through to transport on the strength
    // of "Uber".
    categories.removeOne(foodAndDrinks);
    EXPECT_EQ(matchCategory(std::nullopt, "Uber Eats pizza"), transport);
    // An income with no income categories looks at every category.
    categories.removeOne(salary);
    EXPECT_EQ(matchCategory(std::nullopt, "taxi", TransactionType::income), transport);
    // A word inside another word names nothing: "bar" is not in "Barbería".
    category("Entretenimiento");
    EXPECT_EQ(matchCategory(std::nullopt, "Barbería centro"), nullptr);
}

TEST_F(CommandRecordsTest, TheCashAccountIsNeverACashbackAccount)
{
    // The three steps build up the order of preference. With just a cashback account the answer is
    // the fixed name "Cartera"; next, a debit account with "Cartera" in its name is taken; last,
    // an account of type cash wins over both, although it was added after them.
    account("Puntos", AccountType::cashback);
    EXPECT_EQ(M::cashAccountName(accounts), QStringLiteral("Cartera"));
    account("Mi Cartera");
    EXPECT_EQ(M::cashAccountName(accounts), QStringLiteral("Mi Cartera"));
    account("Billetes", AccountType::cash);
    EXPECT_EQ(M::cashAccountName(accounts), QStringLiteral("Billetes"));
}

} // namespace

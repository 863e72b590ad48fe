#include <gtest/gtest.h>

#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Views/Home/Assistant/DashboardCommandMatching.h"

namespace {

namespace M = DashboardCommandMatching;

TEST(DashboardCommandMatchingTest, ClassifiesQuestionsAndOrders)
{
    struct Case {
        const char* text;
        bool question;
    };
    const Case cases[] = {
        { "¿Cuánto llevo?", true },
        { "cuánto llevo gastado", true },
        { "gasté 200 en tacos", false },
        { "Gasté en tacos", false },
        { "hola", true },
        { "gracias", true },
        { "buen día", true }, // no figure and no record word: conversation
        { "dime el total de 300", true }, // a conversation word goes before figures
        { "pagué lo que faltaba de 500", true }, // " que " inside
        { "¿pagué la tarjeta?", true },
        { "   pagué 350 de luz  ", false },
        { "presupuesto comida", false },
        { "", true },
        { "pagué ٣٥٠", false }, // any decimal digit counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::isConversationalOrQuestion(QString::fromUtf8(c.text)), c.question) << c.text;
}

TEST(DashboardCommandMatchingTest, TypeTextsFollowTheirKeywordTables)
{
    EXPECT_EQ(M::movementType(QStringLiteral("Ingreso")), TransactionType::income);
    EXPECT_EQ(M::movementType(QStringLiteral("transferencia")), TransactionType::transfer);
    EXPECT_EQ(M::movementType(QStringLiteral("Gasto")), TransactionType::expense);
    EXPECT_EQ(M::movementType(QString()), TransactionType::expense);

    const std::pair<const char*, AccountType> accounts[] = {
        { "Tarjeta de Crédito", AccountType::credit }, { "tdc", AccountType::credit }, { "Préstamo", AccountType::loan },
        { "Cuenta Digital", AccountType::digital }, { "Efectivo", AccountType::cash }, { "Tarjeta de Débito", AccountType::debit },
        { "Cashback / Recompensas", AccountType::debit }, { "", AccountType::debit },
    };
    for (const auto& [text, type] : accounts)
        EXPECT_EQ(M::accountType(QString::fromUtf8(text)), type) << text;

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
    EXPECT_TRUE(M::readDay(QStringLiteral("2026-06-10")));
    for (const char* bad : { "ayer", "2026-02-30", "2026-13-01", "10/06/2026", "", "1800-01-01", "2026-6-1" })
        EXPECT_FALSE(M::readDay(QString::fromUtf8(bad))) << bad;
}

// Records that no context owns: the lookups only read names and types.
class CommandRecordsTest : public ::testing::Test {
protected:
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
        auto text = [](std::optional<const char*> t) { return t ? std::optional<QString>(QString::fromUtf8(*t)) : std::nullopt; };
        return M::findMatchingCategory(text(named), text(description), type, categories);
    }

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
    EXPECT_EQ(matchAccount("TDC Banco Azul"), azul);
    EXPECT_EQ(matchAccount("mi tarjeta de crédito banco azul"), azul);
    EXPECT_EQ(matchAccount("cuenta"), bare);
    EXPECT_EQ(matchAccount("familia"), family);
    EXPECT_EQ(matchAccount("mi débito oro"), gold);
    // Nothing is left of "mi cuenta" once cleaned: only containment finds "Cuenta".
    EXPECT_EQ(matchAccount("Mi cuenta"), bare);
    EXPECT_EQ(matchAccount("   "), nullptr);
    EXPECT_EQ(M::findMatchingAccount(std::nullopt, accounts), nullptr);
}

TEST_F(CommandRecordsTest, CategoriesMatchByNameThenByKeywordBuckets)
{
    TransactionCategory* transport = category("Transporte");
    TransactionCategory* foodAndDrinks = category("Comida y bebidas");
    TransactionCategory* salary = category("Sueldo", TransactionType::income);
    EXPECT_EQ(matchCategory("Comida", std::nullopt), foodAndDrinks);
    EXPECT_EQ(matchCategory(std::nullopt, "Uber Eats pizza"), foodAndDrinks);
    EXPECT_EQ(matchCategory("Sueldo", "Sueldo", TransactionType::transfer), nullptr);
    EXPECT_EQ(matchCategory("sueldo", std::nullopt, TransactionType::income), salary);
    EXPECT_EQ(matchCategory(std::nullopt, std::nullopt), nullptr);
    categories.removeOne(foodAndDrinks);
    EXPECT_EQ(matchCategory(std::nullopt, "Uber Eats pizza"), transport);
    // An income with no income categories looks at every category.
    categories.removeOne(salary);
    EXPECT_EQ(matchCategory(std::nullopt, "taxi", TransactionType::income), transport);
    TransactionCategory* fun = category("Entretenimiento");
    EXPECT_EQ(matchCategory(std::nullopt, "Barbería centro"), fun);
}

TEST_F(CommandRecordsTest, TheCashAccountIsNeverACashbackAccount)
{
    account("Puntos", AccountType::cashback);
    EXPECT_EQ(M::cashAccountName(accounts), QStringLiteral("Cartera"));
    account("Mi Cartera");
    EXPECT_EQ(M::cashAccountName(accounts), QStringLiteral("Mi Cartera"));
    account("Billetes", AccountType::cash);
    EXPECT_EQ(M::cashAccountName(accounts), QStringLiteral("Billetes"));
}

TEST_F(CommandRecordsTest, TheLocalExtractorReadsAmountsTypesAccountsAndTitles)
{
    account("TDC Oro");
    account("Tarjeta de crédito");
    struct Case {
        const char* text;
        std::optional<double> amount;
        const char* type;
        const char* title;
        std::optional<const char*> account;
    };
    const Case cases[] = {
        { "Compré tacos de $150", 150, "Gasto", "Tacos", std::nullopt },
        { "Me pagaron la nómina de 12000", 12000, "Ingreso", "Me", std::nullopt },
        { "Transferí 500 pesos a ahorro", 500, "Transferencia", "Transferí", std::nullopt },
        { "Gasté 300 en tacos", std::nullopt, "", "", std::nullopt },
        { "$1,500 en súper", 1500, "Gasto", "Súper", std::nullopt }, // grouped as the currency parser reads it
        { "$ 12.345", 12.34, "Gasto", "Movimiento", std::nullopt },
        { "$0 de propina", std::nullopt, "", "", std::nullopt },
        { "pagué $90 con oro", 90, "Gasto", "Pagué", "TDC Oro" },
        { "$45 taxi", 45, "Gasto", "Taxi", std::nullopt },
        { "$45 de taxi", 45, "Gasto", "Taxi", std::nullopt },
        { "$45  taxi", 45, "Gasto", "Taxi", std::nullopt },
        { "$45", 45, "Gasto", "Movimiento", std::nullopt },
    };
    for (const Case& c : cases) {
        const auto p = M::tryExtractTransactionLocally(QString::fromUtf8(c.text), accounts, QStringLiteral("2026-06-15"));
        ASSERT_EQ(p.has_value(), c.amount.has_value()) << c.text;
        if (!p)
            continue;
        EXPECT_DOUBLE_EQ(p->amount, *c.amount) << c.text;
        EXPECT_EQ(p->type, QString::fromUtf8(c.type)) << c.text;
        EXPECT_EQ(p->title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(p->accountName, c.account ? std::optional<QString>(QString::fromUtf8(*c.account)) : std::nullopt) << c.text;
        EXPECT_EQ(p->date, QStringLiteral("2026-06-15"));
        EXPECT_FALSE(p->categoryName);
    }
}

// A transfer the local extractor reads names its accounts as the instant parser does: the one
// after "de"/"desde" pays, the one after "a"/"hacia"/"para" receives, and neither is the title.
TEST_F(CommandRecordsTest, TheLocalExtractorReadsATransfersAccountsByTheirLinkingWords)
{
    account("Banco");
    account("Banco Nómina");
    account("Efectivo");
    struct Case {
        const char* text;
        const char* origin;
        const char* destination;
        const char* title;
    };
    const Case cases[] = {
        { "$500 de banco nomina a efectivo transferencia", "Banco Nómina", "Efectivo", "Transferencia" },
        { "$500 a banco desde efectivo traspaso", "Efectivo", "Banco", "Traspaso" },
        { "traspaso $500 para Banco Nómina de Banco", "Banco", "Banco Nómina", "Traspaso" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = M::tryExtractTransactionLocally(QString::fromUtf8(c.text), accounts, QStringLiteral("2026-06-15"));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->type, QStringLiteral("Transferencia"));
        EXPECT_EQ(p->accountName, QString::fromUtf8(c.origin));
        EXPECT_EQ(p->destinationAccountName, QString::fromUtf8(c.destination));
        EXPECT_EQ(p->title, QString::fromUtf8(c.title));
    }
}

} // namespace

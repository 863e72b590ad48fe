/*
 * Checks how a recurring template finds its category and its account, with tables of cases run on
 * plain model objects and no store. A case lists what exists, in store order, and the index that
 * must be chosen; -1 stands for no match. The category match gives either an existing object or
 * the values for a new one, while the account match gives an account or null. Results are compared
 * by pointer, so a different object with equal values would fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"
#include "Views/Onboarding/OnboardingRecurringTemplates.h"

namespace {

using namespace OnboardingRecurringTemplates;

// Describes a category to be built for one case; its place in the list is the index the case
// refers to. Names are UTF-8 and must be read as such, since some carry accents.
struct CategorySeed {
    const char* name;
    TransactionType type;
};

// Returns a reference into the list it is given, so that list must outlive the result and must not
// be empty. An unknown title records a failure and returns the first template, which lets the test
// carry on without a crash.
const TemplateItem& templateTitled(const QList<TemplateItem>& items, const QString& title)
{
    for (const TemplateItem& item : items)
        if (item.title == title)
            return item;
    ADD_FAILURE() << "no template " << title.toStdString();
    return items.first();
}

TEST(OnboardingTemplates, FifteenTemplatesInChipOrder)
{
    const QList<TemplateItem> items = all();
    ASSERT_EQ(items.size(), 15);
    EXPECT_EQ(items.first().title, QStringLiteral("Sueldo / Nómina"));
    EXPECT_EQ(items.first().type, TransactionType::income);
    // Compared as bytes, because two emoji can look the same on screen and still differ in code
    // points that can't be seen.
    EXPECT_EQ(items.at(2).emoji.toUtf8(), QByteArray("\xE2\x9A\xA1\xEF\xB8\x8F"));
    EXPECT_EQ(items.last().title, QStringLiteral("Gimnasio"));
    EXPECT_EQ(items.last().emoji.toUtf8().size(), 17);
    for (const TemplateItem& item : items) {
        EXPECT_EQ(item.categoryEmoji, item.emoji);
        EXPECT_EQ(item.installments, 1);
    }
    // Every list has ids of its own.
    EXPECT_NE(all().first().id, items.first().id);
}

// Which stored category a template goes with, or what it creates: -1 creates.
TEST(OnboardingTemplates, MatchOrCreateCategory)
{
    const TransactionType in = TransactionType::income;
    const TransactionType out = TransactionType::expense;
    struct Case {
        const char* label;
        std::vector<CategorySeed> categories;
        const char* title;
        int expected;
    };
    // The exact name is tried over the whole list before the keywords: for Netflix, "Streaming" at
    // 0 fits a keyword, yet "Suscripciones" at 1 wins. The type must fit as well, so for the
    // salary template the expense "Sueldo" at 0 is passed over for the income one at 1. Case is
    // ignored but accents are not: "SERVICIOS" matches and "Servicíos" doesn't.
    const std::vector<Case> cases {
        { "no categories", {}, "Netflix", -1 },
        { "a reused category after a first match", { { "Suscripciones", out } }, "Spotify", 0 },
        { "income and expense with the same name", { { "Servicios", in } }, "Agua", -1 },
        { "letter case ignored (lower)", { { "servicios", out } }, "Gas", 0 },
        { "letter case ignored (upper)", { { "Otros", out }, { "SERVICIOS", out } }, "Gas", 1 },
        { "accents count", { { "Servicíos", out } }, "Gas", -1 },
        { "services words include housing", { { "Vivienda", out } }, "Luz / Electricidad", 0 },
        { "housing group", { { "Comida", out }, { "Mi Hogar", out } }, "Renta / Hipoteca", 1 },
        { "subscriptions group takes the gym", { { "Suscripciones", out } }, "Gimnasio", 0 },
        { "streaming is a subscription", { { "Streaming", out } }, "HBO Max", 0 },
        { "keyword groups only look at expenses", { { "Suscripciones", in } }, "Netflix", -1 },
        { "first of two candidates in store order", { { "Entretenimiento", out }, { "Suscripción", out } }, "HBO Max", 0 },
        { "the exact name beats an earlier keyword match", { { "Streaming", out }, { "Suscripciones", out } }, "Netflix", 1 },
        { "income template, exact name", { { "Sueldo", out }, { "Sueldo", in } }, "Sueldo / Nómina", 1 },
        { "income template, no keyword group", { { "Vivienda", out } }, "Sueldo / Nómina", -1 },
    };
    const QList<TemplateItem> items = all();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Owns the objects while the second list holds plain pointers for the call. Growing this
        // vector moves the unique pointers but not the categories, so the addresses already taken
        // stay valid.
        std::vector<std::unique_ptr<TransactionCategory>> owned;
        QList<TransactionCategory*> categories;
        for (const CategorySeed& seed : c.categories) {
            owned.push_back(std::make_unique<TransactionCategory>(QString::fromUtf8(seed.name), seed.type));
            categories.append(owned.back().get());
        }
        const TemplateItem& item = templateTitled(items, QString::fromUtf8(c.title));
        const TemplateCategoryMatch match = matchOrCreateCategory(item, categories);
        if (c.expected < 0) {
            EXPECT_EQ(match.existing, nullptr);
            // With nothing to reuse, the values for the new category must all come from the
            // template, including its type, so that an income template creates an income category.
            EXPECT_EQ(match.create.name, item.categoryName);
            EXPECT_EQ(match.create.type, item.type);
            EXPECT_EQ(match.create.colorHex, item.categoryColorHex);
            EXPECT_EQ(match.create.icon, item.emoji);
        } else {
            EXPECT_EQ(match.existing, categories.at(c.expected));
        }
    }
}

// In English the exact name accepts the translated and the Spanish name; a new category takes
// the translated one.
TEST(OnboardingTemplates, MatchingInEnglish)
{
    testing_support::TestLanguage appLanguage;
    testing_support::TempHome home;
    appLanguage.setLanguage(AppLanguage::English);
    const QList<TemplateItem> items = all();
    const TemplateItem& water = templateTitled(items, QStringLiteral("Agua"));
    const QString english = loc("Servicios");
    // Needed for the rest to mean anything: if both names were equal, the two categories below
    // would test the same thing.
    ASSERT_NE(english, QStringLiteral("Servicios"));
    // Given in upper case, so this one check covers both the translated name and the ignored
    // letter case.
    TransactionCategory translated(english.toUpper(), TransactionType::expense);
    TransactionCategory spanish(QStringLiteral("Servicios"), TransactionType::expense);
    EXPECT_EQ(matchOrCreateCategory(water, { &translated }).existing, &translated);
    EXPECT_EQ(matchOrCreateCategory(water, { &spanish }).existing, &spanish);
    const TemplateCategoryMatch created = matchOrCreateCategory(water, {});
    EXPECT_EQ(created.create.name, english);
    appLanguage.setLanguage(AppLanguage::System);
}

// Credit cards are treated differently by type. With a default credit card and a debit account, an
// expense takes the card (0) but income goes to the debit account (1). With only a loan and a
// credit card, an expense takes the card (1) while income falls back to the first account (0).
// Loans and cashback accounts give way to debit, cash or digital ones even when they come first.
TEST(OnboardingTemplates, MatchAccount)
{
    struct AccountSeed {
        AccountType type;
        bool isDefault;
    };
    struct Case {
        const char* label;
        std::vector<AccountSeed> accounts;
        // Indexes into the accounts of the case; the one for expenses is also used for transfers.
        int income;
        int expense;
    };
    const std::vector<Case> cases {
        // A fixed payment is drawn from money in hand before a credit card.
        { "credit then debit", { { AccountType::credit, false }, { AccountType::debit, false } }, 1, 1 },
        { "credit then cash", { { AccountType::credit, false }, { AccountType::cash, false } }, 1, 1 },
        { "default credit then debit", { { AccountType::credit, true }, { AccountType::debit, false } }, 1, 0 },
        { "loan then credit", { { AccountType::loan, false }, { AccountType::credit, false } }, 0, 1 },
        { "cash marked default then loan", { { AccountType::cash, true }, { AccountType::loan, false } }, 0, 0 },
        { "loan then default cash", { { AccountType::loan, false }, { AccountType::cash, true } }, 1, 1 },
        { "loan then digital", { { AccountType::loan, false }, { AccountType::digital, false } }, 1, 1 },
        { "cashback then debit", { { AccountType::cashback, false }, { AccountType::debit, false } }, 1, 1 },
        { "no accounts", {}, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::unique_ptr<FinanceAccount>> owned;
        QList<FinanceAccount*> accounts;
        for (const AccountSeed& seed : c.accounts) {
            owned.push_back(std::make_unique<FinanceAccount>(QStringLiteral("Cuenta"), seed.type));
            owned.back()->isDefault = seed.isDefault;
            accounts.append(owned.back().get());
        }
        // Turns an expected index into the pointer to compare with, and -1 into null for the case
        // without accounts.
        const auto at = [&accounts](int index) { return index < 0 ? nullptr : accounts.at(index); };
        EXPECT_EQ(matchAccount(TransactionType::income, accounts), at(c.income));
        EXPECT_EQ(matchAccount(TransactionType::expense, accounts), at(c.expense));
        EXPECT_EQ(matchAccount(TransactionType::transfer, accounts), at(c.expense));
    }
}

} // namespace

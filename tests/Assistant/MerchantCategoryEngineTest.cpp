/*
 * Checks how MerchantCategoryEngine chooses a category for a merchant or wallet word, and how
 * saving or deleting a rule affects stored movements. The tests fill the fixture's context through
 * small insert helpers, then compare the name of the resolved category, where an empty name means
 * that nothing matched. Lookups try stored rules before built-in topics and category names. The
 * saving tests call saveRule on the same context and look at the movements, the stored rules and
 * the number of sync requests. The helpers only insert, so a test that needs its data stored calls
 * save() itself.
 */
#include <gtest/gtest.h>

#include "Assistant/MerchantCategoryEngine.h"
#include "Intents/SaveFollowUps.h"
#include "Intents/WalletFixture.h"
#include "Language/ExchangeRateService.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"

namespace {

using Engine = MerchantCategoryEngine;

class MerchantEngineTest : public WalletFixture {
protected:
    MerchantEngineTest()
    {
        // Counts sync requests, so a test can tell how many announced data changes its saves
        // caused.
        QObject::connect(&sync, &FinanceSyncManager::syncRequested, [this] { ++dataChanges; });
    }

    TransactionCategory* category(const QString& name, TransactionType type = TransactionType::expense)
    {
        return ctx().insert(new TransactionCategory(name, type));
    }
    // Inserts the rule directly instead of going through Engine::saveRule. That skips the length
    // check and the refiling of movements, which lets a test set up patterns that saveRule would
    // refuse, such as "bp".
    MerchantCategoryRule* rule(const QString& pattern, TransactionCategory* filed)
    {
        return ctx().insert(new MerchantCategoryRule(pattern, filed, Clock::now()));
    }
    // With no category given, the movement counts as waiting to be filed.
    FinanceTransaction* movement(const QString& title, TransactionCategory* filed = nullptr, TransactionType type = TransactionType::expense)
    {
        return ctx().insert(new FinanceTransaction(title, 100, Clock::now(), type, filed, nullptr));
    }
    QString resolved(const std::optional<QString>& merchant)
    {
        const Engine::Resolution r = Engine::resolveCategory(merchant, ctx());
        // The flag must agree with the category on every lookup made here. It is therefore also
        // true when a topic or a category name made the match, not just a stored rule.
        EXPECT_EQ(r.isKnownRule, r.category != nullptr);
        return r.category ? r.category->name : QString();
    }
    QString resolvedWallet(const std::optional<QString>& word, const std::optional<QString>& merchant = std::nullopt)
    {
        // Passes the wallet's own word first and the merchant second; the merchant is optional
        // because some wallet entries are resolved from the word alone.
        const Engine::Resolution r = Engine::resolveWalletCategory(word, merchant, ctx());
        EXPECT_EQ(r.isKnownRule, r.category != nullptr);
        return r.category ? r.category->name : QString();
    }

    // Members are initialised in declaration order: rates needs settings and figures needs rates,
    // so these three lines must keep their order.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager figures { rates };
    int dataChanges = 0;
};

TEST_F(MerchantEngineTest, TopicsAndNamesFileMerchantsByWholeWords)
{
    category(QStringLiteral("Café"));
    category(QStringLiteral("Restaurantes"));
    category(QStringLiteral("Transporte"));
    category(QStringLiteral("Entretenimiento"));
    category(QStringLiteral("Salud"));
    category(QStringLiteral("Gimnasio"));
    category(QStringLiteral("Sueldo"), TransactionType::income);
    ASSERT_TRUE(ctx().save());
    // The merchant is optional so that the table can hold both a blank text and no merchant at
    // all; both must end without a category.
    struct Case {
        std::optional<QString> merchant;
        QString expected;
    };
    const Case cases[] = {
        { QStringLiteral("STARBUCKS Reforma"), QStringLiteral("Café") },
        { QStringLiteral("OXXO GAS 123"), QStringLiteral("Transporte") }, // the transport topic comes first
        { QStringLiteral("Farmacia Maxi"), QStringLiteral("Salud") }, // "max" is no word of "maxi"
        { QStringLiteral("MAX streaming"), QStringLiteral("Entretenimiento") },
        { QStringLiteral("webpay comercio"), QString() }, // nor "bp" of "webpay"
        { QStringLiteral("Gimnasio Sport City"), QStringLiteral("Gimnasio") }, // a category name in the merchant
        { QStringLiteral("Sueldo enero"), QString() }, // income categories are never guessed
        { QStringLiteral("   "), QString() },
        { std::nullopt, QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolved(c.merchant), c.expected) << c.merchant.value_or(QStringLiteral("(none)")).toStdString();
}

TEST_F(MerchantEngineTest, StoredRulesComeFirstAndFileOnlyTheMerchantTheyWereLearnedFor)
{
    auto* fun = category(QStringLiteral("Entretenimiento"));
    category(QStringLiteral("Café"));
    auto* salary = category(QStringLiteral("Sueldo"), TransactionType::income);
    auto* gone = category(QStringLiteral("Borrada"));
    rule(QStringLiteral("borrada"), gone);
    rule(QStringLiteral("starbucks"), fun);
    rule(QStringLiteral("la comer"), fun);
    rule(QStringLiteral("bp"), fun);
    rule(QStringLiteral("empresa sa"), salary);
    // The first save stores the rule while its category still exists. Removing the category
    // afterwards leaves a pattern with nothing to file under, and no category named "Borrada"
    // remains to be matched by name either.
    ASSERT_TRUE(ctx().save());
    ctx().remove(gone);
    ASSERT_TRUE(ctx().save());

    EXPECT_EQ(resolved(QStringLiteral("Starbucks Reforma")), QStringLiteral("Entretenimiento")); // beats the coffee topic
    EXPECT_EQ(resolved(QStringLiteral("Empresa SA")), QStringLiteral("Sueldo")); // a rule may point anywhere
    EXPECT_EQ(resolved(QStringLiteral("BP Insurgentes")), QStringLiteral("Entretenimiento"));
    // Matching goes by whole words in this direction too: "b" is only a part of the pattern "bp",
    // so it finds nothing.
    EXPECT_EQ(resolved(QStringLiteral("b")), QString());
    // A rule is the merchant's it was learned for: a text inside the pattern is another merchant.
    EXPECT_EQ(resolved(QStringLiteral("La")), QString());
    EXPECT_EQ(resolved(QStringLiteral("Comer")), QString());
    EXPECT_EQ(resolved(QStringLiteral("La Comer Universidad")), QStringLiteral("Entretenimiento"));
    EXPECT_EQ(resolved(QStringLiteral("Borrada")), QString()); // its category is gone
}

TEST_F(MerchantEngineTest, WalletWordsDecideWhenTheMerchantDoesNot)
{
    category(QStringLiteral("Restaurantes"));
    category(QStringLiteral("Gasolina"));
    category(QStringLiteral("Mascotas y veterinaria"));
    auto* shopping = category(QStringLiteral("Compras"));
    rule(QStringLiteral("liverpool"), shopping);
    ASSERT_TRUE(ctx().save());
    EXPECT_EQ(resolvedWallet(QStringLiteral("Food & Drinks")), QStringLiteral("Restaurantes"));
    EXPECT_EQ(resolvedWallet(QStringLiteral("Gas")), QStringLiteral("Gasolina"));
    // Neither text leads anywhere: the word has no category of its topic here, and "Compras" is
    // not used as a catch-all.
    EXPECT_EQ(resolvedWallet(QStringLiteral("Groceries"), QStringLiteral("Tienda")), QString());
    // A wallet word may match just a part of a category name. The next check shows that a merchant
    // may not: its text would have to contain the whole name.
    EXPECT_EQ(resolvedWallet(QStringLiteral("Mascotas")), QStringLiteral("Mascotas y veterinaria"));
    EXPECT_EQ(resolved(QStringLiteral("Mascotas")), QString());
    // The merchant's rule outranks the wallet word: "Food" alone would give "Restaurantes", as the
    // next check shows with an unknown merchant.
    EXPECT_EQ(resolvedWallet(QStringLiteral("Food"), QStringLiteral("Liverpool Perisur")), QStringLiteral("Compras"));
    EXPECT_EQ(resolvedWallet(QStringLiteral("Food"), QStringLiteral("Sin nombre")), QStringLiteral("Restaurantes"));
    EXPECT_EQ(resolvedWallet(QStringLiteral("  "), QStringLiteral("Sin nombre")), QString());
}

TEST_F(MerchantEngineTest, SavingARuleFilesOnlyWaitingExpensesOfThatMerchant)
{
    auto* super = category(QStringLiteral("Súper"));
    auto* snacks = category(QStringLiteral("Snacks"));
    auto* food = category(QStringLiteral("Comida"));
    auto* centro = movement(QStringLiteral("OXXO Centro"));
    auto* shortName = movement(QStringLiteral("Compra"));
    // "Ox" is only a piece of the pattern "OXXO", so this movement must stay unfiled.
    shortName->ticketStoreName = QStringLiteral("Ox");
    // Same merchant, but already filed and not marked for review, so the rule must leave its
    // category alone.
    auto* filed = movement(QStringLiteral("Oxxo Sur"), food);
    auto* waiting = movement(QStringLiteral("oxxo"), food);
    // The review flag makes a movement count as waiting although it already has a category.
    waiting->needsCategoryReview = true;
    auto* income = movement(QStringLiteral("OXXO reembolso"), nullptr, TransactionType::income);
    auto* blankStore = movement(QStringLiteral("OXXO Norte"));
    // The store name is set but empty. It still takes the place of the title, so the "OXXO" in the
    // title must not lead to a match.
    blankStore->ticketStoreName = QString();
    auto* longer = movement(QStringLiteral("Oxxotes"));
    ASSERT_TRUE(ctx().save());
    // The program's save follow-ups, from the rule's first save on.
    new SaveFollowUps(figures, notifications, search, donations, sync, ctx());

    // Taken before the save and later compared for equality with createdAt, which relies on the
    // test clock moving only through Clock::advance.
    const Date first = Clock::now();
    const Engine::SaveResult saved = Engine::saveRule(QStringLiteral("OXXO"), *super, ctx());
    ASSERT_TRUE(saved.saved) << saved.error.toStdString();
    // Of the seven movements only centro, which has no category, and waiting, which is under
    // review, are refiled. Both go out with the rule in one save, hence a single sync request.
    EXPECT_EQ(saved.refiled, 2);
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(centro->category.get(), super);
    EXPECT_EQ(centro->needsCategoryReview, false);
    EXPECT_EQ(waiting->category.get(), super);
    EXPECT_EQ(waiting->needsCategoryReview, false);
    EXPECT_EQ(shortName->category.get(), nullptr);
    EXPECT_EQ(filed->category.get(), food);
    EXPECT_EQ(income->category.get(), nullptr);
    EXPECT_EQ(blankStore->category.get(), nullptr);
    EXPECT_EQ(longer->category.get(), nullptr);

    // The same pattern again updates the one rule and keeps its creation time.
    Clock::advance(60);
    // Case and the trailing space are dropped before comparing, so "oxxo " finds the rule saved as
    // "OXXO". Movements filed by the first save are no longer waiting and keep their category, as
    // the check on centro at the end confirms.
    ASSERT_TRUE(Engine::saveRule(QStringLiteral("oxxo "), *snacks, ctx()).saved);
    const auto reader = fresh();
    const auto rules = reader->fetch<MerchantCategoryRule>();
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0]->merchantPattern, QStringLiteral("oxxo"));
    EXPECT_EQ(rules[0]->category->name, QStringLiteral("Snacks"));
    EXPECT_EQ(rules[0]->createdAt, first);

    ASSERT_TRUE(Engine::saveRule(QStringLiteral("  Café Punta del Cielo "), *food, ctx()).saved);
    EXPECT_EQ(Engine::resolveCategory(QStringLiteral("CAFE PUNTA DEL CIELO Roma"), ctx()).category, food);

    // Deleting a rule leaves what it filed.
    MerchantCategoryRule* oxxo = ctx().fetch<MerchantCategoryRule>().first();
    ASSERT_TRUE(Engine::deleteRule(*oxxo, ctx()));
    EXPECT_EQ(fresh()->fetch<MerchantCategoryRule>().size(), 1);
    EXPECT_EQ(centro->category.get(), super);
    // Three successful rule saves and one deletion, with one request for each.
    EXPECT_EQ(dataChanges, 4);
}

TEST_F(MerchantEngineTest, ShortPatternsAndFailedSavesAreRefused)
{
    auto* food = category(QStringLiteral("Comida"));
    movement(QStringLiteral("Taqueria El Paisa"));
    // Length is judged after trimming and in characters, not bytes: " é " counts as one character
    // although its UTF-8 form takes more. Two characters are still too few.
    for (const char* pattern : { "", "   ", "ab", " é " }) {
        const Engine::SaveResult r = Engine::saveRule(QString::fromUtf8(pattern), *food, ctx());
        EXPECT_FALSE(r.saved) << pattern;
        EXPECT_FALSE(r.error.isEmpty()) << pattern;
    }
    EXPECT_TRUE(ctx().fetch<MerchantCategoryRule>().isEmpty());

    reopenReadOnly();
    // Fetched anew because food was obtained before the reopening.
    auto* readOnlyFood = ctx().fetch<TransactionCategory>().first();
    // The pattern is long enough and matches the waiting movement, so the failure comes from the
    // write itself. Both the new rule and the movement's new category then have to be undone.
    const Engine::SaveResult failed = Engine::saveRule(QStringLiteral("taqueria el paisa"), *readOnlyFood, ctx());
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(failed.rule, nullptr);
    EXPECT_TRUE(ctx().fetch<MerchantCategoryRule>().isEmpty()) << "rolled back";
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().first()->category.get(), nullptr);
    EXPECT_EQ(dataChanges, 0);
}

} // namespace

// A rule stored in one spelling files the merchant written in the other; a merchant with no
// rule and no known word gets no category (the callers do not fall back to the first one).
TEST_F(MerchantEngineTest, DecomposedAndComposedMerchantsMatchAndUnknownOnesGetNothing)
{
    category(QStringLiteral("Alimentos"));
    TransactionCategory* fuel = category(QStringLiteral("Gasolina"));
    TransactionCategory* gifts = category(QStringLiteral("Regalos"));
    // Here the accent is a separate combining character after the "e", while the next rule stores
    // its accented letter as one character. The cases below ask for each in the other form.
    rule(QStringLiteral("Cre\u0301dito Oro"), gifts);
    rule(QStringLiteral("panader\u00eda lupita"), gifts);
    const struct {
        QString merchant;
        QString expected;
    } cases[] = {
        { QStringLiteral("Cr\u00e9dito Oro"), QStringLiteral("Regalos") },
        { QStringLiteral("CRE\u0301DITO ORO"), QStringLiteral("Regalos") },
        { QStringLiteral("Panaderi\u0301a Lupita"), QStringLiteral("Regalos") },
        { QStringLiteral("Taxi Seguro"), QStringLiteral("Gasolina") }, // a transport word, the category named for fuel
        { QStringLiteral("Spotify"), QString() }, // a known word, but no category of its topic
        { QStringLiteral("Tienda Patito"), QString() },
        { QStringLiteral("   "), QString() },
    };
    // No save comes before these lookups, so resolving has to see rules and categories that were
    // only inserted.
    for (const auto& c : cases)
        EXPECT_EQ(resolved(c.merchant), c.expected) << c.merchant.toStdString();
    (void)fuel;
    // Saving in the other spelling updates the stored rule instead of adding one.
    ASSERT_TRUE(Engine::saveRule(QStringLiteral("Cr\u00e9dito Oro"), *fuel, ctx()).saved);
    EXPECT_EQ(ctx().fetch<MerchantCategoryRule>().size(), 2);
}

/*
 * Tests how a captured card name, or a merchant when the card does not decide, is resolved to an
 * account, and how links between cards and accounts are kept. The pure name rules are checked from
 * a table; the rest works on the fixture's store, changing objects through the working context and
 * counting stored rows through a separate reader. Resolution looks at stored mappings, account
 * names and merchant before it falls back on a marked review account. Later tests link, unlink and
 * delete mappings, make saves fail, and inspect the notices for new cards.
 */
#include <gtest/gtest.h>

#include "App/WalletCardMappingManager.h"
#include "Intents/WalletFixture.h"
#include "Language/ExchangeRateService.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"

namespace {

using M = WalletCardMappingManager;
// The é is written as e plus a combining accent, so tests using it fail if names are compared code
// point by code point with the precomposed form.
const QString decomposedCafe = QStringLiteral("cafe\u0301 central");

class WalletMappingTest : public WalletFixture {
protected:
    // Runs on the working context, so objects in the result can be compared by pointer with those
    // a test inserted there.
    M::Resolution resolve(const std::optional<QString>& card, const std::optional<QString>& merchant = std::nullopt)
    {
        return M::resolveAccount(card, merchant, ctx(), settings);
    }
    // Counts through the reader from fresh() and not through ctx(), so a row that is merely
    // pending in the working context is not mistaken for a stored one.
    int storedMappings() { return int(fresh()->fetch<WalletCardMapping>().size()); }
    QStringList storedAccountNames()
    {
        QStringList names;
        // Held in a variable for the whole loop: as a temporary in the range expression it could
        // end before the names are read from its objects.
        const auto reader = fresh();
        for (auto* a : reader->fetch<FinanceAccount>())
            names.append(a->name);
        return names;
    }
    // Inserts a purchase of 100 without saving; the test must call save() itself. The card name is
    // kept exactly as given, spaces included, because matching is expected to normalise it.
    FinanceTransaction* captured(const QString& card, FinanceAccount* in, bool flagged, const QString& currency = QStringLiteral("MXN"))
    {
        auto* t = ctx().insert(new FinanceTransaction(QStringLiteral("Compra"), 100, Clock::now(), TransactionType::expense, nullptr, in));
        t->rawCardName = card;
        t->needsAccountReview = flagged;
        t->currencyCode = currency;
        return t;
    }
};

// The two rules differ in strictness. A mapping matches when the incoming key contains the stored
// one, or when a stored key of at least 4 characters contains the incoming one. An account name
// matches when equal, or when it has at least 4 characters and lies inside the incoming key.
TEST(WalletMatchRules, MappingAndAccountRules)
{
    struct Case {
        const char* stored;
        QString incoming;
        bool mapping;
        bool account;
    };
    // Traced for "oro" against "banco oro visa": the mapping rule accepts it because the stored
    // key is contained, while the account rule rejects it because 3 characters demand equality.
    // "abcd" holds "bc" and is long enough for the reverse mapping test; "abc" holds "ab" but is
    // one character short.
    const Case cases[] = {
        { "oro visa", QStringLiteral("oro visa"), true, true },
        { "oro", QStringLiteral("banco oro visa"), true, false }, // contains, no length limit for mappings
        { "abcd", QStringLiteral("bc"), true, false }, // stored of 4 contains the incoming
        { "abc", QStringLiteral("ab"), false, false },
        { "nu", QStringLiteral("nu débito"), true, false }, // an account name under 4 must be equal
        { "nu", QStringLiteral("nu"), true, true },
        { "nómina", QStringLiteral("tarjeta nómina"), true, true },
        // Case and accents, precomposed or not, count for nothing.
        { "nómina", QStringLiteral("TARJETA NOMINA"), true, true },
        { "Nomina", QStringLiteral("tarjeta nómina"), true, true },
        { "éxito", QStringLiteral("Tarjeta EXITO"), true, true },
        { "Crédito Oro", QStringLiteral("credito oro"), true, true },
        { "", QStringLiteral("visa"), false, false }, // an empty key never matches
        { "visa", QString(), false, false },
    };
    for (const Case& c : cases) {
        // Both sides go through nameKey first, as the two matchers compare keys, not raw names.
        // Case, accents and outer spaces are dealt with there.
        const QString stored = M::nameKey(QString::fromUtf8(c.stored));
        const QString incoming = M::nameKey(c.incoming);
        EXPECT_EQ(M::mappingMatches(stored, incoming), c.mapping) << c.stored << " / " << c.incoming.toStdString();
        EXPECT_EQ(M::accountMatches(stored, incoming), c.account) << c.stored << " / " << c.incoming.toStdString();
    }
    // Canonically equivalent spellings are one key; grapheme lengths count "é" once.
    EXPECT_EQ(M::nameKey(QStringLiteral("  Café Central\n")), M::nameKey(decomposedCafe));
    EXPECT_TRUE(M::accountMatches(M::nameKey(QStringLiteral("e\u0301xito")), M::nameKey(QStringLiteral("tarjeta éxito"))));
}

TEST_F(WalletMappingTest, BlankCardGoesToTheReviewAccountAndStoresNoMapping)
{
    // Three spaces count as no card at all, so there is nothing to remember as a mapping and
    // nothing to report as new.
    const auto r = resolve(QStringLiteral("   "));
    ASSERT_TRUE(r.account);
    // Here saved covers the creation of the review account, the one row this call writes.
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.needsReview);
    EXPECT_FALSE(r.isNewCard);
    EXPECT_EQ(r.mapping, nullptr);
    EXPECT_EQ(storedMappings(), 0);
    EXPECT_EQ(storedAccountNames(), QStringList { QStringLiteral("Por Revisar") });
    EXPECT_EQ(r.account->colorHex, QStringLiteral("#FF9500"));
    EXPECT_EQ(r.account->icon, QStringLiteral("questionmark.circle.dashed"));
    EXPECT_EQ(r.account->type(), AccountType::cash);
    EXPECT_EQ(r.account->currencyCode, QStringLiteral("MXN"));
    // Reused, not created again.
    EXPECT_EQ(resolve(std::nullopt).account, r.account);
    EXPECT_EQ(storedAccountNames().size(), 1);
}

TEST_F(WalletMappingTest, LinkedMappingDecidesWithoutSaving)
{
    auto* gold = account(QStringLiteral("Oro"));
    mapping(QStringLiteral("oro visa"), gold);
    ASSERT_TRUE(ctx().save());
    // Trimmed and folded, the name equals the stored "oro visa".
    const auto r = resolve(QStringLiteral("  Oro Visa\n"));
    EXPECT_EQ(r.account, gold);
    EXPECT_FALSE(r.needsReview);
    EXPECT_FALSE(r.isNewCard);
    // Nothing is left pending either, so a known and linked card costs no write.
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(storedMappings(), 1);
}

TEST_F(WalletMappingTest, UnlinkedMappingFirstDecides)
{
    // "Visa" goes in first and matches "oro visa" by containment. It has no account, yet it ends
    // the search: the later mapping, although equal to the card name and linked, is not consulted.
    // The card counts as known, hence review without isNewCard.
    mapping(QStringLiteral("Visa"), nullptr);
    mapping(QStringLiteral("Oro Visa"), account(QStringLiteral("Oro")));
    ASSERT_TRUE(ctx().save());
    const auto r = resolve(QStringLiteral("Oro Visa"));
    EXPECT_TRUE(r.needsReview);
    EXPECT_FALSE(r.isNewCard);
    EXPECT_EQ(r.account->name, QStringLiteral("Por Revisar"));
}

TEST_F(WalletMappingTest, LinkIsLearntFromAnAccountName)
{
    // The key "nómina" has 6 characters and lies inside "tarjeta nómina", so the account is found
    // by name and the link is stored for the next purchase.
    auto* nomina = account(QStringLiteral("Nómina"));
    account(QStringLiteral("Nu"));
    ASSERT_TRUE(ctx().save());
    const auto r = resolve(QStringLiteral(" Tarjeta Nómina "));
    EXPECT_EQ(r.account, nomina);
    EXPECT_FALSE(r.needsReview);
    EXPECT_FALSE(r.isNewCard);
    const auto reader = fresh();
    const auto stored = reader->fetch<WalletCardMapping>();
    ASSERT_EQ(stored.size(), 1);
    // The stored name is trimmed but keeps its capitals and accent; folding is for comparing, not
    // for storing.
    EXPECT_EQ(stored[0]->rawCardName, QStringLiteral("Tarjeta Nómina"));
    // Compared by id because this account object belongs to another reader, so its pointer differs
    // from nomina.
    EXPECT_EQ(stored[0]->account->id, nomina->id);
    // "Nu Débito" is not learnt from "Nu": it is a new card.
    EXPECT_TRUE(resolve(QStringLiteral("Nu Débito")).isNewCard);
}

TEST_F(WalletMappingTest, MerchantStepComparesWithCardNames)
{
    auto* cafe = account(QStringLiteral("Efectivo"), AccountType::cash);
    // The card name is stored decomposed and the merchant below arrives precomposed with spaces
    // around it, so the match depends on both becoming the same key.
    mapping(decomposedCafe, cafe);
    ASSERT_TRUE(ctx().save());
    // No card: the merchant is compared with the stored card names.
    auto r = resolve(std::nullopt, QStringLiteral("  Café Central "));
    EXPECT_EQ(r.account, cafe);
    EXPECT_FALSE(r.needsReview);
    // An unknown card with a known merchant: the merchant decides, no mapping is stored.
    r = resolve(QStringLiteral("Platino"), QStringLiteral("Café Central"));
    EXPECT_EQ(r.account, cafe);
    EXPECT_FALSE(r.isNewCard);
    // Still the one mapping made above: "Platino" was settled by the merchant and not learnt as a
    // card.
    EXPECT_EQ(storedMappings(), 1);
}

TEST_F(WalletMappingTest, UnlinkedMerchantMatchDecidesNothing)
{
    // Both mappings have the same name and the unlinked one comes first. The merchant step does
    // not go on to the linked one, and unlike a card match it leaves the result's mapping null.
    mapping(QStringLiteral("café central"), nullptr);
    mapping(QStringLiteral("café central"), account(QStringLiteral("Otra")));
    ASSERT_TRUE(ctx().save());
    const auto r = resolve(std::nullopt, QStringLiteral("Café Central"));
    EXPECT_TRUE(r.needsReview);
    EXPECT_EQ(r.mapping, nullptr);
}

TEST_F(WalletMappingTest, NewCardIsReportedOnce)
{
    const auto first = resolve(QStringLiteral("Platino"));
    EXPECT_TRUE(first.isNewCard);
    EXPECT_TRUE(first.needsReview);
    ASSERT_TRUE(first.mapping);
    // The new card is stored with no account. That row is what lets the second call recognise
    // "platino" and stay silent about it.
    EXPECT_EQ(first.mapping->account.get(), nullptr);
    EXPECT_EQ(storedMappings(), 1);
    const auto second = resolve(QStringLiteral("platino"));
    EXPECT_FALSE(second.isNewCard);
    EXPECT_EQ(second.mapping, first.mapping);
    EXPECT_EQ(second.account, first.account);
}

TEST_F(WalletMappingTest, ReviewAccountIsKnownByItsMarkNotItsName)
{
    // The person's own account of that name is theirs: a review account is made beside it, in
    // the base currency, with its mark.
    auto* namesake = account(QStringLiteral("Por Revisar"), AccountType::cash);
    ASSERT_TRUE(ctx().save());
    // Set before the review account is made, since its currency is taken at creation.
    settings.setBaseCurrencyCode(QStringLiteral("USD"));
    FinanceAccount* made = M::findOrCreateReviewAccount(ctx(), settings);
    ASSERT_NE(made, namesake);
    EXPECT_EQ(made->name, QStringLiteral("Por Revisar"));
    EXPECT_EQ(made->currencyCode, QStringLiteral("USD"));
    EXPECT_TRUE(made->isReviewPlaceholder());
    EXPECT_FALSE(WalletCardMappingManager::isReviewAccount(namesake));
    // Renamed (or shown in another language) it is still the one.
    made->name = QStringLiteral("To Review");
    ASSERT_TRUE(ctx().save());
    EXPECT_EQ(M::findOrCreateReviewAccount(ctx(), settings), made);
    EXPECT_TRUE(WalletCardMappingManager::isReviewAccount(made));
    // The namesake and the marked account; neither the second lookup nor the rename added a third.
    EXPECT_EQ(storedAccountNames().size(), 2);
}

TEST_F(WalletMappingTest, LinkCardMovesWaitingMovementsOfThatCard)
{
    auto* review = M::findOrCreateReviewAccount(ctx(), settings);
    auto* other = account(QStringLiteral("Otra"));
    auto* dollars = account(QStringLiteral("Dólares"), AccountType::debit, QStringLiteral("USD"));
    auto* card = mapping(QStringLiteral("Oro"), nullptr);
    // A flagged purchase without an account is waiting, and " oro " has the same key as the card,
    // so it moves.
    auto* flaggedNoAccount = captured(QStringLiteral(" oro "), nullptr, true);
    // Not flagged, but lying in the review account is enough to count as waiting.
    auto* inReview = captured(QStringLiteral("Oro"), review, false);
    auto* elsewhere = captured(QStringLiteral("Oro"), other, false);
    auto* unflaggedNoAccount = captured(QStringLiteral("Oro"), nullptr, false);
    // Moving needs an equal key. "Oro Visa" merely contains "oro", which would do for the mapping
    // rule but not here, even with the flag set.
    auto* onlyContains = captured(QStringLiteral("Oro Visa"), review, true);
    // Meets every other condition for moving; only the missing rate for its currency holds it
    // back. It does not make the whole link fail.
    auto* noRate = captured(QStringLiteral("Oro"), review, true, QStringLiteral("XXX"));
    ASSERT_TRUE(ctx().save());

    ASSERT_TRUE(M::linkCard(*card, *dollars, ctx(), rates));
    EXPECT_EQ(card->account.get(), dollars);
    for (auto* moved : { flaggedNoAccount, inReview }) {
        EXPECT_EQ(moved->account.get(), dollars);
        EXPECT_EQ(moved->needsAccountReview, false);
        EXPECT_EQ(moved->currencyCode, QStringLiteral("USD"));
        // Converted from pesos, keeping what was paid and the rate used.
        EXPECT_EQ(moved->originalAmount, 100.0);
        EXPECT_EQ(moved->originalCurrency, QStringLiteral("MXN"));
        // The rate is the conversion of 1 peso. It is compared exactly, while the converted total
        // is compared with tolerance because multiplying by a rate may round differently.
        const double rate = *rates.tryConvert(1, QStringLiteral("MXN"), QStringLiteral("USD"));
        EXPECT_EQ(moved->exchangeRateUsed, rate);
        EXPECT_DOUBLE_EQ(moved->totalAmount, *rates.tryConvert(100, QStringLiteral("MXN"), QStringLiteral("USD")));
    }
    EXPECT_EQ(elsewhere->account.get(), other);
    EXPECT_EQ(unflaggedNoAccount->account.get(), nullptr);
    EXPECT_EQ(onlyContains->account.get(), review);
    // No rate for its currency: it keeps waiting, unchanged.
    EXPECT_EQ(noRate->account.get(), review);
    EXPECT_EQ(noRate->needsAccountReview, true);
    EXPECT_EQ(noRate->totalAmount, 100.0);
    // linkCard saves by itself, so the caller has nothing left to store.
    EXPECT_FALSE(ctx().hasChanges());
}

TEST_F(WalletMappingTest, LinkCardInTheSameCurrencyKeepsTheAmount)
{
    auto* review = M::findOrCreateReviewAccount(ctx(), settings);
    auto* pesos = account(QStringLiteral("Débito"));
    auto* card = mapping(QStringLiteral("Oro"), nullptr);
    auto* t = captured(QStringLiteral("Oro"), review, true);
    // An account made by the helper is not the review account, whatever its name, so an unflagged
    // purchase inside it is not waiting and stays.
    auto* upper = account(QStringLiteral("POR REVISAR"), AccountType::cash);
    auto* unflaggedInUpper = captured(QStringLiteral("Oro"), upper, false);
    ASSERT_TRUE(ctx().save());
    ASSERT_TRUE(M::linkCard(*card, *pesos, ctx(), rates));
    EXPECT_EQ(t->account.get(), pesos);
    EXPECT_EQ(t->totalAmount, 100.0);
    // An empty original amount shows that no conversion took place: 100 pesos stay 100.
    EXPECT_FALSE(t->originalAmount);
    // Only the exact localised name counts as the review account for an unflagged movement.
    EXPECT_EQ(unflaggedInUpper->account.get(), upper);
}

TEST_F(WalletMappingTest, UnlinkAndDeleteChangeWhatTheNextPurchaseSees)
{
    auto* gold = account(QStringLiteral("Dorada"));
    auto* card = mapping(QStringLiteral("Platino"), gold);
    ASSERT_TRUE(ctx().save());
    // Unlinking clears the account but keeps the row, so the card is still known and the next
    // purchase goes to review. Only deleting the row makes the same name new again.
    ASSERT_TRUE(M::unlinkCard(*card, ctx()));
    auto r = resolve(QStringLiteral("Platino"));
    EXPECT_TRUE(r.needsReview);
    EXPECT_FALSE(r.isNewCard);
    ASSERT_TRUE(M::deleteMapping(*card, ctx()));
    EXPECT_EQ(storedMappings(), 0);
    r = resolve(QStringLiteral("Platino"));
    EXPECT_TRUE(r.isNewCard);
}

TEST_F(WalletMappingTest, FailedSaveRollsBackAndSaysSo)
{
    account(QStringLiteral("Nómina"));
    auto* card = mapping(QStringLiteral("Oro"), nullptr);
    // What was inserted above is already in the store by now. Objects obtained before the
    // reopening are not used after it, which is why the mapping is fetched again further down.
    reopenReadOnly();
    // New card: neither the mapping nor a review account stays.
    auto r = resolve(QStringLiteral("Platino"));
    EXPECT_FALSE(r.saved);
    // The card is unknown, yet it is not reported as new, because the mapping that would remember
    // it was not kept.
    EXPECT_FALSE(r.isNewCard);
    EXPECT_FALSE(ctx().hasChanges());
    // Read from the working context, so a leftover insert would show up as a second mapping.
    EXPECT_EQ(ctx().fetch<WalletCardMapping>().size(), 1);
    // A learnt link.
    r = resolve(QStringLiteral("Tarjeta Nómina"));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(ctx().fetch<WalletCardMapping>().size(), 1);
    EXPECT_FALSE(ctx().hasChanges());
    // Linking, after the store went read-only.
    (void)card;
    auto* stored = ctx().fetch<WalletCardMapping>().first();
    // The failure must also undo the link in memory, as the next check reads the same object.
    EXPECT_FALSE(M::linkCard(*stored, *ctx().fetch<FinanceAccount>().first(), ctx(), rates));
    EXPECT_EQ(stored->account.get(), nullptr);
}

TEST_F(WalletMappingTest, NewCardNoticesAreSeparateAndDueASecondLater)
{
    M::sendNewCardNotification(notificationCenter, QStringLiteral("<b>Oro</b>"), 12.5, QStringLiteral("Café"));
    M::sendNewCardNotification(notificationCenter, QStringLiteral("Oro"), 12.5, QStringLiteral("Café"));
    const auto pending = notificationCenter.pendingRequests();
    ASSERT_EQ(pending.size(), 2);
    EXPECT_NE(pending[0].identifier, pending[1].identifier);
    for (const auto& r : pending) {
        EXPECT_TRUE(r.identifier.startsWith(QStringLiteral("wallet_new_card_")));
        // The prefix has 16 characters and a UUID without braces has 36. The unique part keeps two
        // notices with the same content from replacing each other.
        EXPECT_EQ(r.identifier.size(), 16 + 36);
        // Exact equality holds because the time read here is the same as when the notice was sent.
        EXPECT_EQ(r.fireDate, Clock::now().addingTimeInterval(1));
        EXPECT_EQ(r.content.title, QStringLiteral("Nueva tarjeta detectada"));
        EXPECT_EQ(r.content.userInfo.size(), 4);
        EXPECT_EQ(r.content.userInfo.value(QStringLiteral("action")).toString(), QStringLiteral("link_wallet_card"));
        EXPECT_EQ(r.content.userInfo.value(QStringLiteral("amount")).toDouble(), 12.5);
    }
    // The card name is inserted as it is; the angle brackets are neither removed nor escaped.
    EXPECT_EQ(pending[0].content.body, QStringLiteral("Detectamos un gasto con '<b>Oro</b>'. ¿A qué cuenta de Cofrelo pertenece?"));
}

} // namespace

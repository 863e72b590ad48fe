/*
 * Checks which records go when a movement is deleted together with what depends on it, and what
 * happens to those that stay. Purchases on the card earn cashback movements through the engine's
 * automation, and the tests then compare deletion counts, titles and the rewards balance.
 */
#include "StoreFixture.h"

#include "Engine/MovementDeletion.h"

// A card that pays 2% cashback into a rewards account, in a real store.
class MovementDeletionTest : public StoreTest {
protected:
    MovementDeletionTest()
    {
        card = account("Oro", AccountType::credit);
        rewards = account("Monedero", AccountType::cashback);
        card->hasCashbackEnabled = true;
        card->cashbackPercentage = 2;
        card->cashbackDestinationAccountId = rewards->id;
    }
    // Reads the stored movements anew at each call, up to a day later than any the tests create.
    double rewardsBalance() { return FinanceBalances::balance(rewards, all(), at(2026, 12, 31), nullptr, nullptr, false); }
    // Matches the start of the title, so "Streaming" counts the series and its occurrences but not
    // "Cashback: Streaming".
    int countTitled(const QString& prefix)
    {
        int n = 0;
        for (const FinanceTransaction* t : all())
            n += t->title.startsWith(prefix) ? 1 : 0;
        return n;
    }

    FinanceAccount* card = nullptr;
    FinanceAccount* rewards = nullptr;
};

TEST_F(MovementDeletionTest, DeletingASeriesTakesTheCashbackItsOccurrencesEarned)
{
    auto* streaming = series("Streaming", 200, at(2026, 3, 5), TransactionType::expense, RecurrenceFrequency::monthly, card);
    // Shares the card and rewards account with the other series, so a deletion that picked
    // cashback by account would show here.
    auto* gym = series("Gimnasio", 500, at(2026, 3, 1), TransactionType::expense, RecurrenceFrequency::monthly, card);
    for (int month : { 3, 4 }) {
        ASSERT_TRUE(engine.automation().confirmOccurrence(streaming, at(2026, month, 5), at(2026, month, 5), std::nullopt, ctx()));
        ASSERT_TRUE(engine.automation().confirmOccurrence(gym, at(2026, month, 1), at(2026, month, 1), std::nullopt, ctx()));
    }
    ASSERT_TRUE(ctx().save());
    ASSERT_EQ(countTitled(QStringLiteral("Cashback: Streaming")), 2);
    // 2% of 200 is 4 and of 500 is 10, each earned in March and April: 28 in all.
    ASSERT_DOUBLE_EQ(rewardsBalance(), 2 * 4 + 2 * 10);

    QList<QUuid> deleted;
    // The series, its two occurrences and the two cashbacks they earned make 5.
    EXPECT_EQ(MovementDeletion::deleteWithDependents(ctx(), streaming, &deleted), 5);
    ASSERT_TRUE(ctx().save());
    EXPECT_EQ(deleted.size(), 5);
    EXPECT_EQ(countTitled(QStringLiteral("Streaming")), 0);
    EXPECT_EQ(countTitled(QStringLiteral("Cashback: Streaming")), 0);
    // The other series keeps its occurrences and the cashback they earned.
    EXPECT_EQ(countTitled(QStringLiteral("Gimnasio")), 3);
    EXPECT_EQ(countTitled(QStringLiteral("Cashback: Gimnasio")), 2);
    EXPECT_DOUBLE_EQ(rewardsBalance(), 2 * 10);
}

TEST_F(MovementDeletionTest, WhatKeepsNamingADeletedCashbackStopsNamingIt)
{
    auto* shoes = movement("Tenis", 1000, at(2026, 6, 1), TransactionType::expense, card);
    engine.automation().handleCashback(shoes, ctx());
    ASSERT_TRUE(ctx().save());
    // The link is dereferenced unchecked, so handleCashback must have set it by now.
    FinanceTransaction* cashback = ctx().fetchById<FinanceTransaction>(*shoes->linkedCashbackTransactionId);
    ASSERT_TRUE(cashback);

    // Only the cashback goes: the purchase that earned it stays and loses its link.
    EXPECT_EQ(MovementDeletion::deleteWithDependents(ctx(), cashback), 1);
    ASSERT_TRUE(ctx().save());
    EXPECT_FALSE(shoes->linkedCashbackTransactionId);
    EXPECT_DOUBLE_EQ(rewardsBalance(), 0);
    // An empty list is accepted and deletes nothing.
    EXPECT_EQ(MovementDeletion::deleteWithDependents(ctx(), QList<FinanceTransaction*> {}), 0);
}

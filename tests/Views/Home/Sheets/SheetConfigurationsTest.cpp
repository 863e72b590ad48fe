#include <gtest/gtest.h>

#include "Support/TestEnvironment.h"
#include "Views/Home/SheetConfigurations.h"

TEST(SheetConfigurations, DefaultsIdsAndLayoutKeys)
{
    testing_support::PinnedClock clock;
    const TransactionConfig a(TransactionType::expense, 120, QStringLiteral("Comida"));
    const TransactionConfig b(TransactionType::expense, 120, QStringLiteral("Comida"));
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.originAccount, nullptr);
    EXPECT_EQ(a.destinationAccount, nullptr);
    EXPECT_EQ(a.category, nullptr);
    EXPECT_EQ(a.date, Date::now());
    EXPECT_FALSE(a.isFixed);
    EXPECT_EQ(a.recurrenceFrequency, RecurrenceFrequency(RecurrenceFrequency::monthly));
    EXPECT_EQ(a.installments, 1);

    const AccountConfig account(QStringLiteral("Nómina"), AccountType::debit);
    EXPECT_FALSE(account.creditLimit);
    EXPECT_EQ(account.initialBalance, 0);
    EXPECT_FALSE(account.icon);
    EXPECT_FALSE(account.colorHex);
    const ObjectiveConfig objective(QStringLiteral("Viaje"), 5000);
    EXPECT_FALSE(objective.deadline);

    double height = StickyHeaderHeightKey::defaultValue;
    EXPECT_EQ(height, 0);
    StickyHeaderHeightKey::reduce(height, 120);
    StickyHeaderHeightKey::reduce(height, 80);
    EXPECT_EQ(height, 80);

    QRectF frame = AccountPillFrameKey::defaultValue();
    EXPECT_EQ(frame, QRectF(0, 0, 0, 0));
    AccountPillFrameKey::reduce(frame, QRectF(10, 20, 100, 30));
    AccountPillFrameKey::reduce(frame, QRectF(0, 0, 0, 0));
    EXPECT_EQ(frame, QRectF(10, 20, 100, 30));
    AccountPillFrameKey::reduce(frame, QRectF(0, 0, 50, 30)); // at the origin but not empty
    EXPECT_EQ(frame, QRectF(0, 0, 50, 30));
}

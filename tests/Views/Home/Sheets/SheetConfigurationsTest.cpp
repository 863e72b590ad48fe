/*
 * Checks the default values of the sheet configurations, the identity a transaction configuration
 * gets when it is set, and how two layout keys combine successive values. The configurations are
 * plain values, and only the presentation controller gives one an id.
 */
#include <gtest/gtest.h>

#include "Support/TestEnvironment.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/SheetConfigurations.h"

// Needs no screen: the controller is used on its own and the layout keys through their static
// functions.
TEST(SheetConfigurations, DefaultsIdsAndLayoutKeys)
{
    testing_support::PinnedClock clock;
    const TransactionConfig a { .type = TransactionType::expense, .amount = 120, .title = QStringLiteral("Comida") };
    DashboardPresentationController presentation;
    presentation.setTransactionConfig(a);
    const QUuid first = presentation.transactionConfigId();
    // The same value is set again on purpose. The new id shows that identity comes from the act of
    // setting and not from comparing contents.
    presentation.setTransactionConfig(a);
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(presentation.transactionConfigId(), first) << "each prefill set presents a new sheet";
    presentation.setTransactionConfig(std::nullopt);
    EXPECT_FALSE(presentation.transactionConfig());
    EXPECT_TRUE(presentation.transactionConfigId().isNull());
    EXPECT_EQ(a.originAccount, nullptr);
    EXPECT_EQ(a.destinationAccount, nullptr);
    EXPECT_EQ(a.category, nullptr);
    EXPECT_FALSE(a.date) << "the editor opens on the moment it opens";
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
    // The last value wins, not the largest: 120 and then 80 leaves 80.
    StickyHeaderHeightKey::reduce(height, 120);
    StickyHeaderHeightKey::reduce(height, 80);
    EXPECT_EQ(height, 80);

    QRectF frame = AccountPillFrameKey::defaultValue();
    EXPECT_EQ(frame, QRectF(0, 0, 0, 0));
    // A later frame replaces the earlier one unless it is empty, so the all-zero frame below
    // leaves 10, 20, 100, 30 in place.
    AccountPillFrameKey::reduce(frame, QRectF(10, 20, 100, 30));
    AccountPillFrameKey::reduce(frame, QRectF(0, 0, 0, 0));
    EXPECT_EQ(frame, QRectF(10, 20, 100, 30));
    AccountPillFrameKey::reduce(frame, QRectF(0, 0, 50, 30)); // at the origin but not empty
    EXPECT_EQ(frame, QRectF(0, 0, 50, 30));
}

/*
 * Builds virtual entries from a stored movement or from a variable recurring item and reads back
 * the derived fields. The models live on the stack with no store behind them, and an entry keeps a
 * pointer to its source, so the source has to outlive it. Much of the weight is on the identifier:
 * it comes from the source's id and the entry's date, so rebuilding an entry for the same day
 * gives the same text.
 */
#include <gtest/gtest.h>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Text.h"

namespace {

TEST(VirtualTransaction, IdentifierTexts)
{
    FinanceTransaction tx(QStringLiteral("Renta"), 1200, Date::fromTimeIntervalSince1970(0), TransactionType::expense);
    // The id goes in as lower case and is expected back in upper case, so the letter case of the
    // identifier is checked too.
    tx.id = QUuid::fromString(QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
    const QString prefix = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301-");
    // Whole seconds keep one decimal (86400 gives "86400.0") and fractions keep their digits
    // (86400.25).
    const std::vector<std::pair<double, const char*>> cases {
        { 86400.0, "86400.0" }, { 86400.5, "86400.5" }, { 86400.25, "86400.25" }, { 1740744000.0, "1740744000.0" }, { -3600.0, "-3600.0" } };
    for (const auto& [seconds, suffix] : cases) {
        const VirtualTransaction entry(&tx, Date::fromTimeIntervalSince1970(seconds), std::nullopt);
        EXPECT_EQ(entry.id, prefix + QString::fromLatin1(suffix));
    }
    // Before 1970 the identifier holds two hyphens in a row.
    EXPECT_TRUE(VirtualTransaction(&tx, Date::fromTimeIntervalSince1970(-1), std::nullopt).id.contains(QStringLiteral("--1.0")));
    const Date day = Date::fromTimeIntervalSince1970(86400);
    // The instalment number is no part of the identifier, while one second more in the date
    // changes it.
    EXPECT_EQ(VirtualTransaction(&tx, day, 1).id, VirtualTransaction(&tx, day, 2).id);
    EXPECT_NE(VirtualTransaction(&tx, day, 1).id, VirtualTransaction(&tx, day.addingTimeInterval(1), 1).id);
}

TEST(VirtualTransaction, EntryOfAMovement)
{
    FinanceTransaction tx({ .title = QStringLiteral("Laptop"), .totalAmount = 1200, .date = Date(0), .installments = 12 });
    const Date due = Date(86400);
    const VirtualTransaction entry(&tx, due, 3, true);
    EXPECT_EQ(entry.originalTransaction, &tx);
    // 1200 split over 12 instalments gives 100.
    EXPECT_EQ(entry.amount, 100);
    EXPECT_EQ(entry.totalInstallments, 12);
    EXPECT_EQ(entry.currentInstallment, 3);
    EXPECT_EQ(entry.scheduledDate, due);
    EXPECT_TRUE(entry.isPendingConfirmation);
    EXPECT_FALSE(entry.isVariableEstimate);
    // A scheduled date passed on its own wins over the due date.
    EXPECT_EQ(VirtualTransaction(&tx, due, std::nullopt, false, Date(5)).scheduledDate, Date(5));
    // A single instalment counts as no instalment plan, so the total is left empty.
    tx.installments = 1;
    EXPECT_FALSE(VirtualTransaction(&tx, due, std::nullopt).totalInstallments.has_value());
}

TEST(VirtualTransaction, ForecastOfAVariableItem)
{
    FinanceAccount account(QStringLiteral("Débito"), AccountType::debit);
    VariableRecurringExpense item(QStringLiteral("Súper"), 300, TransactionType::income, nullptr, &account);
    // The forecast takes the 250 passed in, not the 300 stored in the item.
    const VirtualTransaction forecast(&item, 250, Date::fromTimeIntervalSince1970(86400));
    EXPECT_EQ(forecast.title, QStringLiteral("Súper (previsión)"));
    EXPECT_EQ(forecast.id, QStringLiteral("var-") + Text::uuidString(item.id) + QStringLiteral("-86400.0"));
    EXPECT_EQ(forecast.type, TransactionType::income);
    EXPECT_EQ(forecast.amount, 250);
    EXPECT_TRUE(forecast.isVariableEstimate);
    EXPECT_EQ(forecast.variableExpenseID, item.id);
    EXPECT_EQ(forecast.mockDestinationAccount, &account);
    EXPECT_FALSE(forecast.scheduledDate.has_value());
    item.account = nullptr;
    EXPECT_EQ(VirtualTransaction(&item, 1, Date(0)).mockDestinationAccount, nullptr);
}

} // namespace

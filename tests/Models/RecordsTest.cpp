/*
 * Checks how the model records start out, how their stored texts turn into typed values, and how
 * they derive amounts and keep links to each other. Many fields exist twice: a raw string that a
 * test may set to anything, and a typed accessor that parses it and falls back to a default or an
 * empty optional when the text is unknown. The tests write the raw side and read the typed one,
 * then go the other way through the setters. Parent and child records are linked by pointers while
 * the test keeps ownership, so attaching, detaching and destroying are checked from both ends.
 */
#include <gtest/gtest.h>

#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/WalletCardMapping.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::PinnedClock;

TEST(FinanceAccount, DefaultsAndDerivedValues)
{
    FinanceAccount account(QStringLiteral("Nómina"), AccountType::debit);
    EXPECT_EQ(account.typeRaw, QStringLiteral("Tarjeta de Débito"));
    EXPECT_EQ(account.initialBalance, 0);
    EXPECT_EQ(account.colorHex, QStringLiteral("#34C759"));
    EXPECT_EQ(account.icon, QStringLiteral("dollarsign.circle.fill"));
    EXPECT_EQ(account.currencyCode, QStringLiteral("MXN"));
    EXPECT_FALSE(account.isDefault || account.isHidden || account.yieldEnabled || account.notifyStatementAndPayment);
    EXPECT_EQ(account.yieldFrequencyRaw, QStringLiteral("Diario"));
    EXPECT_FALSE(account.rewardUnitTypeRaw.has_value());
    EXPECT_FALSE(account.hasCashbackEnabled.has_value());
    EXPECT_TRUE(account.transactions.isEmpty() && account.incomingTransfers.isEmpty() && account.variableExpenses.isEmpty()
        && account.walletCardMappings.isEmpty());
    EXPECT_TRUE(account.safeTransactions().isEmpty());

    // A points account has no cash value until an estimate is set: 1000 points give 0 at first,
    // then 1000 * 0.25 = 250.
    FinanceAccount points({ .name = QStringLiteral("Puntos"), .type = AccountType::cashback, .rewardUnitType = RewardUnitType::points });
    EXPECT_EQ(points.rewardUnitTypeRaw, QStringLiteral("Puntos"));
    EXPECT_EQ(points.monetaryValue(1000), 0);
    points.estimatedPointValueInCurrency = 0.25;
    EXPECT_EQ(points.monetaryValue(1000), 250);
    // The lowercase text matches no unit, so the typed accessor is empty and the amount passes
    // through unconverted: 1000 stays 1000 even though the 0.25 estimate is still set.
    points.rewardUnitTypeRaw = QStringLiteral("puntos");
    EXPECT_FALSE(points.rewardUnitType().has_value());
    EXPECT_EQ(points.monetaryValue(1000), 1000);
    points.setRewardUnitType(std::nullopt);
    EXPECT_FALSE(points.rewardUnitTypeRaw.has_value());

    FinanceAccount stored;
    // Account type texts must match in case and accent. Anything else, including an empty text,
    // reads as cash instead of failing, and the raw text is what decides, so "Prestamo" is not a
    // loan.
    for (const char* raw : { "préstamo", "Prestamo", "" }) {
        stored.typeRaw = QString::fromUtf8(raw);
        EXPECT_EQ(stored.type(), AccountType::cash) << raw;
    }
    stored.typeRaw = QStringLiteral("Préstamo");
    EXPECT_EQ(stored.type(), AccountType::loan);
    // Daily is both the starting value and the result for "Semanal", so an unsupported frequency
    // text cannot be told apart through the typed accessor alone.
    EXPECT_EQ(stored.yieldFrequency(), YieldFrequency::daily);
    stored.yieldFrequencyRaw = QStringLiteral("Semanal");
    EXPECT_EQ(stored.yieldFrequency(), YieldFrequency::daily);
    stored.setYieldFrequency(YieldFrequency::monthly);
    EXPECT_EQ(stored.yieldFrequencyRaw, QStringLiteral("Mensual"));

    // Changing the type leaves credit-only fields in place. The limit and statement day survive a
    // switch to cash, so code that reads them has to look at the type as well.
    FinanceAccount card({ .name = QStringLiteral("Oro"), .type = AccountType::credit, .creditLimit = 5000, .statementDay = 3 });
    card.setType(AccountType::cash);
    EXPECT_EQ(card.creditLimit, 5000);
    EXPECT_EQ(card.statementDay, 3);
}

TEST(SmallRecords, InitialisersAndDefaults)
{
    // Must exist before the records are built: the timestamps below are compared for exact
    // equality with Date::now(), which holds only while the clock stands still.
    PinnedClock clock;
    const TransactionCategory category(QStringLiteral("Sueldo"), TransactionType::income);
    EXPECT_EQ(category.typeRaw, QStringLiteral("Ingreso"));
    EXPECT_EQ(category.colorHex, QStringLiteral("#FF9F0A"));
    EXPECT_EQ(category.icon, QStringLiteral("tag.fill"));

    const Budget budget(nullptr, 1500);
    EXPECT_EQ(budget.category.get(), nullptr);
    EXPECT_EQ(budget.monthlyLimit, 1500);
    EXPECT_EQ(budget.icon, QStringLiteral("chart.pie.fill"));

    VariableRecurringExpense item(QStringLiteral("Súper"), 300);
    EXPECT_EQ(item.movementTypeRaw, QStringLiteral("Gasto"));
    EXPECT_EQ(item.recurrenceFrequencyRaw, QStringLiteral("Mensual"));
    EXPECT_EQ(item.icon, QStringLiteral("questionmark.circle.fill"));
    EXPECT_TRUE(item.requiresManualConfirmation);
    // One trailing space is enough to miss the exact match, and the movement type then falls back
    // to expense, although the text looks like income.
    item.movementTypeRaw = QStringLiteral("Ingreso ");
    EXPECT_EQ(item.movementType(), TransactionType::expense);
    // Recurrence texts go through a more tolerant parse than movement types, so a lowercase
    // everyday word is accepted here.
    item.recurrenceFrequencyRaw = QStringLiteral("quincenal");
    EXPECT_TRUE(item.recurrenceFrequency() == RecurrenceFrequency::semiMonthly);
    item.setRecurrenceFrequency(RecurrenceFrequency::customEvery(2, RecurrenceUnit::month));
    EXPECT_EQ(item.recurrenceFrequencyRaw, QStringLiteral("custom_2_month"));

    // The pattern is trimmed and lowercased on construction, and a blank one shrinks to an empty
    // string. The wallet card name further down is kept verbatim, including its leading and
    // doubled spaces.
    const MerchantCategoryRule rule(QStringLiteral("  OXXO Centro \n"), nullptr);
    EXPECT_EQ(rule.merchantPattern, QStringLiteral("oxxo centro"));
    EXPECT_EQ(rule.createdAt, Date::now());
    EXPECT_EQ(MerchantCategoryRule(QStringLiteral("   "), nullptr).merchantPattern, QString());
    EXPECT_EQ(WalletCardMapping(QStringLiteral(" Visa  Oro"), nullptr).rawCardName, QStringLiteral(" Visa  Oro"));

    const AppAlert alert(QStringLiteral("Alerta de Liquidez"), QStringLiteral("Saldo bajo"));
    // 36 characters is a UUID in hyphenated form without braces: 32 hex digits plus 4 hyphens.
    EXPECT_EQ(alert.id.size(), 36);
    EXPECT_EQ(alert.severity, QStringLiteral("info"));
    EXPECT_EQ(alert.date, Date::now());
    EXPECT_EQ(alert.creationDate, Date::now());
    EXPECT_FALSE(alert.dismissedDate.has_value() || alert.isDeleted || alert.isCutoff || alert.isLiquidityAlert);
}

TEST(FinanceObjective, ProgressAndRecalculation)
{
    struct Case {
        double target, current, progress, remaining;
    };
    // Progress is capped at the top but not at the bottom: 1500 of 1000 gives 1.0 with 0
    // remaining, while -100 of 500 gives -0.2 with 600 remaining. A zero target yields 0 for both
    // figures instead of dividing by zero.
    for (const Case& c : { Case { 1000, 250, 0.25, 750 }, Case { 1000, 1500, 1.0, 0 }, Case { 0, 300, 0, 0 }, Case { 500, -100, -0.2, 600 } }) {
        const FinanceObjective objective(QStringLiteral("Viaje"), c.target, c.current);
        EXPECT_DOUBLE_EQ(objective.progressPercentage(), c.progress) << c.target << "/" << c.current;
        EXPECT_DOUBLE_EQ(objective.remainingAmount(), c.remaining) << c.target << "/" << c.current;
    }
    FinanceObjective objective(QStringLiteral("Viaje"), 1000);
    EXPECT_EQ(objective.icon, QStringLiteral("target"));
    EXPECT_EQ(objective.currencyCode, QStringLiteral("MXN"));
    // The vector owns the entries; the objective only refers to them through the pointer passed at
    // construction. Declared after the objective, it is destroyed first.
    std::vector<std::unique_ptr<ObjectiveProgressEntry>> entries;
    for (double amount : { 300.0, 200.0, -100.0 })
        entries.push_back(std::make_unique<ObjectiveProgressEntry>(amount, &objective));
    // Entries add up with their sign: 300 + 200 - 100 = 400.
    objective.recalculateCurrentAmount();
    EXPECT_EQ(objective.currentAmount, 400);
    // The sum is now 400 - 1000 = -600, and the recalculated amount is floored at 0.
    entries.push_back(std::make_unique<ObjectiveProgressEntry>(-1000.0, &objective));
    objective.recalculateCurrentAmount();
    EXPECT_EQ(objective.currentAmount, 0);
    // Destroying an entry also takes it out of the objective's list, so no dangling pointers stay
    // behind.
    entries.clear();
    EXPECT_TRUE(objective.progressEntries.isEmpty());
}

TEST(AIChat, SessionAndMessageFields)
{
    PinnedClock clock;
    AIChatSession session(QStringLiteral("Nuevo Chat"));
    EXPECT_TRUE(session.safeMessages().isEmpty());
    // Without messages the session's own update time counts; once a later message is attached,
    // that message's date wins.
    EXPECT_EQ(session.effectiveLastModified(), session.updatedAt);
    auto later = std::make_unique<AIChatMessage>(QStringLiteral("hola"), true);
    later->date = session.updatedAt.addingTimeInterval(60);
    session.appendMessage(later.get());
    EXPECT_EQ(later->session.get(), &session);
    EXPECT_EQ(session.effectiveLastModified(), later->date);
    // Replacing the list with an empty one clears the back reference of the dropped message. The
    // message itself lives on, since the test owns it.
    session.setSafeMessages({});
    EXPECT_EQ(later->session.get(), nullptr);

    AIChatMessage message(QStringLiteral("x"), false);
    EXPECT_EQ(message.isProposalConfirmed, false);
    EXPECT_EQ(message.isError, false);
    EXPECT_EQ(message.confirmedBlockIdsString, QString());
    EXPECT_EQ(message.referencedTransactionIdsString, QString());
    EXPECT_FALSE(message.modelName.has_value());

    const QString a = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    const QString b = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    // Split at commas, this gives a, "nope", b, a and an empty tail. Spaces around an id are
    // tolerated, parts that are no UUID are dropped, and duplicates and order are kept, which
    // leaves a, b, a.
    message.referencedTransactionIdsString = a + QStringLiteral(" , nope,") + b + QStringLiteral(",") + a + QStringLiteral(",");
    const auto ids = message.referencedTransactionIds();
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0], QUuid::fromString(a));
    EXPECT_EQ(ids[1], QUuid::fromString(b));
    // Ids are written back in uppercase, whatever case they were read in.
    message.setReferencedTransactionIds(ids.mid(1, 1));
    EXPECT_EQ(message.referencedTransactionIdsString, b.toUpper());

    // Block ids are opaque texts split at "|||": nothing is trimmed and the empty tail counts as
    // an id. The four parts become three because the result is a set and "p1" occurs twice.
    message.confirmedBlockIdsString = QStringLiteral("p1||| p1|||p1|||");
    EXPECT_EQ(message.confirmedBlockIds(), (QSet<QString> { QStringLiteral("p1"), QStringLiteral(" p1"), QString() }));
    message.setConfirmedBlockIds({});
    EXPECT_EQ(message.confirmedBlockIdsString, QString());
    // A single id is written without a separator. QSet has no fixed order, so the text for several
    // ids could not be compared this directly.
    message.setConfirmedBlockIds({ QStringLiteral("only") });
    EXPECT_EQ(message.confirmedBlockIdsString, QStringLiteral("only"));
}

} // namespace

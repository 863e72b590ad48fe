/*
 * Checks the model behind a budget's detail sheet: which movements it lists, what it adds up, the
 * texts it shows and how it hands control on. Each test builds occurrences with occurrence(), then
 * calls open(), which saves the store and creates the model for June 2026 from the given list. The
 * model works from that list and not from the store, so a stored movement that is not passed in
 * has no effect. Opening a movement is handled by the model itself, while editing and closing
 * leave it as signals.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Support/TestLanguage.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "Views/Budgets/BudgetDetailSheet/BudgetDetailSheetModel.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

namespace {

class BudgetDetailTest : public BudgetsAndRecurringFixture {
protected:
    void SetUp() override
    {
        BudgetsAndRecurringFixture::SetUp();
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF3B30"), QStringLiteral("🍔")));
        // Same name as food but a different object, which shows that movements are matched by
        // category and not by its name.
        twin = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        // Colour and icon differ from the category's on purpose, so a test can tell which of the
        // two was used.
        budget = add(new Budget(food, 1000, QStringLiteral("#34C759"), QStringLiteral("🍕")));
    }
    // Stores a movement and wraps it as an occurrence on the same date. Without an account it goes
    // to the peso one, so amounts need no conversion unless a test asks for dollars.
    VirtualTransaction occurrence(TransactionCategory* c, double amount, Date date, TransactionType type = TransactionType::expense,
        const QString& title = QStringLiteral("Súper"), FinanceAccount* account = nullptr)
    {
        FinanceTransaction* t = add(new FinanceTransaction(title, amount, date, type, c, account ? account : pesos));
        return VirtualTransaction(t, date, std::nullopt);
    }
    // Saves before creating the model, so movements and budgets added by the test are stored by
    // then. Without a budget argument the fixture's own is used.
    std::unique_ptr<BudgetDetailSheetModel> open(const QList<VirtualTransaction>& list, Budget* b = nullptr)
    {
        EXPECT_TRUE(context().save());
        auto made = std::make_unique<BudgetDetailSheetModel>(engine, context(), b ? b : budget, at(2026, 6, 1), list);
        return made;
    }
    // Expected texts go through the app's own formatter, so the tests check amounts and signs
    // without fixing the currency layout.
    static QString money(double amount) { return Currency::format(amount, QStringLiteral("MXN")); }

    TransactionCategory* food = nullptr;
    TransactionCategory* twin = nullptr;
    Budget* budget = nullptr;
};

TEST_F(BudgetDetailTest, OnlyTheCategorysStoredExpensesCountNewestFirstInTheBaseCurrency)
{
    QList<VirtualTransaction> list;
    const VirtualTransaction older = occurrence(food, 100, at(2026, 6, 2));
    // The latest date but added second, so the order in the list cannot pass for the sorted one.
    // The title starts with the plural word, which does not make it a placeholder.
    const VirtualTransaction newest = occurrence(food, 5, at(2026, 6, 14), TransactionType::expense, QStringLiteral("Presupuestos varios"), dollars);
    // A leading space keeps this title from being taken for a placeholder: the text is compared
    // from its very first character.
    VirtualTransaction pending = occurrence(food, 50, at(2026, 6, 10), TransactionType::expense, QStringLiteral(" presupuesto mensual"));
    pending.isPendingConfirmation = true;
    // A negative expense is a refund: it stays in the list and takes 30 off the total.
    const VirtualTransaction refund = occurrence(food, -30, at(2026, 6, 5));
    list << older << newest << pending << refund;
    // Left out: other kinds, a namesake category, no movement, placeholders by id or title.
    list << occurrence(food, 999, at(2026, 6, 3), TransactionType::income) << occurrence(food, 999, at(2026, 6, 3), TransactionType::transfer)
         << occurrence(twin, 999, at(2026, 6, 3)) << occurrence(nullptr, 999, at(2026, 6, 3));
    // Each entry to be left out is worth 999, so a single one slipping through would show in the
    // total as well as in the count.
    VirtualTransaction forecast = occurrence(food, 999, at(2026, 6, 3));
    forecast.originalTransaction = nullptr;
    VirtualTransaction byId = occurrence(food, 999, at(2026, 6, 3));
    // The "budget-" prefix on the id alone is enough to exclude it, although the movement and its
    // title are ordinary.
    byId.id = QStringLiteral("budget-") + byId.id;
    list << forecast << byId << occurrence(food, 999, at(2026, 6, 3), TransactionType::expense, QStringLiteral("Presupuesto: Comida"))
         << occurrence(food, 999, at(2026, 6, 3), TransactionType::expense, QStringLiteral("PRESUPUESTO mensual"));

    auto vm = open(list);
    // Twelve occurrences go in and four come out, dated the 14th, 10th, 5th and 2nd.
    ASSERT_EQ(vm->filteredTransactions().size(), 4);
    EXPECT_EQ(vm->filteredTransactions()[0].id, newest.id);
    EXPECT_EQ(vm->filteredTransactions()[1].id, pending.id);
    EXPECT_EQ(vm->filteredTransactions()[2].id, refund.id);
    EXPECT_EQ(vm->filteredTransactions()[3].id, older.id);
    // 5 USD count as 100 MXN; the refund lowers the total; the pending one is listed, not yet spent.
    EXPECT_DOUBLE_EQ(vm->totalSpent(), 100 - 30 + 100);
    EXPECT_EQ(vm->movementsHeader(), QStringLiteral("Movimientos (4)"));
    // The sign is the reverse of the stored one: an expense of 50 reads as "-", the refund of -30
    // as "+". The dollar row shows the converted 100, not 5.
    EXPECT_EQ(vm->rows()->column(QStringLiteral("amountText")),
        QVariantList({ QStringLiteral("-") + money(100), QStringLiteral("-") + money(50), QStringLiteral("+") + money(30),
            QStringLiteral("-") + money(100) }));
    EXPECT_EQ(vm->rows()->column(QStringLiteral("isPending")), QVariantList({ false, true, false, false }));
    EXPECT_EQ(vm->rows()->column(QStringLiteral("icon")).first(), QStringLiteral("🍔"));
    EXPECT_EQ(vm->limitText(), money(1000));
    // 1000 minus the 170 spent; the pending 50 would have made it 780.
    EXPECT_EQ(vm->remainingText(), money(830));
    EXPECT_FALSE(vm->isOverLimit());
    EXPECT_FALSE(vm->remainingIsNegative());
    // The category's colour and icon win over the budget's.
    EXPECT_EQ(vm->colorHex(), QStringLiteral("#FF3B30"));
    EXPECT_EQ(vm->icon(), QStringLiteral("🍔"));
    EXPECT_EQ(vm->title(), QStringLiteral("Comida"));
    // The getter must serve a kept result: three more reads leave the counter where it was.
    const int runs = vm->computations();
    for (int i = 0; i < 3; ++i)
        (void)vm->filteredTransactions();
    EXPECT_EQ(vm->computations(), runs);
}

TEST_F(BudgetDetailTest, FiguresAtAndOverTheLimitAndWithoutACategory)
{
    // Spending the whole limit is not over it: the remainder is 0 and not negative.
    auto exact = open({ occurrence(food, 1000, at(2026, 6, 2)) });
    EXPECT_FALSE(exact->isOverLimit());
    EXPECT_FALSE(exact->remainingIsNegative());
    EXPECT_EQ(exact->remainingText(), money(0));
    // The 1000 stored a moment ago is not in this list, so the remainder is 1000 - 1200 = -200 and
    // not -1200.
    auto over = open({ occurrence(food, 1200, at(2026, 6, 2)) });
    EXPECT_TRUE(over->isOverLimit());
    EXPECT_TRUE(over->remainingIsNegative());
    EXPECT_EQ(over->remainingText(), money(-200));

    // Without a category no movement can match, so the food expense is ignored and the full 300
    // remains. Title, colour and icon then come from a generic word and from the budget itself.
    Budget* loose = add(new Budget(nullptr, 300, QStringLiteral("#0F52BA"), QStringLiteral("🧾")));
    auto none = open({ occurrence(food, 10, at(2026, 6, 2)) }, loose);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_EQ(none->title(), QStringLiteral("Presupuesto"));
    EXPECT_EQ(none->colorHex(), QStringLiteral("#0F52BA"));
    EXPECT_EQ(none->icon(), QStringLiteral("🧾"));
    EXPECT_EQ(none->remainingText(), money(300));
    EXPECT_EQ(none->movementsHeader(), QStringLiteral("Movimientos (0)"));
}

TEST_F(BudgetDetailTest, MonthNameIsSpanishUnderEnglish)
{
    appLanguage.setLanguage(AppLanguage::English);
    // The month name ignores the app's language, in the static helper as well as in the model.
    EXPECT_EQ(BudgetDetailSheetModel::monthNameOf(at(2026, 1, 15)), QStringLiteral("Enero 2026"));
    EXPECT_EQ(BudgetDetailSheetModel::monthNameOf(at(2025, 3, 1)), QStringLiteral("Marzo 2025"));
    auto vm = open({ occurrence(food, 10, at(2026, 6, 5, 12)) });
    EXPECT_EQ(vm->monthName(), QStringLiteral("Junio 2026"));
    // Row dates follow the app's language (the date pattern is kept per language).
    EXPECT_EQ(vm->rows()->column(QStringLiteral("dateText")), QVariantList({ QStringLiteral("Jun 5, 2026") }));
    // Switching back must bring the Spanish day-first pattern again, not the English one used a
    // moment ago.
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(formattedCapitalizedMonth(at(2026, 6, 5, 12)), QStringLiteral("5 Jun 2026"));
}

TEST_F(BudgetDetailTest, ARowOpensItsMovementAndEditHandsOver)
{
    const VirtualTransaction stored = occurrence(food, 80, at(2026, 6, 9));
    auto vm = open({ stored });
    vm->selectOccurrence(stored.id);
    ASSERT_NE(vm->detail(), nullptr);
    EXPECT_EQ(vm->detail()->transaction(), stored.originalTransaction);
    vm->closeDetail();
    EXPECT_EQ(vm->detail(), nullptr);
    // An id that is not in the list opens nothing and leaves the detail null.
    vm->selectOccurrence(QStringLiteral("nada"));
    EXPECT_EQ(vm->detail(), nullptr);

    // Both spies are attached before the calls, since a spy records only what is emitted after it
    // exists.
    QSignalSpy edit(vm.get(), &BudgetDetailSheetModel::editRequested);
    QSignalSpy close(vm.get(), &BudgetDetailSheetModel::closeRequested);
    vm->edit();
    EXPECT_EQ(edit.size(), 1);
    // Editing does not ask to close as well: whoever listens to editRequested has to take the
    // sheet down.
    EXPECT_EQ(close.size(), 0);
    vm->close();
    EXPECT_EQ(close.size(), 1);
}

} // namespace

/*
 * Checks what the manager records when budgets, cards, objectives and recurring costs are donated:
 * the intent name, the entity and the status line. Each donation is appended to one list, so a
 * test calls a donate method and then reads the last element, or compares the list size before and
 * after. Most tests hand over the movements themselves and so need no store; one attaches the
 * shared store to see when it is read. The last test moves the pinned clock to find the edges of
 * the 600-second window that limits the general pass.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QScopeGuard>

#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/WalletFixture.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Clock.h"

namespace {

using Manager = FinanceIntentDonationManager;

// Adds builders for 5 June movements and credit cards to the wallet fixture, with short readers of
// the donation list.
class DonationTest : public WalletFixture {
protected:
    // 2026-06-05 in Mexico City: inside the pinned month.
    Date june5() const { return Date::fromTimeIntervalSince1970(testing_support::defaultNowUnix - 10 * 86400.0); }
    // A null category makes an uncategorised movement. No account is given, so the movement
    // belongs to none.
    FinanceTransaction* spend(double amount, TransactionCategory* category, TransactionType type = TransactionType::expense)
    {
        return ctx().insert(new FinanceTransaction(QStringLiteral("Gasto"), amount, june5(), type, category));
    }
    // Only the type and the hidden flag are set. Limit, statement day and payment day keep their
    // defaults, which the card test relies on when it expects a donated card without a statement
    // day.
    FinanceAccount* card(const QString& name, bool hidden = false)
    {
        auto* a = account(name, AccountType::credit);
        a->isHidden = hidden;
        return a;
    }
    // Gives one text per donation, in order. The status is joined on only when there is one, so
    // donations without a status line show up as the bare intent name.
    QStringList intents() const
    {
        QStringList out;
        for (const auto& d : manager.donations())
            out.append(d.intent + (d.statusLine.isEmpty() ? QString() : QStringLiteral(": ") + d.statusLine));
        return out;
    }
    // The empty check comes first because last() must not be called on an empty list.
    QString lastStatus() const { return manager.donations().isEmpty() ? QString() : manager.donations().last().statusLine; }

    // A reference to the fixture's own donations object, not a second manager, so both names show
    // the same list and the same last pass date.
    Manager& manager = donations;
};

// The fraction is cut off, not rounded, and -0.4 gives "0" without a minus sign. Values with no
// whole number to show become a dash: NaN, infinity, and -1e19, which lies below the smallest
// signed 64-bit integer (about -9.22e18).
TEST(DonationWholeNumbers, DropTheFractionTowardZero)
{
    const std::pair<double, const char*> cases[] = {
        { 12.99, "12" },
        { 0.5, "0" },
        { -0.4, "0" },
        { -5.7, "-5" },
        { 1234567.9, "1234567" },
        { std::numeric_limits<double>::quiet_NaN(), "—" },
        { std::numeric_limits<double>::infinity(), "—" },
        { -1e19, "—" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Manager::wholeNumber(value), QString::fromUtf8(text)) << value;
}

TEST_F(DonationTest, BudgetTexts)
{
    auto* food = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    auto* budget = ctx().insert(new Budget(food, 250));
    struct Case {
        QList<double> spent;
        const char* text;
    };
    // Spending exactly the limit still reads as available, with $0.00 left; only more than the
    // limit switches the text, as in 200 + 60.4 = 260.4, which is 10.40 over 250. The case without
    // spending must stay last, because the checks after the loop look at the donation it leaves
    // behind.
    const Case cases[] = {
        { { 250 }, "Disponible: $0.00 de $250.00" },
        { { 200, 60.4 }, "Excedido por $10.40" },
        { { 250.4 }, "Excedido por $0.40" },
        { { 100.5 }, "Disponible: $149.50 de $250.00" },
        { {}, "Disponible: $250.00 de $250.00" },
    };
    for (const Case& c : cases) {
        // Each round builds its own list. Movements inserted in earlier rounds stay in the context
        // but are not passed on, so the cases do not add up.
        QList<FinanceTransaction*> list;
        for (double amount : c.spent)
            list.append(spend(amount, food));
        // Income of the same category and expenses of other categories do not count.
        list.append(spend(999, food, TransactionType::income));
        list.append(spend(999, nullptr));
        manager.donateBudget(engine, *budget, list);
        EXPECT_EQ(lastStatus(), QString::fromUtf8(c.text));
    }
    const auto& d = manager.donations().last();
    EXPECT_EQ(d.intent, QStringLiteral("GetBudgetStatusIntent"));
    // std::get throws if the variant holds another kind of entity, so this line also checks the
    // type.
    const auto& entity = std::get<BudgetCategoryEntity>(d.entity);
    EXPECT_EQ(entity.id, budget->id);
    EXPECT_EQ(entity.name, QStringLiteral("Comida"));
    EXPECT_EQ(entity.monthlyLimit, 250);
    EXPECT_EQ(entity.subtitleDetail, QStringLiteral("Disponible: $250.00 de $250.00"));
}

// A budget with no category is named "General" and takes only movements without a category: 250 -
// 100 leaves 150, and the 50 spent on food stays out.
TEST_F(DonationTest, BudgetWithoutCategoryCountsUncategorisedExpenses)
{
    auto* food = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    auto* general = ctx().insert(new Budget(nullptr, 250));
    const QList<FinanceTransaction*> list { spend(100, nullptr), spend(50, food) };
    manager.donateBudget(engine, *general, list);
    EXPECT_EQ(std::get<BudgetCategoryEntity>(manager.donations().last().entity).name, QStringLiteral("General"));
    EXPECT_EQ(lastStatus(), QStringLiteral("Disponible: $150.00 de $250.00"));
}

TEST_F(DonationTest, BudgetBatchDonatesWhatSingleDonationsWould)
{
    auto* food = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    auto* foodBudget = ctx().insert(new Budget(food, 120));
    auto* general = ctx().insert(new Budget(nullptr, 250));
    const QList<FinanceTransaction*> list { spend(100, nullptr), spend(150, food) };
    manager.donateBudget(engine, *foodBudget, list);
    manager.donateBudget(engine, *general, list);
    // Kept as a separate list for comparing with the batch. Both managers start empty and get the
    // budgets in the same order, so equal indexes mean the same budget.
    const QList<FinanceIntentDonationManager::Donation> singles = manager.donations();
    Manager batch;
    batch.donateBudgets(engine, { foodBudget, general }, list);
    // An assertion that stops the test here, since the loop below reads indexes 0 and 1.
    ASSERT_EQ(batch.donations().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(batch.donations()[i].statusLine, singles[i].statusLine);
        EXPECT_EQ(std::get<BudgetCategoryEntity>(batch.donations()[i].entity).id, std::get<BudgetCategoryEntity>(singles[i].entity).id);
    }
    // Food spending of 150 against a limit of 120 is 30 over.
    EXPECT_EQ(batch.donations()[0].statusLine, QStringLiteral("Excedido por $30.00"));
    // A batch without budgets adds nothing, even though movements are given.
    batch.donateBudgets(engine, {}, list);
    EXPECT_EQ(batch.donations().size(), 2);
}

// Goes through three states: a store without a container, the same store with one, and a list
// given by the caller, which wins over the store.
TEST_F(DonationTest, MovementListComesFromTheStoreOnlyWhenAbsent)
{
    auto* general = ctx().insert(new Budget(nullptr, 250));
    spend(100, nullptr);
    ASSERT_TRUE(ctx().save());
    manager.setStore(&sharedStore);
    // Runs on every way out of the test body, including a failed assertion, so the manager does
    // not keep pointing at the store.
    const auto handBack = qScopeGuard([this] { manager.setStore(nullptr); });
    manager.donateBudget(engine, *general);
    EXPECT_EQ(lastStatus(), QStringLiteral("Disponible: $250.00 de $250.00")) << "no container: an empty list";
    // From here on a call without a list finds the expense of 100 in the container, hence 250 -
    // 100 = 150.
    sharedStore.adopt(container.get());
    manager.donateBudget(engine, *general);
    EXPECT_EQ(lastStatus(), QStringLiteral("Disponible: $150.00 de $250.00"));
    // The type is written out so that the argument is a list that is present but empty, which
    // differs from leaving it out.
    manager.donateBudget(engine, *general, QList<FinanceTransaction*> {});
    EXPECT_EQ(lastStatus(), QStringLiteral("Disponible: $250.00 de $250.00")) << "a given empty list is used as it is";
}

TEST_F(DonationTest, CardTextsAndEntity)
{
    auto* visa = card(QStringLiteral("Visa"));
    // The purchase of 5 June comes before the cut on the 10th, and today, 15 June, comes before
    // the payment day on the 25th, so the purchase is awaiting payment.
    visa->statementDay = 10;
    visa->paymentDay = 25;
    auto* purchase = ctx().insert(new FinanceTransaction(QStringLiteral("Compra"), 99.99, june5(), TransactionType::expense, nullptr, visa));
    manager.donateCreditCard(*visa, QList<FinanceTransaction*> { purchase });
    EXPECT_EQ(lastStatus(), QStringLiteral("Por pagar: $99.99"));
    // The same object is changed and donated again: the text is worked out anew on each call, and
    // an amount below one keeps its cents.
    purchase->totalAmount = 0.5;
    manager.donateCreditCard(*visa, QList<FinanceTransaction*> { purchase });
    EXPECT_EQ(lastStatus(), QStringLiteral("Por pagar: $0.50"));
    manager.donateCreditCard(*visa, QList<FinanceTransaction*> {});
    EXPECT_EQ(lastStatus(), QStringLiteral("Sin pago pendiente"));
    const auto& entity = std::get<CreditCardEntity>(manager.donations().last().entity);
    EXPECT_EQ(manager.donations().last().intent, QStringLiteral("GetCreditCardPaymentIntent"));
    EXPECT_EQ(entity.creditLimit, 0.0) << "a card without a limit is donated with 0";
    EXPECT_EQ(entity.statementDay, 10);
    EXPECT_EQ(entity.paymentDay, 25);
    EXPECT_FALSE(entity.actionTitle);

    // Other kinds of account get nothing; a hidden card called directly is donated all the same.
    const qsizetype before = manager.donations().size();
    manager.donateCreditCard(*account(QStringLiteral("Débito")), QList<FinanceTransaction*> {});
    EXPECT_EQ(manager.donations().size(), before);
    auto* hidden = card(QStringLiteral("Oculta"), true);
    manager.donateCreditCard(*hidden, QList<FinanceTransaction*> {});
    EXPECT_EQ(manager.donations().size(), before + 1);
    // A missing statement day stays absent in the entity, while a missing limit becomes 0.
    EXPECT_FALSE(std::get<CreditCardEntity>(manager.donations().last().entity).statementDay);
}

TEST_F(DonationTest, ObjectiveAndRecurringTexts)
{
    // Saved money above the target gives 500 - 620.9 = -120.9, which is shown as $0.00 missing,
    // while the saved amount is shown in full.
    FinanceObjective trip(QStringLiteral("Viaje"), 500, 620.9);
    manager.donateObjective(trip);
    EXPECT_EQ(lastStatus(), QStringLiteral("Faltan $0.00 • Ahorrado: $620.90"));
    EXPECT_EQ(std::get<FinanceObjectiveEntity>(manager.donations().last().entity).currentAmount, 620.9);

    // A local object that never enters the context, so the donation works from the object alone.
    // Three installments of a 300 total make 100 a month.
    FinanceTransaction rent(QStringLiteral("Renta"), 300, june5(), TransactionType::expense);
    rent.installments = 3;
    manager.donateRecurringExpense(rent);
    EXPECT_TRUE(manager.donations().size() == 1) << "a movement that is not fixed is not donated";
    rent.isFixed = true;
    manager.donateRecurringExpense(rent);
    EXPECT_EQ(lastStatus(), QStringLiteral("$100.00/mes (Mensual)"));
    // The id is text here: a UUID of 36 characters, so with hyphens and no braces, in upper case.
    // The reference is read before the next donation, which may move the list's elements.
    const auto& monthly = std::get<RecurringExpenseEntity>(manager.donations().last().entity);
    EXPECT_EQ(monthly.estimatedMonthlyAmount, 100);
    EXPECT_EQ(monthly.frequencyName, QStringLiteral("Mensual"));
    EXPECT_EQ(monthly.id.size(), 36);
    EXPECT_EQ(monthly.id, monthly.id.toUpper());

    // A weekly amount is spread over the year: 100 * 52 / 12 = 433.33 a month.
    FinanceTransaction gym(QStringLiteral("Gimnasio"), 100, june5(), TransactionType::expense);
    gym.isFixed = true;
    gym.setRecurrenceFrequency(RecurrenceFrequency::weekly);
    manager.donateRecurringExpense(gym);
    EXPECT_EQ(lastStatus(), QStringLiteral("$433.33/mes (Semanal)"));
    EXPECT_DOUBLE_EQ(std::get<RecurringExpenseEntity>(manager.donations().last().entity).estimatedMonthlyAmount, 433.3333333333333);

    // The status line marks the amount as a forecast, while the entity still carries the plain
    // monthly frequency name.
    VariableRecurringExpense power(QStringLiteral("Luz"), 150.75);
    manager.donateVariableExpense(power);
    EXPECT_EQ(lastStatus(), QStringLiteral("$150.75/mes (Previsión)"));
    EXPECT_EQ(std::get<RecurringExpenseEntity>(manager.donations().last().entity).frequencyName, QStringLiteral("Mensual"));
}

TEST_F(DonationTest, GeneralPassDonatesVisibleCardsInOrder)
{
    auto* debit = account(QStringLiteral("Débito"));
    auto* visa = card(QStringLiteral("Visa"));
    auto* hidden = card(QStringLiteral("Oculta"), true);
    auto* amex = card(QStringLiteral("Amex"));
    // The pass starts with two donations that have no status line, then adds one for each visible
    // card in the order given. It skips the debit account and also the hidden card, which a direct
    // call would donate.
    manager.donateAllGeneral({ debit, visa, hidden, amex }, {}, {}, QList<FinanceTransaction*> {});
    EXPECT_EQ(intents(),
        (QStringList { QStringLiteral("GetAvailableMoneyIntent"), QStringLiteral("GetCurrentBalanceIntent"),
            QStringLiteral("GetCreditCardPaymentIntent: Sin pago pendiente"), QStringLiteral("GetCreditCardPaymentIntent: Sin pago pendiente") }));
    // Both cards have the same status line, so only the names prove their order.
    EXPECT_EQ(std::get<CreditCardEntity>(manager.donations()[2].entity).name, QStringLiteral("Visa"));
    EXPECT_EQ(std::get<CreditCardEntity>(manager.donations()[3].entity).name, QStringLiteral("Amex"));
}

TEST_F(DonationTest, GeneralPassRunsAtMostEvery600Seconds)
{
    const QList<FinanceTransaction*> none;
    // Returns how many donations one call added. With empty lists, a pass that runs adds its two
    // general donations, so 2 means it ran and 0 means it was held back.
    auto pass = [&](bool force = false) {
        const qsizetype before = manager.donations().size();
        manager.donateAllGeneral({}, {}, {}, none, force);
        return manager.donations().size() - before;
    };
    const Date start = Clock::now();
    EXPECT_EQ(pass(), 2) << "the first pass always runs";
    Clock::advance(599);
    EXPECT_EQ(pass(), 0);
    // The refused call leaves the date alone; if it moved the date, the pass one second later
    // would be refused too.
    EXPECT_EQ(manager.lastDonationDate(), start);
    Clock::advance(1);
    EXPECT_EQ(pass(), 2) << "exactly 600 seconds later";
    Clock::advance(10);
    EXPECT_EQ(pass(true), 2) << "forced";
    const Date forced = Clock::now();
    EXPECT_EQ(manager.lastDonationDate(), forced);
    Clock::advance(599);
    EXPECT_EQ(pass(), 0) << "a forced pass starts a new window";
    // The clock set back before the last pass: nothing until 600 s after it.
    Clock::pin(forced.addingTimeInterval(-3600));
    EXPECT_EQ(pass(), 0);
    // The refused call with the clock set back did not touch the last date, so the window still
    // counts from the forced pass.
    Clock::pin(forced.addingTimeInterval(600));
    EXPECT_EQ(pass(), 2);
}

} // namespace

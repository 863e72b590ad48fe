/*
 * Checks the decisions behind the pending section on plain input values, without a controller or a
 * view. Each test stores its accounts and movements, takes an input() from the fixture, puts
 * occurrences into virtualTransactions and calls the function under test. They cover whether
 * anything is pending under the cash or accrual basis, which occurrences belong to a category, and
 * when the section's tutorial may start. The tutorial depends on the first of these, so a change
 * to the pending rule shows up in the last test too.
 */
#include "Views/Movements/DashboardDerivedFixture.h"
#include "Views/Home/Tutorial/DashboardTutorial.h"

using namespace DashboardDerived;

namespace {

// Makes an occurrence without an instalment number. It is pending unless told otherwise, so the
// rows below mention the flag just where it is false.
VirtualTransaction occurrence(FinanceTransaction* movement, Date date, bool pending = true)
{
    VirtualTransaction v(movement, date, std::nullopt, pending);
    return v;
}

} // namespace

// Compares the two bases over the same occurrences. Cash leaves out expenses charged to a card,
// since money moves when the card is paid; accrual leaves out the payment into the card, since the
// expense was counted already.
TEST_F(DashboardDerivedFixture, PendingOccurrencesUnderEachBasis)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit);
    auto* oro = card(QStringLiteral("Oro"), 10000);
    auto* expenseDebit = movement(QStringLiteral("Luz"), 100, at(2026, 6, 20), TransactionType::expense, debit);
    auto* expenseCard = movement(QStringLiteral("Streaming"), 100, at(2026, 6, 20), TransactionType::expense, oro);
    auto* transferToCard = movement(QStringLiteral("Pago Oro"), 100, at(2026, 6, 20), TransactionType::transfer, debit, oro);
    auto* transferToDebit = movement(QStringLiteral("Ahorro"), 100, at(2026, 6, 20), TransactionType::transfer, oro, debit);
    auto* income = movement(QStringLiteral("Sueldo"), 100, at(2026, 6, 20), TransactionType::income, oro);
    save();

    // Each row holds a function that builds its occurrence, because several rows alter the id, the
    // movement or the destination after construction.
    struct Case {
        const char* name;
        std::function<VirtualTransaction()> make;
        bool cash;
        bool accrual;
    };
    const Date d = at(2026, 6, 20);
    const Case cases[] = {
        { "not pending", [&] { return occurrence(expenseDebit, d, false); }, false, false },
        { "pending debit expense", [&] { return occurrence(expenseDebit, d); }, true, true },
        { "budget placeholder", [&] {
             auto v = occurrence(expenseDebit, d);
             // The same pending debit expense as the row before, which counts under both bases;
             // the "budget-" prefix alone removes it from both.
             v.id = QStringLiteral("budget-123");
             return v;
         }, false, false },
        { "upper-case prefix is another id", [&] {
             auto v = occurrence(expenseDebit, d);
             // Prefixes are compared with case, so this id is an ordinary one and the expense
             // counts again.
             v.id = QStringLiteral("Budget-123");
             return v;
         }, true, true },
        { "consolidated card payment", [&] {
             auto v = occurrence(transferToCard, d);
             v.id = QStringLiteral("consolidado-abc-6");
             return v;
         }, true, false },
        { "card expense", [&] { return occurrence(expenseCard, d); }, false, true },
        { "expense without a movement", [&] {
             auto v = occurrence(expenseCard, d);
             // The card is known through the movement. Without it the expense can no longer be
             // recognised as a card expense, so it counts under cash too, unlike the row above.
             v.originalTransaction = nullptr;
             return v;
         }, true, true },
        { "transfer into a card", [&] { return occurrence(transferToCard, d); }, true, false },
        { "transfer carrying a card as its own destination", [&] {
             auto v = occurrence(transferToDebit, d);
             // The movement itself goes into the debit account, and without this line it counts
             // under both bases, as a later row shows. The destination set on the occurrence
             // therefore takes precedence over the movement's.
             v.mockDestinationAccount = oro;
             return v;
         }, true, false },
        { "transfer out of a card", [&] { return occurrence(transferToDebit, d); }, true, true },
        { "income into a card", [&] { return occurrence(income, d); }, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = input();
        // An occurrence that is not pending stands first, so a check that looked just at the front
        // of the list would fail.
        in.virtualTransactions = { occurrence(expenseDebit, d, false), c.make() };
        in.basis = AccountingBasis::cash;
        EXPECT_EQ(hasPendingTransactions(in), c.cash);
        in.basis = AccountingBasis::accrual;
        EXPECT_EQ(hasPendingTransactions(in), c.accrual);
    }
    // An input without occurrences has nothing pending.
    EXPECT_FALSE(hasPendingTransactions(input()));
}

TEST_F(DashboardDerivedFixture, OccurrencesOfACategoryMatchByIdentifier)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit);
    auto* comida = category(QStringLiteral("Comida"));
    // A second category with the same name. Matching by name would mix Súper and Tacos; matching
    // by identifier keeps them apart.
    auto* otraComida = category(QStringLiteral("Comida"));
    auto* super = movement(QStringLiteral("Súper"), 500, at(2026, 6, 3), TransactionType::expense, debit, nullptr, comida);
    auto* tacos = movement(QStringLiteral("Tacos"), 80, at(2026, 6, 4), TransactionType::expense, debit, nullptr, otraComida);
    auto* reembolso = movement(QStringLiteral("Reembolso"), 50, at(2026, 6, 5), TransactionType::income, debit, nullptr, comida);
    auto* suelto = movement(QStringLiteral("Suelto"), 20, at(2026, 6, 6), TransactionType::expense, debit);
    auto* mercado = variable(QStringLiteral("Mercado"), 900, TransactionType::expense, comida);
    auto* sinCategoria = variable(QStringLiteral("Varios"), 100, TransactionType::expense);
    save();

    // Builds an estimate whose title can be told apart in the results. With removedItem it gets an
    // id that belongs to no stored item, as if the item had been deleted.
    auto estimate = [&](VariableRecurringExpense* item, const QString& title, bool removedItem = false) {
        VirtualTransaction v(item, item->estimatedMonthlyAmount, at(2026, 6, 30));
        v.title = title;
        if (removedItem)
            v.variableExpenseID = QUuid::createUuid();
        // The estimate's own movement is never consulted.
        v.originalTransaction = tacos;
        return v;
    };
    auto in = input();
    in.virtualTransactions = {
        occurrence(super, at(2026, 6, 3), false),
        occurrence(tacos, at(2026, 6, 4), false),
        occurrence(reembolso, at(2026, 6, 5), false),
        occurrence(suelto, at(2026, 6, 6), false),
        estimate(mercado, QStringLiteral("Mercado")),
        estimate(sinCategoria, QStringLiteral("Varios")),
        estimate(mercado, QStringLiteral("Borrada"), true),
    };
    // Reembolso has this category too but is an income, so it is left out. The result keeps the
    // order of the input, with movements and estimates in one list.
    EXPECT_EQ(titles(transactionsForCategory(in, comida)), (QStringList { "Súper", "Mercado" }));
    EXPECT_EQ(titles(transactionsForCategory(in, otraComida)), (QStringList { "Tacos" }));
    // The row of spending without a category lists the expenses that have none.
    EXPECT_EQ(titles(transactionsForCategory(in, nullptr)), (QStringList { "Suelto", "Varios", "Borrada" }));

    in.virtualTransactions.clear();
    EXPECT_TRUE(transactionsForCategory(in, comida).isEmpty());
}

// Tests two gates: shouldTriggerPendingSectionTutorial decides on the state alone, and
// pendingSectionStarts also needs a usable frame at the delayed step. State rows therefore fail
// both, and frame rows fail just the second.
TEST_F(DashboardDerivedFixture, PendingSectionTutorialDecision)
{
    auto* debit = account(QStringLiteral("Débito"), AccountType::debit);
    auto* luz = movement(QStringLiteral("Luz"), 100, at(2026, 6, 20), TransactionType::expense, debit);
    save();
    // The state at the delayed step and the frames the views reported.
    struct State {
        DashboardDerivedInput in;
        DashboardTutorial::Frames frames;
    };
    auto ready = [&] {
        State s { input(), {} };
        s.in.hasSeenHomeTutorial = true;
        s.in.virtualTransactions = { occurrence(luz, at(2026, 6, 20)) };
        // At 20.5 by 21 the frame is barely over the limit. The rows that set width or height to
        // exactly 20 fail, so both sides must be greater than 20.
        s.frames[DashboardTutorialStep::keepMonthUpdated] = QRectF(10, 300, 20.5, 21);
        return s;
    };

    struct Case {
        const char* name;
        std::function<void(State&)> change;
        bool entry;
        bool start;
    };
    const Case cases[] = {
        { "ready", [](auto&) {}, true, true },
        { "already seen", [](auto& s) { s.in.hasSeenPendingSectionTutorial = true; }, false, false },
        { "home tutorial never offered", [](auto& s) { s.in.hasSeenHomeTutorial = false; }, false, false },
        { "home tutorial showing", [](auto& s) { s.in.showingHomeTutorial = true; }, false, false },
        { "already showing", [](auto& s) { s.in.showingPendingSectionTutorial = true; }, false, false },
        { "nothing pending", [](auto& s) { s.in.virtualTransactions.clear(); }, false, false },
        { "no frame", [](auto& s) { s.frames.clear(); }, true, false },
        { "frame exactly 20 wide", [](auto& s) { s.frames[DashboardTutorialStep::keepMonthUpdated].setWidth(20); }, true, false },
        { "frame exactly 20 high", [](auto& s) { s.frames[DashboardTutorialStep::keepMonthUpdated].setHeight(20); }, true, false },
        { "only another step's frame", [](auto& s) {
             s.frames.clear();
             // A large frame for another step does not help; the lookup must use keepMonthUpdated.
             s.frames[DashboardTutorialStep::chooseBasis] = QRectF(0, 0, 300, 300);
         }, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each row, so one row's change does not carry over into the next.
        State s = ready();
        c.change(s);
        EXPECT_EQ(shouldTriggerPendingSectionTutorial(s.in), c.entry);
        EXPECT_EQ(DashboardTutorial::pendingSectionStarts(s.in, s.frames), c.start);
    }

    // The tour starts in either basis and leaves the basis alone.
    State s = ready();
    s.in.basis = AccountingBasis::accrual;
    EXPECT_TRUE(DashboardTutorial::pendingSectionStarts(s.in, s.frames));

    // The pending test uses the basis in force: a consolidated card payment is pending under
    // cash only.
    s = ready();
    // The id turns the pending expense into a card payment, which ends what is pending under
    // accrual while the frame and the seen flags stay valid.
    s.in.virtualTransactions.front().id = QStringLiteral("consolidado-x-6");
    EXPECT_TRUE(DashboardTutorial::pendingSectionStarts(s.in, s.frames));
    s.in.basis = AccountingBasis::accrual;
    EXPECT_FALSE(DashboardTutorial::pendingSectionStarts(s.in, s.frames));
}

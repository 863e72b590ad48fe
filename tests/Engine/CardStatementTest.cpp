/*
 * Checks what a credit card owes at a statement's cut-off: movements are entered in a store under
 * a temporary home, and the sums, the line-by-line breakdown and the debt the engine gives for
 * them are compared. The fixture opens the store and inserts a debit account and a card; its
 * helpers add charges and payments, and the list is fetched again for each engine call. The
 * figures depend on today as well as on the month asked for, so the fixture's tests pin a clock
 * before they ask. Tables of cases reuse one store and roll the context back between rows. The
 * interest check at the end needs neither store nor clock.
 */
#include <gtest/gtest.h>

#include "Engine/Cards/CardDebt.h"
#include "Engine/Cards/CardStatement.h"
#include "Engine/FinanceManager.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"

using testing_support::PinnedClock;
using testing_support::TempHome;

namespace {

// Dates and pinned clocks must share this zone; with two zones a movement near midnight could land
// on the other side of a cut-off.
const QString zone = QStringLiteral("America/Mexico_City");

// Noon by default, well away from the midnight edges of a cut-off day. The result of date() is
// dereferenced unchecked, so pass only days that exist.
Date on(int y, int m, int d, int h = 12) { return *Calendar(zone).date(y, m, d, h); }

// gtest builds a new fixture for each test, so each starts with its own store, these two accounts
// and no movements.
class CardStatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("cards"), home.path() + QStringLiteral("/cards.sqlite"), true, false }, &error);
        // A fatal failure here stops the test before its body runs; without it the next line would
        // dereference a null container.
        ASSERT_TRUE(container);
        ctx = &container->mainContext();
        debit = ctx->insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        // The payment day comes before the statement day, so a statement closes in the month
        // before the one it is paid in: April's closes on 25 March and is due on 10 April.
        card = ctx->insert(new FinanceAccount({ .name = QStringLiteral("Oro"), .type = AccountType::credit, .statementDay = 25, .paymentDay = 10 }));
    }

    // Adds a charge to the card. The amount is the whole price: with installments at 3, an amount
    // of 3000 is billed as 1000 a month from the date given. With 1 it is a plain purchase, billed
    // at once.
    FinanceTransaction* expense(const QString& title, double amount, Date date, int installments = 1)
    {
        auto* t = ctx->insert(new FinanceTransaction({ .title = title, .totalAmount = amount, .date = date, .account = card, .installments = installments }));
        return t;
    }

    // The card is the destination of the transfer, so a positive amount lowers its debt.
    FinanceTransaction* payment(double amount, Date date)
    {
        return ctx->insert(new FinanceTransaction(QStringLiteral("Pago"), amount, date, TransactionType::transfer, nullptr, debit, card));
    }

    // Fetches at each call, so movements inserted just before are included; a list kept from
    // before an insert would lack them.
    TransactionList all() { return ctx->fetch<FinanceTransaction>(); }

    // The card's statement of `month`, checked to charge `charges` in its cycle on top of
    // `pastUnpaid` by the sums, the breakdown and the debt at the cut-off alike.
    TDCPaymentBreakdown statementOf(Date month, double charges, double pastUnpaid)
    {
        // The last argument leaves out projected occurrences, yet those whose day has come by the
        // pinned date are still counted.
        const RawUnpaidDebt raw = CardStatement::getRawUnpaidDebt(card, all(), month, false);
        // The checks in this helper are EXPECT because gtest's fatal ASSERT needs a function that
        // returns void.
        EXPECT_DOUBLE_EQ(raw.currentExpenses, charges);
        TDCPaymentBreakdown b = CardStatement::getCreditCardCutoffBreakdown(card, all(), month);
        EXPECT_DOUBLE_EQ(b.totalCurrentCharges, charges);
        EXPECT_DOUBLE_EQ(b.pastUnpaidBalance, pastUnpaid);
        // Leaves no room for payments listed in the cycle itself, so use this helper only where a
        // payment has already been taken off pastUnpaid. A cycle with 230 of charges and 220 of
        // listed payments would fail here.
        EXPECT_DOUBLE_EQ(b.finalPaymentDue, charges + pastUnpaid);
        EXPECT_DOUBLE_EQ(CardDebt::creditCardDebtAtCutoff(card, all(), month), b.finalPaymentDue);
        return b;
    }

    // Declared before the container because members are destroyed in reverse order: the store goes
    // first, and then the home its file lives in.
    TempHome home;
    std::unique_ptr<ModelContainer> container;
    // Borrowed from the container and valid only as long as it lives.
    ModelContext* ctx = nullptr;
    // Both accounts are handed to the context on insert; the fixture keeps plain pointers and
    // never deletes them.
    FinanceAccount* debit = nullptr;
    FinanceAccount* card = nullptr;
};

} // namespace

// A payment made after the March due date but still in March belongs to one statement only:
// the April debt is the same whether "now" is before April (the chain walks March) or in it.
TEST_F(CardStatementTest, APaymentCountsInOneStatementOnly)
{
    // 5 February is before the 25 February cut-off, so the 500 is on March's statement, due 10
    // March. The 1000 of 1 March is after it and goes to April's.
    expense(QStringLiteral("Súper"), 500, on(2030, 2, 5));
    expense(QStringLiteral("Tele"), 1000, on(2030, 3, 1));
    payment(900, on(2030, 3, 15));

    // Both dates must end at 600 by different routes. Seen from March, 500 - 900 leaves a credit
    // of 400, and 1000 - 400 = 600. Seen from April, 500 is still past debt, and 500 + 1000 - 900
    // = 600. Counting the payment in both statements would give -300.
    for (const Date now : { on(2030, 3, 20), on(2030, 4, 2) }) {
        PinnedClock clock(now, zone);
        EXPECT_DOUBLE_EQ(CardDebt::creditCardDebtAtCutoff(card, all(), on(2030, 4, 1)), 600.0) << now.isoString().toStdString();
        const TDCPaymentBreakdown b = CardStatement::getCreditCardCutoffBreakdown(card, all(), on(2030, 4, 1));
        EXPECT_DOUBLE_EQ(b.finalPaymentDue, 600.0) << now.isoString().toStdString();
        EXPECT_DOUBLE_EQ(b.totalCurrentCharges, 1000.0);
        if (now < on(2030, 4, 1)) {
            // Walked from March: the payment was applied to March's statement, its credit comes in.
            EXPECT_TRUE(b.currentPeriodPayments.isEmpty());
            EXPECT_DOUBLE_EQ(b.pastUnpaidBalance, -400.0);
        } else {
            // Fatal, and the payment is listed here, so the past balance must be the full 500; a
            // past balance already reduced would take the 900 off twice.
            ASSERT_EQ(b.currentPeriodPayments.size(), 1);
            EXPECT_DOUBLE_EQ(b.pastUnpaidBalance, 500.0);
        }
    }
}

// The 1500 paid on 5 March exceeds the 500 then due by 1000, and that credit must pay for April's
// 1000 exactly, leaving 0. A credit cut to zero between statements would leave 1000 owed.
TEST_F(CardStatementTest, ACreditBalanceCarriesForward)
{
    expense(QStringLiteral("Súper"), 500, on(2030, 2, 5));
    expense(QStringLiteral("Tele"), 1000, on(2030, 3, 1));
    payment(1500, on(2030, 3, 5));

    for (const Date now : { on(2030, 3, 20), on(2030, 4, 2) }) {
        PinnedClock clock(now, zone);
        EXPECT_DOUBLE_EQ(CardDebt::creditCardDebtAtCutoff(card, all(), on(2030, 4, 1)), 0.0) << now.isoString().toStdString();
    }
    // The clocks of the loop ended with its passes, so the rest of the test needs one of its own.
    PinnedClock clock(on(2030, 3, 20), zone);
    // May: 300 of new charges, nothing left of the credit.
    expense(QStringLiteral("Cena"), 300, on(2030, 4, 2));
    // The credit of 1000 was used up by April's charge, so May owes its own 300 in full. If the
    // credit were applied again, May would show nothing due.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebtAtCutoff(card, all(), on(2030, 5, 1)), 300.0);
    const auto chain = CardDebt::simulateCreditCardDebtChain(card, all(), on(2030, 4, 1), false, nullptr);
    EXPECT_DOUBLE_EQ(chain.newInterest, 0.0) << "no interest on a credit";
}

// Each instalment is the total divided by the count and rounded to cents, and the last takes what
// is left: 40.50 / 4 rounds to 10.13, three of them make 30.39, and the fourth is 10.11. An
// advance is taken off from the end: 250 of 1200 clears the last two instalments of 100 and half
// of the tenth.
TEST_F(CardStatementTest, InstalmentsGiveTheRoundingRemainderToTheLastOne)
{
    // Pinned before the plan starts, so its instalments are all still to come and must be asked
    // for as projected ones.
    PinnedClock clock(on(2030, 1, 2), zone);
    struct Case {
        double total;
        int count;
        std::optional<double> advanced;
        QList<double> expected;
    };
    const QList<Case> cases = {
        { 40.50, 4, std::nullopt, { 10.13, 10.13, 10.13, 10.11 } },
        { 1000, 3, std::nullopt, { 333.33, 333.33, 333.34 } },
        { 1200, 12, 250.0, { 100, 100, 100, 100, 100, 100, 100, 100, 100, 50, 0, 0 } },
    };
    for (const Case& c : cases) {
        // Drops the previous row's plan, which was never saved; otherwise its instalments would
        // add to the sums and break the check for a single line.
        ctx->rollback();
        FinanceTransaction* plan = expense(QStringLiteral("Laptop"), c.total, on(2030, 1, 15), c.count);
        plan->advancedPaymentsTotal = c.advanced;
        double billed = 0;
        // The number of expected values sets how many statements are walked, so the zeros at the
        // end of a row are checked too.
        for (int i = 0; i < c.expected.size(); ++i) {
            // Instalment i falls in the statement paid in month 2 + i (cut-off the 25th of the month before).
            const Date target = Calendar(zone).addingMonths(i, on(2030, 2, 1));
            const RawUnpaidDebt raw = CardStatement::getRawUnpaidDebt(card, all(), target, true);
            EXPECT_DOUBLE_EQ(raw.currentExpenses, c.expected[i]) << c.total << " #" << i;
            billed += raw.currentExpenses;
            const TDCPaymentBreakdown b = CardStatement::getCreditCardCutoffBreakdown(card, all(), target, true);
            if (c.expected[i] > 0) {
                ASSERT_EQ(b.currentPeriodCharges.size(), 1) << c.total << " #" << i;
                const TDCPaymentBreakdownItem& line = b.currentPeriodCharges[0];
                // The id counts instalments from 0 and the subtitle from 1: the first of four ends
                // in -0 and reads "Cuota 1 de 4".
                EXPECT_EQ(line.id, QStringLiteral("inst-%1-%2").arg(Text::uuidString(plan->id)).arg(i));
                EXPECT_EQ(line.subtitle, QStringLiteral("Cuota %1 de %2").arg(i + 1).arg(c.count));
                EXPECT_DOUBLE_EQ(line.amount, c.expected[i]);
                EXPECT_EQ(line.categoryIcon, "creditcard.fill");
            } else {
                // An instalment cleared by an advance gives no line at all, not a line of 0.
                EXPECT_TRUE(b.currentPeriodCharges.isEmpty());
            }
        }
        // For the plan with an advance, 9 × 100 + 50 = 950 = 1200 - 250. The tolerance only
        // absorbs the error of adding doubles.
        EXPECT_NEAR(billed, c.total - c.advanced.value_or(0), 1e-9) << "a plan bills exactly its total";
    }
}

TEST_F(CardStatementTest, BreakdownListsTheCycleLineByLine)
{
    PinnedClock clock(on(2030, 4, 2), zone);
    auto* food = ctx->insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF3B30"), QStringLiteral("fork.knife")));
    FinanceTransaction* tacos = expense(QStringLiteral("Tacos"), 150, on(2030, 3, 3));
    tacos->category = food;
    FinanceTransaction* plain = expense(QStringLiteral("Tienda"), 80, on(2030, 3, 10));
    expense(QStringLiteral("Fuera"), 999, on(2030, 3, 25)); // a plain purchase on the statement day goes to the next cycle
    FinanceTransaction* pay = payment(200, on(2030, 3, 12));
    // The card is credited with what arrived, 190, and not with the 200 that left the debit
    // account.
    pay->destinationAmount = 190;
    auto* refund = ctx->insert(new FinanceTransaction(QStringLiteral("Devolución"), 30, on(2030, 3, 14), TransactionType::income, nullptr, card));

    const TDCPaymentBreakdown b = CardStatement::getCreditCardCutoffBreakdown(card, all(), on(2030, 4, 1));
    // 86399 seconds after midnight is 23:59:59, so the cut-off and the due date include their
    // whole day.
    EXPECT_EQ(b.cutoffDate, on(2030, 3, 25, 0).addingTimeInterval(86399));
    EXPECT_EQ(b.paymentDueDate, on(2030, 4, 10, 0).addingTimeInterval(86399));
    // The cycle starts at midnight on the day after the previous cut-off, 25 February.
    EXPECT_EQ(b.cycleStartDate, on(2030, 2, 26, 0));
    ASSERT_EQ(b.currentPeriodCharges.size(), 2);
    EXPECT_EQ(b.currentPeriodCharges[0].id, QStringLiteral("single-") + Text::uuidString(plain->id)) << "newest first";
    // A purchase without a category gets a generic subtitle and the cart icon; one with a category
    // shows its name, icon and colour.
    EXPECT_EQ(b.currentPeriodCharges[0].subtitle, QStringLiteral("Compra a 1 exhibición"));
    EXPECT_EQ(b.currentPeriodCharges[0].categoryIcon, "cart.fill");
    EXPECT_EQ(b.currentPeriodCharges[1].subtitle, QStringLiteral("Comida"));
    EXPECT_EQ(b.currentPeriodCharges[1].categoryIcon, "fork.knife");
    EXPECT_EQ(b.currentPeriodCharges[1].categoryColorHex, "#FF3B30");
    ASSERT_EQ(b.currentPeriodPayments.size(), 2);
    // Payments are newest first as well: the refund of 14 March precedes the transfer of 12 March.
    EXPECT_EQ(b.currentPeriodPayments[0].originalTransaction, refund);
    EXPECT_EQ(b.currentPeriodPayments[0].subtitle, QStringLiteral("Abono / Devolución"));
    // The id of a transfer line also carries its date in seconds since 1970.
    EXPECT_EQ(b.currentPeriodPayments[1].id,
        QStringLiteral("transfer-") + Text::uuidString(pay->id) + QLatin1Char('-') + Text::shortestDouble(pay->date.timeIntervalSince1970()));
    EXPECT_DOUBLE_EQ(b.currentPeriodPayments[1].amount, 190.0);
    EXPECT_DOUBLE_EQ(b.totalCurrentCharges, 230.0);
    EXPECT_DOUBLE_EQ(b.totalPayments, 220.0);
    // 150 + 80 of charges less 190 + 30 of payments. The 999 bought on the statement day is in
    // neither list.
    EXPECT_DOUBLE_EQ(b.finalPaymentDue, 10.0);
    EXPECT_FALSE(b.customSimulatedPayment);

    SimulationEnvironment simulation;
    // A simulated payment of 0 differs from having none: the optional then holds 0, and the amount
    // due becomes that 0 in place of the 10 computed above. It is keyed by card, year and month,
    // so it must name the month asked for.
    simulation.setPayment(card->id, 2030, 4, SimulatedAmount(0));
    const TDCPaymentBreakdown simulated = CardStatement::getCreditCardCutoffBreakdown(card, all(), on(2030, 4, 1), false, &simulation);
    EXPECT_EQ(simulated.customSimulatedPayment, std::optional(0.0));
    EXPECT_DOUBLE_EQ(simulated.finalPaymentDue, 0.0);
}

// A plan's instalment is billed by the statement whose cycle holds it whether or not it was
// confirmed: one that waits is owed as much. A confirmed occurrence stands for its
// instalment and is billed as its own movement, in the cycle of its own date. The sums and
// the breakdown read the one rule.
TEST_F(CardStatementTest, AnInstalmentIsBilledWhetherOrNotItWasConfirmed)
{
    PinnedClock clock(on(2030, 4, 2), zone);
    // April's statement: charges after 26 February up to the cut-off on 26 March (an
    // instalment's is a day later), due 10 April.
    struct Case {
        const char* name;
        std::optional<Date> marchConfirmedOn;
        std::optional<Date> paidOn;
        double charges;
        double pastUnpaid;
        const char* line;
    };
    // Instalments of 1000 fall on 15 February, March and April. April's statement bills March's
    // and carries February's as past debt. Confirmed on 30 March, March's leaves this cycle for
    // the next, so charges drop to 0. A payment on 1 March is in time for March's due date and
    // clears the past debt, so it is not listed in April's cycle.
    const Case cases[] = {
        { "both waiting", {}, {}, 1000, 1000, "Cuota 2 de 3" },
        { "March's confirmed in its cycle", on(2030, 3, 20), {}, 1000, 1000, "Cuota a plazos confirmada" },
        { "March's confirmed after the cut-off", on(2030, 3, 30), {}, 0, 1000, nullptr },
        { "February's paid in March", {}, on(2030, 3, 1), 1000, 0, "Cuota 2 de 3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx->rollback();
        FinanceTransaction* plan = expense(QStringLiteral("Sala"), 3000, on(2030, 2, 15), 3);
        if (c.marchConfirmedOn) {
            // The parent id and the scheduled date tell which instalment this movement stands for,
            // so 1000 is billed once and not twice; its own date picks the cycle.
            ctx->insert(new FinanceTransaction({ .title = QStringLiteral("Sala (Cuota 2/3)"), .totalAmount = 1000, .date = *c.marchConfirmedOn,
                .account = card, .parentTransactionID = plan->id, .isConfirmedOccurrence = true, .scheduledDate = on(2030, 3, 15) }));
        }
        if (c.paidOn)
            payment(1000, *c.paidOn);
        const TDCPaymentBreakdown b = statementOf(on(2030, 4, 1), c.charges, c.pastUnpaid);
        // Fatal, because the next check reads the first line.
        ASSERT_EQ(b.currentPeriodCharges.size(), c.line ? 1 : 0);
        if (c.line) {
            EXPECT_EQ(b.currentPeriodCharges[0].subtitle, QString::fromUtf8(c.line));
        }
    }
}

// A series' occurrence charged to the card is billed once its day has come, whether it waits
// for its confirmation or was confirmed (then as its own movement); one later in the open
// cycle is not charged yet, and one the user hid is not charged at all. The card's debt, the
// sums and the breakdown read the one rule.
TEST_F(CardStatementTest, ASeriesChargeIsBilledOnceItsDayHasCome)
{
    PinnedClock clock(on(2030, 3, 19), zone);
    // March's statement: a series' charges after 21 February up to 21 March, due 30 March.
    struct Case {
        const char* name;
        Date start;
        RecurrenceFrequency frequency;
        double amount;
        bool hidden;
        std::optional<Date> confirmedOn;
        double charges;
        double pastUnpaid;
        qsizetype lines;
        const char* line;
    };
    // The weekly row falls on 5, 12 and 19 March: three lines of 50 make 150, the last on the
    // pinned day itself. The last row has one occurrence on each side of the 21 February cut-off,
    // hence 150 past and 150 current.
    const Case cases[] = {
        { "waiting", on(2030, 3, 10), RecurrenceFrequency::monthly, 150, false, {}, 150, 0, 1, "Gasto fijo recurrente" },
        { "confirmed", on(2030, 3, 10), RecurrenceFrequency::monthly, 150, false, on(2030, 3, 12), 150, 0, 1, "Cargo recurrente confirmado" },
        { "later in the cycle", on(2030, 3, 20), RecurrenceFrequency::monthly, 150, false, {}, 0, 0, 0, nullptr },
        { "hidden", on(2030, 3, 10), RecurrenceFrequency::monthly, 150, true, {}, 0, 0, 0, nullptr },
        { "weekly, today's included", on(2030, 3, 5), RecurrenceFrequency::weekly, 50, false, {}, 150, 0, 3, "Gasto fijo recurrente" },
        { "waiting since the last cycle", on(2030, 2, 10), RecurrenceFrequency::monthly, 150, false, {}, 150, 150, 1, "Gasto fijo recurrente" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx->rollback();
        // Replace the fixture's 25 and 10. They are set after the rollback in each pass, so it
        // cannot undo them. With the payment day after the statement day, the statement closes in
        // the month it is paid.
        card->statementDay = 20;
        card->paymentDay = 30;
        FinanceTransaction* series = ctx->insert(new FinanceTransaction({ .title = QStringLiteral("Música"), .totalAmount = c.amount,
            .date = c.start, .account = card, .isFixed = true, .recurrenceFrequency = c.frequency, .requiresManualConfirmation = true }));
        // Hidden days are stored as day keys. Only the first occurrence is hidden; the next, on 10
        // April, has not come yet.
        if (c.hidden)
            series->hiddenDates = QStringList { Calendar(zone).dayKey(c.start) };
        if (c.confirmedOn) {
            ctx->insert(new FinanceTransaction({ .title = QStringLiteral("Música"), .totalAmount = c.amount, .date = *c.confirmedOn,
                .account = card, .parentTransactionID = series->id, .isConfirmedOccurrence = true, .scheduledDate = c.start }));
        }
        const TDCPaymentBreakdown b = statementOf(on(2030, 3, 1), c.charges, c.pastUnpaid);
        // With no payments the debt up to today must equal the statement's past and current
        // charges together.
        EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(card, all(), on(2030, 3, 19), AccountingBasis::cash), c.charges + c.pastUnpaid);
        ASSERT_EQ(b.currentPeriodCharges.size(), c.lines);
        for (const TDCPaymentBreakdownItem& item : b.currentPeriodCharges)
            EXPECT_EQ(item.subtitle, QString::fromUtf8(c.line));
    }
}

// Interest is a month of 30 days in a year of 360, and the tax is 16% of the interest. An account
// without a rate uses 65%: 10000 × 0.65 / 12 = 541.67, and the tax on that is 86.67.
TEST(CardInterest, OneMonthOfInterestAndTax)
{
    FinanceAccount card(QStringLiteral("Oro"), AccountType::credit);
    auto r = CardDebt::calculateCreditCardInterest(&card, 10000);
    EXPECT_NEAR(r.interest, 541.6666666, 1e-6);
    EXPECT_NEAR(r.iva, 86.6666666, 1e-6);
    EXPECT_NEAR(r.total, 628.3333333, 1e-6);
    card.annualInterestRate = 45;
    r = CardDebt::calculateCreditCardInterest(&card, 1000);
    // 1000 × 0.45 / 12 = 37.5, and 16% of that is 6.
    EXPECT_DOUBLE_EQ(r.interest, 37.5);
    EXPECT_DOUBLE_EQ(r.iva, 6.0);
    EXPECT_DOUBLE_EQ(r.total, 43.5);
    // A debt this small earns nothing. By the plain formula it would be about 0.00004, which the
    // exact comparison would reject.
    r = CardDebt::calculateCreditCardInterest(&card, 0.001);
    EXPECT_EQ(r.total, 0.0);
}

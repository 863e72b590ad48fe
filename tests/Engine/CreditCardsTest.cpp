/*
 * Checks which statement a card movement falls in, on what date it counts, what the card owes up
 * to a day or at a cut-off, and how simulated payments and interest change that. The fixture's
 * helpers build accounts and movements and add the movements to the shared transactions list that
 * the engine calls read, so order matters: several tests add or change one movement and ask again.
 * Today is 15 June 2026 here, which decides whether an occurrence has come and whether a month is
 * a projection. The simulation object is also tested alone, and the last test compares the
 * engine's sums with ones added up from listed dates.
 */
#include "Engine/Series/FinanceSeries.h"
#include "Engine/Cards/CardStatement.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "EngineFixture.h"

#include "Engine/SimulationEnvironment.h"

class CreditCards : public EngineTest {};

TEST_F(CreditCards, CalendarOfStatements)
{
    auto* plainCard = account("Sin días", AccountType::credit);
    auto* purchase = movement("Compra", 1, at(2025, 3, 1), TransactionType::expense, plainCard);
    auto* msi = movement("Laptop MSI", 1, at(2025, 3, 1), TransactionType::expense, plainCard);
    const Date march = at(2025, 3, 1);
    // A card with no days set acts as if both were the 1st. The cut-off also depends on the
    // movement: a plain purchase closes a day earlier, so the statement day itself is excluded,
    // and an instalment closes a day later. "MSI" in the title is enough to be read as an
    // instalment.
    EXPECT_EQ(CardCycles::getCutoffDate(march, plainCard, nullptr), at(2025, 3, 1, 23, 59, 59));
    EXPECT_EQ(CardCycles::getCutoffDate(march, plainCard, purchase), at(2025, 2, 28, 23, 59, 59));
    EXPECT_EQ(CardCycles::getCutoffDate(march, plainCard, msi), at(2025, 3, 2, 23, 59, 59));
    EXPECT_EQ(CardCycles::getPaymentDate(march, plainCard), at(2025, 3, 1, 23, 59, 59));

    auto* fiveTwentyFive = card("5-25", 5, 25);
    auto* buy = movement("Súper", 1, at(2025, 3, 5, 10), TransactionType::expense, fiveTwentyFive);
    auto* plan = installments("Tele", 1200, 12, at(2025, 3, 5, 10), TransactionType::expense, fiveTwentyFive);
    // Bought on the statement day, the plain purchase has missed the 4 March cut-off and is paid
    // in April; the plan, whose cut-off is 6 March, is still in March's statement.
    EXPECT_EQ(CardCycles::getTargetMonthForTransaction(at(2025, 3, 5, 10), fiveTwentyFive, buy), at(2025, 4, 1));
    EXPECT_EQ(CardCycles::getTargetMonthForTransaction(at(2025, 3, 5, 10), fiveTwentyFive, plan), at(2025, 3, 1));
    const CycleRange cycle = CardCycles::getCycleRange(march, fiveTwentyFive, buy);
    // The range for a plain purchase runs from one statement day at midnight to the last second
    // before the next.
    EXPECT_EQ(cycle.start, at(2025, 2, 5));
    EXPECT_EQ(cycle.end, at(2025, 3, 4, 23, 59, 59));

    // With the payment day before the statement day, the statement paid on 10 March closes in
    // February. A purchase on 5 March therefore waits for the 19 March cut-off and is paid on 10
    // April.
    auto* twentyTen = card("20-10", 20, 10);
    auto* early = movement("Cena", 1, at(2025, 3, 5), TransactionType::expense, twentyTen);
    EXPECT_EQ(CardCycles::getCutoffDate(march, twentyTen, early), at(2025, 2, 19, 23, 59, 59));
    EXPECT_EQ(CardCycles::getPaymentDate(march, twentyTen), at(2025, 3, 10, 23, 59, 59));
    EXPECT_EQ(CardCycles::getTargetMonthForTransaction(at(2025, 3, 5), twentyTen, early), at(2025, 4, 1));
    // With no basis given, a card purchase counts on the day its statement is paid, not on the day
    // it was made.
    EXPECT_EQ(CardCycles::getEffectiveDate(early, at(2025, 3, 5)), at(2025, 4, 10));
    // After its own month's cut-off a plain purchase belongs to the statement two months on.
    EXPECT_EQ(CardCycles::getTargetMonthForTransaction(at(2025, 3, 25), twentyTen, early), at(2025, 5, 1));

    auto* thirtyOne = card("31", 31, 31);
    // A day the month lacks rolls over instead of being clamped: 31 April becomes 1 May. In the
    // same way 31 February 2025 becomes 3 March, less a day for a plain purchase, so one made on 1
    // March is still in February's statement.
    EXPECT_EQ(CardCycles::getCutoffDate(at(2025, 4, 1), thirtyOne, nullptr), at(2025, 5, 1, 23, 59, 59));
    EXPECT_EQ(CardCycles::getTargetMonthForTransaction(at(2025, 3, 1, 12), thirtyOne, movement("X", 1, at(2025, 3, 1), TransactionType::expense, thirtyOne)),
        at(2025, 2, 1));

    // Gives the first statement day on or after the date, at midnight: the day itself counts at
    // any hour, the day after moves on a month, and December passes into the next year.
    EXPECT_EQ(CardCycles::statementDate(fiveTwentyFive, at(2025, 3, 5, 18)), at(2025, 3, 5));
    EXPECT_EQ(CardCycles::statementDate(fiveTwentyFive, at(2025, 3, 6)), at(2025, 4, 5));
    EXPECT_EQ(CardCycles::statementDate(fiveTwentyFive, at(2025, 12, 6)), at(2026, 1, 5));
}

// By accrual, movements count on their own date. By cash, a purchase or a refund on the card moves
// to its statement's payment day: 10 March is past the 4 March cut-off, so it is paid on 25 April.
// A transfer that pays the card keeps its own date, as money leaves the debit account that day.
TEST_F(CreditCards, EffectiveDateByBasisAndKind)
{
    auto* oro = card("Oro", 5, 25);
    auto* debit = account("Débito", AccountType::debit);
    auto* buy = movement("Súper", 1, at(2025, 3, 10), TransactionType::expense, oro);
    auto* refund = movement("Reembolso", 1, at(2025, 3, 10), TransactionType::income, oro);
    auto* payment = movement("Pago", 1, at(2025, 3, 10), TransactionType::transfer, debit, oro);
    auto* onDebit = movement("Pan", 1, at(2025, 3, 10), TransactionType::expense, debit);
    for (auto* t : { buy, refund, payment, onDebit })
        EXPECT_EQ(CardCycles::getEffectiveDate(t, at(2025, 3, 10), AccountingBasis::accrual), at(2025, 3, 10));
    EXPECT_EQ(CardCycles::getEffectiveDate(buy, at(2025, 3, 10)), at(2025, 4, 25));
    EXPECT_EQ(CardCycles::getEffectiveDate(refund, at(2025, 3, 10)), at(2025, 4, 25));
    EXPECT_EQ(CardCycles::getEffectiveDate(payment, at(2025, 3, 10)), at(2025, 3, 10));
    EXPECT_EQ(CardCycles::getEffectiveDate(onDebit, at(2025, 3, 10)), at(2025, 3, 10));
    // The title alone decides here, since these movements have no account and no instalment count.
    // "Cuota", "MSI" or a fraction such as 3/12 is enough; "3 de 12" is not.
    for (const char* title : { "Pago Cuota 3", "TV MSI", "Mueble 3/12" })
        EXPECT_TRUE(CardCycles::isInstallmentStyle(movement(QString::fromUtf8(title), 1, at(2025, 1, 1), TransactionType::expense)));
    EXPECT_FALSE(CardCycles::isInstallmentStyle(movement("Cena 3 de 12", 1, at(2025, 1, 1), TransactionType::expense)));
}

// One card collects movements step by step, and each expected figure builds on the one before, so
// a step moved or removed changes those after it.
TEST_F(CreditCards, DebtUpToAMonth)
{
    auto* owing = card("Debe", 20, 10, -500);
    // A negative opening balance is debt. A positive one is credit and gives a debt of 0, not
    // -200.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(owing, transactions, at(2025, 3, 1)), 500);
    auto* favour = card("Favor", 20, 10, 200);
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(favour, transactions, at(2025, 3, 1)), 0);

    auto* oro = card("Oro", 20, 10);
    auto* debit = account("Débito", AccountType::debit);
    auto* next = movement("Mes siguiente", 300, at(2025, 4, 2), TransactionType::expense, oro);
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 0);
    // Counts the April purchase at once, although the date asked for is in March. It is cleared
    // again below so that later figures leave it out.
    next->countImmediately = true;
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 300);
    next->countImmediately = std::nullopt;

    auto* plan = installments("Tele", 1200, 12, at(2025, 1, 5), TransactionType::expense, oro);
    // The whole 1200 is owed from the day of purchase, so the confirmed February instalment must
    // not add another 100.
    child(plan, at(2025, 2, 5), at(2025, 2, 5))->account = oro;
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 1200);
    // A refund in instalments is credited only as they come: 5 January, February and March make
    // 300, so 1200 - 300 = 900.
    auto* refund = installments("Devolución", 1200, 12, at(2025, 1, 5), TransactionType::income, oro);
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 900);
    // An advance shrinks the refund to 1200 - 1150 = 50, leaving 1200 - 50 owed.
    refund->advancedPaymentsTotal = 1150;
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 1150);
    // Switches the refund off. The payment then gives 1150 again by another route: 50 reached the
    // card, whatever the 1000 on the other side.
    refund->totalAmount = 0;
    movement("Pago", 1000, at(2025, 2, 1), TransactionType::transfer, debit, oro)->destinationAmount = 50;
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 1150);
    // A movement still waiting for its account to be reviewed is left out of the debt.
    movement("Revisión", 999, at(2025, 2, 1), TransactionType::expense, oro)->needsAccountReview = true;
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 1150);
    series("Streaming", 10, at(2025, 1, 20), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    movement("Fin de mes", 5, at(2025, 3, 25), TransactionType::expense, oro);
    // The series counts up to the day asked for: 20 January and 20 February give 20, and 20 March
    // is still ahead. The single purchase of 25 March counts already, because its month is the one
    // asked for.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10)), 1150 + 20 + 5);
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2025, 3, 10), AccountingBasis::accrual), 1150 + 20 + 5);
}

// Payments are pooled and spent on purchases by age: 150 covers the first 100 and leaves 50
// towards the 200, which is not enough.
TEST_F(CreditCards, PurchasesArePaidOffOldestFirst)
{
    auto* oro = card("Oro", 20, 10);
    auto* debit = account("Débito", AccountType::debit);
    auto* first = movement("Uno", 100, at(2025, 3, 1), TransactionType::expense, oro);
    auto* second = movement("Dos", 200, at(2025, 3, 5), TransactionType::expense, oro);
    auto* pay = movement("Pago", 150, at(2025, 3, 10), TransactionType::transfer, debit, oro);
    EXPECT_TRUE(CardDebt::isCreditCardPurchasePaidOff(first, transactions));
    EXPECT_FALSE(CardDebt::isCreditCardPurchasePaidOff(second, transactions));
    // 0.0005 short of the 300 needed still counts as paid, so rounding does not keep a purchase
    // open.
    pay->totalAmount = 299.9995;
    EXPECT_TRUE(CardDebt::isCreditCardPurchasePaidOff(second, transactions));
    // Money coming in is not a purchase, so it is never reported as paid off.
    EXPECT_FALSE(CardDebt::isCreditCardPurchasePaidOff(movement("Ingreso", 1, at(2025, 3, 1), TransactionType::income, oro), transactions));
}

TEST_F(CreditCards, InterestAndTheStatementChain)
{
    auto* oro = card("Oro", 5, 25);
    const auto i1 = CardDebt::calculateCreditCardInterest(oro, 10000);
    EXPECT_NEAR(i1.interest, 541.6666667, 1e-6);
    EXPECT_NEAR(i1.iva, 86.6666667, 1e-6);
    EXPECT_NEAR(i1.total, 628.3333333, 1e-6);
    oro->annualInterestRate = 45;
    const auto i2 = CardDebt::calculateCreditCardInterest(oro, 1000);
    EXPECT_NEAR(i2.interest, 37.5, 1e-9);
    EXPECT_NEAR(i2.iva, 6.0, 1e-9);
    EXPECT_EQ(CardDebt::calculateCreditCardInterest(oro, 0.001).total, 0);
    // Back to the default rate, which the expected interest below relies on.
    oro->annualInterestRate = std::nullopt;

    // June 2026 (now 15 June): a purchase on 1 June is in the cycle that closes 4 June, paid 25 June.
    movement("Tele", 500, at(2026, 6, 1), TransactionType::expense, oro);
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebtAtCutoff(oro, transactions, at(2026, 6, 20)), 500);
    // With no simulation, June's statement is taken as paid in full when due, so nothing is left
    // for July.
    EXPECT_DOUBLE_EQ(CardDebt::projectedCreditCardDebt(oro, transactions, at(2026, 7, 1)), 0);
    SimulationEnvironment simulation;
    // A simulated 0 means that nothing is paid that month, which is what lets June's 500 reach
    // July and earn interest.
    simulation.setPayment(oro->id, 2026, 6, 0);
    simulation.setPayment(oro->id, 2026, 7, 0);
    // One month on 500 at 65% with 16% tax: 27.08 + 4.33 = 31.42, so July owes about 531.42.
    const double interest = 500 * 0.65 / 360 * 30 * 1.16;
    EXPECT_NEAR(CardDebt::accumulatedSimulatedInterest(oro, transactions, at(2026, 7, 1), &simulation), interest, 1e-9);
    EXPECT_NEAR(CardDebt::creditCardDebtAtCutoff(oro, transactions, at(2026, 7, 1), false, &simulation), 500 + interest, 1e-9);
    EXPECT_NEAR(CardDebt::projectedCreditCardDebt(oro, transactions, at(2026, 7, 1), true, AccountingBasis::cash, &simulation), 500 + interest, 1e-9);
    // June is the first statement with a debt, so no earlier unpaid balance has earned interest
    // yet.
    EXPECT_EQ(CardDebt::accumulatedSimulatedInterest(oro, transactions, at(2026, 6, 1), &simulation), 0);

    // A payment date already past this month: only the base debt.
    auto* past = card("Pasado", 5, 10);
    movement("Bici", 300, at(2026, 6, 1), TransactionType::expense, past);
    EXPECT_DOUBLE_EQ(CardDebt::projectedCreditCardDebt(past, transactions, at(2026, 6, 1)), 300);
    auto* noDay = account("Sin pago", AccountType::credit);
    movement("Libro", 40, at(2026, 6, 1), TransactionType::expense, noDay);
    // Without a payment day no statement is settled on the way, so the 40 is still owed two months
    // later.
    EXPECT_DOUBLE_EQ(CardDebt::projectedCreditCardDebt(noDay, transactions, at(2026, 8, 1)), 40);
}

// Maps made once and handed to each walk give the figures each walk makes with its own.
TEST_F(CreditCards, PrecalculatedMapsGiveTheSameFigures)
{
    auto* oro = card("Oro", 5, 25);
    auto* debit = account("Débito", AccountType::debit, 5000);
    auto* loan = account("Coche", AccountType::loan, -12000);
    auto* gym = series("Gimnasio", 450, at(2026, 1, 3), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    // Confirmed occurrences carry no account of their own: their parent's counts.
    child(gym, at(2026, 3, 3), at(2026, 3, 7), 470);
    child(gym, at(2026, 5, 3), at(2026, 5, 2));
    movement("Tele", 800, at(2026, 6, 1), TransactionType::expense, oro);
    movement("Pago Oro", 600, at(2026, 5, 25), TransactionType::transfer, debit, oro);
    auto* instalment = series("Cuota coche", 1000, at(2026, 1, 10), TransactionType::transfer, RecurrenceFrequency::monthly, debit, loan);
    child(instalment, at(2026, 4, 10), at(2026, 4, 12), 1000);
    // Both maps are built once the list is complete. A movement added later would be missing from
    // them, and the two ways of asking would drift apart.
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::getConfirmedOccurrences(transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    // Months before, in and after the current one, since past, open and projected statements are
    // worked out differently.
    for (const Date month : { at(2026, 3, 20), at(2026, 6, 15), at(2026, 7, 25), at(2026, 9, 1) }) {
        SCOPED_TRACE(month.timeIntervalSince1970());
        for (const bool unconfirmed : { false, true }) {
            // Compared exactly, not within a tolerance: the maps save work and must not change the
            // arithmetic.
            EXPECT_EQ(CardDebt::creditCardDebtAtCutoff(oro, transactions, month, unconfirmed, nullptr, &confirmed, &parents),
                CardDebt::creditCardDebtAtCutoff(oro, transactions, month, unconfirmed));
            EXPECT_EQ(FinanceBalances::projectedBalance(loan, transactions, month, unconfirmed, &confirmed),
                FinanceBalances::projectedBalance(loan, transactions, month, unconfirmed));
        }
        EXPECT_EQ(CardDebt::creditCardDebt(oro, transactions, month, AccountingBasis::cash, &confirmed, &parents),
            CardDebt::creditCardDebt(oro, transactions, month));
    }
    // Guards against both sides agreeing on nothing: the card must owe something, and the loan
    // must have moved from its opening balance.
    EXPECT_GT(CardDebt::creditCardDebtAtCutoff(oro, transactions, at(2026, 6, 15), false, nullptr, &confirmed, &parents), 0);
    EXPECT_GT(FinanceBalances::projectedBalance(loan, transactions, at(2026, 6, 15), true, &confirmed), -12000);
}

TEST_F(CreditCards, InstallmentsBilledAtACutoff)
{
    auto* oro = card("Oro", 20, 10);
    auto* plan = installments("Tele", 1200, 12, at(2026, 1, 15), TransactionType::expense, oro);
    // An instalment is billed by the cut-off before the payment day: that of 15 January by
    // February's statement, that of 15 February by March's.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardMSIAmortizationAtCutoff(oro, transactions, at(2026, 2, 1)), 100);
    EXPECT_DOUBLE_EQ(CardDebt::creditCardMSIAmortizationAtCutoff(oro, transactions, at(2026, 3, 1)), 100);
    // The advance clears instalments from the end: 250 removes the twelfth and the eleventh and
    // half of the tenth. The tenth, of 15 October, is billed in November at 50, and the eleventh
    // in December at 0.
    plan->advancedPaymentsTotal = 250;
    EXPECT_DOUBLE_EQ(CardDebt::creditCardMSIAmortizationAtCutoff(oro, transactions, at(2026, 11, 1), true), 50);
    EXPECT_DOUBLE_EQ(CardDebt::creditCardMSIAmortizationAtCutoff(oro, transactions, at(2026, 12, 1), true), 0);
    // Without projected occurrences the October instalment is not billed, since its day has not
    // come by 15 June.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardMSIAmortizationAtCutoff(oro, transactions, at(2026, 11, 1), false), 0);
    installments("Reembolso", 300, 3, at(2026, 1, 15), TransactionType::income, oro);
    series("Fija", 99, at(2026, 1, 15), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    movement("Suelta", 99, at(2026, 1, 15), TransactionType::expense, oro);
    // The refund's instalment of 100 cancels the plan's 100. The series and the single purchase,
    // 99 each, are not instalments; either would show up here as a difference.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardMSIAmortizationAtCutoff(oro, transactions, at(2026, 2, 1)), 0);
}

// A simulated payment marks its own month and the one after it, as what is left unpaid is carried
// over: December 2025 also affects January 2026, across the year's end, but not February.
TEST(SimulationEnvironmentTest, PaymentsAffectTheirMonthAndTheNext)
{
    SimulationEnvironment s;
    const QUuid card = QUuid::createUuid();
    int notifications = 0;
    QObject::connect(&s, &SimulationEnvironment::changed, [&] { ++notifications; });
    EXPECT_FALSE(s.isSimulationActive());
    EXPECT_FALSE(s.getPayment(card, 2025, 12));
    s.setPayment(card, 2025, 12, 500);
    EXPECT_TRUE(s.hasDirectSimulation(2025, 12));
    EXPECT_TRUE(s.isMonthAffected(2026, 1));
    EXPECT_FALSE(s.isMonthAffected(2026, 2));
    EXPECT_FALSE(s.isAccountAffected(QUuid::createUuid(), 2025, 12));
    EXPECT_EQ(s.getPayment(card, 2025, 12), 500.0);
    s.setPayment(card, 2025, 11, 0);
    // 0 is a stored value, not the absence of one. The later EXPECT_TRUE on this month therefore
    // tests that the optional holds something, not that the amount is other than zero.
    EXPECT_EQ(s.getPayment(card, 2025, 11), 0.0);
    s.setPayment(card, 2025, 12, 700);
    EXPECT_EQ(s.getPayment(card, 2025, 12), 700.0);
    // Clears one month only; November's payment must survive it.
    s.reset(2025, 12);
    EXPECT_FALSE(s.getPayment(card, 2025, 12));
    EXPECT_TRUE(s.getPayment(card, 2025, 11));
    s.removeSimulation(card, 2024, 1);
    // Taken after the removal of a simulation that does not exist, so whether that call notifies
    // does not affect the count.
    const int before = notifications;
    // Setting equal contents must stay silent, while the full reset that follows notifies exactly
    // once.
    s.setSimulatedPayments(s.simulatedPayments());
    EXPECT_EQ(notifications, before);
    s.reset();
    EXPECT_FALSE(s.isSimulationActive());
    EXPECT_EQ(notifications, before + 1);
}

// Series charged to a card count by cut-off, less hidden days and confirmed occurrences
// (the confirmed child is charged on its own date instead).
TEST_F(CreditCards, SeriesChargesByCutoff)
{
    auto* oro = card("Oro", 10, 30);
    // Series read as instalment lines, so their cut-offs fall a day later: 11 May and 11 June.
    auto* gym = series("Gimnasio", 100, at(2026, 3, 10, 12), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    auto* cafe = series("Café", 10, at(2026, 5, 1, 9), TransactionType::expense, RecurrenceFrequency::weekly, oro);
    // 22 May is one of the weekly dates counted from 1 May, so hiding it takes exactly 10 off
    // June's statement.
    cafe->hiddenDates = QStringList { QStringLiteral("2026-05-22") };
    // Scheduled for 10 May, before the 11 May cut-off, but charged on 12 May, after it: the 100
    // moves from the past into the current cycle.
    child(gym, at(2026, 5, 10, 12), at(2026, 5, 12, 12), 100)->account = oro;
    const Date june = at(2026, 6, 1);

    // Past: gym March and April, café 1 and 8 May. Current: the child, café 15 and 29 May and
    // 5 June, gym 10 June.
    const RawUnpaidDebt projected = CardStatement::getRawUnpaidDebt(oro, transactions, june, true);
    EXPECT_DOUBLE_EQ(projected.unpaidPast, 200 + 20);
    EXPECT_DOUBLE_EQ(projected.currentExpenses, 100 + 30 + 100);
    // Without projected occurrences the same: on 15 June the day of each has come, and one that
    // waits for its confirmation is owed all the same.
    const RawUnpaidDebt confirmedOnly = CardStatement::getRawUnpaidDebt(oro, transactions, june, false);
    EXPECT_DOUBLE_EQ(confirmedOnly.unpaidPast, 200 + 20);
    EXPECT_DOUBLE_EQ(confirmedOnly.currentExpenses, 100 + 30 + 100);
    // The debt holds every charge up to today: gym March, April and June, the child, café 1 May
    // to 12 June less 22 May; not café 19 June.
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, at(2026, 6, 15, 12)), 300 + 100 + 60);
}

// A card's statement counts the charges of a day-step or semi-monthly series by cut-off
// without listing the dates: each case gives what the listed dates (less the hidden ones)
// give, in the statement and before it, with and without unconfirmed occurrences (then those
// whose day has come by today, 15 June).
TEST_F(CreditCards, DayAndSemiMonthlySeriesChargesMatchTheirListedDates)
{
    struct Case {
        const char* name;
        RecurrenceFrequency frequency;
        Date start;
        std::optional<Date> end;
        QStringList hidden;
        Date month;
    };
    // For the weekly row the cycle runs from 12 May to 11 June: 20 and 27 May, 3 and 10 June
    // count, 13 May is hidden, giving 30. The biweekly row ends on 20 May, so only 18 May is in
    // the cycle. The daily row has 30 days up to 11 July less the hidden one, 217.50. A hidden
    // entry that is no date must not disturb the count.
    const Case cases[] = {
        { "weekly, a hidden week", RecurrenceFrequency::weekly, at(2026, 1, 7, 9), {}, { QStringLiteral("2026-05-13") }, at(2026, 6, 1) },
        { "biweekly that ended", RecurrenceFrequency::biweekly, at(2025, 11, 3, 20), at(2026, 5, 20), {}, at(2026, 6, 1) },
        { "daily, next month", RecurrenceFrequency::daily, at(2026, 4, 28, 7), {}, { QStringLiteral("2026-06-20") }, at(2026, 7, 1) },
        { "semi-monthly, a hidden day", RecurrenceFrequency::semiMonthly, at(2025, 12, 15, 8), {}, { QStringLiteral("2026-04-30") },
            at(2026, 6, 1) },
        { "semi-monthly from the 20th, next month", RecurrenceFrequency::semiMonthly, at(2026, 2, 20, 18), at(2026, 7, 10),
            { QStringLiteral("2026-05-15"), QStringLiteral("no es fecha") }, at(2026, 7, 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's series, which would otherwise stay in the list passed to the
        // engine.
        transactions.clear();
        auto* oro = card("Oro", 10, 30);
        auto* s = series("Clase", 7.5, c.start, TransactionType::expense, c.frequency, oro);
        s->endDate = c.end;
        s->hiddenDates = c.hidden;
        const bool future = cal.startOfMonth(c.month) > cal.startOfMonth(at(2026, 6, 15, 12));
        // The series itself is passed, because its cut-off is a day later than the card's
        // statement day: 11 June, not 10.
        const Date cutoff = CardCycles::getCutoffDate(c.month, oro, s);
        const Date previousCutoff = CardCycles::getCutoffDate(cal.addingMonths(-1, c.month), oro, s);
        // The dates are listed up to the start of the next month, which lies past the cut-off, so
        // none in the cycle is missed.
        Date horizon = cal.addingMonths(1, cal.startOfMonth(c.month));
        if (future)
            horizon = std::max(horizon, cal.addingDays(3, cutoff));
        for (const bool unconfirmed : { true, false }) {
            SCOPED_TRACE(unconfirmed ? "with unconfirmed" : "confirmed only");
            double past = 0;
            double current = 0;
            // Today still counts in full, hence midnight of the 16th as the limit. It applies only
            // to the current month without unconfirmed occurrences; for a later month the flag
            // makes no difference and the dates run to the horizon.
            const Date charged = unconfirmed || future ? horizon : std::min(horizon, at(2026, 6, 16, 0));
            for (const Date d : FinanceSeries::validOccurrenceDates(s, charged, transactions, nullptr, true)) {
                // The series' hidden days are matched by day key, whatever the hour of the
                // occurrence.
                if (s->hiddenDates->contains(cal.dayKey(d)))
                    continue;
                // The cut-off is the last second of its day, so a date on it belongs to the
                // statement it closes. Dates after the current cut-off go into neither sum.
                if (d <= previousCutoff)
                    past += s->totalAmount;
                else if (d <= cutoff)
                    current += s->totalAmount;
            }
            const RawUnpaidDebt raw = CardStatement::getRawUnpaidDebt(oro, transactions, c.month, unconfirmed);
            // Without this a row whose dates all fell outside the window would pass by comparing 0
            // with 0.
            EXPECT_GT(past + current, 0);
            // Exact comparison is sound because 7.5 and its multiples have exact binary forms, so
            // adding and multiplying give the same double.
            EXPECT_EQ(raw.unpaidPast, past);
            EXPECT_EQ(raw.currentExpenses, current);
        }
    }
}

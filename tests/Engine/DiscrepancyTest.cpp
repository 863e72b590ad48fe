/*
 * Exercises the ways to settle an account whose balance is off by some difference: detecting
 * movements that could explain it, resolving the chosen ones, or writing one correction to a given
 * balance. Detection sorts its proposals into exact matches, a combination that adds up to the
 * difference, and other candidates; items from that result are what resolving takes. The expected
 * occurrences depend on the clock standing at 15 June 2026: dates up to that day count as arrived,
 * the 16th does not. The tests that write save their setup first and then count data changes.
 */
#include "StoreFixture.h"

#include "Platform/Text.h"

class Discrepancies : public StoreTest {
protected:
    // Returns the titles rather than the item ids, in list order, so an equality check also fixes
    // the order of the candidates.
    static QStringList ids(const QList<DiscrepancyCandidateItem>& items)
    {
        QStringList out;
        for (const auto& i : items)
            out << i.title;
        return out;
    }
};

TEST_F(Discrepancies, MatchingByAmount)
{
    auto* debit = account("Débito", AccountType::debit);
    // Dated after the clock's day and flagged, so each is still waiting for confirmation and can
    // be proposed.
    for (double amount : { 30.0, 50.0, 20.0, 70.0 })
        movement(QString::number(amount), amount, at(2026, 6, 20), TransactionType::expense, debit)->requiresManualConfirmation = true;
    auto r = engine.discrepancies().detectCandidates(debit, all(), 100);
    EXPECT_TRUE(r.exactMatches.isEmpty());
    // Both 30 + 70 and 30 + 50 + 20 make 100; the pair is expected, and what it leaves over goes
    // to the other candidates.
    EXPECT_EQ(ids(r.combinationMatches), (QStringList { "30", "70" }));
    EXPECT_EQ(ids(r.otherCandidates), (QStringList { "50", "20" }));
    // The sign of the difference does not hinder the match, and 50.05 against 50 is still exact at
    // 0.05 apart. At 49.94 the gap is 0.06 and the match is lost.
    r = engine.discrepancies().detectCandidates(debit, all(), -50.05);
    EXPECT_EQ(ids(r.exactMatches), (QStringList { "50" }));
    EXPECT_TRUE(r.combinationMatches.isEmpty());
    EXPECT_EQ(r.otherCandidates.size(), 3);
    EXPECT_TRUE(engine.discrepancies().detectCandidates(debit, all(), 49.94).exactMatches.isEmpty());
    r = engine.discrepancies().detectCandidates(debit, all(), 0.009);
    EXPECT_EQ(r.otherCandidates.size(), 4);
    EXPECT_TRUE(r.exactMatches.isEmpty() && r.combinationMatches.isEmpty());
    EXPECT_EQ(engine.discrepancies().detectCandidates(debit, all(), 120).combinationMatches.size(), 2);
    // No pair reaches 140, since the largest is 50 + 70 = 120, so three movements are needed: 50 +
    // 20 + 70. They keep the order in which they were added.
    EXPECT_EQ(ids(engine.discrepancies().detectCandidates(debit, all(), 140).combinationMatches), (QStringList { "50", "20", "70" }));
}

TEST_F(Discrepancies, CandidatesByRule)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* oro = account("Oro", AccountType::credit);
    auto* monthly = series("Renta", 900, at(2026, 6, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // Confirmed on the 3rd, this settles the monthly occurrence of the 1st, so no "Renta" is
    // proposed below.
    auto* confirmed = movement("Renta", 900, at(2026, 6, 3), TransactionType::expense, debit);
    confirmed->isConfirmedOccurrence = true;
    confirmed->parentTransactionID = monthly->id;
    auto* weekly = series("Clase", 10, at(2026, 6, 1), TransactionType::expense, RecurrenceFrequency::weekly, debit);
    // A day off its weekly occurrence, this child settles none: the 1st, 8th and 15th of June are
    // all still proposed.
    auto* weeklyChild = movement("Clase", 10, at(2026, 6, 2), TransactionType::expense, debit);
    weeklyChild->isConfirmedOccurrence = true;
    weeklyChild->parentTransactionID = weekly->id;
    // Starts the day after the clock's, so it is not proposed yet.
    series("Mañana", 5, at(2026, 6, 16), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    auto* laptop = movement("Laptop", 1000, at(2026, 5, 15), TransactionType::expense, debit);
    laptop->installments = 3;
    // 1,000 less the 700 advanced leaves 300, which is below a third of the price (333.33). The
    // instalment is expected at 300, never more than what is still owed.
    laptop->advancedPaymentsTotal = 700;
    auto* toCard = series("Pago", 2000, at(2026, 6, 10), TransactionType::transfer, RecurrenceFrequency::monthly, debit, oro);
    toCard->destinationAmount = 1999;
    // A series waiting for manual confirmation is not proposed as a whole.
    series("Luz", 300, at(2026, 7, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit)->requiresManualConfirmation = true;

    // The candidates add up to 2,330 (three times 10, 2,000 and 300), so 5,000 can match none of
    // them, alone or combined, and they all land in the other candidates.
    const auto r = engine.discrepancies().detectCandidates(debit, all(), 5000);
    EXPECT_EQ(ids(r.otherCandidates), (QStringList { "Clase", "Clase", "Clase", "Pago", "Laptop (Cuota 1/3)" }));
    const auto& inst = r.otherCandidates[4];
    EXPECT_EQ(inst.amount, 300);
    // The id counts instalments from 0 while the title counts from 1, so "-0" is "Cuota 1/3".
    EXPECT_EQ(inst.id, QStringLiteral("inst-") + Text::uuidString(laptop->id) + QStringLiteral("-0"));
    EXPECT_EQ(inst.actionType, DiscrepancyActionType::confirmInstallment);
    const auto& pay = r.otherCandidates[3];
    EXPECT_EQ(pay.reason, QStringLiteral("Transferencia saliente no confirmada"));
    // The same transfer seen from its destination: it becomes income and takes the destination
    // amount, 1,999 instead of 2,000.
    const auto onCard = engine.discrepancies().detectCandidates(oro, all(), 5000);
    ASSERT_EQ(onCard.otherCandidates.size(), 1);
    EXPECT_EQ(onCard.otherCandidates[0].reason, QStringLiteral("Pago programado a tarjeta sin confirmar"));
    EXPECT_EQ(onCard.otherCandidates[0].amount, 1999);
    EXPECT_EQ(onCard.otherCandidates[0].type, TransactionType::income);
    EXPECT_TRUE(onCard.otherCandidates[0].id.startsWith(QStringLiteral("fixed-")));
}

TEST_F(Discrepancies, CardPurchasesAndPendingYield)
{
    auto* oro = account("Oro", AccountType::credit);
    movement("Reciente", 100, at(2026, 6, 1), TransactionType::expense, oro);
    movement("Futura", 50, at(2026, 7, 1), TransactionType::expense, oro);
    movement("Vieja", 10, at(2026, 3, 1), TransactionType::expense, oro);
    // Ordinary card purchases are proposed without any flag, but not for a difference of one cent;
    // at two cents they appear. The purchase from March is too old to be offered.
    EXPECT_TRUE(engine.discrepancies().detectCandidates(oro, all(), -0.01).otherCandidates.isEmpty());
    const auto r = engine.discrepancies().detectCandidates(oro, all(), -0.02);
    EXPECT_EQ(ids(r.otherCandidates), (QStringList { "Reciente", "Futura" }));

    auto* digital = account("Nu", AccountType::digital, 1000);
    digital->yieldEnabled = true;
    digital->yieldRate = 0.18;
    const auto y = engine.discrepancies().detectCandidates(digital, all(), 0.01);
    // Stops the test here if there is no yield, because the next line dereferences the optional.
    ASSERT_TRUE(y.pendingYieldAmount);
    EXPECT_DOUBLE_EQ(*y.pendingYieldAmount, 0.01);
    EXPECT_EQ(ids(y.exactMatches), (QStringList { "Rendimientos pendientes (Nu)" }));
    // With a rate of 0 there is no pending yield, even though yields remain enabled on the
    // account.
    digital->yieldRate = 0;
    EXPECT_FALSE(engine.discrepancies().detectCandidates(digital, all(), 0.01).pendingYieldAmount);
}

TEST_F(Discrepancies, DirectAdjustments)
{
    auto* debit = account("Débito", AccountType::debit, 1200);
    auto* oro = account("Oro", AccountType::credit, -5000);
    auto* loan = account("Auto", AccountType::loan, -8000);
    saveSetup();
    // Finds the first automated movement of the account, or null if it has none; the checks below
    // dereference it directly.
    const auto adjustmentOf = [&](FinanceAccount* a) -> FinanceTransaction* {
        for (auto* t : all())
            if (t->account.get() == a && t->isAutomated)
                return t;
        return nullptr;
    };
    EXPECT_TRUE(engine.discrepancies().applyDirectBalanceAdjustment(debit, 1000, all(), ctx()));
    EXPECT_EQ(adjustmentOf(debit)->type(), TransactionType::expense);
    EXPECT_EQ(adjustmentOf(debit)->totalAmount, 200);
    EXPECT_EQ(adjustmentOf(debit)->title, QStringLiteral("Ajuste de saldo"));
    // A card's target is given as a positive debt: from -5,000 to 5,300 owed takes an expense of
    // 300. The loan works alike, where 8,000 down to 7,500 gives an income of 500.
    EXPECT_TRUE(engine.discrepancies().applyDirectBalanceAdjustment(oro, 5300, all(), ctx()));
    EXPECT_EQ(adjustmentOf(oro)->type(), TransactionType::expense);
    EXPECT_EQ(adjustmentOf(oro)->totalAmount, 300);
    // A correction earns no cashback, also when it is saved again on a rewards card.
    auto* rewards = account("Puntos", AccountType::cashback);
    // Rewards are switched on only after the correction exists, so what keeps it from earning is
    // its own state and not the card's earlier setting.
    oro->hasCashbackEnabled = true;
    oro->cashbackDestinationAccountId = rewards->id;
    EXPECT_FALSE(adjustmentOf(oro)->generatesCashback);
    engine.automation().handleCashback(adjustmentOf(oro), ctx());
    EXPECT_FALSE(adjustmentOf(oro)->linkedCashbackTransactionId);
    saveSetup();
    EXPECT_TRUE(engine.discrepancies().applyDirectBalanceAdjustment(loan, 7500, all(), ctx()));
    EXPECT_EQ(adjustmentOf(loan)->type(), TransactionType::income);
    EXPECT_EQ(adjustmentOf(loan)->totalAmount, 500);
    EXPECT_EQ(dataChanges, 3);
    const auto count = all().size();
    Clock::advance(1);
    // A gap of 0.001 succeeds without writing a movement or announcing a change.
    EXPECT_TRUE(engine.discrepancies().applyDirectBalanceAdjustment(debit, 1000.001, all(), ctx()));
    EXPECT_EQ(all().size(), count);
    EXPECT_EQ(dataChanges, 3);
}

TEST_F(Discrepancies, ResolvingCandidates)
{
    auto* oro = account("Oro", AccountType::credit);
    auto* rewards = account("Puntos", AccountType::cashback);
    oro->hasCashbackEnabled = true;
    oro->cashbackDestinationAccountId = rewards->id;
    auto* rent = series("Renta", 900, at(2026, 6, 1), TransactionType::expense, RecurrenceFrequency::weekly, oro);
    // Flagged by an older version: done since its day, it is counted already and never offered.
    auto* manual = movement("Manual", 40, at(2026, 6, 2), TransactionType::expense, oro);
    manual->requiresManualConfirmation = true;
    auto* ahead = movement("Adelanto", 60, at(2026, 6, 20), TransactionType::expense, oro);
    ahead->requiresManualConfirmation = true;
    auto* charge = movement("Cargo", 100, at(2026, 6, 3), TransactionType::expense, oro);
    engine.automation().handleCashback(charge, ctx());
    ASSERT_TRUE(charge->linkedCashbackTransactionId);
    saveSetup();
    // Restarts the count so that the 1 expected below belongs to the resolving call alone.
    dataChanges = 0;
    const auto r = engine.discrepancies().detectCandidates(oro, all(), -5000);
    QList<DiscrepancyCandidateItem> chosen;
    // A flagged movement may be proposed under more than one rule; these two are taken only as
    // their "manual-" item, and everything else is taken as it comes.
    for (const auto& c : r.otherCandidates)
        if ((c.title != QStringLiteral("Manual") && c.title != QStringLiteral("Adelanto")) || c.id.startsWith(QStringLiteral("manual-")))
            chosen.append(c);
    EXPECT_TRUE(engine.discrepancies().resolveCandidates(chosen, oro, all(), ctx()));
    int rentChildren = 0;
    for (auto* t : all())
        if (t->parentTransactionID == rent->id && t->isConfirmedOccurrence)
            ++rentChildren;
    // One child for each weekly date that has arrived, 1, 8 and 15 June, while the series itself
    // stays unconfirmed.
    EXPECT_EQ(rentChildren, 3);
    EXPECT_FALSE(rent->isConfirmedOccurrence);
    EXPECT_FALSE(manual->isMarkedDeleted() || manual->isConfirmedOccurrence);
    EXPECT_EQ(manual->date, at(2026, 6, 2));
    // The one that waited is confirmed in place: the same one-off, dated now, reminding no more.
    EXPECT_FALSE(ahead->isConfirmedOccurrence);
    EXPECT_EQ(ahead->date, Clock::now());
    EXPECT_FALSE(ahead->hasReminders);
    // Resolving an ordinary card purchase marks it deleted, and the cashback linked to it must go
    // too or the rewards account would keep money for a charge that no longer counts.
    EXPECT_TRUE(charge->isMarkedDeleted());
    for (auto* t : all())
        EXPECT_FALSE(t->title.startsWith(QStringLiteral("Cashback: Cargo")));
    // The whole batch, confirmations and deletion together, announces a single change.
    EXPECT_EQ(dataChanges, 1);
    // Resolving nothing writes nothing, so nothing follows.
    EXPECT_TRUE(engine.discrepancies().resolveCandidates({}, oro, all(), ctx()));
    EXPECT_EQ(dataChanges, 1);
}

/*
 * Checks the balance figures computed from plain lists of accounts and movements: the balance up
 * to a moment, the projections for a month, the opening figure before a month, and the balances of
 * several accounts in one call. The fixture's helpers build the records and the tests pass the
 * shared transactions and accounts lists to the calculation, so figures change as records are
 * added within a test. Limits are exclusive, and a confirmed child takes the place of its series'
 * occurrence. The later tests compare two ways to the same figure, counting against listing and
 * one call against many, instead of relying on fixed numbers.
 */
#include "Engine/Cards/CardDebt.h"
#include "Engine/Series/FinanceSeries.h"
#include "Platform/Clock.h"
#include "EngineFixture.h"

// Shortens the calls to the balance calculation. It reads the fixture's current list of movements
// at the time of the call, so records added between two calls are seen by the second.
class Balances : public EngineTest {
protected:
    double balance(FinanceAccount* a, Date upTo, bool includeUnconfirmed = true)
    {
        return FinanceBalances::balance(a, transactions, upTo, nullptr, nullptr, includeUnconfirmed);
    }
};

// Covers the edges of the date limit, the flags that override it, and the two amounts of a
// transfer.
TEST_F(Balances, OneOffMovementsAndTransfers)
{
    auto* a = account("A", AccountType::debit, 1000);
    auto* b = account("B", AccountType::debit);
    auto* c = account("C", AccountType::debit);
    // Before there are movements the balance is the opening amount, whatever the date.
    EXPECT_EQ(balance(a, at(2025, 1, 1)), 1000);
    // Dated exactly at the limit of 1 March, so it does not count, while the one a second earlier
    // does.
    movement("Al límite", 10, at(2025, 3, 1), TransactionType::expense, a);
    movement("Un segundo antes", 20, at(2025, 3, 1).addingTimeInterval(-1), TransactionType::expense, a);
    // countImmediately brings the movement in although it lies after the limit; needsAccountReview
    // keeps the next one out although it lies before it.
    movement("Inmediato", 30, at(2025, 4, 10), TransactionType::expense, a)->countImmediately = true;
    movement("En revisión", 1000, at(2025, 1, 1), TransactionType::expense, a)->needsAccountReview = true;
    // The origin loses 40 and the destination gains its own 50. Where no destination amount is
    // set, as for C, the same 40 arrives.
    movement("Cambio", 40, at(2025, 1, 2), TransactionType::transfer, a, b)->destinationAmount = 50;
    movement("Mismo", 40, at(2025, 1, 2), TransactionType::transfer, a, c);
    EXPECT_DOUBLE_EQ(balance(a, at(2025, 3, 1)), 1000 - 20 - 30 - 40 - 40);
    EXPECT_DOUBLE_EQ(balance(b, at(2025, 3, 1)), 50);
    EXPECT_DOUBLE_EQ(balance(c, at(2025, 3, 1)), 40);
}

// A confirmed child without an account moves the account of its series. One whose parent cannot be
// found belongs to no account, and its 5 must not show up in the balance.
TEST_F(Balances, ChildrenBorrowTheirParentsAccount)
{
    auto* a = account("A", AccountType::debit);
    auto* s = series("Renta", 100, at(2026, 7, 1), TransactionType::expense, RecurrenceFrequency::monthly, a);
    child(s, at(2026, 7, 1), at(2026, 7, 2));
    auto* orphan = movement("Huérfano", 5, at(2026, 1, 1), TransactionType::expense);
    orphan->isConfirmedOccurrence = true;
    orphan->parentTransactionID = QUuid::createUuid();
    // Unconfirmed occurrences are left out here, so the 100 can come from the confirmed child
    // alone.
    EXPECT_DOUBLE_EQ(balance(a, at(2026, 8, 1), false), -100);
}

// The same plan behaves differently by account: a debit account pays it instalment by instalment,
// a card owes the whole purchase at once.
TEST_F(Balances, InstallmentPurchasesOnDebitAndCard)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* oro = card("Oro", 20, 10);
    auto* onDebit = installments("Tele", 1200, 12, at(2025, 1, 15), TransactionType::expense, debit);
    // Four instalments of 100, from 15 January to 15 April, lie before the limit.
    EXPECT_DOUBLE_EQ(balance(debit, at(2025, 4, 20)), -400);
    onDebit->advancedPaymentsTotal = 300;
    // By 2027 the plan has run out, and the advance has lowered what it takes in total to 1200 -
    // 300 = 900.
    EXPECT_DOUBLE_EQ(balance(debit, at(2027, 1, 1)), -900);
    onDebit->advancedPaymentsTotal = std::nullopt;
    // A confirmed child replaces its instalment and counts as a one-off.
    auto* feb = child(onDebit, at(2025, 2, 15), at(2025, 2, 16), 100);
    feb->account = debit;
    // Still 400: three instalments from the plan plus the confirmed child. Counting February in
    // both places would give 500.
    EXPECT_DOUBLE_EQ(balance(debit, at(2025, 4, 20)), -400);

    auto* onCard = installments("Sala", 1200, 12, at(2025, 1, 15), TransactionType::expense, oro);
    // A card's balance is minus its debt, which holds a purchase from its month on.
    EXPECT_DOUBLE_EQ(balance(oro, at(2024, 12, 31)), 0);
    // The limit is the very moment of the purchase, yet the card already owes all 1200. This
    // differs from the exclusive limit of an ordinary account.
    EXPECT_DOUBLE_EQ(balance(oro, at(2025, 1, 15)), -1200);
    EXPECT_DOUBLE_EQ(balance(oro, at(2025, 1, 16)), -1200);
    child(onCard, at(2025, 2, 15), at(2025, 2, 16), 100)->account = oro;
    // Confirming an instalment on the card adds no debt, since the full purchase is already in it.
    EXPECT_DOUBLE_EQ(balance(oro, at(2025, 4, 20)), -1200);
}

// Balances of unconfirmed series for several frequencies, with the occurrences counted by hand.
TEST_F(Balances, FixedSeries)
{
    auto* a = account("A", AccountType::debit);
    auto* b = account("B", AccountType::debit);
    auto* pay = series("Ahorro", 500, at(2025, 1, 10), TransactionType::transfer, RecurrenceFrequency::monthly, a, b);
    // January, February and March give three times 500. With its own destination amount the other
    // side receives three times 520.
    EXPECT_DOUBLE_EQ(balance(a, at(2025, 4, 1)), -1500);
    EXPECT_DOUBLE_EQ(balance(b, at(2025, 4, 1)), 1500);
    pay->destinationAmount = 520;
    EXPECT_DOUBLE_EQ(balance(b, at(2025, 4, 1)), 1560);

    auto* c = account("C", AccountType::cash);
    series("Mesada", 100, at(2025, 1, 31), TransactionType::income, RecurrenceFrequency::monthly, c);
    // A series that starts on the 31st falls on the last day of shorter months: 31 January, 28
    // February, 31 March and 30 April make four.
    EXPECT_DOUBLE_EQ(balance(c, at(2025, 5, 1)), 400);
    auto* d = account("D", AccountType::cash);
    series("Café", 1, at(2026, 6, 1, 9), TransactionType::expense, RecurrenceFrequency::daily, d);
    // Nine occurrences lie before 10 June, but without the unconfirmed ones just four count.
    // Occurrences from before the confirmation cut-over count on their own, later ones need
    // confirming.
    EXPECT_DOUBLE_EQ(balance(d, at(2026, 6, 10), false), -4);
    EXPECT_DOUBLE_EQ(balance(d, at(2026, 6, 10), true), -9);
    auto* e = account("E", AccountType::cash);
    series("Quincena", 10, at(2025, 4, 20), TransactionType::income, RecurrenceFrequency::semiMonthly, e);
    // 30 April, 15 May and 31 May; the start on the 20th is not an occurrence itself.
    EXPECT_DOUBLE_EQ(balance(e, at(2025, 6, 1)), 30);
    // A hidden occurrence moves no balance.
    auto* f = account("F", AccountType::cash);
    series("Oculta", 10, at(2025, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly, f)->hiddenDates
        = QStringList { QStringLiteral("2025-02-05") };
    // January and March remain, two times 10.
    EXPECT_DOUBLE_EQ(balance(f, at(2025, 4, 1)), -20);
}

// A projection covers the whole month of the given date, not the time up to it, and includes the
// series' occurrences of that month.
TEST_F(Balances, ProjectedBalanceByMonth)
{
    auto* a = account("A", AccountType::debit, 100);
    auto* b = account("B", AccountType::debit);
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedBalance(a, transactions, at(2025, 3, 1)), 100);
    movement("Último día", 10, at(2025, 3, 31, 23), TransactionType::expense, a);
    movement("Siguiente", 20, at(2025, 4, 1), TransactionType::expense, a);
    movement("Revisión", 30, at(2025, 3, 2), TransactionType::expense, a)->needsCategoryReview = true;
    // Asked for 5 March, it still counts the movement on the 31st at 23:00. The one on 1 April
    // belongs to the next month, and the one under review is left out.
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedBalance(a, transactions, at(2025, 3, 5)), 90);
    // Index 1 is the movement of 1 April, by order of creation. Counting it at once lowers the
    // figure from 90 to 70.
    transactions[1]->countImmediately = true;
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedBalance(a, transactions, at(2025, 3, 5)), 70);

    // Every occurrence of a transfer series counts, and the destination gets its own amount.
    auto* s = series("Ahorro", 500, at(2025, 1, 10), TransactionType::transfer, RecurrenceFrequency::monthly, a, b);
    s->destinationAmount = 25;
    // January to March are three occurrences; the March one on the 10th counts although the date
    // asked for is the 5th.
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedBalance(a, transactions, at(2025, 3, 5)), 70 - 1500);
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedBalance(b, transactions, at(2025, 3, 5)), 75);

    auto* oro = card("Oro", 20, 10);
    installments("Tele", 1200, 12, at(2025, 1, 20), TransactionType::expense, oro);
    // Here a card takes the plan month by month, three instalments of 100, unlike balance(), which
    // holds the full 1200 from the purchase on.
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedBalance(oro, transactions, at(2025, 3, 1)), -300);
}

// A charge waiting for its confirmation is owed on the card: its balance is minus the debt
// every card figure reads, with or without the screen's cached card data.
TEST_F(Balances, ACardsBalanceCountsAChargeWaitingForItsConfirmation)
{
    auto* oro = card("Oro", 20, 10);
    // After the confirmation cut-over, its day passed, nobody confirmed it.
    series("Streaming", 200, at(2026, 6, 10), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    const Date now = Clock::now();
    EXPECT_DOUBLE_EQ(CardDebt::creditCardDebt(oro, transactions, now), 200);
    // Leaving out unconfirmed occurrences makes no difference for a card, whereas a cash account
    // would drop this one.
    EXPECT_DOUBLE_EQ(balance(oro, now, false), -200);
    EXPECT_DOUBLE_EQ(FinanceBalances::balances({ oro }, transactions, now).value(0), -200);
}

// The projected end of a month is rounded to the cent and adds the yield still to come in the
// current month.
TEST_F(Balances, ProjectedEndOfMonthWithYield)
{
    // 0.125 is exact in binary, so this is a true half and shows that halves are rounded away from
    // zero on both sides.
    auto* plain = account("Plain", AccountType::debit, 0.125);
    auto* negative = account("Neg", AccountType::debit, -0.125);
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedEndOfMonthBalance(plain, transactions, at(2026, 6, 1)), 0.13);
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedEndOfMonthBalance(negative, transactions, at(2026, 6, 1)), -0.13);
    auto* digital = account("Digital", AccountType::digital, 10000);
    digital->yieldEnabled = true;
    digital->yieldRate = 10;
    // From 15 June the nights up to 1 July: 16 days compounding.
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedEndOfMonthBalance(digital, transactions, at(2026, 6, 20)), 10044.54);
    // With the cap, 5000 earns about 1.3889 a day for 16 days, 22.22 in total. The balance stays
    // above the cap, so nothing compounds.
    digital->yieldMaxAmount = 5000;
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedEndOfMonthBalance(digital, transactions, at(2026, 6, 20)), 10022.22);
    // A month that has ended: the rounded balance at the start of the next month.
    movement("Mayo", 100.004, at(2026, 5, 3), TransactionType::expense, digital);
    // 10000 - 100.004 is 9899.996, rounded to 9900, and no yield is added to a month that is over.
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedEndOfMonthBalance(digital, transactions, at(2026, 5, 1)), 9900);
    digital->yieldEnabled = false;
    EXPECT_DOUBLE_EQ(FinanceBalances::projectedEndOfMonthBalance(digital, transactions, at(2026, 6, 1)), 9900);
}

// The opening figure is what the accounts hold together when a month begins. Any day of the month
// gives the same figure, and card purchases reach it later than those from a debit account.
TEST_F(Balances, AccumulatedBalanceBeforeAMonth)
{
    // With no accounts the figure is 0.
    EXPECT_EQ(FinanceBalances::accumulatedBalance(at(2025, 2, 1), transactions, accounts), 0);
    auto* debit = account("Débito", AccountType::debit, 1000);
    auto* oro = card("Oro", 5, 25, -500);
    movement("Cena", 100, at(2025, 1, 31, 20), TransactionType::expense, debit);
    movement("Traspaso", 300, at(2025, 1, 10), TransactionType::transfer, debit, oro);
    // 1000 less the dinner of 100. The card's opening debt of 500 is not part of the figure, and
    // the payment to the card does not change it.
    EXPECT_DOUBLE_EQ(FinanceBalances::accumulatedBalance(at(2025, 2, 1), transactions, accounts), 900);
    // The last minute of January still asks for January's opening, so the dinner on the 31st is
    // not in it yet.
    EXPECT_DOUBLE_EQ(FinanceBalances::accumulatedBalance(at(2025, 1, 31, 23, 59), transactions, accounts), 1000);
    movement("Tenis", 200, at(2025, 2, 10, 10), TransactionType::expense, oro);
    // The card purchase of 10 February is missing from March's opening and appears in April's, so
    // it does not count in the month it was made. The dinner from the debit account did.
    EXPECT_DOUBLE_EQ(FinanceBalances::accumulatedBalance(at(2025, 3, 15), transactions, accounts), 900);
    EXPECT_DOUBLE_EQ(FinanceBalances::accumulatedBalance(at(2025, 4, 1), transactions, accounts), 700);
    auto* rent = series("Renta", 50, at(2025, 1, 10), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    child(rent, at(2025, 2, 10), at(2025, 2, 12), 50)->account = debit;
    // Three months at 50, with February taken from the confirmed child in place of the occurrence.
    // A date of 15 April again means the start of April.
    EXPECT_DOUBLE_EQ(FinanceBalances::accumulatedBalance(at(2025, 4, 15), transactions, accounts), 700 - 150);
    movement("Futuro", 5000, at(2025, 7, 1), TransactionType::income, debit);
    EXPECT_DOUBLE_EQ(FinanceBalances::accumulatedBalance(at(2025, 4, 15), transactions, accounts), 700 - 150);
}

// A movement waiting for review counts in no opening figure, as in no balance and no month's
// projection.
TEST_F(Balances, TheOpeningFigureLeavesOutMovementsWaitingForReview)
{
    auto* debit = account("Débito", AccountType::debit, 1000);
    movement("Cena", 100, at(2025, 1, 20), TransactionType::expense, debit);
    movement("Captura", 640, at(2025, 1, 21), TransactionType::expense, debit)->needsAccountReview = true;
    movement("Sin categoría", 90, at(2025, 1, 22), TransactionType::expense, debit)->needsCategoryReview = true;
    EXPECT_DOUBLE_EQ(FinanceBalances::accumulatedBalance(at(2025, 2, 1), transactions, accounts), 900);
    EXPECT_DOUBLE_EQ(balance(debit, at(2025, 2, 1)), 900);
}

// Series are counted without listing their dates; the count must match the listed dates less
// the hidden ones, whatever is confirmed, hidden or ended, for every kind of step.
TEST_F(Balances, CountedSeriesAgreeWithTheirListedDates)
{
    auto* elsewhere = account("Otra", AccountType::debit);
    struct Case {
        const char* name;
        Date start;
        RecurrenceFrequency frequency;
        std::optional<Date> end;
        QStringList hidden;
        // Confirmed occurrences: scheduled date and execution date.
        QList<std::pair<Date, Date>> confirmed;
    };
    // Includes days that tempt a count to subtract too much: a hidden day with no occurrence (1
    // May), confirmations that share the month but not the day, and a hidden key without its zero
    // (2025-5-10) that matches no day key. Several series end exactly on an occurrence, which is
    // then excluded.
    const QList<Case> cases = {
        { "día 31", at(2025, 1, 31, 10), RecurrenceFrequency::monthly, std::nullopt, { QStringLiteral("2025-04-30"), QStringLiteral("2025-05-01") },
            { { at(2025, 2, 28, 10), at(2025, 3, 2) }, { at(2026, 6, 9), at(2026, 6, 9) } } },
        { "trimestral con fin", at(2024, 11, 30, 23, 30), RecurrenceFrequency::quarterly, at(2026, 2, 28, 23, 30), {},
            { { at(2025, 5, 2), at(2025, 5, 2) } } },
        { "anual bisiesto", at(2020, 2, 29, 12), RecurrenceFrequency::annual, std::nullopt, { QStringLiteral("2023-02-28") }, {} },
        { "cada cuatro meses", at(2025, 3, 15, 8), RecurrenceFrequency::everyFourMonths, std::nullopt, { QStringLiteral("2026-03-15") },
            { { at(2025, 7, 15, 8), at(2025, 7, 16) }, { at(2025, 11, 3), at(2025, 11, 3) } } },
        { "cada dos meses a medida", at(2025, 1, 10, 9), RecurrenceFrequency::customEvery(2, RecurrenceUnit::month), at(2026, 9, 10, 9),
            { QStringLiteral("2025-5-10") }, { { at(2026, 7, 10, 9), at(2026, 7, 10, 9) } } },
        { "inicio en el futuro", at(2027, 1, 5), RecurrenceFrequency::bimonthly, std::nullopt, {}, {} },
        { "semanal", at(2025, 3, 6, 9), RecurrenceFrequency::weekly, std::nullopt, {}, {} },
        { "semanal con fin", at(2025, 3, 6, 9), RecurrenceFrequency::weekly, at(2025, 4, 24, 9), {}, {} },
        { "semanal oculta y confirmada", at(2025, 3, 6, 9), RecurrenceFrequency::weekly, std::nullopt, { QStringLiteral("2025-03-20") },
            { { at(2026, 6, 4, 9), at(2026, 6, 4, 9) } } },
        { "diaria de noche", at(2026, 5, 20, 23, 30), RecurrenceFrequency::daily, std::nullopt, {}, {} },
        { "catorcenal", at(2024, 12, 31, 2, 30), RecurrenceFrequency::biweekly, at(2026, 6, 23), {}, {} },
        { "quincenal", at(2025, 1, 20, 8), RecurrenceFrequency::semiMonthly, std::nullopt, {}, {} },
        { "quincenal con fin", at(2024, 12, 31), RecurrenceFrequency::semiMonthly, at(2026, 3, 15, 12), {}, {} },
        { "quincenal confirmada", at(2025, 4, 15), RecurrenceFrequency::semiMonthly, std::nullopt, {},
            { { at(2025, 4, 30), at(2025, 5, 1) } } },
    };
    // The limits fall before most starts, on exact occurrence times and far beyond the present. 20
    // March at 09:00 is the third weekly date and still excluded; the pair around 30 April at
    // 10:00 checks that the hidden date of the day 31 series is not counted on either side.
    const QList<Date> limits = { at(2024, 1, 1), at(2025, 3, 20, 9), at(2025, 4, 30), at(2025, 4, 30, 10),
        at(2025, 4, 30, 10).addingTimeInterval(1), at(2025, 5, 15), at(2026, 6, 5), at(2026, 6, 15, 12), at(2028, 12, 31) };
    for (const Case& c : cases) {
        auto* a = account(QString::fromUtf8(c.name), AccountType::debit, 1000);
        auto* s = series(QString::fromUtf8(c.name), 10, c.start, TransactionType::expense, c.frequency, a);
        s->endDate = c.end;
        if (!c.hidden.isEmpty())
            s->hiddenDates = c.hidden;
        // The children go to another account, so the one under test shows just the missing
        // occurrence and not the child's own amount.
        for (const auto& [scheduled, executed] : c.confirmed)
            child(s, scheduled, executed)->account = elsewhere;
        for (const Date limit : limits)
            for (const bool includeUnconfirmed : { false, true }) {
                // The expected number comes from the listed dates, less those whose day key is
                // hidden. With 10 per occurrence, a count that is off by one shows as a difference
                // of 10.
                qsizetype listed = 0;
                for (const Date d : FinanceSeries::validOccurrenceDates(s, limit, transactions, nullptr, includeUnconfirmed))
                    listed += c.hidden.contains(cal.dayKey(d)) ? 0 : 1;
                EXPECT_DOUBLE_EQ(balance(a, limit, includeUnconfirmed), 1000 - 10.0 * double(listed))
                    << c.name << " up to " << cal.dayKey(limit).toStdString() << (includeUnconfirmed ? " with" : " without")
                    << " unconfirmed";
            }
    }
}

// Counting takes no step per occurrence: a span of centuries agrees with the listed dates,
// and a start no real record has (as a damaged backup could carry) is counted at once.
TEST_F(Balances, LongAndExtremeSpansAreCountedWithoutWalking)
{
    auto* elsewhere = account("Otra", AccountType::debit);
    auto* old = account("Antigua", AccountType::debit, 1000);
    auto* s = series("Cada cinco días", 10, at(1650, 1, 3, 9), TransactionType::expense, RecurrenceFrequency::customEvery(5, RecurrenceUnit::day), old);
    const Date limit = at(2026, 6, 15);
    // Listed before the children exist, so that the positions used below refer to the full series.
    const QList<Date> all = FinanceSeries::validOccurrenceDates(s, limit, transactions, nullptr, true);
    // From 1650 to 2026 at five days a step there are more than 27000 dates, enough to make
    // walking through them visible.
    ASSERT_GT(all.size(), 20000);
    // One hidden date near the start and one near the end, with confirmed dates on both sides of
    // the latter, so that an adjustment made at just one end would be noticed.
    s->hiddenDates = QStringList { cal.dayKey(all[100]), cal.dayKey(all[all.size() - 3]) };
    child(s, all[all.size() - 5], all[all.size() - 5])->account = elsewhere;
    child(s, all[all.size() - 2], all[all.size() - 2])->account = elsewhere;
    for (const bool includeUnconfirmed : { false, true }) {
        qsizetype listed = 0;
        for (const Date d : FinanceSeries::validOccurrenceDates(s, limit, transactions, nullptr, includeUnconfirmed))
            listed += s->hiddenDates->contains(cal.dayKey(d)) ? 0 : 1;
        EXPECT_DOUBLE_EQ(balance(old, limit, includeUnconfirmed), 1000 - 10.0 * double(listed)) << includeUnconfirmed;
    }

    const Date extreme(-1e15);
    for (const RecurrenceFrequency frequency : { RecurrenceFrequency::daily, RecurrenceFrequency::semiMonthly }) {
        auto* a = account("Extrema", AccountType::debit, 1000);
        auto* e = series("Extrema", 10, extreme, TransactionType::expense, frequency, a);
        // The 15th is a date of both frequencies, so the hidden day and the confirmed one below
        // apply to the daily and to the semi-monthly series.
        e->hiddenDates = QStringList { QStringLiteral("2025-03-15") };
        child(e, at(2025, 4, 15), at(2025, 4, 15))->account = elsewhere;
        for (const bool includeUnconfirmed : { false, true }) {
            const double value = balance(a, limit, includeUnconfirmed);
            EXPECT_TRUE(std::isfinite(value));
            // At least the last century's occurrences count.
            EXPECT_LT(value, 1000 - 10.0 * 2400);
        }
    }
}

// The call for several accounts must give for each what the single calculation gives, through
// transfers, card debt, series, instalments and a child without an account.
TEST_F(Balances, EveryAccountAtOnceMatchesEachAccount)
{
    auto* a = account("A", AccountType::debit, 500);
    auto* b = account("B", AccountType::debit);
    auto* oro = card("Oro", 5, 25);
    auto* copy = account("A", AccountType::debit, 7);
    copy->id = a->id; // a second record with the same id counts the same movements
    movement("Cambio", 40, at(2025, 1, 2), TransactionType::transfer, a, b)->destinationAmount = 50;
    movement("Pago", 300, at(2025, 2, 1), TransactionType::transfer, b, oro);
    movement("Súper", 120, at(2025, 1, 20), TransactionType::expense, oro);
    auto* rent = series("Renta", 100, at(2025, 1, 10), TransactionType::expense, RecurrenceFrequency::monthly, a);
    child(rent, at(2025, 3, 10), at(2025, 3, 11), 90);
    installments("Tele", 600, 6, at(2025, 1, 15), TransactionType::expense, b);
    const Date upTo = at(2025, 5, 1);
    const QList<double> all = FinanceBalances::balances(accounts, transactions, upTo);
    ASSERT_EQ(all.size(), accounts.size());
    for (qsizetype i = 0; i < accounts.size(); ++i)
        EXPECT_DOUBLE_EQ(all[i], FinanceBalances::balance(accounts[i], transactions, upTo, nullptr, nullptr)) << accounts[i]->name.toStdString();
    // The order of accounts is that of creation, so 3 is the copy and 0 the original. They share
    // their movements and differ by their opening amounts alone. A lookup that kept one record per
    // id would leave one of them without its movements.
    EXPECT_DOUBLE_EQ(all[3] - all[0], 7 - 500);
}

// Aims at the cases where the single call must resolve accounts itself: a child that takes one end
// from its series, and a transfer whose two ends have the same id.
TEST_F(Balances, EveryAccountAtOnceTakesAccountsFromTheSeriesAndOneIdOnBothEnds)
{
    auto* a = account("A", AccountType::debit, 500);
    auto* b = account("B", AccountType::debit);
    auto* copy = account("B", AccountType::debit, 3);
    copy->id = b->id;
    auto* saving = series("Ahorro", 50, at(2025, 1, 5), TransactionType::transfer, RecurrenceFrequency::monthly, a, b);
    // Its own origin, its series' destination.
    child(saving, at(2025, 2, 5), at(2025, 2, 6), 60)->account = a;
    // Out of one record and into another of the same id.
    movement("Entre copias", 30, at(2025, 1, 20), TransactionType::transfer, b, copy)->destinationAmount = 25;
    movement("Súper", 20, at(2025, 3, 1), TransactionType::expense, copy);
    const Date upTo = at(2025, 4, 1);
    const QList<double> all = FinanceBalances::balances(accounts, transactions, upTo);
    ASSERT_EQ(all.size(), accounts.size());
    for (qsizetype i = 0; i < accounts.size(); ++i)
        EXPECT_DOUBLE_EQ(all[i], FinanceBalances::balance(accounts[i], transactions, upTo, nullptr, nullptr)) << accounts[i]->name.toStdString();
    // B and its copy have the same movements, so the copy is ahead by its opening 3.
    EXPECT_DOUBLE_EQ(all[2] - all[1], 3);
    // The savings cancel out between A and B, the confirmed 60 included. What remains is the
    // transfer between the copies, 30 out and 25 in on the same id, and the expense of 20, which
    // makes 475. Handling just one end of that transfer would change the sum.
    EXPECT_DOUBLE_EQ(all[0] + all[1], 500 - 30 + 25 - 20);
}

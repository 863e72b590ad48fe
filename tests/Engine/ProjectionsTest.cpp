/*
 * Checks the list of entries a month or a date range shows: series occurrences, instalments,
 * one-off movements and estimates of variable spending. Most tests fill the fixture's transactions
 * and variables, call month for the projection and compare describe's text, which also fixes the
 * order of the entries. The accounting basis decides whether card purchases are listed, and the
 * pinned clock decides which entries wait for confirmation. Later tests hold the range and one-off
 * functions to the same results as the months taken one by one, and the last one pins the format
 * of entry ids.
 */
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/EngineOccurrences.h"
#include "EngineFixture.h"

#include "Platform/Clock.h"
#include "Platform/Text.h"

class Projections : public EngineTest {
protected:
    // Any day of the month may be passed: 9 April also lists the entries of 7 April. Basis and
    // estimates default to accrual and on.
    QList<VirtualTransaction> month(Date m, AccountingBasis basis = AccountingBasis::accrual, bool estimates = true)
    {
        return FinanceProjections::generateProjections(transactions, m, variables, estimates, basis, nullptr, nullptr);
    }
    // Puts title, day, time and amount on one line, with " P" at the end when the entry waits for
    // confirmation. The year is left out, so a test that spans years cannot tell them apart by
    // this text.
    QStringList describe(const QList<VirtualTransaction>& list)
    {
        QStringList out;
        for (const auto& v : list) {
            const auto p = cal.components(v.date);
            out << QString::asprintf("%s %02d-%02d %02d:%02d %.2f%s", qPrintable(v.title), *p.month, *p.day, *p.hour, *p.minute, v.amount,
                v.isPendingConfirmation ? " P" : "");
        }
        return out;
    }
};

TEST_F(Projections, SeriesOccurrencesOfOneMonth)
{
    auto* debit = account("Débito", AccountType::debit);
    series("Fin de mes", 10, at(2025, 1, 31, 10), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    series("Trimestre", 20, at(2025, 1, 15), TransactionType::expense, RecurrenceFrequency::quarterly, debit);
    series("Clase", 5, at(2025, 1, 6, 9), TransactionType::expense, RecurrenceFrequency::weekly, debit);
    series("Quincena", 7, at(2025, 4, 20), TransactionType::income, RecurrenceFrequency::semiMonthly, debit);
    auto* ended = series("Gimnasio", 3, at(2025, 1, 10), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // The end counts by day and is exclusive here: with an end on 10 April at 18:00, the
    // occurrence of 10 April at midnight is already gone.
    ended->endDate = at(2025, 4, 10, 18);
    auto* hidden = series("Oculta", 4, at(2025, 1, 2), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // A hidden date is a year-month-day key and removes that one occurrence; the series is back on
    // 2 May.
    hidden->hiddenDates = QStringList { QStringLiteral("2025-04-02") };

    // Entries come in order of date and time, so on 30 April the midnight Quincena precedes the
    // 10:00 Fin de mes, which is clamped from the 31st. Quincena starts on 20 April and therefore
    // has no entry on the 15th.
    EXPECT_EQ(describe(month(at(2025, 4, 9))),
        (QStringList { "Clase 04-07 09:00 5.00", "Clase 04-14 09:00 5.00", "Trimestre 04-15 00:00 20.00", "Clase 04-21 09:00 5.00",
            "Clase 04-28 09:00 5.00", "Quincena 04-30 00:00 7.00", "Fin de mes 04-30 10:00 10.00" }));
    EXPECT_EQ(describe(month(at(2025, 5, 1))),
        (QStringList { "Oculta 05-02 00:00 4.00", "Clase 05-05 09:00 5.00", "Clase 05-12 09:00 5.00", "Quincena 05-15 00:00 7.00",
            "Clase 05-19 09:00 5.00", "Clase 05-26 09:00 5.00", "Quincena 05-31 00:00 7.00", "Fin de mes 05-31 10:00 10.00" }));
    const auto march = month(at(2025, 3, 1));
    // Mondays 3, 10, 17, 24 and 31 March. The fifth falls at 09:00 on the last day, so the month
    // has to reach to the end of that day.
    EXPECT_EQ(std::count_if(march.begin(), march.end(), [](const auto& v) { return v.title == QStringLiteral("Clase"); }), 5);
    const auto april = month(at(2025, 4, 1));
    // Stops the test before the search result below is dereferenced.
    ASSERT_FALSE(april.isEmpty());
    const auto& last = *std::find_if(april.begin(), april.end(), [](const auto& v) { return v.title == QStringLiteral("Fin de mes"); });
    EXPECT_EQ(last.scheduledDate, at(2025, 4, 30, 10));
    // The id joins the movement's id with the occurrence's instant, which keeps occurrences of one
    // series apart.
    EXPECT_EQ(last.id, Text::uuidString(last.originalTransaction->id) + QLatin1Char('-')
            + Text::shortestDouble(at(2025, 4, 30, 10).timeIntervalSince1970()));
}

TEST_F(Projections, ConfirmedChildrenStandInForTheirOccurrences)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* monthly = series("Renta", 100, at(2025, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    auto* weekly = series("Clase", 10, at(2025, 3, 3), TransactionType::expense, RecurrenceFrequency::weekly, debit);
    // Scheduled for the 10th, done on the 12th. The monthly series loses its occurrence of the
    // 5th, the weekly one its occurrence of the 10th.
    auto* c1 = child(monthly, at(2025, 3, 10), at(2025, 3, 12));
    c1->account = debit;
    auto* c2 = child(weekly, at(2025, 3, 10), at(2025, 3, 12));
    c2->account = debit;
    EXPECT_EQ(describe(month(at(2025, 3, 1))),
        (QStringList { "Clase 03-03 00:00 10.00", "Renta 03-12 00:00 100.00", "Clase 03-12 00:00 10.00", "Clase 03-17 00:00 10.00",
            "Clase 03-24 00:00 10.00", "Clase 03-31 00:00 10.00" }));
    const auto march = month(at(2025, 3, 1));
    // Index 1 is Renta in the list above. The scheduled date of a confirmed entry is the child's
    // own date, the 12th, not the 10th it was planned for.
    EXPECT_EQ(march[1].scheduledDate, at(2025, 3, 12));
}

TEST_F(Projections, InstallmentsWithAdvancePaymentsAndPendingFlags)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* laptop = installments("Laptop", 600, 6, at(2025, 1, 20), TransactionType::expense, debit);
    // Advance payments cover the plan from its end. Of six instalments of 100, the 250 pays the
    // sixth and the fifth in full and half of the fourth, which leaves 100, 100, 100 and 50.
    laptop->advancedPaymentsTotal = 250;
    QStringList seen;
    // Runs one month past the plan, so an instalment too many would show up in the joined list.
    for (int m = 1; m <= 7; ++m)
        seen << describe(month(at(2025, m, 1)));
    EXPECT_EQ(seen, (QStringList { "Laptop 01-20 00:00 100.00", "Laptop 02-20 00:00 100.00", "Laptop 03-20 00:00 100.00", "Laptop 04-20 00:00 50.00" }));
    const auto first = month(at(2025, 1, 1));
    EXPECT_EQ(first[0].currentInstallment, 1);
    EXPECT_EQ(first[0].totalInstallments, 6);

    // The cut-over of 5 June decides the flag for series: 4 June is taken as done and 5 June
    // waits. The one-off of 20 June is later than today and still has no flag.
    series("Antes", 1, at(2026, 6, 4), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    series("Desde", 1, at(2026, 6, 5), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    movement("Suelto", 1, at(2026, 6, 20), TransactionType::expense, debit);
    EXPECT_EQ(describe(month(at(2026, 6, 1))), (QStringList { "Antes 06-04 00:00 1.00", "Desde 06-05 00:00 1.00 P", "Suelto 06-20 00:00 1.00" }));
}

TEST_F(Projections, CardDebtLimitsPendingCardInstallments)
{
    // Now is 15 June 2026: the instalments are after today and wait for confirmation. Money in
    // the card's favour leaves 150 of the 600 purchases owed; it settles the earliest
    // instalments first, June's three and half of July's, so the 150 still owed stand in July.
    auto* oro = card("Oro", 20, 10, 450);
    // Three purchases of two instalments of 100 each. The credit of 450 first takes June's 300;
    // the remaining 150 then follows the order of the purchases in July: all of Tele, half of
    // Sala, nothing of Mesa.
    installments("Tele", 200, 2, at(2026, 6, 16), TransactionType::expense, oro);
    installments("Sala", 200, 2, at(2026, 6, 16), TransactionType::expense, oro);
    installments("Mesa", 200, 2, at(2026, 6, 16), TransactionType::expense, oro);
    // An instalment settled in full disappears from the list instead of appearing with an amount
    // of zero.
    EXPECT_TRUE(month(at(2026, 6, 1)).isEmpty());
    const auto july = month(at(2026, 7, 1));
    EXPECT_EQ(describe(july), (QStringList { "Sala 07-16 00:00 50.00 P", "Mesa 07-16 00:00 100.00 P" }));
    // Without the credit every instalment stands whole.
    auto* plata = card("Plata", 20, 10);
    installments("Silla", 200, 2, at(2026, 6, 16), TransactionType::expense, plata);
    EXPECT_TRUE(describe(month(at(2026, 6, 1))).contains("Silla 06-16 00:00 100.00 P"));
    // Under the cash basis card purchases leave the list.
    EXPECT_TRUE(month(at(2026, 7, 1), AccountingBasis::cash).isEmpty());
}

TEST_F(Projections, PurchasesNotYetOwedAreNeitherPaidAheadNorLimitedByTheDebt)
{
    // A debt of 150 from June, no payment at all, and three purchases in July: nothing has
    // been paid ahead, and every instalment stands whole in its month.
    auto* oro = card("Oro", 20, 10);
    movement("Súper", 150, at(2026, 6, 2), TransactionType::expense, oro);
    for (const char* name : { "Tele", "Sala", "Mesa" })
        installments(name, 200, 2, at(2026, 7, 16), TransactionType::expense, oro);
    // %1 is the month, filled in below as two digits, so 7 becomes 07.
    const QStringList whole { "Tele %1-16 00:00 100.00 P", "Sala %1-16 00:00 100.00 P", "Mesa %1-16 00:00 100.00 P" };
    for (const int m : { 7, 8 }) {
        QStringList expected;
        for (const QString& line : whole)
            expected << line.arg(m, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(describe(month(at(2026, m, 1))), expected) << m;
    }
    // A payment beyond the 150 owed settles the purchases made so far only.
    movement("Pago", 250, at(2026, 6, 10), TransactionType::transfer, account("Débito", AccountType::debit), oro);
    // The payment leaves 100 over, exactly one instalment. Had it been applied to July, an entry
    // would be missing, so the count is enough to notice.
    EXPECT_EQ(describe(month(at(2026, 7, 1))).size(), 3);
}

// The cash basis lists money as it leaves or reaches real accounts: the card purchase and the
// cashback income drop out, while the payment from the debit account to the card stays. The
// accrual basis lists all three.
TEST_F(Projections, CashBasisFiltersCardMovementsAndMovesThemToThePaymentDay)
{
    auto* oro = card("Oro", 5, 25);
    auto* debit = account("Débito", AccountType::debit);
    auto* rewards = account("Puntos", AccountType::cashback);
    // Has to stay the first movement added, since the last check reads transactions[0]. At 10:00
    // on the cut-off day it already belongs to the next cycle, which closes on 5 April, hence the
    // payment day in April rather than March.
    movement("Súper", 300, at(2025, 3, 5, 10), TransactionType::expense, oro);
    movement("Premio", 20, at(2025, 3, 6), TransactionType::income, rewards);
    movement("Pago Oro", 500, at(2025, 3, 7), TransactionType::transfer, debit, oro);
    EXPECT_EQ(describe(month(at(2025, 3, 1), AccountingBasis::cash)), (QStringList { "Pago Oro 03-07 00:00 500.00" }));
    EXPECT_EQ(describe(month(at(2025, 3, 1), AccountingBasis::accrual)),
        (QStringList { "Súper 03-05 10:00 300.00", "Premio 03-06 00:00 20.00", "Pago Oro 03-07 00:00 500.00" }));
    // Under the cash basis the purchase counts in April (paid 25 April), though the filter hides it.
    EXPECT_EQ(CardCycles::getEffectiveDate(transactions[0], at(2025, 3, 5, 10), AccountingBasis::cash), at(2025, 4, 25));
}

TEST_F(Projections, ReviewFlagsAndRanges)
{
    auto* debit = account("Débito", AccountType::debit);
    // Either review flag alone keeps a movement out of the projections until it is cleared.
    movement("En revisión", 10, at(2025, 1, 12), TransactionType::expense, debit)->needsAccountReview = true;
    movement("Categoría", 10, at(2025, 1, 12), TransactionType::expense, debit)->needsCategoryReview = true;
    movement("Uno", 1, at(2025, 1, 10, 8), TransactionType::expense, debit);
    movement("Dos", 2, at(2025, 1, 31), TransactionType::expense, debit);
    movement("Tres", 3, at(2025, 2, 20, 23), TransactionType::expense, debit);
    movement("Cuatro", 4, at(2025, 2, 21), TransactionType::expense, debit);
    // The range's last day counts whole: 23:00 on 20 February is in, midnight of the 21st is out.
    const auto range = FinanceProjections::generateProjections(transactions, DateRange { at(2025, 1, 10), at(2025, 2, 20) }, {}, true, AccountingBasis::accrual);
    EXPECT_EQ(describe(range), (QStringList { "Uno 01-10 08:00 1.00", "Dos 01-31 00:00 2.00", "Tres 02-20 23:00 3.00" }));
    // A start with a time of day cuts into its first day. Uno, at exactly 08:00 on 10 January, is
    // left out here, though a start at midnight took it in.
    const auto later = FinanceProjections::generateProjections(transactions, DateRange { at(2025, 1, 10, 8), at(2025, 2, 20) }, {}, true, AccountingBasis::accrual);
    EXPECT_EQ(describe(later), (QStringList { "Dos 01-31 00:00 2.00", "Tres 02-20 23:00 3.00" }));
    EXPECT_TRUE(FinanceProjections::generateProjections(TransactionList {}, at(2025, 1, 1), {}, true, AccountingBasis::cash, nullptr, nullptr).isEmpty());
}

TEST_F(Projections, VariableEstimates)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* groceries = category("Súper");
    // The estimate shows what is left of 3000 after March's spending in its category: 700 and 500
    // plus one instalment of 300 make 1500, which leaves 1500. The fixed series and the income
    // share the category but do not lower it.
    auto* estimate = variable("Despensa", 3000, groceries);
    estimate->account = debit;
    movement("A", 700, at(2025, 3, 2), TransactionType::expense, debit, nullptr, groceries);
    movement("B", 500, at(2025, 3, 3), TransactionType::expense, debit, nullptr, groceries);
    // Only the month's instalment of 300 counts against the estimate, not the whole 600.
    installments("C", 600, 2, at(2025, 3, 4), TransactionType::expense, debit)->category = groceries;
    series("Fija", 1000, at(2025, 1, 1), TransactionType::expense, RecurrenceFrequency::monthly, debit)->category = groceries;
    movement("Reembolso", 400, at(2025, 3, 5), TransactionType::income, debit, nullptr, groceries);
    auto* noCategory = variable("Propinas", 200);
    // An estimate takes its day and time from its start date. The 31st at 18:30 holds in March and
    // is clamped to the 28th in February.
    noCategory->startDate = at(2025, 1, 31, 18, 30);
    auto* later = variable("Gasolina", 100, nullptr);
    later->startDate = at(2025, 4, 2);
    auto* ended = variable("Cine", 100, nullptr);
    // An estimate that ends within a month still appears in that month: present in February, gone
    // in March.
    ended->endDate = at(2025, 2, 10);
    auto* hiddenMonth = variable("Oculta", 100, nullptr);
    // The key is year and month, so the estimate is hidden for the whole of March.
    hiddenMonth->hiddenMonths = QStringList { QStringLiteral("2025-03") };
    // An estimate of zero makes no entry.
    variable("Cero", 0, nullptr);

    const auto march = month(at(2025, 3, 10));
    QStringList estimates;
    for (const auto& v : march)
        if (v.isVariableEstimate)
            estimates << QString::asprintf("%s %.2f", qPrintable(v.title), v.amount);
    EXPECT_EQ(estimates, (QStringList { "Despensa (previsión) 1500.00", "Propinas (previsión) 200.00" }));
    const auto& tips = *std::find_if(march.begin(), march.end(), [](const auto& v) { return v.title.startsWith("Propinas"); });
    EXPECT_EQ(tips.date, at(2025, 3, 31, 18, 30));
    const auto february = month(at(2025, 2, 1));
    const auto& febTips = *std::find_if(february.begin(), february.end(), [](const auto& v) { return v.title.startsWith("Propinas"); });
    EXPECT_EQ(febTips.date, at(2025, 2, 28, 18, 30));
    EXPECT_TRUE(std::any_of(february.begin(), february.end(), [](const auto& v) { return v.title.startsWith("Cine"); }));
    EXPECT_TRUE(std::none_of(march.begin(), march.end(), [](const auto& v) { return v.title.startsWith("Cine") || v.title.startsWith("Gasolina"); }));
    // With estimates switched off the other entries remain, so the list has to be shorter than the
    // one that includes them.
    EXPECT_TRUE(month(at(2025, 3, 1), AccountingBasis::accrual, false).size() < march.size());
}

// A range reads only the movements near it; it must list what its months list one by one.
TEST_F(Projections, ARangeListsWhatItsMonthsList)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* oro = card("Oro", 28, 18);
    // Far outside the range, so it must not appear however the nearby movements are chosen.
    movement("Lejana", 5, at(2023, 1, 10), TransactionType::expense, debit);
    movement("Antes del rango", 6, at(2025, 12, 30, 23), TransactionType::expense, debit);
    // Bought after the cut-off of the 28th, so its cash date falls inside the range while its own
    // date lies before it. Choosing movements by their own date alone would miss that difference.
    movement("Compra con tarjeta", 7, at(2025, 12, 29, 12), TransactionType::expense, oro);
    movement("Pago de tarjeta", 8, at(2026, 1, 18), TransactionType::transfer, debit, oro);
    // The first instant after the range, whose last day is 31 March.
    movement("Después del rango", 9, at(2026, 4, 1), TransactionType::expense, debit);
    // Started long before the range and still has occurrences in it, clamped to 28 February in
    // between.
    series("Renta", 100, at(2024, 5, 31, 10), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // On the accrual basis its sixth, seventh and eighth instalments fall in January, February and
    // March, although the purchase dates from August.
    installments("Tele", 900, 9, at(2025, 8, 15), TransactionType::expense, oro);
    variable("Comida", 300);
    for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        const auto range = FinanceProjections::generateProjections(transactions, DateRange { at(2026, 1, 1), at(2026, 3, 31) }, variables, true, basis);
        QList<VirtualTransaction> months;
        for (const int m : { 1, 2, 3 })
            months += month(at(2026, m, 1), basis);
        QStringList expected = describe(months);
        // Order matters as well: the range has to list its entries as the months do when put end
        // to end.
        EXPECT_EQ(describe(range), expected) << (basis == AccountingBasis::cash ? "cash" : "accrual");
        // Two empty lists would also be equal, so this makes sure something was compared.
        EXPECT_FALSE(expected.isEmpty());
    }
}

// Without walking the months, a long history's one-off movements are what each month's
// projection on the accrual basis places of them: the movement on its own day (at midnight and
// late in the day, on a card, a transfer, an income, a confirmed occurrence), none waiting for
// its review, none of a series or plan, nothing on or after the given day.
TEST_F(Projections, OneOffOccurrencesBeforeADayAreTheMonthsPlacements)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* oro = card("Oro", 10, 28);
    // Half an hour before the month ends, and the next movement sits at midnight of the following
    // day. Both have to land in their own months, March and April.
    movement("Cena", 450, at(2023, 3, 31, 23, 30), TransactionType::expense, debit);
    movement("Libro", 120, at(2023, 4, 1), TransactionType::expense, oro);
    movement("Sueldo", 9000, at(2023, 5, 15, 12), TransactionType::income, nullptr, debit);
    movement("Abono", 300, at(2023, 6, 2), TransactionType::transfer, debit, oro);
    auto* review = movement("Captura", 80, at(2023, 6, 9), TransactionType::expense, debit);
    // The flagged movement passes the filter for one-offs below but must be missing from both
    // lists.
    review->needsCategoryReview = true;
    auto* renta = series("Renta", 4000, at(2023, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    // Done a day after its scheduled date. The child itself is not fixed, so it goes in with the
    // one-offs, while its parent series does not.
    child(renta, at(2023, 7, 5), at(2023, 7, 6, 9));
    installments("Tele", 900, 3, at(2023, 7, 20), TransactionType::expense, oro);
    // Dated on the limit itself, which is exclusive.
    movement("Después", 60, at(2023, 8, 1), TransactionType::expense, debit);

    TransactionList oneOffs;
    for (FinanceTransaction* t : transactions)
        if (!t->isFixed && t->installments <= 1)
            oneOffs.append(t);
    QList<VirtualTransaction> placed;
    // March to July covers the movements dated before the limit of 1 August. Entries of the series
    // and the plan are then dropped by looking up the movement behind them.
    for (int m = 3; m <= 7; ++m)
        for (const VirtualTransaction& v : month(at(2023, m, 1)))
            if (oneOffs.contains(v.originalTransaction))
                placed.append(v);
    const QStringList expected = describe(placed);
    // The one-offs are passed alone, but the confirmations come from the full list, where the
    // child's parent is.
    EXPECT_EQ(describe(FinanceProjections::oneOffOccurrencesBefore(oneOffs, at(2023, 8, 1), EngineOccurrences::getConfirmedOccurrences(transactions))),
        expected);
    // Cena, Libro, Sueldo, Abono and the rent's confirmed occurrence.
    EXPECT_EQ(expected.size(), 5);
}

// A long plan places each instalment once, in its own month or, on the cash basis, in the month
// its card pays it: those months lie nearly as many months after the purchase as it has
// instalments. The cash basis leaves a card's purchases out of its list; an estimate of their
// category still reads them.
TEST_F(Projections, EveryInstalmentOfALongPlanFallsInOneMonth)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* oro = card("Oro", 1, 28);
    auto* trips = category("Viajes");
    // Early in their months, after the card's cut-off: the card pays each the month after.
    installments("Auto", 2400, 24, at(2023, 3, 1, 0, 5), TransactionType::expense, debit);
    installments("Viaje", 1200, 12, at(2023, 3, 2, 0, 5), TransactionType::expense, oro)->category = trips;
    installments("Sala", 300, 3, at(2023, 3, 2, 0, 5), TransactionType::expense, oro);
    variable("Vacaciones", 500, trips);
    // Builds 1 to count in order. Comparing against it catches a missing, repeated or misplaced
    // instalment at once.
    const auto numbers = [](int count) {
        QList<int> out;
        for (int k = 1; k <= count; ++k)
            out.append(k);
        return out;
    };
    for (const AccountingBasis basis : { AccountingBasis::accrual, AccountingBasis::cash }) {
        const char* name = basis == AccountingBasis::cash ? "cash" : "accrual";
        QHash<QString, QList<int>> placed;
        QList<double> estimates;
        // Thirty months from February 2023 to July 2025: one before the purchases, then the 24 of
        // the longest plan, then five in which no instalment may appear.
        for (int m = 0; m < 30; ++m)
            for (const VirtualTransaction& v : month(cal.addingMonths(m, at(2023, 2, 1)), basis)) {
                // Estimates have no instalment number and are collected by amount. An entry
                // without a number would be recorded as 0 and break the comparison.
                if (v.isVariableEstimate)
                    estimates.append(v.amount);
                else
                    placed[v.title].append(v.currentInstallment.value_or(0));
            }
        EXPECT_EQ(placed.value(QStringLiteral("Auto")), numbers(24)) << name;
        EXPECT_EQ(placed.value(QStringLiteral("Viaje")), basis == AccountingBasis::cash ? QList<int> {} : numbers(12)) << name;
        EXPECT_EQ(placed.value(QStringLiteral("Sala")), basis == AccountingBasis::cash ? QList<int> {} : numbers(3)) << name;
        // Each month that holds an instalment of the trip estimates 100 less.
        EXPECT_EQ(estimates.size(), 30) << name;
        // Twelve months hold an instalment of 100, so 500 drops to 400 in them and stays whole in
        // the other 18. On the cash basis those twelve months lie one later, but their number is
        // the same.
        EXPECT_EQ(estimates.count(400.0), 12) << name;
        EXPECT_EQ(estimates.count(500.0), 18) << name;
    }
}

// An entry's id is "<movement id>-<seconds since 1970 as the shortest double>", whatever the
// instant: whole seconds either side of 1970, fractions, zero, far dates.
TEST(VirtualTransactionIds, NameTheInstantAsTheShortestDouble)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    // 9007199254740992 is 2 to the 53rd; beyond it a double no longer holds every whole number, so
    // the values around it and above it test the formatting of large instants.
    for (const double seconds : { 1743984000.0, 0.0, 1.0, -86400.0, -1.5, 1743984000.25, 1e-5, 123456789012.0, 9007199254740991.0,
             9007199254740992.0, 1e17, -4102444800.0, 2.5e-300 }) {
        const Date date = Date::fromTimeIntervalSince1970(seconds);
        // Reads the seconds back from the date rather than using the literal, so any rounding
        // inside Date affects both sides alike.
        const QString expected = Text::uuidString(id) + QLatin1Char('-') + Text::shortestDouble(date.timeIntervalSince1970());
        EXPECT_EQ(VirtualTransaction::identifier(id, date).toStdString(), expected.toStdString()) << seconds;
        EXPECT_EQ(VirtualTransaction::variableIdentifier(id, date).toStdString(), ("var-" + expected).toStdString()) << seconds;
    }
    // Written out in full, so a change in the helpers used above cannot go unnoticed: the id is in
    // capitals without braces, and whole seconds keep their ".0".
    EXPECT_EQ(VirtualTransaction::identifier(id, Date::fromTimeIntervalSince1970(1743984000.0)),
        QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0-1743984000.0"));
}

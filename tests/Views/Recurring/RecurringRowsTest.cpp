/*
 * Checks the texts, flags and amounts that RecurringRows puts into a row's map, the section
 * totals, and the rule that ties a confirmed occurrence to the current period. Each test makes its
 * records through the fixture's series(), purchase() and confirmed() helpers and passes them
 * straight to the static functions, with no view model in between. The expected values assume a
 * current date in the middle of June 2026 and MXN as the base currency, so moving the clock
 * changes instalment counts, ended flags and paid marks together.
 */
#include <gtest/gtest.h>

#include "Engine/FinanceManager.h"
#include "Platform/Clock.h"
#include "Views/Recurring/RecurringActions.h"
#include "Views/Recurring/RecurringFixture.h"
#include "Views/Recurring/RecurringRowTexts.h"

namespace {

class RecurringRowsTest : public RecurringFixture {
protected:
    // The defaults describe an unpaid item in the monthly scope without cached totals, so a test
    // names just what differs. Totals are handed in ready made: fixedRow() is not asked to work
    // them out from the item.
    QVariantMap row(const FinanceTransaction& item, bool provision = false, RecurringScope scope = RecurringScope::monthly,
        std::optional<FixedTotals> totals = std::nullopt, bool paid = false)
    {
        RecurringRows::Context c;
        c.scope = scope;
        c.baseCurrencyCode = QStringLiteral("MXN");
        c.now = Clock::now();
        return RecurringRows::fixedRow(item, provision, c, paid, totals);
    }
};

TEST_F(RecurringRowsTest, SeriesRows)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    QVariantMap r = row(*rent);
    EXPECT_EQ(r.value("scheduleText").toString(), QStringLiteral("Día 5 de cada mes"));
    EXPECT_TRUE(r.value("showsSeriesMark").toBool());
    EXPECT_EQ(r.value("amountText").toString(), money(1000));
    EXPECT_TRUE(texts(r).isEmpty());
    EXPECT_FALSE(r.value("isEnded").toBool());
    EXPECT_EQ(r.value("originName").toString(), QStringLiteral("Nómina"));
    EXPECT_EQ(r.value("icon").toString(), QStringLiteral("dollarsign.circle.fill"));
    // The account uses the base currency, so the badge is present but empty; the dollar item
    // further down shows the other case.
    EXPECT_EQ(r.value("currencyBadge").toString(), QString());

    auto* gym = series("Gym", 100, at(2026, 1, 5), RecurrenceFrequency::weekly);
    r = row(*gym);
    // Weekly amounts are spread over a year and divided by twelve: 52 / 12 = 4.3333, so 100 a week
    // reads as about 433.33 a month. The "al mes" line marks the figure as converted; the monthly
    // rent above has no such line.
    EXPECT_EQ(r.value("amountText").toString(), money(100 * 4.333333333333333));
    EXPECT_EQ(texts(r), QStringList { QStringLiteral("al mes") });
    EXPECT_EQ(r.value("scheduleText").toString(), RecurrenceFrequency(RecurrenceFrequency::weekly).localizedName());

    // An annual item as a provision, then in the long-term scope.
    auto* insurance = series("Seguro", 1200, at(2026, 3, 5), RecurrenceFrequency::annual, at(2027, 3, 6));
    // As a provision the yearly 1200 is shown as 1200 / 12 = 100 and the full payment moves to the
    // second line. The long-term scope swaps the two: 1200 is the main amount and 100 becomes the
    // saving per month.
    r = row(*insurance, true, RecurringScope::monthly, FixedTotals { 1200, 0 });
    EXPECT_EQ(r.value("amountText").toString(), money(100));
    EXPECT_EQ(texts(r), (QStringList { QStringLiteral("al mes (provisión)"),
                            QStringLiteral("Pago total: ") + money(1200) + QStringLiteral(" (Anual)") }));
    EXPECT_EQ(r.value("scheduleText").toString(), QStringLiteral("Cada año (5 de marzo)"));
    r = row(*insurance, false, RecurringScope::longTerm, FixedTotals { 1200, 0 });
    EXPECT_EQ(r.value("amountText").toString(), money(1200));
    EXPECT_EQ(texts(r), (QStringList { QStringLiteral("al año"), QStringLiteral("Ahorro mensual: ") + money(100) }));
    EXPECT_EQ(r.value("detailLines").toList().at(1).toMap().value("style").toString(), QStringLiteral("accent"));

    // With an end date in the monthly scope: the cached totals; the end line shows the last day.
    auto* loan = series("Préstamo", 500, at(2026, 1, 5), RecurrenceFrequency::monthly, at(2026, 12, 6));
    // FixedTotals holds the whole sum first and what is left second. Both are printed as given, so
    // 3500 appears because it was passed in, not because payments were counted.
    r = row(*loan, false, RecurringScope::monthly, FixedTotals { 6000, 3500 });
    EXPECT_EQ(texts(r), (QStringList { QStringLiteral("Total: ") + money(6000), QStringLiteral("Resta: ") + money(3500) }));
    // The stored end is the first day that no longer belongs to the series. An end of 6 December
    // therefore reads as the 5th, and the 1 June end below reads as 31 May.
    EXPECT_TRUE(r.value("endDateText").toString().startsWith(QStringLiteral("Finaliza el 5 ")));
    EXPECT_FALSE(r.value("isEnded").toBool());

    // Ended once the stored end date has passed.
    auto* old = series("Antiguo", 300, at(2025, 1, 5), RecurrenceFrequency::monthly, at(2026, 6, 1));
    r = row(*old);
    EXPECT_TRUE(r.value("isEnded").toBool());
    EXPECT_TRUE(r.value("endDateText").toString().startsWith(QStringLiteral("Finalizado el 31 ")));

    // Another currency: a badge and the amount in that currency; the undo entry's text.
    auto* cloud = series("Nube", 10, at(2026, 1, 20), RecurrenceFrequency::monthly);
    // The row takes its currency from the item's account, so moving the item to the dollar account
    // is enough to change both badge and amount. The amount stays 10 and is not converted;
    // conversion happens in the section totals.
    cloud->account = dollars;
    r = row(*cloud, false, RecurringScope::monthly, std::nullopt, true);
    EXPECT_EQ(r.value("currencyBadge").toString(), QStringLiteral("USD"));
    EXPECT_EQ(r.value("amountText").toString(), money(10, "USD"));
    EXPECT_EQ(r.value("undoText").toString(), QStringLiteral("Pago no realizado"));
    EXPECT_EQ(row(*insurance, false, RecurringScope::longTerm, std::nullopt, true).value("undoText").toString(),
        QStringLiteral("Pago anual no realizado"));
}

TEST_F(RecurringRowsTest, PurchaseRows)
{
    // One purchase per case, all 1200 in 12 instalments of 100. The mark names the current
    // instalment, and the lines give progress, price and what is left after instalments and
    // advances.
    struct Case {
        const char* name;
        Date date;
        double advances;
        QString mark;
        QStringList lines;
    };
    // Counting from 10 March, the instalments of March, April, May and June have fallen due: 4 of
    // 12, leaving 1200 - 400 = 800, or 650 after 150 in advances. A purchase starting in July
    // already shows instalment 1 and 1100 left. The finished one would reach 1200 - 1200 - 500 =
    // -500, and the row stops at 0.
    const std::vector<Case> cases {
        { "three months in", at(2026, 3, 10), 0, QStringLiteral("Cuota 4/12"),
            { QStringLiteral("4 de 12"), QStringLiteral("Total: ") + money(1200), QStringLiteral("Resta: ") + money(800) } },
        { "with advances", at(2026, 3, 10), 150, QStringLiteral("Cuota 4/12"),
            { QStringLiteral("4 de 12"), QStringLiteral("Total: ") + money(1200), QStringLiteral("Resta: ") + money(650) } },
        { "not started", at(2026, 7, 10), 0, QStringLiteral("Cuota 1/12"),
            { QStringLiteral("Inicia en Jul 2026"), QStringLiteral("Total: ") + money(1200), QStringLiteral("Resta: ") + money(1100) } },
        { "finished", at(2025, 1, 10), 500, QStringLiteral("Cuota 12/12"),
            { QStringLiteral("12 de 12"), QStringLiteral("Total: ") + money(1200), QStringLiteral("Resta: ") + money(0) } },
    };
    for (const Case& c : cases) {
        auto* tv = purchase("TV", 1200, 12, c.date);
        // A case with 0 leaves the field as purchase() made it, so the path without a stored
        // advance is covered too.
        if (c.advances > 0)
            tv->advancedPaymentsTotal = c.advances;
        const QVariantMap r = row(*tv);
        EXPECT_EQ(r.value("installmentMark").toString(), c.mark) << c.name;
        EXPECT_EQ(texts(r), c.lines) << c.name;
        EXPECT_EQ(r.value("amountText").toString(), money(100)) << c.name;
        EXPECT_TRUE(r.value("canAdvance").toBool()) << c.name;
        // The long-term scope shows the full price instead of the monthly instalment.
        EXPECT_EQ(row(*tv, false, RecurringScope::longTerm).value("amountText").toString(), money(1200)) << c.name;
    }
}

TEST_F(RecurringRowsTest, SectionTotalsConvertIntoTheBaseCurrency)
{
    auto* gym = series("Gym", 100, at(2026, 1, 5), RecurrenceFrequency::weekly);
    auto* insurance = series("Seguro", 1200, at(2026, 3, 5), RecurrenceFrequency::annual);
    auto* quarterly = series("Predial", 3000, at(2026, 1, 5), RecurrenceFrequency::quarterly);
    auto* tv = purchase("TV", 12000, 12, at(2026, 3, 10));
    auto* cloud = series("Nube", 10, at(2026, 1, 20), RecurrenceFrequency::monthly);
    cloud->account = dollars;
    const QString mxn = QStringLiteral("MXN");
    // 100 * 52 / 12 has no exact binary value, hence the tolerance; the other totals are compared
    // as doubles directly.
    EXPECT_NEAR(RecurringRows::sectionTotal(engine, { gym }, false, RecurringScope::monthly, mxn), 433.3333333333333, 1e-9);
    EXPECT_DOUBLE_EQ(RecurringRows::sectionTotal(engine, { insurance }, true, RecurringScope::monthly, mxn), 100);
    EXPECT_DOUBLE_EQ(RecurringRows::sectionTotal(engine, { tv }, false, RecurringScope::monthly, mxn), 1000);
    // In the long-term scope the quarterly amount enters as it is, 3000, with no division into
    // months.
    EXPECT_DOUBLE_EQ(RecurringRows::sectionTotal(engine, { quarterly }, false, RecurringScope::longTerm, mxn), 3000);
    // The 10 dollars count as 200 pesos, a rate of 20, and the purchase adds 12000 / 12 = 1000.
    // Items are converted one by one before they are summed.
    EXPECT_DOUBLE_EQ(RecurringRows::sectionTotal(engine, { cloud, tv }, false, RecurringScope::monthly, mxn), 200 + 1000);

    // A currency without a rate counts unconverted.
    engine.setCurrencyConverter({});
    auto* odd = add(new FinanceAccount(QStringLiteral("Raro"), AccountType::debit));
    odd->currencyCode = QStringLiteral("XTS");
    cloud->account = odd;
    EXPECT_DOUBLE_EQ(RecurringRows::sectionTotal(engine, { cloud }, false, RecurringScope::monthly, mxn), 10);
}

TEST_F(RecurringRowsTest, PaidOccurrencesFollowThePeriodOfTheItem)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    auto* insurance = series("Seguro", 1200, at(2026, 3, 5), RecurrenceFrequency::annual);
    // A custom frequency is neither plainly monthly nor annual; the last case shows which period
    // it gets.
    auto* everyTwo = series("Cada dos", 100, at(2026, 1, 5), RecurrenceFrequency::customEvery(2, RecurrenceUnit::month));
    const Calendar& c = *cal;
    const Date now = Clock::now();
    struct Case {
        const char* name;
        FinanceTransaction* item;
        Date date;
        bool paid;
    };
    // Monthly items need the same month and the same year, so June 2025 does not count for June
    // 2026. Annual and custom ones need the same year alone, which is why a January payment still
    // marks the two-month series as paid in June.
    const std::vector<Case> cases {
        { "monthly, this month", rent, at(2026, 6, 5), true },
        { "monthly, another month", rent, at(2026, 5, 5), false },
        { "monthly, same month last year", rent, at(2025, 6, 5), false },
        { "annual, earlier this year", insurance, at(2026, 3, 5), true },
        { "annual, last year", insurance, at(2025, 12, 5), false },
        { "every two months follows the year", everyTwo, at(2026, 1, 5), true },
    };
    for (const Case& k : cases) {
        auto* occurrence = confirmed(k.item, k.date);
        EXPECT_EQ(RecurringActions::isPaidOccurrence(*occurrence, *k.item, c, now), k.paid) << k.name;
        // It belongs to its own parent only.
        FinanceTransaction* other = k.item == rent ? insurance : rent;
        EXPECT_FALSE(RecurringActions::isPaidOccurrence(*occurrence, *other, c, now)) << k.name;
    }
    // Not confirmed, or without a parent: never.
    auto* unconfirmed = confirmed(rent, at(2026, 6, 6));
    // The date lies in the current month, like the first case that counts as paid, so the cleared
    // flag is the one thing that can turn the answer to false.
    unconfirmed->isConfirmedOccurrence = false;
    EXPECT_FALSE(RecurringActions::isPaidOccurrence(*unconfirmed, *rent, c, now));
}

} // namespace

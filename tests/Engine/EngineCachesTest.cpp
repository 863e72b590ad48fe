#include "Engine/Series/FinanceSeries.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/Cards/CardCycles.h"
#include "EngineFixture.h"

#include "Engine/EngineDaySpans.h"
#include "Platform/Clock.h"

// The engine remembers calendar answers within one operation only: a later operation sees
// the clock's new zone and instant, and records changed in between.
class EngineCaches : public EngineTest {};

TEST_F(EngineCaches, CardCalendarFollowsEachCallsZoneAndTitles)
{
    auto* oro = card("Oro", 5, 25);
    auto* buy = movement("Súper", 1, at(2025, 3, 5, 10), TransactionType::expense, oro);
    const Date march = at(2025, 3, 1);
    EXPECT_EQ(CardCycles::getCutoffDate(march, oro, buy), at(2025, 3, 4, 23, 59, 59));

    Clock::pinTimeZone(QStringLiteral("Asia/Tokyo"));
    const Calendar tokyo(QStringLiteral("Asia/Tokyo"));
    // Midnight of 1 March in Mexico City is the afternoon of 1 March in Tokyo.
    EXPECT_EQ(CardCycles::getCutoffDate(march, oro, buy), *tokyo.date(2025, 3, 4, 23, 59, 59));
    EXPECT_EQ(CardCycles::getCutoffDate(*tokyo.date(2025, 3, 1), oro, buy), *tokyo.date(2025, 3, 4, 23, 59, 59));

    Clock::pinTimeZone(QStringLiteral("America/Mexico_City"));
    EXPECT_EQ(CardCycles::getCutoffDate(march, oro, buy), at(2025, 3, 4, 23, 59, 59));

    // A title that turns the purchase into an instalment moves its cut-off a day later.
    buy->title = QStringLiteral("Súper 1/3");
    EXPECT_EQ(CardCycles::getCutoffDate(march, oro, buy), at(2025, 3, 6, 23, 59, 59));
    oro->statementDay = 10;
    EXPECT_EQ(CardCycles::getCutoffDate(march, oro, buy), at(2025, 3, 11, 23, 59, 59));
}

TEST_F(EngineCaches, SeriesKeepTheirWallTimeAcrossADaylightSavingChange)
{
    testing_support::PinnedClock pinned(Date::fromTimeIntervalSince1970(1750000000.0), QStringLiteral("America/New_York"));
    const Calendar ny(QStringLiteral("America/New_York"));
    const auto nyAt = [&](int y, int m, int d, int h) { return *ny.date(y, m, d, h); };
    auto* checking = account("Cheques", AccountType::debit, 1000);
    auto* weekly = series("Clase", 100, nyAt(2025, 2, 20, 9), TransactionType::expense, RecurrenceFrequency::weekly, checking);
    auto* monthly = series("Renta", 50, nyAt(2025, 1, 31, 9), TransactionType::expense, RecurrenceFrequency::monthly, checking);

    const QList<Date> weeks = FinanceSeries::validOccurrenceDates(weekly, nyAt(2025, 4, 10, 0), transactions, nullptr, true);
    const QList<Date> expectedWeeks = { nyAt(2025, 2, 20, 9), nyAt(2025, 2, 27, 9), nyAt(2025, 3, 6, 9), nyAt(2025, 3, 13, 9),
        nyAt(2025, 3, 20, 9), nyAt(2025, 3, 27, 9), nyAt(2025, 4, 3, 9) };
    EXPECT_EQ(weeks, expectedWeeks);
    const QList<Date> months = FinanceSeries::validOccurrenceDates(monthly, nyAt(2025, 5, 1, 0), transactions, nullptr, true);
    const QList<Date> expectedMonths = { nyAt(2025, 1, 31, 9), nyAt(2025, 2, 28, 9), nyAt(2025, 3, 31, 9), nyAt(2025, 4, 30, 9) };
    EXPECT_EQ(months, expectedMonths);
    // 10 classes (20 February to 24 April) and 4 rents before 1 May.
    EXPECT_EQ(FinanceBalances::balance(checking, transactions, nyAt(2025, 5, 1, 0), nullptr, nullptr), 1000 - 10 * 100 - 4 * 50);

    // The month of the change lists every class and the rent on their own days.
    const QList<VirtualTransaction> march = FinanceProjections::generateProjections(transactions, DateRange { nyAt(2025, 3, 1, 0), nyAt(2025, 3, 31, 23) });
    QList<Date> listed;
    for (const VirtualTransaction& v : march)
        listed.append(v.date);
    const QList<Date> expectedMarch = { nyAt(2025, 3, 6, 9), nyAt(2025, 3, 13, 9), nyAt(2025, 3, 20, 9), nyAt(2025, 3, 27, 9),
        nyAt(2025, 3, 31, 9) };
    EXPECT_EQ(listed, expectedMarch);
}

TEST_F(EngineCaches, DashboardFollowsTheClockBetweenCalls)
{
    auto* checking = account("Cheques", AccountType::debit, 1000);
    movement("Antes", 100, at(2026, 6, 10, 12), TransactionType::expense, checking);
    movement("Después", 40, at(2026, 6, 20, 12), TransactionType::expense, checking);
    FinanceManager::DashboardRequest request;
    request.transactions = transactions;
    request.accounts = accounts;
    request.month = at(2026, 6, 1);

    const DashboardCalculationResult mid = engine.calculateDashboardData(request);
    EXPECT_EQ(mid.completed.expense, 100);
    EXPECT_EQ(mid.pending.expense, 40);
    EXPECT_EQ(mid.currentLiquidity, 900);

    Clock::pin(at(2026, 6, 25, 12));
    const DashboardCalculationResult late = engine.calculateDashboardData(request);
    EXPECT_EQ(late.completed.expense, 140);
    EXPECT_EQ(late.pending.expense, 0);
    EXPECT_EQ(late.currentLiquidity, 860);

    // In Tokyo the later movement falls on 21 June; on 20 June there it is still ahead.
    Clock::pinTimeZone(QStringLiteral("Asia/Tokyo"));
    const Calendar tokyo(QStringLiteral("Asia/Tokyo"));
    Clock::pin(*tokyo.date(2026, 6, 20, 22));
    request.month = *tokyo.date(2026, 6, 1);
    const DashboardCalculationResult tokyoResult = engine.calculateDashboardData(request);
    EXPECT_EQ(tokyoResult.completed.expense, 100);
    EXPECT_EQ(tokyoResult.pending.expense, 40);
}

TEST(EngineTitles, InstallmentStyleReadsAsciiAndOtherTitlesAlike)
{
    struct Case {
        const char16_t* title;
        bool installment;
    };
    const Case cases[] = {
        { u"Pago CUOTA 3", true },
        { u"tv Msi", true },
        { u"Mueble 3/12", true },
        { u"Mueble 3 / 12", false },
        { u"Cena", false },
        { u"Súper CUOTA", true },
        { u"CÚOTA", false },
        { u"Cámara 1/6", true },
        { u"Café", false },
        // A capital dotted I lowercases to "i" and a combining dot.
        { u"TV MSİ", true },
    };
    for (const Case& c : cases) {
        FinanceTransaction t(QString::fromUtf16(c.title), 1, Date(), TransactionType::expense);
        EXPECT_EQ(CardCycles::isInstallmentStyle(&t), c.installment) << QString::fromUtf16(c.title).toStdString();
    }
}

// The month kept from the last instant met answers as the calendar does, across month ends
// that fall on a change of offset and in zones whose months start at odd hours.
TEST(EngineDaySpans, MonthIndexAnswersAsTheCalendar)
{
    for (const char* zone : { "America/Mexico_City", "America/Santiago", "Asia/Tehran", "Australia/Lord_Howe", "Pacific/Apia" }) {
        const Calendar cal(QString::fromLatin1(zone));
        EngineDaySpans::MonthIndex monthOf(cal);
        const Date start = *cal.date(2010, 12, 20);
        // Forward by hours near month ends, then back and forth by a few days.
        for (const double step : { 3600.0 * 7, -3600.0 * 53, 86400.0 * 9.5 }) {
            for (int i = 0; i < 900; ++i) {
                const Date d = start.addingTimeInterval(step * i + (step < 0 ? 86400.0 * 400 : 0));
                const auto parts = cal.components(d);
                ASSERT_EQ(monthOf.of(d), *parts.year * 12 + *parts.month - 1) << zone << " " << d.timeIntervalSince1970();
            }
        }
    }
}

/*
 * Checks how a recurring series unfolds into dates, how confirmed children take the place of those
 * dates, and which account a movement counts against. The fixture's helpers fill the shared
 * transactions list, and expand turns one series of that list into text through FinanceSeries,
 * using a confirmations map built from the same list. Children therefore have to be added before
 * expand is called. Other checks ask EngineOccurrences and EngineMovements directly, comparing the
 * answer given with the map to the one given without it.
 */
#include "Engine/Series/FinanceSeries.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "EngineFixture.h"

#include "Platform/Clock.h"

namespace {

// Renders the dates in the zone of cal, so a failed comparison prints readable text. Seconds are
// dropped: two dates within the same minute look equal here.
QStringList days(const Calendar& cal, const QList<Date>& dates)
{
    QStringList out;
    for (Date d : dates) {
        const auto p = cal.components(d);
        out << QString::asprintf("%04d-%02d-%02d %02d:%02d", *p.year, *p.month, *p.day, *p.hour, *p.minute);
    }
    return out;
}

} // namespace

class OccurrenceRules : public EngineTest {
protected:
    // The map is rebuilt on each call, so a child added between two calls is taken into account.
    // upTo is exclusive.
    QStringList expand(FinanceTransaction* s, Date upTo, bool includeUnconfirmed = true)
    {
        const auto map = EngineOccurrences::getConfirmedOccurrences(transactions);
        return days(cal, FinanceSeries::validOccurrenceDates(s, upTo, transactions, &map, includeUnconfirmed));
    }
};

TEST_F(OccurrenceRules, ExpansionByStep)
{
    struct Case {
        const char* name;
        RecurrenceFrequency frequency;
        Date start;
        // Empty means the series has no end of its own and upTo alone stops it.
        std::optional<Date> end;
        Date upTo;
        QStringList expected;
    };
    // Monthly steps count from the start, not from the last clamped date: 31 January gives 28
    // February and then 31 March again. A daily end is an instant: 15 March 00:00 shuts out that
    // day's 09:00, 23:59 lets it in. Semi-monthly dates fall at midnight on the 15th and the last
    // day, so a start on the 15th at 10:00 still yields that day, while an end on 31 May at 08:00
    // stops at 15 May. A zero step advances one day, and a step too large to add leaves just the
    // start date.
    const Case cases[] = {
        { "monthly clamps to month end", RecurrenceFrequency::monthly, at(2025, 1, 31, 10), {}, at(2025, 5, 1),
            { "2025-01-31 10:00", "2025-02-28 10:00", "2025-03-31 10:00", "2025-04-30 10:00" } },
        { "leap year February", RecurrenceFrequency::monthly, at(2024, 1, 31), {}, at(2024, 3, 1), { "2024-01-31 00:00", "2024-02-29 00:00" } },
        { "limit is exclusive", RecurrenceFrequency::monthly, at(2025, 1, 10), {}, at(2025, 3, 10), { "2025-01-10 00:00", "2025-02-10 00:00" } },
        { "a moment before the limit", RecurrenceFrequency::monthly, at(2025, 1, 10), {}, at(2025, 3, 10, 0, 0, 1),
            { "2025-01-10 00:00", "2025-02-10 00:00", "2025-03-10 00:00" } },
        { "daily end at midnight", RecurrenceFrequency::daily, at(2025, 3, 13, 9), at(2025, 3, 15), at(2025, 4, 1),
            { "2025-03-13 09:00", "2025-03-14 09:00" } },
        { "daily end late that day", RecurrenceFrequency::daily, at(2025, 3, 13, 9), at(2025, 3, 15, 23, 59), at(2025, 4, 1),
            { "2025-03-13 09:00", "2025-03-14 09:00", "2025-03-15 09:00" } },
        { "weekly", RecurrenceFrequency::weekly, at(2025, 1, 6, 9), {}, at(2025, 2, 1),
            { "2025-01-06 09:00", "2025-01-13 09:00", "2025-01-20 09:00", "2025-01-27 09:00" } },
        { "biweekly", RecurrenceFrequency::biweekly, at(2025, 1, 6, 9), {}, at(2025, 2, 4),
            { "2025-01-06 09:00", "2025-01-20 09:00", "2025-02-03 09:00" } },
        { "custom every 3 days", RecurrenceFrequency::customEvery(3, RecurrenceUnit::day), at(2025, 1, 30), {}, at(2025, 2, 6),
            { "2025-01-30 00:00", "2025-02-02 00:00", "2025-02-05 00:00" } },
        { "custom every 2 weeks", RecurrenceFrequency::customEvery(2, RecurrenceUnit::week), at(2025, 1, 1), {}, at(2025, 1, 16),
            { "2025-01-01 00:00", "2025-01-15 00:00" } },
        { "custom every 0 weeks steps a day", RecurrenceFrequency::customEvery(0, RecurrenceUnit::week), at(2025, 1, 1), {}, at(2025, 1, 3),
            { "2025-01-01 00:00", "2025-01-02 00:00" } },
        { "quarterly", RecurrenceFrequency::quarterly, at(2025, 1, 15), {}, at(2025, 8, 1), { "2025-01-15 00:00", "2025-04-15 00:00", "2025-07-15 00:00" } },
        { "semi-monthly from the 20th", RecurrenceFrequency::semiMonthly, at(2025, 4, 20, 10), {}, at(2025, 6, 16),
            { "2025-04-30 00:00", "2025-05-15 00:00", "2025-05-31 00:00", "2025-06-15 00:00" } },
        { "semi-monthly from the 15th at 10:00", RecurrenceFrequency::semiMonthly, at(2025, 4, 15, 10), {}, at(2025, 5, 1),
            { "2025-04-15 00:00", "2025-04-30 00:00" } },
        { "semi-monthly end day stops", RecurrenceFrequency::semiMonthly, at(2025, 4, 20), at(2025, 5, 31, 8), at(2025, 8, 1),
            { "2025-04-30 00:00", "2025-05-15 00:00" } },
        { "huge custom month step stops", RecurrenceFrequency::customEvery(std::numeric_limits<qint64>::max() / 2, RecurrenceUnit::year),
            at(2025, 1, 1), {}, at(2030, 1, 1), { "2025-01-01 00:00" } },
        { "huge custom day step stops", RecurrenceFrequency::customEvery(std::numeric_limits<qint64>::max() / 3, RecurrenceUnit::week),
            at(2025, 1, 1), {}, at(2030, 1, 1), { "2025-01-01 00:00" } },
    };
    for (const Case& c : cases) {
        auto* s = series(QString::fromLatin1(c.name), 10, c.start, TransactionType::expense, c.frequency);
        s->endDate = c.end;
        EXPECT_EQ(expand(s, c.upTo), c.expected) << c.name;
    }
}

TEST_F(OccurrenceRules, ConfirmationsReplaceOccurrencesByDayOrMonth)
{
    // The four series differ in how a confirmation finds its occurrence. In child, the first date
    // is the scheduled day and the second the day it really happened.
    auto* monthly = series("Renta", 100, at(2025, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    auto* weekly = series("Clase", 100, at(2025, 3, 3), TransactionType::expense, RecurrenceFrequency::weekly);
    auto* everyFour = series("Seguro", 100, at(2025, 3, 5), TransactionType::expense, RecurrenceFrequency::everyFourMonths);
    auto* unknown = series("Raro", 100, at(2025, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    // A stored frequency that matches no known one still expands month by month, and its
    // confirmations match by month too.
    unknown->recurrenceFrequencyRaw = QStringLiteral("cada tanto");
    child(monthly, at(2025, 3, 10), at(2025, 3, 12));
    child(weekly, at(2025, 3, 10), at(2025, 3, 12));
    child(everyFour, at(2025, 3, 20), at(2025, 3, 20));
    child(unknown, at(2025, 3, 20), at(2025, 3, 20));
    // A branched series points at its parent without being a confirmation.
    auto* branch = series("Renta nueva", 120, at(2025, 4, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    branch->parentTransactionID = monthly->id;

    // The child scheduled for 10 March removes the occurrence of 5 March, because a monthly series
    // matches by month. The branch starting on 5 April removes nothing, so April stays.
    EXPECT_EQ(expand(monthly, at(2025, 5, 1)), (QStringList { "2025-01-05 00:00", "2025-02-05 00:00", "2025-04-05 00:00" }));
    // A weekly series matches by day: 10 March goes, while 3, 17 and 24 March stay.
    EXPECT_EQ(expand(weekly, at(2025, 3, 25)), (QStringList { "2025-03-03 00:00", "2025-03-17 00:00", "2025-03-24 00:00" }));
    // Every four months also matches by day, so a child scheduled for 20 March leaves 5 March in
    // place.
    EXPECT_EQ(expand(everyFour, at(2025, 3, 31)), (QStringList { "2025-03-05 00:00" }));
    EXPECT_EQ(expand(unknown, at(2025, 4, 1)), (QStringList { "2025-01-05 00:00", "2025-02-05 00:00" }));

    // The rule without a map reaches the same answers.
    for (auto* parent : { monthly, weekly, everyFour, unknown })
        for (Date d : { at(2025, 3, 5), at(2025, 3, 10), at(2025, 3, 12), at(2025, 3, 17) }) {
            const auto map = EngineOccurrences::getConfirmedOccurrences(transactions);
            EXPECT_EQ(EngineOccurrences::shouldCountParentOccurrence(parent, d, transactions, nullptr, true),
                EngineOccurrences::shouldCountParentOccurrence(parent, d, transactions, &map, true))
                << parent->title.toStdString();
        }
    // Without the map the branch must still not pass for a confirmation of 5 April.
    EXPECT_TRUE(EngineOccurrences::shouldCountParentOccurrence(monthly, at(2025, 4, 5), transactions, nullptr, true));
}

// With the clock at 15 June 2026 the cut-over is 5 June at midnight. Occurrences before it count
// without a confirmation; from it onwards they count only when unconfirmed ones are asked for. The
// daily series from 4 June up to 7 June thus gives one date without them and three with them.
TEST_F(OccurrenceRules, CutOverDecidesUnconfirmedOccurrences)
{
    auto* s = series("Luz", 10, at(2026, 6, 4, 9), TransactionType::expense, RecurrenceFrequency::daily);
    EXPECT_EQ(expand(s, at(2026, 6, 7), false), (QStringList { "2026-06-04 09:00" }));
    EXPECT_EQ(expand(s, at(2026, 6, 7), true).size(), 3);
    // Both sides of the boundary: 23:00 on 4 June still counts, midnight of 5 June no longer does.
    EXPECT_TRUE(EngineOccurrences::shouldCountParentOccurrence(s, at(2026, 6, 4, 23), transactions, nullptr, false));
    EXPECT_FALSE(EngineOccurrences::shouldCountParentOccurrence(s, at(2026, 6, 5), transactions, nullptr, false));
    EXPECT_EQ(EngineOccurrences::confirmationCutoverDate(cal), at(2026, 6, 5));
}

TEST_F(OccurrenceRules, OnlyFixedSeriesExpand)
{
    auto* purchase = installments("Laptop", 1200, 12, at(2025, 1, 1), TransactionType::expense, nullptr);
    // Even with a weekly frequency set, an instalment purchase yields no occurrences, so the
    // frequency alone does not make a series.
    purchase->setRecurrenceFrequency(RecurrenceFrequency::weekly);
    EXPECT_TRUE(expand(purchase, at(2026, 1, 1)).isEmpty());
}

// A movement's own account wins; without one, the parent found in the list lends its account, and
// the destination is looked up the same way. A movement with no account and no parent in the list
// gets null.
TEST_F(OccurrenceRules, EffectiveAccountsLookOneLevelUp)
{
    auto* debit = account("Débito", AccountType::debit);
    auto* other = account("Otra", AccountType::debit);
    auto* s = series("Renta", 100, at(2025, 1, 5), TransactionType::transfer, RecurrenceFrequency::monthly, debit, other);
    auto* own = child(s, at(2025, 2, 5), at(2025, 2, 5));
    own->account = other;
    auto* borrowed = child(s, at(2025, 3, 5), at(2025, 3, 5));
    auto* orphan = movement("Huérfano", 1, at(2025, 3, 5), TransactionType::expense);
    // A fresh id matches no movement in the list, so the lookup of the parent finds nothing.
    orphan->parentTransactionID = QUuid::createUuid();

    EXPECT_EQ(EngineMovements::effectiveAccount(own, transactions), other);
    EXPECT_EQ(EngineMovements::effectiveAccount(borrowed, transactions), debit);
    EXPECT_EQ(EngineMovements::effectiveDestinationAccount(borrowed, transactions), other);
    EXPECT_EQ(EngineMovements::effectiveAccount(orphan, transactions), nullptr);
    EXPECT_EQ(EngineMovements::effectiveAccount(movement("Suelto", 1, at(2025, 1, 1), TransactionType::expense), transactions), nullptr);
}

/*
 * Checks how the custom recurrence sheet turns a frequency into two wheels, a count and a unit,
 * and back. wheelsFor() and frequencyFor() are not inverses, since several frequencies show the
 * same wheels. The sheet model therefore compares its wheels with those it loaded and gives an
 * empty savedFrequency() when they are equal, so that saving cannot replace a frequency by a
 * similar one.
 */
#include <gtest/gtest.h>

#include "Language/LocalizationManager.h"
#include "Views/FormComponents/CustomRecurrenceSheetModel.h"

namespace {

// Shorthand for a frequency of n units, kept as custom even where a named case means the same.
RecurrenceFrequency custom(qint64 n, RecurrenceUnit u) { return RecurrenceFrequency::customEvery(n, u); }

} // namespace

TEST(CustomRecurrenceSheet, WheelsShownForEachFrequency)
{
    using W = CustomRecurrenceSheetModel::Wheels;
    // The wheels cannot show everything: semiMonthly and monthly both appear as 1 month. The count
    // is held between 1 and 30, so 45 days shows as 30 and 0 weeks as 1.
    const std::pair<RecurrenceFrequency, W> cases[] = {
        { RecurrenceFrequency::daily, { 1, RecurrenceUnit::day } },
        { RecurrenceFrequency::weekly, { 1, RecurrenceUnit::week } },
        { RecurrenceFrequency::biweekly, { 2, RecurrenceUnit::week } },
        { RecurrenceFrequency::semiMonthly, { 1, RecurrenceUnit::month } },
        { RecurrenceFrequency::monthly, { 1, RecurrenceUnit::month } },
        { RecurrenceFrequency::bimonthly, { 2, RecurrenceUnit::month } },
        { RecurrenceFrequency::quarterly, { 3, RecurrenceUnit::month } },
        { RecurrenceFrequency::everyFourMonths, { 4, RecurrenceUnit::month } },
        { RecurrenceFrequency::biannual, { 6, RecurrenceUnit::month } },
        { RecurrenceFrequency::annual, { 1, RecurrenceUnit::year } },
        { custom(45, RecurrenceUnit::day), { 30, RecurrenceUnit::day } },
        { custom(0, RecurrenceUnit::week), { 1, RecurrenceUnit::week } },
        { custom(5, RecurrenceUnit::year), { 5, RecurrenceUnit::year } },
    };
    for (const auto& [frequency, wheels] : cases)
        EXPECT_EQ(CustomRecurrenceSheetModel::wheelsFor(frequency), wheels) << frequency.rawValue().toStdString();
}

TEST(CustomRecurrenceSheet, WheelsWrittenAndSummary)
{
    // A count of 1 is the one value that maps to a named frequency, for each of the four units.
    EXPECT_EQ(CustomRecurrenceSheetModel::frequencyFor(1, RecurrenceUnit::day), RecurrenceFrequency(RecurrenceFrequency::daily));
    EXPECT_EQ(CustomRecurrenceSheetModel::frequencyFor(1, RecurrenceUnit::week), RecurrenceFrequency(RecurrenceFrequency::weekly));
    EXPECT_EQ(CustomRecurrenceSheetModel::frequencyFor(1, RecurrenceUnit::month), RecurrenceFrequency(RecurrenceFrequency::monthly));
    EXPECT_EQ(CustomRecurrenceSheetModel::frequencyFor(1, RecurrenceUnit::year), RecurrenceFrequency(RecurrenceFrequency::annual));
    // Never another named case.
    EXPECT_EQ(CustomRecurrenceSheetModel::frequencyFor(2, RecurrenceUnit::week), custom(2, RecurrenceUnit::week));
    // Three months stays custom although quarterly shows the same wheels.
    EXPECT_EQ(CustomRecurrenceSheetModel::frequencyFor(3, RecurrenceUnit::month), custom(3, RecurrenceUnit::month));

    EXPECT_EQ(CustomRecurrenceSheetModel::summaryFor(1, RecurrenceUnit::day), loc("Cada día"));
    EXPECT_EQ(CustomRecurrenceSheetModel::summaryFor(1, RecurrenceUnit::year), loc("Cada año"));
    EXPECT_EQ(CustomRecurrenceSheetModel::summaryFor(2, RecurrenceUnit::week), QStringLiteral("Cada 2 semanas"));
    EXPECT_EQ(CustomRecurrenceSheetModel::summaryFor(3, RecurrenceUnit::month), QStringLiteral("Cada 3 meses"));
}

// "Guardar" with untouched wheels keeps the frequency as it was; moved wheels write the mapping.
TEST(CustomRecurrenceSheet, SavingWritesOnlyWhatTheWheelsChanged)
{
    CustomRecurrenceSheetModel sheet;
    // Each of these would come back changed if the wheels were simply mapped: semiMonthly as
    // monthly, biweekly as custom 2 weeks, 45 days as 30 days, and custom 1 month as monthly. Only
    // monthly itself would survive.
    for (const RecurrenceFrequency f : { RecurrenceFrequency(RecurrenceFrequency::semiMonthly), RecurrenceFrequency(RecurrenceFrequency::biweekly),
             custom(45, RecurrenceUnit::day), custom(1, RecurrenceUnit::month), RecurrenceFrequency(RecurrenceFrequency::monthly) }) {
        sheet.load(f.rawValue());
        EXPECT_EQ(sheet.savedFrequency(), QString()) << f.rawValue().toStdString();
    }

    sheet.load(custom(45, RecurrenceUnit::day).rawValue());
    EXPECT_EQ(sheet.count(), 30);
    // The new unit joins the count on the wheel, so the result is 30 weeks; the 45 that was loaded
    // is gone once a wheel has moved.
    sheet.setUnit(int(RecurrenceUnit::week));
    EXPECT_EQ(sheet.summaryText(), QStringLiteral("Cada 30 semanas"));
    EXPECT_EQ(sheet.savedFrequency(), custom(30, RecurrenceUnit::week).rawValue());

    sheet.load(RecurrenceFrequency(RecurrenceFrequency::biweekly).rawValue());
    sheet.setCount(1);
    EXPECT_EQ(sheet.summaryText(), loc("Cada semana"));
    // From 2 weeks down to 1, the mapping gives the named weekly case and not a custom 1 week.
    EXPECT_EQ(sheet.savedFrequency(), RecurrenceFrequency(RecurrenceFrequency::weekly).rawValue());
    // Moved and moved back: what was loaded stays.
    sheet.setCount(2);
    // Touching a wheel is not what counts, only where it stands: back at 2 weeks, the loaded
    // biweekly is kept instead of being rewritten as custom 2 weeks.
    EXPECT_EQ(sheet.savedFrequency(), QString());

    // Every showing starts from the frequency, not from abandoned wheels.
    sheet.setCount(9);
    sheet.load(RecurrenceFrequency(RecurrenceFrequency::annual).rawValue());
    // The abandoned 9 is replaced by the count of the newly loaded frequency.
    EXPECT_EQ(sheet.count(), 1);
    EXPECT_EQ(sheet.unit(), int(RecurrenceUnit::year));
    EXPECT_EQ(sheet.unitNames(), (QStringList { loc("Días"), loc("Semanas"), loc("Meses"), loc("Años") }));
}

#include <gtest/gtest.h>

#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Header/DashboardPeriodController.h"

namespace {

class DashboardMonthPickerTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        dashboardServices.lightImpact = [] {};
    }
    void TearDown() override
    {
        FinanceDashboardFixture::TearDown();
    }
    FinanceDashboardViewModel& showInCommitments()
    {
        prefs().setValue(AppSettings::Key::dashboardAccountingBasis, QStringLiteral("Devengado"));
        return showWith(period);
    }
    DashboardPeriodController period;
};

} // namespace

// Each opening copies the period into the working copy; turning the wheels writes only the
// working month (day 1, start of day); a dismissal writes nothing back.
TEST_F(DashboardMonthPickerTest, OpeningCopyWheelsAndDismissal)
{
    FinanceDashboardViewModel& screen = showInCommitments();
    screen.setDateRange(at(2026, 1, 31, 0), at(2026, 2, 10, 0));
    settle();
    screen.setSelectedMonth(at(2026, 1, 31, 0));
    settle();
    period.openPicker();
    period.pickerAppeared();
    EXPECT_TRUE(period.pickerPresented());
    EXPECT_EQ(screen.tempMonth(), at(2026, 1, 31, 0));
    EXPECT_EQ(screen.tempStartDate(), at(2026, 1, 31, 0));
    EXPECT_EQ(screen.tempEndDate(), at(2026, 2, 10, 0));
    EXPECT_TRUE(screen.tempIsDateRangeMode());
    EXPECT_EQ(period.tempMonthNumber(), 1);
    EXPECT_EQ(period.tempYear(), 2026);

    const int runs = screen.engineRuns();
    period.chooseMonth(2);
    EXPECT_EQ(screen.tempMonth(), at(2026, 2, 1, 0)) << "from the 31st, the first of the chosen month";
    period.chooseYear(2028);
    EXPECT_EQ(screen.tempMonth(), at(2028, 2, 1, 0));
    EXPECT_EQ(screen.tempStartDate(), at(2026, 1, 31, 0)) << "the wheels leave the range alone";
    EXPECT_EQ(period.tempYearIndex(), 7);
    period.chooseMonth(13);
    EXPECT_EQ(screen.tempMonth(), at(2028, 2, 1, 0)) << "no such month";

    period.dismissed();
    settle();
    EXPECT_FALSE(screen.presentation()->showingMonthPicker());
    EXPECT_EQ(screen.selectedMonth(), at(2026, 1, 31, 0));
    EXPECT_TRUE(screen.isDateRangeMode());
    EXPECT_EQ(screen.engineRuns(), runs);

    // The next opening starts from the period again.
    period.openPicker();
    period.pickerAppeared();
    EXPECT_EQ(screen.tempMonth(), at(2026, 1, 31, 0));
    EXPECT_EQ(period.tempMonthNumber(), 1);
}

// "Aceptar" commits the whole working copy, range mode and bounds included, keeps it as the
// commitments period and recomputes once; in month mode the same without a range.
TEST_F(DashboardMonthPickerTest, AcceptInMonthAndRangeMode)
{
    FinanceDashboardViewModel& screen = showInCommitments();
    struct Case {
        const char* name;
        bool range;
        int month;
    };
    for (const Case c : { Case { "month", false, 8 }, Case { "range", true, 9 } }) {
        SCOPED_TRACE(c.name);
        if (c.range)
            screen.setDateRange(at(2026, 3, 1, 0), at(2026, 4, 15, 0));
        settle();
        const Date start = screen.startDate();
        const Date end = screen.endDate();
        period.openPicker();
        period.pickerAppeared();
        period.chooseMonth(c.month);
        const int runs = screen.engineRuns();
        period.accept();
        settle();
        EXPECT_FALSE(screen.presentation()->showingMonthPicker());
        EXPECT_EQ(screen.selectedMonth(), at(2026, c.month, 1, 0));
        EXPECT_EQ(screen.isDateRangeMode(), c.range);
        EXPECT_EQ(screen.startDate(), start);
        EXPECT_EQ(screen.endDate(), end);
        EXPECT_EQ(screen.compromisosSelectedMonth(), at(2026, c.month, 1, 0));
        EXPECT_EQ(screen.compromisosStartDate(), start);
        EXPECT_EQ(screen.compromisosEndDate(), end);
        EXPECT_EQ(screen.compromisosIsDateRangeMode(), c.range);
        EXPECT_EQ(screen.engineRuns(), runs + 1);
        EXPECT_EQ(period.showsChevrons(), !c.range);
    }

    // Without touching the wheels it still writes back, closes and recomputes.
    period.openPicker();
    period.pickerAppeared();
    const int runs = screen.engineRuns();
    screen.setTempMonthComponent(0, 0);
    period.accept();
    settle();
    EXPECT_EQ(screen.selectedMonth(), at(2026, 9, 1, 0));
    EXPECT_EQ(screen.engineRuns(), runs) << "the same period: the signature is unchanged";
}

// "Hoy" mid-month stores the current instant and leaves range mode; the figures and texts are
// those of choosing the month on the wheel.
TEST_F(DashboardMonthPickerTest, TodayMatchesChoosingTheMonth)
{
    FinanceDashboardViewModel& screen = showInCommitments();
    screen.setDateRange(at(2026, 3, 1, 0), at(2026, 4, 15, 0));
    settle();
    period.openPicker();
    period.pickerAppeared();
    period.today();
    settle();
    const Date now = Date::now();
    EXPECT_FALSE(screen.presentation()->showingMonthPicker());
    EXPECT_EQ(screen.selectedMonth(), now);
    EXPECT_EQ(screen.startDate(), now);
    EXPECT_EQ(screen.endDate(), now);
    EXPECT_FALSE(screen.isDateRangeMode());
    EXPECT_FALSE(screen.tempIsDateRangeMode());
    EXPECT_EQ(screen.compromisosSelectedMonth(), now);
    EXPECT_FALSE(screen.compromisosIsDateRangeMode());
    EXPECT_TRUE(period.showsChevrons());
    const QString todayText = screen.headerFigures()->currentPeriodDateString();
    const QString todayTitle = screen.headerFigures()->mainHeaderTitle();
    const double todayAmount = screen.headerFigures()->mainHeaderAmount();
    const double todayIncome = screen.totalIncome();
    const double todayExpense = screen.totalExpense();
    const QString todayPeriod = period.periodText();

    period.openPicker();
    period.pickerAppeared();
    period.chooseMonth(6);
    period.accept();
    settle();
    EXPECT_EQ(screen.selectedMonth(), at(2026, 6, 1, 0));
    EXPECT_EQ(screen.headerFigures()->currentPeriodDateString(), todayText);
    EXPECT_EQ(period.periodText(), todayPeriod);
    EXPECT_EQ(screen.headerFigures()->mainHeaderTitle(), todayTitle);
    EXPECT_EQ(screen.headerFigures()->mainHeaderAmount(), todayAmount);
    EXPECT_EQ(screen.totalIncome(), todayIncome);
    EXPECT_EQ(screen.totalExpense(), todayExpense);
}

// Under money at hand the picker is never shown and the row has no chevrons; it shows once the
// basis is commitments again with the flag still up. The wheels' rows.
TEST_F(DashboardMonthPickerTest, CashShowsNothingAndWheelRows)
{
    FinanceDashboardViewModel& screen = showWith(period);
    EXPECT_FALSE(period.isAccrual());
    EXPECT_FALSE(period.showsChevrons());
    period.openPicker();
    EXPECT_FALSE(screen.presentation()->showingMonthPicker()) << "the text is no button under money at hand";
    screen.presentation()->setShowingMonthPicker(true);
    screen.notifyPresentationChanged();
    EXPECT_FALSE(period.pickerPresented());
    screen.setBasis(AccountingBasis::accrual);
    EXPECT_TRUE(period.pickerPresented());
    EXPECT_TRUE(period.showsChevrons());

    QVariantList years;
    for (int y = 2021; y <= 2031; ++y)
        years.append(y);
    EXPECT_EQ(period.yearRows(), years);
    EXPECT_EQ(period.monthNames().size(), 12);
    EXPECT_EQ(period.monthNames().first(), QStringLiteral("Enero"));
    screen.setSelectedMonth(at(2019, 5, 1, 0));
    period.pickerAppeared();
    EXPECT_EQ(period.tempYearIndex(), -1) << "more than 5 years away: no row";

    // The chevrons step the month; the period text follows.
    screen.setSelectedMonth(at(2026, 6, 1, 0));
    period.nextMonth();
    EXPECT_EQ(screen.selectedMonth(), at(2026, 7, 1, 0));
    EXPECT_TRUE(period.slidesForward());
    period.previousMonth();
    period.previousMonth();
    EXPECT_EQ(screen.selectedMonth(), at(2026, 5, 1, 0));
    EXPECT_FALSE(period.slidesForward());
    EXPECT_EQ(period.periodText(), QStringLiteral("Mayo 2026"));

    // The sheet's measures: the phone-sized window gets the 300 detent and 16-point paddings.
    EXPECT_EQ(DashboardPeriodController::sheetDetentHeight(390, 844), 300);
    EXPECT_EQ(DashboardPeriodController::sheetTopPadding(390, 844), 16);
    EXPECT_EQ(DashboardPeriodController::sheetHorizontalPadding(390, 844), 16);
    EXPECT_EQ(DashboardPeriodController::sheetDetentHeight(430, 1000), 315);
    EXPECT_EQ(DashboardPeriodController::sheetTopPadding(430, 1000), 24);
    EXPECT_EQ(DashboardPeriodController::sheetHorizontalPadding(430, 1000), 22);
}

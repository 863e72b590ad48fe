/*
 * Binds a header controller to a dashboard screen and checks that its title, amount, period line
 * and basis repeat the screen's own. Changes are tried in both directions: the basis is written
 * through the header and read from the screen, while the month is stepped on the screen and read
 * from the header. Each such change is followed by settle() before the results are read.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "FinanceDashboardFixture.h"
#include "Views/Finance/FinanceDashboardView/DashboardHeaderController.h"

namespace {

class DashboardHeaderControllerTest : public FinanceDashboardFixture {
protected:
    FinanceDashboardViewModel& showHeader() { return showWith(header); }
    DashboardHeaderController header;
};

} // namespace

TEST_F(DashboardHeaderControllerTest, ShowsTheScreensHeadlineAndSignalsOnlyWhatChanged)
{
    FinanceDashboardViewModel& screen = showHeader();
    EXPECT_EQ(header.basis(), QStringLiteral("Caja"));
    EXPECT_FALSE(header.isAccrual());
    EXPECT_EQ(header.mainHeaderTitle(), screen.mainHeaderTitle());
    EXPECT_EQ(header.mainHeaderAmountText(), screen.mainHeaderAmountText());
    EXPECT_EQ(header.currentPeriodDateString(), screen.currentPeriodDateString());
    // Two empty strings would satisfy the comparison above, so this shows that the amount text is
    // really filled.
    EXPECT_FALSE(header.mainHeaderAmountText().isEmpty());

    // The switch writes the screen's basis; the header follows it.
    QSignalSpy basis(&header, &DashboardHeaderController::basisChanged);
    header.setBasis(QStringLiteral("Devengado"));
    settle();
    EXPECT_EQ(screen.basis(), AccountingBasis::accrual);
    EXPECT_EQ(header.basis(), QStringLiteral("Devengado"));
    EXPECT_TRUE(header.isAccrual());
    EXPECT_EQ(basis.count(), 1);
    EXPECT_EQ(header.mainHeaderTitle(), screen.mainHeaderTitle());
    EXPECT_EQ(header.currentPeriodDateString(), screen.currentPeriodDateString());

    // A month step changes the period line and nothing about the basis.
    QSignalSpy period(&header, &DashboardHeaderController::currentPeriodDateStringChanged);
    // Drops the signal counted for the switch to "Devengado", so the zero expected below speaks
    // for the month step alone.
    basis.clear();
    screen.stepMonth(1);
    settle();
    EXPECT_EQ(period.count(), 1);
    EXPECT_EQ(basis.count(), 0);
    EXPECT_EQ(header.currentPeriodDateString(), screen.currentPeriodDateString());
}

TEST_F(DashboardHeaderControllerTest, ThePeriodLineOpensTheMonthPickerOnlyInCommitments)
{
    FinanceDashboardViewModel& screen = showHeader();
    header.openMonthPicker();
    EXPECT_FALSE(screen.showingMonthPicker) << "money at hand has no month picker";

    header.setBasis(QStringLiteral("Devengado"));
    settle();
    // Leaves the initial month first, so the picker is compared with a month that was stepped to.
    screen.stepMonth(1);
    settle();
    header.openMonthPicker();
    EXPECT_TRUE(screen.monthPickerPresented());
    EXPECT_EQ(screen.tempMonth(), screen.selectedMonth()) << "the picker opens on the shown month";
}

/*
 * Posts accounting-basis texts on the notification board and checks what the shown screen makes of
 * them. The hand-off is attached through showWith(), and settle() follows each post before the
 * screen is read. After the text cases, the same screen is switched between the two bases to check
 * the month shown with each.
 */
#include <gtest/gtest.h>

#include "Platform/NotificationCenter.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Sheets/DashboardBasisHandOff.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

using DashboardBasisHandOffTest = FinanceDashboardFixture;

} // namespace

TEST_F(DashboardBasisHandOffTest, OnlyCashAndAccrualTextsSetTheScreensBasis)
{
    DashboardBasisHandOff handOff;
    auto& screen = showWith(handOff);
    struct Case {
        QVariant value;
        AccountingBasis expected;
    };
    // Rows run in order on one screen, so an ignored value shows up as the previous row's basis:
    // "Caja" leaves accrual, while "ACCRUAL", 1 and an empty variant leave cash.
    const Case cases[] = {
        { QStringLiteral("accrual"), AccountingBasis::accrual },
        { QStringLiteral("Caja"), AccountingBasis::accrual }, // stored names are not link words
        { QStringLiteral("cash"), AccountingBasis::cash },
        { QStringLiteral("ACCRUAL"), AccountingBasis::cash },
        { QVariant(1), AccountingBasis::cash },
        { QVariant(), AccountingBasis::cash },
    };
    for (const Case& c : cases) {
        board.post(ShellNotifications::setAccountingBasis, c.value);
        settle();
        EXPECT_EQ(screen.basis(), c.expected) << c.value.toString().toStdString();
    }

    // The period follows the hand-off: commitments remember their month.
    screen.setBasis(AccountingBasis::accrual);
    settle();
    screen.stepMonth(1);
    settle();
    const Date commitmentsMonth = screen.selectedMonth();
    board.post(ShellNotifications::setAccountingBasis, QStringLiteral("cash"));
    settle();
    EXPECT_EQ(screen.selectedMonth(), monthStart());
    board.post(ShellNotifications::setAccountingBasis, QStringLiteral("accrual"));
    settle();
    EXPECT_EQ(screen.selectedMonth(), commitmentsMonth);
}

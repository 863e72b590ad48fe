/*
 * Selects a movement or an occurrence on the dashboard and checks which detail sheet the sheets
 * controller presents, then that closing it clears both sheet and selection. The selection drives
 * the sheet and the detail's own closing travels back to the selection, with settle() needed
 * between a change and its check.
 */
#include <gtest/gtest.h>

#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/Sheets/DashboardSheetsController.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

namespace {

class DashboardDetailSheet : public FinanceDashboardFixture {
protected:
    DashboardSheetsController sheets;
};

TEST_F(DashboardDetailSheet, ARowsMovementOpensItsDetailWhichClosesItself)
{
    auto& screen = showWith(sheets);
    screen.details()->setSelectedTransaction(lunch);
    settle();
    ASSERT_EQ(sheets.presentedSheet(), QStringLiteral("transactionDetail"));
    auto* detail = qobject_cast<TransactionDetailViewModel*>(sheets.editor());
    // The cast gives null for any other editor type, so the test must stop here before detail is
    // dereferenced.
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->transaction(), lunch);
    EXPECT_FALSE(detail->occurrence());
    detail->close();
    settle();
    EXPECT_TRUE(sheets.presentedSheet().isEmpty());
    EXPECT_FALSE(screen.details()->hasSelectedTransaction());
}

TEST_F(DashboardDetailSheet, AnOccurrenceOpensTheDetailOnThatOccurrence)
{
    auto& screen = showWith(sheets);
    const VirtualTransaction june(rent, at(2026, 6, 3), std::nullopt, true);
    ASSERT_TRUE(screen.details()->selectOccurrenceForDetail(june));
    settle();
    ASSERT_EQ(sheets.presentedSheet(), QStringLiteral("occurrenceDetail"));
    auto* detail = qobject_cast<TransactionDetailViewModel*>(sheets.editor());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->transaction(), rent);
    ASSERT_TRUE(detail->occurrence());
    // The sheet must keep the date of the chosen occurrence, since transaction() returns the whole
    // rent series.
    EXPECT_EQ(detail->targetOccurrenceDate(), at(2026, 6, 3));
    // Deleting the series from the detail closes it and the selection with it.
    ASSERT_TRUE(detail->removal()->deleteTransactionRecord());
    settle();
    EXPECT_TRUE(sheets.presentedSheet().isEmpty());
    EXPECT_FALSE(screen.details()->hasSelectedOccurrence());
}

} // namespace

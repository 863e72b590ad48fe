/*
 * Connects a movement list to a dashboard screen through MovementListBinding and checks that both
 * work on one state. Filters and deletions on the screen side change the rows, while the list's
 * actions raise and clear the dialog flags and payloads that the screen holds. The second test
 * loads the whole dashboard and looks for rows in its list.
 */
#include <gtest/gtest.h>

#include "FinanceDashboardFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Finance/FinanceDashboardView/MovementListActions.h"
#include "Views/Finance/FinanceDashboardView/MovementListBinding.h"
#include "Views/Finance/FinanceDashboardView/MovementListModel.h"

namespace {

using MovementListBindingTest = FinanceDashboardFixture;

// Walks the rows from the top and returns the first one of kind "single" with this title, so a row
// of another kind with the same text is passed over. The result is -1 when there is none, which
// the tests also use to show that a movement has left the list.
int rowOf(const MovementListModel& model, const QString& title)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.data(model.index(row), MovementListModel::TitleRole).toString() == title
            && model.data(model.index(row), MovementListModel::KindRole).toString() == QStringLiteral("single"))
            return row;
    return -1;
}

} // namespace

TEST_F(MovementListBindingTest, TheListFollowsTheScreenAndItsDialogsShareTheScreensState)
{
    FinanceDashboardViewModel& screen = makeScreen();
    MovementListBinding binding;
    binding.setViewModel(&screen);
    screen.appear();
    settle();
    MovementListModel& model = *binding.model();
    MovementListActions& actions = *binding.listActions();
    const int lunchRow = rowOf(model, QStringLiteral("Comida"));
    // The later checks that "Comida" is gone mean something only if it was listed at the start.
    ASSERT_GE(lunchRow, 0);
    EXPECT_GE(rowOf(model, QStringLiteral("Renta")), 0);

    // A filter change rebuilds the list through the screen.
    screen.setSelectedFilterRaw(QStringLiteral("Ingreso"));
    settle();
    EXPECT_EQ(rowOf(model, QStringLiteral("Comida")), -1);
    // The filter is cleared before the delete request, which needs a row for "Comida" again.
    screen.setSelectedFilterRaw(QString());
    settle();

    // The list's "Eliminar" raises the screen's flag with its payload; the return to the root
    // closes the dialog and keeps the payload.
    actions.requestDeleteAt(&model, rowOf(model, QStringLiteral("Comida")));
    EXPECT_TRUE(screen.showingDeleteConfirmation);
    ASSERT_TRUE(screen.transactionToDelete.has_value());
    EXPECT_EQ(screen.transactionToDelete->title, QStringLiteral("Comida"));
    screen.dismissAllSheets();
    EXPECT_FALSE(actions.showingDeleteConfirmation());
    EXPECT_TRUE(actions.hasTransactionToDelete());

    // A payload the screen holds reaches the list's dialogs; deleting saves and the list follows.
    screen.showingDeleteConfirmation = true;
    // The flag above is assigned directly as a member, so this call announces the change to the
    // list's actions.
    screen.notifyPresentationChanged();
    EXPECT_TRUE(actions.showingDeleteConfirmation());
    // Acts on the payload kept since requestDeleteAt(): dismissAllSheets() lowered the flag but
    // left transactionToDelete set.
    EXPECT_TRUE(actions.confirmDeleteAlert());
    EXPECT_FALSE(screen.showingDeleteConfirmation);
    settle();
    EXPECT_EQ(rowOf(model, QStringLiteral("Comida")), -1);

    // The custom date sheet opened by the screen shows the screen's date; cancelling clears both.
    const VirtualTransaction pending = *model.occurrenceAt(rowOf(model, QStringLiteral("Renta")));
    screen.requestCustomConfirmationDate(pending, false);
    EXPECT_TRUE(actions.showingCustomDatePicker());
    EXPECT_EQ(actions.customConfirmationDate(), pending.date);
    actions.cancelCustomDate();
    EXPECT_FALSE(screen.showingCustomDatePicker);
    EXPECT_FALSE(screen.pendingVTForCustomDate.has_value());
}

TEST_F(MovementListBindingTest, TheDashboardLoadsWithTheListInItsSlot)
{
    FinanceDashboardViewModel& screen = makeScreen();
    auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    settle();
    ASSERT_NE(result.object, nullptr);
    auto* list = result.object->findChild<QObject*>(QStringLiteral("sectionsList"));
    ASSERT_NE(list, nullptr);
    // A positive count shows that rows reached the QML list, not merely that the list object
    // exists.
    EXPECT_GT(list->property("count").toInt(), 0);
}

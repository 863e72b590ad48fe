/*
 * Drives a movement list controller attached to a home screen view model and checks that the two
 * stay in step. The tests attach the list, change the screen's filter, month, card selection or
 * preferences, or ask the list for a dialog, and then read the outcome back from the list's model,
 * its actions or the record store. Rows are found by title rather than by a remembered index,
 * because a rebuild can move them. The last test also checks the order in which one recompute
 * sends its signals.
 */
#include <gtest/gtest.h>

#include "Models/FinanceTransaction.h"
#include "Platform/NotificationCenter.h"
#include "Support/QmlTesting.h"
#include "Views/Home/Breakdowns/TDCPaymentBreakdownViewModel.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Home/Movements/MovementListController.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// The home screen with its movements list attached, after the first recompute.
class MovementListControllerTest : public FinanceDashboardFixture {
protected:
    // Comes first in the tests that use it: they dereference `vm` and read the list's model or
    // breakdown after this call.
    MovementListActions& showList()
    {
        showWith(list);
        return *list.actions();
    }
    // gtest constructs a new fixture for each test, so a dialog left open in one test does not
    // reach the next.
    MovementListController list;
};

// Gives the first match, or -1 when there is none. The kind has to be "single" as well, so a row
// of another kind with the same title is passed over.
int singleRowOf(const MovementListModel& model, const QString& title)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.data(model.index(row), MovementListModel::TitleRole).toString() == title
            && model.data(model.index(row), MovementListModel::KindRole).toString() == QStringLiteral("single"))
            return row;
    return -1;
}

} // namespace

TEST_F(MovementListControllerTest, TheListFollowsTheScreenAndTheReturnToTheRootClosesItsDialogs)
{
    MovementListActions& actions = showList();
    FinanceDashboardViewModel& screen = *vm;
    MovementListModel& model = *list.model();
    const int lunchRow = singleRowOf(model, QStringLiteral("Comida"));
    ASSERT_GE(lunchRow, 0);
    EXPECT_GE(singleRowOf(model, QStringLiteral("Renta")), 0);

    // A filter change rebuilds the list through the screen.
    screen.search()->setSelectedFilterRaw(QStringLiteral("Ingreso"));
    settle();
    EXPECT_EQ(singleRowOf(model, QStringLiteral("Comida")), -1);
    // The null string clears the filter. The lunch has to be listed again here, or the delete
    // request below would be handed row -1.
    screen.search()->setSelectedFilterRaw(QString());
    settle();

    // The list's "Eliminar" raises its own dialog; the return to the root closes it and keeps
    // the payload, and leaves the custom date sheet as it is.
    actions.requestDeleteAt(&model, singleRowOf(model, QStringLiteral("Comida")));
    EXPECT_TRUE(actions.showingDeleteConfirmation());
    ASSERT_TRUE(actions.transactionToDelete().has_value());
    EXPECT_EQ(actions.transactionToDelete()->title, QStringLiteral("Comida"));
    // Held by value, so the request below does not depend on the row staying where it is.
    const VirtualTransaction pending = *model.occurrenceAt(singleRowOf(model, QStringLiteral("Renta")));
    list.requestCustomConfirmationDate(pending, false);
    board.post(ShellNotifications::resetDashboardToRoot);
    settle();
    EXPECT_FALSE(actions.showingDeleteConfirmation());
    EXPECT_TRUE(actions.hasTransactionToDelete());
    EXPECT_TRUE(actions.showingCustomDatePicker());
    actions.cancelCustomDate();

    // Deleting saves and the list follows.
    actions.setShowingDeleteConfirmation(true);
    // Only the dialog's flag was raised again, with no new delete request, so this confirms the
    // transaction kept through the return to the root.
    EXPECT_TRUE(actions.confirmDeleteAlert());
    EXPECT_FALSE(actions.showingDeleteConfirmation());
    settle();
    EXPECT_EQ(singleRowOf(model, QStringLiteral("Comida")), -1);
}

TEST_F(MovementListControllerTest, CustomConfirmationDateOpensOnTodayForAnAdvanceAndBooksOnce)
{
    MovementListActions& actions = showList();
    // Fetches from the store at every call, so a later count includes what was booked in between.
    const auto confirmedCount = [this] {
        qsizetype n = 0;
        for (const FinanceTransaction* t : context().fetch<FinanceTransaction>())
            n += t->isConfirmedOccurrence ? 1 : 0;
        return n;
    };
    const qsizetype before = confirmedCount();
    VirtualTransaction occurrence(rent, at(2026, 6, 3), std::nullopt, true);

    // The advance alert opens on today; cancelling books nothing, nor does confirming afterwards.
    list.requestCustomConfirmationDate(occurrence, true);
    EXPECT_TRUE(actions.showingCustomDatePicker());
    // An exact match needs a clock that stands still between the request and this read. The
    // occurrence is dated 3 June, so its own date would not pass for today.
    EXPECT_EQ(actions.customConfirmationDate(), Date::now());
    actions.cancelCustomDate();
    EXPECT_FALSE(actions.confirmCustomDate());
    EXPECT_EQ(confirmedCount(), before);

    // Otherwise it opens on the occurrence's own date and books it there once.
    list.requestCustomConfirmationDate(occurrence, false);
    EXPECT_EQ(actions.customConfirmationDate(), occurrence.date);
    EXPECT_TRUE(actions.confirmCustomDate());
    EXPECT_EQ(confirmedCount(), before + 1);
    EXPECT_FALSE(actions.showingCustomDatePicker() || actions.hasPendingForCustomDate());
}

TEST_F(MovementListControllerTest, TheDashboardLoadsWithTheListInItsSlot)
{
    // The QML view gets the screen through its `viewModel` property, so the fixture's controller
    // is not attached here. The `list` found below is the QML item and hides that member.
    FinanceDashboardViewModel& screen = makeScreen();
    auto result = testing_support::loadQml(QStringLiteral("Home/FinanceDashboardView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&screen) } });
    EXPECT_QML_LOADS_CLEANLY(result);
    settle();
    ASSERT_NE(result.object, nullptr);
    auto* list = result.object->findChild<QObject*>(QStringLiteral("sectionsList"));
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->property("count").toInt(), 0);
}

TEST_F(MovementListControllerTest, TheScreensSelectedCardStatementOpensTheSheetAndItsCloseClearsTheSelection)
{
    showList();
    FinanceDashboardViewModel& screen = *vm;
    EXPECT_FALSE(list.showingBreakdown());

    TDCPaymentBreakdown breakdown;
    breakdown.account = debit;
    breakdown.totalCurrentCharges = 620;
    breakdown.finalPaymentDue = 420;
    // The selection is made on the screen, not on the list, and nothing settles before the checks,
    // so the sheet has to open within this call.
    screen.details()->setSelectedTDCPaymentBreakdown(breakdown);
    EXPECT_TRUE(list.showingBreakdown());
    EXPECT_EQ(list.breakdown()->accountName(), debit->name);

    // The sheet's close goes through the screen, which drops its selection.
    emit list.breakdown()->closeRequested();
    EXPECT_FALSE(screen.details()->selectedTDCPaymentBreakdown().has_value());
    EXPECT_FALSE(list.showingBreakdown());
}

TEST_F(MovementListControllerTest, ARecomputeRebuildsTheListOnceBeforeAnyFollowerHearsOfIt)
{
    showList();
    FinanceDashboardViewModel& screen = *vm;
    const double expenseBefore = prefs().dashTotalExpense();

    // The month after has the series but not the lunch: the stored figures move.
    qint64 listVersion = screen.dataVersion();
    int listBuilds = 0;
    int preferenceFollowUps = 0;
    QStringList staleFollowers;
    // Context object of the connections below. It is declared after the locals their lambdas
    // capture by reference, so it is destroyed first and disconnects them while those locals still
    // exist.
    QObject probe;
    QObject::connect(&screen, &FinanceDashboardViewModel::movementListChanged, &probe, [&] {
        listVersion = screen.dataVersion();
        ++listBuilds;
    });
    // `name` is captured by value because the parameter is gone once `follow` returns, while the
    // slot runs later.
    const auto follow = [&](auto signal, const char* name) {
        QObject::connect(&screen, signal, &probe, [&, name] {
            if (listVersion != screen.dataVersion())
                staleFollowers.append(QString::fromLatin1(name));
        });
    };
    follow(&FinanceDashboardViewModel::figuresChanged, "figuresChanged");
    follow(&FinanceDashboardViewModel::carouselChanged, "carouselChanged");
    follow(&FinanceDashboardViewModel::stateChanged, "stateChanged");
    follow(&FinanceDashboardViewModel::recomputed, "recomputed");
    QObject::connect(&screen, &FinanceDashboardViewModel::preferencesChanged, &probe, [&] { ++preferenceFollowUps; });
    screen.setSelectedMonth(Calendar::current().addingMonths(1, monthStart()));
    screen.calculateDerivedData();
    // Changing the month and asking for the calculation may already have sent signals. Clearing
    // the counters here leaves just those of the recompute run below.
    listBuilds = 0;
    preferenceFollowUps = 0;
    staleFollowers.clear();
    screen.runPendingRecompute();

    // Without a changed stored total, the zero preference count below would prove nothing.
    ASSERT_NE(prefs().dashTotalExpense(), expenseBefore);
    EXPECT_EQ(listBuilds, 1);
    EXPECT_EQ(preferenceFollowUps, 0) << "the figures the recompute wrote reach their followers with figuresChanged";
    EXPECT_TRUE(staleFollowers.isEmpty()) << "read the previous result's list: " << staleFollowers.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(singleRowOf(*list.model(), QStringLiteral("Renta")), 0);
    EXPECT_EQ(singleRowOf(*list.model(), QStringLiteral("Comida")), -1);

    // A preference the rows read is still followed.
    prefs().setBaseCurrencyCode(QStringLiteral("USD"));
    // The count was zero after the recompute, so a signal counted here comes from the currency
    // change. One change may send several, hence the lower bound.
    EXPECT_GE(preferenceFollowUps, 1);
}

/*
 * Checks that the bell's count, the rows of the alerts sheet and the engine's dashboard recompute
 * agree on what still waits for the user. The sheet model and the two controllers work on the same
 * home screen, so a change made through one must show in the others. A test changes data or screen
 * state, lets the home settle with settleHome(), then reads the lists and the count again. The
 * later tests compare the engine's own projection with the recompute over many periods and over
 * pinned days.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/FinanceManager.h"
#include "Models/AppAlert.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Views/Home/Alerts/AlertsModalModel.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/Controls/DashboardActionsController.h"
#include "Views/Home/NewUserHomeFixture.h"
#include "Views/Home/Pending/DashboardPendingController.h"

namespace {

// Flattens each entry to "kind:title", such as "confirmation:Renta", so one list comparison checks
// kind, title and order together.
QStringList bellTitles(const QVariantList& entries)
{
    QStringList out;
    for (const QVariant& entry : entries)
        out.append(entry.toMap().value(QStringLiteral("kind")).toString() + QLatin1Char(':')
            + entry.toMap().value(QStringLiteral("title")).toString());
    return out;
}

} // namespace

// The bell over the new user's week: Renta due today and the card's first instalment wait for a
// confirmation, Café and Kiosco for a review, and a card alert for tomorrow is unread.
class DashboardBellTest : public NewUserHomeFixture {
protected:
    // The alert is saved before openHome(), and the sheet and controllers are attached after it
    // because they need the screen. A failed save ends the setup before the sheet exists; the test
    // body is then skipped but TearDown() still runs.
    void SetUp() override
    {
        NewUserHomeFixture::SetUp();
        AppAlert::Params p;
        p.id = QStringLiteral("pago-oro");
        p.title = QStringLiteral("Tarjeta Oro");
        p.message = QStringLiteral("Tu pago vence mañana");
        p.severity = QStringLiteral("medium");
        p.date = at(2026, 12, 20, 9);
        alert = ctx().insert(new AppAlert(p));
        alert->accountId = tarjeta->id;
        ASSERT_TRUE(ctx().save());
        openHome();
        sheet = std::make_unique<AlertsModalModel>(*screen);
        actions.setScreen(screen.get());
        pending.setScreen(screen.get());
        settleHome();
    }
    // Members of this class are destroyed only after TearDown() returns, so the controllers let go
    // of the screen and the sheet is dropped before the base fixture is taken down.
    void TearDown() override
    {
        actions.setScreen(nullptr);
        pending.setScreen(nullptr);
        sheet.reset();
        NewUserHomeFixture::TearDown();
    }
    // Rows listed: the waiting entries and the unread alerts under them.
    int listedWaiting() const
    {
        int unread = 0;
        for (const AppAlert* a : sheet->listed())
            unread += a->dismissedDate ? 0 : 1;
        return int(sheet->waitingEntries().size()) + unread;
    }

    AppAlert* alert = nullptr;
    std::unique_ptr<AlertsModalModel> sheet;
    DashboardActionsController actions;
    DashboardPendingController pending;
};

TEST_F(DashboardBellTest, ListsWhatWaitsAndDropsEachEntryOnceHandled)
{
    // Order matters here: confirmations come before reviews, and other checks pick Renta by index
    // 1 and Café by index 2.
    EXPECT_EQ(bellTitles(sheet->waitingEntries()),
        (QStringList { QStringLiteral("confirmation:Despensa anual"), QStringLiteral("confirmation:Renta"),
            QStringLiteral("review:Café"), QStringLiteral("review:Kiosco") }));
    const QVariantMap instalment = sheet->waitingEntries().first().toMap();
    EXPECT_TRUE(instalment.value(QStringLiteral("detail")).toString().startsWith(QStringLiteral("Cuota 1/6 · Por confirmar")));
    // What still waits of the instalment: the card payment of 500 already settles the rest.
    EXPECT_EQ(instalment.value(QStringLiteral("amountText")).toString(), QStringLiteral("$500.00"));
    EXPECT_FALSE(sheet->isEmpty());
    EXPECT_EQ(actions.bellCount(), 5);
    EXPECT_EQ(actions.bellCount(), listedWaiting());

    struct Handling {
        const char* name;
        std::function<void()> handle;
        // The "kind:title" that must vanish after the step. It is empty for the alert, which is
        // not among the waiting entries and shows only in the count.
        QString gone;
    };
    const Handling handlings[] = {
        { "Renta confirmed", [this] {
             // The id is looked up when the step runs. Renta is still at index 1 because this step
             // comes first; handled later, another entry could stand there.
             const std::optional<VirtualTransaction> rent = screen->bellConfirmation(
                 sheet->waitingEntries().at(1).toMap().value(QStringLiteral("id")).toString());
             ASSERT_TRUE(rent);
             ASSERT_TRUE(pending.confirmPendingTransaction(*rent, Date::now()));
         }, QStringLiteral("confirmation:Renta") },
        { "Café given an account", [this] {
             cafe->account = efectivo;
             cafe->needsAccountReview = false;
             ASSERT_TRUE(ctx().save());
         }, QStringLiteral("review:Café") },
        { "the alert read", [this] { sheet->markRead(QStringLiteral("pago-oro")); }, QString() },
        { "Kiosco deleted", [this] {
             ctx().remove(kiosco);
             ASSERT_TRUE(ctx().save());
         }, QStringLiteral("review:Kiosco") },
    };
    // Each step must take exactly one off, so the count goes 5, 4, 3, 2, 1. The steps build on
    // each other, and the last 1 is the instalment nobody confirmed.
    int expected = 5;
    for (const Handling& h : handlings) {
        SCOPED_TRACE(h.name);
        h.handle();
        // The handled change has to reach the screen before the count and the list are read.
        settleHome();
        --expected;
        if (!h.gone.isEmpty()) {
            EXPECT_FALSE(bellTitles(sheet->waitingEntries()).contains(h.gone));
        }
        EXPECT_EQ(actions.bellCount(), expected);
        EXPECT_EQ(actions.bellCount(), listedWaiting());
    }
    EXPECT_EQ(bellTitles(sheet->waitingEntries()), QStringList { QStringLiteral("confirmation:Despensa anual") });
    // The read alert stays listed as read, and is no longer counted.
    EXPECT_EQ(sheet->listed().size(), 1);
    EXPECT_FALSE(sheet->isEmpty());
}

TEST_F(DashboardBellTest, TheBasisAndTheMonthShownDoNotChangeWhatWaits)
{
    // Taken before either switch as the reference. The accrual basis stays on when the month
    // moves, so the last comparison covers both changes together.
    const QStringList cash = bellTitles(sheet->waitingEntries());
    screen->setBasis(AccountingBasis::accrual);
    settleHome();
    EXPECT_EQ(bellTitles(sheet->waitingEntries()), cash);
    screen->goToNextMonth();
    settleHome();
    EXPECT_EQ(bellTitles(sheet->waitingEntries()), cash);
    EXPECT_EQ(actions.bellCount(), 5);
}

TEST_F(DashboardBellTest, EachEntryOpensWhatItNames)
{
    // A copy taken once, so the indexes keep their meaning while details open and close.
    const QVariantList entries = sheet->waitingEntries();
    // Raised by hand first, so that finding it down afterwards shows that opening the entry closed
    // it.
    screen->presentation()->setShowingAlertsModal(true);
    const QVariantMap rent = entries.at(1).toMap();
    sheet->openWaitingEntry(rent.value(QStringLiteral("kind")).toString(), rent.value(QStringLiteral("id")).toString());
    EXPECT_FALSE(screen->presentation()->showingAlertsModal());
    ASSERT_TRUE(screen->details()->hasSelectedOccurrence());
    EXPECT_EQ(screen->details()->selectedVirtualTransactionForDetail()->title, QStringLiteral("Renta"));

    // Clears the first selection, so the checks at the end cannot be confused by what was opened
    // earlier.
    screen->details()->closeOccurrenceDetail();
    screen->presentation()->setShowingAlertsModal(true);
    const QVariantMap cafeEntry = entries.at(2).toMap();
    sheet->openWaitingEntry(cafeEntry.value(QStringLiteral("kind")).toString(), cafeEntry.value(QStringLiteral("id")).toString());
    EXPECT_FALSE(screen->presentation()->showingAlertsModal());
    // Compares pointers: the detail must hold the fixture's very transaction, not one with the
    // same title.
    EXPECT_EQ(screen->details()->selectedTransaction(), cafe);

    // An entry no longer waiting (or an unknown kind) opens nothing and leaves the sheet up.
    screen->details()->closeTransactionDetail();
    screen->presentation()->setShowingAlertsModal(true);
    // Three different misses: a known kind with an unknown id, a real id under the wrong kind, and
    // an unknown kind with a real id. The second shows that an id counts only together with its
    // kind.
    sheet->openWaitingEntry(QStringLiteral("confirmation"), QStringLiteral("gone"));
    sheet->openWaitingEntry(QStringLiteral("review"), rent.value(QStringLiteral("id")).toString());
    sheet->openWaitingEntry(QStringLiteral("other"), rent.value(QStringLiteral("id")).toString());
    EXPECT_TRUE(screen->presentation()->showingAlertsModal());
    EXPECT_FALSE(screen->details()->hasSelectedTransaction());
    EXPECT_FALSE(screen->details()->hasSelectedOccurrence());
}

// The recompute lists what waits from its own pass, whatever the period, basis and entries it
// places: the same list the engine's own projection of the month gives.
TEST_F(DashboardBellTest, TheRecomputeListsWhatTheEngineListsInEveryPeriod)
{
    const Calendar cal = Calendar::current();
    // Worked out once from today, outside the loops, since no requested period may alter it.
    const QList<VirtualTransaction> expected = FinanceProjections::pendingConfirmations(screen->allTransactions(), Date::now(), cal);
    // Without this, two empty lists would match and every comparison below would pass while
    // proving nothing.
    ASSERT_EQ(expected.size(), 2);
    const Date month = cal.startOfMonth(Date::now());
    // 2 bases x 4 months x 2 range modes x 2 accrual settings make 32 requests, each named by the
    // trace.
    for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual })
        for (const int offset : { -1, 0, 1, 2 })
            for (const bool range : { false, true })
                for (const bool accrualMonth : { false, true }) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(basis.rawValue()).arg(offset).arg(range).arg(accrualMonth).toStdString());
                    FinanceManager::DashboardRequest request;
                    request.transactions = screen->allTransactions();
                    request.accounts = screen->allAccounts();
                    request.month = cal.addingMonths(offset, month);
                    request.isDateRangeMode = range;
                    // The range deliberately crosses a month boundary: for December it runs from 4
                    // Dec to 10 Jan. Both dates are filled in even when range mode is off.
                    request.startDate = cal.addingDays(3, request.month);
                    request.endDate = cal.addingDays(40, request.month);
                    request.basis = basis;
                    request.projectAccrualMonth = accrualMonth;
                    request.listPendingConfirmations = true;
                    const DashboardCalculationResult result = engine.calculateDashboardData(request);
                    // The list is optional in the result, so its presence is asserted before it is
                    // dereferenced.
                    ASSERT_TRUE(result.pendingConfirmations);
                    EXPECT_EQ(*result.pendingConfirmations, expected);
                }
}

// A cuota of an earlier month still waiting for its confirmation still waits after the month
// turns: the bell lists it, oldest first, and the recompute lists the same, until confirmed.
// Its day's own month lists it as before.
TEST_F(DashboardBellTest, ALateCuotaStaysListedAfterItsMonth)
{
    const Calendar cal = Calendar::current();
    struct Case {
        const char* name;
        Date now;
        // Expected rows in order. On 4 Jan the first cuota carries over, December's rent does not,
        // and the second cuota is not yet due; on 9 Jan the one of 8 Jan joins behind the first.
        // Nothing is confirmed between cases, so cuota 1/6 appears in all three.
        QStringList waiting;
    };
    // Despensa's first cuota falls on 8 Dec, its second on 8 Jan; the rent on the 19th monthly.
    const Case cases[] = {
        { "19 Dec", at(2026, 12, 19), { QStringLiteral("Despensa anual · Cuota 1/6"), QStringLiteral("Renta") } },
        { "4 Jan", at(2027, 1, 4), { QStringLiteral("Despensa anual · Cuota 1/6") } },
        { "9 Jan", at(2027, 1, 9), { QStringLiteral("Despensa anual · Cuota 1/6"), QStringLiteral("Despensa anual · Cuota 2/6") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The day is pinned before the home is opened, so the screen is built for that day.
        Clock::pin(c.now);
        openHome();
        QStringList waiting;
        // The cuota number is added only when the occurrence has one, which tells two instalments
        // of the same title apart; Renta keeps its bare title.
        for (const VirtualTransaction& v : FinanceProjections::pendingConfirmations(screen->allTransactions(), Clock::now(), cal))
            waiting << (v.currentInstallment ? QStringLiteral("%1 · Cuota %2/%3").arg(v.title).arg(*v.currentInstallment).arg(*v.totalInstallments)
                                             : v.title);
        EXPECT_EQ(waiting, c.waiting);
        // Built on the screen just opened, so its entries are those of the pinned day.
        AlertsModalModel bell(*screen);
        QStringList listed;
        for (const QVariant& entry : bell.waitingEntries())
            if (entry.toMap().value(QStringLiteral("kind")).toString() == QLatin1String("confirmation"))
                listed << entry.toMap().value(QStringLiteral("title")).toString();
        // Only the number is compared: the entry's title carries no cuota number, so on 9 Jan both
        // rows read "Despensa anual". Reviews were filtered out above.
        EXPECT_EQ(listed.size(), c.waiting.size());
        FinanceManager::DashboardRequest request;
        request.transactions = screen->allTransactions();
        request.accounts = screen->allAccounts();
        // The month follows the pinned day. On 4 Jan the request is for January, yet the result
        // must still hold the cuota of 8 Dec.
        request.month = cal.startOfMonth(Clock::now());
        request.basis = AccountingBasis::cash;
        request.listPendingConfirmations = true;
        const DashboardCalculationResult result = engine.calculateDashboardData(request);
        ASSERT_TRUE(result.pendingConfirmations);
        EXPECT_EQ(*result.pendingConfirmations, FinanceProjections::pendingConfirmations(screen->allTransactions(), Clock::now(), cal));
    }
}

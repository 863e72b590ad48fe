/*
 * Records an expense through the home menu, the keyboard bar and the chat in turn, checks that
 * none of them leaves a reminder pending, then moves the clock a month ahead and expects a single
 * reminder, for the monthly movement. Each road first takes a snapshot of the stored movements,
 * and the new one is whatever the store holds beyond it. All of it shares one store, one
 * notification center and one pinned clock, so the recordings and their checks have to run before
 * the clock moves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QQuickItem>

#include "Gui/HomeBarJourney.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/TransactionDetail/TransactionDetailHeaderController.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

using testing_support::GuiDriver;

namespace {

// The movement stored since `before`, or null.
FinanceTransaction* storedSince(ModelContext& store, const QList<FinanceTransaction*>& before)
{
    // Compares pointers, so it relies on the store returning the same object for a movement at
    // every fetch. With several new ones it would give the first fetched, which is why `before` is
    // renewed for each road.
    for (FinanceTransaction* t : store.fetch<FinanceTransaction>())
        if (!before.contains(t))
            return t;
    return nullptr;
}

// A failed ASSERT returns from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
// to stop the test as well.
void saveTheEditor(GuiDriver& gui)
{
    QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    gui.click(save);
}

} // namespace

// A purchase recorded as done on each road, the "+" menu's expense, the home bar and the chat,
// is stored without a reminder, and its detail asks for no confirmation. Opened a month later
// with no process of the app in between, only what is still owed is reminded: the rent's
// occurrence, once.
TEST(DoneMovementsJourney, APurchaseRecordedOnAnyRoadIsDoneAndAMonthLaterOnlyTheRentIsReminded)
{
    // 6 January 2027, an hour before the reminders' hour.
    const Calendar zone(QString::fromLatin1(testing_support::defaultTimeZone));
    // Declared before the driver, so time is already fixed when the driver is built and, as locals
    // are destroyed in reverse, until it is gone. At one hour before the reminders' hour, a
    // reminder wrongly made for today would still lie ahead and show up as pending.
    testing_support::PinnedClock clock(*zone.date(2027, 1, 6, NotificationManager::reminderHour - 1, 0, 0));
    GuiDriver gui;
    ModelContext& store = gui.store();
    auto* cash = store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 5000));
    store.insert(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense));
    // Monthly from 20 December, it falls next on 20 January and 20 February. Between the two
    // pinned moments, 6 January and 6 February, lies just the January one, hence a single reminder
    // at the end.
    auto* rent = store.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 4000,
        .date = *zone.date(2026, 12, 20, 12, 0, 0), .type = TransactionType::expense, .account = cash, .isFixed = true,
        .recurrenceFrequency = RecurrenceFrequency::monthly }));
    rent->hasReminders = true;
    ASSERT_TRUE(store.save());
    gui.open();
    FinanceDashboardViewModel* screen = gui.homeScreen();
    ASSERT_NE(screen, nullptr);

    QStringList recorded;
    // "+" > "Gasto".
    QList<FinanceTransaction*> before = store.fetch<FinanceTransaction>();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
    // Typed without a click first: the amount is expected to hold the keyboard focus when the
    // editor opens, whereas the title has to be clicked.
    gui.type(QStringLiteral("85"));
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Uber"));
    ASSERT_NO_FATAL_FAILURE(saveTheEditor(gui));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return storedSince(store, before) != nullptr; })) << "the menu's expense was not saved";
    recorded << storedSince(store, before)->title;
    // Leaves the editor time to go away, since the next road looks for an item of the same name,
    // `amountInput`.
    GuiDriver::settle(600);

    // The home bar.
    before = store.fetch<FinanceTransaction>();
    testing_support::sendFromKeyboardBar(gui, *screen, QStringLiteral("café 40 en efectivo"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("amountInput")) != nullptr; }, 5000));
    GuiDriver::settle();
    // Nothing is typed into this editor: what the sentence filled in must be enough to save.
    ASSERT_NO_FATAL_FAILURE(saveTheEditor(gui));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return storedSince(store, before) != nullptr; })) << "the home bar saved nothing";
    recorded << storedSince(store, before)->title;
    GuiDriver::settle(600);

    // The chat.
    before = store.fetch<FinanceTransaction>();
    // This road uses no editor. The proposal is stored only after two clicks, one to confirm and
    // one to accept.
    testing_support::sendInANewChat(gui, QStringLiteral("taxi 60 en efectivo"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("proposalBlock"), 8000), nullptr) << "no proposal came back";
    gui.click(gui.waitForItem(QStringLiteral("confirmProposalsButton")));
    gui.click(gui.waitForItem(QStringLiteral("acceptProposalsButton")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return storedSince(store, before) != nullptr; })) << "the chat stored nothing";
    recorded << storedSince(store, before)->title;

    const UserNotificationCenter& center = gui.notificationCenter();
    for (FinanceTransaction* t : store.fetch<FinanceTransaction>()) {
        if (t == rent)
            continue;
        SCOPED_TRACE(t->title.get().toStdString());
        EXPECT_FALSE(t->hasReminders);
        // The flag and the queue are checked apart: a request could be pending for a movement
        // whose flag is off.
        for (const NotificationRequest& r : center.pendingRequests())
            EXPECT_NE(r.identifier, NotificationManager::financeIdentifier(t->id));
    }

    // Its detail, opened as a tap on its row of the home's list opens it: no "Por confirmar",
    // no confirmation.
    gui.click(gui.waitForItem(QStringLiteral("tabButton0")));
    GuiDriver::settle(800);
    const QList<VirtualTransaction> rows = screen->virtualTransactions();
    // The search runs on a local copy of the rows, so the iterator stays valid whatever the screen
    // does meanwhile.
    const auto uber = std::find_if(rows.begin(), rows.end(), [](const VirtualTransaction& v) { return v.title == QLatin1String("Uber"); });
    ASSERT_NE(uber, rows.end());
    screen->handleTransactionTap(*uber);
    ASSERT_NE(gui.waitForItem(QStringLiteral("transactionDetailView")), nullptr);
    GuiDriver::settle(600);
    // item() looks without waiting, so a missing button could just mean the actions are not drawn
    // yet. Finding the delete action first gives the absence of the confirm action its meaning.
    EXPECT_NE(gui.item(QStringLiteral("action_delete")), nullptr);
    EXPECT_EQ(gui.item(QStringLiteral("action_confirm")), nullptr);
    const auto* detail = gui.viewModelOf<TransactionDetailViewModel>(QStringLiteral("transactionDetailView"));
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->isPendingConfirmation());
    EXPECT_NE(detail->header()->statusBadgeText(), QStringLiteral("Por confirmar"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();

    // A month later, the store opened again: the late reminders are checked against it.
    QStringList shown;
    QObject::connect(&gui.notificationCenter(), &UserNotificationCenter::delivered, &gui.notificationCenter(),
        [&](const NotificationRequest& r) { shown.append(r.identifier); });
    // Set before any late delivery. The store is read when the check runs, not now, so overdue
    // requests are judged by what it holds then and by the pinned time.
    gui.notificationCenter().setLateCheck([&store](const QList<NotificationRequest>& overdue) {
        return NotificationManager::stillOwed(overdue, store.fetch<FinanceAccount>(), store.fetch<FinanceTransaction>(), Clock::now());
    });
    Clock::pin(*zone.date(2027, 2, 6, 12, 0, 0));
    gui.notificationCenter().deliverDueRequests();
    // Compares the whole list: a missing rent, a repeated one or a reminder for any of the three
    // expenses would each fail. `recorded` only adds their titles to the message.
    EXPECT_EQ(shown, QStringList { NotificationManager::financeIdentifier(rent->id) }) << recorded.join(QStringLiteral(", ")).toStdString();
    shown.clear();
    // Same pinned time, second run: a request left in the queue after its delivery would show up
    // again here.
    gui.notificationCenter().deliverDueRequests();
    EXPECT_TRUE(shown.isEmpty()) << "reminded once";
}

#include <gtest/gtest.h>

#include <functional>

#include <QDate>
#include <QQuickItem>
#include <QQuickWindow>

#include "Gui/DrawnDays.h"
#include "Gui/OnboardingJourney.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Views/Onboarding/OnboardingStep5RecurringViewModel.h"

using drawn_days::clickDrawnDay;
using drawn_days::dayOf;
using drawn_days::highlightedDays;
using drawn_days::monthGridIn;
using drawn_days::turnToDay;
using testing_support::GuiDriver;

namespace {

// 31 December 2026 at noon in Mexico City: "Hoy" is the 31st, "Ayer" the 30th, and the next
// month starts a new year.
constexpr double lastDayOfYearNoon = 1798740000.0;
const QDate today(2026, 12, 31);

// The days clicked in every calendar: a day of the month, the 31st ("Hoy"), the 30th
// ("Ayer"), 1 January drawn after December, 2 January, 31 December drawn before January and
// 30 November drawn before December.
const QList<QDate> clickedDays { QDate(2026, 12, 23), QDate(2026, 12, 31), QDate(2026, 12, 30), QDate(2027, 1, 1),
    QDate(2027, 1, 2), QDate(2026, 12, 31), QDate(2026, 11, 30) };

// Clicks each day in the calendar drawn in `calendar` (looked up again after each click, as the
// calendar may be rebuilt) and checks after each that `chosen` reads that day and that the
// grid highlights it alone; ends on `last`.
void clickEachDay(GuiDriver& gui, const std::function<QQuickItem*()>& calendar, const std::function<QDate()>& chosen,
    QDate last, QList<QDate> days = clickedDays)
{
    days.append(last);
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        QQuickItem* grid = monthGridIn(calendar());
        ASSERT_NE(grid, nullptr);
        turnToDay(gui, calendar, day);
        grid = monthGridIn(calendar());
        ASSERT_NE(grid, nullptr);
        clickDrawnDay(gui, grid, day);
        GuiDriver::settle(150);
        EXPECT_EQ(chosen(), day);
        grid = monthGridIn(calendar());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(highlightedDays(grid), QList<QDate> { day });
        // A day of the month before or after, drawn grey, turns the grid to its month.
        EXPECT_EQ(QDate(grid->property("year").toInt(), grid->property("month").toInt() + 1, 1), QDate(day.year(), day.month(), 1))
            << "the grid stayed on another month";
    }
}

QString textOf(const GuiDriver& gui, const QString& name)
{
    QQuickItem* item = gui.item(name);
    return item ? item->property("text").toString() : QString();
}

template<class T>
QList<T*> savedOnceThere(GuiDriver& gui, qsizetype count = 1)
{
    QList<T*> all;
    GuiDriver::waitFor([&] {
        all = gui.store().fetch<T>();
        return all.size() >= count;
    });
    return all;
}

// The item the calendar named `name` lies in (its arrows and title with it).
std::function<QQuickItem*()> calendarAround(const GuiDriver& gui, const QString& name)
{
    return [&gui, name]() -> QQuickItem* {
        QQuickItem* grid = gui.item(name);
        return grid ? grid->parentItem() : nullptr;
    };
}

// The day the named item's `property` ({year, month, day}) reads.
std::function<QDate()> dayOfProperty(const std::function<QQuickItem*()>& item, const char* property)
{
    return [item, property] {
        QQuickItem* it = item();
        return it ? dayOf(it->property(property)) : QDate();
    };
}

// Once "Guardar" is clicked, the one record of type T saved holds `day` in `field`, and the
// window printed no warning.
template<class T>
void expectSavedOn(GuiDriver& gui, const std::function<std::optional<Date>(const T&)>& field, QDate day)
{
    gui.click(gui.waitForItem(QStringLiteral("saveButton")));
    const QList<T*> saved = savedOnceThere<T>(gui);
    ASSERT_EQ(saved.size(), 1);
    const std::optional<Date> stored = field(*saved.first());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(dayOf(*stored), day);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Stores "Gimnasio", 500 a month from Cartera since 20 October waiting for confirmation, and
// opens its detail from the home's bell.
void openSeriesDetail(GuiDriver& gui, FinanceTransaction*& series)
{
    ModelContext& store = gui.store();
    auto* cash = store.insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
    series = store.insert(new FinanceTransaction({ .title = QStringLiteral("Gimnasio"), .totalAmount = 500,
        .date = *Calendar::current().date(2026, 10, 20, 12, 0, 0), .type = TransactionType::expense, .account = cash,
        .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly, .requiresManualConfirmation = true }));
    ASSERT_TRUE(store.save());
    gui.open();
    QQuickItem* bell = gui.waitForItem(QStringLiteral("alertsBellButton"));
    ASSERT_NE(bell, nullptr);
    gui.click(bell);
    gui.click(gui.waitForItem(QStringLiteral("waitingEntry_Gimnasio")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("transactionDetailView")), nullptr);
    GuiDriver::settle(600);
}

// Clicks the detail's action (wheeled into view first) and then the alert's button `choice`.
void chooseDetailAction(GuiDriver& gui, const QString& action, const QString& choice)
{
    const QString name = QStringLiteral("action_") + action;
    ASSERT_NE(gui.waitForItem(name), nullptr);
    QQuickItem* details = gui.waitForItem(QStringLiteral("detailScroller"));
    ASSERT_NE(details, nullptr);
    gui.wheel(GuiDriver::rect(details).center(), -360);
    QQuickItem* button = nullptr;
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        button = gui.item(name);
        return button && testing_support::reachable(gui, button);
    }));
    gui.click(button);
    QQuickItem* option = gui.waitForUncoveredText(choice);
    ASSERT_NE(option, nullptr) << choice.toStdString();
    gui.click(option);
}

// In the detail's date sheet `sheetName`, clicks each day, ending on `last`, and confirms.
void pickInDetailSheet(GuiDriver& gui, const QString& sheetName, QDate last)
{
    ASSERT_NE(gui.waitForItem(sheetName + QStringLiteral("Grid")), nullptr);
    GuiDriver::settle(500);
    const auto calendar = calendarAround(gui, sheetName + QStringLiteral("Grid"));
    const auto chosen = [&] {
        QObject* sheet = gui.object(sheetName);
        return sheet ? dayOf(sheet->property("selectedDay")) : QDate();
    };
    clickEachDay(gui, calendar, chosen, last);
    gui.click(gui.waitForItem(sheetName + QStringLiteral("Confirm")));
}

// The movement editor from the home's "+" over a store with one cash account, with `amount`
// and `title` typed.
void openExpenseEditor(GuiDriver& gui, const QString& amount, const QString& title)
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
    gui.type(amount);
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(title);
}

// A date sheet of the series' detail: the action that leads to it, the alert's button that
// opens it, and its name.
struct DetailSheetRoad {
    QString action;
    QString choice;
    QString sheet;
};

// Opens the series' detail (`series` is set), goes down `road` and clicks each day in the
// sheet, ending on `last`, then confirms.
void pickInSeriesDetail(GuiDriver& gui, FinanceTransaction*& series, const DetailSheetRoad& road, QDate last)
{
    openSeriesDetail(gui, series);
    ASSERT_NE(series, nullptr);
    chooseDetailAction(gui, road.action, road.choice);
    pickInDetailSheet(gui, road.sheet, last);
}

// Once confirmed, the series has one payment of its own, on `day`, and the window printed no
// warning.
void expectOnePaymentOn(GuiDriver& gui, const FinanceTransaction* series, QDate day)
{
    QList<FinanceTransaction*> payments;
    ASSERT_TRUE(GuiDriver::waitFor([&] {
        payments.clear();
        for (FinanceTransaction* t : gui.store().fetch<FinanceTransaction>())
            if (t != series && t->parentTransactionID.get() == series->id.get())
                payments.append(t);
        return !payments.isEmpty();
    }));
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(dayOf(payments.first()->date), day);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Picks `start` as the movement's day in the editor's calendar.
void pickStart(GuiDriver& gui, QDate start)
{
    gui.click(gui.waitForItem(QStringLiteral("dateChip")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dayPickerGrid")), nullptr);
    const auto picker = calendarAround(gui, QStringLiteral("dayPickerGrid"));
    turnToDay(gui, picker, start);
    clickDrawnDay(gui, monthGridIn(picker()), start);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return dayOfProperty(picker, "parts")() == start; }));
}

// Turns "Tiene fecha de finalización" on in the recurrence panel (opened when closed); the
// end's button, or null.
QQuickItem* turnEndOn(GuiDriver& gui)
{
    if (!gui.item(QStringLiteral("recurrenceSubmenu")))
        gui.click(gui.waitForItem(QStringLiteral("recurringChip")));
    EXPECT_NE(gui.waitForItem(QStringLiteral("recurrenceSubmenu")), nullptr);
    GuiDriver::settle(400);
    QQuickItem* hasEnd = gui.waitForUncoveredText(QStringLiteral("Tiene fecha de finalización"));
    EXPECT_NE(hasEnd, nullptr);
    if (!hasEnd)
        return nullptr;
    gui.click(hasEnd);
    QQuickItem* button = gui.waitForItem(QStringLiteral("endDateButton"));
    GuiDriver::settle(300);
    return button;
}

// No problem shows under the form and "Guardar" is on.
void expectSavable(const GuiDriver& gui)
{
    EXPECT_EQ(gui.item(QStringLiteral("errorLabel")), nullptr) << textOf(gui, QStringLiteral("errorLabel")).toStdString();
    QQuickItem* save = gui.item(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->property("enabled").toBool());
}

} // namespace

// In the movement editor's calendar each day clicked is the day chosen ("Hoy" on the 31st,
// "Ayer" on the 30th, 1 January on the 1st), the grid highlights that day, and the movement
// saved is on the last day clicked.
TEST(CalendarsJourney, TheMovementEditorKeepsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    openExpenseEditor(gui, QStringLiteral("100"), QStringLiteral("Café"));
    gui.click(gui.waitForItem(QStringLiteral("dateChip")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dayPickerGrid")), nullptr);
    const auto picker = calendarAround(gui, QStringLiteral("dayPickerGrid"));
    clickEachDay(gui, picker, dayOfProperty(picker, "parts"), QDate(2026, 12, 23));

    // The chip names the day as a person reads it.
    for (const auto& [day, chip] : { std::pair { today, QStringLiteral("Hoy") }, std::pair { today.addDays(-1), QStringLiteral("Ayer") } }) {
        clickDrawnDay(gui, monthGridIn(picker()), day);
        GuiDriver::settle(150);
        EXPECT_EQ(textOf(gui, QStringLiteral("dateChipText")), chip);
    }
    clickDrawnDay(gui, monthGridIn(picker()), QDate(2027, 1, 1));
    GuiDriver::settle(150);
    expectSavedOn<FinanceTransaction>(gui, [](const FinanceTransaction& t) { return std::optional<Date>(t.date); }, QDate(2027, 1, 1));
}

// An objective's deadline is the day clicked in its calendar, 1 January and the 31st included;
// a day before today is drawn faint and not taken.
TEST(CalendarsJourney, TheObjectiveDeadlineIsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    gui.click(gui.waitForItem(QStringLiteral("addObjectiveButton")));
    gui.click(gui.waitForItem(QStringLiteral("nameField")));
    gui.type(QStringLiteral("Viaje"));
    gui.key(Qt::Key_Tab);
    gui.type(QStringLiteral("5000"));
    gui.click(gui.waitForItem(QStringLiteral("deadlineChip")));
    QQuickItem* toggle = gui.waitForItem(QStringLiteral("deadlineToggle"));
    ASSERT_NE(toggle, nullptr);
    if (!toggle->property("checked").toBool())
        gui.click(toggle);
    ASSERT_NE(gui.waitForItem(QStringLiteral("deadlineCalendar")), nullptr);
    GuiDriver::settle(500);
    const auto calendar = [&] { return gui.item(QStringLiteral("deadlineCalendar")); };
    QList<QDate> upcoming;
    for (const QDate& day : clickedDays)
        if (day >= today)
            upcoming.append(day);
    clickEachDay(gui, calendar, dayOfProperty(calendar, "parts"), today, upcoming);
    for (const QDate& past : { today.addDays(-1), QDate(2026, 12, 23) }) {
        clickDrawnDay(gui, monthGridIn(calendar()), past);
        GuiDriver::settle(150);
        EXPECT_EQ(dayOfProperty(calendar, "parts")(), today) << past.toString(Qt::ISODate).toStdString();
    }
    clickDrawnDay(gui, monthGridIn(calendar()), QDate(2027, 1, 1));
    GuiDriver::settle(150);
    EXPECT_EQ(dayOfProperty(calendar, "parts")(), QDate(2027, 1, 1));
    expectSavedOn<FinanceObjective>(gui, [](const FinanceObjective& o) { return o.deadline.get(); }, QDate(2027, 1, 1));
}

// A loan's first payment is on the day clicked in the account editor's month grid.
TEST(CalendarsJourney, TheLoansFirstPaymentIsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuAddAccount"));
    gui.click(gui.waitForItem(QStringLiteral("typeChip")));
    gui.click(gui.waitForItem(QStringLiteral("typeOption_Préstamo")));
    gui.click(gui.waitForItem(QStringLiteral("nameField")));
    gui.type(QStringLiteral("Auto"));
    QQuickItem* button = gui.waitForItem(QStringLiteral("loanStartDateButton"));
    ASSERT_NE(button, nullptr);
    gui.click(button);
    ASSERT_NE(gui.waitForItem(QStringLiteral("loanMonthGrid")), nullptr);
    const auto calendar = calendarAround(gui, QStringLiteral("loanMonthGrid"));
    const auto chosen = [&] {
        QQuickItem* view = calendar();
        QObject* terms = view ? view->property("terms").value<QObject*>() : nullptr;
        return terms ? dayOf(terms->property("loanStartDay")) : QDate();
    };
    clickEachDay(gui, calendar, chosen, QDate(2027, 1, 1));
    gui.click(gui.waitForItem(QStringLiteral("loanDateDone")));
    GuiDriver::settle(500);
    expectSavedOn<FinanceAccount>(gui, [](const FinanceAccount& a) { return a.loanStartDate.get(); }, QDate(2027, 1, 1));
}

// A past payment of a series confirmed on "Personalizar fecha..." is registered on the day
// clicked in the detail's calendar.
TEST(CalendarsJourney, TheRegistrationDayIsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    FinanceTransaction* gym = nullptr;
    pickInSeriesDetail(gui, gym, { QStringLiteral("confirm"), QStringLiteral("Personalizar fecha..."), QStringLiteral("registrationDateSheet") }, QDate(2026, 12, 30));
    ASSERT_NE(gym, nullptr);
    expectOnePaymentOn(gui, gym, QDate(2026, 12, 30));
}

// A series stopped on "Elegir fecha de cancelación..." ends on the day clicked in the detail's
// calendar: its last payment is the day before.
TEST(CalendarsJourney, TheStopDayIsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    FinanceTransaction* gym = nullptr;
    pickInSeriesDetail(gui, gym, { QStringLiteral("stop"), QStringLiteral("Elegir fecha de cancelación..."), QStringLiteral("stopDateSheet") }, QDate(2026, 12, 23));
    ASSERT_NE(gym, nullptr);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gym->endDate.get().has_value(); }));
    EXPECT_EQ(*gym->endDate.get(), Calendar::current().startOfDay(*Calendar::current().date(2026, 12, 23, 12, 0, 0)));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A repetition's end day picked in its own calendar is the last day of the series: the record
// ends at the start of the next day. Each pick closes that calendar; it opens again for the next.
TEST(CalendarsJourney, TheRepetitionsEndDayIsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    openExpenseEditor(gui, QStringLiteral("300"), QStringLiteral("Internet"));
    gui.click(gui.waitForItem(QStringLiteral("recurringChip")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("recurrenceSubmenu")), nullptr);
    QQuickItem* hasEnd = gui.waitForUncoveredText(QStringLiteral("Tiene fecha de finalización"));
    ASSERT_NE(hasEnd, nullptr);
    gui.click(hasEnd);
    const auto popupCalendar = [&]() -> QQuickItem* {
        QObject* popup = gui.openPopup(QStringLiteral("endDatePopup"));
        QQuickItem* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        QQuickItem* grid = monthGridIn(content);
        return grid ? grid->parentItem() : nullptr;
    };
    const QList<QDate> days { QDate(2027, 1, 1), QDate(2026, 12, 31), QDate(2027, 1, 31), QDate(2027, 3, 1) };
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        QQuickItem* button = gui.waitForItem(QStringLiteral("endDateButton"));
        ASSERT_NE(button, nullptr);
        gui.click(button);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return popupCalendar() != nullptr; }));
        GuiDriver::settle(300);
        turnToDay(gui, popupCalendar, day);
        clickDrawnDay(gui, monthGridIn(popupCalendar()), day);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("endDatePopup")) == nullptr; }));
        // Open again, the calendar highlights the day picked.
        gui.click(button);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return popupCalendar() != nullptr; }));
        GuiDriver::settle(300);
        EXPECT_EQ(dayOf(popupCalendar()->property("parts")), day);
        EXPECT_EQ(highlightedDays(monthGridIn(popupCalendar())), QList<QDate> { day });
        // The same day again closes it with nothing changed.
        clickDrawnDay(gui, monthGridIn(popupCalendar()), day);
        ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("endDatePopup")) == nullptr; }));
    }
    expectSavedOn<FinanceTransaction>(gui, [](const FinanceTransaction& t) { return t.endDate.get(); },
        QDate(2027, 3, 2));
}

// The end the switch proposed follows the movement's day: with the panel closed by its "×",
// a start moved past that end moves the end too, no problem shows and "Guardar" stays on.
TEST(CalendarsJourney, TheProposedEndFollowsAStartMovedLater)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    openExpenseEditor(gui, QStringLiteral("300"), QStringLiteral("Internet"));
    QQuickItem* button = turnEndOn(gui);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("1 ene 2027"));
    gui.click(gui.waitForItem(QStringLiteral("recurrenceCloseButton")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("recurrenceSubmenu")) == nullptr; }));

    ASSERT_NO_FATAL_FAILURE(pickStart(gui, QDate(2027, 1, 10)));
    GuiDriver::settle(300);
    expectSavable(gui);
    // The series' last day is the 11th: the record ends at the start of the 12th.
    expectSavedOn<FinanceTransaction>(gui, [](const FinanceTransaction& t) { return t.endDate.get(); }, QDate(2027, 1, 12));
}

// With the movement's start picked ahead of today (2 January), turning the repetition's end on
// proposes the day after the start: the end reads 3 January, no problem shows, "Guardar" stays
// on and the series' last day is the 3rd. The same in the recurring tab's own editor.
TEST(CalendarsJourney, TheRepetitionsEndIsProposedTheDayAfterTheStart)
{
    for (const bool fromRecurringTab : { false, true }) {
        SCOPED_TRACE(fromRecurringTab ? "recurring tab" : "home");
        testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
        GuiDriver gui;
        if (fromRecurringTab) {
            gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
            gui.open();
            ASSERT_NO_FATAL_FAILURE(gui.openRecurringTabEditor());
            gui.type(QStringLiteral("300"));
            gui.click(gui.waitForItem(QStringLiteral("titleField")));
            gui.type(QStringLiteral("Internet"));
        } else {
            openExpenseEditor(gui, QStringLiteral("300"), QStringLiteral("Internet"));
        }
        ASSERT_NO_FATAL_FAILURE(pickStart(gui, QDate(2027, 1, 2)));
        QQuickItem* button = turnEndOn(gui);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("text").toString(), QStringLiteral("3 ene 2027"));
        expectSavable(gui);
        // The record keeps the day after the series' last one.
        expectSavedOn<FinanceTransaction>(gui, [](const FinanceTransaction& t) { return t.endDate.get(); }, QDate(2027, 1, 4));
    }
}

// A contribution is registered on the day clicked in the contributions sheet's calendar.
TEST(CalendarsJourney, AContributionIsOnTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    gui.store().insert(new FinanceObjective(QStringLiteral("Viaje"), 5000));
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton2")));
    gui.click(gui.waitForItem(QStringLiteral("cardTitle")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("contributionPad")), nullptr);
    gui.type(QStringLiteral("250"));
    gui.click(gui.waitForItem(QStringLiteral("entryDateButton")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("contributionCalendar")), nullptr);
    GuiDriver::settle(400);
    const auto calendar = [&] { return gui.item(QStringLiteral("contributionCalendar")); };
    const auto chosen = [&] {
        QQuickItem* card = calendar();
        return card && card->parentItem() ? dayOf(card->parentItem()->property("dateParts")) : QDate();
    };
    clickEachDay(gui, calendar, chosen, QDate(2026, 12, 30));
    gui.click(gui.waitForItem(QStringLiteral("registerButton")));
    const QList<ObjectiveProgressEntry*> saved = savedOnceThere<ObjectiveProgressEntry>(gui);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(dayOf(saved.first()->date), QDate(2026, 12, 30));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// From the home's pending card, "Personalizar fecha..." books the payment on the day clicked in
// the registration calendar, which highlights each day clicked, across the year's end.
TEST(CalendarsJourney, ThePendingCardsCustomDayIsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui;
    ModelContext& store = gui.store();
    auto* cash = store.insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 5000));
    auto* gym = store.insert(new FinanceTransaction({ .title = QStringLiteral("Gimnasio"), .totalAmount = 500,
        .date = *Calendar::current().date(2026, 12, 20, 12, 0, 0), .type = TransactionType::expense, .account = cash,
        .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly, .requiresManualConfirmation = true }));
    ASSERT_TRUE(store.save());
    gui.open();
    QQuickItem* card = gui.waitForItem(QStringLiteral("pendingCard_Gimnasio"));
    ASSERT_NE(card, nullptr);
    GuiDriver::settle(600);
    QQuickItem* action = testing_support::findItem(card, QStringLiteral("pendingAction"));
    ASSERT_TRUE(testing_support::reachable(gui, action));
    gui.click(action);
    QQuickItem* custom = gui.waitForUncoveredText(QStringLiteral("Personalizar fecha..."));
    ASSERT_NE(custom, nullptr);
    gui.click(custom);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("customDateSheet")) != nullptr; }));
    GuiDriver::settle(500);
    const auto sheetContent = [&]() -> QQuickItem* {
        QObject* sheet = gui.openPopup(QStringLiteral("customDateSheet"));
        return sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    };
    // The sheet's day numbers: each day of the month shown once, in order.
    const auto dayNumber = [&](int day) -> QQuickItem* {
        for (QQuickItem* item : GuiDriver::drawnInside(sheetContent()))
            if (item->property("text").toString() == QString::number(day) && testing_support::shownOnScreen(item)
                && item->parentItem() && item->parentItem()->property("modelData").isValid())
                return item;
        return nullptr;
    };
    QObject* actions = nullptr;
    for (QObject* o = gui.openPopup(QStringLiteral("customDateSheet")); o && !actions; o = o->parent())
        if (o->property("actions").isValid())
            actions = o->property("actions").value<QObject*>();
    ASSERT_NE(actions, nullptr);
    const auto chosen = [&] {
        return dayOf(Date::fromMSecsSinceEpoch(actions->property("customConfirmationDate").toDateTime().toMSecsSinceEpoch()));
    };
    struct Step {
        const char* turn; // the month arrow clicked first, if any
        QDate day;
    };
    const Step steps[] = { { nullptr, QDate(2026, 12, 23) }, { nullptr, QDate(2026, 12, 31) }, { "nextMonth", QDate(2027, 1, 1) },
        { nullptr, QDate(2027, 1, 2) }, { "previousMonth", QDate(2026, 12, 30) } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.day.toString(Qt::ISODate).toStdString());
        if (step.turn) {
            QQuickItem* arrow = testing_support::findItem(sheetContent(), QString::fromLatin1(step.turn));
            ASSERT_NE(arrow, nullptr);
            gui.click(arrow);
            GuiDriver::settle(200);
        }
        QQuickItem* number = dayNumber(step.day.day());
        ASSERT_NE(number, nullptr);
        ASSERT_TRUE(testing_support::reachable(gui, number));
        gui.click(number);
        GuiDriver::settle(150);
        EXPECT_EQ(chosen(), step.day);
        ASSERT_NE(dayNumber(step.day.day()), nullptr);
        EXPECT_TRUE(dayNumber(step.day.day())->parentItem()->property("modelData").toMap().value(QStringLiteral("selected")).toBool());
    }
    gui.click(testing_support::findItem(sheetContent(), QStringLiteral("customDateConfirm")));
    expectOnePaymentOn(gui, gym, QDate(2026, 12, 30));
}

// The movement a template of the onboarding opens is saved on the day clicked in its calendar.
TEST(CalendarsJourney, AnOnboardingTemplateKeepsTheDayClicked)
{
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(lastDayOfYearNoon));
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    onboarding_journey::tap(gui, QStringLiteral("takeControlButton"));
    onboarding_journey::tap(gui, QStringLiteral("startChoiceContinue"));
    onboarding_journey::tap(gui, QStringLiteral("accountChip0"));
    GuiDriver::settle(500);
    onboarding_journey::tap(gui, QStringLiteral("saveButton"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.store().fetch<FinanceAccount>().size() == 1; }));
    GuiDriver::settle(500);
    onboarding_journey::tap(gui, QStringLiteral("accountsContinue"));
    onboarding_journey::tap(gui, QStringLiteral("budgetsContinue"));
    onboarding_journey::tap(gui, QStringLiteral("objectivesContinue"));
    QQuickItem* page = gui.waitForItem(QStringLiteral("recurringPage"));
    ASSERT_NE(page, nullptr);
    QObject* view = page->property("item").value<QObject*>();
    auto* recurring = view ? view->property("viewModel").value<OnboardingStep5RecurringViewModel*>() : nullptr;
    ASSERT_NE(recurring, nullptr);
    onboarding_journey::tap(gui, QStringLiteral("templateChip7"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return recurring->movementEditor() != nullptr; }));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    gui.type(QStringLiteral("149"));
    onboarding_journey::tap(gui, QStringLiteral("dateChip"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("dayPickerGrid")), nullptr);
    const auto picker = calendarAround(gui, QStringLiteral("dayPickerGrid"));
    clickEachDay(gui, picker, dayOfProperty(picker, "parts"), QDate(2027, 1, 1));
    onboarding_journey::tap(gui, QStringLiteral("saveButton"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return recurring->hasCommitments() && recurring->movementEditor() == nullptr; }));
    const QList<FinanceTransaction*> movements = gui.store().fetch<FinanceTransaction>();
    ASSERT_EQ(movements.size(), 1);
    EXPECT_EQ(dayOf(movements.first()->date), QDate(2027, 1, 1));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

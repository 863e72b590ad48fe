#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QDate>
#include <QFont>
#include <QQuickItem>
#include <QVariant>

#include "Platform/Calendar.h"
#include "Support/GuiDriver.h"
#include "Support/MonthGridCells.h"

// Clicking the day numbers a calendar draws, as a person does, and reading back the day it
// chose: what the journeys through the app's calendars share.
namespace drawn_days {

using testing_support::drawnDays;
using testing_support::DrawnDays;
using testing_support::GuiDriver;

// The day a stored date falls on in the app's calendar.
inline QDate dayOf(Date date)
{
    const DateComponents parts = Calendar::current().components(date);
    return QDate(parts.year.value_or(0), parts.month.value_or(0), parts.day.value_or(0));
}

inline QDate dayOf(const QVariant& parts)
{
    const QVariantMap map = parts.toMap();
    return QDate(map.value(QStringLiteral("year")).toInt(), map.value(QStringLiteral("month")).toInt(),
        map.value(QStringLiteral("day")).toInt());
}

// The month grid drawn inside `calendar` (the calendar itself when it is one).
inline QQuickItem* monthGridIn(QQuickItem* calendar)
{
    if (!calendar)
        return nullptr;
    if (calendar->inherits("QQuickMonthGrid"))
        return calendar;
    for (QQuickItem* item : GuiDriver::drawnInside(calendar))
        if (item->inherits("QQuickMonthGrid") && testing_support::shownOnScreen(item))
            return item;
    return nullptr;
}

// Clicks the day number drawn for `day` in the grid: a day of the month shown or of the weeks
// before and after it the grid also draws.
inline void clickDrawnDay(GuiDriver& gui, QQuickItem* grid, QDate day)
{
    ASSERT_NE(grid, nullptr);
    const DrawnDays drawn = drawnDays(grid);
    ASSERT_TRUE(drawn.first.isValid());
    const qint64 at = drawn.first.daysTo(day);
    ASSERT_TRUE(at >= 0 && at < drawn.cells.size()) << day.toString(Qt::ISODate).toStdString() << " is not drawn";
    QQuickItem* cell = drawn.cells[at];
    ASSERT_EQ(cell->property("text").toString(), QString::number(day.day()));
    // A person clicks the number where it is drawn, inside the window.
    ASSERT_TRUE(testing_support::insideWindow(cell)) << day.toString(Qt::ISODate).toStdString();
    QQuickItem* under = gui.topmostAt(GuiDriver::rect(cell).center());
    ASSERT_TRUE(under && testing_support::isWithin(under, grid))
        << day.toString(Qt::ISODate).toStdString() << " is covered by " << (under ? under->metaObject()->className() : "nothing");
    gui.click(cell);
}

// The days the grid draws as the chosen one (bold, or on the account's colour).
inline QList<QDate> highlightedDays(const QQuickItem* grid)
{
    QList<QDate> out;
    const DrawnDays drawn = drawnDays(grid);
    for (qsizetype i = 0; i < drawn.cells.size(); ++i) {
        const QQuickItem* cell = drawn.cells[i];
        if (cell->property("font").value<QFont>().bold() || cell->property("picked").toBool())
            out.append(drawn.first.addDays(i));
    }
    return out;
}

// Turns the calendar with its arrows until its grid draws `day`.
inline void turnToDay(GuiDriver& gui, const std::function<QQuickItem*()>& calendar, QDate day)
{
    for (int turns = 0; turns < 24; ++turns) {
        QQuickItem* grid = monthGridIn(calendar());
        ASSERT_NE(grid, nullptr);
        const qint64 at = drawnDays(grid).first.daysTo(day);
        if (at >= 0 && at < drawnDays(grid).cells.size())
            return;
        const QString arrow = at < 0 ? QStringLiteral("‹") : QStringLiteral("›");
        QQuickItem* button = nullptr;
        for (QQuickItem* item : GuiDriver::drawnInside(calendar()))
            if (item->property("text").toString() == arrow && testing_support::shownOnScreen(item))
                button = item;
        ASSERT_NE(button, nullptr) << "no arrow " << arrow.toStdString();
        gui.click(button);
        GuiDriver::settle(150);
    }
    FAIL() << "the calendar never showed " << day.toString(Qt::ISODate).toStdString();
}

// Turns the wheel over the scrolling view `scroll` half a notch at a time, towards the item
// `target` gives, until it lies whole in the window and a click at its centre reaches it.
inline void wheelIntoView(GuiDriver& gui, const QString& scroll, const std::function<QQuickItem*()>& target)
{
    const auto inView = [&] {
        QQuickItem* item = target();
        if (!item)
            return false;
        // A day's cell takes no click itself: its grid does.
        const QQuickItem* taker = item;
        for (const QQuickItem* it = item; it; it = it->parentItem())
            if (it->inherits("QQuickMonthGrid")) {
                taker = it;
                break;
            }
        QQuickItem* under = gui.topmostAt(GuiDriver::rect(item).center());
        return testing_support::insideWindow(item) && under && testing_support::isWithin(under, taker);
    };
    // The view may still be moving from the last turn: it is looked at once it rests.
    const auto rest = [&](QQuickItem* view) {
        for (int wait = 0; wait < 30; ++wait) {
            const double at = view->property("contentY").toDouble();
            GuiDriver::settle(100);
            if (view->property("contentY").toDouble() == at)
                return;
        }
    };
    for (int turn = 0; turn < 60; ++turn) {
        QQuickItem* view = gui.waitForItem(scroll);
        ASSERT_NE(view, nullptr);
        rest(view);
        if (inView())
            return;
        QQuickItem* item = target();
        ASSERT_NE(item, nullptr);
        // Wheel down brings what lies below into view; up what lies above.
        const bool below = GuiDriver::rect(item).center().y() > GuiDriver::rect(view).center().y();
        gui.wheel(GuiDriver::rect(view).center(), below ? -60 : 60, 60);
    }
    FAIL() << "the wheel never brought it into view";
}

// In a form that scrolls (`scroll`), opens the calendar `picker` gives with its button, turns it
// to `day` and clicks that day, wheeling each into view first; waits for the calendar to close.
inline void pickInScrolledForm(GuiDriver& gui, const QString& scroll, const std::function<QQuickItem*()>& button,
    const std::function<QQuickItem*()>& picker, QDate day)
{
    const auto open = [&] {
        QQuickItem* calendar = picker();
        return calendar && testing_support::shownOnScreen(calendar);
    };
    wheelIntoView(gui, scroll, button);
    gui.click(button());
    ASSERT_TRUE(GuiDriver::waitFor(open));
    GuiDriver::settle(300);
    wheelIntoView(gui, scroll, [&] { return monthGridIn(picker()); });
    turnToDay(gui, picker, day);
    wheelIntoView(gui, scroll, [&] { return testing_support::cellOf(monthGridIn(picker()), day); });
    clickDrawnDay(gui, monthGridIn(picker()), day);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !open(); }));
}

} // namespace drawn_days

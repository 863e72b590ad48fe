#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "Support/QmlTesting.h"

using testing_support::loadQml;

namespace {

struct Day {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;
    bool operator==(const Day&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Day& d)
{
    return out << d.year << '-' << d.month << '-' << d.day;
}

// The day a delegate draws, from the grid's own model (month 0-11 there).
Day drawnDay(const QQuickItem* delegate)
{
    const auto* model = delegate->property("model").value<QObject*>();
    if (!model)
        return {};
    return { model->property("year").toInt(), model->property("month").toInt() + 1, model->property("day").toInt() };
}

} // namespace

// Every day a calendar draws, clicked, is the day reported, in whatever zone the process runs:
// the days of the month, those of the weeks before and after it, 1 January and the 31st. A day
// of the weeks before or after turns the grid to its month.
TEST(CalendarMonthGrid, EveryDrawnDayClickedIsTheDayPicked)
{
    struct Case {
        int year;
        int month; // 1-12
    };
    const Case months[] = { { 2026, 12 }, { 2027, 1 }, { 2027, 2 }, { 2024, 2 }, { 2026, 3 }, { 2026, 10 } };
    for (const Case& shown : months) {
        SCOPED_TRACE(testing::Message() << shown.year << '-' << shown.month);
        auto loaded = loadQml(QStringLiteral("Components/CalendarMonthGrid.qml"), {},
            { { "year", shown.year }, { "month", shown.month - 1 } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* grid = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(grid, nullptr);
        QQuickWindow window;
        ASSERT_TRUE(testing_support::showAndCapture(window, grid, QStringLiteral("calendar-month-grid"), QSizeF(390, 320)));
        auto* days = grid->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(days, nullptr);
        QList<QQuickItem*> delegates;
        for (QQuickItem* cell : days->childItems())
            if (!cell->inherits("QQuickRepeater"))
                delegates.append(cell);
        ASSERT_EQ(delegates.size(), 42);
        QSignalSpy picked(grid, SIGNAL(dayPicked(int, int, int)));
        bool sawFirstOfMonth = false;
        bool sawNextMonth = false;
        for (QQuickItem* delegate : delegates) {
            const Day drawn = drawnDay(delegate);
            ASSERT_NE(drawn.year, 0);
            ASSERT_EQ(delegate->property("text").toString(), QString::number(drawn.day));
            sawFirstOfMonth = sawFirstOfMonth || (drawn.month == shown.month && drawn.day == 1);
            sawNextMonth = sawNextMonth || drawn.month != shown.month;
            picked.clear();
            QTest::mouseClick(&window, Qt::LeftButton, {},
                delegate->mapToScene(QPointF(delegate->width() / 2, delegate->height() / 2)).toPoint());
            ASSERT_EQ(picked.size(), 1) << drawn;
            const QList<QVariant> args = picked.takeFirst();
            EXPECT_EQ((Day { args[0].toInt(), args[1].toInt(), args[2].toInt() }), drawn);
            // The grid shows the picked day's month: a grey day of the month before or after turns it.
            EXPECT_EQ((Day { grid->property("year").toInt(), grid->property("month").toInt() + 1, 1 }), (Day { drawn.year, drawn.month, 1 }))
                << drawn;
            grid->setProperty("year", shown.year);
            grid->setProperty("month", shown.month - 1);
        }
        EXPECT_TRUE(sawFirstOfMonth);
        EXPECT_TRUE(sawNextMonth);
    }
}

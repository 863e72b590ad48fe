#pragma once

#include <QDate>
#include <QList>
#include <QQuickItem>

namespace testing_support {

// The grid's day cells in the order drawn (six weeks around the month shown) and the day of
// the first one.
struct DrawnDays {
    QList<QQuickItem*> cells;
    QDate first;
};

inline DrawnDays drawnDays(const QQuickItem* grid)
{
    DrawnDays out;
    auto* content = grid->property("contentItem").value<QQuickItem*>();
    if (!content)
        return out;
    // The day cells, without the repeater that makes them.
    for (QQuickItem* cell : content->childItems())
        if (!cell->inherits("QQuickRepeater"))
            out.cells.append(cell);
    const QDate firstOfMonth(grid->property("year").toInt(), grid->property("month").toInt() + 1, 1);
    // The weeks drawn before the month end with its first day's week: the first "1" is the 1st.
    for (qsizetype i = 0; i < out.cells.size(); ++i)
        if (out.cells[i]->property("text").toString() == QLatin1String("1")) {
            out.first = firstOfMonth.addDays(-i);
            break;
        }
    return out;
}

// The cell drawn for `day`, or null when the grid does not draw it.
inline QQuickItem* cellOf(const QQuickItem* grid, QDate day)
{
    if (!grid)
        return nullptr;
    const DrawnDays drawn = drawnDays(grid);
    const qint64 at = drawn.first.isValid() ? drawn.first.daysTo(day) : -1;
    return at >= 0 && at < drawn.cells.size() ? drawn.cells[at] : nullptr;
}

} // namespace testing_support

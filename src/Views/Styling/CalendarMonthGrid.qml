import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// The month of days every calendar of the app shows, laid out in the app language's calendar
// (first day of the week). A click reports its day through `dayPicked` (month 1-12); a day of
// the month before or after, drawn around the month, also turns the grid to its month. The grid
// hands a clicked day as a script date at UTC midnight, so its day is read with the UTC
// getters: the local ones give the day before west of UTC. The month shown is the grid's own
// (`year`, `month` 0-11): a calendar seeds it and turns it with turn() and show().
MonthGrid {
    id: grid
    signal dayPicked(int year, int month, int day)

    // Shows the month `months` after the one shown (before it when negative).
    function turn(months) {
        const index = grid.year * 12 + grid.month + months
        grid.show(Math.floor(index / 12), index - Math.floor(index / 12) * 12 + 1)
    }
    // Shows `month` (1-12) of `year`.
    function show(year, month) {
        grid.year = year
        grid.month = month - 1
    }

    onClicked: date => {
        const year = date.getUTCFullYear()
        const month = date.getUTCMonth() + 1
        if (year !== grid.year || month !== grid.month + 1)
            grid.show(year, month)
        grid.dayPicked(year, month, date.getUTCDate())
    }

    Binding {
        target: grid
        property: "locale"
        value: Qt.locale(LocalizationManager.qtLocaleName)
    }
}

import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// The month of days every calendar of the app shows, laid out in the app language's calendar
// (first day of the week). A click reports its day through `dayPicked` (month 1-12). The grid
// hands a clicked day as a script date at UTC midnight, so its day is read with the UTC
// getters: the local ones give the day before west of UTC.
MonthGrid {
    id: grid
    signal dayPicked(int year, int month, int day)

    onClicked: date => grid.dayPicked(date.getUTCFullYear(), date.getUTCMonth() + 1, date.getUTCDate())

    Binding {
        target: grid
        property: "locale"
        value: Qt.locale(LocalizationManager.qtLocaleName)
    }
}

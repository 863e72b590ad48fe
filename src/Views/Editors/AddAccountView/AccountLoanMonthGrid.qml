import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// qmllint disable unqualified
// (Delegates reach the root id through their context.)

// The first payment's day: a month of days with the month's title and arrows.
ColumnLayout {
    id: root
    // The editor's terms: the first payment's day and the month titles.
    property var terms: null
    property color accountColor: Styling.positiveColor

    RowLayout {
        Layout.fillWidth: true
        Label {
            objectName: "loanMonthTitle"
            Layout.fillWidth: true
            text: root.terms ? root.terms.monthTitle(grid.year, grid.month + 1) : ""
            font.bold: true
        }
        GlassNavButton {
            text: "‹"
            onClicked: grid.turn(-1)
        }
        GlassNavButton {
            text: "›"
            onClicked: grid.turn(1)
        }
    }
    DayOfWeekRow {
        id: weekdays
        Layout.fillWidth: true
    }
    CalendarMonthGrid {
        id: grid
        objectName: "loanMonthGrid"
        Layout.fillWidth: true
        Layout.fillHeight: true
        // Opens on the first payment's month; the arrows turn it.
        year: root.terms ? root.terms.loanStartDay.year : 2001
        month: root.terms ? root.terms.loanStartDay.month - 1 : 0
        delegate: Label {
            id: dayLabel
            required property var model
            readonly property bool picked: root.terms !== null && model.year === root.terms.loanStartDay.year
                && model.month + 1 === root.terms.loanStartDay.month && model.day === root.terms.loanStartDay.day
            text: model.day
            opacity: model.month === grid.month ? 1 : 0.3
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: picked ? "white" : palette.text
            background: Rectangle {
                visible: dayLabel.picked
                radius: height / 2
                color: root.accountColor
            }
        }
        onDayPicked: (year, month, day) => root.terms.pickLoanStartDay(year, month, day)
    }
    // The app language's calendar (weekday names, first day of the week).
    Binding {
        target: weekdays
        property: "locale"
        value: Qt.locale(LocalizationManager.qtLocaleName)
    }
}

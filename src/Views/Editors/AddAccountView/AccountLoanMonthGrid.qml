import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors

// qmllint disable unqualified
// (The day delegates reach the root id through their context: the month grid hands its cells
// their day as context properties, which a bound component refuses.)

// The first payment's day: a month of days with the month's title and arrows.
ColumnLayout {
    id: root
    // The editor's terms: the first payment's day and the month titles; null while the sheet
    // closing lets go of the editor.
    required property AccountTermsController terms
    property color accountColor: Styling.positiveColor
    // { year, month (1-12), day } of the first payment.
    readonly property var firstPayment: terms ? terms.loanStartDay : ({ "year": 2001, "month": 1, "day": 1 })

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
        year: root.firstPayment.year
        month: root.firstPayment.month - 1
        delegate: Label {
            id: dayLabel
            required property var model
            readonly property bool picked: root.terms !== null && dayLabel.model.year === root.firstPayment.year
                && dayLabel.model.month + 1 === root.firstPayment.month && dayLabel.model.day === root.firstPayment.day
            text: dayLabel.model.day
            opacity: dayLabel.model.month === grid.month ? 1 : 0.3
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: dayLabel.picked ? "white" : dayLabel.palette.text
            background: Rectangle {
                visible: dayLabel.picked
                radius: height / 2
                color: root.accountColor
            }
        }
        onDayPicked: (year, month, day) => { if (root.terms) root.terms.pickLoanStartDay(year, month, day) }
    }
    // The app language's calendar (weekday names, first day of the week).
    Binding {
        target: weekdays
        property: "locale"
        value: Qt.locale(LocalizationManager.qtLocaleName)
    }
}

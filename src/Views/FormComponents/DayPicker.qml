import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// qmllint disable unqualified
// (The day delegates reach the root id through their context.)
// A month calendar standing in for the platform's date picker: `parts` is the chosen day
// ({year, month, day}); a tap reports the day through `picked`. It opens on the chosen day's
// month; the arrows, each notch of the mouse wheel and the Up and Down keys show the month
// before or after; a frame shows that the calendar has the keyboard.
ColumnLayout {
    id: picker
    property var parts: ({ year: 2001, month: 1, day: 1 })
    property color tint: Styling.themeAccent(Styling.themeColorHex, Styling.darkAppearance)
    property color textColor: Styling.foregroundColor
    signal picked(int year, int month, int day)
    spacing: 4
    activeFocusOnTab: true

    Keys.onUpPressed: event => { event.accepted = true; grid.turn(-1) }
    Keys.onDownPressed: event => { event.accepted = true; grid.turn(1) }
    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: grid.title
            font.bold: true
            color: picker.textColor
        }
        GlassNavButton {
            text: "‹"
            color: picker.textColor
            onClicked: grid.turn(-1)
        }
        GlassNavButton {
            text: "›"
            color: picker.textColor
            onClicked: grid.turn(1)
        }
    }
    DayOfWeekRow {
        id: weekdays
        Layout.fillWidth: true
    }
    CalendarMonthGrid {
        id: grid
        objectName: "dayPickerGrid"
        Layout.fillWidth: true
        month: picker.parts.month - 1
        year: picker.parts.year
        delegate: Label {
            required property var model
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            opacity: model.month === grid.month ? 1 : 0.3
            text: model.day
            font.bold: model.day === picker.parts.day && model.month + 1 === picker.parts.month && model.year === picker.parts.year
            color: font.bold ? picker.tint : picker.textColor
        }
        onDayPicked: (year, month, day) => picker.picked(year, month, day)
        background: FocusFrame {
            visible: picker.activeFocus
            tint: picker.tint
        }
        WheelSteps {
            target: picker
            onStepped: steps => grid.turn(steps)
        }
    }
    // The app language's calendar (month title, weekday names, first day of the week).
    Binding {
        target: weekdays
        property: "locale"
        value: Qt.locale(LocalizationManager.qtLocaleName)
    }
}

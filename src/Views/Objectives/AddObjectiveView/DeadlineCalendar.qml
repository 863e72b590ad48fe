import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// A month with its days around a chosen day ({year, month (1-12), day}); a tapped day that
// `choosable` takes (month 1-12) is reported through dayPicked, the others are drawn faint.
Column {
    id: root
    property var parts: ({ year: 2026, month: 1, day: 1 })
    property color accent: Styling.defaultThemeColor
    property color textColor: "black"
    property var choosable: (year, month, day) => true
    signal dayPicked(int year, int month, int day)

    // The app language's locale, for the month's name and the grid's week layout.
    readonly property var calendarLocale: Qt.locale(LocalizationManager.qtLocaleName)

    spacing: 6

    Item {
        width: parent.width
        height: 28
        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.calendarLocale.standaloneMonthName(grid.month, Locale.LongFormat) + " " + grid.year
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: root.textColor
        }
        Row {
            anchors.right: parent.right
            spacing: 16
            Text {
                objectName: "previousDeadlineMonth"
                text: "‹"
                font.pixelSize: 22
                color: root.accent
                // Takes the press: the form's background under it would close the calendar.
                MouseArea {
                    anchors.fill: parent
                    onClicked: grid.turn(-1)
                }
            }
            Text {
                objectName: "nextDeadlineMonth"
                text: "›"
                font.pixelSize: 22
                color: root.accent
                MouseArea {
                    anchors.fill: parent
                    onClicked: grid.turn(1)
                }
            }
        }
    }

    CalendarMonthGrid {
        id: grid
        width: parent.width
        // Opens on the chosen day's month; the arrows turn it.
        month: root.parts.month - 1
        year: root.parts.year
        delegate: Text {
            required property var model
            readonly property bool isSelected: model.year === root.parts.year && model.month + 1 === root.parts.month && model.day === root.parts.day
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            readonly property bool isChoosable: root.choosable(model.year, model.month + 1, model.day) // qmllint disable unqualified
            opacity: !isChoosable ? 0.15 : model.month === grid.month ? 1 : 0.3
            text: model.day
            font.bold: isSelected
            // The month grid cannot take bound delegates; the day reads the calendar's colours.
            color: isSelected ? root.accent : root.textColor // qmllint disable unqualified
        }
        onDayPicked: (year, month, day) => {
            if (root.choosable(year, month + 1, day))
                root.dayPicked(year, month, day)
        }
    }
}

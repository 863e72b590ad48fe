import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.TransactionDetail

// A date-only picker sheet at the medium detent: a month calendar tinted with the theme,
// "Cancelar" and a confirming button. Whether it shows, the day shown and the picking go
// through its picker; "Cancelar" lowers the picker's flag.
Popup {
    id: sheet
    property TransactionDetailDatePicker picker: null
    property string title
    property string confirmText
    // { year, month (1-12), day }
    readonly property var selectedDay: picker ? picker.selectedDay : ({ "year": 2001, "month": 1, "day": 1 })
    property string themeColor: "#34C759"
    property bool dark: Styling.darkAppearance
    readonly property bool shown: picker !== null && picker.showing
    signal confirmed()

    function cancel() {
        if (picker)
            picker.showing = false
    }

    modal: true
    visible: shown
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 390
    height: parent ? Math.min(parent.height, Math.max(420, parent.height / 2)) : 420
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: grid.show(selectedDay.year, selectedDay.month)
    onClosed: if (shown) cancel()
    background: Rectangle {
        color: sheet.dark ? Styling.primaryTextColor : "white"
        radius: 16
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            GlassNavButton {
                objectName: sheet.objectName + "Cancel"
                text: LocalizationManager.loc("Cancelar")
                onClicked: sheet.cancel()
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: sheet.title
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.bold: true
                color: sheet.dark ? "white" : Styling.primaryTextColor
            }
            GlassNavButton {
                objectName: sheet.objectName + "Confirm"
                text: sheet.confirmText
                onClicked: sheet.confirmed()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: sheet.picker ? sheet.picker.monthTitle(grid.year, grid.month + 1) : ""
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: sheet.dark ? "white" : Styling.primaryTextColor
            }
            GlassNavButton {
                text: "‹"
                color: sheet.dark ? "white" : Styling.primaryTextColor
                onClicked: grid.turn(-1)
            }
            GlassNavButton {
                text: "›"
                color: sheet.dark ? "white" : Styling.primaryTextColor
                onClicked: grid.turn(1)
            }
        }

        CalendarMonthGrid {
            id: grid
            objectName: sheet.objectName + "Grid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            month: sheet.selectedDay.month - 1
            year: sheet.selectedDay.year
            // The grid hands each day through its context (model.day, model.month, model.year).
            // qmllint disable unqualified
            delegate: Text {
                readonly property bool isSelected: model.year === sheet.selectedDay.year
                    && model.month + 1 === sheet.selectedDay.month && model.day === sheet.selectedDay.day
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: model.month === grid.month ? 1 : 0.3
                text: model.day
                font.pixelSize: 16
                font.bold: isSelected
                color: isSelected ? sheet.themeColor : (sheet.dark ? "white" : Styling.primaryTextColor)
            }
            // qmllint enable unqualified
            onDayPicked: (year, month, day) => {
                if (sheet.picker)
                    sheet.picker.pickDay(year, month, day)
            }
        }
    }
}

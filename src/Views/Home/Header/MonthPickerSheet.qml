import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Home

// The month picker: a short sheet with "Hoy", the title and "Aceptar" over a month wheel and a
// year wheel. It works on the screen's working copy of the period, filled each time it comes
// up; only its two buttons write the period. One owner serves the period row and the sticky
// header, shown while the picker is asked for under commitments. Presented as every sheet is:
// the whole window dims under it, and a tap there, a swipe down or Esc closes it unchanged.
// Its content is a component the sheet presenter loads, so it cannot be bound to this file
// (pragma ComponentBehavior: Bound); it reaches this file's ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "monthPickerSheet"
    property DashboardPeriodController period: null
    property bool dark: Styling.darkAppearance
    readonly property bool presented: period !== null && period.pickerPresented
    readonly property real windowWidth: width > 0 ? width : 390
    readonly property real windowHeight: height > 0 ? height : 844
    readonly property real detentHeight: period ? period.sheetDetentHeight(windowWidth, windowHeight) : 300
    readonly property color sheetTextColor: dark ? "white" : "black"

    onPresentedChanged: if (presented) period.pickerAppeared()
    Component.onCompleted: if (presented) period.pickerAppeared()

    SheetPresenter {
        id: presenter
        objectName: "homeMonthPickerPresenter"
        anchors.fill: parent
        presented: root.presented
        detents: ["height:" + root.detentHeight]
        surfaceStyle: "plain"
        onCloseRequested: root.period.dismissed()
        contentComponent: Component {
            Item {
                id: surface
                objectName: "monthPickerSurface"
                width: presenter.areaWidth
                height: presenter.sheetHeight - 14

                Item {
                    id: headerRow
                    objectName: "monthPickerHeader"
                    x: root.period ? root.period.sheetHorizontalPadding(root.windowWidth, root.windowHeight) : 16
                    y: Math.max(0, (root.period ? root.period.sheetTopPadding(root.windowWidth, root.windowHeight) : 16) - 14)
                    width: surface.width - 2 * x
                    height: Math.max(today.implicitHeight, accept.implicitHeight)

                    GlassNavButton {
                        id: today
                        objectName: "monthPickerToday"
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        text: LocalizationManager.loc("Hoy")
                        color: root.sheetTextColor
                        onClicked: root.period.today()
                    }
                    // Centred while it fits there, else in the room between the two buttons,
                    // shrinking a little before it elides.
                    BarTitle {
                        objectName: "monthPickerTitle"
                        roomLeft: today.width + 8
                        roomRight: accept.x - 8
                        text: LocalizationManager.loc("Seleccionar Fechas")
                        color: root.sheetTextColor
                    }
                    GlassNavButton {
                        id: accept
                        objectName: "monthPickerAccept"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        isProminent: true
                        text: LocalizationManager.loc("Aceptar")
                        color: root.sheetTextColor
                        onClicked: root.period.accept()
                    }
                }

                Row {
                    objectName: "monthPickerWheels"
                    x: 16
                    y: headerRow.y + headerRow.height + 8
                    width: surface.width - 32
                    height: surface.height - y - 16

                    WheelPicker {
                        id: monthWheel
                        objectName: "monthWheel"
                        Accessible.name: LocalizationManager.loc("Mes")
                        width: parent.width / 2
                        height: parent.height
                        visibleItemCount: 5
                        model: root.period ? root.period.monthNames : []
                        currentIndex: root.period ? root.period.tempMonthNumber - 1 : 0
                        onPicked: index => { if (root.period) root.period.chooseMonth(index + 1) }
                        delegate: Text {
                            required property var modelData
                            required property int index
                            text: modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 20
                            color: root.sheetTextColor
                            // The wheel's attached properties only once the delegate sits in the wheel's view
                            // (a delegate still being set up or recycled has no parent yet).
                            opacity: parent !== null ? 1.0 - Math.abs(Tumbler.displacement) / (monthWheel.visibleItemCount / 2) : 0
                        }
                    }
                    WheelPicker {
                        id: yearWheel
                        objectName: "yearWheel"
                        Accessible.name: LocalizationManager.loc("Año")
                        width: parent.width / 2
                        height: parent.height
                        visibleItemCount: 5
                        model: root.period ? root.period.yearRows : []
                        currentIndex: root.period ? root.period.tempYearIndex : 0
                        onPicked: index => { if (root.period && index >= 0) root.period.chooseYear(root.period.yearRows[index]) }
                        delegate: Text {
                            required property var modelData
                            required property int index
                            text: String(modelData)
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 20
                            color: root.sheetTextColor
                            opacity: parent !== null ? 1.0 - Math.abs(Tumbler.displacement) / (yearWheel.visibleItemCount / 2) : 0
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.AccountDetail

// The month picker: "Hoy", "Seleccionar Mes" and "Aceptar" over day, month and year wheels.
// Turning a wheel moves the screen's month at once (to the start of the chosen month); "Hoy"
// goes to the current month and closes, "Aceptar" only closes, and so do a swipe down, a tap
// on the dimmed window and Esc. Presented as every sheet is: the whole window dims under it.
Item {
    id: root
    objectName: "accountMonthPicker"
    property AccountDetailViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property AccountMonthPickerModel wheels: viewModel ? viewModel.monthPicker : null
    readonly property bool presented: viewModel !== null && viewModel.showingMonthPicker
    readonly property color sheetTextColor: dark ? "white" : "black"
    readonly property real windowWidth: width > 0 ? width : 390
    readonly property real windowHeight: height > 0 ? height : 844

    component Wheel: WheelPicker {
        id: wheel
        property var labels: []
        property int wantedIndex: 0
        width: parent ? parent.width / 3 : 100
        height: parent ? parent.height : 160
        visibleItemCount: 5
        model: labels
        currentIndex: wantedIndex
        onWantedIndexChanged: if (currentIndex !== wantedIndex) currentIndex = wantedIndex
        delegate: Component {
            Text {
                required property var modelData
                required property int index
                text: String(modelData)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                width: wheel.width
                font.pixelSize: 20
                // A long month name shrinks to its column rather than being cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 13
                color: root.sheetTextColor
                // The wheel's attached properties only once the row sits in the wheel's view.
                readonly property real displacement: parent !== null ? Tumbler.displacement : 0
                opacity: 1.0 - Math.abs(displacement) / (wheel.visibleItemCount / 2)
            }
        }
    }

    SheetPresenter {
        id: presenter
        objectName: "accountMonthPickerPresenter"
        anchors.fill: parent
        presented: root.presented
        detents: ["height:" + (root.viewModel ? root.viewModel.monthPickerHeight(root.windowWidth, root.windowHeight) : 300)]
        surfaceStyle: "plain"
        onCloseRequested: root.viewModel.closeMonthPicker()
        contentComponent: Component {
            Item {
                id: content
                objectName: "accountMonthPickerSurface"
                width: presenter.areaWidth
                height: presenter.sheetHeight - 14

                Item {
                    id: headerRow
                    x: Styling.sheetHorizontalPadding(root.windowWidth, root.windowHeight)
                    y: Math.max(0, Styling.sheetTopPadding(root.windowWidth, root.windowHeight) - 14)
                    width: content.width - 2 * x
                    height: Math.max(today.implicitHeight, accept.implicitHeight)
                    GlassNavButton {
                        id: today
                        objectName: "accountMonthToday"
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        text: LocalizationManager.loc("Hoy")
                        color: root.sheetTextColor
                        onClicked: root.viewModel.pickToday()
                    }
                    // Centred while it fits there, else in the room between the two buttons,
                    // shrinking a little before it elides.
                    BarTitle {
                        objectName: "accountMonthTitle"
                        roomLeft: today.width + 8
                        roomRight: accept.x - 8
                        text: LocalizationManager.loc("Seleccionar Mes")
                        color: root.sheetTextColor
                    }
                    GlassNavButton {
                        id: accept
                        objectName: "accountMonthAccept"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        isProminent: true
                        text: LocalizationManager.loc("Aceptar")
                        color: root.sheetTextColor
                        onClicked: root.viewModel.closeMonthPicker()
                    }
                }

                Row {
                    x: 16
                    y: headerRow.y + headerRow.height + 8
                    width: content.width - 32
                    height: content.height - y - 16
                    Accessible.name: LocalizationManager.loc("Mes")
                    Wheel {
                        objectName: "dayWheel"
                        labels: root.wheels ? root.wheels.days : []
                        wantedIndex: root.wheels ? root.wheels.dayIndex : 0
                        onPicked: index => root.wheels.chooseDay(index + 1)
                    }
                    Wheel {
                        objectName: "monthWheel"
                        labels: root.wheels ? root.wheels.monthNames : []
                        wantedIndex: root.wheels ? root.wheels.monthIndex : 0
                        onPicked: index => root.wheels.chooseMonth(index + 1)
                    }
                    Wheel {
                        objectName: "yearWheel"
                        labels: root.wheels ? root.wheels.years : []
                        wantedIndex: root.wheels ? root.wheels.yearIndex : 0
                        onPicked: index => {
                            if (index >= 0 && index < root.wheels.years.length)
                                root.wheels.chooseYear(root.wheels.years[index])
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.CategoryExpenses

// The period sheet: "Hoy", the title and "Listo"; the month or range mode; two wheels for
// month and year, or a start and an end day. Every control changes the screen's period at
// once; closing the sheet keeps what was chosen.
Item {
    id: root
    property CategoryExpensesDashboardViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property var metrics: viewModel ? viewModel.sheetMetrics : ({})
    readonly property color sheetTextColor: dark ? "white" : "black"

    component Wheel: WheelPicker {
        id: wheel
        property var labels: []
        Layout.fillWidth: true
        Layout.preferredHeight: 150
        visibleItemCount: 5
        model: labels
        delegate: Component {
            Text {
                required property var modelData
                required property int index
                text: modelData
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
                color: root.sheetTextColor
                // The attached properties only once the delegate sits in the wheel (it has a parent).
                opacity: parent !== null ? 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2) : 0
            }
        }
    }

    Popup {
        id: sheet
        objectName: "categoryPeriodSheet"
        modal: true
        visible: root.viewModel !== null && root.viewModel.showingMonthPicker
        x: 0
        y: root.height - height
        width: root.width
        height: Math.min(root.height, root.metrics.pickerHeight || 300)
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: {
            if (root.viewModel && root.viewModel.showingMonthPicker)
                root.viewModel.done()
        }
        background: Rectangle {
            color: root.dark ? Qt.rgba(0.12, 0.12, 0.12, 1) : "white"
            radius: root.metrics.cornerRadius || 38
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.metrics.topPadding || 16
                Layout.leftMargin: root.metrics.horizontalPadding || 16
                Layout.rightMargin: root.metrics.horizontalPadding || 16
                Layout.bottomMargin: 8
                GlassNavButton {
                    objectName: "periodToday"
                    text: LocalizationManager.loc("Hoy")
                    color: root.sheetTextColor
                    onClicked: root.viewModel.today()
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: LocalizationManager.loc("Seleccionar Fechas")
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.bold: true
                    color: root.sheetTextColor
                }
                GlassNavButton {
                    objectName: "periodDone"
                    text: LocalizationManager.loc("Listo")
                    isProminent: true
                    color: root.sheetTextColor
                    onClicked: root.viewModel.done()
                }
            }

            // "Modo": month or range.
            AppSegmentedControl {
                objectName: "periodMode"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                dark: root.dark
                textColor: root.sheetTextColor
                options: [
                    { "value": false, "text": LocalizationManager.loc("Mes"), "objectName": "monthSegment" },
                    { "value": true, "text": LocalizationManager.loc("Rango"), "objectName": "rangeSegment" }
                ]
                current: root.viewModel !== null && root.viewModel.isDateRangeMode
                onPicked: value => root.viewModel.isDateRangeMode = value
            }

            RowLayout {
                objectName: "monthWheels"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: root.viewModel !== null && !root.viewModel.isDateRangeMode
                spacing: 0
                Wheel {
                    objectName: "monthWheel"
                    labels: root.viewModel ? root.viewModel.monthNames : []
                    currentIndex: root.viewModel ? root.viewModel.pickerMonth - 1 : 0
                    onPicked: index => root.viewModel.chooseMonth(index + 1)
                }
                Wheel {
                    objectName: "yearWheel"
                    labels: root.viewModel ? Array.from(root.viewModel.yearChoices, year => String(year)) : []
                    currentIndex: root.viewModel ? Array.from(root.viewModel.yearChoices).indexOf(root.viewModel.pickerYear) : 0
                    onPicked: index => root.viewModel.chooseYear(root.viewModel.yearChoices[index])
                }
            }

            ColumnLayout {
                objectName: "rangePickers"
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 16
                visible: root.viewModel !== null && root.viewModel.isDateRangeMode
                Repeater {
                    model: [{ label: "Inicio", end: false }, { label: "Fin", end: true }]
                    RowLayout {
                        id: dayPicker
                        required property var modelData
                        readonly property var parts: root.viewModel ? (dayPicker.modelData.end ? root.viewModel.endParts : root.viewModel.startParts) : ({})
                        Layout.fillWidth: true
                        function pick(day: int, month: int, year: int) {
                            root.viewModel.chooseRangeDay(dayPicker.modelData.end, year, month, day)
                        }
                        Text {
                            Layout.preferredWidth: 56
                            text: LocalizationManager.loc(dayPicker.modelData.label)
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: root.sheetTextColor
                        }
                        Wheel {
                            Layout.preferredHeight: 70
                            visibleItemCount: 3
                            labels: Array.from({ length: 31 }, (_, i) => String(i + 1))
                            currentIndex: (dayPicker.parts.day || 1) - 1
                            onPicked: index => dayPicker.pick(index + 1, dayPicker.parts.month, dayPicker.parts.year)
                        }
                        Wheel {
                            Layout.preferredHeight: 70
                            visibleItemCount: 3
                            labels: root.viewModel ? root.viewModel.monthNames : []
                            currentIndex: (dayPicker.parts.month || 1) - 1
                            onPicked: index => dayPicker.pick(dayPicker.parts.day, index + 1, dayPicker.parts.year)
                        }
                        Wheel {
                            Layout.preferredHeight: 70
                            visibleItemCount: 3
                            labels: root.viewModel ? Array.from(root.viewModel.yearChoices, year => String(year)) : []
                            currentIndex: root.viewModel ? Math.max(0, Array.from(root.viewModel.yearChoices).indexOf(dayPicker.parts.year)) : 0
                            onPicked: index => dayPicker.pick(dayPicker.parts.day, dayPicker.parts.month, root.viewModel.yearChoices[index])
                        }
                    }
                }
            }

            Item { Layout.fillHeight: true }
        }
    }
}

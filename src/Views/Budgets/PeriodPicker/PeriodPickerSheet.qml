pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Budgets

// The period picker sheet: "Hoy", the title and "Aceptar"; the month or range mode; two
// wheels for month and year, or a start and an end day. Its controls change only the
// model's working copies; closing it any other way commits nothing.
Item {
    id: root
    property PeriodPickerModel model: null
    property bool dark: Styling.darkAppearance
    // The sheet's height; negative: as tall as its content needs, up to 460.
    property real detent: -1
    readonly property color sheetTextColor: dark ? "white" : "black"
    readonly property real sheetTopPadding: Styling.standardSheetCornerRadius(width, height) >= 50 ? 24 : 16
    readonly property real sheetHorizontalPadding: Styling.standardSheetCornerRadius(width, height) >= 50 ? 22 : 16

    component Wheel: WheelPicker {
        id: wheel
        property var labels: []
        Layout.fillWidth: true
        Layout.preferredHeight: 160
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
        objectName: "periodPickerSheet"
        modal: true
        visible: root.model !== null && root.model.showingMonthPicker
        x: 0
        y: root.height - height
        width: root.width
        height: root.detent > 0 ? Math.min(root.height, root.detent) : Math.min(root.height, 460)
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: {
            if (root.model && root.model.showingMonthPicker)
                root.model.dismissPicker()
        }
        background: Rectangle {
            color: root.dark ? Qt.rgba(0.12, 0.12, 0.12, 1) : "white"
            radius: 16
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: root.sheetTopPadding
                Layout.leftMargin: root.sheetHorizontalPadding
                Layout.rightMargin: root.sheetHorizontalPadding
                Layout.bottomMargin: 8
                GlassNavButton {
                    objectName: "periodToday"
                    text: LocalizationManager.loc("Hoy")
                    color: root.sheetTextColor
                    onClicked: root.model.today()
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
                    objectName: "periodAccept"
                    text: LocalizationManager.loc("Aceptar")
                    isProminent: true
                    color: root.sheetTextColor
                    onClicked: root.model.accept()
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
                current: root.model !== null && root.model.tempIsDateRangeMode
                onPicked: value => root.model.tempIsDateRangeMode = value
            }

            RowLayout {
                objectName: "monthWheels"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: root.model !== null && !root.model.tempIsDateRangeMode
                spacing: 0
                Wheel {
                    objectName: "monthWheel"
                    labels: root.model ? root.model.monthNames : []
                    currentIndex: root.model ? root.model.tempMonthNumber - 1 : 0
                    onPicked: index => root.model.setTempMonthNumber(index + 1)
                }
                Wheel {
                    objectName: "yearWheel"
                    labels: root.model ? Array.from(root.model.yearChoices, year => String(year)) : []
                    currentIndex: root.model ? Array.from(root.model.yearChoices).indexOf(root.model.tempYear) : 0
                    onPicked: index => root.model.setTempYear(root.model.yearChoices[index])
                }
            }

            ColumnLayout {
                objectName: "rangePickers"
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 16
                visible: root.model !== null && root.model.tempIsDateRangeMode
                Repeater {
                    model: [{ label: "Inicio", end: false }, { label: "Fin", end: true }]
                    RowLayout {
                        id: dayPicker
                        required property var modelData
                        readonly property var parts: root.model ? (dayPicker.modelData.end ? root.model.tempEndParts : root.model.tempStartParts) : ({})
                        Layout.fillWidth: true
                        function pick(day, month, year) {
                            root.model.setTempRangeDay(dayPicker.modelData.end, year, month, day)
                        }
                        Text {
                            Layout.preferredWidth: 56
                            text: LocalizationManager.loc(dayPicker.modelData.label)
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: root.sheetTextColor
                        }
                        Wheel {
                            Layout.preferredHeight: 100
                            visibleItemCount: 3
                            labels: Array.from({ length: 31 }, (_, i) => String(i + 1))
                            currentIndex: (dayPicker.parts.day || 1) - 1
                            onPicked: index => dayPicker.pick(index + 1, dayPicker.parts.month, dayPicker.parts.year)
                        }
                        Wheel {
                            Layout.preferredHeight: 100
                            visibleItemCount: 3
                            labels: root.model ? root.model.monthNames : []
                            currentIndex: (dayPicker.parts.month || 1) - 1
                            onPicked: index => dayPicker.pick(dayPicker.parts.day, index + 1, dayPicker.parts.year)
                        }
                        Wheel {
                            Layout.preferredHeight: 100
                            visibleItemCount: 3
                            labels: root.model ? Array.from(root.model.yearChoices, year => String(year)) : []
                            currentIndex: root.model ? Math.max(0, Array.from(root.model.yearChoices).indexOf(dayPicker.parts.year)) : 0
                            onPicked: index => dayPicker.pick(dayPicker.parts.day, dayPicker.parts.month, root.model.yearChoices[index])
                        }
                    }
                }
            }

            Item { Layout.fillHeight: true }
        }
    }
}

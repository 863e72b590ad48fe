pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// The custom registration date sheet: a month calendar on the kept date, "Cancelar" and
// "Confirmar". The calendar's days and the booking come from the actions.
Item {
    id: root
    property var actions: null
    property string appThemeColor: Styling.themeColorHex
    property bool dark: Styling.darkAppearance
    readonly property color accent: Styling.themeAccent(appThemeColor, dark)
    readonly property color textColor: dark ? "white" : Styling.primaryTextColor

    Popup {
        id: sheet
        objectName: "customDateSheet"
        modal: true
        visible: root.actions !== null && root.actions.showingCustomDatePicker
        x: 0
        y: root.height - height
        width: root.width
        // The medium detent: never above half the screen.
        height: Math.min(root.height / 2 + 60, Math.max(420, root.height / 2))
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // A dismissal only lowers the flag; the kept occurrence stays.
        onClosed: {
            if (root.actions && root.actions.showingCustomDatePicker)
                root.actions.showingCustomDatePicker = false
        }
        background: Rectangle {
            color: root.dark ? Styling.primaryTextColor : "white"
            radius: 16
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 20

            RowLayout {
                Layout.fillWidth: true
                GlassNavButton {
                    objectName: "customDateCancel"
                    text: LocalizationManager.loc("Cancelar")
                    onClicked: root.actions.cancelCustomDate()
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: LocalizationManager.loc("Personalizar fecha...")
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.bold: true
                    color: root.textColor
                }
                GlassNavButton {
                    objectName: "customDateConfirm"
                    text: LocalizationManager.loc("Confirmar")
                    isProminent: true
                    onClicked: root.actions.confirmCustomDate()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: LocalizationManager.loc("Fecha de Registro")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.textColor
                    opacity: 0.7
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: root.actions ? root.actions.customMonthTitle : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.bold: true
                        color: root.textColor
                    }
                    GlassNavButton {
                        objectName: "previousMonth"
                        text: "‹"
                        color: root.textColor
                        onClicked: root.actions.showCustomMonth(-1)
                    }
                    GlassNavButton {
                        objectName: "nextMonth"
                        text: "›"
                        color: root.textColor
                        onClicked: root.actions.showCustomMonth(1)
                    }
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 7
                    rowSpacing: 4
                    columnSpacing: 4
                    Repeater {
                        model: root.actions ? root.actions.weekdaySymbols : []
                        Text {
                            required property string modelData
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: root.textColor
                            opacity: 0.5
                        }
                    }
                    Repeater {
                        model: root.actions ? root.actions.customMonthDays : []
                        Rectangle {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredHeight: 32
                            radius: 16
                            color: modelData.selected ? root.accent : "transparent"
                            Text {
                                anchors.centerIn: parent
                                visible: parent.modelData.day > 0
                                text: parent.modelData.day
                                font.pixelSize: 15
                                font.bold: parent.modelData.today === true
                                color: parent.modelData.selected ? "white"
                                                                 : (parent.modelData.today === true ? root.accent : root.textColor)
                            }
                            TapHandler {
                                enabled: parent.modelData.day > 0
                                onTapped: root.actions.pickCustomDay(parent.modelData.day)
                            }
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Simulation

// One card's planned payment for the month on screen: debt at cut-off, a percentage slider
// and the amount field, two views of the same draft, and the interest of the unpaid rest.
Item {
    id: root
    required property string cardId
    required property PaymentSimulationSheetModel sheet
    // Read again on every change of the sheet's drafts; the row's items stay.
    property var row: sheet.cardRow(cardId)
    function refresh() { row = sheet.cardRow(cardId) }
    Connections {
        target: root.sheet
        function onCardsChanged() { root.refresh() }
    }
    readonly property color accent: Styling.color(row.colorHex || "#8E8E93")
    readonly property color status: Styling.color(row.statusColor || "#0A84FF")
    readonly property bool dark: Styling.darkAppearance
    objectName: "cardRow_" + cardId
    implicitHeight: content.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: "#101012"
        border.color: Qt.rgba(1, 1, 1, 0.12)
        border.width: 1
        Rectangle {
            anchors.fill: parent
            radius: 22
            color: Styling.colorWithOpacity(Styling.color(Styling.themeColorHex), 0.06)
        }
    }

    Column {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        spacing: 14

        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 42
                height: 42
                radius: 12
                gradient: Gradient {
                    GradientStop { position: 0; color: Styling.colorWithOpacity(root.accent, root.dark ? 0.32 : 0.2) }
                    GradientStop { position: 1; color: Styling.colorWithOpacity(root.accent, root.dark ? 0.14 : 0.08) }
                }
                border.color: Styling.colorWithOpacity(root.accent, 0.4)
                AppIconView {
                    anchors.centerIn: parent
                    icon: root.row.icon
                    defaultIcon: "creditcard.fill"
                    symbolSize: 19
                    color: root.accent
                }
            }
            Column {
                width: parent.width - 42 - debtColumn.width - 24
                spacing: 3
                Text {
                    width: parent.width
                    text: root.row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    font.bold: true
                    color: "white"
                }
                Text {
                    text: root.row.daysText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
            Column {
                id: debtColumn
                spacing: 2
                Text {
                    x: parent.width - width
                    text: LocalizationManager.loc("Deuda al corte")
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.65)
                }
                Text {
                    objectName: "debtText"
                    x: parent.width - width
                    text: root.row.debtText
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.bold: true
                    color: "white"
                }
            }
        }

        AppSlider {
            id: slider
            objectName: "percentSlider"
            width: parent.width
            height: 32
            from: 0
            to: 1
            value: root.row.sliderPosition
            enabled: root.row.sliderEnabled
            accent: root.status
            onPressedChanged: tracker.setPressed(pressed)
            onMoved: root.sheet.moveSlider(root.cardId, tracker.valueMoved(value))
            SimulationSliderTracker {
                id: tracker
                onEditingChanged: editing => root.sheet.setDragging(root.cardId, editing)
            }
        }

        Item {
            width: parent.width
            height: Math.max(percentColumn.height, amountColumn.height)
            Column {
                id: percentColumn
                spacing: 3
                Text {
                    text: LocalizationManager.loc("Porcentaje a pagar")
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.65)
                }
                Row {
                    spacing: 5
                    Text {
                        id: percentText
                        objectName: "percentText"
                        text: root.row.percentage + "%"
                        font.pixelSize: 24
                        font.bold: true
                        color: root.status
                        transformOrigin: Item.BottomLeft
                        scale: root.row.dragging ? 1.3 : 1
                        Behavior on scale { SpringAnimation { spring: 5; damping: 0.4 } }
                    }
                    Text {
                        visible: root.row.stateWord !== ""
                        text: root.row.stateWord
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Styling.colorWithOpacity(root.status, 0.9)
                    }
                }
            }
            Column {
                id: amountColumn
                anchors.right: parent.right
                spacing: 4
                Text {
                    x: parent.width - width
                    text: LocalizationManager.loc("Pago simulado")
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.65)
                }
                Rectangle {
                    x: parent.width - width
                    width: capsule.implicitWidth + 24
                    height: capsule.implicitHeight + 14
                    radius: 12
                    color: Qt.rgba(0.12, 0.12, 0.12, 1)
                    border.color: field.activeFocus ? root.accent : Qt.rgba(1, 1, 1, 0.18)
                    border.width: field.activeFocus ? 1.5 : 1
                    Row {
                        id: capsule
                        anchors.centerIn: parent
                        spacing: 3
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.row.currencySymbol
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.bold: true
                            color: field.activeFocus ? root.accent : Qt.rgba(1, 1, 1, 0.6)
                        }
                        TextField {
                            id: field
                            objectName: "amountField"
                            width: Math.max(70, Math.min(115, contentWidth + 8))
                            text: root.row.amountText
                            placeholderText: "0"
                            horizontalAlignment: TextInput.AlignRight
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            font.pixelSize: 17
                            font.bold: true
                            color: "white"
                            background: null
                            padding: 0
                            onTextEdited: root.sheet.typeAmount(root.cardId, text)
                            onActiveFocusChanged: root.sheet.setFocused(root.cardId, activeFocus)
                        }
                    }
                }
                Text {
                    objectName: "interestText"
                    x: parent.width - width
                    visible: root.row.hasRemaining
                    text: root.row.interestText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "#FF9F0A"
                }
            }
        }
    }
}

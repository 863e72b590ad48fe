import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The coach-mark card: step counter or label, skip, title, the step's message and the
// back / next buttons.
Rectangle {
    id: root
    property DashboardTutorialOverlayModel model
    property color themeColor: Styling.defaultThemeColor

    implicitHeight: column.implicitHeight + 32
    radius: 22
    color: Qt.rgba(0.11, 0.11, 0.13, 0.96)
    border.width: 1
    border.color: Styling.colorWithOpacity(themeColor, 0.35)

    // The card takes its own touches: its buttons see them, nothing under it does (a tap
    // handler under the card, a card of the carousel, may not take the pointer from it).
    MouseArea { anchors.fill: parent }
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        grabPermissions: PointerHandler.CanTakeOverFromAnything
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(chip.height, skip.implicitHeight)

            Rectangle {
                id: chip
                height: chipText.implicitHeight + 8
                width: chipText.implicitWidth + 16
                radius: height / 2
                color: Styling.colorWithOpacity(root.themeColor, 0.22)
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: root.model.chipText
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }

            Text {
                id: skip
                anchors.right: parent.right
                anchors.verticalCenter: chip.verticalCenter
                text: LocalizationManager.loc("Saltar")
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 14
                TapHandler { onTapped: root.model.skip() }
            }
        }

        Text {
            width: parent.width
            text: root.model.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 19
            font.weight: Font.Bold
        }

        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.model.message
                Text {
                    required property var modelData
                    width: parent.width
                    text: modelData.text
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize * 1.2 + 3
                    color: Qt.rgba(1, 1, 1, modelData.primary ? 0.92 : 0.85)
                    font.pixelSize: 15
                }
            }
        }

        Item {
            width: parent.width
            height: nextButton.height

            Row {
                visible: root.model.canGoBack
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                AppIconView { anchors.verticalCenter: parent.verticalCenter; icon: "chevron.left"; symbolSize: 14; color: "white" }
                Text {
                    text: LocalizationManager.loc("Atrás")
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 15
                }
                TapHandler { onTapped: root.model.previous() }
            }

            Rectangle {
                id: nextButton
                objectName: "tutorialNext"
                anchors.right: parent.right
                height: 36
                width: nextRow.implicitWidth + 28
                radius: height / 2
                color: root.themeColor
                Row {
                    id: nextRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.isLastStep ? LocalizationManager.loc("¡Listo!") : LocalizationManager.loc("Siguiente")
                        textFormat: Text.PlainText
                        color: Styling.contrastText(Styling.themeColorHex, true)
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !root.model.isLastStep
                        icon: "chevron.right"
                        symbolSize: 14
                        color: Styling.contrastText(Styling.themeColorHex, true)
                    }
                }
                TapHandler { onTapped: root.model.next() }
            }
        }
    }
}

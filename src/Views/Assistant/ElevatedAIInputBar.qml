import QtQuick
import Cofrelo.Components
import Cofrelo.Assistant

// The raised capsule in which a prompt is typed from any tab: the field edits the shared
// prompt; Enter or the send button sends it; the stop button stops the addressed reply;
// the close button, Escape or a swipe down puts the bar away.
Item {
    id: root
    objectName: "elevatedInputBar"
    property ElevatedAIInputBarModel viewModel: ElevatedAIInputBarModel {}
    readonly property string themeHex: Styling.themeColorHex
    implicitHeight: Math.max(48, row.implicitHeight + 16)
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 5
        radius: height / 2
        color: "black"
        opacity: Styling.darkAppearance ? 0.4 : 0.12
    }
    // The glass over a solid fill, so that the tab bar underneath does not show through.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Styling.fillColor(Styling.darkAppearance)
        opacity: 0.92
    }
    GlassSurface {
        anchors.fill: parent
        shape: "capsule"
    }

    // The bar takes the presses and the wheel over it: nothing reaches the tab bar behind.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel => wheel.accepted = true
    }

    // A downward swipe over the bar, with the field and buttons still taking their presses.
    DragHandler {
        target: null
        xAxis.enabled: false
        onTranslationChanged: root.viewModel.dragged(translation.y)
    }

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10

        Item {
            width: row.width - row.spacing - 34
            height: Math.max(34, field.implicitHeight)
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "elevatedInputPlaceholder"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: AssistantInputState.promptText === ""
                text: root.viewModel.placeholderText
                // Shrinks to its floor before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                elide: Text.ElideRight
                font.pixelSize: 15
                color: Styling.darkAppearance ? Qt.rgba(1, 1, 1, 0.68) : Qt.rgba(0, 0, 0, 0.55)
            }
            TextInput {
                id: field
                objectName: "elevatedInputField"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                font.pixelSize: 15
                color: Styling.foregroundColor
                selectByMouse: true
                text: AssistantInputState.promptText
                onTextEdited: AssistantInputState.promptText = text
                onAccepted: root.viewModel.submitCommand()
                Keys.onEscapePressed: root.viewModel.close()
            }
        }

        Rectangle {
            id: trailing
            objectName: "elevatedInputButton"
            property string kind: root.viewModel.trailingButton
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            radius: 17
            color: kind === "stop" ? "red"
                 : kind === "send" ? Styling.themeAccent(root.themeHex, Styling.darkAppearance)
                 : "transparent"
            AppIconView {
                anchors.centerIn: parent
                icon: trailing.kind === "stop" ? "square.fill" : trailing.kind === "send" ? "arrow.up" : "xmark.circle.fill"
                defaultIcon: trailing.kind === "stop" ? "stop.fill" : trailing.kind === "send" ? "arrow.up" : "xmark"
                symbolSize: trailing.kind === "stop" ? 13 : trailing.kind === "send" ? 14 : 18
                color: trailing.kind === "stop" ? "white"
                     : trailing.kind === "send" ? Styling.contrastText(root.themeHex, Styling.darkAppearance)
                     : Styling.colorWithOpacity(Styling.secondaryTextColor, 0.6)
            }
            TapHandler {
                onTapped: {
                    if (trailing.kind === "stop")
                        root.viewModel.stop()
                    else if (trailing.kind === "send")
                        root.viewModel.submitCommand()
                    else
                        root.viewModel.close()
                }
            }
        }
    }

    Connections {
        target: root.viewModel
        function onFocusRequested() { field.forceActiveFocus() }
        function onEndEditingRequested() { field.focus = false }
    }
    // The field takes the keyboard a moment after the bar comes on screen.
    Timer {
        id: focusLater
        interval: 50
        onTriggered: field.forceActiveFocus()
    }
    Component.onCompleted: focusLater.start()
    onVisibleChanged: if (visible) focusLater.start()
}

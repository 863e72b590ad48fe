import QtQuick
import Cofrelo.Components

// The user's own message: a bubble in the theme accent on the trailing side, its text
// selectable, with "Editar", "Copiar" and "Compartir" on a long press or right click.
Item {
    id: root
    property string richText
    property color fill: Styling.positiveColor
    signal editRequested()
    signal copyRequested()
    signal shareRequested()

    implicitHeight: bubble.height + 8

    Rectangle {
        id: bubble
        objectName: "userBubble"
        anchors.right: parent.right
        anchors.rightMargin: 16
        width: Math.min(label.implicitWidth, root.width - 80) + 24
        height: label.height + 24
        radius: 20
        color: root.fill
        border.color: Qt.rgba(1, 1, 1, 0.2)
        border.width: 1

        // The tighter bottom trailing corner.
        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 20
            height: 20
            radius: 6
            color: root.fill
        }

        TextEdit {
            id: label
            x: 12
            y: 12
            width: Math.min(implicitWidth, root.width - 80)
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.RichText
            text: root.richText
            font.pixelSize: 17
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: menu.open()
        }
        TapHandler {
            onLongPressed: menu.open()
        }
    }

    ChatContextMenu {
        id: menu
        x: bubble.x
        y: bubble.y + bubble.height + 4
        onEditRequested: root.editRequested()
        onCopyRequested: root.copyRequested()
        onShareRequested: root.shareRequested()
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// One row of the movements list: a day header, a movement, a receipt group or the notice of
// an empty day. Plain layout; a long press opens the row's menu.
Item {
    id: root
    required property int index
    required property string kind
    required property string title
    required property var subtitle
    required property var amountText
    required property var movementType
    required property var canDelete
    required property var deleteLabel
    required property var itemCount
    required property var itemsText
    property color primaryColor: Styling.primaryTextColor
    property color secondaryColor: "#6C6C70"

    signal tapped(int row)
    signal deleteRequested(int row)

    implicitHeight: kind === "header" ? 44 : (kind === "emptyDay" ? 40 : content.implicitHeight + 20)

    // Day header.
    RowLayout {
        visible: root.kind === "header"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 16
        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: root.primaryColor
        }
        Text {
            text: root.kind === "header" ? root.amountText : ""
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: root.secondaryColor
        }
    }

    // Empty day notice.
    Text {
        visible: root.kind === "emptyDay"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        text: root.kind === "emptyDay" ? root.title : ""
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: root.secondaryColor
    }

    // Movement or receipt group.
    RowLayout {
        id: content
        visible: root.kind === "single" || root.kind === "ticket"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        Image {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            visible: root.kind === "ticket"
            source: root.kind === "ticket" ? Styling.symbolSource("doc.text", root.secondaryColor) : ""
            sourceSize.width: 44
            sourceSize.height: 44
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                color: root.primaryColor
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.kind === "ticket" ? (root.itemsText || "") : (root.subtitle || "")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: root.secondaryColor
            }
        }
        Text {
            text: root.amountText || ""
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.bold: true
            color: root.movementType === "Ingreso" ? "#34C759" : root.primaryColor
        }
    }

    TapHandler {
        enabled: root.kind === "single" || root.kind === "ticket"
        onTapped: root.tapped(root.index)
        onLongPressed: {
            if (root.canDelete === true)
                rowMenu.popup()
        }
    }

    Menu {
        id: rowMenu
        MenuItem {
            objectName: "deleteMenuItem"
            text: root.deleteLabel || ""
            palette.text: Styling.destructiveColor
            onTriggered: root.deleteRequested(root.index)
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// A centred alert of "Datos y Respaldo": a title, an optional message and one or two
// buttons. `presented` is its flag; closing it by a button or Escape lowers the flag through
// `dismissed`, and only the confirming button sends `confirmed`.
Dialog {
    id: root
    property bool presented: false
    property string titleText
    property string messageText
    // Without it the alert has the accepting button alone.
    property string cancelText
    property string acceptText: LocalizationManager.loc("Aceptar")
    property bool destructive: false
    property bool dark: Styling.darkAppearance
    signal confirmed()
    signal dismissed()

    parent: Overlay.overlay
    modal: true
    visible: root.presented
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(300, parent.width - 48) : 300
    padding: 16
    closePolicy: Popup.CloseOnEscape
    onClosed: {
        if (root.presented)
            root.dismissed()
    }
    contentItem: ColumnLayout {
        spacing: 12
        Text {
            objectName: root.objectName + "Title"
            Layout.fillWidth: true
            text: root.titleText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 17
            font.bold: true
            color: root.dark ? "white" : "black"
        }
        Text {
            objectName: root.objectName + "Message"
            Layout.fillWidth: true
            visible: root.messageText !== ""
            text: root.messageText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: root.dark ? "white" : "black"
        }
        Button {
            objectName: root.objectName + "Cancel"
            Layout.fillWidth: true
            visible: root.cancelText !== ""
            text: root.cancelText
            onClicked: root.dismissed()
        }
        Button {
            objectName: root.objectName + "Accept"
            Layout.fillWidth: true
            text: root.acceptText
            palette.buttonText: root.destructive ? Styling.destructiveColor : (root.dark ? "white" : "black")
            onClicked: root.confirmed()
        }
    }
}

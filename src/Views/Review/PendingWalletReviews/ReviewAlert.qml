import QtQuick
import QtQuick.Controls

// A review sheet's alert: title, message, a cancel button and an optional destructive one.
// Esc and the cancel button report dismissed; the destructive button reports destructive
// (the owner lowers its flag in both cases).
Dialog {
    id: alert
    property bool shown: false
    property string message
    property string cancelText
    property string destructiveText
    signal dismissed()
    signal destructive()

    anchors.centerIn: parent
    width: Math.min(parent.width - 80, 270)
    modal: true
    visible: shown
    closePolicy: Popup.CloseOnEscape
    onRejected: alert.dismissed()
    contentItem: Label {
        text: alert.message
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
    }
    footer: DialogButtonBox {
        Button {
            objectName: alert.objectName + "Cancel"
            text: alert.cancelText
            flat: true
            onClicked: alert.dismissed()
        }
        Button {
            objectName: alert.objectName + "Destructive"
            visible: alert.destructiveText !== ""
            text: alert.destructiveText
            flat: true
            palette.buttonText: "#FF3B30"
            onClicked: alert.destructive()
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// One alert or confirmation dialog of the movement detail: a title, a message and its
// buttons in order. A button closes the dialog, then runs its action; closing it any other
// way runs `dismissed` (the flag goes down).
Dialog {
    id: dialog
    property string message
    // [{ text, destructive, action }]
    property var buttons: []
    property bool shown: false
    property bool dark: Styling.darkAppearance
    property bool chosen: false
    signal dismissed()

    modal: true
    visible: shown
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(300, parent.width - 48) : 300
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: chosen = false
    onClosed: {
        if (!chosen)
            dismissed()
    }
    contentItem: Column {
        spacing: 12
        Text {
            width: parent.width
            visible: text.length > 0
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: dialog.dark ? "white" : Styling.primaryTextColor
        }
        Repeater {
            model: dialog.buttons
            Button {
                required property var modelData
                required property int index
                width: parent.width
                objectName: dialog.objectName + "Button" + index
                text: modelData.text
                palette.buttonText: modelData.destructive ? Styling.destructiveColor : (dialog.dark ? "white" : Styling.linkColor)
                onClicked: {
                    dialog.chosen = true
                    dialog.close()
                    modelData.action()
                }
            }
        }
    }
}

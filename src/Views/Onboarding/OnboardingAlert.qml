import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// The onboarding's one alert: its title and message as they were set, and "Aceptar".
Dialog {
    id: root
    property bool presented: false
    property string titleText
    property string messageText
    property bool dark: Styling.darkAppearance
    signal dismissed()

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
            objectName: "alertTitle"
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
            objectName: "alertMessage"
            Layout.fillWidth: true
            text: root.messageText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: root.dark ? "white" : "black"
        }
        Button {
            objectName: "alertAccept"
            Layout.fillWidth: true
            text: LocalizationManager.loc("Aceptar")
            onClicked: root.dismissed()
        }
    }
}

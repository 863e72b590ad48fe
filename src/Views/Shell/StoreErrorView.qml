import QtQuick
import Cofrelo.Components

// Shown instead of the tabs when the store cannot be opened: what happened and where the
// file is, so that nothing is lost by guessing.
Rectangle {
    id: root
    property string filePath
    property string errorText
    color: Styling.groupedBackgroundColor

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 24
        spacing: 16

        Text {
            width: parent.width
            text: LocalizationManager.loc("No se pudieron abrir tus datos")
            font.pixelSize: 24
            font.weight: Font.Bold
            color: Styling.primaryTextColor
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: LocalizationManager.loc("Tu archivo de datos no se modificó. Se encuentra en:")
            font.pixelSize: 15
            color: "#3C3C43"
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "storeErrorPath"
            width: parent.width
            text: root.filePath
            textFormat: Text.PlainText
            font.family: "monospace"
            font.pixelSize: 13
            color: Styling.primaryTextColor
            wrapMode: Text.WrapAnywhere
        }
        Text {
            width: parent.width
            text: root.errorText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Styling.secondaryTextColor
            wrapMode: Text.Wrap
        }
    }
}

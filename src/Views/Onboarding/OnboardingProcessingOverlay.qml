import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// A dimmed layer over the whole screen with a card holding a spinner and the status text;
// it takes every touch while shown.
Rectangle {
    id: root
    property bool shown: false
    property string statusText
    // "card": the welcome page's light card; "material": the start-choice page's dark glass.
    property string cardStyle: "card"
    property bool dark: Styling.darkAppearance
    readonly property bool material: cardStyle === "material"

    visible: shown
    color: Qt.rgba(0, 0, 0, 0.4)
    z: 100

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(column.implicitWidth + 48, root.width - 80)
        height: column.implicitHeight + 48
        radius: root.material ? 16 : 18
        color: root.material ? Styling.colorWithOpacity(Styling.glassMaterial(true), 0.85)
                             : Styling.colorWithOpacity(Styling.fillColor(root.dark), 0.95)

        Column {
            id: column
            anchors.centerIn: parent
            spacing: 16
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: root.shown
                scale: root.material ? 1.2 : 1.3
            }
            Text {
                objectName: "processingStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.width - 128)
                text: root.statusText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: root.material ? 15 : 16
                font.weight: root.material ? Font.Medium : Font.DemiBold
                color: root.material ? "white" : (root.dark ? "white" : "black")
            }
        }
    }
}

import QtQuick
import Cofrelo.Components

// A capsule (or, without a label, a circle) of an objective card: a symbol and a text.
Item {
    id: root
    property string symbol
    property real symbolSize: 10
    property string label
    property real spacing: 3
    property color foreground
    property color fill
    property real horizontalInset: 8
    property real verticalInset: 4
    property color shadowColor: "transparent"
    signal clicked()

    implicitWidth: content.implicitWidth + 2 * horizontalInset
    implicitHeight: content.implicitHeight + 2 * verticalInset

    Rectangle {
        x: 0
        y: 1
        width: parent.width
        height: parent.height
        radius: height / 2
        color: root.shadowColor
        visible: root.shadowColor.a > 0
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.fill
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.label !== "" ? root.spacing : 0
        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: root.symbol
            defaultIcon: root.symbol
            symbolSize: root.symbolSize
            color: root.foreground
        }
        Text {
            visible: root.label !== ""
            text: root.label
            font.pixelSize: 11
            font.weight: Font.Bold
            color: root.foreground
        }
    }
    // A mouse area takes the press, so the card under it does not run its own action.
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}

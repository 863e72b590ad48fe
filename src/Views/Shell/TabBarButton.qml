import QtQuick
import Cofrelo.Components

// One icon-only item of the tab bar.
Item {
    id: root
    property string symbol
    property bool selected: false
    property color tint: "#34C759"
    signal tapped()

    AppIconView {
        anchors.centerIn: parent
        icon: root.symbol
        defaultIcon: root.symbol
        symbolSize: 26
        color: root.selected ? root.tint : "#8E8E93"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}

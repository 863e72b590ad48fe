import QtQuick
import Cofrelo.Components

// One icon-only item of the tab bar.
Item {
    id: root
    property string symbol
    property bool selected: false
    property color tint: Styling.defaultThemeColor
    signal tapped()

    AppIconView {
        anchors.centerIn: parent
        icon: root.symbol
        defaultIcon: root.symbol
        symbolSize: 26
        color: root.selected ? root.tint : Styling.secondaryTextColor
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}

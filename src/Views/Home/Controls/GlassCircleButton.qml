import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The round face of the navigation bar's controls: a 14-point bold white symbol in a 32-point
// frame with 6 points around it, on a 44-point clear glass disc. Only touches inside the disc
// count. Children go over the symbol's own box (the simulation dot).
Item {
    id: root
    property string symbol
    default property alias overlay: symbolBox.data
    signal clicked()

    implicitWidth: 44
    implicitHeight: 44
    opacity: hit.pressed ? 0.6 : 1

    GlassSurface {
        anchors.fill: parent
        glassType: "clear"
        shape: "circle"
    }

    Item {
        anchors.centerIn: parent
        width: 32
        height: 32
        Item {
            id: symbolBox
            anchors.centerIn: parent
            width: 14
            height: 14
            AppIconView {
                anchors.centerIn: parent
                icon: root.symbol
                defaultIcon: root.symbol
                symbolSize: 14
                color: "white"
            }
        }
    }

    CircleTapArea {
        id: hit
        anchors.fill: parent
        onClicked: root.clicked()
    }
}

import QtQuick
import Cofrelo.Components

// The close button of the assistant's floating cards: a filled cross in a circle.
Item {
    id: root
    property bool dark: false
    signal tapped()
    width: 22
    height: 22
    AppIconView {
        anchors.centerIn: parent
        icon: "xmark.circle.fill"
        defaultIcon: "xmark.circle.fill"
        symbolSize: 20
        color: root.dark ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0.56, 0.56, 0.58, 0.6)
    }
    ClosingTapHandler { onClosingTap: root.tapped() }
}

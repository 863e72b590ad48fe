import QtQuick
import Cofrelo.Components

// The app's search field: an AppTextField with the magnifier before the text.
AppTextField {
    id: control
    leftPadding: 12 + glass.width + 8

    AppIconView {
        id: glass
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: "magnifyingglass"
        defaultIcon: "magnifyingglass"
        symbolSize: 15
        color: control.placeholderTextColor
    }
}

import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The magnifier of the bar's trailing cluster: it starts searching the movements.
Item {
    id: root
    objectName: "searchActionButton"
    property DashboardSearchController search: null
    implicitWidth: 44
    implicitHeight: 44
    opacity: hit.pressed ? 0.6 : 1

    AppIconView {
        anchors.centerIn: parent
        icon: "magnifyingglass"
        defaultIcon: "magnifyingglass"
        symbolSize: 20
        color: Styling.foregroundColor
    }

    CircleTapArea {
        id: hit
        anchors.fill: parent
        onClicked: root.search.startSearch()
    }
}

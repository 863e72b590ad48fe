pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The movement type filter: an outlined icon without a filter, a filled one in the theme
// accent with one; its menu offers "Todos" and the three types worded by the basis.
Item {
    id: root
    objectName: "filterMenuButton"
    property DashboardAccountBarController bar: null
    readonly property bool dark: Styling.darkAppearance
    readonly property color tint: dark ? "white" : "black"
    implicitWidth: 44
    implicitHeight: 44
    opacity: hit.pressed ? 0.6 : 1

    AppIconView {
        objectName: "filterIcon"
        anchors.centerIn: parent
        readonly property bool active: root.bar !== null && root.bar.isFilterActive
        icon: active ? "line.3.horizontal.decrease.circle.fill" : "line.3.horizontal.decrease.circle"
        defaultIcon: icon
        symbolSize: 22
        color: active ? root.bar.accentColor : Styling.foregroundColor
    }

    CircleTapArea {
        id: hit
        anchors.fill: parent
        onClicked: filterMenu.popup(root, 0, root.height + 6)
    }

    AppMenu {
        id: filterMenu
        objectName: "filterMenu"
        palette.windowText: root.tint
        palette.text: root.tint
        AppMenuEntries {
            menu: filterMenu
            model: root.bar ? root.bar.filterItems : []
            AppMenuItem {
                required property var modelData
                text: modelData.text
                checkable: true
                checked: modelData.checked
                palette.windowText: root.tint
                onTriggered: root.bar.chooseFilter(modelData.value)
            }
        }
    }
}

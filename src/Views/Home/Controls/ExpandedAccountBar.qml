import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The sticky header's floating bar: the account pill, then the period capsule with the
// filter and search controls on glass, or, while searching, the search capsule.
Item {
    id: root
    objectName: "expandedAccountBar"
    property DashboardAccountBarController bar: null
    property DashboardSearchController search: null
    property DashboardLayoutController layout: null
    // The item whose coordinates the pill reports its frame in (the main stack).
    property Item frameSpace: null
    readonly property bool searching: search !== null && search.isSearchActive
    // What the trailing slot needs at least: the capsule's 58 points, 8 of spacing and the
    // two glass controls; the search capsule its field and buttons.
    readonly property real trailingMinimum: searching ? capsule.minimumWidth : 58 + 8 + 92
    // While searching the pill is whole, or only its mark and chevron, or it steps aside when
    // even that leaves the field too little room; it comes back whole when the search ends.
    readonly property real pillRoom: root.width - 32 - 8 - trailingMinimum
    readonly property bool pillCompact: searching && pill.naturalWidth > pillRoom
    readonly property bool pillAside: pillCompact && pill.compactWidth > pillRoom
    implicitHeight: 48

    AccountPill {
        id: pill
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        compact: root.pillCompact
        width: root.pillAside ? 0 : Math.max(0, Math.min(implicitWidth, root.pillRoom))
        visible: width > 0
        height: 44
        bar: root.bar
        layout: root.layout
        frameSpace: root.frameSpace
    }

    Item {
        id: slot
        objectName: "trailingSlot"
        x: pill.visible ? pill.x + pill.width + 8 : 16
        width: Math.max(0, root.width - 16 - x)
        height: root.height
        clip: true

        // The trailing cluster: period capsule, then filter and search on one glass capsule.
        Item {
            id: cluster
            objectName: "trailingCluster"
            anchors.fill: parent
            opacity: root.searching ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 250 } }

            PeriodCapsule {
                objectName: "periodCapsule"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(58, cluster.width - 8 - controls.width)
                height: 44
                bar: root.bar
            }

            Item {
                id: controls
                objectName: "glassControls"
                x: cluster.width - width
                anchors.verticalCenter: parent.verticalCenter
                width: 92
                height: 48
                GlassSurface {
                    anchors.fill: parent
                    glassType: "regular"
                    shape: "capsule"
                }
                Row {
                    x: 2
                    y: 2
                    FilterMenuButton { bar: root.bar }
                    SearchActionButton { search: root.search }
                }
            }
        }

        SearchCapsule {
            id: capsule
            anchors.verticalCenter: parent.verticalCenter
            width: slot.width
            height: 44
            search: root.search
            accent: root.bar ? root.bar.accentColor : Styling.defaultThemeColor
            opacity: root.searching ? 1 : 0
            visible: opacity > 0
            transform: Translate {
                x: root.searching ? 0 : slot.width
                Behavior on x { SpringAnimation { spring: 4; damping: 0.4; epsilon: 0.5 } }
            }
            Behavior on opacity { NumberAnimation { duration: 250 } }
        }
    }
}

import QtQuick
import Cofrelo.Home

// The navigation bar's usual content: the alerts bell at the leading edge and the action
// controls at the trailing edge, each drawn 6 points further towards its edge.
Item {
    id: root
    objectName: "mainToolbar"
    property DashboardActionsController actions: null
    // The free room between the two clusters, where a title may go.
    readonly property real leadingEdge: bell.x + bell.width
    readonly property real trailingEdge: group.x

    AlertsBellButton {
        id: bell
        objectName: "alertsBellButton"
        x: 16 - 6
        anchors.verticalCenter: parent.verticalCenter
        count: root.actions ? root.actions.bellCount : 0
        onClicked: root.actions.openAlerts()
    }

    ActionControlsGroup {
        id: group
        x: root.width - width - 16 + 6
        anchors.verticalCenter: parent.verticalCenter
        actions: root.actions
    }
}

import QtQuick
import Cofrelo.Home

// Landscape: the alerts bell at the leading end and the action controls at the trailing end
// of a row of their own, without the navigation bar's offsets.
Item {
    id: root
    objectName: "dashboardControlsRow"
    property DashboardActionsController actions: null
    implicitHeight: 44

    AlertsBellButton {
        objectName: "alertsBellButton"
        anchors.verticalCenter: parent.verticalCenter
        count: root.actions ? root.actions.bellCount : 0
        onClicked: root.actions.openAlerts()
    }

    ActionControlsGroup {
        x: root.width - width
        anchors.verticalCenter: parent.verticalCenter
        actions: root.actions
    }
}

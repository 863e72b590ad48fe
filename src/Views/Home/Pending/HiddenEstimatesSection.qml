pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The estimates hidden for the month shown: a collapsible group "<n> previsiones ocultas"
// with one row per item and its "Mostrar" button. Absent while nothing is hidden.
Item {
    id: root
    property DashboardPendingController controller: null
    property bool dark: Styling.darkAppearance
    readonly property bool shown: controller !== null && controller.showsHiddenEstimates

    visible: shown
    implicitWidth: 390
    implicitHeight: shown ? box.height : 0

    Rectangle {
        id: box
        x: 16
        width: root.width - 32
        height: column.implicitHeight + 32
        radius: 16
        color: root.dark ? Styling.colorWithOpacity("white", 0.08) : Styling.colorWithOpacity("black", 0.04)

        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8

            Row {
                objectName: "hiddenEstimatesLabel"
                spacing: 6
                AppIconView {
                    icon: "eye.slash.fill"
                    symbolSize: 12
                    color: Styling.secondaryTextColor
                }
                Text {
                    text: root.controller ? root.controller.hiddenCountText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: Styling.secondaryTextColor
                }
                TapHandler {
                    onTapped: root.controller.showingHiddenVariables = !root.controller.showingHiddenVariables
                }
            }

            Repeater {
                model: root.controller && root.controller.showingHiddenVariables ? root.controller.hiddenEstimates : []
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    width: column.width
                    height: 30
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: root.dark ? "white" : Styling.primaryTextColor
                    }
                    Rectangle {
                        objectName: "showEstimateButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: showText.implicitWidth + 20
                        height: showText.implicitHeight + 8
                        radius: height / 2
                        color: Styling.colorWithOpacity("#FF9F0A", 0.2)
                        Text {
                            id: showText
                            anchors.centerIn: parent
                            text: LocalizationManager.loc("Mostrar")
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.bold: true
                            color: "#FF9F0A"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.showHiddenEstimate(row.index)
                        }
                    }
                }
            }
        }
    }
}

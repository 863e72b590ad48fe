pragma ComponentBehavior: Bound
import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The variable-income pill: its symbol and, for a moment after each tap, the label naming
// the state, on a capsule tinted by the state and the surface it sits on.
Item {
    id: root
    objectName: "variableIncomePill"
    property FinanceDashboardViewModel viewModel: null
    property bool isDarkTheme: true
    readonly property alias pill: controller

    VariableIncomePillController {
        id: controller
        screen: root.viewModel
        isDarkTheme: root.isDarkTheme
    }

    implicitWidth: row.width + 2 * controller.horizontalPadding
    implicitHeight: row.height + 9
    Behavior on implicitWidth { SpringAnimation { spring: 4; damping: 0.5; epsilon: 0.25 } }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: controller.fillColor
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: label.visible ? 5 : 0
        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            icon: controller.symbol
            defaultIcon: controller.symbol
            symbolSize: 13
            color: controller.contentColor
        }
        Text {
            id: label
            objectName: "variableIncomePillLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: controller.showsLabel
            text: controller.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: controller.labelSemibold ? Font.DemiBold : Font.Medium
            color: controller.contentColor
        }
    }

    TapHandler { onTapped: controller.toggle() }
}

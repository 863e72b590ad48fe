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
    readonly property VariableIncomePillController pill: root.viewModel ? root.viewModel.variableIncomePill : null

    Binding {
        target: root.pill
        property: "isDarkTheme"
        value: root.isDarkTheme
        when: root.pill !== null
    }

    implicitWidth: row.width + 2 * (root.pill ? root.pill.horizontalPadding : 7)
    implicitHeight: row.height + 9
    Behavior on implicitWidth { SpringAnimation { spring: 4; damping: 0.5; epsilon: 0.25 } }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.pill ? root.pill.fillColor : "transparent"
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: label.visible ? 5 : 0
        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            icon: root.pill ? root.pill.symbol : ""
            defaultIcon: root.pill ? root.pill.symbol : ""
            symbolSize: 13
            color: root.pill ? root.pill.contentColor : "transparent"
        }
        Text {
            id: label
            objectName: "variableIncomePillLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.pill ? root.pill.showsLabel : false
            text: root.pill ? root.pill.label : ""
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: root.pill && root.pill.labelSemibold ? Font.DemiBold : Font.Medium
            color: root.pill ? root.pill.contentColor : "transparent"
        }
    }

    TapHandler {
        onTapped: {
            if (root.pill)
                root.pill.toggle()
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Objectives

// A contributions header row: the close button, the objective's icon and a title, and the
// currency badge.
RowLayout {
    id: root
    property UpdateObjectiveProgressViewModel viewModel: null
    property string title
    property color accent: Styling.defaultThemeColor
    readonly property color primary: Styling.foregroundColor
    signal closeClicked()

    spacing: 12

    Item {
        objectName: "closeButton"
        Layout.preferredWidth: 38
        Layout.preferredHeight: 38
        GlassSurface {
            anchors.fill: parent
            glassType: "clear"
            interactive: true
            shape: "circle"
        }
        AppIconView {
            anchors.centerIn: parent
            icon: "xmark"
            defaultIcon: "xmark"
            symbolSize: 14
            color: root.primary
        }
        ClosingTapHandler { onClosingTap: root.closeClicked() }
    }

    Row {
        Layout.fillWidth: true
        Layout.preferredWidth: 10
        spacing: 8
        AppIconView {
            id: objectiveIcon
            anchors.verticalCenter: parent.verticalCenter
            icon: root.viewModel ? root.viewModel.icon : "target"
            defaultIcon: "target"
            emojiSize: 18
            symbolSize: 16
            color: root.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - objectiveIcon.width - 8)
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.primary
        }
    }

    Item {
        objectName: "currencyBadge"
        Layout.preferredWidth: badge.implicitWidth + 24
        Layout.preferredHeight: badge.implicitHeight + 16
        GlassSurface {
            anchors.fill: parent
            glassType: "regular"
            interactive: true
            shape: "capsule"
        }
        Row {
            id: badge
            anchors.centerIn: parent
            spacing: 4
            Text {
                anchors.baseline: code.baseline
                text: root.viewModel ? root.viewModel.badgeSymbol : "$"
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: true
                color: root.primary
            }
            Text {
                id: code
                text: root.viewModel ? root.viewModel.currencyCode : ""
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.primary
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// qmllint disable unqualified
// (Delegates reach the root id through their context.)

// The actions card: at most one origin note, then the buttons the view-model lists, each in
// its label style.
ColumnLayout {
    id: root
    objectName: "actionsCard"
    property var viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property string themeHex: viewModel ? viewModel.appThemeColor : "#34C759"
    readonly property color themeColor: Styling.color(themeHex)
    readonly property color accent: Styling.themeAccent(themeHex, dark)
    readonly property color contrastText: Styling.contrastText(themeHex, dark)
    readonly property color primaryColor: dark ? "white" : Styling.primaryTextColor
    readonly property color redColor: dark ? "#FF453A" : Styling.destructiveColor

    spacing: 12

    Repeater {
        model: root.viewModel ? root.viewModel.actions.actionButtons : []
        delegate: Item {
            id: entry
            required property var modelData
            readonly property bool isNote: modelData.kind !== "button"
            readonly property string style: modelData.style
            readonly property color tint: style === "themeOutline" ? root.themeColor
                : style === "accentFill" ? root.contrastText
                : style === "redText" ? root.redColor : root.accent
            readonly property color fill: {
                switch (style) {
                case "note":
                    return Styling.colorWithOpacity(root.themeColor, 0.12)
                case "themeOutline":
                    return Styling.colorWithOpacity(root.themeColor, root.dark ? 0.12 : 0.08)
                case "accentOutline":
                    return Styling.colorWithOpacity(root.accent, root.dark ? 0.14 : 0.10)
                case "steadyAccentOutline":
                    return Styling.colorWithOpacity(root.accent, 0.12)
                case "accentFill":
                    return root.accent
                }
                return "transparent"
            }
            readonly property color stroke: {
                switch (style) {
                case "note":
                    return Styling.colorWithOpacity(root.themeColor, 0.25)
                case "themeOutline":
                    return Styling.colorWithOpacity(root.themeColor, root.dark ? 0.25 : 0.2)
                case "accentOutline":
                    return Styling.colorWithOpacity(root.accent, root.dark ? 0.35 : 0.25)
                case "steadyAccentOutline":
                    return Styling.colorWithOpacity(root.accent, 0.3)
                }
                return "transparent"
            }
            readonly property real verticalPadding: style === "accentFill" ? 14 : 12

            objectName: isNote ? modelData.kind : "action_" + modelData.action
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            implicitHeight: isNote ? note.implicitHeight + 32 : label.implicitHeight + 2 * verticalPadding
            opacity: modelData.enabled ? 1 : 0.5

            Rectangle {
                anchors.fill: parent
                radius: 16
                color: entry.fill
                border.width: entry.stroke.a > 0 ? 1 : 0
                border.color: entry.stroke
            }

            RowLayout {
                id: note
                visible: entry.isNote
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                spacing: 12
                AppIconView {
                    Layout.alignment: Qt.AlignTop
                    icon: entry.modelData.icon
                    symbolSize: 20
                    color: root.themeColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: entry.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: entry.modelData.kind === "walletNote" ? 15 : 13
                        font.bold: entry.modelData.kind === "walletNote"
                        color: root.primaryColor
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: entry.modelData.detail.length > 0
                        text: entry.modelData.detail
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 13
                        color: Styling.secondaryTextColor
                    }
                }
            }

            Row {
                id: label
                visible: !entry.isNote
                anchors.centerIn: parent
                spacing: 8
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: entry.modelData.icon
                    symbolSize: 16
                    color: entry.tint
                }
                Text {
                    objectName: "actionText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: entry.style === "accentFill" ? 17 : 15
                    font.weight: Font.DemiBold
                    color: entry.tint
                }
            }

            MouseArea {
                anchors.fill: parent
                visible: !entry.isNote
                enabled: entry.modelData.enabled
                cursorShape: Qt.PointingHandCursor
                onClicked: root.viewModel.actions.runAction(entry.modelData.action)
            }
        }
    }
}

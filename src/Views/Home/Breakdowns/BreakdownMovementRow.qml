pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// One occurrence of the breakdown sheet: icon badge (dashed ring for a forecast), title,
// date with its status tag, amount and, for a stored movement, the pencil.
Rectangle {
    id: root
    required property var modelData
    readonly property var row: modelData
    property color typeColor: "red"
    property color themeColor: Styling.defaultThemeColor
    property bool dark: true
    readonly property color accent: Styling.color(row.accent)
    readonly property color secondaryText: dark ? Styling.colorWithOpacity("white", 0.6) : Styling.colorWithOpacity("black", 0.55)
    signal tapped()
    signal editTapped()

    implicitHeight: layout.implicitHeight + 24
    radius: 18
    color: Styling.cardColor(dark)
    border.width: 1
    border.color: dark ? Styling.colorWithOpacity(themeColor, 0.35) : Styling.colorWithOpacity("black", 0.06)
    opacity: row.hasRecord ? 1 : 0.999

    TapHandler {
        enabled: root.row.hasRecord === true
        onTapped: root.tapped()
    }

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12

        IconBadge {
            icon: root.row.icon
            defaultIcon: root.row.defaultIcon
            accent: root.accent
            dashed: root.row.dashedRing === true
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            RowTitle {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: root.row.title
                color: root.dark ? "white" : "black"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            RowLayout {
                spacing: 6
                Text {
                    text: root.row.dateText
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 12
                }
                TagBadge {
                    text: root.row.tagText
                    tint: root.row.tagColor.length > 0 ? Styling.color(root.row.tagColor) : root.secondaryText
                }
            }
        }

        RowLayout {
            spacing: 8
            Text {
                objectName: "rowAmount"
                Layout.minimumWidth: implicitWidth
                text: root.row.amountText
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root.typeColor
                font.pixelSize: 16
                font.bold: true
            }
            Rectangle {
                objectName: "pencilButton"
                visible: root.row.hasRecord === true
                implicitWidth: 24
                implicitHeight: 24
                radius: 12
                color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.16 : 0.1)
                AppIconView {
                    anchors.centerIn: parent
                    icon: "pencil"
                    symbolSize: 11
                    color: root.themeColor
                }
                // Takes the click: the row's own tap (the detail) does not see it.
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.editTapped()
                }
            }
        }
    }
}

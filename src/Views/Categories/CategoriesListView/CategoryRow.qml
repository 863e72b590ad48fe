import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// One category on the list: its icon on a tinted badge, its name and a pencil mark.
RowLayout {
    id: root
    required property var row
    property color primary: Styling.foregroundColor
    property color secondary: Styling.secondaryTextColor
    readonly property color categoryColor: Styling.color(row.colorHex)
    spacing: 8

    Item {
        implicitWidth: 32
        implicitHeight: 32
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Styling.colorWithOpacity(root.categoryColor, 0.2)
        }
        AppIconView {
            anchors.centerIn: parent
            icon: root.row.icon
            defaultIcon: "tag.fill"
            symbolSize: 12
            color: root.categoryColor
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.row.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 17
        color: root.primary
    }
    AppIconView {
        icon: "pencil"
        defaultIcon: "pencil"
        symbolSize: 12
        color: root.secondary
    }
}

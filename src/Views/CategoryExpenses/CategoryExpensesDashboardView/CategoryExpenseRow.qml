import QtQuick
import Cofrelo.Components

// One category of the period: its icon badge, name and share, amount and a chevron; a tap
// opens the category's movements. Highlighted while its slice is highlighted in the donut.
Item {
    id: root
    property string rowId
    property string rowName
    property string rowIcon
    property string colorHex
    property string rowShare
    property string rowAmount
    property bool rowHighlighted: false
    property bool dark: Styling.darkAppearance
    readonly property color rowColor: Styling.color(colorHex)
    signal tapped()

    implicitHeight: 66

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: root.rowHighlighted ? Styling.colorWithOpacity(root.rowColor, 0.18)
                                : (root.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.04))
        border.width: 1.5
        border.color: root.rowHighlighted ? Styling.colorWithOpacity(root.rowColor, 0.6) : "transparent"
        Behavior on color { ColorAnimation { duration: 250 } }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14

        Rectangle {
            width: 42
            height: 42
            radius: 21
            anchors.verticalCenter: parent.verticalCenter
            color: Styling.colorWithOpacity(root.rowColor, 0.2)
            AppIconView {
                anchors.centerIn: parent
                icon: root.rowIcon
                defaultIcon: "tag.fill"
                emojiSize: 18
                symbolSize: 18
                color: root.rowColor
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 42 - amount.width - 12 - 3 * parent.spacing
            spacing: 3
            Text {
                width: parent.width
                text: root.rowName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: root.dark ? "white" : Styling.primaryTextColor
            }
            Text {
                text: root.rowShare
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Styling.secondaryTextColor
            }
        }

        Text {
            id: amount
            anchors.verticalCenter: parent.verticalCenter
            text: root.rowAmount
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.bold: true
            color: root.dark ? "white" : Styling.primaryTextColor
        }

        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: "chevron.right"
            symbolSize: 12
            color: Styling.secondaryTextColor
        }
    }

    TapHandler {
        onTapped: root.tapped()
    }
}

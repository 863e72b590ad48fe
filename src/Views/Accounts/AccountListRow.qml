pragma ComponentBehavior: Bound
import QtQuick
import Cofrelo.Components

// One account of the accounts list: the icon on a tinted disc, the name with its currency
// badge and the type lines, and on the right the amount with its extra lines. Every text and
// the amount's colour come from the row descriptor.
Item {
    id: root
    // An AccountRowDescriptor map.
    property var row: ({})
    property color primary: Styling.foregroundColor
    property color secondary: Styling.secondaryTextColor
    readonly property color accountColor: Styling.color(row.colorHex || "")

    // The width the row lays its texts out in. A control that sizes its content item from its
    // own height sets this from its width instead, so the height never feeds back into itself.
    property real layoutWidth: width
    // Beside the names the amount leaves too little room in a narrow window: it then moves
    // under them, to the right.
    readonly property real besideWidth: layoutWidth - disc.width - rightColumn.width - 32
    readonly property bool stacked: besideWidth < 140
    implicitHeight: stacked ? leftColumn.implicitHeight + 4 + rightColumn.implicitHeight + 8
                            : Math.max(44, leftColumn.implicitHeight, rightColumn.implicitHeight) + 8

    Item {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4

        Item {
            id: disc
            width: 44
            height: 44
            y: root.stacked ? 0 : (parent.height - height) / 2
            Rectangle {
                anchors.fill: parent
                radius: 22
                color: Styling.colorWithOpacity(root.accountColor, 0.2)
            }
            AppIconView {
                anchors.centerIn: parent
                icon: root.row.icon || ""
                defaultIcon: "creditcard.fill"
                emojiSize: 18
                symbolSize: 22
                color: root.accountColor
            }
        }

        Column {
            id: leftColumn
            x: disc.width + 16
            y: root.stacked ? 0 : (parent.height - height) / 2
            width: Math.max(0, root.stacked ? root.layoutWidth - x : root.besideWidth)
            spacing: 2

            Row {
                spacing: 6
                width: parent.width
                RowTitle {
                    objectName: "accountName"
                    width: Math.min(implicitWidth, parent.width - badge.width - 6)
                    text: root.row.name || ""
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: root.primary
                }
                Rectangle {
                    id: badge
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 10
                    height: badgeText.implicitHeight + 3
                    radius: height / 2
                    color: Styling.colorWithOpacity(root.secondary, 0.15)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: root.row.currencyCode || ""
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.bold: true
                        color: root.primary
                    }
                }
            }

            Repeater {
                model: root.row.typeLines || []
                delegate: Text {
                    required property string modelData
                    width: leftColumn.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: root.secondary
                }
            }
        }

        Column {
            id: rightColumn
            x: parent.width - width
            y: root.stacked ? leftColumn.height + 4 : (parent.height - height) / 2
            spacing: 2

            Text {
                objectName: "accountAmount"
                anchors.right: parent.right
                text: root.row.amountText || ""
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: root.row.amountIsAlert ? Styling.destructiveColor : root.primary
            }
            Repeater {
                model: root.row.extraLines || []
                delegate: Text {
                    required property string modelData
                    anchors.right: parent ? parent.right : undefined
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// One row of an import review: the file's description, the date and amount line and the
// duplicate badge under them, wrapping in the room the switch leaves; the switch at the row's
// end, always inside it.
Rectangle {
    id: row
    required property int index
    required property string title
    required property string subtitle
    required property bool selected
    required property string badge
    required property bool exactDuplicate
    property color primaryColor: "black"
    property color secondaryColor: "gray"
    property color cautionColor: "orange"
    // The person moved the switch.
    signal toggled(bool on)

    objectName: "importReviewRow" + index
    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight) + 20

    ColumnLayout {
        id: texts
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.leftMargin: 12
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        // The file's description: two lines, broken between words, then "…".
        RowTitle {
            objectName: "importReviewRowTitle" + row.index
            Layout.fillWidth: true
            text: row.title
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: row.primaryColor
        }
        Text {
            objectName: "importReviewSubtitle" + row.index
            Layout.fillWidth: true
            text: row.subtitle
            textFormat: Text.PlainText
            // The account's amount, the file's and what the rate is: all of it, over lines.
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: row.secondaryColor
        }
        // As wide as its words, at most the column; a long note goes over lines.
        Rectangle {
            objectName: "importReviewBadge" + row.index
            visible: row.badge !== ""
            Layout.topMargin: 4
            Layout.preferredWidth: Math.min(badgeMetrics.advanceWidth + 12, texts.width)
            implicitHeight: badgeText.implicitHeight + 6
            radius: 6
            color: Styling.colorWithOpacity(row.exactDuplicate ? Styling.destructiveColor : row.cautionColor, 0.18)
            Text {
                id: badgeText
                objectName: "importReviewBadgeText" + row.index
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                text: row.badge
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: row.exactDuplicate ? Styling.destructiveColor : row.cautionColor
            }
            TextMetrics {
                id: badgeMetrics
                font: badgeText.font
                text: row.badge
            }
        }
    }

    AppSwitch {
        id: toggle
        objectName: "importReviewSwitch" + row.index
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: implicitIndicatorWidth + leftPadding + rightPadding
        checked: row.selected
        onToggled: row.toggled(checked)
    }
}

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// One budget: name and limit, then the bar with the icon and the remaining and spent amounts
// inside the fill or beside it. Texts, colours and geometry come from the view model.
ColumnLayout {
    id: root
    property var row: ({})
    property int rowIndex: 0
    property BudgetListWidgetViewModel viewModel
    property color primaryColor: "black"
    property color secondaryColor: "grey"

    readonly property real barHeight: root.viewModel ? root.viewModel.barHeight : 32
    readonly property var layoutInfo: root.viewModel ? root.viewModel.barLayoutFor(root.rowIndex, bar.width) : ({})
    readonly property real fillWidth: root.layoutInfo.fillWidth !== undefined ? root.layoutInfo.fillWidth : root.barHeight
    readonly property bool amountsInside: root.layoutInfo.amountsInside === true

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: root.row.name
            color: root.primaryColor
            font.pixelSize: 13
            font.weight: WidgetFontWeights.drawn(Font.DemiBold)
            elide: Text.ElideRight
        }
        Text {
            text: root.row.limitText
            color: root.secondaryColor
            font.pixelSize: 11
            font.weight: WidgetFontWeights.drawn(Font.Medium)
        }
    }

    Item {
        id: bar
        objectName: "budgetBar"
        Layout.fillWidth: true
        Layout.preferredHeight: root.barHeight

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: root.row.trackColor
        }
        Rectangle {
            objectName: "budgetFill"
            width: root.fillWidth
            height: parent.height
            radius: height / 2
            color: root.row.fillColor
            border.width: 0.8
            border.color: root.row.fillOutlineColor
        }
        AppIconView {
            x: (root.barHeight - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            icon: root.row.icon
            defaultIcon: "tag.fill"
            emojiSize: root.barHeight * 0.36
            symbolSize: root.barHeight * 0.36
            color: root.row.iconColor
        }
        // Inside: right-aligned within the fill.
        Column {
            visible: root.amountsInside
            anchors.verticalCenter: parent.verticalCenter
            x: Math.max(0, root.fillWidth - width - 9)
            spacing: 1
            Text {
                anchors.right: parent.right
                text: root.row.remainingText
                color: root.row.insideRemainingColor
                font.pixelSize: 10
                font.bold: true
            }
            Text {
                anchors.right: parent.right
                text: root.row.spentText
                color: root.row.insideSpentColor
                font.pixelSize: 9
                font.weight: WidgetFontWeights.drawn(Font.Medium)
            }
        }
        // Beside: 8 points after the fill.
        Column {
            visible: !root.amountsInside
            anchors.verticalCenter: parent.verticalCenter
            x: root.fillWidth + 8
            spacing: 1
            Text {
                text: root.row.remainingText
                color: root.row.besideRemainingColor
                font.pixelSize: 10
                font.bold: true
            }
            Text {
                text: root.row.spentText
                color: root.row.besideSpentColor
                font.pixelSize: 9
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// The lines of one statement list on a dark card; a tap on a line with a stored movement
// behind it asks for that movement's detail.
Item {
    id: root
    property var rows: []
    property color themeColor: Styling.defaultThemeColor
    property color strokeColor: Styling.colorWithOpacity(themeColor, 0.18)
    property string listName: ""
    signal lineTapped(int row)

    implicitHeight: column.implicitHeight + 12

    BreakdownCard {
        anchors.fill: parent
        themeColor: root.themeColor
        strokeColor: root.strokeColor
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 6
        Repeater {
            model: root.rows
            Column {
                id: line
                required property var modelData
                required property int index
                width: column.width
                Item {
                    objectName: root.listName + "Line" + line.index
                    width: parent.width
                    height: Math.max(38, lineText.implicitHeight) + 16
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 38
                            Layout.preferredHeight: 38
                            radius: 19
                            color: Styling.colorWithOpacity(Styling.color(line.modelData.categoryColorHex), 0.18)
                            AppIconView {
                                anchors.centerIn: parent
                                icon: line.modelData.categoryIcon
                                defaultIcon: "tag.fill"
                                emojiSize: 16
                                symbolSize: 15
                                color: Styling.color(line.modelData.categoryColorHex)
                            }
                        }
                        Column {
                            id: lineText
                            Layout.fillWidth: true
                            spacing: 3
                            Text {
                                width: parent.width
                                text: line.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: "white"
                                font.pixelSize: 15
                                font.weight: Font.Medium
                            }
                            Row {
                                spacing: 6
                                Text {
                                    text: line.modelData.dateText
                                    textFormat: Text.PlainText
                                    color: Styling.colorWithOpacity("white", 0.65)
                                    font.pixelSize: 11
                                }
                                Text {
                                    visible: line.modelData.hasSubtitle
                                    text: "•"
                                    color: Styling.colorWithOpacity("white", 0.65)
                                    font.pixelSize: 11
                                }
                                Text {
                                    visible: line.modelData.hasSubtitle
                                    text: line.modelData.subtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: line.modelData.subtitleIsInstalment ? root.themeColor : Styling.colorWithOpacity("white", 0.65)
                                    font.pixelSize: 11
                                }
                            }
                        }
                        Text {
                            text: line.modelData.amountText
                            textFormat: Text.PlainText
                            color: line.modelData.isIncomeOrPayment ? Styling.positiveColor : "white"
                            font.pixelSize: 15
                            font.bold: true
                        }
                        Text {
                            visible: line.modelData.hasMovement
                            Layout.leftMargin: 2
                            text: "›"
                            color: Styling.colorWithOpacity("white", 0.4)
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                    }
                    TapHandler {
                        onTapped: root.lineTapped(line.index)
                    }
                }
                Rectangle {
                    visible: !line.modelData.isLast
                    x: 56
                    width: parent.width - 56
                    height: 1
                    color: Styling.colorWithOpacity("white", 0.08)
                }
            }
        }
    }
}

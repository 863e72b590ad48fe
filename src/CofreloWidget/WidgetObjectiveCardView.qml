import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// One savings objective: badge, title with an optional currency pill, deadline, saved over
// target, the progress bar, the percentage and what is missing. Texts, colours and measures
// come from the view model.
Item {
    id: root
    property var card: ({})
    property var measures: ({})
    property bool showContainer: false

    readonly property real horizontalPadding: root.showContainer ? root.measures.horizontalPadding : 0
    readonly property real verticalPadding: root.showContainer ? root.measures.verticalPadding : 0

    implicitHeight: content.implicitHeight + 2 * root.verticalPadding

    Rectangle {
        anchors.fill: parent
        visible: root.showContainer
        radius: root.measures.cornerRadius
        color: root.card.containerFillColor
        border.width: 0.75
        border.color: root.card.containerBorderColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.card.containerWashColor
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: root.horizontalPadding
        anchors.rightMargin: root.horizontalPadding
        anchors.topMargin: root.verticalPadding
        anchors.bottomMargin: root.verticalPadding
        spacing: root.measures.rowSpacing

        RowLayout {
            Layout.fillWidth: true
            spacing: root.measures.topRowSpacing

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: root.measures.iconSize
                implicitHeight: root.measures.iconSize
                radius: width / 2
                color: root.card.badgeColor
                AppIconView {
                    anchors.centerIn: parent
                    icon: root.card.icon
                    defaultIcon: "target"
                    emojiSize: root.measures.glyphSize
                    symbolSize: root.measures.glyphSize
                    color: root.card.glyphColor
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                spacing: 1.5
                RowLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: root.card.title
                        color: root.card.primaryColor
                        font.pixelSize: Math.round(root.measures.titleSize)
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        visible: root.card.showsPill === true
                        implicitWidth: cardPill.implicitWidth + 8
                        implicitHeight: cardPill.implicitHeight + 2
                        radius: height / 2
                        color: root.card.pillFillColor
                        Text {
                            id: cardPill
                            anchors.centerIn: parent
                            text: root.card.currencyCode
                            color: root.card.pillTextColor
                            font.pixelSize: Math.round(root.measures.pillSize)
                            font.bold: true
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.card.deadlineText
                    color: root.card.secondaryColor
                    font.pixelSize: Math.round(root.measures.deadlineSize)
                    font.weight: WidgetFontWeights.drawn(Font.Medium)
                    elide: Text.ElideRight
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: 4
                spacing: 1
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: root.card.savedText
                    color: root.card.savedColor
                    font.pixelSize: Math.round(root.measures.savedSize)
                    font.bold: true
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: root.card.targetText
                    color: root.card.secondaryColor
                    font.pixelSize: Math.round(root.measures.targetSize)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: root.measures.barHeight
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: root.card.trackColor
            }
            Rectangle {
                width: Math.max(parent.height, parent.width * root.card.progress)
                height: parent.height
                radius: height / 2
                color: root.card.fillColor
                border.width: 0.8
                border.color: root.card.fillOutlineColor
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: root.card.percentText
                color: root.card.percentColor
                font.pixelSize: Math.round(root.measures.percentSize)
                font.bold: true
            }
            Item { Layout.fillWidth: true }
            Text {
                visible: root.card.isComplete === true
                text: root.card.completeText
                color: root.card.completeColor
                font.pixelSize: Math.round(root.measures.percentSize)
                font.bold: true
            }
            Text {
                visible: root.card.isComplete !== true
                text: root.card.remainingText
                color: root.card.secondaryColor
                font.pixelSize: Math.round(root.measures.remainingSize)
                font.weight: WidgetFontWeights.drawn(Font.Medium)
            }
        }
    }
}

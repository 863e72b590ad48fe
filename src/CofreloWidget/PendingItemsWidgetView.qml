pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// The pending-items accessory in its family: the circular count, the rectangular block or
// the inline sentence. A click anywhere opens the commitments tab.
Item {
    id: root
    required property PendingItemsWidgetViewModel model

    readonly property color primaryColor: root.model.dark ? "white" : "black"
    readonly property color secondaryColor: root.model.dark ? Qt.rgba(1, 1, 1, 0.65) : Qt.rgba(0, 0, 0, 0.6)

    implicitWidth: 76
    implicitHeight: 76

    WidgetAccessoryBackground {
        anchors.fill: parent
        dark: root.model.dark
        circular: root.model.layout === "circular"
        inline: root.model.layout === "inline"
        visible: root.model.showsContainerBackground
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.model.open()
        onPressAndHold: root.model.requestConfiguration()
    }
    // One button each (see FinanceCardWidgetView).
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: root.model.requestConfiguration()
        onPressAndHold: root.model.requestConfiguration()
    }

    ColumnLayout {
        objectName: "pendingCircular"
        visible: root.model.layout === "circular"
        anchors.centerIn: parent
        width: parent.width - 2
        spacing: 0
        AppIconView {
            Layout.alignment: Qt.AlignHCenter
            icon: root.model.symbol
            symbolSize: 11
            color: root.primaryColor
        }
        Text {
            objectName: "pendingCount"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            text: root.model.countText
            textFormat: Text.PlainText
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            font.pixelSize: 21
            font.weight: WidgetFontWeights.drawn(Font.Black)
            color: root.primaryColor
        }
        Text {
            objectName: "pendingShortTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            text: root.model.shortTitle
            textFormat: Text.PlainText
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 5
            font.pixelSize: 8
            font.bold: true
            color: root.secondaryColor
        }
    }

    RowLayout {
        objectName: "pendingInline"
        visible: root.model.layout === "inline"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 4
        AppIconView {
            icon: root.model.symbol
            symbolSize: 13
            color: root.primaryColor
        }
        Text {
            objectName: "pendingInlineText"
            Layout.fillWidth: true
            text: root.model.inlineText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 14
            color: root.primaryColor
        }
    }

    ColumnLayout {
        objectName: "pendingRectangular"
        visible: root.model.layout === "rectangular"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 2
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 5
            AppIconView {
                icon: root.model.symbol
                symbolSize: 11
                color: root.primaryColor
            }
            Text {
                objectName: "pendingHeader"
                Layout.fillWidth: true
                text: root.model.headerText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.bold: true
                color: root.primaryColor
            }
        }
        Repeater {
            model: root.model.lines
            RowLayout {
                id: line
                required property var modelData
                required property int index
                objectName: "pendingLine" + index
                Layout.fillWidth: true
                spacing: 3
                Text {
                    visible: line.modelData.kind === "amount"
                    text: line.modelData.kind === "amount" ? line.modelData.label : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: WidgetFontWeights.drawn(Font.Medium)
                    color: root.secondaryColor
                }
                Text {
                    objectName: "pendingLineText"
                    Layout.fillWidth: true
                    text: line.modelData.kind === "amount" ? line.modelData.amount : line.modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: line.modelData.kind === "amount" ? 12 : (line.modelData.kind === "status" ? 11 : 10)
                    font.weight: WidgetFontWeights.drawn(line.modelData.kind === "amount" ? Font.Bold : (line.modelData.kind === "detail" ? Font.Normal : Font.Medium))
                    color: line.modelData.kind === "amount" ? root.primaryColor : root.secondaryColor
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}

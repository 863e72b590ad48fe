import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Widget

// The next-commitment accessory: symbol and title, the due date with the days left, the
// amount or cut-off marker with a subtitle; or the all-clear. A click opens the link.
Item {
    id: root
    required property NextCommitmentWidgetViewModel model

    readonly property color primaryColor: root.model.dark ? "white" : "black"
    readonly property color secondaryColor: root.model.dark ? Qt.rgba(1, 1, 1, 0.65) : Qt.rgba(0, 0, 0, 0.6)
    readonly property color tertiaryColor: root.model.dark ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0, 0, 0, 0.35)

    implicitWidth: 172
    implicitHeight: 76

    WidgetAccessoryBackground {
        anchors.fill: parent
        dark: root.model.dark
        visible: root.model.showsContainerBackground
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.model.open()
    }

    ColumnLayout {
        objectName: "nextCommitmentItem"
        visible: root.model.hasCommitment
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 1
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            AppIconView {
                icon: root.model.icon
                symbolSize: 11
                color: root.primaryColor
            }
            Text {
                objectName: "nextCommitmentTitle"
                Layout.fillWidth: true
                text: root.model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                font.bold: true
                color: root.primaryColor
            }
        }
        // One line for the whole row.
        RowLayout {
            objectName: "nextCommitmentDateRow"
            Layout.fillWidth: true
            clip: true
            spacing: 4
            Text {
                objectName: "nextCommitmentDate"
                text: root.model.dateText
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: 12
                font.weight: WidgetFontWeights.drawn(Font.Medium)
                color: root.secondaryColor
            }
            Text {
                text: "•"
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: root.tertiaryColor
            }
            Text {
                objectName: "nextCommitmentDays"
                Layout.fillWidth: true
                text: root.model.relativeDaysText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.weight: WidgetFontWeights.drawn(Font.DemiBold)
                color: root.secondaryColor
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "nextCommitmentAmount"
                visible: text !== ""
                text: root.model.amountText
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pixelSize: root.model.amountIsMarker ? 11 : 13
                font.weight: WidgetFontWeights.drawn(root.model.amountIsMarker ? Font.Medium : Font.Bold)
                color: root.model.amountIsMarker ? root.secondaryColor : root.primaryColor
            }
            Text {
                objectName: "nextCommitmentSubtitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.model.subtitleText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 10
                color: root.secondaryColor
            }
        }
        Item { Layout.fillHeight: true }
    }

    ColumnLayout {
        objectName: "nextCommitmentEmpty"
        visible: !root.model.hasCommitment
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 2
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            AppIconView {
                visible: root.model.emptyMessage !== ""
                icon: root.model.icon
                symbolSize: 12
                color: root.primaryColor
            }
            Text {
                objectName: "nextCommitmentEmptyTitle"
                Layout.fillWidth: true
                text: root.model.emptyTitle
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                font.pixelSize: 13
                font.weight: WidgetFontWeights.drawn(Font.DemiBold)
                color: root.primaryColor
            }
        }
        Text {
            visible: text !== ""
            Layout.fillWidth: true
            text: root.model.emptyMessage
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
        Item { Layout.fillHeight: true }
    }
}

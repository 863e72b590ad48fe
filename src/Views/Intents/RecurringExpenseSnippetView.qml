pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// A recurring commitment: its frequency, the monthly cost, the next due date and the account
// when known (an absent line takes no room).
SnippetCard {
    id: root
    property RecurringExpenseSnippetViewModel viewModel: null
    readonly property color dueColor: Styling.warningColor
    symbol: "repeat.circle.fill"
    tint: "#007AFF"
    titleIsName: true
    title: viewModel ? viewModel.snippet.title : ""
    badgeText: viewModel ? viewModel.snippet.frequencyName : ""

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            text: LocalizationManager.loc("Costo mensual aproximado")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
        Text {
            objectName: "costText"
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.costText : ""
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.bold: true
            color: root.primaryColor
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 22
            elide: Text.ElideRight
        }
    }
    Rectangle {
        objectName: "dueDateBadge"
        visible: dueText.text.length > 0
        implicitWidth: dueRow.implicitWidth + 20
        implicitHeight: dueRow.implicitHeight + 10
        radius: 8
        color: Qt.rgba(0xFF / 255, 0x95 / 255, 0, 0.12)
        RowLayout {
            id: dueRow
            anchors.centerIn: parent
            spacing: 6
            Image {
                source: Styling.symbolSource("calendar.badge.clock", root.dueColor)
                sourceSize.width: 12
                sourceSize.height: 12
            }
            Text {
                id: dueText
                objectName: "dueDateText"
                text: root.viewModel ? root.viewModel.dueDateText : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.dueColor
            }
        }
    }
    Rectangle {
        objectName: "accountDivider"
        visible: accountLabel.text.length > 0
        Layout.fillWidth: true
        implicitHeight: 1
        color: root.secondaryColor
        opacity: 0.4
    }
    RowLayout {
        visible: accountLabel.text.length > 0
        Layout.fillWidth: true
        spacing: 6
        Image {
            source: Styling.symbolSource("creditcard", root.secondaryColor)
            sourceSize.width: 12
            sourceSize.height: 12
        }
        Text {
            id: accountLabel
            objectName: "accountText"
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.accountText : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: root.secondaryColor
            elide: Text.ElideRight
        }
    }
}

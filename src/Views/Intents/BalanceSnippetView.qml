pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// The projected-balance card shown with the balance intent's answer: the balance, the month's
// income and expense totals and a bar whose green part is the income share.
Rectangle {
    id: root
    property BalanceSnippetViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color incomeColor: Styling.positiveColor
    readonly property color expenseColor: Styling.destructiveColor

    implicitWidth: 360
    implicitHeight: card.implicitHeight + 32
    radius: 16
    antialiasing: true
    color: Styling.cardColor(dark)

    component AmountRow: RowLayout {
        id: amountRow
        property string symbol
        property color tint
        property string amount
        Layout.alignment: Qt.AlignRight
        spacing: 6
        Image {
            Layout.alignment: Qt.AlignVCenter
            source: Styling.symbolSource(amountRow.symbol, amountRow.tint)
            sourceSize.width: 14
            sourceSize.height: 14
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: amountRow.amount
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: root.primaryColor
        }
    }

    ColumnLayout {
        id: card
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: root.viewModel ? root.viewModel.titleText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: root.secondaryColor
                }
                Text {
                    objectName: "balanceText"
                    Layout.fillWidth: true
                    text: root.viewModel ? root.viewModel.balanceText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    font.bold: true
                    color: root.viewModel && root.viewModel.balanceIsNegative ? root.expenseColor : root.primaryColor
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 22
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 8
                AmountRow {
                    symbol: "arrow.up.circle.fill"
                    tint: root.incomeColor
                    amount: root.viewModel ? root.viewModel.incomesText : ""
                }
                AmountRow {
                    symbol: "arrow.down.circle.fill"
                    tint: root.expenseColor
                    amount: root.viewModel ? root.viewModel.expensesText : ""
                }
            }
        }

        Item {
            id: bar
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: 6
            Rectangle {
                anchors.fill: parent
                radius: 3
                color: root.expenseColor
                opacity: 0.8
            }
            Rectangle {
                objectName: "incomeBar"
                width: Math.max(0, bar.width * (root.viewModel ? root.viewModel.incomeShare : 0))
                height: 6
                radius: 3
                color: root.incomeColor
                opacity: 0.8
            }
        }
    }
}

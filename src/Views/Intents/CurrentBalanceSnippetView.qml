pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// Net worth: the net figure (red below zero) over the assets and debts tiles.
SnippetCard {
    id: root
    property CurrentBalanceSnippetViewModel viewModel: null
    symbol: "chart.pie.fill"
    tint: "#007AFF"
    title: LocalizationManager.loc("Balance Actual")
    badgeText: LocalizationManager.loc("Patrimonio")
    spacing: 14

    component Tile: RowLayout {
        id: tile
        property string symbol
        property color tint
        property string label
        property string amount
        spacing: 6
        Image {
            Layout.alignment: Qt.AlignVCenter
            source: Styling.symbolSource(tile.symbol, tile.tint)
            sourceSize.width: 18
            sourceSize.height: 18
        }
        ColumnLayout {
            spacing: 2
            Text {
                text: tile.label
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.secondaryColor
            }
            Text {
                text: tile.amount
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: true
                color: root.primaryColor
            }
        }
    }

    Text {
        objectName: "netText"
        Layout.fillWidth: true
        text: root.viewModel ? root.viewModel.netText : ""
        textFormat: Text.PlainText
        font.pixelSize: 32
        font.bold: true
        color: root.viewModel && root.viewModel.netIsNegative ? Styling.destructiveColor : root.primaryColor
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 26
        elide: Text.ElideRight
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 12
        Tile {
            symbol: "arrow.up.circle.fill"
            tint: "#34C759"
            label: LocalizationManager.loc("Activos")
            amount: root.viewModel ? root.viewModel.assetsText : ""
        }
        Item {
            Layout.fillWidth: true
        }
        Tile {
            symbol: "arrow.down.circle.fill"
            tint: "#FF3B30"
            label: LocalizationManager.loc("Deudas")
            amount: root.viewModel ? root.viewModel.liabilitiesText : ""
        }
    }
}

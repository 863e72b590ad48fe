pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// A card's credit line, a usage bar (red above 70 %), the available credit and the debt.
SnippetCard {
    id: root
    property CreditCardLimitSnippetViewModel viewModel: null
    readonly property color highColor: Styling.destructiveColor
    symbol: "creditcard.and.123"
    tint: "#5856D6"
    titleIsName: true
    title: viewModel ? viewModel.snippet.cardName : ""
    badgeText: viewModel ? viewModel.badgeText : ""

    component Figure: ColumnLayout {
        id: figure
        property string label
        property string amount
        property color amountColor
        spacing: 2
        Text {
            text: figure.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: root.secondaryColor
        }
        Text {
            text: figure.amount
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.bold: true
            color: figure.amountColor
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            text: LocalizationManager.loc("Línea de crédito total")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
        Text {
            objectName: "limitText"
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.limitText : ""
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
    SnippetProgressBar {
        fillName: "usageFill"
        ratio: root.viewModel ? root.viewModel.usageRatio : 0
        trackColor: root.secondaryColor
        fillColor: root.viewModel && root.viewModel.usageIsHigh ? root.highColor : root.tint
    }
    RowLayout {
        Layout.fillWidth: true
        Figure {
            label: LocalizationManager.loc("Disponible")
            amount: root.viewModel ? root.viewModel.availableText : ""
            amountColor: "#34C759"
        }
        Item {
            Layout.fillWidth: true
        }
        Figure {
            Layout.alignment: Qt.AlignRight
            label: LocalizationManager.loc("Utilizado")
            amount: root.viewModel ? root.viewModel.usedText : ""
            amountColor: root.secondaryColor
        }
    }
}

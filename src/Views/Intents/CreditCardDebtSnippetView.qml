pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// A card's payment to avoid interest, the deadline line and the whole debt.
SnippetCard {
    id: root
    property CreditCardDebtSnippetViewModel viewModel: null
    readonly property color settledColor: Styling.positiveColor
    symbol: "creditcard.fill"
    tint: "#FF9500"
    titleIsName: true
    title: viewModel ? viewModel.snippet.cardName : ""
    badgeText: viewModel ? viewModel.badgeText : ""
    badgeTint: viewModel && viewModel.isSettled ? settledColor : tint

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            text: LocalizationManager.loc("Pago para no generar intereses")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
        Text {
            objectName: "paymentText"
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.paymentText : ""
            textFormat: Text.PlainText
            font.pixelSize: 30
            font.bold: true
            color: root.viewModel && root.viewModel.isSettled ? root.settledColor : root.primaryColor
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 24
            elide: Text.ElideRight
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: root.secondaryColor
        opacity: 0.4
    }
    RowLayout {
        Layout.fillWidth: true
        Image {
            source: Styling.symbolSource("calendar", root.secondaryColor)
            sourceSize.width: 14
            sourceSize.height: 14
        }
        Text {
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.snippet.paymentDeadlineText : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: root.secondaryColor
            elide: Text.ElideRight
        }
        Text {
            objectName: "totalText"
            text: root.viewModel ? root.viewModel.totalText : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: root.secondaryColor
        }
    }
}

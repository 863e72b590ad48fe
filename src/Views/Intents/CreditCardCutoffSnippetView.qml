pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// A card's next cut-off date with its countdown and the day it repeats on.
SnippetCard {
    id: root
    property CreditCardCutoffSnippetViewModel viewModel: null
    symbol: "calendar.badge.clock"
    tint: "#AF52DE"
    titleIsName: true
    title: viewModel ? viewModel.snippet.cardName : ""
    badgeText: viewModel ? viewModel.badgeText : ""
    spacing: 14

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            text: LocalizationManager.loc("Próxima fecha de corte")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
        Text {
            objectName: "dateText"
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.snippet.nextCutoffDateFormatted : ""
            textFormat: Text.PlainText
            font.pixelSize: 26
            font.bold: true
            color: root.primaryColor
            elide: Text.ElideRight
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        Image {
            source: Styling.symbolSource("repeat", root.secondaryColor)
            sourceSize.width: 12
            sourceSize.height: 12
        }
        Text {
            Layout.fillWidth: true
            text: root.viewModel ? root.viewModel.footerText : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.secondaryColor
        }
    }
}

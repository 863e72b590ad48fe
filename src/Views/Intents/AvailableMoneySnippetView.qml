pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Intents

// The money available now: the total in the base currency and up to four accounts.
SnippetCard {
    id: root
    property AvailableMoneySnippetViewModel viewModel: null
    symbol: "banknote.fill"
    tint: "#34C759"
    title: LocalizationManager.loc("Dinero Disponible")
    badgeText: LocalizationManager.loc("Inmediato")

    Text {
        objectName: "totalText"
        Layout.fillWidth: true
        text: root.viewModel ? root.viewModel.totalText : ""
        textFormat: Text.PlainText
        font.pixelSize: 32
        font.bold: true
        color: root.primaryColor
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 26
        elide: Text.ElideRight
    }
    Text {
        Layout.fillWidth: true
        text: LocalizationManager.loc("Suma de efectivo, cuentas de débito y cuentas digitales.")
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: root.secondaryColor
        wrapMode: Text.WordWrap
    }
    Rectangle {
        Layout.fillWidth: true
        visible: rowsColumn.visible
        implicitHeight: 1
        color: root.secondaryColor
        opacity: 0.4
    }
    ColumnLayout {
        id: rowsColumn
        objectName: "accountRows"
        Layout.fillWidth: true
        visible: root.viewModel !== null && root.viewModel.rows.length > 0
        spacing: 6
        Repeater {
            model: root.viewModel ? root.viewModel.rows : []
            delegate: RowLayout {
                id: accountRow
                required property var modelData
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: accountRow.modelData.name
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: root.primaryColor
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    text: accountRow.modelData.amountText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: root.secondaryColor
                }
            }
        }
    }
}

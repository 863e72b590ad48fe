pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Backup

// The settings tab's root: the accounts and categories screens, "Datos y Respaldo" (backup,
// restore or import of a file, iCloud and the factory reset) and the introduction again.
Rectangle {
    id: root
    property BackupSettingsRootModel viewModel: null
    // The accounts screen, pushed on the tab's stack (the app hands it in).
    property Component accountsPage: null
    // The categories screen, pushed the same way.
    property Component categoriesPage: null
    // The appearance screen, pushed the same way.
    property Component appearancePage: null
    // The Wallet card links and merchant rules page, pushed the same way.
    property Component walletSettingsPage: null
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color themeColor: Styling.color(Styling.themeColorHex)

    color: dark ? "black" : "#F2F2F7"

    component SettingsRow: AbstractButton {
        id: row
        property string symbol
        property color accent: root.themeColor
        property string title
        property string subtitle
        property bool destructive: false
        Layout.fillWidth: true
        leftPadding: 14
        rightPadding: 14
        topPadding: 10
        bottomPadding: 10
        implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
        background: Rectangle {
            radius: 14
            color: row.down ? (root.dark ? "#2C2C2E" : "#E5E5EA") : (root.dark ? "#1C1C1E" : "white")
        }
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 10
                color: Styling.colorWithOpacity(row.destructive ? Styling.destructiveColor : row.accent, 0.16)
                Image {
                    anchors.centerIn: parent
                    source: Styling.symbolSource(row.symbol, row.destructive ? Styling.destructiveColor : row.accent)
                    sourceSize.width: 16
                    sourceSize.height: 16
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: row.title
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: row.destructive ? Styling.destructiveColor : root.primaryColor
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.secondaryColor
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.DragAndOvershootBounds

        ColumnLayout {
            id: column
            x: 16
            y: 24
            width: parent.width - 32
            spacing: 12

            Text {
                text: LocalizationManager.loc("Ajustes")
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.bold: true
                color: root.primaryColor
            }

            SettingsRow {
                objectName: "accountsRow"
                visible: root.accountsPage !== null
                symbol: "creditcard.fill"
                title: LocalizationManager.loc("Cuentas")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(root.accountsPage)
                }
            }

            SettingsRow {
                objectName: "categoriesRow"
                visible: root.categoriesPage !== null
                symbol: "tag.fill"
                title: LocalizationManager.loc("Categorías")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(root.categoriesPage)
                }
            }

            SettingsRow {
                objectName: "walletSettingsRow"
                visible: root.walletSettingsPage !== null
                symbol: "wallet.pass.fill"
                title: LocalizationManager.loc("Apple Wallet y Atajos")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(root.walletSettingsPage)
                }
            }

            SettingsRow {
                objectName: "appearanceRow"
                visible: root.appearancePage !== null
                symbol: "paintpalette.fill"
                title: LocalizationManager.loc("Personalización y Apariencia")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(root.appearancePage)
                }
            }

            SettingsRow {
                objectName: "dataBackupRow"
                symbol: "externaldrive.fill"
                title: LocalizationManager.loc("Datos y Respaldo")
                subtitle: LocalizationManager.loc("Respaldo, importación de archivos, iCloud y restablecimiento.")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(dataBackupPage)
                }
            }

            SettingsRow {
                objectName: "introductionRow"
                symbol: "sparkles"
                title: LocalizationManager.loc("Ver Introducción de Orvik")
                onClicked: root.viewModel.showIntroduction()
            }
        }
    }

    Component {
        id: dataBackupPage
        DataBackupSettingsView {}
    }
}

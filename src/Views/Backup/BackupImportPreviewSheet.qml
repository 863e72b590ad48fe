pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Backup

// What a backup holds before it replaces the store: the header card, the replacement
// warning, six counts, the movements' date range and the account names, with the confirm
// and cancel buttons below them.
Rectangle {
    id: root
    objectName: "backupImportPreviewSheet"
    property BackupImportPreviewSheetModel model: null
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color cancelTextColor: dark ? "white" : "black"
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color cardColor: Styling.cardColor(dark)
    readonly property color orange: dark ? "#FF9F0A" : Styling.warningColor
    readonly property bool importing: model !== null && model.isImporting

    color: dark ? "black" : Styling.groupedBackgroundColor

    component Symbol: Image {
        property string name
        property color tint
        property real size: 16
        source: Styling.symbolSource(name, tint)
        sourceSize.width: size
        sourceSize.height: size
        width: size
        height: size
        fillMode: Image.PreserveAspectFit
    }

    component IconTile: Rectangle {
        id: tile
        property string symbol
        property color accent
        implicitWidth: 32
        implicitHeight: 32
        radius: 10
        color: Styling.colorWithOpacity(accent, 0.16)
        Symbol {
            anchors.centerIn: parent
            name: tile.symbol
            tint: tile.accent
            size: 15
        }
    }

    // An orange note on what the restore leaves out; hidden without text.
    component Notice: Rectangle {
        id: notice
        property string symbol
        property string text
        property string textName
        visible: notice.text !== ""
        Layout.fillWidth: true
        implicitHeight: noticeRow.implicitHeight + 28
        radius: 16
        color: Styling.colorWithOpacity(root.orange, 0.12)
        border.width: 1
        border.color: Styling.colorWithOpacity(root.orange, 0.28)
        RowLayout {
            id: noticeRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            Symbol {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                name: notice.symbol
                tint: root.orange
                size: 18
            }
            Text {
                objectName: notice.textName
                Layout.fillWidth: true
                text: notice.text
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: root.primaryColor
            }
        }
    }

    component MetricCard: Rectangle {
        id: card
        property string symbol
        property color accent
        property string title
        property string value
        Layout.fillWidth: true
        Layout.minimumWidth: 10
        implicitHeight: cardColumn.implicitHeight + 28
        radius: 16
        color: root.cardColor
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                IconTile {
                    symbol: card.symbol
                    accent: card.accent
                }
                Item { Layout.fillWidth: true }
                Text {
                    text: card.value
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.bold: true
                    color: root.primaryColor
                }
            }
            Text {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.secondaryColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    // Navigation bar: "Cancelar" and the title.
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        z: 1
        // Centred when it fits beside the button, else moved right of it over two lines,
        // shrinking before it is cut.
        Text {
            objectName: "previewTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: Math.max((bar.width - implicitWidth) / 2, barCancel.x + barCancel.width + 8)
            width: Math.min(implicitWidth, bar.width - x - 16)
            height: bar.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            elide: Text.ElideRight
            text: LocalizationManager.loc("Resumen del Respaldo")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primaryColor
        }
        GlassNavButton {
            id: barCancel
            objectName: "barCancel"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cancelar")
            color: root.cancelTextColor
            enabled: !root.importing
            onClicked: root.model.cancel()
        }
    }

    Flickable {
        id: scroller
        objectName: "previewScroll"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: actions.top
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ColumnLayout {
            id: content
            x: 20
            y: 16
            width: scroller.width - 40
            spacing: 20

            // Header card.
            Item {
                objectName: "headerCard"
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + 44
                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 4
                    anchors.bottomMargin: -4
                    radius: 24
                    color: "#59000000"
                    opacity: 0.6
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: "#101012"
                    border.width: 1
                    border.color: Styling.colorWithOpacity(root.themeColor, 0.18)
                    Rectangle {
                        anchors.fill: parent
                        radius: 24
                        color: Styling.colorWithOpacity(root.themeColor, 0.06)
                    }
                }
                ColumnLayout {
                    id: headerColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 22
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 64
                        implicitHeight: 64
                        radius: 32
                        color: Styling.colorWithOpacity(root.themeColor, 0.2)
                        Symbol {
                            anchors.centerIn: parent
                            name: "arrow.clockwise.icloud.fill"
                            tint: root.themeColor
                            size: 30
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            objectName: "headerTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: LocalizationManager.loc("Copia de Seguridad Detectada")
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            font.bold: true
                            color: "white"
                        }
                        // The date wraps before the size leaves the card.
                        RowLayout {
                            objectName: "detailLine"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: parent.width
                            spacing: 6
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                text: root.model ? root.model.createdAtLine : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: "#B3FFFFFF"
                            }
                            Text {
                                visible: root.model !== null && root.model.fileSizeText !== ""
                                text: "•"
                                textFormat: Text.PlainText
                                color: "#66FFFFFF"
                            }
                            Text {
                                objectName: "fileSize"
                                visible: root.model !== null && root.model.fileSizeText !== ""
                                text: root.model ? root.model.fileSizeText : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: "#B3FFFFFF"
                            }
                        }
                    }
                }
            }

            // Warning banner.
            Rectangle {
                objectName: "warningBanner"
                Layout.fillWidth: true
                implicitHeight: bannerRow.implicitHeight + 28
                radius: 16
                color: Styling.colorWithOpacity(root.orange, 0.12)
                border.width: 1
                border.color: Styling.colorWithOpacity(root.orange, 0.28)
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 12
                    Symbol {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 2
                        name: "exclamationmark.triangle.fill"
                        tint: root.orange
                        size: 18
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 4
                        Text {
                            text: LocalizationManager.loc("Aviso Importante")
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            font.bold: true
                            color: root.orange
                        }
                        Text {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Al confirmar la importación, los datos actuales de la aplicación serán reemplazados por los datos de este respaldo.")
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pixelSize: 13
                            color: root.primaryColor
                        }
                    }
                }
            }

            // A backup of one period: restoring keeps only that period's movements.
            Rectangle {
                objectName: "periodWarning"
                visible: root.model !== null && root.model.periodWarning !== ""
                Layout.fillWidth: true
                implicitHeight: periodColumn.implicitHeight + 28
                radius: 16
                color: Styling.colorWithOpacity(Styling.destructiveColor, 0.10)
                border.width: 1
                border.color: Styling.colorWithOpacity(Styling.destructiveColor, 0.3)
                ColumnLayout {
                    id: periodColumn
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: root.model ? root.model.periodWarning : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: root.primaryColor
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        AppCheckBox {
                            id: periodBox
                            objectName: "periodConfirmation"
                            enabled: !root.importing
                            checked: root.model !== null && root.model.periodConfirmed
                            onToggled: root.model.periodConfirmed = periodBox.checked
                        }
                        Text {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Entiendo que solo quedarán los movimientos de ese periodo")
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pixelSize: 13
                            color: root.primaryColor
                        }
                    }
                }
            }

            // Budgets whose category the backup does not hold: restored without them.
            Notice {
                objectName: "droppedBudgets"
                textName: "droppedBudgetsText"
                symbol: "chart.pie.fill"
                text: root.model ? root.model.droppedBudgetsText : ""
            }

            // Movements whose account or category the backup does not hold: restored without it.
            Notice {
                objectName: "unlinkedTransactions"
                textName: "unlinkedTransactionsText"
                symbol: "link"
                text: root.model ? root.model.unlinkedTransactionsText : ""
            }

            // Data summary: six counts in two columns.
            GridLayout {
                objectName: "dataSummary"
                Layout.fillWidth: true
                columns: 2
                rowSpacing: 12
                columnSpacing: 12
                MetricCard {
                    symbol: "creditcard.fill"
                    accent: root.dark ? "#0A84FF" : "#007AFF"
                    title: LocalizationManager.loc("Cuentas")
                    value: root.model ? root.model.accountsCount : "0"
                }
                MetricCard {
                    symbol: "arrow.left.arrow.right"
                    accent: root.dark ? "#30D158" : "#34C759"
                    title: LocalizationManager.loc("Movimientos")
                    value: root.model ? root.model.transactionsCount : "0"
                }
                MetricCard {
                    symbol: "folder.fill"
                    accent: root.orange
                    title: LocalizationManager.loc("Categorías")
                    value: root.model ? root.model.categoriesCount : "0"
                }
                MetricCard {
                    symbol: "chart.pie.fill"
                    accent: root.dark ? "#BF5AF2" : "#AF52DE"
                    title: LocalizationManager.loc("Presupuestos")
                    value: root.model ? root.model.budgetsCount : "0"
                }
                MetricCard {
                    symbol: "target"
                    accent: root.dark ? "#40C8E0" : "#30B0C7"
                    title: LocalizationManager.loc("Objetivos")
                    value: root.model ? root.model.objectivesCount : "0"
                }
                MetricCard {
                    symbol: "repeat"
                    accent: root.dark ? "#5E5CE6" : "#5856D6"
                    title: LocalizationManager.loc("Recurrentes")
                    value: root.model ? root.model.recurringCount : "0"
                }
            }

            // Additional details: the date range and the account names.
            ColumnLayout {
                objectName: "additionalDetails"
                visible: root.model !== null && root.model.showsAdditionalDetails
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    objectName: "dateRangeCard"
                    visible: root.model !== null && root.model.dateRangeText !== ""
                    Layout.fillWidth: true
                    implicitHeight: rangeRow.implicitHeight + 28
                    radius: 16
                    color: root.cardColor
                    RowLayout {
                        id: rangeRow
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 12
                        IconTile {
                            symbol: "calendar"
                            accent: root.dark ? "#30D158" : "#34C759"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "dateRangeTitle"
                                text: LocalizationManager.loc("Rango de Movimientos")
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: root.secondaryColor
                            }
                            Text {
                                text: root.model ? root.model.dateRangeText : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: root.primaryColor
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "accountNamesCard"
                    visible: root.model !== null && root.model.accountNamesText !== ""
                    Layout.fillWidth: true
                    implicitHeight: namesColumn.implicitHeight + 28
                    radius: 16
                    color: root.cardColor
                    ColumnLayout {
                        id: namesColumn
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 8
                        RowLayout {
                            spacing: 8
                            Symbol {
                                name: "creditcard.and.123"
                                tint: root.dark ? "#0A84FF" : "#007AFF"
                                size: 13
                            }
                            Text {
                                text: LocalizationManager.loc("Cuentas Encontradas")
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: root.secondaryColor
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.model ? root.model.accountNamesText : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: root.primaryColor
                        }
                    }
                }
            }
        }
    }

    // The actions under the scrolled details: confirm and cancel.
    ColumnLayout {
        id: actions
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 12
        spacing: 10

        AbstractButton {
            id: confirmButton
            objectName: "confirmButton"
            Layout.fillWidth: true
            topPadding: 16
            bottomPadding: 16
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            enabled: root.model !== null && root.model.canConfirm
            opacity: enabled || root.importing ? 1 : 0.5
            onClicked: root.model.confirm()
            background: Rectangle {
                radius: 18
                color: Styling.blend(root.dark ? "#2C2C2E" : "#8E8E93", root.themeColor, 0.85)
                border.width: 1
                border.color: "#33FFFFFF"
            }
            contentItem: Item {
                implicitHeight: 22
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 8
                    BusyIndicator {
                        objectName: "restoringSpinner"
                        visible: root.importing
                        running: root.importing
                        implicitWidth: 20
                        implicitHeight: 20
                    }
                    Symbol {
                        visible: !root.importing
                        name: "arrow.clockwise.icloud.fill"
                        tint: "white"
                        size: 16
                    }
                    Text {
                        objectName: "confirmText"
                        text: root.importing ? LocalizationManager.loc("Restaurando datos...") : LocalizationManager.loc("Confirmar e Importar")
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.bold: true
                        color: "white"
                    }
                }
            }
        }

        AbstractButton {
            objectName: "cancelButton"
            Layout.fillWidth: true
            topPadding: 14
            bottomPadding: 14
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            enabled: !root.importing
            onClicked: root.model.cancel()
            background: Rectangle {
                radius: 18
                color: root.dark ? "#CC2C2C2E" : "#CCFFFFFF"
                border.width: 1
                border.color: root.dark ? "#33FFFFFF" : "#1A000000"
            }
            contentItem: Item {
                implicitHeight: 20
                Text {
                    anchors.centerIn: parent
                    text: LocalizationManager.loc("Cancelar")
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: root.cancelTextColor
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// The statement breakdown sheet of one card and cycle: header card, summary pills, the
// cycle's charges and payments, the balance of earlier cycles and the pay bar. Read-only;
// paying and closing are the opener's (closeRequested / payRequested on the view-model).
Item {
    id: root
    objectName: "tdcPaymentBreakdownView"
    property TDCPaymentBreakdownViewModel viewModel: null
    // The movement detail screen, shown over the sheet once it exists (null until then).
    property Component movementDetailSheet: null

    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : Styling.themeColorHex)
    readonly property color secondaryText: Styling.colorWithOpacity("white", 0.65)

    implicitWidth: 390
    implicitHeight: 844

    ThemeBackground {
        anchors.fill: parent
        dark: true
    }

    // Navigation bar: inline title and the close button.
    Item {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        Text {
            anchors.centerIn: parent
            text: root.viewModel ? root.viewModel.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "closeButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cerrar")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 17
            ClosingTapHandler { onClosingTap: root.viewModel.closeRequested() }
        }
    }

    Flickable {
        id: scroller
        objectName: "breakdownScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navBar.bottom
        anchors.bottom: parent.bottom
        visible: root.viewModel !== null
        contentHeight: content.implicitHeight + 12 + 100
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: content
            x: 16
            y: 12
            width: scroller.width - 32
            spacing: 20

            // Header card.
            Item {
                objectName: "headerCard"
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 32
                BreakdownCard {
                    anchors.fill: parent
                    radius: 24
                    themeColor: root.themeColor
                }
                ColumnLayout {
                    id: header
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 14
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            radius: 24
                            color: Styling.colorWithOpacity(Styling.color(root.viewModel ? root.viewModel.accountColorHex : ""), 0.2)
                            AppIconView {
                                anchors.centerIn: parent
                                icon: root.viewModel ? root.viewModel.accountIcon : ""
                                defaultIcon: "creditcard.fill"
                                symbolSize: 20
                                color: Styling.color(root.viewModel ? root.viewModel.accountColorHex : "")
                            }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                objectName: "accountName"
                                width: parent.width
                                text: root.viewModel ? root.viewModel.accountName : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: "white"
                                font.pixelSize: 17
                                font.bold: true
                            }
                            Text {
                                text: LocalizationManager.loc("Pago para no generar intereses")
                                textFormat: Text.PlainText
                                color: root.secondaryText
                                font.pixelSize: 12
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Styling.colorWithOpacity("white", 0.08) }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 4
                        Layout.rightMargin: 4
                        spacing: 8
                        Column {
                            spacing: 2
                            Text {
                                text: LocalizationManager.loc("Periodo del corte")
                                textFormat: Text.PlainText
                                color: root.secondaryText
                                font.pixelSize: 10
                                font.weight: Font.Medium
                            }
                            Text {
                                objectName: "periodText"
                                text: root.viewModel ? root.viewModel.periodText : ""
                                textFormat: Text.PlainText
                                color: "white"
                                font.pixelSize: 11
                                font.bold: true
                            }
                        }
                        Item { Layout.fillWidth: true }
                        Column {
                            spacing: 2
                            Text {
                                anchors.right: parent.right
                                text: LocalizationManager.loc("Fecha límite de pago")
                                textFormat: Text.PlainText
                                color: root.secondaryText
                                font.pixelSize: 10
                                font.weight: Font.Medium
                            }
                            Text {
                                anchors.right: parent.right
                                text: root.viewModel ? root.viewModel.paymentDueDateText : ""
                                textFormat: Text.PlainText
                                color: root.themeColor
                                font.pixelSize: 11
                                font.bold: true
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Styling.colorWithOpacity("white", 0.08) }
                    Column {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        spacing: 4
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: LocalizationManager.loc("Total a Liquidar")
                            textFormat: Text.PlainText
                            color: root.secondaryText
                            font.pixelSize: 12
                            font.bold: true
                        }
                        Text {
                            objectName: "finalPaymentDue"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: root.viewModel ? root.viewModel.finalPaymentDueText : ""
                            textFormat: Text.PlainText
                            color: root.themeColor
                            font.pixelSize: 34
                            font.weight: Font.Black
                        }
                        Text {
                            objectName: "simulationNote"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: root.viewModel !== null && root.viewModel.simulationNote.length > 0
                            text: root.viewModel ? root.viewModel.simulationNote : ""
                            textFormat: Text.PlainText
                            color: Styling.warningColor
                            font.pixelSize: 11
                        }
                    }
                }
            }

            // Summary pills.
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: root.viewModel ? root.viewModel.metrics : []
                    Item {
                        id: metric
                        required property var modelData
                        objectName: "metric_" + metric.modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: pill.implicitHeight + 20
                        BreakdownCard {
                            anchors.fill: parent
                            radius: 16
                            themeColor: root.themeColor
                            strokeColor: Styling.colorWithOpacity(metric.modelData.color, 0.25)
                        }
                        Column {
                            id: pill
                            x: 10
                            y: 10
                            width: parent.width - 20
                            spacing: 4
                            Row {
                                spacing: 4
                                AppIconView {
                                    icon: metric.modelData.icon
                                    symbolSize: 10
                                    color: metric.modelData.color
                                }
                                Text {
                                    text: metric.modelData.title
                                    textFormat: Text.PlainText
                                    color: root.secondaryText
                                    font.pixelSize: 10
                                    font.weight: Font.Medium
                                }
                            }
                            Text {
                                width: parent.width
                                text: metric.modelData.value
                                textFormat: Text.PlainText
                                color: "white"
                                font.pixelSize: 13
                                font.bold: true
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 10
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            // Charges.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                Text {
                    text: LocalizationManager.loc("Cargos y Compras del Periodo")
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 15
                    font.bold: true
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "chargesCount"
                    text: root.viewModel ? root.viewModel.chargesCountText : ""
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 11
                    font.bold: true
                }
            }
            Item {
                objectName: "chargesEmpty"
                visible: root.viewModel !== null && root.viewModel.chargeRows.length === 0
                Layout.fillWidth: true
                implicitHeight: emptyText.implicitHeight + 40
                BreakdownCard {
                    anchors.fill: parent
                    themeColor: root.themeColor
                }
                Text {
                    id: emptyText
                    anchors.centerIn: parent
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: LocalizationManager.loc("No se registraron cargos en este periodo de corte.")
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 12
                }
            }
            BreakdownLineList {
                objectName: "chargesList"
                listName: "charges"
                visible: root.viewModel !== null && root.viewModel.chargeRows.length > 0
                Layout.fillWidth: true
                rows: root.viewModel ? root.viewModel.chargeRows : []
                themeColor: root.themeColor
                onLineTapped: row => root.viewModel.openLine(false, row)
            }

            // Payments.
            RowLayout {
                objectName: "paymentsSection"
                visible: root.viewModel !== null && root.viewModel.showsPayments
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                Text {
                    text: LocalizationManager.loc("Pagos y Abonos Aplicados")
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 15
                    font.bold: true
                }
                Item { Layout.fillWidth: true }
                Text {
                    text: root.viewModel ? root.viewModel.paymentsTotalText : ""
                    textFormat: Text.PlainText
                    color: Styling.positiveColor
                    font.pixelSize: 12
                    font.bold: true
                }
            }
            BreakdownLineList {
                objectName: "paymentsList"
                listName: "payments"
                visible: root.viewModel !== null && root.viewModel.showsPayments
                Layout.fillWidth: true
                rows: root.viewModel ? root.viewModel.paymentRows : []
                themeColor: root.themeColor
                strokeColor: Styling.colorWithOpacity(Styling.positiveColor, 0.25)
                onLineTapped: row => root.viewModel.openLine(true, row)
            }

            // Earlier cycles.
            Text {
                visible: root.viewModel !== null && root.viewModel.showsPastDebt
                Layout.leftMargin: 4
                text: LocalizationManager.loc("Saldo de Periodos Anteriores")
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 15
                font.bold: true
            }
            Item {
                objectName: "pastDebtSection"
                visible: root.viewModel !== null && root.viewModel.showsPastDebt
                Layout.fillWidth: true
                implicitHeight: pastRow.implicitHeight + 28
                BreakdownCard {
                    anchors.fill: parent
                    themeColor: root.themeColor
                    strokeColor: Styling.colorWithOpacity(Styling.warningColor, 0.28)
                }
                RowLayout {
                    id: pastRow
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 42
                        Layout.preferredHeight: 42
                        radius: 21
                        color: Styling.colorWithOpacity(Styling.warningColor, 0.15)
                        AppIconView {
                            anchors.centerIn: parent
                            icon: "clock.arrow.circlepath"
                            symbolSize: 17
                            color: Styling.warningColor
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            text: LocalizationManager.loc("Deuda pendiente acumulada")
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: LocalizationManager.loc("Compras e intereses de cortes anteriores no cubiertos por pagos previos.")
                            textFormat: Text.PlainText
                            color: root.secondaryText
                            font.pixelSize: 11
                        }
                    }
                    Text {
                        text: root.viewModel ? root.viewModel.pastDebtText : ""
                        textFormat: Text.PlainText
                        color: Styling.warningColor
                        font.pixelSize: 15
                        font.bold: true
                    }
                }
            }
        }
    }

    // Pay bar along the bottom.
    Rectangle {
        objectName: "payBar"
        visible: root.viewModel !== null && root.viewModel.showsPayBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 52 + 24
        color: Styling.colorWithOpacity("#101012", 0.85)
        Rectangle {
            anchors.fill: parent
            color: Styling.colorWithOpacity(root.themeColor, 0.04)
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: Styling.colorWithOpacity(root.themeColor, 0.18)
        }
        Rectangle {
            objectName: "payButton"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            radius: 26
            color: root.themeColor
            Row {
                anchors.centerIn: parent
                spacing: 8
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "creditcard.and.123"
                    defaultIcon: "creditcard.fill"
                    symbolSize: 17
                    color: "white"
                }
                Text {
                    objectName: "payLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.viewModel ? root.viewModel.payLabel : ""
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 17
                    font.bold: true
                }
            }
            TapHandler { onTapped: root.viewModel.pay() }
        }
    }

    // The movement behind a line, over the sheet.
    Loader {
        objectName: "movementDetailSheet"
        anchors.fill: parent
        active: root.viewModel !== null && root.viewModel.showingItemDetail && root.movementDetailSheet !== null
        sourceComponent: root.movementDetailSheet
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// "Detalle del Cálculo": from the balance at the start of the month through today's liquidity
// and the pending movements to the projected month-end balance, then the month totals.
// Read-only; "Entendido" closes it.
Item {
    id: root
    objectName: "calculationExplanationView"
    property CalculationExplanationViewModel viewModel: null
    property bool dark: Styling.darkAppearance

    readonly property color primaryText: dark ? "white" : "black"
    readonly property color secondaryText: dark ? Styling.colorWithOpacity("white", 0.65) : Styling.colorWithOpacity("black", 0.6)
    readonly property color teal: "#30B0C7"
    readonly property color green: Styling.positiveColor
    readonly property color red: Styling.destructiveColor
    readonly property color blue: Styling.linkColor
    readonly property color purple: "#AF52DE"
    readonly property color resultColor: Styling.color(viewModel ? viewModel.resultColor : "#34C759")

    implicitWidth: 390
    implicitHeight: 844

    component StepCard: Rectangle {
        id: card
        default property alias content: column.data
        property real spacing: 14
        property bool centred: false
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 36
        radius: 22
        color: Styling.glassMaterial(root.dark)
        ColumnLayout {
            id: column
            x: 18
            y: 18
            width: card.width - 36
            spacing: card.spacing
        }
    }

    component StepHeader: RowLayout {
        id: header
        property string title
        property string symbol
        property color tint
        property string tag
        property bool plainTag: false
        Layout.fillWidth: true
        spacing: 6
        AppIconView { icon: header.symbol; symbolSize: 17; color: header.tint }
        Text {
            Layout.fillWidth: true
            text: header.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: header.tint
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Rectangle {
            implicitWidth: tagText.implicitWidth + (header.plainTag ? 0 : 16)
            implicitHeight: tagText.implicitHeight + (header.plainTag ? 0 : 8)
            radius: height / 2
            color: header.plainTag ? "transparent" : Styling.colorWithOpacity(header.tint, 0.15)
            Text {
                id: tagText
                anchors.centerIn: parent
                text: header.tag
                textFormat: Text.PlainText
                color: header.tint
                font.pixelSize: 12
                font.bold: true
            }
        }
    }

    component FigureRow: Rectangle {
        id: figure
        property string symbol
        property color tint
        property string label
        property string amount
        property color amountColor: root.primaryText
        Layout.fillWidth: true
        implicitHeight: figureRow.implicitHeight + 20
        radius: 12
        color: Styling.colorWithOpacity(tint, 0.1)
        RowLayout {
            id: figureRow
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            AppIconView { icon: figure.symbol; symbolSize: 15; color: figure.tint }
            Text {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: figure.label
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: root.primaryText
                font.pixelSize: 15
            }
            Text {
                text: figure.amount
                textFormat: Text.PlainText
                color: figure.amountColor
                font.pixelSize: 15
                font.bold: true
            }
        }
    }

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    Item {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Detalle del Cálculo")
            textFormat: Text.PlainText
            color: root.primaryText
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "understoodButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Entendido")
            textFormat: Text.PlainText
            color: root.primaryText
            font.pixelSize: 17
            font.bold: true
            ClosingTapHandler { onClosingTap: root.viewModel.dismiss() }
        }
    }

    Flickable {
        id: scroller
        objectName: "explanationScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navBar.bottom
        anchors.bottom: parent.bottom
        visible: root.viewModel !== null
        contentHeight: cards.implicitHeight + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: cards
            x: 16
            y: 20
            width: scroller.width - 32
            spacing: 20

            // Header banner.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 10
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: 28
                    color: Styling.colorWithOpacity(root.blue, 0.15)
                    AppIconView { anchors.centerIn: parent; icon: "function"; symbolSize: 22; color: root.blue }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Cálculo del Balance Previsto")
                    textFormat: Text.PlainText
                    color: root.primaryText
                    font.pixelSize: 20
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: LocalizationManager.loc("Trazabilidad completa: Desde el inicio de mes hasta tu proyección a fin de mes")
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 15
                }
            }

            StepCard {
                objectName: "historyOriginCard"
                StepHeader { title: LocalizationManager.loc("1. Origen de tu Liquidez Actual"); symbol: "calendar.badge.clock"; tint: root.teal; tag: LocalizationManager.loc("Pasado") }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: LocalizationManager.loc("¿Cómo se formó el saldo que tienes hoy en tus cuentas de Débito, Digitales y Efectivo?")
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 12
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    FigureRow {
                        symbol: "play.circle.fill"; tint: root.teal; label: LocalizationManager.loc("Saldo al Inicio de Mes")
                        amount: root.viewModel ? root.viewModel.startingLiquidityText : ""
                    }
                    FigureRow {
                        symbol: "checkmark.circle.fill"; tint: root.green; label: LocalizationManager.loc("Ingresos cobrados hasta hoy")
                        amount: root.viewModel ? root.viewModel.processedIncomeText : ""; amountColor: root.green
                    }
                    FigureRow {
                        symbol: "checkmark.circle.fill"; tint: root.red; label: LocalizationManager.loc("Gastos pagados hasta hoy")
                        amount: root.viewModel ? root.viewModel.processedExpenseText : ""; amountColor: root.red
                    }
                }
            }

            StepCard {
                objectName: "liquidityCard"
                spacing: 12
                StepHeader { title: LocalizationManager.loc("2. Liquidez Actual"); symbol: "wallet.pass.fill"; tint: root.blue; tag: LocalizationManager.loc("Hoy") }
                Text {
                    objectName: "currentLiquidityText"
                    text: root.viewModel ? root.viewModel.currentLiquidityText : ""
                    textFormat: Text.PlainText
                    color: root.primaryText
                    font.pixelSize: 32
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: root.viewModel ? root.viewModel.liquiditySentence : ""
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 12
                }
            }

            StepCard {
                objectName: "pendingMovementsCard"
                StepHeader { title: LocalizationManager.loc("3. Movimientos Pendientes"); symbol: "clock.arrow.circlepath"; tint: root.purple; tag: LocalizationManager.loc("Futuro") }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: LocalizationManager.loc("Proyección de lo que falta por ejecutarse desde hoy hasta el último día del mes.")
                    textFormat: Text.PlainText
                    color: root.secondaryText
                    font.pixelSize: 12
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    FigureRow {
                        symbol: "arrow.down.circle.fill"; tint: root.green; label: LocalizationManager.loc("Ingresos por recibir")
                        amount: root.viewModel ? root.viewModel.pendingIncomeText : ""; amountColor: root.green
                    }
                    FigureRow {
                        symbol: "arrow.up.circle.fill"; tint: root.red; label: LocalizationManager.loc("Gastos por pagar")
                        amount: root.viewModel ? root.viewModel.pendingExpenseText : ""; amountColor: root.red
                    }
                    RowLayout {
                        objectName: "variableEstimatesNote"
                        visible: root.viewModel !== null && root.viewModel.showsVariableNote
                        Layout.alignment: Qt.AlignHCenter
                        Layout.margins: 4
                        Layout.bottomMargin: 0
                        spacing: 8
                        AppIconView { icon: "sparkles"; symbolSize: 12; color: Styling.warningColor }
                        Text {
                            text: LocalizationManager.loc("Incluye previsiones variables en ingresos y gastos")
                            textFormat: Text.PlainText
                            color: root.secondaryText
                            font.pixelSize: 12
                        }
                    }
                }
            }

            StepCard {
                objectName: "resultCard"
                spacing: 12
                border.width: 1.5
                border.color: Styling.colorWithOpacity(root.resultColor, 0.3)
                StepHeader {
                    title: LocalizationManager.loc("4. Balance Previsto a Fin de Mes"); symbol: "checkmark.seal.fill"; tint: root.resultColor
                    tag: LocalizationManager.loc("Resultado Proyectado"); plainTag: true
                }
                Text {
                    objectName: "balanceText"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.viewModel ? root.viewModel.balanceText : ""
                    textFormat: Text.PlainText
                    color: root.resultColor
                    font.pixelSize: 36
                    font.bold: true
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    implicitHeight: 1
                    color: Styling.colorWithOpacity(root.primaryText, 0.15)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: LocalizationManager.loc("Fórmula Global del Mes:")
                        textFormat: Text.PlainText
                        color: root.secondaryText
                        font.pixelSize: 12
                        font.bold: true
                    }
                    Text {
                        objectName: "formulaText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: root.viewModel ? root.viewModel.formulaText : ""
                        textFormat: Text.PlainText
                        color: root.secondaryText
                        font.pixelSize: 12
                        font.family: "monospace"
                    }
                }
            }

            StepCard {
                objectName: "whyDifferenceCard"
                RowLayout {
                    spacing: 8
                    AppIconView { icon: "lightbulb.fill"; symbolSize: 17; color: "#FFCC00" }
                    Text {
                        text: LocalizationManager.loc("Aclaración sobre tus Totales del Mes")
                        textFormat: Text.PlainText
                        color: root.primaryText
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Repeater {
                        model: root.viewModel ? root.viewModel.clarificationItems : []
                        delegate: RowLayout {
                            id: item
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 10
                            AppIconView {
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 2
                                icon: item.modelData.icon
                                symbolSize: 15
                                color: root.blue
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    wrapMode: Text.WordWrap
                                    text: item.modelData.title
                                    textFormat: Text.PlainText
                                    color: root.primaryText
                                    font.pixelSize: 15
                                    font.bold: true
                                }
                                Text {
                                    Layout.fillWidth: true
                                    wrapMode: Text.WordWrap
                                    text: item.modelData.description
                                    textFormat: Text.PlainText
                                    color: root.secondaryText
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Recurring

// The recurring commitments screen, plain: the scope pills, the scope's income, expense and
// net, the long-term switch with its banner, the search, and the sections of fixed items,
// instalment purchases and variable items with their paid marks and totals.
Item {
    id: root
    objectName: "recurringTransactionsView"
    property RecurringTransactionsViewModel viewModel: null

    readonly property bool dark: Styling.darkAppearance
    readonly property color textColor: dark ? "#FFFFFF" : "#1C1C1E"
    readonly property color accent: Styling.themeAccent(viewModel ? viewModel.appThemeColor : Styling.themeColorHex, dark)

    Component.onCompleted: if (viewModel && visible) viewModel.appear()
    onVisibleChanged: {
        if (!viewModel)
            return
        if (visible)
            viewModel.appear()
        else
            viewModel.disappear()
    }

    Rectangle {
        anchors.fill: parent
        color: root.dark ? "#000000" : "#F2F2F7"
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 40
        clip: true

        Column {
            id: content
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 12
            visible: root.viewModel !== null

            Text {
                text: LocalizationManager.loc("Compromisos")
                textFormat: Text.PlainText
                font.pixelSize: 32
                font.weight: Font.Bold
                color: root.textColor
            }

            Row {
                objectName: "scopePills"
                spacing: 8
                Repeater {
                    model: ["Mensuales", "A largo plazo"]
                    Rectangle {
                        required property string modelData
                        readonly property bool chosen: root.viewModel !== null && root.viewModel.scope === modelData
                        width: pillText.implicitWidth + 28
                        height: 34
                        radius: 17
                        color: chosen ? root.accent : Styling.colorWithOpacity(root.textColor, 0.08)
                        Text {
                            id: pillText
                            anchors.centerIn: parent
                            text: LocalizationManager.loc(parent.modelData)
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: parent.chosen ? "white" : root.textColor
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.viewModel.scope = parent.modelData
                        }
                    }
                }
            }

            Row {
                objectName: "scopeFigures"
                width: parent.width
                Repeater {
                    model: root.viewModel ? [
                        { label: LocalizationManager.loc("Ingresos"), value: root.viewModel.currentIncomeText },
                        { label: LocalizationManager.loc("Gastos"), value: root.viewModel.currentExpenseText },
                        { label: LocalizationManager.loc("Neto"), value: root.viewModel.currentNetText }
                    ] : []
                    Column {
                        required property var modelData
                        width: content.width / 3
                        Text {
                            text: parent.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Styling.colorWithOpacity(root.textColor, 0.6)
                        }
                        Text {
                            text: parent.modelData.value
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            font.weight: Font.Bold
                            color: root.textColor
                        }
                    }
                }
            }

            Row {
                spacing: 8
                visible: root.viewModel !== null && root.viewModel.scope === "Mensuales"
                Switch {
                    objectName: "longTermSwitch"
                    checked: root.viewModel ? root.viewModel.includeLongTermInMonthly : true
                    onToggled: root.viewModel.includeLongTermInMonthly = checked
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Incluir largo plazo") + " · " + (root.viewModel ? root.viewModel.longTermProvisionText : "")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.textColor
                }
            }

            Text {
                objectName: "longTermBanner"
                visible: root.viewModel !== null && root.viewModel.showLongTermFeedback
                text: root.viewModel && root.viewModel.includeLongTermInMonthly
                      ? LocalizationManager.loc("Largo plazo incluido en el mensual")
                      : LocalizationManager.loc("Largo plazo excluido del mensual")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: root.accent
            }

            TextField {
                objectName: "recurringSearch"
                width: parent.width
                placeholderText: LocalizationManager.loc("Buscar")
                text: root.viewModel ? root.viewModel.searchText : ""
                onTextEdited: root.viewModel.searchText = text
            }

            Repeater {
                model: root.viewModel ? [
                    { name: "incomeSection", title: LocalizationManager.loc("Ingresos"), rows: root.viewModel.incomeRows },
                    { name: "expenseSection", title: LocalizationManager.loc("Gastos"), rows: root.viewModel.expenseRows },
                    { name: "installmentSection", title: LocalizationManager.loc("Meses sin intereses"), rows: root.viewModel.installmentRows },
                    { name: "variableSection", title: LocalizationManager.loc("Gastos variables"), rows: root.viewModel.variableRows }
                ] : []
                Column {
                    required property var modelData
                    objectName: modelData.name
                    width: content.width
                    spacing: 4
                    visible: modelData.rows.count > 0
                    Text {
                        text: parent.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: root.textColor
                    }
                    Repeater {
                        model: parent.modelData.rows
                        Rectangle {
                            id: itemRow
                            required property string itemId
                            required property string title
                            required property string subtitle
                            required property string amountText
                            required property bool isPaid
                            required property bool hasTotals
                            required property string totalText
                            required property string remainingText
                            width: content.width
                            height: rowColumn.implicitHeight + 16
                            radius: 12
                            color: root.dark ? "#1C1C1E" : "#FFFFFF"
                            Column {
                                id: rowColumn
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                spacing: 2
                                Item {
                                    width: parent.width
                                    height: titleText.implicitHeight
                                    Text {
                                        id: titleText
                                        anchors.left: parent.left
                                        text: (itemRow.isPaid ? "✓ " : "") + itemRow.title
                                        textFormat: Text.PlainText
                                        font.pixelSize: 15
                                        font.weight: Font.DemiBold
                                        color: itemRow.isPaid ? root.accent : root.textColor
                                    }
                                    Text {
                                        anchors.right: parent.right
                                        text: itemRow.amountText
                                        textFormat: Text.PlainText
                                        font.pixelSize: 15
                                        color: root.textColor
                                    }
                                }
                                Text {
                                    text: itemRow.subtitle
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    color: Styling.colorWithOpacity(root.textColor, 0.6)
                                }
                                Text {
                                    visible: itemRow.hasTotals
                                    text: LocalizationManager.loc("Total") + " " + itemRow.totalText + " · " + LocalizationManager.loc("Restante") + " " + itemRow.remainingText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    color: Styling.colorWithOpacity(root.textColor, 0.6)
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.viewModel.openItem(itemRow.itemId)
                            }
                        }
                    }
                }
            }
        }
    }
}

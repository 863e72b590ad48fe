pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Recurring

// The variable section of the monthly list: its header and explanation, then the income and
// expense groups of variable estimates, or the empty text. A tap opens the item's detail; a
// long press or a secondary click opens its menu (detail, edit, delete).
Column {
    id: section
    property RecurringTransactionsViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property color primary: dark ? "white" : Styling.primaryTextColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    readonly property RecurringPresentationController presentation: viewModel ? viewModel.presentation : null
    readonly property RecurringListController list: viewModel ? viewModel.list : null

    objectName: "variableSection"
    topPadding: 8
    bottomPadding: 8

    Item {
        width: section.width
        height: 40
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppIconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: "chart.line.uptrend.xyaxis.circle.fill"
                symbolSize: 18
                color: Styling.warningColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: LocalizationManager.loc("Movimientos Variables")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: section.primary
            }
        }
    }
    Text {
        x: 16
        width: section.width - 32
        bottomPadding: 12
        wrapMode: Text.WordWrap
        text: LocalizationManager.loc("Ingresos o gastos estimados que pueden variar cada mes. Se ajustan automáticamente al registrar movimientos reales en la misma categoría.")
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Styling.colorWithOpacity(section.primary, 0.4)
    }
    Text {
        objectName: "variableEmptyText"
        visible: section.list !== null && section.list.variableEmptyText !== ""
        width: section.width
        topPadding: 8
        bottomPadding: 8
        horizontalAlignment: Text.AlignHCenter
        text: section.list ? section.list.variableEmptyText : ""
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: section.secondary
    }

    Repeater {
        model: section.viewModel ? section.viewModel.variableRows : null
        Column {
            id: entry
            required property string itemId
            required property string title
            required property string icon
            required property string fallbackIcon
            required property string badgeColor
            required property bool isIncome
            required property string categoryName
            required property string categoryColor
            required property string accountName
            required property string accountColor
            required property string accountIcon
            required property string caption
            required property string amountText
            required property string groupHeader
            required property bool dividerBefore
            required property bool dividerAfter
            readonly property color typeColor: isIncome ? Styling.positiveColor : Styling.warningColor
            width: section.width

            Item {
                visible: entry.dividerBefore
                width: section.width
                height: visible ? 17 : 0
                Rectangle {
                    x: 16
                    y: 8
                    width: section.width - 32
                    height: 1
                    color: Styling.colorWithOpacity(section.primary, 0.12)
                }
            }
            Row {
                visible: entry.groupHeader !== ""
                x: 16
                topPadding: 4
                bottomPadding: 6
                spacing: 6
                readonly property bool income: entry.groupHeader === "income"
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: parent.income ? "arrow.up.circle.fill" : "arrow.down.circle.fill"
                    symbolSize: 11
                    color: parent.income ? Styling.positiveColor : Styling.warningColor
                }
                Text {
                    text: parent.income ? LocalizationManager.loc("Ingresos Variables") : LocalizationManager.loc("Gastos Variables")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: parent.income ? Styling.positiveColor : Styling.warningColor
                }
            }
            Item {
                id: variableRow
                objectName: "variableRow"
                width: section.width
                height: 64
                Row {
                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Item {
                        width: 44
                        height: 44
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            anchors.fill: parent
                            radius: 22
                            color: "transparent"
                            border.width: 2
                            border.color: Styling.colorWithOpacity(Styling.color(entry.badgeColor), 0.5)
                        }
                        AppIconView {
                            anchors.centerIn: parent
                            icon: entry.icon
                            defaultIcon: entry.fallbackIcon
                            symbolSize: 20
                            color: Styling.color(entry.badgeColor)
                        }
                    }
                    Column {
                        width: parent.width - 44 - amount.implicitWidth - 24
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text {
                            width: parent.width
                            text: entry.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 17
                            font.bold: true
                            color: section.primary
                        }
                        Row {
                            spacing: 6
                            Rectangle {
                                visible: entry.categoryName !== ""
                                width: categoryText.implicitWidth + 12
                                height: categoryText.implicitHeight + 4
                                radius: 4
                                color: Styling.colorWithOpacity(Styling.color(entry.categoryColor), 0.2)
                                Text {
                                    id: categoryText
                                    anchors.centerIn: parent
                                    text: entry.categoryName
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    color: Styling.color(entry.categoryColor)
                                }
                            }
                            Rectangle {
                                visible: entry.accountName !== ""
                                width: accountRow.implicitWidth + 12
                                height: accountRow.implicitHeight + 4
                                radius: 4
                                color: Styling.colorWithOpacity(Styling.color(entry.accountColor), 0.18)
                                Row {
                                    id: accountRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    AppIconView {
                                        icon: entry.accountIcon
                                        defaultIcon: "creditcard.fill"
                                        emojiSize: 10
                                        symbolSize: 10
                                        color: Styling.color(entry.accountColor)
                                    }
                                    Text {
                                        text: entry.accountName
                                        textFormat: Text.PlainText
                                        font.pixelSize: 11
                                        color: Styling.color(entry.accountColor)
                                    }
                                }
                            }
                            Text {
                                text: entry.caption
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: entry.typeColor
                            }
                        }
                    }
                    Text {
                        id: amount
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.amountText
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: entry.typeColor
                    }
                }
                // Built the first time it opens, as the series' rows' menus are.
                property AppMenu menu: null
                function openMenu() {
                    if (!variableRow.menu)
                        variableRow.menu = variableMenuComponent.createObject(variableRow)
                    variableRow.menu.popup()
                }
                TapHandler {
                    onTapped: section.presentation.openVariable(entry.itemId)
                    onLongPressed: variableRow.openMenu()
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: variableRow.openMenu()
                }
                Component {
                    id: variableMenuComponent
                    AppMenu {
                        objectName: "variableMenu"
                        AppMenuItem {
                            text: LocalizationManager.loc("Ver Detalle")
                            icon.source: Styling.symbolSource("info.circle", section.primary)
                            onTriggered: section.presentation.openVariable(entry.itemId)
                        }
                        AppMenuItem {
                            text: LocalizationManager.loc("Editar")
                            icon.source: Styling.symbolSource("pencil", section.primary)
                            onTriggered: section.presentation.editVariable(entry.itemId)
                        }
                        AppMenuItem {
                            text: LocalizationManager.loc("Eliminar")
                            icon.source: Styling.symbolSource("trash", Styling.destructiveColor)
                            destructive: true
                            onTriggered: section.presentation.requestVariableDelete(entry.itemId)
                        }
                    }
                }
            }
            Item {
                visible: entry.dividerAfter
                width: section.width
                height: visible ? 17 : 0
                Rectangle {
                    x: 64
                    y: 8
                    width: section.width - 64 - 16
                    height: 1
                    color: Styling.colorWithOpacity(section.primary, 0.12)
                }
            }
        }
    }
}

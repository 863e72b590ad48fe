pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Review

// One receipt line: its kind menu, the missing-account capsule and the delete button; the
// description and the amount; then the points account or the category.
ThemedCard {
    id: root
    objectName: "ticketItem" + index
    property TicketPreviewViewModel viewModel: null
    required property int index
    required property string lineId
    required property string title
    required property string typeRaw
    // The view-model's card of the line.
    required property var card
    readonly property color blue: Styling.linkColor
    readonly property color green: Styling.positiveColor
    readonly property color orange: Styling.warningColor
    readonly property color kindColor: typeRaw === "Transferencia" ? blue : typeRaw === "Ingreso" ? green : Styling.foregroundColor
    readonly property bool pointsLine: typeRaw !== "Gasto"
    readonly property bool warning: typeRaw === "Transferencia" ? (card.requiresSpentAccount ?? false)
                                                                : (card.requiresEarnedAccount ?? false)
    alert: card.requiresAccount ?? false
    contentPadding: 16

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                id: kindChip
                objectName: "kindChip"
                implicitWidth: kindRow.implicitWidth + 18
                implicitHeight: kindRow.implicitHeight + 10
                radius: height / 2
                color: Styling.colorWithOpacity(root.kindColor, 0.15)
                activeFocusOnTab: true
                Keys.onReturnPressed: kindMenu.open()
                Keys.onSpacePressed: kindMenu.open()
                border.width: activeFocus ? 2 : 0
                border.color: Styling.focusRingColor(Styling.darkAppearance)
                RowLayout {
                    id: kindRow
                    anchors.centerIn: parent
                    spacing: 5
                    AppIconView {
                        icon: root.card.kindIcon ?? "cart.fill"
                        symbolSize: 12
                        color: root.kindColor
                    }
                    Text {
                        text: root.card.kindTitle ?? ""
                        textFormat: Text.PlainText
                        color: root.kindColor
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    AppIconView {
                        icon: "chevron.down"
                        symbolSize: 9
                        color: root.kindColor
                    }
                }
                TapHandler { onTapped: kindMenu.open() }
                AppMenu {
                    id: kindMenu
                    objectName: "kindMenu"
                    y: kindChip.height
                    onClosed: kindChip.forceActiveFocus()
                    AppMenuItem {
                        objectName: "kindExpense"
                        text: root.card.expenseKindTitle ?? ""
                        onTriggered: root.viewModel.setLineKind(root.lineId, "Gasto")
                    }
                    AppMenuItem {
                        objectName: "kindTransfer"
                        text: LocalizationManager.loc("Pago con Puntos / Descuento")
                        onTriggered: root.viewModel.setLineKind(root.lineId, "Transferencia")
                    }
                    AppMenuItem {
                        objectName: "kindIncome"
                        text: LocalizationManager.loc("Puntos Ganados / Bonificación")
                        onTriggered: root.viewModel.setLineKind(root.lineId, "Ingreso")
                    }
                }
            }
            Rectangle {
                objectName: "requiresAccountCapsule"
                visible: root.alert
                implicitWidth: capsuleRow.implicitWidth + 14
                implicitHeight: capsuleRow.implicitHeight + 8
                radius: height / 2
                color: Styling.colorWithOpacity(root.orange, 0.14)
                RowLayout {
                    id: capsuleRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppIconView {
                        icon: "exclamationmark.triangle.fill"
                        symbolSize: 10
                        color: root.orange
                    }
                    Text {
                        text: LocalizationManager.loc("Requiere cuenta")
                        textFormat: Text.PlainText
                        color: root.orange
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "deleteLineButton"
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: Styling.controlFillColor(Styling.darkAppearance)
                activeFocusOnTab: true
                border.width: activeFocus ? 2 : 0
                border.color: Styling.focusRingColor(Styling.darkAppearance)
                Keys.onReturnPressed: root.viewModel.deleteLine(root.lineId)
                Keys.onSpacePressed: root.viewModel.deleteLine(root.lineId)
                AppIconView {
                    anchors.centerIn: parent
                    icon: "trash"
                    symbolSize: 13
                    color: Styling.secondaryTextColor
                }
                TapHandler { onTapped: root.viewModel.deleteLine(root.lineId) }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppTextField {
                objectName: "lineTitleField"
                Layout.fillWidth: true
                leftPadding: 0
                background: null
                text: root.title
                placeholderText: LocalizationManager.loc("Descripción del artículo")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                onTextEdited: root.viewModel.setLineTitle(root.lineId, text)
            }
            RowLayout {
                spacing: 2
                Text {
                    text: root.card.prefix ?? "$"
                    textFormat: Text.PlainText
                    color: root.kindColor
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                AppTextField {
                    id: amountField
                    objectName: "lineAmountField"
                    Layout.minimumWidth: 70
                    Layout.maximumWidth: 100
                    Layout.preferredWidth: 100
                    rightPadding: 0
                    leftPadding: 4
                    background: null
                    horizontalAlignment: TextInput.AlignRight
                    text: root.card.amountText ?? ""
                    placeholderText: "0.00"
                    color: root.kindColor
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onActiveFocusChanged: if (activeFocus) selectAll()
                    onEditingFinished: {
                        root.viewModel.setLineAmountText(root.lineId, text)
                        text = Qt.binding(() => root.card.amountText ?? "")
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: Styling.separatorColor(Styling.darkAppearance)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            AppIconView {
                visible: root.pointsLine && root.warning
                icon: "exclamationmark.triangle.fill"
                symbolSize: 11
                color: root.orange
            }
            Text {
                visible: root.pointsLine || (root.card.showsCategoryMenu ?? false)
                text: root.pointsLine ? (root.card.accountCaption ?? "") : LocalizationManager.loc("Categoría:")
                textFormat: Text.PlainText
                color: root.pointsLine && root.warning ? root.orange : Styling.secondaryTextColor
                font.pixelSize: 12
            }
            TicketChipMenu {
                objectName: "lineAccountChip"
                visible: root.pointsLine
                maxWidth: 200
                fontSize: 12
                horizontalPadding: 8
                verticalPadding: 5
                radius: 6
                title: root.card.accountTitle ?? ""
                selectedId: root.card.accountId ?? ""
                options: root.viewModel ? root.viewModel.pointsAccountOptions : []
                emptyText: LocalizationManager.loc("Sin cuentas")
                foreground: root.warning ? root.orange : root.kindColor
                color: root.warning ? Styling.colorWithOpacity(root.orange, 0.12) : Styling.controlFillColor(Styling.darkAppearance)
                onChosen: id => root.viewModel.setLineAccount(root.lineId, id)
            }
            TicketChipMenu {
                objectName: "lineCategoryChip"
                visible: !root.pointsLine && (root.card.showsCategoryMenu ?? false)
                maxWidth: 200
                fontSize: 12
                horizontalPadding: 8
                verticalPadding: 5
                radius: 6
                title: root.card.categoryTitle ?? ""
                selectedId: root.card.categoryId ?? ""
                options: root.viewModel ? root.viewModel.expenseCategoryOptions : []
                onChosen: id => root.viewModel.setLineCategory(root.lineId, id)
            }
            Text {
                objectName: "lineCategoryNote"
                Layout.fillWidth: true
                visible: !root.pointsLine && !(root.card.showsCategoryMenu ?? false)
                text: root.card.categoryNote ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Styling.secondaryTextColor
                font.pixelSize: 12
            }
            Item { Layout.fillWidth: true }
        }
    }
}

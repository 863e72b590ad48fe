pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Review

// One pending Wallet purchase: card and date with the discard button, the amount, the
// merchant or concept, the category and the account with their "remember" switches, and the
// editor button. Layout only: the texts and flags come in `card` from the view-model.
Item {
    id: root
    required property string purchaseId
    required property var card
    property PendingWalletReviewsViewModel viewModel: null
    property color themeColor: Styling.surfaceThemeColor
    // Text on the accent: the sheet hands in the theme's contrast colour.
    property color contrastColor: "white"

    implicitHeight: body.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 22
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        anchors.fill: parent
        radius: 22
        color: "#101012"
        border.width: 1
        border.color: Styling.colorWithOpacity(root.themeColor, 0.4)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Styling.colorWithOpacity(root.themeColor, 0.06)
        }
    }

    ColumnLayout {
        id: body
        x: 16
        y: 16
        width: root.width - 32
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIconView {
                icon: "creditcard.fill"
                symbolSize: 14
                color: root.themeColor
            }
            Text {
                Layout.fillWidth: true
                text: root.card.headerText ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "discardPurchaseButton"
                implicitWidth: 30
                implicitHeight: 30
                radius: 15
                color: Qt.rgba(1, 0.23, 0.19, 0.15)
                activeFocusOnTab: true
                border.width: activeFocus ? 2 : 0
                border.color: Styling.focusRingColor(true)
                Keys.onReturnPressed: root.viewModel.askDiscard(root.purchaseId)
                Keys.onSpacePressed: root.viewModel.askDiscard(root.purchaseId)
                AppIconView {
                    anchors.centerIn: parent
                    icon: "trash"
                    symbolSize: 13
                    color: Styling.destructiveColor
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewModel.askDiscard(root.purchaseId)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Qt.rgba(1, 1, 1, 0.1)
        }

        Text {
            text: LocalizationManager.loc(root.card.isZeroAmount ? "Ingresa el monto de la compra" : "Monto")
            textFormat: Text.PlainText
            color: root.card.isZeroAmount ? Styling.warningColor : Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 48
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: root.card.isZeroAmount ? 1.5 : 0
            border.color: Styling.warningColor
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 4
                Text {
                    text: root.card.currencySymbol ?? ""
                    textFormat: Text.PlainText
                    color: root.card.isZeroAmount ? Styling.warningColor : "#FF453A"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                AppTextField {
                    objectName: "purchaseAmountField"
                    Layout.fillWidth: true
                    background: null
                    text: root.card.amountText ?? ""
                    placeholderText: "0.00"
                    color: root.card.isZeroAmount ? Styling.warningColor : "#FF453A"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onTextEdited: root.viewModel.setAmountText(root.purchaseId, text)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Comercio o concepto")
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                visible: root.card.titleMissing === true
                text: LocalizationManager.loc("Requerido")
                textFormat: Text.PlainText
                color: Styling.warningColor
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
        AppTextField {
            objectName: "purchaseTitleField"
            Layout.fillWidth: true
            dark: true
            text: root.card.title ?? ""
            placeholderText: LocalizationManager.loc("Nombre del comercio o concepto...")
            onTextEdited: root.viewModel.setTitle(root.purchaseId, text)
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Categoría")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            TicketChipMenu {
                objectName: "purchaseCategoryChip"
                // Up to two lines: a long name or the prompt is never cut.
                maximumLineCount: 2
                maxWidth: 200
                title: root.card.categoryName ?? ""
                options: root.viewModel ? root.viewModel.categoryOptions : []
                selectedId: root.card.categoryId ?? ""
                emptyText: LocalizationManager.loc("Elegir categoría...")
                foreground: root.card.categoryId ? "white" : "#FF9500"
                color: Qt.rgba(1, 1, 1, 0.08)
                onChosen: id => root.viewModel.chooseCategory(root.purchaseId, id)
            }
        }
        // What the card still lacks, on a line of its own under its row.
        Text {
            objectName: "purchaseCategoryLack"
            Layout.alignment: Qt.AlignRight
            visible: text !== ""
            text: root.card.categoryLackText ?? ""
            textFormat: Text.PlainText
            color: Styling.warningColor
            font.pixelSize: 11
            font.weight: Font.Bold
        }
        AppSwitch {
            Layout.fillWidth: true
            visible: root.card.titleMissing !== true
            dark: true
            accent: root.themeColor
            text: root.card.rememberCategoryText ?? ""
            checked: root.card.rememberCategory === true
            onToggled: root.viewModel.setRememberCategory(root.purchaseId, checked)
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Cuenta de ${applicationName}")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            TicketChipMenu {
                objectName: "purchaseAccountChip"
                // Up to two lines: a long name or the prompt is never cut.
                maximumLineCount: 2
                maxWidth: 200
                title: root.card.accountName ?? ""
                options: root.viewModel ? root.viewModel.accountOptions : []
                selectedId: root.card.accountId ?? ""
                emptyText: LocalizationManager.loc("Vincular a una cuenta...")
                foreground: root.card.accountId ? "white" : "#FF9500"
                color: Qt.rgba(1, 1, 1, 0.08)
                onChosen: id => root.viewModel.chooseAccount(root.purchaseId, id)
            }
        }
        // What the card still lacks, on a line of its own under its row.
        Text {
            objectName: "purchaseAccountLack"
            Layout.alignment: Qt.AlignRight
            visible: text !== ""
            text: root.card.accountLackText ?? ""
            textFormat: Text.PlainText
            color: Styling.warningColor
            font.pixelSize: 11
            font.weight: Font.Bold
        }
        AppSwitch {
            objectName: "purchaseRememberCardSwitch"
            Layout.fillWidth: true
            visible: root.card.showsRememberCard === true
            dark: true
            accent: root.themeColor
            text: root.card.rememberCardText ?? ""
            checked: root.card.rememberCard === true
            onToggled: root.viewModel.setRememberCard(root.purchaseId, checked)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                objectName: "editPurchaseButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 44
                radius: 12
                color: Qt.rgba(1, 1, 1, 0.08)
                activeFocusOnTab: true
                border.width: activeFocus ? 2 : 0
                border.color: Styling.focusRingColor(true)
                Keys.onReturnPressed: root.viewModel.edit(root.purchaseId)
                Keys.onSpacePressed: root.viewModel.edit(root.purchaseId)
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 6
                    AppIconView {
                        icon: "pencil"
                        symbolSize: 14
                        color: "white"
                    }
                    Text {
                        text: LocalizationManager.loc("Editar")
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewModel.edit(root.purchaseId)
                }
            }
            Rectangle {
                objectName: "confirmPurchaseButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1.6
                implicitHeight: 44
                radius: 12
                color: root.themeColor
                activeFocusOnTab: true
                border.width: activeFocus ? 2 : 0
                border.color: Styling.focusRingColor(true)
                Keys.onReturnPressed: root.viewModel.confirmReview(root.purchaseId)
                Keys.onSpacePressed: root.viewModel.confirmReview(root.purchaseId)
                RowLayout {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 8)
                    spacing: 5
                    AppIconView {
                        icon: "checkmark"
                        symbolSize: 13
                        color: root.contrastColor
                    }
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Confirmar y Guardar")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: root.contrastColor
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewModel.confirmReview(root.purchaseId)
                }
            }
        }
    }
}

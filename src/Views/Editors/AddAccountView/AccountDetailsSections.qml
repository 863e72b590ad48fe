pragma ComponentBehavior: Bound

import QtQml.Models
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors

// The account type's own fields: card interest and cashback, loan term, yield, rewards.
ColumnLayout {
    id: root
    // Null while the sheet closing lets go of the editor.
    required property AddAccountViewModel viewModel
    readonly property AccountTermsController terms: viewModel ? viewModel.terms : null
    readonly property AccountRewardsController rewards: viewModel ? viewModel.rewards : null
    readonly property AccountIdentityController identity: viewModel ? viewModel.identity : null
    readonly property AccountAmountsController amounts: viewModel ? viewModel.amounts : null
    property color foreground: "white"
    property color secondaryForeground: "gray"
    property color accountColor: Styling.positiveColor
    readonly property string kind: viewModel ? viewModel.presentation.detailsKind : ""
    spacing: 16

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 0.5
        color: root.secondaryForeground
    }

    component Unit: Text {
        textFormat: Text.PlainText
        font.weight: Font.DemiBold
        color: root.secondaryForeground
    }

    // --- Credit card: interest, then cashback while the chip is on ---
    ColumnLayout {
        objectName: "cardInterestSection"
        visible: root.kind === "card"
        Layout.fillWidth: true
        spacing: 5
        Caption { text: LocalizationManager.loc("TASA DE INTERÉS ANUAL (ORDINARIA)") }
        RowLayout {
            spacing: 4
            AccountNumberField {
                objectName: "interestField"
                Layout.fillWidth: true
                placeholderText: "65.0"
                font.pixelSize: 18
                color: root.foreground
                accountColor: root.accountColor
                boundText: root.terms ? root.terms.annualInterestText : ""
                onEdited: text => { if (root.terms) root.terms.annualInterestText = text }
            }
            Unit { text: "%"; font.pixelSize: 15 }
        }
        Text {
            Layout.fillWidth: true
            text: LocalizationManager.loc("Opcional. Si no se especifica, el simulador usará 65% para proyecciones de financiamiento.")
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Styling.colorWithOpacity(root.secondaryForeground, 0.8)
        }
    }
    Rectangle {
        visible: root.kind === "card" && root.rewards !== null && root.rewards.hasCashbackEnabled
        Layout.fillWidth: true
        implicitHeight: 1
        color: Styling.colorWithOpacity(root.foreground, 0.25)
    }
    RowLayout {
        objectName: "cashbackRow"
        visible: root.kind === "card" && root.rewards !== null && root.rewards.hasCashbackEnabled
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 4
            Caption { text: LocalizationManager.loc("PORCENTAJE DE CASHBACK") }
            RowLayout {
                spacing: 2
                AccountNumberField {
                    objectName: "cashbackField"
                    placeholderText: "1.0"
                    font.pixelSize: 20
                    color: root.foreground
                    accountColor: root.accountColor
                    boundText: root.rewards ? root.rewards.cashbackPercentageText : ""
                    onEdited: text => { if (root.rewards) root.rewards.cashbackPercentageText = text }
                }
                Unit { text: "%"; font.pixelSize: 16 }
            }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            spacing: 4
            Caption {
                Layout.alignment: Qt.AlignRight
                text: LocalizationManager.loc("CUENTA DESTINO")
            }
            AccountGlassChip {
                objectName: "cashbackDestinationMenu"
                Layout.alignment: Qt.AlignRight
                chipHeight: 30
                onTapped: destinationMenu.popup()
                Text {
                    objectName: "cashbackDestinationName"
                    text: root.rewards ? root.rewards.cashbackDestinationName : ""
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: root.foreground
                }
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "chevron.up.chevron.down"
                    symbolSize: 9
                    color: root.foreground
                }
                AppMenu {
                    id: destinationMenu
                    Instantiator {
                        model: root.rewards ? root.rewards.cashbackDestinations : []
                        delegate: AppMenuItem {
                            required property var modelData
                            text: modelData.name
                            onTriggered: if (root.rewards) root.rewards.cashbackDestinationAccountId = modelData.id
                        }
                        onObjectAdded: (index, object) => destinationMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => destinationMenu.removeItem(object)
                    }
                }
            }
        }
    }

    // --- Loan term ---
    RowLayout {
        objectName: "loanTermSection"
        visible: root.kind === "loan"
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 4
            Caption { text: LocalizationManager.loc("PLAZO DEL PRÉSTAMO") }
            RowLayout {
                spacing: 4
                AccountNumberField {
                    objectName: "loanTermField"
                    placeholderText: "12"
                    inputMethodHints: Qt.ImhDigitsOnly
                    font.pixelSize: 22
                    color: root.foreground
                    accountColor: root.accountColor
                    boundText: root.terms ? root.terms.loanMonthsText : ""
                    onEdited: text => { if (root.terms) root.terms.loanMonthsText = text }
                }
                Unit {
                    objectName: "loanMonthWord"
                    text: root.terms ? root.terms.loanMonthWord : ""
                    font.pixelSize: 15
                }
            }
        }
        Item { Layout.fillWidth: true }
    }

    // --- Yield of a digital account ---
    RowLayout {
        objectName: "yieldSection"
        visible: root.kind === "yield"
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 4
            Caption { text: LocalizationManager.loc("TASA ANUAL") }
            RowLayout {
                spacing: 2
                AccountNumberField {
                    objectName: "yieldRateField"
                    placeholderText: "0.0"
                    font.pixelSize: 22
                    color: root.foreground
                    accountColor: root.accountColor
                    boundText: root.terms ? root.terms.yieldRateText : ""
                    onEdited: text => { if (root.terms) root.terms.yieldRateText = text }
                }
                Unit { text: "%"; font.pixelSize: 16 }
            }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            spacing: 4
            Caption {
                Layout.alignment: Qt.AlignRight
                text: LocalizationManager.loc("MONTO MÁXIMO CON RENDIMIENTO")
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 3
                Unit {
                    text: root.identity ? root.identity.currencySymbol : ""
                    font.pixelSize: 16
                    font.bold: true
                }
                TextField {
                    objectName: "yieldCapField"
                    placeholderText: LocalizationManager.loc("Sin tope")
                    placeholderTextColor: root.secondaryForeground
                    horizontalAlignment: Text.AlignRight
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    font.pixelSize: 18
                    font.bold: true
                    color: root.foreground
                    selectionColor: root.accountColor
                    background: null
                    text: root.amounts ? root.amounts.yieldMaxAmountString : ""
                    onTextEdited: if (root.amounts) root.amounts.yieldMaxAmountString = text
                }
            }
        }
    }
    ColumnLayout {
        visible: root.kind === "yield"
        Layout.fillWidth: true
        spacing: 8
        Caption { text: LocalizationManager.loc("FRECUENCIA DE ABONO") }
        AppSegmentedControl {
            objectName: "yieldFrequencyPicker"
            textColor: root.foreground
            Layout.fillWidth: true
            options: [
                { "value": false, "objectName": "segment_daily", "text": LocalizationManager.loc("Diario") },
                { "value": true, "objectName": "segment_monthly", "text": LocalizationManager.loc("Mensual") }
            ]
            current: root.terms ? root.terms.yieldPaidMonthly : false
            onPicked: value => { if (root.terms) root.terms.yieldPaidMonthly = value }
        }
    }

    // --- Rewards of a cashback account ---
    ColumnLayout {
        objectName: "rewardsSection"
        visible: root.kind === "rewards"
        Layout.fillWidth: true
        spacing: 14
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Caption { text: LocalizationManager.loc("TIPO DE RECOMPENSA") }
            AppSegmentedControl {
                objectName: "rewardTypePicker"
                textColor: root.foreground
                Layout.fillWidth: true
                options: [
                    { "value": false, "objectName": "segment_money", "text": LocalizationManager.loc("Dinero") },
                    { "value": true, "objectName": "segment_points", "text": LocalizationManager.loc("Puntos") }
                ]
                current: root.rewards ? root.rewards.rewardsInPoints : false
                onPicked: value => { if (root.rewards) root.rewards.rewardsInPoints = value }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Caption { text: LocalizationManager.loc("NOMBRE DE LA UNIDAD") }
            TextField {
                objectName: "rewardUnitNameField"
                Layout.fillWidth: true
                placeholderText: LocalizationManager.loc("Ej. Puntos Premia, Millas")
                placeholderTextColor: root.secondaryForeground
                font.pixelSize: 16
                font.weight: Font.Medium
                color: root.foreground
                selectionColor: root.accountColor
                background: null
                leftPadding: 0
                text: root.rewards ? root.rewards.rewardUnitName : ""
                onTextEdited: if (root.rewards) root.rewards.rewardUnitName = text
            }
        }
        ColumnLayout {
            objectName: "pointValueGroup"
            visible: root.rewards ? root.rewards.rewardsInPoints : false
            Layout.fillWidth: true
            spacing: 6
            Caption {
                objectName: "pointValueCaption"
                text: root.rewards ? root.rewards.pointValueCaption : ""
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Unit { text: "$"; font.pixelSize: 16 }
                AccountNumberField {
                    objectName: "pointValueField"
                    Layout.fillWidth: true
                    placeholderText: "0.07"
                    font.pixelSize: 16
                    color: root.foreground
                    accountColor: root.accountColor
                    boundText: root.rewards ? root.rewards.pointValueText : ""
                    onEdited: text => { if (root.rewards) root.rewards.pointValueText = text }
                }
            }
        }
    }
}

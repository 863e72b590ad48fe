import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.Onboarding

// The delegates and the sheet's editor are created by repeaters and the sheet's loader, so they
// reach this file's ids through its context (pragma ComponentBehavior: Bound would keep the
// loader from creating them).
// qmllint disable unqualified

// The accounts page of the onboarding: header, the two add cards, the quick chips, the
// registered accounts and "Continuar"; every card and chip opens a new account editor sheet.
Item {
    id: root
    property OnboardingStep3AccountsViewModel viewModel: OnboardingStep3AccountsViewModel {}
    property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"

    component AddCard: AbstractButton {
        id: card
        property string symbol
        property color tint
        property string label
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        topPadding: 14
        bottomPadding: 14
        leftPadding: 8
        rightPadding: 8
        background: Rectangle {
            radius: 16
            color: Styling.colorWithOpacity(root.dark ? "#2C2C2E" : "white", root.dark ? 0.7 : 0.9)
            border.width: 1.5
            border.color: Styling.colorWithOpacity(card.tint, card.visualFocus ? 0.8 : 0.35)
        }
        contentItem: Column {
            spacing: 8
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: Styling.symbolSource(card.symbol, card.tint)
                sourceSize.width: 22
                sourceSize.height: 22
            }
            Text {
                width: parent.width
                text: card.label
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                lineHeight: 1.2
                font.pixelSize: 13
                font.bold: true
                color: root.primaryColor
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "accountsStepScroll"
        anchors.fill: parent
        // Below the cover's header, so that scrolled content never slides under it.
        anchors.topMargin: 64
        contentWidth: width
        contentHeight: content.implicitHeight + 120
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            width: scroll.width
            spacing: 22

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    text: LocalizationManager.loc("Primero lo primero:\n¿Dónde está tu dinero hoy?")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 21
                    font.bold: true
                    color: root.primaryColor
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    text: LocalizationManager.loc("Agrega tu cuenta principal de uso diario (débito o efectivo) y tu tarjeta de crédito más usada. No necesitas poner todas ahorita, solo lo básico para calcular tu liquidez real en segundos.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 13
                    color: root.secondaryColor
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 12
                AddCard {
                    objectName: "addDebitCard"
                    symbol: "banknote.fill"
                    tint: "#007AFF"
                    label: LocalizationManager.loc("+ Agregar\nDébito / Efectivo")
                    onClicked: root.viewModel.addDebitOrCash()
                }
                AddCard {
                    objectName: "addCreditCard"
                    symbol: "creditcard.fill"
                    tint: root.themeColor
                    label: LocalizationManager.loc("+ Agregar\nTarjeta de Crédito")
                    onClicked: root.viewModel.addCreditCard()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Atajos Rápidos").toUpperCase()
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    font.letterSpacing: 0.5
                    color: root.secondaryColor
                }
                FlowLayout {
                    objectName: "accountChips"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8
                    lineSpacing: 8
                    Repeater {
                        model: root.viewModel.quickChips
                        OnboardingChip {
                            required property var modelData
                            required property int index
                            objectName: "accountChip" + index
                            label: modelData.label
                            dotColorHex: modelData.colorHex
                            onClicked: root.viewModel.tapChip(index)
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "registeredAccounts"
                visible: root.viewModel.accountCount > 0
                Layout.fillWidth: true
                spacing: 10
                Text {
                    objectName: "registeredAccountsTitle"
                    Layout.leftMargin: 22
                    Layout.rightMargin: 22
                    text: root.viewModel.countTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    font.letterSpacing: 0.5
                    color: root.secondaryColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8
                    Repeater {
                        model: root.viewModel.accounts
                        Rectangle {
                            id: row
                            required property string name
                            required property string icon
                            required property string colorHex
                            required property string typeText
                            required property string amountText
                            required property int index
                            objectName: "accountRow" + index
                            Layout.fillWidth: true
                            implicitHeight: rowContent.implicitHeight + 20
                            radius: 14
                            color: Styling.colorWithOpacity(root.dark ? "#2C2C2E" : "white", root.dark ? 0.6 : 0.8)
                            border.width: 1
                            border.color: Styling.colorWithOpacity(root.primaryColor, 0.06)
                            RowLayout {
                                id: rowContent
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                anchors.topMargin: 10
                                anchors.bottomMargin: 10
                                spacing: 12
                                Rectangle {
                                    implicitWidth: 36
                                    implicitHeight: 36
                                    radius: 10
                                    color: Styling.colorWithOpacity(Styling.color(row.colorHex), 0.18)
                                    Image {
                                        anchors.centerIn: parent
                                        visible: Styling.hasSymbol(row.icon)
                                        source: visible ? Styling.symbolSource(row.icon, Styling.color(row.colorHex)) : ""
                                        sourceSize.width: 16
                                        sourceSize.height: 16
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        Layout.fillWidth: true
                                        text: row.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: 14
                                        font.bold: true
                                        color: root.primaryColor
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: row.typeText
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: 11
                                        font.weight: Font.Medium
                                        color: root.secondaryColor
                                    }
                                }
                                Text {
                                    objectName: "accountRowAmount"
                                    text: row.amountText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 14
                                    font.bold: true
                                    color: root.primaryColor
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    OnboardingContinueButton {
        objectName: "accountsContinue"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        label: LocalizationManager.loc("Continuar")
        onClicked: root.viewModel.continueTapped()
    }

    SheetPresenter {
        id: accountSheet
        objectName: "onboardingAccountSheet"
        // Hidden until first shown, so that sizing the page does not slide an empty sheet by.
        property bool everPresented: false
        onPresentedChanged: if (presented) everPresented = true
        visible: everPresented && (presented || showing)
        anchors.fill: parent
        coversWindow: true
        presented: root.viewModel.accountEditor !== null
        cornerRadius: root.viewModel.sheetCornerRadius
        onCloseRequested: root.viewModel.closeAccountSheet()
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        contentComponent: Component {
            AddAccountView {
                viewModel: root.viewModel.accountEditor
                width: accountSheet.width
                height: accountSheet.sheetHeight - 14
                background: null
            }
        }
    }

    // Esc or a tap beside the editor holding typed changes asks before dropping them.
    readonly property bool editorHasDraft: root.viewModel.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.viewModel.closeAccountSheet()
    }
}

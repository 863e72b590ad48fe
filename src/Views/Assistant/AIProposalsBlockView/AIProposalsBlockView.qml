pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Assistant

// A proposal block of a reply: its cards (movements, accounts, categories, objectives,
// budgets, in that order), then the confirm button with its alert, or, once confirmed, the
// banner "Aplicado en tus finanzas". Errors of a write-back or a confirmation show under the
// cards; the editor a card opens is a sheet over the window.
Item {
    id: root
    objectName: "proposalBlock"
    property AIProposalsBlockViewModel viewModel: null
    property color themeColor: Styling.defaultThemeColor
    readonly property color systemGreen: Styling.positiveColor
    // Read through here: the block may outlive its view-model while a list rebuilds.
    readonly property bool confirmed: root.viewModel !== null && root.viewModel.isConfirmed

    implicitHeight: column.implicitHeight + 8

    Column {
        id: column
        y: 4
        width: root.width
        spacing: 10

        Repeater {
            model: root.viewModel ? root.viewModel.cards : null
            delegate: ProposalCard {
                id: card
                objectName: "proposalCard_" + card.kind
                width: column.width
                confirmed: root.confirmed
                themeColor: root.themeColor
                onEditRequested: if (root.viewModel) root.viewModel.editProposal(card.proposalId)
                onDeleteRequested: if (root.viewModel) root.viewModel.deleteProposal(card.proposalId)
            }
        }

        Text {
            objectName: "proposalError"
            visible: root.viewModel !== null && root.viewModel.errorMessage !== ""
            width: column.width
            text: root.viewModel ? root.viewModel.errorMessage : ""
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Styling.destructiveColor
        }

        Item {
            visible: root.confirmed || (root.viewModel !== null && root.viewModel.totalCount > 0)
            width: column.width
            height: visible ? (root.confirmed ? banner.height : confirmButton.height) + 2 : 0

            Rectangle {
                id: banner
                objectName: "appliedBanner"
                visible: root.confirmed
                y: 2
                width: parent.width
                height: bannerRow.implicitHeight + 18
                radius: 14
                color: Qt.tint("#121215", Styling.colorWithOpacity(root.systemGreen, 0.08))
                border.width: 1
                border.color: Styling.colorWithOpacity(root.systemGreen, 0.25)
                Row {
                    id: bannerRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "checkmark.circle.fill"
                        defaultIcon: "checkmark.circle.fill"
                        symbolSize: 15
                        color: root.systemGreen
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: LocalizationManager.loc("Aplicado en tus finanzas")
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: root.systemGreen
                    }
                }
            }

            Rectangle {
                id: confirmButton
                objectName: "confirmProposalsButton"
                visible: root.viewModel !== null && !root.confirmed
                y: 2
                width: parent.width
                height: confirmRow.implicitHeight + 24
                radius: 14
                color: root.systemGreen
                Row {
                    id: confirmRow
                    anchors.centerIn: parent
                    spacing: 8
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "checkmark"
                        defaultIcon: "checkmark"
                        symbolSize: 14
                        color: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.viewModel ? root.viewModel.confirmButtonTitle : ""
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
                TapHandler {
                    onTapped: if (root.viewModel) root.viewModel.requestConfirmation()
                }
            }
        }
    }

    // Enter confirms, Escape cancels.
    AppAlert {
        id: alert
        objectName: "confirmProposalsAlert"
        shown: root.viewModel !== null && root.viewModel.showingConfirmAlert
        closePolicy: Popup.CloseOnEscape
        title: root.viewModel ? root.viewModel.alertTitle : ""
        message: root.viewModel ? root.viewModel.alertMessage : ""
        onDismissed: root.viewModel.cancelConfirmation()
        buttons: [
            { "name": "acceptProposalsButton", "text": LocalizationManager.loc("Confirmar"), "action": () => root.viewModel.confirmAllProposals() },
            { "name": "cancelProposalsButton", "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelConfirmation() }
        ]
    }

    ProposalEditorSheet {
        block: root.viewModel
    }
}

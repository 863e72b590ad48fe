pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Accounts
import Cofrelo.Discrepancy
import Cofrelo.Editors

// The accounts screen, a page of its host's StackView: the title "Cuentas" with the add
// button, the accounts by type and the hidden ones (or the empty state), the row menus and
// swipe-to-delete, the account editor and the balance check as sheets, and the hide-or-delete
// dialog. A row pushes `accountDetailPage` (given `accountId` and `selectedMonthSeconds`).
Item {
    id: root
    objectName: "accountsListView"

    property AccountsListViewModel viewModel: AccountsListViewModel {}
    // The month the opener shows (seconds since 1970); account detail screens start on it.
    property real selectedMonthSeconds: 0
    // The account detail screen; pushed on a row tap once set.
    property Component accountDetailPage: null

    readonly property bool dark: Styling.darkAppearance
    readonly property color tint: dark ? "white" : "black"
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.secondaryTextColor
    readonly property StackView stack: StackView.view as StackView

    function applyMonth() {
        if (viewModel && selectedMonthSeconds !== 0)
            viewModel.selectedMonthSeconds = selectedMonthSeconds
    }
    onSelectedMonthSecondsChanged: applyMonth()
    Component.onCompleted: applyMonth()

    Connections {
        target: root.viewModel
        function onAccountDetailRequested(accountId: string, monthSeconds: real) {
            if (root.accountDetailPage !== null && root.stack !== null)
                root.stack.push(root.accountDetailPage, { "accountId": accountId, "selectedMonthSeconds": monthSeconds })
        }
    }

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        Text {
            objectName: "accountsBack"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: root.stack !== null && root.stack.depth > 1
            text: "‹"
            font.pixelSize: 28
            font.bold: true
            color: root.tint
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: root.stack.pop()
            }
        }

        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Cuentas")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primary
        }

        Item {
            objectName: "addAccountButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            AppIconView {
                anchors.centerIn: parent
                icon: "plus"
                defaultIcon: "plus"
                symbolSize: 20
                color: root.tint
            }
            TapHandler {
                onTapped: root.viewModel.addAccount()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "accountsScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            x: 16
            width: scroller.width - 32
            spacing: 20

            Column {
                objectName: "accountsEmptyState"
                visible: root.viewModel !== null && root.viewModel.isEmpty
                width: parent.width
                topPadding: 40
                bottomPadding: 40
                spacing: 20
                AppIconView {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "building.columns.circle"
                    defaultIcon: "building.columns.circle"
                    symbolSize: 60
                    color: root.secondary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: LocalizationManager.loc("No tienes cuentas registradas.")
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    color: root.secondary
                }
                GlassNavButton {
                    objectName: "emptyAddAccountButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: LocalizationManager.loc("Añadir Cuenta")
                    isProminent: true
                    color: root.tint
                    onClicked: root.viewModel.addAccount()
                }
            }

            Repeater {
                objectName: "accountSections"
                model: root.viewModel ? root.viewModel.sections : []
                delegate: Column {
                    id: section
                    required property var modelData
                    objectName: "accountSection_" + modelData.key
                    width: column.width
                    spacing: 6

                    Text {
                        text: section.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.secondary
                        leftPadding: 4
                    }

                    Rectangle {
                        width: parent.width
                        height: rows.implicitHeight
                        radius: 12
                        clip: true
                        color: Styling.colorWithOpacity(Styling.cardColor(root.dark), 0.85)

                        Column {
                            id: rows
                            width: parent.width
                            Repeater {
                                model: section.modelData.rows
                                delegate: SwipeDelegate {
                                    id: rowItem
                                    required property var modelData
                                    required property int index
                                    objectName: "accountRow_" + modelData.accountId
                                    width: rows.width
                                    padding: 12
                                    background: Rectangle { color: "transparent" }
                                    contentItem: AccountListRow {
                                        layoutWidth: rowItem.availableWidth
                                        row: rowItem.modelData
                                        primary: root.tint
                                        secondary: root.secondary
                                        opacity: section.modelData.isHidden ? 0.6 : 1
                                    }
                                    onClicked: if (!contextTap.tookPress) root.viewModel.openAccountDetail(modelData.accountId)
                                    onPressAndHold: rowMenu.popup()
                                    ContextMenuTapHandler {
                                        id: contextTap
                                        contextMenu: rowMenu
                                    }

                                    swipe.right: Rectangle {
                                        objectName: "swipeDelete"
                                        width: 88
                                        height: rowItem.height
                                        anchors.right: parent.right
                                        color: Styling.destructiveColor
                                        Text {
                                            anchors.centerIn: parent
                                            text: LocalizationManager.loc("Eliminar")
                                            textFormat: Text.PlainText
                                            font.pixelSize: 15
                                            color: "white"
                                        }
                                        TapHandler {
                                            onTapped: {
                                                rowItem.swipe.close()
                                                root.viewModel.deleteAccounts([rowItem.index], section.modelData.key)
                                            }
                                        }
                                    }

                                    AppMenu {
                                        id: rowMenu
                                        objectName: "accountRowMenu"
                                        AppMenuItem {
                                            text: LocalizationManager.loc("Detectar y ajustar desfase")
                                            onTriggered: root.viewModel.checkDiscrepancy(rowItem.modelData.accountId)
                                        }
                                        AppMenuItem {
                                            text: LocalizationManager.loc("Editar")
                                            onTriggered: root.viewModel.editAccount(rowItem.modelData.accountId)
                                        }
                                        AppMenuItem {
                                            objectName: "showInDashboard"
                                            visible: section.modelData.isHidden
                                            height: visible ? implicitHeight : 0
                                            text: LocalizationManager.loc("Mostrar en Dashboard")
                                            onTriggered: root.viewModel.showAccount(rowItem.modelData.accountId)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The add and edit sheets share the editor; the balance check has its own.
    SheetPresenter {
        id: editorSheet
        // Hidden until first shown, so that sizing the page does not slide an empty sheet by.
        property bool everPresented: false
        onPresentedChanged: if (presented) everPresented = true
        visible: everPresented && (presented || showing)
        objectName: "accountEditorSheet"
        anchors.fill: parent
        z: 10
        presented: root.viewModel !== null && root.viewModel.editor !== null
        cornerRadius: root.viewModel ? root.viewModel.editorCornerRadius : -1
        onCloseRequested: root.viewModel.closeEditor()
        contentComponent: Component {
            AddAccountView {
                viewModel: root.viewModel ? root.viewModel.editor : null
                width: editorSheet.width
                height: editorSheet.sheetHeight - 14
                background: null
            }
        }
    }

    SheetPresenter {
        id: discrepancySheet
        // Hidden until first shown, so that sizing the page does not slide an empty sheet by.
        property bool everPresented: false
        onPresentedChanged: if (presented) everPresented = true
        visible: everPresented && (presented || showing)
        objectName: "discrepancySheet"
        anchors.fill: parent
        z: 10
        presented: root.viewModel !== null && root.viewModel.discrepancy !== null
        cornerRadius: 32
        onCloseRequested: root.viewModel.closeDiscrepancy()
        contentComponent: Component {
            BalanceDiscrepancyDetectorView {
                viewModel: root.viewModel.discrepancy as BalanceDiscrepancyDetectorViewModel
                width: discrepancySheet.width
                height: discrepancySheet.sheetHeight - 14
            }
        }
    }

    AppAlert {
        objectName: "deleteAccountAlert"
        z: 20
        shown: root.viewModel !== null && root.viewModel.showingDeleteAlert
        title: root.viewModel ? root.viewModel.deleteAlertTitle : ""
        message: LocalizationManager.loc("Eliminar esta cuenta borrará permanentemente todos sus movimientos asociados y modificará tus balances acumulados. Si solo deseas dejar de ver la cuenta y conservar tus registros históricos, elige 'Ocultar cuenta'.") + " " + LocalizationManager.loc("Las transferencias recibidas de otras cuentas se conservan en ellas, sin cuenta de destino.")
        onClosed: if (root.viewModel && root.viewModel.showingDeleteAlert) root.viewModel.cancelDelete()
        buttons: [
            { "name": "hideAccountButton", "text": LocalizationManager.loc("Ocultar cuenta (Recomendado)"), "action": () => root.viewModel.hideAccountToDelete() },
            { "name": "deleteAccountButton", "text": LocalizationManager.loc("Eliminar cuenta y movimientos"), "destructive": true,
              "action": () => root.viewModel.deleteAccountToDelete() },
            { "name": "cancelDeleteButton", "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDelete() }
        ]
    }

    AppAlert {
        objectName: "accountsError"
        z: 20
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: root.viewModel.clearError()
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => {} }]
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.Review

// The review of the Wallet purchases waiting for an account or a category: the information
// banner and one card per purchase, newest first, under the confirm-all bar; the empty state
// when none waits. The movement editor opens over it on one purchase. Layout only.
// The sheet contents are components handed to a presenter's loader; they reach this file's
// ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "pendingWalletReviewsSheet"
    property PendingWalletReviewsViewModel viewModel: null

    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : Styling.themeColorHex)
    readonly property bool hasPending: viewModel !== null && viewModel.pendingCount > 0

    implicitWidth: 390
    implicitHeight: 844

    Component.onCompleted: if (viewModel) viewModel.appear()
    onViewModelChanged: if (viewModel) viewModel.appear()

    Rectangle {
        anchors.fill: parent
        color: root.dark ? "black" : Styling.groupedBackgroundColor
    }

    Item {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        // Centred between the bar's two buttons; it wraps when the side buttons leave it less
        // than its line.
        Text {
            objectName: "pendingWalletTitle"
            readonly property real sideWidth: Math.max(discardAll.visible ? discardAll.width : 0, done.width) + 16 + 8
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * sideWidth)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: LocalizationManager.loc("Revisar Movimientos")
            textFormat: Text.PlainText
            color: Styling.foregroundColor
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            id: discardAll
            objectName: "discardAllButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: root.viewModel !== null && root.viewModel.showsDiscardAll
            text: LocalizationManager.loc("Descartar todos")
            textFormat: Text.PlainText
            color: Styling.destructiveColor
            font.pixelSize: 14
            MouseArea {
                anchors.fill: parent
                onClicked: root.viewModel.askDiscardAll()
            }
        }
        Text {
            id: done
            objectName: "doneButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Listo")
            textFormat: Text.PlainText
            color: root.themeColor
            font.pixelSize: 17
            font.weight: Font.DemiBold
            MouseArea {
                anchors.fill: parent
                onClicked: root.viewModel.cancel()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "pendingWalletScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navBar.bottom
        anchors.bottom: parent.bottom
        visible: root.hasPending
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onMovementStarted: scroller.forceActiveFocus()
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 18

            Rectangle {
                objectName: "pendingWalletInfoBanner"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                implicitHeight: infoRow.implicitHeight + 28
                radius: 18
                color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.14 : 0.08)
                border.width: 1
                border.color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.45 : 0.3)
                RowLayout {
                    id: infoRow
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    AppIconView {
                        icon: "sparkles"
                        symbolSize: 22
                        color: root.themeColor
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Clasificación Inteligente")
                            textFormat: Text.PlainText
                            color: Styling.foregroundColor
                            font.pixelSize: 15
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Asigna la categoría y cuenta de tus compras capturadas con el atajo. ${applicationName} aprenderá tus reglas para futuros pagos.")
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: Styling.secondaryTextColor
                            font.pixelSize: 12
                        }
                    }
                }
            }

            Repeater {
                id: cards
                model: root.viewModel ? root.viewModel.purchases : null
                delegate: PendingPurchaseCard {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    viewModel: root.viewModel
                    themeColor: root.themeColor
                    contrastColor: Styling.contrastText(root.viewModel ? root.viewModel.appThemeColor : Styling.themeColorHex, true)
                }
            }

            // Room for the confirm-all bar.
            Item {
                Layout.fillWidth: true
                implicitHeight: confirmBar.height + 20
            }
        }
    }

    // A refused confirmation brings the first card that lacks something into view.
    Connections {
        target: root.viewModel
        function onIncompleteRefused(row) {
            const card = cards.itemAt(row);
            if (card)
                scroller.contentY = Math.max(0, Math.min(card.y - 8, scroller.contentHeight - scroller.height));
        }
    }

    Rectangle {
        id: confirmBar
        objectName: "confirmAllBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.hasPending
        height: confirmAllButton.height + 32
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.063, 0.063, 0.071, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(0.063, 0.063, 0.071, 0.85) }
            GradientStop { position: 1; color: Qt.rgba(0.063, 0.063, 0.071, 1) }
        }
        // The cards scrolled under the bar take no clicks through it.
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = false
        }
        Rectangle {
            id: confirmAllButton
            objectName: "confirmAllButton"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.bottomMargin: 12
            height: confirmRow.implicitHeight + 28
            radius: 16
            color: root.themeColor
            activeFocusOnTab: true
            border.width: activeFocus ? 2 : 0
            border.color: Styling.focusRingColor(root.dark)
            Keys.onReturnPressed: root.viewModel.confirmAll()
            Keys.onSpacePressed: root.viewModel.confirmAll()
            RowLayout {
                id: confirmRow
                anchors.centerIn: parent
                spacing: 8
                AppIconView {
                    icon: "checkmark.circle.fill"
                    symbolSize: 17
                    color: "white"
                }
                Text {
                    text: root.viewModel ? root.viewModel.confirmAllTitle : ""
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 16
                    font.bold: true
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.viewModel.confirmAll()
            }
        }
    }

    ColumnLayout {
        objectName: "pendingWalletEmptyState"
        anchors.centerIn: parent
        width: parent.width - 64
        visible: root.viewModel !== null && !root.hasPending
        spacing: 16
        AppIconView {
            Layout.alignment: Qt.AlignHCenter
            icon: "checkmark.seal.fill"
            symbolSize: 54
            color: root.themeColor
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("¡Todo al día!")
            textFormat: Text.PlainText
            color: Styling.foregroundColor
            font.pixelSize: 22
            font.bold: true
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("No tienes compras del atajo pendientes de clasificar.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Styling.secondaryTextColor
            font.pixelSize: 15
        }
        Rectangle {
            objectName: "emptyStateContinue"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            implicitWidth: continueText.implicitWidth + 56
            implicitHeight: continueText.implicitHeight + 24
            radius: height / 2
            color: root.themeColor
            activeFocusOnTab: true
            Keys.onReturnPressed: root.viewModel.cancel()
            Keys.onSpacePressed: root.viewModel.cancel()
            Text {
                id: continueText
                anchors.centerIn: parent
                text: LocalizationManager.loc("Continuar")
                textFormat: Text.PlainText
                color: Styling.contrastText(root.viewModel ? root.viewModel.appThemeColor : Styling.themeColorHex, root.dark)
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.viewModel.cancel()
            }
        }
    }

    ReviewAlert {
        objectName: "zeroAmountAlert"
        shown: root.viewModel !== null && root.viewModel.showingZeroAmountAlert
        title: LocalizationManager.loc("Monto requerido")
        message: LocalizationManager.loc("Por favor ingresa un monto válido mayor a $0 para confirmar.")
        cancelText: LocalizationManager.loc("Aceptar")
        onDismissed: root.viewModel.showingZeroAmountAlert = false
    }
    ReviewAlert {
        objectName: "discardSingleAlert"
        shown: root.viewModel !== null && root.viewModel.showingDiscardSingleAlert
        title: LocalizationManager.loc("Descartar movimiento")
        message: LocalizationManager.loc("¿Estás seguro de que deseas descartar este gasto pendiente?")
        cancelText: LocalizationManager.loc("Cancelar")
        destructiveText: LocalizationManager.loc("Descartar")
        onDismissed: root.viewModel.showingDiscardSingleAlert = false
        onDestructive: root.viewModel.discardAsked()
    }
    ReviewAlert {
        objectName: "discardAllAlert"
        shown: root.viewModel !== null && root.viewModel.showingDiscardAllAlert
        title: LocalizationManager.loc("¿Descartar todos los movimientos pendientes?")
        message: LocalizationManager.loc("Esta acción no se puede deshacer.")
        cancelText: LocalizationManager.loc("Cancelar")
        destructiveText: LocalizationManager.loc("Descartar todos")
        onDismissed: root.viewModel.showingDiscardAllAlert = false
        onDestructive: root.viewModel.discardAll()
    }
    ReviewAlert {
        objectName: "pendingWalletErrorAlert"
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        title: LocalizationManager.loc("Error")
        message: root.viewModel ? root.viewModel.errorMessage : ""
        cancelText: LocalizationManager.loc("Entendido")
        onDismissed: root.viewModel.dismissError()
    }

    // Esc or a tap beside the editor holding typed changes asks before dropping them.
    readonly property bool editorHasDraft: root.viewModel !== null && root.viewModel.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.viewModel.closeEditor()
    }

    SheetPresenter {
        id: editorPresenter
        objectName: "pendingWalletEditorPresenter"
        anchors.fill: parent
        presented: root.viewModel !== null && !!root.viewModel.editor
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        onCloseRequested: root.viewModel.closeEditor()
        contentComponent: Component {
            AddTransactionView {
                viewModel: root.viewModel.editor
                width: editorPresenter.width
                height: editorPresenter.sheetHeight - 14
                background: null
            }
        }
    }
}

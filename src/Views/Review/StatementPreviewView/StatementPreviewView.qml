pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Review

// The bank statement review sheet: the count, the statement's account, the printed totals,
// the charges and credits and one row per line in one scrolling column; over it the missing
// note and the save button. Layout only; every figure, text and rule is the view-model's.
Item {
    id: root
    objectName: "statementPreviewView"
    property StatementPreviewViewModel viewModel: null

    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : Styling.themeColorHex)
    readonly property bool canSave: viewModel !== null && viewModel.canSaveStatement
    readonly property var label: viewModel ? viewModel.accountLabel : ({})
    readonly property var totals: viewModel ? viewModel.totals : ({})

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
        // Between the buttons; in a narrow window over two lines, then shrunk before it is cut.
        Text {
            objectName: "statementTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * 88)
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            text: LocalizationManager.loc("Revisar Estado de Cuenta")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Styling.foregroundColor
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "statementCancelButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cancelar")
            textFormat: Text.PlainText
            color: root.themeColor
            font.pixelSize: 17
            ClosingTapHandler { onClosingTap: root.viewModel.cancel() }
        }
        Rectangle {
            id: bulkButton
            objectName: "statementBulkButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 18
            color: "transparent"
            activeFocusOnTab: true
            border.width: activeFocus ? 2 : 0
            border.color: Styling.focusRingColor(root.dark)
            Keys.onReturnPressed: bulkMenu.open()
            Keys.onSpacePressed: bulkMenu.open()
            AppIconView {
                anchors.centerIn: parent
                icon: "ellipsis.circle"
                symbolSize: 22
                color: root.themeColor
            }
            TapHandler { onTapped: bulkMenu.open() }
            AppMenu {
                id: bulkMenu
                objectName: "statementBulkMenu"
                x: bulkButton.width - width
                y: bulkButton.height
                onClosed: bulkButton.forceActiveFocus()
                AppMenuItem {
                    objectName: "markAllCargos"
                    text: LocalizationManager.loc("Marcar todos como Cargos")
                    onTriggered: root.viewModel.markAll("Gasto")
                }
                AppMenuItem {
                    objectName: "markAllAbonos"
                    text: LocalizationManager.loc("Marcar todos como Abonos")
                    onTriggered: root.viewModel.markAll("Ingreso")
                }
                AppMenuItem {
                    objectName: "invertAllTypes"
                    text: LocalizationManager.loc("Invertir tipos (Cargos ↔ Abonos)")
                    onTriggered: root.viewModel.invertAllTypes()
                }
            }
        }
    }

    component TotalCard: Rectangle {
        id: totalCard
        property color tint
        property string icon
        property string title
        property string amount
        property color amountColor
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: totalColumn.implicitHeight + 24
        radius: 14
        color: Styling.colorWithOpacity(tint, 0.1)
        ColumnLayout {
            id: totalColumn
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 6
            RowLayout {
                spacing: 6
                AppIconView {
                    icon: totalCard.icon
                    symbolSize: 15
                    color: totalCard.tint
                }
                Text {
                    text: totalCard.title
                    textFormat: Text.PlainText
                    color: Styling.secondaryTextColor
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "total"
                Layout.fillWidth: true
                text: totalCard.amount
                textFormat: Text.PlainText
                color: totalCard.amountColor
                font.pixelSize: 16
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "statementScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navBar.bottom
        anchors.bottom: parent.bottom
        visible: root.viewModel !== null
        contentHeight: column.implicitHeight + 10
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        onMovementStarted: scroller.forceActiveFocus()
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            y: 6
            width: scroller.width
            spacing: 20

            Text {
                objectName: "statementHeader"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.viewModel ? root.viewModel.headerText : ""
                textFormat: Text.PlainText
                color: Styling.secondaryTextColor
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 10
                Text {
                    text: LocalizationManager.loc("Cuenta para el Estado de Cuenta")
                    textFormat: Text.PlainText
                    color: Styling.secondaryTextColor
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    id: accountButton
                    objectName: "statementAccountButton"
                    Layout.fillWidth: true
                    implicitHeight: accountRow.implicitHeight + 24
                    radius: 16
                    color: Styling.cardColor(root.dark)
                    activeFocusOnTab: true
                    border.width: activeFocus ? 2 : 0
                    border.color: Styling.focusRingColor(root.dark)
                    Keys.onReturnPressed: accountMenu.open()
                    Keys.onSpacePressed: accountMenu.open()
                    RowLayout {
                        id: accountRow
                        x: 16
                        width: parent.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Rectangle {
                            visible: root.label.name !== undefined
                            implicitWidth: 34
                            implicitHeight: 34
                            radius: 17
                            color: Styling.color(root.label.colorHex ?? "")
                            AppIconView {
                                anchors.centerIn: parent
                                icon: root.label.icon ?? ""
                                symbolSize: 14
                                color: "white"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "statementAccountName"
                                Layout.fillWidth: true
                                text: root.label.name ?? LocalizationManager.loc("Seleccionar cuenta...")
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: root.label.name !== undefined ? Styling.foregroundColor : Styling.secondaryTextColor
                                font.pixelSize: 17
                                font.weight: Font.DemiBold
                            }
                            Text {
                                visible: root.label.typeName !== undefined
                                text: root.label.typeName ?? ""
                                textFormat: Text.PlainText
                                color: Styling.secondaryTextColor
                                font.pixelSize: 12
                            }
                        }
                        AppIconView {
                            icon: "chevron.up.chevron.down"
                            symbolSize: 13
                            color: Styling.secondaryTextColor
                        }
                    }
                    TapHandler { onTapped: accountMenu.open() }
                    AppMenu {
                        id: accountMenu
                        objectName: "statementAccountMenu"
                        y: accountButton.height
                        onClosed: accountButton.forceActiveFocus()
                        AppMenuEntries {
                            menu: accountMenu
                            model: root.viewModel ? root.viewModel.accountOptions : []
                            delegate: AppMenuItem {
                                required property var modelData
                                objectName: "option_" + modelData.name
                                text: modelData.name
                                checkable: true
                                checked: root.viewModel !== null && modelData.id === root.viewModel.selectedAccountId
                                onTriggered: root.viewModel.chooseAccount(modelData.id)
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "officialSummaryBanner"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: root.viewModel !== null && root.viewModel.officialSummaryText !== ""
                implicitHeight: summaryRow.implicitHeight + 16
                radius: 10
                color: Styling.colorWithOpacity(Styling.linkColor, 0.08)
                RowLayout {
                    id: summaryRow
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AppIconView {
                        icon: "checkmark.seal.fill"
                        symbolSize: 14
                        color: Styling.linkColor
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.viewModel ? root.viewModel.officialSummaryText : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Styling.secondaryTextColor
                        font.pixelSize: 12
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 12
                TotalCard {
                    objectName: "cargosCard"
                    tint: "#FF3B30"
                    icon: "arrow.down.right.circle.fill"
                    title: root.totals.cargosTitle ?? ""
                    amount: root.totals.cargosTotal ?? ""
                    amountColor: Styling.foregroundColor
                }
                TotalCard {
                    objectName: "abonosCard"
                    tint: "#34C759"
                    icon: "arrow.up.left.circle.fill"
                    title: root.totals.abonosTitle ?? ""
                    amount: root.totals.abonosTotal ?? ""
                    amountColor: "#34C759"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 12
                Repeater {
                    model: root.viewModel ? root.viewModel.lines : null
                    delegate: StatementLineRow {
                        Layout.fillWidth: true
                        viewModel: root.viewModel
                        themeColor: root.themeColor
                    }
                }
            }

            // Room for the bottom bar.
            Item {
                Layout.fillWidth: true
                implicitHeight: Math.max(110, bottomBar.height + 20)
            }
        }
    }

    // The bar's backdrop: the rows fade out under the note and the button.
    Rectangle {
        id: backdrop
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: bottomBar.height + 44
        gradient: Gradient {
            GradientStop { position: 0; color: Styling.colorWithOpacity(root.dark ? "black" : Styling.groupedBackgroundColor, 0) }
            GradientStop { position: 24 / backdrop.height; color: root.dark ? "black" : Styling.groupedBackgroundColor }
        }
        TapHandler {}
    }

    ColumnLayout {
        id: bottomBar
        objectName: "statementBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 16
        spacing: 8

        RowLayout {
            objectName: "statementMissingNote"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: bottomBar.width
            visible: root.viewModel !== null && root.viewModel.missingAccountMessage !== ""
            spacing: 5
            AppIconView {
                icon: "exclamationmark.circle.fill"
                symbolSize: 12
                color: Styling.warningColor
            }
            Text {
                objectName: "statementMissingText"
                Layout.fillWidth: true
                text: root.viewModel ? root.viewModel.missingAccountMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Styling.secondaryTextColor
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }

        Rectangle {
            objectName: "saveStatementButton"
            Layout.fillWidth: true
            implicitHeight: saveRow.implicitHeight + 28
            radius: height / 2
            color: root.canSave ? root.themeColor : Styling.glassMaterial(root.dark)
            border.width: root.canSave ? 0 : 1
            border.color: Styling.separatorColor(root.dark)
            activeFocusOnTab: root.canSave
            Keys.onReturnPressed: if (root.canSave) root.viewModel.saveTransactions()
            Keys.onSpacePressed: if (root.canSave) root.viewModel.saveTransactions()
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: 5
                anchors.bottomMargin: -5
                radius: parent.radius
                visible: root.canSave
                color: Styling.colorWithOpacity(root.themeColor, 0.35)
            }
            RowLayout {
                id: saveRow
                anchors.centerIn: parent
                spacing: 8
                AppIconView {
                    icon: "checkmark.circle.fill"
                    symbolSize: 18
                    color: root.canSave ? "white" : Styling.secondaryTextColor
                }
                Text {
                    text: LocalizationManager.loc("Guardar Movimientos")
                    textFormat: Text.PlainText
                    color: root.canSave ? "white" : Styling.secondaryTextColor
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
            }
            // The sheet goes once the release has reached every handler that saw the press:
            // one left without a window mid-delivery makes Qt disconnect from nothing.
            ClosingTapHandler {
                enabled: root.canSave
                onClosingTap: root.viewModel.saveTransactions()
            }
        }
    }

    AppAlert {
        id: errorAlert
        objectName: "statementSaveErrorAlert"
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error")
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: if (root.viewModel) root.viewModel.dismissError()
        buttons: [{ "text": LocalizationManager.loc("Entendido"), "action": () => {} }]
    }

    AppAlert {
        id: savedAlert
        objectName: "statementSavedAlert"
        shown: root.viewModel !== null && root.viewModel.savedMessage !== ""
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Movimientos guardados")
        message: root.viewModel ? root.viewModel.savedMessage : ""
        messageName: "statementSavedText"
        onClosed: if (root.viewModel) root.viewModel.acknowledgeSaved()
        buttons: [{ "text": LocalizationManager.loc("Entendido"), "action": () => {} }]
    }
}

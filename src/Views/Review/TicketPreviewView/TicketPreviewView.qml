pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Review

// The receipt review sheet: the summary, the accounts, the lines and the receipt's details in
// one scrolling column, and over it the missing-account banner and the confirm button.
// Layout only; every figure, text and rule is the view-model's.
Item {
    id: root
    objectName: "ticketPreviewView"
    property TicketPreviewViewModel viewModel: null

    readonly property bool dark: Styling.darkAppearance
    readonly property color themeColor: Styling.color(viewModel ? viewModel.appThemeColor : Styling.themeColorHex)
    readonly property bool canSave: viewModel !== null && viewModel.canSaveTicket

    implicitWidth: 390
    implicitHeight: 844

    Component.onCompleted: if (viewModel) viewModel.appear()
    onViewModelChanged: if (viewModel) viewModel.appear()

    // The sheet's background: black under a theme-coloured fall in dark appearance, the
    // grouped background with a theme tint in light.
    Rectangle {
        anchors.fill: parent
        color: root.dark ? "black" : Styling.groupedBackgroundColor
        Rectangle {
            anchors.fill: parent
            visible: !root.dark
            color: Styling.colorWithOpacity(root.themeColor, 0.05)
        }
        Rectangle {
            anchors.fill: parent
            visible: root.dark
            gradient: Gradient {
                GradientStop { position: 0; color: Styling.colorWithOpacity(root.themeColor, 0.18) }
                GradientStop { position: 0.5; color: Styling.colorWithOpacity(root.themeColor, 0.05) }
                GradientStop { position: 1; color: "black" }
            }
        }
    }

    Item {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Revisar Ticket")
            textFormat: Text.PlainText
            color: Styling.foregroundColor
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "ticketCancelButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cancelar")
            textFormat: Text.PlainText
            color: root.themeColor
            font.pixelSize: 17
            ClosingTapHandler { onClosingTap: root.viewModel.cancel() }
        }
    }

    Flickable {
        id: scroller
        objectName: "ticketScroll"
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
            y: 10
            width: scroller.width
            spacing: 20

            TicketSummaryCard {
                objectName: "ticketSummaryCard"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                summary: root.viewModel ? root.viewModel.summary : ({})
                themeColor: root.themeColor
            }

            TicketAccountCard {
                objectName: "ticketAccountCard"
                Layout.fillWidth: true
                viewModel: root.viewModel
                themeColor: root.themeColor
            }

            ColumnLayout {
                objectName: "ticketItemsSection"
                Layout.fillWidth: true
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Desglose del Ticket")
                        textFormat: Text.PlainText
                        color: Styling.foregroundColor
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "itemsCount"
                        text: root.viewModel ? root.viewModel.itemsCountText : ""
                        textFormat: Text.PlainText
                        color: Styling.secondaryTextColor
                        font.pixelSize: 12
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 12
                    Repeater {
                        model: root.viewModel ? root.viewModel.lines : null
                        delegate: TicketItemCard {
                            Layout.fillWidth: true
                            viewModel: root.viewModel
                            themeColor: root.themeColor
                        }
                    }
                    Rectangle {
                        objectName: "addLineButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        implicitHeight: addRow.implicitHeight + 24
                        radius: 12
                        color: Styling.colorWithOpacity(root.themeColor, 0.1)
                        activeFocusOnTab: true
                        border.width: activeFocus ? 2 : 0
                        border.color: Styling.focusRingColor(root.dark)
                        Keys.onReturnPressed: root.viewModel.addLine()
                        Keys.onSpacePressed: root.viewModel.addLine()
                        RowLayout {
                            id: addRow
                            anchors.centerIn: parent
                            AppIconView {
                                icon: "plus.circle.fill"
                                symbolSize: 16
                                color: root.themeColor
                            }
                            Text {
                                text: LocalizationManager.loc("Agregar concepto manualmente")
                                textFormat: Text.PlainText
                                color: root.themeColor
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                        }
                        TapHandler { onTapped: root.viewModel.addLine() }
                    }
                }
            }

            TicketDetailsCard {
                objectName: "ticketDetailsCard"
                Layout.fillWidth: true
                viewModel: root.viewModel
                themeColor: root.themeColor
            }

            // Room for the bottom bar.
            Item {
                Layout.fillWidth: true
                implicitHeight: bottomBar.height + 20
            }
        }
    }

    ColumnLayout {
        id: bottomBar
        objectName: "ticketBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 16
        spacing: 8

        Rectangle {
            objectName: "missingAccountBanner"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: bottomBar.width
            visible: root.viewModel !== null && root.viewModel.missingAccountMessage !== ""
            implicitWidth: bannerRow.implicitWidth + 32
            implicitHeight: bannerRow.implicitHeight + 18
            radius: height / 2
            color: Styling.glassMaterial(root.dark)
            border.width: 1
            border.color: Qt.rgba(1, 0.58, 0, 0.4)
            RowLayout {
                id: bannerRow
                anchors.centerIn: parent
                width: Math.min(implicitWidth, bottomBar.width - 32)
                spacing: 6
                AppIconView {
                    icon: "exclamationmark.triangle.fill"
                    symbolSize: 13
                    color: Styling.warningColor
                }
                Text {
                    objectName: "missingAccountText"
                    Layout.fillWidth: true
                    text: root.viewModel ? root.viewModel.missingAccountMessage : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Styling.foregroundColor
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
        }

        Rectangle {
            id: confirmButton
            objectName: "confirmTicketButton"
            Layout.fillWidth: true
            implicitHeight: confirmRow.implicitHeight + 28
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
                id: confirmRow
                anchors.centerIn: parent
                spacing: 8
                AppIconView {
                    icon: "checkmark.circle.fill"
                    symbolSize: 18
                    color: root.canSave ? "white" : Styling.secondaryTextColor
                }
                Text {
                    text: root.viewModel ? root.viewModel.confirmTitle : ""
                    textFormat: Text.PlainText
                    color: root.canSave ? "white" : Styling.secondaryTextColor
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
            }
            ClosingTapHandler {
                enabled: root.canSave
                onClosingTap: root.viewModel.saveTransactions()
            }
        }
    }

    AppAlert {
        id: errorAlert
        objectName: "ticketSaveErrorAlert"
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error")
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: if (root.viewModel) root.viewModel.dismissError()
        buttons: [{ "text": LocalizationManager.loc("Entendido"), "action": () => {} }]
    }
}

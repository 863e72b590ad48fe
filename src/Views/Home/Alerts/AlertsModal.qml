pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// The notifications sheet: what waits for a confirmation or a review, each row opening it, then
// the stored alerts by day, latest first, with the bulk actions menu, "Cerrar" and an empty
// state. Everything it shows and does is the view-model's.
Item {
    id: root
    objectName: "alertsModal"
    property AlertsModalModel viewModel: null
    property bool dark: Styling.darkAppearance

    readonly property color primaryTextColor: dark ? "white" : "black"
    readonly property color secondaryTextColor: dark ? Styling.colorWithOpacity("white", 0.65) : Styling.colorWithOpacity("black", 0.6)
    readonly property color alertRowBackground: dark ? Qt.rgba(0.11, 0.11, 0.11, 1) : Styling.color("#F3F3F6")

    implicitWidth: 390
    implicitHeight: 844

    Component.onCompleted: if (viewModel) viewModel.appeared()

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    Item {
        id: navBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Notificaciones")
            textFormat: Text.PlainText
            color: root.primaryTextColor
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        GlassNavButton {
            id: menuButton
            objectName: "alertsMenuButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.viewModel !== null && root.viewModel.sections.length > 0
            symbol: "ellipsis"
            color: root.primaryTextColor
            onClicked: bulkMenu.open()
            AppMenu {
                id: bulkMenu
                y: menuButton.height
                AppMenuItem {
                    objectName: "markAllReadItem"
                    text: LocalizationManager.loc("Marcar todas como leídas")
                    icon.source: Styling.symbolSource("envelope.open", root.primaryTextColor)
                    onTriggered: root.viewModel.markAllRead()
                }
                AppMenuItem {
                    objectName: "deleteAllItem"
                    text: LocalizationManager.loc("Eliminar todas")
                    icon.source: Styling.symbolSource("trash", Styling.destructiveColor)
                    onTriggered: root.viewModel.deleteAll()
                }
            }
        }
        Text {
            objectName: "alertsCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cerrar")
            textFormat: Text.PlainText
            color: root.primaryTextColor
            font.pixelSize: 17
            ClosingTapHandler { onClosingTap: root.viewModel.close() }
        }
    }

    Text {
        objectName: "alertsError"
        anchors.top: navBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        visible: root.viewModel !== null && root.viewModel.errorMessage.length > 0
        text: root.viewModel ? root.viewModel.errorMessage : ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Styling.destructiveColor
        font.pixelSize: 13
        TapHandler { onTapped: root.viewModel.clearError() }
    }

    Flickable {
        id: scroller
        objectName: "alertsList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: navBar.bottom
        anchors.topMargin: errorLabelSpace.height
        anchors.bottom: parent.bottom
        contentHeight: list.implicitHeight + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ColumnLayout {
            id: list
            x: 16
            width: scroller.width - 32
            spacing: 8

            ColumnLayout {
                objectName: "alertsEmptyState"
                visible: root.viewModel !== null && root.viewModel.isEmpty
                Layout.fillWidth: true
                Layout.topMargin: 80
                spacing: 8
                AppIconView {
                    Layout.alignment: Qt.AlignHCenter
                    icon: "checkmark.circle.fill"
                    symbolSize: 44
                    color: root.primaryTextColor
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocalizationManager.loc("Sin Notificaciones")
                    textFormat: Text.PlainText
                    color: root.primaryTextColor
                    font.pixelSize: 20
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: LocalizationManager.loc("Tus finanzas y fechas de corte/pago están al día.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: root.primaryTextColor
                    font.pixelSize: 15
                }
            }

            Repeater {
                model: root.viewModel ? root.viewModel.waitingEntries : []
                delegate: Rectangle {
                    id: waiting
                    required property var modelData
                    objectName: "waitingEntry_" + modelData.title
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    // Two lines at rest; a detail that wraps makes the row taller.
                    implicitHeight: Math.max(64, waitingRow.implicitHeight + 20)
                    radius: 16
                    color: root.alertRowBackground
                    RowLayout {
                        id: waitingRow
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        spacing: 12
                        AppIconView {
                            icon: waiting.modelData.symbol
                            symbolSize: 20
                            color: Styling.color(waiting.modelData.symbolColor)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: waiting.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: root.primaryTextColor
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "waitingEntryDetail"
                                Layout.fillWidth: true
                                text: waiting.modelData.detail
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                color: root.secondaryTextColor
                                font.pixelSize: 13
                            }
                        }
                        Text {
                            text: waiting.modelData.amountText
                            textFormat: Text.PlainText
                            color: root.primaryTextColor
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                        AppIconView {
                            icon: "chevron.right"
                            symbolSize: 13
                            color: root.secondaryTextColor
                        }
                    }
                    TapHandler {
                        onTapped: root.viewModel.openWaitingEntry(waiting.modelData.kind, waiting.modelData.id)
                    }
                }
            }

            Repeater {
                model: root.viewModel ? root.viewModel.sections : []
                delegate: ColumnLayout {
                    id: section
                    required property var modelData
                    required property int index
                    objectName: "alertSection" + index
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        objectName: "alertSectionTitle" + section.index
                        Layout.topMargin: 12
                        text: section.modelData.title
                        textFormat: Text.PlainText
                        color: root.secondaryTextColor
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    Repeater {
                        model: section.modelData.alerts
                        delegate: AlertRow {
                            Layout.fillWidth: true
                            viewModel: root.viewModel
                            primaryTextColor: root.primaryTextColor
                            secondaryTextColor: root.secondaryTextColor
                            isDark: root.dark
                            rowBackground: root.alertRowBackground
                        }
                    }
                }
            }
        }
    }

    Item {
        id: errorLabelSpace
        height: root.viewModel !== null && root.viewModel.errorMessage.length > 0 ? 44 : 0
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// One movement of the account's month: icon, title, direction of a transfer, badges and the
// amount (green when money comes in, faint for a card's instalment line, which the month's
// totals leave out). A tap opens its detail; a long press or a right click
// opens the menu; a swipe from the trailing edge (touch or mouse drag) reveals "Deshacer" and
// "Eliminar", which a long swipe never triggers.
SwipeDelegate {
    id: root
    // AccountDetailViewModel's row map.
    required property var row
    property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    signal opened(string id)
    signal deleteRequested(string id)
    signal undoRequested(string id)

    padding: 0
    topPadding: 8
    bottomPadding: 8
    background: Item {}
    onClicked: {
        if (swipe.position === 0 && !contextTap.tookPress)
            root.opened(root.row.id)
    }
    onPressAndHold: if (root.row.hasRecord) menu.popup()

    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: Styling.colorWithOpacity(Styling.color(root.row.colorHex), 0.2)
            AppIconView {
                anchors.centerIn: parent
                icon: root.row.icon
                defaultIcon: "tag.fill"
                emojiSize: 18
                symbolSize: 18
                color: Styling.color(root.row.colorHex)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowTitle {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: root.row.title
                font.pixelSize: 17
                color: root.primary
            }
            Text {
                objectName: "rowDirection"
                // "Hacia <account>": the name as typed may be cut, the amount keeps its room.
                readonly property bool elidesUserText: true
                Layout.fillWidth: true
                visible: text.length > 0
                elide: Text.ElideRight
                text: root.row.directionText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.secondary
            }
            // The badges wrap onto a second line rather than push the amount aside.
            Flow {
                objectName: "rowBadges"
                Layout.fillWidth: true
                spacing: 6
                Image {
                    visible: root.row.recurrenceMark
                    width: 11
                    height: 11
                    source: visible ? Styling.symbolSource("arrow.2.squarepath", root.secondary) : ""
                    sourceSize.width: 22
                    sourceSize.height: 22
                }
                Text {
                    visible: text.length > 0
                    text: root.row.installmentText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
                Label {
                    objectName: "scheduledBadge"
                    visible: root.row.scheduled
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 2
                    bottomPadding: 2
                    text: LocalizationManager.loc("Movimiento Programado")
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.bold: true
                    color: Styling.warningColor
                    background: Rectangle {
                        radius: height / 2
                        color: Styling.colorWithOpacity(Styling.warningColor, 0.15)
                    }
                }
                Label {
                    objectName: "originalAmountBadge"
                    visible: root.row.originalAmountText.length > 0
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 2
                    bottomPadding: 2
                    text: root.row.originalAmountText
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Styling.linkColor
                    background: Rectangle {
                        radius: height / 2
                        color: Styling.colorWithOpacity(Styling.linkColor, 0.15)
                    }
                }
            }
        }
        Text {
            objectName: "rowAmount"
            Layout.minimumWidth: implicitWidth
            text: root.row.amountText
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: !root.row.counted ? root.secondary : root.row.positive ? Styling.positiveColor : root.primary
        }
    }

    // Right click works like a long press.
    ContextMenuTapHandler {
        id: contextTap
        contextMenu: root.row.hasRecord ? menu : null
    }

    swipe.right: Row {
        anchors.right: parent.right
        height: parent.height
        visible: root.row.hasRecord && root.swipe.position !== 0
        AccountSwipeAction {
            objectName: "swipeUndo"
            visible: root.row.offersUndoPayment
            symbol: "arrow.uturn.backward"
            text: LocalizationManager.loc("Deshacer")
            color: Styling.warningColor
            onTriggered: {
                root.swipe.close()
                root.undoRequested(root.row.id)
            }
        }
        AccountSwipeAction {
            objectName: "swipeDelete"
            symbol: "trash"
            text: LocalizationManager.loc("Eliminar")
            color: Styling.destructiveColor
            onTriggered: {
                root.swipe.close()
                root.deleteRequested(root.row.id)
            }
        }
    }

    AppMenu {
        id: menu
        objectName: "rowMenu"
        AppMenuItem {
            objectName: "menuUndo"
            visible: root.row.offersUndoPayment
            height: visible ? implicitHeight : 0
            text: LocalizationManager.loc("Pago no realizado")
            icon.source: Styling.symbolSource("arrow.uturn.backward", root.primary)
            onTriggered: root.undoRequested(root.row.id)
        }
        AppMenuItem {
            objectName: "menuEdit"
            text: LocalizationManager.loc("Editar")
            icon.source: Styling.symbolSource("pencil", root.primary)
            onTriggered: root.opened(root.row.id)
        }
        AppMenuItem {
            objectName: "menuDelete"
            text: LocalizationManager.loc("Eliminar")
            icon.source: Styling.symbolSource("trash", Styling.destructiveColor)
            destructive: true
            onTriggered: root.deleteRequested(root.row.id)
        }
    }
}

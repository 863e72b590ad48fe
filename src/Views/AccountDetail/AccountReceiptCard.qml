pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// One day's movements of one scanned receipt: a header (badge, title, the item count or the
// sums line, the shown total and "en tarjeta") that expands or collapses the compact item rows.
// A tap on an item opens its movement. A long press or right click offers "Eliminar ticket
// completo"; a swipe from the trailing edge reveals "Eliminar".
SwipeDelegate {
    id: root
    // AccountDetailViewModel's receipt map.
    required property var receipt
    property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)
    signal toggled(string key)
    signal itemOpened(string id)
    signal deleteRequested(string key)

    padding: 0
    background: Item {}
    onPressAndHold: menu.popup()
    onClicked: {
        if (swipe.position !== 0 || contextTap.tookPress)
            return
        const hit = root.contentItem.childAt(root.pressX - root.leftPadding, root.pressY - root.topPadding)
        if (hit && hit.objectName === "receiptHeader")
            root.toggled(root.receipt.key)
        else if (hit && hit.itemId !== undefined)
            root.itemOpened(hit.itemId)
    }

    component ItemRow: RowLayout {
        id: item
        required property var modelData
        readonly property string itemId: modelData.id
        objectName: "receiptItem"
        x: 8
        width: root.availableWidth - 8
        height: implicitHeight + 8
        spacing: 8
        AppIconView {
            icon: item.modelData.icon
            defaultIcon: "cart"
            emojiSize: 13
            symbolSize: 12
            color: Styling.color(item.modelData.colorHex)
        }
        Text {
            Layout.fillWidth: true
            text: item.modelData.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15
            color: root.primary
        }
        Text {
            text: item.modelData.amountText
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Medium
            color: root.secondary
        }
    }

    contentItem: Column {
        spacing: 0

        // The title and the total on the first line; the sums or the count under both, so a
        // long sums line wraps rather than runs under the total.
        RowLayout {
            objectName: "receiptHeader"
            width: parent.width
            height: implicitHeight + 16
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignTop
                radius: 20
                color: Styling.colorWithOpacity(Styling.warningColor, 0.2)
                Image {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    source: Styling.symbolSource("receipt", Styling.warningColor)
                    sourceSize.width: 36
                    sourceSize.height: 36
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Text {
                        objectName: "receiptTitle"
                        // The store's name as read from the receipt may end in "…".
                        readonly property bool elidesUserText: true
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: root.receipt.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        color: root.primary
                    }
                    ColumnLayout {
                        spacing: 2
                        Text {
                            objectName: "receiptTotal"
                            Layout.alignment: Qt.AlignRight
                            text: root.receipt.shownTotalText
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            font.weight: Font.DemiBold
                            color: root.primary
                        }
                        Text {
                            Layout.alignment: Qt.AlignRight
                            visible: root.receipt.onCard
                            text: LocalizationManager.loc("en tarjeta")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: root.secondary
                        }
                    }
                    Image {
                        Layout.preferredWidth: 12
                        Layout.preferredHeight: 12
                        source: Styling.symbolSource("chevron.down", Styling.destructiveColor)
                        sourceSize.width: 24
                        sourceSize.height: 24
                        rotation: root.receipt.expanded ? 180 : 0
                    }
                }
                Flow {
                    objectName: "receiptSums"
                    Layout.fillWidth: true
                    visible: root.receipt.showsSums
                    spacing: 4
                    Text {
                        text: root.receipt.totalText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: root.primary
                    }
                    Text {
                        visible: text.length > 0
                        text: root.receipt.pointsText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Styling.linkColor
                    }
                    Text {
                        visible: text.length > 0
                        text: root.receipt.incomeText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Styling.positiveColor
                    }
                }
                Text {
                    objectName: "receiptCount"
                    visible: !root.receipt.showsSums
                    text: root.receipt.countText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
            }
        }

        DashedLine {
            visible: root.receipt.expanded
            width: parent.width
            height: visible ? 9 : 0
            strokeColor: Styling.colorWithOpacity(root.secondary, 0.5)
            dashPattern: [4, 3]
        }

        Repeater {
            model: root.receipt.expanded ? root.receipt.items : []
            ItemRow {}
        }
    }

    ContextMenuTapHandler {
        id: contextTap
        contextMenu: menu
    }

    swipe.right: AccountSwipeAction {
        objectName: "swipeDeleteReceipt"
        x: parent ? parent.width - width : 0
        // Only while swiped: the card's content does not cover it at rest.
        visible: root.swipe.position !== 0
        symbol: "trash"
        text: LocalizationManager.loc("Eliminar")
        color: Styling.destructiveColor
        onTriggered: {
            root.swipe.close()
            root.deleteRequested(root.receipt.key)
        }
    }

    AppMenu {
        id: menu
        objectName: "receiptMenu"
        AppMenuItem {
            objectName: "menuDeleteReceipt"
            text: LocalizationManager.loc("Eliminar ticket completo")
            icon.source: Styling.symbolSource("trash", Styling.destructiveColor)
            destructive: true
            onTriggered: root.deleteRequested(root.receipt.key)
        }
    }
}

import QtQuick
import Cofrelo.Components

// A movement a reply refers to: its icon in a tinted circle, title, badge, account line and
// date, the receipt's store, the amount (and the monthly instalment) and "Ver detalle". A
// click opens it; a right click or a long press offers "Ver detalle" and "Eliminar".
Item {
    id: root
    objectName: "transactionPreviewCard"
    // ReferencePreviewCards::transactionCard.
    property var card: ({})
    property color themeColor: Styling.color(Styling.themeColorHex)
    readonly property bool dark: Styling.darkAppearance
    readonly property color tone: card.color !== undefined ? card.color : themeColor
    readonly property color secondaryText: dark ? Styling.colorWithOpacity("white", 0.75) : Styling.secondaryTextColor
    signal opened()
    signal deleteRequested()

    implicitHeight: row.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: root.dark ? "#131316" : "white"
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Styling.colorWithOpacity(root.tone, root.dark ? 0.08 : 0.05)
            border.width: 1
            border.color: Styling.colorWithOpacity(root.tone, root.dark ? 0.22 : 0.15)
        }
    }

    Row {
        id: row
        x: 14
        y: 12
        width: root.width - 28
        spacing: 12

        Rectangle {
            width: 42
            height: 42
            radius: 21
            anchors.verticalCenter: parent.verticalCenter
            color: Styling.colorWithOpacity(root.tone, 0.2)
            AppIconView {
                anchors.centerIn: parent
                icon: root.card.icon ?? ""
                defaultIcon: root.card.defaultIcon ?? "dollarsign"
                symbolSize: 18
                color: root.tone
            }
        }

        Column {
            id: left
            width: row.width - 42 - right.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            RowTitle {
                objectName: "previewTitle"
                width: parent.width
                text: root.card.title ?? ""
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Styling.foregroundColor
            }
            // The badge, the account and the date; the date goes under them when they leave no
            // room for it.
            Flow {
                width: parent.width
                spacing: 4
                Rectangle {
                    id: badge
                    objectName: "previewBadge"
                    visible: (root.card.badgeText ?? "") !== ""
                    readonly property color tint: root.card.badgeKind === "frequency" ? "#0A84FF" : root.themeColor
                    width: badgeText.implicitWidth + 12
                    height: badgeText.implicitHeight + 3
                    radius: height / 2
                    color: Styling.colorWithOpacity(tint, 0.15)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: root.card.badgeText ?? ""
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        color: badge.tint
                    }
                }
                Text {
                    objectName: "previewAccount"
                    // The account's name may end in "…" beside the badge.
                    readonly property bool elidesUserText: true
                    width: Math.min(implicitWidth, left.width - (badge.visible ? badge.width + 4 : 0))
                    text: root.card.accountSubtitle ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: root.secondaryText
                }
                Row {
                    spacing: 4
                    Text {
                        text: "•"
                        font.pixelSize: 12
                        color: Styling.colorWithOpacity(root.dark ? "white" : Styling.secondaryTextColor, 0.4)
                    }
                    Text {
                        objectName: "previewDate"
                        text: root.card.dateText ?? ""
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: root.secondaryText
                    }
                }
            }
            Text {
                objectName: "previewStore"
                width: parent.width
                visible: text !== ""
                text: root.card.storeLine ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                color: root.dark ? Styling.colorWithOpacity("white", 0.6) : Styling.colorWithOpacity(Styling.secondaryTextColor, 0.7)
            }
        }

        Column {
            id: right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text {
                objectName: "previewAmount"
                anchors.right: parent.right
                text: root.card.amountText ?? ""
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: (root.card.amountColor ?? "") !== "" ? root.card.amountColor : Styling.foregroundColor
            }
            Text {
                objectName: "previewInstallment"
                anchors.right: parent.right
                visible: text !== ""
                text: root.card.installmentText ?? ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: root.dark ? Styling.colorWithOpacity("white", 0.6) : Styling.secondaryTextColor
            }
            Item {
                width: detail.width
                height: detail.height + 1
                anchors.right: parent.right
                Rectangle {
                    id: detail
                    objectName: "previewDetailCapsule"
                    y: 1
                    width: detailRow.implicitWidth + 16
                    height: detailRow.implicitHeight + 6
                    radius: height / 2
                    color: root.dark ? Styling.colorWithOpacity("white", 0.1) : Styling.colorWithOpacity(root.themeColor, 0.12)
                    Row {
                        id: detailRow
                        anchors.centerIn: parent
                        spacing: 3
                        Text {
                            text: LocalizationManager.loc("Ver detalle")
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: root.themeColor
                        }
                        AppIconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "chevron.right"
                            defaultIcon: "chevron.right"
                            symbolSize: 9
                            color: root.themeColor
                        }
                    }
                }
            }
        }
    }

    TapHandler {
        onTapped: root.opened()
        onLongPressed: menu.popup()
    }
    ContextMenuTapHandler {
        contextMenu: menu
    }

    AppMenu {
        id: menu
        objectName: "previewMenu"
        AppMenuItem {
            objectName: "previewMenuOpen"
            text: LocalizationManager.loc("Ver detalle")
            onTriggered: root.opened()
        }
        AppMenuItem {
            objectName: "previewMenuDelete"
            text: LocalizationManager.loc("Eliminar")
            destructive: true
            onTriggered: root.deleteRequested()
        }
    }
}

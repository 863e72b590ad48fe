pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The pending movements section of the dark header: the title row with its chevron, the
// strip of cards while expanded, the confirmation dialog, the custom date sheet and the
// section of estimates hidden this month. Everything shown comes from `controller`.
Item {
    id: root
    property FinanceDashboardViewModel screen: null
    // The dark header whose pending list is shown; without one the screen's pending occurrences are.
    property DashboardDarkHeaderController pendingSource: null
    property bool dark: Styling.darkAppearance
    readonly property DashboardPendingController controller: pending
    readonly property color accent: Styling.themeAccent(pending.accentHex, dark)

    implicitHeight: pending.hasCards ? column.implicitHeight : 0
    implicitWidth: 390

    DashboardPendingController {
        id: pending
        screen: root.screen
        pendingSource: root.pendingSource
    }

    function toneColor(tone: string): color {
        switch (tone) {
        case "green": return "#34C759"
        case "orange": return "#FF9F0A"
        case "red": return "#FF3B30"
        case "secondary": return Styling.colorWithOpacity("white", 0.6)
        default: return "white"
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 12
        visible: pending.hasCards

        Item {
            objectName: "pendingHeader"
            width: parent.width
            height: 32
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: pending.title
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.bold: true
                color: "white"
            }
            AppIconView {
                objectName: "pendingChevron"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                icon: "chevron.right"
                symbolSize: 16
                color: root.accent
                rotation: pending.expanded ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: 300; easing.type: Easing.OutBack } }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: pending.toggleExpanded()
            }
        }

        ListView {
            id: strip
            objectName: "pendingCards"
            visible: pending.expanded
            width: parent.width
            height: visible ? 148 : 0
            orientation: ListView.Horizontal
            spacing: 12
            leftMargin: 16
            rightMargin: 16
            clip: true
            model: pending.cards
            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "pendingCard_" + modelData.title
                readonly property color cardAccent: Styling.color(modelData.accentHex)
                readonly property color badge: Styling.color(modelData.badgeColorHex)
                width: 250
                height: 140
                y: 4
                radius: 24
                color: Styling.blend("#141414", cardAccent, 0.12)
                border.color: Styling.colorWithOpacity(cardAccent, 0.18)
                border.width: 1
                opacity: modelData.booked ? 0.5 : 1

                MouseArea {
                    anchors.fill: parent
                    onClicked: pending.tapCard(card.index)
                }

                Row {
                    id: top
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 8
                    Rectangle {
                        width: 40
                        height: 40
                        radius: 20
                        color: card.modelData.badgeDashed ? "transparent" : Styling.colorWithOpacity(card.badge, 0.2)
                        border.width: card.modelData.badgeDashed ? 2 : 0
                        border.color: Styling.colorWithOpacity(card.badge, 0.6)
                        AppIconView {
                            anchors.centerIn: parent
                            icon: card.modelData.badgeIcon
                            defaultIcon: "clock.fill"
                            emojiSize: 18
                            symbolSize: 18
                            color: card.badge
                        }
                    }
                    Column {
                        width: top.width - 40 - 8 - 20
                        spacing: 2
                        Text {
                            objectName: "pendingTitle"
                            // The typed title ends in "…" on the card; it reads whole in the editor.
                            readonly property bool elidesUserText: true
                            width: parent.width
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 15
                            font.bold: true
                            color: "white"
                        }
                        Text {
                            width: parent.width
                            visible: text.length > 0
                            text: card.modelData.subtitleAccount.length > 0
                                ? card.modelData.subtitle + " • " + card.modelData.subtitleAccount
                                : card.modelData.subtitle
                            textFormat: Text.PlainText
                            // Two lines for "Pago para no generar intereses" and an account's name.
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            color: root.toneColor(card.modelData.subtitleTone)
                        }
                    }
                    AppIconView {
                        icon: "chevron.right"
                        symbolSize: 11
                        color: Styling.colorWithOpacity("white", 0.3)
                    }
                }

                Rectangle {
                    x: 16
                    y: Math.max(66, top.y + top.height + 8)
                    width: parent.width - 32
                    height: 1
                    color: Styling.colorWithOpacity("white", 0.18)
                }

                Column {
                    x: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 14
                    spacing: 4
                    Row {
                        spacing: 4
                        Text {
                            text: card.modelData.statusText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: card.modelData.isEstimate ? "#FF9F0A" : (card.modelData.overdue ? "#FF3B30" : Styling.colorWithOpacity("white", 0.6))
                        }
                        Text {
                            visible: card.modelData.overdue
                            text: "⚠ " + LocalizationManager.loc("Atrasado")
                            textFormat: Text.PlainText
                            font.pixelSize: 9
                            font.bold: true
                            color: Styling.destructiveColor
                        }
                    }
                    Text {
                        width: 130
                        text: card.modelData.amountText
                        textFormat: Text.PlainText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 14
                        font.pixelSize: 17
                        font.bold: true
                        color: root.toneColor(card.modelData.amountTone)
                    }
                }

                Rectangle {
                    objectName: "pendingAction"
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 14
                    width: actionText.implicitWidth + 28
                    height: actionText.implicitHeight + 16
                    radius: height / 2
                    readonly property bool settled: card.modelData.action === "settled"
                    readonly property bool advance: card.modelData.action === "advance"
                    color: settled ? Styling.colorWithOpacity("white", 0.18)
                         : advance ? Styling.colorWithOpacity("white", 0.06)
                         : Styling.themeAccent(card.modelData.accentHex, root.dark)
                    border.width: advance ? 1 : 0
                    border.color: Styling.colorWithOpacity("white", 0.25)
                    Text {
                        id: actionText
                        anchors.centerIn: parent
                        text: card.modelData.actionTitle
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.bold: true
                        color: parent.settled ? Styling.colorWithOpacity("white", 0.6)
                             : parent.advance ? Styling.colorWithOpacity("white", 0.8)
                             : Styling.contrastText(card.modelData.accentHex, root.dark)
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !parent.settled && !card.modelData.booked
                        onClicked: pending.cardAction(card.index)
                    }
                }
            }
        }
    }

    // The confirmation dialogs ("Anticipar Movimiento", "Fecha de Confirmación").
    Popup {
        id: dialog
        objectName: "pendingDialog"
        parent: Overlay.overlay
        modal: true
        visible: pending.showingNativeAlert
        anchors.centerIn: parent
        width: 280
        padding: 16
        closePolicy: Popup.CloseOnEscape
        onClosed: pending.dismissNativeAlert()
        background: Rectangle { radius: 14; color: root.dark ? "#2C2C2E" : Styling.groupedBackgroundColor }
        contentItem: Column {
            spacing: 12
            Text {
                width: parent.width
                text: pending.nativeAlertTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 17
                font.bold: true
                color: root.dark ? "white" : "black"
            }
            Text {
                width: parent.width
                text: pending.nativeAlertMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: root.dark ? "white" : "black"
            }
            Repeater {
                model: pending.nativeAlertButtons
                delegate: Button {
                    required property var modelData
                    width: parent.width
                    flat: true
                    text: modelData.title
                    font.bold: modelData.isCancel
                    onClicked: pending.chooseNativeAlertButton(modelData.index)
                }
            }
        }
    }

    CustomRegistrationDateSheet {
        parent: Overlay.overlay
        anchors.fill: parent
        actions: pending.actions
        appThemeColor: pending.accentHex
        dark: root.dark
    }
}

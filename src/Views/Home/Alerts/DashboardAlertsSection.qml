import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The alerts strip of the dark header: at most one urgent alert card (a payment limit due
// today or tomorrow, else the newest risk), with the count of further unread alerts. A tap
// opens the notifications sheet; the close button fades the card, then dismisses the alert.
Item {
    id: root
    property FinanceDashboardViewModel screen: null
    readonly property DashboardAlertsController controller: alerts
    readonly property color accent: Styling.destructiveColor

    implicitWidth: 390
    implicitHeight: alerts.hasAlert ? card.height + 8 : 0

    DashboardAlertsController {
        id: alerts
        screen: root.screen
    }

    Component.onCompleted: alerts.appeared()

    Rectangle {
        id: card
        objectName: "alertCard"
        visible: alerts.hasAlert
        x: 16
        y: 4
        width: root.width - 32
        height: content.implicitHeight + 28
        radius: 16
        color: Styling.colorWithOpacity(root.accent, 0.12)
        border.color: Styling.colorWithOpacity(root.accent, 0.35)
        border.width: 1
        opacity: alerts.dismissing ? 0 : 1
        scale: alerts.dismissing ? 0.92 : 1
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

        MouseArea {
            anchors.fill: parent
            onClicked: alerts.openAlerts()
        }

        Column {
            id: content
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 8

            Item {
                width: parent.width
                height: Math.max(header.implicitHeight, close.height)
                Row {
                    id: header
                    width: parent.width - close.width - 8
                    spacing: 8
                    AppIconView {
                        icon: alerts.isCardAlert ? "exclamationmark.circle.fill" : "exclamationmark.triangle.fill"
                        symbolSize: 20
                        color: root.accent
                    }
                    Column {
                        width: header.width - 28 - (amount.visible ? amount.implicitWidth + 8 : 0)
                        spacing: 2
                        Text {
                            width: parent.width
                            text: alerts.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            font.bold: true
                            color: root.accent
                        }
                        Text {
                            visible: alerts.isCardAlert
                            text: alerts.kindLabel
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Styling.colorWithOpacity("white", 0.65)
                        }
                    }
                    Text {
                        id: amount
                        visible: alerts.showsAmount
                        text: alerts.amountText
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.bold: true
                        color: root.accent
                    }
                }
                Rectangle {
                    id: close
                    objectName: "alertClose"
                    anchors.right: parent.right
                    width: 26
                    height: 26
                    radius: 13
                    color: Styling.groupedBackgroundColor
                    AppIconView {
                        anchors.centerIn: parent
                        icon: "xmark"
                        symbolSize: 10
                        color: Styling.secondaryTextColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: alerts.closeAlert()
                    }
                }
            }

            Text {
                width: parent.width
                text: alerts.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 15
                color: "white"
            }

            Item {
                width: parent.width
                height: Math.max(footer.implicitHeight, badge.height) + 2
                Row {
                    id: footer
                    y: 2
                    width: parent.width - (badge.visible ? badge.width + 8 : 0)
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, footer.width - 14)
                        wrapMode: Text.WordWrap
                        text: LocalizationManager.loc("Toca para ver el detalle completo")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Styling.colorWithOpacity("white", 0.75)
                    }
                    AppIconView {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "chevron.right"
                        symbolSize: 10
                        color: Styling.colorWithOpacity("white", 0.75)
                    }
                }
                Rectangle {
                    id: badge
                    objectName: "alertExtraBadge"
                    visible: alerts.extraUnreadCount > 0
                    anchors.right: parent.right
                    y: 2
                    width: badgeText.implicitWidth + 16
                    height: badgeText.implicitHeight + 6
                    radius: height / 2
                    color: Styling.colorWithOpacity("white", 0.14)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: alerts.extraUnreadText
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Styling.colorWithOpacity("white", 0.9)
                    }
                }
            }
        }
    }
}

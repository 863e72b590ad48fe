import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The home screen's dark header, top to bottom: a spacer, the alert cards, the banner of
// purchases waiting for review, the hero with the account cards, and the account summary
// block with the pending movements. While the cards are expanded only the hero stays.
Item {
    id: root
    objectName: "dashboardDarkHeader"
    property FinanceDashboardViewModel viewModel: null
    property real containerWidth: width
    // Landscape: no top spacer.
    property bool forceShowAllDetails: false
    // The alert cards (the hero hosts the account cards, the summary block the pending movements).
    // Its screen is set by the slot that loads it.
    Component {
        id: alertsSection
        DashboardAlertsSection { }
    }
    readonly property alias controller: header
    implicitWidth: containerWidth
    implicitHeight: stack.height + 16

    DashboardDarkHeaderController {
        id: header
        screen: root.viewModel
        forceShowAllDetails: root.forceShowAllDetails
    }

    Column {
        id: stack
        y: 8
        width: root.containerWidth
        spacing: 16
        Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

        Item {
            objectName: "darkHeaderTopSpacer"
            visible: header.showsTopSpacer
            width: 1
            height: header.topSpacerHeight
        }

        // Placeholder of the alert cards.
        Loader {
            objectName: "alertsSectionSlot"
            width: root.containerWidth
            active: header.showsAlertsSection
            visible: header.showsAlertsSection
            height: active && item ? (item as Item).implicitHeight : 0
            sourceComponent: alertsSection
            onLoaded: (item as DashboardAlertsSection).screen = Qt.binding(() => root.viewModel)
        }

        // Purchases waiting for an account or a category.
        Item {
            objectName: "walletBanner"
            visible: header.showsWalletBanner
            x: 16
            width: root.containerWidth - 32
            height: bannerContent.height + 24
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Qt.rgba(1, 1, 1, 0.1)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.15)
            }
            Row {
                id: bannerContent
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 12
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "wallet.pass.fill"
                    defaultIcon: "wallet.pass.fill"
                    symbolSize: 20
                    color: "white"
                }
                Column {
                    width: parent.width - 20 - 12 - 12 - 12
                    spacing: 2
                    Row {
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: tag.implicitWidth + 10
                            height: tag.implicitHeight + 4
                            radius: height / 2
                            color: Styling.surfaceThemeColor
                            Text {
                                id: tag
                                anchors.centerIn: parent
                                text: LocalizationManager.loc("NUEVO")
                                textFormat: Text.PlainText
                                color: "white"
                                font.pixelSize: 9
                                font.bold: true
                            }
                        }
                        Text {
                            text: header.walletReviewCount === 1 ? LocalizationManager.loc("1 gasto de Wallet por revisar")
                                : LocalizationManager.loc("%d gastos de Wallet por revisar").replace("%d", header.walletReviewCount)
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                    }
                    Text {
                        width: parent.width
                        text: LocalizationManager.loc("Toca para categorizar y vincular tu tarjeta en segundos.")
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: 12
                    }
                }
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "chevron.right"
                    defaultIcon: "chevron.right"
                    symbolSize: 12
                    color: Qt.rgba(1, 1, 1, 0.55)
                }
            }
            TapHandler { onTapped: header.openWalletReviews() }
        }

        DashboardHero {
            id: heroBlock
            width: root.containerWidth
            height: implicitHeight
            containerWidth: root.containerWidth
            viewModel: root.viewModel
        }

        AccountSummaryBlock {
            visible: header.showsSummaryBlock
            width: root.containerWidth
            viewModel: root.viewModel
            header: header
        }
    }
}

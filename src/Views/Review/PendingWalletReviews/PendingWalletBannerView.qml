import QtQuick
import Cofrelo.Components
import Cofrelo.Review

// The home banner of the Wallet purchases waiting for review, shown while there is one. A
// tap reports `tapped` when its owner handles it (`opensOwnSheet` false); otherwise the banner
// opens the review sheet itself. Follows the app's appearance setting.
// The sheet contents are components handed to a presenter's loader; they reach this file's
// ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "pendingWalletBanner"
    // False when the owner handles `tapped` and opens the sheet itself.
    property bool opensOwnSheet: true
    // The store to count in (a screen's own); the shared store when null.
    property alias context: bannerModel.context
    signal tapped()
    readonly property alias model: bannerModel
    readonly property bool dark: Styling.darkAppearance
    readonly property color accent: Styling.surfaceThemeColor

    visible: bannerModel.count > 0
    implicitHeight: visible ? content.implicitHeight + 20 : 0

    PendingWalletBannerModel {
        id: bannerModel
    }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: 18
        color: Qt.rgba(0, 0, 0, root.dark ? 0.35 : 0.06)
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: root.dark ? Qt.rgba(0.063, 0.063, 0.071, 0.85) : "white"
        border.width: 1
        border.color: root.dark ? Styling.colorWithOpacity(root.accent, 0.45) : Styling.colorWithOpacity(root.accent, 0.25)
    }

    Row {
        id: content
        x: 14
        y: 10
        width: parent.width - 28
        spacing: 12
        Rectangle {
            width: 40
            height: 40
            radius: 20
            anchors.verticalCenter: parent.verticalCenter
            color: Styling.colorWithOpacity(root.accent, 0.25)
            AppIconView {
                anchors.centerIn: parent
                icon: "wallet.pass.fill"
                defaultIcon: "wallet.pass.fill"
                symbolSize: 18
                color: root.accent
            }
        }
        Column {
            id: texts
            width: parent.width - 40 - 13 - 2 * parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                spacing: 6
                // Beside the tag while it fits, wrapped before it otherwise.
                Text {
                    objectName: "pendingWalletBannerText"
                    width: Math.min(implicitWidth, texts.width - newTag.width - parent.spacing)
                    wrapMode: Text.WordWrap
                    text: bannerModel.countText
                    textFormat: Text.PlainText
                    color: Styling.foregroundColor
                    font.pixelSize: 14
                    font.bold: true
                }
                Rectangle {
                    id: newTag
                    anchors.verticalCenter: parent.verticalCenter
                    width: tag.implicitWidth + 10
                    height: tag.implicitHeight + 3
                    radius: height / 2
                    color: root.accent
                    Text {
                        id: tag
                        anchors.centerIn: parent
                        text: LocalizationManager.loc("NUEVO")
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 9
                        font.weight: Font.Black
                    }
                }
            }
            Text {
                width: parent.width
                text: LocalizationManager.loc("Toca para categorizar y vincular tu tarjeta en segundos.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Styling.secondaryTextColor
                font.pixelSize: 11
            }
        }
        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: "chevron.right"
            defaultIcon: "chevron.right"
            symbolSize: 13
            color: Styling.secondaryTextColor
        }
    }
    TapHandler {
        onTapped: {
            if (root.opensOwnSheet)
                bannerModel.openReviews()
            else
                root.tapped()
        }
    }

    SheetPresenter {
        id: ownSheet
        objectName: "pendingWalletBannerSheet"
        coversWindow: true
        anchors.fill: parent
        presented: bannerModel.reviews !== null
        onCloseRequested: bannerModel.closeReviews()
        contentComponent: Component {
            PendingWalletReviewsSheet {
                viewModel: root.model.reviews
                width: ownSheet.areaWidth
                height: ownSheet.sheetHeight - 14
            }
        }
    }
}

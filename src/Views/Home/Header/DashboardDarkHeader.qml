import QtQuick
import Cofrelo.Components
import Cofrelo.Home
import Cofrelo.Review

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
    // How tall the gaps above and below the column (the top spacer among them) may be: on a
    // short page the layout gives them only the room left above the movements panel's first
    // row; the spacer gives way first, then the bottom gap, then the top one.
    property real gapRoom: Infinity
    readonly property real wantedTopGap: 8 + (header.showsTopSpacer ? header.topSpacerHeight + stack.spacing : 0)
    readonly property real bottomGap: Math.min(8, Math.max(0, gapRoom - 8))
    readonly property real topGap: Math.min(wantedTopGap, Math.max(0, gapRoom - bottomGap))
    readonly property alias controller: header
    implicitWidth: containerWidth
    implicitHeight: stack.y + stack.height + bottomGap
    // The height at rest without those gaps (the layout sizes them from it).
    readonly property real heightWithoutGaps: stack.implicitHeight
    // A short page: the hero's headline is compact.
    property bool compact: false
    // Where the hero's headline ends below this block's top.
    readonly property real headlineBottom: stack.y + heroBlock.y + heroBlock.headlineBottom

    DashboardDarkHeaderController {
        id: header
        screen: root.viewModel
        forceShowAllDetails: root.forceShowAllDetails
    }

    // The spacer and the spacing that follows it, above the column.
    Item {
        objectName: "darkHeaderTopSpacer"
        visible: header.showsTopSpacer
        y: Math.min(8, root.topGap)
        width: 1
        height: Math.max(0, root.topGap - 8)
    }

    Column {
        id: stack
        y: root.topGap
        width: root.containerWidth
        spacing: 16
        Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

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

        // Purchases waiting for an account or a category (not while the cards are expanded);
        // a tap opens the home screen's own review sheet.
        PendingWalletBannerView {
            objectName: "walletBanner"
            visible: header.showsWalletBanner && model.count > 0
            x: 16
            width: root.containerWidth - 32
            opensOwnSheet: false
            context: header.modelContext
            onTapped: header.openWalletReviews()
        }

        DashboardHero {
            id: heroBlock
            width: root.containerWidth
            height: implicitHeight
            containerWidth: root.containerWidth
            viewModel: root.viewModel
            compact: root.compact
        }

        AccountSummaryBlock {
            visible: header.showsSummaryBlock
            width: root.containerWidth
            viewModel: root.viewModel
            header: header
        }
    }
}

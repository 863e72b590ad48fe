pragma ComponentBehavior: Bound
import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The compact header pinned at the top while the movements panel is expanded: the grab
// handle, the full basis switch (not while the list is scrolled down), the account and filter
// bar, and the glass card with the headline and the income and expense lines.
Item {
    id: root
    objectName: "dashboardStickyHeader"
    property FinanceDashboardViewModel viewModel: null
    property DashboardAccountBarController bar: null
    property DashboardSearchController search: null
    property DashboardLayoutController layout: null
    property Item frameSpace: null
    readonly property alias header: controller
    readonly property real containerWidth: width

    function toneColor(tone: string): color {
        switch (tone) {
        case "red": return "#FF3B30"
        case "green": return "#34C759"
        case "yellow": return "#FFCC00"
        case "orange": return "#FF9500"
        }
        return Styling.foregroundColor
    }

    DashboardStickyHeaderController {
        id: controller
        screen: root.viewModel
    }

    implicitHeight: column.y + column.height

    Column {
        id: column
        y: 6
        width: root.containerWidth
        spacing: 8

        // Grab handle: 48 x 5 bar, touches 15 points around it (78 x 43).
        Item {
            objectName: "grabHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 6 + 5 + 2
            Rectangle {
                y: 6
                width: 48
                height: 5
                radius: 2.5
                color: Styling.colorWithOpacity(Styling.secondaryTextColor, 0.6)
            }
            Item {
                objectName: "grabHandleHitArea"
                x: -15
                y: -15
                width: 78
                height: 43
                TapHandler { onTapped: controller.handleTapped() }
                DragHandler {
                    target: null
                    dragThreshold: 10
                    onActiveChanged: if (!active) controller.handleDragEnded(translation.y)
                }
            }
        }

        Item {
            objectName: "stickyBasisSwitchSlot"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(0, Math.min(root.containerWidth - 32, 500))
            height: controller.showsBasisSwitch ? 44 : 0
            opacity: controller.showsBasisSwitch ? 1 : 0
            visible: opacity > 0
            clip: true
            Behavior on height { SpringAnimation { spring: 3.5; damping: 0.5; epsilon: 0.5 } }
            Behavior on opacity { NumberAnimation { duration: 200 } }
            GlassBasisSelector {
                id: basisSwitch
                objectName: "stickyBasisSwitch"
                width: parent.width
                height: outerHeight
                basis: controller.basis
                onBasisToggled: {
                    controller.basis = basisSwitch.basis
                    controller.basisSwitched()
                }
            }
        }

        ExpandedAccountBar {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(root.containerWidth, 500)
            height: 48
            bar: root.bar
            search: root.search
            layout: root.layout
            frameSpace: root.frameSpace
        }

        // The figure card.
        Item {
            width: root.containerWidth
            height: card.height + 8
            Item {
                id: card
                objectName: "stickyFigureCard"
                x: 16
                width: parent.width - 32
                height: row.height + 20
                GlassSurface {
                    anchors.fill: parent
                    glassType: "regular"
                    interactive: true
                    shape: "rect"
                    cornerRadius: 32
                }
                Item {
                    id: row
                    objectName: "stickyHeadlineRow"
                    x: 16
                    y: 10
                    width: card.width - 32
                    height: Math.max(headline.height, flow.height)

                    Column {
                        id: headline
                        width: Math.min(implicitWidth, row.width - 12 - flow.width)
                        spacing: 2
                        Text {
                            objectName: "stickyHeadlineTitle"
                            text: controller.headlineTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Styling.secondaryTextColor
                        }
                        HeroAmountText {
                            objectName: "stickyHeadlineAmount"
                            amount: controller.headlineAmountText
                            integerSize: 20
                            color: root.toneColor(controller.headlineTone)
                            width: Math.min(implicitWidth, headline.width)
                            scale: implicitWidth > 0 ? Math.max(0.5, Math.min(1, headline.width / implicitWidth)) : 1
                            transformOrigin: Item.Left
                        }
                    }

                    Column {
                        id: flow
                        objectName: "stickyCompactFlowColumn"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        StickyFigureLine {
                            objectName: "stickyIncomeLine"
                            anchors.right: parent.right
                            visible: controller.showsIncomeLine
                            symbol: "arrow.up.circle.fill"
                            symbolColor: root.toneColor("green")
                            caption: controller.incomeCaption
                            amount: controller.incomeText
                            textColor: root.toneColor(controller.incomeTone)
                            maximumWidth: row.width * 0.6
                            onTapped: controller.openIncomeBreakdown()
                        }
                        StickyFigureLine {
                            objectName: "stickyExpenseLine"
                            anchors.right: parent.right
                            symbol: controller.expenseSymbol
                            symbolColor: root.toneColor(controller.expenseSymbolTone)
                            caption: controller.expenseCaption
                            amount: controller.expenseText
                            textColor: root.toneColor(controller.expenseTone)
                            maximumWidth: row.width * 0.6
                            onTapped: controller.openExpenseBreakdown()
                        }
                    }
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// Under the hero: the summary card of the account in front (card payments, the card's month,
// or the month's income and expenses) or the two summary cards, then the pending section.
Column {
    id: root
    objectName: "accountSummaryBlock"
    property FinanceDashboardViewModel viewModel: null
    property DashboardDarkHeaderController header: null
    // The pending section (another section of the screen) goes here while the list has entries.
    readonly property color accent: Styling.color(header ? header.accentColor : "#34C759")
    spacing: 0

    // The account summary card, with its margins.
    Item {
        id: cardSlot
        objectName: "accountSummaryCardSlot"
        width: root.width
        visible: root.header !== null && root.header.showsAccountSummaryCard
        height: visible ? Math.max(0, card.height + root.header.summaryTopMargin + 16) : 0

        Item {
            id: card
            objectName: "accountSummaryCard"
            x: 16
            y: root.header ? root.header.summaryTopMargin : 0
            width: root.width - 32
            height: content.height + 20

            DarkGlassCard {
                anchors.fill: parent
                accent: root.accent
            }

            // Forms A and B: columns of equal width with thin dividers between them.
            Row {
                id: columnsRow
                objectName: "summaryColumnsRow"
                visible: root.header !== null && root.header.summaryForm !== "incomeExpense"
                x: root.header && root.header.summaryForm === "cardMonth" ? 6 : 16
                y: 10
                width: card.width - 2 * x
                readonly property int count: root.header ? root.header.summaryColumns.length : 0
                readonly property real columnWidth: count > 0 ? (width - (count - 1)) / count : 0
                Repeater {
                    model: columnsRow.visible && root.header ? root.header.summaryColumns : []
                    delegate: Row {
                        id: cell
                        required property var modelData
                        required property int index
                        Rectangle {
                            visible: cell.index > 0
                            width: 1
                            height: 26
                            anchors.verticalCenter: parent.verticalCenter
                            color: Styling.colorWithOpacity(root.accent, 0.25)
                        }
                        Column {
                            width: columnsRow.columnWidth
                            spacing: 3
                            AppIconView {
                                anchors.horizontalCenter: parent.horizontalCenter
                                icon: cell.modelData.icon
                                defaultIcon: cell.modelData.icon
                                symbolSize: 13
                                color: cell.modelData.iconColor
                            }
                            Text {
                                width: parent.width
                                height: 24
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                text: cell.modelData.title
                                textFormat: Text.PlainText
                                color: cell.modelData.titleColor
                                font.pixelSize: 10
                                font.weight: Font.Medium
                            }
                            Text {
                                objectName: "summaryAmount"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.modelData.text
                                textFormat: Text.PlainText
                                color: cell.modelData.amountColor
                                font.pixelSize: 13
                                font.bold: true
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Math.round(13 * 0.65)
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            // Form C: the month's income and expenses side by side in the middle.
            Row {
                id: incomeExpenseRow
                objectName: "incomeExpenseRow"
                visible: root.header !== null && root.header.summaryForm === "incomeExpense"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10
                spacing: 28
                Repeater {
                    model: incomeExpenseRow.visible && root.header ? root.header.summaryColumns : []
                    delegate: Column {
                        id: figure
                        required property var modelData
                        spacing: 4
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 6
                            AppIconView {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: figure.modelData.icon
                                defaultIcon: figure.modelData.icon
                                symbolSize: 15
                                color: figure.modelData.iconColor
                            }
                            Text {
                                text: figure.modelData.title
                                textFormat: Text.PlainText
                                color: figure.modelData.titleColor
                                font.pixelSize: 15
                            }
                        }
                        Text {
                            objectName: "summaryAmount"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: figure.modelData.text
                            textFormat: Text.PlainText
                            color: figure.modelData.amountColor
                            font.pixelSize: 17
                            font.bold: true
                        }
                    }
                }
            }

            Item {
                id: content
                width: 1
                height: columnsRow.visible ? columnsRow.height : incomeExpenseRow.height
            }
        }
    }

    Item {
        objectName: "summaryCardsRowSlot"
        width: root.width
        visible: root.header !== null && root.header.showsSummaryCardsRow
        height: visible ? cardsRow.height + 12 : 0
        SummaryCardsRow {
            id: cardsRow
            y: 4
            width: root.width
            viewModel: root.viewModel
        }
    }

    // The pending movements, while there are any.
    Item {
        id: pendingSectionSlot
        objectName: "pendingSectionSlot"
        readonly property bool active: root.header !== null && root.header.pendingCount > 0
        width: root.width
        visible: active
        height: active ? pendingSection.implicitHeight + 24 : 0
        onActiveChanged: root.reportPendingFrame()
        DashboardPendingSection {
            id: pendingSection
            width: parent.width
            screen: root.viewModel
            pendingSource: root.header
        }
    }

    Connections {
        target: root.viewModel
        function onTutorialFramesWanted() { root.reportPendingFrame() }
    }

    function reportPendingFrame() {
        if (root.viewModel && pendingSectionSlot.active && pendingSectionSlot.height > 0)
            root.viewModel.reportTutorialFrame(4, pendingSectionSlot.mapToItem(null, 0, 0, pendingSectionSlot.width, pendingSectionSlot.height))
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The "Transacciones" card with the month's category pieces and the "Presupuesto" card with the
// budget bar, side by side. A tap opens the category expenses or the budgets screen.
Item {
    id: root
    objectName: "summaryCardsRow"
    property FinanceDashboardViewModel viewModel: null
    readonly property color theme: Styling.color(cards.themeColor)
    readonly property var spring: Styling.spring(0.45, 0.8)
    implicitHeight: row.height

    DashboardSummaryCardsController {
        id: cards
        screen: root.viewModel
    }

    component SummaryCard: Item {
        id: card
        property string title
        property color theme
        default property alias bar: barHolder.data
        signal tapped()
        height: label.implicitHeight + 28
        opacity: tap.pressed ? 0.75 : 1
        scale: tap.pressed ? 0.98 : 1
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        DarkGlassCard {
            anchors.fill: parent
            accent: card.theme
        }
        Column {
            id: label
            x: 14
            y: 14
            width: card.width - 28
            spacing: 14
            Text {
                text: card.title
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 15
                font.bold: true
                elide: Text.ElideRight
                width: parent.width
            }
            Item {
                id: barHolder
                width: parent.width
                height: 12
            }
        }
        TapHandler {
            id: tap
            onTapped: card.tapped()
        }
    }

    Row {
        id: row
        x: 16
        width: root.width - 32
        spacing: 12

        SummaryCard {
            objectName: "transactionsCard"
            width: (row.width - row.spacing) / 2
            title: LocalizationManager.loc("Transacciones")
            theme: root.theme
            onTapped: cards.openCategoryExpenses()

            Item {
                id: categoryBar
                objectName: "categoryBar"
                anchors.fill: parent
                readonly property int count: cards.segments.length
                readonly property real usable: Math.max(0, width - Math.max(0, count - 1) * 3)

                Rectangle {
                    objectName: "categoryBarTrack"
                    anchors.fill: parent
                    visible: categoryBar.count === 0
                    radius: 6
                    color: Qt.rgba(1, 1, 1, 0.12)
                }
                Row {
                    spacing: 3
                    Repeater {
                        model: cards.segments
                        delegate: Rectangle {
                            id: segment
                            required property var modelData
                            objectName: "segment_" + modelData.id
                            height: 12
                            radius: 6
                            width: Math.max(3, categoryBar.usable * segment.modelData.ratio)
                            color: segment.modelData.color
                            Behavior on width { SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 } }
                        }
                    }
                }
            }
        }

        SummaryCard {
            objectName: "budgetCard"
            width: (row.width - row.spacing) / 2
            title: LocalizationManager.loc("Presupuesto")
            theme: root.theme
            onTapped: cards.openBudgets()

            Item {
                id: budgetBar
                objectName: "budgetBar"
                anchors.fill: parent
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: Qt.rgba(1, 1, 1, 0.12)
                }
                Rectangle {
                    objectName: "budgetFill"
                    visible: cards.showsBudgetFill
                    height: 12
                    radius: 6
                    width: Math.min(budgetBar.width, Math.max(8, budgetBar.width * cards.budgetProgress))
                    color: cards.budgetFillColor
                    Behavior on width { SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 } }
                    // The glow: the fill colour at 0.4 around the fill.
                    Rectangle {
                        z: -1
                        anchors.fill: parent
                        anchors.margins: -3
                        radius: height / 2
                        color: Styling.colorWithOpacity(cards.budgetFillColor, 0.4)
                        opacity: 0.6
                    }
                }
            }
        }
    }
}

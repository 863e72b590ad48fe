import QtQuick
import Cofrelo.Components
import Cofrelo.Budgets

// The top of the budgets screen over its dark backdrop: the period selector, what remains
// of the period's budgets against the budgeted total, the whole spent percentage, the
// spent bar and the spent amount. Its height places the resting white section.
Column {
    id: root
    objectName: "budgetsDarkHeader"
    property BudgetsViewModel viewModel: null
    readonly property BudgetsLayoutController layout: viewModel ? viewModel.layout : null
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : "")
    readonly property var spring: Styling.spring(0.4, 0.8)

    spacing: 18
    bottomPadding: 10

    PeriodSelector {
        x: 16
        width: root.width - 32
        model: root.viewModel ? root.viewModel.period : null
        textColor: "white"
        glassType: "clear"
        // Hidden, not removed, while the sticky header shows its own.
        opacity: root.layout && root.layout.isHeaderSticky ? 0 : 1
    }

    Column {
        x: 20
        width: root.width - 40
        spacing: 8

        Text {
            text: LocalizationManager.loc("DISPONIBLE")
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.bold: true
            font.letterSpacing: 0.5
            color: Styling.colorWithOpacity("white", 0.55)
        }

        Item {
            width: parent.width
            height: remaining.implicitHeight
            // Left of the percentage: in a narrow window both amounts shrink rather than run under it.
            Row {
                id: amountsRow
                readonly property real room: parent.width - percentage.implicitWidth - 8
                spacing: 5
                Text {
                    id: remaining
                    objectName: "budgetsRemaining"
                    width: Math.min(implicitWidth, amountsRow.room - budgetedOf.width - amountsRow.spacing)
                    text: root.viewModel ? root.viewModel.remainingText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                    font.bold: true
                    color: "white"
                }
                Text {
                    id: budgetedOf
                    objectName: "budgetsBudgetedOf"
                    anchors.baseline: remaining.baseline
                    width: Math.min(implicitWidth, amountsRow.room * 0.45)
                    text: root.viewModel ? root.viewModel.budgetedOfText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    font.weight: Font.Medium
                    color: Styling.colorWithOpacity("white", 0.55)
                }
            }
            Text {
                id: percentage
                objectName: "budgetsPercentage"
                anchors.right: parent.right
                anchors.baseline: parent.bottom
                anchors.baselineOffset: -6
                text: root.viewModel ? root.viewModel.percentageText : ""
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Styling.colorWithOpacity("white", 0.55)
            }
        }

        Item {
            id: track
            width: parent.width
            height: 10
            Rectangle {
                anchors.fill: parent
                radius: 5
                color: Styling.colorWithOpacity("white", 0.12)
            }
            Rectangle {
                objectName: "budgetsBarFill"
                height: 10
                radius: 5
                width: root.layout ? root.layout.barFillWidth(track.width, root.viewModel.spentRatio) : 10
                color: root.viewModel && root.viewModel.barIsRed ? Styling.destructiveColor : root.themeColor
                Behavior on width { SpringAnimation { spring: root.spring.spring; damping: root.spring.damping } }
            }
        }

        Item {
            width: parent.width
            height: spentRow.implicitHeight
            Row {
                id: spentRow
                anchors.right: parent.right
                spacing: 4
                Text {
                    text: LocalizationManager.loc("Gastado:")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Styling.colorWithOpacity("white", 0.6)
                }
                Text {
                    objectName: "budgetsSpent"
                    text: root.viewModel ? root.viewModel.totalSpentText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
    }
}

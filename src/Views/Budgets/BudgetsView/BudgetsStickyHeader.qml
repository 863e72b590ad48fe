import QtQuick
import QtQuick.Shapes
import Cofrelo.Components
import Cofrelo.Budgets

// Over the raised white section: the period selector and the search (while the list is not
// moving down), then a glass capsule with the spent ring and the remaining, budgeted and
// spent amounts.
Column {
    id: root
    objectName: "budgetsStickyHeader"
    property BudgetsViewModel viewModel: null
    readonly property BudgetsLayoutController layout: viewModel ? viewModel.layout : null
    readonly property bool showsControls: layout !== null && !layout.isScrollingDown
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : "")
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.colorWithOpacity(primary, 0.6)

    spacing: 5

    PeriodSelector {
        objectName: "stickyPeriodSelector"
        x: 16
        width: root.width - 32
        visible: opacity > 0
        opacity: root.showsControls ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
        model: root.viewModel ? root.viewModel.period : null
        textColor: root.primary
    }

    BudgetsSearchRow {
        objectName: "stickySearchRow"
        x: 16
        width: root.width - 32
        visible: opacity > 0
        opacity: root.showsControls ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
        viewModel: root.viewModel
        ownsFocus: root.showsControls && root.layout !== null && root.layout.isHeaderSticky && !root.layout.isHorizontal
    }

    Item {
        x: 16
        width: root.width - 32
        height: capsuleRow.implicitHeight + 24

        GlassSurface {
            anchors.fill: parent
            glassType: "regular"
            shape: "capsule"
        }

        Row {
            id: capsuleRow
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 16

            Item {
                id: ring
                objectName: "budgetsRing"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                readonly property color ringColor: root.viewModel && root.viewModel.ringIsRed ? Styling.destructiveColor : root.themeColor
                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeColor: Qt.rgba(0.56, 0.56, 0.58, 0.2)
                        strokeWidth: 4
                        fillColor: "transparent"
                        PathAngleArc { centerX: 12; centerY: 12; radiusX: 10; radiusY: 10; startAngle: 0; sweepAngle: 360 }
                    }
                    ShapePath {
                        strokeColor: ring.ringColor
                        strokeWidth: 4
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathAngleArc {
                            centerX: 12
                            centerY: 12
                            radiusX: 10
                            radiusY: 10
                            startAngle: -90
                            sweepAngle: root.viewModel ? 360 * Math.max(0, root.viewModel.spentRatio) : 0
                        }
                    }
                }
            }

            Column {
                id: remainingColumn
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: LocalizationManager.loc("Disponible")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
                Text {
                    objectName: "stickyRemaining"
                    text: root.viewModel ? root.viewModel.remainingText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.bold: true
                    color: root.themeColor
                }
            }

            Item {
                width: Math.max(0, capsuleRow.width - 24 - remainingColumn.width - budgetedColumn.width - spentColumn.width - 4 * capsuleRow.spacing)
                height: 1
            }

            Column {
                id: budgetedColumn
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    anchors.right: parent.right
                    text: LocalizationManager.loc("Presupuestado")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
                Text {
                    anchors.right: parent.right
                    text: root.viewModel ? root.viewModel.totalBudgetedText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: root.primary
                }
            }

            Column {
                id: spentColumn
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    anchors.right: parent.right
                    text: LocalizationManager.loc("Gastado")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: root.secondary
                }
                Text {
                    anchors.right: parent.right
                    text: root.viewModel ? root.viewModel.totalSpentText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: Styling.destructiveColor
                }
            }
        }
    }
}

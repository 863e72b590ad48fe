pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.CategoryExpenses

// The donut with its side panel: the period's total, or the highlighted slice with its share
// and its comparison with the previous period. A tap on a slice toggles it, a drag of 4
// points or more moves the highlight; a tap anywhere else in the section clears it.
Item {
    id: root
    property CategoryExpensesDashboardViewModel viewModel: null
    readonly property var highlight: viewModel ? viewModel.highlight : ({})
    readonly property bool active: highlight.active === true

    implicitHeight: 135 + 16
    implicitWidth: 400

    // A tap outside the chart's hit circle.
    TapHandler {
        onTapped: if (root.viewModel) root.viewModel.clearHighlight()
    }

    Row {
        x: 20
        y: 8
        width: root.width - 40
        spacing: 20

        Item {
            id: chart
            objectName: "donutChart"
            width: 135
            height: 135

            // Larger than the chart: a highlighted slice reaches past its square.
            DonutRing {
                anchors.centerIn: parent
                width: parent.width * 1.2
                height: parent.height * 1.2
                model: root.viewModel && root.viewModel.hasData ? root.viewModel.segments : null
            }

            // The hit circle reaches 1.25 times the chart's half size from its centre.
            MouseArea {
                id: touch
                objectName: "donutTouch"
                enabled: root.viewModel !== null && root.viewModel.hasData
                anchors.centerIn: parent
                width: parent.width * 1.25
                height: parent.height * 1.25
                property point pressPoint
                property bool dragging: false
                function inCircle(mouse: var): bool {
                    const dx = mouse.x - width / 2
                    const dy = mouse.y - height / 2
                    return dx * dx + dy * dy <= (width / 2) * (width / 2)
                }
                // Touch points in the chart's own box.
                function report(mouse: var, tap: bool) {
                    const x = mouse.x - (width - chart.width) / 2
                    const y = mouse.y - (height - chart.height) / 2
                    if (tap)
                        root.viewModel.tapDonut(x, y, chart.width, chart.height)
                    else
                        root.viewModel.dragDonut(x, y, chart.width, chart.height)
                }
                onPressed: mouse => {
                    mouse.accepted = inCircle(mouse)
                    pressPoint = Qt.point(mouse.x, mouse.y)
                    dragging = false
                }
                onPositionChanged: mouse => {
                    if (!dragging && Math.hypot(mouse.x - pressPoint.x, mouse.y - pressPoint.y) >= 4)
                        dragging = true
                    if (dragging)
                        report(mouse, false)
                }
                onReleased: mouse => {
                    if (!dragging)
                        report(mouse, true)
                }
            }
        }

        Column {
            id: panel
            objectName: "donutPanel"
            width: parent.width - chart.width - parent.spacing
            anchors.verticalCenter: chart.verticalCenter
            spacing: 4

            TapHandler {
                onTapped: if (root.viewModel) root.viewModel.clearHighlight()
            }

            Row {
                spacing: 6
                visible: root.active
                Rectangle {
                    width: 8
                    height: 8
                    radius: 4
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.active ? root.highlight.color : "transparent"
                }
                Text {
                    width: panel.width - 14
                    text: root.active ? root.highlight.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    font.bold: true
                    font.letterSpacing: 0.5
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
            Text {
                visible: !root.active
                text: LocalizationManager.loc("TOTAL GASTADO")
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.bold: true
                font.letterSpacing: 0.5
                color: Qt.rgba(1, 1, 1, 0.55)
            }
            Text {
                objectName: "donutAmount"
                width: panel.width
                text: root.active ? root.highlight.amountText : (root.viewModel ? root.viewModel.totalText : "")
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 17
                elide: Text.ElideRight
                color: "white"
            }
            Text {
                text: root.active ? root.highlight.shareText : (root.highlight.countText || "")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, root.active || (root.viewModel && root.viewModel.hasData) ? 0.7 : 0.5)
            }
            Row {
                visible: root.active
                spacing: 4
                AppIconView {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: root.active ? root.highlight.badgeIcon : "minus"
                    symbolSize: 10
                    color: root.active ? root.highlight.badgeColor : "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.active ? root.highlight.badgeText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: root.active && root.highlight.badgeTextBold ? Font.DemiBold : Font.Medium
                    color: Qt.rgba(1, 1, 1, root.active ? root.highlight.badgeTextOpacity : 0.75)
                }
            }
        }
    }
}

import QtQuick
import Cofrelo.Components
import Cofrelo.CategoryExpenses

// The period pill: in month mode a chevron on each side steps one month; a tap on the title
// opens the picker sheet. In range mode only the title shows.
Item {
    id: root
    property CategoryExpensesDashboardViewModel viewModel: null
    property color textColor: "white"
    property string glassType: "clear"
    readonly property bool showsChevrons: viewModel !== null && !viewModel.isDateRangeMode

    implicitHeight: 44

    GlassSurface {
        anchors.fill: parent
        glassType: root.glassType
        shape: "rect"
        cornerRadius: 22
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 8

        Item {
            objectName: "previousMonth"
            width: 36
            height: 36
            visible: root.showsChevrons
            AppIconView {
                anchors.centerIn: parent
                icon: "chevron.left"
                symbolSize: 15
                color: root.textColor
            }
            TapHandler {
                onTapped: root.viewModel.stepMonth(-1)
            }
        }

        Item {
            objectName: "periodTitle"
            width: parent.width - (root.showsChevrons ? 2 * (36 + parent.spacing) : 0)
            height: 36
            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.viewModel ? root.viewModel.dateString : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.bold: true
                color: root.textColor
            }
            TapHandler {
                onTapped: root.viewModel.showingMonthPicker = true
            }
        }

        Item {
            objectName: "nextMonth"
            width: 36
            height: 36
            visible: root.showsChevrons
            AppIconView {
                anchors.centerIn: parent
                icon: "chevron.right"
                symbolSize: 15
                color: root.textColor
            }
            TapHandler {
                onTapped: root.viewModel.stepMonth(1)
            }
        }
    }
}

import QtQuick
import Cofrelo.Components
import Cofrelo.Budgets

// The period capsule: in month mode a chevron on each side steps one month; a tap on the
// title opens the picker sheet. In range mode only the title shows.
Item {
    id: root
    property PeriodPickerModel model: null
    property color textColor: Styling.darkAppearance ? "white" : Styling.primaryTextColor
    // "regular" or "clear".
    property string glassType: "regular"
    readonly property bool showsChevrons: model !== null && !model.isDateRangeMode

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
            Text {
                anchors.centerIn: parent
                text: "‹"
                font.pixelSize: 22
                font.bold: true
                color: root.textColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.model.stepMonth(-1)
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
                text: root.model ? root.model.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.bold: true
                color: root.textColor
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.model !== null
                onClicked: root.model.openPicker()
            }
        }

        Item {
            objectName: "nextMonth"
            width: 36
            height: 36
            visible: root.showsChevrons
            Text {
                anchors.centerIn: parent
                text: "›"
                font.pixelSize: 22
                font.bold: true
                color: root.textColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.model.stepMonth(1)
            }
        }
    }
}

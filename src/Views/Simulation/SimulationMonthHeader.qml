import QtQuick
import Cofrelo.Components
import Cofrelo.Simulation

// The month on screen in a glass capsule: chevrons step, the title opens the picker. A
// horizontal drag over the header steps too: the sheet's one drag observer, which the header
// sits in, sees it (one handler per drag).
Item {
    id: root
    required property PaymentSimulationSheetModel model
    readonly property color ink: Styling.darkAppearance ? "white" : "black"
    objectName: "monthHeader"
    implicitHeight: 60

    Item {
        anchors.fill: parent

        GlassSurface {
            x: 16
            y: 8
            width: parent.width - 32
            height: 44
            shape: "capsule"
        }
        Item {
            x: 24
            y: 8
            width: parent.width - 48
            height: 44
            Text {
                objectName: "previousMonth"
                width: 38
                height: 38
                anchors.verticalCenter: parent.verticalCenter
                text: "‹"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 22
                font.bold: true
                color: root.ink
                TapHandler { onTapped: root.model.goToPreviousMonth() }
            }
            Item {
                x: 42
                width: parent.width - 84
                height: parent.height
                clip: true
                Text {
                    id: title
                    objectName: "monthTitle"
                    width: parent.width
                    height: parent.height
                    text: root.model.monthTitle
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.bold: true
                    color: root.ink
                }
                TapHandler { onTapped: root.model.openMonthPicker() }
            }
            Text {
                objectName: "nextMonth"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 38
                height: 38
                text: "›"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 22
                font.bold: true
                color: root.ink
                TapHandler { onTapped: root.model.goToNextMonth() }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Simulation

// The wheel rows reach this file's ids through its context.
// qmllint disable unqualified

// Month and year wheels over a working month; "Hoy" and "Aceptar" move the simulation.
Column {
    id: root
    required property PaymentSimulationSheetModel model
    readonly property color ink: Styling.darkAppearance ? "white" : "black"
    objectName: "monthPicker"
    spacing: 0

    Item {
        width: root.width
        height: 52
        GlassNavButton {
            id: todayButton
            objectName: "pickToday"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            color: root.ink
            text: LocalizationManager.loc("Hoy")
            onClicked: root.model.pickToday()
        }
        // Centred between the buttons; in the smallest window it gets smaller before it is cut.
        Text {
            objectName: "monthPickerTitle"
            anchors.centerIn: parent
            width: parent.width - 2 * Math.max(todayButton.x + todayButton.width, parent.width - acceptButton.x) - 16
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            elide: Text.ElideRight
            text: LocalizationManager.loc("Seleccionar Mes")
            font.pixelSize: 17
            font.bold: true
            color: root.ink
        }
        GlassNavButton {
            id: acceptButton
            objectName: "acceptMonth"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            isProminent: true
            color: root.ink
            text: LocalizationManager.loc("Aceptar")
            onClicked: root.model.acceptPickedMonth()
        }
    }
    Row {
        width: root.width
        WheelPicker {
            id: monthWheel
            objectName: "monthWheel"
            width: root.width / 2
            height: 180
            model: root.model.monthNames
            currentIndex: root.model.pickerMonth - 1
            onPicked: index => root.model.pickerMonth = index + 1
            delegate: Text {
                required property string modelData
                text: modelData
                color: root.ink
                font.pixelSize: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        WheelPicker {
            objectName: "yearWheel"
            width: root.width / 2
            height: 180
            model: root.model.pickerYears
            currentIndex: root.model.pickerYear - root.model.pickerYears[0]
            onPicked: index => { if (index >= 0) root.model.pickerYear = root.model.pickerYears[index] }
            delegate: Text {
                required property var modelData
                text: String(modelData)
                color: root.ink
                font.pixelSize: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}

import QtQuick
import Cofrelo.Components
import Cofrelo.Simulation

// The floating actions: "Restablecer Todo" while anything is simulated, and the confirm button.
Item {
    id: root
    required property PaymentSimulationSheetModel model
    objectName: "confirmBar"
    implicitHeight: 60

    Row {
        x: 16
        width: parent.width - 32
        height: 52
        spacing: 10
        Rectangle {
            id: resetAll
            objectName: "resetAllButton"
            visible: root.model.hasAnySimulation
            width: visible ? resetLabel.implicitWidth + 32 : 0
            height: 52
            radius: 18
            color: "#FF3B30"
            Text {
                id: resetLabel
                anchors.centerIn: parent
                text: "⟲ " + LocalizationManager.loc("Restablecer Todo")
                font.pixelSize: 15
                font.bold: true
                color: "white"
            }
            TapHandler { onTapped: root.model.resetAllSimulations() }
        }
        Rectangle {
            objectName: "confirmSimulationButton"
            width: parent.width - (resetAll.visible ? resetAll.width + 10 : 0)
            height: 52
            radius: 18
            color: "#34C759"
            Text {
                anchors.centerIn: parent
                text: "✓ " + LocalizationManager.loc("Confirmar Simulación")
                font.pixelSize: 16
                font.bold: true
                color: "white"
            }
            TapHandler { onTapped: root.model.applyChanges() }
        }
    }
}

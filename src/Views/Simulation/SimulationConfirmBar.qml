import QtQuick
import Cofrelo.Components
import Cofrelo.Simulation

// The floating actions: "Restablecer Todo" while anything is simulated, and the confirm button.
Item {
    id: root
    required property PaymentSimulationSheetModel model
    objectName: "confirmBar"
    implicitHeight: 60

    // A button's label: centred, and smaller rather than cut when the button is narrow.
    component FittedLabel: Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 16)
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 11
        elide: Text.ElideRight
        maximumLineCount: 1
        color: "white"
    }

    Row {
        x: 16
        width: parent.width - 32
        height: 52
        spacing: 10
        Rectangle {
            id: resetAll
            objectName: "resetAllButton"
            visible: root.model.hasAnySimulation
            // At most half the row: the confirm button keeps room for its label.
            width: visible ? Math.min(resetLabel.implicitWidth + 32, (parent.width - 10) / 2) : 0
            height: 52
            radius: 18
            color: Styling.destructiveColor
            FittedLabel {
                id: resetLabel
                objectName: "resetAllText"
                text: "⟲ " + LocalizationManager.loc("Restablecer Todo")
                font.pixelSize: 15
                font.bold: true
            }
            TapHandler { onTapped: root.model.resetAllSimulations() }
        }
        Rectangle {
            objectName: "confirmSimulationButton"
            width: parent.width - (resetAll.visible ? resetAll.width + 10 : 0)
            height: 52
            radius: 18
            color: Styling.positiveColor
            FittedLabel {
                objectName: "confirmSimulationText"
                text: "✓ " + LocalizationManager.loc("Confirmar Simulación")
                font.pixelSize: 16
                font.bold: true
            }
            ClosingTapHandler { onClosingTap: root.model.applyChanges() }
        }
    }
}

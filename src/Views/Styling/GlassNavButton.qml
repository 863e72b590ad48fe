import QtQuick
import Cofrelo.Components

// A small clear-glass capsule text button of sheet headers ("Cancelar", "Confirmar").
Item {
    id: root
    property string text
    property bool isProminent: false
    property color color: Styling.foregroundColor
    signal clicked()

    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 16

    GlassSurface {
        anchors.fill: parent
        glassType: "clear"
        interactive: true
        shape: "capsule"
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.color
        font.pixelSize: 14
        font.weight: root.isProminent ? Font.Bold : Font.DemiBold
    }

    TapHandler {
        onTapped: root.clicked()
    }
}

import QtQuick
import Cofrelo.Components

// A small clear-glass capsule text button of sheet headers ("Cancelar", "Confirmar"); with a
// symbol and no text it is a glass disc around the symbol (a menu's "…").
// Tab reaches it (a click leaves the focus where it was); Space, Enter and Return press it,
// and the focus ring shows while the keyboard is on it.
Item {
    id: root
    property string text
    property bool isProminent: false
    property color color: Styling.foregroundColor
    // A symbol of the icon set, drawn before the text.
    property string symbol
    readonly property bool symbolOnly: symbol !== "" && text === ""
    signal clicked()

    implicitHeight: label.implicitHeight + 16
    implicitWidth: symbolOnly ? implicitHeight : content.implicitWidth + 28
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text !== "" ? text : symbol
    Accessible.onPressAction: root.clicked()

    Keys.onPressed: (event) => {
        if (event.isAutoRepeat || (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter))
            return
        event.accepted = true
        root.clicked()
    }

    GlassSurface {
        anchors.fill: parent
        glassType: "clear"
        interactive: true
        shape: "capsule"
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -Styling.focusRingWidth - 1
        radius: height / 2
        // Only Tab gives it the focus: a click leaves the focus where it was.
        visible: root.activeFocus
        color: "transparent"
        border.width: Styling.focusRingWidth
        border.color: Styling.focusRingColor(Styling.darkAppearance)
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            icon: root.symbol
            defaultIcon: root.symbol
            symbolSize: 14
            color: root.color
        }
        Text {
            id: label
            visible: root.text !== ""
            text: root.text
            textFormat: Text.PlainText
            color: root.color
            font.pixelSize: 14
            font.weight: root.isProminent ? Font.Bold : Font.DemiBold
        }
    }

    // Takes the press: what lies under the button (a screen behind its sheet) gets none of it.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.clicked()
    }
}

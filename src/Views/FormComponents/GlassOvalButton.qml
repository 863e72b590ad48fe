import QtQuick
import Cofrelo.Components
import Cofrelo.FormComponents

// A key of the number pad: a symbol or a text on a clear, interactive glass capsule.
Item {
    id: root
    property string title
    property string icon
    signal pressed()

    implicitHeight: 56

    GlassSurface {
        anchors.fill: parent
        glassType: "clear"
        interactive: true
        shape: "capsule"
    }

    AppIconView {
        anchors.centerIn: parent
        visible: root.icon !== ""
        icon: root.icon
        defaultIcon: root.icon
        symbolSize: 22
        color: Styling.foregroundColor
    }

    Text {
        anchors.centerIn: parent
        visible: root.icon === "" && root.title !== ""
        text: root.title
        textFormat: Text.PlainText
        font.pixelSize: 26
        color: Styling.foregroundColor
    }

    function press() {
        FormSupport.softImpact()
        root.pressed()
    }

    // The second of two quick clicks arrives as a double click: it is a key press too.
    MouseArea {
        anchors.fill: parent
        onClicked: root.press()
        onDoubleClicked: root.press()
    }
}

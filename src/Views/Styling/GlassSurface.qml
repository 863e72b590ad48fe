import QtQuick
import Cofrelo.Components

// A glass surface drawn without platform glass: a translucent material in the caller's shape
// and, when tinted, the tint colour above it. It only sits behind content; it takes no touches.
Item {
    id: root
    // "regular" or "clear".
    property string glassType: "regular"
    property bool tinted: false
    property color tint: "transparent"
    // Negative: the style's default (0.55 for clear, 1 for regular).
    property real glassOpacity: -1
    property bool interactive: false
    // "capsule", "circle" or "rect".
    property string shape: "capsule"
    property real cornerRadius: 12
    property bool dark: Styling.darkAppearance

    readonly property var layers: Styling.glassLayers(glassType, tinted, glassOpacity)
    readonly property real shapeRadius: shape === "capsule" ? Math.min(width, height) / 2
                                      : shape === "circle" ? Math.min(width, height) / 2
                                      : cornerRadius
    enabled: false

    Rectangle {
        anchors.fill: parent
        radius: root.shapeRadius
        color: Styling.glassMaterial(root.dark)
        opacity: root.layers.materialOpacity
    }

    Rectangle {
        anchors.fill: parent
        visible: root.tinted
        radius: root.shapeRadius
        color: root.tint
        opacity: root.layers.tintOpacity
    }
}

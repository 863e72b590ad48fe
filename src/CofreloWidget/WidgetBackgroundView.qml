import QtQuick

// The widget's container background: a vertical gradient by colour scheme, transparent in
// tinted or glass rendering.
Item {
    id: root
    property bool dark: false
    property bool accentedOrLiquidGlass: false
    // The list widgets' flatter gradients.
    property bool list: false

    Rectangle {
        anchors.fill: parent
        visible: !root.accentedOrLiquidGlass && root.dark
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.13, 0.13, 0.16, 1) }
            GradientStop { position: root.list ? 0.4 : 0.35; color: Qt.rgba(0.07, 0.07, 0.09, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(0.02, 0.02, 0.03, 1) }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: !root.accentedOrLiquidGlass && !root.dark && !root.list
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 1) }
            GradientStop { position: 0.15; color: Qt.rgba(0.95, 0.95, 0.97, 1) }
            GradientStop { position: 0.38; color: Qt.rgba(0.88, 0.90, 0.94, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(0.83, 0.85, 0.90, 1) }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: !root.accentedOrLiquidGlass && !root.dark && root.list
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 1) }
            GradientStop { position: 0.4; color: Qt.rgba(0.96, 0.96, 0.96, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(0.93, 0.93, 0.93, 1) }
        }
    }
}

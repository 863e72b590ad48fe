import QtQuick
import Cofrelo.Components

// The rounded surface the home screen's floating assistant cards share; clicks inside stay in
// the card.
Rectangle {
    id: root
    property string themeColor: "#34C759"
    readonly property bool dark: Styling.darkAppearance
    readonly property color accent: Styling.themeAccent(themeColor, dark)
    readonly property color ink: dark ? "white" : Styling.primaryTextColor

    radius: 24
    color: Styling.cardColor(dark)
    border.width: 1
    border.color: dark ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(0, 0, 0, 0.08)
    focus: true

    MouseArea {
        anchors.fill: parent
        onPressed: mouse => mouse.accepted = true
    }
    // Takes the press for itself: the tap handlers of what lies under the card (the hero's
    // figures) see no click either.
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
    }
}

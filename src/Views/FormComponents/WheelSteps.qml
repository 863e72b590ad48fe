import QtQuick

// Laid over a picker: turns mouse-wheel notches into steps (wheel down is a step forward) and
// gives `target` the keyboard on a press or a wheel turn. Presses and drags pass through.
MouseArea {
    id: layer
    required property Item target
    // What the wheel turned short of a whole notch.
    property int pendingDelta: 0
    signal stepped(int steps)

    z: 1
    anchors.fill: parent
    acceptedButtons: Qt.LeftButton
    onWheel: event => {
        layer.target.forceActiveFocus(Qt.MouseFocusReason)
        layer.pendingDelta += event.angleDelta.y
        const notches = Math.trunc(layer.pendingDelta / 120)
        layer.pendingDelta -= notches * 120
        if (notches !== 0)
            layer.stepped(-notches)
    }
    // Sees the press first, gives the keyboard and lets the press go on to the picker's own
    // view (a handler holding the press would keep that view from dragging).
    onPressed: mouse => {
        layer.target.forceActiveFocus(Qt.MouseFocusReason)
        mouse.accepted = false
    }
}

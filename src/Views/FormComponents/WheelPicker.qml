import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// A wheel of choices for every picker: besides a drag, each notch of the mouse wheel and each
// Up or Down key turns it one step (up is the previous choice), a click or Tab gives it the
// keyboard and a frame shows that it has it. `picked` reports the choice once a drag comes to
// rest and after each step.
Tumbler {
    id: wheel
    property color focusTint: Styling.foregroundColor
    // The list or path view inside (the style's wheel view holds it as its one child), held
    // loosely typed: its declared type lists no steps.
    readonly property var view: contentItem && contentItem.children.length > 0 ? contentItem.children[0] : null
    signal picked(int index)

    focusPolicy: Qt.StrongFocus

    function step(steps) {
        if (!view || count === 0)
            return
        for (let i = 0; i < Math.abs(steps); ++i) {
            if (steps > 0)
                view.incrementCurrentIndex()
            else
                view.decrementCurrentIndex()
        }
        picked(currentIndex)
    }

    onMovingChanged: if (!moving) picked(currentIndex)

    Keys.onUpPressed: event => { event.accepted = true; wheel.step(-1) }
    Keys.onDownPressed: event => { event.accepted = true; wheel.step(1) }

    // Above the wheel's view, which the style adds last.
    FocusFrame {
        objectName: "wheelFocusFrame"
        z: 1
        anchors.fill: parent
        visible: wheel.activeFocus
        tint: wheel.focusTint
    }

    WheelSteps {
        target: wheel
        onStepped: steps => wheel.step(steps)
    }
}

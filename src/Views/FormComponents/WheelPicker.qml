pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// A wheel of choices for every picker: besides a drag, each notch of the mouse wheel and each
// Up or Down key turns it one step (up is the previous choice), a click or Tab gives it the
// keyboard and a frame shows that it has it. `picked` reports the choice once a drag comes to
// rest and after each step. Drawn as the app's wheels: the choices in the app's type, fading
// away from the middle one, which sits on a rounded band.
Tumbler {
    id: wheel
    property color focusTint: Styling.foregroundColor
    property color textColor: Styling.foregroundColor
    // A choice shows its model value, or its place counted from one (a count or a day wheel).
    property bool countsFromOne: false
    // The list or path view inside (the style's wheel view holds it as its one child), held
    // loosely typed: its declared type lists no steps.
    readonly property var view: contentItem && contentItem.children.length > 0 ? contentItem.children[0] : null
    signal picked(int index)

    focusPolicy: Qt.StrongFocus
    font.pixelSize: 20

    // The middle row's band.
    background: Rectangle {
        objectName: "wheelSelectionBand"
        x: 4
        width: wheel.width - 8
        height: wheel.visibleItemCount > 0 ? wheel.height / wheel.visibleItemCount : wheel.height
        y: (wheel.height - height) / 2
        radius: 8
        color: Styling.colorWithOpacity(wheel.textColor, 0.08)
    }

    delegate: Text {
        required property int index
        required property var modelData
        text: wheel.countsFromOne ? String(index + 1) : String(modelData)
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: wheel.font.pixelSize
        // The wheel's attached properties only once the delegate sits in the wheel's view (a
        // delegate still being set up or recycled has no parent yet).
        readonly property real displacement: parent !== null ? Tumbler.displacement : 0
        font.weight: Math.abs(displacement) < 0.5 ? Font.DemiBold : Font.Normal
        color: wheel.textColor
        opacity: Math.max(0.25, 1.0 - Math.abs(displacement) / (wheel.visibleItemCount / 2 + 0.5))
    }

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
    // A wheel hidden while it still turns (its sheet closed) stops where it shows: the choice
    // under the band then is the one kept, not one it would reach behind the closed sheet.
    onVisibleChanged: if (!visible && moving && view) view.positionViewAtIndex(currentIndex, PathView.Center)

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

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.FormComponents

// The keyboard's way into an amount the screen shows: laid over the amount, it takes the focus
// on a click or by Tab, edits the text with the number pad's key rules for each typed digit,
// decimal mark, Backspace and Delete, and reports Enter through `accepted`. While `active` (the
// screen's number pad shows) it holds the focus. The screen hands in `text` and takes each new
// text from `edited`; a frame shows the focus that came from the keyboard.
Control {
    id: root
    property string text
    property bool active
    property color tint: Styling.foregroundColor
    signal edited(string text)
    signal tapped()
    signal accepted()

    focusPolicy: Qt.StrongFocus
    leftInset: -8
    rightInset: -8
    topInset: -4
    bottomInset: -4
    onActiveChanged: if (active && !activeFocus) forceActiveFocus()
    Component.onCompleted: if (active) forceActiveFocus()

    function press(key) {
        const written = FormSupport.applyPadKey(root.text, key)
        if (written !== undefined)
            root.edited(written)
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            root.accepted()
            return
        }
        const key = FormSupport.typedPadKey(event.key, event.text)
        if (key === "")
            return
        event.accepted = true
        root.press(key)
    }

    background: FocusFrame {
        visible: root.visualFocus
        radius: 12
        tint: root.tint
    }

    TapHandler {
        onTapped: {
            root.forceActiveFocus(Qt.MouseFocusReason)
            root.tapped()
        }
    }
}

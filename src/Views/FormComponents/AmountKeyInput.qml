import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.FormComponents

// The keyboard's way into an amount the screen shows: laid over the amount, it takes the focus
// on a click or by Tab, edits the text with the number pad's key rules for each typed digit,
// decimal mark, Backspace and Delete, and reports Enter through `accepted`. While `active` (the
// screen's number pad shows) it holds the focus, also back from a button clicked or a picker
// closed. The screen hands in `text` and takes each new text from `edited`; a frame shows the
// focus that came from the keyboard.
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
    onActiveChanged: claimFocus()
    Component.onCompleted: claimFocus()
    // A sheet or page that takes the focus for itself when it opens hands it on to the amount.
    readonly property Item windowFocus: Window.activeFocusItem
    onWindowFocusChanged: claimLater.restart()
    Timer {
        id: claimLater
        interval: 0
        onTriggered: root.claimFocus()
    }

    // While active, the amount takes the keyboard unless another control has a use for it. A
    // button held down keeps it until its release: one that loses the focus mid-click drops its
    // press, and the click does nothing.
    function claimFocus() {
        if (!active || activeFocus || !visible)
            return
        const holder = Window.activeFocusItem
        const button = holder as AbstractButton
        if (button && button.pressed && root.heldByAClick(button)) {
            pressedHolder = button
            return
        }
        if (!holder || root.isAncestor(holder) || root.heldByAClick(holder))
            forceActiveFocus()
    }
    // The button held down with the focus: the amount claims the focus once the click is done.
    property AbstractButton pressedHolder: null
    Connections {
        target: root.pressedHolder
        function onPressedChanged() {
            if (root.pressedHolder.pressed)
                return
            root.pressedHolder = null
            claimLater.restart()
        }
    }
    // A button that took the focus with a click, or got it back as a picker it opened closed,
    // does nothing with typed digits: the amount takes them. A text field, a control reached
    // from the keyboard and what another popup shows (an open picker) keep the keys.
    function heldByAClick(item) {
        if (item.checkable === undefined || item.pressed === undefined || item.cursorPosition !== undefined)
            return false
        if (item.focusReason === Qt.TabFocusReason || item.focusReason === Qt.BacktabFocusReason || item.focusReason === Qt.ShortcutFocusReason)
            return false
        return root.layerOf(item) === root.layerOf(root)
    }
    // The popup (or sheet) an item is shown in, as its item right under the overlay; the
    // window's own content for any other item.
    function layerOf(item) {
        let p = item
        while (p && p.parent && p.parent !== Overlay.overlay)
            p = p.parent
        return p && p.parent === Overlay.overlay ? p : null
    }
    function isAncestor(item) {
        for (let p = root.parent; p; p = p.parent) {
            if (p === item)
                return true
        }
        return false
    }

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

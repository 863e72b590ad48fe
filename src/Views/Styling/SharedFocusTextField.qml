import QtQuick
import QtQuick.Controls

// A text field of which a screen shows several copies (a list's row, a sticky header, a
// landscape panel) over one shared focus flag, all with the same objectName. The copies follow
// the flag on a later turn of the event loop, once the focus change that set it has been
// delivered; the shown one takes the keyboard. A copy that loses the focus to another copy
// reports nothing: the search keeps it.
TextField {
    id: field
    // The screen's focus flag; the field hears the user's changes through sharedFocusEdited.
    property bool sharedFocus: false
    // A copy that is not active neither follows the flag nor reports its own focus.
    property bool active: true
    signal sharedFocusEdited(bool focused)

    onActiveFocusChanged: {
        if (!activeFocus && Window.activeFocusItem !== null && Window.activeFocusItem.objectName === objectName)
            return
        if (active && activeFocus !== sharedFocus)
            sharedFocusEdited(activeFocus)
    }

    function followSharedFocus() {
        if (!active)
            return
        if (sharedFocus && visible && !activeFocus)
            forceActiveFocus()
        else if (!sharedFocus && activeFocus)
            focus = false
    }
    Timer {
        id: followLater
        interval: 0
        onTriggered: field.followSharedFocus()
    }
    onSharedFocusChanged: followLater.restart()
    onActiveChanged: followLater.restart()
    onVisibleChanged: followLater.restart()
    Component.onCompleted: followSharedFocus()
}

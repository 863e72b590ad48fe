import QtQuick

// A sheet's form above its fixed toolbar: while the form fits it lies still and its content
// takes the whole height (its flexible gaps share what is left); in a short window it scrolls
// under the wheel and a drag, and the field that takes the keys (Tab, a click) is brought
// whole into view. The content item is laid out at `contentHeight`: the larger of the view's
// height and `formHeight`, the height the form needs.
Flickable {
    id: root
    property real formHeight: 0
    // Room kept above and below a focused item brought into view.
    property real focusMargin: 12
    readonly property bool scrolls: formHeight > height + 0.5
    // The view's height the content takes: the whole view, or the form's own height.
    readonly property real laidOutHeight: Math.max(height, formHeight)

    contentWidth: width
    contentHeight: laidOutHeight
    clip: true
    interactive: scrolls
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    // Never left past the end when the form shrinks or the view grows.
    onContentHeightChanged: clampLater.restart()
    onHeightChanged: clampLater.restart()

    Timer {
        id: clampLater
        interval: 0
        onTriggered: root.contentY = Math.max(0, Math.min(root.contentY, root.contentHeight - root.height))
    }

    // Scrolls the least that shows `item` (a part of the content) whole, or its top when it is
    // taller than the view.
    function bringIntoView(item) {
        if (!scrolls || item === null || !isInside(item))
            return
        const at = item.mapToItem(root.contentItem, 0, 0)
        const top = at.y - focusMargin
        const bottom = at.y + item.height + focusMargin
        let y = contentY
        if (bottom > y + height)
            y = bottom - height
        if (top < y)
            y = top
        contentY = Math.max(0, Math.min(y, contentHeight - height))
    }
    function isInside(item) {
        for (let it = item; it !== null; it = it.parent)
            if (it === root.contentItem)
                return true
        return false
    }

    Connections {
        target: root.Window.window
        enabled: root.scrolls && root.visible
        function onActiveFocusItemChanged() { focusLater.restart() }
    }
    // After the focus change has laid out (a field may grow as it takes the keys).
    Timer {
        id: focusLater
        interval: 0
        onTriggered: if (root.Window.window) root.bringIntoView(root.Window.window.activeFocusItem)
    }
}

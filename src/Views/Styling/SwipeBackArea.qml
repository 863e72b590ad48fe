pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// Put inside a screen pushed on a StackView: a drag from the left edge to the right, or the
// back key, pops the screen, and only when there is a screen to go back to.
Item {
    id: root
    anchors.fill: parent
    z: 100
    readonly property StackView stack: parent && parent.StackView ? parent.StackView.view as StackView : null
    readonly property bool canGoBack: stack !== null && BackNavigation.canGoBack(stack.depth)

    function goBack() {
        if (canGoBack)
            stack.pop()
    }

    MouseArea {
        id: edge
        objectName: "swipeBackEdge"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: BackNavigation.edgeWidth
        enabled: root.canGoBack
        property real startX: 0
        property real startTime: 0
        onPressed: mouse => { startX = mouse.x; startTime = Date.now() }
        onReleased: mouse => {
            const dx = mapToItem(root, mouse.x, 0).x - mapToItem(root, startX, 0).x
            const seconds = Math.max(0.001, (Date.now() - startTime) / 1000)
            if (BackNavigation.dragPops(root.stack ? root.stack.depth : 0, dx, root.width, dx / seconds))
                root.goBack()
        }
    }

    Shortcut {
        sequences: BackNavigation.backKeys
        enabled: root.canGoBack
        onActivated: root.goBack()
    }
}

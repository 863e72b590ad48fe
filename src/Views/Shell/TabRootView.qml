pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// A tab's root screen in its own navigation stack; its reset notification brings the stack
// back to the root. Tabs whose screens are not built yet show their title only.
StackView {
    id: stack
    property string title
    property string resetNotification
    // The tab's own root screen, once its subsystem provides one: a component, or the URL (as
    // text) of a file that is compiled only when the tab is built.
    property var rootComponent: null
    // Read when the stack is built: the root screen is then built a few objects at a time
    // between the window's frames and goes on the stack once it is whole, so that no frame
    // waits for all of it. Cleared meanwhile (the tab is picked), the rest is built at once.
    property bool incubateRoot: false
    // Set when the stack is given its size right after it is made (by its layout, or bound to
    // the size of the tab shown): its root is then incubated once the stack has that size, so
    // that nothing of it is laid out again all at once when it goes on the stack.
    property bool sizedSoon: false
    property bool rootWaitsForSize: false
    // Whether the root screen is on the stack.
    property bool rootPlaced: false
    property var rootIncubator: null
    // A root given as a file and built in the background (its tab not shown) has the file read
    // and compiled on the type loader's thread; otherwise it is loaded at once.
    property bool loadRootInBackground: false
    // The root's file while the type loader's thread reads and compiles it.
    property var rootLoading: null
    // Where a root is built while its tab is hidden: outside the window, whose frames then wait
    // for none of it (a change to an item in the window asks for a frame, shown or not).
    property Item offWindow: Item { visible: false }

    initialItem: !rootComponent ? titleOnly : incubateRoot ? pendingRoot : rootComponent

    function placeRoot(item: Item) {
        // Sized here rather than by the stack, which leaves a screen given a size alone.
        item.width = Qt.binding(() => stack.width)
        item.height = Qt.binding(() => stack.height)
        stack.replace(item, {}, StackView.Immediate)
        stack.rootPlaced = true
    }

    function incubate() {
        if (typeof stack.rootComponent !== "string") {
            incubateComponent(stack.rootComponent)
            return
        }
        // Built in the background, the file is loaded on the type loader's thread: this thread
        // goes on serving frames and taps meanwhile instead of waiting for it and its imports.
        if (!stack.incubateRoot || !stack.loadRootInBackground) {
            incubateComponent(Qt.createComponent(stack.rootComponent))
            return
        }
        const component = Qt.createComponent(stack.rootComponent, Component.Asynchronous)
        if (component.status !== Component.Loading) {
            incubateComponent(component)
            return
        }
        stack.rootLoading = component
        component.statusChanged.connect(function loaded() {
            if (component.status === Component.Loading)
                return
            component.statusChanged.disconnect(loaded)
            // Not when the stack is gone, or the tab was picked meanwhile and its file loaded then.
            if (!stack || stack.rootLoading !== component)
                return
            stack.rootLoading = null
            incubateComponent(component)
        })
    }

    // The tab is picked while its file loads: waits for it, as a tab shown is built at once.
    function finishLoadingNow() {
        if (!rootLoading)
            return
        rootLoading = null
        incubateComponent(Qt.createComponent(stack.rootComponent))
    }

    function incubateComponent(component: Component) {
        if (component.status !== Component.Ready) {
            console.warn("Tab root not loaded:", component.errorString())
            return
        }
        // At the stack's size from the start: what the screen builds for its size is then built
        // across frames with the rest, not all at once when it goes on the stack.
        const incubator = component.incubateObject(stack.visible ? stack : stack.offWindow,
            { "width": stack.width, "height": stack.height }, Qt.Asynchronous)
        if (incubator.status === Component.Ready) {
            stack.placeRoot(incubator.object)
            return
        }
        stack.rootIncubator = incubator
        incubator.onStatusChanged = status => {
            if (status === Component.Ready)
                stack.placeRoot(incubator.object)
            if (status !== Component.Loading)
                stack.rootIncubator = null
        }
    }

    function incubateOnceSized() {
        if (!rootWaitsForSize || (incubateRoot && (width <= 0 || height <= 0)))
            return
        rootWaitsForSize = false
        incubate()
        if (!incubateRoot && rootIncubator && rootIncubator.status === Component.Loading)
            rootIncubator.forceCompletion()
    }

    onWidthChanged: incubateOnceSized()
    onHeightChanged: incubateOnceSized()

    onIncubateRootChanged: {
        if (rootWaitsForSize) {
            incubateOnceSized()
            return
        }
        if (!incubateRoot)
            finishLoadingNow()
        if (!incubateRoot && rootIncubator && rootIncubator.status === Component.Loading)
            rootIncubator.forceCompletion()
    }

    Component.onCompleted: {
        if (rootComponent && incubateRoot) {
            rootWaitsForSize = sizedSoon
            if (rootWaitsForSize)
                incubateOnceSized()
            else
                incubate()
        } else {
            rootPlaced = rootComponent !== null
        }
    }

    Component {
        id: titleOnly
        Item {
            Text {
                objectName: "tabRootTitle"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: 20
                anchors.topMargin: 24
                text: stack.title
                font.pixelSize: 32
                font.weight: Font.Bold
                color: Styling.foregroundColor
            }
        }
    }

    // Where the root screen goes while it is being built.
    Component {
        id: pendingRoot
        Item {}
    }

    NotificationObserver {
        name: stack.resetNotification
        onPosted: {
            if (stack.depth > 1)
                stack.pop(null)
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick

// A Loader for the components of a typed file (pragma ComponentBehavior: Bound): Qt 6.4's Loader
// makes its item in a context of its own, which a bound component refuses ("Cannot instantiate
// bound component outside its creation context"), while createObject() makes it in the
// component's. The item takes the loader's width; the loader takes the item's height. A new
// component (or none) replaces the item; the one it replaces is hidden and goes at once.
Item {
    id: loader
    property Component sourceComponent: null
    readonly property Item item: current.item
    signal loaded()

    implicitHeight: current.item ? current.item.height : 0

    QtObject {
        id: current
        property Item item: null
        // Set once the loader is complete: components given while QML builds it wait until then.
        property bool ready: false
    }

    function reload() {
        const old = current.item
        current.item = null
        if (old) {
            old.visible = false
            old.parent = null
            old.destroy()
        }
        if (!loader.sourceComponent)
            return
        const made = loader.sourceComponent.createObject(loader, { "width": Qt.binding(() => loader.width) })
        if (!made)
            return
        current.item = made
        loader.loaded()
    }

    onSourceComponentChanged: if (current.ready) reload()
    Component.onCompleted: {
        current.ready = true
        reload()
    }
}

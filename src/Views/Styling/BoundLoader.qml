pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components

// A Loader for the components of a typed file (pragma ComponentBehavior: Bound): Qt 6.4's Loader
// makes its item in a context of its own, which a bound component refuses ("Cannot instantiate
// bound component outside its creation context"), while createObject() makes it in the
// component's. The item takes the loader's width, and its height too with `fillsHeight` (a
// loader its place sizes); otherwise the loader takes the item's height. A new component, none
// or `active` turned off replaces the item; the one it replaces is stopped at once, as a
// Loader's is (no handler of it runs again, and what its bindings write reaches no one), is
// hidden and goes at the next deferred deletion. Qt 6.4 offers no way to switch its bindings
// off before then, so they may still read once what they read changes: they read null-safely.
// Like a Loader, it is a focus scope.
FocusScope {
    id: loader
    property Component sourceComponent: null
    property bool active: true
    property bool fillsHeight: false
    readonly property Item item: current.item
    signal loaded()

    implicitHeight: current.item ? (loader.fillsHeight ? current.item.implicitHeight : current.item.height) : 0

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
            // Held before it is hidden, so that going runs nothing of it, as with a Loader.
            DroppedItems.hold(old)
            old.destroy()
            old.visible = false
            old.parent = null
        }
        const component = loader.active ? loader.sourceComponent : null
        if (!component)
            return
        const sizes = { "width": Qt.binding(() => loader.width) }
        if (loader.fillsHeight)
            sizes["height"] = Qt.binding(() => loader.height)
        // No cast of what createObject() returns: qmlcachegen of Qt 6.4 crashes on it.
        const made = component.createObject(loader, sizes)
        if (!made)
            return
        current.item = made
        loader.loaded()
    }

    onSourceComponentChanged: if (current.ready) reload()
    onActiveChanged: if (current.ready) reload()
    Component.onCompleted: {
        current.ready = true
        reload()
    }
}

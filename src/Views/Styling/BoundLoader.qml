pragma ComponentBehavior: Bound

import QtQuick

// A Loader for the components of a typed file (pragma ComponentBehavior: Bound): Qt 6.4's Loader
// makes its item in a context of its own, which a bound component refuses ("Cannot instantiate
// bound component outside its creation context"), while createObject() makes it in the
// component's. The item takes the loader's width, and its height too with `fillsHeight` (a
// loader its place sizes); otherwise the loader takes the item's height. A new component, none
// or `active` turned off replaces the item; the one it replaces is hidden and goes at once.
// Unlike a Loader's, that item's bindings run until it is deleted, so what it reads may be gone.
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
            old.visible = false
            old.parent = null
            old.destroy()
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

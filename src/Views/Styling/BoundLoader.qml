pragma ComponentBehavior: Bound

import QtQuick
import QtQml.Models
import Cofrelo.Components

// A Loader for the components of a typed file (pragma ComponentBehavior: Bound): Qt 6.4's Loader
// makes its item in a context of its own, which a bound component refuses ("Cannot instantiate
// bound component outside its creation context"), while an instantiator makes it as a view
// makes its delegates. The item takes the loader's width, and its height too with
// `fillsHeight` (a loader its place sizes); otherwise the loader takes the item's height. A new
// component, none or `active` turned off replaces the item; the one it replaces stops at once,
// as a Loader's does (its bindings and handlers run no more, also while it is deleted), is
// hidden and goes at the next deferred deletion. Like a Loader, it is a focus scope.
FocusScope {
    id: loader
    property Component sourceComponent: null
    property bool active: true
    property bool fillsHeight: false
    // Builds the item across frames, as a Loader's `asynchronous`; `item` is null until then.
    property bool asynchronous: false
    readonly property Item item: current.item
    signal loaded()

    implicitHeight: current.item ? (loader.fillsHeight ? current.item.implicitHeight : current.item.height) : 0

    readonly property bool wanted: loader.active && loader.sourceComponent !== null

    QtObject {
        id: current
        property Item item: null
    }

    // Before its bindings first run, as a Loader does: its parent, window and size are there
    // when it completes.
    function place(made: Item) {
        made.parent = loader
        made.width = Qt.binding(() => loader.width)
        if (loader.fillsHeight)
            made.height = Qt.binding(() => loader.height)
    }

    function drop(old: Item) {
        if (current.item === old)
            current.item = null
        // Held before it is hidden, so that going runs nothing of it, as with a Loader; the
        // delegate model then switches its bindings off and deletes it later.
        DroppedItems.hold(old)
        old.visible = false
        old.parent = null
    }

    Instantiator {
        id: maker
        active: loader.wanted
        asynchronous: loader.asynchronous
        model: DelegateModel {
            model: 1
            delegate: loader.sourceComponent
            onInitItem: (index, object) => {
                const made = object as Item
                if (made)
                    loader.place(made)
            }
        }
        onObjectAdded: (index, object) => {
            const made = object as Item
            if (!made)
                return
            // Built across frames for a loader switched off meanwhile: never shown.
            if (!maker.active) {
                loader.drop(made)
                return
            }
            current.item = made
            loader.loaded()
        }
        onObjectRemoved: (index, object) => {
            const old = object as Item
            if (old)
                loader.drop(old)
        }
    }
}

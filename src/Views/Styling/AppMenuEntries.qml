import QtQuick
import QtQuick.Templates as T

// Entries of an AppMenu made from a model, one `delegate` (an AppMenuItem) per row, in this
// element's place among the menu's entries: after those declared before it and the ones other
// lists before it made. The menu takes each entry in and out as the model changes. (A Repeater
// makes its entries beside itself, where the menu's list no longer keeps the earlier ones, and
// Qt Quick refuses to stack a new entry next to them.)
Instantiator {
    id: entries
    // The menu the entries go in.
    required property T.Menu menu

    // Where this list's first entry goes in the menu.
    function firstIndex(): int {
        let index = 0
        const declared = entries.menu.contentData
        for (let i = 0; i < declared.length; ++i) {
            const object = declared[i]
            if (object === entries)
                break
            if (object instanceof Instantiator)
                index += (object as Instantiator).count
            else if (object instanceof Item)
                index += 1
        }
        return index
    }
    function indexOf(item: Item): int {
        for (let i = 0; i < entries.menu.count; ++i)
            if (entries.menu.itemAt(i) === item)
                return i
        return -1
    }

    // The menu's entries of this list in the rows' order (a row moved makes no new entry).
    function reorder() {
        const first = entries.firstIndex()
        for (let i = 0; i < entries.count; ++i) {
            const at = entries.indexOf(entries.objectAt(i) as Item)
            if (at >= 0 && at !== first + i)
                entries.menu.moveItem(at, first + i)
        }
    }
    // Once the list has moved its own entries. (Properties: a child would be the delegate.)
    readonly property Timer reorderLater: Timer {
        interval: 0
        onTriggered: entries.reorder()
    }
    readonly property Connections rowMoves: Connections {
        target: entries.model instanceof QtObject ? entries.model as QtObject : null
        ignoreUnknownSignals: true
        function onRowsMoved() { entries.reorderLater.restart() }
    }

    onObjectAdded: (index, object) => entries.menu.insertItem(entries.firstIndex() + index, object as Item)
    // The entry goes out of the menu; the list destroys it.
    onObjectRemoved: (index, object) => {
        const at = entries.indexOf(object as Item)
        if (at >= 0)
            entries.menu.takeItem(at)
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The assistant's button, the simulation button (with a green dot while simulated payments
// exist) and the "+" menu from which every recording flow starts, side by side.
Row {
    id: root
    objectName: "actionControlsGroup"
    property DashboardActionsController actions: null
    readonly property var entries: actions ? actions.menuEntries : []
    spacing: 6

    component EntryItem: AppMenuItem {
        id: entryItem
        property var entry: ({})
        text: entry.title !== undefined ? entry.title : ""
        icon.source: entry.icon !== undefined ? Styling.symbolSource(entry.icon, "white") : ""
        icon.color: "white"
        onTriggered: if (root.actions && entryItem.entry.action) root.actions.chooseMenuEntry(entryItem.entry.action)
    }

    VoiceAIAssistantButton {
        assistant: root.actions ? root.actions.assistant : null
    }

    GlassCircleButton {
        objectName: "simulationButton"
        symbol: "slider.horizontal.3"
        onClicked: root.actions.openSimulation()

        Rectangle {
            objectName: "simulationDot"
            visible: root.actions !== null && root.actions.isSimulationActive
            x: parent.width - width + 2
            y: -2
            width: 8
            height: 8
            radius: 4
            color: Styling.positiveColor
        }
    }

    GlassCircleButton {
        id: plus
        objectName: "actionMenuButton"
        symbol: "plus"
        // Built the first time it opens.
        property AppMenu menu: null
        onClicked: {
            if (!menu)
                menu = actionMenu.createObject(plus) as AppMenu
            menu.popup(plus, plus.width - menu.width, plus.height + 6)
        }

        // Drawn dark whatever the appearance.
        Component {
            id: actionMenu
            AppMenu {
                objectName: "actionMenu"
                dark: true

                EntryItem { objectName: "menuExpense"; entry: root.entries.length > 7 ? root.entries[0] : ({}) }
                EntryItem { objectName: "menuIncome"; entry: root.entries.length > 7 ? root.entries[1] : ({}) }
                EntryItem { objectName: "menuTransfer"; entry: root.entries.length > 7 ? root.entries[2] : ({}) }
                AppMenuSeparator {}
                AppMenu {
                    id: scanMenu
                    objectName: "menuScanTicket"
                    readonly property var entry: root.entries.length > 7 ? root.entries[4] : ({ "items": [] })
                    title: entry.title !== undefined ? entry.title : ""
                    dark: true
                    EntryItem { objectName: "menuCamera"; entry: scanMenu.entry.items.length > 2 ? scanMenu.entry.items[0] : ({}) }
                    EntryItem { objectName: "menuPhotoLibrary"; entry: scanMenu.entry.items.length > 2 ? scanMenu.entry.items[1] : ({}) }
                    EntryItem { objectName: "menuDocument"; entry: scanMenu.entry.items.length > 2 ? scanMenu.entry.items[2] : ({}) }
                }
                EntryItem { objectName: "menuStatement"; entry: root.entries.length > 7 ? root.entries[5] : ({}) }
                AppMenuSeparator {}
                EntryItem { objectName: "menuAddAccount"; entry: root.entries.length > 7 ? root.entries[7] : ({}) }
            }
        }
    }
}

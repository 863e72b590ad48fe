pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Recurring

// The round filter button of the search row: an outlined symbol without a filter, a filled one
// in the theme accent with a type or frequency filter; its menu has a "Tipo" and a
// "Frecuencia" section, one checked item in each.
Item {
    id: root
    objectName: "recurringFilterMenu"
    property RecurringTransactionsViewModel viewModel: null

    readonly property RecurringHeaderController header: viewModel ? viewModel.header : null
    readonly property bool active: header !== null && header.isFilterActive
    readonly property color tint: Styling.darkAppearance ? "white" : "black"
    readonly property string themeHex: viewModel ? viewModel.appThemeColor : Styling.themeColorHex
    // Section titles, then their items, in menu order.
    readonly property var entries: {
        if (!header)
            return []
        const out = [{ kind: "title", text: LocalizationManager.loc("Tipo"), raw: "", checked: false }]
        for (const item of header.typeItems)
            out.push({ kind: "type", text: item.text, raw: item.raw, checked: item.checked })
        out.push({ kind: "title", text: LocalizationManager.loc("Frecuencia"), raw: "", checked: false })
        for (const item of header.frequencyItems)
            out.push({ kind: "frequency", text: item.text, raw: item.raw, checked: item.checked })
        return out
    }

    implicitWidth: 44
    implicitHeight: 44
    opacity: hit.pressed ? 0.6 : 1

    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        shape: "rect"
        cornerRadius: 22
    }

    AppIconView {
        objectName: "recurringFilterIcon"
        anchors.centerIn: parent
        icon: root.active ? "line.3.horizontal.decrease.circle.fill" : "line.3.horizontal.decrease.circle"
        defaultIcon: icon
        symbolSize: 20
        color: root.active ? Styling.themeAccent(root.themeHex, Styling.darkAppearance) : Styling.foregroundColor
    }

    MouseArea {
        id: hit
        anchors.fill: parent
        onClicked: menu.popup(root, 0, root.height + 6)
    }

    AppMenu {
        id: menu
        objectName: "recurringFilterPopup"
        palette.windowText: root.tint
        palette.text: root.tint
        AppMenuEntries {
            menu: menu
            model: root.entries
            AppMenuItem {
                required property var modelData
                text: modelData.text
                enabled: modelData.kind !== "title"
                font.bold: modelData.kind === "title"
                checkable: modelData.kind !== "title"
                checked: modelData.checked
                palette.windowText: root.tint
                onTriggered: {
                    if (modelData.kind === "type")
                        root.header.chooseType(modelData.raw)
                    else if (modelData.kind === "frequency")
                        root.header.chooseFrequency(modelData.raw)
                }
            }
        }
    }
}

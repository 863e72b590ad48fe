pragma ComponentBehavior: Bound
import QtQuick
import Cofrelo.Components

// A chip that opens a menu of records: one entry per option ({id, name}), the chosen one
// ticked by id, or a single inert entry (`emptyText`) when there is none. A click, Enter or
// Space opens it.
Rectangle {
    id: chip
    property string title
    property var options: []
    property string selectedId
    property string emptyText
    property color foreground: Styling.foregroundColor
    property real horizontalPadding: 10
    property real verticalPadding: 6
    property real fontSize: 15
    property real maxWidth: 180
    // Past `maxWidth` the title wraps at its words up to this many lines, then ends in "…".
    property int maximumLineCount: 1
    signal chosen(string id)

    radius: 8
    color: Styling.controlFillColor(Styling.darkAppearance)
    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding
    activeFocusOnTab: true
    Keys.onReturnPressed: menu.open()
    Keys.onEnterPressed: menu.open()
    Keys.onSpacePressed: menu.open()

    Row {
        id: row
        x: chip.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.maxWidth - 2 * chip.horizontalPadding - chevron.width - row.spacing)
            text: chip.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            wrapMode: chip.maximumLineCount > 1 ? Text.WordWrap : Text.NoWrap
            maximumLineCount: chip.maximumLineCount
            color: chip.foreground
            font.pixelSize: chip.fontSize
            font.weight: Font.Medium
        }
        AppIconView {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            icon: "chevron.up.chevron.down"
            symbolSize: 11
            color: chip.foreground
        }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: chip.radius + 2
        color: "transparent"
        border.width: 2
        border.color: Styling.focusRingColor(Styling.darkAppearance)
        visible: chip.activeFocus
    }
    TapHandler {
        onTapped: menu.open()
    }
    AppMenu {
        id: menu
        objectName: chip.objectName + "Menu"
        y: chip.height
        // The keys come back to the chip (and through it to the sheet), not to the window.
        onClosed: chip.forceActiveFocus()
        AppMenuItem {
            visible: chip.options.length === 0
            height: visible ? implicitHeight : 0
            enabled: false
            text: chip.emptyText
        }
        AppMenuEntries {
            menu: menu
            model: chip.options
            delegate: AppMenuItem {
                required property var modelData
                objectName: "option_" + modelData.name
                text: modelData.name
                checkable: true
                checked: modelData.id === chip.selectedId
                onTriggered: chip.chosen(modelData.id)
            }
        }
    }
}

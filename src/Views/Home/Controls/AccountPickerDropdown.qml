pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The account picker under the pill: "Todos", a divider and one row per account, in a glass
// panel with a hairline border and a shadow; the list scrolls past its height limit.
Item {
    id: root
    objectName: "accountPickerPanel"
    property DashboardAccountPickerController picker: null
    property color accent: Styling.defaultThemeColor
    readonly property bool dark: Styling.darkAppearance
    implicitWidth: picker ? picker.panelWidth : 300
    implicitHeight: picker ? picker.listHeightLimit : 82

    // The shadow, offset 10 points down.
    Rectangle {
        x: 0
        y: 10
        width: parent.width
        height: parent.height
        radius: 22
        color: "black"
        opacity: root.dark ? 0.35 * 0.5 : 0.15 * 0.5
    }
    // Without a blur behind it the glass gets a denser backing, so the list stays legible
    // over the movements.
    Rectangle {
        anchors.fill: parent
        radius: 22
        color: Styling.windowBackgroundColor
        opacity: 0.82
    }
    GlassSurface {
        anchors.fill: parent
        glassType: "regular"
        shape: "rect"
        cornerRadius: 22
    }
    Rectangle {
        anchors.fill: parent
        radius: 22
        color: "transparent"
        border.width: 0.5
        border.color: root.dark ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(0, 0, 0, 0.08)
    }

    Flickable {
        id: list
        objectName: "accountPickerList"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content
            x: 8
            y: 8
            width: list.width - 16
            spacing: 4
            bottomPadding: 8

            AccountPickerRow {
                objectName: "pickerAllRow"
                width: parent.width
                icon: "tray.full.fill"
                markColor: root.accent
                title: LocalizationManager.loc("Todos")
                selected: root.picker !== null && !root.picker.isAccountActive
                onClicked: root.picker.chooseAll()
            }
            Item {
                width: parent.width
                height: 5
                Rectangle {
                    x: 8
                    y: 2
                    width: parent.width - 16
                    height: 1
                    color: Styling.colorWithOpacity(Styling.secondaryTextColor, 0.3)
                }
            }
            Repeater {
                model: root.picker ? root.picker.rows : []
                AccountPickerRow {
                    required property var modelData
                    required property int index
                    objectName: "pickerAccountRow" + index
                    width: content.width
                    icon: modelData.icon
                    markColor: Styling.color(modelData.colorHex)
                    title: modelData.name
                    figure: modelData.figure
                    hasFigure: true
                    selected: modelData.selected
                    onClicked: root.picker.chooseAccount(index)
                }
            }
        }
    }
}

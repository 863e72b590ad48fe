import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// A symbol icon: the current symbol with its name, "Ver todo el catálogo" and one row of the
// context's suggestions. The caller hands in `icon` and takes each new icon from `iconEdited`.
ColumnLayout {
    id: root
    property string icon
    property string themeColorHex: Styling.themeColorHex
    // "account", "objective", "category" or "general".
    property string context: "general"
    signal iconEdited(string icon)

    readonly property color themeColor: Styling.color(themeColorHex)
    readonly property CatalogIconPickerSectionModel model: CatalogIconPickerSectionModel {
        icon: root.icon
        context: root.context
        onIconEdited: icon => root.iconEdited(icon)
    }

    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        RowLayout {
            spacing: 10
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: Styling.colorWithOpacity(root.themeColor, 0.18)
                AppIconView {
                    anchors.centerIn: parent
                    icon: root.model.headerSymbol
                    defaultIcon: "questionmark.circle"
                    symbolSize: 18
                    color: root.themeColor
                }
            }
            Label {
                objectName: "catalogHeaderLabel"
                text: root.model.headerLabel
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.Medium
                font.family: root.model.headerIsPrompt ? promptFont.font.family : "monospace"
                color: Styling.secondaryTextColor
                FontMetrics { id: promptFont }
            }
        }
        Item { Layout.fillWidth: true }
        AbstractButton {
            objectName: "openCatalogButton"
            implicitWidth: 190
            implicitHeight: 30
            background: Rectangle {
                radius: height / 2
                color: Styling.colorWithOpacity(root.themeColor, 0.12)
            }
            contentItem: Item {
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 5
                    AppIconView { icon: "square.grid.2x2"; defaultIcon: "square.grid.2x2"; symbolSize: 13; color: root.themeColor }
                    Label {
                        text: LocalizationManager.loc("Ver todo el catálogo")
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.themeColor
                    }
                }
            }
            onClicked: root.model.showingCatalogSheet = true
        }
    }

    ListView {
        objectName: "suggestionRow"
        Layout.fillWidth: true
        implicitHeight: 52
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        model: root.model.suggestions
        delegate: Rectangle {
            id: tile
            required property string modelData
            readonly property bool isSelected: root.icon === modelData
            objectName: "suggestion_" + modelData
            y: 4
            width: 44
            height: 44
            radius: 22
            color: isSelected ? Styling.colorWithOpacity(root.themeColor, 0.2) : Styling.colorWithOpacity(Styling.foregroundColor, 0.08)
            border.width: 2
            border.color: isSelected ? root.themeColor : "transparent"
            AppIconView {
                anchors.centerIn: parent
                icon: tile.modelData
                defaultIcon: "questionmark.circle"
                symbolSize: 20
                color: tile.isSelected ? root.themeColor : Styling.foregroundColor
            }
            TapHandler { onTapped: root.model.pickSuggestion(tile.modelData) }
        }
    }

    Popup {
        objectName: "catalogSheet"
        parent: Overlay.overlay
        modal: true
        width: parent ? parent.width : 390
        height: parent ? parent.height - 40 : 700
        y: 40
        padding: 0
        visible: root.model.showingCatalogSheet
        onClosed: root.model.showingCatalogSheet = false
        SFSymbolsCatalogSheet {
            anchors.fill: parent
            selectedIcon: root.icon
            themeColorHex: root.themeColorHex
            onPicked: name => root.iconEdited(name)
            onDismissed: root.model.showingCatalogSheet = false
        }
    }
}

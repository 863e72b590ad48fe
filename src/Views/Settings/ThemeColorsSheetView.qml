pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Settings

// The full colour catalogue: the standard colours and the device finishes in two tabs, as a
// grid of swatches under a search by name; a pick makes the colour the theme colour and
// leaves the sheet open. Opens on the tab of the current colour and, a tenth of a second
// after it shows, centres that colour's cell once.
Item {
    id: root
    objectName: "themeColorsSheet"
    property AppearanceSettingsViewModel viewModel: null
    readonly property ThemeCatalogModel catalogueModel: ThemeCatalogModel {
        selectedHex: root.viewModel ? root.viewModel.appThemeColor : ""
    }
    signal doneRequested()

    Timer {
        interval: 100
        running: true
        onTriggered: {
            if (root.catalogueModel.selectedIndex >= 0)
                grid.positionViewAtIndex(root.catalogueModel.selectedIndex, GridView.Center)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Colores de Tema")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Styling.foregroundColor
            }
            GlassNavButton {
                objectName: "themeColorsDone"
                text: LocalizationManager.loc("Listo")
                isProminent: true
                onClicked: root.doneRequested()
            }
        }

        AppSearchField {
            objectName: "themeColorsSearch"
            Layout.fillWidth: true
            placeholderText: LocalizationManager.loc("Buscar color...")
            text: root.catalogueModel.searchText
            onTextEdited: root.catalogueModel.searchText = text
        }

        AppSegmentedControl {
            objectName: "themeColorsTabs"
            Layout.fillWidth: true
            options: [{ "value": 0, "text": LocalizationManager.loc("Estándar") }, { "value": 1, "text": LocalizationManager.loc("Dispositivo") }]
            current: root.catalogueModel.selectedTab
            onPicked: value => root.catalogueModel.selectedTab = value
        }

        GridView {
            id: grid
            objectName: "themeColorsGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            cellWidth: Math.floor(width / Math.max(1, Math.floor(width / 86)))
            cellHeight: root.catalogueModel.selectedTab === 1 ? 96 : 92
            boundsBehavior: Flickable.DragAndOvershootBounds
            model: root.catalogueModel.presets
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: cell
                required property var modelData
                width: grid.cellWidth
                height: grid.cellHeight
                ThemeColorSwatch {
                    anchors.centerIn: parent
                    objectName: "catalogue_" + cell.modelData.hex.toUpperCase()
                    name: cell.modelData.name
                    hex: cell.modelData.hex
                    selected: cell.modelData.selected
                    nameLines: root.catalogueModel.selectedTab === 1 ? 2 : 1
                    onChosen: root.viewModel.chooseColor(cell.modelData.hex)
                }
            }
        }
    }
}

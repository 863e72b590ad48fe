pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Settings

// The full colour catalogue: the standard colours and the device finishes in two tabs, as a
// grid of swatches; a pick makes the colour the theme colour. Opens on the tab of the
// current colour.
Item {
    id: root
    objectName: "themeColorsSheet"
    property AppearanceSettingsViewModel viewModel: null
    property int selectedTab: viewModel ? viewModel.initialCatalogueTab : 0
    readonly property var presets: viewModel ? (selectedTab === 1 ? viewModel.iPhonePresets : viewModel.standardPresets) : []
    signal doneRequested()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Colores del Tema")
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

        AppSegmentedControl {
            objectName: "themeColorsTabs"
            Layout.fillWidth: true
            options: [{ "value": 0, "text": LocalizationManager.loc("Estándar") }, { "value": 1, "text": LocalizationManager.loc("Dispositivo") }]
            current: root.selectedTab
            onPicked: value => root.selectedTab = value
        }

        GridView {
            id: grid
            objectName: "themeColorsGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            cellWidth: Math.floor(width / Math.max(1, Math.floor(width / 86)))
            cellHeight: 92
            boundsBehavior: Flickable.StopAtBounds
            model: root.presets
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: cell
                required property var modelData
                width: grid.cellWidth
                height: grid.cellHeight
                ThemeColorSwatch {
                    anchors.centerIn: parent
                    name: cell.modelData.name
                    subtitle: cell.modelData.model !== undefined ? cell.modelData.model : ""
                    hex: cell.modelData.hex
                    selected: cell.modelData.selected
                    onChosen: root.viewModel.chooseColor(cell.modelData.hex)
                }
            }
        }
    }
}

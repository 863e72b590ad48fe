import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// "Catálogo de Iconos": the category strip over the symbol grid, with a search over the chosen
// category. A tapped symbol goes to `picked`, then `dismissed`; "Cerrar" only dismisses.
Rectangle {
    id: root
    property string selectedIcon
    property string themeColorHex: Styling.themeColorHex
    signal picked(string name)
    signal dismissed()

    readonly property color themeColor: Styling.color(themeColorHex)
    readonly property SFSymbolsCatalogSheetModel model: SFSymbolsCatalogSheetModel {
        selectedIcon: root.selectedIcon
        onIconPicked: name => root.picked(name)
        onDismissRequested: root.dismissed()
    }

    implicitWidth: 390
    implicitHeight: 700
    color: Styling.windowBackgroundColor

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            GlassNavButton {
                objectName: "catalogCloseButton"
                text: LocalizationManager.loc("Cerrar")
                onClicked: root.dismissed()
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: LocalizationManager.loc("Catálogo de Iconos")
                font.bold: true
                color: Styling.foregroundColor
            }
            Item { implicitWidth: 60 }
        }

        AppSearchField {
            objectName: "catalogSearchField"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            placeholderText: LocalizationManager.loc("Buscar en todo el catálogo de SF Symbols...")
            text: root.model.searchText
            onTextEdited: root.model.searchText = text
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: strip.implicitHeight + 20
            color: Styling.groupedBackgroundColor
            ListView {
                id: strip
                objectName: "categoryStrip"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                implicitHeight: 32
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: root.model.pills
                delegate: CategoryPill {
                    required property var modelData
                    objectName: "pill_" + modelData.id
                    title: modelData.title
                    icon: modelData.icon
                    isSelected: modelData.selected
                    themeColorHex: root.themeColorHex
                    onClicked: root.model.selectedCategoryId = modelData.id
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "emptyMessage"
                visible: root.model.displayedSymbols.length === 0
                anchors.horizontalCenter: parent.horizontalCenter
                y: 60
                spacing: 12
                AppIconView {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "magnifyingglass"
                    defaultIcon: "magnifyingglass"
                    symbolSize: 40
                    color: Styling.secondaryTextColor
                }
                Label {
                    text: root.model.emptyMessage
                    font.pixelSize: 15
                    color: Styling.secondaryTextColor
                }
            }

            GridView {
                id: grid
                objectName: "symbolGrid"
                visible: root.model.displayedSymbols.length > 0
                anchors.fill: parent
                anchors.margins: 16
                clip: true
                readonly property int columns: Math.max(1, Math.floor((width + 12) / (50 + 12)))
                cellWidth: width / columns
                cellHeight: 52 + 14
                model: root.model.displayedSymbols
                delegate: Item {
                    id: cell
                    required property string modelData
                    readonly property bool isSelected: root.selectedIcon === modelData
                    objectName: "symbol_" + modelData
                    width: grid.cellWidth
                    height: grid.cellHeight
                    Rectangle {
                        anchors.centerIn: parent
                        width: 52
                        height: 52
                        radius: 12
                        color: cell.isSelected ? Styling.colorWithOpacity(root.themeColor, 0.2) : Styling.colorWithOpacity(Styling.foregroundColor, 0.08)
                        border.width: 2
                        border.color: cell.isSelected ? root.themeColor : "transparent"
                        AppIconView {
                            anchors.centerIn: parent
                            icon: cell.modelData
                            defaultIcon: "questionmark.circle"
                            symbolSize: 22
                            color: cell.isSelected ? root.themeColor : Styling.foregroundColor
                        }
                    }
                    TapHandler { onTapped: root.model.pick(cell.modelData) }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// qmllint disable unqualified
// (Delegates reach the root id through their context.)
// "Categoría": no category, then the categories of the form's type by name, each with
// "Editar categoría" on a long press or right click; "Nueva Categoría" pinned below.
Item {
    id: root
    required property var sheets
    property color foreground: Styling.foregroundColor
    property color secondaryForeground: Styling.secondaryTextColor
    readonly property color theme: Styling.surfaceColor(Styling.themeColorHex)

    implicitWidth: 390
    implicitHeight: 420

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.bottomMargin: 8
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("Categoría")
            font.pixelSize: 17
            font.bold: true
            color: root.foreground
        }

        ItemDelegate {
            objectName: "noCategoryRow"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            onClicked: root.sheets.chooseNoCategory()
            contentItem: RowLayout {
                spacing: 10
                AppIconView { icon: "tray"; color: root.secondaryForeground }
                Label { Layout.fillWidth: true; text: LocalizationManager.loc("Sin categoría"); color: root.foreground }
                AppIconView { visible: root.sheets.noCategoryChecked; icon: "checkmark"; color: root.theme }
            }
        }

        ListView {
            id: categoryList
            objectName: "categoryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            clip: true
            model: root.sheets.categoryOptions
            delegate: ItemDelegate {
                id: categoryRow
                required property var modelData
                objectName: "categoryRow_" + modelData.id
                width: categoryList.width
                onClicked: if (!contextTap.tookPress) root.sheets.chooseCategory(modelData.id)
                onPressAndHold: rowMenu.popup()
                ContextMenuTapHandler {
                    id: contextTap
                    contextMenu: rowMenu
                }
                AppMenu {
                    id: rowMenu
                    AppMenuItem {
                        text: LocalizationManager.loc("Editar categoría")
                        onTriggered: root.sheets.editCategory(categoryRow.modelData.id)
                    }
                }
                contentItem: RowLayout {
                    spacing: 10
                    AppIconView {
                        icon: categoryRow.modelData.icon
                        defaultIcon: "tag.fill"
                        color: Styling.surfaceColor(categoryRow.modelData.colorHex)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: categoryRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: root.foreground
                    }
                    AppIconView { visible: categoryRow.modelData.checked; icon: "checkmark"; color: root.theme }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Styling.colorWithOpacity(root.secondaryForeground, 0.3) }

        AbstractButton {
            id: newCategoryButton
            objectName: "newCategoryButton"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            implicitHeight: 50
            onClicked: root.sheets.openNewCategory()
            background: GlassSurface {
                glassType: "regular"; tinted: true; interactive: true
                shape: "rect"; cornerRadius: 16
                tint: Styling.colorWithOpacity(root.theme, 0.85)
            }
            contentItem: Item {
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIconView { icon: "plus.circle.fill"; symbolSize: 17; color: "white" }
                    Label {
                        text: LocalizationManager.loc("Nueva Categoría")
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
    }
}

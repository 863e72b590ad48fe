pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Categories

// The categories screen, a page of its host's StackView: "Ingresos" and "Gastos" with their
// rows (a tap edits, a swipe asks to delete), the add button, the category editor sheet and
// the delete confirmation.
Item {
    id: root
    objectName: "categoriesListView"

    property CategoriesListViewModel viewModel: CategoriesListViewModel {}

    readonly property bool dark: Styling.darkAppearance
    readonly property color primary: Styling.foregroundColor
    readonly property color secondary: Styling.secondaryTextColor
    readonly property StackView stack: StackView.view as StackView

    ThemeBackground {
        anchors.fill: parent
        dark: root.dark
    }

    component GlassCircle: Item {
        id: circle
        property string icon
        signal clicked()
        width: 44
        height: 44
        GlassSurface {
            anchors.fill: parent
            glassType: "clear"
            interactive: true
            shape: "circle"
        }
        AppIconView {
            anchors.centerIn: parent
            icon: circle.icon
            defaultIcon: circle.icon
            symbolSize: 14
            color: Styling.foregroundColor
        }
        TapHandler { onTapped: circle.clicked() }
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        GlassCircle {
            objectName: "categoriesBack"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: root.stack !== null && root.stack.depth > 1
            icon: "chevron.left"
            onClicked: root.stack.pop()
        }
        Text {
            anchors.centerIn: parent
            text: LocalizationManager.loc("Categorías")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primary
        }
        GlassCircle {
            objectName: "addCategoryButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            icon: "plus"
            onClicked: root.viewModel.addCategory()
        }
    }

    Flickable {
        id: scroller
        objectName: "categoriesScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            x: 16
            width: scroller.width - 32
            spacing: 20

            Repeater {
                model: [
                    { type: "Ingreso", income: true, title: LocalizationManager.loc("Ingresos") },
                    { type: "Gasto", income: false, title: LocalizationManager.loc("Gastos") }
                ]
                delegate: Column {
                    id: section
                    required property var modelData
                    readonly property var rows: modelData.income
                        ? (root.viewModel ? root.viewModel.incomeRows : [])
                        : (root.viewModel ? root.viewModel.expenseRows : [])
                    objectName: "categorySection_" + modelData.type
                    width: column.width
                    spacing: 6

                    Text {
                        text: section.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.secondary
                        leftPadding: 4
                    }

                    Rectangle {
                        width: parent.width
                        height: rowsColumn.implicitHeight
                        radius: 12
                        clip: true
                        color: root.dark ? Qt.rgba(0.11, 0.11, 0.11, 1) : "#F3F3F6"

                        Column {
                            id: rowsColumn
                            width: parent.width
                            Repeater {
                                model: section.rows
                                delegate: SwipeDelegate {
                                    id: rowItem
                                    required property var modelData
                                    required property int index
                                    objectName: "categoryRow_" + modelData.id
                                    width: rowsColumn.width
                                    leftPadding: 16
                                    rightPadding: 16
                                    topPadding: 8
                                    bottomPadding: 8
                                    background: Rectangle { color: "transparent" }
                                    contentItem: CategoryRow {
                                        row: rowItem.modelData
                                        primary: root.primary
                                        secondary: root.secondary
                                    }
                                    onClicked: root.viewModel.editCategory(rowItem.modelData.id)

                                    Rectangle {
                                        objectName: "rowDivider"
                                        visible: !rowItem.modelData.isLast
                                        anchors.bottom: parent.bottom
                                        x: 16
                                        width: parent.width - 32
                                        height: 1
                                        color: root.dark ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(0, 0, 0, 0.1)
                                    }

                                    swipe.right: Rectangle {
                                        objectName: "swipeDelete"
                                        width: 88
                                        height: rowItem.height
                                        anchors.right: parent.right
                                        color: Styling.destructiveColor
                                        Text {
                                            anchors.centerIn: parent
                                            text: LocalizationManager.loc("Eliminar")
                                            textFormat: Text.PlainText
                                            font.pixelSize: 15
                                            color: "white"
                                        }
                                        TapHandler {
                                            onTapped: {
                                                rowItem.swipe.close()
                                                root.viewModel.deleteCategories([rowItem.index], section.modelData.type)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AddCategorySheet {
        objectName: "categoryEditorSheet"
        presented: root.viewModel !== null && root.viewModel.editorPresented
        categoryId: root.viewModel ? root.viewModel.categoryToEdit : ""
        onSaved: root.viewModel.closeEditor()
        onDeleted: root.viewModel.closeEditor()
        onClosed: root.viewModel.closeEditor()
    }

    AppAlert {
        id: deleteDialog
        objectName: "deleteCategoryAlert"
        z: 20
        shown: root.viewModel !== null && root.viewModel.showingDeleteAlert
        title: LocalizationManager.loc("Eliminar Categoría")
        message: root.viewModel ? root.viewModel.deleteAlertMessage : ""
        onClosed: if (root.viewModel && root.viewModel.showingDeleteAlert) root.viewModel.cancelDelete()
        buttons: [
            { "name": "confirmDeleteCategory", "text": LocalizationManager.loc("Eliminar"), "destructive": true,
              "action": () => root.viewModel.confirmDelete() },
            { "name": "cancelDeleteCategory", "text": LocalizationManager.loc("Cancelar"), "action": () => root.viewModel.cancelDelete() }
        ]
    }

    AppAlert {
        objectName: "categoriesError"
        z: 20
        shown: root.viewModel !== null && root.viewModel.errorMessage !== ""
        message: root.viewModel ? root.viewModel.errorMessage : ""
        onClosed: root.viewModel.clearError()
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => {} }]
    }
}

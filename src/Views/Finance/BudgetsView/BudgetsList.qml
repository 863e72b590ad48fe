pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Budgets

// The budget list: the search row where the layout shows it, then the empty state, the
// no-match line or one row per budget (identified by the budget's id). Rows only record
// what the user asked for; the screen's sheets and alert follow.
Column {
    id: root
    property BudgetsViewModel viewModel: null
    property bool showsSearchRow: true
    property bool searchOwnsFocus: false
    // Space above and below the search row.
    property real searchTopPadding: 12
    property real searchBottomPadding: 16
    readonly property int listState: viewModel ? viewModel.listState : BudgetsViewModel.Empty
    readonly property color primary: Styling.foregroundColor
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : "")

    spacing: 20

    Item {
        width: root.width
        height: visible ? search.height + root.searchTopPadding + root.searchBottomPadding : 0
        visible: root.showsSearchRow
        BudgetsSearchRow {
            id: search
            objectName: "listSearchRow"
            x: 16
            y: root.searchTopPadding
            width: parent.width - 32
            viewModel: root.viewModel
            ownsFocus: root.searchOwnsFocus && root.showsSearchRow
        }
    }

    BudgetsEmptyState {
        width: root.width
        visible: root.listState === BudgetsViewModel.Empty
        viewModel: root.viewModel
    }

    Text {
        objectName: "budgetsNoMatch"
        width: root.width
        visible: root.listState === BudgetsViewModel.NoMatch
        topPadding: 40
        horizontalAlignment: Text.AlignHCenter
        text: LocalizationManager.loc("No se encontraron presupuestos")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 15
        color: Styling.colorWithOpacity(root.primary, 0.6)
    }

    Repeater {
        objectName: "budgetRows"
        model: root.listState === BudgetsViewModel.Rows && root.viewModel ? root.viewModel.rows : null
        delegate: Item {
            id: row
            required property string budgetId
            required property string title
            required property string spentText
            required property string limitText
            required property real progress
            objectName: "budgetRow-" + budgetId
            x: 20
            width: root.width - 40
            height: 64

            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Styling.colorWithOpacity(root.primary, 0.05)
            }
            Column {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                Item {
                    width: parent.width
                    height: nameText.implicitHeight
                    Text {
                        id: nameText
                        width: parent.width - amounts.implicitWidth - 8
                        text: row.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: root.primary
                    }
                    Text {
                        id: amounts
                        anchors.right: parent.right
                        text: row.spentText + " / " + row.limitText
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: Styling.colorWithOpacity(root.primary, 0.7)
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: 3
                    color: Styling.colorWithOpacity(root.primary, 0.12)
                    Rectangle {
                        width: parent.width * row.progress
                        height: parent.height
                        radius: 3
                        color: row.progress >= 1 ? "#FF3B30" : root.themeColor
                    }
                }
            }
            TapHandler {
                onTapped: root.viewModel.presentation.select(row.budgetId)
                onLongPressed: rowMenu.popup()
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: rowMenu.popup()
            }
            Menu {
                id: rowMenu
                MenuItem {
                    objectName: "budgetRowEdit"
                    text: LocalizationManager.loc("Editar Presupuesto")
                    onTriggered: root.viewModel.presentation.edit(row.budgetId)
                }
                MenuItem {
                    objectName: "budgetRowDelete"
                    text: LocalizationManager.loc("Eliminar")
                    onTriggered: root.viewModel.presentation.requestDelete(row.budgetId)
                }
            }
        }
    }
}

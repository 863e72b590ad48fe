import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Recurring

// A section card of the recurring list: its symbol, title and total in the base currency,
// then its rows with dividers between them. A tap opens the item; a long press or a
// secondary click opens its menu (edit, advance, undo this period's payment, delete).
Column {
    id: card
    property RecurringTransactionsViewModel viewModel: null
    property var section: ({})
    property bool dark: Styling.darkAppearance
    property color accent: Styling.defaultThemeColor
    // A short page: less room around the title.
    property bool compact: false
    readonly property color primary: dark ? "white" : Styling.primaryTextColor
    readonly property var rowsModel: viewModel ? viewModel.rows(section.key || "") : null
    readonly property RecurringPresentationController presentation: viewModel ? viewModel.presentation : null
    // Rows are built a batch at a time, one batch a frame: a long section never builds all of
    // them in one go. The first batch fills the screen; a reset of the rows starts over.
    readonly property int firstRows: 8
    readonly property int rowsPerBatch: 6
    property int builtRows: firstRows
    readonly property int rowCount: rowsModel ? rowsModel.count : 0

    objectName: "sectionCard_" + (section.key || "")
    // Where its first row ends below the card's top (0 until that row is built).
    readonly property real firstRowBottom: {
        const first = rowEntries.count > 0 ? rowEntries.itemAt(0) as Loader : null
        const column = first ? first.item : null
        return column ? first.y + column.rowHeight : 0
    }
    topPadding: compact ? 4 : 8
    bottomPadding: 8

    Item {
        width: card.width
        height: 30
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppIconView {
                anchors.verticalCenter: parent.verticalCenter
                icon: card.section.icon || ""
                symbolSize: 18
                color: card.section.color || "gray"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: card.section.title || ""
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: card.primary
            }
        }
        Text {
            objectName: "sectionTotal"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: card.section.totalText || ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: card.section.color || "gray"
        }
    }
    Item { width: 1; height: card.compact ? 4 : 8 }

    Timer {
        interval: 16
        repeat: true
        running: card.builtRows < card.rowCount
        onTriggered: card.builtRows += card.rowsPerBatch
    }
    Connections {
        target: card.rowsModel
        function onModelAboutToBeReset() { card.builtRows = card.firstRows }
    }

    // A row's place in the list: its model entry, and the row once it is built.
    component RowEntry: Loader {
        required property int index
        required property string itemId
        required property bool canAdvance
        required property string undoText
        required property var row
    }

    // The row's content is handed to its entry's loader, so it cannot be bound to this file
    // (pragma ComponentBehavior: Bound); it reaches the entry and the card through its context.
    // qmllint disable unqualified
    Repeater {
        id: rowEntries
        model: card.rowsModel
        RowEntry {
            id: entry
            width: card.width
            active: entry.index < card.builtRows
            sourceComponent: Column {
                id: entryColumn
                width: card.width
                readonly property real rowHeight: rowItem.height

                // Built the first time it opens: a long list does not build a menu per row up front.
                property AppMenu rowMenu: null
                function openMenu() {
                    if (!entryColumn.rowMenu)
                        entryColumn.rowMenu = rowMenuComponent.createObject(rowItem)
                    entryColumn.rowMenu.popup()
                }

                RecurringItemRow {
                    id: rowItem
                    width: card.width
                    rowData: entry.row
                    dark: card.dark
                    accent: card.accent
                    TapHandler {
                        onTapped: card.presentation.openTransaction(entry.itemId)
                        onLongPressed: entryColumn.openMenu()
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: entryColumn.openMenu()
                    }
                }
                Component {
                    id: rowMenuComponent
                    AppMenu {
                        objectName: "rowMenu"
                        AppMenuItem {
                            text: LocalizationManager.loc("Editar")
                            icon.source: Styling.symbolSource("pencil", card.primary)
                            onTriggered: card.presentation.openTransaction(entry.itemId)
                        }
                        AppMenuItem {
                            visible: entry.canAdvance
                            height: visible ? implicitHeight : 0
                            text: LocalizationManager.loc("Adelantar pago")
                            icon.source: Styling.symbolSource("forward.end.fill", card.primary)
                            onTriggered: card.presentation.advance(entry.itemId)
                        }
                        AppMenuItem {
                            visible: entry.undoText !== ""
                            height: visible ? implicitHeight : 0
                            text: entry.undoText
                            icon.source: Styling.symbolSource("arrow.uturn.backward", card.primary)
                            onTriggered: card.presentation.unpay(entry.itemId)
                        }
                        AppMenuItem {
                            text: LocalizationManager.loc("Eliminar")
                            icon.source: Styling.symbolSource("trash", Styling.destructiveColor)
                            destructive: true
                            onTriggered: card.presentation.requestDelete(entry.itemId)
                        }
                    }
                }
                Item {
                    visible: entry.index < (card.rowsModel ? card.rowsModel.count - 1 : 0)
                    width: card.width
                    height: visible ? 17 : 0
                    Rectangle {
                        x: 64
                        y: 8
                        width: card.width - 64 - 16
                        height: 1
                        color: Styling.colorWithOpacity(card.primary, 0.12)
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
